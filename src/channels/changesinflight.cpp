/*
 * Remembers the newest queued value per key, so that a setter stays silent only when its value,
 * the report and that entry agree.
 */
#include "channels/changesinflight.h"

bool ChangesInFlight::unitHolds(
    const QString &key, const QString &value, const QString &reported) const
{
    if (value != reported)
        return false;
    const auto it = lastQueued.constFind(key);
    return it == lastQueued.constEnd() || it.value() == reported;
}

void ChangesInFlight::queued(const QString &key, const QString &value)
{
    // Replaces any older entry, so only the newest value counts.
    lastQueued.insert(key, value);
}

void ChangesInFlight::clear()
{
    lastQueued.clear();
}
