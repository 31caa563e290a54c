#include "core/credentialstore.h"

#include <QMetaObject>
#include <QObject>

CredentialStore::~CredentialStore() = default;

void CredentialStore::answerLater(QObject *context, Callback done, Reply reply)
{
    if (!context || !done)
        return;
    // Queued on context: dropped with it, and never run inside the request.
    QMetaObject::invokeMethod(
        context, [done = std::move(done), reply = std::move(reply)]() { done(reply); },
        Qt::QueuedConnection);
}
