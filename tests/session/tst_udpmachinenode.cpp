/*
 * Drives one device entry by hand and checks what it tells its list and which phase it ends in.
 * Most checks set m_device_phase directly and call inform() or initCompleted() without a
 * connection; the later ones open real sockets on loopback addresses, against a FakeUnit or
 * against an address where nobody answers. RecordingList takes the place of the list and turns its
 * callbacks into short text lines, so one comparison covers content, order and the absence of
 * extra calls. The entry's list pointer, address and phase must be set before it is used.
 */
#include "core/rwlog.h"
#include "session/udpcb.h"
#include "session/udpmachinenode.h"
#include "support/fakeunit.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

// A device entry's notice handler and session steps, seen through the
// device-list interface it talks to.

namespace {

// The device list as an entry sees it: every call written down as one line.
class RecordingList : public UdpCB {
public:
    // Keeps the raw record for checks of its exact text and adds a short line for comparison, for
    // example "message KZNOTICE_CB_TCPERROR [TIMEOUT]".
    void cbToUiNode(QString record) override
    {
        texts.append(record);
        const QJsonObject r = QJsonDocument::fromJson(record.toUtf8()).object();
        const QString action = r.value(QLatin1String("action")).toString();
        if (action == QLatin1String("ulv_message")) {
            calls.append(QStringLiteral("message %1 [%2]")
                             .arg(r.value(QLatin1String("message")).toString(),
                                 r.value(QLatin1String("additionalInfo")).toString()));
        } else if (action == QLatin1String("ulv_update")) {
            // QJsonObject iterates its keys in sorted order, so an update with several fields
            // would give the same line each time.
            QStringList fields;
            for (auto it = r.begin(); it != r.end(); ++it) {
                // These fields identify the record rather than change the row; inform() checks the
                // address and the selected flag separately on the raw text.
                if (it.key() == QLatin1String("action") || it.key() == QLatin1String("m_ipaddr")
                    || it.key() == QLatin1String("m_f_selected_one"))
                    continue;
                // Goes through QVariant because QJsonValue::toString() returns an empty string for
                // a bool; this way a true flag reads "m_f_zombie=true".
                fields.append(it.key() + QLatin1Char('=') + it.value().toVariant().toString());
            }
            calls.append(QStringLiteral("update ") + fields.join(QLatin1Char(' ')));
        } else {
            calls.append(action);
        }
    }
    void cbToUiInform(QString code, QString data) override
    {
        calls.append(QStringLiteral("ui %1 [%2]").arg(code, data));
    }
    void informToUdpMachineList(QString code, QString data) override
    {
        calls.append(QStringLiteral("list %1 [%2]").arg(code, data));
    }
    // Locking is written down as well, so a notice that took the list's lock would fail the
    // comparison: no expected list contains these lines.
    void cbLock() override { calls.append(QStringLiteral("lock")); }
    void cbUnlock() override { calls.append(QStringLiteral("unlock")); }
    // Stands for the request to start the next queued test login. It is just noted, so nothing
    // else starts during a check.
    void cbStartTestLoginDevice() override { calls.append(QStringLiteral("next")); }
    // The address is dropped; the line tells only how the test login ended.
    void cbTestLoginEnded(QString, bool loggedIn) override
    {
        calls.append(loggedIn ? QStringLiteral("logged in") : QStringLiteral("failed"));
    }

    // One line per callback, in the order they arrived.
    QStringList calls;
    QStringList texts;
};

// File scope is needed because qInstallMessageHandler() takes a plain function pointer, which
// cannot carry an object.
QStringList g_messages;
// Does not pass messages on, so they are missing from the test output while it is installed.
void collect(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    g_messages.append(msg);
}

} // namespace

// The phases, as the rows use them: 0 closed, 1 queued for a test login, 2 test login running, 3
// full session being opened, 4 ready.
class TestUdpMachineNode : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Turns on the debug traces of these categories, so that dataTextsAreNeverTraced() has
        // traces to look through.
        QLoggingCategory::setFilterRules(QStringLiteral("palvero.*.debug=true"));
    }

    void inform_data();
    void inform();
    void zombieRecordText();
    void dataTextsAreNeverTraced();
    void initCompletedByPhase_data();
    void initCompletedByPhase();
    void firstOpeningWiresTheHubOnce();
    void zombieIsNeverConnected();
    void closeOfAnOpenLinkReportsTheLogout_data();
    void closeOfAnOpenLinkReportsTheLogout();
};

// The calls column is compared as a whole, so the order of its lines is part of the expectation.
// An empty list means the notice is swallowed.
void TestUdpMachineNode::inform_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("phase");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("phaseAfter");
    QTest::addColumn<bool>("zombieAfter");

    // The notice to the list carries the entry's address as its data, in place of the data the
    // entry was given.
    const QString zombie = QStringLiteral("list KZNOTICE_CB_SELECTEDONE_SETZOMBIE [192.168.1.20]");

    // Details read from the unit become an update record with one changed field and leave the
    // phase alone.
    QTest::newRow("model designation")
        << "KZNOTICE_CB_MODELNAME"
        << "KZ-7P/IN-E" << false << 2 << QStringList { "update m_modelname=KZ-7P/IN-E" } << 2
        << false;
    QTest::newRow("unit name, selected entry")
        << "KZNOTICE_CB_NICKNAME"
        << "Stage Left" << true << 3 << QStringList { "update m_nickname=Stage Left" } << 3
        << false;
    QTest::newRow("mac") << "KZNOTICE_CB_MAC"
                         << "00:A0:DE:12:34:56" << false << 2
                         << QStringList { "update m_tcp_mac=00:A0:DE:12:34:56" } << 2 << false;
    QTest::newRow("serial") << "KZNOTICE_CB_SN"
                            << "S123456" << false << 2 << QStringList { "update m_tcp_sn=S123456" }
                            << 2 << false;
    QTest::newRow("firmware") << "KZNOTICE_CB_FWVER"
                              << "1.02" << false << 2 << QStringList { "update m_tcp_fwver=1.02" }
                              << 2 << false;

    // The row hears of the completion first, then the result is reported, and the queue is moved
    // on last. No disconnect line appears, as the entry here has no open link to close.
    QTest::newRow("test login completed: closes, then the next one")
        << "KZNOTICE_CB_TCPINITCOMPLETED"
        << "" << false << 2
        << QStringList { "message KZNOTICE_CB_TCPINITCOMPLETED []", "logged in", "next" } << 0
        << false;
    // The same notice takes a full session from 3 to 4 and reports no test result.
    QTest::newRow("init completed on the selected entry starts no test login")
        << "KZNOTICE_CB_TCPINITCOMPLETED"
        << "" << true << 3 << QStringList { "message KZNOTICE_CB_TCPINITCOMPLETED []" } << 4
        << false;
    // The data "ignored" must reach neither the row nor the screens.
    QTest::newRow("full read done: ready, and the screens are told with an empty text")
        << "KZNOTICE_CB_TCPINIT_ALLGET"
        << "ignored" << true << 3
        << QStringList { "message KZNOTICE_CB_TCPINIT_ALLGET []",
               "ui KZNOTICE_CB_TCPINIT_ALLGET []" }
        << 4 << false;

    // The error text travels with the message; the failed result comes before the request for the
    // next login.
    QTest::newRow("transport error of a test login")
        << "KZNOTICE_CB_TCPERROR"
        << "Connection refused" << false << 2
        << QStringList { "message KZNOTICE_CB_TCPERROR [Connection refused]", "failed", "next" }
        << 0 << false;
    // A selected session is not part of the test login queue, so its error closes it without
    // "failed" or "next".
    QTest::newRow("transport error of the selected session")
        << "KZNOTICE_CB_TCPERROR"
        << "TIMEOUT" << true << 4 << QStringList { "message KZNOTICE_CB_TCPERROR [TIMEOUT]" } << 0
        << false;
    // The row is marked before the message is sent, and the list is told last. The phase stays 4.
    QTest::newRow("time-out marks a zombie and does not close")
        << "KZNOTICE_CB_TCPTIMEOUT"
        << "" << true << 4
        << QStringList { "update m_f_zombie=true", "message KZNOTICE_CB_TCPTIMEOUT []", zombie }
        << 4 << true;
    // The phase stays 2 and neither "failed" nor "next" is called; those belong to the error
    // notice.
    QTest::newRow("time-out of a test login waits for its error to close")
        << "KZNOTICE_CB_TCPTIMEOUT"
        << "" << false << 2
        << QStringList { "update m_f_zombie=true", "message KZNOTICE_CB_TCPTIMEOUT []", zombie }
        << 2 << true;
    // The phase drops to 0, but a disconnect by itself reports no test result and does not move
    // the queue on.
    QTest::newRow("disconnect") << "KZNOTICE_CB_TCPDISCONNECTED"
                                << "" << false << 2
                                << QStringList { "message KZNOTICE_CB_TCPDISCONNECTED []" } << 0
                                << false;

    // A refused test login is closed before the queue moves on, so a unit
    // that keeps the refused link open holds up no other unit.
    QTest::newRow("refused password of a test login")
        << "KZNOTICE_CB_TCPINITLOGINFAILED"
        << "" << false << 2
        << QStringList { "message KZNOTICE_CB_TCPINITLOGINFAILED []", "failed", "next" } << 0
        << false;
    // The phase stays 3, unlike in the test login above, which drops to 0.
    QTest::newRow("refused password of the selected session keeps its link")
        << "KZNOTICE_CB_TCPINITLOGINFAILED"
        << "" << true << 3 << QStringList { "message KZNOTICE_CB_TCPINITLOGINFAILED []" } << 3
        << false;
    // The flag on the row is set before the message arrives. After that it ends like a refused
    // password: failed, next, closed.
    QTest::newRow("another user holds the unit")
        << "KZNOTICE_CB_ANOTHERUSERALREADYCONNECTED"
        << "" << false << 2
        << QStringList { "update m_f_flag_another_user_connected=true",
               "message KZNOTICE_CB_ANOTHERUSERALREADYCONNECTED []", "failed", "next" }
        << 0 << false;

    // Unlike the transport time-out, this notice closes the test login itself: phase 2 becomes 0.
    QTest::newRow("command time-out closes a test login")
        << "KZNOTICE_CB_COMMAND_TIMEOUT"
        << "" << false << 2
        << QStringList { "update m_f_zombie=true", "message KZNOTICE_CB_COMMAND_TIMEOUT []",
               zombie }
        << 0 << true;
    // Marked as a zombie, but still in phase 4.
    QTest::newRow("command time-out leaves the selected session open")
        << "KZNOTICE_CB_COMMAND_TIMEOUT"
        << "" << true << 4
        << QStringList { "update m_f_zombie=true", "message KZNOTICE_CB_COMMAND_TIMEOUT []",
               zombie }
        << 4 << true;

    QTest::newRow("logout of the selected entry")
        << "KZNOTICE_CB_SELECTED_ONE_LOGOUT"
        << "Command Timeout." << true << 0
        << QStringList { "message KZNOTICE_CB_SELECTED_ONE_LOGOUT [Command Timeout.]" } << 0
        << false;
    // The same notice and data as in the row above; the selected flag alone decides whether a
    // message is sent.
    QTest::newRow("logout of a listed entry says nothing")
        << "KZNOTICE_CB_SELECTED_ONE_LOGOUT"
        << "Command Timeout." << false << 0 << QStringList {} << 0 << false;
    // The new password is passed to the device list's row and not to the screens' notice channel,
    // hence no "ui" line.
    QTest::newRow("password change goes to the row only")
        << "KZNOTICE_CB_PASSWORD_CHANGE"
        << "n3w-pass" << false << 4
        << QStringList { "message KZNOTICE_CB_PASSWORD_CHANGE [n3w-pass]" } << 4 << false;

    // Sent to the screens directly, without a message record for the row.
    QTest::newRow("message of the selected unit")
        << "KZNOTICE_CB_UIMESSAGE"
        << "Done." << true << 4 << QStringList { "ui KZNOTICE_CB_UIMESSAGE [Done.]" } << 4 << false;
    QTest::newRow("message of a listed unit is dropped")
        << "KZNOTICE_CB_UIMESSAGE"
        << "Done." << false << 2 << QStringList {} << 2 << false;
    QTest::newRow("busy marker") << "KZNOTICE_CB_UISHOWBUSY"
                                 << "PRESETGET" << true << 4
                                 << QStringList { "ui KZNOTICE_CB_UISHOWBUSY [PRESETGET]" } << 4
                                 << false;
    // In its exact case this code would close the session. In lower case it counts as unknown and
    // is passed to the screens unchanged, and the phase stays 4.
    QTest::newRow("codes match in their exact case only")
        << "kznotice_cb_tcperror"
        << "x" << true << 4 << QStringList { "ui kznotice_cb_tcperror [x]" } << 4 << false;
    // Unknown codes are passed on for the selected entry only; from a listed one they are dropped.
    QTest::newRow("unknown code of a listed unit")
        << "KZNOTICE_CB_SOMETHING"
        << "x" << false << 2 << QStringList {} << 2 << false;
}

void TestUdpMachineNode::inform()
{
    QFETCH(QString, code);
    QFETCH(QString, data);
    QFETCH(bool, selected);
    QFETCH(int, phase);
    QFETCH(QStringList, calls);
    QFETCH(int, phaseAfter);
    QFETCH(bool, zombieAfter);

    // Declared before the node so that it is destroyed after it; the node keeps a pointer to it.
    RecordingList list;
    UdpMachineNode node;
    node.m_ipaddr = QStringLiteral("192.168.1.20");
    node.m_f_selected_one = selected;
    node.m_cb = &list;
    // Sets the state directly, without opening a link, so the outcome depends on the notice and
    // this phase alone.
    node.m_device_phase = phase;

    node.inform(code, data);

    QCOMPARE(list.calls, calls);
    QCOMPARE(node.m_device_phase, phaseAfter);
    QCOMPARE(node.m_f_zombie, zombieAfter);
    // Every record names the entry it comes from.
    for (const QString &text : qAsConst(list.texts)) {
        const QJsonObject r = QJsonDocument::fromJson(text.toUtf8()).object();
        QCOMPARE(r.value(QLatin1String("m_ipaddr")).toString(), node.m_ipaddr);
        QCOMPARE(r.value(QLatin1String("m_f_selected_one")).toBool(), selected);
    }
}

void TestUdpMachineNode::zombieRecordText()
{
    RecordingList list;
    UdpMachineNode node;
    node.m_ipaddr = QStringLiteral("192.168.1.20");
    node.m_f_selected_one = true;
    node.m_cb = &list;
    node.m_device_phase = 4;

    node.inform(QStringLiteral("KZNOTICE_CB_TCPTIMEOUT"), QString());

    QCOMPARE(list.texts.size(), 2);
    // The exact text counts, including the four-blank indent and the final line break. The keys
    // stand in sorted order.
    QCOMPARE(list.texts.at(0),
        QStringLiteral("{\n"
                       "    \"action\": \"ulv_update\",\n"
                       "    \"m_f_selected_one\": true,\n"
                       "    \"m_f_zombie\": true,\n"
                       "    \"m_ipaddr\": \"192.168.1.20\"\n"
                       "}\n"));
    // "m_ipaddr" comes before "message" because the underscore sorts before the letter e.
    QCOMPARE(list.texts.at(1),
        QStringLiteral("{\n"
                       "    \"action\": \"ulv_message\",\n"
                       "    \"additionalInfo\": \"\",\n"
                       "    \"m_f_selected_one\": true,\n"
                       "    \"m_ipaddr\": \"192.168.1.20\",\n"
                       "    \"message\": \"KZNOTICE_CB_TCPTIMEOUT\"\n"
                       "}\n"));
}

// The data of a notice can be a password; the handler's traces and log
// records name the code only.
void TestUdpMachineNode::dataTextsAreNeverTraced()
{
    RecordingList list;
    UdpMachineNode node;
    node.m_ipaddr = QStringLiteral("192.168.1.20");
    node.m_f_selected_one = true;
    node.m_cb = &list;
    node.m_device_phase = 4;

    g_messages.clear();
    // Taken before the notices, so that the check below can tell whether they added records.
    const int logBefore = RWLog::getInstance()->count();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    const QString secret = QStringLiteral("Zq9-secret");
    // Covers notices whose data goes to the row, to the screens or into a field of the record.
    const QStringList codes { "KZNOTICE_CB_PASSWORD_CHANGE", "KZNOTICE_CB_TCPERROR",
        "KZNOTICE_CB_SELECTED_ONE_LOGOUT", "KZNOTICE_CB_UIMESSAGE", "KZNOTICE_CB_MODELNAME" };
    for (const QString &code : codes) {
        // Set again for each code, because KZNOTICE_CB_TCPERROR leaves the entry in phase 0.
        node.m_device_phase = 4;
        node.inform(code, secret);
    }
    // Restored before the first check: a failing QVERIFY returns at once and would leave collect()
    // installed for the tests that follow.
    qInstallMessageHandler(previous);

    // With no traces collected, the loop below would pass without having checked anything.
    QVERIFY(!g_messages.isEmpty());
    for (const QString &m : qAsConst(g_messages))
        QVERIFY2(!m.contains(secret), qPrintable(m));
    RWLog *log = RWLog::getInstance();
    // A log that already holds MaxRecords cannot grow, so a full log is accepted in place of a
    // higher count.
    QVERIFY(log->count() > logBefore || log->count() == RWLog::MaxRecords);
    // Empties the log, including records from earlier tests, which must not contain the text
    // either.
    while (log->count() > 0) {
        const QString record = log->deq();
        QVERIFY2(!record.contains(secret), qPrintable(record));
    }
    // It still reaches the row that needs it.
    QVERIFY(list.calls.contains(
        QStringLiteral("message KZNOTICE_CB_PASSWORD_CHANGE [%1]").arg(secret)));
}

// Only phases 2 and 3 react: a test login has done its work and closes, a full session becomes
// ready. In the other phases a late or stray completion changes nothing.
void TestUdpMachineNode::initCompletedByPhase_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("phaseAfter");
    QTest::newRow("closed") << 0 << 0;
    QTest::newRow("queued") << 1 << 1;
    QTest::newRow("test login closes") << 2 << 0;
    QTest::newRow("full session becomes ready") << 3 << 4;
    QTest::newRow("ready") << 4 << 4;
}

void TestUdpMachineNode::initCompletedByPhase()
{
    QFETCH(int, phase);
    QFETCH(int, phaseAfter);
    RecordingList list;
    UdpMachineNode node;
    node.m_ipaddr = QStringLiteral("192.168.1.20");
    node.m_cb = &list;
    node.m_device_phase = phase;
    // Called directly, not through inform(), so the message, the login result and the request for
    // the next login are absent even for phase 2.
    node.initCompleted();
    QCOMPARE(node.m_device_phase, phaseAfter);
    // The link was down: closing reports nothing.
    QCOMPARE(list.calls, QStringList());
}

// The first opening points the models at the hub's connection and the hub
// at its models; later openings leave the links and the channel counts alone.
void TestUdpMachineNode::firstOpeningWiresTheHubOnce()
{
    RecordingList list;
    UdpMachineNode node;
    node.m_ipaddr = QStringLiteral("127.0.0.155"); // nothing listens there
    node.m_cb = &list;
    Communication &comm = node.m_comm;
    // Values other than 0, set before the spies exist, make the reset by the first opening visible
    // as one change signal each.
    comm.systemZR4K.setInanlg(2);
    comm.systemZR4K.setOutanlg(4);
    QSignalSpy inChanged(&comm.systemZR4K, &SystemZR4K::inanlgChanged);
    QSignalSpy outChanged(&comm.systemZR4K, &SystemZR4K::outanlgChanged);
    QVERIFY(!comm.pointersWired);

    // open_to_init() is given an entry that is queued, as the list would leave it.
    node.m_device_phase = 1;
    node.open_to_init();

    QVERIFY(comm.pointersWired);
    // A test login is not a full session; open_to_ready() sets this flag further down.
    QVERIFY(!comm.fullSession);
    // The cast gives both sides the same pointer type and yields the address of the node's CommCB
    // part, which need not be that of the node itself.
    QCOMPARE(comm.owner, static_cast<CommCB *>(&node));
    // From here the hub's routes to its own models are checked, and after them the models' way
    // back to the hub's protocol object.
    QCOMPARE(comm.routeProtocol, &comm.mixerProtocol);
    QCOMPARE(comm.routeInput, &comm.inputZR4K);
    QCOMPARE(comm.routeMix, &comm.mixZR4K);
    QCOMPARE(comm.routeOutput, &comm.outputZR4K);
    QCOMPARE(comm.routeSystem, &comm.systemZR4K);
    QCOMPARE(comm.routeGpi, &comm.gpiKZ);
    QCOMPARE(comm.routePreset, &comm.presetKZ);
    QCOMPARE(comm.routeExt, &comm.extZR4K);
    QCOMPARE(comm.inputZR4K.mixerProtocol, &comm.mixerProtocol);
    QCOMPARE(comm.mixZR4K.mixerProtocol, &comm.mixerProtocol);
    QCOMPARE(comm.outputZR4K.mixerProtocol, &comm.mixerProtocol);
    QCOMPARE(comm.systemZR4K.mixerProtocol, &comm.mixerProtocol);
    QCOMPARE(comm.gpiKZ.mixerProtocol, &comm.mixerProtocol);
    QCOMPARE(comm.presetKZ.mixerProtocol, &comm.mixerProtocol);
    QCOMPARE(comm.extZR4K.mixerProtocol, &comm.mixerProtocol);
    // The counts 2 and 4 set above were cleared by the opening.
    QCOMPARE(comm.systemZR4K.getInanlg(), 0);
    QCOMPARE(comm.systemZR4K.getOutanlg(), 0);
    QCOMPARE(inChanged.count(), 1);
    QCOMPARE(outChanged.count(), 1);
    // The socket's transport must work with the engine of this very node.
    QCOMPARE(comm.mixerProtocol.tcpSocket.transport.engine, &node.m_engine);
    // Nothing listens: the refused connection ended the test login.
    QTRY_COMPARE(node.m_device_phase, 0);
    // The failed connection also has to ask for the next test login, or the queue would stand
    // still.
    QVERIFY(list.calls.contains(QStringLiteral("next")));

    // A full read set the counts; the next opening keeps them.
    comm.systemZR4K.setInanlg(4);
    // Setting the count to 4 has itself raised a signal, so the spies are cleared before the
    // second opening.
    inChanged.clear();
    outChanged.clear();
    node.open_to_ready();
    QVERIFY(comm.fullSession);
    // Would be 0 if the second opening had run the first-time setup again.
    QCOMPARE(comm.systemZR4K.getInanlg(), 4);
    QCOMPARE(inChanged.count(), 0);
    QCOMPARE(outChanged.count(), 0);
    QCOMPARE(comm.getNowIp(), QStringLiteral("127.0.0.155"));
}

void TestUdpMachineNode::zombieIsNeverConnected()
{
    // A unit that really listens, so that an attempt to connect would show in its connection
    // count.
    FakeUnit unit(QStringLiteral("127.0.0.156"));
    QVERIFY(unit.listen());
    RecordingList list;
    UdpMachineNode node;
    node.m_ipaddr = unit.address();
    node.m_cb = &list;
    node.m_f_zombie = true;
    node.m_device_phase = 1;

    node.open_to_init();
    // Runs the event loop for a moment; without it a connection started by mistake could go
    // unnoticed.
    QTest::qWait(50);

    // The entry is still queued: it is turned away before its phase changes or its models are
    // wired.
    QCOMPARE(node.m_device_phase, 1);
    QCOMPARE(unit.connections, 0);
    QVERIFY(!node.m_comm.pointersWired);
    QCOMPARE(list.calls, QStringList());
}

void TestUdpMachineNode::closeOfAnOpenLinkReportsTheLogout_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QStringList>("calls");
    // The logout message follows the disconnect message and carries the text given to close().
    QTest::newRow("selected entry") << true
                                    << QStringList { "message KZNOTICE_CB_TCPDISCONNECTED []",
                                           "message KZNOTICE_CB_SELECTED_ONE_LOGOUT [Command "
                                           "Timeout.]" };
    // A listed entry reports the disconnect alone; the text given to close() goes nowhere.
    QTest::newRow("listed entry") << false
                                  << QStringList { "message KZNOTICE_CB_TCPDISCONNECTED []" };
}

// Against a unit that logs in and then keeps quiet.
void TestUdpMachineNode::closeOfAnOpenLinkReportsTheLogout()
{
    QFETCH(bool, selected);
    QFETCH(QStringList, calls);
    FakeUnit unit(QStringLiteral("127.0.0.157"));
    unit.autoReply = false;
    QVERIFY(unit.listen());
    RecordingList list;
    UdpMachineNode node;
    node.m_ipaddr = unit.address();
    node.m_f_selected_one = selected;
    node.m_cb = &list;
    node.m_passwd = QStringLiteral("pw");
    // The two ways of opening start from different phases: a full session from closed, a test
    // login from queued.
    node.m_device_phase = selected ? 0 : 1;

    if (selected)
        node.open_to_ready();
    else
        node.open_to_init();
    // The phase changes within the opening call, before the event loop has had a chance to finish
    // the connection.
    QCOMPARE(node.m_device_phase, selected ? 3 : 2);
    // Waits until the unit has received two lines, so the link is known to be up; closing a link
    // that is down would report nothing.
    QVERIFY(unit.waitForLines(2));
    QCOMPARE(unit.password, QByteArray("pw"));

    node.close(QStringLiteral("Command Timeout."));
    QCOMPARE(node.m_device_phase, 0);
    // No event loop runs after close(), so these messages come from the call itself.
    QCOMPARE(list.calls, calls);

    // Closing again does nothing.
    list.calls.clear();
    // The entry is in phase 0 with its link down, so neither a second disconnect nor the new text
    // may be reported.
    node.close(QStringLiteral("again"));
    QCOMPARE(list.calls, QStringList());
}

// Provides the application object whose event loop the sockets and the waiting checks depend on.
QTEST_MAIN(TestUdpMachineNode)
#include "tst_udpmachinenode.moc"
