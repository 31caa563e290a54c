#pragma once

#include <QString>
#include <QStringList>

// The connection core's way into the application log (protocol, device
// entries, discovery): one record per call. Every token passes the log
// layer's masking, so no password value reaches the log or the debug output.
class ProtocolLog {
public:
    static void record(const QStringList &tokens);
    static QString masked(const QString &text);
};
