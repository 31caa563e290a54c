#include "core/datasettings.h"
#include "core/globals.h"
#include "core/memorycredentialstore.h"
#include "core/processactivity.h"
#include "session/udpmachinelist.h"
#include "support/manualclock.h"
#include "ui/appobjects.h"
#include "ui/screenwalk.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QtTest>

// The start-up rendezvous: whichever of start-up and the main window finishes
// second starts discovery, exactly once, and opens the protocol for commands.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { f_qml_loaded = false; }

    void rendezvous_data();
    void rendezvous();
    void mainWindowCompletesTheRendezvous();
    void processActivityOnLinux();
    void testLoginsWaitForTheSavedPassword_data();
    void testLoginsWaitForTheSavedPassword();
    void credentialStoreNoticeShownOnce();
    void latePasswordLeavesTheSelectedUnitAlone();

private:
    QTemporaryDir m_configDir;
};

namespace {

const QString kCredentialKey = QStringLiteral("PLV/AUTOLOGINPASSWORD");

QSettings rawSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, g_companyName, g_productName);
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

void TestStartup::initTestCase()
{
    QVERIFY(m_configDir.isValid());
    // A settings file of this test's own, whatever else runs beside it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_configDir.path());
}

void TestStartup::init()
{
    f_qml_loaded = false;
    QSettings s = rawSettings();
    s.clear();
    s.sync();
}

void TestStartup::rendezvous_data()
{
    // Events: 'w' the main window calls onCompletedQml, 'm' start-up passes
    // the load of the main window.
    QTest::addColumn<QString>("events");
    QTest::addColumn<QVector<int>>("startsAfterEach");

    QTest::newRow("window first (usual run)") << "wm" << QVector<int> { 0, 1 };
    QTest::newRow("start-up first") << "mw" << QVector<int> { 0, 1 };
    QTest::newRow("window calls twice, then start-up") << "wwm" << QVector<int> { 0, 0, 1 };
    QTest::newRow("window calls again after the rendezvous") << "wmw" << QVector<int> { 0, 1, 1 };
    QTest::newRow("start-up first, window twice") << "mww" << QVector<int> { 0, 1, 1 };
    QTest::newRow("window never calls") << "m" << QVector<int> { 0 };
    QTest::newRow("start-up never completes") << "ww" << QVector<int> { 0, 0 };
}

void TestStartup::rendezvous()
{
    QFETCH(QString, events);
    QFETCH(QVector<int>, startsAfterEach);

    UdpMachineList list;
    QVERIFY(!list.m_f_window_completed);
    QVERIFY(!list.m_f_main_completed);
    for (int i = 0; i < events.size(); ++i) {
        if (events.at(i) == QLatin1Char('w'))
            list.onCompletedQml();
        else
            list.onCompletedMain();
        QCOMPARE(list.discoveryStartCount(), startsAfterEach.at(i));
        // Commands are accepted exactly from the moment discovery starts.
        QCOMPARE(f_qml_loaded, startsAfterEach.at(i) == 1);
        QCOMPARE(list.isDiscoveryRunning(), startsAfterEach.at(i) == 1);
    }
    QCOMPARE(list.m_f_window_completed, events.contains(QLatin1Char('w')));
    QCOMPARE(list.m_f_main_completed, events.contains(QLatin1Char('m')));
}

// The real main window reports its completion through the rendezvous while
// it loads, once.
void TestStartup::mainWindowCompletesTheRendezvous()
{
    UdpMachineList udpkz;
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("udpkz"), &udpkz);
    engine.rootContext()->setContextProperty(QStringLiteral("isEnabledSplash"), false);
    engine.load(QUrl(QStringLiteral("qrc:/MainWindow.qml")));
    QCOMPARE(engine.rootObjects().size(), 1);

    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QVERIFY(window);
    QCOMPARE(window->title(), QStringLiteral("PALVERO"));
    QCOMPARE(window->size(), QSize(1024, 748));
    QCOMPARE(window->color(), QColor(Qt::black));
    QVERIFY(window->isVisible());

    QVERIFY(udpkz.m_f_window_completed);
    QCOMPARE(udpkz.discoveryStartCount(), 0);
    QVERIFY(!f_qml_loaded);

    udpkz.onCompletedMain();
    QCOMPARE(udpkz.discoveryStartCount(), 1);
    QVERIFY(f_qml_loaded);
}

namespace {
QStringList g_messages;
void collect(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    g_messages.append(msg);
}
} // namespace

// This system does not throttle idle processes: the activity begins nothing,
// says so once, and still hands out a token to hold.
void TestStartup::processActivityOnLinux()
{
    QLoggingCategory::setFilterRules(QStringLiteral("palvero.*.debug=true"));
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    std::unique_ptr<ProcessActivity> activity = ProcessActivity::create();
    std::unique_ptr<ProcessActivityToken> token
        = activity ? activity->begin(ProcessActivity::POLLING_REASON) : nullptr;
    qInstallMessageHandler(previous);

    QVERIFY(token);
    QCOMPARE(ProcessActivity::POLLING_REASON, QStringLiteral("Polling network devices"));
    QCOMPARE(g_messages.size(), 1);
    QVERIFY(g_messages.first().contains(QLatin1String("Polling network devices")));
}

// The screens test-log-in every unit they are told of with the saved
// password (as the device browser does). Units found while the credential
// store has not answered wait, so none is tried with a password that is not
// yet known; once the answer (or the time-out) is in, all go ahead with it.
void TestStartup::testLoginsWaitForTheSavedPassword_data()
{
    QTest::addColumn<int>("answer"); // MemoryCredentialStore::Answer
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("saved"); // null: nothing in the store
    QTest::addColumn<QString>("clear"); // null: no clear value in the settings
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("notices");

    const int held = int(MemoryCredentialStore::Answer::Held);
    const int never = int(MemoryCredentialStore::Answer::Never);
    QTest::newRow("saved password, answered late") << held << true << QStringLiteral("saved pw")
                                                   << QString() << QStringLiteral("saved pw") << 0;
    QTest::newRow("nothing saved") << held << true << QString() << QString() << QString() << 0;
    QTest::newRow("clear value of an earlier version")
        << held << true << QString() << QStringLiteral("old pw") << QStringLiteral("old pw") << 0;
    QTest::newRow("store refuses")
        << held << false << QStringLiteral("saved pw") << QString() << QString() << 1;
    QTest::newRow("store never answers")
        << never << true << QStringLiteral("saved pw") << QString() << QString() << 1;
}

void TestStartup::testLoginsWaitForTheSavedPassword()
{
    QFETCH(int, answer);
    QFETCH(bool, available);
    QFETCH(QString, saved);
    QFETCH(QString, clear);
    QFETCH(QString, expected);
    QFETCH(int, notices);

    if (!clear.isNull()) {
        QSettings s = rawSettings();
        s.setValue(kCredentialKey, clear);
        s.sync();
    }
    auto store = std::make_shared<MemoryCredentialStore>();
    if (!saved.isNull())
        store->preset(kCredentialKey, saved);
    store->setAvailable(available);
    store->setAnswer(MemoryCredentialStore::Answer(answer));
    ManualClock clock;

    DataSettings settings(store, &clock);
    QSignalSpy notice(&settings, &DataSettings::credentialStoreNotice);
    UdpMachineList list;
    list.waitForPassword(settings);

    struct Handed {
        QString address;
        QString password;
        bool loaded;
    };
    QList<Handed> handed;
    QStringList actions;
    connect(&list, &UdpMachineList::toUiNode, this, [&](const QString &text) {
        const QJsonObject record = QJsonDocument::fromJson(text.toUtf8()).object();
        const QString action = record.value(QLatin1String("action")).toString();
        actions.append(action);
        if (action != QLatin1String("ulv_add"))
            return;
        const QString address = record.value(QLatin1String("m_ipaddr")).toString();
        handed.append({ address, settings.autoLoginPassword(), settings.isPasswordLoaded() });
        list.testLoginDevice(address, settings.autoLoginPassword());
    });

    // The menu's DEMO MODE while the store is still being asked.
    list.addTestTarget();
    clock.advance(DataSettings::STORE_TIMEOUT_MS - 1);
    settle();
    QCOMPARE(list.nodes().size(), 7);
    QVERIFY(list.isHoldingRecords());
    QVERIFY(actions.isEmpty());
    for (UdpMachineNode *node : list.nodes())
        QCOMPARE(node->m_device_phase, 0);

    if (answer == int(MemoryCredentialStore::Answer::Never))
        clock.advance(1);
    store->answerHeld();
    settle();

    QVERIFY(settings.isPasswordLoaded());
    QVERIFY(!list.isHoldingRecords());
    QCOMPARE(handed.size(), 7);
    for (const Handed &h : handed) {
        QVERIFY2(h.loaded, qPrintable(h.address));
        QCOMPARE(h.password, expected);
    }
    int running = 0;
    for (UdpMachineNode *node : list.nodes()) {
        QVERIFY(node->m_device_phase == 1 || node->m_device_phase == 2);
        QCOMPARE(node->m_passwd, expected);
        running += node->m_device_phase == 2 ? 1 : 0;
    }
    QCOMPARE(running, 1);
    QCOMPARE(notice.count(), notices);

    // From now on records go out as they come.
    const int before = actions.size();
    list.deleteSelectedOneFromDeviceList();
    QCOMPARE(actions.size(), before + 1);
    QCOMPARE(actions.last(), QStringLiteral("ulv_remove"));
}

// The main window shows the credential store's notice in its message box,
// once, however many requests fail after it.
void TestStartup::credentialStoreNoticeShownOnce()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    store->setAvailable(false);
    // The screens go first, before the objects they show.
    DataSettings settings(store);
    std::unique_ptr<AppObjects> objects;
    QQmlApplicationEngine engine;
    objects = std::make_unique<AppObjects>(engine.rootContext());
    engine.rootContext()->setContextProperty(QStringLiteral("dataSettings"), &settings);
    engine.load(QUrl(QStringLiteral("qrc:/MainWindow.qml")));
    QCOMPARE(engine.rootObjects().size(), 1);
    QObject *loader
        = engine.rootObjects().first()->findChild<QObject *>(QStringLiteral("messageScreenLoader"));
    QVERIFY(loader);
    QVERIFY(!loader->property("active").toBool());

    QTRY_VERIFY(loader->property("active").toBool());
    QCOMPARE(loader->property("m_text").toString(), DataSettings::RUN_ONLY_NOTICE);

    // The user closes it; the failed saves that follow do not bring it back.
    loader->setProperty("active", false);
    settings.setAutoLoginPassword(QStringLiteral("typed"));
    settings.setAutoLoginPassword(QStringLiteral("typed again"));
    settle();
    QVERIFY(!loader->property("active").toBool());
    QCOMPARE(settings.autoLoginPassword(), QStringLiteral("typed again"));
}

// The credential store brings the saved password after its wait has timed
// out, while the user works on a unit logged in with the empty password: the
// other units are tested again with it; the selected unit's session runs
// with the password the user gave, and nothing on screen changes for it.
void TestStartup::latePasswordLeavesTheSelectedUnitAlone()
{
    auto store = std::make_shared<MemoryCredentialStore>();
    store->preset(kCredentialKey, QStringLiteral("saved pw"));
    store->setAnswer(MemoryCredentialStore::Answer::Held);
    ManualClock clock;
    DataSettings settings(store, &clock);
    // The screens go first, before the objects they show.
    std::unique_ptr<AppObjects> objects;
    QQmlApplicationEngine engine;
    objects = std::make_unique<AppObjects>(engine.rootContext());
    engine.rootContext()->setContextProperty(QStringLiteral("dataSettings"), &settings);
    UdpMachineList &list = *objects->udpkz;
    list.waitForPassword(settings);
    QQuickWindow *window = ScreenWalk::showMainWindow(engine);
    QVERIFY(window);
    const ScreenWalk walk(window);
    QObject *view = walk.find("udpListView");
    QObject *message = walk.find("messageScreenLoader");
    QObject *prompt = walk.find("manualLoginScreenLoader");
    QVERIFY(view && message && prompt);

    // The codes of the listed entries' ulv_message records, by address.
    QHash<QString, QStringList> messages;
    connect(&list, &UdpMachineList::toUiNode, this, [&](const QString &text) {
        const QJsonObject r = QJsonDocument::fromJson(text.toUtf8()).object();
        if (r.value(QLatin1String("action")).toString() == QLatin1String("ulv_message")
            && !r.value(QLatin1String("m_f_selected_one")).toBool())
            messages[r.value(QLatin1String("m_ipaddr")).toString()].append(
                r.value(QLatin1String("message")).toString());
    });

    clock.advance(DataSettings::STORE_TIMEOUT_MS);
    QVERIFY(settings.isPasswordLoaded());
    QTRY_VERIFY(message->property("active").toBool());
    message->setProperty("active", false);
    list.addTestTarget();
    QTRY_VERIFY_WITH_TIMEOUT(walk.entriesIdle(), 60000);
    const QString selected = QStringLiteral("127.0.0.1");
    QVERIFY(walk.login(selected));
    QCOMPARE(list.selectedOne().m_device_phase, 4);

    messages.clear();
    store->answerHeld();
    QTRY_COMPARE(settings.autoLoginPassword(), QStringLiteral("saved pw"));
    // The demo units refuse any password but the empty one.
    QStringList others;
    for (int n = 2; n <= 7; ++n)
        others.append(QStringLiteral("127.0.0.%1").arg(n));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString &address : others)
                if (!messages.value(address).contains(
                        QLatin1String("KZNOTICE_CB_TCPINITLOGINFAILED")))
                    return false;
            return walk.entriesIdle();
        }(),
        60000);
    settle();

    QVERIFY2(messages.value(selected).isEmpty(),
        qPrintable(messages.value(selected).join(QLatin1Char(' '))));
    QCOMPARE(list.getNodeFromIP(selected)->m_device_phase, 0);
    QCOMPARE(list.selectedOne().m_device_phase, 4);
    QCOMPARE(view->property("m_selectedIpaddr").toString(), selected);
    QVERIFY(walk.find("mu")->property("visible").toBool());
    QVERIFY(!prompt->property("active").toBool());
    QVERIFY(!message->property("active").toBool());
    for (const QVariant &v : walk.entries()) {
        QObject *row = v.value<QObject *>();
        const bool isSelected = row->property("m_ipaddr").toString() == selected;
        QCOMPARE(row->property("m_f_selected").toBool(), isSelected);
        QCOMPARE(row->property("m_f_passwd_valid").toBool(), isSelected);
        QCOMPARE(row->property("m_passwd").toString(),
            isSelected ? QString() : QStringLiteral("saved pw"));
    }
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
