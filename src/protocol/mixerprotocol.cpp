#include "protocol/mixerprotocol.h"

#include "core/globals.h"
#include "core/logging.h"
#include "core/protocolclock.h"
#include "protocol/controlcharacters.h"
#include "protocol/mpcb.h"
#include "protocol/presetfilestore.h"
#include "protocol/protocollog.h"
#include "protocol/q61.h"
#include "protocol/randomsource.h"
#include "protocol/replyitemreceiver.h"

#include <QHostAddress>
#include <QMetaMethod>
#include <QTextCodec>

#include <cstring>
#include <iterator>
#include <utility>

namespace {
constexpr int kPaceMs = 32;
constexpr int kGetCutIndex = 400;
constexpr int kSetCutLength = 1001;
constexpr int kSetCutIndex = 666;
constexpr int kImportChunk = 512;
const QString kFile = QStringLiteral("mixerprotocol");

QByteArray upToNul(const QByteArray &bytes)
{
    const void *nul = std::memchr(bytes.constData(), '\0', size_t(bytes.size()));
    return nul ? bytes.left(int(static_cast<const char *>(nul) - bytes.constData())) : bytes;
}

struct TagsHeld {
    bool oneLineGet = false;
    bool nagashikomi = false;
};

// Which of the two completion tags that bring a message the line holds
// anywhere, as "CID:ONELINEGET" or "CID:NAGASHIKOMI": one pass from colon to
// colon, of which a line has about one per item.
TagsHeld tagsIn(const QString &line)
{
    TagsHeld tags;
    const QStringView text(line);
    for (int colon = line.indexOf(QLatin1Char(':'), 3); colon >= 0;
         colon = line.indexOf(QLatin1Char(':'), colon + 1)) {
        if (text.mid(colon - 3, 3) != QLatin1String("CID"))
            continue;
        const QStringView tag = text.mid(colon + 1);
        tags.oneLineGet = tags.oneLineGet || tag.startsWith(QLatin1String("ONELINEGET"));
        tags.nagashikomi = tags.nagashikomi || tag.startsWith(QLatin1String("NAGASHIKOMI"));
    }
    return tags;
}

bool startsWithNoCase(const QByteArray &text, const char *prefix)
{
    // Latin-1 case folding, as QByteArray::toLower() does, without copies.
    const uint n = qstrlen(prefix);
    return uint(text.size()) >= n && qstrnicmp(text.constData(), prefix, n) == 0;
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

bool isPseudoCommand(const QString &entry)
{
    return entry.startsWith(QLatin1String("GET APPINTERNAL/"), Qt::CaseInsensitive);
}

bool isTransferStart(const QString &entry)
{
    return entry.startsWith(QLatin1String("GET APPINTERNAL/EXPORT_READY"), Qt::CaseInsensitive)
        || entry.startsWith(QLatin1String("GET APPINTERNAL/IMPORT_READY"), Qt::CaseInsensitive);
}

// Takes the lines to be written out of the queue, in order, and leaves its
// pseudo-commands. Lines behind a transfer start wait for the transfer, so
// they stay too.
QStringList takeLines(QStringList &queue)
{
    QStringList lines;
    for (int i = 0; i < queue.size();) {
        if (isTransferStart(queue.at(i)))
            break;
        if (isPseudoCommand(queue.at(i)))
            ++i;
        else
            lines.append(queue.takeAt(i));
    }
    return lines;
}

struct ChunkHeader {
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
    h.count = LineAssembler::hexField(bytes, "SIZE:", bin, &hasCount);
    h.offset = LineAssembler::hexField(bytes, "OFFSET:", bin, &hasOffset);
    if (!hasCount || !hasOffset || h.count < 0 || h.offset < 0
        || h.count > MixerProtocol::kMaxPresetSize || h.offset > MixerProtocol::kMaxPresetSize
        || h.offset + h.count > MixerProtocol::kMaxPresetSize)
        h.valid = false;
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
    connect(&m_pause, &SingleShotTimer::timeout, this, &MixerProtocol::sendAfterPause);
}

MixerProtocol::~MixerProtocol()
{
    tcpSocket.disconnect(this);
}

void MixerProtocol::setClock(ProtocolClock *clock)
{
    m_clock = clock ? clock : ProtocolClock::system();
    m_pause.setClock(clock);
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
    // A line waiting out its pause belongs to the link given up here: it
    // goes out to that link's unit now, and only then is the link closed.
    if (!m_closing && holdsPausedLine())
        keepPausedLine();
    if (m_closing)
        closeAfterPausedLine();
    sinceLastReply = m_clock->nowMs();
    const QStringList parts = addressAndPort.split(QLatin1Char(':'));
    const QString address = parts.value(0);
    const QString portText = parts.value(1);
    ProtocolLog::record({ QStringLiteral("connectToServer"), QStringLiteral("log-in to address:"),
        address, QStringLiteral(" port:"), portText });

    sendQueue.clear();
    incoming.clear();
    awaitingReply = false;
    m_pause.stop();
    transferState = 0;
    m_exportChunks.clear();
    m_phase = Phase::Idle;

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
    if (m_closing) {
        // Closed already: the link is kept only for its last line.
        settleQueue();
    } else if (holdsPausedLine()) {
        // The line waiting out its pause holds the user's last changes
        // before the close: it still goes out when the pause ends, and the
        // link closes then (closeAfterPausedLine). For everything above the
        // link the close happens now, as it would with the link closed:
        // reported, and the queue settled and emptied.
        keepPausedLine();
        reportClosed();
        linkEnded();
    } else {
        tcpSocket.transport.close();
        // What was queued ends here; a transfer or a message among it is
        // still reported before the rest is dropped.
        linkEnded();
    }
    sendQueue.clear();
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
    m_phase = Phase::Login;
    tcpSocket.write(QByteArray("\r\n"));
    awaitingReply = true;
    ProtocolLog::record(
        { kFile, QStringLiteral("loginToServer"), tcpSocket.peerAddress.toString() });
}

void MixerProtocol::writePassword()
{
    qCDebug(lcProtocol) << "login: the unit asks for the password; sending it";
    const QByteArray line = codec->fromUnicode(passwordLine);
    // Once logged in, the answer clock stays that of the line in flight.
    if (m_phase == Phase::LoggedIn)
        tcpSocket.transport.write(line);
    else
        tcpSocket.write(line);
}

// One whole line checked against the login texts; true when it was one.
// Once logged in, a login text is answered as ever, but the session goes
// on: its replies are still read, and what it awaits stays awaited.
bool MixerProtocol::handleLogin(const QByteArray &line)
{
    if (m_phase == Phase::Ended)
        return false;
    const bool loggedIn = m_phase == Phase::LoggedIn;
    if (line.startsWith("Entry Password") || line.startsWith("Enter Password")) {
        if (!loggedIn)
            m_phase = Phase::Login;
        writePassword();
        return true;
    }
    if (line.startsWith("Login Successful")) {
        if (!loggedIn) {
            m_phase = Phase::LoggedIn;
            awaitingReply = false;
        }
        qCDebug(lcProtocol) << "login: logged in to" << unitAddress;
        // The identity reads come first on a new connection, ahead of
        // anything queued while the login ran (a keep-alive, say).
        if (f_qml_loaded) {
            int at = 0;
            for (const char *item : { "DEVICE/NAME", "DEVICE/VER/SYSTEM", "DEVICE/MODELNAME",
                     "NETWORK/MAC", "DEVICE/VER/SYSTEM", "DEVICE/SERIAL", "CID:INITED" })
                sendQueue.insert(at++, QStringLiteral("GET ") + QLatin1String(item));
        }
        return true;
    }
    if (startsWithNoCase(line, "Another User Already Connected")) {
        if (!loggedIn) {
            m_phase = Phase::Refused;
            awaitingReply = false;
        }
        emit anotherUserAlreadyConnected();
        return true;
    }
    if (startsWithNoCase(line, "Login Failed")) {
        if (!loggedIn) {
            m_phase = Phase::Refused;
            awaitingReply = false;
        }
        qCDebug(lcProtocol) << "login: the unit refused the password";
        emit passwordFailed();
        return true;
    }
    // A bare "NG" answers the password only while the login runs; later it
    // is an error reply like any other.
    if (m_phase == Phase::Login && line.trimmed() == "NG") {
        m_phase = Phase::Refused;
        qCDebug(lcProtocol) << "login: the unit answered NG";
        emit passwordFailed();
        return true;
    }
    return false;
}

void MixerProtocol::slot_error(QAbstractSocket::SocketError e)
{
    if (m_closing) {
        // The application has closed this link already and been told so;
        // it failed before its last line could go out.
        qCDebug(lcProtocol) << "slot_error: the closed link failed before its last line left";
        dropPausedLine();
        const bool wasAborting = m_aborting;
        m_aborting = true;
        tcpSocket.transport.abort();
        m_aborting = wasAborting;
        return;
    }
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
    linkEnded();
}

void MixerProtocol::closeConnection()
{
    if (m_aborting) {
        awaitingReply = false;
        return;
    }
    if (m_closing) {
        // The unit dropped the link that the application had closed: its
        // last line cannot go out any more, and the close was reported.
        dropPausedLine();
        return;
    }
    reportClosed();
    linkEnded();
}

void MixerProtocol::reportClosed()
{
    inform(QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED"), QString());
    ProtocolLog::record({ QStringLiteral("closeConnection") });
}

// The link is gone: nothing more is read from it, nothing is awaited any
// more, a transfer under way has failed, and what waits in the queue is
// settled (see settleQueue).
void MixerProtocol::linkEnded()
{
    m_phase = Phase::Ended;
    incoming.clear();
    awaitingReply = false;
    // A pause under way ends with the link: its line is never written,
    // unless the application closed the link while the line waited.
    if (!m_closing)
        m_pause.stop();
    tcpSocket.waiting = false;
    if (transferState == 1 || transferState == 2)
        failExport(QStringLiteral("the link ended"));
    else if (transferState >= 4)
        import_end(false);
    settleQueue();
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
    const QByteArray bytes = tcpSocket.transport.readAll();
    if (bytes.isEmpty() || m_phase == Phase::Ended)
        return;
    sinceLastReply = m_clock->nowMs();
    incoming.append(bytes);

    m_answered = false;
    for (;;) {
        // Raw chunks are framed only while an export's data is awaited; the
        // state can change with each piece.
        incoming.setChunkTag(
            transferState == 2 ? QByteArray("CID:EXPORTDATA") : QByteArray(), kMaxPresetSize);
        const LineAssembler::Piece piece = incoming.next();
        if (piece.kind == LineAssembler::Kind::None)
            break;
        handlePiece(piece);
        // A reply that ended the link (an error reply, say) ends the read:
        // what came behind it on a link that is gone is not looked at.
        if (m_phase == Phase::Ended)
            break;
        // The answer clock runs for as long as anything is awaited from the
        // unit. It is settled after each whole reply, so where a read ended
        // makes no difference.
        if (!isAwaiting())
            tcpSocket.waiting = false;
    }
    // While a pause runs, nothing is in flight that a reply could answer:
    // the turn stays with the line that the pause will write.
    if (m_answered && !m_pause.isActive())
        awaitingReply = false;
    sendData();
}

bool MixerProtocol::isAwaiting() const
{
    switch (m_phase) {
    case Phase::Login:
        return true;
    case Phase::LoggedIn:
        return (awaitingReply && !m_answered) || transferState != 0;
    default:
        return false;
    }
}

void MixerProtocol::handlePiece(const LineAssembler::Piece &piece)
{
    if (piece.kind == LineAssembler::Kind::TooLong) {
        // A peer that never ends its line would make us buffer without bound.
        qCWarning(lcProtocol) << "getData: reply line longer than" << kMaxPartialLine << "bytes";
        if (transferState == 2)
            failExport(QStringLiteral("reply too long"));
        else
            slot_error(QAbstractSocket::UnknownSocketError);
        return;
    }
    if (piece.kind == LineAssembler::Kind::BadChunk) {
        failExport(QStringLiteral("a data chunk whose bytes do not match its count"));
        return;
    }
    if (piece.kind == LineAssembler::Kind::Chunk && transferState == 2
        && piece.bytes.indexOf("CID:EXPORTDATA") > 0) {
        QByteArray reply = piece.bytes;
        export_data(&reply);
        return;
    }
    handleLine(piece.bytes);
}

void MixerProtocol::handleLine(const QByteArray &bytes)
{
    const QByteArray text = upToNul(bytes);
    if (handleLogin(text))
        return;
    if (m_phase != Phase::LoggedIn && m_phase != Phase::Ended) {
        // Until the unit has let us in, only its login texts count, and an
        // error reply, which ends the connection as at any other time.
        if (Q61::split(QString::fromUtf8(text)).value(0).startsWith(QLatin1String("NG"))) {
            slot_error(QAbstractSocket::UnknownSocketError);
            return;
        }
        qCDebug(lcProtocol) << "getData: a line outside the login texts while logged out ignored";
        return;
    }
    if (transferState == 1 && text.indexOf("CID:EXPORTSTART") > 0) {
        QString reply = QString::fromLatin1(text);
        export_startOk(&reply);
        return;
    }
    if (transferState == 2 && text.indexOf("CID:EXPORTDATA") > 0) {
        // A data reply that came as a text line has no proper chunk header,
        // or is the end.
        QByteArray reply = text;
        export_data(&reply);
        return;
    }

    // text holds no NUL any more, so the decoder need not look for one.
    const QString line = QString::fromUtf8(text.constData(), text.size());
    if (line.isEmpty())
        return;
    ProtocolLog::record({ unitAddress, QStringLiteral("getData"), line });
    if (handleImportReply(line))
        return;
    const TagsHeld tags = tagsIn(line);
    if (tags.oneLineGet) {
        QString message = line;
        message.remove(QStringLiteral("CID:ONELINEGET"));
        inform(QStringLiteral("KZNOTICE_CB_UIMESSAGE"), message);
    }
    if (tags.nagashikomi)
        inform(QStringLiteral("KZNOTICE_CB_UIMESSAGE"), QStringLiteral("Done."));
    if (dispatchLine(line))
        m_answered = true;
}

bool MixerProtocol::dispatchLine(const QString &line)
{
    QString upper = line;
    const QVector<QStringRef> items = Q61::splitInPlace(&upper);
    if (items.isEmpty())
        return false;
    const QStringRef &kind = items.at(0);

    if (kind.startsWith(QLatin1String("OK"), Qt::CaseInsensitive)) {
        const QStringRef answered = items.value(1);
        if (answered.startsWith(QLatin1String("GET"), Qt::CaseInsensitive)) {
            for (int i = 2; i < items.size(); ++i)
                deliverItem(items.at(i));
            return true;
        }
        if (answered.startsWith(QLatin1String("SET"), Qt::CaseInsensitive)) {
            for (int i = 2; i < items.size(); ++i) {
                const QStringRef &item = items.at(i);
                if (item.startsWith(QLatin1String("PRESET/SAVE:ERR")))
                    setGetCommand(QStringLiteral("APPINTERNAL/UIMESSAGE:ERROR... PRESET/SAVE"));
                else if (item.startsWith(QLatin1String("CID:")))
                    deliverItem(item);
            }
            return true;
        }
        qCDebug(lcProtocol).noquote()
            << "getData: OK reply of no known command:" << ProtocolLog::masked(line);
        return false;
    }
    if (kind.startsWith(QLatin1String("NOTIFY"), Qt::CaseInsensitive)) {
        for (int i = 1; i < items.size(); ++i)
            deliverItem(items.at(i));
        return false;
    }
    if (kind.startsWith(QLatin1String("METER"), Qt::CaseInsensitive)) {
        for (int i = 1; i < items.size(); ++i)
            deliverMeterItem(items.at(i));
        deliverMeterItem(QStringRef());
        return false;
    }
    if (kind.startsWith(QLatin1String("NG"), Qt::CaseInsensitive)) {
        slot_error(QAbstractSocket::UnknownSocketError);
        return true;
    }
    qCDebug(lcProtocol) << "getData: unrecognised reply:" << items.size() << "items";
    for (const QStringRef &item : items) {
        if (item.startsWith(QLatin1String("CID:")))
            deliverItem(item);
    }
    return true;
}

// The item receiver takes each item first, as a view; the signals make a
// copy only when something is connected to them.
void MixerProtocol::deliverItem(const QStringRef &item)
{
    if (m_itemReceiver)
        m_itemReceiver->receivedItem(item);
    static const QMetaMethod signal = QMetaMethod::fromSignal(&MixerProtocol::readyRead);
    if (isSignalConnected(signal))
        emit readyRead(item.toString());
}

void MixerProtocol::deliverMeterItem(const QStringRef &item)
{
    if (m_itemReceiver)
        m_itemReceiver->receivedMeterItem(item);
    static const QMetaMethod signal = QMetaMethod::fromSignal(&MixerProtocol::readyReadMeter);
    if (isSignalConnected(signal))
        emit readyReadMeter(item.toString());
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
    m_pause.start(e >= 1 && e <= 31 ? int(kPaceMs - e) : kPaceMs);
}

void MixerProtocol::sendData()
{
    if (m_phase == Phase::Ended) {
        settleQueue();
        return;
    }
    if (m_phase != Phase::LoggedIn || tcpSocket.transport.state() != QAbstractSocket::ConnectedState
        || transferState != 0 || sendQueue.isEmpty())
        return;
    // Whatever clears awaitingReply during the pause (a time-out, say), the
    // pause still holds the turn.
    if (awaitingReply || m_pause.isActive()) {
        qCDebug(lcProtocol) << "sendData: a reply is awaited; the data stays queued";
        return;
    }
    awaitingReply = true;
    pause();
}

// The pause is over: the head of the queue, merged with what was queued
// meanwhile, is written. awaitingReply stays set throughout, so a send step
// started from a pseudo-command's notice returns at once and this loop takes
// what it queued in its turn.
void MixerProtocol::sendAfterPause()
{
    if (m_closing) {
        closeAfterPausedLine();
        return;
    }
    if (m_phase != Phase::LoggedIn || tcpSocket.transport.state() != QAbstractSocket::ConnectedState
        || transferState != 0) {
        awaitingReply = false;
        return;
    }
    awaitingReply = true;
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
        writeLine(prepareLine(line, sendQueue), unitAddress);
        return;
    }
}

// Whether a line waits out its pause on a link still open: the queue's
// first line, unless a transfer would start before it.
bool MixerProtocol::holdsPausedLine() const
{
    if (!m_pause.isActive() || m_phase != Phase::LoggedIn || transferState != 0
        || tcpSocket.transport.state() != QAbstractSocket::ConnectedState)
        return false;
    for (const QString &entry : sendQueue) {
        if (entry.isEmpty())
            continue;
        if (!isPseudoCommand(entry))
            return true;
        if (isTransferStart(entry))
            return false;
    }
    return false;
}

// Writes the first of the lines to the unit at address, prepared as in any
// send step: merged with the SET lines behind it, compressed, cut and
// tagged. The rest of a cut line follows at once: it holds changes the user
// made before the close, and no reply can be awaited on a link that closes.
// Whatever else is left of the lines is dropped with the link, as lines
// queued behind a line in flight are.
void MixerProtocol::writePausedLine(QStringList lines, const QString &address)
{
    while (!lines.isEmpty()) {
        const QString line = lines.takeFirst();
        if (line.isEmpty())
            continue;
        QStringList rest;
        writeLine(prepareLine(line, lines, &rest), address);
        while (!rest.isEmpty()) {
            const QString next = rest.takeFirst();
            QStringList unmerged;
            writeLine(prepareLine(next, unmerged, &rest), address);
        }
        return;
    }
}

// Keeps the line waiting out its pause, with the lines that merge into it,
// for the last write on this link.
void MixerProtocol::keepPausedLine()
{
    m_closing = true;
    m_closingLines = takeLines(sendQueue);
    m_closingAddress = unitAddress;
}

void MixerProtocol::closeAfterPausedLine()
{
    m_closing = false;
    m_pause.stop();
    const QStringList lines = std::exchange(m_closingLines, QStringList());
    writePausedLine(lines, std::exchange(m_closingAddress, QString()));
    closeQuietly();
}

void MixerProtocol::dropPausedLine()
{
    m_closing = false;
    m_pause.stop();
    m_closingLines.clear();
    m_closingAddress.clear();
}

// Ends the link without reporting it: the application was told of the
// close when it asked for it, or is opening the next link.
void MixerProtocol::closeQuietly()
{
    const bool wasAborting = m_aborting;
    m_aborting = true;
    tcpSocket.transport.close();
    m_aborting = wasAborting;
    tcpSocket.waiting = false;
}

// Once the link has ended, no queued line reaches the unit (the next
// connection starts with an empty queue), but the queue's own steps still
// end as the user expects: messages and the ends of busy indicators are
// shown, a busy indicator is not raised any more, and an export or import
// that waited for its turn fails with its usual message.
void MixerProtocol::settleQueue()
{
    if (m_settling)
        return; // the running loop takes what was queued meanwhile
    m_settling = true;
    for (int i = 0; i < sendQueue.size();) {
        const QString &entry = sendQueue.at(i);
        if (!entry.startsWith(QLatin1String("GET APPINTERNAL/"), Qt::CaseInsensitive)) {
            ++i;
            continue;
        }
        const QString line = sendQueue.takeAt(i);
        auto is = [&line](const char *prefix) {
            return line.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
        };
        if (is("GET APPINTERNAL/SHOWBUSY")) {
            ProtocolLog::record({ QStringLiteral("HAETEKURUYOU"), line });
        } else if (is("GET APPINTERNAL/EXPORT_READY")) {
            ProtocolLog::record({ QStringLiteral("HAETEKURUYOU"), line });
            failExport(QStringLiteral("the link ended before it started"));
        } else if (is("GET APPINTERNAL/IMPORT_READY")) {
            ProtocolLog::record({ QStringLiteral("HAETEKURUYOU"), line });
            qCWarning(lcProtocol) << "import into slot" << importPresetNo
                                  << "failed: the link ended before it started";
            import_end(false);
        } else {
            bool startsTransfer = false;
            consumePseudoCommand(line, &startsTransfer);
        }
    }
    m_settling = false;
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

// Whether a SET line holds an item after which nothing may be merged into
// the line: a preset save, or a preset's NAME, LOCK or COPY command, after
// which the unit handles nothing more of the line, or a recall, whose values
// the unit applies after the whole line and so over anything merged behind it.
static bool endsUnitLine(const QString &setLine)
{
    int start = 0;
    bool quoted = false;
    for (int i = 0; i <= setLine.size(); ++i) {
        const bool end = i == setLine.size();
        const QChar c = end ? QChar(QLatin1Char(' ')) : setLine.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!end && (c != QLatin1Char(' ') || quoted))
            continue;
        const QStringRef key = setLine.midRef(start, i - start).split(QLatin1Char(':')).value(0);
        start = i + 1;
        if (!key.startsWith(QLatin1String("PRESET"), Qt::CaseInsensitive))
            continue;
        if (key.startsWith(QLatin1String("PRESET/SAVE"), Qt::CaseInsensitive)
            || key.startsWith(QLatin1String("PRESET/LOAD"), Qt::CaseInsensitive))
            return true;
        const QVector<QStringRef> parts = key.split(QLatin1Char('/'));
        if (parts.size() == 3
            && (parts.at(2).compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0
                || parts.at(2).compare(QLatin1String("LOCK"), Qt::CaseInsensitive) == 0
                || parts.at(2).compare(QLatin1String("COPY"), Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

// Prepares the line taken from the head of queue, which gives the SET lines
// merged into it and takes the rest of a cut line at its front, or in
// cutRest when one is given.
QString MixerProtocol::prepareLine(QString line, QStringList &queue, QStringList *cutRest)
{
    QStringList &restQueue = cutRest ? *cutRest : queue;
    const bool isSet = line.startsWith(QLatin1String("SET"), Qt::CaseInsensitive);
    if (!line.startsWith(QLatin1String("SET PRESET"), Qt::CaseInsensitive)) {
        if (isSet && !endsUnitLine(line)) {
            for (QString &entry : queue) {
                // An export or import reads or fills a slot where it stands
                // among the user's changes: nothing behind it overtakes it.
                if (isTransferStart(entry))
                    break;
                if (entry.startsWith(QLatin1String("SET"), Qt::CaseInsensitive)) {
                    const bool last = endsUnitLine(entry);
                    line += entry.midRef(3);
                    entry.clear();
                    if (last)
                        break;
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
                    restQueue.prepend(QStringLiteral("GET") + line.mid(cut));
                    line.truncate(cut);
                }
            }
        }

        Q61::asshukuSetCommand(line);

        if (isSet && line.size() >= kSetCutLength) {
            // Never inside a quoted value: the rest must stay a valid item.
            // The rest goes next, as a GET line's does: nothing queued after
            // it may reach the unit before it.
            const int cut = blankOutsideQuotes(line, kSetCutIndex);
            if (cut >= 0) {
                restQueue.prepend(QStringLiteral("SET ") + line.mid(cut + 1));
                line.truncate(cut);
            }
        }
    }

    if (!line.contains(QLatin1String(" CID:")))
        line += QStringLiteral(" CID:") + QString::number(m_random->bounded(10000));
    return line + QStringLiteral("\r\n");
}

void MixerProtocol::writeLine(const QString &line, const QString &address)
{
    // Nothing read before this line answers it.
    m_answered = false;
    ProtocolLog::record({ address, QStringLiteral("sendData"), line.trimmed() });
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
    m_exportChunks.clear();
    m_exportSize = -1;
    exportRequest = codec->fromUnicode(
        QStringLiteral("GET CID:EXPORTDATA EXPORT/PRESET/%1:BIN\r\n").arg(exportPresetNo));
    const QString start
        = QStringLiteral("GET CID:EXPORTSTART EXPORT/PRESET/%1:STA\r\n").arg(exportPresetNo);
    ProtocolLog::record({ unitAddress, QStringLiteral("export_start"), start.trimmed() });
    tcpSocket.write(codec->fromUnicode(start));
}

void MixerProtocol::export_startOk(QString *reply)
{
    // The size is read like a chunk's count, so an item after it does not
    // hide it. Only a reply without any size leaves the end to the chunks.
    const QByteArray bytes = reply->toLatin1();
    m_exportSize = -1;
    if (bytes.contains("SIZE:")) {
        bool ok = false;
        const qint64 size = LineAssembler::hexField(bytes, "SIZE:", bytes.size(), &ok);
        if (!ok) {
            failExport(QStringLiteral("the announced size cannot be read"));
            return;
        }
        if (size < 0 || size > kMaxPresetSize) {
            failExport(QStringLiteral("announced size %1 out of range").arg(size));
            return;
        }
        m_exportSize = size;
    }
    transferState = 2;
    tcpSocket.write(exportRequest);
}

// One export data reply: a whole chunk, or a text line holding the tag.
void MixerProtocol::export_data(QByteArray *reply)
{
    const int path = reply->indexOf("EXPORT/PRESET");
    const int colon = path < 0 ? -1 : reply->indexOf(':', path);
    const char kind = (colon < 0 || colon + 1 >= reply->size()) ? '\0' : reply->at(colon + 1);
    if (kind == 'B') {
        export_data_data(reply);
        return;
    }
    if (kind != 'E') {
        failExport(QStringLiteral("a reply that is neither data nor the end"));
        return;
    }
    // Only ":END" closes a complete preset. Anything else there (a unit
    // refusing with ":ERR"), or an end before every byte came, must not
    // become a file that looks like a good preset.
    if (reply->mid(colon + 1, 3) != "END") {
        failExport(QStringLiteral("the unit refused the export"));
        return;
    }
    QString why;
    if (!assembleExport(&why)) {
        failExport(why);
        return;
    }
    export_data_end();
}

void MixerProtocol::export_data_data(QByteArray *reply)
{
    const ChunkHeader header = chunkHeader(*reply);
    if (header.binStart < 0 || !header.valid) {
        failExport(QStringLiteral("malformed data chunk header"));
        return;
    }
    const qint64 present = reply->size() - header.binStart;
    if (present != header.count) {
        failExport(
            QStringLiteral("a chunk of %1 bytes that announced %2").arg(present).arg(header.count));
        return;
    }
    if (header.count > 0) {
        const qint64 from = header.offset;
        const qint64 to = from + header.count;
        if (m_exportSize >= 0 && to > m_exportSize) {
            failExport(QStringLiteral("chunk at %1 of %2 bytes lies past the announced size %3")
                           .arg(from)
                           .arg(header.count)
                           .arg(m_exportSize));
            return;
        }
        // Every byte must come exactly once: a chunk may touch its
        // neighbours but not reach into them.
        auto after = m_exportChunks.lowerBound(from);
        const bool overlapsNext = after != m_exportChunks.end() && after.key() < to;
        bool overlapsPrevious = false;
        if (after != m_exportChunks.begin()) {
            auto before = std::prev(after);
            overlapsPrevious = before.key() + before.value().size() > from;
        }
        if (overlapsNext || overlapsPrevious) {
            failExport(QStringLiteral("chunk at %1 of %2 bytes repeats bytes already received")
                           .arg(from)
                           .arg(header.count));
            return;
        }
        m_exportChunks.insert(from, reply->mid(header.binStart));
    }
    tcpSocket.write(exportRequest);
}

// Joins the chunks into the preset, which must run from 0 to its end without
// a gap: the end is the announced size, or without one the furthest chunk.
bool MixerProtocol::assembleExport(QString *why)
{
    qint64 furthest = 0;
    if (!m_exportChunks.isEmpty())
        furthest = m_exportChunks.lastKey() + m_exportChunks.last().size();
    const qint64 end = m_exportSize >= 0 ? m_exportSize : furthest;
    if (end == 0) {
        *why = QStringLiteral("the unit sent no bytes");
        return false;
    }
    QByteArray preset;
    preset.reserve(int(end));
    for (auto it = m_exportChunks.cbegin(); it != m_exportChunks.cend(); ++it) {
        if (it.key() != preset.size()) {
            *why = QStringLiteral("bytes %1 to %2 never came").arg(preset.size()).arg(it.key());
            return false;
        }
        preset += it.value();
    }
    if (preset.size() != end) {
        *why = QStringLiteral("the unit ended after %1 of %2 bytes").arg(preset.size()).arg(end);
        return false;
    }
    transferBuffer = preset;
    m_exportChunks.clear();
    return true;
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
    m_exportChunks.clear();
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
