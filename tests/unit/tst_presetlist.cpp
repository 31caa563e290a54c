/*
 * Checks what KzPresetList queues, parses, publishes, writes and reports, with no unit behind it.
 * RecordingProtocol keeps the queued lines instead of sending them and NoticeSink keeps the
 * notices, so a test plays the unit's side by calling receivedDataPreset and then presetDataToUI.
 * The helper reread does this for all 50 slots and then empties both records, leaving a known list
 * and a clean start. finishTransfer plays the end of one export through the global g_exportedFile.
 * The list, the protocol and the store are built anew for each test.
 */
#include "core/globals.h"
#include "protocol/mixerprotocol.h"
#include "protocol/mpcb.h"
#include "support/scratchhome.h"
#include "unit/exportedfilelist.h"
#include "unit/kzpresetlist.h"
#include "unit/kzpresetnode.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Records every line a model queues, normalised the way the queue does it.
class RecordingProtocol : public MixerProtocol {
public:
    // Lines in the order they were queued. While commands() runs an action, the sink's messages
    // are added here too.
    QStringList lines;
    // Neither override calls the base class, so nothing enters the real send queue and no reply
    // ever comes by itself.
    void setGetCommand(QString items) override { lines << QStringLiteral("GET") + norm(items); }
    void setSetCommand(QString items) override { lines << QStringLiteral("SET") + norm(items); }
    // Lines without the transfer's own pseudo-command, which the protocol may queue.
    QStringList modelLines() const
    {
        QStringList out;
        for (const QString &l : lines) {
            if (l != QLatin1String("GET APPINTERNAL/EXPORT_READY"))
                out << l;
        }
        return out;
    }

private:
    // Callers may pass items with or without a leading space. "CID:PRESETGET" and " CID:PRESETGET"
    // both end up as "GET CID:PRESETGET".
    static QString norm(QString s)
    {
        // The empty test comes first because at(0) must not be used on an empty string.
        if (s.isEmpty() || !s.at(0).isSpace())
            s.prepend(QLatin1Char(' '));
        return s;
    }
};

// The list isn't handed this object. It is set as the protocol's callback, and the list's messages
// arrive through that.
class NoticeSink : public MPCB {
public:
    // Holds every notice with its code, so a test can also show that nothing at all was reported.
    QList<QPair<QString, QString>> notices;
    // Borrowed pointer. Sharing one list with the protocol puts messages and queued lines in a
    // single order that can be compared.
    QStringList *journal = nullptr; // when set, messages are also logged here as "MESSAGE text"
    void inform(QString code, QString data) override
    {
        notices.append({ code, data });
        if (journal && code == QLatin1String("KZNOTICE_CB_UIMESSAGE"))
            journal->append(QStringLiteral("MESSAGE ") + data);
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &n : notices) {
            if (n.first == QLatin1String("KZNOTICE_CB_UIMESSAGE"))
                out << n.second;
        }
        return out;
    }
};

// One used slot of the list a test wants. Slots that aren't given are answered as empty.
struct Slot {
    int no;
    QString name;
    bool locked;
};

// The three lines of a full re-read: the busy display, one GET with all items, and the marker
// whose answer ends the read. The GET holds 3 items for the current settings and 50 x 3 for the
// slots, 153 in all.
QStringList refreshLines()
{
    QString items = QStringLiteral("GET PRESET/CUR PRESET/NAME PRESET/CMP");
    for (int n = 1; n <= 50; ++n)
        items += QStringLiteral(" PRESET/%1/NAME PRESET/%1/LOCK PRESET/%1/CLEARED").arg(n);
    return { QStringLiteral("GET APPINTERNAL/SHOWBUSY:PRESETGET"), items,
        QStringLiteral("GET CID:PRESETGET") };
}

// Expands the marker "<refresh>" into the three lines of a re-read.
QStringList expand(const QStringList &in)
{
    QStringList out;
    for (const QString &l : in) {
        if (l == QLatin1String("<refresh>"))
            out << refreshLines();
        else
            out << l;
    }
    return out;
}

} // namespace

// Test columns travel as QVariant values, so both column types must be known to the meta-type
// system. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Slot>)
using Action = std::function<void(KzPresetList &)>;
Q_DECLARE_METATYPE(Action)

class TstPresetList : public QObject {
    Q_OBJECT

private:
    ScratchHome m_home;
    // Created in init and deleted in cleanup, as is the list below.
    RecordingProtocol *m_protocol = nullptr;
    // Lives as long as the test object, so its notices are cleared between tests and its journal
    // must not stay set.
    NoticeSink m_sink;
    KzPresetList *m_list = nullptr;

    // Plays a complete re-read answered by the unit with these used slots.
    void reread(const QList<Slot> &used)
    {
        // Starts the read as the application would, so the list is pending until presetDataToUI
        // ends it.
        m_list->initialize();
        for (int n = 1; n <= 50; ++n) {
            // Stays null for a slot that isn't in the list given, which is then answered with an
            // empty name, OFF and TRUE.
            const Slot *s = nullptr;
            for (const Slot &u : used) {
                if (u.no == n)
                    s = &u;
            }
            // A locked slot 3 named Talk is answered as 3/NAME:"Talk", 3/LOCK:ON and
            // 3/CLEARED:FALSE.
            m_list->receivedDataPreset(
                QStringLiteral("%1/NAME:\"%2\"").arg(n).arg(s ? s->name : QString()));
            m_list->receivedDataPreset(
                QStringLiteral("%1/LOCK:%2").arg(n).arg(s && s->locked ? "ON" : "OFF"));
            m_list->receivedDataPreset(
                QStringLiteral("%1/CLEARED:%2").arg(n).arg(s ? "FALSE" : "TRUE"));
        }
        // Plays the answer to CID:PRESETGET: the rows are built from the values received so far.
        m_list->presetDataToUI();
        // The lines and notices of the preparation are dropped, so a test sees only what its own
        // action causes.
        m_protocol->lines.clear();
        m_sink.notices.clear();
    }
    // Reads the rows from the presetModel context property, which is what a screen gets, and not
    // from the list object.
    QStringList publishedRows() const
    {
        QStringList out;
        const auto list
            = rootContext->contextProperty(QStringLiteral("presetModel")).value<QList<QObject *>>();
        for (QObject *o : list) {
            auto *row = qobject_cast<KzPresetNode *>(o);
            out << QStringLiteral("%1 %2%3%4")
                       .arg(row->no())
                       .arg(row->presetName())
                       .arg(row->lock() ? " [locked]" : "")
                       .arg(row->selected() ? " [selected]" : "");
        }
        return out;
    }
    // Ticks a row by its slot number. Rows are indexed by position among the used slots, so the
    // number has to be translated first.
    void tick(int no)
    {
        const int i = m_list->getIndexFromPresetNo(no);
        // On failure QVERIFY leaves only this helper. The test is marked as failed, but its next
        // lines still run.
        QVERIFY(i >= 0);
        m_list->presetNodes().at(i)->setSelected(true);
    }
    // What the transfer does at the end of an export: the bytes go into the
    // store's buffer, the store writes the file, the end is reported.
    void finishTransfer(const QByteArray &bytes)
    {
        // Asked first, because completedExportToFile moves on to the next preset and changes the
        // name.
        const QString name = m_list->exportFileName();
        QVERIFY(!name.isEmpty());
        g_exportedFile->fileBuffer = bytes;
        // The outcome isn't looked at here. If the name is already taken nothing is written, and
        // the list finds that out when the end is reported.
        g_exportedFile->writeBufferToFile(name);
        m_list->completedExportToFile();
    }
    QString folder() const { return g_exportedFile->dirPath(); }
    QByteArray contents(const QString &name) const
    {
        // The marker text tells a file that is missing or can't be opened from one that is empty.
        QFile f(folder() + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void initTestCase() { QVERIFY(m_home.setUp()); }

    void init()
    {
        m_home.clearDocuments();
        g_exportedFile = new ExportedFileList;
        // With this and the same setting on the list below, files use the .plvpreset extension.
        // Tests for the demo extension switch the list over themselves.
        g_exportedFile->setVirtualDevice(false);
        m_protocol = new RecordingProtocol;
        m_protocol->callback = &m_sink;
        m_list = new KzPresetList;
        m_list->mixerProtocol = m_protocol;
        m_list->setVirtualDevice(false);
        m_sink.notices.clear();
    }

    void cleanup()
    {
        // The list goes before the protocol it points to.
        delete m_list;
        delete m_protocol;
        delete g_exportedFile;
        g_exportedFile = nullptr;
    }

    void cleanupTestCase() { m_home.tearDown(); }

    void rereadLinesAndKeys()
    {
        const QStringList keys = m_list->getInitializeStrings();
        // 3 keys for the current settings and 3 for each of the 50 slots give 153. They carry no
        // PRESET/ prefix, just like the items receivedDataPreset takes.
        QCOMPARE(keys.size(), 153);
        QCOMPARE(keys.mid(0, 6),
            (QStringList { "CUR", "NAME", "CMP", "1/NAME", "1/LOCK", "1/CLEARED" }));
        QCOMPARE(keys.last(), QStringLiteral("50/CLEARED"));
        m_list->initialize();
        QCOMPARE(m_protocol->lines, refreshLines());
        // Queuing the lines is enough to make the read pending. It stays so until the end marker
        // is played.
        QVERIFY(m_list->readPending());
    }

    void onlyTheShownPresetListPublishesRows()
    {
        reread({ { 3, "Shown", false } });
        QCOMPARE(publishedRows(), QStringList { "3 Shown" });
        KzPresetList other;
        // The presetkz property names the list that a screen shows. A list that isn't the one
        // named must leave presetModel alone.
        rootContext->setContextProperty(QStringLiteral("presetkz"), m_list);
        other.clearPresetDataToUI(); // another unit's session ends
        QCOMPARE(publishedRows(), QStringList { "3 Shown" });
        m_list->clearPresetDataToUI();
        QCOMPARE(publishedRows(), QStringList());
        // Taken back before cleanup deletes the list, so the property doesn't refer to it in later
        // tests.
        rootContext->setContextProperty(QStringLiteral("presetkz"), nullptr);
    }

    void rowsArePublishedInSlotOrder()
    {
        QSignalSpy completed(m_list, &KzPresetList::presetListCompleted);
        // The slots are given out of order on purpose. The rows must follow the slot numbers.
        reread({ { 50, "Last", false }, { 1, "First", true }, { 3, "Third: with colon", false } });
        QCOMPARE(completed.count(), 1);
        QVERIFY(!m_list->readPending());
        QCOMPARE(publishedRows(),
            (QStringList { "1 First [locked]", "3 Third: with colon", "50 Last" }));
        // The index counts published rows, so slot 3 is at index 1 behind slot 1. The unused slot
        // 2 has no row and gives -1.
        QCOMPARE(m_list->getIndexFromPresetNo(3), 1);
        QCOMPARE(m_list->getIndexFromPresetNo(2), -1);
        QCOMPARE(m_list->get_cleared_preset_no(), 2);

        // QPointer turns null when the row is destroyed, which shows when that happens without
        // touching a dead object.
        QPointer<KzPresetNode> old = m_list->presetNodes().first();
        m_list->clearPresetDataToUI();
        // Emptying the rows also signals completion, hence the second count.
        QCOMPARE(completed.count(), 2);
        QCOMPARE(publishedRows(), QStringList());
        QVERIFY(old); // a screen may still refer to it until the event loop runs
        // Carries out the pending deleteLater calls at once, without running an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        QCOMPARE(m_list->get_cleared_preset_no(), 2); // the table keeps its values
    }

    // These cases start from a new list with no re-read played: current preset 1, compare false,
    // no name and no rows. An item that must be ignored leaves these values as they are.
    void replyParser_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("compare");
        QTest::addColumn<QString>("currentName");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("currentSignals");
        QTest::addColumn<int>("compareSignals");
        // CUR signals each time it arrives, even with an unchanged number, so two items give 2.
        // CMP:SAME changes false to true and gives 1. The name keeps its own colon.
        QTest::newRow("current settings")
            << QStringList { "CUR:4", "CUR:4", "CMP:SAME", "NAME:\"Evening: late\"" } << 4 << true
            << "Evening: late" << QStringList() << 2 << 1;
        // Compare goes to true and back to false, so it ends where it began but has signalled
        // twice.
        QTest::newRow("compare different") << QStringList { "CMP:SAME", "CMP:DIFF" } << 1 << false
                                           << "" << QStringList() << 0 << 2;
        // Slot 5 counts as used although its value is USED and not FALSE, while a lock needs
        // exactly ON, so YES leaves it unlocked.
        QTest::newRow("slot items")
            << QStringList { "2/CLEARED:FALSE", "2/NAME:\"Talk\"", "2/LOCK:ON", "5/CLEARED:USED",
                   "5/NAME:\"x\"", "5/LOCK:YES" }
            << 1 << false << "" << QStringList { "2 Talk [locked]", "5 x" } << 0 << 0;
        // Covers slots just outside 1 to 50, slots and numbers that don't parse, an unknown key
        // and items without a value. None of them makes a row or a signal.
        QTest::newRow("out of range and malformed change nothing") << QStringList { "51/NAME:\"x\"",
            "0/LOCK:ON", "0/CLEARED:FALSE", "51/CLEARED:FALSE", "x/CLEARED:FALSE",
            "-1/CLEARED:FALSE", "3/CLEARED", "CUR:abc", "3/OTHER:FALSE", "", ":",
            "3" } << 1 << false << "" << QStringList() << 0 << 0;
        // LOCK:on doesn't lock slot 4. No name was received, so its row is the number and a space.
        QTest::newRow("values are case-sensitive")
            << QStringList { "4/CLEARED:true", "4/CLEARED:FALSE", "4/LOCK:on" } << 1 << false << ""
            << QStringList { "4 " } << 0 << 0;
    }
    void replyParser()
    {
        QFETCH(QStringList, items);
        QFETCH(int, current);
        QFETCH(bool, compare);
        QFETCH(QString, currentName);
        QFETCH(QStringList, rows);
        QFETCH(int, currentSignals);
        QFETCH(int, compareSignals);
        // Both spies are set up before the first item, so the counts cover the whole case.
        QSignalSpy cur(m_list, &KzPresetList::currentPresetChanged);
        QSignalSpy cmp(m_list, &KzPresetList::compareChanged);
        for (const QString &item : items)
            m_list->receivedDataPreset(item);
        // Rows appear only when the read is ended, so the items alone would publish nothing.
        m_list->presetDataToUI();
        QCOMPARE(m_list->currentPreset(), current);
        QCOMPARE(m_list->compare(), compare);
        QCOMPARE(m_list->currentPresetName(), currentName);
        QCOMPARE(publishedRows(), rows);
        QCOMPARE(cur.count(), currentSignals);
        QCOMPARE(cmp.count(), compareSignals);
    }

    // Each case gives the used slots, one action, and everything it must queue or report, in
    // order. An empty expected list means that the action is ignored without a message.
    void commands_data()
    {
        QTest::addColumn<QList<Slot>>("used");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("expected");
        const QString busy = QStringLiteral("GET APPINTERNAL/SHOWBUSY:PRESETGET");
        // The usual start: slot 1 unlocked, slot 2 locked, and slot 3 the first free one.
        const QList<Slot> two { { 1, "One", false }, { 2, "Two", true } };
        QList<Slot> full;
        for (int n = 1; n <= 50; ++n)
            full.append({ n, QStringLiteral("P%1").arg(n), false });
        // The limit for a name is 96 bytes of UTF-8, not 96 characters. These 32 characters reach
        // it exactly, and one more letter makes 97.
        const QString name96 = QString(32, QChar(0x3042)); // 32 x 3 bytes
        const QString name97 = name96 + QLatin1Char('x');

        // The slot is saved first and named in a second step, each with its own busy line, and a
        // re-read then fetches the result.
        QTest::newRow("save to first free slot")
            << two << Action([](KzPresetList &l) { l.save(-1, "A"); })
            << QStringList { busy, "SET PRESET/SAVE:3", busy, "SET PRESET/3/NAME:\"A\"",
                   "<refresh>" };
        // The name is sent between quotes, so quotes inside it are removed, and the tab goes as
        // well.
        QTest::newRow("save over a slot, quotes and control characters removed")
            << two << Action([](KzPresetList &l) { l.save(1, "x\"y\tz"); })
            << QStringList { busy, "SET PRESET/SAVE:1", busy, "SET PRESET/1/NAME:\"xyz\"",
                   "<refresh>" };
        // A refusal is one message and no line at all, so the unit never sees the command.
        QTest::newRow("save over a locked preset refused")
            << two << Action([](KzPresetList &l) { l.save(2, "A"); })
            << QStringList { "MESSAGE ERROR\nCAN NOT OVERWRITE A LOCKED PRESET.\n\nTwo" };
        QTest::newRow("save of 96 bytes")
            << two << Action([name96](KzPresetList &l) { l.save(-1, name96); })
            << QStringList { busy, "SET PRESET/SAVE:3", busy,
                   "SET PRESET/3/NAME:\"" + name96 + "\"", "<refresh>" };
        QTest::newRow("save of 97 bytes refused")
            << two << Action([name97](KzPresetList &l) { l.save(-1, name97); })
            << QStringList { "MESSAGE ERROR\nTHE PRESET NAME IS TOO LONG." };
        QTest::newRow("save with no free slot sends nothing")
            << full << Action([](KzPresetList &l) { l.save(-1, "A"); })
            << QStringList { "MESSAGE ERROR\nCAN NOT SAVE BECAUSE PRESET FULL." };
        // The first free slot can't be told while the answers are still due, so the save is
        // refused. The next case shows that a save to a given slot doesn't need to wait.
        QTest::newRow("save to first free slot while a re-read is pending")
            << two << Action([](KzPresetList &l) {
                   l.initialize();
                   l.save(-1, "A");
               })
            << QStringList { "<refresh>",
                   "MESSAGE ERROR\nTHE PRESET LIST IS BEING READ. TRY AGAIN." };
        QTest::newRow("save to a given slot while a re-read is pending")
            << two << Action([](KzPresetList &l) {
                   l.initialize();
                   l.save(1, "A");
               })
            << QStringList { "<refresh>", busy, "SET PRESET/SAVE:1", busy,
                   "SET PRESET/1/NAME:\"A\"", "<refresh>" };
        // The lock and the name from the last finished read still count while a new one is
        // pending.
        QTest::newRow("save over a locked preset while a re-read is pending refused")
            << two << Action([](KzPresetList &l) {
                   l.initialize();
                   l.save(2, "A");
               })
            << QStringList { "<refresh>",
                   "MESSAGE ERROR\nCAN NOT OVERWRITE A LOCKED PRESET.\n\nTwo" };
        // Only -1 asks for the first free slot. Other numbers outside 1 to 50 are ignored, -2
        // included.
        QTest::newRow("save to a slot out of range") << two << Action([](KzPresetList &l) {
            l.save(0, "A");
            l.save(51, "A");
            l.save(-2, "A");
        }) << QStringList();
        QTest::newRow("rename") << two << Action([](KzPresetList &l) {
            l.setName(1, "New: \"name\"");
        }) << QStringList { busy, "SET PRESET/1/NAME:\"New: name\"", "<refresh>" };
        QTest::newRow("rename of a locked preset refused")
            << two << Action([](KzPresetList &l) { l.setName(2, "New"); })
            << QStringList { "MESSAGE ERROR\nCAN NOT RENAME A LOCKED PRESET.\n\nTwo" };
        // The current settings belong to no slot, so no re-read follows. The line break and the
        // quotes are removed from the name.
        QTest::newRow("rename current settings")
            << two << Action([](KzPresetList &l) { l.setCurrentName("Live\r\n\"x\""); })
            << QStringList { "SET PRESET/NAME:\"Livex\"" };
        // A load doesn't change the slot table, so only the end marker follows and not a full
        // re-read.
        QTest::newRow("load") << two << Action([](KzPresetList &l) { l.load(2); })
                              << QStringList { busy, "SET PRESET/LOAD:2", "GET CID:PRESETGET" };
        QTest::newRow("load of an empty or unknown slot") << two << Action([](KzPresetList &l) {
            l.load(3);
            l.load(0);
            l.load(51);
        }) << QStringList();
        QTest::newRow("lock") << two << Action([](KzPresetList &l) { l.lock(1, true); })
                              << QStringList { "GET APPINTERNAL/SHOWBUSY:PRESETLOCK",
                                     "SET PRESET/1/LOCK:ON", "GET CID:PRESETLOCK", "<refresh>" };
        QTest::newRow("unlock") << two << Action([](KzPresetList &l) { l.lock(2, false); })
                                << QStringList { "GET APPINTERNAL/SHOWBUSY:PRESETLOCK",
                                       "SET PRESET/2/LOCK:OFF", "GET CID:PRESETLOCK", "<refresh>" };
        // Slot 2 is already locked and slot 1 already unlocked, so a line would change nothing and
        // none is sent.
        QTest::newRow("lock to the state it has, or out of range")
            << two << Action([](KzPresetList &l) {
                   l.lock(2, true);
                   l.lock(1, false);
                   l.lock(51, true);
               })
            << QStringList();
        // Slot 7 is empty here, yet the clear is still sent. Only the range and the lock are
        // checked.
        QTest::newRow("clear") << two << Action([](KzPresetList &l) { l.cleared(7); })
                               << QStringList { busy, "SET PRESET/7/CLEAR:EXE", "<refresh>" };
        QTest::newRow("clear of a locked preset refused")
            << two << Action([](KzPresetList &l) { l.cleared(2); })
            << QStringList { "MESSAGE ERROR\nCAN NOT DELETE A LOCKED PRESET.\n\nTwo" };
        QTest::newRow("clear out of range")
            << two << Action([](KzPresetList &l) { l.cleared(0); }) << QStringList();
        // The rows at index 0 to 3 are slots 1, 2, 9 and 12.
        const QList<Slot> mixed { { 1, "a", false }, { 2, "b", true }, { 9, "c", false },
            { 12, "d: e", true } };
        // Ticks slots 2, 9 and 12, of which only 9 is unlocked. The message about the kept ones
        // isn't expected here because it waits for the re-read to end.
        QTest::newRow("delete ticked rows, locked ones kept")
            << mixed << Action([](KzPresetList &l) {
                   for (int i = 1; i < 4; ++i)
                       l.presetNodes().at(i)->setSelected(true);
                   l.selectedDelete();
               })
            << QStringList { busy, "SET PRESET/9/CLEAR:EXE", "<refresh>" };
        // Nothing is cleared, so no re-read follows that could release the message, and it is
        // reported at once.
        QTest::newRow("delete of locked ticked rows only sends nothing")
            << mixed << Action([](KzPresetList &l) {
                   l.presetNodes().at(1)->setSelected(true);
                   l.presetNodes().at(3)->setSelected(true);
                   l.selectedDelete();
               })
            << QStringList { "MESSAGE LOCKED PRESETS WERE KEPT\n\nb\nd: e" };
        // "Copy of Mix" is taken by slot 2, so the copy into slot 3 gets the number 2 in its name.
        QTest::newRow("copy of an unlocked preset")
            << QList<Slot> { { 1, "Mix", false }, { 2, "Copy of Mix", false } }
            << Action([](KzPresetList &l) { l.copy(1); })
            << QStringList { busy, "SET PRESET/1/COPY:3", busy,
                   "SET PRESET/3/NAME:\"Copy 2 of Mix\"", "<refresh>" };
        // The extra LOCK:OFF line goes out only when the source is locked, and before the name is
        // set.
        QTest::newRow("copy of a locked preset starts unlocked")
            << QList<Slot> { { 1, "Mix", true } } << Action([](KzPresetList &l) { l.copy(1); })
            << QStringList { busy, "SET PRESET/1/COPY:2", "SET PRESET/2/LOCK:OFF", busy,
                   "SET PRESET/2/NAME:\"Copy of Mix\"", "<refresh>" };
        QTest::newRow("copy with a full list")
            << full << Action([](KzPresetList &l) { l.copy(1); })
            << QStringList { "MESSAGE ERROR\nCAN NOT COPY BECAUSE PRESET FULL." };
        // Like a save without a given slot, a copy needs the first free slot and is refused until
        // the read has ended.
        QTest::newRow("copy while a re-read is pending")
            << two << Action([](KzPresetList &l) {
                   l.initialize();
                   l.copy(1);
               })
            << QStringList { "<refresh>",
                   "MESSAGE ERROR\nTHE PRESET LIST IS BEING READ. TRY AGAIN." };
        QTest::newRow("copy out of range")
            << two << Action([](KzPresetList &l) { l.copy(51); }) << QStringList();
    }
    void commands()
    {
        QFETCH(QList<Slot>, used);
        QFETCH(Action, action);
        QFETCH(QStringList, expected);
        reread(used);
        // From here messages join the queued lines, so their relative order is compared as well.
        m_sink.journal = &m_protocol->lines;
        action(*m_list);
        // Reset because the sink outlives the protocol, which cleanup deletes together with this
        // list.
        m_sink.journal = nullptr;
        QCOMPARE(m_protocol->lines, expand(expected));
    }

    // No reply is played after the load, so the change of compare comes from the list itself and
    // not from the unit.
    void loadSetsCompareAtOnce()
    {
        reread({ { 2, "Two", false } });
        QSignalSpy cmp(m_list, &KzPresetList::compareChanged);
        m_list->load(2);
        QVERIFY(m_list->compare());
        QCOMPARE(cmp.count(), 1);
    }

    // With keepFirst the plain name is tried before any copy name. Numbering starts at 2, and a
    // result over 96 bytes is cut at the end of a whole character.
    void nameCandidate_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keepFirst");
        QTest::addColumn<QString>("expected");
        const QString a96 = QString(96, QLatin1Char('a'));
        QTest::newRow("copy") << QStringList { "Mix" } << "Mix" << false << "Copy of Mix";
        QTest::newRow("copy taken")
            << QStringList { "Mix", "Copy of Mix" } << "Mix" << false << "Copy 2 of Mix";
        QTest::newRow("copy 2 taken too") << QStringList { "Mix", "Copy of Mix", "Copy 2 of Mix" }
                                          << "Mix" << false << "Copy 3 of Mix";
        QTest::newRow("case matters")
            << QStringList { "copy of mix" } << "Mix" << false << "Copy of Mix";
        QTest::newRow("keep first") << QStringList { "Other" } << "Talk" << true << "Talk";
        // When the plain name is taken the next try is "Copy 2 of", without "Copy of" in between.
        QTest::newRow("keep first taken")
            << QStringList { "Talk" } << "Talk" << true << "Copy 2 of Talk";
        // "Copy of " takes 8 bytes, which leaves 88 of the 96 letters.
        QTest::newRow("cut to 96 bytes")
            << QStringList { a96 } << a96 << false << "Copy of " + QString(88, QLatin1Char('a'));
        QTest::newRow("cut never splits a character")
            << QStringList() << QString(50, QChar(0x00e9)) << false // 100 bytes
            << "Copy of " + QString(44, QChar(0x00e9)); // 8 + 88 = 96
        // The x takes 1 byte and each symbol 4. After "Copy of " and the x, 87 bytes are left,
        // which hold 21 whole symbols. The result has 93 bytes, and a 22nd symbol would make 97.
        QTest::newRow("cut never splits a surrogate pair")
            << QStringList()
            << QString(QStringLiteral("x")) + QString::fromUcs4(U"\U0001F3B5").repeated(23) << false
            << "Copy of x" + QString::fromUcs4(U"\U0001F3B5").repeated(21);
    }
    void nameCandidate()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, name);
        QFETCH(bool, keepFirst);
        QFETCH(QString, expected);
        QList<Slot> used;
        // The names fill the slots from 1 upwards, and an empty list leaves every slot free.
        for (int i = 0; i < names.size(); ++i)
            used.append({ i + 1, names.at(i), false });
        reread(used);
        const QString got = m_list->getNewPresetNameCandidate(name, keepFirst);
        QCOMPARE(got, expected);
        QVERIFY(got.toUtf8().size() <= 96);
    }

    // The message about a copy is held back until the list has been read again, and is then given
    // once.
    void copyMessageAfterReread()
    {
        reread({ { 1, "Talk: A", false } });
        m_list->copy(1);
        QCOMPARE(m_sink.messages(), QStringList());
        m_list->presetDataToUI();
        QCOMPARE(m_sink.messages(), QStringList { "Talk: A\n\n was copied to\n\nCopy of Talk: A" });
        // A second read end finds nothing left to report.
        m_list->presetDataToUI();
        QCOMPARE(m_sink.messages().size(), 1);
    }

    // The same delay for a delete that kept some presets: slot 2 is cleared, so a re-read follows
    // and the message waits for it.
    void lockedPresetsKeptMessageAfterReread()
    {
        reread({ { 1, "Talk: A", true }, { 2, "Free", false }, { 3, "Mix", true } });
        for (KzPresetNode *row : m_list->presetNodes())
            row->setSelected(true);
        m_list->selectedDelete();
        QCOMPARE(m_sink.messages(), QStringList());
        m_list->presetDataToUI();
        QCOMPARE(m_sink.messages(), QStringList { "LOCKED PRESETS WERE KEPT\n\nTalk: A\nMix" });
        m_list->presetDataToUI();
        QCOMPARE(m_sink.messages().size(), 1);
    }

    void initializeForImportLines()
    {
        reread({ { 1, "x", false } });
        m_list->initializeForImport();
        QStringList expected = refreshLines();
        // The items are the same as in a normal re-read. The different busy name and end marker
        // let the receiver tell that an import is waiting for this read.
        expected[0] = QStringLiteral("GET APPINTERNAL/SHOWBUSY:PRESETGETFORIMPORT");
        expected[2] = QStringLiteral("GET CID:PRESETGETFORIMPORT");
        // Queued behind the read, so the import's own busy display follows the one for reading the
        // list.
        expected << QStringLiteral("GET APPINTERNAL/SHOWBUSY:IMPORT");
        QCOMPARE(m_protocol->lines, expected);
        // Slot 1 was in use, so getting 1 here shows that the table no longer holds the old
        // values. The number is reliable only once the answers are in.
        QCOMPARE(m_list->get_cleared_preset_no(), 1); // emptied at once
        QVERIFY(m_list->readPending());
        m_list->importReadCompleted();
        QVERIFY(!m_list->readPending());
    }

    // The notice has the form NO:slot:NAME:file. The slot name is the file name after its first
    // underscore, without the extension, and is made unique if it is taken.
    void importNaming_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("slotName");
        QTest::addColumn<QString>("file");
        QTest::newRow("name taken")
            << "NO:7:NAME:Hall 1_Talk.plvpreset" << false << "Copy 2 of Talk"
            << "Hall 1_Talk.plvpreset";
        // Without an underscore the whole name is used. "Talk" is taken by slot 1, so it becomes
        // "Copy 2 of Talk".
        QTest::newRow("no underscore") << "NO:7:NAME:Talk.plvpreset" << false << "Copy 2 of Talk"
                                       << "Talk.plvpreset";
        // Only the part before the first underscore is dropped, so "Hall_1_Talk" gives "1_Talk".
        QTest::newRow("first underscore") << "NO:7:NAME:Hall_1_Talk.plvpreset" << false << "1_Talk"
                                          << "Hall_1_Talk.plvpreset";
        // The upper-case extension isn't recognised and stays in the slot name.
        QTest::newRow("extension case-sensitive")
            << "NO:7:NAME:A_B.PLVPRESET" << false << "B.PLVPRESET"
            << "A_B.PLVPRESET";
        QTest::newRow("demo extension") << "NO:12:NAME:U_Scene.plvcmd" << true << "Scene"
                                        << "U_Scene.plvcmd";
        // Everything after ":NAME:" is the file name, so further colons belong to it.
        QTest::newRow("colons in the file name")
            << "NO:7:NAME:St:age_Talk: A.plvpreset" << false << "Talk: A"
            << "St:age_Talk: A.plvpreset";
        // Only the slot name is stripped. The message shows the file name unchanged.
        QTest::newRow("quotes and control characters removed")
            << "NO:7:NAME:U_a\"b\tc.plvpreset" << false << "abc"
            << "U_a\"b\tc.plvpreset";
    }
    void importNaming()
    {
        QFETCH(QString, data);
        QFETCH(bool, demo);
        QFETCH(QString, slotName);
        QFETCH(QString, file);
        reread({ { 1, "Talk", false } });
        m_list->setVirtualDevice(demo);
        // The field between the first two colons, 7 in "NO:7:NAME:Talk.plvpreset".
        const int slot = data.section(QLatin1Char(':'), 1, 1).toInt();
        m_list->completedImportFromFile(data);
        // An import queues the name and the end of the busy display, but no re-read.
        QCOMPARE(m_protocol->lines,
            (QStringList { QStringLiteral("SET PRESET/%1/NAME:\"%2\"").arg(slot).arg(slotName),
                "GET APPINTERNAL/HIDEBUSY:IMPORT" }));
        QCOMPARE(m_sink.messages(), QStringList { "IMPORT file: " + file + "\n\nas: " + slotName });
    }

    void importNoticeMalformed_data()
    {
        QTest::addColumn<QString>("data");
        QTest::newRow("no NO:") << "7:NAME:A_B.plvpreset";
        QTest::newRow("no :NAME:") << "NO:7:A_B.plvpreset";
        QTest::newRow("slot not a number") << "NO:x:NAME:A_B.plvpreset";
        QTest::newRow("slot out of range") << "NO:51:NAME:A_B.plvpreset";
        QTest::newRow("slot zero") << "NO:0:NAME:A_B.plvpreset";
        QTest::newRow("empty") << "";
    }
    // A notice that can't be read in full must change nothing: no name is queued, no busy display
    // is ended and no message is given.
    void importNoticeMalformed()
    {
        QFETCH(QString, data);
        m_list->completedImportFromFile(data);
        QCOMPARE(m_protocol->lines, QStringList());
        QCOMPARE(m_sink.notices.size(), 0);
    }

    void exportOnePreset()
    {
        reread({ { 7, "Talk", false } });
        m_list->exportToFile(7, QStringLiteral("Hall 1"));
        QCOMPARE(
            m_protocol->modelLines(), QStringList { "GET APPINTERNAL/SHOWBUSY:EXPORTCOMPLETED" });
        // The text passed in, an underscore, the preset name and the extension.
        QCOMPARE(m_list->exportFileName(), QStringLiteral("Hall 1_Talk.plvpreset"));
        finishTransfer("preset bytes\r\n");
        QCOMPARE(contents(QStringLiteral("Hall 1_Talk.plvpreset")), QByteArray("preset bytes\r\n"));
        // The hide line is queued after the last file of an export, which here is the first one.
        QCOMPARE(m_protocol->modelLines(),
            (QStringList { "GET APPINTERNAL/SHOWBUSY:EXPORTCOMPLETED",
                "GET APPINTERNAL/HIDEBUSY:EXPORTCOMPLETED" }));
        QCOMPARE(m_sink.messages(), QStringList { "Exported\nTalk -> Hall 1_Talk.plvpreset\n" });
        // An empty name means that no export is running.
        QCOMPARE(m_list->exportFileName(), QString());
    }

    void exportTickedRowsInListOrder()
    {
        reread(
            { { 2, "B: two", false }, { 5, "A", true }, { 9, "A", false }, { 11, "skip", false } });
        // Ticked in the order 9, 2, 5, while the export goes by slot: 2, 5, 9. Slot 5 is locked,
        // which doesn't keep it from being exported.
        tick(9);
        tick(2);
        tick(5);
        m_list->selectedExport(QStringLiteral("Stage/Left"));
        QStringList files;
        for (int i = 0; i < 3; ++i) {
            // The name changes with each finished transfer, so it is collected before
            // finishTransfer moves the export on.
            files << m_list->exportFileName();
            finishTransfer(QByteArray::number(i));
        }
        // The slash is removed from the prefix and the colon of the preset name becomes an
        // underscore. Slots 5 and 9 are both called A, and the file of slot 5 exists by then, so
        // slot 9 gets "_(1)".
        QCOMPARE(files,
            (QStringList { "StageLeft_B_ two.plvpreset", "StageLeft_A.plvpreset",
                "StageLeft_A_(1).plvpreset" }));
        QCOMPARE(contents(files.at(2)), QByteArray("2"));
        QCOMPARE(m_sink.messages(),
            QStringList { "Exported\nB: two -> StageLeft_B_ two.plvpreset\n"
                          "A -> StageLeft_A.plvpreset\nA -> StageLeft_A_(1).plvpreset\n" });
        // One busy line and one hide line cover the whole batch, not one pair for each file.
        QCOMPARE(m_protocol->modelLines().count("GET APPINTERNAL/SHOWBUSY:EXPORTCOMPLETED"), 1);
        QCOMPARE(m_protocol->modelLines().count("GET APPINTERNAL/HIDEBUSY:EXPORTCOMPLETED"), 1);
    }

    void exportWithNoTickedRowQueuesNothing()
    {
        reread({ { 2, "B", false } });
        m_list->selectedExport(QStringLiteral("U"));
        QCOMPARE(m_protocol->lines, QStringList());
        QCOMPARE(m_sink.notices.size(), 0);
    }

    // The extension follows the list's device setting at the time the export starts, so it can be
    // switched after the read.
    void exportDemoExtension()
    {
        reread({ { 1, "Scene", false } });
        m_list->setVirtualDevice(true);
        m_list->exportToFile(1, QStringLiteral("Demo"));
        QCOMPARE(m_list->exportFileName(), QStringLiteral("Demo_Scene.plvcmd"));
    }

    void exportWriteFailureIsNeverReportedAsExported()
    {
        reread({ { 1, "Talk", false }, { 2, "Mix", false } });
        tick(1);
        tick(2);
        m_list->selectedExport(QStringLiteral("U"));
        // Another program takes the name after it was chosen.
        QFile other(folder() + QStringLiteral("/U_Talk.plvpreset"));
        // The name for slot 1 was fixed when the export started, so creating the file now makes
        // the write fail.
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("someone else's");
        other.close();
        finishTransfer("talk");
        finishTransfer("mix");
        // The foreign file keeps its content, and the batch still goes on to slot 2.
        QCOMPARE(contents(QStringLiteral("U_Talk.plvpreset")), QByteArray("someone else's"));
        QCOMPARE(contents(QStringLiteral("U_Mix.plvpreset")), QByteArray("mix"));
        QCOMPARE(m_sink.messages(),
            QStringList { "Exported\nMix -> U_Mix.plvpreset\n"
                          "EXPORT ERROR\nTalk -> U_Talk.plvpreset (not written)\n" });
    }

    void exportOfOnlyFailures()
    {
        reread({ { 1, "Talk", false } });
        m_list->exportToFile(1, QStringLiteral("U"));
        // Nothing was written before the end was reported, so the file counts as failed. The busy
        // display must still be ended.
        m_list->completedExportToFile(); // the transfer ended without a file
        QCOMPARE(m_sink.messages(),
            QStringList { "EXPORT ERROR\nTalk -> U_Talk.plvpreset (not written)\n" });
        QCOMPARE(m_protocol->modelLines().last(),
            QStringLiteral("GET APPINTERNAL/HIDEBUSY:EXPORTCOMPLETED"));
    }

    void exportEndingEarlyAfterSameNameIsAnError()
    {
        // The first export writes U_Talk; the file is then deleted, so the
        // second export picks the same name but ends before it writes.
        reread({ { 1, "Talk", false } });
        m_list->exportToFile(1, QStringLiteral("U"));
        finishTransfer("first");
        QVERIFY(QFile::remove(folder() + QStringLiteral("/U_Talk.plvpreset")));
        // Drops the success message of the first export, so only the second one is checked.
        m_sink.notices.clear();
        m_list->exportToFile(1, QStringLiteral("U"));
        QCOMPARE(m_list->exportFileName(), QStringLiteral("U_Talk.plvpreset"));
        // The store wrote a file of this same name a moment ago. That earlier success must not be
        // taken for the result of this export.
        m_list->completedExportToFile();
        QCOMPARE(m_sink.messages(),
            QStringList { "EXPORT ERROR\nTalk -> U_Talk.plvpreset (not written)\n" });
    }

    void exportSkipsRowsThatVanished()
    {
        reread({ { 1, "Talk", false }, { 2, "Mix", false }, { 3, "Last", false } });
        tick(1);
        tick(2);
        tick(3);
        m_list->selectedExport(QStringLiteral("U"));
        // A re-read in between: presets 2 and 3 are gone.
        m_list->initialize();
        // Only slot 1 is answered. Slots 2 and 3 get no answer in this read, so they have no row
        // when it ends.
        m_list->receivedDataPreset(QStringLiteral("1/CLEARED:FALSE"));
        m_list->receivedDataPreset(QStringLiteral("1/NAME:\"Talk\""));
        m_list->presetDataToUI();
        finishTransfer("talk");
        // Finishing slot 1 looks for the next preset. Slots 2 and 3 are both passed over, and the
        // export ends in the same call.
        QCOMPARE(m_list->exportFileName(), QString());
        // The vanished presets are still reported by name, although their rows no longer exist.
        QCOMPARE(m_sink.messages(),
            QStringList { "Exported\nTalk -> U_Talk.plvpreset\nEXPORT ERROR\n"
                          "Mix (no longer in the preset list)\n"
                          "Last (no longer in the preset list)\n" });
    }

    void exportOfUnknownPresetEndsAtOnce()
    {
        reread({ { 1, "Talk", false } });
        // Slot 4 is empty, so the export is over before a transfer starts. No name is known for
        // it, and the message uses the number.
        m_list->exportToFile(4, QStringLiteral("U"));
        QCOMPARE(m_protocol->modelLines(),
            (QStringList { "GET APPINTERNAL/SHOWBUSY:EXPORTCOMPLETED",
                "GET APPINTERNAL/HIDEBUSY:EXPORTCOMPLETED" }));
        QCOMPARE(m_sink.messages(),
            QStringList { "EXPORT ERROR\nPreset 4 (no longer in the preset list)\n" });
        m_list->completedExportToFile(); // a stray end notice changes nothing
        QCOMPARE(m_sink.messages().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TstPresetList)
#include "tst_presetlist.moc"
