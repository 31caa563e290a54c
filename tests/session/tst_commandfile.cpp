// The command file runner: which lines and items of a file reach the
// connection's queue, in which form, and what is left out. The connection is
// never opened, so the queue holds exactly what the runner handed over.

#include "core/globals.h"
#include "tst_communication_fixture.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {
// The runner puts this line ahead of a file's own lines and kDone after them. Both are queued even
// when the file yields nothing, so the row for the empty file expects exactly these two.
const QString kBusy = QStringLiteral("GET APPINTERNAL/SHOWBUSY:NAGASHIKOMI");
const QString kDone = QStringLiteral("GET CID:NAGASHIKOMI");
} // namespace

class TestCommandFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void runsTheFile_data();
    void runsTheFile();
    void acceptsAFileUrl();
    void missingFileQueuesNothing();

private:
    QString writeFile(const QByteArray &bytes);
    QTemporaryDir m_dir;
    // Numbers the files, since the rows share one directory: the first call writes
    // commands1.plvcmd, the next commands2.plvcmd.
    int m_files = 0;
};

void TestCommandFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A debug category that is switched off prints nothing, so the traces that runsTheFile
    // compares would not reach the capture.
    QLoggingCategory::setFilterRules(QStringLiteral("palvero.*.debug=true"));
    f_qml_loaded = true;
}

QString TestCommandFile::writeFile(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("commands%1.plvcmd").arg(++m_files));
    QFile file(path);
    // A short write counts as a failure, and the empty path returned then is what runsTheFile
    // checks for. An empty array still succeeds, as 0 bytes written equals its size of 0.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    // The QFile is closed as it goes out of scope here, so the bytes are flushed to disk before
    // the runner opens the path.
    return path;
}

void TestCommandFile::runsTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("queued"); // between the busy marker and the tag
    // Texts the runner traces as not sent, in file order and without the prefix. Lines it skips
    // silently do not appear here.
    QTest::addColumn<QStringList>("notSent");

    // A SET line is split at spaces outside quotes and each item gets its own SET, in upper case
    // except for quoted text. A GET line goes through whole, with its lower-case path and its tag.
    QTest::newRow("set items one by one, get as written")
        << QByteArray("SET anlgin/1/name:\"Vox Mic\" anlgin/1/mute:on\r\n"
                      "GET anlgin/1/FADER cid:77\r\n")
        << QStringList { "SET ANLGIN/1/NAME:\"Vox Mic\"", "SET ANLGIN/1/MUTE:ON",
               "GET anlgin/1/FADER cid:77" }
        << QStringList();
    QTest::newRow("line feeds alone separate lines too")
        << QByteArray("SET MIX/1/MUTE:ON\nGET MIX/1/FADER\nset mix/2/mute:off\n")
        << QStringList { "SET MIX/1/MUTE:ON", "GET MIX/1/FADER", "SET MIX/2/MUTE:OFF" }
        << QStringList();
    // Both items begin with DEVICE/, so the first keyword alone cannot decide what is dropped.
    QTest::newRow("unit name sent, model designation not")
        << QByteArray("SET DEVICE/NAME:\"KZ-7P\" DEVICE/MODELNAME:\"Hall 1\"\r\n")
        << QStringList { "SET DEVICE/MODELNAME:\"Hall 1\"" }
        << QStringList { "DEVICE/NAME:\"KZ-7P\"" };
    // Dropping is per item here: the two allowed items of the line are still sent. CID is refused
    // in a SET, while the first row lets it pass in a GET.
    QTest::newRow("network, led, tag and remote items are dropped")
        << QByteArray("SET NETWORK/IP:10.0.0.9 MIX/1/MUTE:ON CID:5 LED/BRIGHT:2 "
                      "REMOTE/232/BAUD:9600 AREA/1/NAME:\"Lobby\"\r\n")
        << QStringList { "SET MIX/1/MUTE:ON", "SET AREA/1/NAME:\"Lobby\"" }
        << QStringList { "NETWORK/IP:10.0.0.9", "CID:5", "LED/BRIGHT:2", "REMOTE/232/BAUD:9600" };
    QTest::newRow("every allowed keyword")
        << QByteArray("SET DEVICE/MIXERMODE:MIXER ANLGIN/1/MUTE:ON DANTEIN/1/NAME:\"d\" "
                      "MIX/1/MUTE:ON DANTEOUT/1/ROUTING:MIX1 ANLGOUT/1/MUTE:ON "
                      "GPI/SWITCH/1/MODE:PUSH PRESET/1/NAME:\"p\" AREA/1/VOLUME:3 "
                      "AESOUT/1/MUTE:ON AESIN/1/MUTE:ON\r\n")
        << QStringList { "SET DEVICE/MIXERMODE:MIXER", "SET ANLGIN/1/MUTE:ON",
               "SET DANTEIN/1/NAME:\"d\"", "SET MIX/1/MUTE:ON", "SET DANTEOUT/1/ROUTING:MIX1",
               "SET ANLGOUT/1/MUTE:ON", "SET GPI/SWITCH/1/MODE:PUSH", "SET PRESET/1/NAME:\"p\"",
               "SET AREA/1/VOLUME:3", "SET AESOUT/1/MUTE:ON", "SET AESIN/1/MUTE:ON" }
        << QStringList();
    // The skipped lines are a comment, an empty line, a SET with a leading space, a SET without a
    // space after it and an unknown verb. None of them leaves a not_send trace.
    QTest::newRow("other lines are skipped")
        << QByteArray("# exported preset\r\n\r\n SET MIX/1/MUTE:ON\r\nSETMIX/1/MUTE:ON\r\n"
                      "NOTIFY MIX/1/MUTE:ON\r\nSET MIX/3/MUTE:ON\r\n")
        << QStringList { "SET MIX/3/MUTE:ON" } << QStringList();
    // The zero byte is added as an array of its own because a QByteArray made from a plain literal
    // ends at the first zero.
    QTest::newRow("nothing after a zero byte")
        << QByteArray("SET MIX/1/MUTE:ON\r\n") + QByteArray(1, '\0')
            + QByteArray("SET MIX/2/MUTE:ON\r\n")
        << QStringList { "SET MIX/1/MUTE:ON" } << QStringList();
    // One internal item, in either case, costs the whole line. The allowed MIX item in the SET
    // line goes with it, unlike in the row with the network items.
    QTest::newRow("no internal commands from a file")
        << QByteArray("GET APPINTERNAL/EXPORT_READY\r\nGET DEVICE/NAME "
                      "appinternal/showbusy:X\r\nSET APPINTERNAL/UIMESSAGE:hi MIX/1/MUTE:ON\r\n"
                      "GET DEVICE/MODELNAME\r\n")
        << QStringList { "GET DEVICE/MODELNAME" }
        << QStringList { "GET APPINTERNAL/EXPORT_READY", "GET DEVICE/NAME appinternal/showbusy:X",
               "SET APPINTERNAL/UIMESSAGE:hi MIX/1/MUTE:ON" };
    // A lone carriage return does not end a line, so the GET and the SET around it count as one
    // line and are refused together. The trace shows the character as \x0D.
    QTest::newRow("no control characters from a file")
        << QByteArray("SET MIX/1/NAME:\"a\tb\"\r\nGET DEVICE/NAME\rSET MIX/1/MUTE:ON\n"
                      "GET MIX/1/MUTE\x1b\r\nSET MIX/4/MUTE:ON\r\n")
        << QStringList { "SET MIX/4/MUTE:ON" }
        << QStringList { "SET MIX/1/NAME:\"a\\x09b\"", "GET DEVICE/NAME\\x0DSET MIX/1/MUTE:ON",
               "GET MIX/1/MUTE\\x1B" };
    // The bytes C2 85 are U+0085 in UTF-8. The literal is split before the b, which would
    // otherwise be read as a further hex digit of the escape.
    QTest::newRow("no C1 control characters from a file")
        << QByteArray("SET MIX/1/NAME:\"a\xC2\x85"
                      "b\"\r\nSET MIX/4/MUTE:ON\r\n")
        << QStringList { "SET MIX/4/MUTE:ON" } << QStringList { "SET MIX/1/NAME:\"a\\x85b\"" };
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
    QTest::newRow("utf-8 names keep their case")
        << QByteArray("SET ANLGIN/2/NAME:\"Bühne Süd\"\r\n")
        << QStringList { QString::fromUtf8("SET ANLGIN/2/NAME:\"Bühne Süd\"") } << QStringList();
}

void TestCommandFile::runsTheFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, queued);
    QFETCH(QStringList, notSent);

    const QString path = writeFile(bytes);
    QVERIFY(!path.isEmpty());

    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    MessageCapture capture;
    hub.nagashikomi(path);

    // The whole queue is compared, so an extra, repeated or reordered line fails as well as a lost
    // one.
    QCOMPARE(hub.mixerProtocol.sendQueue, QStringList { kBusy } + queued + QStringList { kDone });
    QStringList traced;
    for (const QString &m : capture.messages) {
        if (m.startsWith(QLatin1String("not_send:")))
            traced.append(m.mid(int(qstrlen("not_send: "))));
    }
    // The cut above is one character longer than the tested prefix, to take the space too:
    // "not_send: CID:5" is compared as "CID:5".
    QCOMPARE(traced, notSent);
    QVERIFY(entry.notices.isEmpty());
}

// The same file name may arrive as a URL string. The hub has no owner here, and the file still
// runs.
void TestCommandFile::acceptsAFileUrl()
{
    const QString path = writeFile("SET MIX/1/MUTE:ON\r\n");
    Communication hub;
    hub.nagashikomi(QUrl::fromLocalFile(path).toString());
    QCOMPARE(hub.mixerProtocol.sendQueue, QStringList({ kBusy, "SET MIX/1/MUTE:ON", kDone }));
}

void TestCommandFile::missingFileQueuesNothing()
{
    Communication hub;
    RecordingEntry entry;
    hub.owner = &entry;
    // Not even the busy marker may be queued, which sets a missing file apart from an empty one.
    // The second call takes the same path through the URL form.
    hub.nagashikomi(m_dir.filePath(QStringLiteral("no-such-file.plvcmd")));
    hub.nagashikomi(QStringLiteral("file://") + m_dir.filePath(QStringLiteral("none.plvcmd")));
    QVERIFY(hub.mixerProtocol.sendQueue.isEmpty());
    QVERIFY(entry.notices.isEmpty());
}

QTEST_GUILESS_MAIN(TestCommandFile)
#include "tst_commandfile.moc"
