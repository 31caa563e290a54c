/*
 * Exercises DataSettings against a scripted credential store: a MemoryCredentialStore decides if
 * and when requests are answered, and a ManualClock lets time-outs pass without waiting. Most
 * tests follow one path: put a password in the store or in the settings file, construct
 * DataSettings, let answers arrive with settle(), then compare the object, the store, the raw file
 * and the log. A restart is played by destroying one DataSettings and building another on the same
 * store and file. The settings file and the RWLog singleton are shared by the whole run, so init()
 * empties both before each test. The last test goes through the real keychain instead.
 */
#include "core/datasettings.h"
#include "core/globals.h"
#include "core/keychaincredentialstore.h"
#include "core/memorycredentialstore.h"
#include "core/rwlog.h"
#include "support/manualclock.h"

#include <QtTest>
#include <qt5keychain/keychain.h>

#include <memory>

namespace {

// The same text names the password in the store and, as group PLV with key AUTOLOGINPASSWORD, in
// the settings file. The tests can therefore look for one name on both sides.
const QString credentialKey = QStringLiteral("PLV/AUTOLOGINPASSWORD");

// Opens the file behind DataSettings' back, so a test sees what was really written and can plant
// values. QSettings cannot be copied; returning the temporary works because C++17 constructs it
// directly in the caller's variable.
QSettings rawSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, g_companyName, g_productName);
}

// Searching the raw bytes finds a password under any key, which hasClearPassword() would miss. A
// file that cannot be opened gives an empty array, so a file not yet created counts as holding
// nothing.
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
    // Flushed at once, so that a DataSettings constructed next finds the value in the file.
    s.sync();
}

bool hasClearPassword()
{
    QSettings s = rawSettings();
    s.sync();
    return s.contains(credentialKey);
}

// Reading empties the queue, so a second call returns just what was logged since the first. Tests
// use this to cut the log into sections, calling it once to discard and again to collect.
QStringList drainLog()
{
    QStringList records;
    RWLog *log = RWLog::getInstance();
    while (log->count() > 0)
        records.append(log->deq());
    return records;
}

// Lets every answer the store has given so far arrive.
void settle()
{
    // One round may not be enough: the answer to a read can trigger a write, such as the copy of a
    // clear password, whose own answer is posted later still.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A DataSettings whose saved password is known, as the screens meet it once
// the store has answered.
std::unique_ptr<DataSettings> loaded(std::shared_ptr<CredentialStore> store)
{
    auto settings = std::make_unique<DataSettings>(std::move(store));
    QSignalSpy loadedSpy(settings.get(), &DataSettings::passwordLoaded);
    // The state is checked before waiting because a signal raised before the spy was connected
    // would not be seen, and wait() would then run its full five seconds. A time-out gives a null
    // pointer, so callers verify the result before using it.
    if (!settings->isPasswordLoaded() && !loadedSpy.wait(5000))
        return nullptr;
    return settings;
}

// Tells whether an event loop ran: a posted event arrives only when one does,
// and reports the loop depth it arrived at.
class LoopProbe : public QObject {
public:
    // Values from QEvent::User upwards are free for applications, so this type cannot be mistaken
    // for one of Qt's own events.
    static constexpr QEvent::Type Kind = QEvent::Type(QEvent::User + 17);
    void post() { QCoreApplication::postEvent(this, new QEvent(Kind)); }
    int arrivals = 0;
    // Stays at -1 until an event arrives. Depth 0 means delivery by plain processEvents() calls
    // with no QEventLoop executing; 1 or more would mean that some code had started a loop of its
    // own and was blocking inside it.
    int deepest = -1;

protected:
    bool event(QEvent *e) override
    {
        // Events of other types go to QObject and leave the counters alone, so arrivals counts
        // posted probes and nothing else.
        if (e->type() != Kind)
            return QObject::event(e);
        ++arrivals;
        deepest = qMax(deepest, QThread::currentThread()->loopLevel());
        return true;
    }
};

// And the same for user input: a key press sent to a probe object.
class InputProbe : public QObject {
public:
    // The event is posted straight to this object, so no window or focus is needed. It waits in
    // the queue until events are processed, which is what makes presses a measure of input getting
    // through.
    void press()
    {
        QCoreApplication::postEvent(
            this, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    }
    int presses = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            ++presses;
            return true;
        }
        return QObject::event(e);
    }
};

// Removes the real keychain entry and blocks in a local event loop until the job reports back. An
// entry that was not there counts as success, because callers need the state "no entry", not the
// act of deleting.
bool deleteKeychainEntry()
{
    QKeychain::DeletePasswordJob job(g_productName);
    // The job lives on the stack and its error is read after it has finished. Left at the default,
    // it would schedule its own deletion, which is wrong for an object not made with new.
    job.setAutoDelete(false);
    job.setKey(credentialKey);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}

} // namespace

// Qt Test runs the private slots in declaration order, and init() before each test function and
// each of its data rows. A slot ending in _data fills the table from which the slot of the same
// name fetches its row.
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

    void waitingForTheStore_data();
    void waitingForTheStore();
    void newPasswordOvertakesPendingRead();
    void answerAfterTheTimeout_data();
    void answerAfterTheTimeout();
    void clearValueLeavesOnlyOnceStored_data();
    void clearValueLeavesOnlyOnceStored();
    void noticeRaisedOncePerRun();
    void writesSettled_data();
    void writesSettled();

    void secretServiceIntegration();

private:
    // The directory is deleted with the test object, so it outlives every test that uses the
    // settings file in it.
    QTemporaryDir m_configDir;
};

// setPath() has no effect on QSettings objects that already exist, so the redirection has to
// happen here, before the first test opens the file.
void TestDataSettings::initTestCase()
{
    QVERIFY(m_configDir.isValid());
    // Each run gets its own settings file, whatever else runs beside it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_configDir.path());
}

// Wipes what an earlier test or row left behind; a remaining clear password would otherwise be
// picked up by the next DataSettings. Events are settled before the log is drained, so that late
// answers still log into the part thrown away.
void TestDataSettings::init()
{
    QSettings s = rawSettings();
    s.clear();
    s.sync();
    settle();
    drainLog();
}

// With nothing saved anywhere, the load must end without side effects: passwordLoaded is raised
// once, but there is no change signal, no notice and no write of an empty password into the store.
void TestDataSettings::firstRun()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    DataSettings settings(store);
    QSignalSpy pw(&settings, &DataSettings::autoLoginPasswordChanged);
    QSignalSpy ip(&settings, &DataSettings::manualIpChanged);
    QSignalSpy loadedSpy(&settings, &DataSettings::passwordLoaded);
    QSignalSpy notice(&settings, &DataSettings::credentialStoreNotice);
    // Even a store that answers soon is not waited for in the constructor, so the password is
    // still unknown here and the spies above were connected in time.
    QVERIFY(!settings.isPasswordLoaded());
    settle();
    QVERIFY(settings.isPasswordLoaded());
    QCOMPARE(loadedSpy.count(), 1);
    QCOMPARE(settings.autoLoginPassword(), QString());
    QCOMPARE(settings.manualIp(), QString());
    QCOMPARE(settings.property("autoLoginPassword").toString(), QString());
    QCOMPARE(pw.count(), 0);
    QCOMPARE(ip.count(), 0);
    QCOMPARE(notice.count(), 0);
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

// The first DataSettings is destroyed at the end of the inner block, so the second can know the
// password only through the store. The value must not turn up in the settings file or the log.
void TestDataSettings::passwordSurvivesRestart()
{
    QFETCH(QString, password);
    auto store = std::make_shared<MemoryCredentialStore>();
    {
        auto settings = loaded(store);
        QVERIFY(settings);
        QSignalSpy changed(settings.get(), &DataSettings::autoLoginPasswordChanged);
        settings->setProperty("autoLoginPassword", password);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings->autoLoginPassword(), password);
        // The write has to be answered before the block ends and the object goes away, as the
        // store's content is checked right after.
        settle();
    }
    QCOMPARE(store->value(credentialKey), password);
    QVERIFY(!hasClearPassword());
    QVERIFY(!settingsFileBytes().contains(password.toUtf8()));

    auto restarted = loaded(store);
    QVERIFY(restarted);
    QCOMPARE(restarted->autoLoginPassword(), password);
    // The generic loader must return the stored password for this key too, although the settings
    // file no longer has such an entry, as checked above.
    QCOMPARE(
        restarted->loadSettingString(QStringLiteral("PLV"), QStringLiteral("AUTOLOGINPASSWORD")),
        password);

    // The log was last drained in init(), so these records cover both the saving run and the
    // restarted one.
    for (const QString &record : drainLog())
        QVERIFY2(!record.contains(password), qPrintable(record));
}

void TestDataSettings::unchangedWriteSavesNothing()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    auto settings = loaded(store);
    QVERIFY(settings);
    settings->setAutoLoginPassword(QStringLiteral("pw"));
    settings->setManualIp(QStringLiteral("192.168.0.5"));
    settle();
    // Taken after the first values have settled. An equal count at the end shows that repeating
    // the same values sent the store no request at all, neither a write nor a read.
    const int requests = store->requestCount();
    QSignalSpy pw(settings.get(), &DataSettings::autoLoginPasswordChanged);
    QSignalSpy ip(settings.get(), &DataSettings::manualIpChanged);

    settings->setAutoLoginPassword(QStringLiteral("pw"));
    settings->setManualIp(QStringLiteral("192.168.0.5"));
    settle();
    QCOMPARE(pw.count(), 0);
    QCOMPARE(ip.count(), 0);
    QCOMPARE(store->requestCount(), requests);
}

// An empty value is a real change when something else was set: it must be signalled and saved, or
// the old password and address would return at the next start.
void TestDataSettings::emptyOverStored()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    {
        auto settings = loaded(store);
        QVERIFY(settings);
        settings->setAutoLoginPassword(QStringLiteral("pw"));
        settings->setManualIp(QStringLiteral("10.0.0.9"));
        // The spies are attached after the first values are set, so each counts just the step from
        // a value to the empty one.
        QSignalSpy pw(settings.get(), &DataSettings::autoLoginPasswordChanged);
        QSignalSpy ip(settings.get(), &DataSettings::manualIpChanged);
        settings->setAutoLoginPassword(QString());
        settings->setManualIp(QString());
        QCOMPARE(pw.count(), 1);
        QCOMPARE(ip.count(), 1);
        settle();
    }
    auto restarted = loaded(store);
    QVERIFY(restarted);
    QCOMPARE(restarted->autoLoginPassword(), QString());
    QCOMPARE(restarted->manualIp(), QString());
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
    // Kept as typed, in the settings file under PLV/MANUALIP, and known at
    // once: it does not wait for the credential store.
    QCOMPARE(rawSettings().value(QStringLiteral("PLV/MANUALIP")).toString(),
        QStringLiteral(" 192.168.1.20 "));
    // From here the store stays silent. The address is compared straight after construction,
    // without processing events, so it can only have come from the settings file.
    store->setAnswer(MemoryCredentialStore::Answer::Never);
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

    // With no entry in the store, the clear value is used, copied into the store and then removed
    // from the file.
    QTest::newRow("clear only: migrated") << false << QString() << QStringLiteral("legacy pw");
    QTest::newRow("store wins over clear")
        << true << QStringLiteral("newer") << QStringLiteral("newer");
    // An entry that exists but is empty means the password was cleared on purpose. It must not be
    // taken for a missing entry, or "legacy pw" would come back to life.
    QTest::newRow("empty in store still wins") << true << QString() << QString();
}

void TestDataSettings::legacyClearPassword()
{
    QFETCH(bool, inStore);
    QFETCH(QString, storeValue);
    QFETCH(QString, expected);

    auto store = std::make_shared<MemoryCredentialStore>();
    // Whether an entry exists is a separate column from its value, so that an empty entry and no
    // entry can be told apart.
    if (inStore)
        store->preset(credentialKey, storeValue);
    writeClearPassword(QStringLiteral("legacy pw"));

    {
        auto settings = loaded(store);
        QVERIFY(settings);
        QCOMPARE(settings->autoLoginPassword(), expected);
        settle();
    }
    // In every row the store ends up with the expected value and the file with none. In the second
    // row, for instance, "newer" stays and "legacy pw" is dropped without ever being copied.
    QCOMPARE(store->value(credentialKey), expected);
    QVERIFY(!hasClearPassword());
    QVERIFY(!settingsFileBytes().contains("legacy pw"));

    auto restarted = loaded(store);
    QVERIFY(restarted);
    QCOMPARE(restarted->autoLoginPassword(), expected);
}

// Three runs on a store that refuses everything: the first keeps the clear value, the second
// replaces it with a password held in memory, and the third starts with neither.
void TestDataSettings::noCredentialStore()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    store->setAvailable(false);

    // A legacy clear value is still read and is not lost while it cannot be
    // moved anywhere safer.
    writeClearPassword(QStringLiteral("legacy pw"));
    {
        auto settings = loaded(store);
        QVERIFY(settings);
        QCOMPARE(settings->autoLoginPassword(), QStringLiteral("legacy pw"));
        settle();
    }
    QVERIFY(hasClearPassword());
    drainLog();

    // A new password is kept for this run only, never written in clear, and
    // the log says so without the value.
    {
        auto settings = loaded(store);
        QVERIFY(settings);
        QSignalSpy changed(settings.get(), &DataSettings::autoLoginPasswordChanged);
        // Drops the record of this run's failed read, so that what is collected below stems from
        // the attempt to save.
        drainLog();
        settings->setAutoLoginPassword(QStringLiteral("fresh secret"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings->autoLoginPassword(), QStringLiteral("fresh secret"));
        settle();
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

    // Neither password survives: the store refused the new one, and the old clear one was removed
    // when it was replaced. An empty password is the accepted price for not writing the new one to
    // the file.
    auto restarted = loaded(store);
    QVERIFY(restarted);
    QCOMPARE(restarted->autoLoginPassword(), QString());
}

// saveSetting() is a second way in for the password. For this one key it must divert to the store;
// other keys in the same group still go to the settings file, where the number 5 reads back as
// text.
void TestDataSettings::passwordKeyNeverReachesSettingsFile()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    auto settings = loaded(store);
    QVERIFY(settings);
    settings->saveSetting(QStringLiteral("PLV"), QStringLiteral("AUTOLOGINPASSWORD"),
        QStringLiteral("via saveSetting"));
    settle();
    QCOMPARE(store->value(credentialKey), QStringLiteral("via saveSetting"));
    QVERIFY(!hasClearPassword());
    settings->saveSetting(QStringLiteral("PLV"), QStringLiteral("OTHER"), 5);
    QCOMPARE(settings->loadSettingString(QStringLiteral("PLV"), QStringLiteral("OTHER")),
        QStringLiteral("5"));
}

// While the store has not answered, nothing waits for it: the event loop
// delivers events (user input among them) at its own level, the password is
// not yet known, and it becomes known exactly when the answer arrives or the
// time-out passes.
void TestDataSettings::waitingForTheStore_data()
{
    QTest::addColumn<int>("answer"); // MemoryCredentialStore::Answer
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("saved"); // null: nothing saved
    QTest::addColumn<bool>("answerAfterTimeout");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("notices");

    // The enum travels as an int, because a data column of the enum type would need it registered
    // as a metatype.
    const int held = int(MemoryCredentialStore::Answer::Held);
    const int never = int(MemoryCredentialStore::Answer::Never);
    QTest::newRow("answers late with the saved password")
        << held << true << QStringLiteral("saved pw") << false << QStringLiteral("saved pw") << 0;
    QTest::newRow("answers late: nothing saved")
        << held << true << QString() << false << QString() << 0;
    QTest::newRow("refuses (missing store, cancelled prompt)")
        << held << false << QStringLiteral("saved pw") << false << QString() << 1;
    // Nothing comes back from the store here, so the single notice and the end of the wait are
    // both due to the clock.
    QTest::newRow("never answers: the time-out ends the wait")
        << never << true << QStringLiteral("saved pw") << false << QString() << 1;
    QTest::newRow("answers after the time-out: its password still taken")
        << held << true << QStringLiteral("saved pw") << true << QStringLiteral("saved pw") << 1;
}

// Goes through the wait in three stages: construction, the last millisecond before the time-out,
// and then the answer or the time-out. It avoids loaded(), whose QSignalSpy::wait() runs a nested
// loop and would spoil the depth measured by the probe.
void TestDataSettings::waitingForTheStore()
{
    QFETCH(int, answer);
    QFETCH(bool, available);
    QFETCH(QString, saved);
    QFETCH(bool, answerAfterTimeout);
    QFETCH(QString, expected);
    QFETCH(int, notices);

    auto store = std::make_shared<MemoryCredentialStore>();
    // A null text means that no entry is created, which is not the same as an entry holding an
    // empty text.
    if (!saved.isNull())
        store->preset(credentialKey, saved);
    store->setAvailable(available);
    store->setAnswer(MemoryCredentialStore::Answer(answer));
    ManualClock clock;
    LoopProbe probe;
    InputProbe input;
    // Both events are queued before DataSettings is constructed. If the constructor ran an event
    // loop, they would be delivered there and the counts checked after it would not be 0.
    probe.post();
    input.press();

    DataSettings settings(store, &clock);
    QSignalSpy loadedSpy(&settings, &DataSettings::passwordLoaded);
    QSignalSpy changed(&settings, &DataSettings::autoLoginPasswordChanged);
    QSignalSpy notice(&settings, &DataSettings::credentialStoreNotice);
    // No event loop ran inside the constructor.
    QCOMPARE(probe.arrivals, 0);
    QCOMPARE(input.presses, 0);

    // Stops one millisecond short of the limit, so the password must still be unknown and no
    // notice raised.
    clock.advance(DataSettings::STORE_TIMEOUT_MS - 1);
    settle();
    QCOMPARE(probe.arrivals, 1);
    QCOMPARE(probe.deepest, 0);
    QCOMPARE(input.presses, 1);
    QVERIFY(!settings.isPasswordLoaded());
    QCOMPARE(settings.autoLoginPassword(), QString());
    QCOMPARE(loadedSpy.count(), 0);
    QCOMPARE(notice.count(), 0);
    // Input still flows while the wait goes on.
    input.press();
    settle();
    QCOMPARE(input.presses, 2);

    // This last millisecond brings the clock to exactly STORE_TIMEOUT_MS. Rows that answer in time
    // skip it, so their answer arrives with the timer still running.
    if (answerAfterTimeout || answer == int(MemoryCredentialStore::Answer::Never))
        clock.advance(1);
    store->answerHeld();
    settle();

    QVERIFY(settings.isPasswordLoaded());
    QCOMPARE(loadedSpy.count(), 1);
    QCOMPARE(settings.autoLoginPassword(), expected);
    // The signal follows the value, not the loading. In the row answered after the time-out, the
    // time-out goes from empty to empty silently, and the late "saved pw" makes the one change.
    QCOMPARE(changed.count(), expected.isEmpty() ? 0 : 1);
    QCOMPARE(notice.count(), notices);
    if (notices)
        QCOMPARE(notice.first().first().toString(), DataSettings::RUN_ONLY_NOTICE);
    // No request or timer may outlast its outcome, whether that was an answer, a refusal or the
    // time-out.
    QVERIFY(!settings.hasPendingStoreRequests());
    QCOMPARE(clock.runningTimers(), 0);
}

// A password the user types while the store is still being read wins over
// whatever the read brings back later.
void TestDataSettings::newPasswordOvertakesPendingRead()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    store->preset(credentialKey, QStringLiteral("old"));
    store->setAnswer(MemoryCredentialStore::Answer::Held);
    ManualClock clock;
    DataSettings settings(store, &clock);
    QSignalSpy loadedSpy(&settings, &DataSettings::passwordLoaded);
    QSignalSpy changed(&settings, &DataSettings::autoLoginPasswordChanged);

    // Writing the value already there (the empty one, before the read is
    // in) changes nothing: it neither overwrites the saved password nor ends
    // the wait.
    settings.setAutoLoginPassword(QString());
    QVERIFY(!settings.isPasswordLoaded());
    // The one request held is the read from the constructor, so the empty value added no write.
    QCOMPARE(store->heldCount(), 1);

    // Takes effect within the call: the password counts as loaded and both signals are raised
    // before any event is processed.
    settings.setAutoLoginPassword(QStringLiteral("typed"));
    QVERIFY(settings.isPasswordLoaded());
    QCOMPARE(loadedSpy.count(), 1);
    QCOMPARE(changed.count(), 1);

    // The preset "old" could arrive now. It must change neither the value nor the signal counts,
    // and the store must end with "typed".
    store->answerHeld();
    settle();
    QCOMPARE(settings.autoLoginPassword(), QStringLiteral("typed"));
    QCOMPARE(store->value(credentialKey), QStringLiteral("typed"));
    QCOMPARE(loadedSpy.count(), 1);
    QCOMPARE(changed.count(), 1);
    // The read's time-out was stopped with it.
    QCOMPARE(clock.runningTimers(), 0);
}

// The wait for the store has timed out and the run has gone on with the
// clear value or none; a saved password that the store brings after all
// replaces it, unless the user has set one since. The user has already been
// told that the store is not available, and is not told again.
void TestDataSettings::answerAfterTheTimeout_data()
{
    QTest::addColumn<QString>("saved"); // null: nothing in the store
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("clear"); // null: no clear value in the settings
    QTest::addColumn<QString>("typed"); // null: the user sets nothing meanwhile
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("late"); // passwordLoadedLate raised
    QTest::addColumn<bool>("clearLeft");

    const QString saved = QStringLiteral("saved pw");
    const QString legacy = QStringLiteral("legacy pw");
    QTest::newRow("saved password replaces the empty one")
        << saved << true << QString() << QString() << saved << true << false;
    QTest::newRow("saved password replaces a clear one")
        << saved << true << legacy << QString() << saved << true << false;
    // The value stays the same, so no late signal is due. The store does hold the password,
    // though, so the clear copy can still leave the file.
    QTest::newRow("saved password equal to the clear one")
        << legacy << true << legacy << QString() << legacy << false << false;
    QTest::newRow("nothing saved")
        << QString() << true << QString() << QString() << QString() << false << false;
    // The store has no copy of the clear value, so the file keeps it; removing it would lose the
    // password.
    QTest::newRow("nothing saved, the clear value stays in use")
        << QString() << true << legacy << QString() << legacy << false << true;
    QTest::newRow("the empty text saved")
        << QStringLiteral("") << true << QString() << QString() << QString() << false << false;
    QTest::newRow("refused after the time-out")
        << saved << false << QString() << QString() << QString() << false << false;
    QTest::newRow("the user has set a password meanwhile")
        << saved << true << QString() << QStringLiteral("typed") << QStringLiteral("typed") << false
        << false;
}

void TestDataSettings::answerAfterTheTimeout()
{
    QFETCH(QString, saved);
    QFETCH(bool, available);
    QFETCH(QString, clear);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(bool, late);
    QFETCH(bool, clearLeft);

    if (!clear.isNull())
        writeClearPassword(clear);
    auto store = std::make_shared<MemoryCredentialStore>();
    // Testing for null rather than for empty lets a row save an empty text as a real entry.
    if (!saved.isNull())
        store->preset(credentialKey, saved);
    store->setAnswer(MemoryCredentialStore::Answer::Held);
    ManualClock clock;
    DataSettings settings(store, &clock);
    QSignalSpy loadedSpy(&settings, &DataSettings::passwordLoaded);
    QSignalSpy lateSpy(&settings, &DataSettings::passwordLoadedLate);
    QSignalSpy changed(&settings, &DataSettings::autoLoginPasswordChanged);
    QSignalSpy notice(&settings, &DataSettings::credentialStoreNotice);

    clock.advance(DataSettings::STORE_TIMEOUT_MS);
    settle();
    QVERIFY(settings.isPasswordLoaded());
    // After the time-out the run continues with the clear value if there is one, else with an
    // empty password.
    QCOMPARE(settings.autoLoginPassword(), clear.isNull() ? QString() : clear);
    QCOMPARE(notice.count(), 1);
    if (!typed.isNull())
        settings.setAutoLoginPassword(typed);
    // Signals raised so far, by the time-out or by the typed password, are set aside, so the
    // comparison below measures the effect of the late answer alone.
    const int changesBefore = changed.count();

    // Switched before the held requests are released, because the store's availability at that
    // moment decides between an answer and a refusal.
    store->setAvailable(available);
    store->answerHeld();
    settle();
    QCOMPARE(settings.autoLoginPassword(), expected);
    QCOMPARE(lateSpy.count(), late ? 1 : 0);
    QCOMPARE(changed.count(), changesBefore + (late ? 1 : 0));
    // passwordLoaded marks the end of the wait and comes once. A password that arrives afterwards
    // is announced by passwordLoadedLate instead.
    QCOMPARE(loadedSpy.count(), 1);
    QCOMPARE(notice.count(), 1);
    QCOMPARE(hasClearPassword(), clearLeft);
    QVERIFY(!settings.hasPendingStoreRequests());
    QCOMPARE(clock.runningTimers(), 0);
}

// The clear value of an earlier version is read at once, but leaves the
// settings file only when the store has confirmed its copy.
void TestDataSettings::clearValueLeavesOnlyOnceStored_data()
{
    QTest::addColumn<QString>("write"); // "ok", "refused", "silent"
    QTest::addColumn<bool>("clearLeaves");

    QTest::newRow("store takes it") << QStringLiteral("ok") << true;
    QTest::newRow("store refuses the write") << QStringLiteral("refused") << false;
    QTest::newRow("store never answers the write") << QStringLiteral("silent") << false;
}

// Holding the store's answers makes the gap between asking for the copy and having it confirmed
// visible. During that gap the password must still be in the file, or a failed write would lose
// it.
void TestDataSettings::clearValueLeavesOnlyOnceStored()
{
    QFETCH(QString, write);
    QFETCH(bool, clearLeaves);

    writeClearPassword(QStringLiteral("legacy pw"));
    auto store = std::make_shared<MemoryCredentialStore>();
    store->setAnswer(MemoryCredentialStore::Answer::Held);
    ManualClock clock;
    {
        DataSettings settings(store, &clock);
        QSignalSpy notice(&settings, &DataSettings::credentialStoreNotice);
        store->answerHeld(); // the read: nothing in the store
        settle();
        QCOMPARE(settings.autoLoginPassword(), QStringLiteral("legacy pw"));
        QCOMPARE(store->heldCount(), 1); // the copy into the store
        QVERIFY(hasClearPassword());
        // A held write has not reached the store yet, so at this point the file has the sole
        // lasting copy.
        QVERIFY(!store->contains(credentialKey));

        if (write == QLatin1String("refused"))
            store->setAvailable(false);
        // The clock has not moved since the copy was requested, so advancing by the full limit
        // makes that write time out.
        if (write == QLatin1String("silent"))
            clock.advance(DataSettings::STORE_TIMEOUT_MS);
        else
            store->answerHeld();
        settle();
        QCOMPARE(hasClearPassword(), !clearLeaves);
        QCOMPARE(store->contains(credentialKey), clearLeaves);
        QCOMPARE(notice.count(), clearLeaves ? 0 : 1);
        QCOMPARE(settings.autoLoginPassword(), QStringLiteral("legacy pw"));
    }
    // Whatever happened, the next start still finds the password.
    store->setAvailable(true);
    // In the refused and silent rows this start repeats the whole move: the read finds nothing,
    // the clear value is used and copied, and this time the answer lets it leave the file. In the
    // first row the password comes from the store.
    store->setAnswer(MemoryCredentialStore::Answer::Soon);
    auto restarted = loaded(store);
    QVERIFY(restarted);
    QCOMPARE(restarted->autoLoginPassword(), QStringLiteral("legacy pw"));
    settle();
    QVERIFY(!hasClearPassword());
}

// Every failure is in the log; the user is told once per run.
void TestDataSettings::noticeRaisedOncePerRun()
{
    writeClearPassword(QStringLiteral("legacy pw"));
    auto store = std::make_shared<MemoryCredentialStore>();
    store->setAvailable(false);
    DataSettings settings(store);
    QSignalSpy notice(&settings, &DataSettings::credentialStoreNotice);
    settle();
    QCOMPARE(notice.count(), 1);
    // Two more failures follow that of the read: three in all, each with a log record, but one
    // notice.
    settings.setAutoLoginPassword(QStringLiteral("first secret"));
    settings.setAutoLoginPassword(QStringLiteral("second secret"));
    settle();
    QCOMPARE(notice.count(), 1);
    QCOMPARE(settings.autoLoginPassword(), QStringLiteral("second secret"));

    const QStringList records = drainLog();
    QCOMPARE(records.filter(QStringLiteral("could not be read")).size(), 1);
    QCOMPARE(records.filter(QStringLiteral("could not be saved")).size(), 2);
    // Both passwords set above contain the word "secret", so a single search covers them.
    for (const QString &record : records)
        QVERIFY2(!record.contains(QLatin1String("secret")) && !record.contains("legacy pw"),
            qPrintable(record));
}

// The end of the run waits for this signal: it comes once the last write
// out has its answer or has timed out, not before.
void TestDataSettings::writesSettled_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered") << true;
    QTest::newRow("timed out") << false;
}

void TestDataSettings::writesSettled()
{
    QFETCH(bool, answered);
    auto store = std::make_shared<MemoryCredentialStore>();
    store->setAnswer(MemoryCredentialStore::Answer::Held);
    ManualClock clock;
    DataSettings settings(store, &clock);
    QSignalSpy settled(&settings, &DataSettings::writesSettled);
    store->answerHeld(); // the read
    settle();
    QVERIFY(settings.isPasswordLoaded());
    // The read alone does not count as a write, so its answer neither leaves writes pending nor
    // raises the signal.
    QVERIFY(!settings.hasPendingWrites());
    QCOMPARE(settled.count(), 0);

    settings.setAutoLoginPassword(QStringLiteral("first"));
    // Spaces the two deadlines: with a limit of T, the first write expires at T and the second at
    // T + 1000. Advancing by T - 1000 below brings the clock to T, where just the first has run
    // out; another 1000 ends the second.
    clock.advance(1000);
    settings.setAutoLoginPassword(QStringLiteral("second"));
    QVERIFY(settings.hasPendingWrites());
    if (answered) {
        store->answerHeld();
        settle();
    } else {
        clock.advance(DataSettings::STORE_TIMEOUT_MS - 1000);
        QVERIFY(settings.hasPendingWrites()); // the second is still in time
        QCOMPARE(settled.count(), 0);
        clock.advance(1000);
    }
    QVERIFY(!settings.hasPendingWrites());
    // Two writes, one signal: it marks the moment none is left, not the end of each.
    QCOMPARE(settled.count(), 1);
    // Writes that timed out were never released by the store, so it still has no value.
    QCOMPARE(store->value(credentialKey), answered ? QStringLiteral("second") : QString());
}

// Against the Secret Service that the test command starts for the suite.
void TestDataSettings::secretServiceIntegration()
{
    // Without a session bus the test fails instead of being skipped, so a wrongly started suite
    // does not pass unnoticed.
    QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"),
        "no session bus: run the suite with scripts/test.sh");
    QVERIFY(deleteKeychainEntry());

    const QString password = QStringLiteral("Keyring pw ü 1");
    {
        LoopProbe probe;
        probe.post();
        DataSettings settings;
        // The keyring is asked in the background: no loop ran meanwhile.
        QCOMPARE(probe.arrivals, 0);
        QVERIFY(!settings.isPasswordLoaded());
        // This macro polls by processing events directly and does not execute a QEventLoop, which
        // is why the depth compared next can still be 0.
        QTRY_VERIFY_WITH_TIMEOUT(settings.isPasswordLoaded(), 20000);
        QCOMPARE(probe.deepest, 0);
        QCOMPARE(settings.autoLoginPassword(), QString());
        settings.setAutoLoginPassword(password);
        // The write must be finished before the object is destroyed, since the next block expects
        // to read it back from the keyring.
        QTRY_VERIFY_WITH_TIMEOUT(!settings.hasPendingStoreRequests(), 20000);
    }
    QVERIFY(!hasClearPassword());
    QVERIFY(!settingsFileBytes().contains(password.toUtf8()));
    for (const QString &record : drainLog())
        QVERIFY2(!record.contains(QLatin1String("could not")), qPrintable(record));
    {
        DataSettings restarted;
        QTRY_VERIFY_WITH_TIMEOUT(restarted.isPasswordLoaded(), 20000);
        QCOMPARE(restarted.autoLoginPassword(), password);
    }

    // A clear value of an earlier version moves into the keyring.
    QVERIFY(deleteKeychainEntry());
    writeClearPassword(QStringLiteral("old clear pw"));
    {
        DataSettings migrated;
        QTRY_VERIFY_WITH_TIMEOUT(migrated.isPasswordLoaded(), 20000);
        QCOMPARE(migrated.autoLoginPassword(), QStringLiteral("old clear pw"));
        QTRY_VERIFY_WITH_TIMEOUT(!migrated.hasPendingStoreRequests(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!hasClearPassword(), 5000);
    }
    // Reads the keyring without DataSettings in between, using the product name that
    // deleteKeychainEntry() also uses, to show that the migrated password really is stored there.
    KeychainCredentialStore keyring(g_productName);
    QObject context;
    CredentialStore::Reply reply;
    bool answered = false;
    // The callback writes to local variables by reference; they are still alive while the wait
    // below processes events. The check right after the call shows that the answer does not arrive
    // inside read() itself.
    keyring.read(credentialKey, &context, [&](const CredentialStore::Reply &r) {
        reply = r;
        answered = true;
    });
    QVERIFY(!answered);
    QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
    QCOMPARE(reply.result, CredentialStore::Result::Ok);
    QCOMPARE(reply.value, QStringLiteral("old clear pw"));

    // Leaves the keyring without the test's entry. A failed check returns earlier and skips this,
    // which is why the test also deletes the entry at its start.
    QVERIFY(deleteKeychainEntry());
}

// Runs the tests under a QCoreApplication, which is enough to deliver posted events and needs no
// display.
QTEST_GUILESS_MAIN(TestDataSettings)
#include "tst_datasettings.moc"
