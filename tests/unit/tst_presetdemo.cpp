/*
 * Runs the preset list end to end against the demo unit: a command queued by KzPresetList goes
 * through MixerProtocol to VTcp2, and the items that come back pass through PresetSession::route
 * into the list. Time is a ManualClock, so the exchange advances as runUntil ticks it and lets Qt
 * deliver events. The tests compare the rows the list shows with the lines the demo unit holds.
 * Files go through the global g_exportedFile, which has to exist before a session uses it and
 * outlive that session.
 */
#include "core/globals.h"
#include "demo/vtcp2.h"
#include "protocol/mixerprotocol.h"
#include "protocol/mpcb.h"
#include "support/manualclock.h"
#include "support/scratchhome.h"
#include "unit/exportedfilelist.h"
#include "unit/kzpresetlist.h"
#include "unit/kzpresetnode.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// The few steps of the session hub that the preset flows need: preset items
// and tags to the preset list, the transfer's end notices back to it, and the
// two steps of an import request.
class PresetSession : public QObject, public MPCB {
public:
    // The clock is borrowed and has to outlive the session. The protocol gets plain pointers to
    // the unit and to this object, and the list one to the protocol, so a session must stay where
    // it was built.
    explicit PresetSession(ManualClock *clock)
    {
        proto.setClock(clock);
        proto.tcpSocket.transport.engine = &unit;
        proto.callback = this;
        list.mixerProtocol = &proto;
        // Makes the list use the .plvcmd extension for its files instead of .plvpreset.
        list.setVirtualDevice(true);
        QObject::connect(
            &proto, &MixerProtocol::readyRead, this, [this](QString item) { route(item); });
    }

    // Export and import end notices go back to the list, which then moves on to its next file or
    // names the imported slot. Message texts are kept for the tests, and any other code is
    // ignored.
    void inform(QString code, QString data) override
    {
        if (code == QLatin1String("KZNOTICE_CB_EXPORT_RECEIVED"))
            list.completedExportToFile();
        else if (code == QLatin1String("KZNOTICE_CB_IMPORT_FINISHED"))
            list.completedImportFromFile(data);
        else if (code == QLatin1String("KZNOTICE_CB_UIMESSAGE"))
            messages << data;
    }

    // First step of an import: the file is loaded, then the preset list is read again to find a
    // free slot. The second step waits in route for CID:PRESETGETFORIMPORT. A refused file ends
    // here, before anything is queued.
    void requestImportPreset(const QString &fileName)
    {
        if (!g_exportedFile->importFile(fileName)) {
            inform(QStringLiteral("KZNOTICE_CB_UIMESSAGE"), QStringLiteral("IMPORT ERROR"));
            return;
        }
        // The name is stored now because the transfer starts later, from a reply that doesn't
        // carry it.
        proto.importName = fileName;
        list.initializeForImport();
    }

    // The PRESET/ prefix is matched in either case, but the CID markers must match exactly. Items
    // that fit no branch are dropped.
    void route(const QString &item)
    {
        if (item.startsWith(QLatin1String("PRESET/"), Qt::CaseInsensitive)) {
            // Seven characters are the length of "PRESET/", so "PRESET/3/LOCK:ON" reaches the list
            // as "3/LOCK:ON".
            list.receivedDataPreset(item.mid(7));
        } else if (item == QLatin1String("CID:INITED")) {
            inited = true;
        } else if (item == QLatin1String("CID:PRESETGET")) {
            // This marker is queued behind the slot items of a re-read, so their values are
            // already in the list when the rows are built.
            list.presetDataToUI();
        } else if (item == QLatin1String("CID:PRESETGETFORIMPORT")) {
            // The free slot is asked for only now: initializeForImport empties the table, so
            // before the answers arrive slot 1 would look free even when it is used.
            list.importReadCompleted();
            const int slot = list.get_cleared_preset_no();
            if (slot == 0) {
                inform(QStringLiteral("KZNOTICE_CB_UIMESSAGE"),
                    QStringLiteral("This device has max number of presets."));
                // The import request has already queued the busy display. No transfer will run, so
                // the hide line that completedImportFromFile would queue has to be sent from here.
                proto.setGetCommand(QStringLiteral(" APPINTERNAL/HIDEBUSY:IMPORT"));
                return;
            }
            // The bytes loaded by requestImportPreset are put in place before import_ready, which
            // is given only the slot.
            proto.transferBuffer = g_exportedFile->fileBuffer;
            proto.import_ready(slot);
        }
    }

    // The order of these members matters. They are destroyed in reverse, so the list goes before
    // the protocol it points to, and the protocol before the unit its transport uses.
    VTcp2 unit;
    MixerProtocol proto;
    KzPresetList list;
    QStringList messages;
    bool inited = false;
};

} // namespace

// Qt Test runs init and cleanup around each test, so presets, files and messages don't carry over.
// The clock and the scratch home are shared by all tests and keep their state.
class TstPresetDemo : public QObject {
    Q_OBJECT

private:
    ScratchHome m_home;
    ManualClock m_clock;
    PresetSession *m_session = nullptr;

    // Lets the demo unit answer, tick by tick, until the condition holds.
    bool runUntil(const std::function<bool()> &done, int maxTicks = 5000)
    {
        for (int i = 0; i < maxTicks; ++i) {
            // Tested before the clock moves, so a condition that already holds costs no tick.
            if (done())
                return true;
            m_clock.nextTick(100);
            QCoreApplication::processEvents();
        }
        // The last tick may have met the condition, so it is tested once more before giving up.
        return done();
    }
    // Runs one preset command and waits for the re-read that follows it.
    bool command(const std::function<void(KzPresetList &)> &action)
    {
        // The spy exists before the action runs, so a completion signalled during the action is
        // counted too.
        QSignalSpy done(&m_session->list, &KzPresetList::presetListCompleted);
        action(m_session->list);
        // The signal can come while lines are still queued or a reply is due, so a second wait
        // lets the protocol go idle before the next command. An action that the list refuses
        // queues no re-read, so it would only use up the ticks here and return false.
        return runUntil([&done] { return done.count() > 0; }) && runUntil([this] {
            return m_session->proto.sendQueue.isEmpty() && !m_session->proto.awaitingReply;
        });
    }
    // Rows as the list shows them, not as the unit stores them, for example "1 Talk?A [locked]".
    QStringList rows() const
    {
        QStringList out;
        for (const KzPresetNode *row : m_session->list.presetNodes())
            out << QStringLiteral("%1 %2%3")
                       .arg(row->no())
                       .arg(row->presetName())
                       .arg(row->lock() ? " [locked]" : "");
        return out;
    }
    VTcp2 &unit() { return m_session->unit; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.setUp());
        f_qml_loaded = true;
    }

    void init()
    {
        // The folder is emptied and the store created before the session, whose import and export
        // steps use the global store.
        m_home.clearDocuments();
        g_exportedFile = new ExportedFileList;
        g_exportedFile->setVirtualDevice(true);
        m_session = new PresetSession(&m_clock);
        m_session->proto.connectToServer(QStringLiteral("127.0.0.3:54726"), QString(), false);
        // Commands wait until the connection has reported CID:INITED.
        QVERIFY(runUntil([this] { return m_session->inited; }));
        QVERIFY(command([](KzPresetList &l) { l.initialize(); }));
        QCOMPARE(rows(), QStringList());
    }

    void cleanup()
    {
        // The session goes first because its list and its callbacks still reach the store.
        delete m_session;
        m_session = nullptr;
        delete g_exportedFile;
        g_exportedFile = nullptr;
    }

    void cleanupTestCase()
    {
        m_home.tearDown();
        f_qml_loaded = false;
    }

    // One list is taken through all the commands in turn, so each expected row set builds on the
    // steps before it.
    void presetCommands()
    {
        // Slot -1 asks for the first free slot. On the empty list the two saves take slots 1 and
        // 2.
        QVERIFY(command([](KzPresetList &l) { l.save(-1, QStringLiteral("Talk?A")); }));
        QVERIFY(command([](KzPresetList &l) { l.save(-1, QStringLiteral("Mix \"quoted\"")); }));
        QCOMPARE(rows(), (QStringList { "1 Talk?A", "2 Mix quoted" }));
        // presetLines counts from zero, so slot 1 is at index 0.
        QVERIFY(!unit().presetLines[0].isEmpty());

        QVERIFY(command([](KzPresetList &l) { l.setName(2, QStringLiteral("Mix 2")); }));
        QVERIFY(command([](KzPresetList &l) { l.lock(1, true); }));
        QCOMPARE(rows(), (QStringList { "1 Talk?A [locked]", "2 Mix 2" }));

        // The copy of a locked preset starts unlocked, under a new name.
        QVERIFY(command([](KzPresetList &l) { l.copy(1); }));
        QCOMPARE(rows(), (QStringList { "1 Talk?A [locked]", "2 Mix 2", "3 Copy of Talk?A" }));
        QCOMPARE(unit().presetLines[2], unit().presetLines[0]);
        QCOMPARE(m_session->messages.last(),
            QStringLiteral("Talk?A\n\n was copied to\n\nCopy of Talk?A"));

        QVERIFY(command([](KzPresetList &l) { l.cleared(2); }));
        QCOMPARE(rows(), (QStringList { "1 Talk?A [locked]", "3 Copy of Talk?A" }));

        // Saving into the first free slot takes the emptied slot 2.
        QVERIFY(command([](KzPresetList &l) { l.save(-1, QStringLiteral("Again")); }));
        QCOMPARE(rows(), (QStringList { "1 Talk?A [locked]", "2 Again", "3 Copy of Talk?A" }));

        // After saves, a copy and a clear, compare is still false. Loading slot 3 is what turns it
        // on.
        QVERIFY(m_session->list.compare() == false);
        QVERIFY(command([](KzPresetList &l) { l.load(3); }));
        QVERIFY(m_session->list.compare());
    }

    // The demo unit, like a real one, obeys a command on a locked slot; the
    // preset list is what keeps locked presets.
    void lockedPresetsAreKept()
    {
        // "Talk: A" contains the colon that also separates an item from its value, so the name has
        // to survive that split.
        for (const char *name : { "Talk: A", "Free 1", "Mix", "Free 2" }) {
            QVERIFY(command([name](KzPresetList &l) { l.save(-1, QString::fromUtf8(name)); }));
        }
        QVERIFY(command([](KzPresetList &l) { l.lock(1, true); }));
        QVERIFY(command([](KzPresetList &l) { l.lock(3, true); }));
        QCOMPARE(rows(),
            (QStringList { "1 Talk: A [locked]", "2 Free 1", "3 Mix [locked]", "4 Free 2" }));
        // A copy taken now, compared later to show that slot 1 was never rewritten.
        const QStringList linesOf1 = unit().presetLines[0];
        QVERIFY(!linesOf1.isEmpty());

        // All four rows are ticked, the locked ones too. Only slots 2 and 4 may be cleared, which
        // are indexes 1 and 3 in the unit.
        for (KzPresetNode *row : m_session->list.presetNodes())
            row->setSelected(true);
        m_session->messages.clear();
        QVERIFY(command([](KzPresetList &l) { l.selectedDelete(); }));
        QCOMPARE(rows(), (QStringList { "1 Talk: A [locked]", "3 Mix [locked]" }));
        QCOMPARE(m_session->messages, QStringList { "LOCKED PRESETS WERE KEPT\n\nTalk: A\nMix" });
        // The unit's own list, read again.
        QVERIFY(command([](KzPresetList &l) { l.initialize(); }));
        QCOMPARE(rows(), (QStringList { "1 Talk: A [locked]", "3 Mix [locked]" }));
        QVERIFY(unit().presetCleared[1] && unit().presetCleared[3]);
        QCOMPARE(unit().presetLines[0], linesOf1);

        // Every other way of removing or overwriting a locked preset is refused.
        m_session->messages.clear();
        // Called directly rather than through command, because a refusal starts no re-read to wait
        // for.
        m_session->list.cleared(1);
        m_session->list.save(3, QStringLiteral("Over"));
        m_session->list.setName(1, QStringLiteral("Renamed"));
        QCOMPARE(m_session->messages,
            (QStringList { "ERROR\nCAN NOT DELETE A LOCKED PRESET.\n\nTalk: A",
                "ERROR\nCAN NOT OVERWRITE A LOCKED PRESET.\n\nMix",
                "ERROR\nCAN NOT RENAME A LOCKED PRESET.\n\nTalk: A" }));
        QVERIFY(m_session->proto.sendQueue.isEmpty());
        QVERIFY(command([](KzPresetList &l) { l.initialize(); }));
        QCOMPARE(rows(), (QStringList { "1 Talk: A [locked]", "3 Mix [locked]" }));
        QCOMPARE(unit().presetLines[0], linesOf1);

        // Unlocked again, the preset can be deleted.
        QVERIFY(command([](KzPresetList &l) { l.lock(3, false); }));
        QVERIFY(command([](KzPresetList &l) { l.cleared(3); }));
        QCOMPARE(rows(), QStringList { "1 Talk: A [locked]" });
    }

    void loadRestoresSavedValues()
    {
        // Reads the value from the unit's own table. An unknown parameter gives a null string,
        // which equals neither "3" nor "5", so the waits below would fail.
        auto bright = [this] {
            const int i = unit().findParameter(QStringLiteral("LED/BRIGHT"));
            return i < 0 ? QString() : unit().parameters[size_t(i)]->value;
        };
        m_session->proto.setSetCommand(QStringLiteral(" LED/BRIGHT:3"));
        // setSetCommand only queues the line, so the save has to wait until the unit holds the new
        // value.
        QVERIFY(runUntil([&bright] { return bright() == QLatin1String("3"); }));
        QVERIFY(command([](KzPresetList &l) { l.save(-1, QStringLiteral("Bright 3")); }));
        m_session->proto.setSetCommand(QStringLiteral(" LED/BRIGHT:5"));
        QVERIFY(runUntil([&bright] { return bright() == QLatin1String("5"); }));
        QVERIFY(command([](KzPresetList &l) { l.load(1); }));
        QCOMPARE(bright(), QStringLiteral("3"));
    }

    void importIntoFirstFreeSlot()
    {
        // Slots 1 to 3 are filled and slot 2 is emptied again, so the import has to use the gap
        // and not slot 4.
        QVERIFY(command([](KzPresetList &l) { l.save(-1, QStringLiteral("Talk")); }));
        QVERIFY(command([](KzPresetList &l) { l.save(-1, QStringLiteral("Gone")); }));
        QVERIFY(command([](KzPresetList &l) { l.save(-1, QStringLiteral("Mix")); }));
        QVERIFY(command([](KzPresetList &l) { l.cleared(2); }));
        // A file as the unit exports it: its preset as command lines, here
        // 1300 bytes or more, so the import goes in several chunks.
        QByteArray bytes;
        for (const QString &line : unit().presetLines[0])
            bytes += "SET " + line.toUtf8() + "\r\n";
        QVERIFY(bytes.size() > 1300);
        QFile file(g_exportedFile->dirPath() + QStringLiteral("/Stage_Talk.plvcmd"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        // The listing was made before the file existed. Without this the import would be refused
        // as an unlisted file.
        g_exportedFile->updateFileList();
        m_session->requestImportPreset(QStringLiteral("Stage_Talk.plvcmd"));
        QVERIFY(runUntil([this] { return !m_session->messages.isEmpty(); }));
        // The part up to the first underscore and the extension are dropped, which leaves "Talk".
        // Slot 1 has that name, so "Copy 2 of Talk" is used.
        QCOMPARE(m_session->messages,
            QStringList { "IMPORT file: Stage_Talk.plvcmd\n\nas: Copy 2 of Talk" });
        // An import queues the new name but no re-read, so the rows are read again before they are
        // compared.
        QVERIFY(command([](KzPresetList &l) { l.initialize(); }));
        QCOMPARE(rows(), (QStringList { "1 Talk", "2 Copy 2 of Talk", "3 Mix" }));
        QCOMPARE(unit().presetLines[1], unit().presetLines[0]);

        // A file that is not in the listing is never read or sent.
        m_session->messages.clear();
        m_session->requestImportPreset(QStringLiteral("../Stage_Talk.plvcmd"));
        QCOMPARE(m_session->messages, QStringList { "IMPORT ERROR" });
        QVERIFY(m_session->proto.sendQueue.isEmpty());
    }

    void exportAndImportBack()
    {
        QVERIFY(command([](KzPresetList &l) { l.save(-1, QStringLiteral("Talk?A")); }));
        QVERIFY(command([](KzPresetList &l) { l.save(-1, QStringLiteral("Mix")); }));
        for (KzPresetNode *row : m_session->list.presetNodes())
            row->setSelected(true);
        m_session->messages.clear();
        m_session->list.selectedExport(QStringLiteral("Hall 1"));
        QVERIFY(runUntil([this] { return !m_session->messages.isEmpty(); }));
        // One message reports the whole batch. The question mark of "Talk?A" becomes an underscore
        // in the file name only.
        QCOMPARE(m_session->messages,
            QStringList { "Exported\nTalk?A -> Hall 1_Talk_A.plvcmd\n"
                          "Mix -> Hall 1_Mix.plvcmd\n" });

        // Each file holds exactly what the unit delivered: its preset as lines.
        QByteArray expected;
        for (const QString &line : unit().presetLines[0])
            expected += "SET " + line.toUtf8() + "\r\n";
        QFile file(g_exportedFile->dirPath() + QStringLiteral("/Hall 1_Talk_A.plvcmd"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
        QVERIFY(QFile::exists(g_exportedFile->dirPath() + QStringLiteral("/Hall 1_Mix.plvcmd")));

        // Back into the first free slot, named after the file.
        g_exportedFile->updateFileList();
        m_session->messages.clear();
        m_session->requestImportPreset(QStringLiteral("Hall 1_Talk_A.plvcmd"));
        QVERIFY(runUntil([this] { return !m_session->messages.isEmpty(); }));
        QCOMPARE(
            m_session->messages, QStringList { "IMPORT file: Hall 1_Talk_A.plvcmd\n\nas: Talk_A" });
        QVERIFY(command([](KzPresetList &l) { l.initialize(); }));
        QCOMPARE(rows(), (QStringList { "1 Talk?A", "2 Mix", "3 Talk_A" }));
        QCOMPARE(unit().presetLines[2], unit().presetLines[0]);

        // The same file again: the name is taken now.
        g_exportedFile->updateFileList();
        m_session->messages.clear();
        m_session->requestImportPreset(QStringLiteral("Hall 1_Talk_A.plvcmd"));
        QVERIFY(runUntil([this] { return !m_session->messages.isEmpty(); }));
        QCOMPARE(m_session->messages,
            QStringList { "IMPORT file: Hall 1_Talk_A.plvcmd\n\nas: Copy 2 of Talk_A" });
    }

    void exportWhoseFileIsTakenMeanwhile()
    {
        QVERIFY(command([](KzPresetList &l) { l.save(-1, QStringLiteral("Talk")); }));
        QVERIFY(command([](KzPresetList &l) { l.save(-1, QStringLiteral("Mix")); }));
        for (KzPresetNode *row : m_session->list.presetNodes())
            row->setSelected(true);
        m_session->messages.clear();
        // The first file name is chosen in this call, but the transfer needs clock ticks, so the
        // file below is created in between.
        m_session->list.selectedExport(QStringLiteral("U"));
        // Another program creates the chosen name before the transfer ends.
        const QString taken = m_session->list.exportFileName();
        QCOMPARE(taken, QStringLiteral("U_Talk.plvcmd"));
        QFile other(g_exportedFile->dirPath() + QLatin1Char('/') + taken);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("not a preset");
        other.close();

        QVERIFY(runUntil([this] {
            return !m_session->messages.isEmpty()
                && m_session->messages.last().contains(QLatin1String("Mix"));
        }));
        // Successes are listed before failures, although Talk was exported first. The failed file
        // doesn't stop the next one.
        QCOMPARE(m_session->messages.last(),
            QStringLiteral("Exported\nMix -> U_Mix.plvcmd\n"
                           "EXPORT ERROR\nTalk -> U_Talk.plvcmd (not written)\n"));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("not a preset"));
        QDir dir(g_exportedFile->dirPath());
        // Hidden files are included so that a temporary file left by the failed write would show
        // up.
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList { "U_Mix.plvcmd", "U_Talk.plvcmd" }));
    }
};

QTEST_GUILESS_MAIN(TstPresetDemo)
#include "tst_presetdemo.moc"
