/*
 * Logs the reason and returns a plain token, never null, so callers can hold it like any other.
 */
#include "core/nullprocessactivity.h"

#include "core/logging.h"

std::unique_ptr<ProcessActivityToken> NullProcessActivity::begin(const QString &reason)
{
    qCDebug(lcCore).noquote() << "process activity" << reason
                              << "not needed: this system does not throttle idle processes";
    return std::make_unique<ProcessActivityToken>();
}
