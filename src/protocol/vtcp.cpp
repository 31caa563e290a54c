#include "protocol/vtcp.h"

#include "core/logging.h"
#include "core/protocolclock.h"
#include "core/rwlog.h"
#include "protocol/demoendpoint.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSignalBlocker>
#include <QTextCodec>
#include <QTimerEvent>

namespace {
constexpr int kDemoTickMs = 100;
constexpr quint32 kFirstDemoAddress = 0x7F000001; // 127.0.0.1
constexpr quint32 kLastDemoAddress = 0x7F000007; // 127.0.0.7
} // namespace

VTcp::VTcp(QObject *parent)
    : QObject(parent)
    , codec(QTextCodec::codecForName("UTF-8"))
    , m_clock(ProtocolClock::system())
{
    link.hostText = QStringLiteral("demo");
    hostText = link.hostText;
    connect(&socket, &QTcpSocket::connected, this, &VTcp::slot_connected);
    connect(&socket, &QTcpSocket::readyRead, this, &VTcp::slot_readyRead);
    connect(&socket, &QTcpSocket::disconnected, this, &VTcp::slot_disconnected);
    connect(&socket, &QTcpSocket::errorOccurred, this, &VTcp::slot_error);
}

VTcp::~VTcp()
{
    socket.disconnect(this);
    stopDemoTimer();
    stopConnectWait();
}

void VTcp::setClock(ProtocolClock *clock)
{
    m_clock = clock ? clock : ProtocolClock::system();
}

void VTcp::connectToHost(const QHostAddress &address, quint16 toPort, QIODevice::OpenMode mode)
{
    hostText = address.toString();
    port = toPort;
    // Whatever the previous attempt still had under way is given up: none
    // of it may reach the connection that starts now.
    ++m_attempt;
    m_connecting = false;
    m_connectTimedOut = false;
    stopConnectWait();
    dropLingeringSocket();

    bool isIpv4 = false;
    const quint32 n = address.toIPv4Address(&isIpv4);
    const bool demo = isIpv4 && n >= kFirstDemoAddress && n <= kLastDemoAddress;
    if (demo) {
        realSocket = false;
        demoModel = static_cast<int>(n & 7);
        if (!engine) {
            // Nothing could answer this link: refuse it as a peer would, so
            // the session reports a connection error instead of hanging.
            qCWarning(lcProtocol) << "demo link" << hostText << "refused: no demo unit";
            virtualState = QAbstractSocket::UnconnectedState;
            virtualError = QAbstractSocket::ConnectionRefusedError;
            emit error(QAbstractSocket::ConnectionRefusedError);
            return;
        }
        engine->setUpModel(demoModel);
    } else {
        realSocket = true;
    }
    link.demoModel = demoModel;
    link.hostText = hostText;
    // A fresh connection: not prompted, not logged in, no transfer under way.
    link.resetConnection();

    {
        QMutexLocker lock(&bufferMutex);
        replyBufferA.clear();
        replyBufferB.clear();
    }

    if (realSocket) {
        // The connect runs on while the caller goes on: its outcome arrives
        // as connected() or error(), and one that has not come within the
        // wait ends the attempt (see connectWaitTick).
        const quint32 attempt = m_attempt;
        m_connecting = true;
        m_waitClock = m_clock;
        m_connectDeadline = m_waitClock->nowMs() + kConnectWaitMs;
        socket.connectToHost(address, toPort, mode);
        if (attempt != m_attempt || !m_connecting)
            return; // decided inside the call
        armConnectWait(m_connectDeadline - m_waitClock->nowMs());
        return;
    }

    virtualState = QAbstractSocket::ConnectedState;
    virtualError = QAbstractSocket::UnknownSocketError;
    stopDemoTimer();
    m_timerClock = m_clock;
    m_demoTimerId = m_timerClock->startTimer(this, kDemoTickMs);
    link.dropPending = false;
    link.dropTicks = 0;
    emit connected();
}

qint64 VTcp::write(const QByteArray &data)
{
    if (realSocket)
        return socket.write(data);
    qvEngine_main(data);
    return data.size();
}

qint64 VTcp::write(const char *data)
{
    return write(QByteArray(data));
}

QByteArray VTcp::readAll()
{
    if (realSocket)
        return socket.readAll();
    QMutexLocker lock(&bufferMutex);
    const bool wasA = writeToA;
    writeToA = !writeToA;
    if (writeToA)
        replyBufferA.clear();
    else
        replyBufferB.clear();
    return wasA ? replyBufferA : replyBufferB;
}

void VTcp::close()
{
    if (realSocket) {
        if (m_connecting) {
            abandonConnect(); // a closed socket would still finish the connect
        } else {
            // A line written just before the close leaves now, without a
            // wait: the next connect, which may follow at once, drops
            // whatever a closing link still holds.
            socket.flush();
            socket.close();
        }
        return;
    }
    virtualState = QAbstractSocket::UnconnectedState;
    // A transfer cut short must not run on into the next connection.
    link.resetConnection();
    emit disconnected();
    stopDemoTimer();
}

void VTcp::abort()
{
    if (!realSocket)
        return;
    if (m_connecting)
        abandonConnect();
    else
        socket.abort();
}

QAbstractSocket::SocketState VTcp::state() const
{
    if (realSocket)
        return socket.state();
    return static_cast<QAbstractSocket::SocketState>(virtualState);
}

QAbstractSocket::SocketError VTcp::error() const
{
    if (realSocket && m_connectTimedOut)
        return QAbstractSocket::SocketTimeoutError;
    if (realSocket)
        return socket.error();
    return static_cast<QAbstractSocket::SocketError>(virtualError);
}

QString VTcp::errorString() const
{
    // The socket's own words for a connect that did not open in time.
    if (realSocket && m_connectTimedOut)
        return QCoreApplication::translate("QAbstractSocket", "Socket operation timed out");
    if (realSocket)
        return socket.errorString();
    return QString();
}

void VTcp::setSocketOption(QAbstractSocket::SocketOption option, const QVariant &value)
{
    if (realSocket)
        socket.setSocketOption(option, value);
}

void VTcp::qvEngine_main(const QByteArray &data)
{
    if (!engine) {
        qCDebug(lcProtocol).noquote() << hostText << "no demo unit state; chunk ignored";
        return;
    }
    QByteArray reply;
    engine->interpret(link, data, reply);
    if (!reply.isEmpty())
        qvEngine_StoreReturnData(reply);
}

void VTcp::qvEngine_StoreReturnData(const QByteArray &reply)
{
    QMutexLocker lock(&bufferMutex);
    if (writeToA)
        replyBufferA.append(reply);
    else
        replyBufferB.append(reply);
}

void VTcp::vlog(const QString &message) const
{
    if (engine)
        engine->log(link, message);
    else
        qCDebug(lcProtocol).noquote() << hostText << RWLog::maskSecrets(message);
}

void VTcp::slot_connected()
{
    m_connecting = false;
    stopConnectWait();
    emit connected();
}

void VTcp::slot_readyRead()
{
    emit readyRead();
}

void VTcp::slot_disconnected()
{
    emit disconnected();
}

void VTcp::slot_error(QAbstractSocket::SocketError socketError)
{
    if (!m_connecting) {
        emit error(socketError);
        return;
    }
    // A connect that failed is reported in the socket's words and then as
    // a connect that did not open, unless the first report has started
    // another attempt on this link.
    m_connecting = false;
    stopConnectWait();
    const quint32 attempt = m_attempt;
    emit error(socketError);
    if (attempt == m_attempt)
        emit error(QAbstractSocket::SocketTimeoutError);
}

// The real clock's timers are coarse and may fire a little early or late:
// the wait is armed short of the deadline and re-armed for what is left, so
// it ends within a few milliseconds of the deadline, never before it.
void VTcp::armConnectWait(qint64 remainingMs)
{
    const qint64 interval = remainingMs <= 20 ? remainingMs : remainingMs - remainingMs / 20;
    m_connectWaitId = m_waitClock->startTimer(this, int(qMax<qint64>(interval, 1)));
}

void VTcp::stopConnectWait()
{
    if (m_connectWaitId != 0) {
        m_waitClock->killTimer(this, m_connectWaitId);
        m_connectWaitId = 0;
    }
}

void VTcp::connectWaitTick()
{
    stopConnectWait();
    const qint64 remaining = m_connectDeadline - m_waitClock->nowMs();
    if (remaining > 0) {
        armConnectWait(remaining);
        return;
    }
    // The socket stops trying; the attempt is reported as the wait's time-out.
    abandonConnect();
    m_connectTimedOut = true;
    emit error(QAbstractSocket::SocketTimeoutError);
}

// Ends a connect under way at once and quietly: nothing of it is reported,
// now or later.
void VTcp::abandonConnect()
{
    m_connecting = false;
    stopConnectWait();
    const QSignalBlocker quiet(&socket);
    socket.abort();
}

void VTcp::dropLingeringSocket()
{
    if (socket.state() == QAbstractSocket::UnconnectedState)
        return;
    // A link closed while written bytes were still buffered stays in the
    // closing state, and the socket would refuse the new connection. That
    // link has already been closed and reported; its late end must not be
    // taken for the end of the new one.
    qCDebug(lcProtocol) << "previous link to" << socket.peerAddress().toString()
                        << "still open in state" << socket.state() << "; dropped";
    const QSignalBlocker quiet(&socket);
    socket.abort();
}

void VTcp::stopDemoTimer()
{
    if (m_demoTimerId != 0) {
        m_timerClock->killTimer(this, m_demoTimerId);
        m_demoTimerId = 0;
    }
}

void VTcp::timerEvent(QTimerEvent *event)
{
    if (m_connectWaitId != 0 && event->timerId() == m_connectWaitId) {
        connectWaitTick();
        return;
    }
    if (event->timerId() != m_demoTimerId || m_demoTimerId == 0)
        return;

    bool pending = false;
    {
        QMutexLocker lock(&bufferMutex);
        pending = (writeToA ? replyBufferA : replyBufferB).size() > 0;
    }
    if (pending)
        emit readyRead();

    if (link.dropPending) {
        const int before = link.dropTicks++;
        if (before > 9) {
            link.dropTicks = 0;
            link.dropPending = false;
            emit disconnected();
            emit error(QAbstractSocket::RemoteHostClosedError);
        }
    }

    // The unit's self-queued commands; the interpreter decides whether this
    // link takes them (only a logged-in one does). Their replies go out on
    // the next tick.
    if (engine && engine->hasInjectedCommands()) {
        QByteArray reply;
        engine->takeInjectedCommands(link, reply);
        if (!reply.isEmpty())
            qvEngine_StoreReturnData(reply);
    }
}
