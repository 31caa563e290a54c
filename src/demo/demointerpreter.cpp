/*
 * Answers the chunks a client writes to a demo unit by appending reply bytes to a buffer. A chunk
 * passes the password gate first; after login it goes to the firmware-update acknowledgement, one
 * step of a preset export or import, or the SET and GET command lines. Progress of login and
 * transfers lives in the DemoLink, while parameters and presets live in the VTcp2 that it points
 * to, so a change made there is seen through every link to the same unit. Commands that the unit
 * queues for itself re-enter by the same path from takeInjectedCommands.
 */
#include "demo/demointerpreter.h"

#include "core/logging.h"
#include "core/rwlog.h"
#include "demo/vtcp2.h"
#include "protocol/demolink.h"
#include "protocol/q61.h"

#include <QRegularExpression>

namespace {

// Shared by all links and raised before use, so the first login gets 1 and no two logins share a
// number. The number ties self-queued commands to the login that caused them.
quint64 s_lastLoginSerial = 0;

// Gives the bytes before the first NUL, or all of them when there is none. Everything read as text
// through textOf ends there, so command text after a NUL is not run.
QByteArray upToNul(const QByteArray &data)
{
    const int nul = data.indexOf('\0');
    return nul < 0 ? data : data.left(nul);
}

QString textOf(const QByteArray &data)
{
    return QString::fromUtf8(upToNul(data));
}

// A slot number as the commands carry it, or 0 when it is not a number.
int slotOf(const QString &text)
{
    bool ok = false;
    // The trim matters to exportStep, which turns "3:" into "3 " before asking. The 0 for bad text
    // lies outside the slots 1 to 50, so the callers' isValidPreset checks refuse it.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Lower-case digits without a prefix or padding: 512 becomes "200".
QByteArray hex(qint64 n)
{
    return QByteArray::number(n, 16);
}

// The hexadecimal number after the first `label` in a chunk, up to the next
// blank; false when it is missing or not a number of 0 or more.
bool hexField(const QByteArray &chunk, const char *label, int &value)
{
    const QByteArray tag(label);
    const int at = chunk.indexOf(tag);
    if (at < 0)
        return false;
    const int begin = at + tag.size();
    int end = chunk.indexOf(' ', begin);
    if (end < 0)
        end = chunk.size();
    bool ok = false;
    // An empty or malformed number leaves 0 in value and makes ok false, so callers must go by the
    // result and not by value. In "SIZE:200 OFFSET:0" the label "SIZE:" yields 512.
    value = chunk.mid(begin, end - begin).toInt(&ok, 16);
    return ok && value >= 0;
}

// One SET item: the key is the text before the first colon, the value the
// text after it up to the next colon outside double quotes (the rest is
// dropped), so a quoted value such as "Talk: A" is kept whole with its
// quotes. A quote left open is closed, so every later reply that carries the
// value has balanced quotes. An item without a colon has the value "dummy".
void splitItem(const QString &token, QString &key, QString &value)
{
    const int colon = token.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        key = token;
        value = QStringLiteral("dummy");
        return;
    }
    // For "A:1:2" the first colon is at 1 and the loop stops at 3, so the key is "A" and the value
    // "1".
    key = token.left(colon);
    bool quoted = false;
    int end = colon + 1;
    for (; end < token.size(); ++end) {
        const QChar c = token.at(end);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted)
            break;
    }
    value = token.mid(colon + 1, end - colon - 1);
    if (quoted)
        value += QLatin1Char('"');
}

// The leading blank and the CR LF belong to the format: MIX/1/MUTE with ON gives " NOTIFY
// MIX/1/MUTE:ON" and a line end.
QByteArray notice(const QString &key, const QString &value)
{
    return (QStringLiteral(" NOTIFY ") + key + QLatin1Char(':') + value + QStringLiteral("\r\n"))
        .toUtf8();
}

} // namespace

void DemoInterpreter::vlog(const DemoLink &link, const QString &message)
{
    // The model number is the count of blanks, held within 0 to 7 so that an odd model cannot give
    // a negative or very long indent. The message is masked before it is written.
    qCDebug(lcDemo).noquote() << link.hostText
            + QString(qBound(0, link.demoModel, 7), QLatin1Char(' ')) + RWLog::maskSecrets(message);
}

// The order of the tests is the protocol: nothing below the login branch runs for a link that has
// not logged in, and the chunks that can carry raw bytes are taken out before commandLines would
// split them as text.
void DemoInterpreter::qvEngine_main(DemoLink &link, const QByteArray &data, QByteArray &reply)
{
    if (!link.engine) {
        vlog(link, QStringLiteral("no demo unit state; chunk ignored"));
        return;
    }

    if (!link.loggedIn) {
        // No transfer runs before the login, so one that a closed connection
        // left half done never continues on this one.
        link.exportOffset = -1;
        link.exportData.clear();
        link.importReceived = -1;
        link.importRefused = false;
        link.importData.clear();
    }
    // The first chunk starting with CR LF draws the prompt and is otherwise dropped. Once the
    // prompt is out, another CR LF before login falls through to login(), where it trims to the
    // empty password.
    if (!link.promptSent && data.startsWith("\r\n")) {
        if (!link.loggedIn) {
            link.promptSent = true;
            reply += "Enter Password\r\n";
        }
        return;
    }
    if (!link.loggedIn) {
        login(link, data, reply);
        return;
    }
    // Update chunks are acknowledged and their content is not kept. "SET UPDATE/SYSTEM:" is 18
    // characters long, so mid(18, 3) below is the STA, BIN or END that matched.
    if (data.startsWith("SET UPDATE/SYSTEM:STA") || data.startsWith("SET UPDATE/SYSTEM:BIN")
        || data.startsWith("SET UPDATE/SYSTEM:END")) {
        vlog(link, QStringLiteral("UPDATE ") + QString::fromLatin1(data.mid(18, 3)));
        reply += "OK SET\r\n";
        return;
    }
    // The words must come after something else, such as the command, so a match at position 0 does
    // not count.
    if (data.indexOf("EXPORT/PRESET/") > 0) {
        exportStep(link, data, reply);
        return;
    }
    if (data.startsWith("SET")) {
        const int at = data.indexOf("IMPORT/PRESET/");
        // Only a match near the start makes this an import step; the same words further into a SET
        // chunk leave it to commandLines.
        if (at >= 1 && at <= 31) {
            importStep(link, data, reply);
            return;
        }
    }
    commandLines(link, data, reply);
}

void DemoInterpreter::takeInjectedCommands(DemoLink &link, QByteArray &reply)
{
    if (!link.engine || link.engine->injectedCommands.isEmpty() || !link.loggedIn)
        return;
    VTcp2 &unit = *link.engine;
    // The order of the two tests counts: the link that caused the commands passes at once and
    // never touches the counter. For another logged-in link the first five calls return and the
    // sixth takes the commands. The counter belongs to the unit, so calls from several waiting
    // links add up.
    if (link.loginSerial != unit.injectedOwner && ++unit.injectedWaitTicks <= kOrphanTicks)
        return;
    const QString text = unit.injectedCommands;
    // Emptied before the commands run, because a SET among them can queue new ones; clearing
    // afterwards would lose those.
    unit.injectedCommands.clear();
    unit.injectedWaitTicks = 0;
    // A line ending CR LF gives the line and a lone LF, which draws no reply.
    for (const QString &part : text.split(QLatin1Char('\n')))
        qvEngine_main(link, (part + QLatin1Char('\n')).toUtf8(), reply);
}

// Compares the chunk with the unit's current NETWORK/PASS value, so a password changed by SET
// applies from the next login. Without such a row the password is empty.
void DemoInterpreter::login(DemoLink &link, const QByteArray &data, QByteArray &reply)
{
    QString password;
    for (const auto &row : link.engine->parameters) {
        if (row->key == QLatin1String("NETWORK/PASS")) {
            password = row->value;
            // A value set in quotes is stored with them, while the client logs in without.
            password.remove(QLatin1Char('"'));
            break;
        }
    }
    if (textOf(data).trimmed() == password) {
        link.loggedIn = true;
        // A new number for each login means that commands queued under an earlier login on this
        // same link count as another link's.
        link.loginSerial = ++s_lastLoginSerial;
        vlog(link, QStringLiteral("login accepted"));
        reply += "Login Successful\r\n";
    } else {
        // This only marks the link; the interpreter does not close it.
        link.dropPending = true;
        vlog(link, QStringLiteral("login refused"));
        reply += "Login Failed.\r\n";
    }
}

// Each request moves the export on by one reply, steered by exportOffset: -1 is idle, a value
// below the size means data is left, and the size itself means only the end is left. A preset of
// 1200 bytes takes five requests: the start, data of 512, 512 and 176 bytes at offsets 0, 200 and
// 400 (hexadecimal), and the end.
void DemoInterpreter::exportStep(DemoLink &link, const QByteArray &data, QByteArray &reply)
{
    VTcp2 &unit = *link.engine;
    if (link.exportOffset == -1) {
        // The slot is the two characters after "PRESET/" ("3:" or "12").
        QByteArray digits = data.mid(data.indexOf("SET/") + 4, 2);
        digits.replace(':', ' ');
        link.exportPreset = slotOf(QString::fromLatin1(digits));
        QString text;
        // A refused slot leaves the text empty, so the client gets a start with SIZE:0 and the end
        // on its next request.
        if (VTcp2::isValidPreset(link.exportPreset)) {
            for (const QString &line : unit.presetLines[size_t(link.exportPreset - 1)])
                text += QStringLiteral("SET ") + line + QStringLiteral("\r\n");
        } else {
            vlog(link, QStringLiteral("EXPORT of slot %1 refused").arg(link.exportPreset));
        }
        // This is a copy in bytes, so the announced size matches what is sent even with non-ASCII
        // names, and a preset changed during the export does not disturb it.
        link.exportData = text.toUtf8();
        link.exportOffset = 0;
        vlog(link,
            QStringLiteral("EXPORT START %1 size %2")
                .arg(link.exportPreset)
                .arg(link.exportData.size()));
        reply += "OK GET CID:EXPORTSTART SIZE:" + hex(link.exportData.size()) + "\r\n";
    } else if (link.exportOffset < link.exportData.size()) {
        const QByteArray chunk = link.exportData.mid(link.exportOffset, kExportChunkSize);
        vlog(link,
            QStringLiteral("EXPORT DATA offset %1 size %2")
                .arg(link.exportOffset)
                .arg(chunk.size()));
        reply += "OK GET CID:EXPORTDATA EXPORT/PRESET/" + QByteArray::number(link.exportPreset)
            + ":BIN SIZE:" + hex(chunk.size()) + " OFFSET:" + hex(link.exportOffset)
            + " BIN:" + chunk + "\r\n";
        link.exportOffset += chunk.size();
    } else {
        vlog(link, QStringLiteral("EXPORT END"));
        // The unit sends this reply without a line end.
        reply += "OK GET CID:EXPORTDATA EXPORT/PRESET/" + QByteArray::number(link.exportPreset)
            + ":END";
        // Back to idle, so the next request starts a new export and reads its slot again.
        link.exportOffset = -1;
        link.exportData.clear();
    }
}

// Sorts a chunk into start, data or end, by its word when that is STA, BIN or END and otherwise by
// progress: start when idle, end when all announced bytes have come, data in between. A refusal
// does not show in the replies to start and data, only in the one to the end.
void DemoInterpreter::importStep(DemoLink &link, const QByteArray &data, QByteArray &reply)
{
    // What the chunk says it is: the word after "IMPORT/PRESET/n:".
    const int at = data.indexOf("IMPORT/PRESET/");
    const int colon = data.indexOf(':', at);
    const QByteArray word = colon < 0 ? QByteArray() : data.mid(colon + 1, 3).toUpper();
    const int begin = at + int(qstrlen("IMPORT/PRESET/"));
    // The slot this chunk names, needed only for an error reply at the end; the preset is stored
    // under the slot named at the start.
    const int named = slotOf(QString::fromLatin1(data.mid(begin, colon < 0 ? 0 : colon - begin)));
    const bool idle = link.importReceived == -1;
    const bool isStart = word == "STA" || (idle && word != "BIN" && word != "END");
    const bool isEnd = !isStart
        && (word == "END" || (word != "BIN" && link.importReceived >= link.importData.size()));

    // An explicit STA restarts even in the middle of an import and drops what had arrived.
    if (isStart) {
        link.importReceived = 0;
        link.importRefused = false;
        link.importPreset = 0;
        link.importData.clear();
        int size = 0;
        bool sizeOk = true;
        static const QRegularExpression separators(QStringLiteral("[:/ ]"));
        const QStringList pieces = textOf(data).split(separators, Qt::SkipEmptyParts);
        // Each label takes the piece after it, hence the bound i + 1. "SET IMPORT/PRESET/3:START
        // SIZE:1F4" splits into SET, IMPORT, PRESET, 3, START, SIZE and 1F4, giving slot 3 and 500
        // bytes.
        for (int i = 0; i + 1 < pieces.size(); ++i) {
            if (pieces.at(i) == QLatin1String("PRESET"))
                link.importPreset = slotOf(pieces.at(i + 1));
            else if (pieces.at(i) == QLatin1String("SIZE"))
                size = pieces.at(i + 1).trimmed().toInt(&sizeOk, 16);
        }
        // Checked before the buffer is made, so a client cannot make it allocate more than
        // kMaxImportSize. A missing SIZE counts as 0.
        if (!sizeOk || size < 0 || size > kMaxImportSize
            || !VTcp2::isValidPreset(link.importPreset)) {
            vlog(link, QStringLiteral("IMPORT START refused: slot %1").arg(link.importPreset));
            link.importRefused = true;
            size = 0;
        }
        // The buffer has its full announced size from the start; data chunks overwrite parts of it
        // and never make it grow.
        link.importData = QByteArray(size, '\0');
        vlog(link, QStringLiteral("IMPORT START %1 size %2").arg(link.importPreset).arg(size));
        reply += "SET OK CID:IMPORTSTART\r\n";
        return;
    }
    if (isEnd) {
        importEnd(link, named, reply);
        return;
    }

    // A data chunk.
    if (idle) {
        // Reached by a BIN chunk with no import open: it is acknowledged like any other, but
        // nothing is stored.
        vlog(link, QStringLiteral("IMPORT DATA without an import refused"));
        reply += "SET OK CID:IMPORTDATA\r\n";
        return;
    }
    int size = 0;
    int offset = 0;
    const int bin = data.indexOf("BIN:");
    // The 4 is the length of "BIN:", and the bytes promised by SIZE must really be in the chunk.
    // The sum is made in 64 bits because a SIZE near the int limit would overflow.
    const bool wellFormed = hexField(data, "SIZE:", size) && hexField(data, "OFFSET:", offset)
        && bin >= 0 && qint64(bin) + 4 + size <= data.size();
    if (!wellFormed || qint64(offset) + size > link.importData.size()) {
        vlog(link, QStringLiteral("IMPORT DATA refused"));
        // The import stays open but can no longer succeed: importEnd will answer ERR1.
        link.importRefused = true;
    } else if (qint64(link.importReceived) + size > link.importData.size()) {
        vlog(link, QStringLiteral("IMPORT DATA beyond the announced size; import failed"));
        // More bytes than announced end the import at once. The link is idle again, so a later END
        // fails and a chunk without a known word would start a new import.
        link.importReceived = -1;
        link.importRefused = false;
        link.importData.clear();
    } else {
        vlog(link, QStringLiteral("IMPORT DATA offset %1 size %2").arg(offset).arg(size));
        // Both sides are size bytes long, as checked above, so the buffer keeps its length and the
        // offsets of later chunks stay right.
        link.importData.replace(offset, size, data.mid(bin + 4, size));
        link.importReceived += size;
    }
    reply += "SET OK CID:IMPORTDATA\r\n";
}

// Stores the preset only when an import is open, nothing was refused and the byte count equals the
// announced size. On any failure the old preset stays untouched.
void DemoInterpreter::importEnd(DemoLink &link, int namedSlot, QByteArray &reply)
{
    const bool ok = link.importReceived != -1 && !link.importRefused
        && link.importReceived == link.importData.size() && VTcp2::isValidPreset(link.importPreset);
    if (ok) {
        QStringList lines;
        // Lines are brought to the bare KEY:VALUE form that PRESET/SAVE stores. Export and load
        // put "SET " in front again, so leaving it here would double it.
        for (QString line : textOf(link.importData).split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.startsWith(QLatin1String("SET ")))
                line.remove(0, 4);
            if (!line.isEmpty())
                lines.append(line);
        }
        const size_t slot = size_t(link.importPreset - 1);
        link.engine->presetLines[slot] = lines;
        link.engine->presetCleared[slot] = false;
        vlog(link,
            QStringLiteral("IMPORT END %1: %2 lines").arg(link.importPreset).arg(lines.size()));
        reply += "SET OK SET CID:IMPORTEND\r\n";
    } else {
        vlog(link, QStringLiteral("IMPORT END: import failed"));
        reply += "SET OK SET CID:IMPORTEND IMPORT/PRESET/" + QByteArray::number(namedSlot)
            + ":ERR1\r\n";
    }
    // Done after success and failure alike; otherwise the next import could not be recognised as a
    // new one.
    link.importReceived = -1;
    link.importRefused = false;
    link.importData.clear();
}

void DemoInterpreter::commandLines(DemoLink &link, const QByteArray &data, QByteArray &reply)
{
    QStringList lines = textOf(data).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Lines from this index on came from a preset. With 2 written lines and 40 loaded ones,
    // indices 2 to 41 are replayed.
    const int written = lines.size();
    // A preset load appends its lines to this list while it is walked.
    for (int i = 0; i < lines.size(); ++i) {
        // A copy, not a reference: setLine may append to the list, which can move its elements.
        QString line = lines.at(i);
        line.remove(QLatin1Char('\r'));
        const QStringList tokens = Q61::split(line);
        if (tokens.isEmpty())
            continue;
        vlog(link, tokens.first());
        // The word is compared without regard to case. A line that starts with neither SET nor GET
        // is passed over without a reply.
        if (tokens.first().compare(QLatin1String("SET"), Qt::CaseInsensitive) == 0)
            setLine(link, tokens, i >= written, lines, reply);
        else if (tokens.first().compare(QLatin1String("GET"), Qt::CaseInsensitive) == 0)
            getLine(link, tokens, reply);
    }
}

// Runs the items of one SET line from left to right and answers with a single OK line carrying the
// CID tags, followed by the notices collected on the way. A refused item does not change the OK.
void DemoInterpreter::setLine(
    DemoLink &link, const QStringList &tokens, bool replayed, QStringList &lines, QByteArray &reply)
{
    VTcp2 &unit = *link.engine;
    QString tags;
    QByteArray notices;
    for (int t = 1; t < tokens.size(); ++t) {
        const QString &token = tokens.at(t);
        if (token.isEmpty())
            continue;
        vlog(link, token);
        QString key;
        QString value;
        splitItem(token, key, value);
        const bool tag = token.startsWith(QLatin1String("CID"), Qt::CaseInsensitive);
        if (tag)
            tags += token;

        // SAVE and LOAD must be tested before the general PRESET branch, which would otherwise
        // take them. A save copies every parameter in table order and ends the line, so items
        // after it are not run.
        if (key.startsWith(QLatin1String("PRESET/SAVE"), Qt::CaseInsensitive)) {
            const int n = slotOf(value);
            if (VTcp2::isValidPreset(n)) {
                QStringList saved;
                saved.reserve(int(unit.parameters.size()));
                for (const auto &row : unit.parameters)
                    saved.append(row->key + QLatin1Char(':') + row->value);
                unit.presetLines[size_t(n - 1)] = saved;
                unit.presetCleared[size_t(n - 1)] = false;
            } else {
                vlog(link, QStringLiteral("PRESET/SAVE of slot %1 refused").arg(value));
            }
            break;
        }
        if (key.startsWith(QLatin1String("PRESET/LOAD"), Qt::CaseInsensitive)) {
            const int n = slotOf(value);
            if (replayed) {
                // A load inside a loaded preset would replay itself forever.
                vlog(link, QStringLiteral("PRESET/LOAD inside a preset ignored"));
            } else if (VTcp2::isValidPreset(n)) {
                for (const QString &line : unit.presetLines[size_t(n - 1)]) {
                    // The name is left out so that a loaded preset does not rename the unit. The
                    // other lines go to the end of the list and run after everything the client
                    // wrote in this chunk.
                    if (!line.startsWith(QLatin1String("DEVICE/NAME"), Qt::CaseInsensitive))
                        lines.append(QStringLiteral("SET ") + line);
                }
            } else {
                vlog(link, QStringLiteral("PRESET/LOAD of slot %1 refused").arg(value));
            }
            continue;
        }
        if (key.startsWith(QLatin1String("PRESET"), Qt::CaseInsensitive)) {
            const QStringList path = key.split(QLatin1Char('/'));
            if (path.size() != 3)
                continue;
            const int n = slotOf(path.at(1));
            const bool valid = VTcp2::isValidPreset(n);
            // Computed before the slot is known to be valid: qMax keeps 0 or a negative number
            // from wrapping to a huge index, and the refusal below keeps the index of an invalid
            // slot from being used. Slot 3 has index 2.
            const size_t slot = size_t(qMax(n, 1) - 1);
            const QString command = path.at(2);
            auto is = [&command](const char *word) {
                return command.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
            };
            if (is("NAME") || is("LOCK") || is("CLEAR") || is("COPY")) {
                const int target = slotOf(value);
                // For COPY the slot in the key is the source and the value is the target:
                // PRESET/3/COPY:7 puts the lines of slot 3 into slot 7. Name and lock are not
                // copied, and no notice is sent.
                if (!valid || (is("COPY") && !VTcp2::isValidPreset(target))) {
                    vlog(link, QStringLiteral("preset command on a slot outside 1 to 50 refused"));
                } else if (is("NAME")) {
                    QString name = value;
                    name.remove(QLatin1Char('"'));
                    unit.presetNames[slot] = name;
                    notices += notice(key, QLatin1Char('"') + name + QLatin1Char('"'));
                } else if (is("LOCK")) {
                    unit.presetLocked[slot] = (value == QLatin1String("ON"));
                    notices += notice(key, value);
                } else if (is("CLEAR")) {
                    unit.presetCleared[slot] = (value == QLatin1String("EXE"));
                    unit.presetLines[slot].clear();
                    notices += notice(key, value);
                } else {
                    unit.presetCleared[size_t(target - 1)] = false;
                    unit.presetLines[size_t(target - 1)] = unit.presetLines[slot];
                }
                // Items after a CLEAR still run, so one line can clear several slots; after NAME,
                // LOCK or COPY the rest of the line is dropped.
                if (is("CLEAR"))
                    continue;
                break;
            }
            // Any other third part is an ordinary parameter.
        }

        // A changed length shows that this item made the unit queue commands. Recording this login
        // as their owner lets takeInjectedCommands run them, and answer them, on the link that
        // caused them.
        const int queued = unit.injectedCommands.size();
        unit.qvEngine_meter_offload(key, value);
        if (unit.injectedCommands.size() != queued) {
            unit.injectedOwner = link.loginSerial;
            unit.injectedWaitTicks = 0;
        }
        if (key.compare(QLatin1String("DEVICE/MIXERMODE"), Qt::CaseInsensitive) == 0)
            unit.mixerMode = value.compare(QLatin1String("MIXER"), Qt::CaseInsensitive) == 0;
        const int row = unit.findParameter(key);
        if (row >= 0) {
            Settings &setting = *unit.parameters[size_t(row)];
            // Setting the value already held draws the OK but no notice, so clients hear only of
            // real changes.
            if (setting.value != value) {
                setting.value = value;
                notices += notice(key, value);
            }
        } else if (!tag) {
            unit.appendParameter(key, value);
            notices += notice(key, value);
        }
    }
    reply += (QStringLiteral("OK SET ") + tags + QStringLiteral(" \r\n")).toUtf8();
    reply += notices;
}

// Collects the answers in one line, in the order asked. With the default table, the tokens
// MIX/1/MUTE and CID:7 give "OK GET MIX/1/MUTE:OFF CID:7 ". An item that cannot be answered gets
// ERR1 and the rest go on.
void DemoInterpreter::getLine(DemoLink &link, const QStringList &tokens, QByteArray &reply)
{
    const VTcp2 &unit = *link.engine;
    QString answer = QStringLiteral("OK GET ");
    for (int t = 1; t < tokens.size(); ++t) {
        const QString &token = tokens.at(t);
        if (token.isEmpty())
            continue;
        vlog(link, token);
        if (token.startsWith(QLatin1String("PRESET"), Qt::CaseInsensitive)) {
            const QStringList path = token.split(QLatin1Char('/'));
            if (path.size() == 2
                && path.at(1).startsWith(QLatin1String("CUR"), Qt::CaseInsensitive)) {
                answer += token + QLatin1Char(':') + QString::number(unit.currentPreset)
                    + QLatin1Char(' ');
                continue;
            }
            if (path.size() == 3) {
                const QString &what = path.at(2);
                const bool cleared = what.startsWith(QLatin1String("CLEARED"), Qt::CaseInsensitive);
                const bool lock = what.startsWith(QLatin1String("LOCK"), Qt::CaseInsensitive);
                const bool name = what.startsWith(QLatin1String("NAME"), Qt::CaseInsensitive);
                if (cleared || lock || name) {
                    const int n = slotOf(path.at(1));
                    if (!VTcp2::isValidPreset(n)) {
                        answer += token + QStringLiteral(":ERR1 ");
                        continue;
                    }
                    const size_t slot = size_t(n - 1);
                    QString value;
                    if (cleared)
                        value = unit.presetCleared[slot] ? QStringLiteral("TRUE")
                                                         : QStringLiteral("FALSE");
                    else if (lock)
                        value = unit.presetLocked[slot] ? QStringLiteral("ON")
                                                        : QStringLiteral("OFF");
                    else
                        value = QLatin1Char('"') + unit.presetNames[slot] + QLatin1Char('"');
                    answer += token + QLatin1Char(':') + value + QLatin1Char(' ');
                    continue;
                }
            }
        }
        // The tag closes the answer: tokens after it are not looked at.
        if (token.startsWith(QLatin1String("CID"), Qt::CaseInsensitive)) {
            answer += token + QLatin1Char(' ');
            break;
        }
        // PRESET tokens not handled above also end here, so PRESET/CMP is answered from the table.
        // Values go out as stored, quotes included.
        const int row = unit.findParameter(token);
        if (row >= 0) {
            answer += token + QLatin1Char(':') + unit.parameters[size_t(row)]->value
                + QLatin1Char(' ');
        } else {
            vlog(link, QStringLiteral("NOT SUPPORTED: ") + token);
            answer += token + QStringLiteral(":ERR1 ");
        }
    }
    answer += QStringLiteral("\r\n");
    reply += answer.toUtf8();
}
