#include "protocol/protocollog.h"

#include "core/rwlog.h"

void ProtocolLog::record(const QStringList &tokens)
{
    RWLog *log = RWLog::getInstance();
    log->beginRecord();
    for (const QString &token : tokens)
        *log << RWLog::maskSecrets(token);
    log->endRecord();
}

QString ProtocolLog::masked(const QString &text)
{
    return RWLog::maskSecrets(text);
}
