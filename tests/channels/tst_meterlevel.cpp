/*
 * Checks how a hexadecimal meter text becomes a level in decibels relative to 0x7FFFFFFF. Zero,
 * unreadable text and numbers above that limit give minus infinity, while a minus sign gives the
 * floor passed in. The data rows feed one check, which compares the value and then its sign.
 */
#include "channels/meterlevel.h"

#include <QtTest>

#include <cmath>

class TestMeterLevel : public QObject {
    Q_OBJECT
private slots:
    void level_data();
    void level();
};

void TestMeterLevel::level_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("floor");
    QTest::addColumn<double>("expected");

    const double inf = -std::numeric_limits<double>::infinity();
    QTest::newRow("full scale") << "7FFFFFFF" << -120.0 << 0.0;
    QTest::newRow("lower case hex") << "7fffffff" << -120.0 << 0.0;
    // 0x40000000 is about half of full scale, so the level is about -6.02.
    QTest::newRow("half") << "40000000" << -120.0 << 20.0 * std::log10(0x40000000 / 2147483647.0);
    QTest::newRow("one") << "1" << -99.9 << 20.0 * std::log10(1 / 2147483647.0);
    QTest::newRow("zero") << "0" << -99.9 << inf;
    QTest::newRow("does not fit") << "FFFFFFFF" << -99.9 << inf;
    QTest::newRow("no number") << "XYZ" << -99.9 << inf;
    QTest::newRow("empty") << "" << -99.9 << inf;
    QTest::newRow("minus sign") << "-1" << -120.0 << -120.0;
    QTest::newRow("minus zero") << "-0" << -99.9 << -99.9;
    // A floor of -0.0 shows that the floor itself comes back, sign included.
    QTest::newRow("most negative") << "-80000000" << -0.0 << -0.0;
    QTest::newRow("just too large") << "80000000" << -99.9 << inf;
    QTest::newRow("mixed case hex") << "7fFfFfFf" << -120.0 << 0.0;
    QTest::newRow("leading zeros past eight digits")
        << "0000000001" << -99.9 << 20.0 * std::log10(1 / 2147483647.0);
    QTest::newRow("hex prefix") << "0x1" << -99.9 << 20.0 * std::log10(1 / 2147483647.0);
    QTest::newRow("plus sign") << "+1" << -99.9 << 20.0 * std::log10(1 / 2147483647.0);
    QTest::newRow("blank before a minus sign") << " -1" << -120.0 << -120.0;
    QTest::newRow("not hex") << "12G4" << -99.9 << inf;
}

void TestMeterLevel::level()
{
    QFETCH(QString, text);
    QFETCH(double, floor);
    QFETCH(double, expected);
    const double got = MeterLevel::fromText(text, floor);
    QVERIFY(!std::isnan(got));
    // Infinity minus infinity is NaN, so the tolerance test cannot serve here.
    if (std::isinf(expected))
        QCOMPARE(got, expected);
    else
        QVERIFY2(std::fabs(got - expected) < 1e-9, qPrintable(QString::number(got)));
    // -0.0 and 0.0 compare as equal; only the sign bit tells them apart.
    QCOMPARE(std::signbit(got), std::signbit(expected));
}

QTEST_GUILESS_MAIN(TestMeterLevel)
#include "tst_meterlevel.moc"
