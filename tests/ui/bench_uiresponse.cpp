#include "core/protocolclock.h"
#include "protocol/mixerprotocol.h"
#include "session/udpmachinenode.h"
#include "ui/appobjects.h"

#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QVector>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PALVERO_HAS_CALLGRIND 1
#else
#define PALVERO_HAS_CALLGRIND 0
#endif

// How the user interface feels, measured on the real main window with the
// seven demo units:
// - Start-up: engine.load of the main window, and the time from entering the
//   event loop to the first rendered frame, each in a fresh process, next to
//   a minimal Qt Quick window started the same way; medians of fifteen
//   starts each, the starts of the two windows taken in turns, and their
//   ratios. Where valgrind is at hand, the instructions of both phases are
//   counted by callgrind too (one start each): they repeat to a few in ten
//   thousand, so they judge a change the times are too noisy for.
//   "--startup main|minimal" makes one start and prints its times;
//   "--grab <file>" with it saves the first frame, to compare start-ups;
//   "--startup-only" prints the start-up table and ends, "--clicks-only"
//   leaves it out.
// - A click-through: demo mode on, one unit of each model selected and fully
//   read, every page opened six times and every panel once. For each step
//   the longest single event delivery on the UI thread is printed; for the
//   five later openings of a page, their median and the worst of them. The waits the
//   protocol prescribes (the 32 ms pause between lines and the 100 ms wait
//   when a unit is selected) run through the clock seams as usual, and the
//   time slept in them is subtracted from the event that slept.
//
// Run it in the test namespace (no discovery traffic leaves it). With
// --short (as CTest runs it, to keep it built and working) it starts each
// window once and clicks through one unit and two of its pages.

namespace {

qint64 g_sleptNs = 0;

// The real clock; the protocol's pauses are timers on it, so there is no
// sleep to count.
class CountingClock : public ProtocolClock { };

// Times every outermost event delivery.
class TimedApp : public QGuiApplication {
public:
    TimedApp(int &argc, char **argv)
        : QGuiApplication(argc, argv)
    {
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth > 0 || !m_timing)
            return nested(receiver, event);
        QElapsedTimer t;
        t.start();
        const qint64 sleptBefore = g_sleptNs;
        const int type = event->type();
        const QString who = describe(receiver);
        const bool result = nested(receiver, event);
        const qint64 ns = t.nsecsElapsed() - (g_sleptNs - sleptBefore);
        if (ns > longestNs) {
            longestNs = ns;
            const char *name = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
            longestWhat = QStringLiteral("%1 on %2")
                              .arg(name ? QLatin1String(name) : QLatin1String("?"), who);
        }
        return result;
    }

    void startStep()
    {
        longestNs = 0;
        longestWhat.clear();
        m_timing = true;
    }
    void endStep() { m_timing = false; }

    qint64 longestNs = 0;
    QString longestWhat;

private:
    bool nested(QObject *receiver, QEvent *event)
    {
        ++m_depth;
        const bool result = QGuiApplication::notify(receiver, event);
        --m_depth;
        return result;
    }
    static QString describe(QObject *o)
    {
        if (!o)
            return QStringLiteral("?");
        const QString name = o->objectName();
        return QString::fromLatin1(o->metaObject()->className())
            + (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }

    int m_depth = 0;
    bool m_timing = false;
};

double median(QVector<double> v)
{
    if (v.isEmpty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// How long a step that has no end of its own is watched: page and panel
// creation happen within the click, rendering and meter updates follow.
constexpr int kSettleMs = 300;

const char kMinimalWindow[] = "import QtQuick 2.11\n"
                              "import QtQuick.Window 2.11\n"
                              "Window { visible: true; width: 1024; height: 768; color: \"#333\"\n"
                              "    Text { text: \"minimal\"; color: \"white\" } }\n";

// Which part of a start is counted when the start runs under callgrind.
enum class Counted { Nothing, Load, Frame };

// Instructions are counted only between these two calls (the program runs
// under callgrind with instrumentation off at start); elsewhere they do
// nothing. Every thread's work counts, the QML loader thread's too.
void startCounting(Counted what, Counted phase)
{
#if PALVERO_HAS_CALLGRIND
    if (what == phase)
        CALLGRIND_START_INSTRUMENTATION;
#else
    Q_UNUSED(what);
    Q_UNUSED(phase);
#endif
}
void stopCounting(Counted what, Counted phase)
{
#if PALVERO_HAS_CALLGRIND
    if (what == phase)
        CALLGRIND_STOP_INSTRUMENTATION;
#else
    Q_UNUSED(what);
    Q_UNUSED(phase);
#endif
}

// One start in this process: prints "STARTUP <load ms> <exec to frame ms>".
// The process is set up as the application's own start-up sets it up.
int startOnce(TimedApp &app, bool mainWindow, Counted counted, const QString &grabTo)
{
    QGuiApplication::setFont(QFont(QStringLiteral("Liberation Sans")));
    // The engine goes before the objects its screens use.
    auto engine = std::make_unique<QQmlApplicationEngine>();
    AppObjects objects(engine->rootContext());
    QElapsedTimer load;
    startCounting(counted, Counted::Load);
    load.start();
    if (mainWindow)
        engine->load(QUrl(QStringLiteral("qrc:/MainWindow.qml")));
    else
        engine->loadData(QByteArray(kMinimalWindow));
    const double loadMs = load.nsecsElapsed() / 1e6;
    stopCounting(counted, Counted::Load);
    if (engine->rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    if (!window)
        return 1;
    QElapsedTimer exec;
    double frameMs = -1.0;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        if (frameMs >= 0)
            return;
        frameMs = exec.nsecsElapsed() / 1e6;
        stopCounting(counted, Counted::Frame);
        // What the screen shows now is the first frame.
        if (!grabTo.isEmpty() && window->screen())
            window->screen()->grabWindow(window->winId()).save(grabTo);
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    startCounting(counted, Counted::Frame);
    exec.start();
    app.exec();
    std::printf("STARTUP %.2f %.2f\n", loadMs, frameMs);
    std::fflush(stdout);
    engine.reset();
    return frameMs < 0 ? 1 : 0;
}

// The figures of one window: medians of the timed starts, and the
// instructions callgrind counted in one start of each phase (0 when it did
// not run).
struct Startup {
    QVector<double> loadMs;
    QVector<double> frameMs;
    double loadInstructions = 0;
    double frameInstructions = 0;
};

bool timedStart(const QString &self, const char *which, Startup &into)
{
    QProcess p;
    p.start(self, { QStringLiteral("--startup"), QString::fromLatin1(which) });
    if (!p.waitForFinished(60000))
        return false;
    const QStringList words = QString::fromLatin1(p.readAllStandardOutput())
                                  .section(QStringLiteral("STARTUP "), 1)
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2 || words.at(1).toDouble() < 0)
        return false;
    into.loadMs.append(words.at(0).toDouble());
    into.frameMs.append(words.at(1).toDouble());
    return true;
}

// Starts of the two windows alternate (in the order A B B A, so that a
// machine growing busier or quieter weighs on both alike), each start in a
// fresh process.
void timedStarts(const QString &self, int runs, Startup &minimal, Startup &main)
{
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            timedStart(self, "minimal", minimal);
            timedStart(self, "main", main);
        } else {
            timedStart(self, "main", main);
            timedStart(self, "minimal", minimal);
        }
    }
}

// Instruction counts are repeatable where times are not: one start of each
// window per phase under callgrind, all four at once. Without valgrind on
// the path the counts stay 0.
void countedStarts(const QString &self, Startup &minimal, Startup &main)
{
#if PALVERO_HAS_CALLGRIND
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return;
    struct Run {
        double *into;
        const char *which;
        const char *phase;
        std::unique_ptr<QProcess> process;
    };
    Run runs[] = { { &minimal.loadInstructions, "minimal", "load", nullptr },
        { &main.loadInstructions, "main", "load", nullptr },
        { &minimal.frameInstructions, "minimal", "frame", nullptr },
        { &main.frameInstructions, "main", "frame", nullptr } };
    for (Run &r : runs) {
        r.process = std::make_unique<QProcess>();
        r.process->start(valgrind,
            { QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
                QStringLiteral("--callgrind-out-file=/dev/null"), self, QStringLiteral("--startup"),
                QString::fromLatin1(r.which), QStringLiteral("--count"),
                QString::fromLatin1(r.phase) });
    }
    const QRegularExpression collected(QStringLiteral("Collected : (\\d+)"));
    for (Run &r : runs) {
        if (!r.process->waitForFinished(120000) || r.process->exitCode() != 0)
            continue;
        const QRegularExpressionMatch m
            = collected.match(QString::fromLatin1(r.process->readAllStandardError()));
        if (m.hasMatch())
            *r.into = m.captured(1).toDouble();
    }
#else
    Q_UNUSED(self);
    Q_UNUSED(minimal);
    Q_UNUSED(main);
#endif
}

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0.0;
}

void printStartup(int runs, const Startup &minimal, const Startup &main)
{
    const double minLoad = median(minimal.loadMs), minFrame = median(minimal.frameMs);
    const double mainLoad = median(main.loadMs), mainFrame = median(main.frameMs);
    std::printf("%-32s %12s %18s %14s %16s\n",
        qPrintable(QStringLiteral("start-up (median of %1)").arg(runs)), "load ms",
        "exec to frame ms", "load Minstr", "frame Minstr");
    const auto row = [](const char *name, double load, double frame, double loadI, double frameI) {
        std::printf(
            "%-32s %12.1f %18.2f %14.1f %16.2f\n", name, load, frame, loadI / 1e6, frameI / 1e6);
    };
    row("minimal Qt Quick window", minLoad, minFrame, minimal.loadInstructions,
        minimal.frameInstructions);
    row("main window", mainLoad, mainFrame, main.loadInstructions, main.frameInstructions);
    std::printf("%-32s %11.2fx %17.2fx %13.2fx %15.2fx\n", "ratio main / minimal",
        ratio(mainLoad, minLoad), ratio(mainFrame, minFrame),
        ratio(main.loadInstructions, minimal.loadInstructions),
        ratio(main.frameInstructions, minimal.frameInstructions));
    // How far the single starts spread: the middle half of them.
    const auto quartiles = [](QVector<double> v) {
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? QString()
                           : QStringLiteral("%1 - %2")
                                 .arg(v.at(v.size() / 4), 0, 'f', 2)
                                 .arg(v.at((3 * v.size()) / 4), 0, 'f', 2);
    };
    std::printf("%-32s %12s %18s\n", "middle half, minimal", qPrintable(quartiles(minimal.loadMs)),
        qPrintable(quartiles(minimal.frameMs)));
    std::printf("%-32s %12s %18s\n", "middle half, main", qPrintable(quartiles(main.loadMs)),
        qPrintable(quartiles(main.frameMs)));
}

// How much of the measurement runs.
struct Scope {
    int startupRuns;
    int units; // of the four models, in the order below
    QVector<const char *> tabs;
    int passes; // openings of every page
};

Scope fullScope()
{
    return { 15, 4, { "PRESET", "INPUT", "MIXER", "ROUTING", "OUTPUT", "SETTINGS", "VELDRA" }, 6 };
}

Scope shortScope()
{
    return { 1, 1, { "PRESET", "INPUT" }, 1 };
}

class ClickThrough {
public:
    ClickThrough(
        TimedApp &app, QQmlApplicationEngine &engine, AppObjects &objects, const Scope &scope)
        : m_app(app)
        , m_engine(engine)
        , m_objects(objects)
        , m_scope(scope)
    {
    }

    bool run()
    {
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().value(0));
        if (!m_window)
            return false;
        m_objects.udpkz->selectedOne().m_comm.mixerProtocol.setClock(&m_clock);
        waitFor([this] { return m_window->isExposed(); }, 5000);

        QObject *hu = find("hu");
        QObject *list = find("udpListView");
        m_mu = find("mu");
        m_ms = find("ms");
        if (!hu || !list || !m_mu || !m_ms)
            return false;

        step(
            "demo mode on, seven test logins",
            [&] { QMetaObject::invokeMethod(hu, "menuChosen", Q_ARG(QVariant, 2)); },
            [&] { return allIdle(list); }, 90000);

        const struct {
            int n;
            const char *model;
        } units[] = { { 1, "KZ-7P" }, { 3, "KX-7P" }, { 5, "KZ-3P" }, { 7, "VB-7P" } };
        for (int k = 0; k < m_scope.units && k < int(std::size(units)); ++k) {
            const auto &u = units[k];
            const QString ip = QStringLiteral("127.0.0.%1").arg(u.n);
            QQuickItem *area = entryArea(list, ip);
            if (!area) {
                std::printf("%s: no entry for %s\n", u.model, qPrintable(ip));
                continue;
            }
            find("huExpandButton")->setProperty("m_expand", true);
            settle(200);
            step(
                QStringLiteral("%1: select and full read").arg(QLatin1String(u.model)),
                [&] { click(entryArea(list, ip)); },
                [&] {
                    QObject *busy = find("workinkScreenLoader");
                    return list->property("m_selectedIpaddr").toString() == ip
                        && m_mu->property("visible").toBool() && busy
                        && !busy->property("active").toBool();
                },
                60000);
            for (int pass = 0; pass < m_scope.passes; ++pass) {
                for (const char *tab : m_scope.tabs) {
                    QQuickItem *item = findItem(m_mu, QStringLiteral("tab_") + tab);
                    if (!item || !item->property("m_hyouji").toBool())
                        continue;
                    step(
                        QStringLiteral("%1: %2 page%3")
                            .arg(QLatin1String(u.model), QLatin1String(tab),
                                pass ? QStringLiteral(" again") : QString()),
                        [&] { click(item, QPointF(item->width() / 2 + 5, item->height() / 2)); },
                        [] { return false; }, kSettleMs);
                    if (pass == 0)
                        panelsOf(u.model, QLatin1String(tab));
                }
            }
        }
        step(
            "log viewer", [&] { find("rwlogScreenLoader")->setProperty("active", true); },
            [] { return false; }, kSettleMs);
        find("rwlogScreenLoader")->setProperty("active", false);
        return true;
    }

    // One line per step; a step taken several times (the later openings of
    // a page) shows the median and the worst of its longest events, and the
    // event of the worst.
    void print() const
    {
        std::printf("\n%-36s %10s %9s %3s  %s\n", "step", "longest ms", "worst ms", "n",
            "event type on receiver (worst)");
        QVector<QString> order;
        QHash<QString, QVector<const Row *>> byStep;
        for (const Row &r : m_rows) {
            if (!byStep.contains(r.step))
                order.append(r.step);
            byStep[r.step].append(&r);
        }
        for (const QString &name : qAsConst(order)) {
            const QVector<const Row *> &rows = byStep.value(name);
            QVector<double> ms;
            const Row *worst = rows.first();
            for (const Row *r : rows) {
                ms.append(r->ms);
                if (r->ms > worst->ms)
                    worst = r;
            }
            std::printf("%-36s %10.1f %9.1f %3d  %s\n", qPrintable(name), median(ms), worst->ms,
                int(rows.size()), qPrintable(worst->what));
        }
    }

private:
    struct Row {
        QString step;
        double ms;
        QString what;
    };

    // The panels a page opens, as their buttons open them.
    void panelsOf(const char *model, const QString &tab)
    {
        QObject *page = m_ms->property("msloader").value<QObject *>();
        QObject *item = page ? page->property("item").value<QObject *>() : nullptr;
        if (!item)
            return;
        const QString m = QLatin1String(model);
        if (tab == QLatin1String("INPUT")) {
            step(
                m + QStringLiteral(": input detail panel"),
                [&] { QMetaObject::invokeMethod(item, "openPanel", Q_ARG(QVariant, 0)); },
                [] { return false; }, kSettleMs);
            item->setProperty("active", false);
        } else if (tab == QLatin1String("OUTPUT")) {
            step(
                m + QStringLiteral(": output detail panel"),
                [&] { QMetaObject::invokeMethod(item, "openSetting", Q_ARG(QVariant, 0)); },
                [] { return false; }, kSettleMs);
            item->setProperty("active", false);
        } else if (tab == QLatin1String("MIXER")) {
            QObject *loader = find("mixSettingLoader");
            step(
                m + QStringLiteral(": mix detail panel"),
                [&] {
                    loader->setProperty("currentMixNumber", 0);
                    loader->setProperty("active", true);
                },
                [] { return false; }, kSettleMs);
            loader->setProperty("active", false);
        } else if (tab == QLatin1String("SETTINGS")) {
            step(
                m + QStringLiteral(": GPI panel"),
                [&] { QMetaObject::invokeMethod(item, "openGpi"); }, [] { return false; },
                kSettleMs);
            find("gpiScreenLoader")->setProperty("active", false);
            QObject *files = find("exportedFilesScreenLoader");
            step(
                m + QStringLiteral(": exported files"), [&] { files->setProperty("active", true); },
                [] { return false; }, kSettleMs);
            files->setProperty("active", false);
        }
        settle(100);
    }

    void step(const QString &name, const std::function<void()> &action,
        const std::function<bool()> &done, int timeoutMs)
    {
        // A click lands only when no busy overlay covers the window (the
        // preset page reads the unit's presets under one, for example).
        waitFor(
            [this] {
                QObject *busy = find("workinkScreenLoader");
                return !busy || !busy->property("active").toBool();
            },
            20000);
        m_app.startStep();
        action();
        const bool reached = waitFor(done, timeoutMs);
        m_app.endStep();
        Row r { name, m_app.longestNs / 1e6, m_app.longestWhat };
        if (!reached && timeoutMs > 1000)
            r.what += QStringLiteral(" (not finished)");
        m_rows.append(r);
    }

    bool waitFor(const std::function<bool()> &done, int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            countSleepsOfNewEntries();
            if (done())
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        return done();
    }
    void settle(int ms)
    {
        waitFor([] { return false; }, ms);
    }

    // Every entry's session sleeps through the counting clock, from the
    // first poll after the entry appeared.
    void countSleepsOfNewEntries()
    {
        for (UdpMachineNode *node : m_objects.udpkz->nodes()) {
            if (!m_counted.contains(node)) {
                node->m_comm.mixerProtocol.setClock(&m_clock);
                m_counted.insert(node);
            }
        }
    }

    // As the device browser shows it: seven entries, each with its unit's
    // name from its test login and no login or close under way.
    bool allIdle(QObject *list) const
    {
        QVariant entries;
        QMetaObject::invokeMethod(list, "entries", Q_RETURN_ARG(QVariant, entries));
        const QVariantList all = entries.toList();
        if (all.size() != 7)
            return false;
        for (const QVariant &v : all) {
            QObject *entry = v.value<QObject *>();
            if (!entry || entry->property("m_f_tcpinitializing").toBool()
                || entry->property("m_f_tcpclosing").toBool()
                || entry->property("m_nickname").toString().isEmpty())
                return false;
        }
        return true;
    }

    QObject *find(const char *name) const
    {
        return m_window->findChild<QObject *>(QLatin1String(name));
    }
    // Items by object name among the visual children too, as a Repeater's
    // delegates are only those.
    static QQuickItem *findItem(QObject *in, const QString &name)
    {
        if (!in)
            return nullptr;
        if (auto *item = in->findChild<QQuickItem *>(name))
            return item;
        QList<QQuickItem *> children;
        if (auto *item = qobject_cast<QQuickItem *>(in))
            children = item->childItems();
        for (QObject *child : in->children()) {
            if (auto *item = qobject_cast<QQuickItem *>(child))
                children.append(item);
        }
        for (QQuickItem *child : qAsConst(children)) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = findItem(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem *entryArea(QObject *list, const QString &ip) const
    {
        QVariant entries;
        QMetaObject::invokeMethod(list, "entries", Q_RETURN_ARG(QVariant, entries));
        for (const QVariant &v : entries.toList()) {
            QObject *entry = v.value<QObject *>();
            if (entry && entry->property("m_ipaddr").toString() == ip)
                return findItem(entry, QStringLiteral("entryClickArea"));
        }
        return nullptr;
    }
    void click(QQuickItem *item, QPointF at = QPointF(-1, -1))
    {
        if (!item)
            return;
        if (at.x() < 0)
            at = QPointF(item->width() / 2, item->height() / 2);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }

    TimedApp &m_app;
    QQmlApplicationEngine &m_engine;
    AppObjects &m_objects;
    QQuickWindow *m_window = nullptr;
    const Scope m_scope;
    QObject *m_mu = nullptr;
    QObject *m_ms = nullptr;
    CountingClock m_clock;
    QSet<UdpMachineNode *> m_counted;
    QVector<Row> m_rows;
};

} // namespace

int main(int argc, char **argv)
{
    TimedApp app(argc, argv);
    // Measure the work, not the console.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const QStringList args = app.arguments();
    const int startup = args.indexOf(QStringLiteral("--startup"));
    if (startup >= 0) {
        const QString phase = args.value(args.indexOf(QStringLiteral("--count")) + 1);
        const Counted counted = !args.contains(QStringLiteral("--count")) ? Counted::Nothing
            : phase == QLatin1String("load")                              ? Counted::Load
                                                                          : Counted::Frame;
        const int grab = args.indexOf(QStringLiteral("--grab"));
        return startOnce(app, args.value(startup + 1) == QLatin1String("main"), counted,
            grab >= 0 ? args.value(grab + 1) : QString());
    }

    const bool isShort = args.contains(QStringLiteral("--short"));
    const Scope scope = isShort ? shortScope() : fullScope();
    if (!args.contains(QStringLiteral("--clicks-only"))) {
        const int runs = scope.startupRuns;
        Startup minimal, main;
        timedStarts(app.applicationFilePath(), runs, minimal, main);
        if (!isShort)
            countedStarts(app.applicationFilePath(), minimal, main);
        printStartup(runs, minimal, main);
        if (main.frameMs.size() != runs || minimal.frameMs.size() != runs) {
            std::fprintf(stderr, "a start-up did not reach its first frame\n");
            return 1;
        }
        if (args.contains(QStringLiteral("--startup-only")))
            return 0;
    }

    auto engine = std::make_unique<QQmlApplicationEngine>();
    AppObjects objects(engine->rootContext());
    engine->load(QUrl(QStringLiteral("qrc:/MainWindow.qml")));
    if (engine->rootObjects().isEmpty())
        return 1;
    ClickThrough clicks(app, *engine, objects, scope);
    const bool ok = clicks.run();
    clicks.print();
    engine.reset();
    return ok ? 0 : 1;
}
