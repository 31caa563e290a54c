#include "support/sendqueuerun.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The send queue's property for libFuzzer: the input decodes to user actions
// interleaved with the unit's replies, cut where it says, and clock steps
// (SendQueueRun::fromFuzzInput). The run checks every change against a unit
// that got each change at once, in the user's order; any broken promise
// aborts with it. The sanitizers catch memory errors and undefined behaviour
// on the way.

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
    SendQueueRun::Cuts cuts;
    const SendQueueRun::Sequence sequence = SendQueueRun::fromFuzzInput(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)), &cuts);
    if (sequence.isEmpty())
        return 0;
    const SendQueueRun::Result result = SendQueueRun::run(sequence, cuts);
    if (result.failures.isEmpty())
        return 0;
    static const char *const modes[] = { "whole", "byte by byte", "random" };
    std::fprintf(stderr, "\nThe send queue broke its promise (replies %s, seed %u):\n  %s\n",
        modes[cuts.mode], cuts.seed, qPrintable(result.failures.join(QLatin1String("\n  "))));
    std::fprintf(stderr, "The actions: %s\n", qPrintable(SendQueueRun::describe(sequence)));
    std::fprintf(
        stderr, "The unit received:\n  %s\n", qPrintable(result.wire.join(QLatin1String("\n  "))));
    std::abort();
}
