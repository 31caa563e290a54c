#include "demo/vtcp2.h"
#include "protocol/vtcp.h"
#include "support/manualclock.h"
#include "support/unansweredport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

// The socket-or-demo transport: which addresses are demo units, how a demo
// link buffers and delivers replies, and how it drops a refused login.
class TstVTcp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<QAbstractSocket::SocketError>(); }

    void demoAddressesOpenNoSocket_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<int>("model");
        QTest::newRow("first demo unit") << "127.0.0.1" << true << 1;
        QTest::newRow("fourth demo unit") << "127.0.0.4" << true << 4;
        QTest::newRow("last demo unit") << "127.0.0.7" << true << 7;
        QTest::newRow("below the demo range") << "127.0.0.0" << false << 0;
        QTest::newRow("above the demo range") << "127.0.0.8" << false << 0;
    }
    void demoAddressesOpenNoSocket()
    {
        QFETCH(QString, address);
        QFETCH(bool, demo);
        QFETCH(int, model);
        VTcp2 unit;
        ManualClock clock;
        VTcp tcp;
        tcp.engine = &unit;
        tcp.setClock(&clock);
        QSignalSpy connected(&tcp, &VTcp::connected);
        // Nothing listens on the real addresses' port 9: refused at once.
        tcp.connectToHost(QHostAddress(address), 9, QIODevice::ReadWrite);
        QCOMPARE(tcp.realSocket, !demo);
        if (demo) {
            // The login must be able to start inside connectToHost.
            QCOMPARE(connected.count(), 1);
            QCOMPARE(tcp.demoModel, model);
            QCOMPARE(tcp.state(), QAbstractSocket::ConnectedState);
            QVERIFY(unit.setupDone);
            QCOMPARE(clock.runningTimers(), 1);
        } else {
            QCOMPARE(connected.count(), 0);
            // No demo tick: the one timer is the connect's wait, which the
            // refusal ends.
            QTRY_COMPARE(clock.runningTimers(), 0);
        }
    }

    void demoLinkWithoutUnitStateIsRefused()
    {
        ManualClock clock;
        VTcp tcp;
        tcp.setClock(&clock);
        QSignalSpy connected(&tcp, &VTcp::connected);
        QSignalSpy errors(&tcp, QOverload<QAbstractSocket::SocketError>::of(&VTcp::error));
        tcp.connectToHost(QHostAddress(QStringLiteral("127.0.0.3")), 54726, QIODevice::ReadWrite);
        QCOMPARE(connected.count(), 0);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(0).value<QAbstractSocket::SocketError>(),
            QAbstractSocket::ConnectionRefusedError);
        QCOMPARE(tcp.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(tcp.error(), QAbstractSocket::ConnectionRefusedError);
        QCOMPARE(clock.runningTimers(), 0);
    }

    // A refused connect is reported as soon as the socket reports it: in the
    // socket's words first, then as a connect that did not open, without
    // waiting for the connect's time-out.
    void refusedConnectReportsTheSocketErrorThenTheTimeout()
    {
        ManualClock clock;
        VTcp tcp;
        tcp.setClock(&clock);
        QSignalSpy errors(&tcp, QOverload<QAbstractSocket::SocketError>::of(&VTcp::error));
        QStringList texts;
        connect(&tcp, QOverload<QAbstractSocket::SocketError>::of(&VTcp::error), this,
            [&] { texts.append(tcp.errorString()); });
        tcp.connectToHost(QHostAddress(QStringLiteral("127.0.0.8")), 9, QIODevice::ReadWrite);
        QTRY_COMPARE(errors.count(), 2);
        QCOMPARE(errors.at(0).at(0).value<QAbstractSocket::SocketError>(),
            QAbstractSocket::ConnectionRefusedError);
        QCOMPARE(errors.at(1).at(0).value<QAbstractSocket::SocketError>(),
            QAbstractSocket::SocketTimeoutError);
        QCOMPARE(texts.value(1), texts.value(0));
        QCOMPARE(tcp.error(), QAbstractSocket::ConnectionRefusedError);
        QCOMPARE(tcp.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(clock.runningTimers(), 0);
        clock.advance(10000);
        QCOMPARE(errors.count(), 2);
    }

    // The connect to a unit whose port drops every SYN returns at once and
    // stays pending; it is given up when the clock has moved 2754 ms and
    // reported once, as the socket reports a connect that timed out.
    void unansweredConnectTimesOutOnTheClock()
    {
        UnansweredPort port(QStringLiteral("127.0.0.200"));
        QVERIFY(port.listen());
        QCOMPARE(port.target(), QStringLiteral("127.0.0.200:54726"));
        ManualClock clock;
        VTcp tcp;
        tcp.setClock(&clock);
        QSignalSpy connected(&tcp, &VTcp::connected);
        QSignalSpy errors(&tcp, QOverload<QAbstractSocket::SocketError>::of(&VTcp::error));
        QElapsedTimer took;
        took.start();
        tcp.connectToHost(QHostAddress(port.address()), 54726, QIODevice::ReadWrite);
        QVERIFY2(took.elapsed() < 1000, qPrintable(QString::number(took.elapsed())));
        QCOMPARE(tcp.state(), QAbstractSocket::ConnectingState);
        // A listening port would have answered by now: the SYN was dropped.
        QTest::qWait(100);
        QCOMPARE(tcp.state(), QAbstractSocket::ConnectingState);
        QCOMPARE(errors.count(), 0);

        clock.advance(VTcp::kConnectWaitMs - 1);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(tcp.state(), QAbstractSocket::ConnectingState);
        clock.advance(1);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).value<QAbstractSocket::SocketError>(),
            QAbstractSocket::SocketTimeoutError);
        QCOMPARE(tcp.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(tcp.error(), QAbstractSocket::SocketTimeoutError);
        QCOMPARE(tcp.errorString(), QStringLiteral("Socket operation timed out"));
        QCOMPARE(clock.runningTimers(), 0);

        // The attempt is over for good: nothing of it arrives later.
        clock.advance(60000);
        QTest::qWait(50);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(connected.count(), 0);
        tcp.abort();
        QCOMPARE(tcp.error(), QAbstractSocket::SocketTimeoutError);
    }

    // A connect given up while it is pending (the link closed or aborted, or
    // a new connect of the same transport) reports nothing, then or later:
    // only the new link's own signals arrive.
    void abandonedConnectStaysQuiet_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("next"); // address of the new connect; "" none
        QTest::newRow("closed") << "close"
                                << "";
        QTest::newRow("aborted") << "abort"
                                 << "";
        QTest::newRow("new connect to a unit") << "connect"
                                               << "127.0.0.202";
        QTest::newRow("new connect to a demo unit") << "connect"
                                                    << "127.0.0.4";
        QTest::newRow("new connect to another dead unit") << "connect"
                                                          << "127.0.0.203";
    }
    void abandonedConnectStaysQuiet()
    {
        QFETCH(QString, how);
        QFETCH(QString, next);
        UnansweredPort dead(QStringLiteral("127.0.0.201"));
        UnansweredPort otherDead(QStringLiteral("127.0.0.203"));
        QTcpServer live;
        QVERIFY(dead.listen());
        QVERIFY(otherDead.listen());
        QVERIFY(live.listen(QHostAddress(QStringLiteral("127.0.0.202")), 54726));
        VTcp2 unit;
        ManualClock clock;
        VTcp tcp;
        tcp.engine = &unit;
        tcp.setClock(&clock);
        tcp.connectToHost(QHostAddress(dead.address()), 54726, QIODevice::ReadWrite);
        QCOMPARE(tcp.state(), QAbstractSocket::ConnectingState);
        clock.advance(1000);

        QSignalSpy connected(&tcp, &VTcp::connected);
        QSignalSpy disconnected(&tcp, &VTcp::disconnected);
        QSignalSpy errors(&tcp, QOverload<QAbstractSocket::SocketError>::of(&VTcp::error));
        if (how == QLatin1String("close"))
            tcp.close();
        else if (how == QLatin1String("abort"))
            tcp.abort();
        else
            tcp.connectToHost(QHostAddress(next), 54726, QIODevice::ReadWrite);

        const bool opens = !next.isEmpty() && next != otherDead.address();
        if (opens)
            QTRY_COMPARE(connected.count(), 1);
        else if (next.isEmpty())
            QCOMPARE(tcp.state(), QAbstractSocket::UnconnectedState);
        // Past the first attempt's deadline, and time for the kernel's SYN
        // retries to have been answered.
        clock.advance(VTcp::kConnectWaitMs - 1000);
        QTest::qWait(50);
        QCOMPARE(connected.count(), opens ? 1 : 0);
        QCOMPARE(disconnected.count(), 0);
        QCOMPARE(errors.count(), 0);
        if (next == otherDead.address()) {
            // The new attempt keeps a wait of its own.
            clock.advance(1000 - 1);
            QCOMPARE(errors.count(), 0);
            clock.advance(1);
            QCOMPARE(errors.count(), 1);
        }
    }

    // The report of a refusal may start another connect of the same link;
    // the refused attempt's own time-out report then goes nowhere.
    void newConnectFromARefusalGetsNoStaleReport()
    {
        QTcpServer live;
        QVERIFY(live.listen(QHostAddress(QStringLiteral("127.0.0.204")), 54726));
        ManualClock clock;
        VTcp tcp;
        tcp.setClock(&clock);
        QSignalSpy connected(&tcp, &VTcp::connected);
        QList<QAbstractSocket::SocketError> errors;
        connect(&tcp, QOverload<QAbstractSocket::SocketError>::of(&VTcp::error), this,
            [&](QAbstractSocket::SocketError e) {
                errors.append(e);
                if (errors.size() == 1)
                    tcp.connectToHost(live.serverAddress(), 54726, QIODevice::ReadWrite);
            });
        tcp.connectToHost(QHostAddress(QStringLiteral("127.0.0.204")), 9, QIODevice::ReadWrite);
        QTRY_COMPARE(connected.count(), 1);
        clock.advance(10000);
        QTest::qWait(20);
        QCOMPARE(errors,
            QList<QAbstractSocket::SocketError> { QAbstractSocket::ConnectionRefusedError });
        QCOMPARE(tcp.state(), QAbstractSocket::ConnectedState);
    }

    void freshObjectIsAnUnconnectedDemoLink()
    {
        VTcp tcp;
        QSignalSpy disconnected(&tcp, &VTcp::disconnected);
        QCOMPARE(tcp.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(int(tcp.error()), -1);
        QCOMPARE(tcp.errorString(), QString());
        tcp.close();
        QCOMPARE(disconnected.count(), 1);
    }

    // The demo trace tells the seven units apart by indentation and, like
    // every trace, never shows a password value.
    void demoTraceIsIndentedAndMasked()
    {
        VTcp2 unit;
        VTcp tcp;
        tcp.engine = &unit;
        tcp.connectToHost(QHostAddress(QStringLiteral("127.0.0.3")), 54726, QIODevice::ReadWrite);
        static QStringList traced;
        traced.clear();
        const QtMessageHandler previous
            = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &,
                                         const QString &message) { traced.append(message); });
        tcp.vlog(QStringLiteral("SET NETWORK/PASS:\"Wq7-unguessable\""));
        qInstallMessageHandler(previous);
        QCOMPARE(traced, QStringList { QStringLiteral("127.0.0.3   SET NETWORK/PASS:***") });
    }

    void demoRepliesAreDeliveredOnTheTick()
    {
        VTcp2 unit;
        ManualClock clock;
        VTcp tcp;
        tcp.engine = &unit;
        tcp.setClock(&clock);
        tcp.connectToHost(QHostAddress(QStringLiteral("127.0.0.3")), 54726, QIODevice::ReadWrite);
        QSignalSpy ready(&tcp, &VTcp::readyRead);

        clock.advance(100);
        QCOMPARE(ready.count(), 0); // nothing buffered, nothing announced

        tcp.qvEngine_StoreReturnData("OK GET A:1\r\n");
        tcp.qvEngine_StoreReturnData("OK SET B:2\r\n");
        clock.advance(99);
        QCOMPARE(ready.count(), 0);
        clock.advance(1);
        QCOMPARE(ready.count(), 1);
        // Announced again on every tick until it is read.
        clock.advance(100);
        QCOMPARE(ready.count(), 2);

        QCOMPARE(tcp.readAll(), QByteArray("OK GET A:1\r\nOK SET B:2\r\n"));
        QCOMPARE(tcp.readAll(), QByteArray());
        tcp.qvEngine_StoreReturnData("NOTIFY C:3\r\n");
        QCOMPARE(tcp.readAll(), QByteArray("NOTIFY C:3\r\n"));
        clock.advance(100);
        QCOMPARE(ready.count(), 2);

        // Close stops the tick; a reconnect empties what was left buffered.
        tcp.qvEngine_StoreReturnData("stale");
        QSignalSpy disconnected(&tcp, &VTcp::disconnected);
        tcp.close();
        QCOMPARE(disconnected.count(), 1);
        QCOMPARE(tcp.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(clock.runningTimers(), 0);
        tcp.connectToHost(QHostAddress(QStringLiteral("127.0.0.3")), 54726, QIODevice::ReadWrite);
        QCOMPARE(tcp.readAll(), QByteArray());
    }

    void demoLinkAnswersThroughTheInterpreter()
    {
        VTcp2 unit;
        ManualClock clock;
        VTcp tcp;
        tcp.engine = &unit;
        tcp.setClock(&clock);
        tcp.connectToHost(QHostAddress(QStringLiteral("127.0.0.6")), 54726, QIODevice::ReadWrite);
        QSignalSpy ready(&tcp, &VTcp::readyRead);
        // The demo unit's password is empty. Three chunks before one tick:
        // their replies come back together from one readAll.
        QCOMPARE(tcp.write(QByteArray("\r\n")), qint64(2));
        tcp.write(QByteArray("\r\n"));
        tcp.write(QByteArray("GET CID:INITED\r\n"));
        QCOMPARE(ready.count(), 0); // replies wait for the tick
        clock.advance(100);
        QCOMPARE(ready.count(), 1);
        const QByteArray replies = tcp.readAll();
        QVERIFY2(replies.startsWith("Enter Password\r\nLogin Successful\r\n"), replies.constData());
        QVERIFY2(replies.contains("CID:INITED"), replies.constData());
        QCOMPARE(tcp.readAll(), QByteArray());
        QVERIFY(tcp.link.loggedIn);

        // A new connection starts a new login.
        tcp.close();
        tcp.connectToHost(QHostAddress(QStringLiteral("127.0.0.6")), 54726, QIODevice::ReadWrite);
        QVERIFY(!tcp.link.loggedIn);
        QVERIFY(!tcp.link.promptSent);
    }

    void refusedDemoLoginDropsOnTheEleventhTick()
    {
        VTcp2 unit;
        ManualClock clock;
        VTcp tcp;
        tcp.engine = &unit;
        tcp.setClock(&clock);
        tcp.connectToHost(QHostAddress(QStringLiteral("127.0.0.2")), 54726, QIODevice::ReadWrite);
        QSignalSpy disconnected(&tcp, &VTcp::disconnected);
        QSignalSpy errors(&tcp, QOverload<QAbstractSocket::SocketError>::of(&VTcp::error));
        tcp.write(QByteArray("\r\n"));
        tcp.write(QByteArray("wrong\r\n"));
        QVERIFY(tcp.link.dropPending);
        for (int tick = 1; tick <= 10; ++tick)
            clock.advance(100);
        QCOMPARE(disconnected.count(), 0);
        clock.advance(100);
        QCOMPARE(disconnected.count(), 1);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).value<QAbstractSocket::SocketError>(),
            QAbstractSocket::RemoteHostClosedError);
        QCOMPARE(tcp.state(), QAbstractSocket::ConnectedState);
        QVERIFY(!tcp.link.dropPending);
        clock.advance(1000);
        QCOMPARE(disconnected.count(), 1);
    }

    void injectedCommandsAreTakenOnTheTick()
    {
        VTcp2 unit;
        ManualClock clock;
        VTcp tcp;
        tcp.engine = &unit;
        tcp.setClock(&clock);
        tcp.connectToHost(QHostAddress(QStringLiteral("127.0.0.5")), 54726, QIODevice::ReadWrite);
        tcp.write(QByteArray("\r\n"));
        tcp.write(QByteArray("\r\n"));
        clock.advance(100);
        tcp.readAll();
        unit.injectedCommands = QStringLiteral("GET CID:SELF\r\n");
        unit.injectedOwner = tcp.link.loginSerial;
        clock.advance(100);
        QVERIFY(unit.injectedCommands.isEmpty());
        // Their replies go out on the following tick.
        QSignalSpy ready(&tcp, &VTcp::readyRead);
        clock.advance(100);
        QCOMPARE(ready.count(), 1);
        QVERIFY(tcp.readAll().contains("CID:SELF"));
    }

    void socketLinkForwardsBytes()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress(QStringLiteral("127.0.0.8")), 54726));
        VTcp tcp;
        QSignalSpy connected(&tcp, &VTcp::connected);
        QSignalSpy ready(&tcp, &VTcp::readyRead);
        tcp.connectToHost(QHostAddress(QStringLiteral("127.0.0.8")), 54726, QIODevice::ReadWrite);
        QTRY_COMPARE(connected.count(), 1);
        QCOMPARE(tcp.state(), QAbstractSocket::ConnectedState);
        QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(2000));
        QTcpSocket *peer = server.nextPendingConnection();
        QCOMPARE(tcp.write(QByteArray("GET X\r\n")), qint64(7));
        QTRY_VERIFY(peer->bytesAvailable() >= 7 || peer->waitForReadyRead(50));
        QCOMPARE(peer->readAll(), QByteArray("GET X\r\n"));
        peer->write("OK GET X\r\n");
        QTRY_VERIFY(ready.count() >= 1);
        QCOMPARE(tcp.readAll(), QByteArray("OK GET X\r\n"));
        QSignalSpy disconnected(&tcp, &VTcp::disconnected);
        peer->disconnectFromHost();
        QTRY_COMPARE(disconnected.count(), 1);
    }

    // A socket link closed while written bytes still wait in the socket's
    // buffer (more than the system takes at once from a unit that reads
    // nothing) lingers in the closing state. The next connect of the same
    // transport (a new selection) must still open the new link, and the old
    // link's late close must not be reported as the end of the new one.
    void socketLinkStillClosingIsReplaced_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("next link a socket link") << "127.0.0.181";
        QTest::newRow("next link a demo link") << "127.0.0.3";
    }
    void socketLinkStillClosingIsReplaced()
    {
        QFETCH(QString, next);
        VTcp2 unit;
        QTcpServer first;
        QTcpServer second;
        QVERIFY(first.listen(QHostAddress(QStringLiteral("127.0.0.180")), 54726));
        QVERIFY(second.listen(QHostAddress(QStringLiteral("127.0.0.181")), 54726));
        VTcp tcp;
        tcp.engine = &unit;
        tcp.connectToHost(QHostAddress(QStringLiteral("127.0.0.180")), 54726, QIODevice::ReadWrite);
        QTRY_COMPARE(tcp.state(), QAbstractSocket::ConnectedState);
        tcp.write(QByteArray(64 * 1024 * 1024, 'x'));
        tcp.close();
        QCOMPARE(tcp.state(), QAbstractSocket::ClosingState);

        QSignalSpy connected(&tcp, &VTcp::connected);
        QSignalSpy disconnected(&tcp, &VTcp::disconnected);
        QSignalSpy errors(&tcp, QOverload<QAbstractSocket::SocketError>::of(&VTcp::error));
        tcp.connectToHost(QHostAddress(next), 54726, QIODevice::ReadWrite);
        QTRY_COMPARE(connected.count(), 1);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(tcp.state(), QAbstractSocket::ConnectedState);
        if (tcp.realSocket)
            QVERIFY(second.hasPendingConnections() || second.waitForNewConnection(2000));
        QTest::qWait(50);
        QCOMPARE(disconnected.count(), 0);
        QCOMPARE(tcp.state(), QAbstractSocket::ConnectedState);
    }
};

QTEST_GUILESS_MAIN(TstVTcp)
#include "tst_vtcp.moc"
