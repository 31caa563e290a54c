#include "core/keychaincredentialstore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt5keychain/keychain.h>

#include <memory>

namespace {

// Starts job and waits for it; false when it did not finish in time.
bool runToCompletion(QKeychain::Job &job, int timeoutMs)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&loop, &finished]() {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

void prepare(QKeychain::Job &job, const QString &key)
{
    job.setAutoDelete(false);
    // Never let the library keep the secret in a clear-text file instead.
    job.setInsecureFallback(false);
    job.setKey(key);
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString &service, int timeoutMs)
    : m_service(service)
    , m_timeoutMs(timeoutMs)
{
}

CredentialStore::Result KeychainCredentialStore::read(
    const QString &key, QString *value, QString *error)
{
    // Owned here; deleteLater lets a late reply of a timed-out job land safely.
    std::unique_ptr<QKeychain::ReadPasswordJob, void (*)(QObject *)> job(
        new QKeychain::ReadPasswordJob(m_service), [](QObject *o) { o->deleteLater(); });
    prepare(*job, key);
    if (!runToCompletion(*job, m_timeoutMs)) {
        if (error)
            *error = QStringLiteral("credential store did not answer");
        return Result::Unavailable;
    }
    switch (job->error()) {
    case QKeychain::NoError:
        if (value)
            *value = job->textData();
        return Result::Ok;
    case QKeychain::EntryNotFound:
        return Result::NotFound;
    default:
        if (error)
            *error = job->errorString();
        return Result::Unavailable;
    }
}

CredentialStore::Result KeychainCredentialStore::write(
    const QString &key, const QString &value, QString *error)
{
    std::unique_ptr<QKeychain::WritePasswordJob, void (*)(QObject *)> job(
        new QKeychain::WritePasswordJob(m_service), [](QObject *o) { o->deleteLater(); });
    prepare(*job, key);
    job->setTextData(value);
    if (!runToCompletion(*job, m_timeoutMs)) {
        if (error)
            *error = QStringLiteral("credential store did not answer");
        return Result::Unavailable;
    }
    if (job->error() != QKeychain::NoError) {
        if (error)
            *error = job->errorString();
        return Result::Unavailable;
    }
    return Result::Ok;
}
