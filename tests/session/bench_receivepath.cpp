#include "core/globals.h"
#include "core/rwlog.h"
#include "demo/demoparametertable.h"
#include "demo/vtcp2.h"
#include "session/communication.h"
#include "support/manualclock.h"
#include "tst_communication_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QVector>

#include <algorithm>
#include <cstdio>

// What one reply line costs on its way from the transport into the models, as
// a session hub wired like a device entry's sees it (framing, decoding, the
// log record, item splitting, routing and the models' parsers), next to a bare
// loop that only cuts the same bytes into tokens at blanks and colons. Both run
// in the same process, round after round, and the ratio of their medians is
// printed, so the figure does not depend on the machine's speed.
//
// Arguments: [rounds] [lines per round]; CTest runs it once with the defaults
// so it stays built and working.

namespace {

struct Token {
    int start;
    int length;
};

// Cuts the line at blanks and colons, handing each token to take.
template<typename Take>
int cutAtBlanksAndColons(const QByteArray &line, Take take)
{
    const char *data = line.constData();
    const int n = line.size();
    int start = 0;
    int count = 0;
    for (int i = 0; i <= n; ++i) {
        const char c = i < n ? data[i] : ' ';
        if (c == ' ' || c == ':' || c == '\r' || c == '\n') {
            if (i > start) {
                take(start, i - start);
                ++count;
            }
            start = i + 1;
        }
    }
    return count;
}

// The bare loop: each token a view (offset and length) into the bytes.
int bareTokenise(const QByteArray &line, QVector<Token> &tokens)
{
    tokens.clear();
    return cutAtBlanksAndColons(line, [&tokens](int start, int length) {
        tokens.append({ start, length });
    });
}

// The same loop making a byte copy of every token.
int bareTokeniseCopies(const QByteArray &line, QVector<QByteArray> &tokens)
{
    tokens.clear();
    return cutAtBlanksAndColons(line, [&tokens, &line](int start, int length) {
        tokens.append(QByteArray(line.constData() + start, length));
    });
}

// A meter report of 40 items, the channels a full demo unit meters.
QByteArray meterLine()
{
    static const char *const keys[] = { "ANLGIN/%1/METER/PRE", "ANLGIN/%1/METER/POST",
        "ANLGIN/%1/METER/SEND", "ANLGIN/%1/COMP/METER", "DANTEIN/%1/METER", "AESIN/%1/METER",
        "MIX/%1/METER", "ANLGOUT/%1/METER", "ANLGOUT/%1/LIMIT/METER", "AESOUT/%1/METER" };
    QByteArray line = "METER";
    int i = 0;
    for (const char *key : keys) {
        for (int n = 1; n <= 4; ++n, ++i)
            line += ' ' + QString::fromLatin1(key).arg(n).toLatin1() + ':'
                + QByteArray::number(0x10000000 + i * 0x01234567, 16).toUpper();
    }
    return line + "\r\n";
}

// An answer to a GET of the full read: 119 parameter items of every kind the
// demo unit holds (names, faders, switches, equaliser and compressor blocks,
// mix sends, outputs) and the numeric tag.
QByteArray okGetLine()
{
    const QVector<DemoParameterTable::Row> rows = DemoParameterTable::commonRows();
    QByteArray line = "OK GET";
    const int step = rows.size() / 119;
    for (int i = 0; i < 119; ++i) {
        const DemoParameterTable::Row &row = rows.at(i * step);
        line += ' ' + row.first.toUtf8() + ':' + row.second.toUtf8();
    }
    return line + " CID:4711\r\n";
}

struct Hub {
    ManualClock clock;
    VTcp2 unit;
    RecordingEntry entry;
    Communication hub;
    int items = 0;

    Hub()
    {
        f_qml_loaded = true;
        hub.mixerProtocol.setClock(&clock);
        hub.mixerProtocol.tcpSocket.transport.engine = &unit;
        wireLikeEntry(hub, &entry, true);
    }

    // How many items one read of the line passes on; the counting is not
    // connected while the line is timed.
    int itemsOf(const QByteArray &line)
    {
        QObject counter;
        QObject::connect(
            &hub.mixerProtocol, &MixerProtocol::readyRead, &counter, [this] { ++items; });
        QObject::connect(
            &hub.mixerProtocol, &MixerProtocol::readyReadMeter, &counter, [this] { ++items; });
        items = 0;
        feed(line);
        return items;
    }
    ~Hub() { hub.mixerProtocol.setClock(nullptr); }

    // A full session against demo unit 1, up to the end of its full read.
    bool loginAndRead()
    {
        hub.loginRequest(QStringLiteral("127.0.0.1:54726"), QString());
        for (int i = 0; i < 4000; ++i) {
            clock.nextTick(100);
            QCoreApplication::processEvents();
            if (entry.notices.contains(QStringLiteral("KZNOTICE_CB_TCPINIT_ALLGET="))
                && hub.mixerProtocol.sendQueue.join(QString()).isEmpty()
                && !hub.mixerProtocol.awaitingReply)
                return true;
        }
        return false;
    }

    // One read holding the line, through the protocol's own reader.
    void feed(const QByteArray &line)
    {
        hub.mixerProtocol.tcpSocket.transport.qvEngine_StoreReturnData(line);
        QMetaObject::invokeMethod(&hub.mixerProtocol, "getData");
    }
};

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

struct Figure {
    double realNs;
    double bareNs;
    double copiesNs;
};

Figure measure(Hub &h, const QByteArray &line, int rounds, int perRound)
{
    QVector<double> real, bare, copies;
    QVector<Token> tokens;
    tokens.reserve(512);
    QVector<QByteArray> copied;
    copied.reserve(512);
    int sink = 0;
    RWLog *log = RWLog::getInstance();
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < perRound; ++i)
            h.feed(line);
        real.append(double(t.nsecsElapsed()) / perRound);
        // The log keeps its last records; emptying it is not part of a line.
        while (log->count() > 0)
            log->deq();

        t.restart();
        for (int i = 0; i < perRound; ++i)
            sink += bareTokenise(line, tokens);
        bare.append(double(t.nsecsElapsed()) / perRound);

        t.restart();
        for (int i = 0; i < perRound; ++i)
            sink += bareTokeniseCopies(line, copied);
        copies.append(double(t.nsecsElapsed()) / perRound);
    }
    if (sink == 0)
        std::printf("(no tokens)\n");
    return { median(real), median(bare), median(copies) };
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Measure the work, not the console.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 15;
    const int perRound = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 200;

    Hub h;
    if (!h.loginAndRead()) {
        std::fprintf(stderr, "the demo unit's full read did not complete\n");
        return 1;
    }

    struct Case {
        const char *name;
        QByteArray line;
        int items;
    };
    const Case cases[] = {
        { "METER, 40 items", meterLine(), 41 },
        { "OK GET, 120 items", okGetLine(), 120 },
    };

    std::printf("%-20s %12s %12s %8s %16s %8s\n", "line", "receive ns", "bare ns", "ratio",
        "bare copies ns", "ratio");
    bool ok = true;
    for (const Case &c : cases) {
        const int passed = h.itemsOf(c.line);
        if (passed != c.items) {
            std::fprintf(stderr, "%s: %d items passed on, expected %d\n", c.name, passed, c.items);
            ok = false;
            continue;
        }
        const Figure f = measure(h, c.line, rounds, perRound);
        std::printf("%-20s %12.0f %12.0f %7.1fx %16.0f %7.1fx\n", c.name, f.realNs, f.bareNs,
            f.bareNs > 0 ? f.realNs / f.bareNs : 0.0, f.copiesNs,
            f.copiesNs > 0 ? f.realNs / f.copiesNs : 0.0);
    }
    return ok ? 0 : 1;
}
