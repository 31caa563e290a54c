/*
 * Builds a table of named user-action sequences for replay against the demo unit. The rows are
 * plain data: the builders only record actions, and nothing is sent here. They run from repeated
 * changes of one key, through presets, meter renewals and imports, to sessions closed or reopened
 * at awkward moments. A 40 ms wait outlasts the 32 ms pause and so puts a waiting line in flight,
 * while a shorter one can stop inside the pause.
 */
#include "support/sendqueuesequences.h"

namespace {
using R = SendQueueRun;

// Takes whole values only, since ".0" is appended: fader(-10) gives " ANLGIN/1/FADER:-10.0". The
// key is the same each time, so a later call overrides an earlier one.
QString fader(int value)
{
    return QStringLiteral(" ANLGIN/1/FADER:%1.0").arg(value);
}
} // namespace

QList<SendQueueSequences::Row> SendQueueSequences::all()
{
    QList<Row> rows;
    const auto add = [&rows](const QString &name, const R::Sequence &sequence) {
        rows.append({ name, sequence });
    };

    add(QStringLiteral("one key moved again and again, replies between"),
        R::Sequence { R::set(fader(-10)), R::wait(40), R::set(fader(-20)), R::reply(7),
            R::set(fader(-30)), R::wait(12), R::reply(), R::set(fader(-40)), R::wait(33),
            R::set(fader(-50)) });
    add(QStringLiteral("many keys in one change, then some of them again"),
        R::Sequence {
            R::set(QStringLiteral(" ANLGIN/1/FADER:-10.0 ANLGIN/2/FADER:-20.0 LED/BRIGHT:3")),
            R::set(QStringLiteral(" LED/BRIGHT:2 ANLGIN/2/FADER:-25.0")), R::wait(40),
            R::set(fader(-5)), R::set(QStringLiteral(" ANLGIN/2/MUTE:ON")) });
    add(QStringLiteral("name burst past the cut, while a line is in flight"),
        R::Sequence { R::set(QStringLiteral(" LED/BRIGHT:2")), R::wait(40), R::names(40, 24),
            R::set(fader(-10)), R::wait(5), R::reply(), R::set(fader(-40)) });
    // The save stands between two values of one key, so preset 1 must hold -10 while the unit ends
    // at -40. Merging both moves into one change would store -40.
    add(QStringLiteral("name burst past the cut with a save in it, then a fader"),
        R::Sequence { R::set(QStringLiteral(" LED/BRIGHT:2")), R::wait(40), R::names(40, 24),
            R::set(fader(-10)), R::save(1, QStringLiteral("Show")), R::set(fader(-40)) });
    // The recall brings back -10 and the last move then sets -20. If the recall went out after
    // that move, the unit would end at -10.
    add(QStringLiteral("recall merged between changes"),
        R::Sequence { R::set(fader(-10)), R::save(1, QStringLiteral("Ten")), R::settle(),
            R::set(fader(-30)), R::wait(40), R::set(QStringLiteral(" LED/BRIGHT:3")), R::recall(1),
            R::set(fader(-20)) });
    add(QStringLiteral("every preset command, each settled"),
        R::Sequence { R::set(fader(-12)), R::save(1, QStringLiteral("One")), R::settle(),
            R::set(fader(-24)), R::save(2, QStringLiteral("Two words")), R::settle(),
            R::rename(1, QStringLiteral("First")), R::settle(), R::lock(1, true), R::settle(),
            R::copy(2), R::settle(), R::clear(2), R::settle(), R::set(fader(-36)), R::recall(1),
            R::settle(), R::lock(1, false), R::settle(), R::recall(3) });
    add(QStringLiteral("every preset command while lines are in flight"),
        R::Sequence { R::set(fader(-12)), R::save(1, QStringLiteral("One")), R::wait(40),
            R::set(fader(-24)), R::save(2, QStringLiteral("Two")), R::reply(30), R::settle(),
            R::set(fader(-3)), R::wait(40), R::rename(1, QStringLiteral("Uno")), R::copy(2),
            R::lock(2, true), R::set(fader(-48)), R::recall(2),
            R::set(QStringLiteral(" LED/BRIGHT:1")), R::clear(3), R::wait(20), R::reply(),
            R::set(fader(-1)) });
    add(QStringLiteral("meter renewals among changes"),
        R::Sequence { R::meter(), R::set(fader(-6)), R::wait(40), R::meter(), R::set(fader(-7)),
            R::reply(), R::meter(), R::set(fader(-8)) });
    add(QStringLiteral("an import with changes queued during it"),
        R::Sequence { R::set(fader(-9)), R::settle(),
            R::import(QStringLiteral("ANLGIN/1/FADER:-3.0 LED/BRIGHT:2")), R::wait(40),
            R::set(fader(-11)), R::reply(20), R::set(QStringLiteral(" LED/BRIGHT:3")), R::wait(40),
            R::reply(), R::set(fader(-13)) });

    // Both write slot 1, so their order shows: the slot must end as "Later", not as the import.
    add(QStringLiteral("a save into the slot an import fills, queued behind the import"),
        R::Sequence { R::set(fader(-9)), R::import(QStringLiteral("ANLGIN/1/FADER:-3.0")),
            R::save(1, QStringLiteral("Later")) });

    // A close, a selection of another unit (which closes this unit's
    // session the same way) or a relogin at every point of a fader
    // move: before, during and after its 32 ms pause.
    for (const int ms : { 0, 1, 16, 31, 32, 33, 40 }) {
        // 31, 32 and 33 straddle the end of the pause. Whether the line is still waiting or
        // already sent, -40 must reach the unit.
        add(QStringLiteral("close %1 ms after a fader move").arg(ms),
            R::Sequence { R::set(fader(-40)), R::wait(ms), R::close() });
        // The change after the relogin uses another key, so it cannot hide a lost -40.
        add(QStringLiteral("relogin %1 ms after a fader move").arg(ms),
            R::Sequence { R::set(fader(-40)), R::wait(ms), R::relogin(),
                R::set(QStringLiteral(" ANLGIN/2/FADER:-5.0")) });
    }
    // The reply lets -20 start its pause, and the close comes 10 ms into it. Nothing is in flight,
    // so -20 must still go out.
    add(QStringLiteral("close during the pause that follows a reply"),
        R::Sequence { R::set(fader(-10)), R::wait(40), R::set(fader(-20)), R::reply(), R::wait(10),
            R::close(), R::open(), R::set(QStringLiteral(" LED/BRIGHT:3")) });
    add(QStringLiteral("close while a line is in flight, then reopened"),
        R::Sequence { R::set(fader(-10)), R::wait(40), R::set(fader(-20)), R::close(),
            R::set(fader(-30)), R::open(), R::set(QStringLiteral(" LED/BRIGHT:3")) });
    add(QStringLiteral("relogin during the pause of a preset save"),
        R::Sequence { R::set(fader(-10)), R::settle(), R::save(1, QStringLiteral("A")), R::wait(20),
            R::relogin(), R::settle(), R::recall(1) });
    add(QStringLiteral("close during the pause of a name burst past the cut"),
        R::Sequence { R::names(40, 24), R::close(), R::open(), R::set(fader(-2)) });
    // Only -10 is next in line. The import and -20 may be dropped, but -20 must not arrive without
    // the import before it.
    add(QStringLiteral("close during the pause of a change with an import behind it"),
        R::Sequence { R::set(fader(-10)), R::import(QStringLiteral("LED/BRIGHT:2")),
            R::set(fader(-20)), R::close(), R::open(), R::set(QStringLiteral(" LED/BRIGHT:3")) });
    // Five bytes leave the brightness reply unfinished, so that line still counts as in flight at
    // the close and the queued renames may be dropped.
    add(QStringLiteral("close during a name burst, reply cut in the middle"),
        R::Sequence { R::set(QStringLiteral(" LED/BRIGHT:2")), R::wait(40), R::names(30, 30),
            R::reply(5), R::close(), R::open(), R::set(fader(-2)) });
    return rows;
}
