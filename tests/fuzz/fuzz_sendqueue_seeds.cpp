/*
 * Encodes each sequence of SendQueueSequences::all() in three variants with toFuzzInput and writes
 * each result to its own file, stopping with exit code 1 at the first file that fails.
 */
#include "support/sendqueuerun.h"
#include "support/sendqueuesequences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

// Writes the property test's sequences into a folder as the send queue fuzz
// target's seed corpus: each with its replies whole, byte by byte and under
// random cuts.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_sendqueue_seeds <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "fuzz_sendqueue_seeds: cannot make %s\n", argv[1]);
        return 1;
    }
    int index = 0;
    for (const SendQueueSequences::Row &row : SendQueueSequences::all()) {
        // The position in this list becomes the last digit of the file name. The random seed is
        // index + 1, so the first sequence uses 1 and a row keeps its seed while its place stays
        // the same.
        const QList<SendQueueRun::Cuts> variants { { SendQueueRun::Cuts::Whole, 0 },
            { SendQueueRun::Cuts::EveryByte, 0 },
            { SendQueueRun::Cuts::Random, quint32(index + 1) } };
        for (int v = 0; v < variants.size(); ++v) {
            // Sequence 7 under random cuts becomes sequence-07-2.
            QFile file(dir.filePath(
                QStringLiteral("sequence-%1-%2").arg(index, 2, 10, QLatin1Char('0')).arg(v)));
            const QByteArray input = SendQueueRun::toFuzzInput(row.sequence, variants.at(v));
            // A short write counts as a failure too.
            if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size()) {
                std::fprintf(
                    stderr, "fuzz_sendqueue_seeds: cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
        ++index;
    }
    std::printf("fuzz_sendqueue_seeds: %d sequences written to %s\n", index, argv[1]);
    return 0;
}
