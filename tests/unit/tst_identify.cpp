#include "support/recordingprotocol.h"
#include "unit/systemzr4k.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

const QByteArray IDENTIFY_LINE("set DEVICE/IDENTIFY:EXE\r\n");

// A fake unit: accepts connections, optionally greets with a login prompt as a
// unit does, never answers anything else, and records what each peer wrote
// until it closed.
class FakeUnit : public QObject {
public:
    explicit FakeUnit(
        const QString &address, quint16 port = SystemZR4K::IDENTIFY_PORT, bool greet = false)
    {
        ok = server.listen(QHostAddress(address), port);
        connect(&server, &QTcpServer::newConnection, this, [this, greet] {
            while (QTcpSocket *peer = server.nextPendingConnection()) {
                const int index = received.size();
                received.append(QByteArray());
                closed.append(false);
                if (greet)
                    peer->write("Enter Password\r\n");
                connect(peer, &QTcpSocket::readyRead, this,
                    [this, peer, index] { received[index] += peer->readAll(); });
                connect(peer, &QTcpSocket::disconnected, this, [this, peer, index] {
                    received[index] += peer->readAll();
                    closed[index] = true;
                    peer->deleteLater();
                });
            }
        });
    }

    QTcpServer server;
    bool ok = false;
    QList<QByteArray> received;
    QList<bool> closed;
};

// A listener whose accept queue is full, so that a new connection attempt is
// never completed: the peer at an address that does not answer at all.
class SilentListener {
public:
    explicit SilentListener(const char *address)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa {};
        sa.sin_family = AF_INET;
        sa.sin_port = 0;
        ::inet_pton(AF_INET, address, &sa.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr *>(&sa), sizeof sa) != 0 || ::listen(fd, 0) != 0)
            return;
        socklen_t len = sizeof sa;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&sa), &len);
        port = ntohs(sa.sin_port);
        // The server takes the descriptor but accepts nothing.
        server.setSocketDescriptor(fd);
        server.pauseAccepting();
        // Fill the queue; later attempts stay unanswered.
        for (int i = 0; i < 3; ++i) {
            fillers.push_back(std::make_unique<QTcpSocket>());
            fillers.back()->connectToHost(QHostAddress(QString::fromLatin1(address)), port);
        }
        QTest::qWait(100);
    }

    int fd = -1;
    quint16 port = 0;
    QTcpServer server;
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
};

} // namespace

// Identify by address: one line over a connection of its own, no login.
class TestIdentify : public QObject {
    Q_OBJECT
private slots:
    // The peer greets with a login prompt and never answers the line: the
    // model writes the identify line alone, closes, and is free again.
    void writesOneLineAndCloses()
    {
        FakeUnit unit(QStringLiteral("127.0.0.41"), SystemZR4K::IDENTIFY_PORT, true);
        QVERIFY(unit.ok);
        SystemZR4K model;
        RecordingProtocol protocol;
        model.mixerProtocol = &protocol;

        model.execIdentify(QStringLiteral("127.0.0.41"));
        QVERIFY(model.identifyUnderWay());
        QTRY_COMPARE(unit.closed.value(0), true);
        QCOMPARE(unit.received.size(), 1);
        QCOMPARE(unit.received.first(), IDENTIFY_LINE);
        QCOMPARE(unit.received.first().size(), 25);
        QTRY_VERIFY(!model.identifyUnderWay());
        // The login session is not used.
        QVERIFY(protocol.sets.isEmpty());
        QVERIFY(protocol.gets.isEmpty());
    }

    void secondRequestWhileUnderWayIsDropped()
    {
        FakeUnit first(QStringLiteral("127.0.0.42"));
        FakeUnit other(QStringLiteral("127.0.0.43"));
        QVERIFY(first.ok && other.ok);
        SystemZR4K model;
        model.execIdentify(QStringLiteral("127.0.0.42"));
        model.execIdentify(QStringLiteral("127.0.0.42"));
        model.execIdentify(QStringLiteral("127.0.0.43"));
        QTRY_VERIFY(!model.identifyUnderWay());
        QTRY_COMPARE(first.closed.value(0), true);
        QTest::qWait(50);
        QCOMPARE(first.received.size(), 1);
        QCOMPARE(other.received.size(), 0);

        // Once idle, the next request opens a new connection.
        model.execIdentify(QStringLiteral("127.0.0.43"));
        QTRY_COMPARE(other.closed.value(0), true);
        QCOMPARE(other.received.first(), IDENTIFY_LINE);
        QCOMPARE(first.received.size(), 1);
    }

    void failedAttemptEndsIdle_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("refused") << "127.0.0.44";
        QTest::newRow("not an address") << "unit.local";
        QTest::newRow("empty") << "";
    }
    void failedAttemptEndsIdle()
    {
        QFETCH(QString, address);
        SystemZR4K model;
        model.execIdentify(address);
        QTRY_VERIFY(!model.identifyUnderWay());

        FakeUnit unit(QStringLiteral("127.0.0.44"));
        QVERIFY(unit.ok);
        model.execIdentify(QStringLiteral("127.0.0.44"));
        QTRY_COMPARE(unit.closed.value(0), true);
        QCOMPARE(unit.received.first(), IDENTIFY_LINE);
        QTRY_VERIFY(!model.identifyUnderWay());
    }

    // A peer that never completes the connection is given up after the
    // connect limit, and a later request goes through.
    void unansweredConnectGivesUp()
    {
        QCOMPARE(SystemZR4K::IDENTIFY_CONNECT_LIMIT_MS, 2754);
        SilentListener silent("127.0.0.45");
        QVERIFY(silent.port != 0);
        SystemZR4K model;
        model.setIdentifyEndpoint(silent.port, 300);
        QElapsedTimer clock;
        clock.start();
        model.execIdentify(QStringLiteral("127.0.0.45"));
        QVERIFY(model.identifyUnderWay());
        QTRY_VERIFY_WITH_TIMEOUT(!model.identifyUnderWay(), 3000);
        QVERIFY(clock.elapsed() >= 250);

        FakeUnit unit(QStringLiteral("127.0.0.46"));
        QVERIFY(unit.ok);
        model.setIdentifyEndpoint(SystemZR4K::IDENTIFY_PORT, 300);
        model.execIdentify(QStringLiteral("127.0.0.46"));
        QTRY_COMPARE(unit.closed.value(0), true);
        QCOMPARE(unit.received.first(), IDENTIFY_LINE);
    }

    // A model that goes away mid-attempt takes its connection with it.
    void destroyedWhileUnderWay()
    {
        SilentListener silent("127.0.0.47");
        QVERIFY(silent.port != 0);
        {
            SystemZR4K model;
            model.setIdentifyEndpoint(silent.port, 5000);
            model.execIdentify(QStringLiteral("127.0.0.47"));
            QVERIFY(model.identifyUnderWay());
        }
        QTest::qWait(50);
    }
};

QTEST_GUILESS_MAIN(TestIdentify)
#include "tst_identify.moc"
