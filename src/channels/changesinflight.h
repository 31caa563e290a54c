#pragma once

#include <QHash>
#include <QString>

// The last value a model handed to the connection for each key whose setter
// leaves a value equal to the unit's report unsent.
//
// Such a skip is safe only while the unit is going to end at the reported
// value. A change of the key that is still queued or on its way overtakes the
// report: a fader reported at -15.0 and moved to -10.0, -12.5 and back to
// -15.0 must send the -15.0 too, or the unit ends at -12.5. So a key counts as
// in flight while the last value queued for it differs from the unit's last
// report of it; the report of that very value ends it. An earlier report
// (the unit answering -10.0 while -12.5 and -15.0 are still queued) does not,
// and neither does a report of another key.
//
// A value that differs from the report is always sent, so an entry that no
// report ever matches (the unit writes the number in its own form, or another
// client set the key) costs at most one more command before the value sent
// and the value reported agree again. A new login forgets every entry: the
// old connection's queue is gone and the unit's reads follow.
class ChangesInFlight {
public:
    // Whether a setter may leave value unsent for key: it equals the unit's
    // last report, and no other value of the key has been queued since.
    bool unitHolds(const QString &key, const QString &value, const QString &reported) const;
    // Notes that value went to the connection for key.
    void queued(const QString &key, const QString &value);
    // Hands value on through queue unless the unit holds it already; queue
    // returns whether the connection took the item.
    template<typename Queue>
    void offer(const QString &key, const QString &value, const QString &reported, Queue &&queue)
    {
        if (unitHolds(key, value, reported))
            return;
        if (queue())
            queued(key, value);
    }
    void clear();

private:
    QHash<QString, QString> lastQueued;
};
