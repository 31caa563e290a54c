/*
 * Encodes each stream of ReceiveStreams::all() twice with toFuzzInput and writes each result to
 * its own file, stopping with exit code 1 at the first file that fails.
 */
#include "support/receiverun.h"
#include "support/receivestreams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

// Writes the differential test's streams into a folder as the fuzz target's
// seed corpus: each once without cuts and once under random cuts.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_receive_seeds <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "fuzz_receive_seeds: cannot make %s\n", argv[1]);
        return 1;
    }
    int index = 0;
    for (const ReceiveStreams::Row &row : ReceiveStreams::all()) {
        // The seed depends on the index alone, not on the time: stream 3 uses 4 * 3 + 1 = 13.
        const QList<QList<int>> variants { {}, ReceiveRun::randomCuts(row.stream, 4 * index + 1) };
        for (int v = 0; v < variants.size(); ++v) {
            // The index is padded to two digits, so stream 7 under random cuts becomes
            // stream-07-1.
            QFile file(dir.filePath(
                QStringLiteral("stream-%1-%2").arg(index, 2, 10, QLatin1Char('0')).arg(v)));
            const QByteArray input = row.stream.toFuzzInput(variants.at(v));
            // A short write counts as a failure too, so a truncated seed is reported.
            if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size()) {
                std::fprintf(
                    stderr, "fuzz_receive_seeds: cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
        ++index;
    }
    std::printf("fuzz_receive_seeds: %d streams written to %s\n", index, argv[1]);
    return 0;
}
