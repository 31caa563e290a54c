/*
 * Implements the real clock with a monotonic elapsed timer and the receiver's own QObject timers,
 * which must be started and killed in the receiver's thread.
 */
#include "core/protocolclock.h"

#include <QElapsedTimer>
#include <QObject>

ProtocolClock::~ProtocolClock() = default;

qint64 ProtocolClock::nowMs() const
{
    // Started by the first call, which therefore returns about 0.
    static QElapsedTimer origin = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return origin.elapsed();
}

int ProtocolClock::startTimer(QObject *receiver, int intervalMs)
{
    return receiver->startTimer(intervalMs, Qt::CoarseTimer);
}

// A negative ms is treated as 0.
int ProtocolClock::startSingleShot(QObject *receiver, int ms)
{
    // Precise: the protocol's pauses are a few milliseconds long, where a
    // coarse timer's 5 % would show.
    return receiver->startTimer(qMax(0, ms), Qt::PreciseTimer);
}

void ProtocolClock::killTimer(QObject *receiver, int timerId)
{
    receiver->killTimer(timerId);
}

ProtocolClock *ProtocolClock::system()
{
    static ProtocolClock clock;
    return &clock;
}
