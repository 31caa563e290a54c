#pragma once

#include <QCoreApplication>

#include <functional>

// Waits for a condition by moving the test on one step at a time (a clock
// tick, typically) and letting the event loop run in between.
class SteppedWait {
public:
    static bool until(
        const std::function<bool()> &done, const std::function<void()> &step, int rounds = 3000)
    {
        for (int i = 0; i < rounds && !done(); ++i) {
            step();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return done();
    }
};
