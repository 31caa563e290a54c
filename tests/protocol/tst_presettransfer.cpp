/*
 * Drives preset export and import against a scripted unit and checks the files, notices and
 * outgoing lines that result. In most tests a responder stands in for the unit: it receives each
 * request line and supplies the reply, which can be cut into several reads. An export is started
 * with export_ready() and judged by its notice, by the file in the store and by transferState
 * returning to 0. An import first needs transferBuffer and importName filled, then import_ready().
 * The tests share one store, also reached through g_exportedFile, whose folder is emptied before
 * each row. The last test replaces the scripted unit with a demo unit and a manually advanced
 * clock.
 */
#include "core/globals.h"
#include "demo/vtcp2.h"
#include "support/protocolharness.h"
#include "unit/exportedfilelist.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using Cuts = QList<int>; // cut positions in a reply; negative counts from its end
using Spans = QList<QPair<int, int>>; // offset and count of each chunk, in order

// Moving a preset between a unit and the exported-file store: the export's
// replies reassembled across reads and checked before use, the import in
// chunks of 512 bytes, all other traffic held back meanwhile.
class TstPresetTransfer : public QObject {
    Q_OBJECT
private:
    // Removed with its contents when the test object is destroyed, so it outlives the store that
    // writes below it.
    QTemporaryDir m_home;
    // Owned by this object: created in initTestCase(), deleted in cleanupTestCase(). The same
    // object serves every test, so its last file path can carry over from one row to the next.
    ExportedFileList *store = nullptr;

    // Turns cut positions into the consecutive pieces of a reply; joined again, the pieces give
    // exactly the reply. Positions at or outside the two ends, and repeated ones, are dropped, so
    // a non-empty reply never yields an empty piece. For a reply of 100 bytes and cuts { -2, 30 }
    // the pieces are bytes 0 to 29, 30 to 97, and 98 to 99.
    static QList<QByteArray> cut(const QByteArray &reply, const Cuts &cuts)
    {
        QList<int> at;
        for (int c : cuts) {
            // Counting from the end lets one row cut replies of different lengths at the same
            // place: -2 puts the two bytes of the line end into a piece of their own, however long
            // the chunk is.
            const int pos = c < 0 ? reply.size() + c : c;
            if (pos > 0 && pos < reply.size() && !at.contains(pos))
                at.append(pos);
        }
        // The loop below needs ascending positions. With a smaller position after a larger one,
        // pos - from would be negative, and mid() would then return everything up to the end,
        // repeating bytes.
        std::sort(at.begin(), at.end());
        QList<QByteArray> pieces;
        int from = 0;
        for (int pos : at) {
            pieces.append(reply.mid(from, pos - from));
            from = pos;
        }
        // The tail after the last cut. With no usable cut, this is the whole reply in one piece.
        pieces.append(reply.mid(from));
        return pieces;
    }

    // A preset with every byte value, line ends, NULs and protocol words in it.
    static QByteArray presetBytes(int size)
    {
        QByteArray out;
        const QByteArray words = "SET A:1\r\nBIN: SIZE:ff OFFSET:0 CID:EXPORTDATA ";
        // Three rounds add 48 bytes: the 46 of words, then two single bytes. For 1300 bytes, 27
        // such groups give 1296, the next words overshoot to 1342, and truncate() takes off the
        // surplus 42. A size of 0 skips the loop and gives an empty preset.
        for (int i = 0; out.size() < size; ++i)
            out += (i % 3 == 0) ? words : QByteArray(1, char(i % 256));
        out.truncate(size);
        return out;
    }

    // Sizes and offsets travel as hexadecimal text without prefix or padding: 512 becomes "200"
    // and 1300 becomes "514".
    static QByteArray hex(int n) { return QByteArray::number(n, 16); }

    // Valid only between initTestCase() and cleanupTestCase(), since it asks the store for its
    // folder.
    QString pathOf(const QString &name) const { return store->dirPath() + QLatin1Char('/') + name; }

private slots:
    void initTestCase()
    {
        // Qt has to know this type by name before a queued signal can carry it.
        qRegisterMetaType<QAbstractSocket::SocketError>();
        // A home of its own: tests running beside this one clear their
        // exported-files folder.
        QVERIFY(m_home.isValid());
        // Set before the store is created, as standard paths on Unix are derived from HOME. Asking
        // for a path earlier could give a folder outside m_home.
        qputenv("HOME", m_home.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        store = new ExportedFileList;
        // The protocol code is given no store by these tests, so the global has to point at the
        // same object the tests inspect.
        g_exportedFile = store;
        QVERIFY(!store->dirPath().isEmpty());
    }
    void cleanupTestCase()
    {
        // Cleared before the delete, so that the global at no time points at a destroyed store.
        g_exportedFile = nullptr;
        delete store;
    }
    // Qt Test calls this before each test function and before each of its data rows. It clears the
    // folder only; the store's last file path stays, which is why some tests reset that
    // themselves.
    void init()
    {
        f_qml_loaded = true;
        QDir dir(store->dirPath());
        // Hidden files are included because the failure checks list the folder with the same
        // filter and expect it to be empty; a leftover from one row would fail the next.
        for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden))
            dir.remove(f);
    }

    // Each row varies the announced size or the places where replies are cut. The preset itself is
    // 1300 bytes long in all rows but the empty one, which makes chunks of 512, 512 and 276 bytes.
    // The size text is inserted as it stands, so a row can announce something that is wrong or no
    // number at all.
    void exportToFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("startSize"); // the SIZE text of the start reply; "" none
        QTest::addColumn<Cuts>("startCuts");
        QTest::addColumn<Cuts>("dataCuts");
        QTest::addColumn<bool>("written");

        const QByteArray s1300 = hex(1300);
        QTest::newRow("every reply in one read") << 1300 << s1300 << Cuts {} << Cuts {} << true;
        // The cuts fall after "OK GET CI" and after "EXPORT/", that is, inside the tag and inside
        // the path, both ahead of the size.
        QTest::newRow("start reply split") << 1300 << s1300 << Cuts { 9, 30 } << Cuts {} << true;
        QTest::newRow("data replies split inside the tag")
            << 1300 << s1300 << Cuts {} << Cuts { 12 } << true;
        // The header of a chunk here is 64 to 66 bytes long, so 30 falls into the header and 70,
        // 200 and 400 into the data. The last reply has 66 + 276 + 2 = 344 bytes; cut() drops the
        // 400 there.
        QTest::newRow("data replies split inside header and data")
            << 1300 << s1300 << Cuts {} << Cuts { 30, 70, 200, 400 } << true;
        QTest::newRow("line end of a chunk in a read of its own")
            << 1300 << s1300 << Cuts {} << Cuts { -2 } << true;
        QTest::newRow("start reply without a size: the buffer grows")
            << 1300 << QByteArray() << Cuts {} << Cuts {} << true;
        QTest::newRow("size that is no number")
            << 1300 << QByteArray("x") << Cuts {} << Cuts {} << false;
        // An export of no bytes counts as a failure, unlike the import of an empty file, which
        // importInChunks() expects to succeed.
        QTest::newRow("empty preset") << 0 << QByteArray("0") << Cuts {} << Cuts {} << false;
        QTest::newRow("negative size") << 1300 << QByteArray("-10") << Cuts {} << Cuts {} << false;
        // Read as hexadecimal this is 16777216 bytes. The row expects the announcement to be
        // refused, although the chunks behind it would be good.
        QTest::newRow("size larger than a preset can be")
            << 1300 << QByteArray("1000000") << Cuts {} << Cuts {} << false;
        // 600 bytes are announced. The first chunk ends at 512 and fits, the second would end at
        // 1024, so the failure has to come from comparing each chunk's end with the size.
        QTest::newRow("chunks past the announced size")
            << 1300 << hex(600) << Cuts {} << Cuts {} << false;
    }
    // Runs one export from start to end while another line is in flight and a read is queued
    // behind it. The test then checks three things: one notice, the file or its absence, and the
    // exact order of lines the unit received.
    void exportToFile()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, startSize);
        QFETCH(Cuts, startCuts);
        QFETCH(Cuts, dataCuts);
        QFETCH(bool, written);

        const QByteArray preset = presetBytes(size);
        // A name of its own per row: the store remembers the last file it wrote.
        const QString name = QStringLiteral("unit_%1.plvpreset")
                                 .arg(QString::fromLatin1(QTest::currentDataTag())
                                          .replace(QLatin1Char(' '), QLatin1Char('_')));
        ProtocolHarness h(QStringLiteral("127.0.0.13"));
        // The position is kept on the unit's side, since the data request names no offset. The
        // responder holds it by reference and moves it on with each chunk: 0, 512, 1024, then
        // 1300, where the end is sent instead.
        int offset = 0;
        h.unit.responder = [&](const QByteArray &line) -> QByteArray {
            QByteArray reply;
            QList<int> cuts;
            if (line == "GET CID:EXPORTSTART EXPORT/PRESET/3:STA") {
                reply = "OK GET CID:EXPORTSTART EXPORT/PRESET/3:STA"
                    + (startSize.isEmpty() ? QByteArray() : " SIZE:" + startSize) + "\r\n";
                cuts = startCuts;
            } else if (line == "GET CID:EXPORTDATA EXPORT/PRESET/3:BIN") {
                if (offset < preset.size()) {
                    // mid() stops at the end of the preset, so the last chunk is shorter. Its size
                    // in the header is therefore taken from the chunk and not from the 512.
                    const QByteArray chunk = preset.mid(offset, 512);
                    reply = "OK GET CID:EXPORTDATA EXPORT/PRESET/3:BIN SIZE:" + hex(chunk.size())
                        + " OFFSET:" + hex(offset) + " BIN:" + chunk + "\r\n";
                    offset += chunk.size();
                    cuts = dataCuts;
                } else {
                    reply = "OK GET CID:EXPORTDATA EXPORT/PRESET/3:END\r\n";
                }
            } else {
                // Lines outside the transfer, such as those of the login, are simply echoed with
                // an OK. A transfer request spelled differently from the two above also lands here
                // and gets no data.
                reply = "OK " + line + "\r\n";
            }
            // The reply goes out here in its pieces, so the responder returns nothing more to
            // send.
            h.unit.sendPieces(cut(reply, cuts));
            return QByteArray();
        };
        QVERIFY(h.login());
        // Login may leave notices behind; the count further down is meant for the export alone.
        h.notices.notices.clear();

        // Queued behind a line in flight, and followed by a read that must
        // wait for the end of the transfer.
        QVERIFY(h.putLineInFlight(QStringLiteral(" DEVICE/NAME")));
        // Taken once the DEVICE/NAME line has gone out, so index before is the first line sent
        // after it. The export must not start until the reply sent below has answered that line.
        const int before = h.unit.lines.size();
        h.proto.export_ready(3, name);
        h.proto.setGetCommand(QStringLiteral(" NETWORK/MAC"));
        h.unit.send("OK GET DEVICE/NAME CID:7777\r\n");

        // The same notice closes a good and a failed export, so it only tells that the transfer is
        // over. Success shows in the file and in lastFilePath().
        const QPair<QString, QString> received { QStringLiteral("KZNOTICE_CB_EXPORT_RECEIVED"),
            name };
        QTRY_VERIFY_WITH_TIMEOUT(h.notices.notices.contains(received), 5000);
        QCOMPARE(h.notices.notices.count(received), 1);
        QCOMPARE(h.proto.transferState, 0);

        QFile file(pathOf(name));
        QCOMPARE(file.exists(), written);
        if (written) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), preset);
            QCOMPARE(store->lastFilePath(), file.fileName());
        } else {
            // Compared with this row's own name because an earlier row may have left its path in
            // the store. The folder listing also catches a partial file under some other name.
            QVERIFY(store->lastFilePath() != file.fileName());
            QCOMPARE(QDir(store->dirPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
        }

        // Nothing but the transfer went out meanwhile; the queue then resumes.
        QVERIFY(h.unit.waitForLines(before + 1));
        QTRY_VERIFY(h.unit.lineTexts().contains("GET NETWORK/MAC CID:8888"));
        // From the start request up to the queued read. The read must be the last entry, and
        // everything ahead of it must belong to the export.
        const QList<QByteArray> sent = h.unit.lineTexts().mid(before);
        QCOMPARE(sent.last(), QByteArray("GET NETWORK/MAC CID:8888"));
        for (const QByteArray &l : sent.mid(0, sent.size() - 1))
            QVERIFY2(l.startsWith("GET CID:EXPORT"), l.constData());
        QCOMPARE(sent.first(), QByteArray("GET CID:EXPORTSTART EXPORT/PRESET/3:STA"));
        // Rounded up, plus one request that is answered by the end: (1300 + 511) / 512 + 1 = 4.
        // Failed rows are left out because they stop at different points.
        if (written)
            QCOMPARE(sent.count("GET CID:EXPORTDATA EXPORT/PRESET/3:BIN"), (size + 511) / 512 + 1);
    }

    // The preset arrives whole, four bytes announced and four received, so the existing file is
    // the only reason for failure. That file must keep its content, and the store must not name it
    // as the last file written.
    void exportToATakenNameIsNoSuccess()
    {
        QFile taken(pathOf(QStringLiteral("taken.plvpreset")));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("older file");
        taken.close();

        ProtocolHarness h(QStringLiteral("127.0.0.13"));
        bool ended = false;
        h.unit.responder = [&](const QByteArray &line) -> QByteArray {
            if (line.startsWith("GET CID:EXPORTSTART"))
                return "OK GET CID:EXPORTSTART SIZE:4\r\n";
            // The first request gets the one chunk, any later one the end. That end carries no
            // line end, so the export has to finish without waiting for more bytes.
            if (line.startsWith("GET CID:EXPORTDATA")) {
                if (ended)
                    return "OK GET CID:EXPORTDATA EXPORT/PRESET/1:END";
                ended = true;
                return "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:4 OFFSET:0 BIN:abcd\r\n";
            }
            return "OK " + line + "\r\n";
        };
        QVERIFY(h.login());
        h.proto.export_ready(1, QStringLiteral("taken.plvpreset"));
        QTRY_VERIFY(h.notices.codes().contains(QStringLiteral("KZNOTICE_CB_EXPORT_RECEIVED")));
        QVERIFY(store->lastFilePath().isEmpty()); // what the preset list reports as a failure
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), QByteArray("older file"));
    }

    // Each row is a single reply with a header that must not be used as it stands. The unit
    // announces no size in this test, so the header has to be refused by its own values.
    void badChunkHeaders_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::newRow("negative offset") << QByteArray(
            "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:4 OFFSET:-8 BIN:abcd\r\n");
        // 7fffffff is 2147483647, the largest 32-bit signed int. Adding the count of 4 would
        // overflow such an int, so a check of offset plus count must not be done in that type.
        QTest::newRow("offset far beyond a preset")
            << QByteArray("OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:4 OFFSET:7fffffff "
                          "BIN:abcd\r\n");
        QTest::newRow("count that is no number") << QByteArray(
            "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:zz OFFSET:0 BIN:abcd\r\n");
        // The offset is fine here, but the count claims 2147483647 bytes where 4 follow. Waiting
        // for the rest would hold the transfer, and the queue behind it, forever.
        QTest::newRow("huge count") << QByteArray(
            "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:7fffffff OFFSET:0 BIN:abcd\r\n");
        QTest::newRow("header line without data marker")
            << QByteArray("OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:4 OFFSET:0\r\n");
    }
    // The unit repeats the bad chunk for as long as it is asked and never sends an end. The
    // closing notice can therefore only come from the refusal.
    void badChunkHeaders()
    {
        QFETCH(QByteArray, chunk);
        ProtocolHarness h(QStringLiteral("127.0.0.13"));
        h.unit.responder = [&](const QByteArray &line) -> QByteArray {
            if (line.startsWith("GET CID:EXPORTSTART")) // no size: the chunks decide
                return "OK GET CID:EXPORTSTART EXPORT/PRESET/1:STA\r\n";
            if (line.startsWith("GET CID:EXPORTDATA"))
                return chunk;
            return "OK " + line + "\r\n";
        };
        QVERIFY(h.login());
        h.proto.export_ready(1, QStringLiteral("bad.plvpreset"));
        h.proto.setGetCommand(QStringLiteral(" NETWORK/MAC"));
        QTRY_VERIFY(h.notices.codes().contains(QStringLiteral("KZNOTICE_CB_EXPORT_RECEIVED")));
        QCOMPARE(h.proto.transferState, 0);
        QVERIFY(!QFile::exists(pathOf(QStringLiteral("bad.plvpreset"))));
        // The four bytes of "abcd" are the most that may have been stored. A larger buffer would
        // mean that memory was sized from the header's offset or count.
        QVERIFY(h.proto.transferBuffer.size() <= 4);
        // The queued read going out shows that the failed export has released the queue.
        QTRY_VERIFY(h.unit.lineTexts().contains("GET NETWORK/MAC CID:7777"));
    }

    // Rows in which the unit breaks off, answers something unexpected or delivers less than it
    // announced. The addRows() helper fills the delivery column itself; the lambda streams the
    // other columns, so its order has to match the addColumn() calls.
    void refusedOrShortExportWritesNoFile_data()
    {
        QTest::addColumn<Delivery>("delivery");
        QTest::addColumn<QByteArray>("startReply");
        QTest::addColumn<QList<QByteArray>>("chunkReplies");
        auto row = [](const char *name, const QByteArray &startReply,
                       const QList<QByteArray> &chunkReplies) {
            ProtocolHarness::addRows(
                name, 1, [&](QTestData &r) { r << startReply << chunkReplies; });
        };
        row("refused at once", "OK GET CID:EXPORTSTART SIZE:514\r\n",
            { "OK GET CID:EXPORTDATA EXPORT/PRESET/1:ERR\r\n" });
        row("refused after a chunk", "OK GET CID:EXPORTSTART SIZE:4\r\n",
            { "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:2 OFFSET:0 BIN:ab\r\n",
                "OK GET CID:EXPORTDATA EXPORT/PRESET/1:ERR2\r\n" });
        row("reply that is neither data nor the end", "OK GET CID:EXPORTSTART SIZE:4\r\n",
            { "OK GET CID:EXPORTDATA EXPORT/PRESET/1:XYZ\r\n" });
        row("reply without the preset path", "OK GET CID:EXPORTSTART SIZE:4\r\n",
            { "OK GET CID:EXPORTDATA\r\n" });
        // The count is satisfied by the wrong bytes: a, b and the two of the line end make four.
        // What follows is "OK GET X" where the chunk's own line end should stand, and that must
        // give the chunk away.
        row("chunk with fewer bytes than its count", "OK GET CID:EXPORTSTART SIZE:4\r\n",
            { "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:4 OFFSET:0 BIN:ab\r\nOK GET X\r\n" });
        // Two of four announced bytes, then a regular end: the end alone does not make an export
        // complete.
        row("ended before every byte came", "OK GET CID:EXPORTSTART SIZE:4\r\n",
            { "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:2 OFFSET:0 BIN:ab\r\n",
                "OK GET CID:EXPORTDATA EXPORT/PRESET/1:END\r\n" });
        // A chunk's header is held to the limit of a line, however it arrives.
        row("chunk header longer than a line may be", "OK GET CID:EXPORTSTART SIZE:4\r\n",
            { "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:4 OFFSET:0"
                    + QByteArray(MixerProtocol::kMaxPartialLine, ' ') + "BIN:abcd\r\n",
                "OK GET CID:EXPORTDATA EXPORT/PRESET/1:END\r\n" });
    }
    void refusedOrShortExportWritesNoFile()
    {
        QFETCH(Delivery, delivery);
        QFETCH(QByteArray, startReply);
        QFETCH(QList<QByteArray>, chunkReplies);
        ProtocolHarness h(QStringLiteral("127.0.0.13"));
        int chunk = 0;
        h.unit.responder = [&](const QByteArray &line) -> QByteArray {
            if (line.startsWith("GET CID:EXPORTSTART"))
                return startReply;
            // Replies are handed out in order; once the list is used up the last one repeats, so
            // an additional request still gets an answer.
            if (line.startsWith("GET CID:EXPORTDATA"))
                return chunkReplies.value(chunk++, chunkReplies.last());
            return "OK " + line + "\r\n";
        };
        QVERIFY(h.login());
        // Set after the login, so that the chosen way of delivery affects the transfer only.
        h.setDelivery(delivery);
        h.proto.export_ready(1, QStringLiteral("refused.plvpreset"));
        h.proto.setGetCommand(QStringLiteral(" NETWORK/MAC"));
        QVERIFY(h.waitFor([&] {
            return h.notices.codes().contains(QStringLiteral("KZNOTICE_CB_EXPORT_RECEIVED"));
        }));
        QCOMPARE(h.proto.transferState, 0);
        QVERIFY(!QFile::exists(pathOf(QStringLiteral("refused.plvpreset"))));
        QVERIFY(store->lastFilePath().isEmpty());
        QTRY_VERIFY(h.unit.lineTexts().contains("GET NETWORK/MAC CID:7777"));
    }

    // Which sets of chunks make a preset: every byte from 0 to the end
    // exactly once, the end being the announced size or, without one, the
    // end of the furthest chunk. Anything else fails with the export's
    // message and leaves no file.
    void exportCoverage_data()
    {
        QTest::addColumn<Delivery>("delivery");
        QTest::addColumn<QByteArray>("size"); // SIZE text of the start reply; "" none
        QTest::addColumn<Spans>("chunks");
        QTest::addColumn<bool>("written");
        using C = Spans;
        auto row = [](const char *name, const QByteArray &size, const Spans &chunks, bool written) {
            ProtocolHarness::addRows(
                name, 1, [&](QTestData &r) { r << size << chunks << written; });
        };
        // A size of hex(10) is sent as "a". The chunks cover bytes 0 to 3 and 4 to 9, which is
        // each of the ten bytes once.
        row("in order", hex(10), C { { 0, 4 }, { 4, 6 } }, true);
        row("out of order", hex(10), C { { 4, 6 }, { 0, 4 } }, true);
        row("repeated chunk", hex(10), C { { 0, 4 }, { 0, 4 }, { 4, 6 } }, false);
        // The counts add up to the announced 8, yet bytes 4 to 7 never came. Adding up received
        // bytes is therefore not enough; the covered positions have to be tracked.
        row("repeated chunk that stands for a missing one", hex(8), C { { 0, 4 }, { 0, 4 } },
            false);
        row("overlapping chunks", hex(10), C { { 0, 6 }, { 4, 6 } }, false);
        // Bytes 4 to 9 come first, then 2 to 4, so only byte 4 is hit twice. Comparing a chunk's
        // start with the end of the one before it would not be a sufficient test once chunks may
        // arrive out of order.
        row("overlap into an earlier chunk", hex(10), C { { 4, 6 }, { 2, 3 } }, false);
        // Bytes 4 and 5 are missing although the last chunk ends exactly at the announced 10.
        row("gap", hex(10), C { { 0, 4 }, { 6, 4 } }, false);
        row("offset past the size", hex(10), C { { 0, 10 }, { 12, 2 } }, false);
        row("chunk reaching past the size", hex(10), C { { 0, 4 }, { 4, 8 } }, false);
        row("no bytes announced", hex(0), C {}, false);
        row("no bytes sent", hex(10), C {}, false);
        row("no size, no bytes", QByteArray(), C {}, false);
        row("no size, contiguous chunks", QByteArray(), C { { 0, 4 }, { 4, 6 } }, true);
        row("no size, a gap", QByteArray(), C { { 0, 4 }, { 6, 4 } }, false);
        // Without a size the end is taken from the furthest chunk, here 10, but the start is
        // always 0, so bytes 0 to 3 are missing.
        row("no size, a gap at the start", QByteArray(), C { { 4, 6 } }, false);
        // The size is an item like any other: one after it does not hide it,
        // and a size that cannot be read is an error, never "no size".
        row("size before another item", "a CID:42", C { { 0, 4 }, { 4, 6 } }, true);
        // B300 is 45824 in hexadecimal, in capitals this time. Ten bytes arrive, so the export is
        // short; were the size overlooked, the two chunks would pass as a complete preset.
        row("size before another item, preset short", "B300 CID:42", C { { 0, 4 }, { 4, 6 } },
            false);
        row("size that is no number", "zz", C { { 0, 4 }, { 4, 6 } }, false);
        // Produces "SIZE:" followed directly by a blank. The size text is not empty, so the item
        // is sent, and it must be treated as unreadable and not as absent.
        row("size item without a number", " CID:42", C { { 0, 4 }, { 4, 6 } }, false);
    }
    void exportCoverage()
    {
        QFETCH(Delivery, delivery);
        QFETCH(QByteArray, size);
        QFETCH(Spans, chunks);
        QFETCH(bool, written);
        // Longer than the ten bytes a good row delivers, so that chunks beyond the size, such as
        // offset 12 with 2 bytes, still carry as many bytes as their header says and fail for
        // their position alone.
        const QByteArray preset = "0123456789ABCDEF";
        const QString name = QStringLiteral("cover.plvpreset");
        ProtocolHarness h(QStringLiteral("127.0.0.13"));
        int next = 0;
        h.unit.responder = [&](const QByteArray &line) -> QByteArray {
            if (line.startsWith("GET CID:EXPORTSTART"))
                return "OK GET CID:EXPORTSTART EXPORT/PRESET/1:STA"
                    + (size.isEmpty() ? QByteArray() : " SIZE:" + size) + "\r\n";
            if (line.startsWith("GET CID:EXPORTDATA")) {
                // After the row's chunks the unit declares the end, whether or not they covered
                // the preset; judging that is left to the protocol.
                if (next >= chunks.size())
                    return "OK GET CID:EXPORTDATA EXPORT/PRESET/1:END\r\n";
                const QPair<int, int> c = chunks.at(next++);
                return "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:" + hex(c.second)
                    + " OFFSET:" + hex(c.first) + " BIN:" + preset.mid(c.first, c.second) + "\r\n";
            }
            return "OK " + line + "\r\n";
        };
        QVERIFY(h.login());
        h.notices.notices.clear();
        h.setDelivery(delivery);
        store->clearLastFilePath(); // as the preset list does before each export
        h.proto.export_ready(1, name);
        h.proto.setGetCommand(QStringLiteral(" NETWORK/MAC")); // resumes after the export
        QVERIFY(h.waitFor([&] {
            return h.notices.codes().contains(QStringLiteral("KZNOTICE_CB_EXPORT_RECEIVED"));
        }));
        // Compares the whole list, so a second notice for the same export, or a different one for
        // a failure, is caught too.
        QCOMPARE(h.notices.codes(), QStringList { "KZNOTICE_CB_EXPORT_RECEIVED" });
        QCOMPARE(h.proto.transferState, 0);
        QFile file(pathOf(name));
        QCOMPARE(file.exists(), written);
        if (written) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), preset.left(10));
        } else {
            QVERIFY(store->lastFilePath().isEmpty());
            QCOMPARE(QDir(store->dirPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
        QTRY_VERIFY(h.unit.lineTexts().contains("GET NETWORK/MAC CID:7777"));
        // A refused export stops asking for chunks at the first bad one.
        if (!written)
            QVERIFY(h.unit.lineTexts().count("GET CID:EXPORTDATA EXPORT/PRESET/1:BIN")
                <= chunks.size() + 1);
    }

    // The end of an export may come without its line end, and the unit's
    // next line may follow it at once; either way the preset is whole and
    // what follows the ":END" is the next line. The end is read as a line,
    // by the same rules. A sentinel line closes every stream.
    void endOfExportWithoutLineEnd_data()
    {
        QTest::addColumn<Delivery>("delivery");
        QTest::addColumn<QList<QByteArray>>("endReads");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("meters");
        // Deliberately without a line end; the rows add one, or other text, behind it.
        const QByteArray end = "OK GET CID:EXPORTDATA EXPORT/PRESET/1:END";
        const QStringList none;
        auto row = [](const char *name, const QList<QByteArray> &reads, bool stored,
                       const QStringList &items, const QStringList &meters) {
            ProtocolHarness::addRows(
                name, reads.size(), [&](QTestData &r) { r << reads << stored << items << meters; });
        };
        row("alone", { end }, true, none, none);
        row("with its line end", { end + "\r\n" }, true, none, none);
        // The first read ends in ":E" and the second brings "ND". The unfinished marker must
        // neither end the transfer nor be discarded.
        row("cut inside the marker", { end.left(end.size() - 2), end.right(2) }, true, none, none);
        row("next line glued to it", { end + "NOTIFY MIX/1/MUTE:ON\r\n" }, true,
            { "MIX/1/MUTE:ON" }, none);
        row("next line glued, cut inside it", { end + "NOTIFY MIX/1/MU", "TE:ON\r\n" }, true,
            { "MIX/1/MUTE:ON" }, none);
        row("next line after a blank", { end + " NOTIFY MIX/1/MUTE:ON\r\n" }, true,
            { "MIX/1/MUTE:ON" }, none);
        row("meter report glued to it", { end + "METER ANLGOUT/1:0\r\n" }, true, none,
            { "ANLGOUT/1:0", "" });
        row("meter report after a blank", { end + " METER ANLGOUT/1:0\r\n" }, true, none,
            { "ANLGOUT/1:0", "" });
        // A chunk behind the end comes after the export: a reply like any other.
        row("chunk glued to it",
            { end + "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:2 OFFSET:0 BIN:xy\r\n" }, true,
            { "CID:EXPORTDATA", "EXPORT/PRESET/1:BIN", "SIZE:2", "OFFSET:0", "BIN:XY" }, none);
        // The first end closes the export, so the second arrives outside a transfer and is split
        // into items like an ordinary reply, without a second notice.
        row("a second end glued to it", { end + end }, true,
            { "CID:EXPORTDATA", "EXPORT/PRESET/1:END" }, none);
        // Text after a NUL is no part of a line: this is no end.
        row("end behind a NUL", { QByteArray("OK GET\0 ", 8) + end.mid(7) + "\r\n" }, false, none,
            none);
    }
    // The responder delivers the only chunk and then stays silent on the next request, so that the
    // test itself can deliver the end in the reads and manner of the row. Items, meters and
    // notices are compared as whole lists, which shows both what was lost and what was handled
    // twice.
    void endOfExportWithoutLineEnd()
    {
        QFETCH(Delivery, delivery);
        QFETCH(QList<QByteArray>, endReads);
        QFETCH(bool, stored);
        QFETCH(QStringList, items);
        QFETCH(QStringList, meters);
        ProtocolHarness h(QStringLiteral("127.0.0.13"));
        bool sent = false;
        bool endAsked = false;
        h.unit.responder = [&](const QByteArray &line) -> QByteArray {
            if (line.startsWith("GET CID:EXPORTSTART"))
                return "OK GET CID:EXPORTSTART SIZE:4\r\n";
            if (line.startsWith("GET CID:EXPORTDATA")) {
                if (!sent) {
                    sent = true;
                    return "OK GET CID:EXPORTDATA EXPORT/PRESET/1:BIN SIZE:4 OFFSET:0 BIN:abcd\r\n";
                }
                // Signals that the chunk has been taken in and the protocol now waits. Delivering
                // the end before this point would test a different state.
                endAsked = true;
                return QByteArray();
            }
            return "OK " + line + "\r\n";
        };
        QVERIFY(h.login());
        h.items.clear();
        h.notices.notices.clear();
        store->clearLastFilePath();
        h.proto.export_ready(1, QStringLiteral("glued.plvpreset"));
        QTRY_VERIFY(endAsked);
        QVERIFY(h.deliver(endReads, delivery));
        // The end needs nothing after it.
        QTRY_COMPARE_WITH_TIMEOUT(h.proto.transferState, stored ? 0 : 2, 2000);
        // Bytes are handled in order, so once this sentinel has arrived as an item, whatever came
        // before it has been dealt with and the exact comparisons below cannot run too early. The
        // leading line end closes a line the row left open.
        QVERIFY(h.deliver({ "\r\nNOTIFY END/OF:STREAM\r\n" }, delivery));
        QTRY_VERIFY(h.items.contains(QLatin1String("END/OF:STREAM")));

        QFile file(pathOf(QStringLiteral("glued.plvpreset")));
        QCOMPARE(file.exists(), stored);
        if (stored) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("abcd"));
        }
        QCOMPARE(h.notices.codes(),
            stored ? QStringList { "KZNOTICE_CB_EXPORT_RECEIVED" } : QStringList());
        QCOMPARE(h.items, items + QStringList { "END/OF:STREAM" });
        QCOMPARE(h.meters, meters);
        // Checked again after the sentinel: a line that is no end must leave the export waiting in
        // state 2, even when further traffic has passed.
        QCOMPARE(h.proto.transferState, stored ? 0 : 2);
        // No byte may be left unread; a remainder would be put in front of the next line.
        QVERIFY(h.proto.incoming.isEmpty());
    }

    // The chunk sizes follow from cutting at 512: 1300 = 512 + 512 + 276 and 700 = 512 + 188. An
    // empty file has no chunks, so the end follows the start directly. A refusal comes only with
    // the reply to the end, after the data has been sent.
    void importInChunks_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("endReply");
        QTest::addColumn<QList<int>>("chunkSizes");
        QTest::newRow("1300 bytes")
            << 1300 << QByteArray("OK SET CID:IMPORTEND IMPORT/PRESET/5:END")
            << QList<int> { 512, 512, 276 };
        QTest::newRow("1200 bytes")
            << 1200 << QByteArray("OK SET CID:IMPORTEND IMPORT/PRESET/5:END")
            << QList<int> { 512, 512, 176 };
        QTest::newRow("empty file")
            << 0 << QByteArray("OK SET CID:IMPORTEND IMPORT/PRESET/5:END") << QList<int> {};
        QTest::newRow("refused by the unit")
            << 700 << QByteArray("OK SET CID:IMPORTEND IMPORT/PRESET/5:ERR1")
            << QList<int> { 512, 188 };
    }
    void importInChunks()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, endReply);
        QFETCH(QList<int>, chunkSizes);

        QByteArray file;
        // The alphabet does not divide 512 evenly, so chunks start with different letters: the
        // second one begins with 's', as 512 % 26 is 18. A chunk taken from the wrong offset would
        // show.
        for (int i = 0; i < size; ++i)
            file += char('a' + i % 26);

        ProtocolHarness h(QStringLiteral("127.0.0.13"));
        bool noticeSent = false;
        h.unit.responder = [&](const QByteArray &line) -> QByteArray {
            if (line.startsWith("SET IMPORT/PRESET/5:STA"))
                return "OK SET IMPORT/PRESET/5:STA CID:IMPORTSTART\r\n";
            // The first data reply follows a notice that has both tags inside a quoted name. If
            // that were taken for a reply, the import would send its next chunk or its end too
            // early, and the line comparison below would fail.
            if (line.startsWith("SET CID:IMPORTDATA")) {
                QByteArray reply;
                if (!noticeSent) // a quoted tag is a name like any other
                    reply = "NOTIFY PRESET/5/NAME:\"x CID:IMPORTDATA CID:IMPORTEND\"\r\n";
                noticeSent = true;
                return reply + "OK SET CID:IMPORTDATA\r\n";
            }
            if (line.startsWith("SET CID:IMPORTEND"))
                return endReply + "\r\n";
            return "OK " + line + "\r\n";
        };
        QVERIFY(h.login());
        h.notices.notices.clear();
        QVERIFY(h.putLineInFlight(QStringLiteral(" DEVICE/NAME")));
        const int before = h.unit.lines.size();
        // Content and name have to be in place before import_ready(), which receives nothing but
        // the slot number.
        h.proto.transferBuffer = file;
        h.proto.importName = QStringLiteral("unit_song.plvpreset");
        h.proto.import_ready(5);
        h.proto.setSetCommand(QStringLiteral(" LED/BRIGHT:2")); // waits for the import
        h.unit.send("OK GET DEVICE/NAME CID:7777\r\n");

        const bool ok = endReply.endsWith(":END");
        QTRY_VERIFY(h.unit.lineTexts().contains("SET LED/BRIGHT:2 CID:8888"));
        // Leaves time for surplus lines to arrive, since the comparison below covers everything
        // sent after the line in flight.
        QTest::qWait(30);

        QList<QByteArray> expected { "SET IMPORT/PRESET/5:STA SIZE:" + hex(size)
            + " CID:IMPORTSTART " };
        int offset = 0;
        // For 1300 bytes this expects offsets 0, 200 and 400 with sizes 200, 200 and 114, in
        // hexadecimal as on the wire.
        for (int n : chunkSizes) {
            expected.append("SET CID:IMPORTDATA IMPORT/PRESET/5:BIN SIZE:" + hex(n)
                + " OFFSET:" + hex(offset) + " BIN:" + file.mid(offset, n));
            offset += n;
        }
        expected.append("SET CID:IMPORTEND IMPORT/PRESET/5:END");
        expected.append("SET LED/BRIGHT:2 CID:8888");
        QCOMPARE(h.unit.lineTexts().mid(before), expected);
        QCOMPARE(h.proto.transferState, 0);

        using N = QPair<QString, QString>;
        // Success gives one notice with slot and file name. A refusal gives two, in this order:
        // the message, then the one that ends the busy display; the finished notice must be
        // absent.
        if (ok) {
            QCOMPARE(h.notices.notices,
                (QList<N> { { "KZNOTICE_CB_IMPORT_FINISHED", "NO:5:NAME:unit_song.plvpreset" } }));
        } else {
            QCOMPARE(h.notices.notices,
                (QList<N> { { "KZNOTICE_CB_UIMESSAGE", "IMPORT ERROR" },
                    { "KZNOTICE_CB_UIHIDEBUSY", "IMPORT" } }));
        }
    }

    // A preset of every byte value goes from a unit into a file and back
    // unchanged, through a real connection.
    void roundTripThroughATcpPeer()
    {
        const QByteArray preset = presetBytes(2100);
        QByteArray imported;
        ProtocolHarness h(QStringLiteral("127.0.0.13"));
        int offset = 0;
        h.unit.responder = [&](const QByteArray &line) -> QByteArray {
            if (line.startsWith("GET CID:EXPORTSTART"))
                return "OK GET CID:EXPORTSTART EXPORT/PRESET/4:STA SIZE:" + hex(preset.size())
                    + "\r\n";
            if (line.startsWith("GET CID:EXPORTDATA")) {
                if (offset >= preset.size())
                    return "OK GET CID:EXPORTDATA EXPORT/PRESET/4:END";
                // Chunks of 700 bytes, so 2100 bytes take three. The export must accept the size
                // the unit chooses and not count on the 512 that the import uses itself.
                const QByteArray chunk = preset.mid(offset, 700);
                const QByteArray reply = "OK GET CID:EXPORTDATA EXPORT/PRESET/4:BIN SIZE:"
                    + hex(chunk.size()) + " OFFSET:" + hex(offset) + " BIN:" + chunk + "\r\n";
                offset += chunk.size();
                // Both cuts lie behind the header and so inside the data, which has line ends of
                // its own. This reply is sent here, hence the empty return value.
                h.unit.sendPieces(cut(reply, Cuts { 100, 400 }));
                return QByteArray();
            }
            if (line.startsWith("SET IMPORT/PRESET/"))
                return "OK SET CID:IMPORTSTART\r\n";
            if (line.startsWith("SET CID:IMPORTDATA")) {
                // The first " BIN:" is the marker of the header, as the BIN in the path has no
                // blank before it; later ones would belong to the data. The marker's five
                // characters are skipped.
                imported += line.mid(line.indexOf(" BIN:") + 5);
                return "OK SET CID:IMPORTDATA\r\n";
            }
            if (line.startsWith("SET CID:IMPORTEND"))
                return "OK SET CID:IMPORTEND\r\n";
            return "OK " + line + "\r\n";
        };
        QVERIFY(h.login());
        h.proto.export_ready(4, QStringLiteral("roundtrip.plvpreset"));
        QTRY_VERIFY(h.notices.codes().contains(QStringLiteral("KZNOTICE_CB_EXPORT_RECEIVED")));

        // As the hub does it: load the file into the store's buffer, hand it over.
        store->updateFileList();
        QVERIFY(store->importFile(QStringLiteral("roundtrip.plvpreset")));
        h.proto.transferBuffer = store->fileBuffer;
        h.proto.importName = QStringLiteral("roundtrip.plvpreset");
        h.proto.import_ready(6);
        QTRY_VERIFY(h.notices.codes().contains(QStringLiteral("KZNOTICE_CB_IMPORT_FINISHED")));
        // The sizes are compared first because a mismatch is then reported with both numbers.
        QCOMPARE(imported.size(), preset.size());
        QVERIFY(imported == preset);
    }

    // Export a preset of a demo unit and import the bytes into another slot:
    // the slot then holds the same lines.
    void roundTripThroughADemoUnit()
    {
        // The protocol object keeps pointers to the three objects declared before it. Being
        // declared last it is destroyed first, while they still exist; keep this order.
        VTcp2 unit;
        ManualClock clock;
        NoticeRecorder notices;
        MixerProtocol proto;
        proto.setClock(&clock);
        proto.callback = &notices;
        proto.tcpSocket.transport.engine = &unit;
        proto.connectToServer(QStringLiteral("127.0.0.4:54726"), QString(), false);
        // Simulated time moves only through this helper, by 100 ms a tick; 20 ticks are two
        // seconds.
        auto runTicks = [&clock](int n) {
            for (int i = 0; i < n; ++i)
                clock.advance(100);
        };
        runTicks(20); // login and identity reads
        QVERIFY(!proto.awaitingReply);

        // The arrays count from 0 while the protocol counts presets from 1: index 1 is what
        // export_ready(2) fetches, and index 8 is what import_ready(9) fills.
        unit.presetLines[1] = QStringList { QStringLiteral("ANLGIN/1/GAIN:12"),
            QStringLiteral("ANLGIN/1/NAME:\"Vocal mic\""), QStringLiteral("LED/BRIGHT:3") };
        unit.presetNames[1] = QStringLiteral("Song");
        unit.presetCleared[1] = false;

        proto.export_ready(2, QStringLiteral("demo_Song.plvcmd"));
        runTicks(20);
        // The notices are not cleared after the login, so this also requires the login to have
        // raised none.
        QCOMPARE(notices.codes(), QStringList { "KZNOTICE_CB_EXPORT_RECEIVED" });
        QFile file(pathOf(QStringLiteral("demo_Song.plvcmd")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // In the file each stored line has "SET " in front and a line end behind it.
        QCOMPARE(bytes,
            QByteArray("SET ANLGIN/1/GAIN:12\r\nSET ANLGIN/1/NAME:\"Vocal mic\"\r\n"
                       "SET LED/BRIGHT:3\r\n"));

        proto.transferBuffer = bytes;
        proto.importName = QStringLiteral("demo_Song.plvcmd");
        proto.import_ready(9);
        runTicks(20);
        QCOMPARE(notices.notices.last(),
            qMakePair(QStringLiteral("KZNOTICE_CB_IMPORT_FINISHED"),
                QStringLiteral("NO:9:NAME:demo_Song.plvcmd")));
        // The import has to strip the prefix and line ends again, otherwise the lines in the new
        // slot would differ from the source.
        QCOMPARE(unit.presetLines[8], unit.presetLines[1]);
        QCOMPARE(proto.transferState, 0);
    }
};

// Runs with an event loop, which the sockets and timers need, but without a GUI. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstPresetTransfer)
#include "tst_presettransfer.moc"
