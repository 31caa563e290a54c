/*
 * Checks that LineAssembler cuts a byte stream into the same pieces however the stream is divided.
 * Each row of pieces_data gives the reads, whether chunk framing is on, the pieces expected and
 * the bytes left waiting. The pieces test joins the reads, plans up to 22 ways of cutting them and
 * feeds each way to a fresh assembler, which it drains after each append. The drained pieces
 * become short strings, so kind, bytes and order are compared in one list.
 */
#include "protocol/lineassembler.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

using Reads = QList<QByteArray>;

// Bytes in any pieces become the same whole lines and chunks: each row is
// fed as given, byte by byte and cut at seeded random positions.
class TstLineAssembler : public QObject {
    Q_OBJECT
private:
    static constexpr int kLimit = 64; // longest line

    // "L:text" a line, "C:header|data" a chunk, "B:bytes" a bad chunk, "T"
    // a line too long.
    static QStringList drain(LineAssembler &in)
    {
        QStringList out;
        for (;;) {
            const LineAssembler::Piece p = in.next();
            switch (p.kind) {
            case LineAssembler::Kind::None:
                return out;
            case LineAssembler::Kind::Line:
                out.append(QStringLiteral("L:") + QString::fromLatin1(p.bytes));
                break;
            case LineAssembler::Kind::Chunk:
                // Header and data must fill the piece exactly, so a line end left in it is caught:
                // the extra entry makes the list comparison fail.
                if (p.bytes.size() != p.dataStart + p.dataSize)
                    out.append(QStringLiteral("wrong data count"));
                out.append(QStringLiteral("C:") + QString::fromLatin1(p.bytes.left(p.dataStart))
                    + QLatin1Char('|') + QString::fromLatin1(p.bytes.mid(p.dataStart)));
                break;
            case LineAssembler::Kind::BadChunk:
                out.append(QStringLiteral("B:") + QString::fromLatin1(p.bytes));
                break;
            case LineAssembler::Kind::TooLong:
                out.append(QStringLiteral("T"));
                break;
            }
        }
    }

private slots:
    void pieces_data()
    {
        QTest::addColumn<Reads>("reads");
        QTest::addColumn<bool>("chunks"); // chunk framing on
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QByteArray>("left"); // bytes still waiting

        QTest::newRow("CR LF and bare LF end lines")
            << Reads { "OK A\r\nNOTIFY B\n\r\n" } << false
            << QStringList { "L:OK A", "L:NOTIFY B", "L:" } << QByteArray();
        QTest::newRow("a CR without its LF ends nothing")
            << Reads { "OK A\r" } << false << QStringList() << QByteArray("OK A\r");
        QTest::newRow("a CR inside a line stays")
            << Reads { "A\rB\r\n" } << false << QStringList { "L:A\rB" } << QByteArray();
        QTest::newRow("chunk with line ends in its bytes")
            << Reads { "OK GET CID:X P:BIN SIZE:5 OFFSET:0 BIN:a\r\nb\n\r\nOK B\r\n" } << true
            << QStringList { "C:OK GET CID:X P:BIN SIZE:5 OFFSET:0 BIN:|a\r\nb\n", "L:OK B" }
            << QByteArray();
        QTest::newRow("chunk ended by a bare LF")
            << Reads { "CID:X SIZE:2 BIN:ab\nOK\n" } << true
            << QStringList { "C:CID:X SIZE:2 BIN:|ab", "L:OK" } << QByteArray();
        // The two counted bytes are there, but a CR alone does not end the chunk, so header and
        // data stay pending as well.
        QTest::newRow("chunk waits for its line end")
            << Reads { "CID:X SIZE:2 BIN:ab\r" } << true << QStringList()
            << QByteArray("CID:X SIZE:2 BIN:ab\r");
        // After "ab" a line end is due and "c" comes instead. The bad chunk runs up to the LF and
        // keeps its CR, which a plain line would lose.
        QTest::newRow("chunk whose bytes run past their count")
            << Reads { "CID:X SIZE:2 BIN:abc\r\nOK\r\n" } << true
            << QStringList { "B:CID:X SIZE:2 BIN:abc\r", "L:OK" } << QByteArray();
        QTest::newRow("no chunk without the tag")
            << Reads { "NOTIFY N:\"SIZE:2 BIN:a\"\r\n" } << true
            << QStringList { "L:NOTIFY N:\"SIZE:2 BIN:a\"" } << QByteArray();
        QTest::newRow("no chunk without a count")
            << Reads { "CID:X SIZE:zz BIN:ab\r\n" } << true
            << QStringList { "L:CID:X SIZE:zz BIN:ab" } << QByteArray();
        // The count is hex: 101 is 257, one more than the 0x100 that pieces sets as the largest
        // chunk.
        QTest::newRow("no chunk with a count past the limit")
            << Reads { "CID:X SIZE:101 BIN:ab\r\n" } << true
            << QStringList { "L:CID:X SIZE:101 BIN:ab" } << QByteArray();
        // With framing off the LF between the data bytes ends a line like any other, so the same
        // text falls into two lines.
        QTest::newRow("no chunk framing while off")
            << Reads { "CID:X SIZE:2 BIN:a\nb\r\n" } << false
            << QStringList { "L:CID:X SIZE:2 BIN:a", "L:b" } << QByteArray();
        QTest::newRow("empty chunk") << Reads { "CID:X SIZE:0 BIN:\r\n" } << true
                                     << QStringList { "C:CID:X SIZE:0 BIN:|" } << QByteArray();

        // The end reply ends right after its ":END", with its line end when
        // one follows; whatever comes next is the next piece.
        const QString end = QStringLiteral("L:OK CID:X EXPORT/PRESET/1:END");
        QTest::newRow("end with its line end")
            << Reads { "OK CID:X EXPORT/PRESET/1:END\r\nNOTIFY A\r\n" } << true
            << QStringList { end, "L:NOTIFY A" } << QByteArray();
        QTest::newRow("end with the next line glued to it")
            << Reads { "OK CID:X EXPORT/PRESET/1:ENDNOTIFY A\r\n" } << true
            << QStringList { end, "L:NOTIFY A" } << QByteArray();
        // The blank is not swallowed with the end reply; it becomes the first byte of the next
        // line.
        QTest::newRow("end with text after a blank")
            << Reads { "OK CID:X EXPORT/PRESET/1:END NOTIFY A\r\n" } << true
            << QStringList { end, "L: NOTIFY A" } << QByteArray();
        QTest::newRow("end with a bare LF") << Reads { "OK CID:X EXPORT/PRESET/1:END\nA\r\n" }
                                            << true << QStringList { end, "L:A" } << QByteArray();
        QTest::newRow("end with a chunk glued to it")
            << Reads { "OK CID:X EXPORT/PRESET/1:ENDCID:X SIZE:2 BIN:ab\r\n" } << true
            << QStringList { end, "C:CID:X SIZE:2 BIN:|ab" } << QByteArray();
        // Neither end has a line end behind it, yet both are handed out and nothing waits.
        QTest::newRow("two ends glued")
            << Reads { "OK CID:X EXPORT/PRESET/1:ENDOK CID:X EXPORT/PRESET/1:END" } << true
            << QStringList { end, end } << QByteArray();
        // The end reply is not held back for the CR. The CR itself must wait, as an LF in the next
        // read would make it part of this reply's line end.
        QTest::newRow("end whose CR may still be followed by its LF")
            << Reads { "OK CID:X EXPORT/PRESET/1:END\r" } << true << QStringList { end }
            << QByteArray("\r");
        // Once "B" follows, the CR held back is known to be ordinary text and opens the next line.
        QTest::newRow("end followed by a CR that ends nothing")
            << Reads { "OK CID:X EXPORT/PRESET/1:END\rB\r\n" } << true
            << QStringList { end, "L:\rB" } << QByteArray();
        // Built by count, because a literal with a NUL inside would be cut there when turned into
        // a QByteArray.
        const QByteArray nul(1, '\0');
        QTest::newRow("an end's text behind a NUL is no end")
            << Reads { "OK " + nul + "CID:X EXPORT/PRESET/1:END A\r\n" } << true
            << QStringList { QString::fromLatin1("L:OK " + nul + "CID:X EXPORT/PRESET/1:END A") }
            << QByteArray();
        QTest::newRow("no end without the tag")
            << Reads { "OK EXPORT/PRESET/1:END A\r\n" } << true
            << QStringList { "L:OK EXPORT/PRESET/1:END A" } << QByteArray();
        // A chunk may begin with the tag, as the rows above show, but an end reply needs something
        // before it.
        QTest::newRow("no end with the tag at the start")
            << Reads { "CID:X EXPORT/PRESET/1:END A\r\n" } << true
            << QStringList { "L:CID:X EXPORT/PRESET/1:END A" } << QByteArray();
        // The word after the first path decides. It is ERR here, so the later :END is plain text
        // and the line runs to its line end.
        QTest::newRow("no end when the first path's word is another")
            << Reads { "OK CID:X EXPORT/PRESET/1:ERR EXPORT/PRESET/1:END\r\n" } << true
            << QStringList { "L:OK CID:X EXPORT/PRESET/1:ERR EXPORT/PRESET/1:END" } << QByteArray();
        QTest::newRow("a chunk's data is no end")
            << Reads { "OK CID:X SIZE:4 BIN:/1:E\r\n" } << true
            << QStringList { "C:OK CID:X SIZE:4 BIN:|/1:E" } << QByteArray();
        QTest::newRow("no end reply while framing is off")
            << Reads { "OK CID:X EXPORT/PRESET/1:ENDNOTIFY A\r\n" } << false
            << QStringList { "L:OK CID:X EXPORT/PRESET/1:ENDNOTIFY A" } << QByteArray();

        // The limit holds for each line however it arrives; a line too long
        // is dropped up to its line end, and the next line is read.
        const QByteArray full(kLimit, 'a');
        // The line end does not count towards the limit: 64 bytes and a CR LF still make a line.
        QTest::newRow("line at the limit")
            << Reads { full + "\r\nOK\r\n" } << false
            << QStringList { "L:" + QString::fromLatin1(full), "L:OK" } << QByteArray();
        QTest::newRow("line at the limit, ended by a bare LF")
            << Reads { full + "\nOK\r\n" } << true
            << QStringList { "L:" + QString::fromLatin1(full), "L:OK" } << QByteArray();
        QTest::newRow("line over the limit") << Reads { full + "b\r\nOK\r\n" } << false
                                             << QStringList { "T", "L:OK" } << QByteArray();
        // Only the last CR belongs to the line end. The one before it is the 65th byte of the
        // line.
        QTest::newRow("a CR before the line end counts")
            << Reads { full + "\r\r\nOK\r\n" } << false << QStringList { "T", "L:OK" }
            << QByteArray();
        // The line is reported as soon as it is known to be too long, and its bytes are dropped,
        // so nothing is pending.
        QTest::newRow("line over the limit, its end still to come")
            << Reads { full + "bcde" } << false << QStringList { "T" } << QByteArray();
        // The first read is 68 bytes and already gives the T. The "fg" behind it belongs to the
        // same dropped line and must give neither a second T nor a line.
        QTest::newRow("line over the limit, its end in a later read") << Reads { full + "bcde",
            "fg\r\nOK\r\n" } << true << QStringList { "T", "L:OK" } << QByteArray();
        // The limit holds for the header too, which is 13 + 64 + 4 = 81 bytes here.
        QTest::newRow("chunk header over the limit")
            << Reads { "CID:X SIZE:2 " + full + "BIN:ab\r\nOK\r\n" } << true
            << QStringList { "T", "L:OK" } << QByteArray();
        // Chunk data has its own limit: an 18 byte header and 0x50 = 80 bytes of data pass, though
        // 98 bytes would be too long for a line.
        QTest::newRow("chunk data past the limit")
            << Reads { "CID:X SIZE:50 BIN:" + QByteArray(0x50, 'd') + "\r\nOK\r\n" } << true
            << QStringList { "C:CID:X SIZE:50 BIN:|" + QString(0x50, QLatin1Char('d')), "L:OK" }
            << QByteArray();
        QTest::newRow("bad chunk whose rest is over the limit")
            << Reads { "CID:X SIZE:2 BIN:ab" + full + "x\r\nOK\r\n" } << true
            << QStringList { "T", "L:OK" } << QByteArray();
        // The reply is 93 bytes up to its :END, so it counts as a line too long and not as an end.
        // The notice glued to it is dropped with it, up to the line end.
        QTest::newRow("end reply over the limit")
            << Reads { "OK CID:X " + full + " EXPORT/PRESET/1:ENDNOTIFY A\r\nOK\r\n" } << true
            << QStringList { "T", "L:OK" } << QByteArray();
    }
    void pieces()
    {
        QFETCH(Reads, reads);
        QFETCH(bool, chunks);
        QFETCH(QStringList, pieces);
        QFETCH(QByteArray, left);
        // Cut positions per feed: none (the row's own reads), every byte, or
        // seeded random ones.
        QByteArray all;
        for (const QByteArray &read : reads)
            all += read;
        QList<QList<int>> feeds;
        QList<int> asGiven;
        // Collects the offset at which each read starts: reads of 68 and 8 bytes give 0 and 68.
        for (int i = 0, at = 0; i < reads.size(); at += reads.at(i++).size())
            asGiven.append(at);
        feeds.append(asGiven);
        QList<int> everyByte;
        for (int i = 0; i < all.size(); ++i)
            everyByte.append(i);
        feeds.append(everyByte);
        // Seeded anew for each row, so a failing row gets the same cuts when it is run alone.
        QRandomGenerator random(20250611);
        // A single byte cannot be cut, and bounded(1, 1) would be an empty range.
        for (int feed = 0; feed < 20 && all.size() > 1; ++feed) {
            QList<int> cuts { 0 };
            // The upper bound is excluded: one to five cuts, each between 1 and the last byte's
            // offset.
            for (int i = random.bounded(1, 6); i > 0; --i)
                cuts.append(random.bounded(1, all.size()));
            // Equal cuts are kept on purpose of coverage: 0, 3, 3, 8 over 10 bytes feeds 3, 0, 5
            // and 2 bytes, and the empty append must change nothing.
            std::sort(cuts.begin(), cuts.end());
            feeds.append(cuts);
        }
        for (const QList<int> &cuts : qAsConst(feeds)) {
            LineAssembler in(kLimit);
            // An empty tag stands for framing off; 0x100 is the largest count a chunk may have.
            in.setChunkTag(chunks ? QByteArray("CID:X") : QByteArray(), 0x100);
            QStringList got;
            for (int i = 0; i < cuts.size(); ++i) {
                // A piece ends where the next one starts, and the last one at the end of the
                // bytes.
                const int to = i + 1 < cuts.size() ? cuts.at(i + 1) : all.size();
                in.append(all.mid(cuts.at(i), to - cuts.at(i)));
                got += drain(in);
            }
            QCOMPARE(got, pieces);
            // Compared after the last append only, as the bytes waiting in between depend on the
            // cuts.
            QCOMPARE(in.pending(), left);
        }
    }
};

QTEST_GUILESS_MAIN(TstLineAssembler)
#include "tst_lineassembler.moc"
