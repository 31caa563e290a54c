#pragma once

#include "core/credentialstore.h"

// The platform's credential store (on Linux the Secret Service), reached
// through QtKeychain. Its jobs are asynchronous; each call here runs its job
// to completion in a local event loop, so callers get the result at once.
class KeychainCredentialStore : public CredentialStore {
public:
    // service: the name the entries are filed under. A job that has not
    // finished after timeoutMs counts as an unreachable store.
    explicit KeychainCredentialStore(const QString &service, int timeoutMs = 60000);

    Result read(const QString &key, QString *value, QString *error) override;
    Result write(const QString &key, const QString &value, QString *error) override;

private:
    QString m_service;
    int m_timeoutMs;
};
