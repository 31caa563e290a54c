#pragma once

#include "core/credentialstore.h"

#include <QHash>

// A credential store that lives in memory, for tests. It can be made
// unreachable to stand for a system without a credential store.
class MemoryCredentialStore : public CredentialStore {
public:
    Result read(const QString &key, QString *value, QString *error) override;
    Result write(const QString &key, const QString &value, QString *error) override;

    void setAvailable(bool available) { m_available = available; }
    bool contains(const QString &key) const { return m_values.contains(key); }
    QString value(const QString &key) const { return m_values.value(key); }
    int writeCount() const { return m_writes; }

private:
    QHash<QString, QString> m_values;
    bool m_available = true;
    int m_writes = 0;
};
