#pragma once

#include <QString>

// One Dante output. It has no read list of its own: the output model lists
// its keys.
class OutputDante {
public:
    static const QString PARAM; // "DANTEOUT"
    static const QString PARAM_NAME; // "NAME"
    static const QString PARAM_ROUTING; // "ROUTING"

    QString name; // channel name (NAME)
    QString routing; // source routed to the output (ROUTING)
};
