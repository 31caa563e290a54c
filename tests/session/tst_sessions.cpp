#include "core/datasettings.h"
#include "core/globals.h"
#include "core/memorycredentialstore.h"
#include "session/ssdpanswer.h"
#include "session/ssdpdiscovery.h"
#include "session/udpmachinelist.h"
#include "support/fakeunit.h"
#include "tst_sessions_browser.h"

#include <QtNetwork>
#include <QtTest>

// Unit sessions against units on the network: fake units on loopback
// addresses of their own (a real TCP server each, reached through the SSDP
// answer they send) next to the demo units, through the device list as the
// screens drive it.

namespace {

const QString kCompleted = QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED");
const QString kAllGet = QStringLiteral("KZNOTICE_CB_TCPINIT_ALLGET");

QString demo(int n)
{
    return SsdpAnswer::demoUnitAddress(n).toString();
}

QNetworkInterface loopback()
{
    return QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
}

QByteArray ssdpAnswer(const QString &address, const QByteArray &model)
{
    return "HTTP/1.1 200 OK\r\n"
           "CACHE-CONTROL: max-age=1800\r\n"
           "LOCATION: http://"
        + address.toLatin1()
        + ":80/description.xml\r\n"
          "ST: upnp:rootdevice\r\n"
          "USN: uuid:0b7f3e10-1c2d-4e5f-8a9b-00a0de123456::upnp:rootdevice\r\n"
        + SsdpAnswer::VENDOR_HEADER.toLatin1() + ": model=\"" + model
        + "\", version=\"1.02\", name=\"Stage%20Left\"\r\n\r\n";
}

enum class Behaviour { Normal, Silent, DropsLink };

// What a unit answers to one command line after its login: the identity
// items with values, everything else (tags included) echoed.
QByteArray answer(
    const QByteArray &line, const QByteArray &designation, Behaviour behaviour, FakeUnit *unit)
{
    if (behaviour == Behaviour::Silent && line.contains("DEVICE/SERIAL"))
        return QByteArray();
    if (behaviour == Behaviour::DropsLink && line.contains("DEVICE/SERIAL")) {
        unit->closeClient();
        return QByteArray();
    }
    const QList<QByteArray> words = line.split(' ');
    if (words.isEmpty())
        return QByteArray();
    QByteArray out = "OK " + words.first();
    for (int i = 1; i < words.size(); ++i) {
        const QByteArray &item = words.at(i);
        out += ' ';
        if (item == "DEVICE/NAME")
            out += "DEVICE/NAME:\"" + designation + '"';
        else if (item == "DEVICE/VER/SYSTEM")
            out += "DEVICE/VER/SYSTEM:\"1.02\"";
        else if (item == "DEVICE/MODELNAME")
            out += "DEVICE/MODELNAME:\"Stage Left\"";
        else if (item == "NETWORK/MAC")
            out += "NETWORK/MAC:\"00:A0:DE:12:34:56\"";
        else if (item == "DEVICE/SERIAL")
            out += "DEVICE/SERIAL:\"S12345678\"";
        else
            out += item;
    }
    return out + "\r\n";
}

void serve(FakeUnit &unit, const QByteArray &designation, Behaviour behaviour = Behaviour::Normal)
{
    FakeUnit *u = &unit;
    unit.responder
        = [=](const QByteArray &line) { return answer(line, designation, behaviour, u); };
}

// Whether the codes occur in this order among the messages (others may be
// in between).
bool inOrder(const QStringList &messages, const QStringList &codes)
{
    int at = 0;
    for (const QString &code : codes) {
        at = messages.indexOf(code, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

// Answers the discovery requests of one socket on the SSDP group on lo from
// its own address, as a unit does.
class SsdpResponder : public QObject {
public:
    SsdpResponder(const QString &own, QByteArray answer)
        : m_answer(std::move(answer))
    {
        m_group.bind(QHostAddress::AnyIPv4, SsdpDiscovery::SSDP_PORT,
            QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
        joined = m_group.joinMulticastGroup(SsdpDiscovery::SSDP_GROUP, loopback());
        m_own.bind(QHostAddress(own), 0);
        connect(&m_group, &QUdpSocket::readyRead, this, [this] {
            while (m_group.hasPendingDatagrams()) {
                const QNetworkDatagram request = m_group.receiveDatagram();
                if (answerPort != 0 && request.senderPort() == answerPort) {
                    ++answered;
                    m_own.writeDatagram(m_answer, request.senderAddress(), request.senderPort());
                }
            }
        });
    }
    bool joined = false;
    quint16 answerPort = 0;
    int answered = 0;

private:
    QByteArray m_answer;
    QUdpSocket m_group;
    QUdpSocket m_own;
};

} // namespace

class TestSessions : public QObject {
    Q_OBJECT
private slots:
    void init() { f_qml_loaded = true; }
    void cleanup()
    {
        g_udpkz = nullptr;
        f_qml_loaded = false;
    }

    void testLoginOutcome_data();
    void testLoginOutcome();
    void fullSessionWithAFakeUnit();
    void selectionSupersededWithinItsPause_data();
    void selectionSupersededWithinItsPause();
    void changeJustBeforeLeavingReachesTheUnit_data();
    void changeJustBeforeLeavingReachesTheUnit();
    void demoUnitsAndAFakeUnitThroughDiscovery();
    void savedPasswordAfterTheStoreTimeOut();
    void deadUnitsAreTestedOneAfterAnother();
    void abandonedConnectReportsNothingLater_data();
    void abandonedConnectReportsNothingLater();
};

void TestSessions::testLoginOutcome_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("prompt");
    QTest::addColumn<QByteArray>("loginReply");
    QTest::addColumn<QByteArray>("designation");
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("zombie");
    QTest::addColumn<bool>("anotherUser");

    QTest::newRow("identity read")
        << "127.0.0.140" << QByteArray("Enter Password\r\n") << QByteArray("Login Successful\r\n")
        << QByteArray("KZ-7PIN/E") << int(Behaviour::Normal) << QStringList { kCompleted } << false
        << false;
    QTest::newRow("refused password, link kept open")
        << "127.0.0.141" << QByteArray("Enter Password\r\n") << QByteArray("Login Failed\r\n")
        << QByteArray("KZ-7PIN/E") << int(Behaviour::Normal)
        << QStringList { "KZNOTICE_CB_TCPINITLOGINFAILED" } << false << false;
    QTest::newRow("another user holds it, link kept open")
        << "127.0.0.142" << QByteArray("Another User Already Connected\r\n") << QByteArray()
        << QByteArray("KZ-7PIN/E") << int(Behaviour::Normal)
        << QStringList { "KZNOTICE_CB_ANOTHERUSERALREADYCONNECTED" } << false << true;
    QTest::newRow("no answer: time-out")
        << "127.0.0.143" << QByteArray("Enter Password\r\n") << QByteArray("Login Successful\r\n")
        << QByteArray("KZ-7PIN/E") << int(Behaviour::Silent)
        << QStringList { "KZNOTICE_CB_TCPTIMEOUT", "KZNOTICE_CB_TCPERROR" } << true << false;
    QTest::newRow("unserved model")
        << "127.0.0.144" << QByteArray("Enter Password\r\n") << QByteArray("Login Successful\r\n")
        << QByteArray("XY-9Z") << int(Behaviour::Normal)
        << QStringList { "KZNOTICE_CB_TCPTIMEOUT", kCompleted } << true << false;
    QTest::newRow("unit drops the link")
        << "127.0.0.145" << QByteArray("Enter Password\r\n") << QByteArray("Login Successful\r\n")
        << QByteArray("KZ-7PIN/E") << int(Behaviour::DropsLink)
        << QStringList { "KZNOTICE_CB_TCPERROR" } << false << false;
}

// A unit on the network is test-logged-in first, a demo unit waits behind
// it; whatever the first one does, the second one's test login runs.
void TestSessions::testLoginOutcome()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, prompt);
    QFETCH(QByteArray, loginReply);
    QFETCH(QByteArray, designation);
    QFETCH(int, behaviour);
    QFETCH(QStringList, codes);
    QFETCH(bool, zombie);
    QFETCH(bool, anotherUser);

    FakeUnit unit(address);
    unit.prompt = prompt;
    unit.loginReply = loginReply;
    serve(unit, designation, Behaviour(behaviour));
    QVERIFY(unit.listen());

    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    BrowserStandIn browser(list, clock);

    list.entryList().add(ssdpAnswer(address, "KZ-7P IN/E"), QHostAddress(address), false);
    list.entryList().add(SsdpAnswer::demoUnit(1), SsdpAnswer::demoUnitAddress(1), false);
    UdpMachineNode *node = list.getNodeFromIP(address);
    QVERIFY(node);

    QVERIFY2(browser.run([&] { return browser.hasMessage(demo(1), kCompleted); }, 90000),
        qPrintable(browser.messagesOf(address).join(QLatin1Char(' '))));
    const QStringList messages = browser.messagesOf(address);
    QVERIFY2(inOrder(messages, codes), qPrintable(messages.join(QLatin1Char(' '))));
    QCOMPARE(browser.testLoginOrder, QStringList({ address, demo(1) }));
    QCOMPARE(browser.mostRunning, 1);
    QCOMPARE(node->m_device_phase, 0);
    QCOMPARE(node->m_f_zombie, zombie);
    QCOMPARE(node->m_f_flag_another_user_connected, anotherUser);
    // The link has been closed: the unit sees its client go.
    QTRY_VERIFY(!unit.hasClient() || !unit.findChild<QTcpSocket *>()
        || unit.findChild<QTcpSocket *>()->state() != QAbstractSocket::ConnectedState);

    if (codes.contains(kCompleted)) {
        QCOMPARE(node->m_tcp_modelname,
            QString::fromLatin1(designation).replace("KZ-7PIN/", "KZ-7P/IN-"));
        QCOMPARE(node->m_tcp_nickname, QStringLiteral("Stage Left"));
        QCOMPARE(node->m_tcp_mac, QStringLiteral("00:A0:DE:12:34:56"));
        QCOMPARE(node->m_tcp_sn, QStringLiteral("S123456"));
        QCOMPARE(node->m_tcp_fwver, QStringLiteral("1.02"));
    }

    // A zombie is tested no more, and leaves the list after 7 idle ticks
    // although it keeps answering.
    browser.testLoginOrder.clear();
    list.testLoginDevice(address, QString());
    browser.run([] { return false; }, 1000);
    QCOMPARE(node->m_device_phase, zombie ? 1 : 0);
    QVERIFY(browser.testLoginOrder.size() == (zombie ? 0 : 1));
    if (zombie) {
        node->m_device_phase = 0; // as if the screens had not queued it
        for (int tick = 0; tick < 7; ++tick) {
            list.entryList().add(ssdpAnswer(address, "KZ-7P IN/E"), QHostAddress(address), false);
            list.entryList().age();
        }
        QVERIFY(!list.getNodeFromIP(address));
        QCOMPARE(browser.records.last().value("action").toString(), QStringLiteral("ulv_remove"));
    }
}

// The selected unit's full session against a unit on the network reads all
// parameters and ends with the tag that makes it ready.
void TestSessions::fullSessionWithAFakeUnit()
{
    const QString address = QStringLiteral("127.0.0.146");
    FakeUnit unit(address);
    serve(unit, "KX-7POUT/E");
    QVERIFY(unit.listen());

    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    list.setClock(&clock);
    BrowserStandIn browser(list, clock);
    browser.queueTestLogins = false;
    list.entryList().add(ssdpAnswer(address, "KX-7P OUT/E"), QHostAddress(address), false);

    list.selectDevice(address, QStringLiteral("admin-pw"));
    QVERIFY(browser.run([&] {
        for (const auto &inform : browser.informs)
            if (inform.first == kAllGet)
                return true;
        return false;
    }));
    UdpMachineNode &selected = list.selectedOne();
    QCOMPARE(selected.m_device_phase, 4);
    QCOMPARE(unit.password, QByteArray("admin-pw"));
    QCOMPARE(selected.m_tcp_modelname, QStringLiteral("KX-7P/OUT-E"));
    QCOMPARE(selected.m_comm.getNowIp(), address);
    // The read lists went out after the identity, ending with the tag.
    const QList<QByteArray> lines = unit.commandLines();
    QVERIFY(lines.size() > 7);
    QVERIFY(lines.last().contains("CID:ALLGET"));
    // The listed entry of that address was never touched.
    QCOMPARE(list.getNodeFromIP(address)->m_device_phase, 0);
    QVERIFY(!list.getNodeFromIP(address)->m_comm.pointersWired);

    list.closeDevice(QString());
    QCOMPARE(selected.m_device_phase, 0);
    QTRY_VERIFY(!unit.findChild<QTcpSocket *>()
        || unit.findChild<QTcpSocket *>()->state() != QAbstractSocket::ConnectedState);
}

void TestSessions::selectionSupersededWithinItsPause_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("another unit selected") << "select";
    QTest::newRow("closed") << "close";
    QTest::newRow("logged in again") << "relogin";
}

// A selection opens its session 100 ms after the close; whatever comes
// meanwhile supersedes it, and the unit of a superseded selection is never
// reached.
void TestSessions::selectionSupersededWithinItsPause()
{
    QFETCH(QString, then);
    const QString first = QStringLiteral("127.0.0.152");
    const QString second = QStringLiteral("127.0.0.153");
    FakeUnit firstUnit(first);
    FakeUnit secondUnit(second);
    serve(firstUnit, "KX-7POUT/E");
    serve(secondUnit, "VB-7P");
    QVERIFY(firstUnit.listen());
    QVERIFY(secondUnit.listen());

    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    list.setClock(&clock);
    BrowserStandIn browser(list, clock);
    browser.queueTestLogins = false;
    list.entryList().add(ssdpAnswer(first, "KX-7P OUT/E"), QHostAddress(first), false);
    list.entryList().add(ssdpAnswer(second, "VB-7P   "), QHostAddress(second), false);
    UdpMachineNode &selected = list.selectedOne();

    list.selectDevice(first, QStringLiteral("first-pw"));
    QVERIFY(list.isSelectionPending());
    clock.advance(99);
    QCOMPARE(selected.m_device_phase, 0);
    if (then == QLatin1String("select"))
        list.selectDevice(second, QStringLiteral("second-pw"));
    else if (then == QLatin1String("close"))
        list.closeDevice(QString());
    else
        list.relogin();
    QCOMPARE(list.isSelectionPending(), then == QLatin1String("select"));
    // When the first would have opened, nothing opens.
    clock.advance(1);
    QCOMPARE(selected.m_device_phase, 0);
    QCOMPARE(selected.m_ipaddr, QString());

    const bool ready = browser.run(
        [&] {
            for (const auto &inform : browser.informs)
                if (inform.first == kAllGet)
                    return true;
            return false;
        },
        3000);
    if (then == QLatin1String("select")) {
        QVERIFY(ready);
        QCOMPARE(selected.m_comm.getNowIp(), second);
        QCOMPARE(secondUnit.password, QByteArray("second-pw"));
        QCOMPARE(secondUnit.connections, 1);
    } else {
        QVERIFY(!ready);
        QCOMPARE(selected.m_device_phase, 0);
    }
    // A relogin has the screens test every listed unit again, each with a
    // link of its test login's own; the superseded selection's login never
    // reaches the first unit.
    const int testLogins = then == QLatin1String("relogin") ? 1 : 0;
    QCOMPARE(firstUnit.connections, testLogins);
    QVERIFY(!firstUnit.received().contains("first-pw"));
    if (then != QLatin1String("select"))
        QCOMPARE(secondUnit.connections, testLogins);
}

void TestSessions::changeJustBeforeLeavingReachesTheUnit_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("afterMs");
    for (const char *then : { "select", "close", "relogin" }) {
        for (int afterMs : { 0, 1, 16, 31, 32, 34, 40 })
            QTest::addRow("%s %d ms after the move", then, afterMs)
                << QString::fromLatin1(then) << afterMs;
    }
}

// A fader moved just before the user selects another unit, closes the
// session or logs in again reaches the unit it was moved on, however soon
// after the move that comes, and never the unit selected next.
void TestSessions::changeJustBeforeLeavingReachesTheUnit()
{
    QFETCH(QString, then);
    QFETCH(int, afterMs);
    const QString first = QStringLiteral("127.0.0.165");
    const QString second = QStringLiteral("127.0.0.166");
    FakeUnit firstUnit(first);
    FakeUnit secondUnit(second);
    serve(firstUnit, "KZ-7PIN/E");
    serve(secondUnit, "KZ-7PIN/E");
    QVERIFY(firstUnit.listen());
    QVERIFY(secondUnit.listen());

    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    list.setClock(&clock);
    BrowserStandIn browser(list, clock);
    browser.queueTestLogins = false;
    list.entryList().add(ssdpAnswer(first, "KZ-7P IN/E"), QHostAddress(first), false);
    list.entryList().add(ssdpAnswer(second, "KZ-7P IN/E"), QHostAddress(second), false);
    UdpMachineNode &selected = list.selectedOne();
    MixerProtocol &protocol = selected.m_comm.mixerProtocol;
    auto ready = [&] {
        for (const auto &inform : browser.informs)
            if (inform.first == kAllGet)
                return true;
        return false;
    };

    list.selectDevice(first, QString());
    QVERIFY(browser.run(ready));
    QVERIFY(browser.run(
        [&] { return protocol.sendQueue.join(QString()).isEmpty() && !protocol.awaitingReply; }));
    browser.informs.clear();
    clock.advance(100);

    // The line waits out its pause of 32 ms before it is written.
    clock.holdSingleShots = true;
    selected.m_comm.inputZR4K.setAnlginFader(0, QStringLiteral("-40.0"));
    QCOMPARE(protocol.sendQueue, QStringList { "SET ANLGIN/1/FADER:-40.0" });
    clock.advance(afterMs);
    if (then == QLatin1String("select"))
        list.selectDevice(second, QString());
    else if (then == QLatin1String("close"))
        list.closeDevice(QString());
    else
        list.relogin();
    // The window goes on at once: the session is closed for everything
    // above the link.
    QCOMPARE(selected.m_device_phase, 0);
    clock.advance(40);
    clock.holdSingleShots = false;

    if (then == QLatin1String("select")) {
        QVERIFY(browser.run(ready));
        QCOMPARE(selected.m_comm.getNowIp(), second);
    } else {
        browser.run([] { return false; }, 1000);
    }
    QTRY_COMPARE(firstUnit.received().count("ANLGIN/1/FADER:-40.0"), 1);
    QVERIFY(!secondUnit.received().contains("FADER:-40.0"));
    // The first unit's session link is closed; a relogin's test login has
    // a link of its own.
    QCOMPARE(firstUnit.connections, then == QLatin1String("relogin") ? 2 : 1);
    if (then != QLatin1String("relogin")) {
        QTRY_VERIFY(!firstUnit.findChild<QTcpSocket *>()
            || firstUnit.findChild<QTcpSocket *>()->state() != QAbstractSocket::ConnectedState);
    }
}

// What the application does once the screens have loaded: discovery finds a
// unit on the network, the seven demo units join, all eight are
// test-logged-in one at a time, and a selected one becomes ready.
void TestSessions::demoUnitsAndAFakeUnitThroughDiscovery()
{
    const QString address = QStringLiteral("127.0.0.150");
    FakeUnit unit(address);
    serve(unit, "VB-7P");
    QVERIFY(unit.listen());
    SsdpResponder responder(address, ssdpAnswer(address, "VB-7P   "));
    QVERIFY(responder.joined);

    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    list.setClock(&clock);
    BrowserStandIn browser(list, clock);
    list.discovery().setInterfaces({ loopback() });
    list.discovery().setMulticastTtl(0);
    f_qml_loaded = false;

    // The start-up rendezvous starts discovery and opens the protocols.
    list.onCompletedMain();
    list.onCompletedQml();
    QVERIFY(list.isDiscoveryRunning());
    QVERIFY(f_qml_loaded);
    responder.answerPort = list.discovery().localPort();
    list.addTestTarget();
    list.discovery().tick();

    QStringList all { address };
    for (int n = 1; n <= 7; ++n)
        all << demo(n);
    QVERIFY(browser.run([&] {
        for (const QString &a : all)
            if (!browser.hasMessage(a, kCompleted))
                return false;
        return true;
    }));
    QCOMPARE(list.nodes().size(), 8);
    QCOMPARE(browser.mostRunning, 1);
    QCOMPARE(browser.testLoginOrder.size(), 8);
    QVERIFY(responder.answered >= 1);
    UdpMachineNode *found = list.getNodeFromIP(address);
    QVERIFY(found);
    QVERIFY(!found->m_f_zombie);
    QCOMPARE(found->m_tcp_modelname, QStringLiteral("VB-7P"));

    for (const QString &selection : { address, demo(4) }) {
        browser.informs.clear();
        list.selectDevice(selection, QString());
        QVERIFY(browser.run([&] {
            for (const auto &inform : browser.informs)
                if (inform.first == kAllGet)
                    return true;
            return false;
        }));
        QCOMPARE(list.selectedOne().m_device_phase, 4);
        QCOMPARE(list.selectedOne().m_comm.getNowIp(), selection);
    }
    QCOMPARE(
        list.selectedOne().m_comm.systemZR4K.getModelName(), QStringLiteral("KX-7P(Demo mode)"));
    list.udpStartStop(false);
}

// The credential store answers only after the wait for it has timed out:
// the unit has been tried without a password by then, and is tried again
// with the saved one as soon as it comes.
void TestSessions::savedPasswordAfterTheStoreTimeOut()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    const QString address = QStringLiteral("127.0.0.147");
    FakeUnit unit(address);
    serve(unit, "KZ-7PIN/E");
    QVERIFY(unit.listen());

    auto store = std::make_shared<MemoryCredentialStore>();
    store->preset(QStringLiteral("PLV/AUTOLOGINPASSWORD"), QStringLiteral("saved pw"));
    store->setAnswer(MemoryCredentialStore::Answer::Held);
    ManualClock clock;
    DataSettings settings(store, &clock);
    QSignalSpy notice(&settings, &DataSettings::credentialStoreNotice);
    UdpMachineList list;
    g_udpkz = &list;
    list.waitForPassword(settings);
    BrowserStandIn browser(list, clock);
    browser.savedPassword = [&settings] { return settings.autoLoginPassword(); };

    list.entryList().add(ssdpAnswer(address, "KZ-7P IN/E"), QHostAddress(address), false);
    UdpMachineNode *node = list.getNodeFromIP(address);
    QVERIFY(node);
    QVERIFY(list.isHoldingRecords());
    clock.advance(DataSettings::STORE_TIMEOUT_MS);
    QVERIFY(settings.isPasswordLoaded());
    QCOMPARE(notice.count(), 1);
    QVERIFY(browser.run([&] { return browser.hasMessage(address, kCompleted); }));
    QCOMPARE(unit.connections, 1);
    QCOMPARE(unit.password, QByteArray());
    QCOMPARE(node->m_device_phase, 0);

    store->answerHeld();
    QVERIFY(browser.run([&] { return browser.messagesOf(address).count(kCompleted) == 2; }));
    QCOMPARE(settings.autoLoginPassword(), QStringLiteral("saved pw"));
    QCOMPARE(unit.connections, 2);
    QCOMPARE(unit.password, QByteArray("saved pw"));
    QCOMPARE(node->m_passwd, QStringLiteral("saved pw"));
    QCOMPARE(node->m_device_phase, 0);
    QCOMPARE(browser.mostRunning, 1);
    // The message that the store is not available is not raised again.
    QCOMPARE(notice.count(), 1);
    // Nothing else happens later: no further test login.
    browser.run([] { return false; }, 2000);
    QCOMPARE(unit.connections, 2);
}

// Two listed units whose ports drop every SYN: each test login waits for
// its connect without holding up anything else, and the second starts only
// once the first one's time-out has been reported.
void TestSessions::deadUnitsAreTestedOneAfterAnother()
{
    FakeUnit first(QStringLiteral("127.0.0.206"));
    FakeUnit second(QStringLiteral("127.0.0.207"));
    QVERIFY(first.listenUnanswered());
    QVERIFY(second.listenUnanswered());
    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    BrowserStandIn browser(list, clock);

    QElapsedTimer took;
    took.start();
    for (const FakeUnit *port : { &first, &second })
        list.entryList().add(
            ssdpAnswer(port->address(), "KZ-7P IN/E"), QHostAddress(port->address()), false);
    QVERIFY2(took.elapsed() < 1000, qPrintable(QString::number(took.elapsed())));
    UdpMachineNode *one = list.getNodeFromIP(first.address());
    UdpMachineNode *two = list.getNodeFromIP(second.address());
    QVERIFY(one && two);
    auto stateOf = [](UdpMachineNode *node) {
        return node->m_comm.mixerProtocol.tcpSocket.transport.state();
    };
    QCOMPARE(one->m_device_phase, 2);
    QCOMPARE(stateOf(one), QAbstractSocket::ConnectingState);
    QCOMPARE(two->m_device_phase, 1);

    QCoreApplication::processEvents();
    clock.advance(2753);
    QCOMPARE(browser.messagesOf(first.address()), QStringList {});
    QCOMPARE(one->m_device_phase, 2);
    QCOMPARE(two->m_device_phase, 1);

    clock.advance(1);
    const QStringList timedOut { "KZNOTICE_CB_TCPTIMEOUT", "KZNOTICE_CB_TCPERROR" };
    QVERIFY2(inOrder(browser.messagesOf(first.address()), timedOut),
        qPrintable(browser.messagesOf(first.address()).join(QLatin1Char(' '))));
    QVERIFY(one->m_f_zombie);
    QCOMPARE(one->m_device_phase, 0);
    QCOMPARE(two->m_device_phase, 2);
    QCOMPARE(stateOf(two), QAbstractSocket::ConnectingState);
    QCOMPARE(browser.messagesOf(second.address()), QStringList {});

    clock.advance(2753);
    QCOMPARE(two->m_device_phase, 2);
    clock.advance(1);
    QVERIFY(inOrder(browser.messagesOf(second.address()), timedOut));
    QVERIFY(two->m_f_zombie);
    QCOMPARE(two->m_device_phase, 0);
    QCOMPARE(browser.testLoginOrder, QStringList({ first.address(), second.address() }));
    QCOMPARE(browser.mostRunning, 1);
}

// The selected unit's session to a unit whose port drops every SYN is
// closed, or replaced by the session of a newly selected unit, while its
// connect is pending: nothing of the abandoned attempt reaches the screens
// or the new session, then or later.
void TestSessions::abandonedConnectReportsNothingLater_data()
{
    QTest::addColumn<QString>("next"); // "" closes the session instead
    QTest::newRow("closed") << QString();
    QTest::newRow("a unit on the network selected") << QStringLiteral("127.0.0.209");
    QTest::newRow("a demo unit selected") << demo(2);
}
void TestSessions::abandonedConnectReportsNothingLater()
{
    QFETCH(QString, next);
    FakeUnit dead(QStringLiteral("127.0.0.208"));
    QVERIFY(dead.listenUnanswered());
    FakeUnit unit(QStringLiteral("127.0.0.209"));
    serve(unit, "KX-7POUT/E");
    QVERIFY(unit.listen());
    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    BrowserStandIn browser(list, clock);
    browser.queueTestLogins = false;

    // What a selection does once the previous session is closed.
    UdpMachineNode &selected = list.selectedOne();
    auto select = [&](const QString &address, const QString &password) {
        selected.m_ipaddr = address;
        selected.m_passwd = password;
        selected.open_to_ready();
    };
    select(dead.address(), QStringLiteral("admin-pw"));
    QCOMPARE(selected.m_device_phase, 3);
    QCOMPARE(selected.m_comm.mixerProtocol.tcpSocket.transport.state(),
        QAbstractSocket::ConnectingState);
    clock.advance(1000);
    const int before = browser.records.size();

    if (next.isEmpty()) {
        list.closeDevice(QString());
        QCOMPARE(selected.m_device_phase, 0);
    } else {
        selected.m_ipaddr.clear();
        selected.close(QString());
        // The demo units' password is empty.
        select(next, next == unit.address() ? QStringLiteral("admin-pw") : QString());
        QVERIFY(browser.run([&] { return selected.m_device_phase == 4; }));
        QCOMPARE(selected.m_comm.getNowIp(), next);
    }
    // Well past the abandoned attempt's deadline.
    clock.advance(5000);
    QTest::qWait(50);
    for (int i = before; i < browser.records.size(); ++i) {
        const QJsonObject &r = browser.records.at(i);
        const QString message = r.value(QLatin1String("message")).toString();
        QVERIFY2(message != QLatin1String("KZNOTICE_CB_TCPTIMEOUT")
                && message != QLatin1String("KZNOTICE_CB_TCPERROR")
                && !r.contains(QLatin1String("m_f_zombie")),
            qPrintable(QJsonDocument(r).toJson(QJsonDocument::Compact)));
    }
    QVERIFY(!selected.m_f_zombie);
    QCOMPARE(selected.m_device_phase, next.isEmpty() ? 0 : 4);
    QCOMPARE(unit.connections, next == unit.address() ? 1 : 0);
}

QTEST_MAIN(TestSessions)
#include "tst_sessions.moc"
