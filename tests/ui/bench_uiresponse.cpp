#include "core/framepacer.h"
#include "session/ssdpanswer.h"
#include "session/ssdpdiscovery.h"
#include "session/udpmachinelist.h"
#include "support/unansweredport.h"
#include "ui/appobjects.h"

#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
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
#include <atomic>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <iterator>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>
#include <vector>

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
// - A click-through on the real clock: the main window loaded and shown,
//   demo mode on, one unit of each model selected ("--units <n>" takes the
//   first n) and fully read, every page opened six times ("--passes <n>")
//   and every panel once, the log viewer; then three units whose connect
//   never completes join the list beside the demo units and answer discovery
//   for two minutes ("--dead-seconds <s>" changes that, 0 leaves them out)
//   while the screens test them, and one of them is selected. For each step
//   the longest single event delivery on the user-interface thread is
//   printed (for the five later openings of a page, their median and the
//   worst of them), with the thread's own CPU time in it, and over all
//   deliveries of the step: the time the thread was not running although it
//   was inside a delivery (wall time minus the thread's CPU time, so
//   run-queue waits on a busy machine count too), the time it slept
//   (nanosleep and its kin) and the time it waited in poll on a network
//   socket (both by wrapping those calls of the C library), the time spent
//   in deliveries longer than 50 ms, and the frames rendered per second.
//   Nothing is subtracted: a wait is part of the event that waits. The
//   step's own calls into the screens (the demo-mode menu, the load) count
//   as deliveries. "--long-events" lists every delivery longer than 50 ms as
//   well, with the times the thread blocked and was preempted in it.
// - The window's frames are paced to the screen as the application's
//   start-up sets it up; "--no-frame-pacing" leaves that out, and
//   "--pacing-ab <n>" runs the click-through (one pass, no units that never
//   answer) n times each way in fresh processes and prints the medians side
//   by side.
//
// Run it in the test namespace (no discovery traffic leaves it), with a
// home of its own:
//   unshare -r -n bash -c 'ip link set lo up; export HOME=$(mktemp -d);
//       QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
//       build/tests/ui_bench_uiresponse'
// and on an X server there, with "-platform xcb" (OpenGL, or the software
// scene graph with QT_QUICK_BACKEND=software):
//   unshare -r -n -m bash -c 'ip link set lo up; mount -t tmpfs tmpfs /tmp;
//       export HOME=$(mktemp -d); Xvfb :7 -screen 0 1280x800x24 -nolisten tcp &
//       sleep 1; DISPLAY=:7 build/tests/ui_bench_uiresponse --clicks-only
//       -platform xcb; kill %1'
// With --short (as CTest runs it, to keep it built and working) it starts
// each window once, clicks through one unit and two of its pages, and
// watches the units that never answer for three seconds. "--help" prints
// the options and ends; an unknown option is refused with them.

namespace {

qint64 monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

qint64 threadCpuNs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Time the user-interface thread spends in the C library's sleeps and in
// poll on a network socket, counted only while it delivers an event.
struct Waits {
    qint64 sleptNs = 0;
    qint64 socketWaitNs = 0;
    int sleeps = 0;
    int socketWaits = 0;
};
Waits g_waits;
thread_local bool t_uiThread = false;
thread_local bool t_counting = false;

template<typename F>
F libcCall(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool watchesNetworkSocket(const pollfd *fds, nfds_t count)
{
    for (nfds_t i = 0; i < count; ++i) {
        int domain = 0;
        socklen_t size = sizeof domain;
        if (fds[i].fd >= 0 && getsockopt(fds[i].fd, SOL_SOCKET, SO_DOMAIN, &domain, &size) == 0
            && (domain == AF_INET || domain == AF_INET6))
            return true;
    }
    return false;
}

template<typename Call>
auto countedSleep(Call call)
{
    if (!t_counting)
        return call();
    const qint64 start = monotonicNs();
    const auto result = call();
    g_waits.sleptNs += monotonicNs() - start;
    ++g_waits.sleeps;
    return result;
}

template<typename Call>
auto countedPoll(const pollfd *fds, nfds_t count, Call call)
{
    if (!t_counting || !watchesNetworkSocket(fds, count))
        return call();
    const qint64 start = monotonicNs();
    const auto result = call();
    g_waits.socketWaitNs += monotonicNs() - start;
    ++g_waits.socketWaits;
    return result;
}

} // namespace

// The program's own definitions come before the C library's, for every
// library it loads: Qt's sleeps and socket waits pass through these.
extern "C" {
int nanosleep(const timespec *request, timespec *remaining)
{
    static const auto call = libcCall<int (*)(const timespec *, timespec *)>("nanosleep");
    return countedSleep([&] { return call(request, remaining); });
}
int clock_nanosleep(clockid_t clock, int flags, const timespec *request, timespec *remaining)
{
    static const auto call
        = libcCall<int (*)(clockid_t, int, const timespec *, timespec *)>("clock_nanosleep");
    return countedSleep([&] { return call(clock, flags, request, remaining); });
}
int usleep(useconds_t us)
{
    static const auto call = libcCall<int (*)(useconds_t)>("usleep");
    return countedSleep([&] { return call(us); });
}
int poll(pollfd *fds, nfds_t count, int timeoutMs)
{
    static const auto call = libcCall<int (*)(pollfd *, nfds_t, int)>("poll");
    return countedPoll(fds, count, [&] { return call(fds, count, timeoutMs); });
}
int ppoll(pollfd *fds, nfds_t count, const timespec *timeout, const sigset_t *mask)
{
    static const auto call
        = libcCall<int (*)(pollfd *, nfds_t, const timespec *, const sigset_t *)>("ppoll");
    return countedPoll(fds, count, [&] { return call(fds, count, timeout, mask); });
}
}

namespace {

// What one step cost the user-interface thread, over every outermost event
// delivery (and every call of the step into the screens) while it ran.
struct Tally {
    // One delivery longer than kLimitNs.
    struct Long {
        qint64 atNs; // from the start of the step
        qint64 wallNs;
        qint64 cpuNs;
        qint64 sleptNs;
        qint64 socketWaitNs;
        long waited; // voluntary context switches: the thread blocked
        long preempted; // involuntary ones: it was made to give way
        QString what;
    };
    qint64 longestNs = 0;
    qint64 longestCpuNs = 0;
    QString longestWhat;
    qint64 blockedNs = 0; // wall time minus the thread's CPU time
    qint64 overLimitNs = 0; // in deliveries longer than kLimitNs
    Waits waits;
    int deliveries = 0;
    QVector<Long> longOnes;
};

// The longest a delivery may take without the window being felt to stall.
constexpr qint64 kLimitNs = 50 * 1000000;

// Times every outermost event delivery on the user-interface thread.
class TimedApp : public QGuiApplication {
public:
    TimedApp(int &argc, char **argv)
        : QGuiApplication(argc, argv)
    {
        t_uiThread = true;
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        // Other threads' events (the render thread's, the QML loader's) are
        // not the window's freezes.
        if (!t_uiThread || m_depth > 0 || !m_timing)
            return nested(receiver, event);
        const char *name = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
        const QString what
            = QStringLiteral("%1 on %2")
                  .arg(name ? QLatin1String(name) : QLatin1String("?"), describe(receiver));
        bool result = false;
        timed(what, [&] { result = nested(receiver, event); });
        return result;
    }

    // A call of the step into the screens counts like an event.
    void timedCall(const QString &what, const std::function<void()> &call)
    {
        if (m_timing && m_depth == 0)
            timed(QStringLiteral("call: ") + what, [&] {
                ++m_depth;
                call();
                --m_depth;
            });
        else
            call();
    }

    void startStep()
    {
        tally = Tally();
        m_stepStartNs = monotonicNs();
        m_timing = true;
    }
    void endStep() { m_timing = false; }

    Tally tally;

private:
    template<typename Work>
    void timed(const QString &what, Work work)
    {
        const Waits waitsBefore = g_waits;
        rusage usageBefore;
        getrusage(RUSAGE_THREAD, &usageBefore);
        const qint64 cpu = threadCpuNs();
        const qint64 start = monotonicNs();
        t_counting = true;
        work();
        t_counting = false;
        const qint64 wallNs = monotonicNs() - start;
        const qint64 cpuNs = threadCpuNs() - cpu;
        ++tally.deliveries;
        tally.blockedNs += std::max<qint64>(0, wallNs - cpuNs);
        tally.waits.sleptNs += g_waits.sleptNs - waitsBefore.sleptNs;
        tally.waits.sleeps += g_waits.sleeps - waitsBefore.sleeps;
        tally.waits.socketWaitNs += g_waits.socketWaitNs - waitsBefore.socketWaitNs;
        tally.waits.socketWaits += g_waits.socketWaits - waitsBefore.socketWaits;
        if (wallNs > kLimitNs) {
            rusage usage;
            getrusage(RUSAGE_THREAD, &usage);
            tally.overLimitNs += wallNs;
            tally.longOnes.append(
                { start - m_stepStartNs, wallNs, cpuNs, g_waits.sleptNs - waitsBefore.sleptNs,
                    g_waits.socketWaitNs - waitsBefore.socketWaitNs,
                    usage.ru_nvcsw - usageBefore.ru_nvcsw, usage.ru_nivcsw - usageBefore.ru_nivcsw,
                    what });
        }
        if (wallNs > tally.longestNs) {
            tally.longestNs = wallNs;
            tally.longestCpuNs = cpuNs;
            tally.longestWhat = what;
        }
    }
    bool nested(QObject *receiver, QEvent *event)
    {
        if (!t_uiThread)
            return QGuiApplication::notify(receiver, event);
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
    qint64 m_stepStartNs = 0;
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
    if (mainWindow)
        new FramePacer(window);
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
    int deadSeconds; // how long the units that never answer are watched; 0 leaves them out
    bool framePacing = true; // as the application's start-up sets it up
};

Scope fullScope()
{
    return { 15, 4, { "PRESET", "INPUT", "MIXER", "ROUTING", "OUTPUT", "SETTINGS", "VELDRA" }, 6,
        120 };
}

Scope shortScope()
{
    return { 1, 1, { "PRESET", "INPUT" }, 1, 3 };
}

// Units whose TCP port never completes a connect (their SYNs are dropped)
// but which answer every discovery request, as behind a firewall that
// passes multicast only. Each discovery tick brings their answers and then
// ages the list, as discovery itself does.
class DeadUnits {
public:
    static constexpr int kCount = 3;

    explicit DeadUnits(UdpMachineList &list)
        : m_list(list)
    {
        QObject::connect(&m_tick, &QTimer::timeout, [this] { tick(); });
        QObject::connect(&list, &UdpMachineList::toUiNode, &m_tick, [this](const QString &text) {
            const QJsonObject r = QJsonDocument::fromJson(text.toUtf8()).object();
            if (r.value(QLatin1String("action")).toString() == QLatin1String("ulv_add")
                && isDead(r.value(QLatin1String("m_ipaddr")).toString()))
                ++added;
        });
    }

    bool listen()
    {
        for (int i = 0; i < kCount; ++i) {
            m_ports.push_back(std::make_unique<UnansweredPort>(
                QStringLiteral("127.0.0.%1").arg(240 + i), UdpMachineNode::PORT));
            if (!m_ports.back()->listen())
                return false;
        }
        return true;
    }
    QString address(int i) const { return m_ports.at(std::size_t(i))->address(); }
    bool isDead(const QString &address) const
    {
        for (const auto &port : m_ports) {
            if (port->address() == address)
                return true;
        }
        return false;
    }

    // The first answers at once, then one tick per discovery tick.
    void answer()
    {
        answerOnce();
        m_tick.start(SsdpDiscovery::TICK_MS);
    }

    void fallSilent() { m_tick.stop(); }

    int added = 0; // entries of these units that joined the list

private:
    void answerOnce()
    {
        for (const auto &port : m_ports) {
            const QByteArray text = "HTTP/1.1 200 OK\r\n"
                                    "CACHE-CONTROL: max-age=1800\r\n"
                                    "LOCATION: http://"
                + port->address().toLatin1()
                + ":80/description.xml\r\n"
                  "ST: upnp:rootdevice\r\n"
                  "USN: uuid:6c2e4a10-0d3b-4f1e-9a77-00a0de65"
                + port->address().section(QLatin1Char('.'), 3).toLatin1() + "::upnp:rootdevice\r\n"
                + SsdpAnswer::VENDOR_HEADER.toLatin1()
                + ": model=\"KZ-7P IN/E\", version=\"1.02\", "
                  "name=\"Behind%20a%20firewall\"\r\n\r\n";
            m_list.entryList().add(text, QHostAddress(port->address()), false);
        }
    }
    void tick()
    {
        answerOnce();
        m_list.entryList().age();
    }

    UdpMachineList &m_list;
    std::vector<std::unique_ptr<UnansweredPort>> m_ports;
    QTimer m_tick;
};

class ClickThrough {
public:
    ClickThrough(
        TimedApp &app, QQmlApplicationEngine &engine, AppObjects &objects, const Scope &scope)
        : m_app(app)
        , m_engine(engine)
        , m_objects(objects)
        , m_scope(scope)
        , m_dead(*objects.udpkz)
    {
    }

    bool run()
    {
        if (!m_dead.listen()) {
            std::printf("the units that never answer could not listen\n");
            return false;
        }
        bool framed = false;
        QElapsedTimer sinceFrame;
        step(
            "start-up: load, first frame",
            [&] {
                m_app.timedCall(QStringLiteral("engine.load"),
                    [&] { m_engine.load(QUrl(QStringLiteral("qrc:/MainWindow.qml"))); });
                m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().value(0));
                if (m_window) {
                    if (m_scope.framePacing)
                        new FramePacer(m_window);
                    QObject::connect(
                        m_window, &QQuickWindow::frameSwapped, m_window, [this] { ++m_frames; },
                        Qt::DirectConnection);
                    QObject::connect(m_window, &QQuickWindow::frameSwapped, &m_app, [&] {
                        if (!framed)
                            sinceFrame.start();
                        framed = true;
                    });
                }
            },
            [&] { return framed && sinceFrame.elapsed() >= kSettleMs; }, 20000);
        if (!m_window)
            return false;
        std::printf("\nplatform %s, scene graph backend \"%s\", render loop %s, frames %s\n",
            qPrintable(QGuiApplication::platformName()),
            qPrintable(QQuickWindow::sceneGraphBackend()),
            qEnvironmentVariableIsSet("QSG_RENDER_LOOP")
                ? qPrintable(qEnvironmentVariable("QSG_RENDER_LOOP"))
                : "as chosen by Qt (QSG_INFO=1 tells)",
            m_scope.framePacing ? "paced to the screen" : "not paced");

        QObject *hu = find("hu");
        QObject *list = find("udpListView");
        m_mu = find("mu");
        m_ms = find("ms");
        if (!hu || !list || !m_mu || !m_ms)
            return false;

        step(
            "demo mode on, seven test logins",
            [&] {
                m_app.timedCall(QStringLiteral("menu DEMO MODE"),
                    [&] { QMetaObject::invokeMethod(hu, "menuChosen", Q_ARG(QVariant, 2)); });
            },
            [&] { return allIdle(list, 7); }, 90000);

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
            // The click (closing the previous session and opening the new
            // one, delivered before it returns), then everything until the
            // full read has ended.
            step(
                QStringLiteral("%1: select").arg(QLatin1String(u.model)),
                [&] { click(entryArea(list, ip)); }, [] { return true; }, 5000);
            measure(
                QStringLiteral("%1: full read").arg(QLatin1String(u.model)), nullptr,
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
                        nullptr, kSettleMs);
                    if (pass == 0)
                        panelsOf(u.model, QLatin1String(tab));
                }
            }
        }
        step(
            "log viewer",
            [&] {
                m_app.timedCall(QStringLiteral("log viewer"),
                    [&] { find("rwlogScreenLoader")->setProperty("active", true); });
            },
            nullptr, kSettleMs);
        find("rwlogScreenLoader")->setProperty("active", false);

        if (m_scope.deadSeconds <= 0)
            return true;
        // The units that never answer join the list; the screens test each
        // new entry, and the entries come back with the units' answers.
        step(
            QStringLiteral("%1 dead units tested, %2 s")
                .arg(DeadUnits::kCount)
                .arg(m_scope.deadSeconds),
            [&] { m_app.timedCall(QStringLiteral("dead units answer"), [&] { m_dead.answer(); }); },
            nullptr, m_scope.deadSeconds * 1000);
        std::printf("entries of the dead units added to the list: %d\n", m_dead.added);
        // One of them selected as after its password prompt (its test login
        // failed), with the others quiet and no test login under way.
        m_dead.fallSilent();
        waitFor([this] { return !testLoginRunning(); }, 20000);
        step(
            "select a dead unit",
            [&] {
                m_app.timedCall(QStringLiteral("selectDevice"), [&] {
                    QMetaObject::invokeMethod(list, "selectDevice",
                        Q_ARG(QVariant, m_dead.address(0)), Q_ARG(QVariant, QString()));
                });
            },
            nullptr, 4000);
        return true;
    }

    // Every delivery longer than 50 ms, step by step, in order.
    void printLongOnes() const
    {
        std::printf("\ndeliveries over 50 ms: step, at ms into it, wall ms, CPU ms, slept ms, "
                    "socket waits ms, times blocked, times preempted, event\n");
        for (const Row &r : m_rows) {
            for (const Tally::Long &l : r.tally.longOnes)
                std::printf("%-36s %8.1f %8.1f %7.1f %7.1f %8.1f %5ld %5ld  %s\n",
                    qPrintable(r.step), l.atNs / 1e6, l.wallNs / 1e6, l.cpuNs / 1e6,
                    l.sleptNs / 1e6, l.socketWaitNs / 1e6, l.waited, l.preempted,
                    qPrintable(l.what));
        }
    }

    // One line per step; a step taken several times (the later openings of
    // a page) shows the median and the worst of its longest events, and the
    // event of the worst; the times in waits and the frames are summed over
    // all of them.
    void print() const
    {
        std::printf("\n%-36s %7s %6s %7s %3s %8s %7s %8s %8s %6s  %s\n", "step", "longest", "CPU",
            "worst", "n", "blocked", "slept", "sockets", "over 50", "frames",
            "event type on receiver (worst)");
        std::printf("%-36s %7s %6s %7s %3s %8s %7s %8s %8s %6s\n", "", "ms", "ms", "ms", "", "ms",
            "ms", "ms", "ms", "per s");
        QVector<QString> order;
        QHash<QString, QVector<const Row *>> byStep;
        for (const Row &r : m_rows) {
            if (!byStep.contains(r.step))
                order.append(r.step);
            byStep[r.step].append(&r);
        }
        Tally all;
        qint64 allFrames = 0, allNs = 0;
        const auto perSecond
            = [](qint64 frames, qint64 ns) { return ns > 0 ? frames * 1e9 / ns : 0; };
        for (const QString &name : qAsConst(order)) {
            const QVector<const Row *> &rows = byStep.value(name);
            QVector<double> ms;
            const Row *worst = rows.first();
            Tally sum;
            qint64 frames = 0, ns = 0;
            for (const Row *r : rows) {
                ms.append(r->tally.longestNs / 1e6);
                if (r->tally.longestNs > worst->tally.longestNs)
                    worst = r;
                add(sum, r->tally);
                add(all, r->tally);
                frames += r->frames;
                ns += r->tookNs;
            }
            allFrames += frames;
            allNs += ns;
            std::printf("%-36s %7.1f %6.1f %7.1f %3d %8.1f %7.1f %8.1f %8.1f %6.0f  %s%s\n",
                qPrintable(name), median(ms), worst->tally.longestCpuNs / 1e6,
                worst->tally.longestNs / 1e6, int(rows.size()), sum.blockedNs / 1e6,
                sum.waits.sleptNs / 1e6, sum.waits.socketWaitNs / 1e6, sum.overLimitNs / 1e6,
                perSecond(frames, ns), qPrintable(worst->tally.longestWhat),
                worst->finished ? "" : " (not finished)");
        }
        std::printf("%-36s %7s %6.1f %7.1f %3d %8.1f %7.1f %8.1f %8.1f %6.0f  %s\n",
            "whole scenario", "", all.longestCpuNs / 1e6, all.longestNs / 1e6, int(m_rows.size()),
            all.blockedNs / 1e6, all.waits.sleptNs / 1e6, all.waits.socketWaitNs / 1e6,
            all.overLimitNs / 1e6, perSecond(allFrames, allNs), qPrintable(all.longestWhat));
        std::printf("\nlongest event on the user-interface thread: %.1f ms (%s)\n"
                    "blocked inside events (wall minus thread CPU): %.1f ms over %d deliveries\n"
                    "slept: %.1f ms in %d calls; waited on network sockets: %.1f ms in %d calls\n",
            all.longestNs / 1e6, qPrintable(all.longestWhat), all.blockedNs / 1e6, all.deliveries,
            all.waits.sleptNs / 1e6, all.waits.sleeps, all.waits.socketWaitNs / 1e6,
            all.waits.socketWaits);
    }

private:
    struct Row {
        QString step;
        Tally tally;
        bool finished;
        int frames; // rendered while the step ran
        qint64 tookNs;
    };

    static void add(Tally &into, const Tally &t)
    {
        if (t.longestNs > into.longestNs) {
            into.longestNs = t.longestNs;
            into.longestCpuNs = t.longestCpuNs;
            into.longestWhat = t.longestWhat;
        }
        into.blockedNs += t.blockedNs;
        into.overLimitNs += t.overLimitNs;
        into.waits.sleptNs += t.waits.sleptNs;
        into.waits.sleeps += t.waits.sleeps;
        into.waits.socketWaitNs += t.waits.socketWaitNs;
        into.waits.socketWaits += t.waits.socketWaits;
        into.deliveries += t.deliveries;
    }

    // The panels a page opens, as their buttons open them.
    void panelsOf(const char *model, const QString &tab)
    {
        QObject *page = m_ms->property("msloader").value<QObject *>();
        QObject *item = page ? page->property("item").value<QObject *>() : nullptr;
        if (!item)
            return;
        const QString m = QLatin1String(model);
        if (tab == QLatin1String("INPUT")) {
            callStep(m + QStringLiteral(": input detail panel"),
                [&] { QMetaObject::invokeMethod(item, "openPanel", Q_ARG(QVariant, 0)); });
            item->setProperty("active", false);
        } else if (tab == QLatin1String("OUTPUT")) {
            callStep(m + QStringLiteral(": output detail panel"),
                [&] { QMetaObject::invokeMethod(item, "openSetting", Q_ARG(QVariant, 0)); });
            item->setProperty("active", false);
        } else if (tab == QLatin1String("MIXER")) {
            QObject *loader = find("mixSettingLoader");
            callStep(m + QStringLiteral(": mix detail panel"), [&] {
                loader->setProperty("currentMixNumber", 0);
                loader->setProperty("active", true);
            });
            loader->setProperty("active", false);
        } else if (tab == QLatin1String("SETTINGS")) {
            callStep(m + QStringLiteral(": GPI panel"),
                [&] { QMetaObject::invokeMethod(item, "openGpi"); });
            find("gpiScreenLoader")->setProperty("active", false);
            QObject *files = find("exportedFilesScreenLoader");
            callStep(m + QStringLiteral(": exported files"),
                [&] { files->setProperty("active", true); });
            files->setProperty("active", false);
        }
        settle(100);
    }

    // A step without done() is watched for timeoutMs; one with it ends as
    // soon as done() holds, and is marked when it did not within timeoutMs.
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
        measure(name, action, done, timeoutMs);
    }
    void measure(const QString &name, const std::function<void()> &action,
        const std::function<bool()> &done, int timeoutMs)
    {
        m_app.startStep();
        const int framesBefore = m_frames;
        QElapsedTimer took;
        took.start();
        if (action)
            action();
        const bool reached = waitFor(
            done ? done : [] { return false; }, timeoutMs);
        m_app.endStep();
        m_rows.append(
            { name, m_app.tally, reached || !done, m_frames - framesBefore, took.nsecsElapsed() });
    }
    // A step that is one call into the screens, watched for kSettleMs.
    void callStep(const QString &name, const std::function<void()> &call)
    {
        step(
            name, [&] { m_app.timedCall(name, call); }, nullptr, kSettleMs);
    }

    bool waitFor(const std::function<bool()> &done, int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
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

    bool testLoginRunning() const
    {
        for (const UdpMachineNode *node : m_objects.udpkz->nodes()) {
            if (node->m_device_phase == 2)
                return true;
        }
        return false;
    }

    // As the device browser shows it: that many entries, each with its
    // unit's name from its test login and no login or close under way.
    bool allIdle(QObject *list, int count) const
    {
        QVariant entries;
        QMetaObject::invokeMethod(list, "entries", Q_RETURN_ARG(QVariant, entries));
        const QVariantList all = entries.toList();
        if (all.size() != count)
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
    DeadUnits m_dead;
    std::atomic<int> m_frames { 0 };
    QVector<Row> m_rows;
};

// The step rows of a click-through's table: per step its longest event
// (the worst of them for the whole scenario) and its frames per second.
struct StepFigures {
    QStringList order;
    QHash<QString, double> longestMs;
    QHash<QString, double> framesPerSecond;
};

StepFigures readTable(const QString &output)
{
    StepFigures f;
    bool inTable = false;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("step "))) {
            inTable = true;
            continue;
        }
        if (!inTable || line.trimmed().isEmpty() || line.startsWith(QLatin1Char(' ')))
            continue;
        const QString name = line.left(36).trimmed();
        const QStringList fields = line.mid(36).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool whole = name == QLatin1String("whole scenario");
        // The whole scenario has no median column.
        const int longest = whole ? 1 : 0;
        const int frames = whole ? 7 : 8;
        if (fields.size() <= frames)
            continue;
        f.order.append(name);
        f.longestMs.insert(name, fields.at(longest).toDouble());
        f.framesPerSecond.insert(name, fields.at(frames).toDouble());
        if (whole)
            break;
    }
    return f;
}

// The click-through (one pass, no units that never answer) in fresh
// processes, with the frames paced to the screen and without, in the order
// A B B A; per step the medians of the longest events and of the frames per
// second, side by side.
int comparePacing(const QString &self, int pairs)
{
    const QStringList common = { QStringLiteral("--clicks-only"), QStringLiteral("--passes"),
        QStringLiteral("1"), QStringLiteral("--dead-seconds"), QStringLiteral("0"),
        QStringLiteral("-platform"), QGuiApplication::platformName() };
    QVector<StepFigures> runs[2]; // not paced, paced
    for (int i = 0; i < pairs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const bool paced = (i % 2 == 0) == (k == 1);
            QProcess p;
            p.start(self,
                common
                    + (paced ? QStringList() : QStringList(QStringLiteral("--no-frame-pacing"))));
            if (!p.waitForFinished(900000) || p.exitCode() != 0) {
                std::fprintf(stderr, "a click-through failed\n");
                return 1;
            }
            runs[paced].append(readTable(QString::fromLocal8Bit(p.readAllStandardOutput())));
        }
    }
    std::printf("\n%s, scene graph backend \"%s\": medians of %d runs each\n",
        qPrintable(QGuiApplication::platformName()), qPrintable(QQuickWindow::sceneGraphBackend()),
        pairs);
    std::printf(
        "%-36s %12s %12s %12s %12s\n", "step", "longest ms", "longest ms", "frames/s", "frames/s");
    std::printf("%-36s %12s %12s %12s %12s\n", "", "not paced", "paced", "not paced", "paced");
    const auto medianOf = [](const QVector<StepFigures> &all, const QString &name, bool frames) {
        QVector<double> v;
        for (const StepFigures &f : all)
            v.append(frames ? f.framesPerSecond.value(name) : f.longestMs.value(name));
        return median(v);
    };
    for (const QString &name : runs[0].value(0).order)
        std::printf("%-36s %12.1f %12.1f %12.0f %12.0f\n", qPrintable(name),
            medianOf(runs[0], name, false), medianOf(runs[1], name, false),
            medianOf(runs[0], name, true), medianOf(runs[1], name, true));
    return 0;
}

struct Option {
    const char *name;
    const char *value; // nullptr: the option takes none
    const char *help;
};

const Option kOptions[] = {
    { "--short", nullptr,
        "one start of each window, one unit and two of its pages (as CTest runs it)" },
    { "--startup-only", nullptr, "print the start-up table and end" },
    { "--clicks-only", nullptr, "leave the start-up table out" },
    { "--units", "<n>", "click through the first n demo units" },
    { "--passes", "<n>", "open every page n times" },
    { "--dead-seconds", "<s>", "watch the units that never answer for s seconds (0: none)" },
    { "--long-events", nullptr, "list every delivery longer than 50 ms" },
    { "--no-frame-pacing", nullptr, "leave the frame pacing of the window out" },
    { "--pacing-ab", "<n>",
        "run the click-through n times each way, with and without frame pacing" },
    { "--startup", "<main|minimal>", "make one start of that window and print its times" },
    { "--grab", "<file>", "with --startup: save the first frame" },
    { "--count", "<load|frame>", "with --startup: count that phase under callgrind" },
    { "--help", nullptr, "print these options and end" },
};

bool isHelp(const char *arg)
{
    return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}

void printOptions(FILE *to)
{
    std::fprintf(to, "Usage: ui_bench_uiresponse [options] [Qt options such as -platform xcb]\n");
    for (const Option &option : kOptions) {
        const QByteArray word = QByteArray(option.name)
            + (option.value ? QByteArray(" ") + option.value : QByteArray());
        std::fprintf(to, "  %-30s %s\n", word.constData(), option.help);
    }
}

// What is wrong with the arguments (Qt's own already taken out), or an empty
// text when every one is an option of this program or its value.
QString argumentError(const QStringList &args)
{
    for (int i = 1; i < args.size(); ++i) {
        const auto known = std::find_if(std::begin(kOptions), std::end(kOptions),
            [&](const Option &option) { return args.at(i) == QLatin1String(option.name); });
        if (known == std::end(kOptions))
            return QStringLiteral("unknown option %1").arg(args.at(i));
        if (known->value && ++i >= args.size())
            return QStringLiteral("%1 needs a value %2")
                .arg(args.at(i - 1), QLatin1String(known->value));
    }
    return QString();
}

} // namespace

int main(int argc, char **argv)
{
    // Also without a display to start on.
    if (std::any_of(argv + 1, argv + argc, isHelp)) {
        printOptions(stdout);
        return 0;
    }
    TimedApp app(argc, argv);
    // Measure the work, not the console.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const QStringList args = app.arguments();
    const QString error = argumentError(args);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        printOptions(stderr);
        return 2;
    }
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
    Scope scope = isShort ? shortScope() : fullScope();
    const auto option = [&args](const char *name, int fallback) {
        const int at = args.indexOf(QLatin1String(name));
        return at >= 0 ? std::max(0, args.value(at + 1).toInt()) : fallback;
    };
    scope.deadSeconds = option("--dead-seconds", scope.deadSeconds);
    scope.units = std::max(1, option("--units", scope.units));
    scope.passes = std::max(1, option("--passes", scope.passes));
    scope.framePacing = !args.contains(QStringLiteral("--no-frame-pacing"));
    if (args.contains(QStringLiteral("--pacing-ab")))
        return comparePacing(app.applicationFilePath(), std::max(1, option("--pacing-ab", 3)));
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
    ClickThrough clicks(app, *engine, objects, scope);
    const bool ok = clicks.run();
    clicks.print();
    if (args.contains(QStringLiteral("--long-events")))
        clicks.printLongOnes();
    engine.reset();
    return ok ? 0 : 1;
}
