#include "core/keychaincredentialstore.h"

#include <QPointer>
#include <qt5keychain/keychain.h>

namespace {

void prepare(QKeychain::Job &job, const QString &key)
{
    // The job deletes itself once it has finished.
    job.setAutoDelete(true);
    // Never let the library keep the secret in a clear-text file instead.
    job.setInsecureFallback(false);
    job.setKey(key);
}

CredentialStore::Reply failure(const QKeychain::Job &job)
{
    CredentialStore::Reply reply;
    reply.result = CredentialStore::Result::Unavailable;
    reply.error = job.errorString();
    return reply;
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString &service)
    : m_service(service)
{
}

void KeychainCredentialStore::read(const QString &key, QObject *context, Callback done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    prepare(*job, key);
    // The reply is taken from the job while it still exists, and handed on
    // from the event loop: a job may finish inside start().
    QObject::connect(
        job, &QKeychain::Job::finished, job, [job, context = QPointer<QObject>(context), done]() {
            Reply reply;
            switch (job->error()) {
            case QKeychain::NoError:
                reply.result = Result::Ok;
                reply.value = job->textData();
                break;
            case QKeychain::EntryNotFound:
                reply.result = Result::NotFound;
                break;
            default:
                reply = failure(*job);
                break;
            }
            answerLater(context.data(), done, std::move(reply));
        });
    job->start();
}

void KeychainCredentialStore::write(
    const QString &key, const QString &value, QObject *context, Callback done)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    prepare(*job, key);
    job->setTextData(value);
    QObject::connect(
        job, &QKeychain::Job::finished, job, [job, context = QPointer<QObject>(context), done]() {
            Reply reply;
            if (job->error() == QKeychain::NoError)
                reply.result = Result::Ok;
            else
                reply = failure(*job);
            answerLater(context.data(), done, std::move(reply));
        });
    job->start();
}
