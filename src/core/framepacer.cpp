#include "core/framepacer.h"

#include "core/logging.h"

#include <QQuickWindow>
#include <QScreen>
#include <QThread>

namespace {

constexpr qreal kDefaultRefreshHz = 60.0;
// A swap this much short of the interval is taken as one that waited for
// the display (its timing jitters); only a shorter one is paced.
constexpr qint64 kSlackNs = 1000000;

} // namespace

FramePacer::FramePacer(QQuickWindow *window)
    : QObject(window)
{
    takeScreen(window->screen());
    connect(window, &QWindow::screenChanged, this, &FramePacer::takeScreen);
    // Direct: the signal comes from the thread that rendered the frame.
    connect(
        window, &QQuickWindow::frameSwapped, this, &FramePacer::frameSwapped, Qt::DirectConnection);
}

void FramePacer::takeScreen(QScreen *screen)
{
    const qreal hz
        = screen && screen->refreshRate() >= 1.0 ? screen->refreshRate() : kDefaultRefreshHz;
    m_intervalNs = qint64(1e9 / hz);
}

void FramePacer::frameSwapped()
{
    // Never on the user-interface thread, which this object lives in.
    if (QThread::currentThread() == thread())
        return;
    const qint64 interval = m_intervalNs.load();
    if (m_sinceSwap.isValid()) {
        const qint64 rest = interval - m_sinceSwap.nsecsElapsed();
        if (rest > kSlackNs) {
            if (!m_reported) {
                m_reported = true;
                qCDebug(lcCore) << "frames paced to" << qRound(1e9 / interval)
                                << "per second: the swap does not wait for the display";
            }
            const auto restUs = static_cast<unsigned long>(rest / 1000);
            QThread::usleep(restUs); // off the user-interface thread
        }
    }
    m_sinceSwap.start();
}
