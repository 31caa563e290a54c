#include "support/manualclock.h"

#include <QCoreApplication>
#include <QTimerEvent>

void ManualClock::sleepMs(int ms)
{
    sleeps.append(ms);
    if (ms > 0)
        m_now += ms;
}

int ManualClock::startTimer(QObject *receiver, int intervalMs)
{
    const int id = m_nextId++;
    m_timers.append({ receiver, id, intervalMs, m_now + intervalMs });
    return id;
}

void ManualClock::killTimer(QObject *, int timerId)
{
    for (int i = 0; i < m_timers.size(); ++i) {
        if (m_timers.at(i).id == timerId) {
            m_timers.removeAt(i);
            return;
        }
    }
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    for (;;) {
        int next = -1;
        for (int i = 0; i < m_timers.size(); ++i) {
            if (m_timers.at(i).due <= target
                && (next < 0 || m_timers.at(i).due < m_timers.at(next).due))
                next = i;
        }
        if (next < 0)
            break;
        Timer &t = m_timers[next];
        m_now = qMax(m_now, t.due);
        t.due += t.interval;
        QTimerEvent event(t.id);
        QCoreApplication::sendEvent(t.receiver, &event);
    }
    m_now = target;
}

void ManualClock::nextTick(int intervalMs)
{
    for (const Timer &t : qAsConst(m_timers)) {
        if (t.interval == intervalMs) {
            advance(t.due - m_now);
            return;
        }
    }
}
