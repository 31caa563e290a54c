#include "core/globals.h"
#include "unit/exportedfilelist.h"
#include "unit/exportedfilenode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

// Every test gets its own Documents folder: HOME points into a temporary
// directory, so parallel test programs never share files.
class TstExportedFileList : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QQmlEngine *m_engine = nullptr;
    ExportedFileList *m_store = nullptr;

    QString folder() const { return m_store->dirPath(); }
    void put(const QString &name, const QByteArray &bytes = QByteArray())
    {
        QFile f(folder() + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray contents(const QString &name) const
    {
        QFile f(folder() + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList entries() const
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QStringList publishedRows() const
    {
        QStringList out;
        const auto list
            = rootContext->contextProperty(QStringLiteral("binfilelist")).value<QList<QObject *>>();
        for (QObject *o : list) {
            auto *row = qobject_cast<ExportedFileNode *>(o);
            out << row->fileName() + (row->lock() ? QStringLiteral(" [locked]") : QString());
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        m_engine = new QQmlEngine(this);
        rootContext = m_engine->rootContext();
    }

    void init()
    {
        QDir(m_home.path() + QStringLiteral("/Documents")).removeRecursively();
        m_store = new ExportedFileList;
        m_store->setVirtualDevice(false);
    }

    void cleanup()
    {
        delete m_store;
        m_store = nullptr;
    }

    void cleanupTestCase() { rootContext = nullptr; }

    void constructorMakesFolder()
    {
        const QString docs
            = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).first();
        QVERIFY(docs.startsWith(m_home.path()));
        QCOMPARE(folder(), docs + QStringLiteral("/palvero/exportedfiles"));
        QCOMPARE(m_store->dirName(), folder());
        QVERIFY(QFileInfo(folder()).isDir());
    }

    void writeNewFile()
    {
        // Raw bytes pass unchanged: NULs, line ends and bytes that are not UTF-8.
        const QByteArray bytes("SET PRESET/1\r\n\0\xff\xfe tail", 21);
        m_store->fileBuffer = bytes;
        QVERIFY(m_store->writeBufferToFile(QStringLiteral("Hall 1_Talk.plvpreset")));
        QCOMPARE(contents(QStringLiteral("Hall 1_Talk.plvpreset")), bytes);
        QCOMPARE(entries(), QStringList { QStringLiteral("Hall 1_Talk.plvpreset") });
        QCOMPARE(m_store->lastFilePath(), folder() + QStringLiteral("/Hall 1_Talk.plvpreset"));
    }

    void writeRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("taken") << QStringLiteral("old.plvpreset");
        QTest::newRow("slash") << QStringLiteral("sub/x.plvpreset");
        QTest::newRow("parent") << QStringLiteral("../x.plvpreset");
        QTest::newRow("backslash") << QStringLiteral("..\\x.plvpreset");
        QTest::newRow("dotdot") << QStringLiteral("..");
        QTest::newRow("empty") << QString();
        QTest::newRow("line feed") << QStringLiteral("a\nb.plvpreset");
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b.plvpreset");
    }
    void writeRefused()
    {
        QFETCH(QString, name);
        put(QStringLiteral("old.plvpreset"), "original");
        QDir(m_home.path()).mkpath(QStringLiteral("Documents/palvero/exportedfiles/sub"));
        m_store->fileBuffer = "new bytes";
        QVERIFY(!m_store->writeBufferToFile(name));
        QCOMPARE(m_store->lastFilePath(), QString());
        QCOMPARE(contents(QStringLiteral("old.plvpreset")), QByteArray("original"));
        QCOMPARE(entries(), QStringList { QStringLiteral("old.plvpreset") });
        QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("/../x.plvpreset")));
        QVERIFY(QDir(folder() + QStringLiteral("/sub")).isEmpty());
    }

    void writeFailsMidwayLeavesNothing()
    {
#ifdef Q_OS_UNIX
        // A file-size limit makes the write come up short half way through.
        struct rlimit old;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit small = old;
        small.rlim_cur = 1000;
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        m_store->fileBuffer = QByteArray(5000, 'x');
        const bool ok = m_store->writeBufferToFile(QStringLiteral("big.plvpreset"));
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!ok);
        QCOMPARE(entries(), QStringList());
#else
        QSKIP("needs a file-size limit");
#endif
    }

    void writeIntoReadOnlyFolderFails()
    {
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(folder() + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("permissions are not enforced for this user");
        }
        m_store->fileBuffer = "bytes";
        const bool ok = m_store->writeBufferToFile(QStringLiteral("ro.plvpreset"));
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!ok);
        QCOMPARE(entries(), QStringList());
    }

    void writeWithoutFolderFails()
    {
        QDir(folder()).removeRecursively();
        m_store->fileBuffer = "bytes";
        QVERIFY(!m_store->writeBufferToFile(QStringLiteral("x.plvpreset")));
        QVERIFY(!QFileInfo::exists(folder()));
    }

    void importReadsListedFileWhole()
    {
        const QByteArray bytes("line 1\r\nline 2\0end", 18);
        put(QStringLiteral("Hall_Talk.plvpreset"), bytes);
        m_store->updateFileList();
        m_store->fileBuffer = "stale";
        QVERIFY(m_store->importFile(QStringLiteral("Hall_Talk.plvpreset")));
        QCOMPARE(m_store->fileBuffer, bytes);
    }

    void importRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("not listed (other extension)") << QStringLiteral("Hall_Talk.plvcmd");
        QTest::newRow("not listed (missing)") << QStringLiteral("none.plvpreset");
        QTest::newRow("outside the folder") << QStringLiteral("../secret.plvpreset");
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd");
        QTest::newRow("control character") << QStringLiteral("Hall_Talk.plvpreset\t");
    }
    void importRefused()
    {
        QFETCH(QString, name);
        put(QStringLiteral("Hall_Talk.plvpreset"), "listed");
        put(QStringLiteral("Hall_Talk.plvcmd"), "other");
        QFile outside(m_home.path() + QStringLiteral("/Documents/palvero/secret.plvpreset"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("secret");
        outside.close();
        m_store->updateFileList();
        m_store->fileBuffer = "stale";
        QVERIFY(!m_store->importFile(name));
        QVERIFY(m_store->fileBuffer.isEmpty());
    }

    void importOfVanishedFileFails()
    {
        put(QStringLiteral("gone.plvpreset"), "bytes");
        m_store->updateFileList();
        QFile::remove(folder() + QStringLiteral("/gone.plvpreset"));
        QVERIFY(!m_store->importFile(QStringLiteral("gone.plvpreset")));
        QVERIFY(m_store->fileBuffer.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstExportedFileList)
#include "tst_exportedfilelist.moc"
