#include "channels/channelitem.h"

#include <QtTest>

class TestChannelItem : public QObject {
    Q_OBJECT
private slots:
    void cut_data();
    void cut();
    void matching_data();
    void matching();
    void update();
};

void TestChannelItem::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<uint>("unsignedNumber");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("subKey");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("rest");

    QTest::newRow("key with value") << "2/FADER:-10.0" << 2 << 2u << "FADER:-10.0"
                                    << ""
                                    << "-10.0"
                                    << "";
    QTest::newRow("sub-key") << "1/METER/PRE:7FFFFFFF" << 1 << 1u << "METER"
                             << "PRE:7FFFFFFF"
                             << "7FFFFFFF"
                             << "PRE:7FFFFFFF";
    QTest::newRow("nested block") << "3/EQ/LO/GAIN:-3" << 3 << 3u << "EQ"
                                  << "LO"
                                  << "-3"
                                  << "LO/GAIN:-3";
    QTest::newRow("name with slash and colon") << "4/NAME:\"A/B:C\"" << 4 << 4u << "NAME:\"A"
                                               << "B:C\""
                                               << "\"A/B:C\""
                                               << "B:C\"";
    QTest::newRow("no value") << "1/MUTE" << 1 << 1u << "MUTE"
                              << ""
                              << "1/MUTE"
                              << "";
    QTest::newRow("not a number") << "X/MUTE:ON" << 0 << 0u << "MUTE:ON"
                                  << ""
                                  << "ON"
                                  << "";
    QTest::newRow("negative number") << "-1/MUTE:ON" << -1 << 0u << "MUTE:ON"
                                     << ""
                                     << "ON"
                                     << "";
    QTest::newRow("zero") << "0/MUTE:ON" << 0 << 0u << "MUTE:ON"
                          << ""
                          << "ON"
                          << "";
    QTest::newRow("empty") << "" << 0 << 0u << ""
                           << ""
                           << ""
                           << "";
}

void TestChannelItem::cut()
{
    QFETCH(QString, text);
    const ChannelItem item(text);
    QFETCH(int, number);
    QCOMPARE(item.number(), number);
    QFETCH(uint, unsignedNumber);
    QCOMPARE(item.unsignedNumber(), unsignedNumber);
    QFETCH(QString, key);
    QCOMPARE(item.key(), key);
    QFETCH(QString, subKey);
    QCOMPARE(item.subKey(), subKey);
    QFETCH(QString, value);
    QCOMPARE(item.value(), value);
    QFETCH(QString, rest);
    QCOMPARE(item.rest(), rest);
}

void TestChannelItem::matching_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<bool>("flag");

    QTest::newRow("upper") << "MUTE:ON"
                           << "MUTE" << true << false;
    QTest::newRow("lower key") << "mute:on"
                               << "MUTE" << true << false;
    QTest::newRow("set word") << "MUTE:ON"
                              << "ON" << false << true;
    QTest::newRow("set word lower") << "phant:on"
                                    << "ON" << false << true;
    QTest::newRow("clear word") << "MUTE:OFF"
                                << "ON" << false << false;
    QTest::newRow("mic") << "SEL:MIC"
                         << "MIC" << false << true;
    QTest::newRow("no value") << "MUTE"
                              << "ON" << false << false;
    QTest::newRow("keyword longer than section") << "LO"
                                                 << "LO/GAIN" << false << false;
}

void TestChannelItem::matching()
{
    QFETCH(QString, section);
    QFETCH(QString, word);
    QFETCH(bool, prefix);
    QCOMPARE(ChannelItem::startsWith(section, word), prefix);
    QFETCH(bool, flag);
    QCOMPARE(ChannelItem::flag(section, word), flag);
}

void TestChannelItem::update()
{
    QString field = QStringLiteral("0.0");
    QVERIFY(!ChannelItem::update(field, QStringLiteral("0.0")));
    QVERIFY(ChannelItem::update(field, QStringLiteral("-3.0")));
    QCOMPARE(field, QStringLiteral("-3.0"));
    bool on = false;
    QVERIFY(ChannelItem::update(on, true));
    QVERIFY(!ChannelItem::update(on, true));
    QCOMPARE(ChannelItem::nameOf(QStringLiteral("\"Vocal Mic\"")), QStringLiteral("Vocal Mic"));
}

QTEST_GUILESS_MAIN(TestChannelItem)
#include "tst_channelitem.moc"
