/*
 * Exercises the demo unit's meter side: the lists that copy switch, fader, trim, routing and
 * limiter writes, and the levels computed from them. Most tests take a data row, set up a fresh
 * VTcp2 for a model number, drive it through qvEngine_meter_offload(), directMessage() or
 * makeMeterValues(), and compare its public lists and fields. Writes and control messages only
 * store state; meter levels follow when makeMeterValues() runs, so that call has to come after the
 * settings. One test sends protocol text through DemoInterpreter instead, to check which items
 * reach the lists and which commands get queued in return.
 */
#include "demo/demointerpreter.h"
#include "demo/vtcp2.h"
#include "protocol/demolink.h"

#include <QtTest>

#include <cmath>

namespace {

// The last return is the fallback: "limitThre" lands there, and so would a misspelled name.
// mirror() compares the entry's key right after the lookup, so a wrong list does not pass
// unnoticed. An empty name has to be sorted out by the caller.
const VTcp2::MeterList &listNamed(const VTcp2 &unit, const QString &name)
{
    if (name == QLatin1String("meter"))
        return unit.meterList;
    if (name == QLatin1String("fader"))
        return unit.faderList;
    if (name == QLatin1String("mute"))
        return unit.muteList;
    if (name == QLatin1String("trim"))
        return unit.trimList;
    if (name == QLatin1String("select"))
        return unit.selectList;
    if (name == QLatin1String("routing"))
        return unit.routingList;
    if (name == QLatin1String("limitEnable"))
        return unit.limiterEnableList;
    return unit.limiterThresholdList;
}

// Searches all eight lists in turn and compares keys exactly, including case, so callers must
// spell a key as the unit's table does. The pointer refers to an entry held by the unit and must
// not outlive it. The result is nullptr when no list holds the key.
const MeterSettings *entryOf(const VTcp2 &unit, const QString &key)
{
    for (const VTcp2::MeterList *list :
        { &unit.meterList, &unit.faderList, &unit.muteList, &unit.trimList, &unit.selectList,
            &unit.routingList, &unit.limiterEnableList, &unit.limiterThresholdList })
        for (const auto &e : *list)
            if (e->key == key)
                return e.get();
    return nullptr;
}

// The fields of every list entry, so a test can see that nothing else moved.
QStringList snapshot(const VTcp2 &unit)
{
    QStringList all;
    // The lists are walked in a fixed order, so two snapshots of one unit line up index by index
    // as long as no list grows or shrinks. mirror() relies on that.
    for (const VTcp2::MeterList *list :
        { &unit.meterList, &unit.faderList, &unit.muteList, &unit.trimList, &unit.selectList,
            &unit.routingList, &unit.limiterEnableList, &unit.limiterThresholdList })
        for (const auto &e : *list)
            all << QStringLiteral("%1=%2/%3/%4/%5")
                       .arg(e->key, e->value)
                       .arg(e->level)
                       .arg(e->on)
                       .arg(e->number);
    return all;
}

double powerSum(std::initializer_list<double> terms)
{
    double p = 0.0;
    for (double t : terms)
        p += std::pow(10.0, t / 20.0);
    return std::min(0.0, 20.0 * std::log10(p));
}

} // namespace

// QtTest runs the private slots as test functions. A slot whose name ends in _data is not run by
// itself but fills the table for its namesake, which then runs once per row.
class TestDemoMeters : public QObject {
    Q_OBJECT

private slots:
    void mirror_data();
    void mirror();
    void mirrorThroughTheInterpreter();
    void builders_data();
    void builders();
    void directMessage_data();
    void directMessage();
    void numberReading_data();
    void numberReading();
    void meterValues_data();
    void meterValues();
    void randomLevels();
    void missingBlockStopsTheSimulation();
};

// level, on and number describe the whole entry after the write, so a row also pins down the
// fields that its kind of item must leave alone. The index is the entry's position after setup;
// changing the order of the unit's table would move these numbers.
void TestDemoMeters::mirror_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("list"); // empty: no entry may change
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("level");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("injected");

    // The write finds its entry without regard to case, while the entry keeps the spelling of its
    // own key.
    QTest::newRow("fader, key of another case") << "anlgin/1/fader"
                                                << "-6.5"
                                                << "fader" << 0 << -6.5 << false << 0 << "";
    QTest::newRow("cross-point fader") << "MIX/3/DANTEIN/4/FADER"
                                       << "-12.5"
                                       << "fader" << 31 << -12.5 << false << 0 << "";
    // A text that is no number reads as level 0.0, yet the text itself is still stored as the
    // entry's value.
    QTest::newRow("fader word") << "MIX/1/FADER"
                                << "LOUD"
                                << "fader" << 4 << 0.0 << false << 0 << "";
    QTest::newRow("mute on") << "ANLGOUT/4/MUTE"
                             << "ON"
                             << "mute" << 43 << 0.0 << true << 0 << "";
    // The quotes count as part of the text, so "ON" inside quotes does not switch the mute on.
    QTest::newRow("mute quoted on") << "MIX/1/ANLGIN/1/MUTE"
                                    << "\"ON\""
                                    << "mute" << 8 << 0.0 << false << 0 << "";
    QTest::newRow("meter switch") << "ANLGIN/1/METER/PRE"
                                  << "ON"
                                  << "meter" << 8 << 0.0 << true << 0 << "";
    QTest::newRow("trim") << "ANLGIN/3/TRIM"
                          << "12.0"
                          << "trim" << 2 << 12.0 << false << 0 << "";
    // A write to an input selector also queues a command that resets the trim of the same input.
    // The queue holds complete command lines with their line ends, ready to be fed back to the
    // interpreter.
    QTest::newRow("select mic") << "ANLGIN/2/SEL"
                                << "MIC"
                                << "select" << 1 << 0.0 << true << 0 << "SET ANLGIN/2/TRIM:0.0\r\n";
    // The reset is queued although the selector stays on LINE, so it follows from the write and
    // not from a change.
    QTest::newRow("select line again")
        << "ANLGIN/4/SEL"
        << "LINE"
        << "select" << 3 << 0.0 << false << 0 << "SET ANLGIN/4/TRIM:0.0\r\n";
    // A text that is neither MIC nor LINE leaves the switch off and still queues the trim reset.
    QTest::newRow("select without colon")
        << "ANLGIN/1/SEL"
        << "dummy"
        << "select" << 0 << 0.0 << false << 0 << "SET ANLGIN/1/TRIM:0.0\r\n";
    // Routing takes its number from the digits after the source word: DANTE2 gives 2 and ANALOG4
    // gives 4. DISCONNECT has no digits and gives 0.
    QTest::newRow("routing dante") << "ANLGOUT/1/ROUTING"
                                   << "DANTE2"
                                   << "routing" << 0 << 0.0 << false << 2 << "";
    QTest::newRow("routing analog") << "ANLGOUT/2/ROUTING"
                                    << "ANALOG4"
                                    << "routing" << 1 << 0.0 << false << 4 << "";
    QTest::newRow("routing disconnect") << "ANLGOUT/3/ROUTING"
                                        << "DISCONNECT"
                                        << "routing" << 2 << 0.0 << false << 0 << "";
    // The new text is stored but the number is not touched. The expected 3 is therefore what
    // output 3 holds from setup, just as output 4 holds 4 in the next two rows.
    QTest::newRow("routing digits keep the number") << "ANLGOUT/3/ROUTING"
                                                    << "12"
                                                    << "routing" << 2 << 0.0 << false << 3 << "";
    QTest::newRow("routing two numbers keep it") << "ANLGOUT/4/ROUTING"
                                                 << "MIX1A"
                                                 << "routing" << 3 << 0.0 << false << 4 << "";
    QTest::newRow("routing empty keeps it") << "ANLGOUT/4/ROUTING"
                                            << ""
                                            << "routing" << 3 << 0.0 << false << 4 << "";
    // Lower case is enough here, unlike for the mutes read at setup, where builders_data() expects
    // "on" to count as off.
    QTest::newRow("limiter on") << "ANLGOUT/2/LIMIT/ENABLE"
                                << "on"
                                << "limitEnable" << 1 << 0.0 << true << 0 << "";
    QTest::newRow("limiter threshold") << "ANLGOUT/3/LIMIT/THRE"
                                       << "-20.5"
                                       << "limitThre" << 2 << -20.5 << false << 0 << "";
    QTest::newRow("limiter threshold word") << "ANLGOUT/3/LIMIT/THRE"
                                            << "X"
                                            << "limitThre" << 2 << 0.0 << false << 0 << "";
    // An empty list name demands that the whole snapshot stays the same. This key ends in ROUTING
    // like the analog ones, so the suffix alone must not be enough to match.
    QTest::newRow("dante output routing is in no list") << "DANTEOUT/1/ROUTING"
                                                        << "MIX2"
                                                        << "" << 0 << 0.0 << false << 0 << "";
    QTest::newRow("a name is in no list") << "ANLGIN/1/NAME"
                                          << "\"X\""
                                          << "" << 0 << 0.0 << false << 0 << "";
    QTest::newRow("a tag is in no list") << "CID"
                                         << "1234"
                                         << "" << 0 << 0.0 << false << 0 << "";
}

void TestDemoMeters::mirror()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(double, level);
    QFETCH(bool, on);
    QFETCH(int, number);
    QFETCH(QString, injected);

    VTcp2 unit;
    unit.qvEngine_setup(2);
    // Taken after setup and before the write, so that any difference found later comes from the
    // one call in between.
    QStringList before = snapshot(unit);
    unit.qvEngine_meter_offload(key, value);
    QStringList after = snapshot(unit);

    if (!list.isEmpty()) {
        const MeterSettings &e = *listNamed(unit, list)[size_t(index)];
        QCOMPARE(e.key.toCaseFolded(), key.toCaseFolded());
        QCOMPARE(e.value, value);
        // QCOMPARE on doubles allows a relative error only, so an expected 0.0 is met by nothing
        // but zero.
        QCOMPARE(e.level, level);
        QCOMPARE(e.on, on);
        QCOMPARE(e.number, number);
        // Exactly this one entry changed.
        const QString mine = QStringLiteral("%1=").arg(e.key);
        // The entry under test is skipped by its "key=" prefix. The equals sign belongs to the
        // prefix so that a key which is merely the start of a longer one cannot hide a change in
        // that other entry.
        for (int i = 0; i < before.size(); ++i)
            if (!after.at(i).startsWith(mine))
                QCOMPARE(after.at(i), before.at(i));
    } else {
        QCOMPARE(after, before);
    }
    QCOMPARE(unit.injectedCommands, injected);
    QCOMPARE(int(unit.parameters.size()), 571); // the mirror never touches the table
}

void TestDemoMeters::mirrorThroughTheInterpreter()
{
    VTcp2 unit;
    unit.qvEngine_setup(1);
    DemoLink link;
    link.engine = &unit;
    QByteArray reply;
    // Two blank lines go in first and their answers are thrown away, so the comparison below sees
    // the reply to the SET alone.
    DemoInterpreter::qvEngine_main(link, "\r\n", reply);
    DemoInterpreter::qvEngine_main(link, "\r\n", reply);
    reply.clear();

    DemoInterpreter::qvEngine_main(link,
        "SET DEVICE/MIXERMODE:MIXER METER/TOTAL:500 ANLGIN/1/SEL:MIC "
        "ANLGIN/3/SEL:LINE ANLGIN/1/METER/PRE:ON CID:4\r\n",
        reply);
    // The mixer mode and ANLGIN/3/SEL:LINE draw no NOTIFY, yet both were processed: mixerMode is
    // set, and a trim reset for input 3 stands in the queue next to the one for input 1. The
    // silence in the reply therefore says nothing about whether the lists were updated.
    QCOMPARE(reply,
        QByteArray("OK SET CID:4 \r\n NOTIFY METER/TOTAL:500\r\n NOTIFY ANLGIN/1/SEL:MIC\r\n"
                   " NOTIFY ANLGIN/1/METER/PRE:ON\r\n"));
    QVERIFY(unit.mixerMode);
    QCOMPARE(unit.meterTotal, 500);
    QVERIFY(unit.selectList[0]->on);
    QVERIFY(unit.meterList[8]->on);
    QCOMPARE(unit.injectedCommands,
        QStringLiteral("SET ANLGIN/1/TRIM:0.0\r\nSET ANLGIN/3/TRIM:0.0\r\n"));

    // Preset commands never reach the mirror; a fed-back trim queues nothing.
    reply.clear();
    // Feeds the two queued trim resets back and empties the queue. Without this step the later
    // check for an empty queue would still find the old commands.
    DemoInterpreter::takeInjectedCommands(link, reply);
    QVERIFY(unit.injectedCommands.isEmpty());
    // The preset name is spelled like a selector key on purpose. If the item were matched by its
    // text and not by its own key, a trim reset would show up in the queue.
    DemoInterpreter::qvEngine_main(
        link, "SET DEVICE/MIXERMODE:standard PRESET/3/NAME:\"ANLGIN/1/SEL\"\r\n", reply);
    QVERIFY(!unit.mixerMode);
    QVERIFY(unit.injectedCommands.isEmpty());

    // Rows a SET adds later get no list entry.
    DemoInterpreter::qvEngine_main(link, "SET DANTEOUT/1/MUTE:ON\r\n", reply);
    QCOMPARE(int(unit.muteList.size()), 52);
    QCOMPARE(entryOf(unit, QStringLiteral("DANTEOUT/1/MUTE")), nullptr);
}

// No setup is involved here, so the unit's table holds just the rows given. Both builders read the
// same table and each must pick its own rows from it.
void TestDemoMeters::builders_data()
{
    QTest::addColumn<QStringList>("rows"); // key=value
    QTest::addColumn<QStringList>("faders"); // key=value=level
    QTest::addColumn<QStringList>("mutes"); // key=value=on

    QTest::newRow("no qualifying row")
        << QStringList { "LED/BRIGHT=1", "ANLGIN/1/NAME=\"x\"" } << QStringList() << QStringList();
    // The suffix includes the slash, so MIX/1/XFADER does not count as a fader. Case is ignored in
    // the key but not in the value: a/mute=ON is on, while Mute=on is off.
    QTest::newRow("suffix without regard to case")
        << QStringList { "anlgin/1/fader=-12.5", "MIX/1/XFADER=1", "a/mute=ON",
               "MIX/2/DANTEIN/4/Mute=on" }
        << QStringList { "anlgin/1/fader=-12.5=-12.5" }
        << QStringList { "a/mute=ON=1", "MIX/2/DANTEIN/4/Mute=on=0" };
    // An unreadable value does not drop the row; the entry is built with level 0. The empty value
    // of B/FADER leaves two equals signs in a row in the expected text.
    QTest::newRow("an exponent and values that are not numbers")
        << QStringList { "A/FADER=-INF", "B/FADER=", "C/FADER=1e1", "F/FADER=nan", "G/FADER=x1",
               "D/MUTE=OFF", "E/MUTE=\"ON\"" }
        << QStringList { "A/FADER=-INF=0", "B/FADER==0", "C/FADER=1e1=10", "F/FADER=nan=0",
               "G/FADER=x1=0" }
        << QStringList { "D/MUTE=OFF=0", "E/MUTE=\"ON\"=0" };
}

void TestDemoMeters::builders()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, faders);
    QFETCH(QStringList, mutes);

    VTcp2 unit;
    // The key ends at the first equals sign and the value is everything after it.
    for (const QString &row : rows)
        unit.appendParameter(row.section('=', 0, 0), row.section('=', 1));
    unit.qvEngine_meter_offload_init_fader();
    unit.qvEngine_meter_offload_init_mute();
    QStringList gotFaders, gotMutes;
    for (const auto &e : unit.faderList) {
        // Each builder fills only the field that belongs to its kind: fader entries stay off and
        // mute entries stay at level 0.
        QVERIFY(!e->on);
        gotFaders << QStringLiteral("%1=%2=%3").arg(e->key, e->value).arg(e->level);
    }
    for (const auto &e : unit.muteList) {
        QCOMPARE(e->level, 0.0);
        gotMutes << QStringLiteral("%1=%2=%3").arg(e->key, e->value).arg(int(e->on));
    }
    QCOMPARE(gotFaders, faders);
    QCOMPARE(gotMutes, mutes);

    // Rebuilding replaces the list rather than adding to it.
    unit.qvEngine_meter_offload_init_fader();
    QCOMPARE(int(unit.faderList.size()), faders.size());
}

// random and value give the state after the message. Each row checks both, so a message must also
// leave alone the field it is not meant for.
void TestDemoMeters::directMessage_data()
{
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("random");
    QTest::addColumn<double>("value");

    // The unit starts with random levels on and a value of -7.0.
    QTest::newRow("random ON") << "METER_RANDOM"
                               << "ON" << true << -7.0;
    // Nothing but the exact text ON keeps random levels on. OFF, an empty text, lower case and a
    // leading blank all switch them off.
    QTest::newRow("random OFF") << "METER_RANDOM"
                                << "OFF" << false << -7.0;
    QTest::newRow("random empty") << "METER_RANDOM"
                                  << "" << false << -7.0;
    QTest::newRow("random lower case") << "METER_RANDOM"
                                       << "on" << false << -7.0;
    QTest::newRow("random with blank") << "METER_RANDOM"
                                       << " ON" << false << -7.0;
    // Setting a fixed value does not switch random levels off, which is why random stays true in
    // these rows.
    QTest::newRow("value") << "METER_VALUE"
                           << "-12.5" << true << -12.5;
    QTest::newRow("value whole") << "METER_VALUE"
                                 << "-3" << true << -3.0;
    QTest::newRow("value between blanks") << "METER_VALUE"
                                          << " -3.0 " << true << -3.0;
    // An unreadable number stores 0.0; it does not keep the previous -7.0.
    QTest::newRow("value lone minus") << "METER_VALUE"
                                      << "-" << true << 0.0;
    QTest::newRow("value empty") << "METER_VALUE"
                                 << "" << true << 0.0;
    QTest::newRow("value with letter") << "METER_VALUE"
                                       << "-5a" << true << 0.0;
    // The value is taken as it is, with no limit to the range of -100 to -1 that random levels
    // have.
    QTest::newRow("value out of range") << "METER_VALUE"
                                        << "-150.0" << true << -150.0;
    // Message names are matched with case, unlike parameter keys. An unknown name changes neither
    // field, and STOP_TIMER has no effect on them either.
    QTest::newRow("name of another case") << "meter_value"
                                          << "-1.0" << true << -7.0;
    QTest::newRow("stop timer") << "STOP_TIMER"
                                << "" << true << -7.0;
    QTest::newRow("empty name") << ""
                                << "ON" << true << -7.0;
}

void TestDemoMeters::directMessage()
{
    QFETCH(QString, msg);
    QFETCH(QString, data);
    QFETCH(bool, random);
    QFETCH(double, value);

    VTcp2 unit;
    unit.qvEngine_setup(4);
    unit.meterRandom = true;
    unit.meterValue = -7.0;
    const QStringList before = snapshot(unit);
    unit.directMessage(msg, data);
    unit.directMessage(msg, data); // twice is the same as once
    QCOMPARE(unit.meterRandom, random);
    QCOMPARE(unit.meterValue, value);
    // Messages set the two fields only. The meter entries take up the new value when
    // makeMeterValues() runs.
    QCOMPARE(snapshot(unit), before);
    QVERIFY(unit.injectedCommands.isEmpty());
}

// The whole text has to be a decimal number: an optional sign, digits with an optional point and
// an optional exponent, with blanks allowed at the ends. Anything else gives 0.0 and not the part
// that could be read, so -5dB is 0.0 and not -5.
void TestDemoMeters::numberReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("whole") << "1" << 1.0;
    QTest::newRow("negative with point") << "-1.5" << -1.5;
    QTest::newRow("plus sign") << "+2" << 2.0;
    QTest::newRow("no digit before the point") << ".5" << 0.5;
    QTest::newRow("no digit after the point") << "-3." << -3.0;
    QTest::newRow("blanks around") << " -20.5 " << -20.5;
    QTest::newRow("inf") << "inf" << 0.0;
    QTest::newRow("-INF") << "-INF" << 0.0;
    QTest::newRow("nan") << "nan" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("abc") << "abc" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("lone sign") << "-" << 0.0;
    QTest::newRow("two points") << "1.2.3" << 0.0;
    QTest::newRow("two signs") << "--1" << 0.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("exponent with sign, capital E") << "-2.5E-1" << -0.25;
    QTest::newRow("exponent with plus") << "1e+2" << 100.0;
    QTest::newRow("exponent after a lone point") << ".5e1" << 5.0;
    QTest::newRow("exponent without digits") << "1e" << 0.0;
    QTest::newRow("exponent without mantissa") << "e1" << 0.0;
    QTest::newRow("exponent with a point") << "1e1.5" << 0.0;
    // Well formed, but beyond the range of a double. The result is 0.0 and not infinity, so no
    // infinite level can enter the meter sums this way.
    QTest::newRow("too large to hold") << "1e999" << 0.0;
    QTest::newRow("-1e999") << "-1e999" << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << 0.0;
    QTest::newRow("comma as separator") << "1,5" << 0.0;
    QTest::newRow("blank after the sign") << "- 1" << 0.0;
    // The bytes are the UTF-8 form of U+0661, a decimal digit in Unicode. Only the ASCII digits
    // count, so it is not read as 1.
    QTest::newRow("digits of another script") << QString::fromUtf8("\xd9\xa1") << 0.0;
    QTest::newRow("number followed by a word") << "-5dB" << 0.0;
}

// Every place the demo unit reads a level from a text reads it the same way:
// fader, trim and limiter threshold items, the table at setup, and the fixed
// meter value of the control message.
void TestDemoMeters::numberReading()
{
    QFETCH(QString, text);
    QFETCH(double, value);

    VTcp2 unit;
    unit.qvEngine_setup(1);
    // A start value other than 0.0, so that the rows expecting 0.0 prove that the message wrote
    // the field.
    unit.meterValue = -7.0;
    unit.qvEngine_meter_offload(QStringLiteral("ANLGIN/1/FADER"), text);
    unit.qvEngine_meter_offload(QStringLiteral("ANLGIN/2/TRIM"), text);
    unit.qvEngine_meter_offload(QStringLiteral("ANLGOUT/3/LIMIT/THRE"), text);
    unit.directMessage(QStringLiteral("METER_VALUE"), text);
    QCOMPARE(entryOf(unit, QStringLiteral("ANLGIN/1/FADER"))->level, value);
    QCOMPARE(entryOf(unit, QStringLiteral("ANLGIN/2/TRIM"))->level, value);
    QCOMPARE(entryOf(unit, QStringLiteral("ANLGOUT/3/LIMIT/THRE"))->level, value);
    QCOMPARE(unit.meterValue, value);

    // The path used at setup needs its own unit: the row goes into an empty table and the builder
    // turns it into the only fader entry.
    VTcp2 built;
    built.appendParameter(QStringLiteral("X/FADER"), text);
    built.qvEngine_meter_offload_init_fader();
    QCOMPARE(built.faderList.at(0)->level, value);
}

// Each row lists only what differs from the state after setup, and only the meters that matter to
// it. The expected levels are worked out from the source level by hand or with powerSum().
void TestDemoMeters::meterValues_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<double>("source");
    QTest::addColumn<bool>("mixerMode");
    QTest::addColumn<QStringList>("settings"); // key:value handed to the mirror
    QTest::addColumn<QStringList>("expected"); // meter key=level

    // A mix after setup has one input open at the source level and seven closed ones at -200.
    const double mixDefault = powerSum({ -20.0, -200, -200, -200, -200, -200, -200, -200 });
    // Checks the helper against the sum written out: -20 dB is 0.1, and each of the seven closed
    // inputs adds 1e-10.
    QVERIFY(std::abs(mixDefault - 20 * std::log10(0.1 + 7e-10)) < 1e-9);
    // 17 significant digits bring a double back unchanged from text. The expected strings are
    // parsed again and compared to within 1e-9, so the default of six digits would be too coarse.
    const QString mixD = QString::number(mixDefault, 'g', 17);

    // Analog inputs read 10 below the source: -20 - 10 = -30. Dante and AES meters show the source
    // level itself.
    QTest::newRow("defaults") << 3 << -20.0 << false << QStringList()
                              << QStringList { "ANLGIN/1/METER/PRE=-30", "ANLGIN/4/METER/SEND=-30",
                                     "ANLGIN/2/METER/POST=-30", "DANTEIN/1/METER=-20",
                                     "MIX/1/METER=" + mixD, "MIX/4/METER=" + mixD,
                                     "ANLGOUT/1/METER=-30", "ANLGOUT/4/METER=-30",
                                     "ANLGOUT/1/LIMIT/METER=-20", "AESIN/1/METER=-20",
                                     "AESOUT/4/METER=-20" };
    // The microphone offset depends on the model: model 1 reads -20 - 33 = -53, while model 3
    // needs a trim of 6.5 to reach -20 - 36.5 + 6.5 = -50.
    QTest::newRow("microphone on a four-input model")
        << 1 << -20.0 << false << QStringList { "ANLGIN/1/SEL:MIC" }
        << QStringList { "ANLGIN/1/METER/PRE=-53", "ANLGIN/2/METER/PRE=-30" };
    QTest::newRow("microphone on another model")
        << 3 << -20.0 << false << QStringList { "ANLGIN/1/SEL:MIC", "ANLGIN/1/TRIM:6.5" }
        << QStringList { "ANLGIN/1/METER/PRE=-50", "ANLGIN/1/METER/POST=-50" };
    // Input 2 gives 0 - 10 + 30 = 20 before its fader, and that reading is not capped. After the
    // fader, 20 - 5 = 15 is cut to 0 for SEND. Input 3 stays below the cap with 0 - 10 - 5 = -15.
    QTest::newRow("input fader, capped at 0")
        << 3 << 0.0 << false
        << QStringList { "ANLGIN/2/TRIM:30", "ANLGIN/2/FADER:-5", "ANLGIN/3/FADER:-5" }
        << QStringList { "ANLGIN/2/METER/PRE=20", "ANLGIN/2/METER/SEND=0",
               "ANLGIN/3/METER/SEND=-15" };
    // Muting closes the POST meter only; SEND and the mix still get the input at -30. Mix 1 then
    // adds 0.0316 and 0.1, about -17.6, while mix 2 stays as it was.
    QTest::newRow("muted input still sends")
        << 3 << -20.0 << false << QStringList { "ANLGIN/2/MUTE:ON", "MIX/1/ANLGIN/2/MUTE:OFF" }
        << QStringList { "ANLGIN/2/METER/POST=-200", "ANLGIN/2/METER/SEND=-30",
               "MIX/1/METER="
                   + QString::number(
                       powerSum({ -30, -20, -200, -200, -200, -200, -200, -200 }), 'g', 17),
               "MIX/2/METER=" + mixD };
    // The cross-point fader acts before the sum and the mix fader after it: -20 - 10 = -30 goes
    // in, and 3 more are taken off the result, about -33.
    QTest::newRow("cross-point and mix faders")
        << 3 << -20.0 << false << QStringList { "MIX/2/DANTEIN/2/FADER:-10", "MIX/2/FADER:-3" }
        << QStringList { "MIX/2/METER="
               + QString::number(
                   powerSum({ -30, -200, -200, -200, -200, -200, -200, -200 }) - 3, 'g', 17) };
    // Three open inputs at 0 dB sum to about 9.5 and are cut to 0 before the fader takes off 1.
    // Were the cap applied after the fader, the meter would read 0.
    QTest::newRow("mix sum capped at 0")
        << 3 << 0.0 << false
        << QStringList { "MIX/1/DANTEIN/2/MUTE:OFF", "MIX/1/DANTEIN/3/MUTE:OFF", "MIX/1/FADER:-1" }
        << QStringList { "MIX/1/METER=-1" };
    QTest::newRow("muted mix and output read -200 plus their fader")
        << 3 << -20.0 << false
        << QStringList { "MIX/3/MUTE:ON", "MIX/3/FADER:-3", "ANLGOUT/2/MUTE:ON",
               "ANLGOUT/2/FADER:-6" }
        << QStringList { "MIX/3/METER=-203", "ANLGOUT/2/METER=-206" };
    QTest::newRow("limiting") << 3 << -20.0 << false << QStringList { "ANLGOUT/1/LIMIT/ENABLE:ON" }
                              << QStringList { "ANLGOUT/1/METER=-54",
                                     "ANLGOUT/1/LIMIT/METER=2147287040",
                                     "ANLGOUT/2/LIMIT/METER=-20" };
    // The threshold of -20 lies above the level of -30, so the output passes unchanged and the
    // limiter meter reads 0. In the row before, the limiter pulls the same output down to -54.
    QTest::newRow("limiter above the level")
        << 3 << -20.0 << false
        << QStringList { "ANLGOUT/1/LIMIT/ENABLE:ON", "ANLGOUT/1/LIMIT/THRE:-20" }
        << QStringList { "ANLGOUT/1/METER=-30", "ANLGOUT/1/LIMIT/METER=0" };
    QTest::newRow("routing ignored outside mixer mode")
        << 3 << -20.0 << false << QStringList { "ANLGOUT/1/ROUTING:DANTE2" }
        << QStringList { "ANLGOUT/1/METER=-30" };
    // Output 1 takes Dante input 2 at -20. Output 2 takes analog input 3, whose trim counts: -20 -
    // 10 + 6 = -24. Output 3 keeps its routing from setup and shows a mix. Output 4 is
    // disconnected and reads -30, less 1 for its fader.
    QTest::newRow("routing in mixer mode")
        << 3 << -20.0 << true
        << QStringList { "ANLGOUT/1/ROUTING:DANTE2", "ANLGOUT/2/ROUTING:ANALOG3", "ANLGIN/3/TRIM:6",
               "ANLGOUT/4/ROUTING:DISCONNECT", "ANLGOUT/4/FADER:-1" }
        << QStringList { "ANLGOUT/1/METER=-20", "ANLGOUT/2/METER=-24", "ANLGOUT/3/METER=" + mixD,
               "ANLGOUT/4/METER=-31" };
    QTest::newRow("routing number outside 1 to 4 is ignored")
        << 3 << -20.0 << true
        << QStringList { "ANLGOUT/1/ROUTING:MIX7", "ANLGOUT/2/ROUTING:DANTE0" }
        << QStringList { "ANLGOUT/1/METER=-30", "ANLGOUT/2/METER=-30" };
}

void TestDemoMeters::meterValues()
{
    QFETCH(int, model);
    QFETCH(double, source);
    QFETCH(bool, mixerMode);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, expected);

    VTcp2 unit;
    unit.qvEngine_setup(model);
    unit.directMessage(QStringLiteral("METER_VALUE"), QString::number(source));
    unit.mixerMode = mixerMode;
    // The settings go straight to the lists and skip the interpreter, so the trim reset queued by
    // a SEL item is not carried out and a trim given in the row stands.
    for (const QString &s : settings)
        unit.qvEngine_meter_offload(s.section(':', 0, 0), s.section(':', 1));

    // Levels do not accumulate between runs.
    unit.makeMeterValues();
    // Each run has to start again from the source level. If the faders were applied to the
    // previous result, the mix at -203 would drop to -206 here.
    unit.makeMeterValues();
    for (const QString &e : expected) {
        const MeterSettings *m = entryOf(unit, e.section('=', 0, 0));
        QVERIFY2(m, qPrintable(e));
        const double want = e.section('=', 1).toDouble();
        // An absolute tolerance, since the sums come from pow and log10 and need not match to the
        // last bit.
        QVERIFY2(std::abs(m->level - want) < 1e-9,
            qPrintable(QStringLiteral("%1 got %2").arg(e).arg(m->level, 0, 'g', 17)));
    }
}

void TestDemoMeters::randomLevels()
{
    VTcp2 unit;
    unit.qvEngine_setup(7);
    unit.directMessage(QStringLiteral("METER_RANDOM"), QStringLiteral("ON"));
    QSet<double> seen;
    // Twenty runs of twelve meters give 240 draws, plenty to expect more than ten different
    // levels. That final check catches a generator stuck on a few values.
    for (int run = 0; run < 20; ++run) {
        unit.makeMeterValues();
        // The AES and Dante meters keep their drawn level.
        for (int i : { 0, 1, 2, 3, 4, 5, 6, 7, 20, 21, 22, 23 }) {
            // Indices 8 to 19 are left out. The analog input meters begin there, and their offsets
            // and trims would carry a level outside the range checked below.
            const double level = unit.meterList[size_t(i)]->level;
            QVERIFY(level >= -100.0 && level <= -1.0);
            QCOMPARE(level, std::floor(level));
            seen.insert(level);
        }
    }
    QVERIFY(seen.size() > 10);
}

void TestDemoMeters::missingBlockStopsTheSimulation()
{
    VTcp2 empty;
    empty.makeMeterValues(); // no lists at all
    QVERIFY(empty.meterList.empty());

    VTcp2 unit;
    unit.qvEngine_setup(3);
    unit.meterValue = -20.0;
    // One missing trim entry makes the list too short for the inputs it has to serve.
    unit.trimList.pop_back();
    unit.makeMeterValues();
    // The source level is still written to every meter, but no later step runs. Analog inputs
    // whose own trim is present read -20 as well, not the usual -30.
    for (const auto &e : unit.meterList)
        QCOMPARE(e->level, -20.0);
}

// Provides a main() with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDemoMeters)
#include "tst_demometers.moc"
