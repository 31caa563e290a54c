#include "core/datasettings.h"

#include "core/globals.h"
#include "core/keychaincredentialstore.h"
#include "core/logging.h"
#include "core/rwlog.h"

const QString DataSettings::GROUP = QStringLiteral("PLV");
const QString DataSettings::KEY_AUTOLOGIN_PASS = QStringLiteral("AUTOLOGINPASSWORD");
const QString DataSettings::KEY_MANUAL_IP = QStringLiteral("MANUALIP");

namespace {

void logRecord(const QString &message)
{
    RWLog *log = RWLog::getInstance();
    log->beginRecord();
    *log << "DataSettings" << message;
    log->endRecord();
}

} // namespace

DataSettings::DataSettings(QObject *parent)
    : DataSettings(std::make_shared<KeychainCredentialStore>(g_productName), parent)
{
}

DataSettings::DataSettings(std::shared_ptr<CredentialStore> store, QObject *parent)
    : QObject(parent)
    , m_settings(QSettings::NativeFormat, QSettings::UserScope, g_companyName, g_productName)
    , m_store(std::move(store))
{
    m_settings.setIniCodec("UTF-8");

    CredentialStore::Result result = CredentialStore::Result::Unavailable;
    m_autoLoginPassword = readPassword(&result);
    if (result == CredentialStore::Result::Ok) {
        // A clear copy next to the protected one serves no purpose.
        removeClearPassword();
    } else if (result == CredentialStore::Result::NotFound
        && m_settings.contains(GROUP + QLatin1Char('/') + KEY_AUTOLOGIN_PASS)) {
        // Move a clear value of an earlier version into the credential
        // store; it leaves the settings file only once it is safe there.
        QString error;
        if (m_store->write(credentialKey(), m_autoLoginPassword, &error)
            == CredentialStore::Result::Ok)
            removeClearPassword();
        else
            logRecord(
                QStringLiteral("autoLoginPassword could not be moved to the credential store: ")
                + error);
    }
    m_manualIp = loadSettingString(GROUP, KEY_MANUAL_IP);
}

DataSettings::~DataSettings() = default;

void DataSettings::setAutoLoginPassword(const QString &password)
{
    if (password == m_autoLoginPassword)
        return;
    m_autoLoginPassword = password;
    qCDebug(lcCore) << "setAutoLoginPassword: a password was given";
    saveSetting(GROUP, KEY_AUTOLOGIN_PASS, password);
    emit autoLoginPasswordChanged();
}

void DataSettings::setManualIp(const QString &address)
{
    if (address == m_manualIp)
        return;
    m_manualIp = address;
    saveSetting(GROUP, KEY_MANUAL_IP, address);
    emit manualIpChanged();
}

QString DataSettings::loadSettingString(const QString &group, const QString &key)
{
    if (isPasswordKey(group, key))
        return readPassword(nullptr);
    m_settings.beginGroup(group);
    const QString value = m_settings.value(key, QString()).toString();
    m_settings.endGroup();
    return value;
}

void DataSettings::saveSetting(const QString &group, const QString &key, const QVariant &value)
{
    if (isPasswordKey(group, key)) {
        storePassword(value.toString());
        // Whether or not the store took it, an older clear value must not
        // come back in place of the one just set.
        removeClearPassword();
        return;
    }
    m_settings.beginGroup(group);
    m_settings.setValue(key, value);
    m_settings.endGroup();
}

bool DataSettings::isPasswordKey(const QString &group, const QString &key)
{
    return group == GROUP && key == KEY_AUTOLOGIN_PASS;
}

QString DataSettings::credentialKey()
{
    return GROUP + QLatin1Char('/') + KEY_AUTOLOGIN_PASS;
}

QString DataSettings::readPassword(CredentialStore::Result *outcome)
{
    QString value;
    QString error;
    const CredentialStore::Result result = m_store ? m_store->read(credentialKey(), &value, &error)
                                                   : CredentialStore::Result::Unavailable;
    if (outcome)
        *outcome = result;
    if (result == CredentialStore::Result::Ok)
        return value;
    if (result == CredentialStore::Result::Unavailable)
        logRecord(QStringLiteral("autoLoginPassword could not be read from the credential store: ")
            + error);
    m_settings.beginGroup(GROUP);
    value = m_settings.value(KEY_AUTOLOGIN_PASS, QString()).toString();
    m_settings.endGroup();
    return value;
}

bool DataSettings::storePassword(const QString &password)
{
    QString error;
    const CredentialStore::Result result = m_store
        ? m_store->write(credentialKey(), password, &error)
        : CredentialStore::Result::Unavailable;
    if (result == CredentialStore::Result::Ok)
        return true;
    logRecord(
        QStringLiteral("autoLoginPassword could not be saved, kept for this run only: ") + error);
    return false;
}

void DataSettings::removeClearPassword()
{
    const QString path = GROUP + QLatin1Char('/') + KEY_AUTOLOGIN_PASS;
    if (!m_settings.contains(path))
        return;
    m_settings.remove(path);
    m_settings.sync();
}
