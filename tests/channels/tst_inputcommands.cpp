/*
 * Calls the setters of an input model whose connection records the text it is handed, and compares
 * that record with the expected commands. Each table row holds reports to feed in first, the call
 * to make and the texts that should go out; an empty list means nothing may be sent. setters()
 * plays one row and also checks that the model's state is the same before and after the call.
 * withoutConnection() leaves the connection unset and finds the methods through the meta-object,
 * so it depends on their number and on their declaration order.
 */
#include "channels/inputzr4k.h"
#include "inputprobe.h"
#include "support/recordingprotocol.h"

#include <QtTest>

#include <functional>

using Call = std::function<void(InputZR4K &)>;
// The table stores its cells by meta type, so a column of callables does not compile without this.
Q_DECLARE_METATYPE(Call)

// The input model's setters: the text each hands to the connection for a
// call, and that none of them changes the model.
class TestInputCommands : public QObject {
    Q_OBJECT
private slots:
    void setters_data();
    void setters();
    void withoutConnection();
};

// Spelling characters as UTF-8 bytes keeps the byte counts of the name rows visible and
// independent of the encoding of the source file.
static QString utf8(const char *s)
{
    return QString::fromUtf8(s);
}

void TestInputCommands::setters_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<Call>("call");
    QTest::addColumn<QStringList>("handed");

    // Serves both as "no earlier reports" and as "nothing sent", depending on its place in the
    // row.
    const QStringList none;
    // The typed parameters turn a braced list into a QStringList and a lambda into a Call.
    // Streamed straight into the row, neither would have the column's type.
    auto row = [](const char *name, const QStringList &before, Call call,
                   const QStringList &handed) { QTest::newRow(name) << before << call << handed; };

    // Switches: the set word for true, the clear word for false.
    row("mute", none, [](InputZR4K &m) { m.setAnlginMute(1, true); }, { "SET:ANLGIN/2/MUTE:ON" });
    // Indexes count from 0 and paths from 1, so index 0 gives ANLGIN/1.
    row("mute off", none, [](InputZR4K &m) { m.setAnlginMute(0, false); },
        { "SET:ANLGIN/1/MUTE:OFF" });
    // Not every switch speaks ON and OFF: this one says MIC or LINE, gain says HIGH or LOW, and
    // phase says INV or NOR.
    row("select line", none, [](InputZR4K &m) { m.setAnlginSel(0, false); },
        { "SET:ANLGIN/1/SEL:LINE" });
    row("select mic", none, [](InputZR4K &m) { m.setAnlginSel(0, true); },
        { "SET:ANLGIN/1/SEL:MIC" });
    row("gain high", none, [](InputZR4K &m) { m.setAnlginGain(3, true); },
        { "SET:ANLGIN/4/GAIN:HIGH" });
    row("gain low", none, [](InputZR4K &m) { m.setAnlginGain(3, false); },
        { "SET:ANLGIN/4/GAIN:LOW" });
    row("pad", none, [](InputZR4K &m) { m.setAnlginPad(1, false); }, { "SET:ANLGIN/2/PAD:OFF" });
    row("phantom", none, [](InputZR4K &m) { m.setAnlginPhantom(2, true); },
        { "SET:ANLGIN/3/PHANT:ON" });
    row("phase inverted", none, [](InputZR4K &m) { m.setAnlginPhase(2, true); },
        { "SET:ANLGIN/3/PHASE:INV" });
    row("phase normal", none, [](InputZR4K &m) { m.setAnlginPhase(2, false); },
        { "SET:ANLGIN/3/PHASE:NOR" });
    row("alc", none, [](InputZR4K &m) { m.setAnlginAlc(3, true); }, { "SET:ANLGIN/4/ALC:ON" });
    row("comp enable", none, [](InputZR4K &m) { m.setAnlginCompEnable(0, true); },
        { "SET:ANLGIN/1/COMP/ENABLE:ON" });
    row("comp meter", none, [](InputZR4K &m) { m.setAnlginCompMeter(1, false); },
        { "SET:ANLGIN/2/COMP/METER:OFF" });
    row("eq enable", none, [](InputZR4K &m) { m.setAnlginEqEnable(2, true); },
        { "SET:ANLGIN/3/EQ/ENABLE:ON" });
    row("eq lowcut", none, [](InputZR4K &m) { m.setAnlginEqLowcut(3, false); },
        { "SET:ANLGIN/4/EQ/LOWCUT:OFF" });
    row("pre meter", none, [](InputZR4K &m) { m.setAnlginPreMeter(0, true); },
        { "SET:ANLGIN/1/METER/PRE:ON" });
    row("post meter", none, [](InputZR4K &m) { m.setAnlginPostMeter(1, true); },
        { "SET:ANLGIN/2/METER/POST:ON" });
    row("send meter", none, [](InputZR4K &m) { m.setAnlginSendMeter(2, false); },
        { "SET:ANLGIN/3/METER/SEND:OFF" });
    row("dante meter", none, [](InputZR4K &m) { m.setDanteinMeter(3, true); },
        { "SET:DANTEIN/4/METER:ON" });
    row("aes meter", none, [](InputZR4K &m) { m.setAesinMeter(0, false); },
        { "SET:AESIN/1/METER:OFF" });
    row("aes mute", none, [](InputZR4K &m) { m.setAesinMute(1, true); }, { "SET:AESIN/2/MUTE:ON" });
    // Indexes outside the records are sent as the number they give.
    row("mute index 4", none, [](InputZR4K &m) { m.setAnlginMute(4, true); },
        { "SET:ANLGIN/5/MUTE:ON" });
    // INT_MAX + 1 is 2147483648, which does not fit a signed 32-bit int, so the path number has to
    // be formed in an unsigned or wider type.
    row("mute largest index", none, [](InputZR4K &m) { m.setAnlginMute(INT_MAX, true); },
        { "SET:ANLGIN/2147483648/MUTE:ON" });

    // Texts appended unchanged.
    row("comp threshold", none, [](InputZR4K &m) { m.setAnlginCompThreshold(0, -20); },
        { "SET:ANLGIN/1/COMP/THRE:-20" });
    // "1" is already the default ratio, yet it is sent: this setter does not compare with the
    // record, while attack and release below do.
    row("comp ratio same as stored", none, [](InputZR4K &m) { m.setAnlginCompRatio(0, "1"); },
        { "SET:ANLGIN/1/COMP/RATIO:1" });
    row("comp gain", none, [](InputZR4K &m) { m.setAnlginCompGain(1, "3"); },
        { "SET:ANLGIN/2/COMP/GAIN:3" });
    row("comp attack", none, [](InputZR4K &m) { m.setAnlginCompAttack(2, "5"); },
        { "SET:ANLGIN/3/COMP/ATK:5" });
    // The record starts with an attack of "2", so asking for the same text sends nothing.
    row(
        "comp attack default", none, [](InputZR4K &m) { m.setAnlginCompAttack(0, "2"); }, none);
    // The compare is made with the last reported value and not with the default: after a report of
    // 30, it is "30" that is skipped.
    row(
        "comp attack stored", { "ANLGIN/1/COMP/ATK:30" },
        [](InputZR4K &m) { m.setAnlginCompAttack(0, "30"); }, none);
    row("comp release", none, [](InputZR4K &m) { m.setAnlginCompRelease(3, "200"); },
        { "SET:ANLGIN/4/COMP/REL:200" });
    row(
        "comp release default", none, [](InputZR4K &m) { m.setAnlginCompRelease(0, "10"); }, none);
    row("eq low gain", none, [](InputZR4K &m) { m.setAnlginEqLowGain(0, "-3"); },
        { "SET:ANLGIN/1/EQ/LO/GAIN:-3" });
    row("eq low freq", none, [](InputZR4K &m) { m.setAnlginEqLowFreq(0, "100"); },
        { "SET:ANLGIN/1/EQ/LO/FREQ:100" });
    row("eq low-mid gain", none, [](InputZR4K &m) { m.setAnlginEqLowMidGain(1, "2"); },
        { "SET:ANLGIN/2/EQ/1/GAIN:2" });
    row("eq low-mid freq", none, [](InputZR4K &m) { m.setAnlginEqLowMidFreq(1, "400"); },
        { "SET:ANLGIN/2/EQ/1/FREQ:400" });
    // The text goes out as given, so a fraction such as 0.25 is not rounded.
    row("eq low-mid q text", none, [](InputZR4K &m) { m.setAnlginEqLowMidQ(0, "0.25"); },
        { "SET:ANLGIN/1/EQ/1/Q:0.25" });
    row("eq high-mid gain", none, [](InputZR4K &m) { m.setAnlginEqHighMidGain(2, "-1"); },
        { "SET:ANLGIN/3/EQ/2/GAIN:-1" });
    row("eq high-mid freq", none, [](InputZR4K &m) { m.setAnlginEqHighMidFreq(2, "2000"); },
        { "SET:ANLGIN/3/EQ/2/FREQ:2000" });
    row("eq high-mid q", none, [](InputZR4K &m) { m.setAnlginEqHighMidQ(2, "16"); },
        { "SET:ANLGIN/3/EQ/2/Q:16" });
    row("eq high gain", none, [](InputZR4K &m) { m.setAnlginEqHighGain(3, "4"); },
        { "SET:ANLGIN/4/EQ/HI/GAIN:4" });
    row("eq high freq", none, [](InputZR4K &m) { m.setAnlginEqHighFreq(3, "8000"); },
        { "SET:ANLGIN/4/EQ/HI/FREQ:8000" });

    // Trim: skipped for NaN and for the stored text (compared as text).
    row("trim", none, [](InputZR4K &m) { m.setAnlginTrim(1, "6.0"); }, { "SET:ANLGIN/2/TRIM:6.0" });
    row(
        "trim nan", none, [](InputZR4K &m) { m.setAnlginTrim(1, "nan"); }, none);
    row(
        "trim default", none, [](InputZR4K &m) { m.setAnlginTrim(0, "0.0"); }, none);
    // An empty trim is sent with nothing after the colon, whereas the analog fader below refuses
    // an empty text.
    row("trim empty", none, [](InputZR4K &m) { m.setAnlginTrim(0, ""); }, { "SET:ANLGIN/1/TRIM:" });
    // The report's plus sign is dropped when it is stored. The record then holds "3.0", so "+3.0"
    // counts as different and is sent, while "3.0" in the next row is skipped.
    row("trim plus against stored", { "ANLGIN/1/TRIM:+3.0" },
        [](InputZR4K &m) { m.setAnlginTrim(0, "+3.0"); }, { "SET:ANLGIN/1/TRIM:+3.0" });
    row(
        "trim stored", { "ANLGIN/1/TRIM:+3.0" }, [](InputZR4K &m) { m.setAnlginTrim(0, "3.0"); },
        none);

    // Analog fader: skipped for empty, NaN, ERR and the stored text.
    row("fader", none, [](InputZR4K &m) { m.setAnlginFader(0, "-INF"); },
        { "SET:ANLGIN/1/FADER:-INF" });
    // "-10" and "-10.0" are the same level but different texts, so the command goes out.
    row("fader textual compare", { "ANLGIN/1/FADER:-10.0" },
        [](InputZR4K &m) { m.setAnlginFader(0, "-10"); }, { "SET:ANLGIN/1/FADER:-10" });
    row(
        "fader stored", { "ANLGIN/1/FADER:-10.0" },
        [](InputZR4K &m) { m.setAnlginFader(0, "-10.0"); }, none);
    row(
        "fader default", none, [](InputZR4K &m) { m.setAnlginFader(0, "0.0"); }, none);
    row(
        "fader empty", none, [](InputZR4K &m) { m.setAnlginFader(0, ""); }, none);
    row(
        "fader NaN", none, [](InputZR4K &m) { m.setAnlginFader(0, "-NaN"); }, none);
    // The ERR check ignores case and also catches a text that goes on after those letters.
    row(
        "fader err", none, [](InputZR4K &m) { m.setAnlginFader(0, "err1"); }, none);

    // AES fader: only NaN is skipped.
    row("aes fader", none, [](InputZR4K &m) { m.setAesinFader(3, "-6.0"); },
        { "SET:AESIN/4/FADER:-6.0" });
    row("aes fader empty", none, [](InputZR4K &m) { m.setAesinFader(0, ""); },
        { "SET:AESIN/1/FADER:" });
    row("aes fader err", none, [](InputZR4K &m) { m.setAesinFader(0, "ERR"); },
        { "SET:AESIN/1/FADER:ERR" });
    // There is no compare with the stored text here, so the same level is sent again.
    row("aes fader stored", { "AESIN/1/FADER:-6.0" },
        [](InputZR4K &m) { m.setAesinFader(0, "-6.0"); }, { "SET:AESIN/1/FADER:-6.0" });
    row(
        "aes fader nan", none, [](InputZR4K &m) { m.setAesinFader(0, "NAN"); }, none);

    // Unquoted values that would not stay one word are refused whole.
    row(
        "trim with blank", none, [](InputZR4K &m) { m.setAnlginTrim(0, "1 DEVICE/IDENTIFY:EXE"); },
        none);
    // A line break would end the command and let the rest be read as a second one. The value is
    // not trimmed down to "0.0"; the whole call sends nothing.
    row(
        "fader with line break", none,
        [](InputZR4K &m) { m.setAnlginFader(0, "0.0\r\nSET DEVICE/IDENTIFY:EXE"); }, none);
    row(
        "ratio with quote", none, [](InputZR4K &m) { m.setAnlginCompRatio(0, "4\""); }, none);
    // The length of 2 keeps the NUL in the string; without it the value would be a plain "3" and
    // would be sent.
    row(
        "comp gain with nul", none,
        [](InputZR4K &m) { m.setAnlginCompGain(0, QString::fromLatin1("3\0", 2)); }, none);
    row(
        "attack with tab", none, [](InputZR4K &m) { m.setAnlginCompAttack(0, "5\t"); }, none);
    row(
        "eq gain with blank", none, [](InputZR4K &m) { m.setAnlginEqHighGain(0, "1 2"); }, none);
    row(
        "eq q with line feed", none, [](InputZR4K &m) { m.setAnlginEqLowMidQ(0, "1\n"); }, none);
    row(
        "aes fader with blank", none, [](InputZR4K &m) { m.setAesinFader(0, "-6 X"); }, none);

    // Comparing setters never read past the four records.
    row(
        "trim index 4", none, [](InputZR4K &m) { m.setAnlginTrim(4, "1.0"); }, none);
    // These setters look up the stored text first, so the index must be checked before the lookup.
    // The check has to be on the index itself, because UINT_MAX + 1 wraps to 0 and would pass as
    // small. The mute setter has nothing to look up, which is why it sends index 4 as ANLGIN/5.
    row(
        "fader largest index", none, [](InputZR4K &m) { m.setAnlginFader(UINT_MAX, "1.0"); }, none);
    row(
        "attack index 7", none, [](InputZR4K &m) { m.setAnlginCompAttack(7, "1"); }, none);
    row(
        "release index 4", none, [](InputZR4K &m) { m.setAnlginCompRelease(4, "1"); }, none);

    // Names: quotes and control characters removed, analog and AES names cut
    // to 96 bytes on a character boundary, Dante names whole.
    const QString e2 = utf8("\xc3\xa9");
    const QString k3 = utf8("\xe3\x81\x82");
    row("name", none, [](InputZR4K &m) { m.setAnlginName(0, "Vocal Mic"); },
        { "SET:ANLGIN/1/NAME:\"Vocal Mic\"" });
    row("name empty", none, [](InputZR4K &m) { m.setAnlginName(1, ""); },
        { "SET:ANLGIN/2/NAME:\"\"" });
    // Names are cleaned and still sent, unlike the unquoted values above, which are refused. Once
    // the quotes and the line break are gone, the blank and the colon are just text inside the
    // quoted name.
    row("name quotes and controls", none,
        [](InputZR4K &m) { m.setAnlginName(0, "a\"b\r\nSET X:Y\""); },
        { "SET:ANLGIN/1/NAME:\"abSET X:Y\"" });
    row("name 100 bytes", none, [](InputZR4K &m) { m.setAnlginName(0, QString(100, 'n')); },
        { "SET:ANLGIN/1/NAME:\"" + QString(96, 'n') + "\"" });
    row("name exactly 96", none, [](InputZR4K &m) { m.setAnlginName(0, QString(96, 'n')); },
        { "SET:ANLGIN/1/NAME:\"" + QString(96, 'n') + "\"" });
    // The capture must be by value: the call runs after setters_data() has returned, when a
    // reference to k3 would dangle. The name is 99 bytes long and keeps 32 characters, exactly 96
    // bytes.
    row("name 33 three-byte", none, [k3](InputZR4K &m) { m.setAnlginName(0, k3.repeated(33)); },
        { "SET:ANLGIN/1/NAME:\"" + k3.repeated(32) + "\"" });
    // 1 + 48 * 2 = 97 bytes, so the last character goes whole and 95 bytes remain.
    row("name 97 bytes of two-byte characters", none,
        [e2](InputZR4K &m) { m.setAnlginName(0, "a" + e2.repeated(48)); },
        { "SET:ANLGIN/1/NAME:\"a" + e2.repeated(47) + "\"" });
    // The raw text is 98 bytes long, but the quotes go before the count, so all 96 letters stay.
    row("name quotes do not count", none,
        [](InputZR4K &m) { m.setAnlginName(0, "\"" + QString(96, 'n') + "\""); },
        { "SET:ANLGIN/1/NAME:\"" + QString(96, 'n') + "\"" });
    row("aes name cut", none, [k3](InputZR4K &m) { m.setAesinName(2, k3.repeated(33)); },
        { "SET:AESIN/3/NAME:\"" + k3.repeated(32) + "\"" });
    // 200 bytes pass uncut, so the limit belongs to the analog and AES setters and not to names in
    // general.
    row("dante name whole", none, [](InputZR4K &m) { m.setDanteinName(3, QString(200, 'd')); },
        { "SET:DANTEIN/4/NAME:\"" + QString(200, 'd') + "\"" });
    row("dante name cleaned", none, [](InputZR4K &m) { m.setDanteinName(0, "A\"B\nC"); },
        { "SET:DANTEIN/1/NAME:\"ABC\"" });

    // Mute groups: collected items go as one SET, in order; an empty flush
    // sends nothing; the two buffers are independent.
    row("analog mute group", none,
        [](InputZR4K &m) {
            // With arguments, the call only appends " ANLGIN/1/MUTE:ON" to a buffer. The overload
            // without arguments sends "SET:" plus the buffer, hence the blank after the colon that
            // a single command does not have.
            m.setAnlginMuteGroup(0, true);
            m.setAnlginMuteGroup(1, true);
            m.setAnlginMuteGroup(3, true);
            m.setAnlginMuteGroup();
            // The first flush emptied the buffer, so this one adds no second command to the
            // expected list.
            m.setAnlginMuteGroup();
        },
        { "SET: ANLGIN/1/MUTE:ON ANLGIN/2/MUTE:ON ANLGIN/4/MUTE:ON" });
    row("analog mute group twice a channel", none,
        [](InputZR4K &m) {
            // Items for the same channel are not merged. Channel 1 appears first as ON and last as
            // OFF, in the order of the calls.
            m.setAnlginMuteGroup(0, true);
            m.setAnlginMuteGroup(2, false);
            m.setAnlginMuteGroup(0, false);
            m.setAnlginMuteGroup();
        },
        { "SET: ANLGIN/1/MUTE:ON ANLGIN/3/MUTE:OFF ANLGIN/1/MUTE:OFF" });
    row(
        "empty flush", none, [](InputZR4K &m) { m.setAnlginMuteGroup(); }, none);
    row("buffers independent", none,
        [](InputZR4K &m) {
            m.setAnlginMuteGroup(0, true);
            // The AES buffer is still empty here, so this sends nothing, and it must leave the
            // waiting analog item alone.
            m.setAesinMuteGroup();
            m.setAesinMuteGroup(1, false);
            // A single mute does not go through the buffer. It is sent at once and so comes before
            // the item collected earlier.
            m.setAnlginMute(2, true);
            m.setAnlginMuteGroup();
            m.setAesinMuteGroup();
        },
        { "SET:ANLGIN/3/MUTE:ON", "SET: ANLGIN/1/MUTE:ON", "SET: AESIN/2/MUTE:OFF" });

    // The four names are asked for in one GET, with a blank ahead of each path.
    row("query dante names", none, [](InputZR4K &m) { m.queryDanteinName(); },
        { "GET: DANTEIN/1/NAME DANTEIN/2/NAME DANTEIN/3/NAME DANTEIN/4/NAME" });
}

void TestInputCommands::setters()
{
    QFETCH(QStringList, before);
    QFETCH(Call, call);
    QFETCH(QStringList, handed);

    // The model is given a plain pointer to this object. Declaring the protocol first means it is
    // destroyed last and outlives the model.
    RecordingProtocol protocol;
    InputZR4K model;
    model.mixerProtocol = &protocol;
    // The receiving methods take the path without its block name: "ANLGIN/1/TRIM:+3.0" is passed
    // on as "1/TRIM:+3.0". Whatever does not start with ANLGIN/ goes to the AES side, so a row
    // with reports for another block needs a branch of its own.
    for (const QString &item : before) {
        const int slash = item.indexOf(QLatin1Char('/'));
        if (item.startsWith(QLatin1String("ANLGIN/")))
            model.receivedDataAnlgin(item.mid(slash + 1));
        else
            model.receivedDataAesin(item.mid(slash + 1));
    }
    // The probe is set up only after the reports are in, so the snapshot already contains them and
    // the call is all that lies between the two snapshots.
    InputProbe probe(&model);
    const QStringList state = probe.snapshot();

    call(model);

    // The protocol has been attached since before the reports, so a command sent while receiving
    // them would fail here too.
    QCOMPARE(protocol.calls, handed);
    // A setter only sends: the model waits for the unit's report.
    QCOMPARE(probe.snapshot(), state);
    QVERIFY(probe.raised().isEmpty());
}

void TestInputCommands::withoutConnection()
{
    // Every invokable method, called before the session gave the model its
    // connection: nothing is sent, nothing breaks, and only the meter
    // switches touch the model (their level resets).
    InputZR4K model;
    // Starting at methodOffset() leaves out what the model inherits, such as deleteLater(), which
    // must not be called on an object on the stack.
    const QMetaObject *mo = model.metaObject();
    int called = 0;
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        // Signals and slots are in the same table. Only methods marked Q_INVOKABLE have the type
        // Method.
        if (m.methodType() != QMetaMethod::Method)
            continue;
        // Entries left unset count as absent arguments in invoke(). The size is the largest number
        // of parameters this loop can pass, so a longer method needs a larger array.
        QGenericArgument args[3];
        // Q_ARG keeps only the address of its value, so these variables must live until invoke()
        // and cannot move into the loop below. The int index 1 lies inside the four records and
        // the uint index 9 outside, so setters that take a uint are also tried out of range.
        int intArg = 1;
        uint uintArg = 9;
        bool boolArg = true;
        QString textArg = QStringLiteral("1.5");
        for (int p = 0; p < m.parameterCount(); ++p) {
            switch (m.parameterType(p)) {
            case QMetaType::Int:
                args[p] = Q_ARG(int, intArg);
                break;
            case QMetaType::UInt:
                args[p] = Q_ARG(uint, uintArg);
                break;
            case QMetaType::Bool:
                args[p] = Q_ARG(bool, boolArg);
                break;
            case QMetaType::QString:
                args[p] = Q_ARG(QString, textArg);
                break;
            default:
                // A parameter type without a case stops the test and names the method, so that it
                // is not called with a missing argument.
                QFAIL(m.methodSignature().constData());
            }
        }
        // The direct connection runs the method before invoke() returns, while the arguments still
        // exist. A false result means that the arguments did not match the method.
        QVERIFY2(m.invoke(&model, Qt::DirectConnection, args[0], args[1], args[2]),
            m.methodSignature().constData());
        ++called;
    }
    // The fixed count proves that the loop did not skip methods. It has to be raised whenever the
    // model gains an invokable method.
    QCOMPARE(called, 50);
    // The collecting overloads come after the flushes: their items wait, and
    // a flush without a connection drops them.
    QCOMPARE(model.anlginMuteGroupBuffer, QStringLiteral(" ANLGIN/2/MUTE:ON"));
    // The text follows from the arguments above: int index 1 gives channel 2, and true gives ON.
    // The leading blank is what separates the items in a group.
    QCOMPARE(model.aesinMuteGroupBuffer, QStringLiteral(" AESIN/2/MUTE:ON"));
    // The flush has to empty the buffer even though it cannot send. Otherwise the first flush
    // after connecting would send these old mutes.
    model.setAnlginMuteGroup();
    model.setAesinMuteGroup();
    QVERIFY(model.anlginMuteGroupBuffer.isEmpty());
    QVERIFY(model.aesinMuteGroupBuffer.isEmpty());
}

QTEST_GUILESS_MAIN(TestInputCommands)
#include "tst_inputcommands.moc"
