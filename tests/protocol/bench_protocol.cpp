/*
 * Times how long MixerProtocol takes to turn one stored reply line into signals. The connection to
 * the demo unit is made once, before the tests, and both tests share it. Each test builds its line
 * and hands it to run, which checks the number of deliveries and then repeats the same store and
 * read in the benchmark loop.
 */
#include "demo/vtcp2.h"
#include "protocol/mixerprotocol.h"
#include "support/manualclock.h"

#include <QLoggingCategory>
#include <QtTest>

// Cost of the receive path per reply line: framing, decoding, item
// splitting and dispatch to the hub's slots, as one read each.
class BenchProtocol : public QObject {
    Q_OBJECT
private:
    VTcp2 unit;
    ManualClock clock;
    MixerProtocol proto;
    int delivered = 0;

    void run(const QByteArray &line, int expectedItems)
    {
        delivered = 0;
        proto.tcpSocket.transport.qvEngine_StoreReturnData(line);
        QMetaObject::invokeMethod(&proto, "getData");
        // Checked before the loop, because delivered is not reset inside it and grows with each
        // pass.
        QCOMPARE(delivered, expectedItems);
        QBENCHMARK
        {
            proto.tcpSocket.transport.qvEngine_StoreReturnData(line);
            QMetaObject::invokeMethod(&proto, "getData");
        }
    }

private slots:
    void initTestCase()
    {
        // Measure the work, not the console.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        proto.setClock(&clock);
        proto.tcpSocket.transport.engine = &unit;
        proto.connectToServer(QStringLiteral("127.0.0.1:54726"), QString(), false);
        // Let the demo unit's prompt and login answer pass first.
        QMetaObject::invokeMethod(&proto, "getData");
        QMetaObject::invokeMethod(&proto, "getData");
        QVERIFY(!proto.awaitingReply);
        connect(&proto, &MixerProtocol::readyRead, this, [this](QString) { ++delivered; });
        connect(&proto, &MixerProtocol::readyReadMeter, this, [this](QString) { ++delivered; });
    }

    void meterLineOf40Items()
    {
        QByteArray line = "METER";
        // Index 5 gives ANLGOUT/2/METER/5:7FFF3ed, as 5 % 4 + 1 is 2 and 1005 is 3ed in hex.
        for (int i = 0; i < 40; ++i)
            line += QByteArray(" ANLGOUT/") + QByteArray::number(i % 4 + 1) + "/METER/"
                + QByteArray::number(i) + ":7FFF" + QByteArray::number(1000 + i, 16);
        run(line + "\r\n", 41);
    }

    void okGetLineOf30Items()
    {
        QByteArray line = "OK GET";
        for (int i = 0; i < 30; ++i)
            line += QByteArray(" ANLGIN/") + QByteArray::number(i % 4 + 1) + "/EQ/BAND/"
                + QByteArray::number(i) + "/GAIN:-" + QByteArray::number(i) + ".5";
        line += " ANLGIN/1/NAME:\"Vocal mic\"";
        // 30 gains, the name and the CID make 32 deliveries; a split at the blank inside the
        // quoted name would make 33.
        run(line + " CID:1234\r\n", 32);
    }
};

QTEST_GUILESS_MAIN(BenchProtocol)
#include "bench_protocol.moc"
