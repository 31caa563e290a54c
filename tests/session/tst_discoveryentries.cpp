/*
 * Feeds hand-built discovery answers, typed addresses and clock ticks into a device list, then
 * checks which entries it keeps and which JSON records it sends to the UI. Answers enter through
 * DeviceEntryList::add(), either directly or by way of SsdpDiscovery, which works on a list it is
 * given by pointer. Time passes when a test calls age() or tick(), so no test waits in real time.
 * RecordLog has to be connected before the first add(), because the tests count records from the
 * very first ulv_add. Several tests also write to an entry's fields directly, to stand in for a
 * login, a session or a zombie state.
 */
#include "session/deviceentrylist.h"
#include "session/ssdpanswer.h"
#include "session/ssdpdiscovery.h"

#include <QtTest>

namespace {

// The name is passed percent-encoded, and the tests expect it decoded: "Stage%20Left" becomes the
// nickname "Stage Left". LOCATION and USN are the same in every answer built here, so a test that
// wants several units varies the address it passes to add() instead.
QByteArray unitAnswer(const QByteArray &name = "Stage%20Left", const QByteArray &version = "1.02")
{
    return "HTTP/1.1 200 OK\r\n"
           "LOCATION: http://192.168.1.20:80/description.xml\r\n"
           "USN: uuid:0b7f3e10-1c2d-4e5f-8a9b-00a0de123456::upnp:rootdevice\r\n"
        + SsdpAnswer::VENDOR_HEADER.toLatin1() + ": model=\"KZ-7P IN/E\", version=\"" + version
        + "\", name=\"" + name + "\"\r\n\r\n";
}

QHostAddress address(const char *text)
{
    return QHostAddress(QString::fromLatin1(text));
}

// The records the list sent, parsed, with whether the list lock was held
// while each was delivered.
struct RecordLog : QObject {
    // Keeps a reference to the list, so the log must be declared after the list and be destroyed
    // before it.
    explicit RecordLog(DeviceEntryList &list)
        : m_list(list)
    {
        // List and log live in one thread, so the lambda runs inside the emit. That is what lets
        // isLocked() show the state at the moment of delivery; a queued connection would sample it
        // too late.
        connect(&list, &DeviceEntryList::toUiNode, this, [this](const QString &text) {
            records.append(QJsonDocument::fromJson(text.toUtf8()).object());
            lockedDuring.append(m_list.isLocked());
        });
    }
    QStringList actions() const
    {
        QStringList result;
        for (const QJsonObject &r : records)
            result << r.value("action").toString() + ' ' + r.value("m_ipaddr").toString();
        return result;
    }
    DeviceEntryList &m_list;
    QList<QJsonObject> records;
    // Runs parallel to records: the same index belongs to the same record.
    QList<bool> lockedDuring;
};

// The way an entry gets into the list in ageing(): by a unit's answer, by a demo unit's answer, or
// by a typed-in address.
enum class Kind { Real, Demo, Manual };

} // namespace

// Lets the QTest data table carry Kind in a QVariant. The macro specializes a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestDiscoveryEntries : public QObject {
    Q_OBJECT
private slots:
    void sameAnswerTwice_data();
    void sameAnswerTwice();
    void changedAnswerUpdatesKnownEntry();
    void invalidAnswersAreDropped();
    void ageing_data();
    void ageing();
    void answerResetsSilence();
    void loginPausesAgeing();
    void twoEntriesLeaveOnOneTick();
    void factoryMakesKeptEntries();
    void manualTarget_data();
    void manualTarget();
    void manualTargetForListedAddress();
    void demoUnits();
    void discoveryTickAgesWithoutSocket();
    void sleepCheck_data();
    void sleepCheck();
};

void TestDiscoveryEntries::sameAnswerTwice_data()
{
    QTest::addColumn<bool>("zombie");
    QTest::newRow("listed entry") << false;
    QTest::newRow("zombie keeps its count") << true;
}

// A repeated identical answer sends no second record and adds no second entry. Its one visible
// effect is to set the lost count back to 0, and a zombie is denied even that.
void TestDiscoveryEntries::sameAnswerTwice()
{
    QFETCH(bool, zombie);
    DeviceEntryList list;
    RecordLog log(list);

    list.add(unitAnswer(), address("192.168.1.20"), false);
    QCOMPARE(log.actions(), QStringList { "ulv_add 192.168.1.20" });
    // An add is sent with the list lock free, whereas ageing() expects a removal to be sent with
    // it held. A slot on toUiNode has to cope with both.
    QCOMPARE(log.lockedDuring, QList<bool> { false });
    QCOMPARE(list.entries().size(), 1);
    DeviceEntryInfo *entry = list.entries().first();
    QCOMPARE(entry->m_lost_count, 0);

    // Set by hand to a value other than 0, so that a reset can be told from a count that was left
    // alone.
    entry->m_lost_count = 4;
    entry->m_f_zombie = zombie;
    list.add(unitAnswer(), address("192.168.1.20"), false);
    QCOMPARE(log.records.size(), 1);
    QCOMPARE(list.entries().size(), 1);
    QCOMPARE(entry->m_lost_count, zombie ? 4 : 0);
}

void TestDiscoveryEntries::changedAnswerUpdatesKnownEntry()
{
    DeviceEntryList list;
    RecordLog log(list);
    list.add(unitAnswer(), address("192.168.1.20"), false);
    DeviceEntryInfo *entry = list.entries().first();
    // Login and session state that an answer doesn't carry. The update below must leave it as it
    // is.
    entry->m_passwd = QStringLiteral("pw");
    entry->m_device_phase = 2;
    entry->m_f_flag_another_user_connected = true;

    list.add(unitAnswer("Stage%20Right", "2.00"), address("192.168.1.20"), false);
    QCOMPARE(log.actions(), (QStringList { "ulv_add 192.168.1.20", "ulv_update 192.168.1.20" }));
    const QJsonObject update = log.records.last();
    // QJsonObject returns its keys sorted, so the expected list is alphabetical. The model is the
    // same in both answers and is therefore absent from the update.
    QCOMPARE(update.keys(),
        (QStringList { "action", "m_f_selected_one", "m_ipaddr", "m_nickname", "m_version" }));
    QCOMPARE(update.value("m_nickname").toString(), QStringLiteral("Stage Right"));
    QCOMPARE(update.value("m_version").toString(), QStringLiteral("2.00"));
    QCOMPARE(list.entries().size(), 1);
    // The entry is changed in place, not replaced, so a pointer taken before the update still
    // refers to the listed entry.
    QCOMPARE(list.entries().first(), entry);
    QCOMPARE(entry->m_nickname, QStringLiteral("Stage Right"));
    QCOMPARE(entry->m_passwd, QStringLiteral("pw"));
    QCOMPARE(entry->m_device_phase, 2);
    QVERIFY(entry->m_f_flag_another_user_connected);
}

// Three ways to be dropped: an empty datagram, an answer without the vendor header, and a complete
// answer that names a different model. None may leave an entry or a record behind.
void TestDiscoveryEntries::invalidAnswersAreDropped()
{
    DeviceEntryList list;
    RecordLog log(list);
    list.add(QByteArray(), address("192.168.1.20"), false);
    list.add("HTTP/1.1 200 OK\r\nST: upnp:rootdevice\r\n", address("192.168.1.20"), false);
    list.add(unitAnswer().replace("KZ-7P", "KZ-5P"), address("192.168.1.20"), false);
    QVERIFY(log.records.isEmpty());
    QVERIFY(list.entries().isEmpty());
}

// An idle entry survives six silent ticks and goes on the seventh. A phase other than 0 holds off
// removal even for a zombie, and demo and typed-in entries stay unless they are zombies.
void TestDiscoveryEntries::ageing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("zombie");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("removedOnTick"); // 0: still listed after 30 ticks

    QTest::newRow("silent unit") << Kind::Real << false << 0 << 7;
    QTest::newRow("unit in a test login") << Kind::Real << false << 2 << 0;
    QTest::newRow("zombie unit") << Kind::Real << true << 0 << 7;
    QTest::newRow("zombie unit in a session") << Kind::Real << true << 4 << 0;
    QTest::newRow("demo unit") << Kind::Demo << false << 0 << 0;
    QTest::newRow("zombie demo unit") << Kind::Demo << true << 0 << 7;
    QTest::newRow("typed-in unit") << Kind::Manual << false << 0 << 0;
    QTest::newRow("zombie typed-in unit") << Kind::Manual << true << 0 << 7;
}

void TestDiscoveryEntries::ageing()
{
    QFETCH(Kind, kind);
    QFETCH(bool, zombie);
    QFETCH(int, phase);
    QFETCH(int, removedOnTick);

    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    RecordLog log(list);
    switch (kind) {
    case Kind::Real:
        list.add(unitAnswer(), address("192.168.1.20"), false);
        break;
    case Kind::Demo:
        list.add(SsdpAnswer::demoUnit(3), SsdpAnswer::demoUnitAddress(3), false);
        break;
    case Kind::Manual:
        discovery.addManualTarget(QStringLiteral("192.168.1.20"));
        break;
    }
    QCOMPARE(list.entries().size(), 1);
    DeviceEntryInfo *entry = list.entries().first();
    entry->m_f_zombie = zombie;
    entry->m_device_phase = phase;

    int removedOn = 0;
    // The add itself is record 1, so a second record ends the loop. For "silent unit", ticks 1 to
    // 6 leave one record and tick 7 makes it two, giving removedOn = 7. Without a second record it
    // stays 0 for all 30 ticks, which is the table's value for "still listed".
    for (int tick = 1; tick <= 30 && removedOn == 0; ++tick) {
        list.age();
        if (log.records.size() > 1)
            removedOn = tick;
    }
    QCOMPARE(removedOn, removedOnTick);
    if (removedOnTick) {
        QCOMPARE(log.records.last().value("action").toString(), QStringLiteral("ulv_remove"));
        QCOMPARE(log.records.last().keys(), (QStringList { "action", "m_ipaddr" }));
        // Sent while the list is being changed.
        QCOMPARE(log.lockedDuring.last(), true);
        QVERIFY(list.entries().isEmpty());
        QVERIFY(!list.getNodeFromIP(entry->m_ipaddr));
        // The entry outlives its place in the list; a new answer is a new unit.
        QCOMPARE(entry->m_f_zombie, zombie);
        list.add(kind == Kind::Demo ? SsdpAnswer::demoUnit(3) : unitAnswer(),
            QHostAddress(entry->m_ipaddr), false);
        QCOMPARE(log.records.last().value("action").toString(), QStringLiteral("ulv_add"));
        // The removed entry is still alive here, so its memory can't have been reused and
        // differing pointers do prove a new object.
        QVERIFY(list.entries().first() != entry);
    } else {
        QCOMPARE(list.entries().size(), 1);
    }
}

// Six ticks, an answer and six more ticks make twelve without a removal, since the answer starts
// the count again. The next tick is the seventh silent one and removes the entry.
void TestDiscoveryEntries::answerResetsSilence()
{
    DeviceEntryList list;
    RecordLog log(list);
    list.add(unitAnswer(), address("192.168.1.20"), false);
    for (int tick = 1; tick <= 6; ++tick)
        list.age();
    list.add(unitAnswer(), address("192.168.1.20"), false);
    for (int tick = 1; tick <= 6; ++tick)
        list.age();
    QCOMPARE(log.records.size(), 1);
    list.age();
    QCOMPARE(log.actions(), (QStringList { "ulv_add 192.168.1.20", "ulv_remove 192.168.1.20" }));
}

// The count stands still during a login and is not cleared by it. Three ticks before and three
// after make six, the 20 in between count for nothing, and one more tick reaches seven. Had the
// login cleared the count, the entry would still be listed at the end.
void TestDiscoveryEntries::loginPausesAgeing()
{
    DeviceEntryList list;
    RecordLog log(list);
    list.add(unitAnswer(), address("192.168.1.20"), false);
    DeviceEntryInfo *entry = list.entries().first();
    for (int tick = 1; tick <= 3; ++tick)
        list.age();
    entry->m_device_phase = 2;
    for (int tick = 1; tick <= 20; ++tick)
        list.age();
    entry->m_device_phase = 0;
    for (int tick = 1; tick <= 3; ++tick)
        list.age();
    QCOMPARE(log.records.size(), 1);
    list.age();
    QCOMPARE(log.records.size(), 2);
}

void TestDiscoveryEntries::twoEntriesLeaveOnOneTick()
{
    DeviceEntryList list;
    RecordLog log(list);
    list.add(unitAnswer(), address("192.168.1.20"), false);
    list.add(unitAnswer(), address("192.168.1.21"), false);
    list.add(unitAnswer(), address("192.168.1.22"), false);
    list.add(unitAnswer(), address("192.168.1.23"), false);
    // The last one keeps answering; the second is one tick behind.
    for (int tick = 1; tick <= 7; ++tick) {
        list.age();
        // This answer clears the count after tick 1, so at tick 7 the entry at .21 has been silent
        // for six ticks and stays, while .20 and .22 have reached seven.
        if (tick == 1)
            list.add(unitAnswer(), address("192.168.1.21"), false);
        list.add(unitAnswer(), address("192.168.1.23"), false);
        if (tick < 7)
            QCOMPARE(log.records.size(), 4);
    }
    // The two that leave stand at positions 0 and 2 with a survivor between them, so removing the
    // first must not make the pass skip or misplace those behind it.
    QCOMPARE(log.actions().mid(4),
        (QStringList { "ulv_remove 192.168.1.20", "ulv_remove 192.168.1.22" }));
    QCOMPARE(list.entries().size(), 2);
    QCOMPARE(list.entries().at(0)->m_ipaddr, QStringLiteral("192.168.1.21"));
    list.age();
    QCOMPARE(log.actions().last(), QStringLiteral("ulv_remove 192.168.1.21"));
    QCOMPARE(list.entries().size(), 1);
}

// The factory is asked once for each entry that is kept. Three answers arrive, but the second
// updates the entry the first created, so two objects are made.
void TestDiscoveryEntries::factoryMakesKeptEntries()
{
    struct Tagged : DeviceEntryInfo {
        // Copies the parsed candidate, so the derived entry starts with the values from the
        // answer.
        explicit Tagged(const DeviceEntryInfo &candidate)
            : DeviceEntryInfo(candidate)
        {
        }
        int serial = 0;
    };
    DeviceEntryList list;
    int made = 0;
    list.setEntryFactory([&made](const DeviceEntryInfo &candidate) {
        auto entry = std::make_unique<Tagged>(candidate);
        entry->serial = ++made;
        // Returned as a unique_ptr, so ownership passes to the caller.
        return entry;
    });
    list.add(unitAnswer(), address("192.168.1.20"), false);
    list.add(unitAnswer("Other"), address("192.168.1.20"), false);
    list.add(SsdpAnswer::demoUnit(1), SsdpAnswer::demoUnitAddress(1), false);
    QCOMPARE(made, 2);
    QCOMPARE(list.entries().size(), 2);
    // Succeeds only if the list holds the factory's own object; a plain DeviceEntryInfo copy would
    // give null here.
    auto *first = dynamic_cast<Tagged *>(list.entries().at(0));
    QVERIFY(first);
    QCOMPARE(first->serial, 1);
    QCOMPARE(first->m_nickname, QStringLiteral("Other"));
    QCOMPARE(list.getNodeFromIP(QStringLiteral("127.0.0.1")), list.entries().at(1));
}

void TestDiscoveryEntries::manualTarget_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address"); // empty: refused

    QTest::newRow("private address") << "192.168.0.10"
                                     << "192.168.0.10";
    QTest::newRow("127.0.0.0") << "127.0.0.0"
                               << "127.0.0.0";
    QTest::newRow("0.0.0.0") << "0.0.0.0"
                             << "0.0.0.0";
    QTest::newRow("128.0.0.1") << "128.0.0.1"
                               << "128.0.0.1";
    QTest::newRow("demo address") << "127.0.0.1" << QString();
    QTest::newRow("loopback 127.0.0.8") << "127.0.0.8" << QString();
    QTest::newRow("top of loopback") << "127.255.255.255" << QString();
    QTest::newRow("no address") << "hello" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("line break") << "192.168.0.10\r\nX" << QString();
    QTest::newRow("IPv6 loopback") << "::1" << QString();
    QTest::newRow("IPv6 link-local") << "fe80::1" << QString();
    QTest::newRow("IPv4-mapped IPv6") << "::ffff:192.168.0.1" << QString();
}

void TestDiscoveryEntries::manualTarget()
{
    QFETCH(QString, typed);
    // Hides the address() helper for the rest of this function.
    QFETCH(QString, address);

    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    RecordLog log(list);
    QSignalSpy inform(&discovery, &SsdpDiscovery::toUiInform);
    discovery.addManualTarget(typed);

    // A refused entry yields exactly one notice to the user and leaves the list without a record.
    if (address.isEmpty()) {
        QCOMPARE(inform.size(), 1);
        QCOMPARE(inform.first(), (QVariantList { "KZNOTICE_CB_UIMESSAGE", "IP ADDRESS ERROR" }));
        QVERIFY(log.records.isEmpty());
        return;
    }
    QCOMPARE(inform.size(), 0);
    QCOMPARE(log.records.size(), 1);
    const QJsonObject add = log.records.first();
    QCOMPARE(add.value("action").toString(), QStringLiteral("ulv_add"));
    QCOMPARE(add.value("m_ipaddr").toString(), address);
    QCOMPARE(add.value("m_modelname").toString(), QStringLiteral("MANUAL-IP"));
    QCOMPARE(add.value("m_nickname").toString(), typed);
    QCOMPARE(add.value("m_f_manual_ip").toBool(), true);
    QCOMPARE(add.value("m_f_virtual_device").toBool(), address.startsWith("127."));
}

// Typing the address of a unit already listed overwrites its shown values with the synthetic ones,
// but adds no second entry.
void TestDiscoveryEntries::manualTargetForListedAddress()
{
    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    RecordLog log(list);
    list.add(unitAnswer(), address("192.168.1.20"), false);
    discovery.addManualTarget(QStringLiteral("192.168.1.20"));

    QCOMPARE(log.records.size(), 2);
    const QJsonObject update = log.records.last();
    QCOMPARE(update.value("action").toString(), QStringLiteral("ulv_update"));
    QCOMPARE(update.value("m_modelname").toString(), QStringLiteral("MANUAL-IP"));
    QCOMPARE(update.value("m_nickname").toString(), QStringLiteral("192.168.1.20"));
    QCOMPARE(update.value("m_version").toString(), QStringLiteral("0.70"));
    QCOMPARE(update.value("m_uuid").toString(), SsdpAnswer::SYNTHETIC_UUID);
    DeviceEntryInfo *entry = list.entries().first();
    // The entry was created by a unit's answer, and the typed address doesn't turn it into a
    // manual one.
    QVERIFY(!entry->m_f_manual_ip);

    // The unit's own next answer puts its values back.
    list.add(unitAnswer(), address("192.168.1.20"), false);
    QCOMPARE(log.records.last().value("m_modelname").toString(), QStringLiteral("KZ-7P IN/E"));
    QCOMPARE(entry->m_nickname, QStringLiteral("Stage Left"));
    QCOMPARE(entry->m_version, QStringLiteral("1.02"));
}

void TestDiscoveryEntries::demoUnits()
{
    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    RecordLog log(list);
    discovery.addTestTarget();

    QStringList expected;
    for (int n = 1; n <= 7; ++n)
        expected << QStringLiteral("ulv_add 127.0.0.%1").arg(n);
    QCOMPARE(log.actions(), expected);
    const QStringList names { "KZ-7P 1", "KZ-7P 2", "KX-7P 3", "KX-7P 4", "KZ-3P 5", "KZ-3P 6",
        "VB-7P 7" };
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(log.records.at(i).value("m_nickname").toString(), names.at(i));
        QVERIFY(log.records.at(i).value("m_f_virtual_device").toBool());
        QVERIFY(!log.records.at(i).value("m_f_manual_ip").toBool());
    }

    // The second call produces the same seven answers, so the list treats them as repeats and
    // sends nothing.
    discovery.addTestTarget();
    QCOMPARE(log.records.size(), 7);
    QCOMPARE(list.entries().size(), 7);
}

void TestDiscoveryEntries::discoveryTickAgesWithoutSocket()
{
    // Not started: a tick sends nothing but still ages the list.
    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    RecordLog log(list);
    discovery.addTestTarget();
    list.add(unitAnswer(), address("192.168.1.20"), false);
    // Demo units don't age by themselves, so one is made a zombie to show that the tick reaches
    // them too.
    list.getNodeFromIP(QStringLiteral("127.0.0.4"))->m_f_zombie = true;
    QCOMPARE(discovery.sendDatagram(1), -1);
    for (int tick = 1; tick <= 7; ++tick)
        discovery.tick();
    QCOMPARE(discovery.tickCount(), 7);
    // Seven demo units and one real unit make eight adds, so the removals begin at index 8. They
    // follow list order, and the six demo units that aren't zombies remain.
    QCOMPARE(
        log.actions().mid(8), (QStringList { "ulv_remove 127.0.0.4", "ulv_remove 192.168.1.20" }));
    QCOMPARE(list.entries().size(), 6);
}

// The limit is exclusive: a gap of exactly 5000 ms passes as normal, and 5001 ms is reported.
void TestDiscoveryEntries::sleepCheck_data()
{
    QTest::addColumn<qint64>("gap");
    QTest::addColumn<bool>("reported");
    QTest::newRow("1 s") << qint64(1000) << false;
    QTest::newRow("5 s") << qint64(5000) << false;
    QTest::newRow("5.001 s") << qint64(5001) << true;
    QTest::newRow("6 s") << qint64(6000) << true;
}

void TestDiscoveryEntries::sleepCheck()
{
    QFETCH(qint64, gap);
    QFETCH(bool, reported);

    DeviceEntryList list;
    SsdpDiscovery discovery(&list);
    qint64 now = 1'800'000'000'000;
    // Captures now by reference, so adding to the variable moves the clock that discovery reads.
    discovery.setClock([&now] { return now; });
    QVERIFY(!discovery.sleepCheck()); // the first call only records the time
    now += gap;
    QCOMPARE(discovery.sleepCheck(), reported);
    now += 1000;
    QVERIFY(!discovery.sleepCheck()); // reported once, then measured afresh
}

// Supplies a main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestDiscoveryEntries)
#include "tst_discoveryentries.moc"
