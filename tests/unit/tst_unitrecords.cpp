/*
 * Pins the keys each unit record asks for and the values it holds before any answer arrives. Most
 * lists are compared whole and in order, the long GPI list by its size, some slices and a
 * duplicate check. The records are built fresh inside each check, with no protocol or engine, so
 * no state passes from one check to another.
 */
#include "unit/area.h"
#include "unit/device.h"
#include "unit/gpi.h"
#include "unit/led.h"
#include "unit/network.h"
#include "unit/remote.h"

#include <QtTest>

// The read lists and initial values of the unit-wide, GPI and area records.
class TestUnitRecords : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with readLists() by name and runs that slot once for each row.
    void readLists_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("expected");
        // Keys leave out the record's top keyword: MODELNAME here is DEVICE/MODELNAME in the
        // unit's table.
        QTest::newRow("device") << Device().getInitializeStrings()
                                << QStringList { "NAME", "REFLEVEL", "MODELNAME", "MIXERMODE",
                                       "VER/SYSTEM", "VER/PROTOCOL", "SAMPLE", "SERIAL" };
        QTest::newRow("network") << Network().getInitializeStrings()
                                 << QStringList { "PASS", "MAC", "DHCP/ENABLE", "IP", "SUB", "GATE",
                                        "DHCP/SUB", "DHCP/GATE" };
        QTest::newRow("led") << Led().getInitializeStrings() << QStringList { "BRIGHT" };
        QTest::newRow("remote") << Remote().getInitializeStrings()
                                << QStringList { "BAUD", "PALI", "STOP", "LEN" };
        // The area number is left out as well, so one list serves every area: PASSWORD stands for
        // AREA/1/PASSWORD, AREA/2/PASSWORD and so on.
        QTest::newRow("area") << Area().getInitializeStrings()
                              << QStringList { "NAME", "PASSWORD", "SRCSELECT/TARGET",
                                     "SRCSELECT/VOLUME", "SRCSELECT/SRC1", "SRCSELECT/SRC2",
                                     "SRCSELECT/SRC3", "SRCSELECT/SRC4", "SRCSELECT/SRC5",
                                     "SRCSELECT/SRC6", "SRCSELECT/SRC7", "SRCSELECT/SRC8",
                                     "VOLUME1", "VOLUME2", "VOLUME3", "VOLUME4" };
    }
    void readLists()
    {
        // The names and types must match the columns added in readLists_data(), or the fetch
        // aborts the test.
        QFETCH(QStringList, keys);
        QFETCH(QStringList, expected);
        QCOMPARE(keys, expected);
    }

    // Each call hands out a copy: a caller that edits its list cannot change
    // what the next read asks for.
    void readListIsACopy()
    {
        const Device device;
        QStringList first = device.getInitializeStrings();
        // Writing to an element makes a QStringList detach from data it shares, so the edit stays
        // in this copy.
        first[0] = QStringLiteral("CHANGED");
        first.append(QStringLiteral("EXTRA"));
        const QStringList second = device.getInitializeStrings();
        QCOMPARE(second.size(), 8);
        QCOMPARE(second.first(), QStringLiteral("NAME"));
    }

    void gpiReadList()
    {
        const QStringList keys = Gpi().getInitializeStrings();
        // Four numbers, each with four SWITCH and CONTROL assign pairs and two modes: 4 x (4 x 2 +
        // 2) = 40.
        QCOMPARE(keys.size(), 40);
        QCOMPARE(keys.mid(0, 4),
            (QStringList { "SWITCH/1/ASSIGN/1", "CONTROL/1/ASSIGN/1", "SWITCH/1/ASSIGN/2",
                "CONTROL/1/ASSIGN/2" }));
        // Entries 0 to 7 are the assigns of number 1, 8 and 9 its modes, and number 2 starts at
        // 10.
        QCOMPARE(
            keys.mid(8, 3), (QStringList { "LED/1/MODE", "SWITCH/1/MODE", "SWITCH/2/ASSIGN/1" }));
        QCOMPARE(keys.mid(38), (QStringList { "LED/4/MODE", "SWITCH/4/MODE" }));
        // A set drops duplicates, so a size of 40 means no key is asked for twice.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 40);
    }

    void initialValues()
    {
        const Device device;
        QCOMPARE(device.name, QString());
        QCOMPARE(device.modelName, QString());
        QCOMPARE(device.samplingRate, QStringLiteral("48.0"));
        QCOMPARE(device.hasGpi, false);
        QCOMPARE(device.refLevel, 0);
        QCOMPARE(device.inanlg, 0);
        QCOMPARE(device.outanlg, 0);
        QCOMPARE(device.mixermode, false);

        // DHCP starts switched on, unlike the flags of Device, which start false.
        QCOMPARE(Network().dhcp, true);

        const Remote remote;
        QCOMPARE(remote.type, QStringLiteral("232"));
        QCOMPARE(remote.baudRate, 57600);
        QCOMPARE(remote.palityBit, QStringLiteral("ODD"));
        QCOMPARE(remote.stopBit, 2);
        QCOMPARE(remote.dataLength, 7);

        QCOMPARE(Led().brightness, 2);

        const Area area;
        QCOMPARE(area.name, QStringLiteral("Area"));
        // Only the length is pinned here, not the text.
        QCOMPARE(area.password.size(), 11);
        QCOMPARE(area.srcSelectTarget, QStringLiteral("OFF"));
        QCOMPARE(area.srcSelectVolume, false);
        // Sources and volumes start as the word OFF, not as empty strings.
        for (const QString &s : area.srcSelectSrc)
            QCOMPARE(s, QStringLiteral("OFF"));
        for (const QString &v : area.volume)
            QCOMPARE(v, QStringLiteral("OFF"));
    }
};

QTEST_GUILESS_MAIN(TestUnitRecords)
#include "tst_unitrecords.moc"
