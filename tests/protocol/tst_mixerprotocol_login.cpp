/*
 * Runs MixerProtocol against a unit on a loopback address and checks what it sends, signals and
 * reports from the connect to the end of the link. Most tests use ProtocolHarness, whose start
 * opens the connection and whose login also brings the session up; they then deliver reads and
 * look at the unit's lines, the items and the notices. Two tests build the protocol by hand with a
 * manual clock, to reach the demo unit and a port that does not answer. Replies must be held back
 * before a test puts a line in flight, or the line is answered at once.
 */
#include "core/globals.h"
#include "core/rwlog.h"
#include "demo/vtcp2.h"
#include "support/protocolharness.h"

#include <QSignalSpy>
#include <QtTest>

using Notices = QList<QPair<QString, QString>>;

// Login dialogue, identity reads, the exact bytes of a session's start, the
// start-up rendezvous and the connection's error paths.
class TstMixerProtocolLogin : public QObject {
    Q_OBJECT
private slots:
    // Lets the socket error type be carried by queued connections and signal spies.
    void initTestCase() { qRegisterMetaType<QAbstractSocket::SocketError>(); }
    // Runs before each test and each data row. Set and get commands are dropped while the flag is
    // false, and commandsBeforeTheRendezvousAreDropped leaves it so.
    void init() { f_qml_loaded = true; }

    void loginReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("passwordFailed");
        QTest::addColumn<int>("anotherUser");
        QTest::addColumn<bool>("awaiting");
        QTest::addColumn<int>("passwordWrites");
        QTest::addColumn<QByteArray>("firstCommand"); // "" when none follows

        QTest::newRow("success starts the identity reads")
            << QByteArray("Login Successful\r\n") << 0 << 0 << true << 1
            << QByteArray("GET DEVICE/NAME CID:1111");
        // Unlike the refusals below, this text is matched with its case. In small letters it is no
        // verdict, so the login goes on waiting and no read starts.
        QTest::newRow("success text needs its capitals")
            << QByteArray("login successful\r\n") << 0 << 0 << true << 1 << QByteArray();
        QTest::newRow("failure") << QByteArray("Login Failed\r\n") << 1 << 0 << false << 1
                                 << QByteArray();
        QTest::newRow("failure in any case")
            << QByteArray("lOGIN fAILED\r\n") << 1 << 0 << false << 1 << QByteArray();
        QTest::newRow("another user") << QByteArray("Another User Already Connected\r\n") << 0 << 1
                                      << false << 1 << QByteArray();
        QTest::newRow("another user in any case")
            << QByteArray("ANOTHER USER ALREADY CONNECTED\r\n") << 0 << 1 << false << 1
            << QByteArray();
        QTest::newRow("bare NG refuses, still awaiting")
            << QByteArray("NG \r\n") << 1 << 0 << true << 1 << QByteArray();
        QTest::newRow("second prompt sends the password again")
            << QByteArray("Enter Password\r\n") << 0 << 0 << true << 2 << QByteArray();
        QTest::newRow("old prompt wording")
            << QByteArray("Entry Password\r\n") << 0 << 0 << true << 2 << QByteArray();
        QTest::newRow("prompt text needs its capitals")
            << QByteArray("enter password\r\n") << 0 << 0 << true << 1 << QByteArray();
    }
    void loginReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, passwordFailed);
        QFETCH(int, anotherUser);
        QFETCH(bool, awaiting);
        QFETCH(int, passwordWrites);
        QFETCH(QByteArray, firstCommand);

        ProtocolHarness h(QStringLiteral("127.0.0.10"));
        h.unit.loginReply = reply;
        // Leaves the first identity read unanswered, so a successful login is still seen awaiting
        // a reply.
        h.unit.autoReply = false;
        QSignalSpy failed(&h.proto, &MixerProtocol::passwordFailed);
        QSignalSpy another(&h.proto, &MixerProtocol::anotherUserAlreadyConnected);
        QVERIFY(h.start());
        // The two lines are the opening line and the password; the two reads are the prompt and
        // the reply under test.
        QVERIFY(h.unit.waitForLines(2));
        QVERIFY(h.waitForReads(2));
        // Gives a surplus signal or a second password time to show up, as most rows expect a count
        // of zero or one.
        QTest::qWait(30);

        QCOMPARE(failed.count(), passwordFailed);
        QCOMPARE(another.count(), anotherUser);
        QCOMPARE(h.proto.awaitingReply, awaiting);
        QCOMPARE(h.unit.received().count("secret\r\n"), passwordWrites);
        const QList<QByteArray> commands = h.unit.commandLines();
        // commandLines leaves out the opening line and the first password, so only a repeated
        // password is found there: two writes give one.
        if (firstCommand.isEmpty())
            QCOMPARE(commands.count(QByteArray("secret")), passwordWrites - 1);
        else
            QCOMPARE(commands.value(0), firstCommand);
        // Login texts are consumed by the dialogue and are not passed on as items.
        QVERIFY(h.items.isEmpty());
        // A refused login leaves the link open for the hub to decide.
        QCOMPARE(h.proto.tcpSocket.transport.state(), QAbstractSocket::ConnectedState);
    }

    // Once logged in, a login text is answered as ever (a prompt with the
    // password, a refusal with its signal), and the session carries on: the
    // replies behind it are read, and nothing is awaited that was not before.
    void loginTextsOnceLoggedIn_data()
    {
        QTest::addColumn<Delivery>("delivery");
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<int>("passwordWrites");
        QTest::addColumn<int>("passwordFailed");
        QTest::addColumn<int>("anotherUser");
        QTest::addColumn<QStringList>("items");
        // The values begin with the reads, the second column. The delivery column comes first and
        // so has to be filled by addRows before it calls this.
        auto row = [](const char *name, const QList<QByteArray> &reads, int passwordWrites,
                       int passwordFailed, int anotherUser, const QStringList &items) {
            ProtocolHarness::addRows(name, reads.size(), [&](QTestData &r) {
                r << reads << passwordWrites << passwordFailed << anotherUser << items;
            });
        };
        row("prompt, then a notice", { "Enter Password\r\n", "NOTIFY ANLGIN/1/MUTE:ON\r\n" }, 1, 0,
            0, { "ANLGIN/1/MUTE:ON" });
        row("old prompt wording, then a notice", { "Entry Password\r\nNOTIFY A:1\r\n" }, 1, 0, 0,
            { "A:1" });
        row("refusal, then a notice", { "Login Failed\r\nNOTIFY A:1\r\n" }, 0, 1, 0, { "A:1" });
        row("another user, then a notice", { "Another User Already Connected\r\nNOTIFY A:1\r\n" },
            0, 0, 1, { "A:1" });
    }
    void loginTextsOnceLoggedIn()
    {
        QFETCH(Delivery, delivery);
        QFETCH(QList<QByteArray>, reads);
        QFETCH(int, passwordWrites);
        QFETCH(int, passwordFailed);
        QFETCH(int, anotherUser);
        QFETCH(QStringList, items);
        ProtocolHarness h(QStringLiteral("127.0.0.10"));
        QVERIFY(h.login());
        // The login's own replies have left items behind, which would spoil the exact comparison
        // below.
        h.items.clear();
        QSignalSpy failed(&h.proto, &MixerProtocol::passwordFailed);
        QSignalSpy another(&h.proto, &MixerProtocol::anotherUserAlreadyConnected);
        // The unit's line list already holds the login, so the password writes are counted from
        // here.
        const int before = h.unit.lines.size();
        QVERIFY(h.deliver(reads, delivery));
        QTRY_COMPARE(h.items, items);
        QTRY_COMPARE(h.unit.lines.size(), before + passwordWrites);
        // The login's password is not among the command lines, so here the count is the full
        // number of writes and not one less as in loginReplies.
        QCOMPARE(h.unit.commandLines().count("secret"), passwordWrites);
        QCOMPARE(failed.count(), passwordFailed);
        QCOMPARE(another.count(), anotherUser);
        // Nothing was in flight, so nothing is awaited: the clock is still.
        QVERIFY(!h.proto.tcpSocket.waiting);
        QVERIFY(!h.proto.awaitingReply);

        // The queue goes on as before.
        h.proto.setGetCommand(QStringLiteral(" NETWORK/MAC"));
        QTRY_VERIFY(h.items.contains(QLatin1String("NETWORK/MAC")));
        // Cut to one item past the expected ones, because the reply may bring more behind the MAC
        // item, such as its CID.
        QCOMPARE(h.items.mid(0, items.size() + 1), items + QStringList { "NETWORK/MAC" });
        QCOMPARE(h.proto.tcpSocket.transport.state(), QAbstractSocket::ConnectedState);
    }

    // An error reply with items ends the connection during the login as at
    // any other time; only a bare NG is a verdict on the password.
    void errorReplyDuringTheLogin_data()
    {
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("verdict");
        // The refusal comes before any prompt was seen, and still counts as an error and not as a
        // wrong password.
        QTest::newRow("instead of the prompt") << QByteArray("NG DEVICE/NAME\r\n") << QByteArray();
        QTest::newRow("instead of the verdict")
            << QByteArray("Enter Password\r\n") << QByteArray("NG X:1\r\n");
    }
    void errorReplyDuringTheLogin()
    {
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, verdict);
        ProtocolHarness h(QStringLiteral("127.0.0.10"));
        h.unit.prompt = prompt;
        h.unit.loginReply = verdict;
        QSignalSpy failed(&h.proto, &MixerProtocol::passwordFailed);
        QVERIFY(h.start());
        // The error ends the link once: passwordFailed stays silent, and the error notice comes
        // before the one for the disconnect.
        QTRY_COMPARE(h.errorsFromTcp, 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(h.notices.codes(),
            (QStringList { "KZNOTICE_CB_TCPERROR", "KZNOTICE_CB_TCPDISCONNECTED" }));
        QVERIFY(!h.proto.tcpSocket.waiting);
    }

    // During the login the rest of a read behind the prompt is dropped: the notice gives no item
    // and leaves nothing in incoming. Once logged in, the same read is worked through to its end,
    // as loginTextsOnceLoggedIn shows.
    void promptWithMoreTextSendsOnlyThePassword()
    {
        ProtocolHarness h(QStringLiteral("127.0.0.10"));
        h.unit.prompt = "Enter Password\r\nNOTIFY A:1\r\n";
        h.unit.loginReply.clear();
        QVERIFY(h.start());
        QVERIFY(h.unit.waitForLines(2));
        QTest::qWait(30);
        QCOMPARE(h.unit.received(), QByteArray("\r\nsecret\r\n"));
        QVERIFY(h.items.isEmpty());
        QVERIFY(h.proto.incoming.isEmpty());
    }

    // The whole start of a session as the unit sees it: opening line,
    // password, the seven identity reads one at a time, then a burst of
    // setter calls made while a line is in flight.
    void exactBytesOfLoginAndBurst()
    {
        ProtocolHarness h(QStringLiteral("127.0.0.10"), false); // real clock: real pauses
        QVERIFY(h.login(QStringLiteral("pa ss")));

        // Keeps the next line unanswered, so the calls that follow have to queue behind it.
        h.unit.autoReply = false;
        h.proto.setSetCommand(QStringLiteral(" ANLGIN/1/GAIN:10"));
        // The burst comes once that line has left after its pause.
        QVERIFY(h.unit.waitForLines(10));
        // This value is never sent. The later call for the same path replaces it, and the new
        // value goes out behind the MUTE item, not in the old place.
        h.proto.setSetCommand(QStringLiteral(" ANLGIN/1/GAIN:11"));
        h.proto.setSetCommand(QStringLiteral(" ANLGIN/2/MUTE:ON "));
        // Queued between two SETs but sent after them: the SET items are joined into one line, and
        // the GET follows in its own.
        h.proto.setGetCommand(QStringLiteral(" DEVICE/NAME"));
        h.proto.setSetCommand(QStringLiteral(" ANLGIN/1/GAIN:12"));
        h.proto.setSetCommand(QStringLiteral(" ANLGIN/1/NAME:\"Vocal mic\""));
        QVERIFY(h.unit.waitForLines(10));
        // Switched on before the answer is sent, so that the two lines it releases are answered in
        // their turn.
        h.unit.autoReply = true;
        h.unit.send("OK SET ANLGIN/1/GAIN:10 CID:7777\r\n");
        QVERIFY(h.unit.waitForLines(12));
        // Time for a surplus line to arrive, which would break the comparison of all bytes
        // received.
        QTest::qWait(80);

        // The numbers run from 1111 to 8888 and then start again at 1111. The INITED line uses
        // none: 6666 is followed by 7777.
        const QByteArray expected = "\r\n"
                                    "pa ss\r\n"
                                    "GET DEVICE/NAME CID:1111\r\n"
                                    "GET DEVICE/VER/SYSTEM CID:2222\r\n"
                                    "GET DEVICE/MODELNAME CID:3333\r\n"
                                    "GET NETWORK/MAC CID:4444\r\n"
                                    "GET DEVICE/VER/SYSTEM CID:5555\r\n"
                                    "GET DEVICE/SERIAL CID:6666\r\n"
                                    "GET CID:INITED\r\n"
                                    "SET ANLGIN/1/GAIN:10 CID:7777\r\n"
                                    "SET ANLGIN/2/MUTE:ON ANLGIN/1/GAIN:12 ANLGIN/1/NAME:\"Vocal "
                                    "mic\"  CID:8888\r\n"
                                    "GET DEVICE/NAME CID:1111\r\n";
        QCOMPARE(h.unit.received(), expected);

        // Each identity read left only after the previous one was answered,
        // and not sooner than the pause allows.
        const QList<FakeUnit::Line> &lines = h.unit.lines;
        for (int i = 3; i < 9; ++i) {
            const qint64 answeredAt = h.unit.sentAtMs.at(i - 1); // prompt, login, then replies
            QVERIFY2(lines.at(i).atMs >= answeredAt + 25,
                qPrintable(QStringLiteral("line %1 came %2 ms after its predecessor's reply")
                               .arg(i)
                               .arg(lines.at(i).atMs - answeredAt)));
        }
        // The reply to the last GET is the newest, and its CID is delivered as an item behind the
        // name.
        QCOMPARE(h.items.mid(h.items.size() - 2),
            (QStringList { QStringLiteral("DEVICE/NAME"), QStringLiteral("CID:1111") }));

        // The password never reaches the log.
        RWLog *log = RWLog::getInstance();
        log->logToUI(false);
        QVERIFY(!log->logStr.contains(QLatin1String("pa ss")));
        // Shows that the session's lines did reach the log, so the missing password is not just
        // the result of an empty log.
        QVERIFY(log->logStr.contains(QLatin1String("GET DEVICE/SERIAL")));
    }

    void commandsBeforeTheRendezvousAreDropped()
    {
        f_qml_loaded = false;
        ProtocolHarness h(QStringLiteral("127.0.0.10"));
        // Set again after the harness is built, so the flag is down when the session starts
        // whatever its construction does.
        f_qml_loaded = false;
        QVERIFY(h.start());
        QVERIFY(h.unit.waitForLines(2));
        QVERIFY(h.waitForReads(2));
        h.proto.setSetCommand(QStringLiteral(" ANLGIN/1/GAIN:1"));
        h.proto.setGetCommand(QStringLiteral(" DEVICE/NAME"));
        // Both commands are dropped and not queued for later.
        QVERIFY(h.proto.sendQueue.isEmpty());
        // Meter requests and keep-alives are not held back.
        h.proto.setMeterCommand(10000, 100);
        h.proto.sendHeartBeat();
        // Four lines are the opening line, the password, the meter request and the keep-alive. The
        // dropped commands used up no number, so these two get 1111 and 2222, and no identity read
        // is among them.
        QVERIFY(h.unit.waitForLines(4));
        QCOMPARE(h.unit.commandLines(),
            (QList<QByteArray> {
                "SET METER/TOTAL:10000 METER/INTERVAL:100 CID:1111", "GET DEVICE/NAME CID:2222" }));
    }

    void errorPaths_data()
    {
        QTest::addColumn<Delivery>("delivery");
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<bool>("thenClose"); // the unit closes the link after the reads
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("expected");
        const QStringList codes { QStringLiteral("KZNOTICE_CB_TCPERROR"),
            QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED") };
        const QStringList none;
        // The notices are the same in each row, whichever way the link ends, so the rows differ
        // only in their reads, the close and the items.
        auto row = [&codes](const char *name, const QList<QByteArray> &reads, bool thenClose,
                       const QStringList &items) {
            ProtocolHarness::addRows(name, reads.size(),
                [&](QTestData &r) { r << reads << thenClose << items << codes; });
        };
        row("NG line", { "NG DEVICE/NAME CID:1\r\n" }, false, none);
        // Once logged in, a bare NG is no verdict on the password.
        row("bare NG in a session", { "NG \r\n" }, false, none);
        // The first read is no line yet. It must raise no error, although it already begins like a
        // refusal.
        row("bare NG cut before its line end", { "NG", " \r\n" }, false, none);
        row("NG behind another line", { "NOTIFY A:1\r\nNG \r\n" }, false, { "A:1" });
        // No line end follows, so the link must end on the length alone and not wait for the line
        // to finish.
        row("endless line", { QByteArray(MixerProtocol::kMaxPartialLine + 10, 'x') }, false, none);
        // However it arrives, a line longer than the limit ends the link.
        const QByteArray tooLong(MixerProtocol::kMaxPartialLine + 1, 'x');
        row("line longer than the limit", { tooLong + "\r\n" }, false, none);
        row("line longer than the limit, a notice behind it", { tooLong + "\r\nNOTIFY A:1\r\n" },
            false, none);
        // Once the link has ended, nothing behind the reply that ended it is read.
        row("lines behind an NG", { "NG X:1\r\nNOTIFY A:1\r\nOK GET B:2\r\n" }, false, none);
        // The item before the NG still arrives, while the notice cut across the two reads is lost
        // with the link.
        row("lines behind an NG, one cut", { "NOTIFY A:1\r\nNG X:1\r\nNOTIFY B:", "2\r\n" }, false,
            { "A:1" });
        // The bytes carried over go with the link.
        row("link closed inside a line", { "NOTIFY A:1\r\nNOTIFY B:" }, true, { "A:1" });
    }
    void errorPaths()
    {
        QFETCH(Delivery, delivery);
        QFETCH(QList<QByteArray>, reads);
        QFETCH(bool, thenClose);
        QFETCH(QStringList, items);
        QFETCH(QStringList, expected);
        ProtocolHarness h(QStringLiteral("127.0.0.10"));
        QVERIFY(h.login());
        h.notices.notices.clear();
        h.items.clear();
        QSignalSpy failed(&h.proto, &MixerProtocol::passwordFailed);
        h.unit.autoReply = false; // the reads below are the only answer
        // Puts a line in flight, so the check below shows that the error also ends the wait for
        // its reply.
        h.proto.setGetCommand(QStringLiteral(" DEVICE/NAME"));
        // Feeds all but the last read one at a time, to look at the state in between. For "NG" and
        // " \r\n" the error count must still be zero after the first read.
        if (delivery == Delivery::AsGiven) {
            for (const QByteArray &read : reads.mid(0, reads.size() - 1)) {
                QVERIFY(h.deliver({ read }, delivery));
                if (!read.contains('\n'))
                    QCOMPARE(h.errorsFromTcp, 0); // not a line yet
            }
            // Only the last read is left for the common delivery below.
            reads = reads.mid(reads.size() - 1);
        }
        QVERIFY(h.deliver(reads, delivery));
        if (thenClose)
            h.unit.closeClient();
        // Exactly one error, even where the unit closes the link itself.
        QTRY_COMPARE(h.errorsFromTcp, 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(h.notices.codes(), expected);
        QCOMPARE(h.items, items);
        QVERIFY(!h.proto.awaitingReply);
        QVERIFY(h.proto.incoming.isEmpty());
        // The protocol gives up the link on its own side too; in most rows the unit never closed
        // it.
        QCOMPARE(h.proto.tcpSocket.transport.state(), QAbstractSocket::UnconnectedState);
    }

    // The answer clock as the protocol sees it: a change notice is no answer,
    // so the line is resent and then times out; an answer that shares its
    // read with a notice does stop the clock.
    void unansweredLine_data()
    {
        QTest::addColumn<QByteArray>("duringWait");
        // Copies counts how often the unit sees the line: 2 is the first sending and one resend.
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("timesOut");
        QTest::newRow("nothing arrives") << QByteArray() << 2 << true;
        QTest::newRow("only a change notice") << QByteArray("NOTIFY A:1\r\n") << 2 << true;
        QTest::newRow("only a meter report") << QByteArray("METER A:1\r\n") << 2 << true;
        // The answer carries 7777, the number of the line in flight, as the login used 1111 to
        // 6666.
        QTest::newRow("notice and answer in one read")
            << QByteArray("NOTIFY A:1\r\nOK GET DEVICE/NAME CID:7777\r\n") << 1 << false;
        QTest::newRow("plain answer")
            << QByteArray("OK GET DEVICE/NAME CID:7777\r\n") << 1 << false;
    }
    void unansweredLine()
    {
        QFETCH(QByteArray, duringWait);
        QFETCH(int, copies);
        QFETCH(bool, timesOut);
        ProtocolHarness h(QStringLiteral("127.0.0.10"));
        QVERIFY(h.login());
        h.notices.notices.clear();
        QVERIFY(h.putLineInFlight());
        for (int tick = 1; tick <= 40; ++tick) {
            // The reply comes on the fifth tick, while only one copy has been sent; a clock that
            // did not stop would add a second copy during the ticks left.
            if (tick == 5 && !duringWait.isEmpty())
                QVERIFY(h.sendAndWait(duringWait));
            h.clock.nextTick(1111);
            // Pushes a resent line out now; otherwise it could sit in the socket's buffer until
            // the event loop runs.
            h.proto.tcpSocket.transport.socket.flush();
        }
        // Real time, so the unit can read what the socket sent before its lines are counted.
        QTest::qWait(50);
        const QByteArray line = "GET DEVICE/NAME CID:7777";
        QCOMPARE(h.unit.commandLines().count(line), copies);
        // A time-out is reported first as itself, then as an error with the text TIMEOUT, and then
        // as a disconnect.
        const Notices timeout { { QStringLiteral("KZNOTICE_CB_TCPTIMEOUT"), QString() },
            { QStringLiteral("KZNOTICE_CB_TCPERROR"), QStringLiteral("TIMEOUT") },
            { QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED"), QString() } };
        QCOMPARE(h.notices.notices, timesOut ? timeout : Notices {});
        QCOMPARE(h.errorsFromTcp, timesOut ? 1 : 0);
    }

    // A demo unit refuses a wrong password and drops the link about a second
    // later; the hub hears of the close twice, around the error.
    void refusedDemoLoginEndsTheLink()
    {
        VTcp2 unit;
        ManualClock clock;
        NoticeRecorder notices;
        MixerProtocol proto;
        proto.setClock(&clock);
        proto.callback = &notices;
        proto.tcpSocket.transport.engine = &unit;
        QSignalSpy failed(&proto, &MixerProtocol::passwordFailed);
        proto.connectToServer(QStringLiteral("127.0.0.5:54726"), QStringLiteral("wrong"), false);
        // The address is kept without its port.
        QCOMPARE(proto.unitAddress, QStringLiteral("127.0.0.5"));
        // After 300 ms the password has been refused, but the link is still up and no notice has
        // come.
        for (int tick = 0; tick < 3; ++tick)
            clock.advance(100);
        QCOMPARE(failed.count(), 1);
        QVERIFY(notices.notices.isEmpty());
        // Brings the clock to 1500 ms, past the moment at which the unit drops the link.
        for (int tick = 0; tick < 12; ++tick)
            clock.advance(100);
        QCOMPARE(notices.codes(),
            (QStringList { "KZNOTICE_CB_TCPDISCONNECTED", "KZNOTICE_CB_TCPERROR",
                "KZNOTICE_CB_TCPDISCONNECTED" }));
        QCOMPARE(proto.tcpSocket.transport.state(), QAbstractSocket::UnconnectedState);
    }

    // A unit whose port drops every SYN: connectToServer returns while the
    // connect is pending, so what else waits on the event loop runs, and the
    // time-out comes on the clock at 2754 ms with the notices of a time-out.
    void unansweredConnectDoesNotHoldUpTheEventLoop()
    {
        FakeUnit port(QStringLiteral("127.0.0.205"));
        QVERIFY(port.listenUnanswered());
        ManualClock clock;
        NoticeRecorder notices;
        MixerProtocol proto;
        proto.setClock(&clock);
        proto.callback = &notices;
        int errorsFromTcp = 0;
        connect(&proto, &MixerProtocol::errorFromTCP, this, [&] { ++errorsFromTcp; });

        // Both start with values the test does not expect, so a posted call that never ran would
        // fail the comparison.
        QAbstractSocket::SocketState stateWhenPosted = QAbstractSocket::UnconnectedState;
        int noticesWhenPosted = -1;
        // The queued call below captures locals by reference. It belongs to this object, which is
        // destroyed before them and takes a call still pending with it.
        QObject context;
        // Posted before the connect starts, so it can only run once control is back in the event
        // loop. Had connectToServer waited for the outcome, the call would find the notices of the
        // time-out and no connect under way.
        QMetaObject::invokeMethod(
            &context,
            [&] {
                stateWhenPosted = proto.tcpSocket.transport.state();
                noticesWhenPosted = notices.notices.size();
            },
            Qt::QueuedConnection);
        proto.connectToServer(port.target(), QStringLiteral("secret"), false);
        QCOMPARE(proto.unitAddress, port.address());
        QCoreApplication::processEvents();
        QCOMPARE(stateWhenPosted, QAbstractSocket::ConnectingState);
        QCOMPARE(noticesWhenPosted, 0);

        // One millisecond short of the time-out: nothing may have been reported yet.
        clock.advance(2753);
        QCOMPARE(notices.notices, Notices {});
        clock.advance(1);
        const Notices timeout { { QStringLiteral("KZNOTICE_CB_TCPTIMEOUT"), QString() },
            { QStringLiteral("KZNOTICE_CB_TCPERROR"), QStringLiteral("TIMEOUT") },
            { QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED"), QString() } };
        QCOMPARE(notices.notices, timeout);
        QCOMPARE(errorsFromTcp, 1);
        QCOMPARE(proto.tcpSocket.transport.error(), QAbstractSocket::SocketTimeoutError);
        QVERIFY(!proto.awaitingReply);

        // Another minute on the clock and some real time bring no second report, so the time-out
        // is final and its notices come once.
        clock.advance(60000);
        QTest::qWait(50);
        QCOMPARE(notices.notices, timeout);
        QCOMPARE(errorsFromTcp, 1);
    }

    void reconnectStartsClean()
    {
        ProtocolHarness h(QStringLiteral("127.0.0.10"));
        QVERIFY(h.login());
        QVERIFY(h.putLineInFlight());
        // Waits in the queue behind the line in flight, so the disconnect has something to clear.
        h.proto.setGetCommand(QStringLiteral(" NETWORK/MAC"));
        QVERIFY(h.sendAndWait("NOTIFY A:")); // leaves an unterminated tail
        // Set by hand to a value other than 0, so the check after the connect shows that it is
        // reset.
        h.proto.transferState = 2;
        h.proto.disconnectFromServer();
        QVERIFY(h.proto.sendQueue.isEmpty());
        QVERIFY(h.proto.unitAddress.isEmpty());
        QVERIFY(!h.proto.awaitingReply);

        // The reads of the second login need their answers again.
        h.unit.autoReply = true;
        h.proto.connectToServer(h.unit.target(), QStringLiteral("secret"), false);
        // Checked straight after the call, before the event loop has run: the tail "NOTIFY A:"
        // must be gone before new bytes arrive, or it would be joined to the first line of the new
        // session.
        QVERIFY(h.proto.incoming.isEmpty());
        QCOMPARE(h.proto.transferState, 0);
        QCOMPARE(h.proto.unitAddress, h.unit.address());
        QTRY_COMPARE(h.unit.connections, 2);
        QTRY_VERIFY(h.unit.commandLines().contains("GET CID:INITED"));
    }
};

QTEST_GUILESS_MAIN(TstMixerProtocolLogin)
#include "tst_mixerprotocol_login.moc"
