#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <atomic>

class QQuickWindow;
class QScreen;

// Keeps a Qt Quick window's frames to its screen's refresh rate where the
// buffer swap does not wait for the display, as with a software OpenGL
// driver on an X server without vertical sync. There the threaded render
// loop renders again as soon as a frame is out for as long as anything
// animates (a busy indicator, say): hundreds of frames a second, none of
// them ever seen, each rasterised by the driver's threads, which then crowd
// out the user-interface thread. After a swap that comes sooner than one
// refresh interval after the one before, the render thread waits out the
// rest of the interval, as a swap that waits for the display would. Frames
// rendered on the user-interface thread (the single-threaded render loops,
// the software scene graph) are never delayed. Owned by the window.
class FramePacer : public QObject {
    Q_OBJECT
public:
    explicit FramePacer(QQuickWindow *window);

    // The interval frames are kept to, in nanoseconds.
    qint64 intervalNs() const { return m_intervalNs.load(); }

private:
    void takeScreen(QScreen *screen);
    // On the render thread, right after each swap.
    void frameSwapped();

    std::atomic<qint64> m_intervalNs { 0 };
    QElapsedTimer m_sinceSwap; // the render thread's only
    bool m_reported = false; // the render thread's only
};
