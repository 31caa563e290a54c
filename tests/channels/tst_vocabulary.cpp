/*
 * Checks the channel classes' protocol words at two levels: each constant on its own against
 * literal text, then whole slash-separated paths joined from those constants against paths written
 * out in full. The two data functions fill tables, and Qt Test runs the matching test function
 * once per row, so one wrong word is reported by row without hiding the others. The first table
 * catches a changed word, and the second catches a wrong order, nesting level or owner class.
 * Words that are values rather than path parts, such as ON, OFF, MIC or NOR, appear only in the
 * first table. No channel object is created and no device is contacted.
 */
#include "channels/anc.h"
#include "channels/comp.h"
#include "channels/ducking.h"
#include "channels/input.h"
#include "channels/inputaes.h"
#include "channels/inputanalog.h"
#include "channels/inputdante.h"
#include "channels/inputeq.h"
#include "channels/inputusb.h"
#include "channels/limiter.h"
#include "channels/mix.h"
#include "channels/output.h"
#include "channels/outputaes.h"
#include "channels/outputanalog.h"
#include "channels/outputdante.h"
#include "channels/outputeq.h"
#include "channels/sendlevel.h"
#include "channels/testtone.h"
#include "channels/usbout.h"

#include <QtTest>

// Every channel keyword constant against its text, and every kind of channel
// path put together from the constants against the path the unit speaks.
class TestVocabulary : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds these slots through the meta-object and pairs a test with its table by the
    // _data suffix. Renaming constants() without constants_data(), or the reverse, breaks the
    // pairing, and a _data slot is not run as a test of its own.
    void constants_data();
    void constants();
    void paths_data();
    void paths();
};

// Builds one row per constant, with the actual value in the first column and the literal text in
// the second. The rows are grouped by owning class, and the same text often recurs under different
// classes because each class carries its own constant for it.
void TestVocabulary::constants_data()
{
    // The column names must match the variable names used with QFETCH in constants(), and the
    // column order must match the order in which ROW streams its values.
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("expected");
    int count = 0;
// The comma operator bumps the counter before the row is added, so a single ROW both registers and
// counts. #c turns the constant's source text into the row tag, so a failure shows as
// Comp::PARAM_RATIO rather than as a bare word like RATIO, which several classes could share.
// QStringLiteral needs a real string literal, so text must be written inline and not passed as a
// variable. The macro relies on the local variable count and is undefined again at the end of the
// list.
#define ROW(c, text) (++count, QTest::newRow(#c) << (c) << QStringLiteral(text))
    ROW(InputAnalog::PARAM, "ANLGIN");
    ROW(InputAnalog::PARAM_NAME, "NAME");
    ROW(InputAnalog::PARAM_SELECT, "SEL");
    ROW(InputAnalog::PARAM_SELECT_MIC, "MIC");
    ROW(InputAnalog::PARAM_SELECT_LINE, "LINE");
    ROW(InputAnalog::PARAM_GAIN, "GAIN");
    ROW(InputAnalog::PARAM_GAIN_HIGH, "HIGH");
    ROW(InputAnalog::PARAM_GAIN_LOW, "LOW");
    ROW(InputAnalog::PARAM_PAD, "PAD");
    ROW(InputAnalog::PARAM_PAD_ON, "ON");
    ROW(InputAnalog::PARAM_PAD_OFF, "OFF");
    ROW(InputAnalog::PARAM_TRIM, "TRIM");
    ROW(InputAnalog::PARAM_PHANTOM, "PHANT");
    ROW(InputAnalog::PARAM_PHANTOM_ON, "ON");
    ROW(InputAnalog::PARAM_PHANTOM_OFF, "OFF");
    ROW(InputAnalog::PARAM_PHASE, "PHASE");
    ROW(InputAnalog::PARAM_PHASE_NORMAL, "NOR");
    ROW(InputAnalog::PARAM_PHASE_INVERSE, "INV");
    ROW(InputAnalog::PARAM_ALC, "ALC");
    ROW(InputAnalog::PARAM_ALC_ON, "ON");
    ROW(InputAnalog::PARAM_ALC_OFF, "OFF");
    // PRE is not a key directly under the channel. It goes below Input::PARAM_METER, as in
    // ANLGIN/1/METER/PRE, although the two constants come from different classes.
    ROW(InputAnalog::PARAM_PREMETER, "PRE");
    ROW(InputAnalog::PARAM_PREMETER_ON, "ON");
    ROW(InputAnalog::PARAM_PREMETER_OFF, "OFF");
    ROW(InputAnalog::PARAM_MUTE, "MUTE");
    ROW(InputAnalog::PARAM_MUTE_ON, "ON");
    ROW(InputAnalog::PARAM_MUTE_OFF, "OFF");
    ROW(InputAnalog::PARAM_FADER, "FADER");
    ROW(Input::PARAM_METER, "METER");
    ROW(Input::PARAM_SENDMETER, "SEND");
    ROW(Input::PARAM_POSTMETER, "POST");
    ROW(Input::PARAM_POSTMETER_ON, "ON");
    ROW(Input::PARAM_POSTMETER_OFF, "OFF");
    ROW(Comp::PARAM, "COMP");
    ROW(Comp::PARAM_ENABLE, "ENABLE");
    ROW(Comp::PARAM_ENABLE_ON, "ON");
    ROW(Comp::PARAM_ENABLE_OFF, "OFF");
    ROW(Comp::PARAM_THRESHOLD, "THRE");
    ROW(Comp::PARAM_RATIO, "RATIO");
    ROW(Comp::PARAM_GAIN, "GAIN");
    ROW(Comp::PARAM_ATTACK, "ATK");
    ROW(Comp::PARAM_RELEASE, "REL");
    // The compressor's meter uses the same word as the channel's own meter. Only the COMP level in
    // front keeps ANLGIN/2/COMP/METER apart from the ANLGIN/1/METER/... paths.
    ROW(Comp::PARAM_GRMETER, "METER");
    ROW(Comp::PARAM_GRMETER_ON, "ON");
    ROW(Comp::PARAM_GRMETER_OFF, "OFF");
    ROW(InputEq::PARAM, "EQ");
    ROW(InputEq::PARAM_ENABLE, "ENABLE");
    ROW(InputEq::PARAM_ENABLE_ON, "ON");
    ROW(InputEq::PARAM_ENABLE_OFF, "OFF");
    // Some equaliser constants already contain a slash and so cover two path levels. Joining them
    // needs no extra word: ANLGIN, 3, EQ and LO/GAIN are four words but give the five-level path
    // ANLGIN/3/EQ/LO/GAIN.
    ROW(InputEq::PARAM_LOWGAIN, "LO/GAIN");
    ROW(InputEq::PARAM_LOWFREQ, "LO/FREQ");
    ROW(InputEq::PARAM_LOWCUT, "LOWCUT");
    ROW(InputEq::PARAM_LOWCUT_ON, "ON");
    ROW(InputEq::PARAM_LOWCUT_OFF, "OFF");
    // The constants are named by position in the spectrum, but the text numbers the bands: low-mid
    // is band 1 and high-mid is band 2. Swapping the two would still give well-formed paths, only
    // for the wrong band.
    ROW(InputEq::PARAM_LOWMIDGAIN, "1/GAIN");
    ROW(InputEq::PARAM_LOWMIDFREQ, "1/FREQ");
    ROW(InputEq::PARAM_LOWMIDQ, "1/Q");
    ROW(InputEq::PARAM_HIGHMIDGAIN, "2/GAIN");
    ROW(InputEq::PARAM_HIGHMIDFREQ, "2/FREQ");
    ROW(InputEq::PARAM_HIGHMIDQ, "2/Q");
    ROW(InputEq::PARAM_HIGHGAIN, "HI/GAIN");
    ROW(InputEq::PARAM_HIGHFREQ, "HI/FREQ");
    ROW(InputDante::PARAM, "DANTEIN");
    ROW(InputDante::PARAM_NAME, "NAME");
    ROW(InputDante::PARAM_METER, "METER");
    ROW(InputDante::PARAM_METER_ON, "ON");
    ROW(InputDante::PARAM_METER_OFF, "OFF");
    ROW(InputAes::PARAM, "AESIN");
    ROW(InputAes::PARAM_NAME, "NAME");
    ROW(InputAes::PARAM_FADER, "FADER");
    ROW(InputAes::PARAM_MUTE, "MUTE");
    ROW(InputAes::PARAM_MUTE_ON, "ON");
    ROW(InputAes::PARAM_MUTE_OFF, "OFF");
    ROW(InputAes::PARAM_METER, "METER");
    ROW(InputAes::PARAM_METER_ON, "ON");
    ROW(InputAes::PARAM_METER_OFF, "OFF");
    ROW(InputUsb::PARAM, "USBIN");
    ROW(Mix::PARAM, "MIX");
    ROW(Mix::PARAM_NAME, "NAME");
    ROW(UsbOut::PARAM, "USBOUT");
    ROW(UsbOut::PARAM_MUTE, "MUTE");
    ROW(UsbOut::PARAM_MUTE_ON, "ON");
    ROW(UsbOut::PARAM_MUTE_OFF, "OFF");
    ROW(UsbOut::PARAM_FADER, "FADER");
    ROW(UsbOut::PARAM_METER, "METER");
    ROW(UsbOut::PARAM_METER_ON, "ON");
    ROW(UsbOut::PARAM_METER_OFF, "OFF");
    // SendLevel contributes no head word of its own. Its MUTE and FADER follow the index of a
    // source input inside a bus path, as in MIX/1/ANLGIN/3/FADER.
    ROW(SendLevel::PARAM_MUTE, "MUTE");
    ROW(SendLevel::PARAM_MUTE_ON, "ON");
    ROW(SendLevel::PARAM_MUTE_OFF, "OFF");
    ROW(SendLevel::PARAM_FADER, "FADER");
    ROW(Ducking::PARAM, "DUCK");
    ROW(Ducking::PARAM_ENABLE, "ENABLE");
    ROW(Ducking::PARAM_ENABLE_ON, "ON");
    ROW(Ducking::PARAM_ENABLE_OFF, "OFF");
    ROW(Ducking::PARAM_SRC, "SRC");
    ROW(Ducking::PARAM_THRESHOLD, "THRE");
    // Ducking spells attack ATT, while Comp and Limiter spell it ATK. The difference is part of
    // the expected text, so these constants cannot be merged into one shared word.
    ROW(Ducking::PARAM_ATTACK, "ATT");
    ROW(Ducking::PARAM_RELEASE, "REL");
    ROW(Anc::PARAM, "ANC");
    ROW(Anc::PARAM_ENABLE, "ENABLE");
    ROW(Anc::PARAM_ENABLE_ON, "ON");
    ROW(Anc::PARAM_ENABLE_OFF, "OFF");
    ROW(Anc::PARAM_SRC, "SRC");
    ROW(Anc::PARAM_THRESHOLD, "THRE");
    ROW(Anc::PARAM_GAP, "GAP");
    // TIME and THRE each occur twice in this class, once below GAP and once directly below ANC.
    // The GAP level alone separates MIX/2/ANC/GAP/TIME from MIX/2/ANC/TIME.
    ROW(Anc::PARAM_GAP_TIME, "TIME");
    ROW(Anc::PARAM_GAP_THRESHOLD, "THRE");
    ROW(Anc::PARAM_MAXGAIN, "MAXGAIN");
    ROW(Anc::PARAM_MINGAIN, "MINGAIN");
    ROW(Anc::PARAM_RATIO, "RATIO");
    ROW(Anc::PARAM_TIME, "TIME");
    ROW(OutputAnalog::PARAM, "ANLGOUT");
    ROW(OutputAnalog::PARAM_NAME, "NAME");
    ROW(OutputAnalog::PARAM_ROUTING, "ROUTING");
    ROW(OutputAnalog::PARAM_PHASE, "PHASE");
    ROW(OutputAnalog::PARAM_PHASE_NORMAL, "NOR");
    ROW(OutputAnalog::PARAM_PHASE_INVERSE, "INV");
    ROW(OutputAnalog::PARAM_DELAY, "DELAY");
    ROW(OutputAnalog::PARAM_DELAYENABLE, "ENABLE");
    ROW(OutputAnalog::PARAM_DELAYENABLE_ON, "ON");
    ROW(OutputAnalog::PARAM_DELAYENABLE_OFF, "OFF");
    ROW(OutputAnalog::PARAM_DELAYTIME, "TIME");
    // The same text as TestTone::PARAM, used differently: here it is the last word of a per-output
    // path, there it is the first word of the generator's paths.
    ROW(OutputAnalog::PARAM_TESTTONEENABLE, "TESTTONE");
    ROW(OutputAnalog::PARAM_TESTTONEENABLE_ON, "ON");
    ROW(OutputAnalog::PARAM_TESTTONEENABLE_OFF, "OFF");
    ROW(Output::PARAM_MUTE, "MUTE");
    ROW(Output::PARAM_MUTE_ON, "ON");
    ROW(Output::PARAM_MUTE_OFF, "OFF");
    ROW(Output::PARAM_FADER, "FADER");
    ROW(Output::PARAM_METER, "METER");
    ROW(Output::PARAM_METER_ON, "ON");
    ROW(Output::PARAM_METER_OFF, "OFF");
    ROW(OutputEq::PARAM, "EQ");
    ROW(OutputEq::PARAM_ENABLE, "ENABLE");
    ROW(OutputEq::PARAM_ENABLE_ON, "ON");
    ROW(OutputEq::PARAM_ENABLE_OFF, "OFF");
    ROW(OutputEq::PARAM_LOWGAIN, "LO/GAIN");
    ROW(OutputEq::PARAM_LOWFREQ, "LO/FREQ");
    ROW(OutputEq::PARAM_LOWCUT, "LOWCUT");
    ROW(OutputEq::PARAM_LOWCUT_ON, "ON");
    ROW(OutputEq::PARAM_LOWCUT_OFF, "OFF");
    ROW(OutputEq::PARAM_GAIN1, "1/GAIN");
    ROW(OutputEq::PARAM_FREQ1, "1/FREQ");
    ROW(OutputEq::PARAM_Q1, "1/Q");
    ROW(OutputEq::PARAM_GAIN2, "2/GAIN");
    ROW(OutputEq::PARAM_FREQ2, "2/FREQ");
    ROW(OutputEq::PARAM_Q2, "2/Q");
    ROW(OutputEq::PARAM_GAIN3, "3/GAIN");
    ROW(OutputEq::PARAM_FREQ3, "3/FREQ");
    ROW(OutputEq::PARAM_Q3, "3/Q");
    ROW(OutputEq::PARAM_GAIN4, "4/GAIN");
    ROW(OutputEq::PARAM_FREQ4, "4/FREQ");
    ROW(OutputEq::PARAM_Q4, "4/Q");
    ROW(OutputEq::PARAM_GAIN5, "5/GAIN");
    ROW(OutputEq::PARAM_FREQ5, "5/FREQ");
    ROW(OutputEq::PARAM_Q5, "5/Q");
    ROW(OutputEq::PARAM_GAIN6, "6/GAIN");
    ROW(OutputEq::PARAM_FREQ6, "6/FREQ");
    ROW(OutputEq::PARAM_Q6, "6/Q");
    ROW(OutputEq::PARAM_GAIN7, "7/GAIN");
    ROW(OutputEq::PARAM_FREQ7, "7/FREQ");
    ROW(OutputEq::PARAM_Q7, "7/Q");
    ROW(OutputEq::PARAM_GAIN8, "8/GAIN");
    ROW(OutputEq::PARAM_FREQ8, "8/FREQ");
    ROW(OutputEq::PARAM_Q8, "8/Q");
    ROW(OutputEq::PARAM_HIGHGAIN, "HI/GAIN");
    ROW(OutputEq::PARAM_HIGHFREQ, "HI/FREQ");
    ROW(OutputEq::PARAM_HIGHCUT, "HIGHCUT");
    ROW(OutputEq::PARAM_HIGHCUT_ON, "ON");
    ROW(OutputEq::PARAM_HIGHCUT_OFF, "OFF");
    ROW(Limiter::PARAM, "LIMIT");
    ROW(Limiter::PARAM_ENABLE, "ENABLE");
    ROW(Limiter::PARAM_ENABLE_ON, "ON");
    ROW(Limiter::PARAM_ENABLE_OFF, "OFF");
    ROW(Limiter::PARAM_THRESHOLD, "THRE");
    ROW(Limiter::PARAM_ATTACK, "ATK");
    ROW(Limiter::PARAM_RELEASE, "REL");
    // PARAM_INDICATOR and PARAM_METER hold the same text, and the ON and OFF values are named
    // after the first. The path table builds ANLGOUT/4/LIMIT/METER from PARAM_METER, so a change
    // to PARAM_INDICATOR alone would show up only in this table.
    ROW(Limiter::PARAM_INDICATOR, "METER");
    ROW(Limiter::PARAM_INDICATOR_ON, "ON");
    ROW(Limiter::PARAM_INDICATOR_OFF, "OFF");
    ROW(Limiter::PARAM_METER, "METER");
    ROW(OutputDante::PARAM, "DANTEOUT");
    ROW(OutputDante::PARAM_NAME, "NAME");
    ROW(OutputDante::PARAM_ROUTING, "ROUTING");
    ROW(OutputAes::PARAM, "AESOUT");
    ROW(OutputAes::PARAM_NAME, "NAME");
    ROW(OutputAes::PARAM_FADER, "FADER");
    ROW(OutputAes::PARAM_MUTE, "MUTE");
    ROW(OutputAes::PARAM_MUTE_ON, "ON");
    ROW(OutputAes::PARAM_MUTE_OFF, "OFF");
    ROW(OutputAes::PARAM_METER, "METER");
    ROW(OutputAes::PARAM_METER_ON, "ON");
    ROW(OutputAes::PARAM_METER_OFF, "OFF");
    ROW(TestTone::PARAM, "TESTTONE");
    ROW(TestTone::PARAM_ENABLE, "ENABLE");
    ROW(TestTone::PARAM_ENABLE_ON, "ON");
    ROW(TestTone::PARAM_ENABLE_OFF, "OFF");
    ROW(TestTone::PARAM_PATTERN, "PATT");
    // The constant's name and its text differ here, as they do for PARAM_VOLUME and GAIN. The text
    // is what goes into a path, so searching the code for FREQ or GAIN will not lead to these
    // names by itself.
    ROW(TestTone::PARAM_SAMPLE, "FREQ");
    ROW(TestTone::PARAM_VOLUME, "GAIN");
#undef ROW
    // Guards the table against rows lost or added by accident: dropping one ROW gives 200 and
    // fails here. A constant added to a class is not detected by itself; it needs its own ROW, and
    // this number must then go up by one.
    QCOMPARE(count, 201);
}

// Runs once for each row of constants_data(). The comparison is exact, so case and stray spaces
// count.
void TestVocabulary::constants()
{
    QFETCH(QString, constant);
    QFETCH(QString, expected);
    QCOMPARE(constant, expected);
}

// Puts one slash between neighbouring words and none at either end, so path({ "MIX", "3", "NAME"
// }) gives MIX/3/NAME. Words are used as they are: one that holds a slash adds a level, and an
// empty one would leave two slashes in a row.
static QString path(std::initializer_list<QString> words)
{
    return QStringList(words).join(QLatin1Char('/'));
}

// Builds one row per path. The channel numbers are plain text picked as samples, and nothing here
// checks them against how many channels exist. Many paths mix constants from several classes, so
// the rows also record which class supplies each level.
void TestVocabulary::paths_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    // Takes the expected path first so that the calls read as a list of paths, then streams the
    // values in column order, built before expected. The expected path doubles as the row tag, so
    // each path should be listed once, and a single row can be run by its tag, as in
    // paths:MIX/3/NAME. fromLatin1 is used because the text arrives as a pointer, which
    // QStringLiteral cannot take.
    auto row = [](const char *expected, const QString &built) {
        QTest::newRow(expected) << built << QString::fromLatin1(expected);
    };
    const QString n1 = QStringLiteral("1"), n2 = QStringLiteral("2"), n3 = QStringLiteral("3"),
                  n4 = QStringLiteral("4");

    // Analog input keys, meters and the two blocks.
    const QString ai = InputAnalog::PARAM;
    row("ANLGIN/2/NAME", path({ ai, n2, InputAnalog::PARAM_NAME }));
    row("ANLGIN/2/SEL", path({ ai, n2, InputAnalog::PARAM_SELECT }));
    row("ANLGIN/2/GAIN", path({ ai, n2, InputAnalog::PARAM_GAIN }));
    row("ANLGIN/2/PAD", path({ ai, n2, InputAnalog::PARAM_PAD }));
    row("ANLGIN/2/TRIM", path({ ai, n2, InputAnalog::PARAM_TRIM }));
    row("ANLGIN/2/PHANT", path({ ai, n2, InputAnalog::PARAM_PHANTOM }));
    row("ANLGIN/2/PHASE", path({ ai, n2, InputAnalog::PARAM_PHASE }));
    row("ANLGIN/2/ALC", path({ ai, n2, InputAnalog::PARAM_ALC }));
    row("ANLGIN/2/MUTE", path({ ai, n2, InputAnalog::PARAM_MUTE }));
    row("ANLGIN/2/FADER", path({ ai, n2, InputAnalog::PARAM_FADER }));
    // The input meters have one more level than the other keys: METER and then the metering point.
    // METER, POST and SEND come from Input, while PRE comes from InputAnalog.
    row("ANLGIN/1/METER/PRE", path({ ai, n1, Input::PARAM_METER, InputAnalog::PARAM_PREMETER }));
    row("ANLGIN/1/METER/POST", path({ ai, n1, Input::PARAM_METER, Input::PARAM_POSTMETER }));
    row("ANLGIN/1/METER/SEND", path({ ai, n1, Input::PARAM_METER, Input::PARAM_SENDMETER }));
    row("ANLGIN/2/COMP/ENABLE", path({ ai, n2, Comp::PARAM, Comp::PARAM_ENABLE }));
    row("ANLGIN/2/COMP/THRE", path({ ai, n2, Comp::PARAM, Comp::PARAM_THRESHOLD }));
    row("ANLGIN/2/COMP/RATIO", path({ ai, n2, Comp::PARAM, Comp::PARAM_RATIO }));
    row("ANLGIN/2/COMP/GAIN", path({ ai, n2, Comp::PARAM, Comp::PARAM_GAIN }));
    row("ANLGIN/2/COMP/ATK", path({ ai, n2, Comp::PARAM, Comp::PARAM_ATTACK }));
    row("ANLGIN/2/COMP/REL", path({ ai, n2, Comp::PARAM, Comp::PARAM_RELEASE }));
    row("ANLGIN/2/COMP/METER", path({ ai, n2, Comp::PARAM, Comp::PARAM_GRMETER }));
    row("ANLGIN/3/EQ/ENABLE", path({ ai, n3, InputEq::PARAM, InputEq::PARAM_ENABLE }));
    row("ANLGIN/3/EQ/LO/GAIN", path({ ai, n3, InputEq::PARAM, InputEq::PARAM_LOWGAIN }));
    row("ANLGIN/3/EQ/LO/FREQ", path({ ai, n3, InputEq::PARAM, InputEq::PARAM_LOWFREQ }));
    row("ANLGIN/3/EQ/LOWCUT", path({ ai, n3, InputEq::PARAM, InputEq::PARAM_LOWCUT }));
    row("ANLGIN/3/EQ/1/GAIN", path({ ai, n3, InputEq::PARAM, InputEq::PARAM_LOWMIDGAIN }));
    row("ANLGIN/3/EQ/1/FREQ", path({ ai, n3, InputEq::PARAM, InputEq::PARAM_LOWMIDFREQ }));
    row("ANLGIN/3/EQ/1/Q", path({ ai, n3, InputEq::PARAM, InputEq::PARAM_LOWMIDQ }));
    row("ANLGIN/3/EQ/2/GAIN", path({ ai, n3, InputEq::PARAM, InputEq::PARAM_HIGHMIDGAIN }));
    row("ANLGIN/3/EQ/2/FREQ", path({ ai, n3, InputEq::PARAM, InputEq::PARAM_HIGHMIDFREQ }));
    row("ANLGIN/3/EQ/2/Q", path({ ai, n3, InputEq::PARAM, InputEq::PARAM_HIGHMIDQ }));
    row("ANLGIN/3/EQ/HI/GAIN", path({ ai, n3, InputEq::PARAM, InputEq::PARAM_HIGHGAIN }));
    row("ANLGIN/3/EQ/HI/FREQ", path({ ai, n3, InputEq::PARAM, InputEq::PARAM_HIGHFREQ }));

    // Dante, AES and USB inputs.
    row("DANTEIN/4/NAME", path({ InputDante::PARAM, n4, InputDante::PARAM_NAME }));
    // The Dante and AES input meters end at METER with no metering point after it, and use their
    // own class's constant instead of Input's.
    row("DANTEIN/4/METER", path({ InputDante::PARAM, n4, InputDante::PARAM_METER }));
    row("AESIN/1/NAME", path({ InputAes::PARAM, n1, InputAes::PARAM_NAME }));
    row("AESIN/1/FADER", path({ InputAes::PARAM, n1, InputAes::PARAM_FADER }));
    row("AESIN/1/MUTE", path({ InputAes::PARAM, n1, InputAes::PARAM_MUTE }));
    row("AESIN/1/METER", path({ InputAes::PARAM, n1, InputAes::PARAM_METER }));
    // InputUsb supplies only the head word here; the two meter words are the shared ones from
    // Input, giving the same shape as the analog input's post meter.
    row("USBIN/1/METER/POST",
        path({ InputUsb::PARAM, n1, Input::PARAM_METER, Input::PARAM_POSTMETER }));

    // Mix buses with their sends and blocks.
    const QString mx = Mix::PARAM;
    row("MIX/3/NAME", path({ mx, n3, Mix::PARAM_NAME }));
    // The mix bus's own mute, fader and meter are built from UsbOut's constants, so editing those
    // words for the USB output changes the mix paths too.
    row("MIX/3/MUTE", path({ mx, n3, UsbOut::PARAM_MUTE }));
    row("MIX/3/FADER", path({ mx, n3, UsbOut::PARAM_FADER }));
    row("MIX/3/METER", path({ mx, n3, UsbOut::PARAM_METER }));
    // A send path carries two numbers: the bus first, then the source input. MIX/1/ANLGIN/3/FADER
    // is the level of analog input 3 in mix 1, and swapping the numbers would give an equally
    // well-formed path to a different send.
    row("MIX/1/ANLGIN/3/FADER", path({ mx, n1, InputAnalog::PARAM, n3, SendLevel::PARAM_FADER }));
    row("MIX/1/ANLGIN/3/MUTE", path({ mx, n1, InputAnalog::PARAM, n3, SendLevel::PARAM_MUTE }));
    row("MIX/4/DANTEIN/2/MUTE", path({ mx, n4, InputDante::PARAM, n2, SendLevel::PARAM_MUTE }));
    row("MIX/4/DANTEIN/2/FADER", path({ mx, n4, InputDante::PARAM, n2, SendLevel::PARAM_FADER }));
    row("MIX/1/DUCK/ENABLE", path({ mx, n1, Ducking::PARAM, Ducking::PARAM_ENABLE }));
    row("MIX/1/DUCK/SRC", path({ mx, n1, Ducking::PARAM, Ducking::PARAM_SRC }));
    row("MIX/1/DUCK/THRE", path({ mx, n1, Ducking::PARAM, Ducking::PARAM_THRESHOLD }));
    row("MIX/1/DUCK/ATT", path({ mx, n1, Ducking::PARAM, Ducking::PARAM_ATTACK }));
    row("MIX/1/DUCK/REL", path({ mx, n1, Ducking::PARAM, Ducking::PARAM_RELEASE }));
    row("MIX/2/ANC/ENABLE", path({ mx, n2, Anc::PARAM, Anc::PARAM_ENABLE }));
    row("MIX/2/ANC/SRC", path({ mx, n2, Anc::PARAM, Anc::PARAM_SRC }));
    row("MIX/2/ANC/THRE", path({ mx, n2, Anc::PARAM, Anc::PARAM_THRESHOLD }));
    row("MIX/2/ANC/GAP/TIME", path({ mx, n2, Anc::PARAM, Anc::PARAM_GAP, Anc::PARAM_GAP_TIME }));
    row("MIX/2/ANC/GAP/THRE",
        path({ mx, n2, Anc::PARAM, Anc::PARAM_GAP, Anc::PARAM_GAP_THRESHOLD }));
    row("MIX/2/ANC/MAXGAIN", path({ mx, n2, Anc::PARAM, Anc::PARAM_MAXGAIN }));
    row("MIX/2/ANC/MINGAIN", path({ mx, n2, Anc::PARAM, Anc::PARAM_MINGAIN }));
    row("MIX/2/ANC/RATIO", path({ mx, n2, Anc::PARAM, Anc::PARAM_RATIO }));
    row("MIX/2/ANC/TIME", path({ mx, n2, Anc::PARAM, Anc::PARAM_TIME }));
    // Sends into the USB output have the same shape as mix sends, with USBOUT as the bus word, and
    // reuse the SendLevel constants.
    row("USBOUT/1/ANLGIN/2/MUTE",
        path({ UsbOut::PARAM, n1, InputAnalog::PARAM, n2, SendLevel::PARAM_MUTE }));
    row("USBOUT/1/USBIN/2/MUTE",
        path({ UsbOut::PARAM, n1, InputUsb::PARAM, n2, SendLevel::PARAM_MUTE }));

    // Analog outputs with their equaliser and limiter.
    const QString ao = OutputAnalog::PARAM;
    row("ANLGOUT/2/NAME", path({ ao, n2, OutputAnalog::PARAM_NAME }));
    row("ANLGOUT/2/ROUTING", path({ ao, n2, OutputAnalog::PARAM_ROUTING }));
    row("ANLGOUT/2/PHASE", path({ ao, n2, OutputAnalog::PARAM_PHASE }));
    // Delay is a level of its own with two keys below it, so PARAM_DELAY must come before
    // PARAM_DELAYENABLE. Without it the path would shrink to ANLGOUT/2/ENABLE.
    row("ANLGOUT/2/DELAY/ENABLE",
        path({ ao, n2, OutputAnalog::PARAM_DELAY, OutputAnalog::PARAM_DELAYENABLE }));
    row("ANLGOUT/2/DELAY/TIME",
        path({ ao, n2, OutputAnalog::PARAM_DELAY, OutputAnalog::PARAM_DELAYTIME }));
    row("ANLGOUT/2/TESTTONE", path({ ao, n2, OutputAnalog::PARAM_TESTTONEENABLE }));
    // Mute, fader and meter come from Output rather than OutputAnalog, but sit directly under the
    // channel number like the keys above.
    row("ANLGOUT/2/MUTE", path({ ao, n2, Output::PARAM_MUTE }));
    row("ANLGOUT/2/FADER", path({ ao, n2, Output::PARAM_FADER }));
    row("ANLGOUT/2/METER", path({ ao, n2, Output::PARAM_METER }));
    row("ANLGOUT/1/EQ/ENABLE", path({ ao, n1, OutputEq::PARAM, OutputEq::PARAM_ENABLE }));
    row("ANLGOUT/1/EQ/LO/GAIN", path({ ao, n1, OutputEq::PARAM, OutputEq::PARAM_LOWGAIN }));
    row("ANLGOUT/1/EQ/LO/FREQ", path({ ao, n1, OutputEq::PARAM, OutputEq::PARAM_LOWFREQ }));
    row("ANLGOUT/1/EQ/LOWCUT", path({ ao, n1, OutputEq::PARAM, OutputEq::PARAM_LOWCUT }));
    // Holds pointers to the constants, so the loop below reads the strings themselves without
    // copying them into the table. Rows are bands 1 to 8 and columns are gain, frequency and Q;
    // bandPaths must keep exactly the same layout, because the two are matched by index alone.
    const QString *bandKeys[8][3] = {
        { &OutputEq::PARAM_GAIN1, &OutputEq::PARAM_FREQ1, &OutputEq::PARAM_Q1 },
        { &OutputEq::PARAM_GAIN2, &OutputEq::PARAM_FREQ2, &OutputEq::PARAM_Q2 },
        { &OutputEq::PARAM_GAIN3, &OutputEq::PARAM_FREQ3, &OutputEq::PARAM_Q3 },
        { &OutputEq::PARAM_GAIN4, &OutputEq::PARAM_FREQ4, &OutputEq::PARAM_Q4 },
        { &OutputEq::PARAM_GAIN5, &OutputEq::PARAM_FREQ5, &OutputEq::PARAM_Q5 },
        { &OutputEq::PARAM_GAIN6, &OutputEq::PARAM_FREQ6, &OutputEq::PARAM_Q6 },
        { &OutputEq::PARAM_GAIN7, &OutputEq::PARAM_FREQ7, &OutputEq::PARAM_Q7 },
        { &OutputEq::PARAM_GAIN8, &OutputEq::PARAM_FREQ8, &OutputEq::PARAM_Q8 },
    };
    // The paths are written out rather than generated from the band number, so a misplaced pointer
    // in bandKeys shows up as a mismatch instead of being repeated on both sides.
    static const char *bandPaths[8][3] = {
        { "ANLGOUT/1/EQ/1/GAIN", "ANLGOUT/1/EQ/1/FREQ", "ANLGOUT/1/EQ/1/Q" },
        { "ANLGOUT/1/EQ/2/GAIN", "ANLGOUT/1/EQ/2/FREQ", "ANLGOUT/1/EQ/2/Q" },
        { "ANLGOUT/1/EQ/3/GAIN", "ANLGOUT/1/EQ/3/FREQ", "ANLGOUT/1/EQ/3/Q" },
        { "ANLGOUT/1/EQ/4/GAIN", "ANLGOUT/1/EQ/4/FREQ", "ANLGOUT/1/EQ/4/Q" },
        { "ANLGOUT/1/EQ/5/GAIN", "ANLGOUT/1/EQ/5/FREQ", "ANLGOUT/1/EQ/5/Q" },
        { "ANLGOUT/1/EQ/6/GAIN", "ANLGOUT/1/EQ/6/FREQ", "ANLGOUT/1/EQ/6/Q" },
        { "ANLGOUT/1/EQ/7/GAIN", "ANLGOUT/1/EQ/7/FREQ", "ANLGOUT/1/EQ/7/Q" },
        { "ANLGOUT/1/EQ/8/GAIN", "ANLGOUT/1/EQ/8/FREQ", "ANLGOUT/1/EQ/8/Q" },
    };
    // Adds 24 rows, three for each of the eight bands. With b = 1 and k = 2 the key is PARAM_Q2,
    // whose text 2/Q already includes the band number, and the result is compared with
    // ANLGOUT/1/EQ/2/Q. No band word is added here, as that would repeat the number.
    for (int b = 0; b < 8; ++b) {
        for (int k = 0; k < 3; ++k)
            row(bandPaths[b][k], path({ ao, n1, OutputEq::PARAM, *bandKeys[b][k] }));
    }
    row("ANLGOUT/1/EQ/HI/GAIN", path({ ao, n1, OutputEq::PARAM, OutputEq::PARAM_HIGHGAIN }));
    row("ANLGOUT/1/EQ/HI/FREQ", path({ ao, n1, OutputEq::PARAM, OutputEq::PARAM_HIGHFREQ }));
    row("ANLGOUT/1/EQ/HIGHCUT", path({ ao, n1, OutputEq::PARAM, OutputEq::PARAM_HIGHCUT }));
    row("ANLGOUT/4/LIMIT/ENABLE", path({ ao, n4, Limiter::PARAM, Limiter::PARAM_ENABLE }));
    row("ANLGOUT/4/LIMIT/THRE", path({ ao, n4, Limiter::PARAM, Limiter::PARAM_THRESHOLD }));
    row("ANLGOUT/4/LIMIT/ATK", path({ ao, n4, Limiter::PARAM, Limiter::PARAM_ATTACK }));
    row("ANLGOUT/4/LIMIT/REL", path({ ao, n4, Limiter::PARAM, Limiter::PARAM_RELEASE }));
    row("ANLGOUT/4/LIMIT/METER", path({ ao, n4, Limiter::PARAM, Limiter::PARAM_METER }));

    // Dante and AES outputs, and the unit-wide test-tone generator.
    row("DANTEOUT/1/NAME", path({ OutputDante::PARAM, n1, OutputDante::PARAM_NAME }));
    row("DANTEOUT/1/ROUTING", path({ OutputDante::PARAM, n1, OutputDante::PARAM_ROUTING }));
    row("AESOUT/4/NAME", path({ OutputAes::PARAM, n4, OutputAes::PARAM_NAME }));
    row("AESOUT/4/FADER", path({ OutputAes::PARAM, n4, OutputAes::PARAM_FADER }));
    row("AESOUT/4/MUTE", path({ OutputAes::PARAM, n4, OutputAes::PARAM_MUTE }));
    row("AESOUT/4/METER", path({ OutputAes::PARAM, n4, OutputAes::PARAM_METER }));
    // The generator's paths have no channel number: the key follows the head word directly, unlike
    // ANLGOUT/2/TESTTONE, which belongs to one output.
    row("TESTTONE/ENABLE", path({ TestTone::PARAM, TestTone::PARAM_ENABLE }));
    row("TESTTONE/PATT", path({ TestTone::PARAM, TestTone::PARAM_PATTERN }));
}

// Runs once for each row of paths_data(). The joining has already happened there, so only the
// finished strings are compared, with the built path as the actual value.
void TestVocabulary::paths()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

// Supplies main() with a QCoreApplication, so the test runs without a display. The .moc include
// after it is needed because the Q_OBJECT class is defined in a source file and not a header; its
// name must follow this file's base name.
QTEST_GUILESS_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
