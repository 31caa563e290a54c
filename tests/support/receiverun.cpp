/*
 * Plays a scripted dialogue against a fresh protocol object and records what happens as one
 * ordered list of text entries. run() performs each action step directly; for the other steps it
 * waits for the protocol's line and then feeds the reply in pieces, cut at the given positions.
 * The recorders for the unit, the hub and the file store all append to the same list, so its order
 * is the order of events. The store and the loaded flag are global, so runs must not overlap.
 * difference() then finds the first entry in which two runs part.
 */
#include "support/receiverun.h"

#include "core/globals.h"
#include "protocol/demoendpoint.h"
#include "protocol/mixerprotocol.h"
#include "protocol/mpcb.h"
#include "protocol/replyitemreceiver.h"
#include "support/fixedrandom.h"
#include "support/manualclock.h"
#include "unit/exportedfilelist.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace {
const QString kTarget = QStringLiteral("127.0.0.5:54726");
const QString kPassword = QStringLiteral("secret");
// How long the run lets the protocol take to write a step's trigger, in
// steps of the hand-moved clock, before it counts the step as never coming.
constexpr int kTriggerWaitMs = 10;
// Together with the constant above this allows 200 ms of clock time, with 21 looks at the written
// lines.
constexpr int kTriggerWaitSteps = 20;
constexpr int kSilenceTicks = 40;
// Upper bound for the ticks that one action step may ask for.
constexpr int kMaxTicks = 60;

} // namespace

QString ReceiveRun::escaped(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // char may be signed, and a byte such as 0xC3 would then be formatted as a negative number
        // instead of \xc3.
        const uchar u = uchar(c);
        // Doubling the backslash keeps the form unambiguous: a NUL byte becomes \x00, while the
        // same four characters in the data become \\x00.
        if (c == '\\')
            out += QLatin1String("\\\\");
        else if (c == '\r')
            out += QLatin1String("\\r");
        else if (c == '\n')
            out += QLatin1String("\\n");
        else if (u >= 0x20 && u < 0x7f)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return out;
}

namespace {

// The unit behind the demo address: it keeps what the protocol writes, one
// entry per write, and answers nothing by itself.
class ScriptedUnit : public DemoEndpoint {
public:
    explicit ScriptedUnit(QStringList *events)
        : m_events(events)
    {
    }
    void setUpModel(int) override { }
    void interpret(DemoLink &, const QByteArray &data, QByteArray &) override
    {
        // Kept raw for the prefix search in awaitWrite(), and escaped for the recording. The reply
        // argument is left untouched, as replies come in through FedProtocol::deliver().
        written.append(data);
        m_events->append(QStringLiteral("write ") + ReceiveRun::escaped(data));
    }
    bool hasInjectedCommands() const override { return false; }
    void takeInjectedCommands(DemoLink &, QByteArray &) override { }
    void directMessage(const QString &, const QString &) override { }
    void log(const DemoLink &, const QString &) const override { }

    QList<QByteArray> written;

private:
    QStringList *m_events;
};

// The hub's side: notices and the items handed over.
class HubRecorder : public MPCB, public ReplyItemReceiver {
public:
    explicit HubRecorder(QStringList *events)
        : m_events(events)
    {
    }
    void inform(QString code, QString data) override
    {
        m_events->append(QStringLiteral("notice ") + code + QLatin1Char(' ') + data);
    }
    void receivedItem(const QStringRef &item) override
    {
        // The concatenation makes a string of its own, so the entry does not depend on the text
        // that the reference points into.
        m_events->append(QStringLiteral("item ") + item);
    }
    void receivedMeterItem(const QStringRef &item) override
    {
        m_events->append(QStringLiteral("meter ") + item);
    }

private:
    QStringList *m_events;
};

// The exported-file store as the transfer sees it: it keeps each preset
// handed over, with its bytes, and writes no file.
class RecordingStore : public ExportedFileList {
public:
    bool writePresetFile(const QString &fileName, const QByteArray &bytes) override
    {
        // Null outside a run; a preset is then accepted without being recorded.
        if (events)
            events->append(
                QStringLiteral("file ") + fileName + QLatin1Char(' ') + ReceiveRun::escaped(bytes));
        return true;
    }
    QStringList *events = nullptr;
};

// One store serves all runs, created at first use, so its events pointer can belong to one run at
// a time.
RecordingStore &recordingStore()
{
    static RecordingStore store;
    return store;
}

// The application's globals as a run needs them, restored afterwards.
class RunGlobals {
public:
    explicit RunGlobals(QStringList *events)
        : m_loaded(f_qml_loaded)
        , m_store(g_exportedFile)
    {
        // The initialisers above have saved the old values by now, which the destructor needs.
        f_qml_loaded = true;
        recordingStore().events = events;
        g_exportedFile = &recordingStore();
    }
    ~RunGlobals()
    {
        // The list belongs to the run's result, so the static store must not keep a pointer to it.
        recordingStore().events = nullptr;
        g_exportedFile = m_store;
        f_qml_loaded = m_loaded;
    }

private:
    bool m_loaded;
    ExportedFileList *m_store;
};

// A fresh protocol connection with the hand-moved clock, the fixed tag
// numbers, the scripted unit behind its demo address and the hub's recorder.
class FedProtocol {
public:
    // The list is not owned and must outlive this object, since unit, hub and signal handlers all
    // append to it.
    explicit FedProtocol(QStringList *events)
        : m_events(events)
        , m_unit(events)
        , m_hub(events)
    {
        m_proto.setClock(&m_clock);
        m_proto.setRandomSource(&m_random);
        m_proto.callback = &m_hub;
        m_proto.setItemReceiver(&m_hub);
        m_proto.tcpSocket.transport.engine = &m_unit;
        // The handlers capture just the list pointer and are disconnected when m_proto, the
        // sender, is destroyed.
        QObject::connect(&m_proto, &MixerProtocol::readyRead,
            [events](const QString &item) { events->append(QStringLiteral("readyRead ") + item); });
        QObject::connect(&m_proto, &MixerProtocol::readyReadMeter, [events](const QString &item) {
            events->append(QStringLiteral("readyReadMeter ") + item);
        });
        QObject::connect(&m_proto, &MixerProtocol::errorFromTCP,
            [events] { events->append(QStringLiteral("signal errorFromTCP")); });
        QObject::connect(&m_proto, &MixerProtocol::passwordFailed,
            [events] { events->append(QStringLiteral("signal passwordFailed")); });
        QObject::connect(&m_proto, &MixerProtocol::anotherUserAlreadyConnected,
            [events] { events->append(QStringLiteral("signal anotherUserAlreadyConnected")); });
    }

    void connect() { m_proto.connectToServer(kTarget, kPassword, false); }
    bool isConnected() const
    {
        return m_proto.tcpSocket.transport.state() == QAbstractSocket::ConnectedState;
    }

    // One read: the transport holds these bytes and announces them.
    void deliver(const QByteArray &bytes)
    {
        VTcp &transport = m_proto.tcpSocket.transport;
        // Stored before the signal, whose handlers fetch the bytes from the transport.
        transport.qvEngine_StoreReturnData(bytes);
        emit transport.readyRead();
    }

    // Waits, as a unit does, for the protocol to write a line that begins
    // with trigger, after the lines earlier steps waited for.
    bool awaitWrite(const QByteArray &trigger)
    {
        for (int wait = 0;; ++wait) {
            // Lines passed over on the way to a match are not looked at again. After writes A, B,
            // C a wait for B sets the cursor to 2, and a later wait for A needs a new write of A.
            for (int i = m_cursor; i < m_unit.written.size(); ++i) {
                if (m_unit.written.at(i).startsWith(trigger)) {
                    m_cursor = i + 1;
                    return true;
                }
            }
            if (wait == kTriggerWaitSteps)
                return false;
            // The clock sends timer events straight to their receivers, so the protocol's pauses
            // run out here without an event loop.
            m_clock.advance(kTriggerWaitMs);
        }
    }

    // Carries out one action step: the word after the exclamation mark picks the call and the rest
    // is its argument. An unknown word does nothing.
    void act(const UnitStream::Step &step)
    {
        const QByteArray &a = step.trigger;
        // The blank behind the word stays in: "!GET DEVICE/NAME" gives " DEVICE/NAME". The numeric
        // actions trim it.
        const auto argument = [&a](int from) { return QString::fromUtf8(a.mid(from)); };
        if (a.startsWith("!GET")) {
            m_proto.setGetCommand(argument(4));
        } else if (a.startsWith("!SET")) {
            m_proto.setSetCommand(argument(4));
        } else if (a.startsWith("!EXPORT")) {
            const int n = argument(7).trimmed().toInt();
            m_proto.export_ready(n, QStringLiteral("unit_%1.plvpreset").arg(n));
        } else if (a.startsWith("!IMPORT")) {
            // For an import the step's reply holds the file's bytes, which are not delivered as a
            // read. Buffer and name are set before import_ready() starts the transfer.
            m_proto.transferBuffer = step.reply;
            m_proto.importName = QStringLiteral("song.plvpreset");
            m_proto.import_ready(argument(7).trimmed().toInt());
        } else if (a.startsWith("!TICKS")) {
            // A negative count becomes 0 and 100 becomes 60; text that is no number counts as 0.
            ticks(qBound(0, argument(6).trimmed().toInt(), kMaxTicks));
        } else if (a.startsWith("!CONNECT")) {
            connect();
        }
    }

    // One call for the whole span still fires each tick separately, as advance() works through the
    // due times in turn.
    void ticks(int n) { m_clock.advance(qint64(n) * m_proto.tcpSocket.tickInterval); }

    void snapshot(const QString &when)
    {
        // Flags and states go in as plain numbers, so that two runs can be compared as text.
        const VTcpRetry &retry = m_proto.tcpSocket;
        m_events->append(QStringLiteral("%1: awaiting %2, transfer %3, waiting %4, countdown %5, "
                                        "state %6, queue [%7]")
                             .arg(when)
                             .arg(int(m_proto.awaitingReply))
                             .arg(m_proto.transferState)
                             .arg(int(retry.waiting))
                             .arg(retry.countdown)
                             .arg(int(retry.transport.state()))
                             .arg(m_proto.sendQueue.join(QLatin1String(" | "))));
    }

private:
    QStringList *m_events;
    ManualClock m_clock;
    FixedRandom m_random;
    ScriptedUnit m_unit;
    HubRecorder m_hub;
    // Declared after the clock, tag numbers, unit and hub, and therefore destroyed before these
    // objects it points to.
    MixerProtocol m_proto;
    int m_cursor = 0;
};
} // namespace

ReceiveRun::Result ReceiveRun::run(const UnitStream &stream, const QList<int> &cutList)
{
    Result result;
    RunGlobals globals(&result.events);
    std::vector<int> cuts(cutList.cbegin(), cutList.cend());
    // The caller may pass cuts in any order; sorted, they need just one iterator that moves
    // forward.
    std::sort(cuts.begin(), cuts.end());
    auto nextCut = cuts.cbegin();

    FedProtocol protocol(&result.events);
    protocol.connect();
    int offset = 0; // of the step's reply in the unit's bytes
    for (int k = 0; k < stream.steps.size(); ++k) {
        const UnitStream::Step &step = stream.steps.at(k);
        const QString when = QStringLiteral("after step %1").arg(k);
        // An action has no bytes in the unit's stream, so it leaves offset as it is.
        if (UnitStream::isAction(step)) {
            protocol.act(step);
            protocol.snapshot(when);
            continue;
        }
        const QByteArray &reply = step.reply;
        // Once the link has ended the unit can send nothing more on it.
        if (protocol.isConnected()) {
            // An empty trigger means the unit speaks unasked. If the awaited line does not come,
            // the remaining steps are dropped, but the silence below is still recorded.
            if (!step.trigger.isEmpty() && !protocol.awaitWrite(step.trigger)) {
                result.stalledAt = k;
                break;
            }
            int from = 0;
            while (from < reply.size() && protocol.isConnected()) {
                // Passes over position 0, repeated cuts and those already behind. For a reply of
                // 10 bytes at offset 20 and cuts 20, 23, 23, 40, the reads are bytes 0 to 2 and 3
                // to 9.
                while (nextCut != cuts.cend() && *nextCut <= offset + from)
                    ++nextCut;
                int to = reply.size();
                if (nextCut != cuts.cend() && *nextCut < offset + reply.size())
                    to = *nextCut - offset;
                protocol.deliver(reply.mid(from, to - from));
                from = to;
            }
        }
        // Counted even if the link ended before or during the reply, so that later cuts keep their
        // positions in the stream.
        offset += reply.size();
        protocol.snapshot(when);
    }
    protocol.ticks(kSilenceTicks);
    protocol.snapshot(QStringLiteral("after the silence"));
    return result;
}

QList<int> ReceiveRun::everyByte(const UnitStream &stream)
{
    QList<int> cuts;
    const int n = stream.replyBytes();
    cuts.reserve(n);
    // Neither 0 nor n is needed, as a read starts and ends there anyway: 4 bytes give 1, 2 and 3.
    for (int i = 1; i < n; ++i)
        cuts.append(i);
    return cuts;
}

QList<int> ReceiveRun::randomCuts(const UnitStream &stream, quint32 seed)
{
    static const int maxGaps[] = { 3, 12, 80, 700 };
    // Seed 6, for example, picks 80, so neighbouring cuts lie 1 to 80 bytes apart.
    const int maxGap = maxGaps[seed % 4];
    QRandomGenerator random(seed);
    QList<int> cuts;
    const int n = stream.replyBytes();
    // Each gap is at least 1, so the positions rise without repeats and stay inside the stream.
    for (int at = 1 + int(random.bounded(maxGap)); at < n; at += 1 + int(random.bounded(maxGap)))
        cuts.append(at);
    return cuts;
}

QString ReceiveRun::difference(const Result &expected, const Result &actual)
{
    const QStringList &a = expected.events;
    const QStringList &b = actual.events;
    const auto shown = [](const QStringList &list, int i) {
        if (i >= list.size())
            return QStringLiteral("(nothing)");
        const QString &e = list.at(i);
        // Long entries are shortened, so two that differ only beyond character 300 can look alike
        // in the report.
        return e.size() > 300 ? e.left(300) + QStringLiteral("... (%1 characters)").arg(e.size())
                              : e;
    };
    int i = 0;
    while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
        ++i;
    if (i == a.size() && i == b.size()) {
        // Equal events are not enough: the runs must also have stalled at the same step, or not at
        // all.
        if (expected.stalledAt == actual.stalledAt)
            return QString();
        return QStringLiteral("stalled at step %1 instead of %2")
            .arg(actual.stalledAt)
            .arg(expected.stalledAt);
    }
    QString out = QStringLiteral("event %1 differs\n").arg(i);
    // Up to three shared entries lead in; a difference at index 1 has just entry 0 before it.
    for (int j = qMax(0, i - 3); j < i; ++j)
        out += QStringLiteral("   both: %1\n").arg(shown(a, j));
    out += QStringLiteral("  whole: %1\n").arg(shown(a, i));
    out += QStringLiteral("    cut: %1").arg(shown(b, i));
    return out;
}
