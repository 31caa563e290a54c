#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QUrl>

#include "core/version.h"

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    Version ver;
    engine.rootContext()->setContextProperty(QStringLiteral("ver"), &ver);
    engine.rootContext()->setContextProperty(QStringLiteral("isAndroid"), false);
    engine.rootContext()->setContextProperty(QStringLiteral("isIos"), false);
    engine.rootContext()->setContextProperty(QStringLiteral("isWindows"), false);
    engine.rootContext()->setContextProperty(QStringLiteral("isMac"), true);
    engine.rootContext()->setContextProperty(QStringLiteral("isEnabledSplash"), false);
    engine.load(QUrl(QStringLiteral("qrc:/MainWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return -1;
    return app.exec();
}
