/*
 * Checks an OutputZR4K model from both sides: report items go into its parsers and the property
 * lists and signals are read back, while setter calls are compared with the exact command text
 * that reaches a RecordingProtocol. Outputs are numbered 1 to 4 in the text and 0 to 3 in the
 * lists and setters, so many expectations turn on that shift. Most tests are table driven: a _data
 * function fills the rows and the function of the same name runs once per row on a fresh model.
 * Sending a value does not store it, so tests that need a stored value feed a report first. The
 * closing tests pin the start values and the meta-object interface.
 */
#include "channels/outputzr4k.h"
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

#include <cmath>
#include <functional>
#include <limits>

namespace {

using OutputCall = std::function<void(OutputZR4K &)>;
using Parser = void (*)(OutputZR4K &, const QString &);

// These three wrappers give the parsers one plain function type, so a table row can choose analog,
// Dante or AES through a Parser column.
void analog(OutputZR4K &m, const QString &item)
{
    m.receivedDataAnlgout(item);
}
void dante(OutputZR4K &m, const QString &item)
{
    m.receivedDataDanteout(item);
}
void aes(OutputZR4K &m, const QString &item)
{
    m.receivedDataAesout(item);
}

} // namespace

// QTest columns keep their cells by meta-type, so both aliases must be declared before addColumn
// or QFETCH uses them. The macro specialises a Qt template and therefore has to stand outside the
// anonymous namespace.
Q_DECLARE_METATYPE(OutputCall)
Q_DECLARE_METATYPE(Parser)

class TestOutputZR4K : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the first test and finds each _data slot by name, so
    // renaming a test without its _data partner would leave it with no rows.
    void initTestCase();
    void readListsAskForDanteThenAnalogAndAes();
    void meterSwitchesResetAllThreeKinds_data();
    void meterSwitchesResetAllThreeKinds();
    void meterParsers_data();
    void meterParsers();
    void replyParsers_data();
    void replyParsers();
    void qIndexByValue_data();
    void qIndexByValue();
    void outOfRangeOutputWritesIndexLine_data();
    void outOfRangeOutputWritesIndexLine();
    void setters_data();
    void setters();
    void freshModelShowsRecordDefaults();
    void screenInterface();
};

// Has to run before outOfRangeOutputWritesIndexLine: a message announced with ignoreMessage that
// never arrives makes the test fail.
void TestOutputZR4K::initTestCase()
{
    // The out-of-range tests look for the model's debug lines.
    ForcedDebug::enable("palvero.channels");
}

// Rebuilds the two read requests key by key and compares them as whole strings, so a moved,
// missing or doubled key fails, not just a wrong count.
void TestOutputZR4K::readListsAskForDanteThenAnalogAndAes()
{
    // The 43 keys of every analog output, in the order the unit is asked.
    QStringList analogKeys = { "MUTE", "FADER", "METER", "NAME", "ROUTING", "PHASE", "DELAY/ENABLE",
        "DELAY/TIME", "EQ/ENABLE", "EQ/LO/GAIN", "EQ/LO/FREQ", "EQ/LOWCUT" };
    // Eight bands with three keys add 24 to the 12 above, and the seven keys below bring the sum
    // to 43.
    for (int k = 1; k <= 8; ++k)
        analogKeys << QStringLiteral("EQ/%1/GAIN").arg(k) << QStringLiteral("EQ/%1/FREQ").arg(k)
                   << QStringLiteral("EQ/%1/Q").arg(k);
    analogKeys << "EQ/HI/GAIN"
               << "EQ/HI/FREQ"
               << "EQ/HIGHCUT"
               << "LIMIT/ENABLE"
               << "LIMIT/THRE"
               << "LIMIT/ATK"
               << "LIMIT/REL";
    // Guards the expected list itself, so that a slip in this test is not mistaken for a fault in
    // the model.
    QCOMPARE(analogKeys.size(), 43);

    // The requests start with a space because each item carries its own leading separator. Name
    // and routing alternate per output, giving 4 x 2 = 8 items.
    QString dante;
    for (int n = 1; n <= 4; ++n)
        dante += QStringLiteral(" DANTEOUT/%1/NAME DANTEOUT/%1/ROUTING").arg(n);
    // Analog outputs are asked one after the other with their full key list. The AES items follow
    // in the same request, so the second get holds 4 x 43 + 4 x 4 = 188 items.
    QString outputs;
    for (int n = 1; n <= 4; ++n)
        for (const QString &key : analogKeys)
            outputs += QStringLiteral(" ANLGOUT/%1/").arg(n) + key;
    for (int n = 1; n <= 4; ++n)
        outputs += QStringLiteral(" AESOUT/%1/MUTE AESOUT/%1/FADER AESOUT/%1/METER AESOUT/%1/NAME")
                       .arg(n);

    OutputZR4K model;
    model.initialize(); // no connection yet: nothing queued, no crash

    RecordingProtocol protocol;
    // The same model is initialised a second time, now with a protocol. Exactly two gets prove
    // that the earlier call without one left nothing behind to be sent later.
    model.mixerProtocol = &protocol;
    model.initialize();
    QCOMPARE(protocol.gets, QStringList({ dante, outputs }));
    QCOMPARE(CommandLines::itemsOf(protocol.gets.at(0)).size(), 8);
    QCOMPARE(CommandLines::itemsOf(protocol.gets.at(1)).size(), 188);
    // The parsers accept both of these keys in reports, but the model does not ask for them at
    // start.
    QVERIFY(!protocol.gets.at(1).contains("TESTTONE"));
    QVERIFY(!protocol.gets.at(1).contains("LIMIT/METER"));
    QVERIFY(protocol.sets.isEmpty());
}

// Rows pair one meter call with the command text it must send. The expected reset of levels and
// indicators is the same for each row and therefore sits in the test body.
void TestOutputZR4K::meterSwitchesResetAllThreeKinds_data()
{
    QTest::addColumn<OutputCall>("call");
    QTest::addColumn<QStringList>("sets");

    // The adjacent literals join into a single string, so this is one set with eight items, not
    // several sets. Switching the meters on covers the limiter meters too, in the order level,
    // limiter per output.
    QTest::newRow("meters on")
        << OutputCall([](OutputZR4K &m) { m.setMeterEnable(true); })
        << QStringList(" ANLGOUT/1/METER:ON ANLGOUT/1/LIMIT/METER:ON ANLGOUT/2/METER:ON"
                       " ANLGOUT/2/LIMIT/METER:ON ANLGOUT/3/METER:ON ANLGOUT/3/LIMIT/METER:ON"
                       " ANLGOUT/4/METER:ON ANLGOUT/4/LIMIT/METER:ON");
    // The limiter switch leaves the level meters' METER items out, unlike the row above.
    QTest::newRow("limiter indicators off")
        << OutputCall([](OutputZR4K &m) { m.setLimitEnable(false); })
        << QStringList(" ANLGOUT/1/LIMIT/METER:OFF ANLGOUT/2/LIMIT/METER:OFF"
                       " ANLGOUT/3/LIMIT/METER:OFF ANLGOUT/4/LIMIT/METER:OFF");
    QTest::newRow("AES meters on")
        << OutputCall([](OutputZR4K &m) { m.setAesMeterEnable(true); })
        << QStringList(" AESOUT/1/METER:ON AESOUT/2/METER:ON AESOUT/3/METER:ON AESOUT/4/METER:ON");
    // An empty list means that no set may be recorded at all; this call clears the shown values
    // locally.
    QTest::newRow("watchdog reset sends nothing")
        << OutputCall([](OutputZR4K &m) { m.forceResetMeter(); }) << QStringList();
}

// Shows that whichever switch is called, analog levels, limiter indicators and AES levels all fall
// back together, even when the command concerns only one of the three.
void TestOutputZR4K::meterSwitchesResetAllThreeKinds()
{
    QFETCH(OutputCall, call);
    QFETCH(QStringList, sets);

    OutputZR4K model;
    RecordingProtocol protocol;
    model.mixerProtocol = &protocol;
    // Moves all three kinds away from their rest values first: 7FFFFFFF reads as 0.0 and a limiter
    // value of 0 turns the indicator on. Without this the reset could not be told from doing
    // nothing.
    for (int n = 1; n <= 4; ++n) {
        model.receivedMeterAnlgout(QStringLiteral("%1/METER:7FFFFFFF").arg(n));
        model.receivedMeterAnlgout(QStringLiteral("%1/LIMIT/METER:0").arg(n));
        model.receivedMeterAesout(QStringLiteral("%1/METER:7FFFFFFF").arg(n));
    }
    // Confirms that the preparation took effect before the reset is judged.
    QCOMPARE(model.anlgoutLimiterIndicator(), ChannelLists::four(true));

    // The spies are created after the preparation so that they count only what the call raises.
    QSignalSpy analogLevels(&model, &OutputZR4K::anlgoutMeterDataChanged);
    QSignalSpy indicators(&model, &OutputZR4K::anlgoutLimiterIndicatorChanged);
    QSignalSpy aesLevels(&model, &OutputZR4K::aesoutMeterDataChanged);
    call(model);

    // The rest values differ by kind: -99.9 for analog and -120.0 for AES.
    QCOMPARE(model.anlgoutMeterData(), ChannelLists::four(-99.9));
    QCOMPARE(model.anlgoutLimiterIndicator(), ChannelLists::four(false));
    QCOMPARE(model.aesoutMeterData(), ChannelLists::four(-120.0));
    // One signal per list, not one per output, although four elements changed in each.
    QCOMPARE(analogLevels.count(), 1);
    QCOMPARE(indicators.count(), 1);
    QCOMPARE(aesLevels.count(), 1);
    QCOMPARE(protocol.sets, sets);
    // The reported switch flags are the unit's; a switch does not touch them.
    QCOMPARE(model.anlgoutMeter(), ChannelLists::four(false));
    QCOMPARE(model.aesoutMeter(), ChannelLists::four(false));
}

// One row feeds both meter parsers where the key exists for both; the limiter rows leave the AES
// item empty. The output column is the zero-based element that may differ from the prepared level.
void TestOutputZR4K::meterParsers_data()
{
    QTest::addColumn<QString>("analogItem"); // to receivedMeterAnlgout
    QTest::addColumn<QString>("aesItem"); // to receivedMeterAesout
    QTest::addColumn<int>("output");
    QTest::addColumn<double>("analogLevel");
    QTest::addColumn<bool>("indicator");
    QTest::addColumn<double>("aesLevel");

    // Holds negative infinity in spite of its name, the level expected for a raw value of 0.
    const double inf = -std::numeric_limits<double>::infinity();
    const double untouched = 5.0; // levels set up before the item
    // Raw values are hexadecimal and 7FFFFFFF is the reference, so the ratio is 1 and the level 0.
    QTest::newRow("full scale") << "1/METER:7FFFFFFF"
                                << "1/METER:7FFFFFFF" << 0 << 0.0 << false << 0.0;
    // 40000000 is half of the reference within rounding, and 20 * log10(0.5) gives -6.0206.
    QTest::newRow("half scale") << "2/METER:40000000"
                                << "2/METER:40000000" << 1 << -6.020599913 << false << -6.020599913;
    QTest::newRow("zero is minus infinity") << "3/METER:0"
                                            << "3/METER:0" << 2 << inf << false << inf;
    // A value with a minus sign is not converted to a level; each kind shows its own floor
    // instead, the same numbers that a meter reset leaves.
    QTest::newRow("minus sign gives the floors") << "4/METER:-10"
                                                 << "4/METER:-10" << 3 << -99.9 << false << -120.0;
    // This row and the next fix the limit exactly: 7FFD0001 leaves the indicator off and 7FFD0000
    // turns it on, so the comparison must include 7FFD0000.
    QTest::newRow("limiter just idle") << "1/LIMIT/METER:7FFD0001"
                                       << "" << 0 << untouched << false << untouched;
    QTest::newRow("limiter acting") << "1/LIMIT/METER:7FFD0000"
                                    << "" << 0 << untouched << true << untouched;
    // Text that is no hexadecimal number ends like a value of 0, with the indicator on.
    QTest::newRow("limiter value no number") << "2/LIMIT/METER:QQ"
                                             << "" << 1 << untouched << true << untouched;
    // The minus sign is handled before the limit is applied; a plain signed comparison would find
    // this value below the limit and switch the indicator on.
    QTest::newRow("limiter minus sign stays off") << "2/LIMIT/METER:-7FFFFFFF"
                                                  << "" << 1 << untouched << false << untouched;
    QTest::newRow("limiter other sub-key ignored") << "2/LIMIT/THRE:0"
                                                   << "" << 1 << untouched << false << untouched;
    QTest::newRow("output 0") << "0/METER:7FFFFFFF"
                              << "0/METER:7FFFFFFF" << 0 << untouched << false << untouched;
    // No element is addressed here. Element 3 is named only because it is the nearest neighbour,
    // and it is expected to stay as prepared.
    QTest::newRow("output 5") << "5/LIMIT/METER:0"
                              << "5/METER:7FFFFFFF" << 3 << untouched << false << untouched;
    QTest::newRow("no number") << "/METER:7FFFFFFF"
                               << "/METER:7FFFFFFF" << 0 << untouched << false << untouched;
    QTest::newRow("unknown key") << "1/FADER:7FFFFFFF"
                                 << "1/FADER:7FFFFFFF" << 0 << untouched << false << untouched;
}

// Feeds one item to each parser and then looks at all four elements of the three lists, so a value
// written to the wrong output is caught as well.
void TestOutputZR4K::meterParsers()
{
    QFETCH(QString, analogItem);
    QFETCH(QString, aesItem);
    QFETCH(int, output);
    QFETCH(double, analogLevel);
    QFETCH(bool, indicator);
    QFETCH(double, aesLevel);

    OutputZR4K model;
    // 5.0 is neither the start value nor a floor, so a level that was wrongly reset shows up as
    // clearly as one that was wrongly parsed.
    for (int i = 0; i < 4; ++i) {
        model.anlgout[i].meterData = 5.0;
        model.aesout[i].meterData = 5.0;
    }
    // Created after the direct writes and before the parsers, so it covers just the parsing.
    AllSignalsSpy spies(&model);

    model.receivedMeterAnlgout(analogItem);
    // An empty string marks rows that have no AES counterpart; the AES levels must then still be
    // 5.0.
    if (!aesItem.isEmpty())
        model.receivedMeterAesout(aesItem);

    // Infinity needs its own branch: the difference of two equal infinities is NaN, and NaN < 1e-6
    // is false, so a correct result would be rejected. The tolerance also absorbs the rounding in
    // the half scale row.
    const auto check = [](double got, double want) {
        if (std::isinf(want))
            return std::isinf(got) && got < 0;
        return std::abs(got - want) < 1e-6;
    };
    for (int i = 0; i < 4; ++i) {
        const bool addressed = i == output;
        QVERIFY2(check(model.anlgoutMeterData().at(i), addressed ? analogLevel : 5.0),
            qPrintable(QString::number(model.anlgoutMeterData().at(i))));
        QVERIFY2(check(model.aesoutMeterData().at(i), addressed ? aesLevel : 5.0),
            qPrintable(QString::number(model.aesoutMeterData().at(i))));
        // The indicator starts off, so it may be on only for the addressed output and only if the
        // row expects it.
        QCOMPARE(model.anlgoutLimiterIndicator().at(i), addressed && indicator);
    }
    // Meter parsers never signal; the hub does once per report.
    QCOMPARE(spies.raised(), QStringList());
}

// Each row names an item, the property it should reach, the zero-based element and the full
// signature of the signal. Rows without a signal expect the start value, which makes them tests of
// ignored or unchanged input.
void TestOutputZR4K::replyParsers_data()
{
    QTest::addColumn<Parser>("parser");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("element");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QByteArray>("signal"); // empty: nothing may change or signal
    // The sentinel is -1 because 0 is a real argument, the index of output 1.
    QTest::addColumn<int>("signalArg"); // -1: the signal has no argument

    const QByteArray none;
    // Copies with the exact type Parser. A bare function name streamed into the row would be
    // deduced as a function type and not match the column.
    const Parser a = analog, d = dante, e = aes;
    // Analog outputs
    QTest::newRow("name without quotes")
        << a << "1/NAME:\"Analog Output 1\"" << QByteArray("anlgoutName") << 0
        << QVariant("Analog Output 1") << QByteArray("anlgoutNameChanged()") << -1;
    // The value itself contains a slash and a colon, so splitting the item into key and value must
    // not go on inside the name.
    QTest::newRow("name of output 3 only")
        << a << "3/NAME:\"Stage/Left: A\"" << QByteArray("anlgoutName") << 2
        << QVariant("Stage/Left: A") << QByteArray("anlgoutNameChanged()") << -1;
    QTest::newRow("routing") << a << "2/ROUTING:MIX3" << QByteArray("anlgoutRouting") << 1
                             << QVariant("MIX3") << QByteArray("anlgoutRoutingChanged()") << -1;
    QTest::newRow("delay enable") << a << "1/DELAY/ENABLE:ON" << QByteArray("anlgoutDelayEnable")
                                  << 0 << QVariant(true)
                                  << QByteArray("anlgoutDelayEnableChanged()") << -1;
    QTest::newRow("delay time") << a << "4/DELAY/TIME:12.50" << QByteArray("anlgoutDelayTime") << 3
                                << QVariant("12.50") << QByteArray("anlgoutDelayTimeChanged()")
                                << -1;
    // An unknown second part must not fall through to a known key of the same group.
    QTest::newRow("unknown delay sub-key")
        << a << "1/DELAY/GAIN:3" << QByteArray("anlgoutDelayTime") << 0 << QVariant("0.00") << none
        << -1;
    // Here METER carries the ON/OFF switch state. The same key given to receivedMeterAnlgout
    // carries a hexadecimal level, so the two parsers cannot be exchanged.
    QTest::newRow("meter switch on") << a << "3/METER:ON" << QByteArray("anlgoutMeter") << 2
                                     << QVariant(true) << QByteArray("anlgoutMeterChanged()") << -1;
    // The switch is already off in a fresh model, and a report equal to the stored value must stay
    // silent.
    QTest::newRow("meter switch off is no change")
        << a << "3/METER:OFF" << QByteArray("anlgoutMeter") << 2 << QVariant(false) << none << -1;
    // The argument is the list index, not the number in the text: output 2 is signalled as 1.
    QTest::newRow("fader carries the output index")
        << a << "2/FADER:-10.0" << QByteArray("anlgoutFader") << 1 << QVariant("-10.0")
        << QByteArray("anlgoutFaderChanged(int)") << 1;
    QTest::newRow("phase inverted") << a << "4/PHASE:INV" << QByteArray("anlgoutPhase") << 3
                                    << QVariant(true) << QByteArray("anlgoutPhaseChanged()") << -1;
    // Both the key and the word ON are accepted in lower case.
    QTest::newRow("mute lower case") << a << "1/mute:on" << QByteArray("anlgoutMute") << 0
                                     << QVariant(true) << QByteArray("anlgoutMuteChanged()") << -1;
    QTest::newRow("per-output test tone")
        << a << "1/TESTTONE:ON" << QByteArray("anlgoutTestToneEnable") << 0 << QVariant(true)
        << QByteArray("anlgoutTestToneEnableChanged()") << -1;
    // Equaliser
    QTest::newRow("eq enable") << a << "2/EQ/ENABLE:ON" << QByteArray("anlgoutEqEnable") << 1
                               << QVariant(true) << QByteArray("anlgoutEqEnableChanged()") << -1;
    QTest::newRow("eq low gain") << a << "1/EQ/LO/GAIN:-3" << QByteArray("anlgoutEqLowGain") << 0
                                 << QVariant("-3") << QByteArray("anlgoutEqLowGainChanged()") << -1;
    QTest::newRow("eq low freq") << a << "1/EQ/LO/FREQ:120" << QByteArray("anlgoutEqLowFreq") << 0
                                 << QVariant("120") << QByteArray("anlgoutEqLowFreqChanged()")
                                 << -1;
    QTest::newRow("eq low cut") << a << "1/EQ/LOWCUT:ON" << QByteArray("anlgoutEqLowcut") << 0
                                << QVariant(true) << QByteArray("anlgoutEqLowcutChanged()") << -1;
    QTest::newRow("eq band 1 gain") << a << "1/EQ/1/GAIN:6" << QByteArray("anlgoutEq1Gain") << 0
                                    << QVariant("6") << QByteArray("anlgoutEq1GainChanged()") << -1;
    QTest::newRow("eq band 5 gain")
        << a << "3/EQ/5/GAIN:-4" << QByteArray("anlgoutEq5Gain") << 2 << QVariant("-4")
        << QByteArray("anlgoutEq5GainChanged()") << -1;
    QTest::newRow("eq band 8 freq")
        << a << "4/EQ/8/FREQ:8000" << QByteArray("anlgoutEq8Freq") << 3 << QVariant("8000")
        << QByteArray("anlgoutEq8FreqChanged()") << -1;
    // Q is stored as a position in a fixed series, not as text, so 0.25 is expected as index 0.
    QTest::newRow("eq band 3 Q") << a << "1/EQ/3/Q:0.25" << QByteArray("anlgoutEq3Q") << 0
                                 << QVariant(0) << QByteArray("anlgoutEq3QChanged()") << -1;
    // 1.00 maps to index 2, which is the start value, hence no signal.
    QTest::newRow("eq band 7 Q default is no change")
        << a << "1/EQ/7/Q:1.00" << QByteArray("anlgoutEq7Q") << 0 << QVariant(2) << none << -1;
    QTest::newRow("eq high gain") << a << "2/EQ/HI/GAIN:2" << QByteArray("anlgoutEqHighGain") << 1
                                  << QVariant("2") << QByteArray("anlgoutEqHighGainChanged()")
                                  << -1;
    QTest::newRow("eq high freq") << a << "2/EQ/HI/FREQ:12000" << QByteArray("anlgoutEqHighFreq")
                                  << 1 << QVariant("12000")
                                  << QByteArray("anlgoutEqHighFreqChanged()") << -1;
    QTest::newRow("eq high cut") << a << "2/EQ/HIGHCUT:ON" << QByteArray("anlgoutEqHighcut") << 1
                                 << QVariant(true) << QByteArray("anlgoutEqHighcutChanged()") << -1;
    // HIGHCUT is the accepted spelling; a shortened key is dropped without changing the switch.
    QTest::newRow("eq HICUT is not a key") << a << "1/EQ/HICUT:ON" << QByteArray("anlgoutEqHighcut")
                                           << 0 << QVariant(false) << none << -1;
    // Limiter
    QTest::newRow("limiter enable")
        << a << "3/LIMIT/ENABLE:ON" << QByteArray("anlgoutLimiterEnable") << 2 << QVariant(true)
        << QByteArray("anlgoutLimiterEnableChanged()") << -1;
    QTest::newRow("limiter threshold")
        << a << "1/LIMIT/THRE:-12" << QByteArray("anlgoutLimiterThreshold") << 0 << QVariant("-12")
        << QByteArray("anlgoutLimiterThresholdChanged()") << -1;
    // The leading space passes the whole number check but is kept in the stored text. Trimming it
    // would alter what later comparisons with the stored threshold see.
    QTest::newRow("limiter threshold kept as received")
        << a << "1/LIMIT/THRE: -12" << QByteArray("anlgoutLimiterThreshold") << 0
        << QVariant(" -12") << QByteArray("anlgoutLimiterThresholdChanged()") << -1;
    // Refused text leaves the threshold at its empty start value. The next row shows that a
    // fraction such as -12.5 is refused in the same way.
    QTest::newRow("limiter threshold not a number")
        << a << "1/LIMIT/THRE:abc" << QByteArray("anlgoutLimiterThreshold") << 0 << QVariant("")
        << none << -1;
    QTest::newRow("limiter threshold not whole")
        << a << "1/LIMIT/THRE:-12.5" << QByteArray("anlgoutLimiterThreshold") << 0 << QVariant("")
        << none << -1;
    QTest::newRow("limiter attack")
        << a << "4/LIMIT/ATK:5" << QByteArray("anlgoutLimiterAttack") << 3 << QVariant("5")
        << QByteArray("anlgoutLimiterAttackChanged()") << -1;
    QTest::newRow("limiter release")
        << a << "4/LIMIT/REL:50" << QByteArray("anlgoutLimiterRelease") << 3 << QVariant("50")
        << QByteArray("anlgoutLimiterReleaseChanged()") << -1;
    // The ON/OFF answer for the limiter meter is not an indicator value; the indicator follows
    // receivedMeterAnlgout only.
    QTest::newRow("limiter meter echo changes nothing")
        << a << "1/LIMIT/METER:ON" << QByteArray("anlgoutLimiterIndicator") << 0 << QVariant(false)
        << none << -1;
    // Number 0 would become index -1. This row, the next and the one without a number check that
    // nothing is written outside the four records or into a neighbour.
    QTest::newRow("output 0") << a << "0/MUTE:ON" << QByteArray("anlgoutMute") << 0
                              << QVariant(false) << none << -1;
    QTest::newRow("output 5") << a << "5/NAME:X" << QByteArray("anlgoutName") << 3
                              << QVariant("Output") << none << -1;
    QTest::newRow("no number") << a << "/NAME:X" << QByteArray("anlgoutName") << 0
                               << QVariant("Output") << none << -1;
    QTest::newRow("unknown key") << a << "1/GAIN:3" << QByteArray("anlgoutFader") << 0
                                 << QVariant("0.0") << none << -1;
    // Dante outputs
    QTest::newRow("dante name") << d << "4/NAME:\"Dante Out\"" << QByteArray("danteoutName") << 3
                                << QVariant("Dante Out") << QByteArray("danteoutNameChanged()")
                                << -1;
    QTest::newRow("dante routing")
        << d << "1/ROUTING:ANALOG2" << QByteArray("danteoutRouting") << 0 << QVariant("ANALOG2")
        << QByteArray("danteoutRoutingChanged()") << -1;
    // Dante names start empty, while the analog ones start as "Output".
    QTest::newRow("dante output 5")
        << d << "5/NAME:X" << QByteArray("danteoutName") << 3 << QVariant(QString()) << none << -1;
    QTest::newRow("dante unknown key")
        << d << "1/FADER:0" << QByteArray("danteoutName") << 0 << QVariant(QString()) << none << -1;
    // AES outputs
    QTest::newRow("aes name") << e << "2/NAME:\"AES 2\"" << QByteArray("aesoutName") << 1
                              << QVariant("AES 2") << QByteArray("aesoutNameChanged()") << -1;
    QTest::newRow("aes mute") << e << "3/MUTE:ON" << QByteArray("aesoutMute") << 2 << QVariant(true)
                              << QByteArray("aesoutMuteChanged()") << -1;
    QTest::newRow("aes meter switch") << e << "2/METER:ON" << QByteArray("aesoutMeter") << 1
                                      << QVariant(true) << QByteArray("aesoutMeterChanged()") << -1;
    // The AES fader signal carries an index too, here 0 for output 1, which is why the check below
    // tests for >= 0 and not for > 0.
    QTest::newRow("aes fader carries the output index")
        << e << "1/FADER:-6.0" << QByteArray("aesoutFader") << 0 << QVariant("-6.0")
        << QByteArray("aesoutFaderChanged(int)") << 0;
    QTest::newRow("aes output 0") << e << "0/FADER:-6.0" << QByteArray("aesoutFader") << 0
                                  << QVariant(QString()) << none << -1;
    // ROUTING is known for analog and Dante outputs but is ignored for AES outputs.
    QTest::newRow("aes unknown key") << e << "1/ROUTING:MIX1" << QByteArray("aesoutName") << 0
                                     << QVariant(QString()) << none << -1;
}

// Checks four things per row: the addressed element, its neighbours, the exact set of signals, and
// silence when the report is repeated.
void TestOutputZR4K::replyParsers()
{
    QFETCH(Parser, parser);
    QFETCH(QString, item);
    QFETCH(QByteArray, property);
    QFETCH(int, element);
    QFETCH(QVariant, expected);
    QFETCH(QByteArray, signal);
    QFETCH(int, signalArg);

    OutputZR4K model;
    // A misspelt property name in the table would otherwise be compared as an invalid value; this
    // stops the row at once.
    QVERIFY(PropertyReader::value(model, property.constData()).isValid());

    AllSignalsSpy spies(&model);
    parser(model, item);
    QCOMPARE(PropertyReader::element(model, property.constData(), element), expected);

    // An untouched model supplies the expected neighbours, so the start values need no second
    // listing here.
    const OutputZR4K fresh;
    // With a signal expected, only the three other elements are compared. Without one, the
    // addressed element has to equal the fresh model's as well.
    for (int i = 0; i < 4; ++i)
        if (i != element || signal.isEmpty())
            QCOMPARE(PropertyReader::element(model, property.constData(), i),
                PropertyReader::element(fresh, property.constData(), i));
    if (signal.isEmpty()) {
        QCOMPARE(spies.raised(), QStringList());
    } else {
        // The spy watches the model's signals together, so a second signal raised beside the
        // expected one fails the row too.
        QCOMPARE(spies.raised(), QStringList(QString::fromLatin1(signal)));
        if (signalArg >= 0)
            QCOMPARE(spies.firstArguments().value(0).toInt(), signalArg);
    }

    // The same report again raises nothing.
    spies.clear();
    // The first pass has stored the value, so this second one meets an equal value, also in rows
    // where the first changed something.
    parser(model, item);
    QCOMPARE(spies.raised(), QStringList());
}

// The series is 0.25, 0.5, 1, 2, 4, 8, 16 with indexes 0 to 6. Spellings with and without trailing
// zeros must give the same index.
void TestOutputZR4K::qIndexByValue_data()
{
    QTest::addColumn<QString>("q");
    QTest::addColumn<int>("index");
    QTest::newRow("0.25") << "0.25" << 0;
    QTest::newRow("0.50") << "0.50" << 1;
    QTest::newRow("0.5") << "0.5" << 1;
    QTest::newRow("1.00") << "1.00" << 2;
    QTest::newRow("1 as sent") << "1" << 2;
    QTest::newRow("2.0") << "2.0" << 3;
    QTest::newRow("4") << "4" << 4;
    QTest::newRow("8.00") << "8.00" << 5;
    QTest::newRow("16.00") << "16.00" << 6;
    QTest::newRow("16") << "16" << 6;
    // Anything outside the series ends at index 6, the same as 16, so an index of 6 alone does not
    // prove that 16 was received.
    QTest::newRow("not in the series") << "3" << 6;
    // Guards against matching by prefix, which would take 0.2 for 0.25.
    QTest::newRow("0.2 is not 0.25") << "0.2" << 6;
    QTest::newRow("empty") << "" << 6;
    QTest::newRow("no number") << "WIDE" << 6;
}

// Tests the mapping directly and then through a report for output 2, band 4, so the parser and the
// static function cannot drift apart.
void TestOutputZR4K::qIndexByValue()
{
    QFETCH(QString, q);
    QFETCH(int, index);
    QCOMPARE(OutputZR4K::qIndexOf(q), index);

    OutputZR4K model;
    model.receivedDataAnlgout("2/EQ/4/Q:" + q);
    QCOMPARE(model.anlgoutEq4Q().at(1), index);
}

// The line shows the zero-based index, so output 0 appears as n = -1 and output 5 as n = 4. The
// same wording is used below and above the range; only the count's name differs by kind.
void TestOutputZR4K::outOfRangeOutputWritesIndexLine_data()
{
    QTest::addColumn<Parser>("parser");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("line");
    QTest::newRow("analog 0") << Parser(analog) << "0/NAME:X"
                              << QStringLiteral(
                                     "n = -1 \u2267 ANALOG_OUTPUT_COUNT \u3067\u3059\u3002");
    QTest::newRow("analog 5") << Parser(analog) << "5/NAME:X"
                              << QStringLiteral(
                                     "n = 4 \u2267 ANALOG_OUTPUT_COUNT \u3067\u3059\u3002");
    QTest::newRow("dante 9") << Parser(dante) << "9/NAME:X"
                             << QStringLiteral(
                                    "n = 8 \u2267 DANTE_OUTPUT_COUNT \u3067\u3059\u3002");
    QTest::newRow("aes 0") << Parser(aes) << "0/NAME:X"
                           << QStringLiteral("n = -1 \u2267 AES_OUTPUT_COUNT \u3067\u3059\u3002");
}

void TestOutputZR4K::outOfRangeOutputWritesIndexLine()
{
    QFETCH(Parser, parser);
    QFETCH(QString, item);
    QFETCH(QString, line);
    OutputZR4K model;
    // Matched by pattern: the count text's non-ASCII part depends on the
    // locale's 8-bit encoding.
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression("^" + QRegularExpression::escape(line) + "$"));
    // Must come after the message is announced above. The anchors in the pattern demand the whole
    // line, and escaping keeps its characters from acting as pattern syntax.
    parser(model, item);
}

// Each row holds one or more setter calls and the complete list of sets and gets they cause, in
// order. Several calls in a row share one model, so earlier ones can influence later ones.
void TestOutputZR4K::setters_data()
{
    QTest::addColumn<OutputCall>("call");
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<QStringList>("gets");

    // These three texts probe the 96 byte limit of analog names, which counts UTF-8 bytes and not
    // characters.
    const QString long100(100, QLatin1Char('a'));
    // 33 characters of three bytes make 99 bytes; 32 of them make exactly 96.
    const QString threeByte33(33, QChar(0x3042));
    // 96 + 2 = 98 bytes. The last character goes as a whole, so the text ends after the 96 ASCII
    // letters.
    const QString ascii96TwoByte = QString(96, QLatin1Char('a')) + QChar(0x00E9);
    const QStringList noGets;

    // A quote inside the name would end the quoted value early, so it is removed rather than sent.
    QTest::newRow("analog name in quotes")
        << OutputCall([](OutputZR4K &m) { m.setAnlgoutName(0, "A\"bc"); })
        << QStringList("ANLGOUT/1/NAME:\"Abc\"") << noGets;
    // Carriage return, line feed and the control character 01 are dropped, and the letters around
    // them close up.
    QTest::newRow("analog name loses control characters")
        << OutputCall([](OutputZR4K &m) { m.setAnlgoutName(1, "L\r\nR\x01"); })
        << QStringList("ANLGOUT/2/NAME:\"LR\"") << noGets;
    QTest::newRow("analog name of 100 bytes keeps 96")
        << OutputCall([=](OutputZR4K &m) { m.setAnlgoutName(2, long100); })
        << QStringList("ANLGOUT/3/NAME:\"" + long100.left(96) + "\"") << noGets;
    QTest::newRow("analog name of 33 three-byte characters keeps 32")
        << OutputCall([=](OutputZR4K &m) { m.setAnlgoutName(3, threeByte33); })
        << QStringList("ANLGOUT/4/NAME:\"" + threeByte33.left(32) + "\"") << noGets;
    QTest::newRow("analog name of 98 bytes keeps the 96 ASCII")
        << OutputCall([=](OutputZR4K &m) { m.setAnlgoutName(0, ascii96TwoByte); })
        << QStringList("ANLGOUT/1/NAME:\"" + ascii96TwoByte.left(96) + "\"") << noGets;
    // Only the length limit is missing for these two kinds: quotes and control characters are
    // still removed, as the second call shows.
    QTest::newRow("dante and AES names are never cut") << OutputCall([=](OutputZR4K &m) {
        m.setDanteoutName(0, long100);
        m.setAesoutName(3, "\"Q\"\n");
    }) << QStringList({ "DANTEOUT/1/NAME:\"" + long100 + "\"", "AESOUT/4/NAME:\"Q\"" })
                                                       << noGets;
    // One set per call, in call order, with the index raised by one in the text. Phase is the
    // exception among the switches: it sends INV and NOR instead of ON and OFF.
    QTest::newRow("routing and switches")
        << OutputCall([](OutputZR4K &m) {
               m.setAnlgoutRouting(0, "DISCONNECT");
               m.setAnlgoutEqEnable(1, true);
               m.setAnlgoutEqLowcut(2, false);
               m.setAnlgoutEqHighcut(3, true);
               m.setAnlgoutDelayEnable(0, true);
               m.setAnlgoutMeter(1, false);
               m.setAnlgoutLimiterEnable(2, true);
               m.setAnlgoutMute(3, false);
               m.setAnlgoutPhase(0, true);
               m.setAnlgoutPhase(0, false);
               m.setAnlgoutTestToneEnable(1, true);
               m.setDanteoutRouting(2, "MIX4");
               m.setAesoutMeter(3, true);
               m.setAesoutMute(0, true);
           })
        << QStringList({ "ANLGOUT/1/ROUTING:DISCONNECT", "ANLGOUT/2/EQ/ENABLE:ON",
               "ANLGOUT/3/EQ/LOWCUT:OFF", "ANLGOUT/4/EQ/HIGHCUT:ON", "ANLGOUT/1/DELAY/ENABLE:ON",
               "ANLGOUT/2/METER:OFF", "ANLGOUT/3/LIMIT/ENABLE:ON", "ANLGOUT/4/MUTE:OFF",
               "ANLGOUT/1/PHASE:INV", "ANLGOUT/1/PHASE:NOR", "ANLGOUT/2/TESTTONE:ON",
               "DANTEOUT/3/ROUTING:MIX4", "AESOUT/4/METER:ON", "AESOUT/1/MUTE:ON" })
        << noGets;
    // Texts are passed on as given, without rounding or reformatting. The Q setter takes the text
    // 1.00, although the matching property reads back an index.
    QTest::newRow("equaliser texts band by band")
        << OutputCall([](OutputZR4K &m) {
               m.setAnlgoutEqLowGain(0, "-3");
               m.setAnlgoutEqLowFreq(0, "80");
               m.setAnlgoutEq1Gain(0, "6");
               m.setAnlgoutEq4Freq(1, "600");
               m.setAnlgoutEq8Q(2, "1.00");
               m.setAnlgoutEqHighGain(3, "0");
               m.setAnlgoutEqHighFreq(3, "10000");
               m.setAnlgoutDelayTime(0, "0.00");
               m.setAnlgoutLimiterAttack(1, "5");
               m.setAnlgoutLimiterRelease(1, "50");
           })
        << QStringList({ "ANLGOUT/1/EQ/LO/GAIN:-3", "ANLGOUT/1/EQ/LO/FREQ:80",
               "ANLGOUT/1/EQ/1/GAIN:6", "ANLGOUT/2/EQ/4/FREQ:600", "ANLGOUT/3/EQ/8/Q:1.00",
               "ANLGOUT/4/EQ/HI/GAIN:0", "ANLGOUT/4/EQ/HI/FREQ:10000", "ANLGOUT/1/DELAY/TIME:0.00",
               "ANLGOUT/2/LIMIT/ATK:5", "ANLGOUT/2/LIMIT/REL:50" })
        << noGets;
    // Comparison with the stored fader is by text, so "0" is sent although it equals "0.0" as a
    // number. Empty text and NaN in any case or sign are skipped, while -INF is a valid setting.
    QTest::newRow("analog fader skips") << OutputCall([](OutputZR4K &m) {
        m.setAnlgoutFader(0, "");
        m.setAnlgoutFader(0, "0.0"); // the stored fader
        m.setAnlgoutFader(0, "NaN");
        m.setAnlgoutFader(0, "-nan");
        m.setAnlgoutFader(0, "0"); // differs from "0.0"
        m.setAnlgoutFader(0, "-INF");
    }) << QStringList({ "ANLGOUT/1/FADER:0", "ANLGOUT/1/FADER:-INF" })
                                        << noGets;
    // A setter skips text equal to the stored threshold. After the report of -20 the same -20 is
    // skipped, while the empty text now differs and goes out as an item with no value.
    QTest::newRow("limiter threshold unchanged test") << OutputCall([](OutputZR4K &m) {
        m.setAnlgoutLimiterThreshold(1, ""); // stored threshold still empty
        m.receivedDataAnlgout("2/LIMIT/THRE:-20");
        m.setAnlgoutLimiterThreshold(1, "-20");
        m.setAnlgoutLimiterThreshold(1, "");
    }) << QStringList("ANLGOUT/2/LIMIT/THRE:") << noGets;
    // Unlike the analog fader, this one is sent even when it equals the stored value or is empty.
    QTest::newRow("AES fader skips NaN only") << OutputCall([](OutputZR4K &m) {
        m.receivedDataAesout("3/FADER:-6.0");
        m.setAesoutFader(2, "-6.0");
        m.setAesoutFader(2, "");
        m.setAesoutFader(2, "nAn");
    }) << QStringList({ "AESOUT/3/FADER:-6.0", "AESOUT/3/FADER:" })
                                              << noGets;
    // With arguments the call collects an item; without arguments it sends the collected items as
    // one set and empties the group. ON and OFF for output 2 both stay, in order, since later
    // items do not replace earlier ones. The last AES call finds nothing collected and sends
    // nothing.
    QTest::newRow("mute groups are independent")
        << OutputCall([](OutputZR4K &m) {
               m.setAnlgoutMuteGroup(1, true);
               m.setAnlgoutMuteGroup(1, false);
               m.setAesoutMuteGroup(0, true);
               m.setAesoutMuteGroup(); // the analog items stay pending
               m.setAnlgoutMuteGroup(3, true);
               m.setAnlgoutMuteGroup();
               m.setAnlgoutMuteGroup(); // emptied: nothing more
               m.setAesoutMuteGroup();
           })
        << QStringList(
               { " AESOUT/1/MUTE:ON", " ANLGOUT/2/MUTE:ON ANLGOUT/2/MUTE:OFF ANLGOUT/4/MUTE:ON" })
        << noGets;
    // Only the exact word OFF switches the tone off, with one set. Any other accepted text is sent
    // as a pattern followed by ENABLE:ON, and that includes lower case "off", so three calls make
    // 1 + 2 + 2 sets.
    QTest::newRow("test tone") << OutputCall([](OutputZR4K &m) {
        m.setTestToneMode("OFF");
        m.setTestToneMode("off");
        m.setTestToneMode("PINK");
    })
                               << QStringList({ "TESTTONE/ENABLE:OFF", "TESTTONE/PATT:off",
                                      "TESTTONE/ENABLE:ON", "TESTTONE/PATT:PINK",
                                      "TESTTONE/ENABLE:ON" })
                               << noGets;
    // This call asks and does not set, so its text must show up among the gets.
    QTest::newRow("dante name query")
        << OutputCall([](OutputZR4K &m) { m.queryDanteoutName(); }) << QStringList()
        << QStringList(" DANTEOUT/1/NAME DANTEOUT/2/NAME"
                       " DANTEOUT/3/NAME DANTEOUT/4/NAME");
    // Valid indexes are 0 to 3. The mute group calls without arguments also check that a refused
    // index was not collected for later.
    QTest::newRow("output index out of range") << OutputCall([](OutputZR4K &m) {
        m.setAnlgoutName(4, "X");
        m.setAnlgoutRouting(-1, "MIX1");
        m.setAnlgoutEq2Gain(4, "1");
        m.setAnlgoutFader(4, "-1.0");
        m.setAnlgoutFader(-1, "-1.0");
        m.setAnlgoutLimiterThreshold(9, "-3");
        m.setAnlgoutMute(4, true);
        m.setAnlgoutMuteGroup(4, true);
        m.setAnlgoutMuteGroup();
        m.setAesoutMuteGroup(-1, true);
        m.setAesoutMuteGroup();
        m.setDanteoutName(4, "X");
        m.setAesoutFader(4, "-1.0");
    }) << QStringList() << noGets;
    // Spaces separate items in a command, so an unquoted "MIX1 ANLGOUT/2/MUTE:ON" would be read as
    // two items. Values with white space, quotes or control characters are refused whole instead
    // of being shortened, unlike names, which are sent in quotes.
    QTest::newRow("unquoted values must be one word") << OutputCall([](OutputZR4K &m) {
        m.setAnlgoutRouting(0, "MIX1 ANLGOUT/2/MUTE:ON");
        m.setDanteoutRouting(0, "MIX1\r\nSET DEVICE/NAME:X");
        m.setAnlgoutFader(0, "-1.0\"");
        // The zero character is appended as a QChar because a zero inside a C string literal would
        // end the text there.
        m.setAnlgoutEq1Q(0, QString("1.00") + QChar(0));
        m.setAesoutFader(0, "\t-3");
        m.setTestToneMode("PINK NOISE");
        m.setTestToneMode("PINK\n");
    }) << QStringList() << noGets;
}

// Compares both records in every row, so a setter that sends the right text but also asks for
// something still fails.
void TestOutputZR4K::setters()
{
    QFETCH(OutputCall, call);
    QFETCH(QStringList, sets);
    QFETCH(QStringList, gets);

    OutputZR4K model;
    RecordingProtocol protocol;
    model.mixerProtocol = &protocol;
    call(model);
    QCOMPARE(protocol.sets, sets);
    QCOMPARE(protocol.gets, gets);
}

// Pins what a screen shows before the first report. The replyParsers rows without a signal rely on
// several of these values.
void TestOutputZR4K::freshModelShowsRecordDefaults()
{
    OutputZR4K model;
    QCOMPARE(model.anlgoutName(), ChannelLists::four(QString("Output")));
    QCOMPARE(model.anlgoutRouting(), ChannelLists::four(QString("MIX")));
    QCOMPARE(model.anlgoutFader(), ChannelLists::four(QString("0.0")));
    QCOMPARE(model.anlgoutDelayTime(), ChannelLists::four(QString("0.00")));
    // Index 2 stands for a Q of 1.00.
    QCOMPARE(model.anlgoutEq1Q(), ChannelLists::four(2));
    QCOMPARE(model.anlgoutEq5Freq(), ChannelLists::four(QString("1000")));
    QCOMPARE(model.anlgoutEq8Freq(), ChannelLists::four(QString("5500")));
    QCOMPARE(model.anlgoutEqHighFreq(), ChannelLists::four(QString("10000")));
    // Empty rather than a number, so the first threshold report is a change.
    QCOMPARE(model.anlgoutLimiterThreshold(), ChannelLists::four(QString()));
    QCOMPARE(model.anlgoutMeterData(), ChannelLists::four(-99.9));
    // Before any reset the AES level starts at -99.9 like the analog one; the -120.0 floor appears
    // only after a reset or a value with a minus sign.
    QCOMPARE(model.aesoutMeterData(), ChannelLists::four(-99.9));
    QCOMPARE(model.danteoutName(), ChannelLists::four(QString()));
    QCOMPARE(model.aesoutFader(), ChannelLists::four(QString()));
    QCOMPARE(model.testToneMode(), QString());

    // After a setter and before the unit's report the old value stays; a
    // read is a copy of the records.
    RecordingProtocol protocol;
    model.mixerProtocol = &protocol;
    model.setAnlgoutName(2, "New");
    QCOMPARE(model.anlgoutName().at(2), QString("Output"));
    // Writing to the returned list detaches it, so the change must not reach the records; values
    // go in through the parsers.
    QList<QString> names = model.anlgoutName();
    names[2] = "changed";
    QCOMPARE(model.anlgoutName().at(2), QString("Output"));

    // The test tone pattern stays empty whatever is sent.
    model.setTestToneMode("PINK");
    QCOMPARE(model.testToneMode(), QString());
}

// Pins names, order, access and signal parameters of what the meta-object offers. Renaming or
// adding an invokable method or a property therefore needs a matching change here.
void TestOutputZR4K::screenInterface()
{
    const QMetaObject &mo = OutputZR4K::staticMetaObject;
    // The offset leaves out what QObject itself contributes, so 54 counts this class alone.
    QCOMPARE(mo.propertyCount() - mo.propertyOffset(), 54);
    for (int p = mo.propertyOffset(); p < mo.propertyCount(); ++p) {
        // Screens may read but not assign: changes have to go through the setters. The notify
        // signal lets bindings update.
        QVERIFY(!mo.property(p).isWritable());
        QVERIFY(mo.property(p).hasNotifySignal());
    }
    // Parameter names matter as well as types, because QML handlers can refer to signal arguments
    // by name. The two fader signals use different names, so they cannot be made uniform without
    // breaking such handlers.
    const QList<QPair<const char *, QByteArray>> named = {
        { "anlgoutFaderChanged(int)", "i" },
        { "aesoutFaderChanged(int)", "arg_index" },
    };
    for (const auto &e : named) {
        const int index = mo.indexOfSignal(e.first);
        // indexOfSignal gives -1 for an unknown signature; checking it first keeps method() from
        // being asked for an invalid index.
        QVERIFY2(index >= 0, e.first);
        QCOMPARE(mo.method(index).parameterNames(), QList<QByteArray>({ e.second }));
    }
    // Invokable setters in the order the screens' interface lists them.
    QStringList setters = { "setAnlgoutName", "setAnlgoutRouting", "setAnlgoutEqEnable",
        "setAnlgoutEqLowGain", "setAnlgoutEqLowFreq", "setAnlgoutEqLowcut" };
    for (int k = 1; k <= 8; ++k)
        setters << QStringLiteral("setAnlgoutEq%1Gain").arg(k)
                << QStringLiteral("setAnlgoutEq%1Freq").arg(k)
                << QStringLiteral("setAnlgoutEq%1Q").arg(k);
    // The mute group setters are listed twice in a row because the meta-object has an entry for
    // each call form, with arguments and without.
    setters << "setAnlgoutEqHighGain"
            << "setAnlgoutEqHighFreq"
            << "setAnlgoutEqHighcut"
            << "setAnlgoutDelayEnable"
            << "setAnlgoutDelayTime"
            << "setAnlgoutMeter"
            << "setAnlgoutFader"
            << "setAnlgoutLimiterEnable"
            << "setAnlgoutLimiterThreshold"
            << "setAnlgoutLimiterAttack"
            << "setAnlgoutLimiterRelease"
            << "setAnlgoutMute"
            << "setAnlgoutMuteGroup"
            << "setAnlgoutMuteGroup"
            << "setAnlgoutPhase"
            << "setAnlgoutTestToneEnable"
            << "setTestToneMode"
            << "setMeterEnable"
            << "setLimitEnable"
            << "setAesMeterEnable"
            << "setDanteoutName"
            << "queryDanteoutName"
            << "setDanteoutRouting"
            << "setAesoutName"
            << "setAesoutMeter"
            << "setAesoutFader"
            << "setAesoutMute"
            << "setAesoutMuteGroup"
            << "setAesoutMuteGroup";
    // The Method type means Q_INVOKABLE functions; signals and slots have types of their own and
    // are passed over. Starting at methodOffset skips the inherited ones.
    QStringList invokables;
    for (int m = mo.methodOffset(); m < mo.methodCount(); ++m)
        if (mo.method(m).methodType() == QMetaMethod::Method)
            invokables << QString::fromLatin1(mo.method(m).name());
    // An exact comparison: an extra, missing or moved invokable fails, which also keeps the report
    // parsers out of the invokable interface.
    QCOMPARE(invokables, setters);

    // The screens read the lists through the meta-object.
    OutputZR4K model;
    // value() returns an empty list when the stored type does not fit, so comparing with four
    // elements checks the property's list type along with its content. One property is taken for
    // each of the four element types.
    QCOMPARE(
        PropertyReader::value(model, "anlgoutEq3Q").value<QList<int>>(), ChannelLists::four(2));
    QCOMPARE(PropertyReader::value(model, "anlgoutMeterData").value<QList<double>>(),
        ChannelLists::four(-99.9));
    QCOMPARE(PropertyReader::value(model, "anlgoutMute").value<QList<bool>>(),
        ChannelLists::four(false));
    QCOMPARE(PropertyReader::value(model, "anlgoutName").value<QList<QString>>(),
        ChannelLists::four(QString("Output")));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestOutputZR4K)
#include "tst_outputzr4k.moc"
