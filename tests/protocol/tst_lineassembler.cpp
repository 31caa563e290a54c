#include "protocol/lineassembler.h"

#include <QtTest>

using Reads = QList<QByteArray>;

// Bytes in any pieces become the same whole lines and chunks: each row is
// fed once as given and once byte by byte.
class TstLineAssembler : public QObject {
    Q_OBJECT
private:
    // "L:text" a line, "C:header|data" a chunk, "B:bytes" a bad chunk.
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
                if (p.bytes.size() != p.dataStart + p.dataSize)
                    out.append(QStringLiteral("wrong data count"));
                out.append(QStringLiteral("C:") + QString::fromLatin1(p.bytes.left(p.dataStart))
                    + QLatin1Char('|') + QString::fromLatin1(p.bytes.mid(p.dataStart)));
                break;
            case LineAssembler::Kind::BadChunk:
                out.append(QStringLiteral("B:") + QString::fromLatin1(p.bytes));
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
        QTest::newRow("chunk waits for its line end")
            << Reads { "CID:X SIZE:2 BIN:ab\r" } << true << QStringList()
            << QByteArray("CID:X SIZE:2 BIN:ab\r");
        QTest::newRow("chunk whose bytes run past their count")
            << Reads { "CID:X SIZE:2 BIN:abc\r\nOK\r\n" } << true
            << QStringList { "B:CID:X SIZE:2 BIN:abc\r", "L:OK" } << QByteArray();
        QTest::newRow("no chunk without the tag")
            << Reads { "NOTIFY N:\"SIZE:2 BIN:a\"\r\n" } << true
            << QStringList { "L:NOTIFY N:\"SIZE:2 BIN:a\"" } << QByteArray();
        QTest::newRow("no chunk without a count")
            << Reads { "CID:X SIZE:zz BIN:ab\r\n" } << true
            << QStringList { "L:CID:X SIZE:zz BIN:ab" } << QByteArray();
        QTest::newRow("no chunk with a count past the limit")
            << Reads { "CID:X SIZE:101 BIN:ab\r\n" } << true
            << QStringList { "L:CID:X SIZE:101 BIN:ab" } << QByteArray();
        QTest::newRow("no chunk framing while off")
            << Reads { "CID:X SIZE:2 BIN:a\nb\r\n" } << false
            << QStringList { "L:CID:X SIZE:2 BIN:a", "L:b" } << QByteArray();
        QTest::newRow("empty chunk") << Reads { "CID:X SIZE:0 BIN:\r\n" } << true
                                     << QStringList { "C:CID:X SIZE:0 BIN:|" } << QByteArray();
    }
    void pieces()
    {
        QFETCH(Reads, reads);
        QFETCH(bool, chunks);
        QFETCH(QStringList, pieces);
        QFETCH(QByteArray, left);
        for (const bool byteByByte : { false, true }) {
            LineAssembler in;
            in.setChunkTag(chunks ? QByteArray("CID:X") : QByteArray(), 0x100);
            QStringList got;
            for (const QByteArray &read : reads) {
                if (!byteByByte) {
                    in.append(read);
                    got += drain(in);
                    continue;
                }
                for (const char c : read) {
                    in.append(QByteArray(1, c));
                    got += drain(in);
                }
            }
            QCOMPARE(got, pieces);
            QCOMPARE(in.pending(), left);
        }
    }
};

QTEST_GUILESS_MAIN(TstLineAssembler)
#include "tst_lineassembler.moc"
