/*
 * Tests the ExtZR4K model from both sides of its connection. Report strings go in through
 * receivedDataArea and are read back through properties and getters, while setter calls and
 * initialize() are judged by the lines that a RecordingProtocol collects in sets and gets. The
 * larger groups of cases are tables: a _data method fills the columns, and the method of the same
 * name runs once per row on a new model. Rows that need a state first pass it as earlier reports,
 * taken in before signals are counted. Areas and slots count from 1 in the text, but from 0 in
 * lists and setter arguments.
 */
#include "support/recordingprotocol.h"
#include "unit/extzr4k.h"
#include "unitfeed.h"

#include <QtTest>

#include <functional>

using AreaCall = std::function<void(ExtZR4K &)>;
// Lets a callable travel through a QtTest data column, since addColumn and QFETCH need a metatype
// for it. The declaration has to stand at global scope and ahead of the first use in the class.
Q_DECLARE_METATYPE(AreaCall)

namespace {

// Returns one entry of a property as a QVariant, so that a single table can hold expectations for
// both text and flags. For an index beyond the list, value() yields a default instead of an
// out-of-range access.
QVariant element(const ExtZR4K &model, const QString &property, int index)
{
    // This list holds bool, which toStringList() does not convert, so it is read through its typed
    // getter.
    if (property == QLatin1String("areaSrcSelectVolume"))
        return model.getAreaSrcSelectVolume().value(index);
    return model.property(property.toLatin1().constData()).toStringList().value(index);
}

// Brings a model to a starting state by the same route the unit's reports take, in list order.
// Call it before a spy is attached, or the preparing reports are counted too.
void feed(ExtZR4K &model, const QStringList &items)
{
    for (const QString &item : items)
        model.receivedDataArea(item);
}

} // namespace

// The areas model: reports stored and signalled on a change, and the commands
// its setters build, with the one-slot-per-value and password rules.
class TestExtZR4K : public QObject {
    Q_OBJECT
private slots:
    void reports_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("property");
        // Position in the flat list behind the property. Names, passwords, targets and flags have
        // one entry per area, volumes four and sources eight. So 3/VOLUME2 is (3 - 1) * 4 + (2 -
        // 1) = 9, and 4/SRCSELECT/SRC8 is (4 - 1) * 8 + (8 - 1) = 31.
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<int>("signalCount");

        const QStringList none;
        QTest::newRow("name") << none << "1/NAME:\"Lobby Bar\""
                              << "areaName" << 0 << QVariant("Lobby Bar") << 1;
        // The text after the first colon has to stay whole; splitting at each colon or slash would
        // store only a part of this name.
        QTest::newRow("name keeps colons and slashes") << none << "4/NAME:\"a:b/c\""
                                                       << "areaName" << 3 << QVariant("a:b/c") << 1;
        QTest::newRow("same name") << QStringList { "2/NAME:\"Hall\"" } << "2/NAME:\"Hall\""
                                   << "areaName" << 1 << QVariant("Hall") << 0;
        QTest::newRow("password") << none << "2/PASSWORD:\"pw 1\""
                                  << "areaPassword" << 1 << QVariant("pw 1") << 1;
        QTest::newRow("volume") << none << "3/VOLUME2:MIX1"
                                << "areaVolume" << 9 << QVariant("MIX1") << 1;
        QTest::newRow("volume 4 of area 4") << none << "4/VOLUME4:DANTE2"
                                            << "areaVolume" << 15 << QVariant("DANTE2") << 1;
        // OFF is what a new model already holds, so no signal is due even though no report came
        // before.
        QTest::newRow("volume unchanged") << none << "1/VOLUME1:OFF"
                                          << "areaVolume" << 0 << QVariant("OFF") << 0;
        QTest::newRow("target") << none << "2/SRCSELECT/TARGET:MIX3"
                                << "areaSrcSelectTarget" << 1 << QVariant("MIX3") << 1;
        QTest::newRow("volume flag visible") << none << "2/SRCSELECT/VOLUME:VISIBLE"
                                             << "areaSrcSelectVolume" << 1 << QVariant(true) << 1;
        // The flag is not tied to the word VISIBLE: SHOWN sets it as well, while INVISIBLE clears
        // it. The read test relies on this when it reports "Z" for the flag.
        QTest::newRow("volume flag other word")
            << none << "2/SRCSELECT/VOLUME:SHOWN"
            << "areaSrcSelectVolume" << 1 << QVariant(true) << 1;
        QTest::newRow("volume flag invisible")
            << QStringList { "2/SRCSELECT/VOLUME:VISIBLE" } << "2/SRCSELECT/VOLUME:INVISIBLE"
            << "areaSrcSelectVolume" << 1 << QVariant(false) << 1;
        QTest::newRow("volume flag invisible initially")
            << none << "3/SRCSELECT/VOLUME:INVISIBLE"
            << "areaSrcSelectVolume" << 2 << QVariant(false) << 0;
        QTest::newRow("source 1") << none << "1/SRCSELECT/SRC1:INPUT1"
                                  << "areaSrcSelectSrc" << 0 << QVariant("INPUT1") << 1;
        QTest::newRow("source 8 of area 4") << none << "4/SRCSELECT/SRC8:DANTE2"
                                            << "areaSrcSelectSrc" << 31 << QVariant("DANTE2") << 1;
        QTest::newRow("keys without regard to case")
            << none << "1/srcselect/src3:MIX1"
            << "areaSrcSelectSrc" << 2 << QVariant("MIX1") << 1;
    }
    void reports()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, item);
        QFETCH(QString, property);
        QFETCH(int, index);
        QFETCH(QVariant, expected);
        QFETCH(int, signalCount);
        ExtZR4K model;
        feed(model, before);
        // Both spies are created after feed(), so they count only the signals of the item under
        // test.
        const auto spy = notifySpy(&model, property.toLatin1().constData());
        AllSignalsSpy all(&model);
        model.receivedDataArea(item);
        QCOMPARE(element(model, property, index), expected);
        QCOMPARE(spy->count(), signalCount);
        // The same number is expected for the whole object: no signal other than the property's
        // own may be emitted.
        QCOMPARE(all.total(), signalCount);
    }

    void ignoredReports_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("area 5") << "5/NAME:\"Five\"";
        QTest::newRow("area 0") << "0/NAME:\"Zero\"";
        QTest::newRow("negative area") << "-1/NAME:\"Minus\"";
        // 4294967297 is 2^32 + 1; cut to 32 bits it would become area 1 and the name would be
        // stored there.
        QTest::newRow("huge area") << "4294967297/NAME:\"Wrap\"";
        QTest::newRow("area not a number") << "X/NAME:\"X\"";
        QTest::newRow("volume 5") << "1/VOLUME5:MIX1";
        QTest::newRow("volume 0") << "1/VOLUME0:MIX1";
        QTest::newRow("volume with slash") << "1/VOLUME/1:MIX1";
        QTest::newRow("source 9") << "1/SRCSELECT/SRC9:MIX1";
        QTest::newRow("source 0") << "1/SRCSELECT/SRC0:MIX1";
        QTest::newRow("source with slash") << "1/SRCSELECT/SRC/1:MIX1";
        QTest::newRow("unknown key") << "1/COLOR:RED";
        QTest::newRow("unknown srcselect key") << "1/SRCSELECT/MODE:RED";
        QTest::newRow("no value") << "1/NAME";
        QTest::newRow("empty") << "";
    }
    void ignoredReports()
    {
        QFETCH(QString, item);
        ExtZR4K model;
        // An untouched model serves as the reference, so a value stored without a signal is
        // noticed as well.
        const ExtZR4K fresh;
        AllSignalsSpy all(&model);
        model.receivedDataArea(item);
        QCOMPARE(all.total(), 0);
        QCOMPARE(model.getAreaName(), fresh.getAreaName());
        QCOMPARE(model.getAreaPassword(), fresh.getAreaPassword());
        QCOMPARE(model.getAreaVolume(), fresh.getAreaVolume());
        QCOMPARE(model.getAreaSrcSelectSrc(), fresh.getAreaSrcSelectSrc());
        QCOMPARE(model.getAreaSrcSelectTarget(), fresh.getAreaSrcSelectTarget());
        QCOMPARE(model.getAreaSrcSelectVolume(), fresh.getAreaSrcSelectVolume());
    }

    void initialLists()
    {
        const ExtZR4K model;
        QCOMPARE(model.getAreaName(), QStringList({ "Area", "Area", "Area", "Area" }));
        QCOMPARE(model.getAreaPassword().size(), 4);
        // Four areas with four volume slots give 16 entries; with eight source slots they give the
        // 32 of the next check.
        QCOMPARE(model.getAreaVolume(), QStringList(QVector<QString>(16, "OFF").toList()));
        QCOMPARE(model.getAreaSrcSelectSrc(), QStringList(QVector<QString>(32, "OFF").toList()));
        QCOMPARE(model.getAreaSrcSelectTarget(), QStringList({ "OFF", "OFF", "OFF", "OFF" }));
        QCOMPARE(model.getAreaSrcSelectVolume(), QList<bool>({ false, false, false, false }));
    }

    void read()
    {
        ExtZR4K model;
        RecordingProtocol protocol;
        model.mixerProtocol = &protocol;
        model.initialize();
        QCOMPARE(protocol.gets.size(), 1);
        QVERIFY(protocol.sets.isEmpty());
        const QString line = protocol.gets.first();
        QVERIFY(line.startsWith(QLatin1String(" AREA/1/NAME AREA/1/PASSWORD "
                                              "AREA/1/SRCSELECT/TARGET AREA/1/SRCSELECT/VOLUME "
                                              "AREA/1/SRCSELECT/SRC1 ")));
        QVERIFY(line.endsWith(QLatin1String(" AREA/4/VOLUME3 AREA/4/VOLUME4")));
        // The line begins with a blank, which would otherwise give an empty first entry and shift
        // the indexes below.
        const QStringList items = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Each area contributes 16 items: name, password, target, volume flag, 8 sources and 4
        // volumes. That makes 4 * 16 = 64, and index 16 is the first item of area 2.
        QCOMPARE(items.size(), 64);
        QCOMPARE(items.at(16), QStringLiteral("AREA/2/NAME"));
        // Every item asked for is one the parser stores.
        for (const QString &it : items) {
            AllSignalsSpy all(&model);
            // mid(5) drops "AREA/", because receivedDataArea takes items that start at the area
            // number: AREA/2/NAME becomes 2/NAME:"Z". The value differs from what the entry holds
            // so far, so exactly one signal is due.
            model.receivedDataArea(it.mid(5) + QStringLiteral(":\"Z\""));
            QVERIFY2(all.total() == 1, qPrintable(it));
        }
    }

    void setters_data()
    {
        QTest::addColumn<QStringList>("before");
        // Rows wrap their lambda in AreaCall because the type streamed into a row must match the
        // type of the column.
        QTest::addColumn<AreaCall>("call");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("signalCount");

        const QStringList none;
        const QString letters100 = QString(100, QLatin1Char('a'));
        const QString euro = QString::fromUtf8("\xe2\x82\xac");

        QTest::newRow("name") << none << AreaCall([](ExtZR4K &m) { m.setAreaName(0, "Lobby"); })
                              << QStringList { "AREA/1/NAME:\"Lobby\"" } << 0;
        QTest::newRow("name cut to 96 bytes")
            << none << AreaCall([=](ExtZR4K &m) { m.setAreaName(1, letters100); })
            << QStringList { "AREA/2/NAME:\"" + letters100.left(96) + "\"" } << 0;
        // The euro sign takes three bytes in UTF-8, so 94 + 3 = 97 passes the limit of 96. The
        // whole character is dropped and 94 bytes remain; keeping two of its bytes would leave
        // broken UTF-8.
        QTest::newRow("name cut before a split character")
            << none << AreaCall([=](ExtZR4K &m) { m.setAreaName(2, letters100.left(94) + euro); })
            << QStringList { "AREA/3/NAME:\"" + letters100.left(94) + "\"" } << 0;
        // 93 + 3 = 96 fits exactly, so the sign is kept: the limit is inclusive.
        QTest::newRow("name with character ending at 96")
            << none << AreaCall([=](ExtZR4K &m) { m.setAreaName(2, letters100.left(93) + euro); })
            << QStringList { "AREA/3/NAME:\"" + letters100.left(93) + euro + "\"" } << 0;
        // A quote or line break would end the quoted value or the line early. These characters are
        // removed, and the rest, including the SET text, stays inside the name as plain
        // characters.
        QTest::newRow("name loses quotes and line breaks")
            << none << AreaCall([](ExtZR4K &m) { m.setAreaName(3, "Bar\" 2\r\nSET LED/BRIGHT:0"); })
            << QStringList { "AREA/4/NAME:\"Bar 2SET LED/BRIGHT:0\"" } << 0;
        QTest::newRow("name area out of range")
            << none << AreaCall([](ExtZR4K &m) { m.setAreaName(4, "X"); }) << QStringList {} << 0;
        QTest::newRow("volume flag on")
            << none << AreaCall([](ExtZR4K &m) { m.setAreaSrcSelectVolume(2, true); })
            << QStringList { "AREA/3/SRCSELECT/VOLUME:VISIBLE" } << 0;
        QTest::newRow("volume flag off")
            << none << AreaCall([](ExtZR4K &m) { m.setAreaSrcSelectVolume(0, false); })
            << QStringList { "AREA/1/SRCSELECT/VOLUME:INVISIBLE" } << 0;
        // Switching the target off takes two commands in a fixed order, the flag before the
        // target. The word is recognised without regard to case but goes out as it was given.
        QTest::newRow("target off hides the volume first")
            << none << AreaCall([](ExtZR4K &m) { m.setAreaSrcSelectTarget(1, "off"); })
            << QStringList { "AREA/2/SRCSELECT/VOLUME:INVISIBLE", "AREA/2/SRCSELECT/TARGET:off" }
            << 0;
        QTest::newRow("target mix")
            << none << AreaCall([](ExtZR4K &m) { m.setAreaSrcSelectTarget(0, "MIX2"); })
            << QStringList { "AREA/1/SRCSELECT/TARGET:MIX2" } << 0;
        // A value may sit in only one volume slot of an area. Slot 1 reported mix1, so asking for
        // MIX1 at index 2 first sends OFF for VOLUME1 and then fills VOLUME3. The match ignores
        // case.
        QTest::newRow("volume moves from another slot")
            << QStringList { "1/VOLUME1:mix1" }
            << AreaCall([](ExtZR4K &m) { m.setAreaVolume(0, 2, "MIX1"); })
            << QStringList { "AREA/1/VOLUME1:OFF", "AREA/1/VOLUME3:MIX1" } << 0;
        // OFF is exempt from the one-slot rule, since several slots can be off at once; VOLUME1 is
        // left alone.
        QTest::newRow("volume off moves nothing")
            << QStringList { "1/VOLUME1:MIX1" }
            << AreaCall([](ExtZR4K &m) { m.setAreaVolume(0, 2, "OFF"); })
            << QStringList { "AREA/1/VOLUME3:OFF" } << 0;
        QTest::newRow("volume already in that slot")
            << QStringList { "1/VOLUME1:MIX1" }
            << AreaCall([](ExtZR4K &m) { m.setAreaVolume(0, 0, "MIX1"); })
            << QStringList { "AREA/1/VOLUME1:MIX1" } << 0;
        QTest::newRow("volume of another area stays")
            << QStringList { "2/VOLUME1:MIX1" }
            << AreaCall([](ExtZR4K &m) { m.setAreaVolume(0, 1, "MIX1"); })
            << QStringList { "AREA/1/VOLUME2:MIX1" } << 0;
        // Reports can leave the same source in two slots, and both are released, not just the
        // first one found. Here the command for the new slot comes before the releases, unlike in
        // the volume row above.
        QTest::newRow("source moves from every holder")
            << QStringList { "3/SRCSELECT/SRC2:INPUT1", "3/SRCSELECT/SRC7:INPUT1" }
            << AreaCall([](ExtZR4K &m) { m.setAreaSrcSelectSrc(2, 0, "input1"); })
            << QStringList { "AREA/3/SRCSELECT/SRC1:input1", "AREA/3/SRCSELECT/SRC2:OFF",
                   "AREA/3/SRCSELECT/SRC7:OFF" }
            << 0;
        QTest::newRow("source 8") << none << AreaCall([](ExtZR4K &m) {
            m.setAreaSrcSelectSrc(3, 7, "MIX4");
        }) << QStringList { "AREA/4/SRCSELECT/SRC8:MIX4" }
                                  << 0;
        // Volumes, sources and targets go out without quotes, so a blank, a quote or a line end in
        // them would break up the command. Such a value is refused whole instead of being cleaned
        // the way names are.
        QTest::newRow("volume with a blank refused")
            << QStringList { "1/VOLUME1:MIX1" }
            << AreaCall([](ExtZR4K &m) { m.setAreaVolume(0, 2, "MIX1 LED/BRIGHT:0"); })
            << QStringList {} << 0;
        QTest::newRow("source with a quote refused")
            << none << AreaCall([](ExtZR4K &m) { m.setAreaSrcSelectSrc(0, 0, "MIX1\""); })
            << QStringList {} << 0;
        QTest::newRow("target with a line end refused") << none << AreaCall([](ExtZR4K &m) {
            m.setAreaSrcSelectTarget(0, "OFF\r\nSET LED/BRIGHT:0");
        }) << QStringList {} << 0;
        QTest::newRow("volume area out of range")
            << none << AreaCall([](ExtZR4K &m) { m.setAreaVolume(4, 0, "MIX1"); }) << QStringList {}
            << 0;
        // Slot index 4 would be entry 0 * 4 + 4 = 4 of the flat list, the first slot of area 2, so
        // the slot needs a range check of its own. That check must also come before VOLUME1, which
        // holds MIX1, is released.
        QTest::newRow("volume slot out of range")
            << QStringList { "1/VOLUME1:MIX1" }
            << AreaCall([](ExtZR4K &m) { m.setAreaVolume(0, 4, "MIX1"); }) << QStringList {} << 0;
        QTest::newRow("source slot out of range")
            << none << AreaCall([](ExtZR4K &m) { m.setAreaSrcSelectSrc(0, -1, "MIX1"); })
            << QStringList {} << 0;
        QTest::newRow("password") << none
                                  << AreaCall([](ExtZR4K &m) { m.setAreaPassword(0, "p1"); })
                                  << QStringList { "AREA/1/PASSWORD:\"p1\"" } << 0;
        QTest::newRow("password cut to 96 bytes")
            << none << AreaCall([=](ExtZR4K &m) { m.setAreaPassword(3, letters100); })
            << QStringList { "AREA/4/PASSWORD:\"" + letters100.left(96) + "\"" } << 0;
        // Two areas may not share a reported password. The call sends nothing and leaves the
        // stored list as it was, yet it emits one signal, unlike the repeat of an area's own
        // password below.
        QTest::newRow("password of another area refused")
            << QStringList { "3/PASSWORD:\"p3\"" }
            << AreaCall([](ExtZR4K &m) { m.setAreaPassword(0, "p3"); }) << QStringList {} << 1;
        // Quotes are taken off before the comparison, so "p3" in quotes still counts as the
        // password of area 3.
        QTest::newRow("quoted password of another area refused")
            << QStringList { "3/PASSWORD:\"p3\"" }
            << AreaCall([](ExtZR4K &m) { m.setAreaPassword(0, "\"p3\""); }) << QStringList {} << 1;
        QTest::newRow("own password again")
            << QStringList { "1/PASSWORD:\"p1\"" }
            << AreaCall([](ExtZR4K &m) { m.setAreaPassword(0, "p1"); }) << QStringList {} << 0;
        QTest::newRow("password area out of range")
            << none << AreaCall([](ExtZR4K &m) { m.setAreaPassword(4, "p"); }) << QStringList {}
            << 0;
    }
    void setters()
    {
        QFETCH(QStringList, before);
        QFETCH(AreaCall, call);
        QFETCH(QStringList, sent);
        QFETCH(int, signalCount);
        ExtZR4K model;
        feed(model, before);
        RecordingProtocol protocol;
        model.mixerProtocol = &protocol;
        // Copied after feed() and before the call, so that the comparisons at the end show what
        // the setter alone did.
        const QStringList passwords = model.getAreaPassword();
        const QStringList volumes = model.getAreaVolume();
        AllSignalsSpy all(&model);
        call(model);
        // Compares the whole list, so the order of the commands matters and an extra command fails
        // the row.
        QCOMPARE(protocol.sets, sent);
        QVERIFY(protocol.gets.isEmpty());
        QCOMPARE(all.total(), signalCount);
        // Only the unit's reports change the model.
        QCOMPARE(model.getAreaPassword(), passwords);
        QCOMPARE(model.getAreaVolume(), volumes);
    }

    // The password shown before the unit reports is never sent by the model:
    // not in the read, and not as a refused or repeated password.
    void placeholderPasswordIsNotSent()
    {
        ExtZR4K model;
        RecordingProtocol protocol;
        model.mixerProtocol = &protocol;
        const QString placeholder = model.getAreaPassword().first();
        model.initialize();
        // Index 0 already holds this text, so the first call repeats an area's own password and
        // the second asks for one that another area holds.
        model.setAreaPassword(0, placeholder);
        model.setAreaPassword(1, placeholder);
        QVERIFY(protocol.sets.isEmpty());
        for (const QString &g : qAsConst(protocol.gets))
            QVERIFY(!g.contains(placeholder));
    }
};

// No GUI application is created, as the model is used here without any screen. The moc include
// that follows is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestExtZR4K)
#include "tst_extzr4k.moc"
