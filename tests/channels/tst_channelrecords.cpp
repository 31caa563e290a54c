/*
 * Builds each kind of input, bus and output record and checks it exactly as its constructor leaves
 * it, then checks the ordered item paths it returns from getInitializeStrings. Every test makes
 * its own records and feeds them nothing, so no state passes between tests and their order does
 * not matter. Read lists are compared whole, so a moved, renamed or added item fails just as a
 * missing one does. The bus tests also cover how the three source counts given to the constructor
 * shape both the send arrays and the list.
 */
#include "channels/inputaes.h"
#include "channels/inputanalog.h"
#include "channels/inputdante.h"
#include "channels/inputusb.h"
#include "channels/mix.h"
#include "channels/outputaes.h"
#include "channels/outputanalog.h"
#include "channels/outputdante.h"

#include <QtTest>

#include <memory>

// Defaults of the channel records as they stand before the unit's first
// report, and the read lists they give for the login.
class TestChannelRecords : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds tests through the private slots, so a check that is not declared here is never
    // run.
    void inputDefaults();
    void inputReadList();
    void busDefaults();
    void busReadList();
    void outputDefaults();
    void outputReadList();
};

void TestChannelRecords::inputDefaults()
{
    const InputAnalog a;
    QCOMPARE(a.name, QStringLiteral("Input"));
    // Pad is the one switch of this record that starts on, which is why it is checked apart from
    // the others.
    QVERIFY(a.pad);
    QVERIFY(!a.sel && !a.gain && !a.phantom && !a.phase && !a.alc && !a.mute);
    QVERIFY(!a.preMeter && !a.postMeter && !a.sendMeter);
    QCOMPARE(a.trim, QStringLiteral("0.0"));
    QCOMPARE(a.fader, QStringLiteral("0.0"));
    QCOMPARE(a.preMeterData, -99.9);
    QCOMPARE(a.postMeterData, -99.9);
    QCOMPARE(a.sendMeterData, -99.9);

    QVERIFY(!a.comp.enable && !a.comp.grMeter);
    QCOMPARE(a.comp.threshold, 0);
    // Ratio, gain, attack and release are texts while the threshold is a number, so a default of
    // "1.0" instead of "1" would fail here.
    QCOMPARE(a.comp.ratio, QStringLiteral("1"));
    QCOMPARE(a.comp.gain, QStringLiteral("0"));
    QCOMPARE(a.comp.attack, QStringLiteral("2"));
    QCOMPARE(a.comp.release, QStringLiteral("10"));
    // QCOMPARE allows doubles a relative tolerance, which shrinks to nothing at zero, so only an
    // exact 0.0 passes.
    QCOMPARE(a.comp.grMeterData, 0.0);

    QVERIFY(!a.eq.enable && !a.eq.lowcut);
    // Gathering the bands into one list, from low to high, lets a single compare show which band
    // differs.
    QCOMPARE(QStringList({ a.eq.lowGain, a.eq.lowMidGain, a.eq.highMidGain, a.eq.highGain }),
        QStringList({ "0", "0", "0", "0" }));
    QCOMPARE(QStringList({ a.eq.lowFreq, a.eq.lowMidFreq, a.eq.highMidFreq, a.eq.highFreq }),
        QStringList({ "80", "300", "1200", "5000" }));
    QCOMPARE(a.eq.lowMidQ, 2);
    QCOMPARE(a.eq.highMidQ, 2);

    const InputDante d;
    // isNull is stricter than isEmpty: a name set to "" would fail. It tells a name that was never
    // assigned from the analog record's "Input".
    QVERIFY(d.name.isNull());
    QVERIFY(!d.meter);
    QCOMPARE(d.meterData, -99.9);

    const InputAes e;
    QVERIFY(e.name.isNull());
    QVERIFY(e.fader.isNull());
    QVERIFY(!e.mute && !e.meter);
    QCOMPARE(e.meterData, -99.9);

    const InputUsb u;
    QVERIFY(!u.postMeter && !u.sendMeter);
    QCOMPARE(u.postMeterData, -99.9);
    QCOMPARE(u.sendMeterData, -99.9);
}

void TestChannelRecords::inputReadList()
{
    // Twelve channel items come first, then seven for COMP and twelve for EQ, which makes the 31
    // checked below.
    const QStringList expected { "MUTE", "FADER", "METER/PRE", "METER/POST", "NAME", "SEL", "PAD",
        "PHANT", "GAIN", "TRIM", "PHASE", "ALC", "COMP/ENABLE", "COMP/THRE", "COMP/RATIO",
        "COMP/GAIN", "COMP/ATK", "COMP/REL", "COMP/METER", "EQ/ENABLE", "EQ/LO/GAIN", "EQ/LO/FREQ",
        "EQ/LOWCUT", "EQ/1/GAIN", "EQ/1/FREQ", "EQ/1/Q", "EQ/2/GAIN", "EQ/2/FREQ", "EQ/2/Q",
        "EQ/HI/GAIN", "EQ/HI/FREQ" };
    // Called through the base, as the input model does.
    std::unique_ptr<Input> analog = std::make_unique<InputAnalog>();
    QCOMPARE(analog->getInitializeStrings().size(), 31);
    QCOMPARE(analog->getInitializeStrings(), expected);
    QCOMPARE(analog->getInitializeStrings(), expected); // block lists are reused, not consumed

    std::unique_ptr<Input> usb = std::make_unique<InputUsb>();
    // The single item shows that this record does not inherit the long analog list through the
    // base.
    QCOMPARE(usb->getInitializeStrings(), QStringList { "METER/POST" });
}

void TestChannelRecords::busDefaults()
{
    // The arguments are pairs of source word and send count. A count of 0 still takes up its slot,
    // so DANTEIN stays at position 2.
    const Mix bus("ANLGIN", 4, "USBIN", 0, "DANTEIN", 4);
    QVERIFY(!bus.mute && !bus.meter);
    QCOMPARE(bus.fader, QStringLiteral("0.0"));
    QCOMPARE(bus.meterData, -99.9);
    QVERIFY(bus.name.isNull());

    QCOMPARE(bus.sendLevelCount[0], 4);
    QCOMPARE(bus.sendLevelCount[1], 0);
    QCOMPARE(bus.sendLevelCount[2], 4);
    const char *sources[3] = { "ANLGIN", "USBIN", "DANTEIN" };
    for (int s = 0; s < 3; ++s) {
        // The count and the array are stored separately and must agree, because the loop below
        // takes its bound from one and indexes the other. A failed QCOMPARE leaves the test, so a
        // mismatch never gets as far as the indexing.
        QCOMPARE(int(bus.sendLevel[s].size()), bus.sendLevelCount[s]);
        for (int i = 0; i < bus.sendLevelCount[s]; ++i) {
            const SendLevel &send = bus.sendLevel[s][size_t(i)];
            QVERIFY(!send.mute);
            QCOMPARE(send.fader, QStringLiteral("0.0"));
            QCOMPARE(send.source, QString::fromLatin1(sources[s]));
            // The stored index counts from 0, while the paths in the read list count from 1: index
            // 0 belongs to ANLGIN/1.
            QCOMPARE(send.index, i);
        }
    }

    QVERIFY(!bus.ducking.enable);
    QCOMPARE(QStringList({ bus.ducking.src, bus.ducking.threshold, bus.ducking.attenuate,
                 bus.ducking.release }),
        QStringList({ "INPUT1", "-6", "-3", "0.1" }));
    QVERIFY(!bus.anc.enable);
    // These are text compares, so "1.0" for the ratio and "1" for the time are not
    // interchangeable.
    QCOMPARE(QStringList({ bus.anc.src, bus.anc.threshold, bus.anc.gapTime, bus.anc.gapThreshold,
                 bus.anc.gainMax, bus.anc.gainMin, bus.anc.ratio, bus.anc.time }),
        QStringList({ "INPUT1", "1", "0.1", "1.0", "10", "-10", "1.0", "1" }));

    // Odd counts: a negative count gives an empty array, never a huge one.
    const UsbOut odd("ANLGIN", -3, "USBIN", 2, "DANTEIN", 0);
    // The stored count becomes 0 as well, not only the array, so a loop bounded by it does not
    // run. The second source still gets its own two sends.
    QCOMPARE(odd.sendLevelCount[0], 0);
    QVERIFY(odd.sendLevel[0].empty());
    QCOMPARE(int(odd.sendLevel[1].size()), 2);
    QCOMPARE(odd.sendLevel[1][1].source, QStringLiteral("USBIN"));
}

void TestChannelRecords::busReadList()
{
    const Mix bus("ANLGIN", 4, "USBIN", 0, "DANTEIN", 4);
    // The body comes first, then the sends source by source with MUTE before FADER, then the name
    // and the DUCK and ANC blocks. USBIN has no sends and so leaves no trace: 3 + 8 * 2 + 1 + 5 +
    // 9 = 34.
    const QStringList expected { "MUTE", "FADER", "METER", "ANLGIN/1/MUTE", "ANLGIN/1/FADER",
        "ANLGIN/2/MUTE", "ANLGIN/2/FADER", "ANLGIN/3/MUTE", "ANLGIN/3/FADER", "ANLGIN/4/MUTE",
        "ANLGIN/4/FADER", "DANTEIN/1/MUTE", "DANTEIN/1/FADER", "DANTEIN/2/MUTE", "DANTEIN/2/FADER",
        "DANTEIN/3/MUTE", "DANTEIN/3/FADER", "DANTEIN/4/MUTE", "DANTEIN/4/FADER", "NAME",
        "DUCK/ENABLE", "DUCK/SRC", "DUCK/THRE", "DUCK/ATT", "DUCK/REL", "ANC/ENABLE", "ANC/SRC",
        "ANC/THRE", "ANC/GAP/TIME", "ANC/GAP/THRE", "ANC/MAXGAIN", "ANC/MINGAIN", "ANC/RATIO",
        "ANC/TIME" };
    QCOMPARE(bus.getInitializeStrings().size(), 34);
    QCOMPARE(bus.getInitializeStrings(), expected);
    // The body is only the part ahead of the sends, so it does not depend on the source counts.
    QCOMPARE(bus.getInitializeStringsBody(), QStringList({ "MUTE", "FADER", "METER" }));
}

void TestChannelRecords::outputDefaults()
{
    const OutputAnalog a;
    QCOMPARE(a.name, QStringLiteral("Output"));
    QCOMPARE(a.routing, QStringLiteral("MIX"));
    QVERIFY(!a.mute && !a.meter && !a.phase && !a.delayEnable && !a.testToneEnable);
    QCOMPARE(a.fader, QStringLiteral("0.0"));
    QCOMPARE(a.delayTime, QStringLiteral("0.00"));
    QCOMPARE(a.meterData, -99.9);

    QVERIFY(!a.eq.enable && !a.eq.lowcut && !a.eq.highcut);
    QCOMPARE(a.eq.lowGain, QStringLiteral("0"));
    QCOMPARE(a.eq.highGain, QStringLiteral("0"));
    // Collects low, the eight bands and high in rising order. The expected list has ten entries,
    // so a change of BandCount also fails this compare.
    QStringList freqs { a.eq.lowFreq };
    for (int k = 0; k < OutputEq::BandCount; ++k) {
        QCOMPARE(a.eq.bandGain[size_t(k)], QStringLiteral("0"));
        QCOMPARE(a.eq.bandQ[size_t(k)], 2);
        freqs << a.eq.bandFreq[size_t(k)];
    }
    freqs << a.eq.highFreq;
    QCOMPARE(freqs,
        QStringList({ "80", "100", "175", "300", "600", "1000", "1800", "3200", "5500", "10000" }));

    QVERIFY(!a.limiter.enable && !a.limiter.indicator);
    // Unlike the faders, the limiter texts start with no value at all, so code that reads them
    // early must cope with a null string.
    QVERIFY(
        a.limiter.threshold.isNull() && a.limiter.attack.isNull() && a.limiter.release.isNull());

    const OutputDante d;
    QVERIFY(d.name.isNull() && d.routing.isNull());
    const OutputAes e;
    QVERIFY(e.name.isNull() && e.fader.isNull());
    QVERIFY(!e.mute && !e.meter);
    QCOMPARE(e.meterData, -99.9);
}

void TestChannelRecords::outputReadList()
{
    // These twelve items precede the bands, so band k starts at position 12 + 3 * (k - 1).
    QStringList expected { "MUTE", "FADER", "METER", "NAME", "ROUTING", "PHASE", "DELAY/ENABLE",
        "DELAY/TIME", "EQ/ENABLE", "EQ/LO/GAIN", "EQ/LO/FREQ", "EQ/LOWCUT" };
    for (int k = 1; k <= 8; ++k) {
        for (const char *key : { "GAIN", "FREQ", "Q" })
            expected << QStringLiteral("EQ/%1/%2").arg(k).arg(QLatin1String(key));
    }
    expected << "EQ/HI/GAIN"
             << "EQ/HI/FREQ"
             << "EQ/HIGHCUT"
             << "LIMIT/ENABLE"
             << "LIMIT/THRE"
             << "LIMIT/ATK"
             << "LIMIT/REL";

    std::unique_ptr<Output> analog = std::make_unique<OutputAnalog>();
    const QStringList items = analog->getInitializeStrings();
    QCOMPARE(items.size(), 43);
    // Both ends of the band section are pinned: band 1 starts at 12 and band 8 ends at 12 + 24 - 1
    // = 35. Seven more items bring the total to 43.
    QCOMPARE(items.at(12), QStringLiteral("EQ/1/GAIN"));
    QCOMPARE(items.at(35), QStringLiteral("EQ/8/Q"));
    QCOMPARE(items, expected);
    QCOMPARE(analog->getInitializeStrings(), expected);
}

// The main function made here uses QCoreApplication, so the test needs no display. The moc file
// has to be included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestChannelRecords)
#include "tst_channelrecords.moc"
