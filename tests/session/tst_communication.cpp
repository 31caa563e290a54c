// The session hub on its own: reply routing, identity notices and tags, the
// full read, the meter route, the tick with keep-alive and meter reset, the
// notice relay and the login slots. The connection is never opened, so what
// the hub queues stays in the protocol's queue for the test to read.

#include "core/globals.h"
#include "support/manualclock.h"
#include "tst_communication_fixture.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

// Test data columns are stored in QVariant, so addColumn and QFETCH need a metatype for the nested
// lists of the meter rows.
Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

// Queued by each requestMeter(true), and repeated by the tick as the keep-alive while meters are
// on.
const QString kMeterCommand = QStringLiteral("SET METER/TOTAL:10000 METER/INTERVAL:100");
// The keep-alive that takes the place of the meter command while meters are off.
const QString kHeartBeat = QStringLiteral("GET DEVICE/NAME");

// The model that owns the first item of each queued GET line, with repeats
// collapsed: the order in which the models queued their read lists.
QStringList readOrder(const QStringList &queue)
{
    // Takes the second word of a line and cuts it at the first slash, then at the first colon:
    // "GET ANLGIN/1/NAME" gives ANLGIN, which ends in IN and so counts as input. An item of no
    // known group stands for itself, so a stray line shows up in the comparison.
    QStringList order;
    for (const QString &line : queue) {
        const QString item = line.section(QLatin1Char(' '), 1, 1);
        const QString top = item.section(QLatin1Char('/'), 0, 0).section(QLatin1Char(':'), 0, 0);
        QString owner = item;
        if (top == QLatin1String("DEVICE") || top == QLatin1String("NETWORK")
            || top == QLatin1String("LED") || top == QLatin1String("REMOTE"))
            owner = QStringLiteral("system");
        else if (top.endsWith(QLatin1String("OUT")))
            owner = QStringLiteral("output");
        else if (top.endsWith(QLatin1String("IN")))
            owner = QStringLiteral("input");
        else if (top == QLatin1String("MIX"))
            owner = QStringLiteral("mix");
        else if (top == QLatin1String("AREA"))
            owner = QStringLiteral("ext");
        // Only neighbours are collapsed. If the hub came back to a model later, its name would
        // appear twice and the expected order would not match.
        if (order.isEmpty() || order.last() != owner)
            order.append(owner);
    }
    return order;
}

} // namespace

// Each test builds its own hub, wires it to a recording entry, feeds it items or signals directly,
// and then reads the send queue, the entry's notices and the models' signals. Tests of the tick
// put in a ManualClock, so time moves only when they advance it.
class TestCommunication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void routing_data();
    void routing();
    void keptTextsOutliveTheNextItem_data();
    void keptTextsOutliveTheNextItem();
    void identityAndTags_data();
    void identityAndTags();
    void designationReachesUnitSettingsUnchanged();
    void tagsReachTheirModels();
    void finishedItemCompletesLogin();
    void fullReadQueuesEveryModelInOrder();
    void analogCountsFollowTheModel_data();
    void analogCountsFollowTheModel();

    void meterReportsSignalOncePerModel_data();
    void meterReportsSignalOncePerModel();
    void tickSendsKeepAliveEvery61Ticks();
    void keepAliveFollowsTheMeterSwitch();
    void onlyTheLatestTimerCounts();
    void meterEnablesKeepOneTickTimer_data();
    void meterEnablesKeepOneTickTimer();
    void silentMetersResetOnceOnTheEleventhTick();

    void noticeRelay_data();
    void noticeRelay();
    void passwordChangeIsNeverTraced();
    void itemTracesAreMasked_data();
    void itemTracesAreMasked();
    void loginSlots_data();
    void loginSlots();
};

void TestCommunication::initTestCase()
{
    // Several tests look for debug traces in the captured messages; with the categories off those
    // lines would not be printed.
    QLoggingCategory::setFilterRules(QStringLiteral("palvero.*.debug=true"));
    f_qml_loaded = true;
}

void TestCommunication::init()
{
    // QtTest calls init before each test function and again before each data row, so the clearing
    // also separates the rows of one table.
    clearSharedMeterState();
}

// ---------------------------------------------------------------------------
// Reply routing

void TestCommunication::routing_data()
{
    QTest::addColumn<QString>("item");
    // The models expected to signal, by the names SignalLog gives them. An empty list means the
    // item must not make a watched model signal.
    QTest::addColumn<QStringList>("models");
    // Null: not checked; empty: the router writes no trace of the item;
    // otherwise a debug line holding this text.
    QTest::addColumn<QString>("trace");

    // A default QString is null, while the one made from an empty literal below is empty but not
    // null. The test tells "not checked" from "no trace" by this difference alone, so the two must
    // not be swapped or merged.
    const QString none;
    const QString silent = QLatin1String("");
    QTest::newRow("analog input") << "ANLGIN/1/NAME:\"Vox\"" << QStringList { "input" } << silent;
    // Only the keyword's case differs from the row above in kind; the item must still find the
    // input model.
    QTest::newRow("keyword in lower case")
        << "anlgin/2/MUTE:ON" << QStringList { "input" } << silent;
    QTest::newRow("dante input") << "DANTEIN/3/NAME:\"D3\"" << QStringList { "input" } << silent;
    QTest::newRow("aes input") << "AESIN/4/NAME:\"A4\"" << QStringList { "input" } << silent;
    QTest::newRow("mix bus") << "MIX/2/NAME:\"Bus\"" << QStringList { "mix" } << silent;
    QTest::newRow("analog output")
        << "ANLGOUT/1/NAME:\"Out\"" << QStringList { "output" } << silent;
    QTest::newRow("dante output") << "DANTEOUT/2/NAME:\"DOut\"" << QStringList { "output" }
                                  << silent;
    QTest::newRow("aes output") << "AESOUT/1/NAME:\"AOut\"" << QStringList { "output" } << silent;
    QTest::newRow("device") << "DEVICE/SAMPLE:96000" << QStringList { "system" } << silent;
    QTest::newRow("network") << "NETWORK/IP:10.0.0.9" << QStringList { "system" } << silent;
    QTest::newRow("rs-232c") << "REMOTE/232/BAUD:9600" << QStringList { "system" } << silent;
    QTest::newRow("led") << "LED/BRIGHT:3" << QStringList { "system" } << silent;
    QTest::newRow("gpi") << "GPI/SWITCH/1/MODE:PUSH" << QStringList { "gpi" } << silent;
    QTest::newRow("preset") << "PRESET/CUR:7" << QStringList { "preset" } << silent;
    QTest::newRow("area") << "AREA/2/NAME:\"Lobby\"" << QStringList { "ext" } << silent;

    // The text begins with MIX but lacks the slash after it, so it must end in the trace for items
    // without a route.
    QTest::newRow("MIXER: is no mix item")
        << "MIXER:1" << QStringList() << QStringLiteral("recievedData 未実装 MIXER:1");
    QTest::newRow("keyword without its slash")
        << "ANLGINX/1/NAME:\"x\"" << QStringList() << QStringLiteral("未実装 ANLGINX/1/NAME");
    // From here to the area row the keyword is known but the number lies outside what the model
    // holds. Numbers count from 1, so 0 is out as well as 5. No model may signal; whether a trace
    // is written is left open.
    QTest::newRow("input channel 5") << "ANLGIN/5/NAME:\"Five\"" << QStringList() << none;
    QTest::newRow("input channel 0") << "ANLGIN/0/NAME:\"Zero\"" << QStringList() << none;
    QTest::newRow("mix bus 9") << "MIX/9/NAME:\"Nine\"" << QStringList() << none;
    QTest::newRow("area 5") << "AREA/5/NAME:\"Five\"" << QStringList() << none;
    QTest::newRow("empty item") << "" << QStringList() << silent;
    // A tag the hub does not know changes nothing and shows only in the trace.
    QTest::newRow("unknown tag") << "CID:4711" << QStringList() << QStringLiteral("cid: 4711");
}

void TestCommunication::routing()
{
    QFETCH(QString, item);
    QFETCH(QStringList, models);
    QFETCH(QString, trace);

    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    SignalLog log;
    log.watchModels(hub);

    MessageCapture capture;
    hub.recievedData(item);

    // Compares the full list, so an item that also reached a second model would fail.
    QCOMPARE(log.objects(), models);
    QVERIFY2(entry.notices.isEmpty(), qPrintable(entry.notices.join(QLatin1Char(','))));
    // Taking in a reply must not queue a new request.
    QVERIFY(hub.mixerProtocol.sendQueue.isEmpty());
    // This must come before the test for an empty text, since a null string is empty too and would
    // then demand silence.
    if (trace.isNull())
        return;
    // Looks for the router's own prefix only, so debug lines from the models do not fail the row.
    if (trace.isEmpty())
        QVERIFY2(!capture.contains(QStringLiteral("recievedData")),
            qPrintable(capture.messages.join(QLatin1Char('\n'))));
    else
        QVERIFY2(capture.contains(trace), qPrintable(capture.messages.join(QLatin1Char('\n'))));
}

void TestCommunication::keptTextsOutliveTheNextItem_data()
{
    // The items are fed in order to one hub, and the texts kept from the earlier ones are read
    // after the last. An item without a colon keeps all that follows its keyword: "ANLGIN/1/FADER"
    // leaves "1/FADER" in the first slot.
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QStringList>("expected");

    // Each model keeps the texts it was handed; the items after it must not
    // change them, whatever their lengths.
    QTest::newRow("value without a colon kept whole")
        << QStringList { "ANLGIN/1/FADER", "ANLGIN/2/FADER:-5.0", "ANLGIN/3/FADER:-12.5" }
        << "input"
        << "anlginFader" << QStringList { "1/FADER", "-5.0", "-12.5" };
    // The names have 5, 1 and 9 characters, so a buffer shared between items would show as a cut
    // or overwritten name. The quotes are not part of what is kept.
    QTest::newRow("mix names, shorter and longer")
        << QStringList { "MIX/1/NAME:\"Bus A\"", "MIX/2/NAME:\"B\"", "MIX/3/NAME:\"Third bus\"" }
        << "mix"
        << "mixName" << QStringList { "Bus A", "B", "Third bus" };
    // The last item goes to the mix model, to show that an item for another model leaves the kept
    // output texts alone too.
    QTest::newRow("output faders")
        << QStringList { "ANLGOUT/1/FADER:-1.0", "ANLGOUT/2/FADER:-20.0", "MIX/1/NAME:\"x\"" }
        << "output"
        << "anlgoutFader" << QStringList { "-1.0", "-20.0" };
    QTest::newRow("gpi modes") << QStringList { "GPI/SWITCH/1/MODE:PUSH",
        "GPI/SWITCH/2/MODE:TOGGLE" }
                               << "gpi"
                               << "gpiSwitchMode" << QStringList { "PUSH", "TOGGLE" };
}

void TestCommunication::keptTextsOutliveTheNextItem()
{
    QFETCH(QStringList, items);
    QFETCH(QString, model);
    QFETCH(QString, property);
    QFETCH(QStringList, expected);

    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    for (const QString &item : items)
        hub.recievedData(item);
    // The order must match the names below, because a position in that list is used as the index
    // here. A model name missing from the list would give -1 and read outside the array.
    QObject *const models[] = { &hub.inputZR4K, &hub.mixZR4K, &hub.outputZR4K, &hub.gpiKZ };
    const QStringList names { "input", "mix", "output", "gpi" };
    // The list properties are of several list types; read any of them.
    const QVariant value = models[names.indexOf(model)]->property(qPrintable(property));
    QStringList got;
    for (const QVariant &element : value.value<QSequentialIterable>())
        got.append(element.toString());
    // Only the leading slots are compared, as a property may hold more channels than the row has
    // items.
    QCOMPARE(got.mid(0, expected.size()), expected);
}

void TestCommunication::identityAndTags_data()
{
    // Passed on to wireLikeEntry. False stands for a test login, which ends differently on the
    // INITED tag than a full session does.
    QTest::addColumn<bool>("fullSession");
    QTest::addColumn<QStringList>("items");
    // Each notice is written as code, equals sign and data; an empty end means a notice without
    // data.
    QTest::addColumn<QStringList>("notices");

    // The designation is put into one form: a slash goes in before IN or OUT, and the slash before
    // the last letter becomes a hyphen. KZ-7PIN/E thus turns into KZ-7P/IN-E.
    QTest::newRow("KZ-7PIN rewritten") << false << QStringList { "DEVICE/NAME:\"KZ-7PIN/E\"" }
                                       << QStringList { "KZNOTICE_CB_MODELNAME=KZ-7P/IN-E" };
    QTest::newRow("KX-7POUT rewritten") << false << QStringList { "DEVICE/NAME:\"KX-7POUT/X\"" }
                                        << QStringList { "KZNOTICE_CB_MODELNAME=KX-7P/OUT-X" };
    // With no IN or OUT in the name only the last slash changes, giving KZ-3P-E.
    QTest::newRow("KZ-3P rewritten") << false << QStringList { "DEVICE/NAME:\"KZ-3P/E\"" }
                                     << QStringList { "KZNOTICE_CB_MODELNAME=KZ-3P-E" };
    QTest::newRow("VB-7P as it is") << false << QStringList { "DEVICE/NAME:VB-7P" }
                                    << QStringList { "KZNOTICE_CB_MODELNAME=VB-7P" };
    // The name is reported first and the timeout notice follows, so the entry knows the model by
    // the time it hears the second one.
    QTest::newRow("unserved model")
        << false << QStringList { "DEVICE/NAME:\"ZR444K\"" }
        << QStringList { "KZNOTICE_CB_MODELNAME=ZR444K", "KZNOTICE_CB_TCPTIMEOUT=" };
    QTest::newRow("model test is case-sensitive")
        << false << QStringList { "DEVICE/NAME:\"kz-7p\"" }
        << QStringList { "KZNOTICE_CB_MODELNAME=kz-7p", "KZNOTICE_CB_TCPTIMEOUT=" };
    QTest::newRow("firmware") << false << QStringList { "DEVICE/VER/SYSTEM:\"V1.00B0070\"" }
                              << QStringList { "KZNOTICE_CB_FWVER=V1.00B0070" };
    QTest::newRow("unit name keeps its case")
        << false << QStringList { "DEVICE/MODELNAME:\"Hall 1\"" }
        << QStringList { "KZNOTICE_CB_NICKNAME=Hall 1" };
    QTest::newRow("mac") << false << QStringList { "NETWORK/MAC:0200AB3C4D5E" }
                         << QStringList { "KZNOTICE_CB_MAC=0200AB3C4D5E" };
    QTest::newRow("serial of seven") << false << QStringList { "DEVICE/SERIAL:1234567" }
                                     << QStringList { "KZNOTICE_CB_SN=1234567" };
    // The quotes go first and then the text is cut to seven characters, so 12345678 arrives as
    // 1234567.
    QTest::newRow("serial of eight cut") << false << QStringList { "DEVICE/SERIAL:\"12345678\"" }
                                         << QStringList { "KZNOTICE_CB_SN=1234567" };

    // A test login is finished at this tag and says so before the busy notice. The full session in
    // the next row gives only the busy notice, since the tag starts its full read instead.
    QTest::newRow("INITED of a test login")
        << false << QStringList { "CID:INITED" }
        << QStringList { "KZNOTICE_CB_TCPINITCOMPLETED=", "KZNOTICE_CB_UIHIDEBUSY=INITED" };
    QTest::newRow("INITED of a full session")
        << true << QStringList { "CID:INITED" } << QStringList { "KZNOTICE_CB_UIHIDEBUSY=INITED" };
    // Tags are matched with case, so the quoted lower-case form is not INITED and brings no
    // notice.
    QTest::newRow("quoted tag keeps its case")
        << true << QStringList { "CID:\"inited\"" } << QStringList();
    // The completion notice comes before the busy one here. For PRESETGET the order is the other
    // way round, and the comparison holds both orders fixed.
    QTest::newRow("ALLGET") << true << QStringList { "CID:ALLGET" }
                            << QStringList { "KZNOTICE_CB_TCPINIT_ALLGET=",
                                   "KZNOTICE_CB_UIHIDEBUSY=ALLGET" };
    QTest::newRow("busy tags") << true
                               << QStringList { "CID:ONELINEGET", "CID:NAGASHIKOMI",
                                      "CID:MIXERMODECHANGE", "CID:PRESETLOCK" }
                               << QStringList { "KZNOTICE_CB_UIHIDEBUSY=ONELINEGET",
                                      "KZNOTICE_CB_UIHIDEBUSY=NAGASHIKOMI",
                                      "KZNOTICE_CB_UIHIDEBUSY=MIXERMODECHANGE",
                                      "KZNOTICE_CB_UIHIDEBUSY=PRESETLOCK" };
    QTest::newRow("PRESETGET") << true << QStringList { "CID:PRESETGET" }
                               << QStringList { "KZNOTICE_CB_UIHIDEBUSY=PRESETGET",
                                      "KZNOTICE_CB_PRESETGETCOMPLETED=" };
    QTest::newRow("GPIGET") << true << QStringList { "CID:GPIGET" }
                            << QStringList { "KZNOTICE_CB_UIHIDEBUSY=GPIGET" };
    QTest::newRow("random tag") << true << QStringList { "CID:1234" } << QStringList();
    QTest::newRow("login finished")
        << true << QStringList { "APPINTERNAL/DUMMY/FINISHED:" } << QStringList();
}

void TestCommunication::identityAndTags()
{
    QFETCH(bool, fullSession);
    QFETCH(QStringList, items);
    QFETCH(QStringList, notices);

    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, fullSession);
    for (const QString &item : items)
        hub.recievedData(item);
    // An exact comparison, so a surplus notice or a changed order fails too.
    QCOMPARE(entry.notices, notices);
}

void TestCommunication::designationReachesUnitSettingsUnchanged()
{
    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, false);
    QSignalSpy changed(&hub.systemZR4K, &SystemZR4K::deviceNameChanged);
    // DEVICE/NAME carries the model designation and DEVICE/MODELNAME the unit's given name, the
    // reverse of what the keywords suggest. The settings model must get the same rewritten
    // designation as the hub keeps, with a single signal.
    hub.recievedData(QStringLiteral("DEVICE/NAME:\"KZ-7PIN/E\""));
    QCOMPARE(hub.modelDesignation, QStringLiteral("KZ-7P/IN-E"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(hub.systemZR4K.property("deviceName").toString(), QStringLiteral("KZ-7P/IN-E"));

    hub.recievedData(QStringLiteral("DEVICE/MODELNAME:\"Hall 1\""));
    QCOMPARE(hub.nickname, QStringLiteral("Hall 1"));
    QCOMPARE(hub.systemZR4K.property("modelName").toString(), QStringLiteral("Hall 1"));
}

void TestCommunication::tagsReachTheirModels()
{
    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    QSignalSpy gpi(&hub.gpiKZ, &GpiKZ::gpiDataReceivedToUI);
    QSignalSpy presets(&hub.presetKZ, &KzPresetList::presetListCompleted);
    // The entry hears of the end of the GPI read after the model has told
    // the screens.
    int gpiSeenByEntry = -1;
    entry.onNotice = [&](const QString &, const QString &data) {
        if (data == QLatin1String("GPIGET"))
            gpiSeenByEntry = gpi.count();
    };
    hub.recievedData(QStringLiteral("CID:GPIGET"));
    QCOMPARE(gpi.count(), 1);
    QCOMPARE(gpiSeenByEntry, 1);
    hub.recievedData(QStringLiteral("CID:PRESETGET"));
    QCOMPARE(presets.count(), 1);
}

void TestCommunication::finishedItemCompletesLogin()
{
    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    QSignalSpy changed(&hub, &Communication::loginStateChanged);
    hub.recievedData(QStringLiteral("APPINTERNAL/DUMMY/FINISHED:"));
    // State 2 is what a finished login leaves. It is read both from the field and through the
    // property.
    QCOMPARE(hub.loginState, 2);
    QCOMPARE(hub.property("loginState").toInt(), 2);
    hub.recievedData(QStringLiteral("APPINTERNAL/DUMMY/FINISHED:"));
    QCOMPARE(changed.count(), 2); // signalled also when the value stays
}

void TestCommunication::fullReadQueuesEveryModelInOrder()
{
    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    // A copy of the queue taken inside the notice. If the read were queued only afterwards, the
    // copy would be shorter than the final queue.
    QStringList queuedAtBusyNotice;
    entry.onNotice = [&](const QString &code, const QString &) {
        if (code == QLatin1String("KZNOTICE_CB_UIHIDEBUSY"))
            queuedAtBusyNotice = hub.mixerProtocol.sendQueue;
    };

    // The designation has to come first: INITED then starts the read for a model the hub already
    // knows.
    hub.recievedData(QStringLiteral("DEVICE/NAME:\"KZ-7PIN/E\""));
    hub.recievedData(QStringLiteral("CID:INITED"));

    QCOMPARE(entry.notices,
        QStringList({ "KZNOTICE_CB_MODELNAME=KZ-7P/IN-E", "KZNOTICE_CB_UIHIDEBUSY=INITED" }));
    // The read is queued before the busy notice goes out.
    QCOMPARE(queuedAtBusyNotice, hub.mixerProtocol.sendQueue);
    const QStringList queue = hub.mixerProtocol.sendQueue;
    // Seven is the least that can be right: the two marker lines and one line from each of the
    // five models.
    QVERIFY(queue.size() >= 7);
    QCOMPARE(queue.first(), QStringLiteral("GET APPINTERNAL/SHOWBUSY:ALLGET"));
    QCOMPARE(queue.last(), QStringLiteral("GET CID:ALLGET"));
    // The cut removes the first and last line, which are the markers. GPI and preset items have no
    // owner name in readOrder, so one queued here would appear as itself and fail.
    QCOMPARE(readOrder(queue.mid(1, queue.size() - 2)),
        QStringList({ "system", "output", "input", "mix", "ext" }));
    // The full read may only ask; a SET among the lines would change the unit while logging in.
    for (const QString &line : queue)
        QVERIFY2(line.startsWith(QLatin1String("GET ")), qPrintable(line));
}

void TestCommunication::analogCountsFollowTheModel_data()
{
    // The first designation only sets the starting counts. The signal columns cover the step from
    // it to the second one.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("designation");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<int>("inputSignals");
    QTest::addColumn<int>("outputSignals");

    // The counts go from 0 inputs and 4 outputs to 4 and 0, so both change and each signals once.
    QTest::newRow("KZ-7P after KX-7P") << "KX-7P/OUT-E"
                                       << "KZ-7P/IN-E" << 4 << 0 << 1 << 1;
    QTest::newRow("KX-7P after KZ-7P") << "KZ-7P/IN-X"
                                       << "KX-7P/OUT-X" << 0 << 4 << 1 << 1;
    QTest::newRow("KZ-3P after KZ-7P") << "KZ-7P/IN-E"
                                       << "KZ-3P-E" << 2 << 2 << 1 << 1;
    QTest::newRow("VB-7P after KZ-3P") << "KZ-3P-X"
                                       << "VB-7P" << 0 << 0 << 1 << 1;
    // The two variants differ only in the last letter and share their counts, so nothing changes
    // and neither count may signal.
    QTest::newRow("same model twice") << "KZ-7P/IN-E"
                                      << "KZ-7P/IN-X" << 4 << 0 << 0 << 0;
    // The counts stay at the 2 and 2 of the KZ-3P instead of falling to 0.
    QTest::newRow("unserved keeps the counts") << "KZ-3P-E"
                                               << "ZR444K" << 2 << 2 << 0 << 0;
}

void TestCommunication::analogCountsFollowTheModel()
{
    QFETCH(QString, before);
    QFETCH(QString, designation);
    QFETCH(int, inputs);
    QFETCH(int, outputs);
    QFETCH(int, inputSignals);
    QFETCH(int, outputSignals);

    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    hub.createDevice(before);
    // The first createDevice has queued a full read of its own. Without clearing it, the check of
    // the first line below would pass even if the second call queued nothing.
    hub.mixerProtocol.sendQueue.clear();

    // The spies are set up after the first designation, so they count only what the second one
    // changes.
    QSignalSpy inChanged(&hub.systemZR4K, &SystemZR4K::inanlgChanged);
    QSignalSpy outChanged(&hub.systemZR4K, &SystemZR4K::outanlgChanged);
    hub.createDevice(designation);
    QCOMPARE(hub.systemZR4K.getInanlg(), inputs);
    QCOMPARE(hub.systemZR4K.getOutanlg(), outputs);
    QCOMPARE(inChanged.count(), inputSignals);
    QCOMPARE(outChanged.count(), outputSignals);
    // The read is queued whatever the model.
    QCOMPARE(
        hub.mixerProtocol.sendQueue.first(), QStringLiteral("GET APPINTERNAL/SHOWBUSY:ALLGET"));
    QCOMPARE(hub.mixerProtocol.sendQueue.last(), QStringLiteral("GET CID:ALLGET"));
}

// ---------------------------------------------------------------------------
// Meters and the tick

void TestCommunication::meterReportsSignalOncePerModel_data()
{
    // One inner list is one report: the items that arrive before its end item. The second column
    // has the signals for the report at the same position.
    QTest::addColumn<QList<QStringList>>("reports");
    QTest::addColumn<QList<QStringList>>("signalsPerReport");

    // A single analog input level sets off this whole group, including the signals for the dante
    // and aes inputs.
    const QStringList analogIn { "input.anlginPreMeterDataChanged",
        "input.anlginPostMeterDataChanged", "input.anlginCompGrMeterDataChanged",
        "input.anlginSendMeterDataChanged", "input.danteinMeterDataChanged",
        "input.aesinMeterDataChanged" };

    // Three items give seven signals, each once. The second report must bring only the mix signal,
    // which shows that the marks of the first are cleared at its end.
    QTest::newRow("analog inputs and a mix bus, then a mix bus")
        << QList<QStringList> { { "ANLGIN/1/METER/PRE:7FFFFFFF", "ANLGIN/2/METER/POST:1000",
                                    "MIX/1/METER:7FFFFFFF" },
               { "MIX/2/METER:1000", "MIX/3/METER:1000" } }
        << QList<QStringList> { analogIn + QStringList { "mix.mixMeterDataChanged" },
               { "mix.mixMeterDataChanged" } };
    // The analog output route signals the limiter indicator along with the levels.
    QTest::newRow("aes outputs, then none")
        << QList<QStringList> { { "AESOUT/1/METER:1000", "AESOUT/2/METER:1000" },
               { "ANLGOUT/1/METER:1000" } }
        << QList<QStringList> { { "output.aesoutMeterDataChanged" },
               { "output.anlgoutMeterDataChanged", "output.anlgoutLimiterIndicatorChanged" } };
    // The items arrive in the reverse of the order in which the routes signal, so arrival order
    // cannot produce the expected list. The dante and aes input signals appear twice: once with
    // the analog input group and once for their own items.
    QTest::newRow("every route in the fixed order")
        << QList<QStringList> { { "AESOUT/1/METER:1", "AESIN/1/METER:1", "DANTEIN/1/METER:1",
               "ANLGOUT/1/METER:1", "MIX/1/METER:1", "ANLGIN/1/METER/PRE:1" } }
        << QList<QStringList> { analogIn
               + QStringList { "mix.mixMeterDataChanged", "output.anlgoutMeterDataChanged",
                   "output.anlgoutLimiterIndicatorChanged", "input.danteinMeterDataChanged",
                   "input.aesinMeterDataChanged", "output.aesoutMeterDataChanged" } };
    // The items are accepted, but their end item has nothing to signal.
    QTest::newRow("no route for dante outputs and usb")
        << QList<QStringList> { { "DANTEOUT/1/METER:1", "USBIN/1/METER:1" } }
        << QList<QStringList> { {} };
    QTest::newRow("MIXER is no mix-bus meter")
        << QList<QStringList> { { "MIXER/1/METER:1" } } << QList<QStringList> { {} };
    QTest::newRow("empty report") << QList<QStringList> { {} } << QList<QStringList> { {} };
}

void TestCommunication::meterReportsSignalOncePerModel()
{
    QFETCH(QList<QStringList>, reports);
    QFETCH(QList<QStringList>, signalsPerReport);

    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    SignalLog log;
    log.watchModels(hub);

    for (int r = 0; r < reports.size(); ++r) {
        // The log is emptied for each report, so signals of an earlier one are not counted again.
        log.events.clear();
        for (const QString &item : reports.at(r))
            hub.recievedMeter(item);
        QVERIFY2(log.events.isEmpty(), "levels are stored without signals until the report ends");
        // An empty item ends a report, and only then do the models that got levels signal.
        hub.recievedMeter(QString());
        QCOMPARE(log.events, signalsPerReport.at(r));
    }
    QVERIFY(entry.notices.isEmpty());
}

void TestCommunication::tickSendsKeepAliveEvery61Ticks()
{
    ManualClock clock;
    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    // The clock has to be in place before meters are requested, because the request starts the
    // tick timer.
    hub.setClock(&clock);

    hub.requestMeter(true);
    QCOMPARE(hub.mixerProtocol.sendQueue, QStringList { kMeterCommand });
    QVERIFY(hub.meterTimerId != 0);

    // Sixty ticks of 100 ms each are one short of the keep-alive. The next tick is the 61st and
    // queues the command a second time, and the following 61 repeat the pattern.
    clock.advance(60 * 100);
    QCOMPARE(hub.mixerProtocol.sendQueue.count(kMeterCommand), 1);
    clock.advance(100);
    QCOMPARE(hub.mixerProtocol.sendQueue.count(kMeterCommand), 2);
    clock.advance(60 * 100);
    QCOMPARE(hub.mixerProtocol.sendQueue.count(kMeterCommand), 2);
    clock.advance(100);
    QCOMPARE(hub.mixerProtocol.sendQueue.count(kMeterCommand), 3);
    // While meters are on the meter command itself keeps the connection alive, so the other
    // request must be absent.
    QCOMPARE(hub.mixerProtocol.sendQueue.count(kHeartBeat), 0);
}

void TestCommunication::keepAliveFollowsTheMeterSwitch()
{
    ManualClock clock;
    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    hub.setClock(&clock);

    hub.requestMeter(true);
    // Thirty ticks with meters on and 31 with them off make 61. Switching off does not restart the
    // count; it only decides which command is sent when the count is full.
    clock.advance(30 * 100);
    hub.requestMeter(false);
    QCOMPARE(hub.mixerProtocol.sendQueue, QStringList { kMeterCommand }); // nothing sent
    clock.advance(31 * 100);
    QCOMPARE(hub.mixerProtocol.sendQueue, QStringList({ kMeterCommand, kHeartBeat }));
    // A full round of 61 ticks with meters off sends the same request once more.
    clock.advance(61 * 100);
    QCOMPARE(hub.mixerProtocol.sendQueue, QStringList({ kMeterCommand, kHeartBeat, kHeartBeat }));
}

void TestCommunication::onlyTheLatestTimerCounts()
{
    ManualClock clock;
    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    hub.setClock(&clock);

    hub.requestMeter(true);
    // The extra 50 ms put the restart in the middle of a tick. The started half of that tick is
    // lost, while the 30 complete ticks stay counted.
    clock.advance(30 * 100 + 50);
    const int first = hub.meterTimerId;
    hub.requestMeter(true);
    QVERIFY(hub.meterTimerId != first);
    QCOMPARE(clock.runningTimers(), 1); // restarted, not added
    // One command from each of the two requests; no keep-alive is due yet.
    QCOMPARE(hub.mixerProtocol.sendQueue.count(kMeterCommand), 2);

    // The count was not reset: 30 ticks of the first timer are already in.
    clock.advance(30 * 100);
    // The count stands at 30 + 30 = 60, so nothing new has been sent. One more tick makes it 61.
    QCOMPARE(hub.mixerProtocol.sendQueue.count(kMeterCommand), 2);
    clock.advance(100);
    QCOMPARE(hub.mixerProtocol.sendQueue.count(kMeterCommand), 3);
    // From then on one keep-alive per 61 ticks of the counting timer.
    clock.advance(61 * 100 * 3);
    // Three more rounds of 61 ticks add three commands to the three already queued.
    QCOMPARE(hub.mixerProtocol.sendQueue.count(kMeterCommand), 6);
}

void TestCommunication::meterEnablesKeepOneTickTimer_data()
{
    QTest::addColumn<int>("enables");
    QTest::newRow("once") << 1;
    QTest::newRow("twice") << 2;
    QTest::newRow("ten times") << 10;
}

void TestCommunication::meterEnablesKeepOneTickTimer()
{
    QFETCH(int, enables);
    // Declared outside the block so that it outlives the hub, and its timers can still be counted
    // once the hub is gone.
    ManualClock clock;
    {
        Communication hub;
        RecordingEntry entry;
        wireLikeEntry(hub, &entry, true);
        hub.setClock(&clock);

        // Switching meters off between the enables never stops the tick.
        for (int i = 0; i < enables; ++i) {
            // The first round starts with the enable alone; each later round switches off and on
            // again.
            if (i > 0)
                hub.requestMeter(false);
            hub.requestMeter(true);
        }
        QCOMPARE(clock.runningTimers(), 1);
        // Each enable sends its command at once, although only one timer runs.
        QCOMPARE(hub.mixerProtocol.sendQueue.count(kMeterCommand), enables);

        // The tick keeps its own pace: ten enables do not make ten ticks per
        // 100 ms, so the keep-alive still goes out once per 61 ticks.
        clock.advance(61 * 100 * 2);
        // Two rounds of 61 ticks add two commands, however many enables came before.
        QCOMPARE(hub.mixerProtocol.sendQueue.count(kMeterCommand), enables + 2);
        hub.requestMeter(false);
        QCOMPARE(clock.runningTimers(), 1);
    }
    // The timer must end with its hub, or it would go on calling an object that no longer exists.
    QCOMPARE(clock.runningTimers(), 0);
}

void TestCommunication::silentMetersResetOnceOnTheEleventhTick()
{
    ManualClock clock;
    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    hub.setClock(&clock);
    SignalLog log;
    log.watchModels(hub);

    // The signals that must at least appear on a reset. Others may come with them, since the check
    // below only looks for missing ones.
    const QStringList reset { "input.anlginPreMeterDataChanged", "input.anlginPostMeterDataChanged",
        "input.anlginCompGrMeterDataChanged", "mix.mixMeterDataChanged",
        "output.anlgoutMeterDataChanged" };
    QStringList missing;
    // Moves the clock one tick at a time and returns the numbers of the ticks on which a model
    // signalled, counted from 1 within that call. Signals missing from a reset are gathered and
    // checked once at the end of the test.
    auto resetTicks = [&](int ticks) {
        QList<int> at;
        for (int t = 1; t <= ticks; ++t) {
            log.events.clear();
            clock.advance(100);
            if (log.events.isEmpty())
                continue;
            at.append(t);
            for (const QString &signal : reset) {
                if (!log.events.contains(signal))
                    missing.append(signal);
            }
        }
        return at;
    };

    // A new hub without meter reports resets once, on its eleventh tick.
    hub.requestMeter(true);
    // Forty ticks leave room for a second and third reset at 22 and 33, so the single entry shows
    // that the watchdog fires once and then rests.
    QCOMPARE(resetTicks(40), QList<int> { 11 });
    // The value -1 means disarmed: no more silent ticks are counted until a meter item arrives.
    QCOMPARE(hub.meterSilentTicks, -1);

    // A meter item re-arms the watchdog; the level it brought is forced to
    // the floor on the eleventh silent tick.
    clock.advance(100);
    hub.recievedMeter(QStringLiteral("MIX/1/METER:7FFFFFFF"));
    hub.recievedMeter(QString());
    QCOMPARE(hub.meterSilentTicks, 0);
    // The hex level 7FFFFFFF is full scale and reads as 0.0. Bus 1 of the item is index 0 of the
    // list.
    QCOMPARE(hub.mixZR4K.mixMeterData().value(0), 0.0);
    QCOMPARE(resetTicks(10), QList<int>());
    // Ten silent ticks have passed, so the first of these is the eleventh. The remaining 19 must
    // stay quiet.
    QCOMPARE(resetTicks(20), QList<int> { 1 });
    QCOMPARE(hub.mixZR4K.mixMeterData().value(0), -99.9);

    // Even an end item alone restarts the count; steady reports never reset.
    hub.recievedMeter(QString());
    // Five silent ticks are in when the next end item arrives. Had it not restarted the count, the
    // reset would fall on the sixth of the ten ticks that follow.
    QCOMPARE(resetTicks(5), QList<int>());
    hub.recievedMeter(QString());
    QCOMPARE(resetTicks(10), QList<int>());
    QCOMPARE(resetTicks(1), QList<int> { 1 });
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

// ---------------------------------------------------------------------------
// Notices and login slots

void TestCommunication::noticeRelay_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("data");
    // The notices that get through to the entry. An empty list means the hub uses up the notice
    // itself.
    QTest::addColumn<QStringList>("atEntry");
    // How often the preset list signals that it is complete, which is how the clearing of its rows
    // is seen.
    QTest::addColumn<int>("rowsCleared");

    QTest::newRow("disconnect clears the rows, then passes")
        << "KZNOTICE_CB_TCPDISCONNECTED"
        << "" << QStringList { "KZNOTICE_CB_TCPDISCONNECTED=" } << 1;
    QTest::newRow("export end is consumed") << "KZNOTICE_CB_EXPORT_RECEIVED"
                                            << "Hall_Talk.plvpreset" << QStringList() << 0;
    // The end notice itself does not reach the entry. In its place comes a message with the file
    // name and the preset name, here Talk from Hall_Talk.plvpreset.
    QTest::newRow("import end is consumed, the list names the slot")
        << "KZNOTICE_CB_IMPORT_FINISHED"
        << "NO:3:NAME:Hall_Talk.plvpreset"
        << QStringList { "KZNOTICE_CB_UIMESSAGE=IMPORT file: Hall_Talk.plvpreset\n\nas: Talk" }
        << 0;
    QTest::newRow("error passes unchanged")
        << "KZNOTICE_CB_TCPERROR"
        << "Connection refused" << QStringList { "KZNOTICE_CB_TCPERROR=Connection refused" } << 0;
    QTest::newRow("message passes unchanged")
        << "KZNOTICE_CB_UIMESSAGE"
        << "Done." << QStringList { "KZNOTICE_CB_UIMESSAGE=Done." } << 0;
    QTest::newRow("unknown code passes unchanged")
        << "KZNOTICE_CB_SOMETHING"
        << "x:y" << QStringList { "KZNOTICE_CB_SOMETHING=x:y" } << 0;
    // The same code in upper case is consumed two rows of this table earlier on; in lower case it
    // is unknown and passes.
    QTest::newRow("codes compare exactly")
        << "kznotice_cb_export_received"
        << "" << QStringList { "kznotice_cb_export_received=" } << 0;
}

void TestCommunication::noticeRelay()
{
    QFETCH(QString, code);
    QFETCH(QString, data);
    QFETCH(QStringList, atEntry);
    QFETCH(int, rowsCleared);

    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    hub.mixerProtocol.callback = &hub; // as the login request sets it
    hub.presetKZ.setVirtualDevice(false); // as the screens do for a real unit
    QSignalSpy rows(&hub.presetKZ, &KzPresetList::presetListCompleted);
    // Stays at -1 when the entry hears nothing, as in the row where the notice is consumed.
    int rowsWhenEntryHeard = -1;
    entry.onNotice = [&](const QString &, const QString &) { rowsWhenEntryHeard = rows.count(); };

    // Goes through the protocol's callback pointer, the way a notice from the connection takes,
    // and not through a direct call on the hub.
    hub.mixerProtocol.callback->inform(code, data);
    QCOMPARE(entry.notices, atEntry);
    QCOMPARE(rows.count(), rowsCleared);
    // The rows must already be cleared when the entry learns of the disconnect.
    if (rowsCleared)
        QCOMPARE(rowsWhenEntryHeard, rowsCleared);
}

void TestCommunication::passwordChangeIsNeverTraced()
{
    const QString secret = QStringLiteral("Wq7-unguessable");
    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    hub.mixerProtocol.callback = &hub;

    // The capture has to exist before the password is first handed over, or a trace from that call
    // would be missed.
    MessageCapture capture;
    hub.systemZR4K.setPassword(secret);
    hub.informFromUI(QStringLiteral("KZNOTICE_CB_PASSWORD_CHANGE"), secret);

    // Each of the two ways in gives one notice, and the entry gets the real password. Only the log
    // may not show it.
    QCOMPARE(entry.notices,
        QStringList(
            { "KZNOTICE_CB_PASSWORD_CHANGE=" + secret, "KZNOTICE_CB_PASSWORD_CHANGE=" + secret }));
    // Shows that the change is traced at all; otherwise the loop below could pass on an empty
    // capture.
    QVERIFY(capture.contains(QStringLiteral("KZNOTICE_CB_PASSWORD_CHANGE")));
    for (const QString &message : capture.messages)
        QVERIFY2(!message.contains(secret), qPrintable(message));

    // Nor without an entry to hear it.
    hub.owner = nullptr;
    hub.informFromUI(QStringLiteral("KZNOTICE_CB_PASSWORD_CHANGE"), secret);
    for (const QString &message : capture.messages)
        QVERIFY2(!message.contains(secret), qPrintable(message));
}

// Items the hub only traces still pass the log layer's masking: a unit
// could put a password item anywhere.
void TestCommunication::itemTracesAreMasked_data()
{
    QTest::addColumn<bool>("meter");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("trace");
    QTest::newRow("unhandled reply item") << false << "SERIAL/PASS:\"Wq7-unguessable\""
                                          << "SERIAL/PASS:***";
    // The item is wrapped in a tag and in quotes, and its password must still be masked.
    QTest::newRow("tag") << false << "CID:\"NETWORK/PASS:Wq7-unguessable\""
                         << "cid: NETWORK/PASS:***";
    // Meter items take another way into the hub, so their trace needs a row of its own.
    QTest::newRow("unhandled meter item") << true << "DANTEOUT/ADMINPASS:Wq7-unguessable"
                                          << "DANTEOUT/ADMINPASS:***";
}

void TestCommunication::itemTracesAreMasked()
{
    QFETCH(bool, meter);
    QFETCH(QString, item);
    QFETCH(QString, trace);
    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);

    MessageCapture capture;
    if (meter)
        hub.recievedMeter(item);
    else
        hub.recievedData(item);

    // The masked text has to be present and the secret absent from all messages. Either check
    // alone would miss a case: no trace at all, or a second one that is unmasked.
    QVERIFY2(capture.contains(trace), qPrintable(capture.messages.join(QLatin1Char('\n'))));
    for (const QString &message : capture.messages)
        QVERIFY2(!message.contains(QLatin1String("Wq7-unguessable")), qPrintable(message));
}

void TestCommunication::loginSlots_data()
{
    QTest::addColumn<QString>("event");
    // A refused or broken login ends in -1, a logout in 0.
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("notices");

    QTest::newRow("password refused")
        << "passwordFailed" << -1 << QStringList { "KZNOTICE_CB_TCPINITLOGINFAILED=" };
    QTest::newRow("unit busy") << "anotherUserAlreadyConnected" << -1
                               << QStringList { "KZNOTICE_CB_ANOTHERUSERALREADYCONNECTED=" };
    // The state changes, but the slot itself gives the entry no notice.
    QTest::newRow("transport error") << "errorFromTCP" << -1 << QStringList();
    QTest::newRow("logout") << "logoutRequest" << 0 << QStringList();
}

void TestCommunication::loginSlots()
{
    QFETCH(QString, event);
    QFETCH(int, state);
    QFETCH(QStringList, notices);

    Communication hub;
    RecordingEntry entry;
    wireLikeEntry(hub, &entry, true);
    // Starts from a finished login, so the event brings a real change. The field is set directly
    // and before the spy exists, so this step is not counted.
    hub.loginState = 2;
    QSignalSpy changed(&hub, &Communication::loginStateChanged);
    int changesWhenEntryHeard = -1;
    entry.onNotice
        = [&](const QString &, const QString &) { changesWhenEntryHeard = changed.count(); };

    // Three of the events are emitted by the protocol, which tests the connections to the hub as
    // well as its slots. Only the logout is called on the hub itself.
    if (event == QLatin1String("passwordFailed"))
        emit hub.mixerProtocol.passwordFailed();
    else if (event == QLatin1String("anotherUserAlreadyConnected"))
        emit hub.mixerProtocol.anotherUserAlreadyConnected();
    else if (event == QLatin1String("errorFromTCP"))
        emit hub.mixerProtocol.errorFromTCP();
    else
        hub.logoutRequest();

    QCOMPARE(hub.loginState, state);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(entry.notices, notices);
    // The state signal must be out before the entry hears the notice, so a reader of the state
    // sees the new value by then.
    if (!notices.isEmpty())
        QCOMPARE(changesWhenEntryHeard, 1);
    // None of the four events, the logout included, may leave a command in the queue.
    QVERIFY(hub.mixerProtocol.sendQueue.isEmpty());
}

QTEST_GUILESS_MAIN(TestCommunication)
#include "tst_communication.moc"
