#pragma once

#include "core/protocolclock.h"

#include <QList>

#include <memory>

// A clock for tests: time moves only when the test says so. Timers fire, in
// due order, as QTimerEvents while advance() moves the time past them. A
// single-shot timer (a pause of the protocol, say) also fires by itself when
// the event loop next runs, the time moving on to it as if the test had
// advanced it, unless holdSingleShots is set then; a held one fires only
// through advance().
class ManualClock : public ProtocolClock {
public:
    ManualClock();
    ~ManualClock() override;

    qint64 nowMs() const override { return m_now; }
    int startTimer(QObject *receiver, int intervalMs) override;
    int startSingleShot(QObject *receiver, int ms) override;
    void killTimer(QObject *receiver, int timerId) override;

    // Moves the time forward by ms, firing every timer that falls due.
    void advance(qint64 ms);
    // Moves the time to the next tick of the timer with this interval and
    // fires it (and whatever else falls due until then).
    void nextTick(int intervalMs);
    int runningTimers() const { return m_timers.size(); }

    // The lengths of the single-shot timers started, in order.
    QList<int> singleShots;
    bool holdSingleShots = false;

private:
    struct Timer {
        QObject *receiver;
        int id;
        int interval;
        qint64 due;
        bool singleShot;
    };
    int indexOf(int timerId) const;
    void fireOnItsOwn(int timerId);

    QList<Timer> m_timers;
    qint64 m_now = 1000000;
    int m_nextId = 1000000;
    // Lets a single-shot's posted firing tell that the clock is gone.
    std::shared_ptr<ManualClock *> m_self;
};
