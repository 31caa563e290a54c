#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// Runs a sequence of user actions through a real protocol connection and the
// real preset list, against a demo unit (its real interpreter and state)
// whose replies the run hands back whole or cut where it is told, with time
// on the hand-moved clock, and checks the send queue's promise absolutely:
//
// - every change the user made reaches the unit, in the order it was made:
//   the unit ends where a reference unit ends that got every change as a
//   line of its own, at once, in the user's order (so every key stands at
//   the user's last value, and every preset holds what was saved when it was
//   saved, with the names, locks and copies in the order given);
// - only a close, a selection, a relogin or a link the unit ended may drop
//   changes, and then only those after the ones already on their way: what
//   reached the unit is a prefix of the user's changes, and a close that
//   comes while the next line waits out its pause (nothing in flight) still
//   lets that line go out;
// - the preset list shows what the unit holds once its last re-read has
//   been answered.
//
// The unit is the demo unit behind a demo address: the transport hands it
// every line as written, so what the unit acts on is the wire itself, and
// the run alone decides where the replies are cut.
class SendQueueRun {
public:
    struct Action {
        enum Kind : quint8 {
            Set, // setSetCommand(text): one key or many
            Names, // a burst of `a` channel renames, `b` characters each
            Save, // save(a, text)
            Rename, // setName(a, text)
            Lock, // lock(a, b != 0)
            Copy, // copy(a)
            Recall, // load(a)
            Clear, // cleared(a)
            Meter, // the meter renewal
            Import, // an import of a preset file into the first free slot
            Reply, // the unit's waiting replies, `a` bytes of them (0: all)
            Wait, // the clock moves on by `a` ms
            Settle, // replies and time until nothing is left to do
            Close, // the session is closed (or another unit selected)
            Relogin, // RE-LOGIN: closed and opened again at once
            Open, // a closed session is opened again
            KindCount
        };
        Kind kind = Set;
        int a = 0;
        int b = 0;
        QString text;
    };
    using Sequence = QList<Action>;

    // How the replies are cut into reads: each at once, byte by byte, or at
    // places drawn from a seed.
    struct Cuts {
        enum Mode { Whole, EveryByte, Random };
        Mode mode = Whole;
        quint32 seed = 0;
    };

    struct Result {
        // Each broken promise, with what the unit and the reference hold.
        QStringList failures;
        // What the unit received, line by line, with the closes and opens.
        QStringList wire;
    };

    static Result run(const Sequence &sequence, const Cuts &cuts);

    // The fuzzer's form of a sequence and the cuts, and back; any bytes
    // decode to some sequence (the decoder bounds every number).
    static QByteArray toFuzzInput(const Sequence &sequence, const Cuts &cuts);
    static Sequence fromFuzzInput(const QByteArray &bytes, Cuts *cuts);

    static QString describe(const Action &action);
    static QString describe(const Sequence &sequence);

    // Builders for readable tables.
    static Action set(const QString &items) { return { Action::Set, 0, 0, items }; }
    static Action names(int count, int length) { return { Action::Names, count, length, {} }; }
    static Action save(int slot, const QString &name) { return { Action::Save, slot, 0, name }; }
    static Action rename(int slot, const QString &name)
    {
        return { Action::Rename, slot, 0, name };
    }
    static Action lock(int slot, bool on) { return { Action::Lock, slot, on ? 1 : 0, {} }; }
    static Action copy(int slot) { return { Action::Copy, slot, 0, {} }; }
    static Action recall(int slot) { return { Action::Recall, slot, 0, {} }; }
    static Action clear(int slot) { return { Action::Clear, slot, 0, {} }; }
    static Action meter() { return { Action::Meter, 0, 0, {} }; }
    static Action import(const QString &lines) { return { Action::Import, 0, 0, lines }; }
    static Action reply(int bytes = 0) { return { Action::Reply, bytes, 0, {} }; }
    static Action wait(int ms) { return { Action::Wait, ms, 0, {} }; }
    static Action settle() { return { Action::Settle, 0, 0, {} }; }
    static Action close() { return { Action::Close, 0, 0, {} }; }
    static Action relogin() { return { Action::Relogin, 0, 0, {} }; }
    static Action open() { return { Action::Open, 0, 0, {} }; }
};

Q_DECLARE_METATYPE(SendQueueRun::Sequence)
