#pragma once

#include "core/protocolclock.h"

#include <QList>

// A clock for tests: time moves only when the test says so. Pauses are
// recorded and advance the time at once; periodic timers fire, in due order,
// as QTimerEvents while advance() moves the time past them.
class ManualClock : public ProtocolClock {
public:
    qint64 nowMs() const override { return m_now; }
    void sleepMs(int ms) override;
    int startTimer(QObject *receiver, int intervalMs) override;
    void killTimer(QObject *receiver, int timerId) override;

    // Moves the time forward by ms, firing every timer that falls due.
    void advance(qint64 ms);
    // Moves the time to the next tick of the timer with this interval and
    // fires it (and whatever else falls due until then).
    void nextTick(int intervalMs);
    int runningTimers() const { return m_timers.size(); }

    QList<int> sleeps;

private:
    struct Timer {
        QObject *receiver;
        int id;
        int interval;
        qint64 due;
    };
    QList<Timer> m_timers;
    qint64 m_now = 1000000;
    int m_nextId = 1000000;
};
