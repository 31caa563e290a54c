#include "core/globals.h"
#include "core/rwlog.h"
#include "demo/vtcp2.h"
#include "support/protocolharness.h"

#include <QtTest>

// The send queue: pacing, merging and compression of SET lines, preset lines
// alone at the head, cutting of long lines, tags, removal of control
// characters, and the pseudo-commands consumed in queue order.
class TstMixerProtocolQueue : public QObject {
    Q_OBJECT
private:
    // "S:items" queues a SET, "G:items" a GET.
    static void queue(MixerProtocol &proto, const QStringList &commands)
    {
        for (const QString &c : commands) {
            if (c.startsWith(QLatin1String("S:")))
                proto.setSetCommand(c.mid(2));
            else
                proto.setGetCommand(c.mid(2));
        }
    }

    static bool linkOpen(const FakeUnit &unit)
    {
        for (const QTcpSocket *socket : unit.findChildren<QTcpSocket *>()) {
            if (socket->state() == QAbstractSocket::ConnectedState)
                return true;
        }
        return false;
    }

    static QString items(const QString &key, int count, int width)
    {
        QString out;
        for (int i = 0; i < count; ++i)
            out += QStringLiteral(" %1/%2:%3")
                       .arg(key)
                       .arg(i, 3, 10, QLatin1Char('0'))
                       .arg(QString(width, QLatin1Char('v')));
        return out;
    }

private slots:
    void initTestCase() { qRegisterMetaType<QAbstractSocket::SocketError>(); }
    void init() { f_qml_loaded = true; }

    void pause_data()
    {
        QTest::addColumn<int>("sinceLastRead");
        QTest::addColumn<int>("sleep");
        QTest::newRow("data just arrived") << 0 << 32;
        QTest::newRow("1 ms ago") << 1 << 31;
        QTest::newRow("31 ms ago") << 31 << 1;
        QTest::newRow("32 ms ago") << 32 << 32;
        QTest::newRow("long ago") << 5000 << 32;
    }
    void pause()
    {
        QFETCH(int, sinceLastRead);
        QFETCH(int, sleep);
        ProtocolHarness h(QStringLiteral("127.0.0.12"));
        QVERIFY(h.login());
        h.unit.autoReply = false;
        h.clock.holdSingleShots = true;
        h.proto.sinceLastReply = h.clock.nowMs() - sinceLastRead;
        h.clock.singleShots.clear();
        const int before = h.unit.lines.size();
        h.proto.setSetCommand(QStringLiteral(" LED/BRIGHT:3"));
        QCOMPARE(h.clock.singleShots, QList<int> { sleep });
        // The pause is a timer: the step has taken its turn and returned,
        // and the line waits in the queue until the pause has passed.
        QVERIFY(h.proto.awaitingReply);
        QCOMPARE(h.proto.sendQueue, QStringList { "SET LED/BRIGHT:3" });
        // A step started meanwhile returns at once and pauses nothing.
        h.proto.setGetCommand(QStringLiteral(" DEVICE/NAME"));
        QCOMPARE(h.clock.singleShots.size(), 1);
        h.clock.advance(sleep - 1);
        QCOMPARE(h.proto.sendQueue.size(), 2);
        h.clock.advance(1);
        QCOMPARE(h.proto.sendQueue, QStringList { "GET DEVICE/NAME" });
        QVERIFY(h.proto.awaitingReply);
        QVERIFY(h.unit.waitForLines(before + 1));
        QVERIFY(h.unit.lines.at(before).text.startsWith("SET LED/BRIGHT:3 CID:"));
        QCOMPARE(h.clock.singleShots.size(), 1);
    }

    // What is queued while the pause runs goes out with the line when the
    // pause ends, merged, compressed and cut by the usual rules.
    void linesQueuedDuringThePause_data()
    {
        QTest::addColumn<QStringList>("commands"); // the first starts the pause
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("left"); // the queue once the first line is written
        QTest::newRow("SET lines merge around a GET")
            << QStringList { "S: A/1:1", "G: C/1", "S: B/1:2" }
            << QStringList { "SET A/1:1 B/1:2 CID:1111" } << QStringList { "GET C/1", "" };
        QTest::newRow("a later value of the same key replaces the first")
            << QStringList { "S: A:1", "S: B:2", "S: A:3" }
            << QStringList { "SET B:2 A:3  CID:1111" } << QStringList { "", "" };
        QTest::newRow("a GET at the head goes alone")
            << QStringList { "G: C/1", "S: A:1" } << QStringList { "GET C/1 CID:1111" }
            << QStringList { "SET A:1" };
        QTest::newRow("a preset line at the head goes alone")
            << QStringList { "S: PRESET/LOAD:3", "S: A:1" }
            << QStringList { "SET PRESET/LOAD:3 CID:1111" } << QStringList { "SET A:1" };
    }
    void linesQueuedDuringThePause()
    {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, left);
        ProtocolHarness h(QStringLiteral("127.0.0.12"));
        QVERIFY(h.login());
        h.random = FixedRandom();
        h.unit.autoReply = false;
        h.clock.holdSingleShots = true;
        const int before = h.unit.lines.size();
        queue(h.proto, commands);
        QVERIFY(!h.clock.singleShots.isEmpty());
        h.clock.advance(h.clock.singleShots.last());
        QCOMPARE(h.proto.sendQueue, left);
        QVERIFY(h.unit.waitForLines(before + lines.size()));
        QTest::qWait(30);
        QStringList got;
        for (const FakeUnit::Line &l : h.unit.lines.mid(before))
            got.append(QString::fromUtf8(l.text));
        QCOMPARE(got, lines);
    }

    // A close that comes while a line waits out its pause lets that line go
    // out when the pause ends, merged with the SET lines queued before the
    // close, and only then ends the link; so does a connect that replaces
    // the link, which writes the line to its unit before it goes on. Above
    // the link the close is done at once, as ever. A link that the unit
    // drops takes the line with it.
    void linkEndsDuringThePause_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("the unit drops the link") << "drop";
        QTest::newRow("the application closes it") << "close";
        QTest::newRow("the application connects anew") << "reconnect";
        QTest::newRow("the application connects to another unit") << "other";
        QTest::newRow("closed, then another unit before the pause ends") << "close, other";
    }
    void linkEndsDuringThePause()
    {
        QFETCH(QString, end);
        const QByteArray line = "SET ANLGIN/1/FADER:-20.0 LED/BRIGHT:3 CID:1111";
        ProtocolHarness h(QStringLiteral("127.0.0.12"));
        FakeUnit other(QStringLiteral("127.0.0.14"));
        QVERIFY(other.listen());
        QVERIFY(h.login());
        h.random = FixedRandom();
        h.notices.notices.clear();
        h.clock.holdSingleShots = true;
        RWLog *log = RWLog::getInstance();
        while (log->count() > 0)
            log->deq();
        const int before = h.unit.lines.size();
        h.proto.setSetCommand(QStringLiteral(" ANLGIN/1/FADER:-20.0"));
        h.proto.setGetCommand(QStringLiteral(" DEVICE/NAME"));
        h.proto.setSetCommand(QStringLiteral(" LED/BRIGHT:3"));
        QVERIFY(h.proto.awaitingReply);
        const bool closes = end.startsWith(QLatin1String("close"));
        if (end == QLatin1String("drop")) {
            h.unit.closeClient();
            QTRY_VERIFY(h.notices.codes().contains(QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED")));
            QVERIFY(!h.proto.awaitingReply);
        } else if (closes) {
            h.proto.disconnectFromServer();
            QCOMPARE(h.notices.codes(), QStringList { "KZNOTICE_CB_TCPDISCONNECTED" });
            QVERIFY(!h.proto.awaitingReply);
            QVERIFY(h.proto.sendQueue.isEmpty());
            QCOMPARE(h.proto.unitAddress, QString());
            // A change made after the close is not the closed session's.
            h.proto.setSetCommand(QStringLiteral(" ANLGIN/2/FADER:-30.0"));
        }
        if (end == QLatin1String("reconnect"))
            h.proto.connectToServer(h.unit.target(), QStringLiteral("secret"), false);
        else if (end.endsWith(QLatin1String("other")))
            h.proto.connectToServer(other.target(), QStringLiteral("secret"), false);
        h.clock.advance(1000);
        h.clock.holdSingleShots = false;

        if (end == QLatin1String("drop")) {
            QTest::qWait(30);
            QCOMPARE(h.unit.lines.size(), before);
            return;
        }
        QVERIFY(h.unit.waitForLines(before + 1));
        QCOMPARE(h.unit.lines.at(before).text, line);
        log->logToUI(false);
        QVERIFY(log->logStr.contains(QLatin1String("127.0.0.12 sendData ") + line));
        if (end != QLatin1String("close")) {
            // The new link's own reads go out as usual, on the new link only.
            QTRY_COMPARE(h.items.count(QStringLiteral("CID:INITED")), 2);
        }
        if (end == QLatin1String("reconnect")) {
            QCOMPARE(h.unit.connections, 2);
            QCOMPARE(h.unit.lines.at(before + 1).text, QByteArray());
        } else {
            // The link the line went out on is closed once it has left, and
            // nothing more came on it.
            QTRY_VERIFY(!linkOpen(h.unit));
            QCOMPARE(h.unit.lines.size(), before + 1);
        }
        if (closes) {
            QCOMPARE(h.notices.codes().count(QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED")), 1);
            QCOMPARE(h.proto.tcpSocket.transport.state(),
                end == QLatin1String("close") ? QAbstractSocket::UnconnectedState
                                              : QAbstractSocket::ConnectedState);
        }
        QTest::qWait(30);
        const QByteArray all = h.unit.received() + other.received();
        QCOMPARE(all.count("FADER"), 1);
        QVERIFY(!other.received().contains("LED/BRIGHT"));
    }

    // Changes long enough to be cut, closed while their line waits out its
    // pause: the rest of the cut line follows it before the link closes,
    // and nothing queued behind them goes out.
    void cutLineClosedDuringItsPause()
    {
        ProtocolHarness h(QStringLiteral("127.0.0.12"));
        QVERIFY(h.login());
        h.random = FixedRandom();
        h.clock.holdSingleShots = true;
        const int before = h.unit.lines.size();
        const QString set = items(QStringLiteral("Y"), 120, 3);
        h.proto.setSetCommand(set);
        h.proto.setGetCommand(QStringLiteral(" DEVICE/NAME"));
        QVERIFY(h.proto.awaitingReply);
        h.proto.disconnectFromServer();
        h.clock.advance(1000);
        h.clock.holdSingleShots = false;

        QTRY_VERIFY(!linkOpen(h.unit));
        QCOMPARE(h.unit.lines.size(), before + 2);
        QString sent;
        for (const FakeUnit::Line &l : h.unit.lines.mid(before)) {
            const QString text = QString::fromUtf8(l.text);
            QVERIFY2(text.startsWith(QLatin1String("SET ")), qPrintable(text));
            sent += QLatin1Char(' ') + text.mid(4).section(QStringLiteral(" CID:"), 0, 0);
        }
        QCOMPARE(sent, set);
    }

    void linesWritten_data()
    {
        QTest::addColumn<QStringList>("commands"); // queued while a line is in flight
        QTest::addColumn<QStringList>("lines"); // what the unit then receives, in order

        QTest::newRow("SET lines merge around a GET")
            << QStringList { "S: A/1:1", "S: B/1:2", "G: C/1", "S: D/1:3" }
            << QStringList { "SET A/1:1 B/1:2 D/1:3 CID:2222", "GET C/1 CID:3333" };
        QTest::newRow("earlier items of the same key dropped") << QStringList { "S: A:1", "S: B:2",
            "S: A:3", "S: C:4" } << QStringList { "SET B:2 A:3 C:4  CID:2222" };
        QTest::newRow("two items of one key are kept")
            << QStringList { "S: A:1", "S: A:2" } << QStringList { "SET A:1 A:2 CID:2222" };
        QTest::newRow("preset line at the head goes alone")
            << QStringList { "S: PRESET/LOAD:3", "S: A:1", "S: B:2" }
            << QStringList { "SET PRESET/LOAD:3 CID:2222", "SET A:1 B:2 CID:3333" };
        QTest::newRow("preset line behind a SET is merged") << QStringList { "S: A:1",
            "S: PRESET/LOAD:3" } << QStringList { "SET A:1 PRESET/LOAD:3 CID:2222" };
        // The unit handles nothing of a line after a preset save or a
        // preset's NAME, LOCK or COPY command, and applies a recall after the
        // whole line.
        QTest::newRow("nothing merged behind a recall")
            << QStringList { "S: A:1", "S: PRESET/LOAD:3", "S: B:2" }
            << QStringList { "SET A:1 PRESET/LOAD:3 CID:2222", "SET B:2 CID:3333" };
        QTest::newRow("nothing merged behind a preset save")
            << QStringList { "S: A:1", "S: PRESET/SAVE:3", "S: PRESET/3/NAME:\"Talk\"", "S: B:2" }
            << QStringList { "SET A:1 PRESET/SAVE:3 CID:2222",
                   "SET PRESET/3/NAME:\"Talk\" CID:3333", "SET B:2 CID:4444" };
        QTest::newRow("nothing merged behind a preset name with a blank")
            << QStringList { "S: A:1", "S: preset/2/name:\"My set\"", "S: B:2" }
            << QStringList { "SET A:1 preset/2/name:\"My set\" CID:2222", "SET B:2 CID:3333" };
        QTest::newRow("nothing merged behind a preset lock or copy")
            << QStringList { "S: A:1", "S: PRESET/4/LOCK:ON", "S: PRESET/5/COPY:6", "S: B:2" }
            << QStringList { "SET A:1 PRESET/4/LOCK:ON CID:2222", "SET PRESET/5/COPY:6 CID:3333",
                   "SET B:2 CID:4444" };
        QTest::newRow("a line with a tag gets none")
            << QStringList { "G:CID:INITED" } << QStringList { "GET CID:INITED" };
        QTest::newRow("a lower-case tag does not count")
            << QStringList { "G: A cid:5" } << QStringList { "GET A cid:5 CID:2222" };
        QTest::newRow("GET cut after its second NAME item")
            << QStringList { "G: A/NAME B/NAME C/NAME CID:X" }
            << QStringList { "GET A/NAME B/NAME CID:2222", "GET C/NAME CID:X" };
        QTest::newRow("control characters never reach the wire")
            << QStringList { "S: ANLGIN/1/NAME:\"a\r\nSET DEVICE/RESET:1\"",
                   QStringLiteral("G: B") + QChar(0) + QStringLiteral("C\t") }
            << QStringList { "SET ANLGIN/1/NAME:\"aSET DEVICE/RESET:1\" CID:2222",
                   "GET BC CID:3333" };
        QTest::newRow("C1 control characters never reach the wire")
            << QStringList { QStringLiteral("S: ANLGIN/1/NAME:\"a") + QChar(0x85)
                   + QStringLiteral("b") + QChar(0x9b) + QStringLiteral("c\"") }
            << QStringList { "SET ANLGIN/1/NAME:\"abc\" CID:2222" };
        {
            // 41 items of 10 characters (" X/000:vvv"): 413 characters, cut
            // at the first blank from index 400 on, which is index 403.
            const QString get = items(QStringLiteral("X"), 41, 3);
            QTest::newRow("GET of 413 characters cut at 403")
                << QStringList { "G:" + get }
                << QStringList { "GET" + get.left(400) + " CID:2222",
                       "GET" + get.mid(400) + " CID:3333" };
            const QString get400 = items(QStringLiteral("X"), 40, 3);
            QTest::newRow("GET without a blank after index 400 stays whole")
                << QStringList { "G:" + get400 } << QStringList { "GET" + get400 + " CID:2222" };
        }
        {
            // SET lines cut near 666 once they reach 1001 characters; the
            // rest goes next, ahead of everything queued after it.
            const QString set1000 = items(QStringLiteral("Y"), 99, 3) + QStringLiteral(" Z:vvvv");
            QTest::newRow("SET of 1000 characters stays whole")
                << QStringList { "S:" + set1000 } << QStringList { "SET" + set1000 + " CID:2222" };
            const QString set1001 = set1000 + QLatin1Char('v');
            QTest::newRow("SET of 1001 characters cut, its rest next")
                << QStringList { "S:" + set1001, "G: Q" }
                << QStringList { "SET" + set1001.left(670) + " CID:2222",
                       "SET " + set1001.mid(671) + " CID:3333", "GET Q CID:4444" };
            // A quoted value with blanks across the cut position moves whole.
            const QString quoted = items(QStringLiteral("Y"), 66, 3)
                + QStringLiteral(" N:\"a b c d e f\"") + items(QStringLiteral("W"), 33, 3);
            const int cut = 3 + 66 * 10 + 16;
            QTest::newRow("SET cut never splits a quoted value")
                << QStringList { "S:" + quoted }
                << QStringList { "SET" + quoted.left(cut - 3) + " CID:2222",
                       "SET " + quoted.mid(cut - 2) + " CID:3333" };
            const QString longTail = items(QStringLiteral("Y"), 66, 3) + QStringLiteral(" L:")
                + QString(400, QLatin1Char('v'));
            QTest::newRow("no blank after the cut position: whole line")
                << QStringList { "S:" + longTail }
                << QStringList { "SET" + longTail + " CID:2222" };
        }
    }
    void linesWritten()
    {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, lines);
        ProtocolHarness h(QStringLiteral("127.0.0.12"));
        QVERIFY(h.login());
        h.random = FixedRandom();
        QVERIFY(h.putLineInFlight(QStringLiteral(" DEVICE/NAME"))); // takes tag 1111
        const int before = h.unit.lines.size();
        queue(h.proto, commands);
        h.unit.autoReply = true;
        h.unit.send("OK GET DEVICE/NAME CID:1111\r\n");
        QVERIFY(h.unit.waitForLines(before + lines.size()));
        QTest::qWait(60);
        QStringList got;
        for (const FakeUnit::Line &l : h.unit.lines.mid(before))
            got.append(QString::fromUtf8(l.text));
        QCOMPARE(got, lines);
        QVERIFY(!h.proto.awaitingReply);
    }

    // Against a unit that acts on each line as the demo unit does: whatever
    // the queue merges, cuts and reorders, the unit ends with every key at
    // the user's last value and each preset holds what it held when saved.
    void unitEndsAtTheUsersLastValues_data()
    {
        QTest::addColumn<QStringList>("setup"); // queued and settled first
        QTest::addColumn<QStringList>("commands"); // queued within one pause
        QTest::addColumn<QStringList>("values"); // rows the unit then holds
        QTest::addColumn<QStringList>("saved"); // rows preset 1 then holds
        QTest::addColumn<QString>("name"); // preset 1's name, when checked
        QTest::addColumn<QStringList>("reported"); // the last report of each key

        const QStringList save { "S: ANLGIN/1/FADER:-10.0", "S: PRESET/SAVE:1" };
        QTest::newRow("a recall with a change behind it")
            << save
            << QStringList { "S: LED/BRIGHT:3", "G: APPINTERNAL/SHOWBUSY:PRESETGET",
                   "S: PRESET/LOAD:1", "G: CID:PRESETGET", "S: ANLGIN/1/FADER:-20.0" }
            << QStringList { "ANLGIN/1/FADER:-20.0" } << QStringList { "ANLGIN/1/FADER:-10.0" }
            << QString() << QStringList { "ANLGIN/1/FADER:-20.0" };
        QTest::newRow("a recall at the head with a change behind it")
            << save << QStringList { "S: PRESET/LOAD:1", "S: ANLGIN/1/FADER:-20.0" }
            << QStringList { "ANLGIN/1/FADER:-20.0" } << QStringList { "ANLGIN/1/FADER:-10.0" }
            << QString() << QStringList { "ANLGIN/1/FADER:-20.0" };

        // Some 1200 characters of renames and a fader move ahead of a save:
        // the merged line is cut, and its rest holds the move and the save.
        QStringList burst;
        for (int n = 1; n <= 40; ++n)
            burst << QStringLiteral("S: MIX/%1/NAME:\"Monitor mix %1\"").arg(n);
        burst << "S: ANLGIN/1/FADER:-10.0"
              << "G: APPINTERNAL/SHOWBUSY:PRESETGET"
              << "S: PRESET/SAVE:1"
              << "G: APPINTERNAL/SHOWBUSY:PRESETGET"
              << "S: PRESET/1/NAME:\"Show\""
              << "G: APPINTERNAL/SHOWBUSY:PRESETGET"
              << "G: PRESET/1/NAME PRESET/1/CLEARED"
              << "G: CID:PRESETGET"
              << "S: ANLGIN/1/FADER:-40.0";
        QTest::newRow("a long burst with a save in it")
            << QStringList() << burst
            << QStringList { "ANLGIN/1/FADER:-40.0", "MIX/40/NAME:\"Monitor mix 40\"" }
            << QStringList { "ANLGIN/1/FADER:-10.0", "MIX/40/NAME:\"Monitor mix 40\"" } << "Show"
            << QStringList { "ANLGIN/1/FADER:-40.0", "PRESET/1/CLEARED:FALSE",
                   "PRESET/1/NAME:\"Show\"" };
    }
    void unitEndsAtTheUsersLastValues()
    {
        QFETCH(QStringList, setup);
        QFETCH(QStringList, commands);
        QFETCH(QStringList, values);
        QFETCH(QStringList, saved);
        QFETCH(QString, name);
        QFETCH(QStringList, reported);
        VTcp2 demo;
        ProtocolHarness h(QStringLiteral("127.0.0.12"));
        h.unit.answerLikeDemoUnit(&demo, 5);
        QVERIFY(h.login(QString()));
        auto idle = [&h] {
            return h.proto.sendQueue.join(QString()).isEmpty() && !h.proto.awaitingReply;
        };
        queue(h.proto, setup);
        QTRY_VERIFY(idle());

        h.clock.holdSingleShots = true;
        h.clock.singleShots.clear();
        queue(h.proto, commands);
        QCOMPARE(h.clock.singleShots.size(), 1);
        h.clock.holdSingleShots = false;
        h.clock.advance(h.clock.singleShots.first());
        QTRY_VERIFY(idle());

        auto row = [&demo](const QString &key) {
            const int at = demo.findParameter(key);
            return at < 0 ? QString() : key + QLatin1Char(':') + demo.parameters.at(at)->value;
        };
        for (const QString &value : values)
            QCOMPARE(row(value.section(QLatin1Char(':'), 0, 0)), value);
        QVERIFY(!demo.presetCleared[0]);
        for (const QString &line : saved)
            QVERIFY2(demo.presetLines[0].contains(line), qPrintable(line));
        if (!name.isNull())
            QCOMPARE(demo.presetNames[0], name);
        // What the application was last told of each key is what the unit holds.
        for (const QString &item : reported) {
            const QString key = item.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
            QString last;
            for (const QString &got : qAsConst(h.items)) {
                if (got.startsWith(key))
                    last = got;
            }
            QCOMPARE(last, item);
        }
    }

    void pseudoCommandsTakeEffectInOrder()
    {
        ProtocolHarness h(QStringLiteral("127.0.0.12"));
        QVERIFY(h.login());
        h.notices.notices.clear();
        const int before = h.unit.lines.size();
        h.unit.autoReply = false;
        // Nothing in flight: all are consumed in one step and nothing is written.
        h.proto.sendQueue << QStringLiteral("GET APPINTERNAL/SHOWBUSY:ALLGET")
                          << QStringLiteral("get appinternal/uimessage:Saved: slot 3")
                          << QStringLiteral("GET APPINTERNAL/OTHER:x")
                          << QStringLiteral("GET APPINTERNAL/HIDEBUSY");
        h.proto.sendData();
        using N = QPair<QString, QString>;
        // They take effect when the pause before the step's line has passed.
        QTRY_COMPARE(h.notices.notices,
            (QList<N> { { "KZNOTICE_CB_UISHOWBUSY", "ALLGET" },
                { "KZNOTICE_CB_UIMESSAGE", "Saved" }, { "KZNOTICE_CB_UIHIDEBUSY", "" } }));
        QVERIFY(!h.proto.awaitingReply);
        QVERIFY(h.proto.sendQueue.isEmpty());

        // Behind a line in flight a pseudo-command waits for its turn; SET
        // lines queued after it are merged into the earlier SET line.
        h.notices.notices.clear();
        QVERIFY(h.putLineInFlight());
        h.proto.setSetCommand(QStringLiteral(" A:1"));
        h.proto.setGetCommand(QStringLiteral(" APPINTERNAL/HIDEBUSY:GPIGET"));
        h.proto.setSetCommand(QStringLiteral(" B:2"));
        QVERIFY(h.notices.notices.isEmpty());
        h.unit.send("OK GET DEVICE/NAME\r\n");
        QVERIFY(h.unit.waitForLines(before + 2));
        QCOMPARE(h.unit.lines.last().text, QByteArray("SET A:1 B:2 CID:8888"));
        QVERIFY(h.notices.notices.isEmpty());
        h.unit.send("OK SET A:1 B:2\r\n");
        QTRY_COMPARE(h.notices.notices, (QList<N> { { "KZNOTICE_CB_UIHIDEBUSY", "GPIGET" } }));
        QTest::qWait(30);
        QCOMPARE(h.unit.lines.size(), before + 2);
    }

    void nothingIsWrittenWithoutALink()
    {
        ProtocolHarness h(QStringLiteral("127.0.0.12"));
        h.proto.setSetCommand(QStringLiteral(" A:1"));
        QCOMPARE(h.proto.sendQueue, QStringList { "SET A:1" });
        QVERIFY(!h.proto.awaitingReply);
        QVERIFY(h.clock.singleShots.isEmpty());
        // The next connection starts without it.
        h.unit.autoReply = true;
        QVERIFY(h.login());
        QVERIFY(!h.unit.commandLines().contains("SET A:1 CID:1111"));
    }
};

QTEST_GUILESS_MAIN(TstMixerProtocolQueue)
#include "tst_mixerprotocol_queue.moc"
