/*
 * Builds one table row by storing its key and value text unchanged.
 */
#include "demo/settings.h"

Settings::Settings(const QString &k, const QString &v)
    : key(k)
    , value(v)
{
}

Settings::~Settings() = default;
