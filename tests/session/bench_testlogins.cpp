#include "core/globals.h"
#include "demo/vtcp2.h"
#include "session/ssdpanswer.h"
#include "session/ssdpdiscovery.h"
#include "session/udpmachinelist.h"
#include "support/fakeunit.h"
#include "support/unansweredport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
// where some units answer discovery but never complete a TCP connect (a
// firewall that passes multicast only): many fake units on loopback that
// answer like demo units, with and without a few units whose accept queue
// is full, in one run on the real clock. Every unit answers every discovery
// tick and the list is aged after each, as discovery does; the screens'
// part is played by a stand-in that queues a test login for every new row.
// Printed side by side: the time from the first answers until every good
// unit has finished its test login, the longest stall of the event loop
// (the longest gap between two ticks of a 10 ms timer) meanwhile, and the
// ratio of the two times.
//
// Arguments: [--units <good units>] [--dead <units that never answer>];
// the defaults are 40 and 3. --short (as CTest runs it, to keep it built and
// working) takes 4 and 1. Run it in the test namespace:
//   unshare -r -n bash -c 'ip link set lo up; export HOME=$(mktemp -d);
//       build/tests/session_bench_testlogins'

namespace {

constexpr int kFirstGood = 190; // 127.0.0.190 on
constexpr int kFirstDead = 230; // 127.0.0.230 on
constexpr int kModel = 1; // KZ-7P IN/E
constexpr int kGiveUpMs = 300000;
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
    int deadEntries = 0; // entries of the units that never answer that joined the list
};

// One measurement: a fresh device list, the good units' answers with the
// dead units' spread among them.
Result testLogins(const QStringList &good, const QStringList &dead)
{
    QStringList answering = good;
    for (int i = 0; i < dead.size(); ++i)
        answering.insert(
            std::min<int>(answering.size(), (i + 1) * good.size() / (dead.size() + 1) + i),
            dead.at(i));

    UdpMachineList list;
    g_udpkz = &list;
    // As after the start-up rendezvous: the sessions send commands.
    f_qml_loaded = true;
    Result result;
    QSet<QString> completed;
    QElapsedTimer clock;

    // The screens' device browser: a test login for every new row.
    QObject::connect(&list, &UdpMachineList::toUiNode, &list, [&](const QString &text) {
        const QJsonObject r = QJsonDocument::fromJson(text.toUtf8()).object();
        const QString action = r.value(QLatin1String("action")).toString();
        const QString address = r.value(QLatin1String("m_ipaddr")).toString();
        if (action == QLatin1String("ulv_add")) {
            if (dead.contains(address))
                ++result.deadEntries;
            list.testLoginDevice(address, QString());
        } else if (action == QLatin1String("ulv_message")
            && r.value(QLatin1String("message")).toString() == kCompleted
            && good.contains(address)) {
            completed.insert(address);
            if (completed.size() == good.size() && !result.done) {
                result.done = true;
                result.doneMs = clock.nsecsElapsed() / 1e6;
                QTimer::singleShot(0, &list, &QCoreApplication::quit);
            }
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
        result.longestStallMs = std::max(result.longestStallMs, sinceBeat.nsecsElapsed() / 1e6);
        sinceBeat.start();
    });
    QTimer::singleShot(kGiveUpMs, &list, &QCoreApplication::quit);

    QTimer::singleShot(0, &list, [&] {
        clock.start();
        sinceBeat.start();
        beat.start(10);
        tick.start(SsdpDiscovery::TICK_MS);
        answerAll();
    });
    QCoreApplication::exec();
    tick.stop();
    beat.stop();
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
    const int deadCount = std::min(option(args, "--dead", isShort ? 1 : 3), 255 - kFirstDead);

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
    std::vector<std::unique_ptr<UnansweredPort>> ports;
    QStringList dead;
    for (int i = 0; i < deadCount; ++i) {
        const QString address = QStringLiteral("127.0.0.%1").arg(kFirstDead + i);
        ports.push_back(std::make_unique<UnansweredPort>(address));
        if (!ports.back()->listen()) {
            std::fprintf(stderr, "%s: cannot fill the accept queue\n", qPrintable(address));
            return 1;
        }
        dead.append(address);
    }

    const Result without = testLogins(good, QStringList());
    const Result with = testLogins(good, dead);

    std::printf("\n%-44s %14s %18s %14s\n",
        qPrintable(QStringLiteral("test logins of %1 units").arg(goodCount)), "all done at s",
        "longest stall ms", "dead entries");
    const auto row = [](const QString &name, const Result &r) {
        std::printf("%-44s %14s %18.1f %14d\n", qPrintable(name),
            r.done ? qPrintable(QString::number(r.doneMs / 1000, 'f', 2)) : "not done",
            r.longestStallMs, r.deadEntries);
    };
    row(QStringLiteral("without units that never answer"), without);
    row(QStringLiteral("with %1 unit%2 that never answer%3")
            .arg(deadCount)
            .arg(deadCount == 1 ? "" : "s", deadCount == 1 ? "s" : ""),
        with);
    std::printf("%-44s %13.2fx\n", "ratio with / without",
        without.doneMs > 0 ? with.doneMs / without.doneMs : 0.0);
    return without.done && with.done ? 0 : 1;
}
