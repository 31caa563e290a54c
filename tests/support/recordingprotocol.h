#pragma once

#include "protocol/mixerprotocol.h"

#include <QString>
#include <QStringList>

// A protocol connection that only records what a model hands to its queue
// entry points; nothing is queued or sent. `calls` keeps both kinds in order,
// as "GET:" or "SET:" followed by the text exactly as handed over; `gets` and
// `sets` keep each kind on its own.
class RecordingProtocol : public MixerProtocol {
public:
    void setGetCommand(QString items) override
    {
        calls << QStringLiteral("GET:") + items;
        gets << items;
    }
    void setSetCommand(QString items) override
    {
        calls << QStringLiteral("SET:") + items;
        sets << items;
    }

    QStringList calls;
    QStringList gets;
    QStringList sets;
};
