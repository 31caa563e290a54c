/*
 * Drives VTcpRetry's resend and time-out with a hand-moved clock while real bytes cross a loopback
 * socket, and checks its direct route to a demo unit. The timed tests build a Link, connect it
 * through open, write a line and then step the clock. Resends show as bytes waiting in the socket
 * right after a tick, time-outs as error signals. open must come before the first write, because
 * it installs the clock and waits for both ends to connect.
 */
#include "demo/vtcp2.h"
#include "protocol/vtcpretry.h"
#include "support/fakeunit.h"
#include "support/manualclock.h"

#include <QSignalSpy>
#include <QtTest>

// The answer clock: one resend 18 ticks after an unanswered line, a time-out
// 19 ticks later, driven tick by tick by a hand-moved clock against a real
// peer on loopback.
class TstVTcpRetry : public QObject {
    Q_OBJECT
private:
    static constexpr int kTick = 1111;

    // Members are destroyed in reverse order, so retry goes before the clock whose address open
    // hands it.
    struct Link {
        FakeUnit unit { QStringLiteral("127.0.0.9") };
        ManualClock clock;
        VTcpRetry retry;
    };

    static void open(Link &link)
    {
        link.unit.prompt.clear();
        link.unit.loginReply.clear();
        link.unit.autoReply = false;
        QVERIFY(link.unit.listen());
        link.retry.setClock(&link.clock);
        link.retry.peerAddress = QHostAddress(link.unit.address());
        link.retry.transport.connectToHost(link.retry.peerAddress, 54726, QIODevice::ReadWrite);
        QTRY_COMPARE(link.retry.transport.state(), QAbstractSocket::ConnectedState);
        QTRY_VERIFY(link.unit.hasClient());
    }

    // True when the tick just run wrote bytes to the socket.
    static bool wroteThisTick(Link &link)
    {
        // Written bytes stay in the socket's buffer until an event loop or a flush sends them, and
        // the tick loop runs no event loop. Without the flush the next tick would count the same
        // bytes again.
        const bool wrote = link.retry.transport.socket.bytesToWrite() > 0;
        link.retry.transport.socket.flush();
        return wrote;
    }

private slots:
    void initTestCase() { qRegisterMetaType<QAbstractSocket::SocketError>(); }

    void answerClock_data()
    {
        QTest::addColumn<int>("answerTick"); // the protocol sees a reply; -1 never
        QTest::addColumn<int>("rewriteTick"); // a second line is written; -1 never
        // Holds each tick that left bytes to send, so the second line's own write counts too.
        QTest::addColumn<QList<int>>("resendTicks");
        QTest::addColumn<int>("timeoutTick"); // -1 none
        QTest::addColumn<QByteArray>("expectedBytes");

        QTest::newRow("answered on tick 17")
            << 17 << -1 << QList<int> {} << -1 << QByteArray("GET A CID:1\r\n");
        QTest::newRow("never answered")
            << -1 << -1 << QList<int> { 18 } << 37 << QByteArray("GET A CID:1\r\nGET A CID:1\r\n");
        QTest::newRow("answered after the resend")
            << 30 << -1 << QList<int> { 18 } << -1 << QByteArray("GET A CID:1\r\nGET A CID:1\r\n");
        // The new line starts the count afresh with tick 10 as its first, so the resend falls on
        // 10 + 17 = 27 and the time-out on 10 + 36 = 46.
        QTest::newRow("second write restarts the wait")
            << -1 << 10 << QList<int> { 10, 27 } << 46
            << QByteArray("GET A CID:1\r\nGET B CID:2\r\nGET B CID:2\r\n");
    }
    void answerClock()
    {
        QFETCH(int, answerTick);
        QFETCH(int, rewriteTick);
        QFETCH(QList<int>, resendTicks);
        QFETCH(int, timeoutTick);
        QFETCH(QByteArray, expectedBytes);

        Link link;
        open(link);
        QSignalSpy errors(
            &link.retry, QOverload<QAbstractSocket::SocketError>::of(&VTcpRetry::error));
        link.retry.write(QByteArray("GET A CID:1\r\n"));
        // Also flushes the first line, which keeps it out of the ticks recorded below.
        QVERIFY(wroteThisTick(link));

        QList<int> writes;
        int timeoutAt = -1;
        for (int tick = 1; tick <= 120; ++tick) {
            if (tick == rewriteTick) // between ticks 9 and 10: tick 10 is its first
                link.retry.write(QByteArray("GET B CID:2\r\n"));
            link.clock.nextTick(kTick);
            if (wroteThisTick(link))
                writes.append(tick);
            if (errors.count() > 0 && timeoutAt < 0)
                timeoutAt = tick;
            // Cleared after the tick has run, so an answer on tick 17 takes effect from tick 18,
            // just in time to stop the resend.
            if (tick == answerTick)
                link.retry.waiting = false; // what the protocol does on a reply
        }
        QCOMPARE(writes, resendTicks);
        QCOMPARE(timeoutAt, timeoutTick);
        QCOMPARE(errors.count(), timeoutTick < 0 ? 0 : 1);
        if (timeoutTick > 0)
            QCOMPARE(errors.at(0).at(0).value<QAbstractSocket::SocketError>(),
                QAbstractSocket::SocketTimeoutError);
        QVERIFY(link.unit.waitForBytes(expectedBytes.size()));
        // Reaching the expected size does not rule out surplus bytes; this wait lets them arrive
        // before the exact comparison.
        QTest::qWait(20);
        QCOMPARE(link.unit.received(), expectedBytes);
    }

    void closeStopsAndReconnectRestartsTheClock()
    {
        Link link;
        open(link);
        QSignalSpy errors(
            &link.retry, QOverload<QAbstractSocket::SocketError>::of(&VTcpRetry::error));
        QSignalSpy disconnected(&link.retry, &VTcpRetry::disconnected);
        link.retry.write(QByteArray("GET A CID:1\r\n"));
        QCOMPARE(link.clock.runningTimers(), 1);
        link.retry.transport.close();
        QTRY_COMPARE(disconnected.count(), 1);
        QCOMPARE(link.clock.runningTimers(), 0);
        // 60 ticks exceed the 37 that lead to a time-out, so a clock still running would report an
        // error here.
        link.clock.advance(60 * kTick);
        QCOMPARE(errors.count(), 0);

        QSignalSpy connected(&link.retry, &VTcpRetry::connected);
        link.retry.transport.connectToHost(link.retry.peerAddress, 54726, QIODevice::ReadWrite);
        QTRY_COMPARE(connected.count(), 1);
        // The line left unanswered at the close must not carry over, or the new connection would
        // resend and time out for it.
        QCOMPARE(link.retry.waiting, false);
        QCOMPARE(link.retry.countdown, 36);
        QCOMPARE(link.clock.runningTimers(), 1);
        link.clock.advance(60 * kTick);
        QCOMPARE(errors.count(), 0); // nothing was waiting
    }

    void directMessageReachesTheDemoUnit()
    {
        VTcpRetry retry;
        retry.directMessageToVTCP(
            QStringLiteral("METER_RANDOM"), QStringLiteral("ON")); // no unit: no-op
        VTcp2 unit;
        retry.transport.engine = &unit;
        retry.directMessageToVTCP(QStringLiteral("METER_RANDOM"), QStringLiteral("ON"));
        QVERIFY(unit.meterRandom);
    }
};

QTEST_GUILESS_MAIN(TstVTcpRetry)
#include "tst_vtcpretry.moc"
