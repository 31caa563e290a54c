#include "core/globals.h"
#include "support/protocolharness.h"

#include <QtTest>

using Chunks = QList<QByteArray>;

// The receive path: line framing across reads, dispatch by reply kind, the
// tags that raise user messages, and which replies answer the line in
// flight.
class TstMixerProtocolReceive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<QAbstractSocket::SocketError>(); }
    void init() { f_qml_loaded = true; }

    void dispatch_data()
    {
        QTest::addColumn<Delivery>("delivery");
        QTest::addColumn<Chunks>("chunks"); // each arrives as its own read when given as read
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("meters");
        QTest::addColumn<QStringList>("messages"); // data of KZNOTICE_CB_UIMESSAGE
        QTest::addColumn<bool>("completes");
        auto row = [](const char *name, const Chunks &chunks, const QStringList &items,
                       const QStringList &meters, const QStringList &messages, bool completes) {
            ProtocolHarness::addRows(name, chunks.size(),
                [&](QTestData &r) { r << chunks << items << meters << messages << completes; });
        };

        const QStringList none;
        row("change notice", Chunks { "NOTIFY ANLGOUT/1/FADER:-10\r\n" },
            QStringList { "ANLGOUT/1/FADER:-10" }, none, none, false);
        row("read reply, quoted value keeps case and blanks",
            Chunks { "OK GET ANLGIN/1/NAME:\"Vocal mic\" led/bright:3 CID:5\r\n" },
            QStringList { "ANLGIN/1/NAME:\"Vocal mic\"", "LED/BRIGHT:3", "CID:5" }, none, none,
            true);
        row("set reply passes only its tags", Chunks { "OK SET ANLGIN/1/GAIN:3 CID:9\r\n" },
            QStringList { "CID:9" }, none, none, true);
        row("OK of no known command answers nothing", Chunks { "OK FOO A:1 CID:2\r\n" }, none, none,
            none, false);
        row("line split across reads", Chunks { "OK GET A:", "1 B:2\r\n" },
            QStringList { "A:1", "B:2" }, none, none, true);
        row("carried line ended by a bare CR LF", Chunks { "OK GET A:1", "\r\n" },
            QStringList { "A:1" }, none, none, true);
        row("CR and LF in separate reads", Chunks { "NOTIFY A:1\r", "\nOK GET B:2\r\n" },
            QStringList { "A:1", "B:2" }, none, none, true);
        row("notice and answer in one read, in line order",
            Chunks { "NOTIFY A:1\r\nOK SET CID:7\r\n" }, QStringList { "A:1", "CID:7" }, none, none,
            true);
        row("UTF-8 character split between reads",
            Chunks { "NOTIFY ANLGIN/1/NAME:\"Caf\xC3", "\xA9\"\r\n" },
            QStringList { QString::fromUtf8("ANLGIN/1/NAME:\"Caf\xC3\xA9\"") }, none, none, false);
        row("meter report ends with an empty item",
            Chunks { "METER ANLGOUT/1:7FFFFFFF ANLGOUT/2:0 MIX/1:10\r\n" }, none,
            QStringList { "ANLGOUT/1:7FFFFFFF", "ANLGOUT/2:0", "MIX/1:10", "" }, none, false);
        row("unrecognised reply answers and passes its tags", Chunks { "HELLO X:1 CID:3\r\n" },
            QStringList { "CID:3" }, none, none, true);
        row("one-line read raises the line as a message",
            Chunks { "OK GET DEVICE/NAME:\"KZ-7P\" CID:ONELINEGET\r\n" },
            QStringList { "DEVICE/NAME:\"KZ-7P\"", "CID:ONELINEGET" }, none,
            QStringList { "OK GET DEVICE/NAME:\"KZ-7P\" " }, true);
        row("end of a command file", Chunks { "OK GET CID:NAGASHIKOMI\r\n" },
            QStringList { "CID:NAGASHIKOMI" }, none, QStringList { "Done." }, true);
        row("failed preset save queues its message", Chunks { "OK SET PRESET/SAVE:ERR CID:12\r\n" },
            QStringList { "CID:12" }, none, QStringList { "ERROR... PRESET/SAVE" }, true);
        row("line of blanks", Chunks { "   \r\n" }, none, none, none, false);
        row("bytes after a NUL are ignored",
            Chunks { QByteArray("OK GET A:1\r\n\0NOTIFY B:2\r\n", 25) }, QStringList { "A:1" },
            none, none, true);
        row("a bare LF ends a line", Chunks { "NOTIFY A:1\nNOTIFY B:2\r\n" },
            QStringList { "A:1", "B:2" }, none, none, false);
        // The limit of a line is its own length, however it arrives.
        row("line of the longest length",
            { "OK GET A:" + QByteArray(MixerProtocol::kMaxPartialLine - 9, 'x') + "\r\n" },
            { "A:" + QString(MixerProtocol::kMaxPartialLine - 9, QLatin1Char('X')) }, none, none,
            true);
    }
    void dispatch()
    {
        QFETCH(Delivery, delivery);
        QFETCH(Chunks, chunks);
        QFETCH(QStringList, items);
        QFETCH(QStringList, meters);
        QFETCH(QStringList, messages);
        QFETCH(bool, completes);

        ProtocolHarness h(QStringLiteral("127.0.0.11"));
        QVERIFY(h.login());
        h.items.clear();
        h.notices.notices.clear();
        QVERIFY(h.putLineInFlight(QStringLiteral(" DEVICE/NAME")));
        h.unit.autoReply = true;
        h.proto.setGetCommand(QStringLiteral(" NETWORK/MAC")); // waits behind the line in flight
        const int linesBefore = h.unit.lines.size();

        QVERIFY(h.deliver(chunks, delivery));

        // The next queued line leaves exactly when the line in flight was answered.
        QCOMPARE(h.unit.waitForLines(linesBefore + 1, completes ? 3000 : 150), completes);
        if (completes)
            QCOMPARE(h.unit.lines.at(linesBefore).text, QByteArray("GET NETWORK/MAC CID:8888"));
        else
            QVERIFY(h.proto.awaitingReply);

        if (completes) // then comes the fake unit's echo of the next line
            QTRY_COMPARE(h.items, (items + QStringList { "NETWORK/MAC", "CID:8888" }));
        else
            QCOMPARE(h.items, items);
        QCOMPARE(h.meters, meters);
        QStringList shown;
        for (const auto &n : h.notices.notices) {
            if (n.first == QLatin1String("KZNOTICE_CB_UIMESSAGE"))
                shown.append(n.second);
        }
        QCOMPARE(shown, messages);
    }

    // A reply whose LF has not come yet answers nothing: the next line waits
    // for it, and its pause counts from that last byte.
    void lineEndsOnlyWithItsLf_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("rest");
        QTest::newRow("read ends in CR")
            << QByteArray("OK GET DEVICE/NAME CID:1111\r") << QByteArray("\n");
        QTest::newRow("read ends inside the line")
            << QByteArray("OK GET DEVICE/NA") << QByteArray("ME CID:1111\r\n");
        QTest::newRow("notice whole, answer cut in CR LF")
            << QByteArray("NOTIFY A:1\r\nOK GET DEVICE/NAME CID:1111\r") << QByteArray("\n");
    }
    void lineEndsOnlyWithItsLf()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, rest);
        ProtocolHarness h(QStringLiteral("127.0.0.11"));
        QVERIFY(h.login());
        QVERIFY(h.putLineInFlight(QStringLiteral(" DEVICE/NAME")));
        h.proto.setGetCommand(QStringLiteral(" NETWORK/MAC"));
        const int before = h.unit.lines.size();
        QVERIFY(h.sendAndWait(first));
        QVERIFY(h.proto.awaitingReply);
        QVERIFY(h.proto.tcpSocket.waiting);
        QVERIFY(!h.unit.waitForLines(before + 1, 100));

        h.clock.advance(20); // the rest comes 20 ms later
        h.clock.singleShots.clear();
        QVERIFY(h.sendAndWait(rest));
        QVERIFY(h.unit.waitForLines(before + 1));
        QCOMPARE(h.unit.lines.at(before).text, QByteArray("GET NETWORK/MAC CID:8888"));
        QCOMPARE(h.clock.singleShots, QList<int> { 32 }); // 0 ms since the last byte
    }

    // Only replies that are no change notice or meter report stop the answer
    // clock at once; the line in flight is still completed by its answer.
    void answerClockStopsOnAnAnswer_data()
    {
        QTest::addColumn<Delivery>("delivery");
        QTest::addColumn<bool>("exportStart"); // awaited instead of a line in flight
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<bool>("stillWaiting");
        auto row
            = [](const char *name, bool exportStart, const QByteArray &read, bool stillWaiting) {
                  ProtocolHarness::addRows(
                      name, 1, [&](QTestData &r) { r << exportStart << read << stillWaiting; });
              };
        row("notice only", false, "NOTIFY A:1\r\n", true);
        row("meter only", false, "METER A:1\r\n", true);
        row("answer", false, "OK GET A:1\r\n", false);
        row("answer behind a notice", false, "NOTIFY A:1\r\nOK GET A:1\r\n", false);
        // It answers nothing, so the line in flight is still awaited.
        row("OK of no known command", false, "OK FOO\r\n", true);
        // A transfer awaits its replies whatever else comes.
        row("answer while an export start is awaited", true, "OK GET A:1\r\n", true);
        // Once logged in, a login text leaves the clock as it was.
        row("password prompt once logged in", false, "Enter Password\r\n", true);
        row("refusal once logged in", false, "Login Failed\r\nNOTIFY A:1\r\n", true);
        row("another user once logged in", false, "Another User Already Connected\r\n", true);
        row("success text once logged in", false, "Login Successful\r\n", true);
        row("refusal and success while an export start is awaited", true,
            "Login Failed\r\nLogin Successful\r\n", true);
    }
    void answerClockStopsOnAnAnswer()
    {
        QFETCH(Delivery, delivery);
        QFETCH(bool, exportStart);
        QFETCH(QByteArray, read);
        QFETCH(bool, stillWaiting);
        ProtocolHarness h(QStringLiteral("127.0.0.11"));
        QVERIFY(h.login());
        if (exportStart) {
            h.unit.autoReply = false;
            const int before = h.unit.lines.size();
            h.proto.export_ready(1, QStringLiteral("never.plvpreset"));
            QVERIFY(h.unit.waitForLines(before + 1));
        } else {
            QVERIFY(h.putLineInFlight());
        }
        QVERIFY(h.proto.tcpSocket.waiting);
        const QByteArray awaited = h.proto.tcpSocket.lastSent;
        QVERIFY(h.deliver({ read }, delivery));
        QCOMPARE(h.proto.tcpSocket.waiting, stillWaiting);
        if (stillWaiting) // the line that a resend would repeat
            QCOMPARE(h.proto.tcpSocket.lastSent, awaited);
    }

    // A line that a reply's receiver queues while the read is under way is
    // written at once when nothing is in flight; only a reply behind it in
    // the read can answer it, wherever the read was cut.
    // A line that a reply queues goes out only once its pause has passed,
    // after the read: no reply of that read, before or behind the one that
    // queued it, is taken for its answer, however the read was cut.
    void lineQueuedDuringAReadAwaitsItsOwnAnswer_data()
    {
        QTest::addColumn<Delivery>("delivery");
        QTest::addColumn<QByteArray>("read");
        auto row = [](const char *name, const QByteArray &read) {
            ProtocolHarness::addRows(name, 1, [&](QTestData &r) { r << read; });
        };
        row("an answer before the reply that queues it", "OK GET A:1\r\nNOTIFY B:1\r\n");
        row("an answer behind the reply that queues it", "NOTIFY B:1\r\nOK GET NETWORK/MAC\r\n");
    }
    void lineQueuedDuringAReadAwaitsItsOwnAnswer()
    {
        QFETCH(Delivery, delivery);
        QFETCH(QByteArray, read);
        ProtocolHarness h(QStringLiteral("127.0.0.11"));
        QVERIFY(h.login());
        h.unit.autoReply = false;
        connect(&h.proto, &MixerProtocol::readyRead, &h, [&h](const QString &item) {
            if (item == QLatin1String("B:1"))
                h.proto.setGetCommand(QStringLiteral(" NETWORK/MAC"));
        });
        const int before = h.unit.lines.size();
        h.clock.holdSingleShots = true;
        QVERIFY(h.deliver({ read }, delivery));
        h.clock.advance(32);
        QVERIFY(h.unit.waitForLines(before + 1));
        QVERIFY(h.unit.lines.last().text.startsWith("GET NETWORK/MAC"));
        QVERIFY(h.proto.awaitingReply);
        QVERIFY(h.proto.tcpSocket.waiting);
        // A further line waits while that one is awaited.
        h.clock.holdSingleShots = false;
        h.proto.setGetCommand(QStringLiteral(" DEVICE/SERIAL"));
        QVERIFY(!h.unit.waitForLines(before + 2, 100));
        QCOMPARE(h.unit.lines.size(), before + 1);
    }

    // A meter report or change notice that a read cuts in two is still no
    // answer: the read with its rest must not stop the clock of the line in
    // flight, or a unit that never answers that line stalls the queue for good.
    void answerClockIgnoresTheRestOfASplitReport_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("stillWaiting");
        QTest::newRow("meter report cut")
            << QByteArray("METER ANLGIN/1/PRE:-1 ANLGIN/2/") << QByteArray("PRE:-2\r\n") << true;
        QTest::newRow("notice cut")
            << QByteArray("NOTIFY MIX/1/") << QByteArray("MUTE:ON\r\n") << true;
        QTest::newRow("meter report cut between CR and LF")
            << QByteArray("METER ANLGIN/1/PRE:-1\r") << QByteArray("\nMETER ANLGIN/1/PRE:-2\r\n")
            << true;
        QTest::newRow("notice cut between CR and LF")
            << QByteArray("NOTIFY MIX/1/MUTE:ON\r") << QByteArray("\nNOTIFY MIX/2/MUTE:ON\r\n")
            << true;
        QTest::newRow("answer cut")
            << QByteArray("OK GET DEVICE/") << QByteArray("NAME:X\r\n") << false;
    }
    void answerClockIgnoresTheRestOfASplitReport()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, stillWaiting);
        ProtocolHarness h(QStringLiteral("127.0.0.182"));
        QVERIFY(h.login());
        QVERIFY(h.putLineInFlight());
        QVERIFY(h.sendAndWait(first));
        QVERIFY(h.sendAndWait(second));
        QCOMPARE(h.proto.tcpSocket.waiting, stillWaiting);
        QCOMPARE(h.proto.awaitingReply, stillWaiting);
    }
};

QTEST_GUILESS_MAIN(TstMixerProtocolReceive)
#include "tst_mixerprotocol_receive.moc"
