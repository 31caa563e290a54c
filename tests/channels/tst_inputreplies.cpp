/*
 * Feeds reply texts into a new input model and checks the stored value, read back as text,
 * together with the change signals. In the main test, preparatory items go in before the probe is
 * attached, so the signals of the item under test stand alone. Rows that expect no signal depend
 * either on such a preparation or on the value a new model starts with. Channel numbers outside
 * the valid range have their own test, which expects a debug message and an unchanged model.
 */
#include "channels/inputzr4k.h"
#include "inputprobe.h"
#include "support/forceddebug.h"

#include <QtTest>

// Reply and notice items into the input model: what it stores, shown by its
// properties, and which change signals it raises.
class TestInputReplies : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once before the first test. The debug lines have to be enabled because
    // outOfRangeChannels() fails when an announced message does not appear.
    void initTestCase()
    {
        // The messages checked below are debug lines of the channel models.
        ForcedDebug::enable("palvero.channels");
    }
    void parse_data();
    void parse();
    void outOfRangeChannels_data();
    void outOfRangeChannels();
    void qIndex_data();
    void qIndex();
    void compressorMeterSwitch();
};

// Routes a whole item the way the hub does: by its top keyword.
static void feed(InputZR4K &model, const QString &item)
{
    // "ANLGIN/2/MUTE:ON" is cut at its first slash, and receivedDataAnlgin() gets "2/MUTE:ON".
    // Later slashes stay in the text for the model to interpret.
    const int slash = item.indexOf(QLatin1Char('/'));
    const QString top = item.left(slash).toUpper();
    const QString rest = item.mid(slash + 1);
    // QFAIL in the last branch marks the test as failed but leaves this helper alone; the calling
    // test goes on after it.
    if (top == QLatin1String("ANLGIN"))
        model.receivedDataAnlgin(rest);
    else if (top == QLatin1String("DANTEIN"))
        model.receivedDataDantein(rest);
    else if (top == QLatin1String("AESIN"))
        model.receivedDataAesin(rest);
    else
        QFAIL("item without an input keyword");
}

// Each row gives the items fed beforehand, the item under test, the list element to look at, its
// text form and the signals expected, in order. The element's text form lets lists of bool, int
// and QString share one column.
void TestInputReplies::parse_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("raised");

    const QStringList none;
    // Converts the literals for the row. Items and expected values are read as UTF-8, and the
    // index is zero-based, one less than the channel number in the item.
    auto row = [](const char *name, const QStringList &before, const char *item,
                   const char *property, int index, const char *expected,
                   const QStringList &raised) {
        QTest::newRow(name) << before << QString::fromUtf8(item) << QString::fromLatin1(property)
                            << index << QString::fromUtf8(expected) << raised;
    };

    // Names: quotes removed, case kept, value after the first colon.
    row("name", none, "ANLGIN/1/NAME:\"Vocal Mic\"", "anlginName", 0, "Vocal Mic",
        { "anlginNameChanged" });
    // The value is compared without its quotes: the stored Vocal Mic equals the new one, so no
    // signal is raised.
    row("name again", { "ANLGIN/1/NAME:\"Vocal Mic\"" }, "ANLGIN/1/NAME:\"Vocal Mic\"",
        "anlginName", 0, "Vocal Mic", none);
    // A slash inside the value must not be taken for a further key level.
    row("name with slash", none, "ANLGIN/2/NAME:\"A/B\"", "anlginName", 1, "A/B",
        { "anlginNameChanged" });
    row("name with colon", none, "ANLGIN/2/NAME:\"A:B\"", "anlginName", 1, "A:B",
        { "anlginNameChanged" });
    // With no colon in the item, everything after the top keyword counts as the value, so the name
    // becomes "3/NAME".
    row("name without colon", none, "ANLGIN/3/NAME", "anlginName", 2, "3/NAME",
        { "anlginNameChanged" });

    // Switches, with their set words and case variants.
    row("mute on", none, "ANLGIN/2/MUTE:ON", "anlginMute", 1, "true", { "anlginMuteChanged" });
    row("mute lower case", none, "ANLGIN/2/mute:on", "anlginMute", 1, "true",
        { "anlginMuteChanged" });
    // A missing value reads as off. The preparation switches mute on first, so the change can be
    // seen.
    row("mute without value", { "ANLGIN/1/MUTE:ON" }, "ANLGIN/1/MUTE", "anlginMute", 0, "false",
        { "anlginMuteChanged" });
    row("mute off unchanged", none, "ANLGIN/1/MUTE:OFF", "anlginMute", 0, "false", none);
    // MIC is stored as true and LINE as false. False is also the starting value, so the next row
    // raises nothing.
    row("sel mic", none, "ANLGIN/3/SEL:MIC", "anlginSel", 2, "true", { "anlginSelChanged" });
    row("sel line unchanged", none, "ANLGIN/1/SEL:LINE", "anlginSel", 0, "false", none);
    // For the gain switch the word for true is HIGH and for false LOW, in place of ON and OFF.
    row("gain high", none, "ANLGIN/4/GAIN:HIGH", "anlginGain", 3, "true", { "anlginGainChanged" });
    row("gain low", { "ANLGIN/4/GAIN:HIGH" }, "ANLGIN/4/GAIN:LOW", "anlginGain", 3, "false",
        { "anlginGainChanged" });
    // Pad starts as true, unlike the other switches here, so OFF is the change and the ON in the
    // next row raises nothing.
    row("pad off", none, "ANLGIN/1/PAD:OFF", "anlginPad", 0, "false", { "anlginPadChanged" });
    row("pad on unchanged", none, "ANLGIN/1/PAD:ON", "anlginPad", 0, "true", none);
    row("phantom", none, "ANLGIN/2/PHANT:ON", "anlginPhantom", 1, "true",
        { "anlginPhantomChanged" });
    // INV is stored as true. NOR gives false, the starting value.
    row("phase inverted", none, "ANLGIN/2/PHASE:INV", "anlginPhase", 1, "true",
        { "anlginPhaseChanged" });
    row("phase normal unchanged", none, "ANLGIN/2/PHASE:NOR", "anlginPhase", 1, "false", none);
    row("alc", none, "ANLGIN/4/ALC:ON", "anlginAlc", 3, "true", { "anlginAlcChanged" });
    row("pre meter switch", none, "ANLGIN/1/METER/PRE:ON", "anlginPreMeter", 0, "true",
        { "anlginPreMeterChanged" });
    row("post meter switch", none, "ANLGIN/2/METER/POST:ON", "anlginPostMeter", 1, "true",
        { "anlginPostMeterChanged" });
    row("send meter switch", none, "ANLGIN/3/METER/SEND:on", "anlginSendMeter", 2, "true",
        { "anlginSendMeterChanged" });
    row("unknown meter sub-key", none, "ANLGIN/3/METER/XYZ:ON", "anlginPostMeter", 2, "false",
        none);

    // Select error: trim back to 0.0, announced even when it already was.
    row("sel error from mic", { "ANLGIN/1/SEL:MIC", "ANLGIN/1/TRIM:6.0" }, "ANLGIN/1/SEL:ERR1",
        "anlginTrim", 0, "0.0", QStringList({ "anlginSelChanged", "anlginTrimChanged" }));
    // The selection is already false, so its signal is missing, while the trim signal comes
    // although trim was 0.0 before and after.
    row("sel error from line", none, "ANLGIN/1/SEL:ERR1", "anlginSel", 0, "false",
        { "anlginTrimChanged" });
    // ERR1 is matched with its case. In lower case it is treated as a word other than MIC: the
    // selection stays false and trim is left alone.
    row("sel error lower case is no error", none, "ANLGIN/1/SEL:err1", "anlginTrim", 0, "0.0",
        none);

    // Trim: "+" removed, ERR1 as 0.0, compared before rewriting.
    row("trim plus", none, "ANLGIN/2/TRIM:+3.0", "anlginTrim", 1, "3.0", { "anlginTrimChanged" });
    // The incoming "+3.0" is compared with the stored "3.0" while it still has its plus sign. The
    // two differ, so the signal is raised again for an unchanged value.
    row("trim plus again", { "ANLGIN/2/TRIM:+3.0" }, "ANLGIN/2/TRIM:+3.0", "anlginTrim", 1, "3.0",
        { "anlginTrimChanged" });
    // A value without a plus sign is stored as received, so its repetition is recognized.
    row("trim same", { "ANLGIN/2/TRIM:-3.0" }, "ANLGIN/2/TRIM:-3.0", "anlginTrim", 1, "-3.0", none);
    row("trim error", { "ANLGIN/2/TRIM:-3.0" }, "ANLGIN/2/TRIM:ERR1", "anlginTrim", 1, "0.0",
        { "anlginTrimChanged" });
    // In lower case the word is not converted and is stored as ordinary text.
    row("trim error lower case", none, "ANLGIN/2/TRIM:err1", "anlginTrim", 1, "err1",
        { "anlginTrimChanged" });

    // Fader: the change signal carries the zero-based index.
    row("fader", none, "ANLGIN/2/FADER:-10.0", "anlginFader", 1, "-10.0",
        { "anlginFaderChanged(1)" });
    row("fader same", { "ANLGIN/2/FADER:-10.0" }, "ANLGIN/2/FADER:-10.0", "anlginFader", 1, "-10.0",
        none);
    // The fader keeps its value as text, so -INF is stored unchanged. The signal carries 3 for
    // channel 4.
    row("fader minus infinity", none, "ANLGIN/4/FADER:-INF", "anlginFader", 3, "-INF",
        { "anlginFaderChanged(3)" });

    // Compressor block.
    row("comp enable", none, "ANLGIN/1/COMP/ENABLE:ON", "anlginCompEnable", 0, "true",
        { "anlginCompEnableChanged" });
    row("comp threshold", none, "ANLGIN/1/COMP/THRE:-12", "anlginCompThreshold", 0, "-12",
        { "anlginCompThresholdChanged" });
    // The threshold is kept as an integer, and a text that is no number becomes 0. The preparation
    // to -12 makes this visible as a change.
    row("comp threshold no number", { "ANLGIN/1/COMP/THRE:-12" }, "ANLGIN/1/COMP/THRE:X",
        "anlginCompThreshold", 0, "0", { "anlginCompThresholdChanged" });
    // An infinite ratio is stored as the text "1000", with upper and lower case accepted. Other
    // ratios keep the text received.
    row("comp ratio infinite", none, "ANLGIN/2/COMP/RATIO:INF", "anlginCompRatio", 1, "1000",
        { "anlginCompRatioChanged" });
    row("comp ratio inf lower", none, "ANLGIN/2/COMP/RATIO:inf", "anlginCompRatio", 1, "1000",
        { "anlginCompRatioChanged" });
    row("comp ratio", none, "ANLGIN/2/COMP/RATIO:4", "anlginCompRatio", 1, "4",
        { "anlginCompRatioChanged" });
    // A new model already has the ratio 1, so nothing changes.
    row("comp ratio default", none, "ANLGIN/2/COMP/RATIO:1", "anlginCompRatio", 1, "1", none);
    row("comp gain", none, "ANLGIN/3/COMP/GAIN:6", "anlginCompGain", 2, "6",
        { "anlginCompGainChanged" });
    row("comp attack", none, "ANLGIN/3/COMP/ATK:20", "anlginCompAttack", 2, "20",
        { "anlginCompAttackChanged" });
    row("comp release", none, "ANLGIN/4/COMP/REL:500", "anlginCompRelease", 3, "500",
        { "anlginCompReleaseChanged" });
    row("comp lower case key", none, "ANLGIN/4/comp/rel:500", "anlginCompRelease", 3, "500",
        { "anlginCompReleaseChanged" });
    // "10" is the starting release time; the unknown key leaves it in place without a signal.
    row("comp unknown key", none, "ANLGIN/4/COMP/XYZ:1", "anlginCompRelease", 3, "10", none);

    // Equaliser block.
    row("eq enable", none, "ANLGIN/1/EQ/ENABLE:ON", "anlginEqEnable", 0, "true",
        { "anlginEqEnableChanged" });
    row("eq low gain", none, "ANLGIN/1/EQ/LO/GAIN:-3", "anlginEqLowGain", 0, "-3",
        { "anlginEqLowGainChanged" });
    row("eq low freq", none, "ANLGIN/1/EQ/LO/FREQ:100", "anlginEqLowFreq", 0, "100",
        { "anlginEqLowFreqChanged" });
    row("eq lowcut", none, "ANLGIN/1/EQ/LOWCUT:ON", "anlginEqLowcut", 0, "true",
        { "anlginEqLowcutChanged" });
    row("eq low-mid gain", none, "ANLGIN/2/EQ/1/GAIN:2", "anlginEqLowMidGain", 1, "2",
        { "anlginEqLowMidGainChanged" });
    row("eq low-mid freq", none, "ANLGIN/2/EQ/1/FREQ:400", "anlginEqLowMidFreq", 1, "400",
        { "anlginEqLowMidFreqChanged" });
    // The Q properties hold a position in a series, not the factor itself: 0.25 is the first entry
    // and becomes 0. The assignment is tested in qIndex().
    row("eq low-mid q", none, "ANLGIN/2/EQ/1/Q:0.25", "anlginEqLowMidQ", 1, "0",
        { "anlginEqLowMidQChanged" });
    // The factor 1.00 is entry 2, where a new model starts. The comparison is made on the index,
    // so no signal follows.
    row("eq low-mid q same index", none, "ANLGIN/2/EQ/1/Q:1.00", "anlginEqLowMidQ", 1, "2", none);
    row("eq high-mid gain", none, "ANLGIN/3/EQ/2/GAIN:-1", "anlginEqHighMidGain", 2, "-1",
        { "anlginEqHighMidGainChanged" });
    row("eq high-mid freq", none, "ANLGIN/3/EQ/2/FREQ:2000", "anlginEqHighMidFreq", 2, "2000",
        { "anlginEqHighMidFreqChanged" });
    // 16 is the last entry of the series, index 6.
    row("eq high-mid q", none, "ANLGIN/3/EQ/2/Q:16", "anlginEqHighMidQ", 2, "6",
        { "anlginEqHighMidQChanged" });
    row("eq high gain", none, "ANLGIN/4/EQ/HI/GAIN:4", "anlginEqHighGain", 3, "4",
        { "anlginEqHighGainChanged" });
    row("eq high freq", none, "ANLGIN/4/EQ/HI/FREQ:8000", "anlginEqHighFreq", 3, "8000",
        { "anlginEqHighFreqChanged" });
    // The middle bands have the keys 1 and 2. Key 3 matches neither, and the high band keeps its
    // starting value "0".
    row("eq unknown key", none, "ANLGIN/4/EQ/3/GAIN:4", "anlginEqHighGain", 3, "0", none);
    row("unknown key", none, "ANLGIN/1/XYZ:1", "anlginFader", 0, "0.0", none);

    // Dante inputs.
    row("dante name", none, "DANTEIN/3/NAME:\"Stage Left\"", "danteinName", 2, "Stage Left",
        { "danteinNameChanged" });
    // The signal list names danteinMeterChanged, as the signal of the danteinPostMeter property
    // has no Post in its name.
    row("dante meter switch", none, "DANTEIN/2/METER:ON", "danteinPostMeter", 1, "true",
        { "danteinMeterChanged" });
    row("dante unknown key", none, "DANTEIN/2/FADER:1.0", "danteinPostMeter", 1, "false", none);

    // AES inputs: the fader signal carries the zero-based index.
    row("aes name", none, "AESIN/1/NAME:\"Desk\"", "aesinName", 0, "Desk", { "aesinNameChanged" });
    row("aes mute", none, "AESIN/2/MUTE:ON", "aesinMute", 1, "true", { "aesinMuteChanged" });
    row("aes meter switch", none, "AESIN/3/METER:ON", "aesinMeter", 2, "true",
        { "aesinMeterChanged" });
    // Channel 4 is announced with index 3. The repetition in the next row raises nothing, because
    // the stored text is the same.
    row("aes fader", none, "AESIN/4/FADER:-6.0", "aesinFader", 3, "-6.0",
        { "aesinFaderChanged(3)" });
    row("aes fader same", { "AESIN/4/FADER:-6.0" }, "AESIN/4/FADER:-6.0", "aesinFader", 3, "-6.0",
        none);
}

void TestInputReplies::parse()
{
    QFETCH(QStringList, before);
    QFETCH(QString, item);
    QFETCH(QString, property);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QFETCH(QStringList, raised);

    InputZR4K model;
    // Preparation goes through the same path as the item under test, so the model is in a state
    // that real replies can produce.
    for (const QString &b : before)
        feed(model, b);
    InputProbe probe(&model);
    feed(model, item);

    QCOMPARE(InputProbe::element(&model, property.toLatin1().constData(), index), expected);
    // The whole list is compared, so an additional signal or a different order fails as well as a
    // missing one.
    QCOMPARE(probe.raised(), raised);
}

// The message shows the zero-based index after the subtraction of 1, and with it the number type
// used for each input kind: the analog index is unsigned, the Dante index signed.
void TestInputReplies::outOfRangeChannels_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");

    // Channel 5 gives index 4, the first one beyond the four analog inputs.
    QTest::newRow("analog 5") << "ANLGIN/5/MUTE:ON"
                              << QString::fromUtf8("n = 4 ≧ ANALOG_INPUT_COUNT です。");
    // 0 - 1 wraps around to 4294967295 in unsigned 32-bit arithmetic, so the upper limit alone
    // also catches channel 0.
    QTest::newRow("analog 0") << "ANLGIN/0/MUTE:ON"
                              << QString::fromUtf8("n = 4294967295 ≧ ANALOG_INPUT_COUNT です。");
    // A text that is no number counts as channel 0 and gives the same wrapped index.
    QTest::newRow("analog no number")
        << "ANLGIN/X/FADER:1.0" << QString::fromUtf8("n = 4294967295 ≧ ANALOG_INPUT_COUNT です。");
    // 99999999999 does not fit into 32 bits. The conversion fails, and the item is handled like
    // channel 0.
    QTest::newRow("analog huge") << "ANLGIN/99999999999/NAME:\"X\""
                                 << QString::fromUtf8("n = 4294967295 ≧ ANALOG_INPUT_COUNT です。");
    QTest::newRow("dante 0") << "DANTEIN/0/NAME:\"X\""
                             << QString::fromUtf8("n = -1 ≧ DANTE_INPUT_COUNT です。");
    // The smallest 32-bit integer minus 1 is -2147483649, which needs a wider type. The message
    // must show this value, not one that has wrapped to a positive index.
    QTest::newRow("dante negative")
        << "DANTEIN/-2147483648/NAME:\"X\""
        << QString::fromUtf8("n = -2147483649 ≧ DANTE_INPUT_COUNT です。");
    QTest::newRow("aes 5") << "AESIN/5/FADER:0.0"
                           << QString::fromUtf8("n = 4 ≧ AES_INPUT_COUNT です。");
}

void TestInputReplies::outOfRangeChannels()
{
    QFETCH(QString, item);
    QFETCH(QString, message);

    InputZR4K model;
    InputProbe probe(&model);
    // The snapshot taken before and after covers more than the property the item names, so a value
    // written to another place would be noticed.
    const QStringList before = probe.snapshot();
    // Must come before the item is fed. QtTest compares the complete text and fails the test if
    // the message does not arrive.
    QTest::ignoreMessage(QtDebugMsg, message.toUtf8().constData());
    feed(model, item);
    QCOMPARE(probe.snapshot(), before);
    QVERIFY(probe.raised().isEmpty());
}

// The series runs from 0.25 to 16, each entry twice the one before, with the indexes 0 to 6.
void TestInputReplies::qIndex_data()
{
    QTest::addColumn<QString>("q");
    QTest::addColumn<int>("index");
    QTest::newRow("0.25") << "0.25" << 0;
    QTest::newRow("0.5") << "0.5" << 1;
    QTest::newRow("1.00") << "1.00" << 2;
    QTest::newRow("2.0") << "2.0" << 3;
    QTest::newRow("4.0") << "4.0" << 4;
    QTest::newRow("8.0") << "8.0" << 5;
    QTest::newRow("16") << "16" << 6;
    // The short form "1" has to find the same entry as "1.00".
    QTest::newRow("1 as echoed") << "1" << 2;
    // A text outside the series gives 6, the same index as 16, and so does an empty text. The
    // result does not tell a caller whether the factor was known.
    QTest::newRow("0.2 is not in the series") << "0.2" << 6;
    QTest::newRow("empty") << "" << 6;
}

void TestInputReplies::qIndex()
{
    QFETCH(QString, q);
    QFETCH(int, index);
    // qIndex() is static, so no model is needed.
    QCOMPARE(InputZR4K::qIndex(q), index);
}

void TestInputReplies::compressorMeterSwitch()
{
    // No property shows it: stored, no signal.
    InputZR4K model;
    // Attached to the new model before both items, so the check at the end covers switching on and
    // off.
    InputProbe probe(&model);
    // Channel 3 is element 2 of the analog array. The member is read directly, and the OFF item
    // afterwards shows that the switch follows the reply in both directions.
    model.receivedDataAnlgin(QStringLiteral("3/COMP/METER:ON"));
    QVERIFY(model.anlgin[2].comp.grMeter);
    model.receivedDataAnlgin(QStringLiteral("3/COMP/METER:OFF"));
    QVERIFY(!model.anlgin[2].comp.grMeter);
    QVERIFY(probe.raised().isEmpty());
}

QTEST_GUILESS_MAIN(TestInputReplies)
#include "tst_inputreplies.moc"
