/*
 * Exercises SsdpDiscovery from the bytes of its request to its recovery after a failed send. In
 * the socket tests a request goes from the discovery socket to FakeUnit, which records it and may
 * reply; discovery passes accepted replies to a DeviceEntryList, whose toUiNode signal is caught
 * by a spy and filtered by parsed(). Most checks poll, because both ends need the event loop to
 * receive. Each test builds its own objects and creates the list, and any manual clock, before the
 * discovery that points to them, so that they outlive it. The application log and g_messages are
 * shared, so tests empty them before counting.
 */
#include "core/rwlog.h"
#include "session/deviceentrylist.h"
#include "session/ssdpanswer.h"
#include "session/ssdpdiscovery.h"
#include "support/forceddebug.h"
#include "support/manualclock.h"

#include <QtNetwork>
#include <QtTest>

// Discovery on the loopback interface for real: requests are multicast to the
// SSDP group on lo only (TTL 0), a fake unit listens on the group and answers
// from its own loopback address.

namespace {

// The name lo is the Linux one. Where no such interface exists the result is invalid, and
// initTestCase() stops the run.
QNetworkInterface loopback()
{
    return QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
}

QHostAddress address(const char *text)
{
    return QHostAddress(QString::fromLatin1(text));
}

// Listens on the SSDP group on lo like a unit does and, when told to,
// answers the requests of one discovery socket from its own address (other
// tests running at the same time may send requests too).
class FakeUnit : public QObject {
public:
    // The group socket shares its port, since other listeners on this machine may hold the SSDP
    // port as well. Replies leave through a second socket bound to the unit's own address, so
    // discovery sees that address as the sender; port 0 lets the system pick a free one.
    explicit FakeUnit(const QHostAddress &own)
    {
        m_group.bind(QHostAddress::AnyIPv4, SsdpDiscovery::SSDP_PORT,
            QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
        joined = m_group.joinMulticastGroup(SsdpDiscovery::SSDP_GROUP, loopback());
        m_own.bind(own, 0);
        connect(&m_group, &QUdpSocket::readyRead, this, [this] {
            // Takes everything that is waiting, because readyRead may come once for several
            // datagrams.
            while (m_group.hasPendingDatagrams()) {
                const QNetworkDatagram request = m_group.receiveDatagram();
                requests.append(request);
                if (!answer.isEmpty() && request.senderPort() == answerPort)
                    m_own.writeDatagram(answer, request.senderAddress(), request.senderPort());
            }
        });
    }
    // Requests that came from one discovery socket.
    QList<QNetworkDatagram> requestsFrom(quint16 port) const
    {
        // Filtering by sender port keeps the counts exact when other tests multicast on lo at the
        // same time. It also tells the sockets before and after a restart apart.
        QList<QNetworkDatagram> result;
        for (const QNetworkDatagram &d : requests) {
            if (d.senderPort() == port)
                result.append(d);
        }
        return result;
    }
    // Sends without waiting for a request, which lets a test deliver any bytes at a moment of its
    // choosing.
    void sendTo(quint16 port, const QByteArray &bytes)
    {
        m_own.writeDatagram(bytes, address("127.0.0.1"), port);
    }

    // Stays false when the group can't be joined; requests then never arrive, and a test that
    // waits for them would run into its timeout.
    bool joined = false;
    // While this is empty the unit only listens and records.
    QByteArray answer;
    // Has to be set after discovery has started, as its port isn't known earlier. The initial 0
    // matches no discovery socket.
    quint16 answerPort = 0;
    QList<QNetworkDatagram> requests;

private:
    QUdpSocket m_group;
    QUdpSocket m_own;
};

QByteArray unitAnswer(const QByteArray &extra = QByteArray())
{
    return "HTTP/1.1 200 OK\r\n"
           "CACHE-CONTROL: max-age=1800\r\n"
           "LOCATION: http://127.0.0.85:80/description.xml\r\n"
           "ST: upnp:rootdevice\r\n"
           "USN: uuid:0b7f3e10-1c2d-4e5f-8a9b-00a0de123456::upnp:rootdevice\r\n"
        + SsdpAnswer::VENDOR_HEADER.toLatin1()
        + ": model=\"KZ-7P IN/E\", version=\"1.02\", name=\"Stage%20Left\"" + extra + "\r\n\r\n";
}

// The application-log records written since the last call, without their
// time stamps.
QStringList logRecords()
{
    // Reading removes the records, so a call whose result is ignored simply empties the log. The
    // first nine characters of each record are the time stamp that is cut off.
    QStringList result;
    RWLog *log = RWLog::getInstance();
    while (log->count() > 0)
        result.append(log->deq().mid(9).trimmed());
    return result;
}

// The records of one address.
QList<QJsonObject> parsed(const QSignalSpy &spy, const QString &ipaddr)
{
    // Text that isn't a JSON object parses to an empty object, has no matching address and is
    // skipped.
    QList<QJsonObject> result;
    for (const QVariantList &args : spy) {
        const QJsonObject record
            = QJsonDocument::fromJson(args.first().toString().toUtf8()).object();
        if (record.value("m_ipaddr").toString() == ipaddr)
            result.append(record);
    }
    return result;
}

} // namespace

// The tests up to senderInSubnet() call static functions and need no socket. Those from
// requestOnLoopback() on run a discovery object.
class TestDiscovery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void request();
    void entryQualifies_data();
    void entryQualifies();
    void senderInSubnet_data();
    void senderInSubnet();
    void requestOnLoopback();
    void timerSendsRequests();
    void answerMakesEntry();
    void answerSenderChecked_data();
    void answerSenderChecked();
    void junkBeforeAnAnswer();
    void interfacesInTurn();
    void stopAndStartAgain();
    void failedSendRestarts();
    void everyRestartReported();
};

// Runs before all other slots. If a check fails here, Qt Test skips the rest, so a machine without
// a usable loopback gives one clear message instead of a row of timeouts.
void TestDiscovery::initTestCase()
{
    QVERIFY2(loopback().isValid(), "no loopback interface");
    QVERIFY2(loopback().flags().testFlag(QNetworkInterface::IsUp), "loopback is down");
}

void TestDiscovery::request()
{
    const QByteArray expected = "M-SEARCH * HTTP/1.1\r\n"
                                "Host:239.255.255.250:1900\r\n"
                                "ST:upnp:rootdevice\r\n"
                                "Man:\"ssdp:discover\"\r\n"
                                "MX:3\r\n"
                                "\r\n";
    QCOMPARE(SsdpDiscovery::mSearchRequest(), expected);
    // The lines, with their line ends, take 21 + 27 + 20 + 21 + 6 + 2 = 97 bytes.
    QCOMPARE(SsdpDiscovery::mSearchRequest().size(), 97);
    QCOMPARE(SsdpDiscovery::SSDP_GROUP, address("239.255.255.250"));
}

// The loopback row has a broadcast address like the two rows above it and is still refused, so
// having one isn't enough to qualify.
void TestDiscovery::entryQualifies_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("prefix");
    QTest::addColumn<QString>("broadcast");
    QTest::addColumn<bool>("qualifies");

    QTest::newRow("ethernet") << "192.168.1.5" << 24 << "192.168.1.255" << true;
    QTest::newRow("10/8") << "10.1.2.3" << 8 << "10.255.255.255" << true;
    QTest::newRow("loopback") << "127.0.0.1" << 8 << "127.255.255.255" << false;
    QTest::newRow("point-to-point, no broadcast") << "10.8.0.2" << 32 << "" << false;
    QTest::newRow("IPv6") << "fe80::1" << 64 << "" << false;
}

void TestDiscovery::entryQualifies()
{
    QFETCH(QString, ip);
    QFETCH(int, prefix);
    QFETCH(QString, broadcast);
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(ip));
    entry.setPrefixLength(prefix);
    entry.setBroadcast(QHostAddress(broadcast));
    QTEST(SsdpDiscovery::entryQualifies(entry), "qualifies");
}

void TestDiscovery::senderInSubnet_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("same /24") << "192.168.1.200" << true;
    QTest::newRow("neighbouring /24") << "192.168.2.1" << false;
    QTest::newRow("inside 10/8") << "10.200.0.1" << true;
    QTest::newRow("IPv4-mapped") << "::ffff:192.168.1.7" << true;
    QTest::newRow("IPv6") << "fe80::2" << false;
    QTest::newRow("loopback") << "127.0.0.85" << false;
    QTest::newRow("public") << "8.8.8.8" << false;
}

void TestDiscovery::senderInSubnet()
{
    QFETCH(QString, sender);
    QList<QNetworkAddressEntry> entries;
    const auto add = [&entries](const char *ip, int prefix) {
        QNetworkAddressEntry entry;
        entry.setIp(address(ip));
        entry.setPrefixLength(prefix);
        entries.append(entry);
    };
    add("192.168.1.5", 24);
    add("10.0.0.2", 8);
    add("fe80::1", 64);
    // With zero bits to compare, this entry would let every IPv4 sender in, and the loopback and
    // public rows would fail.
    add("172.16.0.1", 0); // a /0 entry is no attached subnet
    QTEST(SsdpDiscovery::senderInSubnet(QHostAddress(sender), entries), "accepted");
}

void TestDiscovery::requestOnLoopback()
{
    FakeUnit unit(address("127.0.0.85"));
    QVERIFY(unit.joined);
    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    discovery.setInterfaces({ loopback() });
    discovery.setMulticastTtl(0);
    discovery.udpStartStop(true);
    QVERIFY(discovery.isRunning());
    QVERIFY(discovery.localPort() != 0);
    QCOMPARE(discovery.nicList().size(), 1);

    // Called directly, so the test needn't wait for the timer.
    discovery.tick();
    QTRY_COMPARE(unit.requestsFrom(discovery.localPort()).size(), 1);
    const QNetworkDatagram request = unit.requestsFrom(discovery.localPort()).first();
    QCOMPARE(request.data(), SsdpDiscovery::mSearchRequest());
    QCOMPARE(request.destinationAddress(), SsdpDiscovery::SSDP_GROUP);
    QCOMPARE(request.destinationPort(), 1900);
    // Read from the received datagram, so it shows that the TTL set above really reached the
    // socket.
    QCOMPARE(request.hopLimit(), 0);
    discovery.udpStartStop(false);
}

void TestDiscovery::timerSendsRequests()
{
    FakeUnit unit(address("127.0.0.86"));
    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    discovery.setInterfaces({ loopback() });
    discovery.setMulticastTtl(0);
    discovery.udpStartStop(true);
    // The real 1111 ms timer, once.
    QTRY_COMPARE_WITH_TIMEOUT(unit.requestsFrom(discovery.localPort()).size(), 1, 3000);
    QCOMPARE(discovery.tickCount(), 1);
}

void TestDiscovery::answerMakesEntry()
{
    FakeUnit unit(address("127.0.0.87"));
    // A datagram cannot mark itself as typed in.
    unit.answer = unitAnswer(" manual_ip=\"yes\" ");
    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    discovery.setInterfaces({ loopback() });
    discovery.setMulticastTtl(0);
    // The spy is connected before the start, so no record can slip by unseen.
    QSignalSpy records(&list, &DeviceEntryList::toUiNode);
    discovery.udpStartStop(true);
    // The port is known only once discovery is running, and the unit replies to requests from this
    // port alone.
    unit.answerPort = discovery.localPort();
    const QString unitAddress = QStringLiteral("127.0.0.87");

    discovery.tick();
    QTRY_COMPARE(parsed(records, unitAddress).size(), 1);
    const QJsonObject add = parsed(records, unitAddress).first();
    QCOMPARE(add.value("action").toString(), QStringLiteral("ulv_add"));
    QCOMPARE(add.value("m_ipaddr").toString(), QStringLiteral("127.0.0.87"));
    QCOMPARE(add.value("m_modelname").toString(), QStringLiteral("KZ-7P IN/E"));
    QCOMPARE(add.value("m_nickname").toString(), QStringLiteral("Stage Left"));
    QCOMPARE(
        add.value("m_uuid").toString(), QStringLiteral("0b7f3e10-1c2d-4e5f-8a9b-00a0de123456"));
    QCOMPARE(add.value("m_f_manual_ip").toBool(), false);

    // Further answers refresh the entry without a record.
    DeviceEntryInfo *entry = list.getNodeFromIP(QStringLiteral("127.0.0.87"));
    QVERIFY(entry);
    // The non-zero count makes the second answer visible: once it is back at 0 the answer has been
    // handled, and only then does the unchanged number of records mean anything.
    entry->m_lost_count = 5;
    discovery.tick();
    QTRY_COMPARE(entry->m_lost_count, 0);
    QCOMPARE(parsed(records, unitAddress).size(), 1);
    discovery.udpStartStop(false);
}

void TestDiscovery::answerSenderChecked_data()
{
    QTest::addColumn<int>("pinned"); // -1: the system's interfaces, else that many lo
    QTest::addColumn<bool>("accepted");
    // The system never offers loopback for discovery, so nothing from a
    // loopback sender can count.
    QTest::newRow("system interfaces") << -1 << false;
    // An empty list set on purpose differs from setting none: discovery then has no interface at
    // all and doesn't fall back on those of the system.
    QTest::newRow("no interface") << 0 << false;
    QTest::newRow("loopback pinned") << 1 << true;
}

void TestDiscovery::answerSenderChecked()
{
    QFETCH(int, pinned);
    QFETCH(bool, accepted);

    FakeUnit unit(address("127.0.0.88"));
    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    // With -1 setInterfaces() is never called, which leaves the choice of interfaces to discovery
    // itself.
    if (pinned >= 0) {
        QList<QNetworkInterface> nics;
        for (int i = 0; i < pinned; ++i)
            nics.append(loopback());
        discovery.setInterfaces(nics);
    }
    discovery.setMulticastTtl(0);
    QSignalSpy records(&list, &DeviceEntryList::toUiNode);
    discovery.udpStartStop(true);

    // Straight to the discovery port, as a reply to an earlier request.
    unit.sendTo(discovery.localPort(), unitAnswer());
    if (accepted) {
        QTRY_COMPARE(parsed(records, QStringLiteral("127.0.0.88")).size(), 1);
    } else {
        // That nothing arrives can't be polled for, so the test gives the datagram 200 ms and then
        // looks.
        QTest::qWait(200);
        QCOMPARE(parsed(records, QStringLiteral("127.0.0.88")).size(), 0);
    }
    discovery.udpStartStop(false);
}

// Four datagrams arrive in a row, and reading must get past the bad ones to the good answer.
// Together they may produce one record and one entry, no more.
void TestDiscovery::junkBeforeAnAnswer()
{
    FakeUnit unit(address("127.0.0.91"));
    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    discovery.setInterfaces({ loopback() });
    QSignalSpy records(&list, &DeviceEntryList::toUiNode);
    discovery.udpStartStop(true);

    // An empty datagram still occupies a place in the queue and has to be taken out before the
    // ones behind it can be read.
    unit.sendTo(discovery.localPort(), QByteArray());
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    unit.sendTo(discovery.localPort(), QByteArray("\xff\xfe\n\x00\n\x80garbage\n\n", 15));
    unit.sendTo(discovery.localPort(), QByteArray(60000, 'x') + "\n" + unitAnswer());
    unit.sendTo(discovery.localPort(), unitAnswer());
    QTRY_COMPARE(parsed(records, QStringLiteral("127.0.0.91")).size(), 1);
    // Leaves time for a second record that would be wrong to show up after the first.
    QTest::qWait(100);
    QCOMPARE(parsed(records, QStringLiteral("127.0.0.91")).size(), 1);
    QCOMPARE(list.entries().size(), 1);
    discovery.udpStartStop(false);
}

// The interface index is the tick number modulo the number of interfaces: with three of them,
// ticks 1, 2, 3 and 4 give 1, 2, 0 and 1. All three are lo, so the unit receives every one of the
// four requests.
void TestDiscovery::interfacesInTurn()
{
    FakeUnit unit(address("127.0.0.89"));
    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    discovery.setInterfaces({ loopback(), loopback(), loopback() });
    discovery.setMulticastTtl(0);
    discovery.udpStartStop(true);
    QList<int> used;
    for (int tick = 1; tick <= 4; ++tick)
        used.append(discovery.sendDatagram(tick));
    QCOMPARE(used, (QList<int> { 1, 2, 0, 1 }));
    QTRY_COMPARE(unit.requestsFrom(discovery.localPort()).size(), 4);
    discovery.udpStartStop(false);
}

void TestDiscovery::stopAndStartAgain()
{
    FakeUnit unit(address("127.0.0.90"));
    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    discovery.setInterfaces({ loopback() });
    discovery.setMulticastTtl(0);
    // Drops what earlier tests logged, as the comparison below expects the exact list.
    logRecords();
    discovery.udpStartStop(false); // stopping a stopped discovery does nothing
    QVERIFY(!discovery.isRunning());
    QCOMPARE(logRecords(), QStringList { "udpStartStop false" });

    discovery.udpStartStop(true);
    QCOMPARE(logRecords().last(), QStringLiteral("udpStartStop true timer start"));
    const quint16 firstPort = discovery.localPort();
    discovery.udpStartStop(true); // ignored while running
    QCOMPARE(discovery.localPort(), firstPort);
    discovery.udpStartStop(false);
    QVERIFY(!discovery.isRunning());
    // Skips the two records that stand before the three lines of the stop itself.
    QCOMPARE(logRecords().mid(2),
        (QStringList {
            "udpStartStop false", "udpStartStop false timer stop", "udpStartStop false stopped" }));
    QCOMPARE(discovery.localPort(), quint16(0));
    // Without a socket nothing is sent, and -1 takes the place of an interface index.
    QCOMPARE(discovery.sendDatagram(1), -1);

    discovery.udpStartStop(true);
    QVERIFY(discovery.isRunning());
    discovery.tick();
    QTRY_COMPARE(unit.requestsFrom(discovery.localPort()).size(), 1);
    QCOMPARE(unit.requestsFrom(firstPort).size(), 0);
    discovery.udpStartStop(false);
}

namespace {

// Message handlers are plain functions and can't capture anything, so the collected messages have
// to live outside the test.
QStringList g_messages;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages.append(message);
}

// Counts messages, not occurrences: a message that holds the text twice adds 1.
int messagesWith(const QString &text)
{
    int n = 0;
    for (const QString &m : qAsConst(g_messages))
        n += m.contains(text) ? 1 : 0;
    return n;
}

} // namespace

void TestDiscovery::failedSendRestarts()
{
    // An interface that does not exist: the request cannot go out, so
    // discovery starts over with a new socket 1 s later, by a timer. The send
    // itself returns at once: had it waited for the restart, the socket would
    // be a new one already.
    ForcedDebug::enable("palvero.discovery");
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    FakeUnit unit(address("127.0.0.91"));
    DeviceEntryList list;
    ManualClock clock;
    // Single shots stay pending until advance() reaches them, so the test steps through the
    // restart delay without real waiting.
    clock.holdSingleShots = true;
    SsdpDiscovery discovery(&list);
    discovery.setRestartClock(&clock);
    discovery.setInterfaces({ QNetworkInterface() });
    discovery.setMulticastTtl(0);
    discovery.udpStartStop(true);
    quint16 port = discovery.localPort();

    QCOMPARE(discovery.sendDatagram(1), -1);
    QVERIFY(discovery.isRestartPending());
    QCOMPARE(discovery.localPort(), port);
    // Ticks while the restart waits send nothing and restart nothing more.
    const int ticksBefore = discovery.tickCount();
    discovery.tick();
    QCOMPARE(discovery.tickCount(), ticksBefore + 1);
    // Still one shot, although the tick came while the restart was waiting.
    QCOMPARE(clock.singleShots, QList<int> { 1000 });

    // The failure persists: every restart comes 1 s after the send that
    // failed, however long the failure lasts, and the error is reported
    // once.
    for (int round = 0; round < 8; ++round) {
        // 999 ms isn't enough and the socket is still the old one; the 1 ms that follows completes
        // the 1000 and brings a new port. The failing send that ends the round arms the next
        // restart.
        clock.advance(999);
        QVERIFY(discovery.isRestartPending());
        QCOMPARE(discovery.localPort(), port);
        clock.advance(1);
        QVERIFY(!discovery.isRestartPending());
        QVERIFY(discovery.isRunning());
        QVERIFY(discovery.localPort() != port);
        port = discovery.localPort();
        QCOMPARE(discovery.sendDatagram(1), -1);
    }
    // One shot from the send before the loop and one from each of its eight rounds make nine. None
    // is longer than the first, so the delay doesn't grow.
    QCOMPARE(clock.singleShots, QVector<int>(9, 1000).toList());
    QCOMPARE(messagesWith(QStringLiteral("UDP Send ERR")), 1);
    QCOMPARE(messagesWith(QStringLiteral("UDP send works again")), 0);

    // The network is back: the next restart, 1 s on, brings discovery back,
    // and its first send ends the failure.
    discovery.setInterfaces({ loopback() });
    clock.advance(1000);
    QVERIFY(!discovery.isRestartPending());
    // Tick 1 with a single interface gives index 1 modulo 1 = 0, which here means success.
    QCOMPARE(discovery.sendDatagram(1), 0);
    QCOMPARE(messagesWith(QStringLiteral("UDP send works again")), 1);
    QTRY_COMPARE(unit.requestsFrom(discovery.localPort()).size(), 1);

    // A stop cancels a waiting restart.
    discovery.udpRestart();
    QVERIFY(discovery.isRestartPending());
    discovery.udpStartStop(false);
    QVERIFY(!discovery.isRestartPending());
    // Moves past the moment the cancelled restart was due, to show that it doesn't start discovery
    // again.
    clock.advance(1000);
    QVERIFY(!discovery.isRunning());
    qInstallMessageHandler(previous);
}

void TestDiscovery::everyRestartReported()
{
    // Each restart writes its line: the ones a failing send brings, however
    // long the failure lasts, and one asked for while sending works.
    ForcedDebug::enable("palvero.discovery");
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    // A failing QCOMPARE or QVERIFY returns from the function at once; the guard puts the earlier
    // handler back on that way out too.
    auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    // Counts over all messages since the clear, so the numbers expected below add up from 1 to 5
    // and don't start again at each step.
    const auto restartLines = [] {
        int n = 0;
        for (const QString &m : qAsConst(g_messages))
            n += m.startsWith(QLatin1String("udpRestart")) ? 1 : 0;
        return n;
    };
    DeviceEntryList list;
    ManualClock clock;
    clock.holdSingleShots = true;
    SsdpDiscovery discovery(&list);
    discovery.setRestartClock(&clock);
    discovery.setInterfaces({ QNetworkInterface() });
    discovery.setMulticastTtl(0);
    discovery.udpStartStop(true);

    for (int restarts = 1; restarts <= 3; ++restarts) {
        QCOMPARE(discovery.sendDatagram(1), -1);
        QVERIFY(discovery.isRestartPending());
        // The line is there before the clock moves, so it is written when the restart is asked
        // for, not when it takes place.
        QCOMPARE(restartLines(), restarts);
        clock.advance(SsdpDiscovery::RESTART_MS);
        QVERIFY(!discovery.isRestartPending());
    }

    discovery.setInterfaces({ loopback() });
    // Sending hasn't failed on the new interface; this restart is asked for directly and must be
    // reported like the three before it.
    discovery.udpRestart();
    QCOMPARE(restartLines(), 4);
    clock.advance(SsdpDiscovery::RESTART_MS);
    QCOMPARE(discovery.sendDatagram(1), 0);
    discovery.udpRestart();
    // The send just before succeeded, so a working connection doesn't silence the line either.
    QCOMPARE(restartLines(), 5);
    discovery.udpStartStop(false);
}

// The application object also supplies the event loop that the sockets and the real timer depend
// on.
QTEST_GUILESS_MAIN(TestDiscovery)
#include "tst_discovery.moc"
