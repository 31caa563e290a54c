#include "ui/appobjects.h"
#include "unit/systemzr4k.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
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
        return QDir(RWLog::logFolder())
            .entryList(QStringList { QStringLiteral("*_log.txt") }, QDir::Files, QDir::Name);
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

// Publishes the application's objects as start-up does, before any test
// document loads.
class Setup : public QObject {
    Q_OBJECT
public:
    Setup() = default;

public slots:
    // Every test file runs in a process of its own, in parallel with the
    // others: give each a home of its own, so settings, logs and exported
    // files of one never meet another's.
    void applicationAvailable()
    {
        QGuiApplication::setFont(QFont(QStringLiteral("Liberation Sans")));
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        const QByteArray path = QFile::encodeName(home->path());
        qputenv("HOME", path);
        qputenv("XDG_CONFIG_HOME", path + "/.config");
        qputenv("XDG_DATA_HOME", path + "/.local/share");
        qputenv("XDG_CACHE_HOME", path + "/.cache");
    }

    // Runs once per test document, each with an engine of its own.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        support.reset();
        app.reset();
        app = std::make_unique<AppObjects>(engine->rootContext());
        support = std::make_unique<TestSupport>(&app->system());
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), support.get());
    }

    void cleanupTestCase()
    {
        support.reset();
        app.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<AppObjects> app;
    std::unique_ptr<TestSupport> support;
};

QUICK_TEST_MAIN_WITH_SETUP(palvero_qml, Setup)

#include "quicktest_main.moc"
