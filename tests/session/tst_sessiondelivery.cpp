// Whole sessions against a unit on loopback that answers like a demo unit but
// delivers its bytes the way TCP may: every reply cut at one byte position,
// or at many random ones. The unit must see the same lines in the same order
// and the models must end in the same state as when nothing is cut, without
// any step waiting for the answer clock (the hand-moved clock never moves).
// The same session against a unit that falls silent, drops the link or
// answers a bare "NG" at each of its lines: the user hears of it in the
// usual order, a transfer under way fails with its message, nothing is half
// written, and the next login works.

#include "core/globals.h"
#include "demo/vtcp2.h"
#include "support/fakeunit.h"
#include "support/fixedrandom.h"
#include "support/manualclock.h"
#include "support/progresswait.h"
#include "tst_communication_fixture.h"
#include "unit/exportedfilelist.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMetaProperty>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

constexpr int kModel = 5; // KZ-3P: analog inputs and outputs

using Cutter = std::function<QList<int>(const QByteArray &)>;

// A hub wired as its device entry wires it, logged in to a loopback unit
// that answers like demo unit kModel.
struct Session {
    Session(const QString &address, bool fullSession)
        : unit(address)
    {
        unit.answerLikeDemoUnit(&demo, kModel);
        hub.mixerProtocol.setClock(&clock);
        hub.setClock(&clock);
        hub.mixerProtocol.setRandomSource(&random);
        wireLikeEntry(hub, &entry, fullSession);
        // Connected after the protocol's own slot: counts finished reads.
        QObject::connect(
            &hub.mixerProtocol.tcpSocket, &VTcpRetry::readyRead, &hub, [this] { ++reads; });
    }
    ~Session()
    {
        hub.disconnectFromServer();
        hub.mixerProtocol.setClock(nullptr);
    }

    void deliverCut(const Cutter &cutter)
    {
        unit.cutter = cutter;
        unit.peerReads = [this] { return reads; };
    }
    // Gives up only once the protocol has read nothing for stallMs: a
    // session cut into many pieces takes long on a busy machine.
    bool waitUntil(const std::function<bool()> &done, int stallMs = 5000) const
    {
        return ProgressWait::until(
            done, [this] { return reads; }, stallMs);
    }
    bool heard(const QString &notice) const { return entry.notices.contains(notice); }
    bool idle() const
    {
        const MixerProtocol &p = hub.mixerProtocol;
        return p.sendQueue.join(QString()).isEmpty() && !p.awaitingReply && p.transferState == 0;
    }
    bool login()
    {
        if (!listening && !(listening = unit.listen()))
            return false;
        hub.loginRequest(unit.target(), QString());
        const QString done = hub.fullSession ? QStringLiteral("KZNOTICE_CB_TCPINIT_ALLGET=")
                                             : QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED=");
        return waitUntil([&] { return heard(done) && idle(); });
    }

    FakeUnit unit;
    VTcp2 demo;
    ManualClock clock;
    FixedRandom random;
    RecordingEntry entry;
    Communication hub;
    int reads = 0;
    bool listening = false;
};

QString shown(const QVariant &value)
{
    const int type = value.userType();
    if (type != QMetaType::QString && type != QMetaType::QByteArray
        && value.canConvert<QVariantList>()) {
        QStringList parts;
        for (const QVariant &v : value.value<QSequentialIterable>())
            parts.append(shown(v));
        return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return value.toString();
}

// Every readable property of the seven models, as "model.property=value".
QStringList modelState(const Communication &hub)
{
    const QList<QPair<const char *, const QObject *>> models { { "input", &hub.inputZR4K },
        { "mix", &hub.mixZR4K }, { "output", &hub.outputZR4K }, { "system", &hub.systemZR4K },
        { "gpi", &hub.gpiKZ }, { "preset", &hub.presetKZ }, { "ext", &hub.extZR4K } };
    QStringList out;
    for (const auto &m : models) {
        const QMetaObject *meta = m.second->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            out.append(QLatin1String(m.first) + QLatin1Char('.') + QLatin1String(p.name())
                + QLatin1Char('=') + shown(p.read(m.second)));
        }
    }
    return out;
}

// What a session leaves behind, on the wire, at the user, in the models, in
// the exported-files folder and in the unit.
struct Outcome {
    QList<QByteArray> wire;
    QStringList notices;
    QStringList models;
    QByteArray exported;
    QStringList importedSlot;
    QString importedName;
    int reads = 0; // how many reads the protocol made of it; not compared
};

QByteArray readFile(const QString &name)
{
    QFile file(g_exportedFile->dirPath() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void givePresets(VTcp2 &demo, int lines)
{
    QStringList preset;
    for (int i = 0; i < lines; ++i)
        preset.append(
            QStringLiteral("ANLGIN/%1/NAME:\"Voc\u00e9 %2 \u20ac\"").arg(i % 2 + 1).arg(i));
    preset.append(QStringLiteral("MIX/1/MUTE:ON"));
    demo.presetLines[1] = preset;
    demo.presetNames[1] = QStringLiteral("Song");
    demo.presetCleared[1] = false;
}

// Setter calls with change notices, an export of preset 2 and its import
// into slot 9, each step once the one before has ended.
bool runSteps(Session &s, const QString &file)
{
    MixerProtocol &p = s.hub.mixerProtocol;
    p.setSetCommand(QStringLiteral(" ANLGOUT/1/FADER:-10.0"));
    p.setSetCommand(QStringLiteral(" MIX/1/MUTE:ON"));
    p.setSetCommand(QStringLiteral(" ANLGIN/2/NAME:\"Caf\u00e9 \u00fc\u20ac\""));
    if (!s.waitUntil([&] { return s.idle(); }))
        return false;
    p.export_ready(2, file);
    if (!s.waitUntil([&] { return s.idle(); }))
        return false;
    const QByteArray bytes = readFile(file);
    if (bytes.isEmpty())
        return false;
    p.transferBuffer = bytes;
    p.importName = file;
    p.import_ready(9);
    return s.waitUntil(
        [&] { return s.idle() && s.heard(QStringLiteral("KZNOTICE_CB_UIHIDEBUSY=IMPORT")); });
}

Outcome outcomeOf(Session &s, const QString &file)
{
    Outcome o;
    o.wire = s.unit.lineTexts();
    o.notices = s.entry.notices;
    o.models = modelState(s.hub);
    o.exported = readFile(file);
    o.importedSlot = s.demo.presetLines[8];
    o.importedName = s.demo.presetNames[8];
    o.reads = s.reads;
    return o;
}

void compareOutcomes(const Outcome &got, const Outcome &expected)
{
    QCOMPARE(got.wire, expected.wire);
    QCOMPARE(got.notices, expected.notices);
    QCOMPARE(got.models, expected.models);
    QCOMPARE(got.exported, expected.exported);
    QCOMPARE(got.importedSlot, expected.importedSlot);
    QCOMPARE(got.importedName, expected.importedName);
}

} // namespace

class TstSessionDelivery : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QQmlEngine *m_engine = nullptr;
    Outcome m_reference; // the short session, uncut
    int m_longestReply = 0;

    bool runShort(const Cutter &cutter, Outcome *outcome, int *longest = nullptr)
    {
        Session s(QStringLiteral("127.0.0.160"), false);
        givePresets(s.demo, 3);
        if (cutter)
            s.deliverCut(cutter);
        int longestReply = 0;
        if (longest) {
            s.unit.cutter = [&longestReply](const QByteArray &reply) {
                longestReply = qMax(longestReply, reply.size());
                return QList<int>();
            };
        }
        const QString file = QStringLiteral("Cut_Song.plvcmd");
        QFile::remove(g_exportedFile->dirPath() + QLatin1Char('/') + file);
        const bool ran = s.login() && runSteps(s, file);
        *outcome = outcomeOf(s, file);
        if (longest)
            *longest = longestReply;
        QFile::remove(g_exportedFile->dirPath() + QLatin1Char('/') + file);
        // Nothing waited for the answer clock: it was never moved.
        return ran && !s.heard(QStringLiteral("KZNOTICE_CB_TCPTIMEOUT="));
    }

    static int indexOf(const QList<QByteArray> &lines, const char *prefix)
    {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).startsWith(prefix))
                return i;
        }
        return -1;
    }
    static int lastIndexOf(const QList<QByteArray> &lines, const char *prefix)
    {
        for (int i = lines.size() - 1; i >= 0; --i) {
            if (lines.at(i).startsWith(prefix))
                return i;
        }
        return -1;
    }

    static QByteArray importBytes()
    {
        QByteArray bytes;
        for (int i = 0; bytes.size() < 700; ++i)
            bytes += "SET MIX/" + QByteArray::number(i % 4 + 1) + "/MUTE:ON\r\n";
        return bytes;
    }

    static void prepareFaultSession(Session &s)
    {
        givePresets(s.demo, 3);
        s.hub.presetKZ.setVirtualDevice(true);
        // The preset list shows preset 2, as after a read of the list.
        s.hub.presetKZ.receivedDataPreset(QStringLiteral("2/NAME:\"Song\""));
        s.hub.presetKZ.receivedDataPreset(QStringLiteral("2/CLEARED:FALSE"));
        s.hub.presetKZ.presetDataToUI();
        QFile::remove(g_exportedFile->dirPath() + QStringLiteral("/Hall_Song.plvcmd"));
    }

    // Login, setters, an export through the preset list and an import of
    // 700 bytes into slot 9; each step waits for the one before, or for the
    // unit's fault.
    static void runFaultSteps(Session &s)
    {
        MixerProtocol &p = s.hub.mixerProtocol;
        auto settled = [&] { return s.unit.faultStruck() || s.idle(); };
        const QList<std::function<void()>> steps {
            [&] { s.hub.loginRequest(s.unit.target(), QString()); },
            [&] {
                p.setSetCommand(QStringLiteral(" ANLGOUT/1/FADER:-10.0"));
                p.setSetCommand(QStringLiteral(" MIX/1/MUTE:ON"));
            },
            [&] { s.hub.presetKZ.exportToFile(2, QStringLiteral("Hall")); },
            [&] {
                p.transferBuffer = importBytes();
                p.importName = QStringLiteral("Hall_Mutes.plvcmd");
                p.import_ready(9);
            },
        };
        for (const auto &step : steps) {
            if (s.unit.faultStruck())
                return;
            step();
            s.waitUntil([&] {
                return settled()
                    && (s.unit.faultStruck()
                        || s.heard(QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED=")));
            });
        }
        s.waitUntil([&] {
            return s.unit.faultStruck() || s.heard(QStringLiteral("KZNOTICE_CB_UIHIDEBUSY=IMPORT"));
        });
    }

    static const Outcome &faultReference()
    {
        static Outcome reference;
        static bool made = false;
        if (!made) {
            made = true;
            Session s(QStringLiteral("127.0.0.162"), false);
            prepareFaultSession(s);
            if ((s.listening = s.unit.listen())) {
                runFaultSteps(s);
                reference = outcomeOf(s, QStringLiteral("Hall_Song.plvcmd"));
            }
            QFile::remove(g_exportedFile->dirPath() + QStringLiteral("/Hall_Song.plvcmd"));
        }
        return reference;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QAbstractSocket::SocketError>();
        // Thousands of lines: their traces would only slow the run down.
        QLoggingCategory::setFilterRules(QStringLiteral("palvero.*.debug=false"));
        // A home of its own: tests running beside this one clear their
        // exported-files folder.
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        m_engine = new QQmlEngine(this);
        rootContext = m_engine->rootContext();
        f_qml_loaded = true;
        g_exportedFile = new ExportedFileList;
        g_exportedFile->setVirtualDevice(true);
        QDir().mkpath(g_exportedFile->dirPath());

        QVERIFY(runShort(Cutter(), &m_reference, &m_longestReply));
        // The reference itself is a whole session: the setters' notices
        // reached the models, the preset went out and came back.
        QVERIFY(m_reference.exported.contains("SET MIX/1/MUTE:ON\r\n"));
        QVERIFY(m_reference.exported.contains("Voc\xc3\xa9 2 \xe2\x82\xac"));
        QVERIFY(m_reference.importedName.contains(QLatin1String("Song")));
        QVERIFY(m_reference.importedSlot.contains(QStringLiteral("MIX/1/MUTE:ON")));
        QVERIFY(m_longestReply > 100);
    }
    void cleanupTestCase()
    {
        delete g_exportedFile;
        g_exportedFile = nullptr;
        rootContext = nullptr;
    }

    // Each reply of the short session cut at one byte position, every
    // position in turn (replies shorter than the position go whole).
    void everyReplyCutAtOnePosition()
    {
        for (int at = 1; at < m_longestReply; ++at) {
            Outcome got;
            const bool ran = runShort([at](const QByteArray &) { return QList<int> { at }; }, &got);
            QVERIFY2(
                ran, qPrintable(QStringLiteral("session stalled with replies cut at %1").arg(at)));
            compareOutcomes(got, m_reference);
            // The cuts did reach the protocol as reads of their own.
            if (at == 1)
                QVERIFY2(2 * got.reads > 3 * m_reference.reads,
                    qPrintable(QStringLiteral("%1 reads, %2 uncut")
                                   .arg(got.reads)
                                   .arg(m_reference.reads)));
            if (QTest::currentTestFailed()) {
                qWarning("replies cut at byte %d", at);
                return;
            }
        }
    }

    // A full session, with the full read, an export of a preset of several
    // chunks and its import, under seeded random cuts: across CR LF, inside
    // UTF-8 characters, chunk headers and raw bytes, down to single bytes.
    void fullSessionUnderRandomCuts_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("cutsPer100Bytes");
        QTest::newRow("seed 1, sparse") << 1u << 3;
        QTest::newRow("seed 7, dense") << 7u << 25;
        QTest::newRow("seed 42, byte by byte in places") << 42u << 60;
    }
    void fullSessionUnderRandomCuts()
    {
        QFETCH(quint32, seed);
        QFETCH(int, cutsPer100Bytes);
        const QString file = QStringLiteral("Full_Song.plvcmd");
        auto run = [&](const Cutter &cutter, Outcome *outcome) {
            Session s(QStringLiteral("127.0.0.161"), true);
            givePresets(s.demo, 40); // several chunks
            if (cutter)
                s.deliverCut(cutter);
            QFile::remove(g_exportedFile->dirPath() + QLatin1Char('/') + file);
            const bool ran = s.login() && runSteps(s, file);
            *outcome = outcomeOf(s, file);
            QFile::remove(g_exportedFile->dirPath() + QLatin1Char('/') + file);
            return ran && !s.heard(QStringLiteral("KZNOTICE_CB_TCPTIMEOUT="));
        };
        Outcome reference;
        QVERIFY(run(Cutter(), &reference));
        QVERIFY(reference.exported.size() > 1024);

        QRandomGenerator random(seed);
        int pieces = 0;
        Outcome got;
        QVERIFY(run(
            [&](const QByteArray &reply) {
                QList<int> cuts;
                const int n = int(qMax<qint64>(1, qint64(reply.size()) * cutsPer100Bytes / 100));
                for (int i = 0; i < n; ++i)
                    cuts.append(1 + int(random.bounded(qMax(1, reply.size() - 1))));
                pieces += n + 1;
                return cuts;
            },
            &got));
        QVERIFY(pieces > reference.wire.size());
        compareOutcomes(got, reference);
    }

    // The session's own steps, started one after another as each has
    // ended, until the fault strikes.
    void faultAtEveryLine_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("line");
        // The lines of the reference run, each a place for each fault.
        const int lines = faultReference().wire.size();
        QVERIFY(lines > 15);
        const QList<QPair<const char *, FakeUnit::Fault>> faults { { "silent",
                                                                       FakeUnit::Fault::Silent },
            { "drop", FakeUnit::Fault::Close }, { "bare NG", FakeUnit::Fault::BareNg } };
        const QList<QByteArray> wire = faultReference().wire;
        for (const auto &f : faults) {
            for (int i = 0; i < lines; ++i)
                QTest::addRow("%s at line %d: %s", f.first, i, wire.at(i).left(40).constData())
                    << int(f.second) << i;
        }
    }
    void faultAtEveryLine()
    {
        QFETCH(int, fault);
        QFETCH(int, line);
        const auto kind = FakeUnit::Fault(fault);
        const Outcome &reference = faultReference();
        const QList<QByteArray> wire = reference.wire;
        const int exportStart = indexOf(wire, "GET CID:EXPORTSTART");
        const int exportEnd = lastIndexOf(wire, "GET CID:EXPORTDATA");
        const int importStart = indexOf(wire, "SET IMPORT/PRESET/");
        const int importEnd = indexOf(wire, "SET CID:IMPORTEND");
        const bool inExport = line >= exportStart && line <= exportEnd;
        const bool inImport = line >= importStart && line <= importEnd;
        const bool inLogin = line <= 1;

        Session s(QStringLiteral("127.0.0.162"), false);
        prepareFaultSession(s);
        s.unit.setFault(kind, line);
        QVERIFY(s.listening = s.unit.listen());
        int before = -1; // notices heard until the unit received that line
        QObject::connect(&s.unit, &FakeUnit::lineReceived, &s.unit, [&] {
            if (before < 0 && s.unit.faultStruck())
                before = s.entry.notices.size();
        });
        runFaultSteps(s);
        QVERIFY2(s.unit.faultStruck(), "the session never reached the line");
        QVERIFY(before >= 0);

        // A silent unit: the line is sent once more about 20 s after it was
        // written, and the session times out at about 41 s.
        int ticks = 0;
        if (kind == FakeUnit::Fault::Silent) {
            while (!s.heard(QStringLiteral("KZNOTICE_CB_TCPTIMEOUT=")) && ticks < 45) {
                s.clock.nextTick(1111);
                ++ticks;
                QCoreApplication::processEvents();
                s.hub.mixerProtocol.tcpSocket.transport.socket.flush();
            }
            QVERIFY2(ticks >= 36 && ticks <= 38, qPrintable(QString::number(ticks)));
            QVERIFY(s.unit.waitForLines(line + 2));
            QCOMPARE(s.unit.lineTexts().value(line + 1), wire.at(line)); // the resend
        }
        const QString endNotice = kind == FakeUnit::Fault::BareNg && inLogin
            ? QStringLiteral("KZNOTICE_CB_TCPINITLOGINFAILED=")
            : QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED=");
        QVERIFY(s.waitUntil([&] { return s.heard(endNotice); }));
        QTest::qWait(20);

        // Nothing was written after the fault (but the one resend).
        const QList<QByteArray> sent = s.unit.lineTexts();
        QCOMPARE(sent.mid(0, line + 1), wire.mid(0, line + 1));
        QCOMPARE(sent.size(), line + 1 + (kind == FakeUnit::Fault::Silent ? 1 : 0));

        QStringList expected;
        if (kind == FakeUnit::Fault::BareNg && inLogin) {
            expected << QStringLiteral("KZNOTICE_CB_TCPINITLOGINFAILED=");
        } else {
            if (kind == FakeUnit::Fault::Silent)
                expected << QStringLiteral("KZNOTICE_CB_TCPTIMEOUT=")
                         << QStringLiteral("KZNOTICE_CB_TCPERROR=TIMEOUT");
            else
                expected << QStringLiteral("KZNOTICE_CB_TCPERROR");
            expected << QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED=");
            if (inExport)
                expected << QStringLiteral("KZNOTICE_CB_UIHIDEBUSY=EXPORTCOMPLETED")
                         << QStringLiteral(
                                "KZNOTICE_CB_UIMESSAGE=EXPORT ERROR\nSong -> Hall_Song.plvcmd "
                                "(not written)\n");
            if (inImport)
                expected << QStringLiteral("KZNOTICE_CB_UIMESSAGE=IMPORT ERROR")
                         << QStringLiteral("KZNOTICE_CB_UIHIDEBUSY=IMPORT");
            else if (line > importEnd) // the slot's new name waits for its answer
                expected << QStringLiteral("KZNOTICE_CB_UIHIDEBUSY=IMPORT");
        }
        QStringList got = s.entry.notices.mid(before);
        for (QString &n : got) {
            if (n.startsWith(QLatin1String("KZNOTICE_CB_TCPERROR=")) && n != expected.value(1))
                n = QStringLiteral("KZNOTICE_CB_TCPERROR"); // the socket's own text
        }
        QCOMPARE(got, expected);

        // A preset file is there whole, or not at all.
        const QByteArray file = readFile(QStringLiteral("Hall_Song.plvcmd"));
        QCOMPARE(file, line > exportEnd ? reference.exported : QByteArray());
        // The unit's slot holds the whole import, or nothing of it.
        QCOMPARE(s.demo.presetLines[8], line > importEnd ? reference.importedSlot : QStringList());
        const MixerProtocol &p = s.hub.mixerProtocol;
        QCOMPARE(p.transferState, 0);
        if (!(kind == FakeUnit::Fault::BareNg && inLogin)) // a refused login is left to the hub
            QVERIFY(!p.awaitingReply);
        QVERIFY(!p.tcpSocket.waiting);

        // The next login works, and starts with its identity reads.
        s.hub.disconnectFromServer();
        s.entry.notices.clear();
        s.random = FixedRandom();
        const int connectionStart = s.unit.lines.size();
        QVERIFY(s.login());
        QCOMPARE(s.unit.lineTexts().mid(connectionStart, 9), wire.mid(0, 9));
        QFile::remove(g_exportedFile->dirPath() + QStringLiteral("/Hall_Song.plvcmd"));
    }

    // Imports asked for while the link ends are reported as not done, by
    // name; one whose transfer the link had taken ends with its own error.
    void importsAtALinkLoss_data()
    {
        QTest::addColumn<QByteArray>("dropAt"); // the first line that begins so
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("while the first reads the free slots")
            << QByteArray("GET PRESET/")
            << QStringList { "KZNOTICE_CB_UIMESSAGE=IMPORT ERROR\nA_One.plvcmd (not done)\n"
                             "A_Two.plvcmd (not done)\n" };
        QTest::newRow("while the first is transferred")
            << QByteArray("SET CID:IMPORTDATA")
            << QStringList { "KZNOTICE_CB_UIMESSAGE=IMPORT ERROR\nA_Two.plvcmd (not done)\n",
                   "KZNOTICE_CB_UIMESSAGE=IMPORT ERROR" };
    }
    void importsAtALinkLoss()
    {
        QFETCH(QByteArray, dropAt);
        QFETCH(QStringList, messages);
        Session s(QStringLiteral("127.0.0.163"), false);
        QVERIFY(s.login());
        for (const char *name : { "A_One.plvcmd", "A_Two.plvcmd" }) {
            QFile file(g_exportedFile->dirPath() + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("SET MIX/1/MUTE:ON\r\n");
        }
        g_exportedFile->updateFileList();
        int index = -1;
        QObject::connect(&s.unit, &FakeUnit::lineReceived, &s.unit, [&](const QByteArray &line) {
            if (index < 0 && line.startsWith(dropAt)) {
                index = s.unit.lines.size() - 1;
                s.unit.closeClient();
            }
        });
        s.entry.notices.clear();
        s.hub.requestImportPreset(QStringLiteral("A_One.plvcmd"));
        s.hub.requestImportPreset(QStringLiteral("A_Two.plvcmd"));
        QVERIFY(
            s.waitUntil([&] { return s.heard(QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED=")); }));
        QTest::qWait(20);
        QStringList shown;
        for (const QString &n : qAsConst(s.entry.notices)) {
            if (n.startsWith(QLatin1String("KZNOTICE_CB_UIMESSAGE=")))
                shown.append(n);
        }
        QCOMPARE(shown, messages);
        // Every busy indicator raised for them is removed again.
        QStringList busy;
        for (const QString &n : qAsConst(s.entry.notices)) {
            if (n.startsWith(QLatin1String("KZNOTICE_CB_UISHOWBUSY=")))
                busy.append(n.mid(23));
            if (n.startsWith(QLatin1String("KZNOTICE_CB_UIHIDEBUSY=")))
                busy.removeAll(n.mid(23));
        }
        QCOMPARE(busy, QStringList());
        QVERIFY(s.demo.presetLines[0].isEmpty());
        for (const char *name : { "A_One.plvcmd", "A_Two.plvcmd" })
            QFile::remove(g_exportedFile->dirPath() + QLatin1Char('/') + QLatin1String(name));
    }
};

QTEST_GUILESS_MAIN(TstSessionDelivery)
#include "tst_sessiondelivery.moc"
