/*
 * Tests the mix-bus model on its own, with a recording protocol in place of a connection. Reply
 * items go straight into the parsers, and the outcome is read back through the properties and a
 * spy on the change signals. Setters are passed as functions in data rows, and the texts they
 * queue are compared with the expected ones. Reply items and queued texts number the buses from 1,
 * while lists, setters and signal arguments count from 0. The last tests pin the defaults and the
 * meta-object that the screens depend on.
 */
#include "channels/mixzr4k.h"
#include "protocol/mixerprotocol.h"
#include "support/allsignalsspy.h"
#include "support/channellists.h"
#include "support/commandlines.h"
#include "support/forceddebug.h"
#include "support/propertyreader.h"
#include "support/recordingprotocol.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextCodec>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using MixCall = std::function<void(MixZR4K &)>;

} // namespace

// Lets the data table store the function type in a QVariant for addColumn and QFETCH. The macro
// has to stand at global scope, so the unnamed namespace is closed before it.
Q_DECLARE_METATYPE(MixCall)

class TestMixZR4K : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the first test. The slots ending in _data fill the rows
    // for the test of the same name.
    void initTestCase();
    void readListHoldsEveryBusItemOnce();
    void meterSwitches();
    void meterParserStoresLevelsWithoutSignal_data();
    void meterParserStoresLevelsWithoutSignal();
    void replyParser_data();
    void replyParser();
    void outOfRangeBusWritesIndexLine_data();
    void outOfRangeBusWritesIndexLine();
    void setters_data();
    void setters();
    void setterWithoutConnectionQueuesNothing();
    void freshModelShowsRecordDefaults();
    void signalArgumentNamesMatchScreens();
};

void TestMixZR4K::initTestCase()
{
    // The out-of-range tests look for the model's debug lines.
    ForcedDebug::enable("palvero.channels");
}

void TestMixZR4K::readListHoldsEveryBusItemOnce()
{
    // The 34 keys of every bus, in the order the unit is asked for them.
    const QStringList busKeys = {
        "MUTE",
        "FADER",
        "METER",
        "ANLGIN/1/MUTE",
        "ANLGIN/1/FADER",
        "ANLGIN/2/MUTE",
        "ANLGIN/2/FADER",
        "ANLGIN/3/MUTE",
        "ANLGIN/3/FADER",
        "ANLGIN/4/MUTE",
        "ANLGIN/4/FADER",
        "DANTEIN/1/MUTE",
        "DANTEIN/1/FADER",
        "DANTEIN/2/MUTE",
        "DANTEIN/2/FADER",
        "DANTEIN/3/MUTE",
        "DANTEIN/3/FADER",
        "DANTEIN/4/MUTE",
        "DANTEIN/4/FADER",
        "NAME",
        "DUCK/ENABLE",
        "DUCK/SRC",
        "DUCK/THRE",
        "DUCK/ATT",
        "DUCK/REL",
        "ANC/ENABLE",
        "ANC/SRC",
        "ANC/THRE",
        "ANC/GAP/TIME",
        "ANC/GAP/THRE",
        "ANC/MAXGAIN",
        "ANC/MINGAIN",
        "ANC/RATIO",
        "ANC/TIME",
    };
    // Each item has a blank in front, the first one included, because the model queues the read as
    // one text that starts with a blank.
    QString expected;
    for (int m = 1; m <= 4; ++m)
        for (const QString &key : busKeys)
            expected += QStringLiteral(" MIX/%1/").arg(m) + key;

    MixZR4K model;
    model.initialize(); // no connection yet: nothing to queue, no crash

    RecordingProtocol protocol;
    model.mixerProtocol = &protocol;
    model.initialize();
    // The whole read is handed over in a single call; cutting it into lines is left to the queue.
    // That gives one text with 4 times 34, or 136, items.
    QCOMPARE(protocol.gets.size(), 1);
    QVERIFY(protocol.sets.isEmpty());
    QCOMPARE(protocol.gets.first(), expected);
    QCOMPARE(CommandLines::itemsOf(protocol.gets.first()).size(), 136);
    // No bus holds USB sends, so the unit must not be asked for them although the model has
    // setters for them.
    QVERIFY(!protocol.gets.first().contains("USBIN"));
}

void TestMixZR4K::meterSwitches()
{
    MixZR4K model;
    RecordingProtocol protocol;
    model.mixerProtocol = &protocol;
    QSignalSpy levels(&model, &MixZR4K::mixMeterDataChanged);
    // Brings all four buses to full scale, 0.0, through the parser. The parser raises no signal,
    // so the counts below come from the switch calls alone.
    const auto raiseAll = [&] {
        for (int m = 1; m <= 4; ++m)
            model.receivedMeterMix(QStringLiteral("%1/METER:7FFFFFFF").arg(m));
    };

    raiseAll();
    // Without a bus number the switch covers all four buses. It resets the stored levels, raises
    // the signal once for the whole list and queues one text with four items.
    model.setMeterEnable(false);
    QCOMPARE(model.mixMeterData(), QList<double>({ -99.9, -99.9, -99.9, -99.9 }));
    QCOMPARE(levels.count(), 1);
    QCOMPARE(protocol.sets,
        QStringList(" MIX/1/METER:OFF MIX/2/METER:OFF MIX/3/METER:OFF MIX/4/METER:OFF"));

    raiseAll();
    protocol.sets.clear();
    levels.clear();
    // With a bus number only that bus is reset and switched. Index 2 is the third level in the
    // list and MIX/3 in the queued text. Switching on resets the level just as switching off does.
    model.setMeterEnable(true, 2);
    QCOMPARE(model.mixMeterData(), QList<double>({ 0.0, 0.0, -99.9, 0.0 }));
    QCOMPARE(levels.count(), 1);
    QCOMPARE(protocol.sets, QStringList(" MIX/3/METER:ON"));

    protocol.sets.clear();
    levels.clear();
    // 4 is one past the last bus, and -1 as an unsigned number is 4294967295. Both must leave
    // levels, signal and queue alone.
    model.setMeterEnable(true, 4);
    model.setMeterEnable(true, uint(-1));
    QCOMPARE(model.mixMeterData(), QList<double>({ 0.0, 0.0, -99.9, 0.0 }));
    QCOMPARE(levels.count(), 0);
    QVERIFY(protocol.sets.isEmpty());

    // Resets the levels and raises the signal like the switch does, but leaves the unit's meters
    // as they are: nothing is queued.
    model.forceResetMeter();
    QCOMPARE(model.mixMeterData(), QList<double>({ -99.9, -99.9, -99.9, -99.9 }));
    QCOMPARE(levels.count(), 1);
    QVERIFY(protocol.sets.isEmpty());
}

void TestMixZR4K::meterParserStoresLevelsWithoutSignal_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("bus");
    QTest::addColumn<double>("level");

    const double inf = -std::numeric_limits<double>::infinity();
    // Full scale is 0.0, so no meter text can produce 12.5. Finding it afterwards proves that
    // nothing was stored.
    const double untouched = 12.5; // the level set up before the item
    QTest::newRow("full scale") << "1/METER:7FFFFFFF" << 0 << 0.0;
    // 0x40000000 divided by 0x7FFFFFFF is about one half, and 20 times the base-10 logarithm of
    // one half is -6.02.
    QTest::newRow("half scale") << "2/METER:40000000" << 1 << -6.020599913;
    QTest::newRow("zero") << "3/METER:0" << 2 << inf;
    QTest::newRow("does not fit 32 bits") << "4/METER:FFFFFFFF" << 3 << inf;
    QTest::newRow("no number") << "1/METER:XYZ" << 0 << inf;
    // The floor the model uses is the same -99.9 that its resets store.
    QTest::newRow("minus sign gives the floor") << "2/METER:-1" << 1 << -99.9;
    QTest::newRow("lower-case key") << "3/meter:7FFFFFFF" << 2 << 0.0;
    // For buses that do not exist, the row names the bus at the near end of the list. The loop
    // over the other buses covers the remaining three.
    QTest::newRow("bus 0") << "0/METER:7FFFFFFF" << 0 << untouched;
    QTest::newRow("bus 5") << "5/METER:7FFFFFFF" << 3 << untouched;
    QTest::newRow("not a meter key") << "1/FADER:7FFFFFFF" << 0 << untouched;
}

void TestMixZR4K::meterParserStoresLevelsWithoutSignal()
{
    QFETCH(QString, item);
    QFETCH(int, bus);
    QFETCH(double, level);

    MixZR4K model;
    // Writes the records directly, so the starting level does not depend on the parser under test.
    for (Mix &m : model.mix)
        m.meterData = 12.5;
    QSignalSpy levels(&model, &MixZR4K::mixMeterDataChanged);
    model.receivedMeterMix(item);

    const double got = model.mixMeterData().at(bus);
    // The difference between two infinities is NaN and would fail any tolerance, so minus infinity
    // is recognized by kind and sign.
    if (std::isinf(level))
        QVERIFY2(std::isinf(got) && got < 0, qPrintable(QString::number(got)));
    else
        QVERIFY2(std::abs(got - level) < 1e-6, qPrintable(QString::number(got)));
    QCOMPARE(levels.count(), 0);
    // Only the addressed bus may change.
    for (int b = 0; b < 4; ++b)
        if (b != bus)
            QCOMPARE(model.mixMeterData().at(b), 12.5);
}

void TestMixZR4K::replyParser_data()
{
    QTest::addColumn<QString>("item");
    // The property is read by name through the meta-object, and the element is the bus position in
    // its list, counted from 0. The signal column holds the full signature, because that is what
    // the spy reports.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("element");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("signalArg"); // -1: the signal has no argument

    // An empty signature marks an item the model must ignore: no signal may be raised and no bus
    // may change.
    const QByteArray none;
    // Bus-level keys
    QTest::newRow("name without quotes")
        << "2/NAME:\"Lobby Zone\"" << QByteArray("mixName") << 1 << QVariant("Lobby Zone")
        << QByteArray("mixNameChanged()") << -1;
    // Slash and colon also separate the parts of a key, so the parser must not split inside the
    // quoted value.
    QTest::newRow("name holding slash and colon")
        << "1/NAME:\"A/B:C\"" << QByteArray("mixName") << 0 << QVariant("A/B:C")
        << QByteArray("mixNameChanged()") << -1;
    QTest::newRow("mute on") << "3/MUTE:ON" << QByteArray("mixMute") << 2 << QVariant(true)
                             << QByteArray("mixMuteChanged()") << -1;
    QTest::newRow("mute lower case") << "4/mute:on" << QByteArray("mixMute") << 3 << QVariant(true)
                                     << QByteArray("mixMuteChanged()") << -1;
    // Bus 4 in the item is index 3 in the signal argument, the same position at which the property
    // list changes.
    QTest::newRow("fader carries bus index")
        << "4/FADER:-12.5" << QByteArray("mixFader") << 3 << QVariant("-12.5")
        << QByteArray("mixFaderChanged(uint)") << 3;
    QTest::newRow("meter switch") << "1/METER:ON" << QByteArray("mixMeter") << 0 << QVariant(true)
                                  << QByteArray("mixMeterChanged()") << -1;
    // Ducker
    QTest::newRow("duck enable") << "1/DUCK/ENABLE:ON" << QByteArray("mixDuckingEnable") << 0
                                 << QVariant(true) << QByteArray("mixDuckingEnableChanged()") << -1;
    QTest::newRow("duck source") << "2/DUCK/SRC:DANTE3" << QByteArray("mixDuckingSrc") << 1
                                 << QVariant("DANTE3") << QByteArray("mixDuckingSrcChanged()")
                                 << -1;
    QTest::newRow("duck threshold")
        << "3/DUCK/THRE:-20" << QByteArray("mixDuckingThreshold") << 2 << QVariant("-20")
        << QByteArray("mixDuckingThresholdChanged()") << -1;
    QTest::newRow("duck attenuation is ATT")
        << "4/DUCK/ATT:-12" << QByteArray("mixDuckingAttenuate") << 3 << QVariant("-12")
        << QByteArray("mixDuckingAttenuateChanged()") << -1;
    QTest::newRow("duck release") << "1/DUCK/REL:0.5" << QByteArray("mixDuckingRelease") << 0
                                  << QVariant("0.5") << QByteArray("mixDuckingReleaseChanged()")
                                  << -1;
    // Compensator: THRE before GAP, and the two TIME keys told apart by GAP
    QTest::newRow("anc enable") << "2/ANC/ENABLE:ON" << QByteArray("mixAncEnable") << 1
                                << QVariant(true) << QByteArray("mixAncEnableChanged()") << -1;
    QTest::newRow("anc source") << "2/ANC/SRC:MIX1" << QByteArray("mixAncSrc") << 1
                                << QVariant("MIX1") << QByteArray("mixAncSrcChanged()") << -1;
    QTest::newRow("anc threshold") << "2/ANC/THRE:5" << QByteArray("mixAncThreshold") << 1
                                   << QVariant("5") << QByteArray("mixAncThresholdChanged()") << -1;
    QTest::newRow("anc gap time") << "2/ANC/GAP/TIME:0.2" << QByteArray("mixAncGapTime") << 1
                                  << QVariant("0.2") << QByteArray("mixAncGapTimeChanged()") << -1;
    QTest::newRow("anc gap threshold")
        << "2/ANC/GAP/THRE:2.0" << QByteArray("mixAncGapThreshold") << 1 << QVariant("2.0")
        << QByteArray("mixAncGapThresholdChanged()") << -1;
    // Both keys end in TIME. "2/ANC/TIME" has to reach the response time and "2/ANC/GAP/TIME" the
    // gap time, so the parser must look at the part in front.
    QTest::newRow("anc response time is not the gap time")
        << "2/ANC/TIME:2" << QByteArray("mixAncTime") << 1 << QVariant("2")
        << QByteArray("mixAncTimeChanged()") << -1;
    QTest::newRow("anc max gain") << "3/ANC/MAXGAIN:6" << QByteArray("mixAncGainMax") << 2
                                  << QVariant("6") << QByteArray("mixAncGainMaxChanged()") << -1;
    QTest::newRow("anc min gain") << "3/ANC/MINGAIN:-6" << QByteArray("mixAncGainMin") << 2
                                  << QVariant("-6") << QByteArray("mixAncGainMinChanged()") << -1;
    QTest::newRow("anc ratio") << "3/ANC/RATIO:2.0" << QByteArray("mixAncRatio") << 2
                               << QVariant("2.0") << QByteArray("mixAncRatioChanged()") << -1;
    // The default "0.1" must remain: an unknown key below GAP may not fall through to the gap
    // time.
    QTest::newRow("anc unknown gap key")
        << "2/ANC/GAP/FOO:1" << QByteArray("mixAncGapTime") << 1 << QVariant("0.1") << none << -1;
    // Sends: the signal names the send, its argument the bus
    QTest::newRow("analog send fader")
        << "3/ANLGIN/2/FADER:-10.0" << QByteArray("mixAnlgin2Fader") << 2 << QVariant("-10.0")
        << QByteArray("mixAnlgin2FaderChanged(uint)") << 2;
    QTest::newRow("analog send mute")
        << "2/ANLGIN/4/MUTE:ON" << QByteArray("mixAnlgin4Mute") << 1 << QVariant(true)
        << QByteArray("mixAnlgin4MuteChanged()") << -1;
    // The Dante signals carry an int where the analog ones carry a uint. The signatures are
    // compared as text, so the two forms must not be mixed up.
    QTest::newRow("dante send fader")
        << "4/DANTEIN/1/FADER:-3.0" << QByteArray("mixDantein1Fader") << 3 << QVariant("-3.0")
        << QByteArray("mixDantein1FaderChanged(int)") << 3;
    QTest::newRow("dante send mute")
        << "1/DANTEIN/4/MUTE:ON" << QByteArray("mixDantein4Mute") << 0 << QVariant(true)
        << QByteArray("mixDantein4MuteChanged()") << -1;
    // ERR1 stands where a level is expected. The model has to keep the stored level instead of
    // showing this text as a fader value.
    QTest::newRow("send fader ERR1 keeps the level")
        << "1/ANLGIN/2/FADER:ERR1" << QByteArray("mixAnlgin2Fader") << 0 << QVariant("0.0") << none
        << -1;
    // There is no record to look into for send 5, so the first send serves as the witness that the
    // value did not land elsewhere.
    QTest::newRow("send 5 is not held") << "1/ANLGIN/5/FADER:-1.0" << QByteArray("mixAnlgin1Fader")
                                        << 0 << QVariant("0.0") << none << -1;
    QTest::newRow("send 0 is not held") << "1/ANLGIN/0/MUTE:ON" << QByteArray("mixAnlgin1Mute") << 0
                                        << QVariant(false) << none << -1;
    // The property exists for the screens but has no record behind it, so it goes on reading "0.0"
    // after the report.
    QTest::newRow("USB sends are not held")
        << "1/USBIN/1/FADER:-1.0" << QByteArray("mixUsbin1Fader") << 0 << QVariant("0.0") << none
        << -1;
    QTest::newRow("unknown send key") << "1/DANTEIN/1/GAIN:3" << QByteArray("mixDantein1Fader") << 0
                                      << QVariant("0.0") << none << -1;
    // Out of range and unknown
    QTest::newRow("bus 0") << "0/MUTE:ON" << QByteArray("mixMute") << 0 << QVariant(false) << none
                           << -1;
    QTest::newRow("bus 5") << "5/FADER:-1.0" << QByteArray("mixFader") << 3 << QVariant("0.0")
                           << none << -1;
    QTest::newRow("no number") << "X/FADER:-1.0" << QByteArray("mixFader") << 0 << QVariant("0.0")
                               << none << -1;
    QTest::newRow("unknown key") << "1/GAIN:3" << QByteArray("mixFader") << 0 << QVariant("0.0")
                                 << none << -1;
}

void TestMixZR4K::replyParser()
{
    QFETCH(QString, item);
    QFETCH(QByteArray, property);
    QFETCH(int, element);
    QFETCH(QVariant, expected);
    QFETCH(QByteArray, signal);
    QFETCH(int, signalArg);

    MixZR4K model;
    // An unknown property name gives an invalid value. Checking this first makes a misspelt row
    // fail here, with a clear cause.
    const QVariant before = PropertyReader::value(model, property.constData());
    QVERIFY(before.isValid());

    // Every change signal of the model, so that a wrong one is caught too.
    AllSignalsSpy spies(&model);

    model.receivedDataMix(item);
    QCOMPARE(PropertyReader::element(model, property.constData(), element), expected);

    // For an ignored item, all four buses are compared with a fresh model, so that a value stored
    // on the wrong bus is noticed as well.
    if (signal.isEmpty()) {
        QCOMPARE(spies.raised(), QStringList());
        const MixZR4K fresh;
        for (int b = 0; b < 4; ++b)
            QCOMPARE(PropertyReader::element(model, property.constData(), b),
                PropertyReader::element(fresh, property.constData(), b));
    } else {
        // The list must hold exactly this one signal. A second signal, or the same one raised
        // twice, fails the comparison.
        QCOMPARE(spies.raised(), QStringList(QString::fromLatin1(signal)));
        if (signalArg >= 0)
            QCOMPARE(spies.firstArguments().value(0).toInt(), signalArg);
        // Other buses keep their values.
        const MixZR4K fresh;
        // The addressed bus is left out because its value was checked above; the other three must
        // still equal the defaults.
        for (int b = 0; b < 4; ++b)
            if (b != element)
                QCOMPARE(PropertyReader::element(model, property.constData(), b),
                    PropertyReader::element(fresh, property.constData(), b));
    }

    // The same report again changes nothing and raises nothing.
    spies.clear();
    // The first report has already stored the value, so the second must be recognized as
    // unchanged. This holds for ignored items as well, which never raise a signal.
    model.receivedDataMix(item);
    QCOMPARE(spies.raised(), QStringList());
}

void TestMixZR4K::outOfRangeBusWritesIndexLine_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("line");
    // The parser subtracts 1 from the number in the item. For bus 0 the unsigned result wraps
    // round to 4294967295, so a single upper-bound test catches it. Bus 5 gives 4, which equals
    // the count and is refused as well.
    QTest::newRow("bus 0") << "0/NAME:\"X\""
                           << QStringLiteral("n = 4294967295 \u2267 MIX_COUNT \u3067\u3059\u3002");
    QTest::newRow("bus 5") << "5/NAME:\"X\""
                           << QStringLiteral("n = 4 \u2267 MIX_COUNT \u3067\u3059\u3002");
}

void TestMixZR4K::outOfRangeBusWritesIndexLine()
{
    QFETCH(QString, item);
    QFETCH(QString, line);
    MixZR4K model;
    // Matched by pattern: the count text's non-ASCII part depends on the
    // locale's 8-bit encoding.
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression("^" + QRegularExpression::escape(line) + "$"));
    // The message was announced beforehand because Qt Test fails a test whose expected message
    // never appears. The call therefore has to write exactly the line in the row.
    model.receivedDataMix(item);
    QCOMPARE(model.mixName(), QList<QString>({ QString(), QString(), QString(), QString() }));
}

void TestMixZR4K::setters_data()
{
    QTest::addColumn<MixCall>("call");
    // Holds the texts handed to the protocol in call order, one entry for each call. An empty list
    // means that the setter must stay silent.
    QTest::addColumn<QStringList>("sets");

    // Names are limited to 96 bytes of UTF-8, not to 96 characters. The four texts lie on both
    // sides of that limit: 100 bytes, 50 characters of two bytes each, 97 bytes with a two-byte
    // character at the end, and exactly 96 bytes.
    const QString long100(100, QLatin1Char('a'));
    const QString twoByte50(50, QChar(0x00E9));
    const QString ascii95TwoByte = QString(95, QLatin1Char('a')) + QChar(0x00E9);
    const QString ascii96(96, QLatin1Char('b'));

    QTest::newRow("name in quotes") << MixCall([](MixZR4K &m) { m.setMixName(0, "Hall"); })
                                    << QStringList("MIX/1/NAME:\"Hall\"");
    // Unlike the unquoted values further down, a name is cleaned and still sent: the quote, line
    // break and tab vanish and "ABCD" remains.
    QTest::newRow("name loses quotes and control characters") << MixCall(
        [](MixZR4K &m) { m.setMixName(1, "A\"B\r\nC\tD"); }) << QStringList("MIX/2/NAME:\"ABCD\"");
    QTest::newRow("name of 100 ASCII bytes keeps 96")
        << MixCall([=](MixZR4K &m) { m.setMixName(2, long100); })
        << QStringList("MIX/3/NAME:\"" + long100.left(96) + "\"");
    // 50 characters of two bytes are 100 bytes; 96 bytes leave room for 48 of them.
    QTest::newRow("name of 50 two-byte characters keeps 48")
        << MixCall([=](MixZR4K &m) { m.setMixName(3, twoByte50); })
        << QStringList("MIX/4/NAME:\"" + twoByte50.left(48) + "\"");
    // 95 single bytes and one two-byte character make 97 bytes. A cut at 96 would leave half a
    // character, so the text ends after the 95th byte.
    QTest::newRow("name cut drops a split character whole")
        << MixCall([=](MixZR4K &m) { m.setMixName(0, ascii95TwoByte); })
        << QStringList("MIX/1/NAME:\"" + ascii95TwoByte.left(95) + "\"");
    QTest::newRow("name of exactly 96 bytes goes whole")
        << MixCall([=](MixZR4K &m) { m.setMixName(0, ascii96); })
        << QStringList("MIX/1/NAME:\"" + ascii96 + "\"");
    QTest::newRow("bus mute") << MixCall([](MixZR4K &m) { m.setMixMute(3, true); })
                              << QStringList("MIX/4/MUTE:ON");
    QTest::newRow("bus fader") << MixCall([](MixZR4K &m) { m.setMixFader(0, "-INF"); })
                               << QStringList("MIX/1/FADER:-INF");
    QTest::newRow("bus fader empty")
        << MixCall([](MixZR4K &m) { m.setMixFader(0, ""); }) << QStringList();
    QTest::newRow("bus fader unchanged") << MixCall([](MixZR4K &m) {
        // A report puts "-6.0" into the record first, so that the setter meets an equal text and
        // has nothing to send.
        m.receivedDataMix("2/FADER:-6.0");
        m.setMixFader(1, "-6.0");
    }) << QStringList();
    // The stored default is "0.0". "0" is the same number but a different text, and because texts
    // are compared it is sent.
    QTest::newRow("bus fader unchanged compares exactly")
        << MixCall([](MixZR4K &m) { m.setMixFader(0, "0"); }) << QStringList("MIX/1/FADER:0");
    // The refusal must cover NaN with a sign and in any mix of upper and lower case.
    QTest::newRow("bus fader NaN")
        << MixCall([](MixZR4K &m) { m.setMixFader(0, "-nAn"); }) << QStringList();
    QTest::newRow("bus meter") << MixCall([](MixZR4K &m) { m.setMixMeter(2, false); })
                               << QStringList("MIX/3/METER:OFF");
    QTest::newRow("ducker") << MixCall([](MixZR4K &m) {
        m.setMixDuckingEnable(0, true);
        m.setMixDuckingSrc(1, "DANTE1");
        // "-6" is already the default here, as is the release "0.1" below, and both are still
        // sent. The ducker setters do not compare with the stored value.
        m.setMixDuckingThreshold(2, "-6");
        m.setMixDuckingAttenuate(2, "-INF");
        m.setMixDuckingRelease(3, "0.1");
    })
                            << QStringList({ "MIX/1/DUCK/ENABLE:ON", "MIX/2/DUCK/SRC:DANTE1",
                                   "MIX/3/DUCK/THRE:-6", "MIX/3/DUCK/ATT:-INF",
                                   "MIX/4/DUCK/REL:0.1" });
    // The calls jump between two buses on purpose. The expected list follows the order of the
    // calls, not of the buses, so the model may not sort or merge them.
    QTest::newRow("compensator") << MixCall([](MixZR4K &m) {
        m.setMixAncEnable(0, false);
        m.setMixAncSrc(0, "INPUT2");
        m.setMixAncThreshold(1, "3");
        m.setMixAncGapTime(0, "0.3");
        m.setMixAncGapThreshold(0, "2.0");
        m.setMixAncGainMax(1, "10");
        m.setMixAncGainMin(1, "-3");
        m.setMixAncRatio(1, "2.0");
        m.setMixAncTime(0, "4");
    })
                                 << QStringList({ "MIX/1/ANC/ENABLE:OFF", "MIX/1/ANC/SRC:INPUT2",
                                        "MIX/2/ANC/THRE:3", "MIX/1/ANC/GAP/TIME:0.3",
                                        "MIX/1/ANC/GAP/THRE:2.0", "MIX/2/ANC/MAXGAIN:10",
                                        "MIX/2/ANC/MINGAIN:-3", "MIX/2/ANC/RATIO:2.0",
                                        "MIX/1/ANC/TIME:4" });
    // The first four texts equal the defaults and queue nothing. An empty threshold is not refused
    // here, in contrast to an empty fader value.
    QTest::newRow("compensator unchanged texts") << MixCall([](MixZR4K &m) {
        m.setMixAncThreshold(1, "1"); // default threshold
        m.setMixAncGapTime(1, "0.1"); // default gap time
        m.setMixAncGapThreshold(1, "1.0");
        m.setMixAncTime(1, "1");
        m.setMixAncGainMax(1, "10"); // no unchanged test: sent
        m.setMixAncThreshold(1, ""); // differs from "1": sent
    }) << QStringList({ "MIX/2/ANC/MAXGAIN:10", "MIX/2/ANC/THRE:" });
    QTest::newRow("analog send fader") << MixCall([](MixZR4K &m) {
        m.setMixAnlgin1Fader(0, "-3.0");
        m.setMixAnlgin4Fader(3, "-INF");
    }) << QStringList({ "MIX/1/ANLGIN/1/FADER:-3.0", "MIX/4/ANLGIN/4/FADER:-INF" });
    QTest::newRow("analog send fader skips") << MixCall([](MixZR4K &m) {
        // The report reaches bus 4 only. On bus 3 the send still holds "0.0", so the same text
        // counts as a change there and goes out.
        m.receivedDataMix("4/ANLGIN/2/FADER:-5.0");
        m.setMixAnlgin2Fader(3, "-5.0"); // unchanged
        m.setMixAnlgin2Fader(3, ""); // empty
        m.setMixAnlgin2Fader(3, "NaN"); // NaN
        m.setMixAnlgin2Fader(2, "-5.0"); // another bus: sent
    }) << QStringList("MIX/3/ANLGIN/2/FADER:-5.0");
    // No bus holds these sends, so there is no stored text to compare with and the same value is
    // sent twice. Empty and NaN texts are refused all the same.
    QTest::newRow("analog sends 5-8 have no unchanged test") << MixCall([](MixZR4K &m) {
        m.setMixAnlgin5Fader(0, "0.0");
        m.setMixAnlgin5Fader(0, "0.0");
        m.setMixAnlgin8Fader(0, "nan");
        m.setMixAnlgin8Fader(0, "");
    }) << QStringList({ "MIX/1/ANLGIN/5/FADER:0.0", "MIX/1/ANLGIN/5/FADER:0.0" });
    // The USB sends are not held either, so the stored default "0.0" goes out as well. NaN passes
    // through unchanged here, unlike on the analog sends.
    QTest::newRow("USB send faders skip only empty") << MixCall([](MixZR4K &m) {
        m.setMixUsbin1Fader(0, "0.0");
        m.setMixUsbin2Fader(1, "NaN");
        m.setMixUsbin2Fader(1, "");
    }) << QStringList({ "MIX/1/USBIN/1/FADER:0.0", "MIX/2/USBIN/2/FADER:NaN" });
    // An equal or empty text is skipped as on the analog sends, but NaN is sent. The row pins this
    // difference between the two kinds of send.
    QTest::newRow("dante send fader has no NaN test") << MixCall([](MixZR4K &m) {
        m.receivedDataMix("4/DANTEIN/2/FADER:-1.0");
        m.setMixDantein2Fader(3, "-1.0"); // unchanged
        m.setMixDantein2Fader(3, ""); // empty
        m.setMixDantein2Fader(3, "NaN");
    }) << QStringList("MIX/4/DANTEIN/2/FADER:NaN");
    // The send number is part of the method name, and the argument is the bus from 0. Send 7 is
    // switched on the unit although the model holds no record of it.
    QTest::newRow("send mutes") << MixCall([](MixZR4K &m) {
        m.setMixAnlgin3Mute(1, true);
        m.setMixAnlgin7Mute(0, false);
        m.setMixDantein4Mute(2, true);
    })
                                << QStringList({ "MIX/2/ANLGIN/3/MUTE:ON",
                                       "MIX/1/ANLGIN/7/MUTE:OFF", "MIX/3/DANTEIN/4/MUTE:ON" });
    QTest::newRow("mute group of four kinds in call order")
        << MixCall([](MixZR4K &m) {
               // The first argument is the bus or USB output and the second the input, both from
               // 0: (0, 1) becomes MIX/1/ANLGIN/2. The last collecting call addresses the same
               // mute with the opposite state. Both stay in the text in call order, so the later
               // OFF follows the earlier ON.
               m.setMixAnlginMuteGroup(0, 1, true);
               m.setUsbOutAnlginMuteGroup(1, 0, false);
               m.setMixUsbinMuteGroup(2, 1, true);
               m.setUsbOutUsbinMuteGroup(3, 0, true);
               m.setMixAnlginMuteGroup(0, 1, false);
               m.setMuteGroup();
               m.setMuteGroup(); // emptied: nothing more
           })
        << QStringList(" MIX/1/ANLGIN/2/MUTE:ON USBOUT/2/ANLGIN/1/MUTE:OFF MIX/3/USBIN/2/MUTE:ON"
                       " USBOUT/4/USBIN/1/MUTE:ON MIX/1/ANLGIN/2/MUTE:OFF");
    QTest::newRow("empty mute group sends nothing")
        << MixCall([](MixZR4K &m) { m.setMuteGroup(); }) << QStringList();
    // Each call has one index just outside its range: bus 4, analog input 8, USB input 2, or -1.
    // Refused items must not be collected, so the closing call finds nothing to send.
    QTest::newRow("mute group refuses out-of-range indexes") << MixCall([](MixZR4K &m) {
        m.setMixAnlginMuteGroup(4, 0, true);
        m.setMixAnlginMuteGroup(-1, 0, true);
        m.setMixAnlginMuteGroup(0, -1, true);
        m.setMixAnlginMuteGroup(0, 8, true);
        m.setMixUsbinMuteGroup(0, 2, true);
        m.setMuteGroup();
    }) << QStringList();
    // Covers setters with signed and with unsigned indexes. A -1 arrives as such in the first kind
    // and as 4294967295 in the second, and both must be refused before a record is touched.
    QTest::newRow("bus index out of range") << MixCall([](MixZR4K &m) {
        m.setMixName(4, "X");
        m.setMixMute(-1, true);
        m.setMixFader(4, "-1.0");
        m.setMixFader(uint(-1), "-1.0");
        m.setMixAncThreshold(7, "3");
        m.setMixAnlgin1Fader(4, "-1.0");
        m.setMixDantein1Fader(-1, "-1.0");
        m.setMixDantein1Mute(4, true);
        m.setMixDuckingSrc(4, "INPUT1");
    }) << QStringList();
    // A blank, line break, quote, null character or tab in an unquoted value could turn one item
    // into several or damage the line. Such a text is dropped whole and not cleaned, since what
    // remained would be a value nobody chose.
    QTest::newRow("unquoted values must be one word") << MixCall([](MixZR4K &m) {
        m.setMixDuckingSrc(0, "INPUT1 MIX/1/MUTE:ON");
        m.setMixAncSrc(0, "INPUT1\r\nSET DEVICE/NAME:X");
        m.setMixFader(0, "-1.0\"");
        m.setMixAnlgin1Fader(0, QString("-1.0") + QChar(0));
        m.setMixAncRatio(0, "\t2");
    }) << QStringList();
}

void TestMixZR4K::setters()
{
    QFETCH(MixCall, call);
    QFETCH(QStringList, sets);

    MixZR4K model;
    RecordingProtocol protocol;
    model.mixerProtocol = &protocol;
    // The function gets a fresh model, so whatever a row needs as stored state it has to set up
    // itself through the parser.
    call(model);
    QCOMPARE(protocol.sets, sets);
    // Setters may only write. A read queued along the way would show up here.
    QVERIFY(protocol.gets.isEmpty());
}

void TestMixZR4K::setterWithoutConnectionQueuesNothing()
{
    // No protocol is assigned, so each call has to check for the missing connection before it
    // queues anything.
    MixZR4K model;
    QSignalSpy levels(&model, &MixZR4K::mixMeterDataChanged);
    model.setMixName(0, "X");
    model.setMixFader(0, "-1.0");
    model.setMixAnlginMuteGroup(0, 0, true);
    model.setMuteGroup();
    model.setMeterEnable(true);
    QCOMPARE(levels.count(), 1); // the reset still happens
    // A mute left in the buffer would go out with the first group sent after a connection is made,
    // long after it was asked for.
    QVERIFY(model.mixMuteGroupBuffer.isEmpty());
}

void TestMixZR4K::freshModelShowsRecordDefaults()
{
    MixZR4K model;
    // Names have no default text, so a model that has heard nothing shows four empty names.
    const QList<QString> empty4 { QString(), QString(), QString(), QString() };

    QCOMPARE(model.mixName(), empty4);
    QCOMPARE(model.mixMute(), ChannelLists::four(false));
    QCOMPARE(model.mixFader(), ChannelLists::four(QString("0.0")));
    QCOMPARE(model.mixMeterData(), ChannelLists::four(-99.9));
    QCOMPARE(model.mixDuckingSrc(), ChannelLists::four(QString("INPUT1")));
    QCOMPARE(model.mixDuckingThreshold(), ChannelLists::four(QString("-6")));
    QCOMPARE(model.mixDuckingAttenuate(), ChannelLists::four(QString("-3")));
    QCOMPARE(model.mixDuckingRelease(), ChannelLists::four(QString("0.1")));
    QCOMPARE(model.mixAncSrc(), ChannelLists::four(QString("INPUT1")));
    // The defaults "1" here and "1.0" for the gap threshold matter to the setters too: sending an
    // equal text before the first report queues nothing.
    QCOMPARE(model.mixAncThreshold(), ChannelLists::four(QString("1")));
    QCOMPARE(model.mixAncGapTime(), ChannelLists::four(QString("0.1")));
    QCOMPARE(model.mixAncGapThreshold(), ChannelLists::four(QString("1.0")));
    QCOMPARE(model.mixAncGainMax(), ChannelLists::four(QString("10")));
    QCOMPARE(model.mixAncGainMin(), ChannelLists::four(QString("-10")));
    QCOMPARE(model.mixAncRatio(), ChannelLists::four(QString("1.0")));
    QCOMPARE(model.mixAncTime(), ChannelLists::four(QString("1")));
    QCOMPARE(model.mixAnlgin3Fader(), ChannelLists::four(QString("0.0")));
    QCOMPARE(model.mixDantein4Mute(), ChannelLists::four(false));
    // Sends no bus holds read as never reported.
    QCOMPARE(model.mixAnlgin6Fader(), ChannelLists::four(QString("0.0")));
    QCOMPARE(model.mixUsbin2Fader(), ChannelLists::four(QString("0.0")));
    QCOMPARE(model.mixAnlgin8Mute(), ChannelLists::four(false));

    // A send's list spans the four buses; a read is a copy.
    model.receivedDataMix("2/ANLGIN/1/FADER:-2.0");
    // The number after MIX is the place in the list and the number after ANLGIN picks the list.
    // Reports for buses 2 and 4 therefore fill positions 1 and 3 of the same list.
    model.receivedDataMix("4/ANLGIN/1/FADER:-4.0");
    QList<QString> faders = model.mixAnlgin1Fader();
    QCOMPARE(faders, QList<QString>({ "0.0", "-2.0", "0.0", "-4.0" }));
    // Changes the returned list only. The next read must still give "0.0", so callers cannot alter
    // the model through a list they hold.
    faders[0] = "changed";
    QCOMPARE(model.mixAnlgin1Fader().at(0), QString("0.0"));

    // The screens read the lists through the meta-object.
    QCOMPARE(PropertyReader::value(model, "mixAnlgin1Fader").value<QList<QString>>(),
        model.mixAnlgin1Fader());
    QCOMPARE(
        PropertyReader::value(model, "mixMeterData").value<QList<double>>(), model.mixMeterData());
    QCOMPARE(PropertyReader::value(model, "mixMute").value<QList<bool>>(), model.mixMute());
}

void TestMixZR4K::signalArgumentNamesMatchScreens()
{
    // The screens' handlers read these arguments by name.
    const QMetaObject &mo = MixZR4K::staticMetaObject;
    // Pairs a signature with its argument name. Renaming a parameter in the header would still
    // compile, but a handler that reads it by name would no longer find it. The analog and USB
    // signals use "i", the Dante ones "arg_index".
    const QList<QPair<const char *, QByteArray>> expected = {
        { "mixFaderChanged(uint)", "i" },
        { "mixAnlgin1FaderChanged(uint)", "i" },
        { "mixAnlgin8FaderChanged(uint)", "i" },
        { "mixUsbin2FaderChanged(uint)", "i" },
        { "mixDantein1FaderChanged(int)", "arg_index" },
        { "mixDantein4FaderChanged(int)", "arg_index" },
    };
    for (const auto &e : expected) {
        // The lookup gives -1 for a signature that does not match exactly, argument type included.
        // It is checked before use because an invalid index has no parameter names to compare.
        const int index = mo.indexOfSignal(e.first);
        QVERIFY2(index >= 0, e.first);
        QCOMPARE(mo.method(index).parameterNames(), QList<QByteArray>({ e.second }));
    }
    // Invokable setters in the order the screens' interface lists them.
    QStringList setters = { "setMixName", "setMixMute", "setMixFader", "setMixMeter",
        "setMixDuckingEnable", "setMixDuckingSrc", "setMixDuckingThreshold",
        "setMixDuckingAttenuate", "setMixDuckingRelease", "setMixAncEnable", "setMixAncSrc",
        "setMixAncThreshold", "setMixAncGapTime", "setMixAncGapThreshold", "setMixAncGainMax",
        "setMixAncGainMin", "setMixAncRatio", "setMixAncTime" };
    for (int k = 1; k <= 8; ++k)
        setters << QStringLiteral("setMixAnlgin%1Fader").arg(k);
    setters << "setMixUsbin1Fader"
            << "setMixUsbin2Fader";
    for (int k = 1; k <= 8; ++k)
        setters << QStringLiteral("setMixAnlgin%1Mute").arg(k);
    for (int k = 1; k <= 4; ++k)
        setters << QStringLiteral("setMixDantein%1Fader").arg(k);
    for (int k = 1; k <= 4; ++k)
        setters << QStringLiteral("setMixDantein%1Mute").arg(k);
    // The meter switch is listed twice because the meta-object has an entry for the call without a
    // bus and one for the call with a bus.
    setters << "setMuteGroup"
            << "setMixAnlginMuteGroup"
            << "setMixUsbinMuteGroup"
            << "setUsbOutAnlginMuteGroup"
            << "setUsbOutUsbinMuteGroup"
            << "setMeterEnable"
            << "setMeterEnable";
    QStringList invokables;
    // Starting at the offset leaves out what QObject itself declares. The type filter then drops
    // signals and slots, so only invokable methods are compared.
    for (int m = mo.methodOffset(); m < mo.methodCount(); ++m)
        if (mo.method(m).methodType() == QMetaMethod::Method)
            invokables << QString::fromLatin1(mo.method(m).name());
    // The lists are compared in order, so adding, removing or moving an invokable method in the
    // header means changing the expected list as well.
    QCOMPARE(invokables, setters);

    // Every list property is read-only and notifies.
    for (int p = mo.propertyOffset(); p < mo.propertyCount(); ++p) {
        // Screens can change a value only through the setters, and the notify signal tells them
        // when to read a list again.
        QVERIFY(!mo.property(p).isWritable());
        QVERIFY(mo.property(p).hasNotifySignal());
    }
    // The setters for bus values and sends listed above number 44. The meter levels, which have no
    // setter, make the 45th property.
    QCOMPARE(mo.propertyCount() - mo.propertyOffset(), 45);
}

// A core application without a GUI is enough for these tests. The moc include comes last because
// it needs the class declared above it.
QTEST_GUILESS_MAIN(TestMixZR4K)
#include "tst_mixzr4k.moc"
