#include "core/globals.h"
#include "demo/vtcp2.h"
#include "session/ssdpanswer.h"
#include "session/ssdpdiscovery.h"
#include "session/udpmachinelist.h"
#include "support/fakeunit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

// How long the device list takes to test-log-in every unit on a network
// where some units fail every test login: many fake units on loopback that
// answer like demo units, alone, beside a few units that answer discovery
// but never complete a TCP connect (a firewall that passes multicast only),
// and beside a unit that accepts the connection but never sends its login
// prompt (a hung unit), in one run on the real clock. Every unit answers
// every discovery tick and the list is aged after each, as discovery does;
// the screens' part is played by a stand-in that queues a test login for
// every new row. A failed unit times out, leaves the list and comes back with
// its next answer, so it is tried again and again.
// Printed side by side: the time from the first answers until every good
// unit has finished its test login, the budget for it (the time alone plus
// what the bad units' first test logins cost), the longest stall of the
// event loop (the longest gap between two ticks of a 10 ms timer) meanwhile,
// how many of the bad units were tried again (the run goes on after the
// good units until each has been, for a minute at most), and the ratio to
// the time alone.
//
// Arguments: [--units <good units>] [--dead <units whose connect never
// completes>] [--silent <units that never prompt>]; the defaults are 40, 5
// and 1. --short (as CTest runs it, to keep it built and working) takes 4, 1
// and 1. Run it in the test namespace:
//   unshare -r -n bash -c 'ip link set lo up; export HOME=$(mktemp -d);
//       build/tests/session_bench_testlogins'

namespace {

constexpr int kFirstGood = 190; // 127.0.0.190 on
constexpr int kFirstDead = 230; // 127.0.0.230 on
constexpr int kFirstSilent = 245; // 127.0.0.245 on
constexpr int kModel = 1; // KZ-7P IN/E
constexpr int kGiveUpMs = 300000;
// How long the run waits after the good units for every bad one to be tried
// again.
constexpr int kRetryWaitMs = 60000;
const QString kCompleted = QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED");

QByteArray ssdpAnswer(const QString &address, int serial)
{
    return "HTTP/1.1 200 OK\r\n"
           "CACHE-CONTROL: max-age=1800\r\n"
           "LOCATION: http://"
        + address.toLatin1()
        + ":80/description.xml\r\n"
          "ST: upnp:rootdevice\r\n"
          "USN: uuid:0b7f3e10-1c2d-4e5f-8a9b-00a0de"
        + QByteArray::number(100000 + serial) + "::upnp:rootdevice\r\n"
        + SsdpAnswer::VENDOR_HEADER.toLatin1()
        + ": model=\"KZ-7P IN/E\", version=\"1.02\", name=\"Unit%20" + QByteArray::number(serial)
        + "\"\r\n\r\n";
}

struct Result {
    bool done = false;
    double doneMs = 0;
    double longestStallMs = 0;
    int badEntries = 0; // entries of the bad units that joined the list
    int retried = 0; // bad units whose test login started more than once
};

// One measurement: a fresh device list, the good units' answers with the
// bad units' spread among them.
Result testLogins(const QStringList &good, const QStringList &bad)
{
    QStringList answering = good;
    for (int i = 0; i < bad.size(); ++i)
        answering.insert(
            std::min<int>(answering.size(), (i + 1) * good.size() / (bad.size() + 1) + i),
            bad.at(i));

    UdpMachineList list;
    g_udpkz = &list;
    // As after the start-up rendezvous: the sessions send commands.
    f_qml_loaded = true;
    Result result;
    QSet<QString> completed;
    QElapsedTimer clock;
    // Test logins started per bad unit, seen by the phase of its entries.
    QHash<QString, int> starts;
    QHash<const UdpMachineNode *, int> lastPhase;

    const auto allRetried = [&] {
        for (const QString &address : bad)
            if (starts.value(address) < 2)
                return false;
        return true;
    };
    QTimer retryWait;
    retryWait.setSingleShot(true);
    QObject::connect(&retryWait, &QTimer::timeout, &list, &QCoreApplication::quit);
    const auto goodDone = [&] {
        result.done = true;
        result.doneMs = clock.nsecsElapsed() / 1e6;
        retryWait.start(kRetryWaitMs);
    };

    // The screens' device browser: a test login for every new row.
    QObject::connect(&list, &UdpMachineList::toUiNode, &list, [&](const QString &text) {
        const QJsonObject r = QJsonDocument::fromJson(text.toUtf8()).object();
        const QString action = r.value(QLatin1String("action")).toString();
        const QString address = r.value(QLatin1String("m_ipaddr")).toString();
        if (action == QLatin1String("ulv_add")) {
            if (bad.contains(address))
                ++result.badEntries;
            list.testLoginDevice(address, QString());
        } else if (action == QLatin1String("ulv_message")
            && r.value(QLatin1String("message")).toString() == kCompleted
            && good.contains(address)) {
            completed.insert(address);
            if (completed.size() == good.size() && !result.done)
                goodDone();
        }
    });

    const auto answerAll = [&] {
        for (int i = 0; i < answering.size(); ++i)
            list.entryList().add(
                ssdpAnswer(answering.at(i), i), QHostAddress(answering.at(i)), false);
    };
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &list, [&] {
        answerAll();
        list.entryList().age();
    });

    QElapsedTimer sinceBeat;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, &list, [&] {
        if (!result.done)
            result.longestStallMs = std::max(result.longestStallMs, sinceBeat.nsecsElapsed() / 1e6);
        sinceBeat.start();
        // A bad unit's test login lasts seconds: a 10 ms look sees each.
        for (const UdpMachineNode *node : list.nodes()) {
            if (!bad.contains(node->m_ipaddr))
                continue;
            const int phase = node->m_device_phase;
            if (phase == 2 && lastPhase.value(node, 0) != 2)
                ++starts[node->m_ipaddr];
            lastPhase.insert(node, phase);
        }
        if (result.done && allRetried())
            QCoreApplication::quit();
    });
    QTimer::singleShot(kGiveUpMs, &list, &QCoreApplication::quit);

    QTimer::singleShot(0, &list, [&] {
        clock.start();
        sinceBeat.start();
        beat.start(10);
        tick.start(SsdpDiscovery::TICK_MS);
        answerAll();
        if (good.isEmpty())
            goodDone();
    });
    QCoreApplication::exec();
    tick.stop();
    beat.stop();
    retryWait.stop();
    for (const QString &address : bad)
        result.retried += starts.value(address) >= 2 ? 1 : 0;
    // Whatever is still under way ends with the list.
    QObject::disconnect(&list, &UdpMachineList::toUiNode, &list, nullptr);
    for (UdpMachineNode *node : list.nodes())
        node->close(QString());
    g_udpkz = nullptr;
    return result;
}

int option(const QStringList &args, const char *name, int fallback)
{
    const int at = args.indexOf(QLatin1String(name));
    return at >= 0 ? std::max(0, args.value(at + 1).toInt()) : fallback;
}

QString plural(int n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Measure the work, not the console.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const QStringList args = app.arguments();
    const bool isShort = args.contains(QStringLiteral("--short"));
    const int goodCount
        = std::min(option(args, "--units", isShort ? 4 : 40), kFirstDead - kFirstGood);
    const int deadCount
        = std::min(option(args, "--dead", isShort ? 1 : 5), kFirstSilent - kFirstDead);
    const int silentCount = std::min(option(args, "--silent", 1), 255 - kFirstSilent);

    std::vector<std::unique_ptr<VTcp2>> engines;
    std::vector<std::unique_ptr<FakeUnit>> units;
    QStringList good;
    for (int i = 0; i < goodCount; ++i) {
        const QString address = QStringLiteral("127.0.0.%1").arg(kFirstGood + i);
        engines.push_back(std::make_unique<VTcp2>());
        units.push_back(std::make_unique<FakeUnit>(address));
        units.back()->answerLikeDemoUnit(engines.back().get(), kModel);
        if (!units.back()->listen()) {
            std::fprintf(stderr, "%s: cannot listen\n", qPrintable(address));
            return 1;
        }
        good.append(address);
    }
    QStringList dead;
    for (int i = 0; i < deadCount; ++i) {
        const QString address = QStringLiteral("127.0.0.%1").arg(kFirstDead + i);
        units.push_back(std::make_unique<FakeUnit>(address));
        if (!units.back()->listenUnanswered()) {
            std::fprintf(stderr, "%s: cannot fill the accept queue\n", qPrintable(address));
            return 1;
        }
        dead.append(address);
    }
    QStringList silent;
    for (int i = 0; i < silentCount; ++i) {
        const QString address = QStringLiteral("127.0.0.%1").arg(kFirstSilent + i);
        units.push_back(std::make_unique<FakeUnit>(address));
        units.back()->neverPrompts = true;
        if (!units.back()->listen()) {
            std::fprintf(stderr, "%s: cannot listen\n", qPrintable(address));
            return 1;
        }
        silent.append(address);
    }

    const Result alone = testLogins(good, QStringList());
    const Result besideDead = testLogins(good, dead);
    const Result besideSilent = testLogins(good, silent);

    // What the bad units' first test logins cost at most: the connect wait,
    // and the resend and time-out of the unanswered opening line.
    constexpr double kConnectWaitS = 2.754;
    constexpr double kSilentS = 41.0;
    std::printf("\n%-52s %13s %10s %17s %12s %12s %8s\n",
        qPrintable(QStringLiteral("test logins of %1 units").arg(goodCount)), "all done at s",
        "budget s", "longest stall ms", "bad entries", "bad retried", "ratio");
    bool ok = true;
    const auto row = [&](const QString &name, const Result &r, int badCount, double extraS) {
        const double budget = alone.doneMs / 1000 + extraS;
        std::printf("%-52s %13s %10s %17.1f %12d %12s %7.2fx\n", qPrintable(name),
            r.done ? qPrintable(QString::number(r.doneMs / 1000, 'f', 2)) : "not done",
            badCount > 0 ? qPrintable(QString::number(budget, 'f', 2)) : "-", r.longestStallMs,
            r.badEntries,
            badCount > 0 ? qPrintable(QStringLiteral("%1 of %2").arg(r.retried).arg(badCount))
                         : "-",
            alone.doneMs > 0 ? r.doneMs / alone.doneMs : 0.0);
        ok = ok && r.done && r.retried == badCount;
    };
    row(QStringLiteral("alone"), alone, 0, 0);
    row(QStringLiteral("beside %1 whose connect never completes")
            .arg(plural(deadCount, "unit", "units")),
        besideDead, deadCount, deadCount * kConnectWaitS);
    row(QStringLiteral("beside %1 that never prompt%2")
            .arg(plural(silentCount, "unit", "units"), silentCount == 1 ? "s" : ""),
        besideSilent, silentCount, silentCount * kSilentS);
    return ok ? 0 : 1;
}
