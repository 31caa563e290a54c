#include "protocol/protocollog.h"

#include "core/rwlog.h"

void ProtocolLog::record(const QStringList &tokens)
{
    RWLog *log = RWLog::getInstance();
    // The record as the log's own idiom writes it: the stamp, then every
    // token followed by one blank.
    const QString stamp = RWLog::getNowTime();
    int size = stamp.size() + 1;
    for (const QString &token : tokens)
        size += token.size() + 1;
    QString text;
    text.reserve(size);
    text += stamp;
    text += QLatin1Char(' ');
    for (const QString &token : tokens) {
        text += token;
        text += QLatin1Char(' ');
    }
    // Nearly every record holds no key that masking would touch: one look at
    // the whole record settles it, and it is stored as it stands.
    if (!RWLog::mayHoldSecret(text)) {
        log->append(text);
        return;
    }
    log->beginRecord();
    for (const QString &token : tokens)
        *log << RWLog::maskSecrets(token);
    log->endRecord();
}

QString ProtocolLog::masked(const QString &text)
{
    return RWLog::maskSecrets(text);
}
