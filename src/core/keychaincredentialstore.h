#pragma once

#include "core/credentialstore.h"

// The platform's credential store (on Linux the Secret Service), reached
// through QtKeychain. Its jobs run in the background; the desktop may show a
// prompt to unlock or create a keyring before a job finishes, and nothing
// here waits for it.
class KeychainCredentialStore : public CredentialStore {
public:
    // service: the name the entries are filed under.
    explicit KeychainCredentialStore(const QString &service);

    void read(const QString &key, QObject *context, Callback done) override;
    void write(const QString &key, const QString &value, QObject *context, Callback done) override;

private:
    QString m_service;
};
