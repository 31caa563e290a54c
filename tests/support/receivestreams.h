#pragma once

#include "support/unitstream.h"

#include <QList>
#include <QStringList>

// Recorded unit byte streams for the receive path: the login dialogue with
// each outcome, replies with notices and meter reports, NG at the start, in
// the middle and at the end of a read, exports with and without a size, with
// gaps, repeats and end markers with and without line ends, NULs, long
// lines and imports. The differential test feeds each one whole, byte by byte
// and under random cuts; the fuzzer starts from them.
class ReceiveStreams {
public:
    struct Row {
        const char *name;
        UnitStream stream;
        // Entries the stream fed whole must record ("!" in front: must not),
        // so that each row does what its name says. A "*" at the end matches
        // any rest of the entry.
        QStringList expected;
    };

    static QList<Row> all();

    // Whether events satisfy each of the expected entries; the first that
    // fails is put in *failed.
    static bool meets(const QStringList &events, const QStringList &expected, QString *failed);
};
