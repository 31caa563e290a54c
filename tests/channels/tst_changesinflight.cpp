// The setters that leave a value equal to the unit's report unsent, while
// other changes of the same key are still queued or on their way: the user's
// last value must reach the unit, and a value the unit already holds with
// nothing else on its way still stays unsent.

#include "channels/inputzr4k.h"
#include "channels/mixzr4k.h"
#include "channels/outputzr4k.h"
#include "support/democonnection.h"
#include "support/recordingprotocol.h"
#include "unit/extzr4k.h"

#include <QtTest>

#include <functional>

namespace {

// Every model with such a setter, on one recording connection.
struct Models {
    Models()
    {
        input.mixerProtocol = &protocol;
        mix.mixerProtocol = &protocol;
        output.mixerProtocol = &protocol;
        areas.mixerProtocol = &protocol;
    }
    // What the session hub does for each model when a login completes.
    void login()
    {
        input.initialize();
        mix.initialize();
        output.initialize();
        areas.initialize();
    }

    RecordingProtocol protocol;
    InputZR4K input;
    MixZR4K mix;
    OutputZR4K output;
    ExtZR4K areas;
};

using Action = std::function<void(Models &, const QString &)>;
using Read = std::function<QString(const Models &)>;

// One key with a skip rule: its setter, the unit's report of a value (as the
// hub hands the item to the model), and the SET item the setter queues.
struct Target {
    Action set;
    Action report;
    std::function<QString(const QString &)> item;
    QStringList values; // three distinct values the key takes
};

} // namespace

Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Read)

class TestChangesInFlight : public QObject {
    Q_OBJECT
private slots:
    void skipRule_data();
    void skipRule();
    void otherKeysCountForNothing();
    void demoUnitEndsAtTheLastValue_data();
    void demoUnitEndsAtTheLastValue();
};

static Target plain(const char *path, Action set, Action report, const QStringList &values)
{
    const QString prefix = QLatin1String(path) + QLatin1Char(':');
    return { std::move(set), std::move(report), [prefix](const QString &v) { return prefix + v; },
        values };
}

static QList<QPair<const char *, Target>> targets()
{
    const QStringList faders { "-15.0", "-10.0", "-12.5" };
    return {
        { "input fader",
            plain(
                "ANLGIN/1/FADER", [](Models &m, const QString &v) { m.input.setAnlginFader(0, v); },
                [](Models &m, const QString &v) { m.input.receivedDataAnlgin("1/FADER:" + v); },
                faders) },
        { "input trim",
            plain(
                "ANLGIN/2/TRIM", [](Models &m, const QString &v) { m.input.setAnlginTrim(1, v); },
                [](Models &m, const QString &v) { m.input.receivedDataAnlgin("2/TRIM:" + v); },
                { "3.0", "6.0", "4.5" }) },
        { "input compressor attack",
            plain(
                "ANLGIN/3/COMP/ATK",
                [](Models &m, const QString &v) { m.input.setAnlginCompAttack(2, v); },
                [](Models &m, const QString &v) { m.input.receivedDataAnlgin("3/COMP/ATK:" + v); },
                { "30", "50", "40" }) },
        { "input compressor release",
            plain(
                "ANLGIN/4/COMP/REL",
                [](Models &m, const QString &v) { m.input.setAnlginCompRelease(3, v); },
                [](Models &m, const QString &v) { m.input.receivedDataAnlgin("4/COMP/REL:" + v); },
                { "100", "200", "150" }) },
        { "bus fader",
            plain(
                "MIX/1/FADER", [](Models &m, const QString &v) { m.mix.setMixFader(0, v); },
                [](Models &m, const QString &v) { m.mix.receivedDataMix("1/FADER:" + v); },
                faders) },
        { "compensator threshold",
            plain(
                "MIX/2/ANC/THRE",
                [](Models &m, const QString &v) { m.mix.setMixAncThreshold(1, v); },
                [](Models &m, const QString &v) { m.mix.receivedDataMix("2/ANC/THRE:" + v); },
                { "3", "6", "9" }) },
        { "compensator gap time",
            plain(
                "MIX/3/ANC/GAP/TIME",
                [](Models &m, const QString &v) { m.mix.setMixAncGapTime(2, v); },
                [](Models &m, const QString &v) { m.mix.receivedDataMix("3/ANC/GAP/TIME:" + v); },
                { "0.3", "0.5", "0.4" }) },
        { "compensator gap threshold",
            plain(
                "MIX/4/ANC/GAP/THRE",
                [](Models &m, const QString &v) { m.mix.setMixAncGapThreshold(3, v); },
                [](Models &m, const QString &v) { m.mix.receivedDataMix("4/ANC/GAP/THRE:" + v); },
                { "2.0", "3.0", "2.5" }) },
        { "compensator response time",
            plain(
                "MIX/1/ANC/TIME", [](Models &m, const QString &v) { m.mix.setMixAncTime(0, v); },
                [](Models &m, const QString &v) { m.mix.receivedDataMix("1/ANC/TIME:" + v); },
                { "4", "8", "6" }) },
        { "analog send fader",
            plain(
                "MIX/4/ANLGIN/2/FADER",
                [](Models &m, const QString &v) { m.mix.setMixAnlgin2Fader(3, v); },
                [](Models &m, const QString &v) { m.mix.receivedDataMix("4/ANLGIN/2/FADER:" + v); },
                faders) },
        { "Dante send fader",
            plain(
                "MIX/2/DANTEIN/3/FADER",
                [](Models &m, const QString &v) { m.mix.setMixDantein3Fader(1, v); },
                [](Models &m, const QString &v) {
                    m.mix.receivedDataMix("2/DANTEIN/3/FADER:" + v);
                },
                faders) },
        { "output fader",
            plain(
                "ANLGOUT/1/FADER",
                [](Models &m, const QString &v) { m.output.setAnlgoutFader(0, v); },
                [](Models &m, const QString &v) { m.output.receivedDataAnlgout("1/FADER:" + v); },
                faders) },
        { "output limiter threshold",
            plain(
                "ANLGOUT/2/LIMIT/THRE",
                [](Models &m, const QString &v) { m.output.setAnlgoutLimiterThreshold(1, v); },
                [](Models &m, const QString &v) {
                    m.output.receivedDataAnlgout("2/LIMIT/THRE:" + v);
                },
                { "-20", "-10", "-15" }) },
        { "area password",
            { [](Models &m, const QString &v) { m.areas.setAreaPassword(0, v); },
                [](Models &m, const QString &v) {
                    m.areas.receivedDataArea("1/PASSWORD:\"" + v + "\"");
                },
                [](const QString &v) { return "AREA/1/PASSWORD:\"" + v + "\""; },
                { "p1", "p2", "p3" } } },
    };
}

// A step is a setter call with a value, "=value" for the unit's report of
// it, or "login" for a new login. Values are written a, b and c and stand
// for the target's three values; the unit has reported a before the first
// step.
void TestChangesInFlight::skipRule_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("wire");

    const auto rows = targets();
    for (const auto &row : rows) {
        const QString name = QLatin1String(row.first);
        auto add = [&](const char *what, const QStringList &steps, const QStringList &wire) {
            QTest::newRow(qPrintable(name + QLatin1String(": ") + QLatin1String(what)))
                << row.second << steps << wire;
        };
        add("back to the report while changes are queued", { "b", "c", "a" }, { "b", "c", "a" });
        add("the report of the last value brings the skip back",
            { "b", "c", "a", "=b", "=c", "=a", "a" }, { "b", "c", "a" });
        add("the report with nothing queued", { "a" }, {});
    }

    const Target fader = rows.first().second;
    QTest::newRow("input fader: back to an earlier report while a later change is queued")
        << fader << QStringList { "b", "c", "=b", "b" } << QStringList { "b", "c", "b" };
    QTest::newRow("input fader: the unit catching up with a change ends it")
        << fader << QStringList { "b", "=b", "b" } << QStringList { "b" };
    QTest::newRow("input fader: a repeat of the last queued value the unit reports")
        << fader << QStringList { "b", "a", "a" } << QStringList { "b", "a" };
    QTest::newRow("input fader: a new value twice before any report")
        << fader << QStringList { "b", "b" } << QStringList { "b", "b" };
    QTest::newRow("input fader: a new login forgets what the old link had queued")
        << fader << QStringList { "b", "login", "=a", "a" } << QStringList { "b" };
}

void TestChangesInFlight::skipRule()
{
    QFETCH(Target, target);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, wire);

    auto value
        = [&](const QString &letter) { return target.values.at(letter.at(0).unicode() - 'a'); };
    Models models;
    target.report(models, value(QStringLiteral("a")));
    for (const QString &step : qAsConst(steps)) {
        if (step == QLatin1String("login"))
            models.login();
        else if (step.startsWith(QLatin1Char('=')))
            target.report(models, value(step.mid(1)));
        else
            target.set(models, value(step));
    }

    QStringList expected;
    for (const QString &letter : qAsConst(wire))
        expected << target.item(value(letter));
    QCOMPARE(models.protocol.sets, expected);
}

// Only a change of the same key keeps a report from being skipped: another
// channel, another key of the channel, or the same path under another
// keyword count for nothing.
void TestChangesInFlight::otherKeysCountForNothing()
{
    Models m;
    m.input.receivedDataAnlgin(QStringLiteral("1/FADER:-15.0"));
    m.output.receivedDataAnlgout(QStringLiteral("1/FADER:-15.0"));
    m.input.setAnlginFader(1, QStringLiteral("-10.0"));
    m.input.setAnlginTrim(0, QStringLiteral("6.0"));
    m.mix.setMixFader(0, QStringLiteral("-10.0"));
    m.input.setAnlginFader(0, QStringLiteral("-15.0"));
    m.output.setAnlgoutFader(0, QStringLiteral("-15.0"));
    QCOMPARE(m.protocol.sets,
        QStringList({ "ANLGIN/2/FADER:-10.0", "ANLGIN/1/TRIM:6.0", "MIX/1/FADER:-10.0" }));
}

// Against a demo unit: a fader at a reported -15.0 moved to -10.0, -12.5 and
// back to -15.0 before the unit has answered ends at -15.0 on the unit and in
// the model; a repeat of -15.0 afterwards puts nothing on the wire.
void TestChangesInFlight::demoUnitEndsAtTheLastValue_data()
{
    QTest::addColumn<Action>("set");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Read>("read");

    QTest::newRow("input fader") << Action([](Models &m, const QString &v) {
        m.input.setAnlginFader(2, v);
    }) << "ANLGIN/3/FADER" << Read([](const Models &m) { return m.input.anlginFader().at(2); });
    QTest::newRow("bus fader") << Action([](Models &m, const QString &v) {
        m.mix.setMixFader(1, v);
    }) << "MIX/2/FADER" << Read([](const Models &m) { return m.mix.mixFader().at(1); });
    QTest::newRow("output fader") << Action([](Models &m, const QString &v) {
        m.output.setAnlgoutFader(3, v);
    }) << "ANLGOUT/4/FADER" << Read([](const Models &m) { return m.output.anlgoutFader().at(3); });
}

void TestChangesInFlight::demoUnitEndsAtTheLastValue()
{
    QFETCH(Action, set);
    QFETCH(QString, key);
    QFETCH(Read, read);

    Models models;
    DemoConnection demo([&](const QString &item) {
        auto rest = [&](const char *top) {
            const QString prefix = QLatin1String(top) + QLatin1Char('/');
            return item.startsWith(prefix) ? item.mid(prefix.size()) : QString();
        };
        if (item.startsWith(QLatin1String("ANLGIN/")))
            models.input.receivedDataAnlgin(rest("ANLGIN"));
        else if (item.startsWith(QLatin1String("MIX/")))
            models.mix.receivedDataMix(rest("MIX"));
        else if (item.startsWith(QLatin1String("ANLGOUT/")))
            models.output.receivedDataAnlgout(rest("ANLGOUT"));
    });
    QVERIFY(demo.login(QStringLiteral("127.0.0.2")));
    models.input.mixerProtocol = &demo.proto;
    models.mix.mixerProtocol = &demo.proto;
    models.output.mixerProtocol = &demo.proto;
    auto onUnit = [&] { return demo.unit.parameters[size_t(demo.unit.findParameter(key))]->value; };

    set(models, QStringLiteral("-15.0"));
    QVERIFY(demo.finishBatch(QStringLiteral("CID:AT15")));
    QCOMPARE(read(models), QString("-15.0"));

    // Three moves before the unit answers any of them.
    set(models, QStringLiteral("-10.0"));
    set(models, QStringLiteral("-12.5"));
    set(models, QStringLiteral("-15.0"));
    QVERIFY(demo.finishBatch(QStringLiteral("CID:MOVED")));
    QCOMPARE(onUnit(), QString("-15.0"));
    QCOMPARE(read(models), QString("-15.0"));

    // The unit has reported the last value: the same value again stays unsent.
    set(models, QStringLiteral("-15.0"));
    QVERIFY(demo.proto.sendQueue.isEmpty());
    QVERIFY(!demo.proto.awaitingReply);
}

QTEST_GUILESS_MAIN(TestChangesInFlight)
#include "tst_changesinflight.moc"
