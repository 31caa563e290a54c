#pragma once

#include <QtGlobal>

class QObject;

// Time as the timed parts of the application see it (the command protocol,
// the hub, discovery, the device list, the credential store's time-outs): a
// monotonic millisecond count, periodic timers and single-shot timers. The
// default implementation is the real clock; tests substitute one they drive
// by hand so the pacing and the 20 s / 41 s answer clock run without waiting.
// Nothing here blocks: every wait is a timer whose event arrives through the
// event loop.
class ProtocolClock {
public:
    virtual ~ProtocolClock();

    // Monotonic milliseconds since an arbitrary origin.
    virtual qint64 nowMs() const;
    // Starts a periodic timer whose ticks arrive as QTimerEvents at receiver;
    // returns the timer id (never 0).
    virtual int startTimer(QObject *receiver, int intervalMs);
    // Starts a timer meant to fire once, ms from now, to the millisecond: its
    // QTimerEvent arrives at receiver, which ends the timer with killTimer
    // then (or earlier, to cancel it). Returns the timer id (never 0).
    // SingleShotTimer does this bookkeeping.
    virtual int startSingleShot(QObject *receiver, int ms);
    virtual void killTimer(QObject *receiver, int timerId);

    // The process-wide real clock.
    static ProtocolClock *system();
};
