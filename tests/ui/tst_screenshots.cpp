#include "ui/appobjects.h"
#include "ui/screenwalk.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include <memory>

// The main window on the suite's real X server, photographed from the
// server: the device browser with the demo units, and a demo unit logged in.
// The pictures are kept beside the test program in "screenshots".
class TestScreenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void browserAndLoggedInUnit();
    void everyScreenOfEveryModel();

private:
    QImage shoot(const QString &name);
    QObject *find(const char *objectName) const;

    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<AppObjects> app;
    QQuickWindow *window = nullptr;
    std::unique_ptr<ScreenWalk> walk;
    QDir shots;
};

namespace {

int distinctColours(const QImage &image, const QRect &area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

bool hasLight(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) > 96)
                return true;
    return false;
}

} // namespace

void TestScreenshots::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    shots = QDir(QCoreApplication::applicationDirPath());
    QVERIFY(shots.mkpath(QStringLiteral("screenshots")));
    QVERIFY(shots.cd(QStringLiteral("screenshots")));

    engine = std::make_unique<QQmlApplicationEngine>();
    app = std::make_unique<AppObjects>(engine->rootContext());
    window = ScreenWalk::showMainWindow(*engine);
    QVERIFY(window);
    QCOMPARE(window->size(), QSize(1024, 748));
    walk = std::make_unique<ScreenWalk>(window);
}

void TestScreenshots::cleanupTestCase()
{
    walk.reset();
    engine.reset();
    app.reset();
}

QObject *TestScreenshots::find(const char *objectName) const
{
    return walk->find(objectName);
}

QImage TestScreenshots::shoot(const QString &name)
{
    // Let the scene graph put the last change on the screen.
    QTest::qWait(300);
    QGuiApplication::sync();
    const QImage image = window->screen()->grabWindow(window->winId()).toImage();
    image.save(shots.filePath(name + QStringLiteral(".png")));
    return image;
}

void TestScreenshots::browserAndLoggedInUnit()
{
    QImage empty = shoot(QStringLiteral("browser_empty"));
    QCOMPARE(empty.size(), QSize(1024, 748));
    // The version label at the lower right of the expanded browser.
    QVERIFY2(hasLight(empty, QRect(800, 690, 204, 38)), "version label not on the screen");

    // The menu's last item adds the demo units.
    auto *menu = qobject_cast<QQuickItem *>(find("huMenuButton"));
    QVERIFY(menu);
    walk->click(menu);
    QObject *popup = find("hu")->property("m_menu").value<QObject *>();
    QTRY_VERIFY(popup->property("opened").toBool());
    QQuickItem *content = popup->property("contentItem").value<QQuickItem *>();
    auto *demo
        = qobject_cast<QQuickItem *>(ScreenWalk::findNamed(content, QStringLiteral("huMenuItem2")));
    QVERIFY(demo);
    shoot(QStringLiteral("browser_menu"));
    walk->click(demo);
    QTRY_VERIFY_WITH_TIMEOUT(walk->entriesIdle(), 60000);

    const QImage listed = shoot(QStringLiteral("browser_demo_units"));
    // Seven tiles down the left of the browser, in more than a few colours.
    QVERIFY(distinctColours(listed, QRect(5, 0, 385, 7 * 77)) > 8);
    for (int i = 0; i < 7; ++i)
        QVERIFY2(hasLight(listed, QRect(10, 77 * i + 20, 370, 50)), qPrintable(QString::number(i)));

    QObject *first = walk->entries().first().value<QObject *>();
    auto *area = qobject_cast<QQuickItem *>(
        ScreenWalk::findNamed(first, QStringLiteral("entryClickArea")));
    QVERIFY(area);
    walk->click(area);
    QObject *mu = find("mu");
    QTRY_VERIFY_WITH_TIMEOUT(mu->property("visible").toBool(), 60000);
    QObject *busy = find("workinkScreenLoader");
    QTRY_VERIFY_WITH_TIMEOUT(!busy->property("active").toBool(), 60000);
    QVERIFY(!app->system().getModelName().isEmpty());

    const QImage loggedIn = shoot(QStringLiteral("demo_unit_logged_in"));
    // The top bar's green edge, the unit name and the model in it.
    const QColor edge = loggedIn.pixelColor(600, 69);
    QVERIFY2(edge.green() > edge.red() && edge.green() > 40, qPrintable(edge.name()));
    QVERIFY2(hasLight(loggedIn, QRect(196, 37, 300, 28)), "unit name not shown");
    QVERIFY2(hasLight(loggedIn, QRect(895, 37, 121, 28)), "model not shown");
    // Its tabs.
    QVERIFY2(hasLight(loggedIn, QRect(110, 0, 600, 27)), "tabs not shown");
    QVERIFY(distinctColours(loggedIn, loggedIn.rect()) > 16);
}

// A picture of every screen of every model, named after the model and the
// screen, for the eye: the layout check judges them.
void TestScreenshots::everyScreenOfEveryModel()
{
    const auto fileName = [](QString screen) {
        return screen.replace(QLatin1Char(' '), QLatin1Char('_'))
            .replace(QLatin1Char('-'), QString());
    };
    ScreenWalk::Visit shootBrowser
        = [&](const QString &screen) { shoot(QStringLiteral("browser_") + fileName(screen)); };
    walk->walkBrowser(shootBrowser);
    for (const ScreenWalk::Model &m : ScreenWalk::models()) {
        QVERIFY2(walk->login(QLatin1String(m.ipaddr)), m.name);
        const QString model = QString::fromLatin1(m.name).remove(QLatin1Char('-'));
        walk->walkUnit([&](const QString &screen) {
            const QImage image = shoot(model + QLatin1Char('_') + fileName(screen));
            QVERIFY(distinctColours(image, image.rect()) > 4);
        });
    }
}

int main(int argc, char *argv[])
{
    // A real X server, as the user's desktop.
    const QByteArray display = qgetenv("PALVERO_TEST_DISPLAY");
    if (display.isEmpty()) {
        qCritical("no X server: run the suite with scripts/test.sh");
        return 1;
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The software scene graph: the suite also runs windows with GL on this
    // server, and this test reads back only what the server shows.
    qputenv("QT_QUICK_BACKEND", "software");
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication application(argc, argv);
    QGuiApplication::setFont(QFont(QStringLiteral("Liberation Sans")));
    TestScreenshots test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenshots.moc"
