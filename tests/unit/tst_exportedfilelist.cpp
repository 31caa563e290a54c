/*
 * Tests the store of exported preset files against a real folder: writing, naming, listing,
 * locking, renaming, deleting and importing. A test puts files on the disk directly, lets the
 * store list them, calls one operation and then compares both the folder and the rows published to
 * QML. A lock is an empty marker file beside the preset, with the same base name and the suffix
 * ".lock". Importing, deleting, locking and renaming are expected to work only on names in the
 * last listing, which is why updateFileList comes before them. Every test begins with a new store
 * on emptied Documents.
 */
#include "core/globals.h"
#include "support/scratchhome.h"
#include "unit/exportedfilelist.h"
#include "unit/exportedfilenode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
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
    ScratchHome m_home;
    // Owned by the test object: init makes it and cleanup deletes it. Two tests replace it midway,
    // so the pointer must hold the current store whenever a test ends.
    ExportedFileList *m_store = nullptr;

    QString folder() const { return m_store->dirPath(); }
    // Makes the file or truncates an existing one. A failed QVERIFY in here records the failure
    // but returns only from this helper, so the calling test runs on.
    void put(const QString &name, const QByteArray &bytes = QByteArray())
    {
        QFile f(folder() + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The "<missing>" answer tells an absent file from an empty one: comparing a marker's contents
    // with an empty QByteArray therefore also proves that the marker exists.
    QByteArray contents(const QString &name) const
    {
        QFile f(folder() + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Hidden files are included so that a leftover under a hidden name fails a comparison too.
    // Folders are left out, and sorting makes the result independent of the directory's own order.
    QStringList entries() const
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Reads the rows from the context property, as QML would, and not from the store, so a listing
    // that was made but not published shows up as a difference. The lock mark is the row's own
    // state.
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
    // Comes before the first store is made, because the store's constructor creates its folder
    // below Documents.
    void initTestCase() { QVERIFY(m_home.setUp()); }

    void init()
    {
        // Clearing goes first: the constructor makes the folder the tests work in.
        m_home.clearDocuments();
        m_store = new ExportedFileList;
        // Chooses the extension that is listed: false stands for .plvpreset, true for .plvcmd. A
        // store that was never told lists files of any name.
        m_store->setVirtualDevice(false);
    }

    void cleanup()
    {
        delete m_store;
        m_store = nullptr;
    }

    void cleanupTestCase() { m_home.tearDown(); }

    void constructorMakesFolder()
    {
        const QString docs
            = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).first();
        // Proves that HOME is redirected. Otherwise the tests would write and delete in the
        // Documents folder of whoever runs them.
        QVERIFY(docs.startsWith(m_home.path()));
        QCOMPARE(folder(), docs + QStringLiteral("/palvero/exportedfiles"));
        QCOMPARE(m_store->dirName(), folder());
        QVERIFY(QFileInfo(folder()).isDir());
    }

    void writeNewFile()
    {
        // Raw bytes pass unchanged: NULs, line ends and bytes that are not UTF-8.
        const QByteArray bytes("SET PRESET/1\r\n\0\xff\xfe tail", 21);
        // The length passed with the literal keeps the bytes after the NUL, where a plain C string
        // would end.
        m_store->fileBuffer = bytes;
        QVERIFY(m_store->writeBufferToFile(QStringLiteral("Hall 1_Talk.plvpreset")));
        QCOMPARE(contents(QStringLiteral("Hall 1_Talk.plvpreset")), bytes);
        QCOMPARE(entries(), QStringList { QStringLiteral("Hall 1_Talk.plvpreset") });
        QCOMPARE(m_store->lastFilePath(), folder() + QStringLiteral("/Hall 1_Talk.plvpreset"));
    }

    // The first row is refused because the file exists, the others because they are not bare file
    // names.
    void writeRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("taken") << QStringLiteral("old.plvpreset");
        QTest::newRow("slash") << QStringLiteral("sub/x.plvpreset");
        QTest::newRow("parent") << QStringLiteral("../x.plvpreset");
        // A backslash is an ordinary character in a Unix file name, yet it is refused there as
        // well.
        QTest::newRow("backslash") << QStringLiteral("..\\x.plvpreset");
        QTest::newRow("dotdot") << QStringLiteral("..");
        QTest::newRow("empty") << QString();
        QTest::newRow("line feed") << QStringLiteral("a\nb.plvpreset");
        // C file calls end a name at the NUL, so this one would reach them as just "a".
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b.plvpreset");
    }
    void writeRefused()
    {
        QFETCH(QString, name);
        put(QStringLiteral("old.plvpreset"), "original");
        // The subfolder has to exist, or "sub/x.plvpreset" would fail for want of a folder and the
        // row would prove nothing about the name.
        QDir(m_home.path()).mkpath(QStringLiteral("Documents/palvero/exportedfiles/sub"));
        m_store->fileBuffer = "new bytes";
        QVERIFY(!m_store->writeBufferToFile(name));
        // The path is set by a successful write only; with a new store it is still empty after a
        // refusal.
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
        // Only the soft limit is lowered, to 1000 bytes against the 5000 written below. An
        // unprivileged process may raise it again up to the unchanged hard limit.
        small.rlim_cur = 1000;
        // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write reports an error instead.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        m_store->fileBuffer = QByteArray(5000, 'x');
        // The result is kept and judged only after the limit and the handler are restored: a
        // failing QVERIFY returns at once and would leave the small limit in force for the tests
        // that follow.
        const bool ok = m_store->writeBufferToFile(QStringLiteral("big.plvpreset"));
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!ok);
        // Neither the short file nor a temporary one, hidden or not, may remain.
        QCOMPARE(entries(), QStringList());
#else
        QSKIP("needs a file-size limit");
#endif
    }

    void writeIntoReadOnlyFolderFails()
    {
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
        // A user such as root can write in spite of the permissions. The probe finds that out, and
        // the test is then skipped, since the write could not fail.
        QFile probe(folder() + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            // QSKIP returns from the test, so the permissions are put back before it.
            QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("permissions are not enforced for this user");
        }
        m_store->fileBuffer = "bytes";
        const bool ok = m_store->writeBufferToFile(QStringLiteral("ro.plvpreset"));
        // Restored before the checks, because a failing check would leave the folder read-only for
        // cleaning up.
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!ok);
        QCOMPARE(entries(), QStringList());
    }

    void writeWithoutFolderFails()
    {
        // The folder goes after the constructor has made it; a write must fail then and not make
        // it anew.
        QDir(folder()).removeRecursively();
        m_store->fileBuffer = "bytes";
        QVERIFY(!m_store->writeBufferToFile(QStringLiteral("x.plvpreset")));
        QVERIFY(!QFileInfo::exists(folder()));
    }

    void listing_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QStringList>("rows");
        const QStringList mixed { "A.plvpreset", "A.lock", "b.PLVPRESET", "B.lock", "C.plvcmd",
            "c.LOCK" };
        // The extension is matched without regard to case, so b.PLVPRESET is listed. The marker's
        // base name is not: B.lock leaves "b" unlocked.
        QTest::newRow("real unit")
            << mixed << false << QStringList { "A.plvpreset [locked]", "b.PLVPRESET" };
        // C.plvcmd is expected unlocked beside c.LOCK, whose base name differs in case, just as
        // B.lock does not lock b.PLVPRESET in the row before.
        QTest::newRow("demo unit: upper-case marker suffix counts")
            << mixed << true << QStringList { "C.plvcmd" };
        QTest::newRow("A.plvpreset and A.plvcmd share one marker") << QStringList { "A.plvcmd",
            "A.lock", "A.plvpreset" } << true << QStringList { "A.plvcmd [locked]" };
        // Ordering by character code would put "C" before "a" and "b".
        QTest::newRow("sorted without regard to case")
            << QStringList { "b.plvpreset", "C.plvpreset", "a.plvpreset" } << false
            << QStringList { "a.plvpreset", "b.plvpreset", "C.plvpreset" };
        QTest::newRow("empty folder") << QStringList() << false << QStringList();
    }
    void listing()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, demo);
        QFETCH(QStringList, rows);
        for (const QString &f : files)
            put(f);
        QDir(folder()).mkdir(QStringLiteral("dir.plvpreset")); // a folder is no preset file
        // The extension must be chosen before the listing, which filters by it.
        m_store->setVirtualDevice(demo);
        m_store->updateFileList();
        QCOMPARE(publishedRows(), rows);
        QCOMPARE(m_store->nodes().size(), rows.size());

        // Clearing has to publish the empty list too, or QML would go on showing the old rows.
        m_store->clearFileList();
        QCOMPARE(publishedRows(), QStringList());
    }

    void listingOfMissingFolderIsEmpty()
    {
        put(QStringLiteral("A.plvpreset"));
        m_store->updateFileList();
        // The first listing must have a row, so that the empty one afterwards shows that old rows
        // are dropped when the folder cannot be read.
        QCOMPARE(publishedRows().size(), 1);
        QDir(folder()).removeRecursively();
        m_store->updateFileList();
        QCOMPARE(publishedRows(), QStringList());
    }

    // QML may still hold the old row objects while the new list is being published, so they must
    // not be deleted on the spot. The QPointer turns null once its object is destroyed.
    void oldRowsLiveUntilTheNextListingIsPublished()
    {
        put(QStringLiteral("A.plvpreset"));
        m_store->updateFileList();
        QPointer<ExportedFileNode> old = m_store->nodes().first();
        m_store->updateFileList();
        QVERIFY(old); // still valid right after the new list is published
        QVERIFY(m_store->nodes().first() != old.data());
        // A test function does not return to the event loop, so deferred deletions stay queued
        // until they are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
    }

    void checkFileExistIgnoresCase()
    {
        put(QStringLiteral("A.plvpreset"));
        put(QStringLiteral("other.plvcmd"));
        m_store->updateFileList();
        QVERIFY(m_store->checkFileExist(QStringLiteral("a.PLVPRESET")));
        QVERIFY(!m_store->checkFileExist(QStringLiteral("other.plvcmd"))); // not listed
    }

    // The expected name is the unit, an underscore, the preset and the extension, with forbidden
    // characters dropped from the unit and turned into underscores in the preset.
    void naming_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Hall 1"
                               << "Talk" << false << QStringList() << "Hall 1_Talk.plvpreset";
        QTest::newRow("demo extension") << "Hall 1"
                                        << "Talk" << true << QStringList() << "Hall 1_Talk.plvcmd";
        // "Stage/Left" loses its slash and becomes "StageLeft"; in "Talk: A" the colon becomes an
        // underscore and the blank stays, giving "Talk_ A".
        QTest::newRow("removed from unit, replaced in preset")
            << "Stage/Left"
            << "Talk: A" << false << QStringList() << "StageLeft_Talk_ A.plvpreset";
        // The counter goes before the extension, so the file is still listed.
        QTest::newRow("taken gets a counter")
            << "Stage/Left"
            << "Talk: A" << false << QStringList { "StageLeft_Talk_ A.plvpreset" }
            << "StageLeft_Talk_ A_(1).plvpreset";
        // U_P.plvpreset counts as taken by u_p.PLVPRESET, and U_P_(1) exists, so the counter stops
        // at 2.
        QTest::newRow("taken in another case, counters go on")
            << "U"
            << "P" << false << QStringList { "u_p.PLVPRESET", "U_P_(1).plvpreset" }
            << "U_P_(2).plvpreset";
        QTest::newRow("only another extension taken")
            << "U"
            << "P" << false << QStringList { "U_P.plvcmd" } << "U_P.plvpreset";
        // Nothing is left of the unit name, but the joining underscore stays: "" + "_" + "x".
        QTest::newRow("unit name of forbidden characters only")
            << "/\\\":?|<>"
            << "x" << false << QStringList() << "_x.plvpreset";
        // Eight characters are replaced; the asterisk is not among them and is kept.
        QTest::newRow("every forbidden character in the preset name")
            << "U"
            << "a/b\\c\"d:e?f|g<h>i*" << false << QStringList() << "U_a_b_c_d_e_f_g_h_i*.plvpreset";
        // A control character is replaced even in the unit name: "U_", the joining underscore and
        // "a_b" make "U__a_b".
        QTest::newRow("control characters become underscores")
            << "U\t"
            << "a\nb" << false << QStringList() << "U__a_b.plvpreset";
    }
    void naming()
    {
        QFETCH(QString, unit);
        QFETCH(QString, preset);
        QFETCH(bool, demo);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        for (const QString &f : existing)
            put(f);
        m_store->setVirtualDevice(demo);
        m_store->updateFileList();
        const QString ext = demo ? QStringLiteral(".plvcmd") : QStringLiteral(".plvpreset");
        const QString name = m_store->chooseExportFileName(unit, preset, ext);
        QCOMPARE(name, expected);
        // Whatever the two names hold, the result must be a bare file name, since
        // writeBufferToFile refuses names with separators or control characters.
        QVERIFY(ExportedFileList::isBareFileName(name));
    }

    // Both functions change their argument in place, hence the two copies. cocoa removes the eight
    // forbidden characters, coconut puts one underscore for each, and both leave the asterisk.
    void cocoaAndCoconut()
    {
        QString a = QStringLiteral("x/\\\":?|<>*y");
        QString b = a;
        ExportedFileList::cocoa(a);
        ExportedFileList::coconut(b);
        QCOMPARE(a, QStringLiteral("x*y"));
        QCOMPARE(b, QStringLiteral("x________*y"));
    }

    void lockAndUnlock()
    {
        put(QStringLiteral("A.plvpreset"));
        put(QStringLiteral("B.plvpreset"));
        m_store->updateFileList();
        m_store->lockFile(QStringLiteral("A.plvpreset"));
        // The marker exists and is empty; its presence alone is the lock.
        QCOMPARE(contents(QStringLiteral("A.lock")), QByteArray());
        QCOMPARE(publishedRows(), (QStringList { "A.plvpreset", "B.plvpreset" })); // no new listing
        m_store->lockFile(QStringLiteral("A.plvpreset")); // twice is harmless
        m_store->updateFileList();
        QCOMPARE(publishedRows(), (QStringList { "A.plvpreset [locked]", "B.plvpreset" }));

        m_store->unlockFile(QStringLiteral("A.plvpreset"));
        QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("/A.lock")));
        m_store->unlockFile(QStringLiteral("B.plvpreset")); // no marker: nothing happens
        m_store->updateFileList();
        QCOMPARE(publishedRows(), (QStringList { "A.plvpreset", "B.plvpreset" }));
    }

    void lockOfNameWithoutFullStop()
    {
        put(QStringLiteral("noext"));
        // init has already chosen .plvpreset, which would keep "noext" off the list, and only a
        // listed file can be locked. The comma expression deletes the old store before it makes
        // the new one.
        m_store = (delete m_store, new ExportedFileList); // extension not chosen yet: all files
        m_store->updateFileList();
        m_store->lockFile(QStringLiteral("noext"));
        // With no extension to replace, ".lock" is added to the whole name.
        QVERIFY(QFileInfo::exists(folder() + QStringLiteral("/noext.lock")));
    }

    void deleteNeverRemovesALockedFile()
    {
        QSignalSpy messages(m_store, &ExportedFileList::userMessage);
        put(QStringLiteral("A.plvpreset"), "a");
        put(QStringLiteral("A.lock"));
        put(QStringLiteral("B.plvpreset"), "b");
        m_store->updateFileList();
        m_store->deleteFile(QStringLiteral("B.plvpreset"));
        // No listing is asked for after the deletion: deleteFile publishes the new rows itself.
        QCOMPARE(entries(), (QStringList { "A.lock", "A.plvpreset" }));
        QCOMPARE(publishedRows(), QStringList { QStringLiteral("A.plvpreset [locked]") });
        QCOMPARE(messages.count(), 0);

        m_store->deleteFile(QStringLiteral("A.plvpreset"));
        QCOMPARE(entries(), (QStringList { "A.lock", "A.plvpreset" }));
        QCOMPARE(contents(QStringLiteral("A.plvpreset")), QByteArray("a"));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().toString(),
            QStringLiteral("ERROR\nCAN NOT DELETE A LOCKED FILE.\n\nA.plvpreset"));

        // Locked since the listing: the row does not know yet, the store does.
        put(QStringLiteral("C.plvpreset"), "c");
        m_store->updateFileList();
        // The marker arrives after the listing, so C's row still says unlocked.
        put(QStringLiteral("C.lock"));
        m_store->deleteFile(QStringLiteral("C.plvpreset"));
        QCOMPARE(contents(QStringLiteral("C.plvpreset")), QByteArray("c"));
        // The refused deletion has listed the folder again, and C now shows its lock.
        QCOMPARE(publishedRows(), (QStringList { "A.plvpreset [locked]", "C.plvpreset [locked]" }));

        // The row still says locked when the deletion follows, so the marker on the disk decides
        // here too.
        m_store->unlockFile(QStringLiteral("A.plvpreset"));
        m_store->deleteFile(QStringLiteral("A.plvpreset"));
        QCOMPARE(entries(), (QStringList { "C.lock", "C.plvpreset" }));
        QCOMPARE(messages.count(), 2);

        // A file that has gone meanwhile is simply no longer listed.
        put(QStringLiteral("D.plvpreset"));
        m_store->updateFileList();
        QVERIFY(QFile::remove(folder() + QStringLiteral("/D.plvpreset")));
        m_store->deleteFile(QStringLiteral("D.plvpreset"));
        // The listing is refreshed although there was nothing to delete, and the user gets no
        // message.
        QCOMPARE(publishedRows(), QStringList { QStringLiteral("C.plvpreset [locked]") });
        QCOMPARE(messages.count(), 2);
    }

    // Each row gives the folder before, the rename, and then the files, the published rows and the
    // number of user messages expected after it.
    void renameCarriesTheLock_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("afterListing"); // put once the folder is listed
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("messages");

        QTest::newRow("locked file")
            << QStringList { "A.plvpreset", "A.lock", "C.plvpreset" } << QStringList()
            << "A.plvpreset"
            << "B.plvpreset" << QStringList { "B.lock", "B.plvpreset", "C.plvpreset" }
            << QStringList { "B.plvpreset [locked]", "C.plvpreset" } << 0;
        QTest::newRow("unlocked file")
            << QStringList { "A.plvpreset", "C.plvpreset", "C.lock" } << QStringList()
            << "A.plvpreset"
            << "B.plvpreset" << QStringList { "B.plvpreset", "C.lock", "C.plvpreset" }
            << QStringList { "B.plvpreset", "C.plvpreset [locked]" } << 0;
        // A.lock still locks A.plvcmd, which a real unit does not list, so it has to stay while B
        // gets a marker of its own.
        QTest::newRow("marker shared with a file of another extension stays")
            << QStringList { "A.plvpreset", "A.plvcmd", "A.lock" } << QStringList() << "A.plvpreset"
            << "B.plvpreset" << QStringList { "A.lock", "A.plvcmd", "B.lock", "B.plvpreset" }
            << QStringList { "B.plvpreset [locked]" } << 0;
        // B.lock is put in after the listing because a listing removes markers that have no file.
        // The unlocked A must not become locked by taking the name B, so the marker goes.
        QTest::newRow("stray marker of the new name is not taken over")
            << QStringList { "A.plvpreset" } << QStringList { "B.lock" } << "A.plvpreset"
            << "B.plvpreset" << QStringList { "B.plvpreset" } << QStringList { "B.plvpreset" } << 0;
        QTest::newRow("locked file onto a stray marker")
            << QStringList { "A.plvpreset", "A.lock" } << QStringList { "B.lock" } << "A.plvpreset"
            << "B.plvpreset" << QStringList { "B.lock", "B.plvpreset" }
            << QStringList { "B.plvpreset [locked]" } << 0;
        // Here B.lock belongs to B.plvcmd and may not be removed. As both files share the base
        // name, the renamed file ends up locked as well.
        QTest::newRow("onto a locked file of another extension")
            << QStringList { "A.plvpreset", "B.plvcmd", "B.lock" } << QStringList() << "A.plvpreset"
            << "B.plvpreset" << QStringList { "B.lock", "B.plvcmd", "B.plvpreset" }
            << QStringList { "B.plvpreset [locked]" } << 0;
        // A.plvpreset and A.plvcmd use the same marker, which therefore must survive the move. No
        // rows are expected, because a real unit does not list .plvcmd.
        QTest::newRow("new extension, same marker")
            << QStringList { "A.plvpreset", "A.lock" } << QStringList() << "A.plvpreset"
            << "A.plvcmd" << QStringList { "A.lock", "A.plvcmd" } << QStringList() << 0;
        QTest::newRow("new name without a full stop")
            << QStringList { "A.plvpreset", "A.lock" } << QStringList() << "A.plvpreset"
            << "noext" << QStringList { "noext", "noext.lock" } << QStringList() << 0;
        // Names are compared without regard to case elsewhere, but a file must not count as
        // standing in the way of its own new name. The marker changes case with it.
        QTest::newRow("only the case differs")
            << QStringList { "a.plvpreset", "a.lock" } << QStringList() << "a.plvpreset"
            << "A.plvpreset" << QStringList { "A.lock", "A.plvpreset" }
            << QStringList { "A.plvpreset [locked]" } << 0;
        // The refusal is total: neither the file nor its marker moves, and the user is told once.
        QTest::newRow("a taken name changes nothing")
            << QStringList { "A.plvpreset", "A.lock", "B.plvpreset" } << QStringList()
            << "A.plvpreset"
            << "B.plvpreset" << QStringList { "A.lock", "A.plvpreset", "B.plvpreset" }
            << QStringList { "A.plvpreset [locked]", "B.plvpreset" } << 1;
        QTest::newRow("a taken name with a marker of its own changes nothing")
            << QStringList { "A.plvpreset", "A.lock", "B.plvpreset", "B.lock" } << QStringList()
            << "A.plvpreset"
            << "B.plvpreset" << QStringList { "A.lock", "A.plvpreset", "B.lock", "B.plvpreset" }
            << QStringList { "A.plvpreset [locked]", "B.plvpreset [locked]" } << 1;
    }
    void renameCarriesTheLock()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, afterListing);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, rows);
        QFETCH(int, messages);

        const QString parent = m_home.path() + QStringLiteral("/Documents/palvero");
        // A decoy beside the folder, named like the marker in most rows: a marker path built
        // without the folder's name would remove or reuse it and show in the comparison of the
        // parent.
        QFile outside(parent + QStringLiteral("/B.lock"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        // Each file holds its own name, so its contents tell later where it came from.
        for (const QString &f : files)
            put(f, f.toUtf8());
        m_store->updateFileList();
        // These come after the listing, which would otherwise have removed them as markers without
        // a file.
        for (const QString &f : afterListing)
            put(f);
        // Taken after all the setup, so that any difference comes from the rename or the listings
        // after it.
        const QStringList home = QDir(m_home.path()).entryList(QDir::AllEntries | QDir::Hidden);
        const QStringList parentBefore = QDir(parent).entryList(QDir::AllEntries | QDir::Hidden);
        QSignalSpy told(m_store, &ExportedFileList::userMessage);

        m_store->renameFile(from, to);
        // The fetched column hides the member function of the same name, hence "this".
        QCOMPARE(this->entries(), entries);
        // renameFile publishes by itself; updateFileList has not been called since.
        QCOMPARE(publishedRows(), rows);
        QCOMPARE(told.count(), messages);
        // No message means the rename went through, so the new name must hold the old name's text.
        if (messages == 0)
            QCOMPARE(contents(to), from.toUtf8()); // the file itself, moved
        // Listed afresh by a new store, as when the application starts again.
        m_store = (delete m_store, new ExportedFileList);
        m_store->setVirtualDevice(false);
        m_store->updateFileList();
        // The new store knows only what is on the disk, so the lock must have been carried by the
        // marker and not merely by the old row.
        QCOMPARE(publishedRows(), rows);
        // Nothing outside the folder was written or removed.
        QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden), parentBefore);
        QCOMPARE(QDir(m_home.path()).entryList(QDir::AllEntries | QDir::Hidden), home);
    }

    // A marker whose file has gone never locks a later file of that name,
    // however that file arrives.
    void strayMarkerLocksNoNewFile_data()
    {
        // There is no row for a copy without a listing in between: the folder would then hold a
        // file and its marker side by side, exactly like a locked file.
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<bool>("listedBetween");
        QTest::newRow("export, listed in between") << "export" << true;
        QTest::newRow("export, not listed in between") << "export" << false;
        QTest::newRow("rename, listed in between") << "rename" << true;
        QTest::newRow("rename, not listed in between") << "rename" << false;
        QTest::newRow("copied in, listed in between") << "copy" << true;
    }
    void strayMarkerLocksNoNewFile()
    {
        QFETCH(QString, arrival);
        QFETCH(bool, listedBetween);
        put(QStringLiteral("A.plvpreset"), "old");
        put(QStringLiteral("Other.plvpreset"), "other");
        m_store->updateFileList();
        m_store->lockFile(QStringLiteral("A.plvpreset"));
        m_store->updateFileList();
        QCOMPARE(publishedRows(), (QStringList { "A.plvpreset [locked]", "Other.plvpreset" }));
        // Another program removes the file and leaves its marker.
        QVERIFY(QFile::remove(folder() + QStringLiteral("/A.plvpreset")));
        // With this listing the marker is removed here, before the new file arrives. Without it,
        // A.lock is still there and the export or the rename itself has to get rid of it.
        if (listedBetween) {
            m_store->updateFileList();
            QCOMPARE(publishedRows(), QStringList { "Other.plvpreset" });
            QCOMPARE(entries(), QStringList { "Other.plvpreset" });
        }

        QStringList expected { "A.plvpreset", "Other.plvpreset" };
        if (arrival == QLatin1String("export")) {
            m_store->fileBuffer = "new";
            // Without a listing in between, the store's rows still show A, yet the write must
            // succeed: a name is taken only if the file is on the disk.
            QVERIFY(m_store->writeBufferToFile(QStringLiteral("A.plvpreset")));
        } else if (arrival == QLatin1String("rename")) {
            m_store->renameFile(QStringLiteral("Other.plvpreset"), QStringLiteral("A.plvpreset"));
            // The rename uses up Other.plvpreset, so one file remains.
            expected = QStringList { "A.plvpreset" };
        } else {
            put(QStringLiteral("A.plvpreset"), "new");
        }
        m_store->updateFileList();
        // The folder is compared as well as the rows: the marker must be gone, not just
        // overlooked.
        QCOMPARE(entries(), expected);
        QCOMPARE(publishedRows(), expected);
    }

    void renameKeepsMarkerAndNeverReplaces()
    {
        put(QStringLiteral("A.plvpreset"), "a");
        put(QStringLiteral("A.lock"));
        put(QStringLiteral("B.plvpreset"), "b");
        m_store->updateFileList();
        // B exists, so this must change neither file, although plain POSIX rename would replace B.
        m_store->renameFile(QStringLiteral("A.plvpreset"), QStringLiteral("B.plvpreset"));
        QCOMPARE(contents(QStringLiteral("B.plvpreset")), QByteArray("b"));
        QCOMPARE(contents(QStringLiteral("A.plvpreset")), QByteArray("a"));

        m_store->renameFile(QStringLiteral("A.plvpreset"), QStringLiteral("New name.plvpreset"));
        QCOMPARE(contents(QStringLiteral("New name.plvpreset")), QByteArray("a"));
        // The marker goes with the file.
        QCOMPARE(entries(), (QStringList { "B.plvpreset", "New name.lock", "New name.plvpreset" }));
        QCOMPARE(publishedRows(), (QStringList { "B.plvpreset", "New name.plvpreset [locked]" }));

        // The file is still in the folder as B.txt but drops out of the rows, because that
        // extension is not listed.
        m_store->renameFile(QStringLiteral("B.plvpreset"), QStringLiteral("B.txt"));
        QCOMPARE(publishedRows(), QStringList { QStringLiteral("New name.plvpreset [locked]") });
    }

    void refusedNamesTouchNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("newName");
        const QString good = QStringLiteral("A.plvpreset");
        // Besides paths that leave the folder, the list has a listed name with a carriage return
        // added and a file that exists but was not listed.
        const QStringList bad { "../victim.plvpreset", "sub/x.plvpreset", "..\\victim.plvpreset",
            "..", "A.plvpreset\r", "unlisted.plvpreset" };
        for (const QString &op : { "delete", "lock", "unlock", "rename" }) {
            // C.plvpreset is valid and free, so in the rename rows only the old name can be the
            // cause of refusal. The other operations do not use it.
            for (const QString &b : bad)
                QTest::addRow("%s %s", qPrintable(op), qPrintable(b)) << op << b << "C.plvpreset";
        }
        // The other way round: the old name is listed, and only the new one is unfit.
        for (const QString &b :
            { "../moved.plvpreset", "sub/moved.plvpreset", "..", "", "a\nb.plvpreset" })
            QTest::addRow("rename to %s", qPrintable(b)) << "rename" << good << b;
    }
    void refusedNamesTouchNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, name);
        QFETCH(QString, newName);
        put(QStringLiteral("A.plvpreset"), "a");
        put(QStringLiteral("A.lock"));
        QDir(folder()).mkdir(QStringLiteral("sub"));
        // The files that "../victim.plvpreset" would reach really exist, marker included. Without
        // them a call that followed the path would have nothing to change, and the test would pass
        // regardless.
        QFile victim(m_home.path() + QStringLiteral("/Documents/palvero/victim.plvpreset"));
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.close();
        // The temporary QFile closes at the end of the statement and leaves an empty marker.
        QFile(m_home.path() + QStringLiteral("/Documents/palvero/victim.lock"))
            .open(QIODevice::WriteOnly);
        m_store->updateFileList();
        put(QStringLiteral("unlisted.plvpreset")); // in the folder, but not in the listing

        const QStringList before = entries();
        const QStringList parentBefore
            = QDir(m_home.path() + QStringLiteral("/Documents/palvero")).entryList(QDir::Files);
        if (operation == QLatin1String("delete"))
            m_store->deleteFile(name);
        else if (operation == QLatin1String("lock"))
            m_store->lockFile(name);
        else if (operation == QLatin1String("unlock"))
            m_store->unlockFile(name);
        else
            m_store->renameFile(name, newName);
        QCOMPARE(entries(), before);
        QCOMPARE(QDir(m_home.path() + QStringLiteral("/Documents/palvero")).entryList(QDir::Files),
            parentBefore);
        // entries() does not look into subfolders, so this one is checked apart.
        QVERIFY(QDir(folder() + QStringLiteral("/sub")).isEmpty());
    }

    void importReadsListedFileWhole()
    {
        // The length of 18 counts the NUL and the "end" after it, which a read that treats the
        // file as a C string would lose.
        const QByteArray bytes("line 1\r\nline 2\0end", 18);
        put(QStringLiteral("Hall_Talk.plvpreset"), bytes);
        m_store->updateFileList();
        // Old contents show whether the import replaces the buffer or adds to it.
        m_store->fileBuffer = "stale";
        QVERIFY(m_store->importFile(QStringLiteral("Hall_Talk.plvpreset")));
        QCOMPARE(m_store->fileBuffer, bytes);
    }

    void importRefused_data()
    {
        QTest::addColumn<QString>("name");
        // This file is in the folder, but the listing of a real unit leaves .plvcmd out.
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
        // The file outside has contents, so following "../secret.plvpreset" would leave them in
        // the buffer.
        outside.write("secret");
        outside.close();
        m_store->updateFileList();
        m_store->fileBuffer = "stale";
        QVERIFY(!m_store->importFile(name));
        // A refused import empties the buffer, so the bytes of an earlier file cannot be taken for
        // those of the one asked for.
        QVERIFY(m_store->fileBuffer.isEmpty());
    }

    // The name passes the check against the listing, and the failure comes only when the file is
    // opened.
    void importOfVanishedFileFails()
    {
        put(QStringLiteral("gone.plvpreset"), "bytes");
        m_store->updateFileList();
        QFile::remove(folder() + QStringLiteral("/gone.plvpreset"));
        QVERIFY(!m_store->importFile(QStringLiteral("gone.plvpreset")));
        QVERIFY(m_store->fileBuffer.isEmpty());
    }
};

// Runs with a QCoreApplication and so without a display: the rows and the QML context need no
// window system.
QTEST_GUILESS_MAIN(TstExportedFileList)
#include "tst_exportedfilelist.moc"
