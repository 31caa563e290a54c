#include "core/communication.h"
#include "core/datasettings.h"
#include "core/globals.h"
#include "core/rwlog.h"
#include "core/udpmachinelist.h"
#include "core/version.h"
#include "unit/exportedfilelist.h"
#include "unit/systemzr4k.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

// What a test needs beyond the published objects: unit reports handed to the
// selected unit's models as the hub hands them once a session has wired it,
// the analog counts the hub sets when it learns a unit's designation, and the
// log files on disk.
class TestSupport : public QObject {
    Q_OBJECT
public:
    explicit TestSupport(SystemZR4K *system, QObject *parent = nullptr)
        : QObject(parent)
        , m_system(system)
    {
    }

    // A unit-wide item such as "DEVICE/NAME:\"KZ-7P\"" or "DEVICE/SAMPLE:48000".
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

    Q_INVOKABLE void analogCounts(int inputs, int outputs)
    {
        m_system->setInanlg(inputs);
        m_system->setOutanlg(outputs);
    }

    // The locale the screens take as the system's.
    Q_INVOKABLE void setLocale(const QString &name) { QLocale::setDefault(QLocale(name)); }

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

// Publishes the application's objects under the names and in the order
// start-up gives them, before any test document loads.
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

        Communication &comm = udpkz->selectedOne().m_comm;
        context->setContextProperty(QStringLiteral("inputZR4K"), &comm.inputZR4K);
        context->setContextProperty(QStringLiteral("mixZR4K"), &comm.mixZR4K);
        context->setContextProperty(QStringLiteral("outputZR4K"), &comm.outputZR4K);
        context->setContextProperty(QStringLiteral("systemZR4K"), &comm.systemZR4K);
        context->setContextProperty(QStringLiteral("gpikz"), &comm.gpiKZ);
        context->setContextProperty(QStringLiteral("presetkz"), &comm.presetKZ);
        context->setContextProperty(QStringLiteral("comm"), &comm);
        context->setContextProperty(QStringLiteral("extZR4K"), &comm.extZR4K);

        ver = std::make_unique<Version>();
        context->setContextProperty(QStringLiteral("ver"), ver.get());
        context->setContextProperty(QStringLiteral("isAndroid"), false);
        context->setContextProperty(QStringLiteral("isIos"), false);
        context->setContextProperty(QStringLiteral("isWindows"), false);
        context->setContextProperty(QStringLiteral("isMac"), true);
        context->setContextProperty(QStringLiteral("isEnabledSplash"), false);

        support = std::make_unique<TestSupport>(&comm.systemZR4K);
        context->setContextProperty(QStringLiteral("testSupport"), support.get());

        // Commands flow as after the start-up rendezvous, but discovery stays
        // off: the suite's other tests run units on loopback that would
        // otherwise join this list.
        f_qml_loaded = true;
    }

    void cleanupTestCase()
    {
        g_udpkz = nullptr;
        g_exportedFile = nullptr;
        rootContext = nullptr;
    }

private:
    std::unique_ptr<ExportedFileList> exportedFile;
    std::unique_ptr<DataSettings> dataSettings;
    std::unique_ptr<UdpMachineList> udpkz;
    std::unique_ptr<Version> ver;
    std::unique_ptr<TestSupport> support;
};

QUICK_TEST_MAIN_WITH_SETUP(palvero_qml, Setup)

#include "quicktest_main.moc"
