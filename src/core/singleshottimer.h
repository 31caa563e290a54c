#pragma once

#include <QObject>

class ProtocolClock;

// A timer that fires once, on a ProtocolClock: timeout() comes ms after
// start(), through the event loop, so nothing waits meanwhile. start() while
// it runs starts it over; stop() cancels it, and no timeout() follows.
class SingleShotTimer : public QObject {
    Q_OBJECT
public:
    explicit SingleShotTimer(QObject *parent = nullptr);
    ~SingleShotTimer() override;

    // The clock of the next start; nullptr restores the real one. A running
    // timer stays on the clock it was started on.
    void setClock(ProtocolClock *clock);

    void start(int ms);
    void stop();
    bool isActive() const { return m_timerId != 0; }

signals:
    void timeout();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    ProtocolClock *m_clock;
    ProtocolClock *m_runningOn = nullptr;
    int m_timerId = 0;
};
