// The mix-bus and output models against a real command protocol: their read
// lists as they reach a unit on the wire, and the values a demo unit reports
// back through the protocol into the models' parsers.

#include "channels/mixzr4k.h"
#include "channels/outputzr4k.h"
#include "core/globals.h"
#include "core/mixerprotocol.h"
#include "demo/vtcp2.h"
#include "support/manualclock.h"
#include "support/protocolharness.h"
#include "support/recordingprotocol.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>

namespace {

QStringList itemsOf(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The items of GET lines as a unit receives them, without the tags.
QStringList itemsOnTheWire(const QList<QByteArray> &lines, QStringList *problems)
{
    QStringList items;
    for (const QByteArray &raw : lines) {
        const QString line = QString::fromUtf8(raw);
        if (!line.startsWith(QLatin1String("GET "))) {
            problems->append(QStringLiteral("not a GET line: ") + line);
            continue;
        }
        QStringList lineItems = itemsOf(line.mid(4));
        if (!lineItems.isEmpty() && lineItems.last().startsWith(QLatin1String("CID:")))
            lineItems.removeLast();
        // The queue cuts a read so that no line asks for more than two names.
        int names = 0;
        for (const QString &item : lineItems)
            names += item.count(QLatin1String("NAME"));
        if (names > 2)
            problems->append(QStringLiteral("more than two names: ") + line);
        items += lineItems;
    }
    return items;
}

bool waitUntil(
    const std::function<bool()> &done, const std::function<void()> &step, int rounds = 2000)
{
    for (int i = 0; i < rounds && !done(); ++i) {
        step();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

template<typename T>
QList<T> four(const T &v)
{
    return QList<T>({ v, v, v, v });
}

QList<QString> numbered(const QString &pattern)
{
    QList<QString> list;
    for (int n = 1; n <= 4; ++n)
        list.append(pattern.arg(n));
    return list;
}

// Hands each reply item to its model, as the session hub routes them.
void route(const QString &item, MixZR4K &mix, OutputZR4K &output)
{
    const auto strip = [&](const char *top, QString *rest) {
        const QString prefix = QLatin1String(top) + QLatin1Char('/');
        if (!item.startsWith(prefix, Qt::CaseInsensitive))
            return false;
        *rest = item.mid(prefix.size());
        return true;
    };
    QString rest;
    if (strip("MIX", &rest))
        mix.receivedDataMix(rest);
    else if (strip("ANLGOUT", &rest))
        output.receivedDataAnlgout(rest);
    else if (strip("DANTEOUT", &rest))
        output.receivedDataDanteout(rest);
    else if (strip("AESOUT", &rest))
        output.receivedDataAesout(rest);
}

} // namespace

class TestMixOutputSession : public QObject {
    Q_OBJECT

private slots:
    void readListsReachTheUnitWhole_data();
    void readListsReachTheUnitWhole();
    void demoUnitValuesReachTheModels_data();
    void demoUnitValuesReachTheModels();
};

void TestMixOutputSession::readListsReachTheUnitWhole_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("mixModel");
    QTest::newRow("mix buses") << "127.0.0.30" << true;
    QTest::newRow("outputs") << "127.0.0.31" << false;
}

void TestMixOutputSession::readListsReachTheUnitWhole()
{
    QFETCH(QString, address);
    QFETCH(bool, mixModel);

    // What the model hands to the queue...
    RecordingProtocol recorder;
    MixZR4K mix;
    OutputZR4K output;
    mix.mixerProtocol = &recorder;
    output.mixerProtocol = &recorder;
    mixModel ? mix.initialize() : output.initialize();
    QStringList handedOver;
    for (const QString &text : recorder.gets)
        handedOver += itemsOf(text);
    QVERIFY(handedOver.size() >= 136);

    // ...reaches the unit item for item, in order, cut into GET lines.
    ProtocolHarness harness(address);
    QVERIFY(harness.login(QString()));
    const int before = harness.unit.commandLines().size();
    mix.mixerProtocol = &harness.proto;
    output.mixerProtocol = &harness.proto;
    mixModel ? mix.initialize() : output.initialize();
    QVERIFY(waitUntil(
        [&] {
            return harness.proto.sendQueue.join(QString()).isEmpty()
                && !harness.proto.awaitingReply;
        },
        [&] { harness.clock.advance(40); }));

    QStringList problems;
    const QStringList wire = itemsOnTheWire(harness.unit.commandLines().mid(before), &problems);
    QCOMPARE(problems, QStringList());
    QCOMPARE(wire, handedOver);
    QVERIFY(harness.unit.commandLines().size() - before > 1); // the read was cut
}

void TestMixOutputSession::demoUnitValuesReachTheModels_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("demo unit 3") << "127.0.0.3";
    QTest::newRow("demo unit 7") << "127.0.0.7";
}

void TestMixOutputSession::demoUnitValuesReachTheModels()
{
    QFETCH(QString, address);

    f_qml_loaded = true;
    VTcp2 demo;
    ManualClock clock;
    MixerProtocol proto;
    proto.setClock(&clock);
    proto.tcpSocket.transport.engine = &demo;

    MixZR4K mix;
    OutputZR4K output;
    QStringList items;
    connect(&proto, &MixerProtocol::readyRead, this, [&](QString item) {
        items.append(item);
        route(item, mix, output);
    });

    proto.connectToServer(address + QStringLiteral(":54726"), QString(), false);
    const auto tick = [&] { clock.advance(100); };
    QVERIFY(waitUntil([&] { return items.contains(QLatin1String("CID:INITED")); }, tick));

    mix.mixerProtocol = &proto;
    output.mixerProtocol = &proto;
    output.initialize();
    mix.initialize();
    proto.setGetCommand(QStringLiteral(" CID:MIXOUTDONE"));
    QVERIFY(waitUntil([&] { return items.contains(QLatin1String("CID:MIXOUTDONE")); }, tick));

    // Mix buses, as the demo table holds them.
    QCOMPARE(mix.mixName(), numbered(QStringLiteral("Mix%1")));
    QCOMPARE(mix.mixMute(), four(false));
    QCOMPARE(mix.mixFader(), four(QString("0.0")));
    QCOMPARE(mix.mixDuckingEnable(), four(false));
    QCOMPARE(mix.mixDuckingSrc(), four(QString("INPUT1")));
    QCOMPARE(mix.mixDuckingThreshold(), four(QString("-6")));
    QCOMPARE(mix.mixDuckingAttenuate(), four(QString("-3")));
    QCOMPARE(mix.mixDuckingRelease(), four(QString("0.1")));
    QCOMPARE(mix.mixAncEnable(), four(false));
    QCOMPARE(mix.mixAncSrc(), four(QString("INPUT1")));
    QCOMPARE(mix.mixAncThreshold(), four(QString("0"))); // not the record's "1"
    QCOMPARE(mix.mixAncGapTime(), four(QString("0.1")));
    QCOMPARE(mix.mixAncGapThreshold(), four(QString("0"))); // not the record's "1.0"
    QCOMPARE(mix.mixAncGainMax(), four(QString("10")));
    QCOMPARE(mix.mixAncGainMin(), four(QString("-10")));
    QCOMPARE(mix.mixAncRatio(), four(QString("1.0")));
    QCOMPARE(mix.mixAncTime(), four(QString("1")));
    QCOMPARE(mix.mixAnlgin1Mute(), four(true));
    QCOMPARE(mix.mixAnlgin4Mute(), four(true));
    // Each bus hears only the Dante input of its own number.
    QCOMPARE(mix.mixDantein1Mute(), QList<bool>({ false, true, true, true }));
    QCOMPARE(mix.mixDantein2Mute(), QList<bool>({ true, false, true, true }));
    QCOMPARE(mix.mixDantein3Mute(), QList<bool>({ true, true, false, true }));
    QCOMPARE(mix.mixDantein4Mute(), QList<bool>({ true, true, true, false }));
    QCOMPARE(mix.mixAnlgin2Fader(), four(QString("0.0")));
    QCOMPARE(mix.mixDantein3Fader(), four(QString("0.0")));

    // Outputs.
    QCOMPARE(output.danteoutName(), numbered(QStringLiteral("Dante Output %1")));
    QCOMPARE(output.danteoutRouting(), numbered(QStringLiteral("MIX%1")));
    QCOMPARE(output.anlgoutName(), numbered(QStringLiteral("Analog Output %1")));
    QCOMPARE(output.anlgoutRouting(), numbered(QStringLiteral("MIX%1")));
    QCOMPARE(output.anlgoutMute(), four(false));
    QCOMPARE(output.anlgoutFader(), four(QString("0.0")));
    QCOMPARE(output.anlgoutPhase(), four(false));
    QCOMPARE(output.anlgoutDelayEnable(), four(false));
    QCOMPARE(output.anlgoutDelayTime(), four(QString("0.00")));
    QCOMPARE(output.anlgoutEqEnable(), four(false));
    QCOMPARE(output.anlgoutEqLowFreq(), four(QString("80")));
    QCOMPARE(output.anlgoutEq1Freq(), four(QString("100")));
    QCOMPARE(output.anlgoutEq6Freq(), four(QString("1800")));
    QCOMPARE(output.anlgoutEq8Freq(), four(QString("5500")));
    QCOMPARE(output.anlgoutEq3Q(), four(2)); // "1.00"
    QCOMPARE(output.anlgoutEqHighFreq(), four(QString("10000")));
    QCOMPARE(output.anlgoutEqHighcut(), four(false));
    QCOMPARE(output.anlgoutLimiterEnable(), four(false));
    QCOMPARE(output.anlgoutLimiterThreshold(), four(QString("-32")));
    QCOMPARE(output.anlgoutMeter(), four(false));
    QCOMPARE(output.aesoutName(), numbered(QStringLiteral("AES Output %1")));
    QCOMPARE(output.aesoutMute(), four(false));
    QCOMPARE(output.aesoutFader(), four(QString("0.0")));

    // A change sent through a setter comes back as the demo unit's notice.
    output.setAnlgoutRouting(1, QStringLiteral("DANTE2"));
    mix.setMixName(2, QStringLiteral("Foyer"));
    proto.setGetCommand(QStringLiteral(" CID:SETDONE"));
    QVERIFY(waitUntil([&] { return items.contains(QLatin1String("CID:SETDONE")); }, tick));
    QCOMPARE(output.anlgoutRouting().at(1), QString("DANTE2"));
    QCOMPARE(mix.mixName().at(2), QString("Foyer"));
}

QTEST_GUILESS_MAIN(TestMixOutputSession)
#include "tst_mixoutputsession.moc"
