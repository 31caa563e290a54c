#include "channels/inputzr4k.h"
#include "channels/mixzr4k.h"
#include "channels/outputzr4k.h"
#include "core/datasettings.h"
#include "core/globals.h"
#include "core/rwlog.h"
#include "core/udpmachinelist.h"
#include "core/version.h"
#include "unit/exportedfilelist.h"
#include "unit/extzr4k.h"
#include "unit/gpikz.h"
#include "unit/kzpresetlist.h"
#include "unit/systemzr4k.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

// Hands reply items to the models as the hub does when a unit reports them,
// and lets a test read what the log layer wrote to disk.
class UnitReports : public QObject {
    Q_OBJECT
public:
    explicit UnitReports(SystemZR4K *system, QObject *parent = nullptr)
        : QObject(parent)
        , m_system(system)
    {
    }

    // A unit-wide item such as "DEVICE/NAME:\"KZ-7P\"" or "DEVICE/SAMPLE:48.0".
    Q_INVOKABLE void report(const QString &item)
    {
        const int slash = item.indexOf(QLatin1Char('/'));
        if (slash < 0)
            return;
        const QString top = item.left(slash).toUpper();
        const QString rest = item.mid(slash + 1);
        if (top == QLatin1String("DEVICE"))
            m_system->receivedDataDevice(rest);
        else if (top == QLatin1String("NETWORK"))
            m_system->receivedDataNetwork(rest);
        else if (top == QLatin1String("LED"))
            m_system->receivedDataLed(rest);
    }

    // The analog channel counts the hub sets once the unit's designation is
    // known.
    Q_INVOKABLE void analogCounts(int inputs, int outputs)
    {
        m_system->setInanlg(inputs);
        m_system->setOutanlg(outputs);
    }

    // Adds one record to the application log.
    Q_INVOKABLE void log(const QString &record) { RWLog::getInstance()->enq(record); }

    // Names of the saved log files, oldest first.
    Q_INVOKABLE QStringList logFiles() const
    {
        return QDir(RWLog::logFolder()).entryList(QStringList { QStringLiteral("*_log.txt") },
            QDir::Files, QDir::Name);
    }
    Q_INVOKABLE QString readLogFile(const QString &name) const
    {
        QFile f(QDir(RWLog::logFolder()).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }

private:
    SystemZR4K *m_system;
};

// Publishes the application's objects under the names start-up gives them,
// before any test document loads.
class Setup : public QObject {
    Q_OBJECT
public:
    Setup() = default;

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QQmlContext *context = engine->rootContext();
        rootContext = context;

        context->setContextProperty(QStringLiteral("rwlog"), RWLog::getInstance());
        exportedFile = std::make_unique<ExportedFileList>();
        g_exportedFile = exportedFile.get();
        context->setContextProperty(QStringLiteral("exportedFile"), exportedFile.get());
        dataSettings = std::make_unique<DataSettings>();
        context->setContextProperty(QStringLiteral("dataSettings"), dataSettings.get());
        udpkz = std::make_unique<UdpMachineList>();
        g_udpkz = udpkz.get();
        context->setContextProperty(QStringLiteral("udpkz"), udpkz.get());

        // The selected unit's models.
        context->setContextProperty(QStringLiteral("inputZR4K"), &input);
        context->setContextProperty(QStringLiteral("mixZR4K"), &mix);
        context->setContextProperty(QStringLiteral("outputZR4K"), &output);
        context->setContextProperty(QStringLiteral("systemZR4K"), &system);
        context->setContextProperty(QStringLiteral("gpikz"), &gpi);
        context->setContextProperty(QStringLiteral("presetkz"), &presets);
        context->setContextProperty(QStringLiteral("extZR4K"), &ext);

        context->setContextProperty(QStringLiteral("ver"), &ver);
        context->setContextProperty(QStringLiteral("isAndroid"), false);
        context->setContextProperty(QStringLiteral("isIos"), false);
        context->setContextProperty(QStringLiteral("isWindows"), false);
        context->setContextProperty(QStringLiteral("isMac"), true);
        context->setContextProperty(QStringLiteral("isEnabledSplash"), false);

        reports = std::make_unique<UnitReports>(&system);
        context->setContextProperty(QStringLiteral("unitReports"), reports.get());
    }

    void cleanupTestCase()
    {
        g_udpkz = nullptr;
        g_exportedFile = nullptr;
        rootContext = nullptr;
    }

private:
    InputZR4K input;
    MixZR4K mix;
    OutputZR4K output;
    SystemZR4K system;
    GpiKZ gpi;
    KzPresetList presets;
    ExtZR4K ext;
    Version ver;
    std::unique_ptr<ExportedFileList> exportedFile;
    std::unique_ptr<DataSettings> dataSettings;
    std::unique_ptr<UdpMachineList> udpkz;
    std::unique_ptr<UnitReports> reports;
};

QUICK_TEST_MAIN_WITH_SETUP(palvero_qml, Setup)

#include "quicktest_main.moc"
