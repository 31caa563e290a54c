#include "support/sendqueuerun.h"

#include "core/globals.h"
#include "demo/settings.h"
#include "demo/vtcp2.h"
#include "protocol/controlcharacters.h"
#include "protocol/demolink.h"
#include "protocol/mixerprotocol.h"
#include "protocol/mpcb.h"
#include "protocol/replyitemreceiver.h"
#include "support/fixedrandom.h"
#include "support/manualclock.h"
#include "unit/kzpresetlist.h"
#include "unit/kzpresetnode.h"

#include <QMap>
#include <QRandomGenerator>

#include <array>
#include <functional>
#include <memory>

namespace {
const QString kTarget = QStringLiteral("127.0.0.5:54726");
constexpr int kModel = 5;
// Time moves in steps of this while the run waits for the queue to settle;
// well under the answer clock's resend, so a held reply is never resent.
constexpr int kSettleStepMs = 8;
constexpr int kMaxSettleRounds = 4000;
// How long after the last line the run still looks for one more.
constexpr int kQuietMs = 120;
constexpr int kMaxActions = 200;
constexpr int kMaxText = 255;
// Clock time a fuzzed sequence may spend without handing a reply over.
constexpr int kMaxWaitMs = 10000;

QString escapedLine(const QByteArray &bytes)
{
    QString out = QString::fromUtf8(bytes).trimmed();
    out = ControlCharacters::visible(out);
    return out.size() > 400 ? out.left(400) + QStringLiteral("... (%1 characters)").arg(out.size())
                            : out;
}

// What a unit holds that the user can change: every key's value and the 50
// preset presets. Saved lines are compared as a set: a row that the unit added
// for a new key takes its place in the table when it first came, which a
// merged line may change without changing what the preset holds.
struct UnitState {
    struct Slot {
        bool cleared = true;
        bool locked = false;
        QString name;
        QStringList lines;
        bool operator==(const Slot &o) const
        {
            return cleared == o.cleared && locked == o.locked && name == o.name && lines == o.lines;
        }
    };
    QMap<QString, QString> keys;
    std::array<Slot, VTcp2::kPresetCount> presets;

    static UnitState of(const VTcp2 &unit)
    {
        UnitState s;
        for (const auto &row : unit.parameters) {
            const QString key = row->key.toUpper();
            if (!s.keys.contains(key))
                s.keys.insert(key, row->value);
        }
        for (int i = 0; i < VTcp2::kPresetCount; ++i) {
            Slot &slot = s.presets[size_t(i)];
            slot.cleared = unit.presetCleared[size_t(i)];
            slot.locked = unit.presetLocked[size_t(i)];
            slot.name = unit.presetNames[size_t(i)];
            slot.lines = unit.presetLines[size_t(i)];
            slot.lines.sort();
        }
        return s;
    }
    bool operator==(const UnitState &o) const { return keys == o.keys && presets == o.presets; }

    // The first few places where the unit (this) differs from the expected.
    QString differenceFrom(const UnitState &expected) const
    {
        QStringList out;
        const auto note = [&out](const QString &text) {
            if (out.size() < 6)
                out << text;
        };
        QSet<QString> all;
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            all.insert(it.key());
        for (auto it = expected.keys.cbegin(); it != expected.keys.cend(); ++it)
            all.insert(it.key());
        QStringList sorted = all.values();
        sorted.sort();
        for (const QString &key : sorted) {
            const QString have = keys.value(key, QStringLiteral("(none)"));
            const QString want = expected.keys.value(key, QStringLiteral("(none)"));
            if (have != want)
                note(QStringLiteral("%1 is %2 on the unit, the user's last value is %3")
                         .arg(key, have.left(80), want.left(80)));
        }
        for (int i = 0; i < VTcp2::kPresetCount; ++i) {
            const Slot &h = presets[size_t(i)];
            const Slot &w = expected.presets[size_t(i)];
            if (h == w)
                continue;
            QStringList what;
            if (h.cleared != w.cleared)
                what << QStringLiteral("%1 instead of %2")
                            .arg(h.cleared ? QStringLiteral("empty") : QStringLiteral("used"),
                                w.cleared ? QStringLiteral("empty") : QStringLiteral("used"));
            if (h.name != w.name)
                what << QStringLiteral("named \"%1\" instead of \"%2\"").arg(h.name, w.name);
            if (h.locked != w.locked)
                what << QStringLiteral("lock %1 instead of %2")
                            .arg(int(h.locked))
                            .arg(int(w.locked));
            if (h.lines != w.lines) {
                QStringList differing;
                QMap<QString, QString> hv, wv;
                for (const QString &l : h.lines)
                    hv.insert(l.section(QLatin1Char(':'), 0, 0), l.section(QLatin1Char(':'), 1));
                for (const QString &l : w.lines)
                    wv.insert(l.section(QLatin1Char(':'), 0, 0), l.section(QLatin1Char(':'), 1));
                for (auto it = wv.cbegin(); it != wv.cend() && differing.size() < 3; ++it) {
                    if (hv.value(it.key(), QStringLiteral("(none)")) != it.value())
                        differing << QStringLiteral("%1 %2 instead of %3")
                                         .arg(it.key(),
                                             hv.value(it.key(), QStringLiteral("(none)")).left(40),
                                             it.value().left(40));
                }
                what << QStringLiteral("saved lines differ (%1 against %2 lines; %3)")
                            .arg(h.lines.size())
                            .arg(w.lines.size())
                            .arg(differing.join(QLatin1String(", ")));
            }
            note(QStringLiteral("preset %1 is %2").arg(i + 1).arg(what.join(QLatin1String(", "))));
        }
        return out.join(QLatin1String("; "));
    }
};

// One change as the user made it: a SET line as the queue was handed it, or
// an import of a preset's bytes into a slot.
struct Change {
    QString line;
    int importSlot = 0;
    QByteArray importBytes;
    QString what; // the user action it came from
};

// A unit that gets every change as a line of its own, at once, in the
// user's order: what the user expects the unit to hold.
class ReferenceUnit {
public:
    ReferenceUnit()
    {
        m_unit.qvEngine_setup(kModel);
        m_link.demoModel = kModel;
        m_link.promptSent = true;
        m_link.loggedIn = true;
    }
    void apply(const Change &change)
    {
        QByteArray reply;
        if (change.importSlot == 0) {
            m_unit.interpret(m_link, change.line.toUtf8() + "\r\n", reply);
            return;
        }
        const QByteArray n = QByteArray::number(change.importSlot);
        const QByteArray size = QByteArray::number(change.importBytes.size(), 16);
        m_unit.interpret(m_link,
            "SET IMPORT/PRESET/" + n + ":STA SIZE:" + size + " CID:IMPORTSTART \r\n", reply);
        if (!change.importBytes.isEmpty()) {
            m_unit.interpret(m_link,
                "SET CID:IMPORTDATA IMPORT/PRESET/" + n + ":BIN SIZE:" + size
                    + " OFFSET:0 BIN:" + change.importBytes + "\r\n",
                reply);
        }
        m_unit.interpret(m_link, "SET CID:IMPORTEND IMPORT/PRESET/" + n + ":END\r\n", reply);
    }
    UnitState state() const { return UnitState::of(m_unit); }

private:
    VTcp2 m_unit;
    DemoLink m_link;
};

// The demo unit behind the demo address. Its replies are held until the run
// hands them over, whole or cut; what it receives is the wire record.
class HeldUnit : public DemoEndpoint {
public:
    void setUpModel(int model) override { unit.setUpModel(model); }
    void interpret(DemoLink &link, const QByteArray &data, QByteArray &) override
    {
        if (!link.promptSent && !link.loggedIn) {
            // The first bytes of a new connection: nothing of the old one
            // can come any more.
            pending.clear();
            ++links;
            if (onNewLink)
                onNewLink();
        }
        if (link.loggedIn)
            wire.append(QStringLiteral("%1> %2").arg(links).arg(escapedLine(data)));
        ++writes;
        unit.interpret(link, data, pending);
    }
    bool hasInjectedCommands() const override { return unit.hasInjectedCommands(); }
    void takeInjectedCommands(DemoLink &link, QByteArray &) override
    {
        unit.takeInjectedCommands(link, pending);
    }
    void directMessage(const QString &msg, const QString &data) override
    {
        unit.directMessage(msg, data);
    }
    void log(const DemoLink &link, const QString &message) const override
    {
        unit.log(link, message);
    }

    VTcp2 unit;
    QByteArray pending;
    QStringList wire;
    int links = 0;
    int writes = 0;
    std::function<void()> onNewLink;
};

// The connection with every change the user hands to the queue noted, in
// the order handed, before the queue sees it.
class WatchedProtocol : public MixerProtocol {
public:
    void setSetCommand(QString items) override
    {
        if (f_qml_loaded && onChange) {
            QString line = ControlCharacters::removed(items);
            if (line.isEmpty() || !line.at(0).isSpace())
                line.prepend(QLatin1Char(' '));
            if (line.at(line.size() - 1).isSpace())
                line.chop(1);
            onChange(QStringLiteral("SET") + line);
        }
        MixerProtocol::setSetCommand(items);
    }
    void setGetCommand(QString items) override
    {
        if (onGet)
            onGet(items);
        MixerProtocol::setGetCommand(items);
    }
    std::function<void(const QString &)> onChange;
    std::function<void(const QString &)> onGet;
};

// The hub's part: preset items to the preset list, the end of a re-read
// publishes its rows, a lost link empties them, and the notices are kept.
class PresetHub : public MPCB, public ReplyItemReceiver {
public:
    explicit PresetHub(KzPresetList *list)
        : m_list(list)
    {
    }
    void inform(QString code, QString data) override
    {
        notices << code + QLatin1Char(' ') + data;
        if (code == QLatin1String("KZNOTICE_CB_TCPDISCONNECTED")) {
            m_list->clearPresetDataToUI();
        } else if (code == QLatin1String("KZNOTICE_CB_IMPORT_FINISHED")) {
            m_list->completedImportFromFile(data);
        } else if (code == QLatin1String("KZNOTICE_CB_TCPERROR")) {
            ++linkErrors;
        }
    }
    void receivedItem(const QStringRef &item) override
    {
        if (item.startsWith(QLatin1String("PRESET/"), Qt::CaseInsensitive)) {
            m_list->receivedDataPreset(item.mid(7).toString());
        } else if (item == QLatin1String("CID:PRESETGET")) {
            m_list->presetDataToUI();
            ++published;
        }
    }
    void receivedMeterItem(const QStringRef &) override { }

    QStringList notices;
    int published = 0;
    int linkErrors = 0;

private:
    KzPresetList *m_list;
};

const QString kImportError = QStringLiteral("KZNOTICE_CB_UIMESSAGE IMPORT ERROR");

class Runner {
public:
    Runner(const SendQueueRun::Cuts &cuts, SendQueueRun::Result *result)
        : m_cuts(cuts)
        , m_random(cuts.seed)
        , m_hub(&m_list)
        , m_result(result)
    {
        m_clock.holdSingleShots = true;
        m_proto.setClock(&m_clock);
        m_proto.setRandomSource(&m_tags);
        m_proto.callback = &m_hub;
        m_proto.setItemReceiver(&m_hub);
        m_proto.tcpSocket.transport.engine = &m_unit;
        m_proto.onChange = [this](const QString &line) {
            record({ line, 0, {}, m_doing });
            if (line.contains(QLatin1String("PRESET/"), Qt::CaseInsensitive))
                m_lastSlotChange = m_handoffs++;
        };
        m_proto.onGet = [this](const QString &items) {
            if (items.contains(QLatin1String("PRESET/CUR"), Qt::CaseInsensitive))
                m_lastReread = m_handoffs++;
        };
        m_list.mixerProtocol = &m_proto;
        m_list.setVirtualDevice(true);
        QObject::connect(&m_proto.tcpSocket, &VTcpRetry::disconnected, [this] {
            m_unit.pending.clear();
            m_unit.wire << QStringLiteral("%1 closed").arg(m_unit.links);
        });
        m_unit.onNewLink = [this] { segmentEnded(); };
    }

    bool failed() const { return !m_result->failures.isEmpty(); }

    // The login and the first read of the preset list, with the replies
    // whole: they only set the scene, and byte by byte they would cost more
    // than all the rest of a run.
    void start()
    {
        const SendQueueRun::Cuts cuts = m_cuts;
        m_cuts = SendQueueRun::Cuts();
        connect();
        settle();
        m_list.initialize();
        settle();
        m_cuts = cuts;
    }

    void act(const SendQueueRun::Action &action)
    {
        using A = SendQueueRun::Action;
        m_doing = SendQueueRun::describe(action);
        switch (action.kind) {
        case A::Set:
            m_proto.setSetCommand(action.text);
            break;
        case A::Names:
            for (int i = 1; i <= action.a; ++i) {
                QString name = QStringLiteral("Bus %1 ").arg(i);
                while (name.size() < action.b)
                    name += QLatin1Char(char('a' + (name.size() + i) % 26));
                m_proto.setSetCommand(QStringLiteral(" MIX/%1/NAME:\"%2\"").arg(i).arg(name));
            }
            break;
        case A::Save:
            m_list.save(action.a, action.text);
            break;
        case A::Rename:
            m_list.setName(action.a, action.text);
            break;
        case A::Lock:
            m_list.lock(action.a, action.b != 0);
            break;
        case A::Copy:
            m_list.copy(action.a);
            break;
        case A::Recall:
            m_list.load(action.a);
            break;
        case A::Clear:
            m_list.cleared(action.a);
            break;
        case A::Meter: {
            const QString line = QStringLiteral("SET METER/TOTAL:10000 METER/INTERVAL:100");
            if (f_qml_loaded)
                record({ line, 0, {}, m_doing });
            m_proto.setMeterCommand(10000, 100);
            break;
        }
        case A::Import: {
            const int slot = m_list.get_cleared_preset_no();
            if (slot == 0 || m_proto.transferState != 0)
                break;
            QByteArray bytes;
            for (const QString &l : action.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                bytes += "SET " + l.toUtf8() + "\r\n";
            record({ QString(), slot, bytes, m_doing });
            m_proto.transferBuffer = bytes;
            m_proto.importName = QStringLiteral("song.plvcmd");
            m_proto.import_ready(slot);
            m_lastSlotChange = m_handoffs++;
            break;
        }
        case A::Reply:
            deliver(action.a);
            break;
        case A::Wait:
            m_clock.advance(action.a);
            break;
        case A::Settle:
            settle();
            break;
        case A::Close:
            close();
            break;
        case A::Relogin:
            close();
            connect();
            break;
        case A::Open:
            // As the user sees it: a session closed by the user (or lost)
            // is opened again, whatever its link is still finishing.
            if (m_closed || !isConnected())
                connect();
            break;
        case A::KindCount:
            break;
        }
        m_doing.clear();
    }

    void finish()
    {
        settle();
        if (failed())
            return;
        if (m_closed || !isConnected() || m_hub.linkErrors != m_errorsAtConnect) {
            evaluateSegment(UnitState::of(m_unit.unit), QStringLiteral("at the end, closed"));
            return;
        }
        // Connected and settled: every change of this connection is on the
        // unit, in the user's order.
        m_kmin = segmentChanges();
        evaluateSegment(UnitState::of(m_unit.unit), QStringLiteral("at the end"));
        // The list is checked when it was read again after the last change
        // of a slot was handed to the queue, on this connection.
        if (failed() || m_hub.published == m_publishedAtConnect || m_lastReread < m_lastSlotChange
            || m_lastReread < m_handoffsAtConnect)
            return;
        const QString list = listDifference();
        if (!list.isEmpty())
            fail(QStringLiteral("the preset list, once its last re-read has been answered, "
                                "differs from the unit: ")
                + list);
    }

private:
    bool isConnected() const
    {
        return m_proto.tcpSocket.transport.state() == QAbstractSocket::ConnectedState;
    }

    void record(const Change &change) { m_changes.append(change); }
    int segmentChanges() const { return m_changes.size() - m_segmentStart; }

    void fail(const QString &text)
    {
        if (m_result->failures.size() < 8)
            m_result->failures << text;
    }

    void connect()
    {
        // Changes queued from here on belong to the new connection; those
        // before it and not yet on the unit are dropped by the connect.
        m_nextSegmentStart = m_changes.size();
        m_closed = false;
        m_publishedAtConnect = m_hub.published;
        m_handoffsAtConnect = m_handoffs;
        m_proto.connectToServer(kTarget, QString(), false);
        m_segmentStart = m_nextSegmentStart;
        m_kmin = 0;
        m_errorsAtConnect = m_hub.linkErrors;
    }

    // A close while the next line waits out its pause (everything written
    // has been answered) still lets that line reach the unit; one while a
    // line is in flight may drop what waits behind it.
    void close()
    {
        if (m_closed)
            return;
        bool pausing = isConnected() && m_unit.pending.isEmpty() && m_proto.awaitingReply
            && m_proto.transferState == 0 && m_hub.linkErrors == m_errorsAtConnect;
        bool importDropped = false;
        if (pausing) {
            pausing = false;
            for (const QString &entry : qAsConst(m_proto.sendQueue)) {
                // A transfer that would start first is not started on a
                // link being closed: it fails, and says so.
                importDropped = entry.startsWith(
                    QLatin1String("GET APPINTERNAL/IMPORT_READY"), Qt::CaseInsensitive);
                if (importDropped
                    || entry.startsWith(
                        QLatin1String("GET APPINTERNAL/EXPORT_READY"), Qt::CaseInsensitive))
                    break;
                if (entry.isEmpty()
                    || entry.startsWith(QLatin1String("GET APPINTERNAL/"), Qt::CaseInsensitive))
                    continue;
                pausing = entry.startsWith(QLatin1String("SET"), Qt::CaseInsensitive);
                break;
            }
        }
        if (pausing) {
            const int arrived = firstMatchingPrefix(UnitState::of(m_unit.unit));
            if (arrived >= 0 && arrived < segmentChanges()) {
                m_kmin = qMax(m_kmin, arrived + 1);
                m_pauseClose = true;
            }
        }
        m_closed = true;
        const int errorsBefore = m_hub.notices.count(kImportError);
        m_proto.disconnectFromServer();
        if (importDropped && m_hub.notices.count(kImportError) == errorsBefore)
            fail(QStringLiteral("a close dropped a waiting import without telling the user"));
    }

    // The unit's state against the reference after each prefix of this
    // connection's changes, from `from` on.
    QList<UnitState> referenceStates(int from) const
    {
        QList<UnitState> states;
        ReferenceUnit ref;
        for (const Change &c : m_accepted)
            ref.apply(c);
        for (int j = 0; j <= segmentChanges(); ++j) {
            if (j >= from)
                states << ref.state();
            if (j < segmentChanges())
                ref.apply(m_changes.at(m_segmentStart + j));
        }
        return states;
    }

    int firstMatchingPrefix(const UnitState &state) const
    {
        const QList<UnitState> states = referenceStates(0);
        for (int j = 0; j < states.size(); ++j) {
            if (states.at(j) == state)
                return j;
        }
        return -1;
    }

    // The first bytes of a new connection have reached the unit: the
    // connection before it has ended.
    void segmentEnded()
    {
        if (m_unit.links <= 1 || failed())
            return;
        evaluateSegment(UnitState::of(m_unit.unit), QStringLiteral("when the session reopened"));
    }

    // What the unit holds must be what the reference holds after the user's
    // changes up to some point from m_kmin on: a prefix of them, in order.
    void evaluateSegment(const UnitState &unit, const QString &when)
    {
        const int n = segmentChanges();
        const QList<UnitState> states = referenceStates(m_kmin);
        int match = -1;
        for (int j = states.size() - 1; j >= 0; --j) {
            if (states.at(j) == unit) {
                match = m_kmin + j;
                break;
            }
        }
        if (match < 0) {
            QString text = QStringLiteral("%1, the unit holds what no run of the user's changes in "
                                          "their order gives")
                               .arg(when);
            if (m_pauseClose)
                text += QStringLiteral(" (a close came while the line of change %1, \"%2\", "
                                       "waited out its pause)")
                            .arg(m_kmin)
                            .arg(m_changes.at(m_segmentStart + m_kmin - 1).what);
            text += QStringLiteral(": ") + unit.differenceFrom(states.last());
            if (m_pauseClose && m_kmin < n)
                text += QStringLiteral("; against the changes up to that line: ")
                    + unit.differenceFrom(states.first());
            fail(text);
            return;
        }
        for (int j = 0; j < match; ++j)
            m_accepted.append(m_changes.at(m_segmentStart + j));
        // What was dropped is gone for good; later connections start from
        // what the unit has.
        m_segmentStart = m_changes.size();
        m_kmin = 0;
        m_pauseClose = false;
    }

    QString listDifference() const
    {
        QStringList out;
        const VTcp2 &u = m_unit.unit;
        QList<KzPresetNode *> rows = m_list.presetNodes();
        int r = 0;
        for (int i = 0; i < VTcp2::kPresetCount; ++i) {
            if (u.presetCleared[size_t(i)])
                continue;
            if (r >= rows.size() || rows.at(r)->no() != i + 1) {
                out << QStringLiteral("slot %1 (\"%2\") is missing")
                           .arg(i + 1)
                           .arg(u.presetNames[size_t(i)]);
                while (r < rows.size() && rows.at(r)->no() < i + 1)
                    out << QStringLiteral("row %1 is shown, the slot is empty")
                               .arg(rows.at(r++)->no());
                if (r < rows.size() && rows.at(r)->no() == i + 1)
                    ++r;
                continue;
            }
            const KzPresetNode *row = rows.at(r++);
            QString want = u.presetNames[size_t(i)];
            want.remove(QLatin1Char('"'));
            if (row->presetName() != want)
                out << QStringLiteral("row %1 is named \"%2\", the slot \"%3\"")
                           .arg(i + 1)
                           .arg(row->presetName(), want);
            if (row->lock() != u.presetLocked[size_t(i)])
                out << QStringLiteral("row %1 shows lock %2").arg(i + 1).arg(int(row->lock()));
        }
        for (; r < rows.size(); ++r)
            out << QStringLiteral("row %1 is shown, the slot is empty").arg(rows.at(r)->no());
        return out.join(QLatin1String("; "));
    }

    // Hands over `count` bytes of the unit's waiting replies (all of them
    // when 0), cut into reads as the run's cuts say.
    void deliver(int count)
    {
        QByteArray bytes = count > 0 ? m_unit.pending.left(count) : m_unit.pending;
        m_unit.pending.remove(0, bytes.size());
        int from = 0;
        while (from < bytes.size() && isConnected()) {
            int len = bytes.size() - from;
            if (m_cuts.mode == SendQueueRun::Cuts::EveryByte)
                len = 1;
            else if (m_cuts.mode == SendQueueRun::Cuts::Random)
                len = qMin(len, 1 + int(m_random.bounded(m_maxGap())));
            VTcp &transport = m_proto.tcpSocket.transport;
            transport.qvEngine_StoreReturnData(bytes.mid(from, len));
            emit transport.readyRead();
            from += len;
        }
    }
    int m_maxGap() const
    {
        static const int gaps[] = { 3, 12, 80, 700 };
        return gaps[m_cuts.seed % 4];
    }

    bool quiet() const
    {
        if (!m_unit.pending.isEmpty())
            return false;
        if (!isConnected())
            return true;
        for (const QString &entry : m_proto.sendQueue) {
            if (!entry.isEmpty())
                return false;
        }
        return !m_proto.awaitingReply && m_proto.transferState == 0;
    }

    // Replies and time until the queue has nothing left to do and nothing
    // more is written for a while.
    void settle()
    {
        int quietFor = 0;
        for (int round = 0; round < kMaxSettleRounds; ++round) {
            if (!m_unit.pending.isEmpty()) {
                deliver(0);
                quietFor = 0;
                continue;
            }
            const int writes = m_unit.writes;
            m_clock.advance(kSettleStepMs);
            if (m_unit.writes != writes || !quiet()) {
                quietFor = 0;
                continue;
            }
            quietFor += kSettleStepMs;
            if (quietFor >= kQuietMs)
                return;
        }
        fail(QStringLiteral("the queue never settled"));
    }

    SendQueueRun::Cuts m_cuts;
    QRandomGenerator m_random;
    ManualClock m_clock;
    FixedRandom m_tags;
    HeldUnit m_unit;
    KzPresetList m_list;
    PresetHub m_hub;
    WatchedProtocol m_proto;
    SendQueueRun::Result *m_result;
    QList<Change> m_changes;
    QList<Change> m_accepted;
    int m_segmentStart = 0;
    int m_nextSegmentStart = 0;
    int m_kmin = 0;
    bool m_closed = true;
    int m_publishedAtConnect = 0;
    int m_handoffsAtConnect = 0;
    int m_errorsAtConnect = 0;
    bool m_pauseClose = false;
    // Order in which the queue was handed the last change of a preset slot
    // and the last re-read of the preset list.
    int m_handoffs = 0;
    int m_lastSlotChange = -1;
    int m_lastReread = -1;
    QString m_doing;

public:
    QStringList wire() const { return m_unit.wire; }
};

// The application's start-up flag as a run needs it, restored afterwards.
class LoadedFlag {
public:
    LoadedFlag()
        : m_loaded(f_qml_loaded)
    {
        f_qml_loaded = true;
    }
    ~LoadedFlag() { f_qml_loaded = m_loaded; }

private:
    bool m_loaded;
};
} // namespace

SendQueueRun::Result SendQueueRun::run(const Sequence &sequence, const Cuts &cuts)
{
    Result result;
    LoadedFlag loaded;
    {
        Runner runner(cuts, &result);
        runner.start();
        for (const Action &action : sequence) {
            if (runner.failed())
                break;
            runner.act(action);
        }
        if (!runner.failed())
            runner.finish();
        result.wire = runner.wire();
    }
    return result;
}

QString SendQueueRun::describe(const Action &action)
{
    switch (action.kind) {
    case Action::Set:
        return QStringLiteral("set%1").arg(action.text.left(60));
    case Action::Names:
        return QStringLiteral("%1 names of %2").arg(action.a).arg(action.b);
    case Action::Save:
        return QStringLiteral("save %1 \"%2\"").arg(action.a).arg(action.text);
    case Action::Rename:
        return QStringLiteral("rename %1 \"%2\"").arg(action.a).arg(action.text);
    case Action::Lock:
        return QStringLiteral("lock %1 %2").arg(action.a).arg(action.b ? "on" : "off");
    case Action::Copy:
        return QStringLiteral("copy %1").arg(action.a);
    case Action::Recall:
        return QStringLiteral("recall %1").arg(action.a);
    case Action::Clear:
        return QStringLiteral("clear %1").arg(action.a);
    case Action::Meter:
        return QStringLiteral("meter");
    case Action::Import:
        return QStringLiteral("import %1").arg(action.text.left(60));
    case Action::Reply:
        return action.a ? QStringLiteral("reply %1").arg(action.a) : QStringLiteral("reply");
    case Action::Wait:
        return QStringLiteral("wait %1").arg(action.a);
    case Action::Settle:
        return QStringLiteral("settle");
    case Action::Close:
        return QStringLiteral("close");
    case Action::Relogin:
        return QStringLiteral("relogin");
    case Action::Open:
        return QStringLiteral("open");
    case Action::KindCount:
        break;
    }
    return QStringLiteral("?");
}

QString SendQueueRun::describe(const Sequence &sequence)
{
    QStringList out;
    for (const Action &a : sequence)
        out << describe(a);
    return out.join(QLatin1String(", "));
}

// The fuzzer's form: a byte for the cut mode and four for its seed, then per
// action its kind, a, b, the length of its text and the text, one byte per
// character (printable ASCII, shifted down by 0x20).
QByteArray SendQueueRun::toFuzzInput(const Sequence &sequence, const Cuts &cuts)
{
    QByteArray out;
    out += char(cuts.mode);
    for (int i = 0; i < 4; ++i)
        out += char((cuts.seed >> (8 * i)) & 0xff);
    for (const Action &a : sequence) {
        out += char(a.kind);
        out += char(qBound(0, a.a, 255));
        out += char(qBound(0, a.b, 255));
        const QByteArray text = a.text.toLatin1().left(kMaxText);
        out += char(text.size());
        for (const char c : text)
            out += char(uchar(c) - 0x20);
    }
    return out;
}

SendQueueRun::Sequence SendQueueRun::fromFuzzInput(const QByteArray &bytes, Cuts *cuts)
{
    Sequence sequence;
    if (bytes.size() < 5)
        return sequence;
    const auto at = [&bytes](int i) { return i < bytes.size() ? uchar(bytes.at(i)) : uchar(0); };
    cuts->mode = Cuts::Mode(at(0) % 3);
    cuts->seed = quint32(at(1)) | quint32(at(2)) << 8 | quint32(at(3)) << 16 | quint32(at(4)) << 24;
    int i = 5;
    int waited = 0;
    while (i + 4 <= bytes.size() && sequence.size() < kMaxActions) {
        Action a;
        a.kind = Action::Kind(at(i) % Action::KindCount);
        a.a = at(i + 1);
        a.b = at(i + 2);
        const int len = at(i + 3);
        i += 4;
        for (int k = 0; k < len && i < bytes.size(); ++k, ++i)
            a.text += QLatin1Char(char(0x20 + at(i) % 95));
        // Quotes in pairs: a value whose quote never closes is not a change
        // a screen can make.
        if (a.text.count(QLatin1Char('"')) % 2)
            a.text.remove(a.text.lastIndexOf(QLatin1Char('"')), 1);
        // No words that make the demo unit take a line for a preset
        // transfer, a firmware step or a tag: no screen puts them into a
        // change.
        if (a.kind == Action::Set || a.kind == Action::Import) {
            static const char *const words[] = { "IMPORT/", "EXPORT/", "UPDATE/", "CID" };
            for (bool found = true; found;) {
                found = false;
                for (const char *word : words) {
                    const int at = a.text.indexOf(QLatin1String(word), 0, Qt::CaseInsensitive);
                    if (at >= 0) {
                        a.text.remove(at, int(qstrlen(word)));
                        found = true;
                    }
                }
            }
        }
        const auto slot = [](int v) { return v == 0 ? 1 : (v - 1) % VTcp2::kPresetCount + 1; };
        switch (a.kind) {
        case Action::Names:
            a.a %= 49;
            a.b %= 61;
            break;
        case Action::Save:
        case Action::Rename:
        case Action::Lock:
        case Action::Copy:
        case Action::Recall:
        case Action::Clear:
            a.a = slot(a.a);
            a.b &= 1;
            break;
        case Action::Wait:
            a.a %= 101;
            // Well inside the answer clock: a reply held longer would be
            // asked for again, which is the retrying transport's business.
            waited += a.a;
            if (waited > kMaxWaitMs)
                a.a = 0;
            break;
        case Action::Reply:
        case Action::Settle:
            waited = 0;
            break;
        default:
            break;
        }
        sequence << a;
    }
    return sequence;
}
