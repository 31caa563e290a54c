#pragma once

#include "support/unitstream.h"

#include <QList>
#include <QString>
#include <QStringList>

// Runs a unit stream through a fresh protocol connection, with the reads cut
// where it is told, and records everything the rest of the application can
// observe, in the order it happens: the items and meter items handed to the
// hub and the signals that carry them, the other signals, the notices, every
// write to the unit, every preset file handed to the store with its bytes,
// and after each step the protocol's flags, the answer clock and the queue.
// When the stream has ended, the answer clock runs on for 40 ticks, so a
// line still awaited shows its resend and time-out.
//
// The unit sits behind a demo address: the transport hands every written
// line to it and delivers each piece of a reply as one read, through the
// transport's readyRead() and readAll() as every read arrives. Time is the
// hand-moved clock, which moves only with the protocol's own pauses and the
// stream's silences, so the cuts change nothing but the reads.
class ReceiveRun {
public:
    struct Result {
        QStringList events;
        // The step whose trigger the protocol never wrote; -1 when every
        // step came.
        int stalledAt = -1;
    };

    // cuts: positions in the unit's bytes (UnitStream::replyBytes) at which
    // a read ends; a read also ends with each step's reply.
    static Result run(const UnitStream &stream, const QList<int> &cuts = QList<int>());

    // A read of every byte on its own.
    static QList<int> everyByte(const UnitStream &stream);
    // Cuts drawn from this seed; the seed also picks how far apart they lie
    // (a few bytes to several hundred).
    static QList<int> randomCuts(const UnitStream &stream, quint32 seed);

    // Bytes as the recording shows them: printable ASCII as it is, CR, LF
    // and backslash as \r, \n and \\, every other byte as \xNN.
    static QString escaped(const QByteArray &bytes);

    // The first place where two results differ, with the entries around it;
    // empty when they are equal.
    static QString difference(const Result &expected, const Result &actual);
};
