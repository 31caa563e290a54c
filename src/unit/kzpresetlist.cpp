/*
 * Reads a unit's preset slots into a table, publishes the used ones as rows for the screens, and
 * queues the commands that work on presets. A read starts by emptying the table;
 * receivedDataPreset() refills it item by item, and presetDataToUI() then builds the rows and ends
 * the read. The old rows stay up during a re-read, so lock and name lookups ask them first. Save,
 * rename, lock, copy and delete end in refresh() rather than patching the table. Exports run one
 * at a time, each completion starting the next queued one.
 */
#include "unit/kzpresetlist.h"

#include "channels/commandvalue.h"
#include "core/globals.h"
#include "core/logging.h"
#include "core/rwlog.h"
#include "protocol/mixerprotocol.h"
#include "protocol/mpcb.h"
#include "protocol/q61.h"
#include "unit/exportedfilelist.h"
#include "unit/kzpresetnode.h"

#include <QQmlContext>
#include <QVariant>

const QString KzPresetList::PARAM = QStringLiteral("PRESET");
const QString KzPresetList::PARAM_CURRENT = QStringLiteral("CUR");
const QString KzPresetList::PARAM_LOAD = QStringLiteral("LOAD");
const QString KzPresetList::PARAM_SAVE = QStringLiteral("SAVE");
const QString KzPresetList::PARAM_COMPARE = QStringLiteral("CMP");
const QString KzPresetList::PARAM_COMPARE_SAME = QStringLiteral("SAME");
const QString KzPresetList::PARAM_COMPARE_DIFFERENT = QStringLiteral("DIFF");
// The same word serves two items: as first key part it is the current preset's name, after a slot
// number it is that slot's name. Position alone tells them apart in receivedDataPreset().
const QString KzPresetList::PARAM_CURRENT_NAME = QStringLiteral("NAME");
const QString KzPresetList::PARAM_NAME = QStringLiteral("NAME");
const QString KzPresetList::PARAM_LOCK = QStringLiteral("LOCK");
const QString KzPresetList::PARAM_LOCK_ON = QStringLiteral("ON");
const QString KzPresetList::PARAM_LOCK_OFF = QStringLiteral("OFF");
const QString KzPresetList::PARAM_COPY = QStringLiteral("COPY");
const QString KzPresetList::PARAM_CLEAR = QStringLiteral("CLEAR");
const QString KzPresetList::PARAM_CLEARED = QStringLiteral("CLEARED");

namespace {

// Items in the command texts here start with a space, so several can be joined into one text.
const QString kBusyPresetGet = QStringLiteral(" APPINTERNAL/SHOWBUSY:PRESETGET");
const QString kMsgCopyFull = QStringLiteral("ERROR\nCAN NOT COPY BECAUSE PRESET FULL.");
const QString kMsgSaveFull = QStringLiteral("ERROR\nCAN NOT SAVE BECAUSE PRESET FULL.");
const QString kMsgBusyReading = QStringLiteral("ERROR\nTHE PRESET LIST IS BEING READ. TRY AGAIN.");
const QString kMsgNameTooLong = QStringLiteral("ERROR\nTHE PRESET NAME IS TOO LONG.");
// The texts ending in an empty line are headings; one or more preset names are appended to them.
const QString kMsgLockedKept = QStringLiteral("LOCKED PRESETS WERE KEPT\n\n");
const QString kMsgDeleteLocked = QStringLiteral("ERROR\nCAN NOT DELETE A LOCKED PRESET.\n\n");
const QString kMsgOverwriteLocked = QStringLiteral("ERROR\nCAN NOT OVERWRITE A LOCKED PRESET.\n\n");
const QString kMsgRenameLocked = QStringLiteral("ERROR\nCAN NOT RENAME A LOCKED PRESET.\n\n");
const QString kUiMessage = QStringLiteral("KZNOTICE_CB_UIMESSAGE");

} // namespace

KzPresetList::KzPresetList(QObject *parent)
    : QObject(parent)
{
    resetSlots();
}

KzPresetList::~KzPresetList()
{
    // The rows are created without a parent, so this list must delete the ones it still holds.
    // Replaced rows were already handed to deleteLater() in publish().
    qDeleteAll(m_presetNodes);
}

// ---- helpers ---------------------------------------------------------------

void KzPresetList::queueGet(const QString &text)
{
    // A command without a connection is logged and lost, not kept. Callers get no result, so they
    // carry on as if it had been queued.
    if (!mixerProtocol) {
        qCDebug(lcUnit) << "KzPresetList: no connection, dropped GET" << RWLog::maskSecrets(text);
        return;
    }
    mixerProtocol->setGetCommand(text);
}

void KzPresetList::queueSet(const QString &text)
{
    if (!mixerProtocol) {
        qCDebug(lcUnit) << "KzPresetList: no connection, dropped SET" << RWLog::maskSecrets(text);
        return;
    }
    mixerProtocol->setSetCommand(text);
}

// Messages go to the notice receiver directly rather than through a queued
// message command: that one ends at the first colon and loses its line breaks,
// and preset and file names may hold colons.
void KzPresetList::raiseMessage(const QString &text)
{
    if (mixerProtocol && mixerProtocol->callback)
        mixerProtocol->callback->inform(kUiMessage, text);
    else
        qCDebug(lcUnit) << "KzPresetList: no notice receiver for message"
                        << RWLog::maskSecrets(text);
}

// Slots start as cleared, so a slot the unit does not report during a read gets no row. Slot n
// lives at index n - 1 in all three arrays.
void KzPresetList::resetSlots()
{
    m_presetLocked.fill(false);
    m_presetCleared.fill(true);
    for (QString &name : m_presetNames)
        name.clear();
}

void KzPresetList::busy()
{
    queueGet(kBusyPresetGet);
}

void KzPresetList::refresh()
{
    // The table is emptied and marked pending before the reads are queued, so answers land in a
    // blank table and save(-1) and copy() are refused meanwhile. The published rows stay until
    // presetDataToUI() replaces them.
    resetSlots();
    m_readPending = true;
    busy();
    QString items;
    for (const QString &key : getInitializeStrings())
        items += QStringLiteral(" PRESET/") + key;
    queueGet(items);
    queueGet(QStringLiteral(" CID:PRESETGET"));
}

// The lock as the preset page shows it: the published row when the slot has
// one (the slot table is emptied while a re-read runs), else the last
// complete read. The unit itself may obey a command on a locked slot, so the
// lock is kept here.
bool KzPresetList::isLockedPreset(int no) const
{
    const int row = getIndexFromPresetNo(no);
    if (row >= 0)
        return m_presetNodes.at(row)->lock();
    // Without a row, the table counts only when no read is running and the slot is in use; a slot
    // out of range is not locked.
    return isValidSlot(no) && !m_readPending && !m_presetCleared[no - 1] && m_presetLocked[no - 1];
}

// Same precedence as isLockedPreset(): the row's name holds good while the table is being
// refilled. Gives an empty text for a number that is no slot.
QString KzPresetList::presetNameOf(int no) const
{
    const int row = getIndexFromPresetNo(no);
    if (row >= 0)
        return m_presetNodes.at(row)->presetName();
    return isValidSlot(no) ? m_presetNames[no - 1] : QString();
}

// Refuses a command that would change or remove the locked preset in slot no.
bool KzPresetList::refuseLocked(int no, const QString &message)
{
    // True means the command was refused and the user told, so callers must return at once. The
    // preset's name is added after the heading in message.
    if (!isLockedPreset(no))
        return false;
    qCDebug(lcUnit) << "KzPresetList: preset" << no << "is locked; command refused";
    raiseMessage(message + presetNameOf(no));
    return true;
}

bool KzPresetList::acceptName(const QString &name)
{
    // The limit counts UTF-8 bytes, not characters: a name of ten "é" takes 20 bytes.
    if (name.toUtf8().size() > kMaxNameBytes) {
        qCDebug(lcUnit) << "KzPresetList: name longer than" << kMaxNameBytes << "bytes refused";
        raiseMessage(kMsgNameTooLong);
        return false;
    }
    return true;
}

// Takes ownership of rows and replaces the previous ones, even when this list is not the one on
// show. The order matters: the new rows are stored, then given to the screens, and only then are
// the old ones scheduled for deletion.
void KzPresetList::publish(QList<KzPresetNode *> rows)
{
    const QList<KzPresetNode *> previous = m_presetNodes;
    m_presetNodes = rows;
    // Every device entry has a preset list, but only the selected unit's
    // (the one published as "presetkz") may show its rows; a test login of
    // another unit must not empty the preset page.
    const QObject *shown = rootContext
        ? rootContext->contextProperty(QStringLiteral("presetkz")).value<QObject *>()
        : nullptr;
    // With nothing published as "presetkz", shown is null and this list may set the model. Another
    // list's object there blocks it, but the signal below is still sent.
    if (rootContext && (!shown || shown == this)) {
        QList<QObject *> objects;
        objects.reserve(m_presetNodes.size());
        for (KzPresetNode *row : qAsConst(m_presetNodes))
            objects.append(row);
        rootContext->setContextProperty(
            QStringLiteral("presetModel"), QVariant::fromValue(objects));
    }
    // The screens may still hold the previous rows until they see the new list.
    for (KzPresetNode *row : previous)
        row->deleteLater();
    emit presetListCompleted();
}

// ---- reading ---------------------------------------------------------------

QStringList KzPresetList::getInitializeStrings() const
{
    // Three items for the current preset, then three for each slot, such as "1/NAME", "1/LOCK" and
    // "1/CLEARED". receivedDataPreset() must understand every key added here.
    QStringList keys { PARAM_CURRENT, PARAM_CURRENT_NAME, PARAM_COMPARE };
    for (int n = 1; n <= kNumOfPresets; ++n) {
        const QString prefix = QString::number(n) + QLatin1Char('/');
        keys << prefix + PARAM_NAME << prefix + PARAM_LOCK << prefix + PARAM_CLEARED;
    }
    return keys;
}

void KzPresetList::initialize()
{
    refresh();
}

// The same reads as refresh(), under another busy notice and CID item. The import busy notice is
// queued last, and completedImportFromFile() queues the matching HIDEBUSY.
void KzPresetList::initializeForImport()
{
    resetSlots();
    m_readPending = true;
    queueGet(QStringLiteral(" APPINTERNAL/SHOWBUSY:PRESETGETFORIMPORT"));
    QString items;
    for (const QString &key : getInitializeStrings())
        items += QStringLiteral(" PRESET/") + key;
    queueGet(items);
    queueGet(QStringLiteral(" CID:PRESETGETFORIMPORT"));
    queueGet(QStringLiteral(" APPINTERNAL/SHOWBUSY:IMPORT"));
}

void KzPresetList::importReadCompleted()
{
    // Ends the pending state without building rows, so the screens keep the list they had while
    // the table holds the fresh data for choosing a slot or name.
    m_readPending = false;
}

// Takes one item without its "PRESET/" prefix. Slot items change just the table; the rows follow
// when presetDataToUI() runs.
void KzPresetList::receivedDataPreset(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        qCDebug(lcUnit) << "receivedDataPreset: no value in" << RWLog::maskSecrets(text);
        return;
    }
    // Cut at the first colon, so a value may hold colons itself: 3/NAME:"A:B" gives the key 3/NAME
    // and the value A:B, stored at index 2. Every quote mark is removed, not just the outer pair.
    const QString key = text.left(colon);
    QString value = text.mid(colon + 1);
    value.remove(QLatin1Char('"'));
    const QStringList parts = key.split(QLatin1Char('/'));
    const QString first = parts.value(0);

    if (first == PARAM_CURRENT) {
        bool ok = false;
        const int no = value.toInt(&ok);
        if (!ok) {
            qCDebug(lcUnit) << "receivedDataPreset: current preset is no number:"
                            << RWLog::maskSecrets(text);
            return;
        }
        // Stored without a range check, so m_currentPreset may be a number that is no slot. Test
        // it with isValidSlot() before using it as an index, as decideCurrentPresetName() does.
        m_currentPreset = no;
        emit currentPresetChanged();
        return;
    }
    if (first == PARAM_COMPARE) {
        // Any value other than SAME counts as different.
        m_compare = (value == PARAM_COMPARE_SAME);
        emit compareChanged();
        return;
    }
    if (first == PARAM_CURRENT_NAME) {
        m_currentPresetName = value;
        emit currentPresetNameChanged();
        return;
    }
    // The items above have a one-part key and have already returned; what is left needs a slot
    // number and a field name.
    if (parts.size() < 2) {
        qCDebug(lcUnit) << "receivedDataPreset: unknown item" << RWLog::maskSecrets(text);
        return;
    }
    bool ok = false;
    const int n = first.toInt(&ok);
    if (!ok || !isValidSlot(n)) {
        qCDebug(lcUnit) << "receivedDataPreset: n =" << first << "out of range in"
                        << RWLog::maskSecrets(text);
        return;
    }
    const QString &second = parts.at(1);
    if (second == PARAM_NAME)
        m_presetNames[n - 1] = value;
    else if (second == PARAM_LOCK)
        m_presetLocked[n - 1] = (value == PARAM_LOCK_ON);
    else if (second == PARAM_CLEARED)
        m_presetCleared[n - 1] = (value == QLatin1String("TRUE"));
    else
        qCDebug(lcUnit) << "receivedDataPreset: unknown item" << RWLog::maskSecrets(text);
}

// Ends a read: one row per slot in use, in slot order, with the slot number kept in the row since
// the row index differs from it.
void KzPresetList::presetDataToUI()
{
    QList<KzPresetNode *> rows;
    for (int n = 1; n <= kNumOfPresets; ++n) {
        if (!m_presetCleared[n - 1])
            rows.append(new KzPresetNode(m_presetNames[n - 1], m_presetLocked[n - 1], n));
    }
    // Cleared before publish(), so code that reacts to presetListCompleted() can already save or
    // copy.
    m_readPending = false;
    publish(rows);
    // The list is copied and emptied before the messages are raised, so each is shown once and one
    // added meanwhile waits for the next read.
    const QStringList messages = m_messagesAfterRead;
    m_messagesAfterRead.clear();
    for (const QString &text : messages)
        raiseMessage(text);
}

// Empties the page and drops messages that were waiting for a read. The slot table and the pending
// flag are left as they are.
void KzPresetList::clearPresetDataToUI()
{
    m_messagesAfterRead.clear();
    publish({});
}

// Lowest empty slot, or 0 when all are used. During a read every slot not yet reported looks
// empty, which is why save() and copy() test m_readPending first.
int KzPresetList::get_cleared_preset_no() const
{
    for (int n = 1; n <= kNumOfPresets; ++n) {
        if (m_presetCleared[n - 1])
            return n;
    }
    return 0;
}

// Rows exist just for used slots, so the index is not the number less one: with slots 1 and 3 in
// use, preset 3 is at index 1. Gives -1 when the slot has no row.
int KzPresetList::getIndexFromPresetNo(int no) const
{
    for (int i = 0; i < m_presetNodes.size(); ++i) {
        if (m_presetNodes.at(i)->no() == no)
            return i;
    }
    return -1;
}

// Finds a name no used slot has. Copying "Drums" tries "Copy of Drums", then "Copy 2 of Drums";
// with keepFirst, as for an import, "Drums" itself comes first and "Copy 2 of Drums" next. Names
// left in cleared slots do not count.
QString KzPresetList::getNewPresetNameCandidate(QString name, bool keepFirst) const
{
    QString candidate = keepFirst ? name : QStringLiteral("Copy of ") + name;
    for (int k = 2;; ++k) {
        // Shortened before the comparison, so the text checked for duplicates is the text that
        // will be sent.
        candidate = Q61::shrinkByByte(candidate, kMaxNameBytes);
        bool used = false;
        for (int n = 0; n < kNumOfPresets && !used; ++n)
            used = !m_presetCleared[n] && m_presetNames[n] == candidate;
        if (!used)
            return candidate;
        candidate = QStringLiteral("Copy %1 of ").arg(k) + name;
    }
}

// Derives m_presetCurrentName from the slot table. It is a separate field from
// m_currentPresetName, which holds the name the unit reports, and it is empty when the current
// number is no used slot.
void KzPresetList::decideCurrentPresetName()
{
    if (isValidSlot(m_currentPreset) && !m_presetCleared[m_currentPreset - 1])
        m_presetCurrentName = m_presetNames[m_currentPreset - 1];
    else
        m_presetCurrentName.clear();
    emit presetCurrentNameChanged();
}

void KzPresetList::setVirtualDevice(bool arg)
{
    // The extension is used both to name exported files and to strip it from imported ones, so set
    // it before either.
    m_fileExtension = arg ? QStringLiteral(".plvcmd") : QStringLiteral(".plvpreset");
}

// ---- commands --------------------------------------------------------------

void KzPresetList::setNameInternal(int n, QString name)
{
    queueSet(QStringLiteral(" PRESET/%1/NAME:\"").arg(n) + CommandValue::cleanName(name)
        + QLatin1Char('"'));
}

// The checks come before busy(), so a refused name leaves no busy notice behind. The name is
// cleaned first because cleaning may change the length that acceptName() measures.
void KzPresetList::setName(int target, QString name)
{
    name = CommandValue::cleanName(name);
    if (!isValidSlot(target)) {
        qCDebug(lcUnit) << "setName: n =" << target << "out of range";
        return;
    }
    if (refuseLocked(target, kMsgRenameLocked))
        return;
    if (!acceptName(name))
        return;
    busy();
    setNameInternal(target, name);
    refresh();
}

// Names the current preset rather than a slot, so there is no slot lock to check and no list to
// re-read.
void KzPresetList::setCurrentName(QString name)
{
    name = CommandValue::cleanName(name);
    if (!acceptName(name))
        return;
    queueSet(QStringLiteral(" PRESET/NAME:\"") + name + QLatin1Char('"'));
}

// A target of -1 means the first empty slot; any other value must be a valid, unlocked slot.
void KzPresetList::save(int target, QString preset_name)
{
    preset_name = CommandValue::cleanName(preset_name);
    int n = target;
    if (target == -1) {
        if (m_readPending) {
            // The table is being refilled; a slot that looks empty may be used.
            qCDebug(lcUnit) << "save: refused while the preset list is being read";
            raiseMessage(kMsgBusyReading);
            return;
        }
        n = get_cleared_preset_no();
        if (n == 0) {
            raiseMessage(kMsgSaveFull);
            return;
        }
    } else if (!isValidSlot(target)) {
        qCDebug(lcUnit) << "save: n =" << target << "out of range";
        return;
    } else if (refuseLocked(target, kMsgOverwriteLocked)) {
        return;
    }
    // Checked before SAVE is queued. Otherwise setName() would refuse the name after the slot had
    // been overwritten, and its re-read would not start.
    if (!acceptName(preset_name))
        return;
    busy();
    queueSet(QStringLiteral(" PRESET/SAVE:%1").arg(n));
    // Sends the name and starts the re-read. It repeats the lock and length checks, which give the
    // same answer as above since nothing has changed in between.
    setName(n, preset_name);
}

void KzPresetList::load(int target_no)
{
    if (!isValidSlot(target_no)) {
        qCDebug(lcUnit) << "load: n =" << target_no << "out of range";
        return;
    }
    // An empty slot is ignored without a message. While a re-read runs, this also holds for slots
    // whose CLEARED item has not come in yet.
    if (m_presetCleared[target_no - 1])
        return;
    busy();
    queueSet(QStringLiteral(" PRESET/LOAD:%1").arg(target_no));
    // A preset just loaded equals the current settings, so the comparison is set to same at once;
    // a later CMP item overwrites it.
    m_compare = true;
    emit compareChanged();
    queueGet(QStringLiteral(" CID:PRESETGET"));
}

void KzPresetList::lock(int target_no, bool f_lock)
{
    if (!isValidSlot(target_no)) {
        qCDebug(lcUnit) << "lock: n =" << target_no << "out of range";
        return;
    }
    // Nothing is sent when the table already holds the wanted state, which also spares the
    // re-read.
    if (m_presetLocked[target_no - 1] == f_lock)
        return;
    queueGet(QStringLiteral(" APPINTERNAL/SHOWBUSY:PRESETLOCK"));
    queueSet(QStringLiteral(" PRESET/%1/LOCK:").arg(target_no)
        + (f_lock ? PARAM_LOCK_ON : PARAM_LOCK_OFF));
    queueGet(QStringLiteral(" CID:PRESETLOCK"));
    refresh();
}

// Deletes one preset. The lock is checked here because the unit may obey the command on a locked
// slot.
void KzPresetList::cleared(int target)
{
    if (!isValidSlot(target)) {
        qCDebug(lcUnit) << "cleared: n =" << target << "out of range";
        return;
    }
    if (refuseLocked(target, kMsgDeleteLocked))
        return;
    busy();
    queueSet(QStringLiteral(" PRESET/%1/CLEAR:EXE").arg(target));
    refresh();
}

// Deletes the ticked rows but keeps locked ones. With 2, 5 and 7 ticked and 5 locked, 2 and 7 are
// cleared and the name of 5 is listed in the message.
void KzPresetList::selectedDelete()
{
    QList<int> targets;
    QStringList kept;
    for (const KzPresetNode *row : qAsConst(m_presetNodes)) {
        if (!row->selected() || !isValidSlot(row->no()))
            continue;
        if (isLockedPreset(row->no()))
            kept.append(row->presetName());
        else
            targets.append(row->no());
    }
    const QString keptMessage = kMsgLockedKept + kept.join(QLatin1Char('\n'));
    // With only locked presets ticked there is nothing to send, so the message is shown at once
    // rather than after a re-read.
    if (!kept.isEmpty() && targets.isEmpty()) {
        qCDebug(lcUnit) << "selectedDelete: every ticked preset is locked";
        raiseMessage(keptMessage);
        return;
    }
    busy();
    for (const int no : qAsConst(targets))
        queueSet(QStringLiteral(" PRESET/%1/CLEAR:EXE").arg(no));
    refresh();
    // Shown when the list without the deleted presets has been read.
    if (!kept.isEmpty())
        m_messagesAfterRead.append(keptMessage);
}

// Copies into the first empty slot under a new name. The target is chosen here, so the table must
// be complete, hence the refusal during a read.
void KzPresetList::copy(int src_no)
{
    if (!isValidSlot(src_no)) {
        qCDebug(lcUnit) << "copy: n =" << src_no << "out of range";
        return;
    }
    if (m_readPending) {
        qCDebug(lcUnit) << "copy: refused while the preset list is being read";
        raiseMessage(kMsgBusyReading);
        return;
    }
    const int dst = get_cleared_preset_no();
    if (dst == 0) {
        raiseMessage(kMsgCopyFull);
        return;
    }
    // Both names are worked out and held before setName(), whose refresh() empties the name table.
    const QString srcName = m_presetNames[src_no - 1];
    const QString newName = getNewPresetNameCandidate(CommandValue::cleanName(srcName), false);
    busy();
    queueSet(QStringLiteral(" PRESET/%1/COPY:%2").arg(src_no).arg(dst));
    const int row = getIndexFromPresetNo(src_no);
    // Without a row the lock of the source is unknown here, so the unlock is sent in that case
    // too.
    if (row < 0 || m_presetNodes.at(row)->lock())
        queueSet(QStringLiteral(" PRESET/%1/LOCK:OFF").arg(dst)); // a copy starts unlocked
    setName(dst, newName);
    // Shown when the re-read that follows the copy has ended.
    m_messagesAfterRead.append(srcName + QStringLiteral("\n\n was copied to\n\n") + newName);
}

// ---- export ----------------------------------------------------------------

void KzPresetList::beginExportBatch(const QString &modelName)
{
    m_exportModelName = modelName;
    m_exportLog.clear();
    m_exportQueue.clear();
    m_exportQueueNames.clear();
    m_exportRunning = false;
    m_exportFile.clear();
}

void KzPresetList::exportToFile(int target_no, QString model_name)
{
    beginExportBatch(model_name);
    m_exportQueue.append(target_no);
    // The name is noted now so that a preset whose row goes before its turn can still be named in
    // the summary.
    m_exportQueueNames.append(isValidSlot(target_no) ? m_presetNames[target_no - 1] : QString());
    queueGet(QStringLiteral(" APPINTERNAL/SHOWBUSY:EXPORTCOMPLETED"));
    startExportToFile();
}

void KzPresetList::selectedExport(QString modelname)
{
    beginExportBatch(modelname);
    for (const KzPresetNode *row : qAsConst(m_presetNodes)) {
        if (row->selected()) {
            m_exportQueue.append(row->no());
            m_exportQueueNames.append(row->presetName());
        }
    }
    // With nothing ticked it returns before the busy notice, as no finishExport() would follow to
    // take it down.
    if (m_exportQueue.isEmpty())
        return;
    queueGet(QStringLiteral(" APPINTERNAL/SHOWBUSY:EXPORTCOMPLETED"));
    startExportToFile();
}

void KzPresetList::startExportToFile()
{
    if (m_exportQueue.isEmpty())
        return;
    // If no transfer could be started, no completion will arrive, so the summary has to be given
    // here.
    if (!startNextExport())
        finishExport();
}

// Starts the transfer of the next queued preset whose row still exists;
// presets whose row has gone are logged as skipped. False when none was started.
bool KzPresetList::startNextExport()
{
    // With 3, 7 and 9 queued and the row of 7 gone, 3 is started first; on its completion 7 is
    // logged as skipped and 9 is started.
    while (!m_exportQueue.isEmpty()) {
        const int no = m_exportQueue.takeFirst();
        const QString queuedName
            = m_exportQueueNames.isEmpty() ? QString() : m_exportQueueNames.takeFirst();
        const int row = getIndexFromPresetNo(no);
        if (row < 0 || !isValidSlot(no)) {
            qCDebug(lcUnit) << "export: preset" << no << "skipped, no longer in the list";
            ExportEntry entry;
            entry.presetName
                = queuedName.isEmpty() ? QStringLiteral("Preset %1").arg(no) : queuedName;
            entry.state = ExportEntry::Skipped;
            m_exportLog.append(entry);
            continue;
        }
        if (!g_exportedFile || !mixerProtocol) {
            qCWarning(lcUnit) << "export: no file store or no connection";
            // fileName stays empty in this entry, by which finishExport() tells a transfer not
            // started from one whose file was not written.
            ExportEntry entry;
            entry.presetName = m_presetNodes.at(row)->presetName();
            entry.state = ExportEntry::Failed;
            m_exportLog.append(entry);
            continue;
        }
        ExportEntry entry;
        entry.presetName = m_presetNodes.at(row)->presetName();
        g_exportedFile->updateFileList();
        ExportedFileList::cocoa(m_exportModelName);
        entry.fileName = g_exportedFile->chooseExportFileName(
            m_exportModelName, entry.presetName, m_fileExtension);
        // The entry must be the last in the log when the transfer starts, because
        // completedExportToFile() writes the result into the last one.
        m_exportLog.append(entry);
        m_exportFile = entry.fileName;
        m_exportRunning = true;
        // Cleared before the transfer, so the path of an earlier export cannot be taken for this
        // one's when the result is checked.
        g_exportedFile->clearLastFilePath();
        mixerProtocol->export_ready(no, entry.fileName);
        return true;
    }
    return false;
}

// Runs at the end of each transfer: records its result, then starts the next or closes the batch.
// A call with no export running is ignored, so a repeated completion is not counted twice.
void KzPresetList::completedExportToFile()
{
    if (!m_exportRunning || m_exportLog.isEmpty()) {
        qCDebug(lcUnit) << "completedExportToFile: no export in progress";
        return;
    }
    m_exportRunning = false;
    // This reference points into m_exportLog, and startNextExport() appends to that list, so entry
    // must not be used after that call.
    ExportEntry &entry = m_exportLog.last();
    // The transfer reports its end whether or not the file could be written,
    // so look at what the store actually wrote.
    const bool written = g_exportedFile
        && g_exportedFile->lastFilePath()
            == g_exportedFile->dirPath() + QLatin1Char('/') + entry.fileName;
    // Written requires the last path to equal the folder plus this file name; a missing store
    // counts as failed.
    entry.state = written ? ExportEntry::Written : ExportEntry::Failed;
    if (!written)
        qCDebug(lcUnit) << "completedExportToFile: file not written" << entry.fileName;
    m_exportFile.clear();
    if (!m_exportQueue.isEmpty() && startNextExport())
        return;
    finishExport();
}

// Builds one message for the batch from the log. With one success and one skipped preset it has an
// "Exported" part followed by an "EXPORT ERROR" part; with failures alone the first part is left
// out.
void KzPresetList::finishExport()
{
    QString written;
    QString failed;
    for (const ExportEntry &e : qAsConst(m_exportLog)) {
        if (e.state == ExportEntry::Written)
            written += e.presetName + QStringLiteral(" -> ") + e.fileName + QLatin1Char('\n');
        else if (e.state == ExportEntry::Failed && e.fileName.isEmpty())
            failed += e.presetName + QStringLiteral(" (not written)\n");
        else if (e.state == ExportEntry::Failed)
            failed += e.presetName + QStringLiteral(" -> ") + e.fileName
                + QStringLiteral(" (not written)\n");
        else if (e.state == ExportEntry::Skipped)
            failed += e.presetName + QStringLiteral(" (no longer in the preset list)\n");
    }
    QString summary;
    if (!written.isEmpty() || failed.isEmpty())
        summary = QStringLiteral("Exported\n") + written;
    if (!failed.isEmpty())
        summary += QStringLiteral("EXPORT ERROR\n") + failed;
    // Takes down the notice raised by exportToFile() or selectedExport(), so each way out of a
    // started batch must pass through here.
    queueGet(QStringLiteral(" APPINTERNAL/HIDEBUSY:EXPORTCOMPLETED"));
    raiseMessage(summary);
}

// ---- import ----------------------------------------------------------------

void KzPresetList::completedImportFromFile(QString data)
{
    const QString noTag = QStringLiteral("NO:");
    const QString nameTag = QStringLiteral(":NAME:");
    // The search starts after "NO:", and the first ":NAME:" counts, so the file name may hold that
    // text again.
    const int nameAt = data.indexOf(nameTag, noTag.size());
    if (!data.startsWith(noTag) || nameAt < 0) {
        qCDebug(lcUnit) << "completedImportFromFile: malformed" << RWLog::maskSecrets(data);
        return;
    }
    bool ok = false;
    const int slot = data.mid(noTag.size(), nameAt - noTag.size()).toInt(&ok);
    if (!ok || !isValidSlot(slot)) {
        qCDebug(lcUnit) << "completedImportFromFile: n ="
                        << data.mid(noTag.size(), nameAt - noTag.size()) << "out of range";
        return;
    }
    const QString file = data.mid(nameAt + nameTag.size());
    const int underscore = file.indexOf(QLatin1Char('_'));
    // A file name without an underscore is used whole.
    QString name = underscore < 0 ? file : file.mid(underscore + 1);
    if (!m_fileExtension.isEmpty()) {
        const int ext = name.indexOf(m_fileExtension);
        if (ext >= 0)
            name.truncate(ext);
    }
    // The name from the file is kept if no used slot in the table has it, otherwise it gets a
    // "Copy 2 of" form.
    const QString newName = getNewPresetNameCandidate(CommandValue::cleanName(name), true);
    setNameInternal(slot, newName);
    raiseMessage(QStringLiteral("IMPORT file: ") + file + QStringLiteral("\n\nas: ") + newName);
    queueGet(QStringLiteral(" APPINTERNAL/HIDEBUSY:IMPORT"));
}
