#pragma once

#include "core/mixerprotocol.h"
#include "core/mpcb.h"

#include <QPair>
#include <QString>
#include <QStringList>

// A protocol connection that only records what a model hands to the queue,
// and a notice receiver that records what reaches the hub.
class RecordingProtocol : public MixerProtocol {
public:
    void setGetCommand(QString items) override { gets << items; }
    void setSetCommand(QString items) override { sets << items; }

    QStringList gets;
    QStringList sets;
};

class RecordingNotices : public MPCB {
public:
    void inform(QString code, QString data) override { notices << qMakePair(code, data); }

    QList<QPair<QString, QString>> notices;
};
