/*
 * Feeds meter reports and switch calls into fresh input models and checks the stored levels, the
 * change signals and the texts sent. A report carries a hexadecimal value that becomes a level in
 * decibels relative to 7FFFFFFF, while a negative value gives the floor of its meter list. The
 * switch and reset tests first fill all meter lists with one known level, then attach the probe,
 * then act, so that a reset stands out and signals from the preparation are not counted. A
 * recording protocol takes the place of the connection and keeps the texts sent.
 */
#include "channels/inputzr4k.h"
#include "inputprobe.h"
#include "support/recordingprotocol.h"

#include <QtTest>

#include <cmath>

// Meter reports into the input model, and its meter switches and resets.
class TestInputMeters : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls the function with the suffix _data first and then runs the test of the same
    // name once for each row it added.
    void report_data();
    void report();
    void usbInput();
    void switches_data();
    void switches();
    void forcedResets_data();
    void forcedResets();
    void switchWithoutConnection();
    void reportSignals();
};

// Negated, this is the level of a zero report, since the logarithm of 0 is minus infinity.
static const double Inf = std::numeric_limits<double>::infinity();
// The level of the report value 40000000: 1073741824 / 2147483647 is just over 0.5, which gives
// about -6.02 dB. The decimal point in the divisor matters, as an integer division would give 0.
static const double Half = 20.0 * std::log10(0x40000000 / 2147483647.0);

// Splits an item at its first slash and passes the remainder on: "ANLGIN/2/METER/POST:40000000"
// reaches receivedMeterAnlgin() as "2/METER/POST:40000000". The top keyword is matched in upper
// case, and an item with another keyword is dropped without a message.
static void feedMeter(InputZR4K &model, const QString &item)
{
    const int slash = item.indexOf(QLatin1Char('/'));
    const QString top = item.left(slash);
    const QString rest = item.mid(slash + 1);
    if (top == QLatin1String("ANLGIN"))
        model.receivedMeterAnlgin(rest);
    else if (top == QLatin1String("DANTEIN"))
        model.receivedMeterDantein(rest);
    else if (top == QLatin1String("AESIN"))
        model.receivedMeterAesin(rest);
}

// Reads through the property system, as a client of the model would. An unknown property or an
// index outside the list gives 0.0, so the names in the rows must be spelled exactly.
static double level(const InputZR4K &model, const char *property, int index)
{
    return model.property(property).value<QList<double>>().value(index);
}

static bool sameLevel(double a, double b)
{
    // Infinities need a plain comparison: the difference of two equal infinities is not a number,
    // and the tolerance test below would reject it.
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    // The sign is compared too because -0.0 == 0.0 holds in C++. It is what tells the gain
    // reduction floor, -0.0, from the starting value 0.0.
    return std::fabs(a - b) < 1e-9 && std::signbit(a) == std::signbit(b);
}

// The channel number in an item counts from 1, the list index from 0, so "ANLGIN/2" is looked up
// at index 1. Rows for ignored items expect the level a new model starts with.
void TestInputMeters::report_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("expected");

    // 7FFFFFFF is the reference value: the quotient is 1, its logarithm 0, and the level 0 dB.
    QTest::newRow("pre full scale") << "ANLGIN/1/METER/PRE:7FFFFFFF"
                                    << "anlginPreMeterData" << 0 << 0.0;
    QTest::newRow("post half") << "ANLGIN/2/METER/POST:40000000"
                               << "anlginPostMeterData" << 1 << Half;
    QTest::newRow("send") << "ANLGIN/3/METER/SEND:7FFFFFFF"
                          << "anlginSendMeterData" << 2 << 0.0;
    QTest::newRow("gain reduction") << "ANLGIN/4/COMP/METER:40000000"
                                    << "anlginCompGrMeterData" << 3 << Half;
    // Neither the keys after the channel number nor the hexadecimal digits depend on case.
    QTest::newRow("lower case keys") << "ANLGIN/1/meter/pre:7fffffff"
                                     << "anlginPreMeterData" << 0 << 0.0;
    // A zero report is computed like any other value and ends at minus infinity. It is not
    // replaced by the floor used for negative values.
    QTest::newRow("zero") << "ANLGIN/1/METER/PRE:0"
                          << "anlginPreMeterData" << 0 << -Inf;
    // FFFFFFFF is 4294967295, above the 2147483647 a signed 32-bit integer can hold. It ends at
    // the same level as a zero, as does the text without a number in the next row.
    QTest::newRow("does not fit") << "ANLGIN/1/METER/POST:FFFFFFFF"
                                  << "anlginPostMeterData" << 0 << -Inf;
    QTest::newRow("no number") << "ANLGIN/1/METER/POST:ZZ"
                               << "anlginPostMeterData" << 0 << -Inf;
    // A negative report skips the logarithm, whatever its size, and stores a floor that depends on
    // the meter: -99.9 for pre, -120 for post and -0.0 for gain reduction.
    QTest::newRow("minus pre floor") << "ANLGIN/1/METER/PRE:-10"
                                     << "anlginPreMeterData" << 0 << -99.9;
    QTest::newRow("minus post floor") << "ANLGIN/1/METER/POST:-10"
                                      << "anlginPostMeterData" << 0 << -120.0;
    QTest::newRow("minus gain reduction floor") << "ANLGIN/1/COMP/METER:-10"
                                                << "anlginCompGrMeterData" << 0 << -0.0;
    // -99.9 is the starting level of the pre meters, so the full-scale value of this item has not
    // reached them.
    QTest::newRow("unknown meter sub-key") << "ANLGIN/1/METER/XYZ:7FFFFFFF"
                                           << "anlginPreMeterData" << 0 << -99.9;
    // The expected 0.0 has a positive sign, the starting value, in contrast to the -0.0 floor.
    QTest::newRow("unknown comp sub-key") << "ANLGIN/1/COMP/XYZ:7FFFFFFF"
                                          << "anlginCompGrMeterData" << 0 << 0.0;
    QTest::newRow("channel 7") << "ANLGIN/7/METER/PRE:7FFFFFFF"
                               << "anlginPreMeterData" << 0 << -99.9;
    // Looks at the last of the four channels, which must be as untouched by channel number 0 as
    // the first is by number 7 above.
    QTest::newRow("channel 0") << "ANLGIN/0/METER/PRE:7FFFFFFF"
                               << "anlginPreMeterData" << 3 << -99.9;
    QTest::newRow("dante") << "DANTEIN/4/METER:40000000"
                           << "danteinMeterData" << 3 << Half;
    // The result -120 differs from the starting level -99.9 seen in the next row, which shows that
    // the negative report was stored.
    QTest::newRow("dante minus") << "DANTEIN/4/METER:-1"
                                 << "danteinMeterData" << 3 << -120.0;
    QTest::newRow("dante other key") << "DANTEIN/4/NAME:7FFFFFFF"
                                     << "danteinMeterData" << 3 << -99.9;
    QTest::newRow("dante channel 5") << "DANTEIN/5/METER:7FFFFFFF"
                                     << "danteinMeterData" << 3 << -99.9;
    QTest::newRow("aes") << "AESIN/2/METER:7FFFFFFF"
                         << "aesinMeterData" << 1 << 0.0;
    QTest::newRow("aes channel 0") << "AESIN/0/METER:7FFFFFFF"
                                   << "aesinMeterData" << 0 << -99.9;
}

// Uses a new model for each row, because the rows for ignored items rely on the starting levels.
void TestInputMeters::report()
{
    QFETCH(QString, item);
    QFETCH(QString, property);
    QFETCH(int, index);
    QFETCH(double, expected);

    InputZR4K model;
    InputProbe probe(&model);
    feedMeter(model, item);
    const double got = level(model, property.toLatin1().constData(), index);
    QVERIFY2(sameLevel(got, expected), qPrintable(QString::number(got)));
    // Meter items are stored silently: the hub raises the signals per report.
    QVERIFY(probe.raised().isEmpty());
}

// The USB level is no property, so the member is read directly. After the first item has set 0.0,
// the other two carry a zero that would turn it into minus infinity if it were stored. The
// unchanged 0.0 shows that channel 2 and the PRE key are ignored.
void TestInputMeters::usbInput()
{
    InputZR4K model;
    model.receivedMeterUsbin(QStringLiteral("1/METER/POST:7FFFFFFF"));
    QCOMPARE(model.usbin.postMeterData, 0.0);
    model.receivedMeterUsbin(QStringLiteral("2/METER/POST:0"));
    QCOMPARE(model.usbin.postMeterData, 0.0);
    model.receivedMeterUsbin(QStringLiteral("1/METER/PRE:0"));
    QCOMPARE(model.usbin.postMeterData, 0.0);
}

void TestInputMeters::switches_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("raised");

    // The post, send, Dante and AES meters form one reset group: switching one of them resets all
    // four lists and raises these signals in this order. The rows below share the list for that
    // reason.
    const QStringList post { "anlginPostMeterDataChanged", "danteinMeterDataChanged",
        "aesinMeterDataChanged", "anlginSendMeterDataChanged" };
    QTest::newRow("pre on") << "setPreMeterEnable" << true
                            << "SET: ANLGIN/1/METER/PRE:ON ANLGIN/2/METER/PRE:ON "
                               "ANLGIN/3/METER/PRE:ON ANLGIN/4/METER/PRE:ON"
                            << QStringList { "anlginPreMeterDataChanged" };
    QTest::newRow("post on") << "setPostMeterEnable" << true
                             << "SET: ANLGIN/1/METER/POST:ON ANLGIN/2/METER/POST:ON "
                                "ANLGIN/3/METER/POST:ON ANLGIN/4/METER/POST:ON"
                             << post;
    // Switching off resets the levels just as switching on does; the two rows differ in the
    // command alone.
    QTest::newRow("post off") << "setPostMeterEnable" << false
                              << "SET: ANLGIN/1/METER/POST:OFF ANLGIN/2/METER/POST:OFF "
                                 "ANLGIN/3/METER/POST:OFF ANLGIN/4/METER/POST:OFF"
                              << post;
    QTest::newRow("gain reduction on")
        << "setCompGrMeterEnable" << true
        << "SET: ANLGIN/1/COMP/METER:ON ANLGIN/2/COMP/METER:ON ANLGIN/3/COMP/METER:ON "
           "ANLGIN/4/COMP/METER:ON"
        << QStringList { "anlginCompGrMeterDataChanged" };
    QTest::newRow("send off") << "setSendMeterEnable" << false
                              << "SET: ANLGIN/1/METER/SEND:OFF ANLGIN/2/METER/SEND:OFF "
                                 "ANLGIN/3/METER/SEND:OFF ANLGIN/4/METER/SEND:OFF"
                              << post;
    QTest::newRow("dante on") << "setDanteMeterEnable" << true
                              << "SET: DANTEIN/1/METER:ON DANTEIN/2/METER:ON "
                                 "DANTEIN/3/METER:ON DANTEIN/4/METER:ON"
                              << post;
    // The command addresses the first Dante channel alone, yet the reset covers the whole post
    // group.
    QTest::newRow("dante one off")
        << "setDanteMeterEnableOne" << false << "SET: DANTEIN/1/METER:OFF" << post;
    QTest::newRow("aes on") << "setAesMeterEnable" << true
                            << "SET: AESIN/1/METER:ON AESIN/2/METER:ON AESIN/3/METER:ON "
                               "AESIN/4/METER:ON"
                            << post;
}

// Puts a level into every meter so that a reset is visible.
static void fillMeters(InputZR4K &model)
{
    // Stores the Half level, about -6.02 dB, in every channel of the six meter lists. It differs
    // from all the floors, so both a reset and a missing reset can be seen.
    for (int n = 1; n <= 4; ++n) {
        for (const char *key : { "METER/PRE", "METER/POST", "METER/SEND", "COMP/METER" })
            model.receivedMeterAnlgin(QStringLiteral("%1/%2:40000000").arg(n).arg(key));
        model.receivedMeterDantein(QStringLiteral("%1/METER:40000000").arg(n));
        model.receivedMeterAesin(QStringLiteral("%1/METER:40000000").arg(n));
    }
}

// The level of every meter list after a reset of the given groups.
static void checkLevels(const InputZR4K &model, bool pre, bool post, bool gainReduction)
{
    // Needs a model prepared by fillMeters(): a list outside the reset groups must still hold Half
    // in all four channels, and one inside them must hold its own floor.
    struct Meter {
        const char *property;
        bool reset;
        double floor;
    } meters[] = {
        { "anlginPreMeterData", pre, -99.9 },
        { "anlginPostMeterData", post, -120.0 },
        { "anlginSendMeterData", post, -120.0 },
        { "danteinMeterData", post, -120.0 },
        { "aesinMeterData", post, -120.0 },
        { "anlginCompGrMeterData", gainReduction, -0.0 },
    };
    for (const Meter &m : meters) {
        for (int i = 0; i < 4; ++i) {
            const double got = level(model, m.property, i);
            QVERIFY2(sameLevel(got, m.reset ? m.floor : Half),
                qPrintable(QStringLiteral("%1[%2] = %3").arg(m.property).arg(i).arg(got)));
        }
    }
}

void TestInputMeters::switches()
{
    QFETCH(QString, method);
    QFETCH(bool, enable);
    QFETCH(QString, command);
    QFETCH(QStringList, raised);

    // Declared before the model and therefore destroyed after it, so the pointer stored in
    // mixerProtocol stays valid for the model's whole life.
    RecordingProtocol protocol;
    InputZR4K model;
    model.mixerProtocol = &protocol;
    fillMeters(model);
    // The stored switches do not matter: every call resets and sends.
    model.receivedDataAnlgin(QStringLiteral("1/METER/PRE:ON"));
    // Attached after the preparation, since the PRE:ON item above raises a signal of its own that
    // does not belong to the result.
    InputProbe probe(&model);

    // Calling by name works for methods known to the meta-object, and a wrong name or argument
    // type makes it return false. Model and test share a thread, so the call has finished when the
    // checks start.
    QVERIFY(QMetaObject::invokeMethod(&model, method.toLatin1().constData(), Q_ARG(bool, enable)));
    // All four channels travel in one text, so exactly one call is expected.
    QCOMPARE(protocol.calls, QStringList { command });
    QCOMPARE(probe.raised(), raised);
    // The groups that must have been reset follow from the expected signals: a list whose signal
    // is raised must be at its floor, the others unchanged.
    checkLevels(model, raised.contains("anlginPreMeterDataChanged"),
        raised.contains("anlginPostMeterDataChanged"),
        raised.contains("anlginCompGrMeterDataChanged"));
}

void TestInputMeters::forcedResets_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("raised");
    QTest::newRow("pre") << "forceResetPreMeter" << QStringList { "anlginPreMeterDataChanged" };
    QTest::newRow("post") << "forceResetPostMeter"
                          << QStringList { "anlginPostMeterDataChanged", "danteinMeterDataChanged",
                                 "aesinMeterDataChanged", "anlginSendMeterDataChanged" };
    QTest::newRow("gain reduction")
        << "forceResetCompGrMeter" << QStringList { "anlginCompGrMeterDataChanged" };
}

// Calls the three functions directly, as they are not among the methods that can be invoked by
// name. Unlike the switches, they must send nothing even though a protocol is set.
void TestInputMeters::forcedResets()
{
    QFETCH(QString, method);
    QFETCH(QStringList, raised);

    RecordingProtocol protocol;
    InputZR4K model;
    model.mixerProtocol = &protocol;
    fillMeters(model);
    InputProbe probe(&model);
    if (method == QLatin1String("forceResetPreMeter"))
        model.forceResetPreMeter();
    else if (method == QLatin1String("forceResetPostMeter"))
        model.forceResetPostMeter();
    else
        model.forceResetCompGrMeter();
    QVERIFY(protocol.calls.isEmpty());
    QCOMPARE(probe.raised(), raised);
    // Each method name contains exactly one of the three fragments, so one group is expected at
    // its floor and the other two at Half.
    checkLevels(model, method.contains("Pre"), method.contains("Post"), method.contains("Gr"));
}

// No mixerProtocol is assigned here. The switch must still reset the post group and raise its four
// signals, while initialize() and queryDanteinName() must return without a signal or a changed
// level.
void TestInputMeters::switchWithoutConnection()
{
    InputZR4K model;
    fillMeters(model);
    InputProbe probe(&model);
    model.setPostMeterEnable(true);
    model.initialize();
    model.queryDanteinName();
    QCOMPARE(probe.raised().size(), 4);
    checkLevels(model, false, true, false);
}

// The raise functions announce levels without new data. The analog one covers all six lists, Dante
// and AES included, in an order that differs from a reset: gain reduction comes before send.
void TestInputMeters::reportSignals()
{
    InputZR4K model;
    InputProbe probe(&model);
    model.raiseAnlginMeterSignals();
    QCOMPARE(probe.raised(),
        QStringList({ "anlginPreMeterDataChanged", "anlginPostMeterDataChanged",
            "anlginCompGrMeterDataChanged", "anlginSendMeterDataChanged", "danteinMeterDataChanged",
            "aesinMeterDataChanged" }));
    // Without this the six signals above would still be in the list compared below.
    probe.clear();
    model.raiseDanteinMeterSignals();
    model.raiseAesinMeterSignals();
    QCOMPARE(probe.raised(), QStringList({ "danteinMeterDataChanged", "aesinMeterDataChanged" }));
}

QTEST_GUILESS_MAIN(TestInputMeters)
#include "tst_inputmeters.moc"
