#pragma once

#include "core/credentialstore.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

// The two values the application remembers between runs: the password for
// automatic logins and the unit address last entered by hand. The address
// lives in the native settings store; the password lives in the platform's
// credential store and never in clear text in the settings file. A clear
// value left there by an earlier version is still read, then moved into the
// credential store. Without a reachable credential store the password is
// kept in memory for this run only.
class DataSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString autoLoginPassword READ autoLoginPassword WRITE setAutoLoginPassword NOTIFY
            autoLoginPasswordChanged)
    Q_PROPERTY(QString manualIp READ manualIp WRITE setManualIp NOTIFY manualIpChanged)

public:
    static const QString GROUP; // "PLV"
    static const QString KEY_AUTOLOGIN_PASS; // "AUTOLOGINPASSWORD"
    static const QString KEY_MANUAL_IP; // "MANUALIP"

    // Uses the platform's credential store.
    explicit DataSettings(QObject *parent = nullptr);
    DataSettings(std::shared_ptr<CredentialStore> store, QObject *parent = nullptr);
    ~DataSettings() override;

    QString autoLoginPassword() const { return m_autoLoginPassword; }
    void setAutoLoginPassword(const QString &password);
    QString manualIp() const { return m_manualIp; }
    void setManualIp(const QString &address);

    // The stored text of key in group, or empty text when absent. The
    // automatic-login password is looked up in the credential store first.
    QString loadSettingString(const QString &group, const QString &key);
    // Stores value under key in group. The automatic-login password goes to
    // the credential store, never into the settings file.
    void saveSetting(const QString &group, const QString &key, const QVariant &value);

signals:
    void autoLoginPasswordChanged();
    void manualIpChanged();

private:
    static bool isPasswordKey(const QString &group, const QString &key);
    static QString credentialKey();
    QString readPassword(CredentialStore::Result *outcome);
    bool storePassword(const QString &password);
    void removeClearPassword();

    QSettings m_settings;
    std::shared_ptr<CredentialStore> m_store;
    QString m_autoLoginPassword;
    QString m_manualIp;
};
