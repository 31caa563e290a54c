#include "ui/appobjects.h"

#include <QColor>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// The first screen (the device browser over the empty page) loads only what
// it shows: the modules that later screens need are loaded when those are
// first opened, and the browser's dimming is not blended over plain black.
class TestStartScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void modulesWaitForTheirFirstScreen_data();
    void modulesWaitForTheirFirstScreen();
    void browserDimsOnlyWhatLiesBeneath_data();
    void browserDimsOnlyWhatLiesBeneath();

private:
    QObject *find(const char *name) const
    {
        return window->findChild<QObject *>(QLatin1String(name));
    }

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

// Each process loads a module once, so every row starts from the state this
// process is in: a module another row opened stays loaded, and the rows are
// ordered so that none relies on another.
void TestStartScreen::modulesWaitForTheirFirstScreen_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("opens");
    QTest::newRow("graphical effects (equaliser panels)") << "QtGraphicalEffects" << QString();
    QTest::newRow("dialogs (debug page)") << "QtQuick/Dialogs" << QString();
    QTest::newRow("controls, opened by the browser's menu") << "QtQuick/Controls.2"
                                                            << "huMenuButton";
}

void TestStartScreen::modulesWaitForTheirFirstScreen()
{
    QFETCH(QString, module);
    QFETCH(QString, opens);
    QVERIFY2(moduleLoaded(QStringLiteral("QtQuick.2")), "the module list is not readable");
    QVERIFY2(!moduleLoaded(module), "loaded for the first screen");
    if (opens.isEmpty())
        return;
    auto *button = qobject_cast<QQuickItem *>(find(qPrintable(opens)));
    QVERIFY(button);
    QTest::mouseClick(window, Qt::LeftButton, {},
        button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    QObject *popup = find("hu")->property("m_menu").value<QObject *>();
    QVERIFY(popup);
    QTRY_VERIFY(popup->property("opened").toBool());
    QVERIFY(moduleLoaded(module));
}

void TestStartScreen::browserDimsOnlyWhatLiesBeneath_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("barShown");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("empty page, no top bar") << "" << false << true;
    QTest::newRow("empty page under the top bar") << "" << true << false;
    QTest::newRow("a page, no top bar") << "PRESET" << false << false;
}

void TestStartScreen::browserDimsOnlyWhatLiesBeneath()
{
    QFETCH(QString, page);
    QFETCH(bool, barShown);
    QFETCH(bool, opaque);
    QObject *ms = find("ms");
    QObject *mu = find("mu");
    QObject *hu = find("hu");
    QVERIFY(ms && mu && hu);
    if (!page.isEmpty())
        QMetaObject::invokeMethod(ms, "changePage", Q_ARG(QVariant, page));
    QMetaObject::invokeMethod(mu, "setVisible", Q_ARG(QVariant, barShown));
    const QColor colour = hu->property("color").value<QColor>();
    // The panel's dimming over black is black: drawn opaque it looks the same.
    QCOMPARE(colour.rgb() & 0xffffff, 0u);
    QCOMPARE(colour.alpha(), opaque ? 255 : 0xb2);
}

QTEST_MAIN(TestStartScreen)

#include "tst_startscreen.moc"
