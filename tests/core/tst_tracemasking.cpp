// Items a model does not know are traced to the debug output; a password
// among them must show as "***", whichever model traces it.

#include "channels/inputzr4k.h"
#include "channels/mixzr4k.h"
#include "channels/outputzr4k.h"
#include "support/forceddebug.h"
#include "unit/kzpresetlist.h"

#include <QtTest>

#include <functional>

namespace {

// Global because a Qt message handler is a plain function pointer and can't carry a test object.
// It holds the lines of one row at a time.
QStringList g_lines;
QtMessageHandler g_previous = nullptr;

// Keeps the bare message text and passes nothing on to the previous handler, so lines traced
// during a feed show up only in a failure message.
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_lines << message;
}

using Feed = std::function<void(const QString &)>;

} // namespace

// Lets a Feed travel through QVariant, which is how QtTest stores a column and QFETCH reads it
// back. It has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Feed)

class TestTraceMasking : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first row. The rows depend on debug output from both categories: a
    // silent model fails the check for traced lines.
    void initTestCase()
    {
        ForcedDebug::enable("palvero.channels");
        ForcedDebug::enable("palvero.unit");
    }
    void unknownItemsShowNoPassword_data();
    void unknownItemsShowNoPassword();

private:
    // Members rather than locals of the data function: the row lambdas capture this and run after
    // that function has returned. The same four objects serve every row, so state left by one row
    // is there for the next.
    InputZR4K input;
    MixZR4K mix;
    OutputZR4K output;
    KzPresetList presets;
};

void TestTraceMasking::unknownItemsShowNoPassword_data()
{
    QTest::addColumn<Feed>("feed");
    QTest::addColumn<QString>("item");

    // Both forms contain s3cr3t, the text searched for afterwards. The second adds quotes and a
    // space within the value.
    const QString unquoted = QStringLiteral("PASS:s3cr3t");
    const QString quoted = QStringLiteral("PASSWORD:\"s3cr3t word\"");
    // Gives "1/ADMINPASS:s3cr3t", where PASS is only the tail of a longer key.
    QTest::newRow("analog input") << Feed([this](const QString &t) { input.receivedDataAnlgin(t); })
                                  << "1/ADMIN" + unquoted;
    QTest::newRow("analog input meter")
        << Feed([this](const QString &t) { input.receivedDataAnlgin(t); })
        << "1/PREMETER/" + quoted;
    QTest::newRow("input compressor")
        << Feed([this](const QString &t) { input.receivedDataAnlginComp(0, t); }) << unquoted;
    QTest::newRow("input equaliser")
        << Feed([this](const QString &t) { input.receivedDataAnlginEq(0, t); }) << quoted;
    QTest::newRow("dante input") << Feed([this](const QString &t) { input.receivedDataDantein(t); })
                                 << "2/" + unquoted;
    QTest::newRow("aes input") << Feed([this](const QString &t) { input.receivedDataAesin(t); })
                               << "1/" + quoted;
    QTest::newRow("input meter") << Feed([this](const QString &t) { input.receivedMeterAnlgin(t); })
                                 << "1/" + unquoted;
    QTest::newRow("usb input meter")
        << Feed([this](const QString &t) { input.receivedMeterUsbin(t); }) << "1/" + unquoted;
    QTest::newRow("mix bus") << Feed([this](const QString &t) { mix.receivedDataMix(t); })
                             << "1/" + unquoted;
    // Same method as the row above, but with a deeper path: 1/ANLGIN/1/ before the key.
    QTest::newRow("mix send") << Feed([this](const QString &t) { mix.receivedDataMix(t); })
                              << "1/ANLGIN/1/" + quoted;
    QTest::newRow("mix ducking") << Feed([this](const QString &t) {
        mix.receivedDataMixDucking(0, t);
    }) << unquoted;
    QTest::newRow("mix ambient compensation")
        << Feed([this](const QString &t) { mix.receivedDataMixAnc(0, t); }) << quoted;
    QTest::newRow("mix meter") << Feed([this](const QString &t) { mix.receivedMeterMix(t); })
                               << "1/" + unquoted;
    QTest::newRow("usb out meter")
        << Feed([this](const QString &t) { mix.receivedMeterUsbOut(t); }) << "1/" + unquoted;
    QTest::newRow("analog output")
        << Feed([this](const QString &t) { output.receivedDataAnlgout(t); }) << "1/" + quoted;
    QTest::newRow("output equaliser")
        << Feed([this](const QString &t) { output.receivedDataAnlgoutEq(0, t); }) << unquoted;
    QTest::newRow("output limiter")
        << Feed([this](const QString &t) { output.receivedDataAnlgoutLimiter(0, t); }) << quoted;
    QTest::newRow("dante output") << Feed([this](const QString &t) {
        output.receivedDataDanteout(t);
    }) << "1/" + unquoted;
    QTest::newRow("aes output") << Feed([this](const QString &t) { output.receivedDataAesout(t); })
                                << "1/" + quoted;
    QTest::newRow("output meter") << Feed([this](const QString &t) {
        output.receivedMeterAnlgout(t);
    }) << "1/" + unquoted;
    QTest::newRow("aes output meter")
        << Feed([this](const QString &t) { output.receivedMeterAesout(t); }) << "1/" + unquoted;
    QTest::newRow("preset slot") << Feed([this](const QString &t) {
        presets.receivedDataPreset(t);
    }) << "1/" + unquoted;
    // The same call as the row above with 51 in place of 1; an item refused for its number must be
    // masked as well.
    QTest::newRow("preset slot out of range")
        << Feed([this](const QString &t) { presets.receivedDataPreset(t); }) << "51/" + quoted;
    QTest::newRow("preset top") << Feed([this](const QString &t) { presets.receivedDataPreset(t); })
                                << unquoted;
}

void TestTraceMasking::unknownItemsShowNoPassword()
{
    QFETCH(Feed, feed);
    QFETCH(QString, item);

    g_lines.clear();
    g_previous = qInstallMessageHandler(capture);
    // Only what is traced before this call returns is captured. The old handler goes back before
    // the checks, because a failing QVERIFY2 leaves the function at once and would otherwise leave
    // capture installed.
    feed(item);
    qInstallMessageHandler(g_previous);

    const QString joined = g_lines.join(QLatin1Char('\n'));
    // Comes first because an empty text would pass the next check without proving anything.
    QVERIFY2(!g_lines.isEmpty(), "the unknown item was not traced");
    QVERIFY2(!joined.contains(QLatin1String("s3cr3t")), qPrintable(joined));
    // The key's colon must survive with the mask right behind it, as in "PASS:***"; leaving the
    // value out is not enough.
    QVERIFY2(joined.contains(QLatin1String(":***")), qPrintable(joined));
}

QTEST_GUILESS_MAIN(TestTraceMasking)
#include "tst_tracemasking.moc"
