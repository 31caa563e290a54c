// The mix-bus and output models against a real command protocol: their read
// lists as they reach a unit on the wire, and the values a demo unit reports
// back through the protocol into the models' parsers.

#include "channels/mixzr4k.h"
#include "channels/outputzr4k.h"
#include "protocol/mixerprotocol.h"
#include "support/channellists.h"
#include "support/commandlines.h"
#include "support/democonnection.h"
#include "support/protocolharness.h"
#include "support/recordingprotocol.h"
#include "support/steppedwait.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>

namespace {

// The items of GET lines as a unit receives them, without the tags. The queue
// cuts a read so that no line asks for more than two names.
QStringList readItemsOnTheWire(const QList<QByteArray> &lines, QStringList *problems)
{
    QStringList items;
    for (const QByteArray &line : lines) {
        // Each line is split on its own, because the limit on names applies to a line and not to
        // the whole read.
        const QStringList lineItems
            = CommandLines::onTheWire({ line }, QStringLiteral("GET"), problems);
        int names = 0;
        for (const QString &item : lineItems)
            names += item.count(QLatin1String("NAME"));
        // A line over the limit is reported with its text, but its items are still returned. The
        // caller therefore sees the broken limit and can still compare the order of the items.
        if (names > 2)
            problems->append(QStringLiteral("more than two names: ") + QString::fromUtf8(line));
        items += lineItems;
    }
    return items;
}

// Hands each reply item to its model, as the session hub routes them.
void route(const QString &item, MixZR4K &mix, OutputZR4K &output)
{
    // The slash is part of the prefix, so only a complete top name matches, in upper or lower
    // case. "MIX/3/MUTE:ON" leaves "3/MUTE:ON"; without a match the rest text stays as it was.
    const auto strip = [&](const char *top, QString *rest) {
        const QString prefix = QLatin1String(top) + QLatin1Char('/');
        if (!item.startsWith(prefix, Qt::CaseInsensitive))
            return false;
        *rest = item.mid(prefix.size());
        return true;
    };
    // The first matching top decides the parser. Items with another top are dropped, so replies
    // outside these four groups cannot disturb the models.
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

// Both models are checked twice: once for what they ask, against a unit whose received lines can
// be read, and once for what they store, against a demo unit that answers.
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
    // Selects which of the two models is initialized. Each row also has an address of its own, so
    // the two runs do not share a unit.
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
    // Both models hold the recorder, but only the chosen one queues its reads, so the recorded
    // list belongs to one model.
    mixModel ? mix.initialize() : output.initialize();
    QStringList handedOver;
    // The recorded reads carry no verb in front, so they are split into items as they stand.
    for (const QString &text : recorder.gets)
        handedOver += CommandLines::itemsOf(text);
    // The mix model asks for 34 keys on each of 4 buses, which makes 136. The lower bound keeps
    // two empty lists from passing as equal later on.
    QVERIFY(handedOver.size() >= 136);

    // ...reaches the unit item for item, in order, cut into GET lines.
    ProtocolHarness harness(address);
    QVERIFY(harness.login(QString()));
    // The login's own lines are counted here and skipped when the read list is taken from the
    // wire.
    const int before = harness.unit.commandLines().size();
    mix.mixerProtocol = &harness.proto;
    output.mixerProtocol = &harness.proto;
    mixModel ? mix.initialize() : output.initialize();
    // Each step moves the harness clock by 40 until the queue is empty and the last reply has come
    // in. Taking the lines earlier could miss the end of the read.
    QVERIFY(SteppedWait::until(
        [&] {
            return harness.proto.sendQueue.join(QString()).isEmpty()
                && !harness.proto.awaitingReply;
        },
        [&] { harness.clock.advance(40); }));

    QStringList problems;
    // Collects the line problems in the same pass, so that a line with too many names fails the
    // test even if all items arrived in order.
    const QStringList wire = readItemsOnTheWire(harness.unit.commandLines().mid(before), &problems);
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

    // The callback refers to both models, so they are declared before the connection and destroyed
    // after it.
    MixZR4K mix;
    OutputZR4K output;
    DemoConnection demo([&](const QString &item) { route(item, mix, output); });
    QVERIFY(demo.login(address));

    mix.mixerProtocol = &demo.proto;
    output.mixerProtocol = &demo.proto;
    // Both read lists are queued before the one wait, so replies for buses and outputs pass
    // through the same callback. This also tests that the routing keeps them apart.
    output.initialize();
    mix.initialize();
    // Nothing may be compared before the batch with this CID text has finished, because
    // initialize() only queues.
    QVERIFY(demo.finishBatch(QStringLiteral("CID:MIXOUTDONE")));

    // Mix buses, as the demo table holds them.
    QCOMPARE(mix.mixName(), ChannelLists::numbered(QStringLiteral("Mix%1")));
    QCOMPARE(mix.mixMute(), ChannelLists::four(false));
    QCOMPARE(mix.mixFader(), ChannelLists::four(QString("0.0")));
    QCOMPARE(mix.mixDuckingEnable(), ChannelLists::four(false));
    QCOMPARE(mix.mixDuckingSrc(), ChannelLists::four(QString("INPUT1")));
    QCOMPARE(mix.mixDuckingThreshold(), ChannelLists::four(QString("-6")));
    QCOMPARE(mix.mixDuckingAttenuate(), ChannelLists::four(QString("-3")));
    QCOMPARE(mix.mixDuckingRelease(), ChannelLists::four(QString("0.1")));
    QCOMPARE(mix.mixAncEnable(), ChannelLists::four(false));
    QCOMPARE(mix.mixAncSrc(), ChannelLists::four(QString("INPUT1")));
    QCOMPARE(mix.mixAncThreshold(), ChannelLists::four(QString("0"))); // not the record's "1"
    QCOMPARE(mix.mixAncGapTime(), ChannelLists::four(QString("0.1")));
    QCOMPARE(mix.mixAncGapThreshold(), ChannelLists::four(QString("0"))); // not the record's "1.0"
    QCOMPARE(mix.mixAncGainMax(), ChannelLists::four(QString("10")));
    QCOMPARE(mix.mixAncGainMin(), ChannelLists::four(QString("-10")));
    QCOMPARE(mix.mixAncRatio(), ChannelLists::four(QString("1.0")));
    QCOMPARE(mix.mixAncTime(), ChannelLists::four(QString("1")));
    // The record default of this mute is false, so true on all four buses shows that the reported
    // values were stored.
    QCOMPARE(mix.mixAnlgin1Mute(), ChannelLists::four(true));
    QCOMPARE(mix.mixAnlgin4Mute(), ChannelLists::four(true));
    // Each bus hears only the Dante input of its own number.
    QCOMPARE(mix.mixDantein1Mute(), QList<bool>({ false, true, true, true }));
    QCOMPARE(mix.mixDantein2Mute(), QList<bool>({ true, false, true, true }));
    QCOMPARE(mix.mixDantein3Mute(), QList<bool>({ true, true, false, true }));
    QCOMPARE(mix.mixDantein4Mute(), QList<bool>({ true, true, true, false }));
    QCOMPARE(mix.mixAnlgin2Fader(), ChannelLists::four(QString("0.0")));
    QCOMPARE(mix.mixDantein3Fader(), ChannelLists::four(QString("0.0")));

    // Outputs.
    QCOMPARE(output.danteoutName(), ChannelLists::numbered(QStringLiteral("Dante Output %1")));
    // Each output starts on the bus of its own number: MIX1 for the first, up to MIX4 for the
    // fourth.
    QCOMPARE(output.danteoutRouting(), ChannelLists::numbered(QStringLiteral("MIX%1")));
    QCOMPARE(output.anlgoutName(), ChannelLists::numbered(QStringLiteral("Analog Output %1")));
    QCOMPARE(output.anlgoutRouting(), ChannelLists::numbered(QStringLiteral("MIX%1")));
    QCOMPARE(output.anlgoutMute(), ChannelLists::four(false));
    QCOMPARE(output.anlgoutFader(), ChannelLists::four(QString("0.0")));
    QCOMPARE(output.anlgoutPhase(), ChannelLists::four(false));
    QCOMPARE(output.anlgoutDelayEnable(), ChannelLists::four(false));
    QCOMPARE(output.anlgoutDelayTime(), ChannelLists::four(QString("0.00")));
    QCOMPARE(output.anlgoutEqEnable(), ChannelLists::four(false));
    QCOMPARE(output.anlgoutEqLowFreq(), ChannelLists::four(QString("80")));
    QCOMPARE(output.anlgoutEq1Freq(), ChannelLists::four(QString("100")));
    QCOMPARE(output.anlgoutEq6Freq(), ChannelLists::four(QString("1800")));
    QCOMPARE(output.anlgoutEq8Freq(), ChannelLists::four(QString("5500")));
    // The Q value is held as a position and not as text, hence the number 2 in a list of integers.
    QCOMPARE(output.anlgoutEq3Q(), ChannelLists::four(2)); // "1.00"
    QCOMPARE(output.anlgoutEqHighFreq(), ChannelLists::four(QString("10000")));
    QCOMPARE(output.anlgoutEqHighcut(), ChannelLists::four(false));
    QCOMPARE(output.anlgoutLimiterEnable(), ChannelLists::four(false));
    QCOMPARE(output.anlgoutLimiterThreshold(), ChannelLists::four(QString("-32")));
    QCOMPARE(output.anlgoutMeter(), ChannelLists::four(false));
    QCOMPARE(output.aesoutName(), ChannelLists::numbered(QStringLiteral("AES Output %1")));
    QCOMPARE(output.aesoutMute(), ChannelLists::four(false));
    QCOMPARE(output.aesoutFader(), ChannelLists::four(QString("0.0")));

    // A change sent through a setter comes back as the demo unit's notice.
    output.setAnlgoutRouting(1, QStringLiteral("DANTE2"));
    mix.setMixName(2, QStringLiteral("Foyer"));
    // The setters' effect is read only after a second batch has finished, since the changed value
    // returns as a notice from the unit.
    QVERIFY(demo.finishBatch(QStringLiteral("CID:SETDONE")));
    QCOMPARE(output.anlgoutRouting().at(1), QString("DANTE2"));
    QCOMPARE(mix.mixName().at(2), QString("Foyer"));
}

// No GUI application is needed. The moc include after it supplies the meta-object code for the
// test class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestMixOutputSession)
#include "tst_mixoutputsession.moc"
