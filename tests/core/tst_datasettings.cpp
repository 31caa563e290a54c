#include "core/datasettings.h"
#include "core/globals.h"
#include "core/keychaincredentialstore.h"
#include "core/memorycredentialstore.h"
#include "core/rwlog.h"

#include <QtTest>
#include <qt5keychain/keychain.h>

#include <memory>

namespace {

const QString credentialKey = QStringLiteral("PLV/AUTOLOGINPASSWORD");

QSettings rawSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, g_companyName, g_productName);
}

QByteArray settingsFileBytes()
{
    QFile file(rawSettings().fileName());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeClearPassword(const QString &value)
{
    QSettings s = rawSettings();
    s.setValue(credentialKey, value);
    s.sync();
}

bool hasClearPassword()
{
    QSettings s = rawSettings();
    s.sync();
    return s.contains(credentialKey);
}

QStringList drainLog()
{
    QStringList records;
    RWLog *log = RWLog::getInstance();
    while (log->count() > 0)
        records.append(log->deq());
    return records;
}

bool deleteKeychainEntry()
{
    QKeychain::DeletePasswordJob job(g_productName);
    job.setAutoDelete(false);
    job.setKey(credentialKey);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}

} // namespace

class TestDataSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void firstRun();
    void passwordSurvivesRestart_data();
    void passwordSurvivesRestart();
    void unchangedWriteSavesNothing();
    void emptyOverStored();
    void manualIp();
    void legacyClearPassword_data();
    void legacyClearPassword();
    void noCredentialStore();
    void passwordKeyNeverReachesSettingsFile();

    void secretServiceIntegration();

private:
    QTemporaryDir m_configDir;
};

void TestDataSettings::initTestCase()
{
    QVERIFY(m_configDir.isValid());
    // Each run gets its own settings file, whatever else runs beside it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_configDir.path());
}

void TestDataSettings::init()
{
    QSettings s = rawSettings();
    s.clear();
    s.sync();
    drainLog();
}

void TestDataSettings::firstRun()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    DataSettings settings(store);
    QSignalSpy pw(&settings, &DataSettings::autoLoginPasswordChanged);
    QSignalSpy ip(&settings, &DataSettings::manualIpChanged);
    QCOMPARE(settings.autoLoginPassword(), QString());
    QCOMPARE(settings.manualIp(), QString());
    QCOMPARE(settings.property("autoLoginPassword").toString(), QString());
    QCOMPARE(pw.count(), 0);
    QCOMPARE(ip.count(), 0);
    QCOMPARE(store->writeCount(), 0);
    QVERIFY(!store->contains(credentialKey));
}

void TestDataSettings::passwordSurvivesRestart_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << QStringLiteral("admin1234");
    QTest::newRow("blanks and quotes") << QStringLiteral("my \"secret\" pw");
    QTest::newRow("non-ASCII") << QStringLiteral("Pässwört-日本-€");
}

void TestDataSettings::passwordSurvivesRestart()
{
    QFETCH(QString, password);
    auto store = std::make_shared<MemoryCredentialStore>();
    {
        DataSettings settings(store);
        QSignalSpy changed(&settings, &DataSettings::autoLoginPasswordChanged);
        settings.setProperty("autoLoginPassword", password);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings.autoLoginPassword(), password);
    }
    QCOMPARE(store->value(credentialKey), password);
    QVERIFY(!hasClearPassword());
    QVERIFY(!settingsFileBytes().contains(password.toUtf8()));

    DataSettings restarted(store);
    QCOMPARE(restarted.autoLoginPassword(), password);
    QCOMPARE(
        restarted.loadSettingString(QStringLiteral("PLV"), QStringLiteral("AUTOLOGINPASSWORD")),
        password);

    for (const QString &record : drainLog())
        QVERIFY2(!record.contains(password), qPrintable(record));
}

void TestDataSettings::unchangedWriteSavesNothing()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    DataSettings settings(store);
    settings.setAutoLoginPassword(QStringLiteral("pw"));
    settings.setManualIp(QStringLiteral("192.168.0.5"));
    const int writes = store->writeCount();
    QSignalSpy pw(&settings, &DataSettings::autoLoginPasswordChanged);
    QSignalSpy ip(&settings, &DataSettings::manualIpChanged);

    settings.setAutoLoginPassword(QStringLiteral("pw"));
    settings.setManualIp(QStringLiteral("192.168.0.5"));
    QCOMPARE(pw.count(), 0);
    QCOMPARE(ip.count(), 0);
    QCOMPARE(store->writeCount(), writes);
}

void TestDataSettings::emptyOverStored()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    {
        DataSettings settings(store);
        settings.setAutoLoginPassword(QStringLiteral("pw"));
        settings.setManualIp(QStringLiteral("10.0.0.9"));
        QSignalSpy pw(&settings, &DataSettings::autoLoginPasswordChanged);
        QSignalSpy ip(&settings, &DataSettings::manualIpChanged);
        settings.setAutoLoginPassword(QString());
        settings.setManualIp(QString());
        QCOMPARE(pw.count(), 1);
        QCOMPARE(ip.count(), 1);
    }
    DataSettings restarted(store);
    QCOMPARE(restarted.autoLoginPassword(), QString());
    QCOMPARE(restarted.manualIp(), QString());
}

void TestDataSettings::manualIp()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    {
        DataSettings settings(store);
        QSignalSpy changed(&settings, &DataSettings::manualIpChanged);
        settings.setProperty("manualIp", QStringLiteral(" 192.168.1.20 "));
        QCOMPARE(changed.count(), 1);
    }
    // Kept as typed, in the settings file under PLV/MANUALIP.
    QCOMPARE(rawSettings().value(QStringLiteral("PLV/MANUALIP")).toString(),
        QStringLiteral(" 192.168.1.20 "));
    DataSettings restarted(store);
    QCOMPARE(restarted.manualIp(), QStringLiteral(" 192.168.1.20 "));
    QCOMPARE(restarted.loadSettingString(QStringLiteral("PLV"), QStringLiteral("MANUALIP")),
        QStringLiteral(" 192.168.1.20 "));
    QCOMPARE(
        restarted.loadSettingString(QStringLiteral("PLV"), QStringLiteral("NOSUCHKEY")), QString());
}

void TestDataSettings::legacyClearPassword_data()
{
    QTest::addColumn<bool>("inStore");
    QTest::addColumn<QString>("storeValue");
    QTest::addColumn<QString>("expected");

    QTest::newRow("clear only: migrated") << false << QString() << QStringLiteral("legacy pw");
    QTest::newRow("store wins over clear")
        << true << QStringLiteral("newer") << QStringLiteral("newer");
    QTest::newRow("empty in store still wins") << true << QString() << QString();
}

void TestDataSettings::legacyClearPassword()
{
    QFETCH(bool, inStore);
    QFETCH(QString, storeValue);
    QFETCH(QString, expected);

    auto store = std::make_shared<MemoryCredentialStore>();
    if (inStore)
        store->write(credentialKey, storeValue, nullptr);
    writeClearPassword(QStringLiteral("legacy pw"));

    {
        DataSettings settings(store);
        QCOMPARE(settings.autoLoginPassword(), expected);
    }
    QCOMPARE(store->value(credentialKey), expected);
    QVERIFY(!hasClearPassword());
    QVERIFY(!settingsFileBytes().contains("legacy pw"));

    DataSettings restarted(store);
    QCOMPARE(restarted.autoLoginPassword(), expected);
}

void TestDataSettings::noCredentialStore()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    store->setAvailable(false);

    // A legacy clear value is still read and is not lost while it cannot be
    // moved anywhere safer.
    writeClearPassword(QStringLiteral("legacy pw"));
    {
        DataSettings settings(store);
        QCOMPARE(settings.autoLoginPassword(), QStringLiteral("legacy pw"));
    }
    QVERIFY(hasClearPassword());
    drainLog();

    // A new password is kept for this run only, never written in clear, and
    // the log says so without the value.
    {
        DataSettings settings(store);
        QSignalSpy changed(&settings, &DataSettings::autoLoginPasswordChanged);
        settings.setAutoLoginPassword(QStringLiteral("fresh secret"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings.autoLoginPassword(), QStringLiteral("fresh secret"));
        const QStringList records = drainLog();
        const auto saved = std::count_if(records.cbegin(), records.cend(),
            [](const QString &r) { return r.contains(QLatin1String("could not be saved")); });
        QCOMPARE(saved, 1);
        for (const QString &record : records)
            QVERIFY2(!record.contains(QLatin1String("fresh secret")), qPrintable(record));
    }
    QVERIFY(!settingsFileBytes().contains("fresh secret"));
    // The replaced clear value does not come back in its place either.
    QVERIFY(!hasClearPassword());

    DataSettings restarted(store);
    QCOMPARE(restarted.autoLoginPassword(), QString());
}

void TestDataSettings::passwordKeyNeverReachesSettingsFile()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    DataSettings settings(store);
    settings.saveSetting(QStringLiteral("PLV"), QStringLiteral("AUTOLOGINPASSWORD"),
        QStringLiteral("via saveSetting"));
    QCOMPARE(store->value(credentialKey), QStringLiteral("via saveSetting"));
    QVERIFY(!hasClearPassword());
    settings.saveSetting(QStringLiteral("PLV"), QStringLiteral("OTHER"), 5);
    QCOMPARE(settings.loadSettingString(QStringLiteral("PLV"), QStringLiteral("OTHER")),
        QStringLiteral("5"));
}

// Against the Secret Service that the test command starts for the suite.
void TestDataSettings::secretServiceIntegration()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"),
        "no session bus: run the suite with scripts/test.sh");
    QVERIFY(deleteKeychainEntry());

    const QString password = QStringLiteral("Keyring pw ü 1");
    {
        DataSettings settings;
        QCOMPARE(settings.autoLoginPassword(), QString());
        settings.setAutoLoginPassword(password);
    }
    QVERIFY(!hasClearPassword());
    QVERIFY(!settingsFileBytes().contains(password.toUtf8()));
    for (const QString &record : drainLog())
        QVERIFY2(!record.contains(QLatin1String("could not")), qPrintable(record));
    {
        DataSettings restarted;
        QCOMPARE(restarted.autoLoginPassword(), password);
    }

    // A clear value of an earlier version moves into the keyring.
    QVERIFY(deleteKeychainEntry());
    writeClearPassword(QStringLiteral("old clear pw"));
    {
        DataSettings migrated;
        QCOMPARE(migrated.autoLoginPassword(), QStringLiteral("old clear pw"));
    }
    QVERIFY(!hasClearPassword());
    KeychainCredentialStore keyring(g_productName);
    QString stored;
    QCOMPARE(keyring.read(credentialKey, &stored, nullptr), CredentialStore::Result::Ok);
    QCOMPARE(stored, QStringLiteral("old clear pw"));

    QVERIFY(deleteKeychainEntry());
}

QTEST_GUILESS_MAIN(TestDataSettings)
#include "tst_datasettings.moc"
