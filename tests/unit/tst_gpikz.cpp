/*
 * Checks the GpiKZ model against its text protocol and against a QML binding. Reports enter
 * through receivedDataGpi and are read back as string lists of four entries, while setters and
 * initialize() write to a RecordingProtocol whose sets and gets are compared with the expected
 * lines. Numbers in the text count from 1, list indexes and setter arguments from 0. Outgoing
 * items carry a GPI/ prefix that the reports handed to the parser do not have.
 */
#include "support/recordingprotocol.h"
#include "unit/gpikz.h"
#include "unitfeed.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

#include <functional>

using GpiCall = std::function<void(GpiKZ &)>;
// Needed by the setters table, which stores one callable per row and fetches it by type.
Q_DECLARE_METATYPE(GpiCall)

// The GPI model: reports stored and signalled every time, setters, the read.
class TestGpiKZ : public QObject {
    Q_OBJECT
private slots:
    // For ASSIGN items the terminal number picks the property and the target number picks the
    // entry: SWITCH/2/ASSIGN/3 lands in gpiSwitch2Assign at index 2. MODE items share one list per
    // kind, so LED/4/MODE lands in gpiLedMode at index 3.
    void reports_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");

        QTest::newRow("switch assign") << "SWITCH/2/ASSIGN/3:MIX1"
                                       << "gpiSwitch2Assign" << 2 << "MIX1";
        QTest::newRow("switch 1 assign 1") << "SWITCH/1/ASSIGN/1:IN1"
                                           << "gpiSwitch1Assign" << 0 << "IN1";
        QTest::newRow("switch 3") << "SWITCH/3/ASSIGN/4:OUT2"
                                  << "gpiSwitch3Assign" << 3 << "OUT2";
        QTest::newRow("switch 4") << "SWITCH/4/ASSIGN/2:DISABLE"
                                  << "gpiSwitch4Assign" << 1 << "DISABLE";
        QTest::newRow("control 1") << "CONTROL/1/ASSIGN/4:OUT2"
                                   << "gpiControl1Assign" << 3 << "OUT2";
        QTest::newRow("control 2") << "CONTROL/2/ASSIGN/1:MIX2ANLGIN3"
                                   << "gpiControl2Assign" << 0 << "MIX2ANLGIN3";
        QTest::newRow("control 3") << "CONTROL/3/ASSIGN/2:IN4"
                                   << "gpiControl3Assign" << 1 << "IN4";
        QTest::newRow("control 4") << "CONTROL/4/ASSIGN/3:MIX4"
                                   << "gpiControl4Assign" << 2 << "MIX4";
        QTest::newRow("led mode") << "LED/4/MODE:MUTE_ON"
                                  << "gpiLedMode" << 3 << "MUTE_ON";
        QTest::newRow("switch mode") << "SWITCH/1/MODE:HOLD_ON"
                                     << "gpiSwitchMode" << 0 << "HOLD_ON";
        // The first three parts settle where a mode goes, so SWITCH/1/MODE/X is stored just like
        // SWITCH/1/MODE.
        QTest::newRow("mode ignores a fourth part") << "SWITCH/1/MODE/X:TOGGLE"
                                                    << "gpiSwitchMode" << 0 << "TOGGLE";
        // The entry is empty beforehand too, so only the signal count shows that the report was
        // taken.
        QTest::newRow("empty value") << "LED/2/MODE:"
                                     << "gpiLedMode" << 1 << "";
    }
    void reports()
    {
        QFETCH(QString, item);
        QFETCH(QString, property);
        QFETCH(int, index);
        QFETCH(QString, expected);
        GpiKZ model;
        // The pointer from constData() is valid only while the array lives, so the array is kept
        // for the whole test.
        const QByteArray name = property.toLatin1();
        const auto spy = notifySpy(&model, name.constData());
        AllSignalsSpy all(&model);

        model.receivedDataGpi(item);
        QStringList list = model.property(name.constData()).toStringList();
        // Checked first because at() requires a valid index; a failed QCOMPARE leaves the function
        // before the next line.
        QCOMPARE(list.size(), 4);
        QCOMPARE(list.at(index), expected);
        // A report may touch only its own entry; the other three keep the empty string of a new
        // model.
        for (int i = 0; i < 4; ++i) {
            if (i != index)
                QCOMPARE(list.at(i), QString());
        }
        QCOMPARE(spy->count(), 1);
        QCOMPARE(all.total(), 1);

        // Signalled again for the same report.
        model.receivedDataGpi(item);
        QCOMPARE(spy->count(), 2);
    }

    void malformedReportsAreIgnored_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("terminal 5") << "SWITCH/5/ASSIGN/1:IN1";
        QTest::newRow("target 0") << "SWITCH/1/ASSIGN/0:IN1";
        QTest::newRow("target 5") << "SWITCH/1/ASSIGN/5:IN1";
        QTest::newRow("control target 5") << "CONTROL/2/ASSIGN/5:IN1";
        QTest::newRow("led terminal 0") << "LED/0/MODE:MUTE_ON";
        QTest::newRow("switch mode terminal 5") << "SWITCH/5/MODE:TOGGLE";
        QTest::newRow("negative terminal") << "LED/-1/MODE:MUTE_ON";
        // Exactly one colon may stand between item and value, so a value that contains a colon
        // makes the whole report invalid.
        QTest::newRow("two colons") << "SWITCH/1/MODE:A:B";
        QTest::newRow("no colon") << "SWITCH/1/MODE";
        // Kinds are matched with regard to case, so a lower-case switch is an unknown kind.
        QTest::newRow("lower-case kind") << "switch/1/MODE:TOGGLE";
        QTest::newRow("unknown kind") << "RELAY/1/MODE:TOGGLE";
        QTest::newRow("led assign") << "LED/1/ASSIGN/1:IN1";
        QTest::newRow("terminal not a number") << "SWITCH/A/ASSIGN/1:IN1";
        QTest::newRow("missing target") << "CONTROL/1/ASSIGN:IN1";
        QTest::newRow("empty") << "";
    }
    void malformedReportsAreIgnored()
    {
        QFETCH(QString, item);
        GpiKZ model;
        AllSignalsSpy all(&model);
        model.receivedDataGpi(item);
        QCOMPARE(all.total(), 0);
        const QMetaObject *mo = model.metaObject();
        // Walks the properties the class itself declares; starting at propertyOffset() leaves out
        // inherited ones such as objectName. Each must read as four empty strings, so a new
        // property with another shape or initial value would need this check changed.
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
            QCOMPARE(mo->property(i).read(&model).toStringList(),
                QStringList({ QString(), QString(), QString(), QString() }));
    }

    void setters_data()
    {
        QTest::addColumn<GpiCall>("call");
        QTest::addColumn<QStringList>("sent");
        // The arguments are the terminal and target indexes, and each is sent one higher: (0, 3)
        // becomes CONTROL/1/ASSIGN/4.
        QTest::newRow("control assign")
            << GpiCall([](GpiKZ &m) { m.setGpiControlAssign(0, 3, "OUT2"); })
            << QStringList { "GPI/CONTROL/1/ASSIGN/4:OUT2" };
        QTest::newRow("switch assign")
            << GpiCall([](GpiKZ &m) { m.setGpiSwitchAssign(3, 0, "MIX2ANLGIN1"); })
            << QStringList { "GPI/SWITCH/4/ASSIGN/1:MIX2ANLGIN1" };
        QTest::newRow("led mode") << GpiCall([](GpiKZ &m) { m.setGpiLedMode(3, "MUTE_OFF"); })
                                  << QStringList { "GPI/LED/4/MODE:MUTE_OFF" };
        QTest::newRow("switch mode") << GpiCall([](GpiKZ &m) { m.setGpiSwitchMode(1, "HOLD_OFF"); })
                                     << QStringList { "GPI/SWITCH/2/MODE:HOLD_OFF" };
        // An unquoted value that is not one protocol word would end the line
        // or add an item of its own (here a LED change): refused whole.
        QTest::newRow("value with a line end refused")
            << GpiCall([](GpiKZ &m) { m.setGpiSwitchMode(0, "TOGGLE\r\nSET LED/BRIGHT:0"); })
            << QStringList {};
        QTest::newRow("value with a blank refused")
            << GpiCall([](GpiKZ &m) { m.setGpiSwitchAssign(0, 0, "IN1 LED/BRIGHT:0"); })
            << QStringList {};
        QTest::newRow("value with a quote refused")
            << GpiCall([](GpiKZ &m) { m.setGpiLedMode(0, "MUTE_ON\""); }) << QStringList {};
        QTest::newRow("control value with a nul refused") << GpiCall([](GpiKZ &m) {
            // The explicit length of 4 keeps the nul in the string. Without it the text would end
            // after IN1, and the row would test an ordinary word.
            m.setGpiControlAssign(1, 1, QString::fromLatin1("IN1\0", 4));
        }) << QStringList {};
        QTest::newRow("terminal out of range")
            << GpiCall([](GpiKZ &m) { m.setGpiSwitchMode(4, "TOGGLE"); }) << QStringList {};
        QTest::newRow("negative terminal")
            << GpiCall([](GpiKZ &m) { m.setGpiLedMode(-1, "MUTE_ON"); }) << QStringList {};
        QTest::newRow("target out of range")
            << GpiCall([](GpiKZ &m) { m.setGpiControlAssign(0, 4, "IN1"); }) << QStringList {};
        QTest::newRow("switch target out of range")
            << GpiCall([](GpiKZ &m) { m.setGpiSwitchAssign(0, -1, "IN1"); }) << QStringList {};
    }
    void setters()
    {
        QFETCH(GpiCall, call);
        QFETCH(QStringList, sent);
        GpiKZ model;
        RecordingProtocol protocol;
        model.mixerProtocol = &protocol;
        AllSignalsSpy all(&model);
        call(model);
        QCOMPARE(protocol.sets, sent);
        QCOMPARE(all.total(), 0);
        // Sending does not store: after the switch mode rows the list is still empty, and a new
        // value enters it only through a report.
        QCOMPARE(
            model.getGpiSwitchMode(), QStringList({ QString(), QString(), QString(), QString() }));
    }

    void read()
    {
        GpiKZ model;
        RecordingProtocol protocol;
        model.mixerProtocol = &protocol;
        model.initialize();
        // The read is three gets in a fixed order, with the line of items between the two that
        // carry GPIGET.
        QCOMPARE(protocol.gets.size(), 3);
        QCOMPARE(protocol.gets.at(0), QStringLiteral(" APPINTERNAL/SHOWBUSY:GPIGET"));
        QCOMPARE(protocol.gets.at(2), QStringLiteral(" CID:GPIGET"));
        const QString line = protocol.gets.at(1);
        QVERIFY(line.startsWith(QLatin1String(" GPI/SWITCH/1/ASSIGN/1 GPI/CONTROL/1/ASSIGN/1 "
                                              "GPI/SWITCH/1/ASSIGN/2 GPI/CONTROL/1/ASSIGN/2 ")));
        QVERIFY(line.endsWith(QLatin1String(" GPI/LED/4/MODE GPI/SWITCH/4/MODE")));
        const QStringList items = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Four switches and four controls with four targets each give 32 ASSIGN items; four LED
        // modes and four switch modes bring the total to 40.
        QCOMPARE(items.size(), 40);
        QVERIFY(protocol.sets.isEmpty());

        // Every item of the read is one the parser takes.
        for (const QString &it : items) {
            AllSignalsSpy all(&model);
            // mid(4) drops "GPI/", so GPI/LED/4/MODE is handed over as LED/4/MODE:X. The spy is
            // new for each item, so its count starts at zero.
            model.receivedDataGpi(it.mid(4) + QStringLiteral(":X"));
            QCOMPARE(all.total(), 1);
        }
    }

    // Two change signals bear the names of their properties; a screen's
    // binding on such a property still follows the reports.
    void qmlBindingFollowsReports()
    {
        // Declared before the engine and therefore destroyed after it. The context property holds
        // only a pointer and does not own the model.
        GpiKZ model;
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("gpikz"), &model);
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.11\n"
                          "Item {\n"
                          "  property string mode: gpikz.gpiSwitchMode[1]\n"
                          "  property string led: gpikz.gpiLedMode[3]\n"
                          "  property string target: gpikz.gpiSwitch2Assign[2]\n"
                          "}\n",
            QUrl());
        // The caller owns the created object. create() returns null when the QML has errors, and
        // the next check then prints them.
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        // The bindings are set up before the first report, so a value seen later can only have
        // arrived through a change signal.
        QCOMPARE(item->property("mode").toString(), QString());

        model.receivedDataGpi(QStringLiteral("SWITCH/2/MODE:HOLD_ON"));
        model.receivedDataGpi(QStringLiteral("LED/4/MODE:MUTE_ON"));
        model.receivedDataGpi(QStringLiteral("SWITCH/2/ASSIGN/3:MIX1"));
        // The signals are delivered directly in the same thread, so the bindings are up to date
        // once receivedDataGpi returns and no event loop has to run.
        QCOMPARE(item->property("mode").toString(), QStringLiteral("HOLD_ON"));
        QCOMPARE(item->property("led").toString(), QStringLiteral("MUTE_ON"));
        QCOMPARE(item->property("target").toString(), QStringLiteral("MIX1"));

        // A second change to the same entry shows that the binding stays connected after its first
        // update.
        model.receivedDataGpi(QStringLiteral("SWITCH/2/MODE:TOGGLE"));
        QCOMPARE(item->property("mode").toString(), QStringLiteral("TOGGLE"));
    }
};

// Creates a GUI application where the other test makes do without one, because the QML test
// instantiates a QtQuick Item.
QTEST_MAIN(TestGpiKZ)
#include "tst_gpikz.moc"
