#pragma once

#include <QString>
#include <QStringList>

// The command protocol's way into the application log: one record per call.
// Every token passes the log layer's masking, so no password value reaches
// the log or the debug output.
class ProtocolLog {
public:
    static void record(const QStringList &tokens);
    static QString masked(const QString &text);
};
