#pragma once

#include "support/sendqueuerun.h"

#include <QList>
#include <QString>

// The user-action sequences of the send queue's property test; the fuzzer
// starts from them too.
class SendQueueSequences {
public:
    struct Row {
        QString name;
        SendQueueRun::Sequence sequence;
    };
    static QList<Row> all();
};
