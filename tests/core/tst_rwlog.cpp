/*
 * Exercises the process-wide log: how records are built, masked, queued, echoed as debug output,
 * shown as one text and saved to a file. All tests share the one instance, so init empties its
 * queue and installs a message handler that copies messages into g_debugLines, and cleanup puts
 * the former handler back. Tests then compare what the queue returns with what was echoed. Records
 * enter in three ways: streamed between beginRecord and endRecord, handed over ready-made through
 * enq, or as tokens through ProtocolLog::record.
 */
#include "core/rwlog.h"
#include "protocol/protocollog.h"

#include <QtTest>

namespace {

// Holds messages of whatever type, since the handler does not look at the type. A check on it
// therefore proves that a text was reported, not at which level.
QStringList g_debugLines;
QtMessageHandler g_previousHandler = nullptr;

void captureMessages(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    g_debugLines.append(msg);
    if (g_previousHandler)
        g_previousHandler(type, context, msg);
}

// Relies on deq taking one record off the queue per call; otherwise the loop would not end.
void drain(RWLog *log)
{
    while (log->count() > 0)
        log->deq();
}

} // namespace

// QtTest runs the private slots in the order declared here, and calls init and cleanup around each
// data row, not just around each function. Each function named with _data fills the table for the
// function of the same name without it.
class TestRWLog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Switches on debug messages for categories whose names start with "palvero."; the tests
        // that look for an echo in g_debugLines need them delivered.
        QLoggingCategory::setFilterRules(QStringLiteral("palvero.*.debug=true"));
    }
    void init();
    void cleanup();

    void singleInstance();
    void recordFormat();
    void maskSecrets_data();
    void maskSecrets();
    void enqMasksAsBackstop();
    void stampIsLocalTimeOfDay();
    void protocolRecord_data();
    void protocolRecord();
    void queueLimit_data();
    void queueLimit();
    void meterRecords();
    void logToUIEmpty();
    void fileName_data();
    void fileName();
    void saveWritesEveryRecord();
    void saveNeverOverwrites();
};

void TestRWLog::init()
{
    // Emptied before the handler goes in, so that the exact counts the tests compare start from
    // zero. Only the queue is emptied: logStr keeps the text of an earlier test.
    drain(RWLog::getInstance());
    g_debugLines.clear();
    g_previousHandler = qInstallMessageHandler(captureMessages);
}

void TestRWLog::cleanup()
{
    // QtTest calls this after a failed test too. If captureMessages stayed installed, the next
    // init would save it as its own predecessor and it would call itself without end.
    qInstallMessageHandler(g_previousHandler);
}

void TestRWLog::singleInstance()
{
    QVERIFY(RWLog::getInstance() != nullptr);
    QCOMPARE(RWLog::getInstance(), RWLog::getInstance());
}

void TestRWLog::recordFormat()
{
    RWLog *log = RWLog::getInstance();
    log->beginRecord();
    *log << "udpStartStop"
         << "timer start";
    log->endRecord();
    log->beginRecord();
    *log << QStringLiteral("Gerät") << 42;
    log->endRecord();

    QCOMPARE(log->count(), 2);
    // The stamp and each streamed token are followed by one blank, so the record ends in a blank
    // as well. Two tokens after the stamp give "hh:mm:ss udpStartStop timer start ".
    const QRegularExpression first(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d udpStartStop timer start $"));
    const QString r1 = log->deq();
    QVERIFY2(first.match(r1).hasMatch(), qPrintable(r1));
    // The buffer starts afresh for the second record.
    const QString r2 = log->deq();
    QVERIFY2(
        QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d Gerät 42 $")).match(r2).hasMatch(),
        qPrintable(r2));
    // The echo is the complete queued record, with its stamp and closing blank, not just the
    // streamed text.
    QVERIFY(g_debugLines.contains(r1));
}

// A key counts when PASS or PASSWORD stands directly before the colon, in any case. Its value
// becomes three asterisks whatever its length, so the result does not reveal how long the secret
// was.
void TestRWLog::maskSecrets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("masked");

    QTest::newRow("unquoted PASS") << QStringLiteral("SET NETWORK/PASS:secret CID:12")
                                   << QStringLiteral("SET NETWORK/PASS:*** CID:12");
    // A blank within quotes does not end the value; masking runs through the closing quote and
    // then leaves the next key alone.
    QTest::newRow("quoted PASSWORD with blank")
        << QStringLiteral("SET AREA/2/PASSWORD:\"my pass\" AREA/2/NAME:\"Hall\"")
        << QStringLiteral("SET AREA/2/PASSWORD:*** AREA/2/NAME:\"Hall\"");
    QTest::newRow("lower case key")
        << QStringLiteral("set device/adminpass:abc") << QStringLiteral("set device/adminpass:***");
    QTest::newRow("mixed case, end of text")
        << QStringLiteral("x Area/1/Password:Zz9") << QStringLiteral("x Area/1/Password:***");
    QTest::newRow("several secrets in one line")
        << QStringLiteral("NOTIFY A/PASS:1 B:2 C/PASSWORD:\"3 4\" D:5")
        << QStringLiteral("NOTIFY A/PASS:*** B:2 C/PASSWORD:*** D:5");
    // With no closing quote the end of the secret cannot be told, so the rest of the line goes,
    // blanks included.
    QTest::newRow("unmatched quote masks to the line end") << QStringLiteral(
        "SET NETWORK/PASS:\"open ended") << QStringLiteral("SET NETWORK/PASS:***");
    QTest::newRow("unmatched quote stops at line feed")
        << QStringLiteral("A/PASS:\"x y\nnext B:1") << QStringLiteral("A/PASS:***\nnext B:1");
    // The value is enclosed in backslash-quote pairs here, as when quoted text is itself printed
    // with quotes. The pairs vanish with the value, while the plain quote closing the whole trace
    // stays.
    QTest::newRow("debug-escaped quotes") << QStringLiteral("\" AREA/1/PASSWORD:\\\"a b\\\" X:1\"")
                                          << QStringLiteral("\" AREA/1/PASSWORD:*** X:1\"");
    QTest::newRow("value inside a quoted trace")
        << QStringLiteral("setSetCommand \" NETWORK/PASS:abc\"")
        << QStringLiteral("setSetCommand \" NETWORK/PASS:***\"");
    QTest::newRow("empty value still masked") << QStringLiteral("SET NETWORK/PASS: CID:1")
                                              << QStringLiteral("SET NETWORK/PASS:*** CID:1");
    // Without a colon there is no value to hide, so a request that merely names the key stays
    // readable.
    QTest::newRow("bare key without value untouched") << QStringLiteral(
        "GET NETWORK/PASS NETWORK/IP") << QStringLiteral("GET NETWORK/PASS NETWORK/IP");
    QTest::newRow("key not ending in PASS untouched")
        << QStringLiteral("SET PASSAGE:1 NETWORK/PASSWD2:x PASSKEY:y")
        << QStringLiteral("SET PASSAGE:1 NETWORK/PASSWD2:x PASSKEY:y");
    QTest::newRow("no secret at all")
        << QStringLiteral("OK SET CID:7") << QStringLiteral("OK SET CID:7");
    QTest::newRow("backslash inside an unquoted value") << QStringLiteral(
        "SET NETWORK/PASS:ab\\cd\\ CID:1") << QStringLiteral("SET NETWORK/PASS:*** CID:1");
    // The value is ab"c d"e as a whole: the blank inside the quoted run does not end it, the one
    // after the e does.
    QTest::newRow("quoted run inside an unquoted value") << QStringLiteral(
        "NOTIFY A/PASS:ab\"c d\"e B:1") << QStringLiteral("NOTIFY A/PASS:*** B:1");
    QTest::newRow("escaped quoted run inside an unquoted value in a trace")
        << QStringLiteral("\" A/PASS:ab\\\"c d\\\" B:1\"") << QStringLiteral("\" A/PASS:*** B:1\"");
    QTest::newRow("non-ASCII secret")
        << QStringLiteral("A/PASS:\"pässwört\" B:ü") << QStringLiteral("A/PASS:*** B:ü");
    // U+017F (long s) and U+212A (Kelvin sign) fold to S and K, so the key
    // still ends in PASS when compared without regard to case.
    QTest::newRow("letter folding to S in the key")
        << QString::fromUtf8("A/PA\xC5\xBFS:x B:1") << QString::fromUtf8("A/PA\xC5\xBFS:*** B:1");
    // The search for a possible secret skips ahead by what it reads; a key is
    // found at any offset, after near misses, and with a folding letter last.
    const QString keys[] = { QStringLiteral("PASS"), QStringLiteral("pAsS"),
        QStringLiteral("PAPASS"), QStringLiteral("PASPASS"), QStringLiteral("SSAPPASS"),
        QString::fromUtf8("PAS\xC5\xBF") };
    // Six keys at six offsets make 36 rows. Offset 3 puts "Aa/" in front, so "Aa/PASS:v B:1" has
    // to become "Aa/PASS:*** B:1"; offset 5 puts a lone p right before the key, as a near miss.
    for (const QString &key : keys) {
        for (int offset = 0; offset < 6; ++offset) {
            const QString before = QStringLiteral("Aa/ ps").left(offset);
            QTest::addRow("key %s after %d characters", qPrintable(key), offset) << before + key
                    + QStringLiteral(":v B:1") << before + key + QStringLiteral(":*** B:1");
        }
    }
}

void TestRWLog::maskSecrets()
{
    QFETCH(QString, text);
    QFETCH(QString, masked);
    QCOMPARE(RWLog::maskSecrets(text), masked);
}

// The record goes straight to enq, without the streaming or token path, so enq itself has to mask
// it. The secret is looked for in the on-screen text, the echo and the queue; deq comes last
// because it removes the record that logToUI shows.
void TestRWLog::enqMasksAsBackstop()
{
    RWLog *log = RWLog::getInstance();
    log->enq(QStringLiteral("12:00:00 setSetCommand SET AREA/1/PASSWORD:\"hunter 2\" "));
    log->logToUI(false);
    QVERIFY(!log->logStr.contains(QLatin1String("hunter")));
    for (const QString &line : qAsConst(g_debugLines))
        QVERIFY2(!line.contains(QLatin1String("hunter")), qPrintable(line));
    QCOMPARE(log->deq(), QStringLiteral("12:00:00 setSetCommand SET AREA/1/PASSWORD:*** "));
}

void TestRWLog::stampIsLocalTimeOfDay()
{
    // Around a second boundary the stamp may belong to either side of it.
    for (int i = 0; i < 50; ++i) {
        const QString before = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        const QString stamp = RWLog::getNowTime();
        const QString after = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        QVERIFY2(stamp == before || stamp == after, qPrintable(stamp + " " + before + " " + after));
        // Fifty waits of 23 ms last at least 1150 ms together, so the loop passes at least one
        // change of second.
        QTest::qWait(23);
    }
}

void TestRWLog::protocolRecord_data()
{
    // The record column leaves out the stamp, which varies from run to run; the test checks that
    // part by pattern.
    QTest::addColumn<QStringList>("tokens");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("echoed");

    QTest::newRow("plain tokens") << QStringList { "127.0.0.9", "getData",
        "OK GET DEVICE/NAME:\"KZ\"" }
                                  << "127.0.0.9 getData OK GET DEVICE/NAME:\"KZ\" " << true;
    // A record is stored even for an empty list; it consists of the stamp and its blank alone.
    QTest::newRow("no tokens") << QStringList() << "" << true;
    // Each token brings its own blank, so the empty one leaves two in a row between a and b.
    QTest::newRow("empty token keeps its blank") << QStringList { "a", "", "b" } << "a  b " << true;
    QTest::newRow("meter report stored, not echoed")
        << QStringList { "127.0.0.9", "getData", "METER MIX/1/METER:7FFFFFFF" }
        << "127.0.0.9 getData METER MIX/1/METER:7FFFFFFF " << false;
    QTest::newRow("secret in a token")
        << QStringList { "127.0.0.9", "sendData", "SET NETWORK/PASS:abc CID:3" }
        << "127.0.0.9 sendData SET NETWORK/PASS:*** CID:3 " << true;
    QTest::newRow("lower-case key")
        << QStringList { "x", "area/1/password:zz" } << "x area/1/password:*** " << true;
}

void TestRWLog::protocolRecord()
{
    QFETCH(QStringList, tokens);
    QFETCH(QString, record);
    QFETCH(bool, echoed);
    RWLog *log = RWLog::getInstance();
    ProtocolLog::record(tokens);
    QCOMPARE(log->count(), 1);
    const QString stored = log->deq();
    const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d $"));
    // The stamp takes eight characters and its blank one, so the tokens start at index 9.
    QVERIFY2(stamp.match(stored.left(9)).hasMatch(), qPrintable(stored));
    QCOMPARE(stored.mid(9), record);
    QCOMPARE(g_debugLines.contains(stored), echoed);
}

// The limit is 1024 records; the append that exceeds it cuts the queue to the newest 1000.
// Trimming in blocks means the next 24 appends drop nothing.
void TestRWLog::queueLimit_data()
{
    QTest::addColumn<int>("appends");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("firstKept");

    QTest::newRow("1024 keeps all") << 1024 << 1024 << 0;
    // Records 0 to 1024 make 1025, so the oldest 25 go and record 25 comes first.
    QTest::newRow("1025 trims to 1000") << 1025 << 1000 << 25;
    QTest::newRow("1026 keeps growing from 1000") << 1026 << 1001 << 25;
    // After the first trim leaves 1000, 25 more appends reach 1025 again, and another 25 are
    // dropped: 25 + 25 = 50.
    QTest::newRow("second trim") << 1050 << 1000 << 50;
}

void TestRWLog::queueLimit()
{
    QFETCH(int, appends);
    QFETCH(int, kept);
    QFETCH(int, firstKept);
    RWLog *log = RWLog::getInstance();
    for (int i = 0; i < appends; ++i)
        log->enq(QString::number(i));
    QCOMPARE(log->count(), kept);
    QCOMPARE(log->deq(), QString::number(firstKept));
}

void TestRWLog::meterRecords()
{
    RWLog *log = RWLog::getInstance();
    const QString meter = QStringLiteral("10:00:00 getData METER ANLGOUT/1:7FFFFFFF ");
    const QString other = QStringLiteral("10:00:01 getData OK GET DEVICE/NAME:\"KZ-7P\" ");
    log->enq(meter);
    log->enq(other);
    QCOMPARE(log->count(), 2);
    // A meter record is queued like any other but not echoed, here through enq just as through
    // ProtocolLog::record.
    QVERIFY(!g_debugLines.contains(meter));
    QVERIFY(g_debugLines.contains(other));

    QSignalSpy changed(log, &RWLog::logChanged);
    // True leaves meter records out of the text and false includes them; the queue keeps both,
    // which is why the second call can still show the meter line.
    log->logToUI(true);
    QCOMPARE(log->logStr, other + QLatin1Char('\n'));
    log->logToUI(false);
    QCOMPARE(log->logStr, meter + QLatin1Char('\n') + other + QLatin1Char('\n'));
    QCOMPARE(log->property("logStr").toString(), log->logStr);
    QCOMPARE(changed.count(), 2);

    // logStr is a snapshot: a new record does not change it.
    log->enq(QStringLiteral("later"));
    QCOMPARE(log->logStr, meter + QLatin1Char('\n') + other + QLatin1Char('\n'));
}

void TestRWLog::logToUIEmpty()
{
    RWLog *log = RWLog::getInstance();
    // Clears the text an earlier test may have left in logStr. The spy starts only afterwards, so
    // the single signal it counts comes from a call that changes nothing in the text.
    log->logToUI(false);
    QSignalSpy changed(log, &RWLog::logChanged);
    log->logToUI(true);
    QCOMPARE(log->logStr, QString());
    QCOMPARE(changed.count(), 1);
}

void TestRWLog::fileName_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("name");
    QTest::newRow("padded") << QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))
                            << QStringLiteral("2024-03-05_14-07-09_log.txt");
    QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 19), QTime(0, 0, 0))
                              << QStringLiteral("2026-12-19_00-00-00_log.txt");
    QTest::newRow("24-hour clock") << QDateTime(QDate(1999, 11, 30), QTime(23, 59, 58))
                                   << QStringLiteral("1999-11-30_23-59-58_log.txt");
}

void TestRWLog::fileName()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, name);
    QCOMPARE(RWLog::logFileName(when), name);
    const QString documents
        = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).first();
    QCOMPARE(RWLog::logFolder(), documents + QStringLiteral("/palvero/logs"));
}

void TestRWLog::saveWritesEveryRecord()
{
    RWLog *log = RWLog::getInstance();
    // A fixed time makes the file name predictable: 2001-02-03_04-05-06_log.txt.
    const QDateTime when(QDate(2001, 2, 3), QTime(4, 5, 6));
    const QString path = RWLog::logFolder() + QLatin1Char('/') + RWLog::logFileName(when);
    QFile::remove(path);
    QDir(RWLog::logFolder()).removeRecursively();

    log->enq(QStringLiteral("01:02:03 first "));
    log->enq(QStringLiteral("01:02:04 unit \"Bühne 日本\" "));
    QVERIFY(log->saveLogAt(when)); // creates the missing folders

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Records are written as UTF-8, oldest first, each with its closing blank kept and followed by
    // CR LF. The file is opened without text mode, so the line ends are compared byte for byte.
    QCOMPARE(file.readAll(),
        QByteArray("01:02:03 first \r\n")
            + QStringLiteral("01:02:04 unit \"Bühne 日本\" \r\n").toUtf8());
    QCOMPARE(log->count(), 2); // the queue is left as it was
    // Closed before removal, since Windows does not delete a file that is still open.
    file.close();
    QFile::remove(path);
}

void TestRWLog::saveNeverOverwrites()
{
    RWLog *log = RWLog::getInstance();
    // One second later than in saveWritesEveryRecord, so the two tests use different file names.
    const QDateTime when(QDate(2001, 2, 3), QTime(4, 5, 7));
    const QString path = RWLog::logFolder() + QLatin1Char('/') + RWLog::logFileName(when);
    // A file left by an interrupted run would make the first save fail, because a taken name is
    // refused.
    QFile::remove(path);

    log->enq(QStringLiteral("first save"));
    QVERIFY(log->saveLogAt(when));
    log->enq(QStringLiteral("second save"));
    QVERIFY(!log->saveLogAt(when)); // same second: the name is taken

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The queue held both records at the second attempt, so the single line shows that the refused
    // save neither replaced nor extended the file.
    QCOMPARE(file.readAll(), QByteArray("first save\r\n"));
    // The refusal is also reported in a message starting with "saveLog", besides the false return
    // value.
    QVERIFY(std::any_of(g_debugLines.cbegin(), g_debugLines.cend(),
        [](const QString &l) { return l.startsWith(QLatin1String("saveLog")); }));
    file.close();
    QFile::remove(path);
}

// Runs on a core application without a GUI, which still provides the event loop that QTest::qWait
// uses, so no display is needed.
QTEST_GUILESS_MAIN(TestRWLog)
#include "tst_rwlog.moc"
