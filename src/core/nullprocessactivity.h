#pragma once

#include "core/processactivity.h"

// For systems that do not throttle idle processes: begins nothing and says
// so in one debug line.
class NullProcessActivity : public ProcessActivity {
public:
    std::unique_ptr<ProcessActivityToken> begin(const QString &reason) override;
};
