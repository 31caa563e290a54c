#include "core/datasettings.h"

#include "core/globals.h"
#include "core/keychaincredentialstore.h"
#include "core/logging.h"
#include "core/protocolclock.h"
#include "core/rwlog.h"

#include <QTimerEvent>

#include <algorithm>

const QString DataSettings::GROUP = QStringLiteral("PLV");
const QString DataSettings::KEY_AUTOLOGIN_PASS = QStringLiteral("AUTOLOGINPASSWORD");
const QString DataSettings::KEY_MANUAL_IP = QStringLiteral("MANUALIP");
const QString DataSettings::RUN_ONLY_NOTICE
    = QStringLiteral("The system's credential store is not available.\n"
                     "The auto-login password is kept for this run only.");

namespace {

void logRecord(const QString &message)
{
    RWLog *log = RWLog::getInstance();
    log->beginRecord();
    *log << "DataSettings" << message;
    log->endRecord();
}

const QString kNoAnswer = QStringLiteral("credential store did not answer");

} // namespace

DataSettings::DataSettings(QObject *parent)
    : DataSettings(std::make_shared<KeychainCredentialStore>(g_productName), nullptr, parent)
{
}

DataSettings::DataSettings(
    std::shared_ptr<CredentialStore> store, ProtocolClock *clock, QObject *parent)
    : QObject(parent)
    , m_settings(QSettings::NativeFormat, QSettings::UserScope, g_companyName, g_productName)
    , m_store(std::move(store))
    , m_clock(clock ? clock : ProtocolClock::system())
{
    m_settings.setIniCodec("UTF-8");
    m_settings.beginGroup(GROUP);
    m_clearPassword = m_settings.value(KEY_AUTOLOGIN_PASS, QString()).toString();
    m_settings.endGroup();
    m_manualIp = loadSettingString(GROUP, KEY_MANUAL_IP);
    // The password follows when the store answers; nothing waits for it here.
    startRequest(Request::Read);
}

DataSettings::~DataSettings()
{
    // Answers that come later are dropped with this object; the timers must
    // not outlive it either.
    for (const Pending &pending : qAsConst(m_pending))
        m_clock->killTimer(this, pending.timerId);
}

void DataSettings::setAutoLoginPassword(const QString &password)
{
    if (password == m_autoLoginPassword)
        return;
    m_autoLoginPassword = password;
    // The user's password wins over one the store has yet to read, even late.
    m_lateRead = 0;
    qCDebug(lcCore) << "setAutoLoginPassword: a password was given";
    saveSetting(GROUP, KEY_AUTOLOGIN_PASS, password);
    emit autoLoginPasswordChanged();
    // A password given by the user wins over one the store has yet to read.
    finishLoading(password);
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
        return m_autoLoginPassword;
    m_settings.beginGroup(group);
    const QString value = m_settings.value(key, QString()).toString();
    m_settings.endGroup();
    return value;
}

void DataSettings::saveSetting(const QString &group, const QString &key, const QVariant &value)
{
    if (isPasswordKey(group, key)) {
        startRequest(Request::Write, value.toString());
        // Whether or not the store takes it, an older clear value must not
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

void DataSettings::startRequest(Request kind, const QString &value)
{
    const int id = m_nextRequest++;
    if (kind == Request::Read)
        m_readRequest = id;
    if (!m_store) {
        CredentialStore::Reply none;
        none.error = QStringLiteral("no credential store");
        settle(id, kind, none, true);
        return;
    }
    m_pending.insert(id, { kind, m_clock->startTimer(this, STORE_TIMEOUT_MS) });
    auto done
        = [this, id, kind](const CredentialStore::Reply &reply) { answered(id, reply, kind); };
    if (kind == Request::Read)
        m_store->read(credentialKey(), this, done);
    else
        m_store->write(credentialKey(), value, this, done);
}

void DataSettings::answered(int id, const CredentialStore::Reply &reply, Request kind)
{
    const auto it = m_pending.find(id);
    const bool inTime = it != m_pending.end();
    if (inTime) {
        m_clock->killTimer(this, it->timerId);
        m_pending.erase(it);
    }
    settle(id, kind, reply, inTime);
    if (inTime && kind != Request::Read)
        checkWritesSettled();
}

bool DataSettings::hasPendingWrites() const
{
    return std::any_of(m_pending.cbegin(), m_pending.cend(),
        [](const Pending &p) { return p.kind != Request::Read; });
}

void DataSettings::checkWritesSettled()
{
    if (!hasPendingWrites())
        emit writesSettled();
}

void DataSettings::timerEvent(QTimerEvent *event)
{
    timedOut(event->timerId());
}

void DataSettings::timedOut(int timerId)
{
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->timerId != timerId)
            continue;
        const int id = it.key();
        const Request kind = it->kind;
        m_clock->killTimer(this, timerId);
        m_pending.erase(it);
        CredentialStore::Reply silence;
        silence.error = kNoAnswer;
        if (kind == Request::Read && id == m_readRequest)
            m_lateRead = id;
        settle(id, kind, silence, true);
        if (kind != Request::Read)
            checkWritesSettled();
        return;
    }
}

void DataSettings::settle(int id, Request kind, const CredentialStore::Reply &reply, bool inTime)
{
    const bool ok = reply.result == CredentialStore::Result::Ok;
    switch (kind) {
    case Request::Read:
        // A read that timed out, or was overtaken by a new password, is over.
        if (inTime && id == m_readRequest) {
            m_readRequest = 0;
            passwordRead(reply);
        } else if (!inTime && id == m_lateRead) {
            m_lateRead = 0;
            passwordReadLate(reply);
        }
        break;
    case Request::Migrate:
        // Even late, a confirmed copy in the store makes the clear one
        // unnecessary.
        if (ok)
            removeClearPassword();
        else if (inTime)
            storeFailed(
                QStringLiteral("autoLoginPassword could not be moved to the credential store: "),
                reply.error);
        break;
    case Request::Write:
        if (!ok && inTime)
            storeFailed(
                QStringLiteral("autoLoginPassword could not be saved, kept for this run only: "),
                reply.error);
        break;
    }
}

void DataSettings::passwordRead(const CredentialStore::Reply &reply)
{
    switch (reply.result) {
    case CredentialStore::Result::Ok:
        // A clear copy next to the protected one serves no purpose.
        removeClearPassword();
        finishLoading(reply.value);
        return;
    case CredentialStore::Result::NotFound:
        // Move a clear value of an earlier version into the credential
        // store; it leaves the settings file only once it is safe there.
        if (m_settings.contains(credentialKey()))
            startRequest(Request::Migrate, m_clearPassword);
        finishLoading(m_clearPassword);
        return;
    case CredentialStore::Result::Unavailable:
        storeFailed(
            QStringLiteral("autoLoginPassword could not be read from the credential store: "),
            reply.error);
        finishLoading(m_clearPassword);
        return;
    }
}

void DataSettings::passwordReadLate(const CredentialStore::Reply &reply)
{
    // Without a saved password the run goes on as it is; so it does after a
    // refusal, of which the user has already been told.
    if (reply.result != CredentialStore::Result::Ok || reply.value.isEmpty())
        return;
    qCDebug(lcCore) << "the credential store answered after its time-out with a password";
    removeClearPassword();
    if (reply.value == m_autoLoginPassword)
        return;
    m_autoLoginPassword = reply.value;
    emit autoLoginPasswordChanged();
    emit passwordLoadedLate();
}

void DataSettings::finishLoading(const QString &password)
{
    if (m_passwordLoaded)
        return;
    if (m_readRequest) {
        // Overtaken: whatever the store answers now is older than password.
        const auto it = m_pending.find(m_readRequest);
        if (it != m_pending.end()) {
            m_clock->killTimer(this, it->timerId);
            m_pending.erase(it);
        }
        m_readRequest = 0;
    }
    if (password != m_autoLoginPassword) {
        m_autoLoginPassword = password;
        emit autoLoginPasswordChanged();
    }
    m_passwordLoaded = true;
    emit passwordLoaded();
}

void DataSettings::storeFailed(const QString &what, const QString &error)
{
    logRecord(what + error);
    if (m_noticeRaised)
        return;
    m_noticeRaised = true;
    emit credentialStoreNotice(RUN_ONLY_NOTICE);
}

void DataSettings::removeClearPassword()
{
    const QString path = credentialKey();
    if (!m_settings.contains(path))
        return;
    m_settings.remove(path);
    m_settings.sync();
}
