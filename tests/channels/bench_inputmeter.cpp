#include "channels/inputzr4k.h"

#include <QtTest>

// One full meter report of four analog, four Dante and four AES inputs, as
// the hub delivers it: every item to its parser, then the data signals once
// for the report.
class BenchInputMeter : public QObject {
    Q_OBJECT
private slots:
    void fullReport();
};

void BenchInputMeter::fullReport()
{
    QStringList analog, dante, aes;
    for (int n = 1; n <= 4; ++n) {
        analog << QStringLiteral("%1/METER/PRE:6A3D70A3").arg(n)
               << QStringLiteral("%1/METER/POST:40000000").arg(n)
               << QStringLiteral("%1/METER/SEND:1FFFFFFF").arg(n)
               << QStringLiteral("%1/COMP/METER:7FFF0000").arg(n);
        dante << QStringLiteral("%1/METER:0CCCCCCC").arg(n);
        aes << QStringLiteral("%1/METER:00A3D70A").arg(n);
    }

    InputZR4K model;
    int signalsSeen = 0;
    // A listener per data signal, as the meter bindings of the screens are.
    for (auto signal :
        { &InputZR4K::anlginPreMeterDataChanged, &InputZR4K::anlginPostMeterDataChanged,
            &InputZR4K::anlginCompGrMeterDataChanged, &InputZR4K::anlginSendMeterDataChanged,
            &InputZR4K::danteinMeterDataChanged, &InputZR4K::aesinMeterDataChanged })
        connect(&model, signal, this, [&signalsSeen] { ++signalsSeen; });

    QBENCHMARK
    {
        for (const QString &item : analog)
            model.receivedMeterAnlgin(item);
        for (const QString &item : dante)
            model.receivedMeterDantein(item);
        for (const QString &item : aes)
            model.receivedMeterAesin(item);
        model.raiseAnlginMeterSignals();
        model.raiseDanteinMeterSignals();
        model.raiseAesinMeterSignals();
    }
    QVERIFY(signalsSeen > 0);
    QVERIFY(
        qAbs(model.anlgin[1].postMeterData - 20.0 * std::log10(0x40000000 / 2147483647.0)) < 1e-9);
}

QTEST_GUILESS_MAIN(BenchInputMeter)
#include "bench_inputmeter.moc"
