#include "core/datasettings.h"
#include "core/framepacer.h"
#include "core/globals.h"
#include "core/logging.h"
#include "core/processactivity.h"
#include "core/rwlog.h"
#include "core/version.h"
#include "session/udpmachinelist.h"
#include "unit/exportedfilelist.h"

#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTranslator>
#include <QUrl>

#include <memory>

namespace {

// Held for the whole run; the activity is never ended explicitly.
std::unique_ptr<ProcessActivityToken> g_activityToken;

} // namespace

int main(int argc, char *argv[])
{
    g_activityToken = ProcessActivity::create()->begin(ProcessActivity::POLLING_REASON);

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication app(argc, argv);
    // The screens are drawn for a sans font of these proportions.
    app.setFont(QFont(QStringLiteral("Liberation Sans")));

    // Ended before the objects below: the screens' bindings read them until
    // the screens are gone.
    auto engine = std::make_unique<QQmlApplicationEngine>();
    // The screens have no "+" selector folders, so the engine's file
    // selector would only look for them again at every document and image
    // URL a page resolves.
    engine->setUrlInterceptor(nullptr);
    rootContext = engine->rootContext();

    QTranslator translator;
    const bool translated = translator.load(
        QLocale(), QStringLiteral("rw"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    qCDebug(lcCore) << "translation loaded:" << (translated ? "true" : "false");
    app.installTranslator(&translator);

    rootContext->setContextProperty(QStringLiteral("rwlog"), RWLog::getInstance());

    ExportedFileList exportedFile;
    g_exportedFile = &exportedFile;
    rootContext->setContextProperty(QStringLiteral("exportedFile"), &exportedFile);

    DataSettings dataSettings;
    rootContext->setContextProperty(QStringLiteral("dataSettings"), &dataSettings);

    UdpMachineList udpkz;
    g_udpkz = &udpkz;
    rootContext->setContextProperty(QStringLiteral("udpkz"), &udpkz);
    // The window and discovery do not wait for the credential store; the
    // test logins do, so none is tried without the saved password. Should
    // the store answer only after that wait has timed out, the units are
    // tried again with its password.
    udpkz.waitForPassword(dataSettings);

    // The selected unit's hub and models: the same objects for the whole run.
    udpkz.publishSelectedOne(rootContext);

    Version ver;
    rootContext->setContextProperty(QStringLiteral("ver"), &ver);

    // This build lays out every screen as the desktop build does.
    rootContext->setContextProperty(QStringLiteral("isAndroid"), false);
    rootContext->setContextProperty(QStringLiteral("isIos"), false);
    rootContext->setContextProperty(QStringLiteral("isWindows"), false);
    rootContext->setContextProperty(QStringLiteral("isMac"), true);
    rootContext->setContextProperty(QStringLiteral("isEnabledSplash"), false);

    engine->load(QUrl(QStringLiteral("qrc:/MainWindow.qml")));
    if (engine->rootObjects().isEmpty())
        return -1;
    // No more frames than the screen shows, also where the swap does not
    // wait for it; owned by the window.
    if (auto *window = qobject_cast<QQuickWindow *>(engine->rootObjects().first()))
        new FramePacer(window);

    // The main window usually completes while it loads, so discovery
    // normally starts here.
    udpkz.onCompletedMain();

    // A password handed to the credential store just before the window
    // closed is not lost: the run ends once the store has answered it (or
    // the wait for it has timed out).
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [&app, &dataSettings]() {
        if (!dataSettings.hasPendingWrites())
            QCoreApplication::quit();
        else
            QObject::connect(&dataSettings, &DataSettings::writesSettled, &app,
                &QCoreApplication::quit, Qt::UniqueConnection);
    });

    const int code = app.exec();
    engine.reset();
    g_udpkz = nullptr;
    g_exportedFile = nullptr;
    rootContext = nullptr;
    return code;
}
