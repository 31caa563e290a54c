#include "core/memorycredentialstore.h"

CredentialStore::Result MemoryCredentialStore::read(
    const QString &key, QString *value, QString *error)
{
    if (!m_available) {
        if (error)
            *error = QStringLiteral("credential store not available");
        return Result::Unavailable;
    }
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return Result::NotFound;
    if (value)
        *value = it.value();
    return Result::Ok;
}

CredentialStore::Result MemoryCredentialStore::write(
    const QString &key, const QString &value, QString *error)
{
    if (!m_available) {
        if (error)
            *error = QStringLiteral("credential store not available");
        return Result::Unavailable;
    }
    m_values.insert(key, value);
    ++m_writes;
    return Result::Ok;
}
