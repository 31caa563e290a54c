#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

// Waits for a condition for as long as something moves: the limit counts
// from the last change of progress() (the reads a protocol has made, say).
// A stream cut into single bytes takes long on a busy machine and is given
// that time while it flows; one that stalls fails after stallMs.
class ProgressWait {
public:
    static bool until(
        const std::function<bool()> &done, const std::function<int()> &progress, int stallMs)
    {
        QDeadlineTimer deadline(stallMs);
        int last = progress();
        while (!done()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const int now = progress();
            if (now != last) {
                last = now;
                deadline.setRemainingTime(stallMs);
            } else if (deadline.hasExpired()) {
                return done();
            }
        }
        return true;
    }
};
