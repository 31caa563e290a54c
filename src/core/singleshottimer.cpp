/*
 * Makes a repeating clock timer fire once by killing it at its first event. m_timerId is 0
 * whenever no timer runs.
 */
#include "core/singleshottimer.h"

#include "core/protocolclock.h"

#include <QTimerEvent>

SingleShotTimer::SingleShotTimer(QObject *parent)
    : QObject(parent)
    , m_clock(ProtocolClock::system())
{
}

SingleShotTimer::~SingleShotTimer()
{
    // Calls the clock if a timer is still running, so that clock must outlive it.
    stop();
}

void SingleShotTimer::setClock(ProtocolClock *clock)
{
    m_clock = clock ? clock : ProtocolClock::system();
}

void SingleShotTimer::start(int ms)
{
    stop();
    // Kept apart from m_clock because the id must be killed on the clock that issued it, even
    // after setClock().
    m_runningOn = m_clock;
    m_timerId = m_runningOn->startSingleShot(this, ms);
}

void SingleShotTimer::stop()
{
    if (m_timerId == 0)
        return;
    m_runningOn->killTimer(this, m_timerId);
    m_timerId = 0;
}

void SingleShotTimer::timerEvent(QTimerEvent *event)
{
    if (m_timerId == 0 || event->timerId() != m_timerId) {
        QObject::timerEvent(event);
        return;
    }
    // Ended before the signal, so a receiver may start it again.
    stop();
    emit timeout();
}
