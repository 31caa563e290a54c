#pragma once

#include "core/credentialstore.h"

#include <QHash>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

class ProtocolClock;
class QTimerEvent;

// The two values the application remembers between runs: the password for
// automatic logins and the unit address last entered by hand. The address
// lives in the native settings store; the password lives in the platform's
// credential store and never in clear text in the settings file. A clear
// value left there by an earlier version is still read, then moved into the
// credential store, and leaves the settings file once the store has it.
//
// The credential store answers in the background (it may first ask the user
// to unlock it), so the saved password becomes known some time after
// construction: passwordLoaded tells when. Without a credential store that
// answers, the password is kept in memory for this run only, and the user
// is told so once. A saved password that the store brings only after the
// wait has timed out still replaces the one the run went on with, unless the
// user has set one since: passwordLoadedLate tells when.
class DataSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString autoLoginPassword READ autoLoginPassword WRITE setAutoLoginPassword NOTIFY
            autoLoginPasswordChanged)
    Q_PROPERTY(QString manualIp READ manualIp WRITE setManualIp NOTIFY manualIpChanged)
    Q_PROPERTY(bool passwordLoaded READ isPasswordLoaded NOTIFY passwordLoaded)

public:
    static const QString GROUP; // "PLV"
    static const QString KEY_AUTOLOGIN_PASS; // "AUTOLOGINPASSWORD"
    static const QString KEY_MANUAL_IP; // "MANUALIP"
    // How long a request to the credential store may go unanswered before
    // it counts as failed. Long enough for the user to answer an unlock
    // prompt of the desktop.
    static constexpr int STORE_TIMEOUT_MS = 60000;
    // What the user is shown when the password cannot be kept between runs.
    static const QString RUN_ONLY_NOTICE;

    // Uses the platform's credential store and the real clock.
    explicit DataSettings(QObject *parent = nullptr);
    // clock: times the requests to the store; null for the real clock.
    DataSettings(std::shared_ptr<CredentialStore> store, ProtocolClock *clock = nullptr,
        QObject *parent = nullptr);
    ~DataSettings() override;

    QString autoLoginPassword() const { return m_autoLoginPassword; }
    void setAutoLoginPassword(const QString &password);
    QString manualIp() const { return m_manualIp; }
    void setManualIp(const QString &address);

    // The saved password is known: the credential store has answered the
    // read (or failed to in time), or a new password has been set since.
    bool isPasswordLoaded() const { return m_passwordLoaded; }
    // Requests to the credential store are out and still within their
    // time-out.
    bool hasPendingStoreRequests() const { return !m_pending.isEmpty(); }
    // Of those, a write (a new password, or the move of a clear one).
    bool hasPendingWrites() const;

    // The stored text of key in group, or empty text when absent. For the
    // automatic-login password: the value known so far.
    QString loadSettingString(const QString &group, const QString &key);
    // Stores value under key in group. The automatic-login password goes to
    // the credential store in the background, never into the settings file.
    void saveSetting(const QString &group, const QString &key, const QVariant &value);

signals:
    void autoLoginPasswordChanged();
    void manualIpChanged();
    // Raised once, when the saved password becomes known.
    void passwordLoaded();
    // Raised at most once, after passwordLoaded: the store has answered the
    // read after its time-out with a saved password, which is now the
    // autoLoginPassword. The units tried meanwhile were tried without it.
    void passwordLoadedLate();
    // For the user, raised at most once per run: the credential store is
    // missing, refused or was cancelled, so the password lasts for this run.
    void credentialStoreNotice(const QString &message);
    // The last write out has been answered or has timed out.
    void writesSettled();

protected:
    // The time-outs of the requests to the store.
    void timerEvent(QTimerEvent *event) override;

private:
    enum class Request { Read, Migrate, Write };

    static bool isPasswordKey(const QString &group, const QString &key);
    static QString credentialKey();
    void startRequest(Request kind, const QString &value = QString());
    void answered(int id, const CredentialStore::Reply &reply, Request kind);
    void timedOut(int timerId);
    void settle(int id, Request kind, const CredentialStore::Reply &reply, bool inTime);
    void passwordRead(const CredentialStore::Reply &reply);
    void passwordReadLate(const CredentialStore::Reply &reply);
    void finishLoading(const QString &password);
    void checkWritesSettled();
    void storeFailed(const QString &what, const QString &error);
    void removeClearPassword();

    QSettings m_settings;
    std::shared_ptr<CredentialStore> m_store;
    ProtocolClock *m_clock;
    struct Pending {
        Request kind;
        int timerId;
    };
    // Requests not yet answered nor timed out, by request id.
    QHash<int, Pending> m_pending;
    int m_nextRequest = 1;
    int m_readRequest = 0; // the read still awaited, 0 when none
    // The read that timed out, whose answer is still taken as long as the
    // user has set no password; 0 when none.
    int m_lateRead = 0;
    QString m_clearPassword; // the value an earlier version left in clear
    QString m_autoLoginPassword;
    QString m_manualIp;
    bool m_passwordLoaded = false;
    bool m_noticeRaised = false;
};
