#pragma once

#include "core/mixerprotocol.h"

#include <QStringList>

// The protocol's queue entry points, recorded: every text a model hands to
// setGetCommand or setSetCommand, as "GET:" or "SET:" and the text exactly
// as handed over. Nothing is queued or sent.
class RecordingProtocol : public MixerProtocol {
public:
    void setGetCommand(QString items) override { calls << QStringLiteral("GET:") + items; }
    void setSetCommand(QString items) override { calls << QStringLiteral("SET:") + items; }

    QStringList calls;
};
