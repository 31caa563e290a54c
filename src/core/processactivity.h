#pragma once

#include "core/processactivitytoken.h"

#include <QString>

#include <memory>

// Asks the operating system not to throttle the application while it looks
// idle, because it polls the network in the background.
class ProcessActivity {
public:
    static const QString POLLING_REASON; // "Polling network devices"

    virtual ~ProcessActivity();

    // Begins a user-initiated, latency-critical activity with reason; it
    // lasts as long as the returned token.
    virtual std::unique_ptr<ProcessActivityToken> begin(const QString &reason) = 0;

    // The implementation for the platform this build runs on.
    static std::unique_ptr<ProcessActivity> create();
};
