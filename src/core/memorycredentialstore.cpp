/*
 * Serves credential requests from a hash in memory. Reads and writes are both packed into a
 * Request for take(), which counts it and then carries it out, queues it or drops it by the
 * current answer mode.
 */
#include "core/memorycredentialstore.h"

void MemoryCredentialStore::read(const QString &key, QObject *context, Callback done)
{
    take({ false, key, QString(), context, std::move(done) });
}

void MemoryCredentialStore::write(
    const QString &key, const QString &value, QObject *context, Callback done)
{
    take({ true, key, value, context, std::move(done) });
}

void MemoryCredentialStore::answerHeld()
{
    // Emptied before the loop, so a request held while these are being answered waits for the next
    // call.
    const QList<Request> held = std::exchange(m_held, {});
    for (const Request &request : held)
        answerLater(request.context.data(), request.done, carryOut(request));
}

void MemoryCredentialStore::take(Request request)
{
    ++m_requests;
    switch (m_answer) {
    case Answer::Soon:
        // The store is read or changed at once and only the reply is deferred, so a write followed
        // directly by a read finds the new value.
        answerLater(request.context.data(), request.done, carryOut(request));
        break;
    case Answer::Held:
        m_held.append(std::move(request));
        break;
    case Answer::Never:
        break;
    }
}

CredentialStore::Reply MemoryCredentialStore::carryOut(const Request &request)
{
    Reply reply;
    // Checked when the request is carried out, not when it is taken.
    if (!m_available) {
        reply.result = Result::Unavailable;
        reply.error = QStringLiteral("credential store not available");
        return reply;
    }
    if (request.isWrite) {
        m_values.insert(request.key, request.value);
        ++m_writes;
        reply.result = Result::Ok;
        return reply;
    }
    const auto it = m_values.constFind(request.key);
    if (it == m_values.constEnd()) {
        reply.result = Result::NotFound;
        return reply;
    }
    reply.result = Result::Ok;
    reply.value = it.value();
    return reply;
}
