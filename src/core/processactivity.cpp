#include "core/processactivity.h"

#include "core/nullprocessactivity.h"

const QString ProcessActivity::POLLING_REASON = QStringLiteral("Polling network devices");

ProcessActivity::~ProcessActivity() = default;

std::unique_ptr<ProcessActivity> ProcessActivity::create()
{
    // Linux has no such service: idle processes are not throttled.
    return std::make_unique<NullProcessActivity>();
}
