#include "protocol/mixerprotocol.h"

#include "core/globals.h"
#include "core/logging.h"
#include "protocol/controlcharacters.h"
#include "protocol/mpcb.h"
#include "protocol/presetfilestore.h"
#include "protocol/protocolclock.h"
#include "protocol/protocollog.h"
#include "protocol/q61.h"
#include "protocol/randomsource.h"

#include <QHostAddress>
#include <QTextCodec>

namespace {
constexpr int kPaceMs = 32;
constexpr int kGetCutIndex = 400;
constexpr int kSetCutLength = 1001;
constexpr int kSetCutIndex = 666;
constexpr int kImportChunk = 512;
const QString kFile = QStringLiteral("mixerprotocol");

QByteArray upToNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

bool startsWithNoCase(const QByteArray &text, const char *prefix)
{
    const QByteArray p(prefix);
    return text.size() >= p.size() && text.left(p.size()).toLower() == p.toLower();
}

// Index of the first blank at or after `from` that is not inside double
// quotes, counting quotes from the start of the line; -1 when there is none.
int blankOutsideQuotes(const QString &line, int from)
{
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(' ') && !quoted && i >= from)
            return i;
    }
    return -1;
}

// A hexadecimal number that follows `key` in `bytes` and ends at the next
// blank (or at `end`). *found tells whether the key and a number were there.
qint64 hexAfter(const QByteArray &bytes, const char *key, int end, bool *found)
{
    *found = false;
    const int at = bytes.indexOf(key);
    if (at < 0 || at >= end)
        return 0;
    const int start = at + int(qstrlen(key));
    int stop = bytes.indexOf(' ', start);
    if (stop < 0 || stop > end)
        stop = end;
    bool ok = false;
    const qint64 value = bytes.mid(start, stop - start).trimmed().toLongLong(&ok, 16);
    *found = ok;
    return ok ? value : 0;
}

struct ChunkHeader {
    bool complete = false; // the header and all announced bytes are present
    bool valid = true;
    int binStart = -1;
    qint64 count = 0;
    qint64 offset = 0;
};

// Reads the header of an export data chunk ("... SIZE:n OFFSET:o BIN:" and
// n raw bytes).
ChunkHeader chunkHeader(const QByteArray &bytes)
{
    ChunkHeader h;
    const int bin = bytes.indexOf("BIN:");
    if (bin < 0)
        return h;
    h.binStart = bin + 4;
    bool hasCount = false;
    bool hasOffset = false;
    h.count = hexAfter(bytes, "SIZE:", bin, &hasCount);
    h.offset = hexAfter(bytes, "OFFSET:", bin, &hasOffset);
    if (!hasCount || !hasOffset || h.count < 0 || h.offset < 0
        || h.count > MixerProtocol::kMaxPresetSize || h.offset > MixerProtocol::kMaxPresetSize
        || h.offset + h.count > MixerProtocol::kMaxPresetSize) {
        h.valid = false;
        h.complete = true;
        return h;
    }
    h.complete = bytes.size() - h.binStart >= h.count;
    return h;
}
} // namespace

MixerProtocol::MixerProtocol(QObject *parent)
    : QObject(parent)
    , codec(QTextCodec::codecForName("UTF-8"))
    , m_clock(ProtocolClock::system())
    , m_random(RandomSource::system())
{
    connect(&tcpSocket, &VTcpRetry::connected, this, &MixerProtocol::loginToServer);
    connect(&tcpSocket, &VTcpRetry::readyRead, this, &MixerProtocol::getData);
    connect(&tcpSocket, &VTcpRetry::disconnected, this, &MixerProtocol::closeConnection);
    connect(&tcpSocket, &VTcpRetry::error, this, &MixerProtocol::slot_error);
}

MixerProtocol::~MixerProtocol()
{
    tcpSocket.disconnect(this);
}

void MixerProtocol::setClock(ProtocolClock *clock)
{
    m_clock = clock ? clock : ProtocolClock::system();
    tcpSocket.setClock(clock);
}

void MixerProtocol::setRandomSource(RandomSource *random)
{
    m_random = random ? random : RandomSource::system();
}

void MixerProtocol::inform(const QString &code, const QString &data)
{
    if (callback)
        callback->inform(code, data);
    else
        qCDebug(lcProtocol) << "notice without receiver:" << code;
}

// ---------------------------------------------------------------------------
// Connection and login

void MixerProtocol::connectToServer(const QString &addressAndPort, const QString &password, bool)
{
    sinceLastReply = m_clock->nowMs();
    const QStringList parts = addressAndPort.split(QLatin1Char(':'));
    const QString address = parts.value(0);
    const QString portText = parts.value(1);
    ProtocolLog::record({ QStringLiteral("connectToServer"), QStringLiteral("log-in to address:"),
        address, QStringLiteral(" port:"), portText });

    sendQueue.clear();
    partialLine.clear();
    exportReply.clear();
    awaitingReply = false;
    transferState = 0;

    bool changed = false;
    passwordLine = ControlCharacters::removed(password, &changed) + QStringLiteral("\r\n");
    if (changed)
        qCDebug(lcProtocol) << "connectToServer: control characters removed from the password";

    tcpSocket.peerAddress = QHostAddress(address);
    bool ok = false;
    const quint16 port = portText.toUShort(&ok, 10);
    tcpSocket.transport.connectToHost(tcpSocket.peerAddress, ok ? port : 0, QIODevice::ReadWrite);
    unitAddress = address;
}

void MixerProtocol::disconnectFromServer()
{
    ProtocolLog::record({ kFile, QStringLiteral("disconnectFromServer"), unitAddress });
    sendQueue.clear();
    tcpSocket.transport.close();
    awaitingReply = false;
    unitAddress.clear();
}

void MixerProtocol::logout()
{
}

void MixerProtocol::directMessageToVTCP(QString msg, QString data)
{
    tcpSocket.directMessageToVTCP(msg, data);
}

void MixerProtocol::loginToServer()
{
    ProtocolLog::record({ QStringLiteral("loginToServer") });
    tcpSocket.transport.setSocketOption(QAbstractSocket::TypeOfServiceOption, 160);
    tcpSocket.write(QByteArray("\r\n"));
    awaitingReply = true;
    ProtocolLog::record(
        { kFile, QStringLiteral("loginToServer"), tcpSocket.peerAddress.toString() });
}

void MixerProtocol::writePassword()
{
    qCDebug(lcProtocol) << "login: the unit asks for the password; sending it";
    tcpSocket.write(codec->fromUnicode(passwordLine));
}

bool MixerProtocol::handleLogin(const QByteArray &text)
{
    if (text.startsWith("Entry Password") || text.startsWith("Enter Password")) {
        writePassword();
        return true;
    }
    if (text.startsWith("Login Successful")) {
        awaitingReply = false;
        qCDebug(lcProtocol) << "login: logged in to" << unitAddress;
        for (const char *item : { "DEVICE/NAME", "DEVICE/VER/SYSTEM", "DEVICE/MODELNAME",
                 "NETWORK/MAC", "DEVICE/VER/SYSTEM", "DEVICE/SERIAL", "CID:INITED" })
            setGetCommand(QLatin1String(item));
        return true;
    }
    if (startsWithNoCase(text, "Another User Already Connected")) {
        awaitingReply = false;
        emit anotherUserAlreadyConnected();
        return true;
    }
    if (startsWithNoCase(text, "Login Failed")) {
        awaitingReply = false;
        qCDebug(lcProtocol) << "login: the unit refused the password";
        emit passwordFailed();
        return true;
    }
    if (text.startsWith("NG \r\n")) {
        emit passwordFailed();
        return true;
    }
    return false;
}

void MixerProtocol::slot_error(QAbstractSocket::SocketError e)
{
    QString text = tcpSocket.transport.errorString();
    const int code = tcpSocket.transport.error();
    ProtocolLog::record({ QStringLiteral("slot_error"), QStringLiteral("TCP error: "), text });
    ProtocolLog::record({ QStringLiteral("slot_error"), QString::number(code) });
    {
        // The abort's own disconnected() must not report the link closed
        // ahead of the error; the report follows below, in its place.
        const bool wasAborting = m_aborting;
        m_aborting = true;
        tcpSocket.transport.abort();
        m_aborting = wasAborting;
    }
    emit errorFromTCP();
    if (e == QAbstractSocket::SocketTimeoutError) {
        inform(QStringLiteral("KZNOTICE_CB_TCPTIMEOUT"), QString());
        text = QStringLiteral("TIMEOUT");
        ProtocolLog::record({ kFile, unitAddress, QStringLiteral("slot_error"), text });
    }
    inform(QStringLiteral("KZNOTICE_CB_TCPERROR"), text);
    const QAbstractSocket::SocketState state = tcpSocket.transport.state();
    ProtocolLog::record({ kFile, unitAddress, QStringLiteral("slot_error"),
        QStringLiteral("TCPERROR:"), QString::number(int(state)) });
    if (state == QAbstractSocket::UnconnectedState) {
        inform(QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED"), QString());
        ProtocolLog::record({ kFile, unitAddress, QStringLiteral("slot_error"),
            QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED") });
    } else {
        tcpSocket.transport.close();
        ProtocolLog::record({ kFile, unitAddress, QStringLiteral("tcpSocket.close();") });
    }
    awaitingReply = false;
}

void MixerProtocol::closeConnection()
{
    if (m_aborting) {
        awaitingReply = false;
        return;
    }
    inform(QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED"), QString());
    awaitingReply = false;
    ProtocolLog::record({ QStringLiteral("closeConnection") });
}

void MixerProtocol::clearSending()
{
    awaitingReply = false;
    sendData();
}

void MixerProtocol::checkTimeout()
{
    if (tcpSocket.transport.state() == QAbstractSocket::ConnectingState) {
        qCDebug(lcProtocol) << "login: timeout";
        slot_error(QAbstractSocket::SocketTimeoutError);
    }
}

// ---------------------------------------------------------------------------
// Reply reading

void MixerProtocol::getData()
{
    QByteArray bytes = tcpSocket.transport.readAll();
    // Change notices and meter reports are no answer to the line in flight,
    // nor is the rest of one that the previous read cut off: such a read
    // begins with the carried-over text, or with the LF of its line end.
    QByteArray head = partialLine + bytes.left(16);
    while (head.startsWith('\r') || head.startsWith('\n'))
        head.remove(0, 1);
    if (!head.startsWith("NOTIFY ") && !head.startsWith("METER "))
        tcpSocket.waiting = false;

    if (transferState == 1 || transferState == 2) {
        bytes = exportReply + bytes;
        exportReply.clear();
        const QByteArray tag = transferState == 1 ? "CID:EXPORTSTART" : "CID:EXPORTDATA";
        if (bytes.indexOf(tag) > 0) {
            if (takeExportReply(bytes) == ExportReply::Incomplete) {
                exportReply = bytes;
                if (exportReply.size() > kMaxPresetSize + kMaxPartialLine)
                    failExport(QStringLiteral("reply too long"));
            }
            return;
        }
        // No transfer reply (yet): whole lines are ordinary replies; an
        // unterminated tail may be the beginning of the reply and waits.
        const int lastLf = bytes.lastIndexOf('\n');
        exportReply = bytes.mid(lastLf + 1);
        bytes.truncate(lastLf + 1);
        if (exportReply.size() > kMaxPartialLine) {
            failExport(QStringLiteral("reply too long"));
            return;
        }
        if (bytes.isEmpty())
            return;
    }

    const QByteArray text = partialLine + upToNul(bytes);
    if (handleLogin(text))
        return;
    receiveLines(text);
}

void MixerProtocol::receiveLines(const QByteArray &text)
{
    bool completesCommand = false;
    const QList<QByteArray> pieces = text.split('\n');
    for (const QByteArray &piece : pieces) {
        if (piece.isEmpty())
            continue;
        if (!piece.endsWith('\r')) {
            partialLine = piece;
            continue;
        }
        partialLine.clear();
        const QString line = QString::fromUtf8(piece.constData(), piece.size() - 1);
        if (line.isEmpty())
            continue;
        ProtocolLog::record({ unitAddress, QStringLiteral("getData"), line });
        if (handleImportReply(line))
            continue;
        if (line.contains(QLatin1String("CID:ONELINEGET"))) {
            QString message = line;
            message.remove(QStringLiteral("CID:ONELINEGET"));
            inform(QStringLiteral("KZNOTICE_CB_UIMESSAGE"), message);
        }
        if (line.contains(QLatin1String("CID:NAGASHIKOMI")))
            inform(QStringLiteral("KZNOTICE_CB_UIMESSAGE"), QStringLiteral("Done."));
        if (dispatchLine(line))
            completesCommand = true;
    }

    if (partialLine.size() > kMaxPartialLine) {
        // A peer that never ends its line would make us buffer without bound.
        qCWarning(lcProtocol) << "getData: reply line longer than" << kMaxPartialLine
                              << "bytes without a line end";
        partialLine.clear();
        slot_error(QAbstractSocket::UnknownSocketError);
        completesCommand = true;
    }

    if (completesCommand) {
        awaitingReply = false;
        tcpSocket.waiting = false;
    }
    sinceLastReply = m_clock->nowMs();
    sendData();
}

bool MixerProtocol::dispatchLine(const QString &line)
{
    const QStringList items = Q61::split(line);
    if (items.isEmpty())
        return false;
    const QString &kind = items.at(0);

    if (kind.startsWith(QLatin1String("OK"), Qt::CaseInsensitive)) {
        const QString answered = items.value(1);
        if (answered.startsWith(QLatin1String("GET"), Qt::CaseInsensitive)) {
            for (int i = 2; i < items.size(); ++i)
                emit readyRead(items.at(i));
            return true;
        }
        if (answered.startsWith(QLatin1String("SET"), Qt::CaseInsensitive)) {
            for (int i = 2; i < items.size(); ++i) {
                const QString &item = items.at(i);
                if (item.startsWith(QLatin1String("PRESET/SAVE:ERR")))
                    setGetCommand(QStringLiteral("APPINTERNAL/UIMESSAGE:ERROR... PRESET/SAVE"));
                else if (item.startsWith(QLatin1String("CID:")))
                    emit readyRead(item);
            }
            return true;
        }
        qCDebug(lcProtocol).noquote()
            << "getData: OK reply of no known command:" << ProtocolLog::masked(line);
        return false;
    }
    if (kind.startsWith(QLatin1String("NOTIFY"), Qt::CaseInsensitive)) {
        for (int i = 1; i < items.size(); ++i)
            emit readyRead(items.at(i));
        return false;
    }
    if (kind.startsWith(QLatin1String("METER"), Qt::CaseInsensitive)) {
        for (int i = 1; i < items.size(); ++i)
            emit readyReadMeter(items.at(i));
        emit readyReadMeter(QString());
        return false;
    }
    if (kind.startsWith(QLatin1String("NG"), Qt::CaseInsensitive)) {
        slot_error(QAbstractSocket::UnknownSocketError);
        return true;
    }
    qCDebug(lcProtocol) << "getData: unrecognised reply:" << items.size() << "items";
    for (const QString &item : items) {
        if (item.startsWith(QLatin1String("CID:")))
            emit readyRead(item);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Send queue

void MixerProtocol::enqueue(const QString &command, QString items)
{
    bool changed = false;
    items = ControlCharacters::removed(items, &changed);
    if (changed)
        qCDebug(lcProtocol) << command << "command: control characters removed from the items";
    if (items.isEmpty() || !items.at(0).isSpace())
        items.prepend(QLatin1Char(' '));
    if (items.at(items.size() - 1).isSpace())
        items.chop(1);
    if (!f_qml_loaded)
        return;
    sendQueue.append(command + items);
    sendData();
}

void MixerProtocol::setGetCommand(QString items)
{
    enqueue(QStringLiteral("GET"), items);
}

void MixerProtocol::setSetCommand(QString items)
{
    enqueue(QStringLiteral("SET"), items);
    qCDebug(lcProtocol).noquote() << "setSetCommand:" << ProtocolLog::masked(items);
}

void MixerProtocol::setMeterCommand(int total, int interval)
{
    sendQueue.append(
        QStringLiteral("SET METER/TOTAL:%1 METER/INTERVAL:%2").arg(total).arg(interval));
    sendData();
}

void MixerProtocol::sendHeartBeat()
{
    sendQueue.append(QStringLiteral("GET DEVICE/NAME"));
    sendData();
}

void MixerProtocol::pause()
{
    const qint64 e = m_clock->nowMs() - sinceLastReply;
    m_clock->sleepMs(e >= 1 && e <= 31 ? int(kPaceMs - e) : kPaceMs);
}

void MixerProtocol::sendData()
{
    if (tcpSocket.transport.state() != QAbstractSocket::ConnectedState || transferState != 0
        || sendQueue.isEmpty())
        return;
    if (awaitingReply) {
        qCDebug(lcProtocol) << "sendData: a reply is awaited; the data stays queued";
        return;
    }
    awaitingReply = true;
    pause();
    for (;;) {
        if (sendQueue.isEmpty()) {
            awaitingReply = false;
            return;
        }
        const QString line = sendQueue.takeFirst();
        if (line.isEmpty())
            continue;
        bool startsTransfer = false;
        if (consumePseudoCommand(line, &startsTransfer)) {
            if (startsTransfer) {
                awaitingReply = false;
                return;
            }
            continue;
        }
        writeLine(prepareLine(line));
        return;
    }
}

bool MixerProtocol::consumePseudoCommand(const QString &line, bool *startsTransfer)
{
    if (!line.startsWith(QLatin1String("GET APPINTERNAL/"), Qt::CaseInsensitive))
        return false;
    ProtocolLog::record({ QStringLiteral("HAETEKURUYOU"), line });
    const QString data = line.section(QLatin1Char(':'), 1, 1);
    auto is = [&line](const char *prefix) {
        return line.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
    };
    if (is("GET APPINTERNAL/UIMESSAGE")) {
        inform(QStringLiteral("KZNOTICE_CB_UIMESSAGE"), data);
    } else if (is("GET APPINTERNAL/SHOWBUSY")) {
        inform(QStringLiteral("KZNOTICE_CB_UISHOWBUSY"), data);
    } else if (is("GET APPINTERNAL/HIDEBUSY")) {
        inform(QStringLiteral("KZNOTICE_CB_UIHIDEBUSY"), data);
    } else if (is("GET APPINTERNAL/EXPORT_READY")) {
        *startsTransfer = true;
        export_start();
    } else if (is("GET APPINTERNAL/IMPORT_READY")) {
        *startsTransfer = true;
        import_start();
    }
    return true;
}

QString MixerProtocol::prepareLine(QString line)
{
    const bool isSet = line.startsWith(QLatin1String("SET"), Qt::CaseInsensitive);
    if (!line.startsWith(QLatin1String("SET PRESET"), Qt::CaseInsensitive)) {
        if (isSet) {
            for (QString &entry : sendQueue) {
                if (entry.startsWith(QLatin1String("SET"), Qt::CaseInsensitive)) {
                    line += entry.midRef(3);
                    entry.clear();
                }
            }
        }

        if (line.startsWith(QLatin1String("GET"), Qt::CaseInsensitive)) {
            const int names = line.count(QLatin1String("NAME"));
            if (names >= 3 || line.size() > kGetCutIndex) {
                int from = kGetCutIndex;
                if (names >= 3) {
                    const int second = line.indexOf(
                        QLatin1String("NAME"), line.indexOf(QLatin1String("NAME")) + 1);
                    if (second < kGetCutIndex)
                        from = second + 1;
                }
                const int cut = line.indexOf(QLatin1Char(' '), from);
                if (cut >= 0) {
                    sendQueue.prepend(QStringLiteral("GET") + line.mid(cut));
                    line.truncate(cut);
                }
            }
        }

        Q61::asshukuSetCommand(line);

        if (isSet && line.size() >= kSetCutLength) {
            // Never inside a quoted value: the rest must stay a valid item.
            const int cut = blankOutsideQuotes(line, kSetCutIndex);
            if (cut >= 0) {
                sendQueue.append(QStringLiteral("SET ") + line.mid(cut + 1));
                line.truncate(cut);
            }
        }
    }

    if (!line.contains(QLatin1String(" CID:")))
        line += QStringLiteral(" CID:") + QString::number(m_random->bounded(10000));
    return line + QStringLiteral("\r\n");
}

void MixerProtocol::writeLine(const QString &line)
{
    ProtocolLog::record({ unitAddress, QStringLiteral("sendData"), line.trimmed() });
    tcpSocket.write(codec->fromUnicode(line));
}

// ---------------------------------------------------------------------------
// Preset transfer

void MixerProtocol::export_ready(int presetNo, QString fileName)
{
    exportName = fileName;
    exportPresetNo = presetNo;
    setGetCommand(QStringLiteral("APPINTERNAL/EXPORT_READY"));
}

void MixerProtocol::import_ready(int presetNo)
{
    importPresetNo = presetNo;
    setGetCommand(QStringLiteral("APPINTERNAL/IMPORT_READY"));
}

void MixerProtocol::export_start()
{
    transferState = 1;
    transferBuffer.clear();
    exportReply.clear();
    m_exportSize = 0;
    m_exportReceived = 0;
    exportRequest = codec->fromUnicode(
        QStringLiteral("GET CID:EXPORTDATA EXPORT/PRESET/%1:BIN\r\n").arg(exportPresetNo));
    const QString start
        = QStringLiteral("GET CID:EXPORTSTART EXPORT/PRESET/%1:STA\r\n").arg(exportPresetNo);
    ProtocolLog::record({ unitAddress, QStringLiteral("export_start"), start.trimmed() });
    tcpSocket.write(codec->fromUnicode(start));
}

MixerProtocol::ExportReply MixerProtocol::takeExportReply(QByteArray &bytes)
{
    if (transferState == 1) {
        const int tagAt = bytes.indexOf("CID:EXPORTSTART");
        if (bytes.indexOf('\n', tagAt) < 0)
            return ExportReply::Incomplete;
        QString reply = QString::fromLatin1(upToNul(bytes));
        export_startOk(&reply);
        return ExportReply::Taken;
    }

    const int tagAt = bytes.indexOf("CID:EXPORTDATA");
    const bool lineWhole = bytes.indexOf('\n', tagAt) >= 0;
    const int path = bytes.indexOf("EXPORT/PRESET");
    const int colon = path < 0 ? -1 : bytes.indexOf(':', path);
    if (colon < 0 || colon + 1 >= bytes.size()) {
        if (!lineWhole)
            return ExportReply::Incomplete;
    } else if (bytes.at(colon + 1) == 'B') {
        const ChunkHeader header = chunkHeader(bytes);
        if (header.binStart < 0 && !lineWhole)
            return ExportReply::Incomplete;
        if (header.binStart >= 0 && !header.complete)
            return ExportReply::Incomplete;
    }
    export_data(&bytes);
    return ExportReply::Taken;
}

void MixerProtocol::export_startOk(QString *reply)
{
    const int at = reply->indexOf(QLatin1String("SIZE:"));
    bool ok = false;
    const qint64 size = at < 0 ? 0 : reply->mid(at + 5).trimmed().toLongLong(&ok, 16);
    if (ok && (size < 0 || size > kMaxPresetSize)) {
        failExport(QStringLiteral("announced size %1 out of range").arg(size));
        return;
    }
    m_exportSize = ok ? size : 0;
    transferBuffer.resize(int(m_exportSize));
    transferState = 2;
    tcpSocket.write(exportRequest);
}

void MixerProtocol::export_data(QByteArray *reply)
{
    const int path = reply->indexOf("EXPORT/PRESET");
    const int colon = path < 0 ? -1 : reply->indexOf(':', path);
    const char kind = (colon < 0 || colon + 1 >= reply->size()) ? '\0' : reply->at(colon + 1);
    if (kind == 'B') {
        export_data_data(reply);
    } else if (kind == 'E') {
        // Only ":END" closes a complete preset. Anything else there (a unit
        // refusing with ":ERR"), or an end before every announced byte came,
        // must not become a file that looks like a good preset.
        if (reply->mid(colon + 1, 3) != "END")
            failExport(QStringLiteral("the unit refused the export"));
        else if (m_exportReceived < m_exportSize)
            failExport(QStringLiteral("the unit ended after %1 of %2 bytes")
                           .arg(m_exportReceived)
                           .arg(m_exportSize));
        else
            export_data_end();
    } else
        qCDebug(lcProtocol) << "export_data: reply is neither data nor end; export waits";
}

void MixerProtocol::export_data_data(QByteArray *reply)
{
    const ChunkHeader header = chunkHeader(*reply);
    if (header.binStart < 0 || !header.valid) {
        failExport(QStringLiteral("malformed data chunk header"));
        return;
    }
    if (m_exportSize > 0 && header.offset + header.count > m_exportSize) {
        failExport(QStringLiteral("chunk at %1 of %2 bytes lies past the announced size %3")
                       .arg(header.offset)
                       .arg(header.count)
                       .arg(m_exportSize));
        return;
    }
    if (header.count > 0) {
        const int present = int(qMin<qint64>(header.count, reply->size() - header.binStart));
        const int offset = int(header.offset);
        if (offset + present > transferBuffer.size())
            transferBuffer.resize(offset + present);
        memcpy(
            transferBuffer.data() + offset, reply->constData() + header.binStart, size_t(present));
        m_exportReceived += present;
    }
    tcpSocket.write(exportRequest);
}

void MixerProtocol::export_data_end()
{
    const bool stored = storeExport();
    transferState = 0;
    awaitingReply = false;
    tcpSocket.waiting = false;
    if (!stored) {
        failExport(QStringLiteral("the file could not be written"));
        return;
    }
    ProtocolLog::record({ unitAddress, QStringLiteral("export_data_end"), exportName });
    inform(QStringLiteral("KZNOTICE_CB_EXPORT_RECEIVED"), exportName);
    // Lines queued during the transfer go out now, even when the notice's
    // receiver queues nothing that would start the next send step.
    sendData();
}

bool MixerProtocol::storeExport()
{
    PresetFileStore *const store = PresetFileStore::current();
    if (!store) {
        qCWarning(lcProtocol) << "export_data_end: no exported-file store";
        return false;
    }
    return store->writePresetFile(exportName, transferBuffer);
}

void MixerProtocol::failExport(const QString &why)
{
    qCWarning(lcProtocol).noquote() << "export of preset" << exportPresetNo << "failed:" << why;
    transferState = 0;
    awaitingReply = false;
    tcpSocket.waiting = false;
    exportReply.clear();
    // The end of the transfer is reported all the same, so a chain of
    // exports goes on; the preset list sees from the store that this file
    // was not written and reports it as an error, never as exported.
    inform(QStringLiteral("KZNOTICE_CB_EXPORT_RECEIVED"), exportName);
    sendData();
}

void MixerProtocol::import_start()
{
    transferState = 4;
    importOffset = 0;
    const QString start = QStringLiteral("SET IMPORT/PRESET/%1:STA SIZE:%2 CID:IMPORTSTART \r\n")
                              .arg(importPresetNo)
                              .arg(transferBuffer.size(), 0, 16);
    ProtocolLog::record({ unitAddress, QStringLiteral("import_start"), start.trimmed() });
    tcpSocket.write(g_codec->fromUnicode(start));
}

void MixerProtocol::import_startOk()
{
    transferState = 5;
    import_sendData();
}

void MixerProtocol::import_sendData()
{
    const int remaining = transferBuffer.size() - importOffset;
    if (remaining > 0) {
        const int count = qMin(remaining, kImportChunk);
        QByteArray chunk = g_codec->fromUnicode(
            QStringLiteral("SET CID:IMPORTDATA IMPORT/PRESET/%1:BIN SIZE:%2 OFFSET:%3 BIN:")
                .arg(importPresetNo)
                .arg(count, 0, 16)
                .arg(importOffset, 0, 16));
        chunk += transferBuffer.mid(importOffset, count);
        chunk += "\r\n";
        importOffset += count;
        tcpSocket.write(chunk);
        return;
    }
    transferState = 6;
    tcpSocket.write(g_codec->fromUnicode(
        QStringLiteral("SET CID:IMPORTEND IMPORT/PRESET/%1:END\r\n").arg(importPresetNo)));
}

// The import's replies are recognised by their tag as a whole item, and only
// in the state that expects them, so a quoted name holding such text is an
// ordinary reply.
bool MixerProtocol::handleImportReply(const QString &line)
{
    if (transferState < 4)
        return false;
    const char *expected = transferState == 4 ? "CID:IMPORTSTART"
        : transferState == 5                  ? "CID:IMPORTDATA"
                                              : "CID:IMPORTEND";
    if (!line.contains(QLatin1String(expected)))
        return false;
    const QStringList items = Q61::split(line);
    if (!items.contains(QLatin1String(expected)))
        return false;
    if (transferState == 4) {
        transferState = 5;
        import_sendData();
    } else if (transferState == 5) {
        import_sendData();
    } else {
        bool succeeded = true;
        for (const QString &item : items) {
            if (item.indexOf(QLatin1String(":ERR")) > 0)
                succeeded = false;
        }
        import_end(succeeded);
    }
    return true;
}

void MixerProtocol::import_end(bool succeeded)
{
    transferState = 0;
    awaitingReply = false;
    tcpSocket.waiting = false;
    if (succeeded) {
        inform(QStringLiteral("KZNOTICE_CB_IMPORT_FINISHED"),
            QStringLiteral("NO:%1:NAME:%2").arg(importPresetNo).arg(importName));
        return;
    }
    inform(QStringLiteral("KZNOTICE_CB_UIMESSAGE"), QStringLiteral("IMPORT ERROR"));
    setGetCommand(QStringLiteral(" APPINTERNAL/HIDEBUSY:IMPORT"));
}
