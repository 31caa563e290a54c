/*
 * Checks what qvEngine_setup leaves in a VTcp2 unit: the parameter table, the lists built beside
 * it and the preset slots. Tests that need a unit build their own and read its public members
 * directly, so no test depends on another. The expected positions are written out as well as the
 * keys and values, because row order is part of what is checked. The 571 rows are three identity
 * rows that depend on the model, followed by the rows of DemoParameterTable::commonRows().
 */
#include "demo/demoparametertable.h"
#include "demo/vtcp2.h"

#include <QSet>
#include <QtTest>

// The default table and the lists that the first setup of a demo unit builds.
class TestDemoParameterTable : public QObject {
    Q_OBJECT

private slots:
    void identityRows_data();
    void identityRows();
    void commonRows_data();
    void commonRows();
    void keysAreUniqueWithoutRegardToCase();
    void meterListsAfterSetup();
    void setupRunsOnce();
    void setupRefusesAModelOutsideOneToSeven();
};

void TestDemoParameterTable::identityRows_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("inputModel");

    QTest::newRow("1") << 1 << "\"KZ-7PIN/E\""
                       << "\"KZ-7P(Demo mode)\""
                       << "1000001" << true;
    QTest::newRow("2") << 2 << "\"KZ-7PIN/X\""
                       << "\"KZ-7P(Demo mode)\""
                       << "1000002" << true;
    QTest::newRow("3") << 3 << "\"KX-7POUT/E\""
                       << "\"KX-7P(Demo mode)\""
                       << "1000003" << false;
    QTest::newRow("4") << 4 << "\"KX-7POUT/X\""
                       << "\"KX-7P(Demo mode)\""
                       << "1000004" << false;
    QTest::newRow("5") << 5 << "\"KZ-3P/E\""
                       << "\"KZ-3P(Demo mode)\""
                       << "1000005" << false;
    QTest::newRow("6") << 6 << "\"KZ-3P/X\""
                       << "\"KZ-3P(Demo mode)\""
                       << "1000006" << false;
    QTest::newRow("7") << 7 << "\"VB-7P\""
                       << "\"VB-7P(Demo mode)\""
                       << "1000007" << false;
}

void TestDemoParameterTable::identityRows()
{
    QFETCH(int, model);
    QFETCH(QString, name);
    QFETCH(QString, modelName);
    QFETCH(QString, serial);
    QFETCH(bool, inputModel);

    VTcp2 unit;
    unit.qvEngine_setup(model);
    // QCOMPARE leaves the function when it fails, so checking the size first keeps the indexing
    // below inside the table.
    QCOMPARE(int(unit.parameters.size()), 571);
    QCOMPARE(unit.parameters[0]->key, QStringLiteral("DEVICE/NAME"));
    QCOMPARE(unit.parameters[0]->value, name);
    QCOMPARE(unit.parameters[1]->key, QStringLiteral("DEVICE/MODELNAME"));
    QCOMPARE(unit.parameters[1]->value, modelName);
    QCOMPARE(unit.parameters[2]->key, QStringLiteral("DEVICE/SERIAL"));
    QCOMPARE(unit.parameters[2]->value, serial);
    QCOMPARE(unit.inputModel, inputModel);

    // All but the identity rows are the same for every model.
    const auto common = DemoParameterTable::commonRows();
    // Common row i sits at table index i + 3, so common[0], LED/BRIGHT, is at index 3. This
    // compares the table with its own source; the literal values are checked in commonRows().
    for (int i = 0; i < common.size(); ++i) {
        QCOMPARE(unit.parameters[size_t(i + 3)]->key, common[i].first);
        QCOMPARE(unit.parameters[size_t(i + 3)]->value, common[i].second);
    }
}

void TestDemoParameterTable::commonRows_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    auto row = [](int index, const char *key, const char *value) {
        QTest::newRow(key) << index << QString::fromLatin1(key) << QString::fromLatin1(value);
    };
    row(3, "LED/BRIGHT", "1");
    row(4, "NETWORK/PASS", "");
    row(11, "NETWORK/MAC", "0200AB3C4D5E");
    row(13, "DEVICE/MIXERMODE", "MIXER");
    row(15, "DEVICE/REFLEVEL", "24");
    // Analog inputs: each key for channels 1 to 4 before the next key.
    row(16, "ANLGIN/1/MUTE", "OFF");
    row(21, "ANLGIN/2/SEL", "LINE");
    // The index is 16 + 4 * key + (channel - 1), with keys counted from 0: NAME is key 3, so
    // channel 2 gives 16 + 12 + 1 = 29.
    row(29, "ANLGIN/2/NAME", "\"Analog Input 2\"");
    row(35, "ANLGIN/4/pad", "OFF");
    row(51, "ANLGIN/4/TRIM", "0.0");
    row(76, "ANLGIN/1/COMP/REL", "10");
    row(127, "ANLGIN/4/EQ/HI/FREQ", "5000");
    row(130, "DANTEIN/3/NAME", "\"Dante Input 3\"");
    row(133, "MIX/2/NAME", "\"Mix2\"");
    row(199, "MIX/4/ANC/TIME", "1");
    // Cross-points, mix by mix.
    row(200, "MIX/1/ANLGIN/1/MUTE", "ON");
    row(204, "MIX/1/DANTEIN/1/MUTE", "OFF");
    // Each mix has eight cross-points, analog before Dante, so Dante input 1 of mix 2 is at 200 +
    // 8 + 4 = 212. Only Dante input m of mix m is open: row 212 is ON and row 213 is OFF.
    row(212, "MIX/2/DANTEIN/1/MUTE", "ON");
    row(213, "MIX/2/DANTEIN/2/MUTE", "OFF");
    row(231, "MIX/4/DANTEIN/4/MUTE", "OFF");
    row(263, "MIX/4/DANTEIN/4/FADER", "0.0");
    row(267, "DANTEOUT/4/NAME", "\"Dante Output 4\"");
    row(270, "DANTEOUT/3/ROUTING", "MIX3");
    row(286, "ANLGOUT/3/ROUTING", "MIX3");
    row(370, "ANLGOUT/3/EQ/5/FREQ", "1000");
    row(404, "ANLGOUT/1/EQ/8/FREQ", "5500");
    row(420, "ANLGOUT/1/EQ/HICUT", "OFF");
    row(424, "ANLGOUT/1/EQ/HIGHCUT", "OFF");
    row(432, "ANLGOUT/1/LIMIT/THRE", "-32");
    row(439, "ANLGOUT/4/METER", "OFF");
    row(440, "METER/TOTAL", "10000");
    row(441, "METER/INTERVAL", "100");
    row(443, "GPI/SWITCH/2/ASSIGN/1", "DISABLE");
    row(446, "GPI/SWITCH/1/ASSIGN/2", "DISABLE");
    row(458, "GPI/SWITCH/1/MODE", "TOGGLE");
    row(463, "GPI/LED/2/MODE", "MUTE_OFF");
    row(464, "GPI/LED/3/MODE", "MUTE_ON");
    row(481, "GPI/CONTROL/4/ASSIGN/4", "DISABLE");
    row(482, "PRESET/CMP", "DIFF");
    row(486, "AREA/4/NAME", "\"Area4\"");
    row(491, "AREA/1/SRCSELECT/TARGET", "MIX1");
    row(500, "AREA/1/SRCSELECT/SRC/8", "DANTE4");
    row(504, "AREA/1/VOLUME/4", "ANLGIN4");
    row(506, "AREA/2/SRCSELECT/VOLUME", "VISIBLE");
    // The area rows run area by area, 14 to an area: VOLUME/4 is at 504 for area 1 and at 504 + 3
    // * 14 = 546 for area 4.
    row(546, "AREA/4/VOLUME/4", "ANLGIN4");
    row(555, "AESOUT/1/NAME", "\"AES Output 1\"");
    row(566, "AESIN/4/FADER", "0.0");
    row(570, "AESIN/4/NAME", "\"AES Input 4\"");
}

void TestDemoParameterTable::commonRows()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(QString, value);

    VTcp2 unit;
    // Any model from 1 to 7 would do, since identityRows() shows that these rows do not depend on
    // it.
    unit.qvEngine_setup(5);
    QCOMPARE(unit.parameters[size_t(index)]->key, key);
    QCOMPARE(unit.parameters[size_t(index)]->value, value);
    // The lookup must ignore case: the table mixes spellings, such as ANLGIN/4/pad, and the
    // lowered key still has to give the same index.
    QCOMPARE(unit.findParameter(key.toLower()), index);
}

void TestDemoParameterTable::keysAreUniqueWithoutRegardToCase()
{
    QSet<QString> keys;
    // Keys that differ only in case fold into one set entry, so 571 entries mean that a lookup
    // without regard to case has one candidate at most.
    for (const auto &row : DemoParameterTable::rows(1))
        keys.insert(row.first.toCaseFolded());
    QCOMPARE(keys.size(), 571);

    // Four different area passwords of 13 characters, between quotes.
    QSet<QString> passwords;
    for (const auto &row : DemoParameterTable::commonRows()) {
        if (row.first.endsWith(QLatin1String("/PASSWORD"))) {
            QCOMPARE(row.second.size(), 15);
            QVERIFY(row.second.startsWith('"') && row.second.endsWith('"'));
            passwords.insert(row.second);
        }
    }
    QCOMPARE(passwords.size(), 4);
}

void TestDemoParameterTable::meterListsAfterSetup()
{
    VTcp2 unit;
    unit.qvEngine_setup(1);

    QCOMPARE(int(unit.meterList.size()), 36);
    QCOMPARE(unit.meterList[0]->key, QStringLiteral("AESIN/1/METER"));
    QCOMPARE(unit.meterList[8]->key, QStringLiteral("ANLGIN/1/METER/PRE"));
    QCOMPARE(unit.meterList[35]->key, QStringLiteral("ANLGOUT/4/LIMIT/METER"));
    for (const auto &e : unit.meterList)
        QCOMPARE(e->value, QStringLiteral("OFF"));

    QCOMPARE(int(unit.faderList.size()), 52);
    QCOMPARE(int(unit.muteList.size()), 52);
    static const char *const blocks[]
        = { "ANLGIN/%1", "MIX/%1", nullptr, "ANLGOUT/%1", "AESOUT/%1", "AESIN/%1" };
    // Faders and mutes share one order: 0 to 7 are the analog inputs and mixes, 8 to 39 the
    // cross-points, 40 to 51 the analog outputs, AES outputs and AES inputs.
    for (int i = 0; i < 52; ++i) {
        QString path;
        if (i >= 8 && i < 40) {
            // For i = 21, m = 13 / 8 + 1 = 2 and k = 13 % 8 = 5, which gives MIX/2/DANTEIN/2.
            const int m = (i - 8) / 8 + 1, k = (i - 8) % 8;
            path = k < 4 ? QStringLiteral("MIX/%1/ANLGIN/%2").arg(m).arg(k + 1)
                         : QStringLiteral("MIX/%1/DANTEIN/%2").arg(m).arg(k - 3);
        } else {
            // Blocks of four channels. The + 3 jumps over the nullptr that holds the place of the
            // cross-points: i = 45 gives 5 / 4 + 3 = 4, so AESOUT/%1 with channel 45 % 4 + 1 = 2.
            const int block = i < 8 ? i / 4 : (i - 40) / 4 + 3;
            path = QString::fromLatin1(blocks[block]).arg(i % 4 + 1);
        }
        QCOMPARE(unit.faderList[size_t(i)]->key, path + "/FADER");
        QCOMPARE(unit.faderList[size_t(i)]->level, 0.0);
        QCOMPARE(unit.muteList[size_t(i)]->key, path + "/MUTE");
        // Positions 13, 22, 31 and 40 (1-based) connect Dante input m to mix m.
        const bool open = i == 12 || i == 21 || i == 30 || i == 39;
        // In this list the on flag means muted, so it is set for all cross-points but the four
        // open ones.
        QCOMPARE(unit.muteList[size_t(i)]->on, i >= 8 && i < 40 && !open);
        QCOMPARE(unit.muteList[size_t(i)]->level, 0.0);
    }

    QCOMPARE(int(unit.trimList.size()), 4);
    QCOMPARE(unit.trimList[3]->key, QStringLiteral("ANLGIN/4/TRIM"));
    QCOMPARE(int(unit.selectList.size()), 4);
    QCOMPARE(unit.selectList[1]->value, QStringLiteral("LINE"));
    QVERIFY(!unit.selectList[1]->on);
    QCOMPARE(int(unit.routingList.size()), 4);
    for (int n = 0; n < 4; ++n) {
        QCOMPARE(unit.routingList[size_t(n)]->value, QStringLiteral("MIX%1").arg(n + 1));
        // The number is taken from the mix in the text, so MIX3 goes with 3.
        QCOMPARE(unit.routingList[size_t(n)]->number, n + 1);
        QCOMPARE(unit.limiterEnableList[size_t(n)]->key,
            QStringLiteral("ANLGOUT/%1/LIMIT/ENABLE").arg(n + 1));
        QCOMPARE(unit.limiterThresholdList[size_t(n)]->value, QStringLiteral("-54"));
        QCOMPARE(unit.limiterThresholdList[size_t(n)]->level, -54.0);
    }

    // These members do not mirror the table after setup: mixerMode is false although
    // DEVICE/MIXERMODE reads MIXER, and meterTotal is 0 although METER/TOTAL reads 10000.
    QVERIFY(!unit.mixerMode);
    QCOMPARE(unit.meterTotal, 0);
    QCOMPARE(unit.currentPreset, 1);
    for (int s = 0; s < VTcp2::kPresetCount; ++s) {
        QVERIFY(unit.presetCleared[size_t(s)]);
        QVERIFY(!unit.presetLocked[size_t(s)]);
        QVERIFY(unit.presetLines[size_t(s)].isEmpty());
    }
}

void TestDemoParameterTable::setupRunsOnce()
{
    VTcp2 unit;
    unit.injectedCommands = QStringLiteral("SET ANLGIN/1/TRIM:0.0\r\n");
    unit.meterRandom = true;
    unit.meterValue = -12.0;
    unit.qvEngine_setup(3);
    // One change of each kind: a row's value, an added row, a list entry and a preset flag. A
    // later setup that rebuilt one of them would be noticed.
    unit.parameters[3]->value = QStringLiteral("3");
    unit.appendParameter(QStringLiteral("NEW/KEY"), QStringLiteral("1"));
    unit.faderList[0]->level = -6.0;
    unit.presetCleared[4] = false;

    unit.qvEngine_setup(3);
    unit.qvEngine_setup(1);
    // 571 rows plus the added one. The name is still that of model 3, so the call with model 1
    // changed nothing either.
    QCOMPARE(int(unit.parameters.size()), 572);
    QCOMPARE(unit.parameters[0]->value, QStringLiteral("\"KX-7POUT/E\""));
    QCOMPARE(unit.parameters[3]->value, QStringLiteral("3"));
    QCOMPARE(unit.faderList[0]->level, -6.0);
    QVERIFY(!unit.presetCleared[4]);
    // Setup leaves the queued commands and the meter choice alone.
    QCOMPARE(unit.injectedCommands, QStringLiteral("SET ANLGIN/1/TRIM:0.0\r\n"));
    QVERIFY(unit.meterRandom);
    QCOMPARE(unit.meterValue, -12.0);
}

void TestDemoParameterTable::setupRefusesAModelOutsideOneToSeven()
{
    // Both neighbours of the valid range and a negative number. A refused call must not count as
    // the one setup, or the valid call after it would do nothing.
    for (int model : { 0, 8, -1 }) {
        VTcp2 unit;
        unit.qvEngine_setup(model);
        QVERIFY(!unit.setupDone);
        QVERIFY(unit.parameters.empty());
        unit.qvEngine_setup(2);
        QCOMPARE(int(unit.parameters.size()), 571);
    }
}

QTEST_GUILESS_MAIN(TestDemoParameterTable)
#include "tst_demoparametertable.moc"
