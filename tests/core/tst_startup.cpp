#include "core/globals.h"
#include "core/processactivity.h"
#include "session/udpmachinelist.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QtTest>

// The start-up rendezvous: whichever of start-up and the main window finishes
// second starts discovery, exactly once, and opens the protocol for commands.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init() { f_qml_loaded = false; }
    void cleanup() { f_qml_loaded = false; }

    void rendezvous_data();
    void rendezvous();
    void mainWindowCompletesTheRendezvous();
    void processActivityOnLinux();
};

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

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
