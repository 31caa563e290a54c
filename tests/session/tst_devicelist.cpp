#include "core/globals.h"
#include "session/ssdpanswer.h"
#include "session/udpmachinelist.h"
#include "tst_sessions_browser.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtTest>

// The device list against the seven demo units: the test-login queue, the
// selection of a unit with its full session, closing, logging in again and
// the demo flag, driven by a stand-in for the screens' device browser.

namespace {

const QString kCompleted = QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED");
const QString kAllGet = QStringLiteral("KZNOTICE_CB_TCPINIT_ALLGET");
const QString kLogout = QStringLiteral("KZNOTICE_CB_SELECTED_ONE_LOGOUT");
const QString kRelogin = QStringLiteral("KZNOTICE_CB_RELOGIN");

QString demo(int n)
{
    return SsdpAnswer::demoUnitAddress(n).toString();
}

void addDemo(UdpMachineList &list, int n)
{
    list.entryList().add(SsdpAnswer::demoUnit(n), SsdpAnswer::demoUnitAddress(n), false);
}

// Every demo unit's test login has ended with its identity read.
bool allCompleted(const BrowserStandIn &browser, const QStringList &addresses)
{
    for (const QString &a : addresses) {
        if (!browser.hasMessage(a, kCompleted))
            return false;
    }
    return true;
}

bool reachedAllGet(const BrowserStandIn &browser)
{
    for (const auto &inform : browser.informs) {
        if (inform.first == kAllGet)
            return true;
    }
    return false;
}

// The last ulv_update value of one key for an address.
QString lastUpdate(const BrowserStandIn &browser, const QString &address, const QString &key)
{
    QString value;
    for (const QJsonObject &r : browser.recordsOf(address)) {
        if (r.value(QLatin1String("action")).toString() == QLatin1String("ulv_update")
            && r.contains(key))
            value = r.value(key).toVariant().toString();
    }
    return value;
}

} // namespace

class TestDeviceList : public QObject {
    Q_OBJECT
private slots:
    void init() { f_qml_loaded = true; }
    void cleanup()
    {
        g_udpkz = nullptr;
        f_qml_loaded = false;
    }

    void discoveryCallsReachTheScreens();
    void testLoginsRunOneAtATimeFromTheEnd();
    void testLoginDeviceTakesIdleEntriesOnly();
    void zombiesAreSkippedByTheQueue();
    void refusedPasswordDoesNotStallTheQueue();
    void zombieMarkFromTheSelectedEntry();
    void selectCloseAndSelectAgain();
    void selectUnlistedAddressUsesItsOwnDemoState();
    void publishedObjectsKeepTheirIdentity();
    void relogin_data();
    void relogin();
};

// The screens reach discovery through the list, and its records and
// refusals come back through the list's signals.
void TestDeviceList::discoveryCallsReachTheScreens()
{
    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    BrowserStandIn browser(list, clock);
    browser.queueTestLogins = false;

    list.addManualTarget(QStringLiteral("127.0.0.5"));
    list.addManualTarget(QStringLiteral("not an address"));
    using Inform = QPair<QString, QString>;
    const Inform refused { QStringLiteral("KZNOTICE_CB_UIMESSAGE"),
        QStringLiteral("IP ADDRESS ERROR") };
    QCOMPARE(browser.informs, QList<Inform>({ refused, refused }));
    QVERIFY(list.nodes().isEmpty());

    list.addManualTarget(QStringLiteral("192.168.0.10"));
    list.addTestTarget();
    QCOMPARE(list.nodes().size(), 8);
    QCOMPARE(browser.records.size(), 8);
    QCOMPARE(browser.records.first().value("action").toString(), QStringLiteral("ulv_add"));
    QCOMPARE(browser.records.first().value("m_f_manual_ip").toBool(), true);
    QCOMPARE(browser.records.first().value("m_ipaddr").toString(), QStringLiteral("192.168.0.10"));
    // Every listed entry reports to this list.
    for (UdpMachineNode *node : list.nodes())
        QCOMPARE(node->m_cb, static_cast<UdpCB *>(&list));
    QCOMPARE(list.selectedOne().m_cb, static_cast<UdpCB *>(&list));
    QVERIFY(list.selectedOne().m_f_selected_one);

    // The selected entry is never one of the listed ones.
    QVERIFY(!list.nodes().contains(&list.selectedOne()));
    list.selectedOne().m_ipaddr = demo(2);
    QCOMPARE(list.getNodeFromIP(demo(2)), list.nodes().at(2));
    list.deleteSelectedOneFromDeviceList();
    QCOMPARE(browser.records.last().value("action").toString(), QStringLiteral("ulv_remove"));
    QCOMPARE(browser.records.last().value("m_ipaddr").toString(), demo(2));
    QCOMPARE(list.nodes().size(), 8);
}

// Seven units answer in the order 1 to 7 and the browser queues each on its
// new row: the first starts at once, the rest run from the end of the list.
void TestDeviceList::testLoginsRunOneAtATimeFromTheEnd()
{
    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    BrowserStandIn browser(list, clock);

    list.addTestTarget();

    QStringList all;
    for (int n = 1; n <= 7; ++n)
        all << demo(n);
    QVERIFY(browser.run([&] { return allCompleted(browser, all); }));

    QCOMPARE(browser.testLoginOrder,
        QStringList({ demo(1), demo(7), demo(6), demo(5), demo(4), demo(3), demo(2) }));
    QCOMPARE(browser.mostRunning, 1);
    for (UdpMachineNode *node : list.nodes()) {
        QCOMPARE(node->m_device_phase, 0);
        QVERIFY(!node->m_f_zombie);
    }

    // The identity read replaces the row's model and name and fills the rest.
    QCOMPARE(lastUpdate(browser, demo(1), "m_nickname"), QStringLiteral("KZ-7P(Demo mode)"));
    QCOMPARE(lastUpdate(browser, demo(1), "m_modelname"), QStringLiteral("KZ-7P/IN-E"));
    QCOMPARE(lastUpdate(browser, demo(5), "m_modelname"), QStringLiteral("KZ-3P-E"));
    QCOMPARE(lastUpdate(browser, demo(7), "m_nickname"), QStringLiteral("VB-7P(Demo mode)"));
    UdpMachineNode *first = list.getNodeFromIP(demo(1));
    QVERIFY(first);
    QCOMPARE(first->m_tcp_nickname, QStringLiteral("KZ-7P(Demo mode)"));
    QVERIFY(!first->m_tcp_mac.isEmpty());
    QVERIFY(!first->m_tcp_sn.isEmpty());
    QVERIFY(first->m_tcp_sn.size() <= 7);
    QVERIFY(!first->m_tcp_fwver.isEmpty());
    QCOMPARE(lastUpdate(browser, demo(1), "m_tcp_mac"), first->m_tcp_mac);
    // The SSDP fields of the entry itself stay as the answer gave them.
    QCOMPARE(first->m_modelname, QStringLiteral("KZ-7P IN/E"));
}

void TestDeviceList::testLoginDeviceTakesIdleEntriesOnly()
{
    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    BrowserStandIn browser(list, clock);
    browser.queueTestLogins = false;
    addDemo(list, 1);
    addDemo(list, 2);
    UdpMachineNode *one = list.getNodeFromIP(demo(1));
    UdpMachineNode *two = list.getNodeFromIP(demo(2));
    QCOMPARE(one->m_device_phase, 0);

    list.testLoginDevice(demo(1), QString());
    QCOMPARE(one->m_device_phase, 2);
    list.testLoginDevice(demo(2), QStringLiteral("first"));
    QCOMPARE(two->m_device_phase, 1);
    QCOMPARE(two->m_passwd, QStringLiteral("first"));

    // Busy entries and unknown addresses are left alone.
    list.testLoginDevice(demo(2), QStringLiteral("second"));
    list.testLoginDevice(demo(1), QStringLiteral("second"));
    list.testLoginDevice(QStringLiteral("192.168.1.20"), QStringLiteral("second"));
    QCOMPARE(two->m_device_phase, 1);
    QCOMPARE(two->m_passwd, QStringLiteral("first"));
    QCOMPARE(one->m_passwd, QString());
    QVERIFY(!list.entryList().isLocked());

    // The second runs when the first has ended (and is refused: wrong password).
    QVERIFY(browser.run([&] {
        return browser.hasMessage(demo(1), kCompleted)
            && browser.hasMessage(demo(2), QStringLiteral("KZNOTICE_CB_TCPINITLOGINFAILED"));
    }));
    QCOMPARE(browser.mostRunning, 1);
}

void TestDeviceList::zombiesAreSkippedByTheQueue()
{
    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    BrowserStandIn browser(list, clock);
    browser.queueTestLogins = false;
    for (int n = 1; n <= 3; ++n)
        addDemo(list, n);
    UdpMachineNode *one = list.getNodeFromIP(demo(1));
    UdpMachineNode *two = list.getNodeFromIP(demo(2));
    UdpMachineNode *three = list.getNodeFromIP(demo(3));
    // A zombie stuck in a test login does not block the queue.
    three->m_f_zombie = true;
    three->m_device_phase = 2;
    two->m_f_zombie = true;

    list.testLoginDevice(demo(2), QString());
    QCOMPARE(two->m_device_phase, 1);
    list.testLoginDevice(demo(1), QString());
    QCOMPARE(one->m_device_phase, 2);

    QVERIFY(browser.run([&] { return browser.hasMessage(demo(1), kCompleted); }));
    browser.run([] { return false; }, 2000);
    // The queued zombie is never started.
    QCOMPARE(two->m_device_phase, 1);
    QCOMPARE(browser.recordsOf(demo(2)).size(), 1); // its ulv_add only
    QVERIFY(!two->m_engine.setupDone);
}

// A unit refusing the saved password is closed before the next one starts.
void TestDeviceList::refusedPasswordDoesNotStallTheQueue()
{
    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    BrowserStandIn browser(list, clock, QStringLiteral("not the password"));
    addDemo(list, 1);
    addDemo(list, 2);
    addDemo(list, 3);

    QVERIFY(browser.run([&] {
        int refused = 0;
        for (int n = 1; n <= 3; ++n)
            refused
                += browser.hasMessage(demo(n), QStringLiteral("KZNOTICE_CB_TCPINITLOGINFAILED"));
        return refused == 3;
    }));
    QCOMPARE(browser.testLoginOrder, QStringList({ demo(1), demo(3), demo(2) }));
    QCOMPARE(browser.mostRunning, 1);
    for (UdpMachineNode *node : list.nodes())
        QCOMPARE(node->m_device_phase, 0);
}

// A time-out on the selected session marks every listed entry of its
// address, which then ages out although it is a demo unit.
void TestDeviceList::zombieMarkFromTheSelectedEntry()
{
    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    BrowserStandIn browser(list, clock);
    browser.queueTestLogins = false;
    addDemo(list, 1);
    addDemo(list, 2);

    list.informToUdpMachineList(QStringLiteral("KZNOTICE_CB_TCPTIMEOUT"), demo(1));
    QVERIFY(!list.getNodeFromIP(demo(1))->m_f_zombie);

    list.selectedOne().m_ipaddr = demo(1);
    list.selectedOne().m_device_phase = 4;
    list.selectedOne().inform(QStringLiteral("KZNOTICE_CB_TCPTIMEOUT"), QString());
    QVERIFY(list.selectedOne().m_f_zombie);
    QVERIFY(list.getNodeFromIP(demo(1))->m_f_zombie);
    QVERIFY(!list.getNodeFromIP(demo(2))->m_f_zombie);
    QCOMPARE(list.selectedOne().m_device_phase, 4);
    const QJsonObject update = browser.records.at(browser.records.size() - 2);
    QCOMPARE(update.value("action").toString(), QStringLiteral("ulv_update"));
    QCOMPARE(update.value("m_f_zombie").toBool(), true);
    QCOMPARE(update.value("m_f_selected_one").toBool(), true);
    QCOMPARE(update.value("m_ipaddr").toString(), demo(1));

    for (int tick = 1; tick <= 7; ++tick) {
        QVERIFY(list.getNodeFromIP(demo(1)));
        list.entryList().age();
    }
    QVERIFY(!list.getNodeFromIP(demo(1)));
    QVERIFY(list.getNodeFromIP(demo(2)));
    QCOMPARE(browser.records.last().value("action").toString(), QStringLiteral("ulv_remove"));
    QCOMPARE(browser.records.last().value("m_ipaddr").toString(), demo(1));
}

void TestDeviceList::selectCloseAndSelectAgain()
{
    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    list.setClock(&clock);
    BrowserStandIn browser(list, clock);
    list.addTestTarget();
    QStringList all;
    for (int n = 1; n <= 7; ++n)
        all << demo(n);
    QVERIFY(browser.run([&] { return allCompleted(browser, all); }));

    UdpMachineNode &selected = list.selectedOne();
    Communication *comm = &selected.m_comm;
    SystemZR4K *system = &comm->systemZR4K;
    QVERIFY(selected.m_f_selected_one);
    QVERIFY(!list.virtualDevice());

    // The change signal goes out while the address is still empty.
    QList<bool> flagAtSignal;
    connect(&list, &UdpMachineList::virtualDeviceChanged, this,
        [&] { flagAtSignal.append(list.virtualDevice()); });
    clock.singleShots.clear();
    list.selectDevice(demo(3), QString());
    QCOMPARE(flagAtSignal, QList<bool> { false });
    // The session opens 100 ms after the close, on a timer.
    QCOMPARE(clock.singleShots, QList<int> { 100 });
    QVERIFY(!list.virtualDevice());
    QCOMPARE(selected.m_device_phase, 0);
    clock.advance(99);
    QCOMPARE(selected.m_device_phase, 0);
    clock.advance(1);
    QVERIFY(list.virtualDevice());
    QCOMPARE(selected.m_device_phase, 3);
    // The session shares the listed entry's demo unit.
    QCOMPARE(
        comm->mixerProtocol.tcpSocket.transport.engine, &list.getNodeFromIP(demo(3))->m_engine);

    QVERIFY(browser.run([&] { return reachedAllGet(browser); }));
    QCOMPARE(selected.m_device_phase, 4);
    QCOMPARE(comm->getNowIp(), demo(3));
    // The table the session read is the listed unit's, kept for its next
    // test login; the selected entry's own demo state was never set up.
    QVERIFY(list.getNodeFromIP(demo(3))->m_engine.setupDone);
    QVERIFY(!selected.m_engine.setupDone);
    QCOMPARE(system->getModelName(), QStringLiteral("KX-7P(Demo mode)"));
    const QJsonObject ready = browser.records.last();
    QCOMPARE(ready.value("message").toString(), kAllGet);
    QCOMPARE(ready.value("m_f_selected_one").toBool(), true);
    QCOMPARE(ready.value("m_ipaddr").toString(), demo(3));
    // The screens kick the demo flag when the session is ready.
    list.kickVirtualDevice();
    QCOMPARE(flagAtSignal.last(), true);

    // Close with a message for the screens.
    browser.records.clear();
    list.closeDevice(QStringLiteral("Command Timeout."));
    QCOMPARE(selected.m_device_phase, 0);
    QVERIFY(!list.virtualDevice());
    const QList<QJsonObject> closing = browser.recordsOf(QString());
    QVERIFY(!closing.isEmpty());
    QCOMPARE(closing.last().value("message").toString(), kLogout);
    QCOMPARE(closing.last().value("additionalInfo").toString(), QStringLiteral("Command Timeout."));
    QCOMPARE(closing.last().value("m_ipaddr").toString(), QString());
    QCOMPARE(closing.last().value("m_f_selected_one").toBool(), true);

    // Another unit: the same objects, new contents.
    browser.informs.clear();
    list.selectDevice(demo(1), QString());
    QVERIFY(browser.run([&] { return reachedAllGet(browser); }));
    QCOMPARE(&list.selectedOne().m_comm, comm);
    QCOMPARE(&list.selectedOne().m_comm.systemZR4K, system);
    QCOMPARE(system->getModelName(), QStringLiteral("KZ-7P(Demo mode)"));
    QCOMPARE(comm->getNowIp(), demo(1));

    // Selecting while a session is open closes it first, with an empty address.
    browser.records.clear();
    browser.informs.clear();
    list.selectDevice(demo(7), QString());
    QVERIFY(!browser.records.isEmpty());
    const QStringList first = browser.messagesOf(QString());
    QVERIFY(first.contains(kLogout));
    for (const QJsonObject &r : browser.records) {
        if (r.value("message").toString() == kLogout) {
            QCOMPARE(r.value("m_ipaddr").toString(), QString());
            QCOMPARE(r.value("additionalInfo").toString(), QString());
        }
    }
    QVERIFY(browser.run([&] { return reachedAllGet(browser); }));
    QCOMPARE(system->getModelName(), QStringLiteral("VB-7P(Demo mode)"));

    // Meters go to the selected session's hub.
    list.requestMeter(true);
    QVERIFY(comm->meterEnabled);
    list.requestMeter(false);
    QVERIFY(!comm->meterEnabled);
}

void TestDeviceList::selectUnlistedAddressUsesItsOwnDemoState()
{
    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    list.setClock(&clock);
    BrowserStandIn browser(list, clock);
    browser.queueTestLogins = false;
    addDemo(list, 1);

    list.selectDevice(demo(5), QString());
    clock.advance(100);
    UdpMachineNode &selected = list.selectedOne();
    QCOMPARE(selected.m_comm.mixerProtocol.tcpSocket.transport.engine, &selected.m_engine);
    QVERIFY(browser.run([&] { return reachedAllGet(browser); }));
    QVERIFY(selected.m_engine.setupDone);
    QVERIFY(!list.getNodeFromIP(demo(1))->m_engine.setupDone);
    QCOMPARE(selected.m_comm.systemZR4K.getModelName(), QStringLiteral("KZ-3P(Demo mode)"));
}

// The screens see one set of objects for the whole run; selecting another
// unit changes their contents only.
void TestDeviceList::publishedObjectsKeepTheirIdentity()
{
    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    list.setClock(&clock);
    BrowserStandIn browser(list, clock);
    browser.queueTestLogins = false;
    list.addTestTarget();
    QQmlEngine engine;
    QQmlContext *context = engine.rootContext();
    list.publishSelectedOne(context);

    const QStringList names { "comm", "inputZR4K", "mixZR4K", "outputZR4K", "systemZR4K", "gpikz",
        "presetkz", "extZR4K" };
    Communication &comm = list.selectedOne().m_comm;
    const QList<QObject *> objects { &comm, &comm.inputZR4K, &comm.mixZR4K, &comm.outputZR4K,
        &comm.systemZR4K, &comm.gpiKZ, &comm.presetKZ, &comm.extZR4K };
    const auto published = [&] {
        QList<QObject *> out;
        for (const QString &name : names)
            out.append(context->contextProperty(name).value<QObject *>());
        return out;
    };
    QCOMPARE(published(), objects);

    QQmlExpression modelName(context, nullptr, QStringLiteral("systemZR4K.modelName"));
    QQmlExpression nowIp(context, nullptr, QStringLiteral("comm.nowIp"));
    const QList<QPair<int, QString>> selections { { 3, "KX-7P(Demo mode)" },
        { 6, "KZ-3P(Demo mode)" }, { 3, "KX-7P(Demo mode)" } };
    for (const auto &selection : selections) {
        browser.informs.clear();
        list.selectDevice(demo(selection.first), QString());
        QVERIFY(browser.run([&] { return reachedAllGet(browser); }));
        QCOMPARE(published(), objects);
        QCOMPARE(modelName.evaluate().toString(), selection.second);
        QCOMPARE(nowIp.evaluate().toString(), demo(selection.first));
        list.closeDevice(QString());
        // Values stay as last reported across the close.
        QCOMPARE(modelName.evaluate().toString(), selection.second);
        QCOMPARE(published(), objects);
    }
}

void TestDeviceList::relogin_data()
{
    QTest::addColumn<bool>("sessionReady");
    QTest::newRow("ready session") << true;
    QTest::newRow("no session") << false;
}

// Relogin closes a ready session and asks the screens to test every row
// again, which they do.
void TestDeviceList::relogin()
{
    QFETCH(bool, sessionReady);
    ManualClock clock;
    UdpMachineList list;
    g_udpkz = &list;
    list.setClock(&clock);
    BrowserStandIn browser(list, clock);
    addDemo(list, 1);
    addDemo(list, 2);
    QVERIFY(browser.run([&] { return allCompleted(browser, { demo(1), demo(2) }); }));
    if (sessionReady) {
        list.selectDevice(demo(2), QString());
        QVERIFY(browser.run([&] { return reachedAllGet(browser); }));
    }

    browser.records.clear();
    browser.testLoginOrder.clear();
    list.relogin();

    QCOMPARE(list.selectedOne().m_device_phase, 0);
    const QStringList messages = browser.messagesOf(QString());
    QVERIFY(messages.contains(kRelogin));
    QCOMPARE(messages.contains(kLogout), sessionReady);
    if (sessionReady)
        QVERIFY(messages.indexOf(kLogout) < messages.indexOf(kRelogin));
    QJsonObject relogin;
    for (const QJsonObject &r : qAsConst(browser.records)) {
        if (r.value("message").toString() == kRelogin)
            relogin = r;
    }
    QCOMPARE(relogin.value("m_f_selected_one").toBool(), true);
    QCOMPARE(relogin.value("m_ipaddr").toString(), QString());
    QCOMPARE(relogin.value("additionalInfo").toString(), QString());

    QVERIFY(browser.run([&] {
        return browser.hasMessage(demo(1), kCompleted) && browser.hasMessage(demo(2), kCompleted);
    }));
    QCOMPARE(browser.testLoginOrder.size(), 2);
    QCOMPARE(browser.mostRunning, 1);
}

QTEST_MAIN(TestDeviceList)
#include "tst_devicelist.moc"
