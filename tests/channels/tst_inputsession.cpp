// The input model against a real command protocol: its read list as it
// reaches a unit on the wire, setters as command lines, and the values a demo
// unit reports back through the protocol into the model's parsers.

#include "channels/inputzr4k.h"
#include "protocol/mixerprotocol.h"
#include "support/channellists.h"
#include "support/commandlines.h"
#include "support/democonnection.h"
#include "support/protocolharness.h"
#include "support/recordingprotocol.h"
#include "support/steppedwait.h"

#include <QtTest>

#include <functional>

namespace {

// Joining the queued lines makes a queue that holds only empty texts count as drained too. The
// second condition is needed because a line may have left the queue while its reply is still due.
bool queueDrained(const MixerProtocol &proto)
{
    return proto.sendQueue.join(QString()).isEmpty() && !proto.awaitingReply;
}

// Hands each reply item to the model, as the session hub routes them.
void route(const QString &item, InputZR4K &input)
{
    // Matches the top name with its slash, ignoring case, so that a longer name with the same
    // beginning does not match. It writes the rest only on a match: for the top ANLGIN,
    // "anlgin/2/MUTE:ON" leaves "2/MUTE:ON", which starts with the channel number the parsers
    // expect.
    const auto strip = [&](const QString &top, QString *rest) {
        const QString prefix = top + QLatin1Char('/');
        if (!item.startsWith(prefix, Qt::CaseInsensitive))
            return false;
        *rest = item.mid(prefix.size());
        return true;
    };
    // The rest text is filled by the first branch that matches. An item with none of the three
    // tops reaches no parser and is dropped.
    QString rest;
    if (strip(InputAnalog::PARAM, &rest))
        input.receivedDataAnlgin(rest);
    else if (strip(InputDante::PARAM, &rest))
        input.receivedDataDantein(rest);
    else if (strip(InputAes::PARAM, &rest))
        input.receivedDataAesin(rest);
}

} // namespace

class TestInputSession : public QObject {
    Q_OBJECT
private slots:
    void readListReachesTheUnitWhole();
    void settersReachTheUnit();
    void demoUnitValuesReachTheModel_data();
    void demoUnitValuesReachTheModel();
};

void TestInputSession::readListReachesTheUnitWhole()
{
    // What the model hands to the queue...
    RecordingProtocol recorder;
    // One model serves both runs, so the list recorded here and the list sent later come from the
    // same initialize() code.
    InputZR4K input;
    input.mixerProtocol = &recorder;
    input.initialize();
    QStringList handedOver;
    // Cuts the four leading characters off each recorded call, so that only the items themselves
    // enter the comparison.
    for (const QString &text : recorder.calls)
        handedOver += CommandLines::itemsOf(text.mid(4));
    // 124 analog items and 24 others make 148. Without this count, an empty recording and an empty
    // wire would compare as equal below.
    QCOMPARE(handedOver.size(), 4 * 31 + 8 + 16);

    // ...reaches the unit item for item, in order, cut into GET lines.
    ProtocolHarness harness(QStringLiteral("127.0.0.20"));
    QVERIFY(harness.login(QString()));
    // Lines the unit has received up to this point belong to the login and are left out of the
    // comparison.
    const int before = harness.unit.commandLines().size();
    input.mixerProtocol = &harness.proto;
    input.initialize();
    // The wait ends once nothing is queued and no reply is due. Between checks the harness clock
    // moves on by 40, so that work timed by that clock can run.
    QVERIFY(SteppedWait::until(
        [&] { return queueDrained(harness.proto); }, [&] { harness.clock.advance(40); }));

    const QList<QByteArray> lines = harness.unit.commandLines().mid(before);
    QStringList problems;
    // Comparing ordered lists catches a lost, doubled or swapped item, wherever the queue cut the
    // lines.
    QCOMPARE(CommandLines::onTheWire(lines, QStringLiteral("GET"), &problems), handedOver);
    QCOMPARE(problems, QStringList());
    QVERIFY(lines.size() > 6); // the queue cut the long analog reads
}

void TestInputSession::settersReachTheUnit()
{
    ProtocolHarness harness(QStringLiteral("127.0.0.21"));
    QVERIFY(harness.login(QString()));
    const int before = harness.unit.commandLines().size();
    // The model is not initialized here, so the lines counted after the login come from the
    // setters alone.
    InputZR4K input;
    input.mixerProtocol = &harness.proto;

    // Setters count channels from 0 and the wire counts from 1, so index 1 goes out as ANLGIN/2.
    // Draining the queue after this call keeps it on a line of its own, which the line count at
    // the end relies on.
    input.setAnlginMute(1, true);
    QVERIFY(SteppedWait::until(
        [&] { return queueDrained(harness.proto); }, [&] { harness.clock.advance(40); }));
    // The text holds quotes and a line break, which could end the value or the line early. The
    // setter has to drop them and keep the remainder inside one pair of quotes.
    input.setAnlginName(0, QStringLiteral("Lead \"Vox\"\r\nSET DEVICE/IDENTIFY:EXE"));
    QVERIFY(SteppedWait::until(
        [&] { return queueDrained(harness.proto); }, [&] { harness.clock.advance(40); }));
    // A fader value goes out without quotes, so a blank would start a second item. The setter
    // refuses the whole text, and no FADER item appears in the expected list.
    input.setAnlginFader(0, QStringLiteral("-3.0 DEVICE/IDENTIFY:EXE"));
    input.setAnlginMuteGroup(0, true);
    input.setAnlginMuteGroup(2, true);
    // The calls with arguments only collect; this one sends what they collected. Indexes 0 and 2
    // therefore leave together as ANLGIN/1 and ANLGIN/3.
    input.setAnlginMuteGroup();
    QVERIFY(SteppedWait::until(
        [&] { return queueDrained(harness.proto); }, [&] { harness.clock.advance(40); }));

    const QList<QByteArray> lines = harness.unit.commandLines().mid(before);
    QStringList problems;
    const QStringList wire = CommandLines::onTheWire(lines, QStringLiteral("SET"), &problems);
    QCOMPARE(problems, QStringList());
    // The wire text is split at blanks, also inside quotes, so the one name shows up as three
    // pieces here. The check of the raw line further down proves that they belong together.
    QCOMPARE(wire,
        QStringList({ "ANLGIN/2/MUTE:ON", "ANLGIN/1/NAME:\"Lead", "VoxSET", "DEVICE/IDENTIFY:EXE\"",
            "ANLGIN/1/MUTE:ON", "ANLGIN/3/MUTE:ON" }));
    // One line for each drained step: the mute, the name and the mute group.
    QCOMPARE(lines.size(), 3);
    // The name went as one quoted value on one line: no line break, no quote
    // from the user's text.
    QCOMPARE(lines.at(1).left(lines.at(1).lastIndexOf(" CID:")),
        QByteArray("SET ANLGIN/1/NAME:\"Lead VoxSET DEVICE/IDENTIFY:EXE\""));
}

void TestInputSession::demoUnitValuesReachTheModel_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("demo unit 1") << "127.0.0.1";
    QTest::newRow("demo unit 5") << "127.0.0.5";
}

void TestInputSession::demoUnitValuesReachTheModel()
{
    QFETCH(QString, address);

    // Declared before the connection because the callback holds a reference to the model. Locals
    // are destroyed in reverse order, so the model outlives the callback.
    InputZR4K input;
    DemoConnection demo([&](const QString &item) { route(item, input); });
    QVERIFY(demo.login(address));

    input.mixerProtocol = &demo.proto;
    input.initialize();
    // initialize() only queues the reads. The values may be compared once the batch marked by this
    // CID text has finished.
    QVERIFY(demo.finishBatch(QStringLiteral("CID:INPUTDONE")));

    // Every input property as the demo table holds it; what the table does
    // not hold keeps the record default.
    QCOMPARE(input.anlginName(), ChannelLists::numbered(QStringLiteral("Analog Input %1")));
    QCOMPARE(input.anlginMute(), ChannelLists::four(false));
    QCOMPARE(input.anlginSel(), ChannelLists::four(false));
    QCOMPARE(input.anlginGain(), ChannelLists::four(false));
    QCOMPARE(input.anlginPad(), ChannelLists::four(false)); // the table's "pad", not the default
    QCOMPARE(input.anlginTrim(), ChannelLists::four(QString("0.0")));
    QCOMPARE(input.anlginPhantom(), ChannelLists::four(false));
    QCOMPARE(input.anlginPhase(), ChannelLists::four(false));
    QCOMPARE(input.anlginCompEnable(), ChannelLists::four(false));
    // QCOMPARE needs the same type on both sides: the threshold list holds numbers, while ratio,
    // gain and times are texts.
    QCOMPARE(input.anlginCompThreshold(), ChannelLists::four(0));
    QCOMPARE(input.anlginCompRatio(), ChannelLists::four(QString("1")));
    QCOMPARE(input.anlginCompGain(), ChannelLists::four(QString("0")));
    QCOMPARE(input.anlginCompAttack(), ChannelLists::four(QString("2")));
    QCOMPARE(input.anlginCompRelease(), ChannelLists::four(QString("10")));
    QCOMPARE(input.anlginEqEnable(), ChannelLists::four(false));
    QCOMPARE(input.anlginEqLowGain(), ChannelLists::four(QString("0")));
    QCOMPARE(input.anlginEqLowFreq(), ChannelLists::four(QString("80")));
    QCOMPARE(input.anlginEqLowcut(), ChannelLists::four(false));
    QCOMPARE(input.anlginEqLowMidGain(), ChannelLists::four(QString("0")));
    QCOMPARE(input.anlginEqLowMidFreq(), ChannelLists::four(QString("300")));
    QCOMPARE(input.anlginEqLowMidQ(), ChannelLists::four(2)); // "1.00"
    QCOMPARE(input.anlginEqHighMidGain(), ChannelLists::four(QString("0")));
    QCOMPARE(input.anlginEqHighMidFreq(), ChannelLists::four(QString("1200")));
    QCOMPARE(input.anlginEqHighMidQ(), ChannelLists::four(2));
    QCOMPARE(input.anlginEqHighGain(), ChannelLists::four(QString("0")));
    QCOMPARE(input.anlginEqHighFreq(), ChannelLists::four(QString("5000")));
    QCOMPARE(input.anlginAlc(), ChannelLists::four(false));
    QCOMPARE(input.anlginFader(), ChannelLists::four(QString("0.0")));
    QCOMPARE(input.danteinName(), ChannelLists::numbered(QStringLiteral("Dante Input %1")));
    QCOMPARE(input.aesinName(), ChannelLists::numbered(QStringLiteral("AES Input %1")));
    QCOMPARE(input.aesinMute(), ChannelLists::four(false));
    QCOMPARE(input.aesinFader(), ChannelLists::four(QString("0.0")));
    QCOMPARE(input.anlginPreMeter(), ChannelLists::four(false));
    QCOMPARE(input.anlginPostMeter(), ChannelLists::four(false));
    QCOMPARE(input.danteinPostMeter(), ChannelLists::four(false));
    QCOMPARE(input.aesinMeter(), ChannelLists::four(false));

    // Changes sent through the setters come back as the demo unit's notices.
    input.setAnlginMute(1, true);
    input.setAnlginName(2, QStringLiteral("Lead \"Vox\""));
    input.setAnlginTrim(3, QStringLiteral("+3.0"));
    input.setAnlginCompRatio(0, QStringLiteral("INF"));
    input.setAnlginEqHighMidQ(1, QStringLiteral("4.00"));
    input.setAesinFader(2, QStringLiteral("-6.0"));
    input.setDanteinName(0, QStringLiteral("Stage Left"));
    QVERIFY(demo.finishBatch(QStringLiteral("CID:SETDONE")));
    // Only the second channel may change; the other three must still show what the first batch
    // reported.
    QCOMPARE(input.anlginMute(), QList<bool>({ false, true, false, false }));
    QCOMPARE(input.anlginName().at(2), QStringLiteral("Lead Vox"));
    // Sent as "+3.0" and held as "3.0": the plus sign does not survive the round trip.
    QCOMPARE(input.anlginTrim().at(3), QStringLiteral("3.0"));
    // The ratio sent as "INF" is held as the text "1000".
    QCOMPARE(input.anlginCompRatio().at(0), QStringLiteral("1000"));
    // The Q lists hold a position instead of the text: "1.00" read as 2 above, and "4.00" reads as
    // 4.
    QCOMPARE(input.anlginEqHighMidQ().at(1), 4);
    QCOMPARE(input.aesinFader().at(2), QStringLiteral("-6.0"));
    QCOMPARE(input.danteinName().at(0), QStringLiteral("Stage Left"));
}

// Runs the tests under a core application without a GUI. The moc include that follows is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestInputSession)
#include "tst_inputsession.moc"
