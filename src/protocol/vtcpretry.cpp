/*
 * Arms a countdown at each write() and lets a repeating tick decide between waiting on, repeating
 * the line and reporting a time-out. The transport's signals pass through unchanged, except that
 * slot_connected() first restarts the tick. A disconnect stops the tick, so write() has a running
 * clock only between the two.
 */
#include "protocol/vtcpretry.h"

#include "core/logging.h"
#include "core/protocolclock.h"
#include "protocol/demoendpoint.h"
#include "protocol/protocollog.h"

#include <QTimerEvent>

VTcpRetry::VTcpRetry(QObject *parent)
    : QObject(parent)
    , m_clock(ProtocolClock::system())
{
    connect(&transport, &VTcp::connected, this, &VTcpRetry::slot_connected);
    connect(&transport, &VTcp::readyRead, this, &VTcpRetry::slot_readyRead);
    connect(&transport, &VTcp::disconnected, this, &VTcpRetry::slot_disconnected);
    connect(&transport, QOverload<QAbstractSocket::SocketError>::of(&VTcp::error), this,
        &VTcpRetry::slot_error);
}

VTcpRetry::~VTcpRetry()
{
    transport.disconnect(this);
    stopTimer();
}

void VTcpRetry::setClock(ProtocolClock *clock)
{
    m_clock = clock ? clock : ProtocolClock::system();
    transport.setClock(clock);
}

qint64 VTcpRetry::write(const QByteArray &bytes)
{
    countdown = countdownInit;
    waiting = true;
    lastSent = bytes;
    return transport.write(bytes);
}

qint64 VTcpRetry::write(const char *bytes)
{
    return write(QByteArray(bytes));
}

void VTcpRetry::directMessageToVTCP(QString msg, QString data)
{
    if (transport.engine)
        transport.engine->directMessage(msg, data);
}

void VTcpRetry::slot_connected()
{
    waiting = false;
    countdown = countdownInit;
    // A tick still running is stopped on the clock that started it, before m_timerClock changes
    // and its id would go to another clock.
    stopTimer();
    m_timerClock = m_clock;
    m_timerId = m_timerClock->startTimer(this, tickInterval);
    emit connected();
}

void VTcpRetry::slot_disconnected()
{
    stopTimer();
    emit disconnected();
}

void VTcpRetry::slot_readyRead()
{
    emit readyRead();
}

void VTcpRetry::slot_error(QAbstractSocket::SocketError socketError)
{
    emit error(socketError);
}

void VTcpRetry::stopTimer()
{
    if (m_timerId != 0) {
        m_timerClock->killTimer(this, m_timerId);
        m_timerId = 0;
    }
}

void VTcpRetry::timerEvent(QTimerEvent *event)
{
    if (m_timerId == 0 || event->timerId() != m_timerId)
        return;

    --countdown;
    if (countdown % 5 == 0 && waiting)
        ProtocolLog::record({ QStringLiteral("timerEvent"), QStringLiteral("WAITING...") });

    if (countdown < 0 && waiting) {
        // Cleared before the signal, so that a line written by a receiver can set waiting again
        // and keep it.
        waiting = false;
        emit error(QAbstractSocket::SocketTimeoutError);
        ProtocolLog::record(
            { QStringLiteral("timerEvent"), peerAddress.toString(), QStringLiteral("TIMEOUT") });
        return;
    }

    if (countdown == countdownInit / 2 && waiting) {
        ProtocolLog::record(
            { QStringLiteral("timerEvent"), peerAddress.toString(), QStringLiteral("RETRY...") });
        // Sent through transport and not through write(), which would put the countdown back to 36
        // and repeat the line every 18 ticks without a time-out.
        transport.write(lastSent);
        countdown = countdownInit / 2;
    }
}
