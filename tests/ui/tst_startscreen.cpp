#include "ui/appobjects.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// The first screen (the device browser over the empty page) loads only what
// it shows: the modules that later screens need are loaded when those are
// first opened.
class TestStartScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void modulesWaitForTheirFirstScreen_data();
    void modulesWaitForTheirFirstScreen();

private:
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<AppObjects> app;
    QQuickWindow *window = nullptr;
};

namespace {

// Whether a QML module's plugin is mapped into this process.
bool moduleLoaded(const QString &folder)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLatin1(maps.readAll()).contains(QStringLiteral("/qml/") + folder + '/');
}

} // namespace

void TestStartScreen::init()
{
    engine = std::make_unique<QQmlApplicationEngine>();
    app = std::make_unique<AppObjects>(engine->rootContext());
    engine->load(QUrl(QStringLiteral("qrc:/MainWindow.qml")));
    QVERIFY(!engine->rootObjects().isEmpty());
    window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestStartScreen::cleanup()
{
    engine.reset();
    app.reset();
    window = nullptr;
}

void TestStartScreen::modulesWaitForTheirFirstScreen_data()
{
    QTest::addColumn<QString>("module");
    QTest::newRow("graphical effects (equaliser panels)") << "QtGraphicalEffects";
    QTest::newRow("dialogs (debug page)") << "QtQuick/Dialogs";
}

void TestStartScreen::modulesWaitForTheirFirstScreen()
{
    QFETCH(QString, module);
    QVERIFY2(moduleLoaded(QStringLiteral("QtQuick.2")), "the module list is not readable");
    QVERIFY2(!moduleLoaded(module), "loaded for the first screen");
}

QTEST_MAIN(TestStartScreen)

#include "tst_startscreen.moc"
