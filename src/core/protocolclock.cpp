#include "core/protocolclock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThread>

ProtocolClock::~ProtocolClock() = default;

qint64 ProtocolClock::nowMs() const
{
    static QElapsedTimer origin = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return origin.elapsed();
}

void ProtocolClock::sleepMs(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

int ProtocolClock::startTimer(QObject *receiver, int intervalMs)
{
    return receiver->startTimer(intervalMs, Qt::CoarseTimer);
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
