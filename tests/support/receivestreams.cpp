/*
 * Builds a table of named dialogues with the unit, each paired with the events a run of it has to
 * show, and checks recorded events against such expectations. In a dialogue, then() names the line
 * to wait for and the bytes that answer it, while act() makes the protocol do something itself.
 * The small builders in front produce export replies whose sizes and offsets fit their data, so
 * that a row has to spell out just what is unusual about it. The expected texts follow the wording
 * of ReceiveRun's recorders, and a change there must be repeated here.
 */
#include "support/receivestreams.h"

#include "support/receiverun.h"

namespace {
// Bytes of a literal, NULs included.
template<int N>
QByteArray raw(const char (&text)[N])
{
    // N includes the literal's closing NUL, which is dropped. Building from a plain pointer would
    // stop at the first NUL inside the text.
    return QByteArray(text, N - 1);
}

QByteArray hex(int n)
{
    // Lower-case digits without a prefix: 1300 becomes 514.
    return QByteArray::number(n, 16);
}

// A preset with every byte value, line ends, NULs and protocol words in it.
QByteArray presetBytes(int size)
{
    QByteArray out;
    const QByteArray words = "SET A:1\r\nBIN: SIZE:ff OFFSET:0 CID:EXPORTDATA :END\r\n";
    // Every third piece is the 52 bytes of words, the two between are single bytes with the value
    // of i. Each group thus adds 54 bytes, and a larger preset reaches higher byte values.
    for (int i = 0; out.size() < size; ++i)
        out += (i % 3 == 0) ? words : QByteArray(1, char(i % 256));
    // The last piece may overshoot, as the words are added whole.
    out.truncate(size);
    return out;
}

// Has no line end of its own; the rows add one, or other text, to test where the end of an export
// is recognised.
const QByteArray kEnd = "OK GET CID:EXPORTDATA EXPORT/PRESET/1:END";

QByteArray exportStart(const QByteArray &sizeItems)
{
    // sizeItems brings its own leading blank, or is empty for a start that announces no size.
    return "OK GET CID:EXPORTSTART EXPORT/PRESET/1:STA" + sizeItems + "\r\n";
}

QByteArray chunk(int offset, const QByteArray &bytes)
{
    // Size and offset are hexadecimal: 300 bytes at offset 400 give SIZE:12c OFFSET:190. The line
    // end after the bytes is not part of SIZE.
    return "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:" + hex(bytes.size())
        + " OFFSET:" + hex(offset) + " BIN:" + bytes + "\r\n";
}

// Logged in, then an export of preset 1 whose start is answered with
// startReply.
UnitStream exporting(const QByteArray &startReply)
{
    return UnitStream::loggedIn().act("EXPORT 1").then("GET CID:EXPORTSTART", startReply);
}

// An export of `preset` in chunks of `chunkSize`, announced with its size.
UnitStream exportOf(const QByteArray &preset, int chunkSize)
{
    // Leaves the export open: the caller adds the reply that ends it, or fails it.
    UnitStream s = exporting(exportStart(" SIZE:" + hex(preset.size())));
    // 1300 bytes in chunks of 512 start at 0, 512 and 1024, and the last one holds the remaining
    // 276.
    for (int at = 0; at < preset.size(); at += chunkSize)
        s.then("GET CID:EXPORTDATA", chunk(at, preset.mid(at, chunkSize)));
    return s;
}

// An export of "abcd" up to its end request.
UnitStream exportOfFour()
{
    return exporting(exportStart(" SIZE:4")).then("GET CID:EXPORTDATA", chunk(0, "abcd"));
}

QString fileOf(const QByteArray &preset)
{
    // Must match the entry that RecordingStore writes, including the name that the export action
    // forms from preset number 1.
    return QStringLiteral("file unit_1.plvpreset ") + ReceiveRun::escaped(preset);
}

// The snapshot after the stream's last step so far.
QString afterLastStep(const UnitStream &s, const char *state)
{
    // run() numbers steps from 0, so this has to be called before another step is added to the
    // stream.
    return QStringLiteral("after step %1: %2").arg(s.steps.size() - 1).arg(QLatin1String(state));
}

QByteArray notifyOfLength(int length)
{
    QByteArray line = "NOTIFY ANLGIN/1/NAME:\"";
    // The opening is 22 bytes long and the closing quote takes one more, so a length of 70000 gets
    // 69977 letters. The line end is not counted.
    line += QByteArray(length - line.size() - 1, 'a');
    line += '"';
    return line;
}

// Rows for failed exports expect this notice too, so it is the file entry that tells whether a
// preset was stored.
const char *const kExported = "notice KZNOTICE_CB_EXPORT_RECEIVED unit_1.plvpreset";
// The blank at the end belongs to the entry: the recorder puts one between code and data even if
// the data is empty.
const char *const kTimeout = "notice KZNOTICE_CB_TCPTIMEOUT ";
} // namespace

QList<ReceiveStreams::Row> ReceiveStreams::all()
{
    QList<Row> rows;
    const UnitStream logged = UnitStream::loggedIn();
    // The identity reads and their answers, after the password.
    const QList<UnitStream::Step> identity = logged.steps.mid(2);
    // Swaps the two opening steps, prompt and verdict, for the given ones and keeps the identity
    // reads that follow.
    const auto loginThen = [&identity](const QByteArray &prompt, const QByteArray &verdict) {
        UnitStream s;
        s.then("\r\n", prompt).then("secret", verdict);
        s.steps += identity;
        return s;
    };

    // The login dialogue.
    rows.append({ "login: prompt, success, identity reads", logged,
        { "write secret\\r\\n", "item CID:INITED", "!signal *" } });
    rows.append({ "login: the other prompt", UnitStream::loggedIn("Entry Password\r\n"),
        { "write secret\\r\\n", "item CID:INITED" } });
    {
        UnitStream s;
        s.then("\r\n", "Enter Password\r\n").then("secret", "Login Failed\r\n");
        rows.append({ "login: password refused", s, { "signal passwordFailed", "!item *" } });
    }
    {
        UnitStream s;
        s.then("\r\n", "Enter Password\r\n")
            .then("secret", "login failed\r\nNOTIFY MIX/1/MUTE:ON\r\n");
        // The notice shares a read with the refusal and must not come through as an item.
        rows.append({ "login: refused in lower case, a notice behind it", s,
            { "signal passwordFailed", "!item *" } });
    }
    {
        UnitStream s;
        s.then("\r\n", "Another User Already Connected\r\n");
        // The password must not be written to a unit that is already taken.
        rows.append({ "login: another user holds the unit", s,
            { "signal anotherUserAlreadyConnected", "!write secret*" } });
    }
    {
        UnitStream s;
        s.then("\r\n", "Enter Password\r\n").then("secret", "NG \r\n");
        // Without items, NG counts as a refused password and not as an error of the link; the next
        // row shows the other case.
        rows.append({ "login: a bare NG answers the password", s,
            { "signal passwordFailed", "!signal errorFromTCP" } });
    }
    {
        UnitStream s;
        s.then("\r\n", "Enter Password\r\n").then("secret", "NG E:1\r\nLogin Successful\r\n");
        // The success text behind the NG must have no effect, so the identity reads do not start.
        rows.append({ "login: an NG with items ends the link", s,
            { "signal errorFromTCP", "notice KZNOTICE_CB_TCPDISCONNECTED ",
                "!write GET DEVICE/NAME*" } });
    }
    {
        UnitStream s;
        s.then("\r\n", "Enter Password\r\nLogin Successful\r\n");
        s.steps += identity;
        // The verdict is there before the password has been written, yet the password still goes
        // out and the login completes.
        rows.append({ "login: prompt and verdict in one read", s,
            { "write secret\\r\\n", "item CID:INITED" } });
    }
    rows.append({ "login: a notice before the verdict is not read",
        loginThen("Enter Password\r\n", "NOTIFY MIX/1/MUTE:ON\r\nLogin Successful\r\n"),
        { "!item MIX/1/MUTE:ON", "item CID:INITED" } });
    {
        UnitStream s;
        // The empty trigger sends the line end without waiting for a write, since the protocol has
        // nothing to say until the verdict's line is complete.
        s.then("\r\n", "Enter Password\r\n").then("secret", "Login Successful").then("", "\r\n");
        s.steps += identity;
        rows.append({ "login: the verdict's line end in a later read", s, { "item CID:INITED" } });
    }

    // Replies.
    rows.append({ "replies: notices, meters and the answer in one read",
        UnitStream::loggedIn()
            .act("GET DEVICE/NAME")
            .then("GET DEVICE/NAME",
                "NOTIFY MIX/1/MUTE:ON\r\nMETER ANLGIN/1/PRE:-20 ANLGIN/2/PRE:-31\r\n"
                "OK GET DEVICE/NAME:\"Stage left\" CID:7777\r\nNOTIFY MIX/2/FADER:-10\r\n"),
        { "item MIX/1/MUTE:ON", "meter ANLGIN/1/PRE:-20", "meter ANLGIN/2/PRE:-31", "meter ",
            "item DEVICE/NAME:\"Stage left\"", "item CID:7777", "item MIX/2/FADER:-10" } });
    // Both settings are queued while the first line awaits its answer, and then leave as one line
    // with one tag. The tags are FixedRandom's seventh and eighth values, so a login that drew
    // more or fewer numbers would change them.
    rows.append({ "replies: set lines merged, answered with their notices",
        UnitStream::loggedIn()
            .act("GET DEVICE/NAME")
            .act("SET MIX/1/MUTE:ON")
            .act("SET MIX/2/MUTE:OFF")
            .then("GET DEVICE/NAME", "OK GET DEVICE/NAME:X CID:7777\r\n")
            .then("SET MIX/1/MUTE:ON",
                "OK SET MIX/1/MUTE:ON MIX/2/MUTE:OFF CID:8888\r\nNOTIFY MIX/1/MUTE:ON\r\n"
                "NOTIFY MIX/2/MUTE:OFF\r\n"),
        { "write SET MIX/1/MUTE:ON MIX/2/MUTE:OFF CID:8888\\r\\n", "item CID:8888",
            "item MIX/1/MUTE:ON", "item MIX/2/MUTE:OFF" } });
    // These replies end in messages for the user. The second expected text has lost its tag item
    // but kept the blank in front of it, and that blank is part of the comparison.
    rows.append({ "replies: a failed preset save and the message tags",
        UnitStream::loggedIn()
            .act("SET PRESET/SAVE:3")
            .then("SET PRESET/SAVE", "OK SET PRESET/SAVE:ERR CID:7777\r\n")
            .act("GET DEVICE/NAME")
            .then("GET DEVICE/NAME",
                "OK GET DEVICE/NAME:\"KZ\" CID:ONELINEGET\r\nOK GET CID:NAGASHIKOMI\r\n"),
        { "notice KZNOTICE_CB_UIMESSAGE ERROR... PRESET/SAVE",
            "notice KZNOTICE_CB_UIMESSAGE OK GET DEVICE/NAME:\"KZ\" ",
            "notice KZNOTICE_CB_UIMESSAGE Done." } });
    // The lower-case line is expected in capitals, and a bare line feed ends a line as CR LF does.
    // A blank inside quotes does not split an item, as A:"x y" shows.
    rows.append({ "replies: quotes, UTF-8, blanks, lower case and bare line feeds",
        UnitStream::loggedIn().then("",
            "NOTIFY ANLGIN/1/NAME:\"Caf\xC3\xA9 \xE2\x82\xAC\"\r\n   \r\nnotify mix/1/mute:on\n"
            "NOTIFY MIX/2/MUTE:ON\r\n\r\nNOTIFY A:\"x y\"  B:2\r\n"),
        { "item ANLGIN/1/NAME:\"Caf\xC3\xA9 \xE2\x82\xAC\"", "item MIX/1/MUTE:ON",
            "item MIX/2/MUTE:ON", "item A:\"x y\"", "item B:2" } });
    // What follows a NUL is lost up to the line end, the tag included, but the next line is read
    // normally. The literal needs raw() to keep its NULs.
    rows.append({ "replies: NULs end the text of their line",
        UnitStream::loggedIn()
            .act("GET DEVICE/NAME")
            .then("GET DEVICE/NAME",
                raw("OK GET DEVICE/NAME:X\0 NOTIFY Y:1 CID:7777\r\nNOTIFY B:2\0\r\n\0\r\n"
                    "NOTIFY C:3\r\n")),
        { "item DEVICE/NAME:X", "item B:2", "item C:3", "!item Y:1", "!item CID:7777" } });
    // The two lines differ: the first yields nothing, while the second still hands up its tag,
    // though not its other item.
    rows.append({ "replies: an OK of no known command, an unrecognised reply",
        UnitStream::loggedIn()
            .act("GET DEVICE/NAME")
            .then("GET DEVICE/NAME", "OK FOO A:1\r\nHELLO X:1 CID:7777\r\n"),
        { "!item A:1", "!item X:1", "item CID:7777" } });
    // The expected write stands behind the item, so it can only be the resend. It and the time-out
    // come during the silence after the last step.
    rows.append({ "replies: notices answer nothing, the line times out",
        UnitStream::loggedIn()
            .act("GET DEVICE/NAME")
            .then("GET DEVICE/NAME", "NOTIFY MIX/1/MUTE:ON\r\nMETER ANLGIN/1/PRE:-20\r\n"),
        { "item MIX/1/MUTE:ON", "write GET DEVICE/NAME CID:7777\\r\\n", kTimeout,
            "notice KZNOTICE_CB_TCPERROR TIMEOUT" } });
    // The second wait for the same text finds the resend, because the first write has already been
    // passed. Twenty ticks must bring that resend but no time-out.
    rows.append({ "replies: the answer comes after the resend",
        UnitStream::loggedIn()
            .act("GET DEVICE/NAME")
            .then("GET DEVICE/NAME", QByteArray())
            .act("TICKS 20")
            .then("GET DEVICE/NAME", "OK GET DEVICE/NAME:X CID:7777\r\n"),
        { "write GET DEVICE/NAME CID:7777\\r\\n", "item DEVICE/NAME:X", "!notice *" } });
    // Each step's reply ends a read, so this answer arrives in two parts even when no cuts are
    // given.
    rows.append({ "replies: an answer cut between two steps",
        UnitStream::loggedIn()
            .act("GET DEVICE/NAME")
            .then("GET DEVICE/NAME", "OK GET DEVICE/NA")
            .then("", "ME:X CID:7777\r\n"),
        { "item DEVICE/NAME:X", "item CID:7777" } });
    // The second answer comes while the next line waits out its pause: it
    // answers nothing, whether it is in the read of the first or a later one.
    rows.append({ "replies: two answers to one line in flight",
        UnitStream::loggedIn()
            .act("GET DEVICE/NAME")
            .act("GET NETWORK/MAC")
            .then("GET DEVICE/NAME",
                "OK GET DEVICE/NAME:X CID:7777\r\nOK GET DEVICE/NAME:X CID:7777\r\n"),
        { "write GET NETWORK/MAC*" } });

    // NG replies end the link; nothing of the read after them is read.
    rows.append({ "NG at the start of a read",
        UnitStream::loggedIn()
            .act("GET DEVICE/NAME")
            .then("GET DEVICE/NAME",
                "NG\r\nNOTIFY MIX/1/MUTE:ON\r\nOK GET DEVICE/NAME:X CID:7777\r\n"),
        { "signal errorFromTCP", "notice KZNOTICE_CB_TCPDISCONNECTED ", "!item MIX/1/MUTE:ON",
            "!item DEVICE/NAME:X" } });
    // The line before the NG still counts; the notice and the meter report behind it do not.
    rows.append({ "NG in the middle of a read",
        UnitStream::loggedIn().then("",
            "NOTIFY MIX/1/MUTE:ON\r\nNG E:1\r\nNOTIFY MIX/2/MUTE:ON\r\nMETER ANLGIN/1/PRE:-3\r\n"),
        { "item MIX/1/MUTE:ON", "signal errorFromTCP", "!item MIX/2/MUTE:ON", "!meter *" } });
    // Lower case works as well, and the answer in front of it is still handed up.
    rows.append({ "NG at the end of a read",
        UnitStream::loggedIn()
            .act("GET DEVICE/NAME")
            .then("GET DEVICE/NAME",
                "NOTIFY MIX/1/MUTE:ON\r\nOK GET DEVICE/NAME:X CID:7777\r\nng\r\n"),
        { "item MIX/1/MUTE:ON", "item DEVICE/NAME:X", "signal errorFromTCP" } });
    rows.append({ "NG with the start of the next line behind it",
        UnitStream::loggedIn().then("", "NG\r\nOK GET A:"), { "signal errorFromTCP" } });
    // Chunk and end arrive complete, but behind the NG, so no file may be written. The export must
    // still be reported as over.
    rows.append({ "NG while an export runs",
        exporting(exportStart(" SIZE:4"))
            .then("GET CID:EXPORTDATA", "NG\r\n" + chunk(0, "abcd") + kEnd),
        { "signal errorFromTCP", kExported, "!file *" } });
    rows.append({ "reconnect: nothing of the old link carries over",
        [&] {
            // The old link leaves half a notice behind. If it survived the reconnect, the "TE:ON"
            // sent after the second login would complete it to MIX/1/MUTE:ON.
            UnitStream s = UnitStream::loggedIn().then("", "NG\r\nNOTIFY MIX/1/MU");
            s.act("CONNECT");
            s.steps += logged.steps;
            s.then("", "TE:ON\r\n");
            return s;
        }(),
        { "signal errorFromTCP", "!item MIX/1/MUTE:ON" } });

    // Exports.
    {
        const QByteArray preset = presetBytes(1300);
        rows.append({ "export: with its size, raw chunks, the end with its line end",
            exportOf(preset, 512).then("GET CID:EXPORTDATA", kEnd + "\r\n"),
            { fileOf(preset), kExported } });
    }
    {
        const QByteArray preset = presetBytes(600);
        rows.append({ "export: the end without a line end",
            exportOf(preset, 512).then("GET CID:EXPORTDATA", kEnd),
            { fileOf(preset), kExported } });
    }
    {
        const QByteArray preset = presetBytes(700);
        // With no size to compare against, the END reply alone completes the file.
        UnitStream s = exporting(exportStart(QByteArray()));
        s.then("GET CID:EXPORTDATA", chunk(0, preset.left(400)))
            .then("GET CID:EXPORTDATA", chunk(400, preset.mid(400)))
            .then("GET CID:EXPORTDATA", kEnd + "\r\n");
        rows.append({ "export: no size announced", s, { fileOf(preset), kExported } });
    }
    // Another item follows the size, which must be read all the same: B300 is 45824, and after
    // just 17 bytes the END must not produce a file.
    rows.append({ "export: a size that is not the last item",
        exporting("OK GET CID:EXPORTSTART SIZE:B300 CID:42\r\n")
            .then("GET CID:EXPORTDATA", chunk(0, "0123456789abcdefg"))
            .then("GET CID:EXPORTDATA", kEnd + "\r\n"),
        { kExported, "!file *" } });
    // "zz" is no hexadecimal number, so the export stops before the first chunk is requested.
    rows.append({ "export: a size that cannot be read", exporting(exportStart(" SIZE:zz")),
        { kExported, "!write GET CID:EXPORTDATA*", "!file *" } });
    // After 4 bytes from offset 0 the next chunk should start at 4, but it starts at 6.
    rows.append({ "export: a gap between the chunks",
        exporting(exportStart(" SIZE:a"))
            .then("GET CID:EXPORTDATA", chunk(0, "0123"))
            .then("GET CID:EXPORTDATA", chunk(6, "6789"))
            .then("GET CID:EXPORTDATA", kEnd + "\r\n"),
        { kExported, "!file *" } });
    // The two chunks add up to the 8 bytes announced, so the total hides the mistake and only the
    // offset of the second one shows it.
    rows.append({ "export: a repeated chunk",
        exporting(exportStart(" SIZE:8"))
            .then("GET CID:EXPORTDATA", chunk(0, "0123"))
            .then("GET CID:EXPORTDATA", chunk(0, "0123")),
        { kExported, "!file *" } });
    // A count of 4 takes in "ab" and the line end, and what follows is then "OK" where the chunk's
    // own line end should be.
    rows.append({ "export: a chunk shorter than its count",
        exporting(exportStart(" SIZE:4"))
            .then("GET CID:EXPORTDATA",
                "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:4 OFFSET:0 BIN:ab\r\nOK GET "
                "X:1\r\n"),
        { kExported, "!file *" } });
    rows.append({ "export: refused by the unit",
        exportOfFour().then("GET CID:EXPORTDATA", "OK GET CID:EXPORTDATA EXPORT/PRESET/1:ERR\r\n"),
        { kExported, "!file *" } });
    // A chunk of size 0 is no error: the export goes on, and the next chunk starts at offset 0
    // again.
    rows.append({ "export: an empty chunk",
        exporting(exportStart(" SIZE:4"))
            .then("GET CID:EXPORTDATA", chunk(0, QByteArray()))
            .then("GET CID:EXPORTDATA", chunk(0, "abcd"))
            .then("GET CID:EXPORTDATA", kEnd),
        { fileOf("abcd") } });
    rows.append({ "export: notices and meters around the replies",
        exporting("METER ANLGIN/1/PRE:-20\r\n" + exportStart(" SIZE:8"))
            .then("GET CID:EXPORTDATA",
                "NOTIFY MIX/1/MUTE:ON\r\n" + chunk(0, "0123") + "METER ANLGIN/1/PRE:-21\r\n")
            .then("GET CID:EXPORTDATA", chunk(4, "4567") + "NOTIFY MIX/2/MUTE:ON\r\n")
            .then("GET CID:EXPORTDATA", "METER ANLGIN/1/PRE:-22\r\n" + kEnd + "\r\n"),
        { "meter ANLGIN/1/PRE:-20", "item MIX/1/MUTE:ON", "meter ANLGIN/1/PRE:-21",
            "item MIX/2/MUTE:ON", "meter ANLGIN/1/PRE:-22", fileOf("01234567") } });
    // The END comes along with the chunk, before the protocol has asked for it.
    rows.append({ "export: a chunk and the end in one read",
        exporting(exportStart(" SIZE:4")).then("GET CID:EXPORTDATA", chunk(0, "abcd") + kEnd),
        { fileOf("abcd") } });
    // The chunk words inside the quotes belong to a notice. An empty list of expectations is met
    // by any events, so this row demands no particular outcome by itself.
    rows.append({ "export: a notice that quotes the chunk words",
        exporting(exportStart(" SIZE:4"))
            .then("GET CID:EXPORTDATA",
                "NOTIFY PRESET/1/NAME:\"CID:EXPORTDATA SIZE:2 BIN:\"\r\n" + chunk(0, "abcd")),
        {} });

    // The end of an export, framed by its own form.
    rows.append({ "export end: text behind the marker on its line",
        exportOfFour().then("GET CID:EXPORTDATA", kEnd + " NOTIFY MIX/1/MUTE:ON\r\n"),
        { fileOf("abcd"), "item MIX/1/MUTE:ON" } });
    {
        UnitStream s = exportOfFour().then(
            "GET CID:EXPORTDATA", raw("OK GET X:1\0 CID:EXPORTDATA EXPORT/PRESET/1:END\r\n"));
        // Formed before the next step is added, so it names the step with the NUL. That line
        // answers the request, hence awaiting 0, but the transfer goes on in state 2; the star
        // covers the rest of the snapshot.
        const QString waiting = afterLastStep(s, "awaiting 0, transfer 2*");
        s.then("", kEnd + "\r\n");
        rows.append({ "export end: a line cut at a NUL before the marker", s,
            { waiting, fileOf("abcd") } });
    }
    // The marker closes the reply even without a line end, so the two bytes glued behind it must
    // not get into the file.
    rows.append({ "export end: glued to a following chunk",
        exportOfFour().then("GET CID:EXPORTDATA", kEnd + chunk(4, "ef")),
        { fileOf("abcd"), "!" + fileOf("abcdef") } });
    rows.append({ "export end: glued to a second end",
        exportOfFour().then("GET CID:EXPORTDATA", kEnd + kEnd), { fileOf("abcd") } });
    // No line end separates the two, yet the meter report has to be read as a line of its own.
    rows.append({ "export end: a meter report behind it in the same read",
        exportOfFour().then("GET CID:EXPORTDATA", kEnd + "METER ANLGIN/1/PRE:-20\r\n"),
        { fileOf("abcd"), "meter ANLGIN/1/PRE:-20" } });
    rows.append({ "export end: its line end and a meter report behind it",
        exportOfFour().then("GET CID:EXPORTDATA", kEnd + "\r\nMETER ANLGIN/1/PRE:-20\r\n"),
        { fileOf("abcd"), "meter ANLGIN/1/PRE:-20" } });
    // The line feed arrives alone at the start of the next read and must not disturb the notice
    // behind it.
    rows.append({ "export end: its LF in the next read",
        exportOfFour()
            .then("GET CID:EXPORTDATA", kEnd + "\r")
            .then("", "\nNOTIFY MIX/1/MUTE:ON\r\n"),
        { fileOf("abcd"), "item MIX/1/MUTE:ON" } });

    // Login texts once logged in: the session reads on.
    rows.append({ "after login: refusal and success while the export start is awaited",
        UnitStream::loggedIn()
            .act("EXPORT 1")
            .then("GET CID:EXPORTSTART", "Login Failed\r\nLogin Successful\r\n"),
        { "write GET CID:EXPORTSTART*", "signal passwordFailed", "write GET CID:EXPORTSTART*",
            kTimeout } });
    // The protocol answers a late prompt with the password again, and neither the notice nor the
    // next command is held up by it.
    rows.append({ "after login: a prompt, then a notice",
        UnitStream::loggedIn()
            .then("", "Enter Password\r\n")
            .then("secret", "NOTIFY ANLGIN/1/MUTE:ON\r\n")
            .act("GET DEVICE/NAME")
            .then("GET DEVICE/NAME", "OK GET DEVICE/NAME:X CID:7777\r\n"),
        { "item CID:INITED", "write secret\\r\\n", "item ANLGIN/1/MUTE:ON",
            "item DEVICE/NAME:X" } });
    rows.append({ "after login: a prompt and a notice in one read",
        UnitStream::loggedIn().then("", "Entry Password\r\nNOTIFY ANLGIN/1/MUTE:ON\r\n"),
        { "item CID:INITED", "write secret\\r\\n", "item ANLGIN/1/MUTE:ON" } });
    // The refusal raises its signal but does not end the link, so the answer in the same read
    // still reaches the hub.
    rows.append({ "after login: a refusal, then replies",
        UnitStream::loggedIn()
            .act("GET DEVICE/NAME")
            .then("GET DEVICE/NAME",
                "Login Failed\r\nOK GET DEVICE/NAME:X CID:7777\r\nNOTIFY MIX/1/MUTE:ON\r\n"),
        { "signal passwordFailed", "item DEVICE/NAME:X", "item MIX/1/MUTE:ON" } });

    // Long lines: the limit holds for each line, however the reads cut it.
    constexpr int kLimit = 64 * 1024;
    // 70000 bytes exceed the 65536 allowed. The link ends, so the short notice behind the long one
    // is lost as well.
    rows.append({ "long line: a notice far over the limit",
        UnitStream::loggedIn().then("", notifyOfLength(70000) + "\r\nNOTIFY MIX/1/MUTE:ON\r\n"),
        { "!item ANLGIN/1/NAME:*", "signal errorFromTCP", "!item MIX/1/MUTE:ON" } });
    // Exactly 65536 bytes before the line end. No events are demanded here.
    rows.append({ "long line: just at the limit",
        UnitStream::loggedIn().then("", notifyOfLength(kLimit) + "\r\nNOTIFY MIX/1/MUTE:ON\r\n"),
        {} });
    rows.append({ "long line: one byte over the limit",
        UnitStream::loggedIn().then(
            "", notifyOfLength(kLimit + 1) + "\r\nNOTIFY MIX/1/MUTE:ON\r\n"),
        { "!item ANLGIN/1/NAME:*" } });
    {
        // Chunk bytes are counted by their SIZE and not held to the limit for lines, so a single
        // chunk of 70000 must be stored whole.
        const QByteArray preset = presetBytes(70000);
        rows.append({ "long line: an export chunk longer than a line may be",
            exportOf(preset, preset.size()).then("GET CID:EXPORTDATA", kEnd + "\r\n"),
            { fileOf(preset) } });
    }

    // Imports.
    {
        // The protocol is expected to send 1100 bytes in three data lines and the 600 of the next
        // row in two. Another chunk size there would need another number of steps here.
        const QByteArray file = presetBytes(1100);
        rows.append({ "import: start, chunks, end",
            UnitStream::loggedIn()
                .act("IMPORT 5", file)
                .then("SET IMPORT/PRESET/5:STA", "OK SET IMPORT/PRESET/5:STA CID:IMPORTSTART\r\n")
                .then("SET CID:IMPORTDATA", "OK SET CID:IMPORTDATA\r\n")
                .then("SET CID:IMPORTDATA", "OK SET CID:IMPORTDATA\r\n")
                .then("SET CID:IMPORTDATA", "OK SET CID:IMPORTDATA\r\n")
                .then("SET CID:IMPORTEND", "OK SET CID:IMPORTEND IMPORT/PRESET/5:END\r\n"),
            { "write SET CID:IMPORTEND IMPORT/PRESET/5:END\\r\\n",
                "notice KZNOTICE_CB_IMPORT_FINISHED NO:5:NAME:song.plvpreset" } });
    }
    // The quoted tags in the preset's name must not pass for the unit's reply. The refusal comes
    // only with the last answer, after all data has been sent.
    rows.append({ "import: refused, notices between the replies",
        UnitStream::loggedIn()
            .act("IMPORT 5", presetBytes(600))
            .then("SET IMPORT/PRESET/5:STA",
                "NOTIFY MIX/1/MUTE:ON\r\nOK SET IMPORT/PRESET/5:STA CID:IMPORTSTART\r\n")
            .then("SET CID:IMPORTDATA",
                "NOTIFY PRESET/5/NAME:\"x CID:IMPORTDATA CID:IMPORTEND\"\r\nOK SET "
                "CID:IMPORTDATA\r\n")
            .then("SET CID:IMPORTDATA", "OK SET CID:IMPORTDATA\r\nMETER ANLGIN/1/PRE:-20\r\n")
            .then("SET CID:IMPORTEND", "OK SET CID:IMPORTEND IMPORT/PRESET/5:ERR1\r\n"),
        { "item MIX/1/MUTE:ON", "item PRESET/5/NAME:\"x CID:IMPORTDATA CID:IMPORTEND\"",
            "notice KZNOTICE_CB_UIMESSAGE IMPORT ERROR",
            "notice KZNOTICE_CB_UIHIDEBUSY IMPORT" } });
    // With no bytes to send, the end request follows the start directly.
    rows.append({ "import: an empty file",
        UnitStream::loggedIn()
            .act("IMPORT 6", QByteArray())
            .then("SET IMPORT/PRESET/6:STA", "OK SET IMPORT/PRESET/6:STA CID:IMPORTSTART\r\n")
            .then("SET CID:IMPORTEND", "OK SET CID:IMPORTEND IMPORT/PRESET/6:END\r\n"),
        { "notice KZNOTICE_CB_IMPORT_FINISHED NO:6:NAME:song.plvpreset" } });
    return rows;
}

// Plain entries must appear in the given order, with other events allowed between them. On failure
// `failed` is written without a check, so it must not be null; on success it is left alone.
bool ReceiveStreams::meets(const QStringList &events, const QStringList &expected, QString *failed)
{
    const auto matches = [](const QString &event, QStringView pattern) {
        // The star counts at the end of a pattern only: "item *" matches every item, while "write
        // secret" without one needs the whole entry.
        if (pattern.endsWith(QLatin1Char('*')))
            return QStringView(event).startsWith(pattern.chopped(1));
        return QStringView(event) == pattern;
    };
    int at = 0;
    for (const QString &entry : expected) {
        if (entry.startsWith(QLatin1Char('!'))) {
            const QStringView pattern = QStringView(entry).mid(1);
            // Searches the whole recording and not just the part behind the last match, so a
            // forbidden event fails the row wherever it happened.
            for (const QString &event : events) {
                if (matches(event, pattern)) {
                    *failed
                        = entry + QStringLiteral(" (found: ") + event.left(120) + QLatin1Char(')');
                    return false;
                }
            }
            continue;
        }
        while (at < events.size() && !matches(events.at(at), entry))
            ++at;
        if (at == events.size()) {
            *failed = entry + QStringLiteral(" (not found in order)");
            return false;
        }
        // Moves past the matched event, so that an entry listed twice needs two separate events.
        ++at;
    }
    return true;
}
