/*
 * Copies the two texts; level, on and number keep their defaults until a caller sets them.
 */
#include "demo/metersettings.h"

MeterSettings::MeterSettings(const QString &k, const QString &v)
    : key(k)
    , value(v)
{
}

MeterSettings::~MeterSettings() = default;
