#include "support/receiverun.h"
#include "support/unitstream.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The receive path's property for libFuzzer: the input decodes to a unit
// stream and cut positions (UnitStream::fromFuzzInput). The stream fed with
// one read per reply, fed cut at those positions and, when it is short, fed
// byte by byte must give the same recording; any difference aborts with it.
// The sanitizers catch memory errors and undefined behaviour on the way.

namespace {
// Longer streams are not also fed byte by byte, to keep the runs fast.
constexpr int kByteByByteLimit = 4096;

void failOn(
    const QString &how, const QString &difference, const UnitStream &stream, const QList<int> &cuts)
{
    std::fprintf(stderr, "\nThe outcome fed %s differs from the one fed whole:\n%s\n",
        qPrintable(how), qPrintable(difference));
    std::fprintf(stderr, "The stream:\n");
    for (int i = 0; i < stream.steps.size(); ++i) {
        const UnitStream::Step &step = stream.steps.at(i);
        std::fprintf(stderr, "  %d. after \"%s\": \"%s\"\n", i,
            qPrintable(ReceiveRun::escaped(step.trigger)),
            qPrintable(ReceiveRun::escaped(step.reply.left(2000))));
    }
    QStringList at;
    for (const int c : cuts)
        at << QString::number(c);
    std::fprintf(stderr, "Cuts: %s\n", qPrintable(at.join(QLatin1Char(' '))));
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // Millions of runs: no line of output but a finding's.
    QLoggingCategory::setFilterRules(
        QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    QStandardPaths::setTestModeEnabled(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QList<int> cuts;
    const UnitStream stream = UnitStream::fromFuzzInput(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)), &cuts);
    if (stream.steps.isEmpty())
        return 0;
    const ReceiveRun::Result whole = ReceiveRun::run(stream);
    QString diff = ReceiveRun::difference(whole, ReceiveRun::run(stream, cuts));
    if (!diff.isEmpty())
        failOn(QStringLiteral("cut"), diff, stream, cuts);
    if (stream.replyBytes() <= kByteByByteLimit) {
        diff
            = ReceiveRun::difference(whole, ReceiveRun::run(stream, ReceiveRun::everyByte(stream)));
        if (!diff.isEmpty())
            failOn(QStringLiteral("byte by byte"), diff, stream, cuts);
    }
    return 0;
}
