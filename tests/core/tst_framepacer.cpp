#include "core/framepacer.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QThread>
#include <QtTest>

#include <memory>

// Frames swapped back to back, as a render thread does when the swap does
// not wait for the display: on a thread of their own they come no faster
// than the screen's refresh interval, on the user-interface thread (where
// the single-threaded render loops swap) they are never held up.
class TestFramePacer : public QObject {
    Q_OBJECT
private slots:
    void pacesOnlyOffTheUserInterfaceThread_data()
    {
        QTest::addColumn<bool>("renderThread");
        QTest::newRow("render thread") << true;
        QTest::newRow("user-interface thread") << false;
    }
    void pacesOnlyOffTheUserInterfaceThread()
    {
        QFETCH(bool, renderThread);
        constexpr int kFrames = 8;
        QQuickWindow window;
        const FramePacer *pacer = new FramePacer(&window);
        QVERIFY(pacer->intervalNs() > 1000000);
        QCOMPARE(pacer->parent(), &window);

        qint64 tookNs = 0;
        const auto swapBackToBack = [&] {
            QElapsedTimer took;
            took.start();
            for (int i = 0; i < kFrames; ++i)
                emit window.frameSwapped();
            tookNs = took.nsecsElapsed();
        };
        if (renderThread) {
            std::unique_ptr<QThread> thread(QThread::create(swapBackToBack));
            thread->start();
            QVERIFY(thread->wait(10000));
            // The first swap has none before it; a wait is cut to whole
            // microseconds.
            QVERIFY2(tookNs >= (kFrames - 1) * (pacer->intervalNs() - 1000),
                qPrintable(QString::number(tookNs)));
        } else {
            swapBackToBack();
            QVERIFY2(tookNs < pacer->intervalNs(), qPrintable(QString::number(tookNs)));
        }
    }
};

QTEST_MAIN(TestFramePacer)
#include "tst_framepacer.moc"
