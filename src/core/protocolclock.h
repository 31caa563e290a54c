#pragma once

#include <QtGlobal>

class QObject;

// Time as the timed parts of the application see it (the command protocol,
// the hub, discovery, the credential store's time-outs): a monotonic
// millisecond count, a blocking pause and periodic timers. The default
// implementation is the real clock; tests substitute one they drive by hand
// so the pacing and the 20 s / 41 s answer clock run without waiting.
class ProtocolClock {
public:
    virtual ~ProtocolClock();

    // Monotonic milliseconds since an arbitrary origin.
    virtual qint64 nowMs() const;
    // Blocks the calling thread for the given time.
    virtual void sleepMs(int ms);
    // Starts a periodic timer whose ticks arrive as QTimerEvents at receiver;
    // returns the timer id (never 0).
    virtual int startTimer(QObject *receiver, int intervalMs);
    virtual void killTimer(QObject *receiver, int timerId);

    // The process-wide real clock.
    static ProtocolClock *system();
};
