// The session hub through the real stack: logins against each kind of demo
// unit and a loopback unit of a model that is not served, and preset imports
// interleaved with an export against a demo unit. The protocol runs on a
// hand-moved clock, so the demo unit's 100 ms replies come without waiting.

#include "core/globals.h"
#include "demo/vtcp2.h"
#include "support/fakeunit.h"
#include "support/manualclock.h"
#include "tst_communication_fixture.h"
#include "unit/exportedfilelist.h"
#include "unit/kzpresetnode.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One device entry's worth of session: the hub wired as the entry wires it,
// with the entry's demo-unit state behind the transport.
struct Session {
    // Puts the session on the hand-moved clock and sets the demo unit as the transport's engine
    // before any login, so that the first request already finds both in place. fullSession goes to
    // the hub unchanged: true makes a login go on to the full read, false makes it a test login.
    explicit Session(bool fullSession)
    {
        hub.mixerProtocol.setClock(&clock);
        hub.mixerProtocol.tcpSocket.transport.engine = &unit;
        wireLikeEntry(hub, &entry, fullSession);
    }
    // Runs before any member is destroyed, so the protocol lets go of the clock while both still
    // exist.
    ~Session() { hub.mixerProtocol.setClock(nullptr); }

    // Moves the clock and the event loop in turns until done() holds. The condition is tested
    // before each round, so one that is already met costs no tick, and once more for the result,
    // so it may run many times and must not change anything. After maxTicks rounds the result is
    // false instead of a hang.
    bool runUntil(const std::function<bool()> &done, int maxTicks = 4000)
    {
        for (int i = 0; i < maxTicks && !done(); ++i) {
            clock.nextTick(100);
            QCoreApplication::processEvents();
        }
        return done();
    }
    // Compares the whole recorded string, so a notice without data must be given with its equals
    // sign: "KZNOTICE_CB_TCPINITCOMPLETED=".
    bool heard(const QString &notice) const { return entry.notices.contains(notice); }
    bool idle() const
    {
        // Nothing is queued, no reply is outstanding and no transfer runs. The queue is joined
        // first, so one that holds only empty strings counts as empty too.
        return hub.mixerProtocol.sendQueue.join(QString()).isEmpty()
            && !hub.mixerProtocol.awaitingReply && hub.mixerProtocol.transferState == 0;
    }
    // Keeps order and repeats, which lets tests count phases as well as compare sequences. It is a
    // plain prefix test: "KZNOTICE_CB_UIHIDEBUSY=IMPORT" would also match longer data that starts
    // with IMPORT.
    QStringList noticesWith(const QString &prefix) const
    {
        QStringList out;
        for (const QString &n : entry.notices) {
            if (n.startsWith(prefix))
                out.append(n);
        }
        return out;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // hub goes while the entry, the unit and the clock it points to are still there.
    ManualClock clock;
    VTcp2 unit;
    RecordingEntry entry;
    Communication hub;
};

// True when wanted occurs in all in this order, with anything in between. For wanted A, B and all
// A, X, B the position goes 1, 1, 2 and matches the size; for B, A it stops at 1 and the result is
// false. An empty wanted list is always found.
bool isSubsequence(const QStringList &wanted, const QStringList &all)
{
    int at = 0;
    for (const QString &n : all) {
        // The bound is tested first, because after the last match at equals the size and
        // wanted.at(at) would be out of range.
        if (at < wanted.size() && n == wanted.at(at))
            ++at;
    }
    return at == wanted.size();
}

// Reduces a notice list to what a login says about the unit, in order and with repeats. The
// timeout code is included so that a refused model shows up at its exact place among the identity
// values.
QStringList identityNotices(const QStringList &notices)
{
    static const QStringList codes { "KZNOTICE_CB_MODELNAME", "KZNOTICE_CB_FWVER",
        "KZNOTICE_CB_NICKNAME", "KZNOTICE_CB_MAC", "KZNOTICE_CB_SN", "KZNOTICE_CB_TCPTIMEOUT" };
    QStringList out;
    for (const QString &n : notices) {
        if (codes.contains(n.section(QLatin1Char('='), 0, 0)))
            out.append(n);
    }
    return out;
}

// Reads a model property by name, as a page would. A negative index gives the property itself, any
// other one a list element counted from 0. A property that is no list, or an index past its end,
// gives an invalid QVariant, whose text is empty, so a comparison with a name fails instead of the
// test crashing.
QVariant listElement(const QObject *model, const char *property, int index)
{
    const QVariant value = model->property(property);
    if (index < 0)
        return value;
    // The list properties are of several list types; read any of them.
    if (!value.canConvert<QVariantList>())
        return QVariant();
    const QSequentialIterable list = value.value<QSequentialIterable>();
    return index < list.size() ? list.at(index) : QVariant();
}

} // namespace

// Qt Test runs the private slots: initTestCase() and cleanupTestCase() once around everything,
// init() and cleanup() around each test function and each of its data rows. Every test builds its
// own hub, so what they share is the global file store, the QML context and the hub's static
// counters, which these four slots set up and clear.
class TestCommunicationSession : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void fullLoginAgainstDemoUnit_data();
    void fullLoginAgainstDemoUnit();
    void testLoginStopsAtInited();
    void unservedModelIsReportedAsTimedOut();
    void directMessagesReachTheDemoUnit();
    void otherReceiversGetEveryItemAfterTheHub();

    void importsAndExportInterleaved();
    void importTakesTheFirstFreeSlot_data();
    void importTakesTheFirstFreeSlot();
    void refusedImportLetsTheNextOneRun();
    void unreadableFileIsAnImportError();
    void disconnectDropsWaitingImports();
    void tickLinesWaitForTheIdentityReads();

private:
    // Needs the store that init() creates. Call g_exportedFile->updateFileList() afterwards, as
    // the tests here do, before asking for an import of the file.
    void writePresetFile(const QString &name, const QByteArray &bytes);
    // Removed from disk together with the test object, so it outlasts every test that writes below
    // it.
    QTemporaryDir m_home;
    // A child of the test object, which deletes it; rootContext points into it in the meantime.
    QQmlEngine *m_engine = nullptr;
};

void TestCommunicationSession::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Must come before init() asks for the documents folder: init() deletes a folder below it
    // recursively, and where that location follows HOME, this keeps the deletion inside the
    // temporary directory.
    qputenv("HOME", m_home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    m_engine = new QQmlEngine(this);
    rootContext = m_engine->rootContext();
    f_qml_loaded = true;
}

// Gives each test and each data row an empty store and fresh counters.
void TestCommunicationSession::init()
{
    // The tick counter and pending flags are static members shared by all hubs, so values left by
    // one test would otherwise carry over into the next one's hub.
    clearSharedMeterState();
    const QStringList docs = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    QVERIFY(!docs.isEmpty());
    // Done before the new store is built. The four rows of importTakesTheFirstFreeSlot() each
    // write Hall_Talk.plvcmd, and writePresetFile() refuses to overwrite, so leftovers would fail
    // the second row.
    QDir(docs.first() + QStringLiteral("/palvero")).removeRecursively();
    g_exportedFile = new ExportedFileList;
    g_exportedFile->setVirtualDevice(true);
}

// Runs after the test function has returned, so the hubs living there are gone before the store is
// deleted. The pointer is cleared so that it does not dangle until the next init(); deleting a
// null pointer does nothing.
void TestCommunicationSession::cleanup()
{
    delete g_exportedFile;
    g_exportedFile = nullptr;
}

void TestCommunicationSession::cleanupTestCase()
{
    // The engine that owns this context is deleted only with the test object; the global lets go
    // of it first.
    rootContext = nullptr;
    f_qml_loaded = false;
}

// A failed check in here marks the test as failed but leaves only this helper, so the caller still
// goes on. The file is closed when the function returns, which puts the bytes on disk before the
// caller refreshes the store's list.
void TestCommunicationSession::writePresetFile(const QString &name, const QByteArray &bytes)
{
    QFile file(g_exportedFile->dirPath() + QLatin1Char('/') + name);
    // NewOnly fails when the file exists, so two writes to one name within a test are noticed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// ---------------------------------------------------------------------------
// Logins

void TestCommunicationSession::fullLoginAgainstDemoUnit_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("unitName");
    // The expected counts of analog channels as the system model reports them; they differ by kind
    // and are 0 for both on VB-7P.
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("outputs");

    QTest::newRow("KZ-7P/IN-E") << 1 << "KZ-7P/IN-E"
                                << "KZ-7P(Demo mode)" << 4 << 0;
    QTest::newRow("KZ-7P/IN-X") << 2 << "KZ-7P/IN-X"
                                << "KZ-7P(Demo mode)" << 4 << 0;
    QTest::newRow("KX-7P/OUT-E") << 3 << "KX-7P/OUT-E"
                                 << "KX-7P(Demo mode)" << 0 << 4;
    QTest::newRow("KX-7P/OUT-X") << 4 << "KX-7P/OUT-X"
                                 << "KX-7P(Demo mode)" << 0 << 4;
    QTest::newRow("KZ-3P-E") << 5 << "KZ-3P-E"
                             << "KZ-3P(Demo mode)" << 2 << 2;
    QTest::newRow("KZ-3P-X") << 6 << "KZ-3P-X"
                             << "KZ-3P(Demo mode)" << 2 << 2;
    QTest::newRow("VB-7P") << 7 << "VB-7P"
                           << "VB-7P(Demo mode)" << 0 << 0;
}

// Follows one full session from the login request to the finished read, then checks the notices,
// the queue as it stood at INITED and the values in the models. The GPI settings and presets are
// read last, each by its own model's initialize().
void TestCommunicationSession::fullLoginAgainstDemoUnit()
{
    QFETCH(int, model);
    QFETCH(QString, designation);
    QFETCH(QString, unitName);
    QFETCH(int, inputs);
    QFETCH(int, outputs);

    Session s(true);
    QStringList queuedRead;
    // The queue has to be copied inside the notice: by the time runUntil() returns, its lines have
    // been sent and it is empty again.
    s.entry.onNotice = [&](const QString &code, const QString &data) {
        if (code == QLatin1String("KZNOTICE_CB_UIHIDEBUSY") && data == QLatin1String("INITED"))
            queuedRead = s.hub.mixerProtocol.sendQueue;
    };
    QSignalSpy loginChanged(&s.hub, &Communication::loginStateChanged);
    const QString address = QStringLiteral("127.0.0.%1").arg(model);
    s.hub.loginRequest(address + QStringLiteral(":54726"), QString());
    // The state changes within loginRequest() itself; the clock has not moved yet.
    QCOMPARE(s.hub.loginState, 1);
    QCOMPARE(loginChanged.count(), 1);
    QCOMPARE(s.hub.nowIp, address);
    // The cast turns the hub into the base class pointer that the protocol stores, so that both
    // sides are compared as the same type.
    QCOMPARE(s.hub.mixerProtocol.callback, static_cast<MPCB *>(&s.hub));

    QVERIFY2(s.runUntil([&] { return s.heard(QStringLiteral("KZNOTICE_CB_TCPINIT_ALLGET=")); }),
        qPrintable(s.entry.notices.join(QLatin1Char('\n'))));
    // The closing UIHIDEBUSY=ALLGET comes after the notice awaited above, so the order check below
    // needs the rest of the queue to be worked off first.
    QVERIFY(s.runUntil([&] { return s.idle(); }));

    const QString serial = QString::number(1000000 + model);
    // The login's identity reads, before the full read reads them again.
    const int inited = s.entry.notices.indexOf(QStringLiteral("KZNOTICE_CB_UIHIDEBUSY=INITED"));
    // indexOf() gives -1 when the notice is missing and 0 would mean that no identity came before
    // it; both fail here.
    QVERIFY(inited > 0);
    // The firmware version is expected twice because the login reads DEVICE/VER/SYSTEM twice,
    // before and after the unit's name and MAC address.
    QCOMPARE(identityNotices(s.entry.notices.mid(0, inited)),
        QStringList({ "KZNOTICE_CB_MODELNAME=" + designation, "KZNOTICE_CB_FWVER=V1.00B0070",
            "KZNOTICE_CB_NICKNAME=" + unitName, "KZNOTICE_CB_MAC=0200AB3C4D5E",
            "KZNOTICE_CB_FWVER=V1.00B0070", "KZNOTICE_CB_SN=" + serial }));
    // Only the relative order is fixed here, since the read may raise other notices in between.
    QVERIFY2(isSubsequence({ "KZNOTICE_CB_UIHIDEBUSY=INITED", "KZNOTICE_CB_UISHOWBUSY=ALLGET",
                               "KZNOTICE_CB_TCPINIT_ALLGET=", "KZNOTICE_CB_UIHIDEBUSY=ALLGET" },
                 s.entry.notices),
        qPrintable(s.entry.notices.join(QLatin1Char('\n'))));
    // This notice ends a test login; a full session reports its end with TCPINIT_ALLGET instead.
    QVERIFY(!s.heard(QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED=")));
    // Given without the equals sign, so that they match whatever data the notice carries.
    for (const char *bad : { "KZNOTICE_CB_TCPERROR", "KZNOTICE_CB_TCPDISCONNECTED" })
        QVERIFY(s.noticesWith(QLatin1String(bad)).isEmpty());

    // The read was queued whole when INITED came back: busy marker, the five
    // read lists, the tag.
    QVERIFY(queuedRead.size() >= 7);
    QCOMPARE(queuedRead.first(), QStringLiteral("GET APPINTERNAL/SHOWBUSY:ALLGET"));
    QCOMPARE(queuedRead.last(), QStringLiteral("GET CID:ALLGET"));

    // Every model holds the demo table's values.
    struct Expect {
        const QObject *model;
        const char *property;
        int index;
        QVariant value;
    };
    // Index -1 marks a plain property; the others count from 0, so index 3 is "Analog Input 4".
    // The names cross over: deviceName holds the designation, which the notices call MODELNAME,
    // and modelName holds the unit's own name, their NICKNAME. Channel names are the same for
    // every kind, even for one with no analog inputs.
    const Expect expected[] = {
        { &s.hub.systemZR4K, "deviceName", -1, designation },
        { &s.hub.systemZR4K, "modelName", -1, unitName },
        { &s.hub.systemZR4K, "macAddress", -1, QStringLiteral("0200AB3C4D5E") },
        { &s.hub.systemZR4K, "manualIp", -1, QStringLiteral("192.168.100.100") },
        { &s.hub.systemZR4K, "ledBrightness", -1, 1 },
        { &s.hub.systemZR4K, "inanlg", -1, inputs },
        { &s.hub.systemZR4K, "outanlg", -1, outputs },
        { &s.hub.inputZR4K, "anlginName", 0, QStringLiteral("Analog Input 1") },
        { &s.hub.inputZR4K, "anlginName", 3, QStringLiteral("Analog Input 4") },
        { &s.hub.inputZR4K, "danteinName", 3, QStringLiteral("Dante Input 4") },
        { &s.hub.inputZR4K, "aesinName", 1, QStringLiteral("AES Input 2") },
        { &s.hub.mixZR4K, "mixName", 1, QStringLiteral("Mix2") },
        { &s.hub.outputZR4K, "anlgoutName", 2, QStringLiteral("Analog Output 3") },
        { &s.hub.outputZR4K, "danteoutName", 0, QStringLiteral("Dante Output 1") },
        { &s.hub.outputZR4K, "aesoutName", 3, QStringLiteral("AES Output 4") },
        { &s.hub.extZR4K, "areaName", 3, QStringLiteral("Area4") },
    };
    for (const Expect &e : expected)
        QCOMPARE(listElement(e.model, e.property, e.index).toString(), e.value.toString());

    // The pages read the GPI settings and the presets themselves.
    QSignalSpy gpiDone(&s.hub.gpiKZ, &GpiKZ::gpiDataReceivedToUI);
    // The spy above is connected first, so a signal raised at any point of this read is counted.
    s.hub.gpiKZ.initialize();
    QVERIFY(s.runUntil([&] { return s.heard(QStringLiteral("KZNOTICE_CB_UIHIDEBUSY=GPIGET")); }));
    QCOMPARE(gpiDone.count(), 1);
    QCOMPARE(listElement(&s.hub.gpiKZ, "gpiSwitchMode", 0).toString(), QStringLiteral("TOGGLE"));

    // Changed only now, after the login, so the preset can reach the model only through the read
    // that follows. Index 4 in the unit is preset number 5 in the model, and it is the only slot
    // not cleared, hence one node.
    s.unit.presetNames[4] = QStringLiteral("Talk");
    s.unit.presetCleared[4] = false;
    s.hub.presetKZ.initialize();
    QVERIFY(s.runUntil([&] { return s.heard(QStringLiteral("KZNOTICE_CB_PRESETGETCOMPLETED=")); }));
    QCOMPARE(s.hub.presetKZ.presetNodes().size(), 1);
    QCOMPARE(s.hub.presetKZ.presetNodes().first()->no(), 5);
    QCOMPARE(s.hub.presetKZ.presetNodes().first()->presetName(), QStringLiteral("Talk"));
}

// A test login reads the identity and ends. The entry disconnects from within the notice, so the
// hub has to cope with its link being closed while it is still handling that very item.
void TestCommunicationSession::testLoginStopsAtInited()
{
    Session s(false);
    // The entry closes a test login as soon as it hears that it is complete,
    // inside the hub's routing of the tag.
    s.entry.onNotice = [&](const QString &code, const QString &) {
        if (code == QLatin1String("KZNOTICE_CB_TCPINITCOMPLETED"))
            s.hub.disconnectFromServer();
    };
    s.hub.loginRequest(QStringLiteral("127.0.0.3:54726"), QString());
    QVERIFY(s.runUntil([&] { return s.heard(QStringLiteral("KZNOTICE_CB_UIHIDEBUSY=INITED")); }));
    // A small limit is enough here, as the closed link leaves nothing to wait for.
    QVERIFY(s.runUntil([&] { return s.idle(); }, 50));

    const QStringList &n = s.entry.notices;
    const int completed = n.indexOf(QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED="));
    QVERIFY(completed > 0);
    // The router goes on after the entry has closed the link.
    QCOMPARE(n.mid(completed),
        QStringList({ "KZNOTICE_CB_TCPINITCOMPLETED=", "KZNOTICE_CB_TCPDISCONNECTED=",
            "KZNOTICE_CB_UIHIDEBUSY=INITED" }));
    QVERIFY(s.noticesWith(QStringLiteral("KZNOTICE_CB_UISHOWBUSY")).isEmpty());
    // Nothing but the identity was read.
    const InputZR4K untouched;
    // A model that has never seen a unit supplies the starting value, so the test need not know
    // what that is.
    QCOMPARE(
        listElement(&s.hub.inputZR4K, "anlginName", 0), listElement(&untouched, "anlginName", 0));
    QCOMPARE(s.hub.systemZR4K.property("deviceName").toString(), QStringLiteral("KX-7P/OUT-E"));
}

// Uses a unit on a real loopback socket that answers with a designation the hub does not serve.
// The hub reports the timeout right after the model name, yet reads the rest of the identity and
// completes the login.
void TestCommunicationSession::unservedModelIsReportedAsTimedOut()
{
    FakeUnit unit(QStringLiteral("127.0.0.100"));
    const QHash<QByteArray, QByteArray> values { { "DEVICE/NAME", "\"ZR444K\"" },
        { "DEVICE/VER/SYSTEM", "V2.10" }, { "DEVICE/MODELNAME", "\"Odd One\"" },
        { "NETWORK/MAC", "001122334455" }, { "DEVICE/SERIAL", "76543210" } };
    // Answers a read by echoing each item, with its value where one is known. "GET DEVICE/SERIAL
    // CID:X" becomes "OK GET DEVICE/SERIAL:76543210 CID:X"; the tag has no value and comes back as
    // it was, which is how the hub recognises the end of a read.
    unit.responder = [&values](const QByteArray &line) {
        QByteArray reply = "OK GET";
        for (const QByteArray &item : line.mid(4).split(' ')) {
            // Two spaces in a row give an empty piece, which must not turn into an item of the
            // reply.
            if (item.isEmpty())
                continue;
            reply += ' ' + item;
            if (values.contains(item))
                reply += ':' + values.value(item);
        }
        return reply + "\r\n";
    };
    QVERIFY(unit.listen());

    ManualClock clock;
    Communication hub;
    RecordingEntry entry;
    hub.mixerProtocol.setClock(&clock);
    wireLikeEntry(hub, &entry, false);
    const QString password = QStringLiteral("Zq9-not-to-be-seen");
    // Installed before the login starts, so that everything logged from the first step on is
    // collected.
    MessageCapture capture;
    hub.loginRequest(unit.target(), password);
    // The replies come through a socket, so this waits in real time with the event loop running
    // instead of moving the clock.
    QTRY_VERIFY_WITH_TIMEOUT(entry.notices.contains("KZNOTICE_CB_UIHIDEBUSY=INITED"), 5000);
    for (const QString &message : capture.messages)
        QVERIFY2(!message.contains(password), qPrintable(message));

    // The quotes around the names are gone, and the eight-digit serial 76543210 is reported as
    // 7654321, without its last digit.
    QCOMPARE(identityNotices(entry.notices),
        QStringList({ "KZNOTICE_CB_MODELNAME=ZR444K",
            "KZNOTICE_CB_TCPTIMEOUT=", "KZNOTICE_CB_FWVER=V2.10", "KZNOTICE_CB_NICKNAME=Odd One",
            "KZNOTICE_CB_MAC=001122334455", "KZNOTICE_CB_FWVER=V2.10", "KZNOTICE_CB_SN=7654321" }));
    // The test login still runs to its end.
    QCOMPARE(entry.notices.mid(entry.notices.size() - 2),
        QStringList({ "KZNOTICE_CB_TCPINITCOMPLETED=", "KZNOTICE_CB_UIHIDEBUSY=INITED" }));
    QCOMPARE(unit.password, password.toUtf8());
    // Closed by hand while the entry still exists: it is declared after the hub and therefore
    // destroyed before it.
    hub.disconnectFromServer();
    hub.mixerProtocol.setClock(nullptr);
}

void TestCommunicationSession::directMessagesReachTheDemoUnit()
{
    // Before the session has been opened there is no demo unit to reach.
    Communication alone;
    // There is nothing to compare; the call just has to return without an engine behind the
    // transport.
    alone.directMessageToVTCP(QStringLiteral("METER_RANDOM"), QStringLiteral("ON"));

    Session s(true);
    s.hub.loginRequest(QStringLiteral("127.0.0.2:54726"), QString());
    QVERIFY(s.runUntil([&] { return s.heard(QStringLiteral("KZNOTICE_CB_UIHIDEBUSY=INITED")); }));
    // Takes effect within the call, past the send queue, so no tick is needed before the checks.
    s.hub.directMessageToVTCP(QStringLiteral("METER_RANDOM"), QStringLiteral("ON"));
    QVERIFY(s.unit.meterRandom);
    s.hub.directMessageToVTCP(QStringLiteral("METER_VALUE"), QStringLiteral("-12.5"));
    QCOMPARE(s.unit.meterValue, -12.5);
    // Only the exact text "ON" switches it on. The flag is still set from above, so lower case is
    // seen to switch it off.
    s.hub.directMessageToVTCP(QStringLiteral("METER_RANDOM"), QStringLiteral("on"));
    QVERIFY(!s.unit.meterRandom);
}

void TestCommunicationSession::otherReceiversGetEveryItemAfterTheHub()
{
    Session s(false);
    s.hub.loginRequest(QStringLiteral("127.0.0.2:54726"), QString());
    // Both waits are needed so that no late reply of the login ends up among the items recorded
    // below.
    QVERIFY(s.runUntil([&] { return s.heard(QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED=")); }));
    QVERIFY(s.runUntil([&] { return s.idle(); }));

    // A receiver that has come and gone leaves the others theirs.
    {
        // Serves as the context of both connections, which Qt removes when it is destroyed at the
        // end of the block.
        QObject gone;
        connect(&s.hub.mixerProtocol, &MixerProtocol::readyRead, &gone, [] {});
        connect(&s.hub.mixerProtocol, &MixerProtocol::readyReadMeter, &gone, [] {});
    }
    // Each item as another receiver of the connection's signals gets it,
    // with what the models hold at that moment.
    QStringList got;
    QObject receiver;
    // These read the models at the moment of the call, which shows whether the hub had already
    // applied an item when the receiver got it. Index 0 is input 1, index 1 is mix 2.
    auto fader = [&s] { return listElement(&s.hub.inputZR4K, "anlginFader", 0).toString(); };
    auto mute = [&s] { return listElement(&s.hub.mixZR4K, "mixMute", 1).toBool(); };
    connect(&s.hub.mixerProtocol, &MixerProtocol::readyRead, &receiver, [&](const QString &item) {
        got.append(QStringLiteral("data %1 fader %2 mute %3")
                       .arg(item, fader(), mute() ? QStringLiteral("on") : QStringLiteral("off")));
    });
    connect(
        &s.hub.mixerProtocol, &MixerProtocol::readyReadMeter, &receiver, [&](const QString &item) {
            // A null item marks the end of a meter line; it is labelled so that it cannot be
            // mistaken for an empty one.
            got.append(QStringLiteral("meter %1%2")
                           .arg(item, item.isNull() ? QStringLiteral(" (end)") : QString()));
        });

    // Hands a line to the transport the way the demo unit's replies arrive and has the protocol
    // read it. The call by name runs directly in the same thread, so all items have been delivered
    // when feed() returns.
    auto feed = [&s](const QByteArray &line) {
        s.hub.mixerProtocol.tcpSocket.transport.qvEngine_StoreReturnData(line);
        QMetaObject::invokeMethod(&s.hub.mixerProtocol, "getData");
    };
    // Covers three cases of splitting: a path in lower case arrives in upper case, the double
    // space yields no empty item, and the space inside the quotes does not cut the name in two.
    feed("NOTIFY anlgin/1/fader:-3.5 MIX/2/MUTE:ON  ANLGIN/1/NAME:\"Kick in\"\r\n");
    feed("METER ANLGIN/1/METER/PRE:40000000 MIX/1/METER:1\r\n");
    // The fader value in this reply is not applied: the last expected line still shows -3.5, not
    // -4.0.
    feed("OK SET ANLGIN/1/FADER:-4.0 CID:ONELINEGET\r\n");

    const QStringList expected {
        // The hub has routed each item before anything else sees it.
        QStringLiteral("data ANLGIN/1/FADER:-3.5 fader -3.5 mute off"),
        QStringLiteral("data MIX/2/MUTE:ON fader -3.5 mute on"),
        QStringLiteral("data ANLGIN/1/NAME:\"Kick in\" fader -3.5 mute on"),
        QStringLiteral("meter ANLGIN/1/METER/PRE:40000000"),
        QStringLiteral("meter MIX/1/METER:1"),
        QStringLiteral("meter  (end)"),
        // Of a SET reply only the tag is passed on.
        QStringLiteral("data CID:ONELINEGET fader -3.5 mute on"),
    };
    QCOMPARE(got, expected);
}

// ---------------------------------------------------------------------------
// Imports

void TestCommunicationSession::importsAndExportInterleaved()
{
    Session s(false);
    s.hub.presetKZ.setVirtualDevice(true);
    s.hub.loginRequest(QStringLiteral("127.0.0.5:54726"), QString());
    QVERIFY(s.runUntil([&] { return s.heard(QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED=")); }));
    QVERIFY(s.runUntil([&] { return s.idle(); }));

    // Presets 1 and 2 are taken, so the two imports have to land in slots 3 and 4, indexes 2 and 3
    // below.
    s.unit.presetLines[0] = QStringList { "ANLGIN/1/NAME:\"One\"" };
    s.unit.presetNames[0] = QStringLiteral("One");
    s.unit.presetCleared[0] = false;
    s.unit.presetLines[1] = QStringList { "ANLGIN/1/NAME:\"Two\"", "MIX/2/MUTE:ON" };
    s.unit.presetNames[1] = QStringLiteral("Two");
    s.unit.presetCleared[1] = false;
    // The export needs the model to know preset 2 by name: "Two" becomes the second half of the
    // file name Hall_Two.plvcmd.
    s.hub.presetKZ.initialize();
    QVERIFY(s.runUntil([&] { return s.heard(QStringLiteral("KZNOTICE_CB_PRESETGETCOMPLETED=")); }));
    QVERIFY(s.runUntil([&] { return s.idle(); }));

    // The part after the underscore names the preset: Stage_ImpA.plvcmd is imported as ImpA.
    writePresetFile(
        QStringLiteral("Stage_ImpA.plvcmd"), "SET ANLGIN/1/NAME:\"ImpA\"\r\nSET MIX/1/MUTE:ON\r\n");
    writePresetFile(QStringLiteral("Stage_ImpB.plvcmd"), "SET ANLGIN/2/NAME:\"ImpB\"\r\n");
    g_exportedFile->updateFileList();

    // The first import's read of the slots is on its way when a second
    // import and an export of preset 2 are asked for: the export's transfer
    // then runs between the first import's read and its own transfer.
    s.hub.requestImportPreset(QStringLiteral("Stage_ImpA.plvcmd"));
    s.hub.requestImportPreset(QStringLiteral("Stage_ImpB.plvcmd"));
    s.hub.presetKZ.exportToFile(2, QStringLiteral("Hall"));
    // The store's buffer holds the second file now; neither that nor the
    // export may reach the first import's slot.
    QCOMPARE(g_exportedFile->fileBuffer, QByteArray("SET ANLGIN/2/NAME:\"ImpB\"\r\n"));

    // Both imports, the export and the queue have to be finished, as the checks below look at the
    // results of all three.
    QVERIFY(s.runUntil([&] {
        return s.noticesWith(QStringLiteral("KZNOTICE_CB_UIHIDEBUSY=IMPORT")).size() == 2
            && s.heard(QStringLiteral("KZNOTICE_CB_UIHIDEBUSY=EXPORTCOMPLETED")) && s.idle();
    }));

    // The export's bytes are in its file...
    QFile exported(g_exportedFile->dirPath() + QStringLiteral("/Hall_Two.plvcmd"));
    QVERIFY(exported.open(QIODevice::ReadOnly));
    // A file line is the stored line with "SET " in front and a line end behind; the import takes
    // both off again.
    QCOMPARE(exported.readAll(), QByteArray("SET ANLGIN/1/NAME:\"Two\"\r\nSET MIX/2/MUTE:ON\r\n"));
    // ...and each file's bytes in its own slot, named after its file.
    QCOMPARE(s.unit.presetLines[2], QStringList({ "ANLGIN/1/NAME:\"ImpA\"", "MIX/1/MUTE:ON" }));
    QCOMPARE(s.unit.presetNames[2], QStringLiteral("ImpA"));
    QCOMPARE(s.unit.presetLines[3], QStringList({ "ANLGIN/2/NAME:\"ImpB\"" }));
    QCOMPARE(s.unit.presetNames[3], QStringLiteral("ImpB"));
    QCOMPARE(s.unit.presetLines[1], QStringList({ "ANLGIN/1/NAME:\"Two\"", "MIX/2/MUTE:ON" }));

    const QStringList messages = s.noticesWith(QStringLiteral("KZNOTICE_CB_UIMESSAGE="));
    // The export was asked for last but reports first, because its transfer gets in before the
    // first import's own.
    QCOMPARE(messages,
        QStringList({ "KZNOTICE_CB_UIMESSAGE=Exported\nTwo -> Hall_Two.plvcmd\n",
            "KZNOTICE_CB_UIMESSAGE=IMPORT file: Stage_ImpA.plvcmd\n\nas: ImpA",
            "KZNOTICE_CB_UIMESSAGE=IMPORT file: Stage_ImpB.plvcmd\n\nas: ImpB" }));
    // The transfer's end notices stay with the hub.
    QVERIFY(s.noticesWith(QStringLiteral("KZNOTICE_CB_EXPORT_RECEIVED")).isEmpty());
    QVERIFY(s.noticesWith(QStringLiteral("KZNOTICE_CB_IMPORT_FINISHED")).isEmpty());
    // One busy phase per import, the second after the first.
    QVERIFY(isSubsequence({ "KZNOTICE_CB_UISHOWBUSY=IMPORT", "KZNOTICE_CB_UIHIDEBUSY=IMPORT",
                              "KZNOTICE_CB_UISHOWBUSY=IMPORT", "KZNOTICE_CB_UIHIDEBUSY=IMPORT" },
        s.entry.notices));
    // The sequence above would also accept extra phases; the count rules them out.
    QCOMPARE(s.noticesWith(QStringLiteral("KZNOTICE_CB_UISHOWBUSY=IMPORT")).size(), 2);
}

void TestCommunicationSession::importTakesTheFirstFreeSlot_data()
{
    QTest::addColumn<QList<int>>("usedSlots");
    // Counted from 1 like the presets themselves, which leaves 0 free to mean that the import must
    // be refused.
    QTest::addColumn<int>("target"); // 0: none free

    QList<int> all;
    for (int n = 1; n <= 50; ++n)
        all.append(n);
    QList<int> allBut7 = all;
    allBut7.removeAll(7);
    // Slots 10 to 50 are free as well, so this row tells the lowest free slot from the one after
    // the last used.
    QTest::newRow("slot 7 is the first free one") << QList<int> { 1, 2, 3, 4, 5, 6, 8, 9 } << 7;
    QTest::newRow("only slot 7 is free") << allBut7 << 7;
    QTest::newRow("an empty unit") << QList<int>() << 1;
    QTest::newRow("every slot in use") << all << 0;
}

void TestCommunicationSession::importTakesTheFirstFreeSlot()
{
    QFETCH(QList<int>, usedSlots);
    QFETCH(int, target);

    Session s(false);
    s.hub.presetKZ.setVirtualDevice(true);
    s.hub.loginRequest(QStringLiteral("127.0.0.6:54726"), QString());
    QVERIFY(s.runUntil([&] { return s.heard(QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED=")); }));
    // Filled only after the login, so the import has to read the slots itself to find a free one.
    // Each gets a line of its own, such as "MIX/1/FADER:-8" at index 7 for slot 8, so that any
    // overwritten slot is noticed.
    for (int n : usedSlots) {
        s.unit.presetLines[size_t(n - 1)]
            = QStringList { QStringLiteral("MIX/1/FADER:-%1").arg(n) };
        s.unit.presetNames[size_t(n - 1)] = QStringLiteral("P%1").arg(n);
        s.unit.presetCleared[size_t(n - 1)] = false;
    }
    // A copy, not a reference, so it keeps the state from before the import.
    const auto linesBefore = s.unit.presetLines;

    writePresetFile(QStringLiteral("Hall_Talk.plvcmd"), "SET MIX/3/MUTE:ON\r\n");
    g_exportedFile->updateFileList();
    s.hub.requestImportPreset(QStringLiteral("Hall_Talk.plvcmd"));
    // A refused import ends its busy phase too, so the same wait serves the row without a free
    // slot.
    QVERIFY(s.runUntil(
        [&] { return s.heard(QStringLiteral("KZNOTICE_CB_UIHIDEBUSY=IMPORT")) && s.idle(); }));

    const QStringList messages = s.noticesWith(QStringLiteral("KZNOTICE_CB_UIMESSAGE="));
    if (target == 0) {
        QCOMPARE(messages,
            QStringList { "KZNOTICE_CB_UIMESSAGE=This device has max number of presets." });
        QVERIFY(s.unit.presetLines == linesBefore);
        return;
    }
    QCOMPARE(messages,
        QStringList { "KZNOTICE_CB_UIMESSAGE=IMPORT file: Hall_Talk.plvcmd\n\nas: Talk" });
    // Goes through all 50 slots, so an import that also touched a wrong one would fail here.
    for (int n = 1; n <= 50; ++n) {
        const size_t i = size_t(n - 1);
        if (n == target) {
            QCOMPARE(s.unit.presetLines[i], QStringList { "MIX/3/MUTE:ON" });
            QCOMPARE(s.unit.presetNames[i], QStringLiteral("Talk"));
        } else {
            QCOMPARE(s.unit.presetLines[i], linesBefore[i]);
        }
    }
}

// Shows that an import which the unit turns down still ends its busy phase, and that this end lets
// the waiting one start.
void TestCommunicationSession::refusedImportLetsTheNextOneRun()
{
    // A unit that refuses the end of the first import and takes the second.
    FakeUnit unit(QStringLiteral("127.0.0.101"));
    int ends = 0;
    unit.responder = [&ends](const QByteArray &line) -> QByteArray {
        // The counter only moves on IMPORTEND lines, because the right side is evaluated only when
        // the left one matches. The first end is answered with an error; at the second the counter
        // is 2 and the line falls through to the plain echo.
        if (line.startsWith("SET CID:IMPORTEND") && ++ends == 1)
            return "OK SET CID:IMPORTEND IMPORT/PRESET/1:ERR1\r\n";
        // Answered with the tag alone, so that the file's bytes are not sent back as the echo
        // would do.
        if (line.startsWith("SET CID:IMPORTDATA"))
            return "OK SET CID:IMPORTDATA\r\n";
        return "OK " + line + "\r\n";
    };
    QVERIFY(unit.listen());

    writePresetFile(QStringLiteral("Hall_First.plvcmd"), "first");
    writePresetFile(QStringLiteral("Hall_Second.plvcmd"), "second");
    g_exportedFile->updateFileList();

    ManualClock clock;
    Communication hub;
    RecordingEntry entry;
    hub.mixerProtocol.setClock(&clock);
    hub.presetKZ.setVirtualDevice(true);
    wireLikeEntry(hub, &entry, false);
    hub.loginRequest(unit.target(), QStringLiteral("pw"));
    QTRY_VERIFY_WITH_TIMEOUT(entry.notices.contains("KZNOTICE_CB_UIHIDEBUSY=INITED"), 5000);

    hub.requestImportPreset(QStringLiteral("Hall_First.plvcmd"));
    hub.requestImportPreset(QStringLiteral("Hall_Second.plvcmd"));
    // Counts whole notices: one from the refused import and one from the import that succeeded.
    QTRY_VERIFY_WITH_TIMEOUT(entry.notices.count("KZNOTICE_CB_UIHIDEBUSY=IMPORT") == 2, 5000);

    QStringList messages;
    for (const QString &n : qAsConst(entry.notices)) {
        if (n.startsWith(QLatin1String("KZNOTICE_CB_UIMESSAGE=")))
            messages.append(n);
    }
    QCOMPARE(messages,
        QStringList({ "KZNOTICE_CB_UIMESSAGE=IMPORT ERROR",
            "KZNOTICE_CB_UIMESSAGE=IMPORT file: Hall_Second.plvcmd\n\nas: Second" }));
    // Each import sent its own bytes.
    QByteArrayList chunks;
    // Keeps what follows " BIN:", which is five characters long; each of these short files fits
    // into one data line.
    for (const QByteArray &line : unit.commandLines()) {
        if (line.startsWith("SET CID:IMPORTDATA"))
            chunks.append(line.mid(line.indexOf(" BIN:") + 5));
    }
    QCOMPARE(chunks, QByteArrayList({ "first", "second" }));
    hub.disconnectFromServer();
    hub.mixerProtocol.setClock(nullptr);
}

// Works without a login, so whatever is queued stays in the queue and can be looked at. Both bad
// names are reported within the call itself and queue nothing.
void TestCommunicationSession::unreadableFileIsAnImportError()
{
    Session s(false);
    s.hub.requestImportPreset(QStringLiteral("not-there.plvcmd"));
    s.hub.requestImportPreset(QStringLiteral("../escape.plvcmd"));
    QCOMPARE(s.entry.notices,
        QStringList(
            { "KZNOTICE_CB_UIMESSAGE=IMPORT ERROR", "KZNOTICE_CB_UIMESSAGE=IMPORT ERROR" }));
    QVERIFY(s.hub.mixerProtocol.sendQueue.isEmpty());

    // A readable one afterwards is not held up by them.
    writePresetFile(QStringLiteral("A_B.plvcmd"), "SET MIX/1/MUTE:ON\r\n");
    g_exportedFile->updateFileList();
    s.hub.requestImportPreset(QStringLiteral("A_B.plvcmd"));
    // value(0) gives an empty string for an empty queue, so a missing line fails the comparison
    // instead of stopping the program.
    QCOMPARE(s.hub.mixerProtocol.sendQueue.value(0),
        QStringLiteral("GET APPINTERNAL/SHOWBUSY:PRESETGETFORIMPORT"));
}

// Plays a lost connection by calling the hub directly, with one import started and a second
// waiting behind it.
void TestCommunicationSession::disconnectDropsWaitingImports()
{
    Session s(false);
    writePresetFile(QStringLiteral("A_One.plvcmd"), "SET MIX/1/MUTE:ON\r\n");
    writePresetFile(QStringLiteral("A_Two.plvcmd"), "SET MIX/2/MUTE:ON\r\n");
    g_exportedFile->updateFileList();
    // Set by hand because no login takes place here; loginRequest() leaves the same pointer
    // behind.
    s.hub.mixerProtocol.callback = &s.hub;

    s.hub.requestImportPreset(QStringLiteral("A_One.plvcmd"));
    s.hub.requestImportPreset(QStringLiteral("A_Two.plvcmd"));
    s.hub.inform(QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED"), QString());
    s.hub.mixerProtocol.sendQueue.clear(); // as closing the link does

    // A late end of the slot read finds no import to continue: its busy
    // indicator is ended, nothing is transferred, and the second request does
    // not start.
    s.hub.recievedData(QStringLiteral("CID:PRESETGETFORIMPORT"));
    QCOMPARE(s.hub.mixerProtocol.sendQueue, QStringList { "GET APPINTERNAL/HIDEBUSY:IMPORT" });
    // The end of an import's busy phase is what starts the next one in line. The unchanged queue
    // shows that the second request was dropped with the connection.
    s.hub.inform(QStringLiteral("KZNOTICE_CB_UIHIDEBUSY"), QStringLiteral("IMPORT"));
    QCOMPARE(s.hub.mixerProtocol.sendQueue, QStringList { "GET APPINTERNAL/HIDEBUSY:IMPORT" });
}

// A hub whose tick runs from an earlier session: its keep-alive never goes
// out on the new connection before the identity reads.
void TestCommunicationSession::tickLinesWaitForTheIdentityReads()
{
    FakeUnit unit(QStringLiteral("127.0.0.102"));
    unit.loginReply.clear(); // the verdict comes when the test sends it
    QVERIFY(unit.listen());
    ManualClock clock;
    Communication hub;
    RecordingEntry entry;
    hub.mixerProtocol.setClock(&clock);
    // The hub's tick and the protocol run on the same clock, so each advance below drives both.
    hub.setClock(&clock);
    wireLikeEntry(hub, &entry, false);
    hub.requestMeter(true);
    Communication::keepAliveTicks = 60; // due at the next tick

    hub.loginRequest(unit.target(), QStringLiteral("pw"));
    // By now the login has been sent and the unit owes its verdict, which is the moment when an
    // early keep-alive could slip in.
    QVERIFY(unit.waitForLines(2));
    // The keep-alive falls due within these ticks, before any identity read has gone out.
    for (int tick = 0; tick < 3; ++tick) // ticks while the verdict is awaited
        clock.advance(100);
    unit.send("Login Successful\r\n");
    QTRY_VERIFY(entry.notices.contains(QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED=")));
    QList<QByteArray> identity;
    // The tags are cut off so that only the reads are compared. The seventh line consists of a tag
    // alone and leaves just "GET".
    for (const QByteArray &line : unit.commandLines().mid(0, 7))
        identity.append(line.left(line.indexOf(" CID:")));
    QCOMPARE(identity,
        (QList<QByteArray> { "GET DEVICE/NAME", "GET DEVICE/VER/SYSTEM", "GET DEVICE/MODELNAME",
            "GET NETWORK/MAC", "GET DEVICE/VER/SYSTEM", "GET DEVICE/SERIAL", "GET" }));
    // It started at 60, so a lower value means that it came due and was set back.
    QVERIFY(Communication::keepAliveTicks < 60);
    hub.disconnectFromServer();
    hub.mixerProtocol.setClock(nullptr);
}

// Provides an application object without a GUI, enough for the event loop and sockets used above.
// The moc file is included below because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestCommunicationSession)
#include "tst_communication_session.moc"
