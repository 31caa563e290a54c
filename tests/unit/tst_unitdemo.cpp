/*
 * Runs the system, GPI and area models end to end against a demo engine held in the same process,
 * with time moved by hand. A setter or initialize() hands commands to the protocol object, the
 * engine answers, and each reply item goes through route() to the model that owns it.
 * initTestCase() logs in first; the slots after it share that connection, the engine table and the
 * models, so the values one slot reads or changes are still there in the next.
 */
#include "core/globals.h"
#include "demo/vtcp2.h"
#include "protocol/mixerprotocol.h"
#include "support/manualclock.h"
#include "support/noticerecorder.h"
#include "unit/extzr4k.h"
#include "unit/gpikz.h"
#include "unit/systemzr4k.h"

#include <QtTest>

#include <functional>

namespace {
// Kept at file scope because a Qt message handler is a plain function and cannot carry a pointer
// to the test object.
QStringList s_messages;
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    s_messages << msg;
}
} // namespace

// The unit-wide, GPI and area models against a demo unit through the real
// command protocol: the read lists are answered and parsed, and a change made
// by a setter comes back as the unit's change notice.
class TestUnitDemo : public QObject {
    Q_OBJECT

    VTcp2 engine;
    // The protocol is given the addresses of engine, clock and notices, so these stay declared
    // before it and are destroyed after it.
    ManualClock clock;
    NoticeRecorder notices;
    MixerProtocol protocol;
    SystemZR4K system;
    GpiKZ gpi;
    ExtZR4K ext;
    QStringList items;

    // What the session hub does with each reply item: route it by its top
    // keyword to the model that owns it.
    void route(const QString &item)
    {
        // Recorded before routing, so items that no model takes, such as CID:INITED, can still be
        // waited for.
        items << item;
        // The added slash makes the keyword match a whole path step, not just the start of a
        // longer word.
        auto take = [&item](const QString &keyword) {
            return item.startsWith(keyword + QLatin1Char('/'), Qt::CaseInsensitive);
        };
        // Cuts at the first slash only: DEVICE/MODELNAME:"x" leaves MODELNAME:"x", and later
        // slashes in a value survive. With no slash, indexOf() gives -1 and the whole item
        // remains.
        const QString rest = item.mid(item.indexOf(QLatin1Char('/')) + 1);
        if (take(Device::PARAM))
            system.receivedDataDevice(rest);
        else if (take(Network::PARAM))
            system.receivedDataNetwork(rest);
        else if (take(Remote::PARAM))
            system.receivedDataRemote(rest);
        else if (take(Led::PARAM))
            system.receivedDataLed(rest);
        else if (take(Gpi::PARAM))
            gpi.receivedDataGpi(rest);
        else if (take(Area::PARAM))
            ext.receivedDataArea(rest);
    }

    // Returns at once if the condition already holds. Otherwise it gives up after the tick limit,
    // by default 400 steps of 100, or 40000 on the clock, so a lost reply fails the test instead
    // of hanging it.
    bool runUntil(const std::function<bool()> &done, int ticks = 400)
    {
        for (int i = 0; i < ticks && !done(); ++i) {
            clock.advance(100);
            QCoreApplication::processEvents();
        }
        // Asked once more so that a condition met during the last tick still counts.
        return done();
    }

    // Both halves are needed: the queue can be empty while the last command sent still waits for
    // its reply.
    bool settled() const { return protocol.sendQueue.isEmpty() && !protocol.awaitingReply; }

    // Reads the engine's own table, past the protocol and the models. An unknown key gives an
    // empty string, and text values come back with their surrounding quotes.
    QString tableValue(const QString &key) const
    {
        const int row = engine.findParameter(key);
        return row < 0 ? QString() : engine.parameters[size_t(row)]->value;
    }

private slots:
    void initTestCase()
    {
        f_qml_loaded = true;
        protocol.setClock(&clock);
        protocol.callback = &notices;
        protocol.tcpSocket.transport.engine = &engine;
        // Connected before the login starts, so that its reply items reach route() too.
        connect(&protocol, &MixerProtocol::readyRead, this, &TestUnitDemo::route);
        system.mixerProtocol = &protocol;
        gpi.mixerProtocol = &protocol;
        ext.mixerProtocol = &protocol;

        // The third demo unit; its empty default password logs in.
        protocol.connectToServer(QStringLiteral("127.0.0.3:54726"), QString(), false);
        QVERIFY(runUntil([this] { return items.contains(QLatin1String("CID:INITED")); }));
        QVERIFY(runUntil([this] { return settled(); }));
    }

    void readListsAnsweredAndParsed()
    {
        // Leaves only items from this read, so nothing received earlier can end the wait.
        items.clear();
        system.initialize();
        ext.initialize();
        gpi.initialize();
        QVERIFY(runUntil([this] { return items.contains(QLatin1String("CID:GPIGET")); }));
        QVERIFY(runUntil([this] { return settled(); }));

        QCOMPARE(system.getDeviceName(), QStringLiteral("KX-7P/OUT-E"));
        QCOMPARE(system.getHasGpi(), true);
        QCOMPARE(system.getModelName(), QStringLiteral("KX-7P(Demo mode)"));
        QCOMPARE(system.getSerialNumber(), QStringLiteral("1000003"));
        QCOMPARE(system.getVersion(), QStringLiteral("V1.00B0070"));
        QCOMPARE(system.getSamplingRate(), QStringLiteral("48.0"));
        // Reference level, mixer mode, DHCP and LED brightness are expected to differ from what a
        // fresh record holds (0, false, true and 2), so unparsed defaults would fail here.
        QCOMPARE(system.getRefLevel(), 24);
        QCOMPARE(system.getMixermode(), true);
        QCOMPARE(system.getDhcp(), false);
        QCOMPARE(system.getManualIp(), QStringLiteral("192.168.100.100"));
        QCOMPARE(system.getManualSubnet(), QStringLiteral("255.255.255.000"));
        QCOMPARE(system.getManualGateway(), QStringLiteral("000.000.000.000"));
        QCOMPARE(system.getDhcpSubnet(), QStringLiteral("255.255.255.000"));
        QCOMPARE(system.getMacAddress(), QStringLiteral("0200AB3C4D5E"));
        QCOMPARE(system.getLedBrightness(), 1);

        QCOMPARE(ext.getAreaName(), QStringList({ "Area1", "Area2", "Area3", "Area4" }));
        for (int a = 0; a < 4; ++a) {
            // Table keys count areas from 1 and the model's lists from 0, so a = 0 pairs
            // AREA/1/PASSWORD with entry 0.
            QString stored = tableValue(QStringLiteral("AREA/%1/PASSWORD").arg(a + 1));
            stored.remove(QLatin1Char('"'));
            // Without this, a missing key would give an empty string that could match an empty
            // model entry.
            QVERIFY(!stored.isEmpty());
            QCOMPARE(ext.getAreaPassword().at(a), stored);
        }
        QCOMPARE(ext.getAreaSrcSelectTarget(), QStringList({ "MIX1", "MIX1", "MIX1", "MIX1" }));
        QCOMPARE(ext.getAreaSrcSelectVolume(), QList<bool>({ true, true, true, true }));

        QCOMPARE(gpi.getGpiSwitchMode(), QStringList({ "TOGGLE", "TOGGLE", "TOGGLE", "TOGGLE" }));
        QCOMPARE(
            gpi.getGpiLedMode(), QStringList({ "MUTE_ON", "MUTE_OFF", "MUTE_ON", "MUTE_OFF" }));
        QCOMPARE(
            gpi.getGpiSwitch4Assign(), QStringList({ "DISABLE", "DISABLE", "DISABLE", "DISABLE" }));
        QCOMPARE(gpi.getGpiControl1Assign(),
            QStringList({ "DISABLE", "DISABLE", "DISABLE", "DISABLE" }));
    }

    void unitNameRoundTrip()
    {
        QSignalSpy changed(&system, &SystemZR4K::modelNameChanged);
        // Outer blanks and inner quotes are dropped on the way, leaving Foyer Left; quotes delimit
        // the text in the command and the table. The name shows up in getModelName(), not
        // getDeviceName().
        system.setDeviceName(QStringLiteral("  Foyer \"Left\"  "));
        // The setter leaves the model alone; the unit's notice changes it.
        QCOMPARE(system.getModelName(), QStringLiteral("KX-7P(Demo mode)"));
        QVERIFY(runUntil([&changed] { return changed.count() > 0; }));
        QCOMPARE(system.getModelName(), QStringLiteral("Foyer Left"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(tableValue(QStringLiteral("DEVICE/MODELNAME")), QStringLiteral("\"Foyer Left\""));
        QVERIFY(items.contains(QStringLiteral("DEVICE/MODELNAME:\"Foyer Left\"")));
    }

    void gpiChangeRoundTrip()
    {
        QSignalSpy changed(&gpi, &GpiKZ::gpiControl1AssignChanged);
        // Both indexes count from 0: control 0 is the Control1 list, and 3 is its fourth entry.
        gpi.setGpiControlAssign(0, 3, QStringLiteral("OUT2"));
        QVERIFY(runUntil([&changed] { return changed.count() > 0; }));
        QCOMPARE(gpi.getGpiControl1Assign().at(3), QStringLiteral("OUT2"));
    }

    void areaNameRoundTrip()
    {
        QSignalSpy changed(&ext, &ExtZR4K::areaNameChanged);
        // Index 1 is the second area, read earlier as Area2.
        ext.setAreaName(1, QStringLiteral("Bar"));
        QVERIFY(runUntil([&changed] { return changed.count() > 0; }));
        QCOMPARE(ext.getAreaName().at(1), QStringLiteral("Bar"));
    }

    // The new administrator password reaches the unit and comes back in its
    // notice, the device list is told exactly what was sent, and no trace on
    // the way shows it.
    void passwordChangeIsNeverTraced()
    {
        // An unusual text, so that finding it in a message cannot be chance.
        const QString password = QStringLiteral("Qx7-unseen-pw");
        QSignalSpy changed(&system, &SystemZR4K::adminPasswordChanged);
        notices.notices.clear();
        s_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        system.setPassword(password);
        const bool arrived = runUntil([&changed] { return changed.count() > 0; });
        // Restored before the first check, because a failing QVERIFY returns from the slot and
        // would leave the capture installed. The wait's result is kept in arrived for the same
        // reason.
        qInstallMessageHandler(previous);

        QVERIFY(arrived);
        QCOMPARE(system.getAdminPassword(), password);
        QCOMPARE(notices.notices.size(), 1);
        QCOMPARE(notices.notices.first().first, QStringLiteral("KZNOTICE_CB_PASSWORD_CHANGE"));
        QCOMPARE(notices.notices.first().second, password);
        // Proves that messages were captured at all; on an empty list the loop below would pass
        // without testing anything.
        QVERIFY(!s_messages.isEmpty());
        for (const QString &m : qAsConst(s_messages))
            QVERIFY2(!m.contains(password), qPrintable(m));
    }
};

// Supplies the QCoreApplication that event processing needs, without a display.
QTEST_GUILESS_MAIN(TestUnitDemo)
#include "tst_unitdemo.moc"
