/*
 * Runs the real protocol and transport against a VTcp2 unit in the same process, from login to
 * disconnect. The transport's engine pointer leads to the unit, and what comes back is collected
 * in DemoSession::items through the readyRead signal. Replies wait for a tick of the session's
 * clock, so a test can say on which tick something arrives. A session is opened and ticked until
 * CID:INITED before it sends commands. The unit lives outside the sessions and carries its table
 * and presets from one to the next.
 */
#include "core/globals.h"
#include "demo/vtcp2.h"
#include "protocol/mixerprotocol.h"
#include "protocol/vtcp.h"
#include "support/fixedrandom.h"
#include "support/manualclock.h"
#include "support/noticerecorder.h"

#include <QtTest>

namespace {

// The real protocol and transport talking to a demo unit, driven by a
// hand-moved clock.
struct DemoSession {
    // The transport is given a pointer to the unit, so the unit must outlive the session; the
    // tests declare it first. The wiring has to be complete before open().
    explicit DemoSession(VTcp2 &unit)
    {
        f_qml_loaded = true;
        proto.setClock(&clock);
        proto.setRandomSource(&random);
        proto.callback = &notices;
        proto.tcpSocket.transport.engine = &unit;
        QObject::connect(
            &proto, &MixerProtocol::readyRead, [this](QString item) { items.append(item); });
    }
    void open(const QString &address)
    {
        proto.connectToServer(address + QStringLiteral(":54726"), QString(), false);
    }
    void tick() { clock.nextTick(100); }
    // The items that are not tags.
    QStringList values() const
    {
        QStringList out;
        for (const QString &item : items)
            if (!item.startsWith(QLatin1String("CID:")))
                out << item;
        return out;
    }
    // Ticks until the item arrives; false after maxTicks.
    bool tickUntil(const QString &item, int maxTicks = 30)
    {
        // The item is looked for before each tick, so one left from an earlier step ends the wait
        // at once. Clear items first when a fresh arrival matters.
        for (int i = 0; i < maxTicks && !items.contains(item); ++i)
            tick();
        return items.contains(item);
    }
    // Declared before proto, which is given the addresses of these three, so that they are
    // destroyed after it.
    ManualClock clock;
    FixedRandom random;
    NoticeRecorder notices;
    MixerProtocol proto;
    QStringList items;
};

} // namespace

class TestDemoSession : public QObject {
    Q_OBJECT

private slots:
    void loginReadChangeAndReconnect_data();
    void loginReadChangeAndReconnect();
    void refusedPasswordDropsTheLink();
    void trimResetReachesTheSessionThatCausedIt();
};

void TestDemoSession::loginReadChangeAndReconnect_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << "127.0.0.1"
                       << "\"KZ-7PIN/E\"";
    QTest::newRow("2") << "127.0.0.2"
                       << "\"KZ-7PIN/X\"";
    QTest::newRow("3") << "127.0.0.3"
                       << "\"KX-7POUT/E\"";
    QTest::newRow("4") << "127.0.0.4"
                       << "\"KX-7POUT/X\"";
    QTest::newRow("5") << "127.0.0.5"
                       << "\"KZ-3P/E\"";
    QTest::newRow("6") << "127.0.0.6"
                       << "\"KZ-3P/X\"";
    QTest::newRow("7") << "127.0.0.7"
                       << "\"VB-7P\"";
}

void TestDemoSession::loginReadChangeAndReconnect()
{
    QFETCH(QString, address);
    QFETCH(QString, name);

    // The test does not call qvEngine_setup itself: opening the connection sets the unit up for
    // the model in the address.
    VTcp2 unit;
    {
        DemoSession s(unit);
        s.open(address);
        QVERIFY(s.tickUntil(QStringLiteral("CID:INITED")));
        QVERIFY(s.items.contains(QStringLiteral("DEVICE/NAME:") + name));
        QVERIFY(s.items.contains(QStringLiteral("DEVICE/SERIAL:100000") + address.right(1)));

        s.items.clear();
        // AREA/1/VOLUME1, unlike the table's AREA/1/VOLUME/4, gets ERR1 in place of a value. Being
        // last, it also shows that the two answers before it have arrived.
        s.proto.setGetCommand(QStringLiteral(" ANLGIN/1/PAD ANLGOUT/1/EQ/HICUT AREA/1/VOLUME1"));
        QVERIFY(s.tickUntil(QStringLiteral("AREA/1/VOLUME1:ERR1")));
        QCOMPARE(s.items.mid(0, 2), (QStringList { "ANLGIN/1/PAD:OFF", "ANLGOUT/1/EQ/HICUT:OFF" }));
        // Lets the get finish, so that the next set goes out at once and its answer can be counted
        // in ticks.
        while (s.proto.awaitingReply)
            s.tick();

        // The reply and the change notice arrive together on the next tick.
        s.items.clear();
        s.proto.setSetCommand(QStringLiteral(" ANLGOUT/1/FADER:-10.0"));
        QVERIFY(s.proto.awaitingReply);
        QVERIFY(s.items.isEmpty());
        s.tick();
        QCOMPARE(s.values(), QStringList { "ANLGOUT/1/FADER:-10.0" });
        QVERIFY(s.items.first().startsWith(QLatin1String("CID:")));
        QVERIFY(!s.proto.awaitingReply);

        // Selecting an input's source resets its trim a tick later.
        s.proto.setSetCommand(QStringLiteral(" ANLGIN/2/TRIM:-5.0"));
        QVERIFY(s.tickUntil(QStringLiteral("ANLGIN/2/TRIM:-5.0")));
        s.items.clear();
        s.proto.setSetCommand(QStringLiteral(" ANLGIN/2/SEL:MIC"));
        s.tick();
        QCOMPARE(s.values(), QStringList { "ANLGIN/2/SEL:MIC" });
        s.tick();
        QCOMPARE(s.values(), (QStringList { "ANLGIN/2/SEL:MIC", "ANLGIN/2/TRIM:0.0" }));

        // Control messages reach the unit state and are not answered.
        s.items.clear();
        s.proto.directMessageToVTCP(QStringLiteral("METER_VALUE"), QStringLiteral("-12.5"));
        s.proto.directMessageToVTCP(QStringLiteral("METER_RANDOM"), QStringLiteral("ON"));
        // Checked before the tick: control messages take effect within the call, without waiting
        // for the clock.
        QCOMPARE(unit.meterValue, -12.5);
        QVERIFY(unit.meterRandom);
        s.tick();
        QVERIFY(s.items.isEmpty());

        s.proto.setSetCommand(QStringLiteral(" PRESET/SAVE:4"));
        s.proto.setSetCommand(QStringLiteral(" PRESET/4/NAME:\"Night show\""));
        QVERIFY(s.tickUntil(QStringLiteral("PRESET/4/NAME:\"Night show\"")));
        s.proto.disconnectFromServer();
    }

    // A new session of the same unit sees the same table and presets.
    DemoSession again(unit);
    again.open(address);
    QVERIFY(again.tickUntil(QStringLiteral("CID:INITED")));
    again.items.clear();
    again.proto.setGetCommand(QStringLiteral(
        " ANLGOUT/1/FADER ANLGIN/2/TRIM ANLGIN/2/SEL PRESET/4/CLEARED PRESET/4/NAME"));
    QVERIFY(again.tickUntil(QStringLiteral("PRESET/4/NAME:\"Night show\"")));
    // Items come in the order asked. A preset starts out cleared, so FALSE shows that the save was
    // kept.
    QCOMPARE(again.items.mid(0, 4),
        (QStringList { "ANLGOUT/1/FADER:-10.0", "ANLGIN/2/TRIM:0.0", "ANLGIN/2/SEL:MIC",
            "PRESET/4/CLEARED:FALSE" }));
    // Still 571 rows, so asking for AREA/1/VOLUME1 added none. PRESET/4 is slot 3, counted from 0,
    // and holds one line per row.
    QCOMPARE(int(unit.parameters.size()), 571);
    QCOMPARE(unit.presetLines[3].size(), 571);
}

void TestDemoSession::refusedPasswordDropsTheLink()
{
    VTcp2 unit;
    // Set up by hand so that there is a table to put the password in before connecting. Setup runs
    // only once, so the connection does not overwrite it.
    unit.qvEngine_setup(6);
    unit.parameters[size_t(unit.findParameter(QStringLiteral("NETWORK/PASS")))]->value
        = QStringLiteral("\"pw\"");
    DemoSession s(unit);
    QSignalSpy refused(&s.proto, &MixerProtocol::passwordFailed);
    QSignalSpy dropped(&s.proto.tcpSocket.transport, &VTcp::disconnected);
    s.proto.connectToServer(QStringLiteral("127.0.0.6:54726"), QStringLiteral("wrong"), false);
    s.tick(); // the prompt arrives; the password is written
    s.tick(); // the refusal arrives
    QCOMPARE(refused.count(), 1);
    // The unit drops the link about a second after the refusal.
    int ticks = 2;
    while (dropped.isEmpty() && ticks < 30) {
        s.tick();
        ++ticks;
    }
    QVERIFY2(ticks >= 10 && ticks <= 12, qPrintable(QString::number(ticks)));
    QCOMPARE(s.proto.tcpSocket.transport.state(), QAbstractSocket::UnconnectedState);
}

void TestDemoSession::trimResetReachesTheSessionThatCausedIt()
{
    VTcp2 unit;
    DemoSession selected(unit), other(unit);
    selected.open(QStringLiteral("127.0.0.5"));
    other.open(QStringLiteral("127.0.0.5"));
    QVERIFY(selected.tickUntil(QStringLiteral("CID:INITED")));
    QVERIFY(other.tickUntil(QStringLiteral("CID:INITED")));
    // A third link to the unit that has not logged in yet.
    ManualClock strangerClock;
    VTcp stranger;
    stranger.engine = &unit;
    stranger.setClock(&strangerClock);
    stranger.connectToHost(QHostAddress(QStringLiteral("127.0.0.5")), 54726, QIODevice::ReadWrite);

    selected.proto.setSetCommand(QStringLiteral(" ANLGIN/1/TRIM:-3.0"));
    QVERIFY(selected.tickUntil(QStringLiteral("ANLGIN/1/TRIM:-3.0")));
    selected.items.clear();
    other.items.clear();
    selected.proto.setSetCommand(QStringLiteral(" ANLGIN/1/SEL:MIC"));

    // The other links tick first and leave the reset alone.
    strangerClock.nextTick(100);
    other.tick();
    selected.tick();
    selected.tick();
    QCOMPARE(selected.values(), (QStringList { "ANLGIN/1/SEL:MIC", "ANLGIN/1/TRIM:0.0" }));
    // Neither the selection nor the reset reaches the second session, and the empty
    // injectedCommands below shows that no command is left over for another link.
    other.tick();
    QVERIFY(other.items.isEmpty());
    QVERIFY(!stranger.link.dropPending);
    QVERIFY(stranger.readAll().isEmpty());
    QVERIFY(unit.injectedCommands.isEmpty());
}

QTEST_GUILESS_MAIN(TestDemoSession)
#include "tst_demosession.moc"
