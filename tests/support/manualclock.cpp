/*
 * Keeps pending timers in a list and a time that moves only inside advance(), which sends each due
 * timer to its receiver as a timer event. A single-shot also posts a queued call that advances the
 * clock to its own due time, so a pause ends once the event loop runs. Timers stay listed and keep
 * repeating until killTimer() removes them.
 */
#include "support/manualclock.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimerEvent>

ManualClock::ManualClock()
    : m_self(std::make_shared<ManualClock *>(this))
{
}

ManualClock::~ManualClock() = default;

int ManualClock::startTimer(QObject *receiver, int intervalMs)
{
    const int id = m_nextId++;
    m_timers.append({ receiver, id, intervalMs, m_now + intervalMs, false });
    return id;
}

int ManualClock::startSingleShot(QObject *receiver, int ms)
{
    const int id = m_nextId++;
    // A pause of 0 is due at once but repeats every 1 ms, since with an interval of 0 advance()
    // would find it due for ever.
    ms = qMax(0, ms);
    singleShots.append(ms);
    // It repeats until its receiver kills it, as a real one does.
    m_timers.append({ receiver, id, qMax(1, ms), m_now + ms, true });
    const std::weak_ptr<ManualClock *> self = m_self;
    QMetaObject::invokeMethod(
        receiver,
        [self, id] {
            if (const std::shared_ptr<ManualClock *> clock = self.lock())
                (*clock)->fireOnItsOwn(id);
        },
        Qt::QueuedConnection);
    return id;
}

void ManualClock::fireOnItsOwn(int timerId)
{
    if (holdSingleShots)
        return;
    const int i = indexOf(timerId);
    if (i >= 0)
        advance(qMax<qint64>(0, m_timers.at(i).due - m_now));
}

void ManualClock::killTimer(QObject *, int timerId)
{
    const int i = indexOf(timerId);
    if (i >= 0)
        m_timers.removeAt(i);
}

int ManualClock::indexOf(int timerId) const
{
    for (int i = 0; i < m_timers.size(); ++i) {
        if (m_timers.at(i).id == timerId)
            return i;
    }
    return -1;
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    // The search starts afresh after each event, because a receiver may start or kill timers while
    // handling it.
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
        // Set before the event is sent, as the receiver may remove this entry. With an interval of
        // 100, advance(250) fires twice and leaves 50 to go.
        t.due += t.interval;
        QTimerEvent event(t.id);
        QCoreApplication::sendEvent(t.receiver, &event);
    }
    // A single-shot that fired on its own inside a receiver may have moved
    // the time further already.
    m_now = qMax(m_now, target);
}

void ManualClock::nextTick(int intervalMs)
{
    for (const Timer &t : qAsConst(m_timers)) {
        if (!t.singleShot && t.interval == intervalMs) {
            advance(t.due - m_now);
            return;
        }
    }
}
