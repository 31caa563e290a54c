/*
 * Checks how ChannelItem takes an item such as "2/FADER:-10.0" apart, and how its static helpers
 * compare, store and unquote text. Two of the tests are driven by tables: QtTest runs the slot
 * once for each row that the slot of the same name with _data has filled in. The columns are
 * fetched by name and type, so both must agree between the two slots. Malformed rows pin down the
 * fallbacks that callers get instead of an error.
 */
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

// The key is the second section between slashes, the sub-key the third, and the rest runs from the
// third section to the end, slashes included. A section keeps its colon and what follows it. The
// value is cut from the whole text instead, after its first colon, or is the whole text when there
// is none.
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
    // Quotes do not protect a slash: the name is split into the sections NAME:"A and B:C". Only
    // the value, which starts after the first colon and runs to the end, holds the name whole,
    // quotes included.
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
    // The signed reading keeps -1, while the unsigned one cannot hold it and falls back to 0
    // rather than wrapping to a huge number.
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
    QTest::newRow("deeper path") << "2/EQ/BAND/1/GAIN:3" << 2 << 2u << "EQ"
                                 << "BAND"
                                 << "3"
                                 << "BAND/1/GAIN:3";
    QTest::newRow("sign before the number") << "+2/MUTE:ON" << 2 << 2u << "MUTE:ON"
                                            << ""
                                            << "ON"
                                            << "";
    QTest::newRow("blank before the number") << " 3/MUTE:ON" << 3 << 3u << "MUTE:ON"
                                             << ""
                                             << "ON"
                                             << "";
    // 12345678901 is beyond both int (2147483647) and uint (4294967295), so both readings give 0
    // and not a truncated number.
    QTest::newRow("number too long") << "12345678901/MUTE:ON" << 0 << 0u << "MUTE:ON"
                                     << ""
                                     << "ON"
                                     << "";
    QTest::newRow("largest channel number")
        << "2147483647/MUTE" << 2147483647 << 2147483647u << "MUTE"
        << ""
        << "2147483647/MUTE"
        << "";
    // The first section is "1:X", which is no number as a whole, so the 1 in front of the colon is
    // not used.
    QTest::newRow("colon before the first slash") << "1:X/MUTE" << 0 << 0u << "MUTE"
                                                  << ""
                                                  << "X/MUTE"
                                                  << "";
    QTest::newRow("empty sections") << "//" << 0 << 0u << ""
                                    << ""
                                    << "//"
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

// The prefix column is the result expected of startsWith(), which looks at the beginning of the
// section; the flag column is that of flag(), which looks at the text after the colon.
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
    // The two characters of the section match the start of the word, but the section ends before
    // the word does, so this is no match.
    QTest::newRow("keyword longer than section") << "LO"
                                                 << "LO/GAIN" << false << false;
    // Only letters have a case: characters one case bit apart that are no
    // letters never match.
    QTest::newRow("at sign is no grave accent") << "@X"
                                                << "`X" << false << false;
    // '[' is 0x5B and '{' is 0x7B, 0x20 apart just like 'A' (0x41) and 'a' (0x61), so a comparison
    // that merely masked that bit would match them.
    QTest::newRow("bracket is no brace") << "[A"
                                         << "{A" << false << false;
    // Letters outside ASCII are folded as Qt folds them: U+017F (long s)
    // reads as S, U+212A (Kelvin sign) as K.
    QTest::newRow("long s reads as S") << QString::fromUtf8("\xC5\xBF"
                                                            "EL:MIC")
                                       << "SEL" << true << false;
    QTest::newRow("Kelvin sign reads as K")
        << QString::fromUtf8("LINK:O\xE2\x84\xAA") << "OK" << false << true;
    QTest::newRow("umlaut in both") << QString::fromUtf8("\xC3\xA4"
                                                         "x:on")
                                    << QString::fromUtf8("\xC3\x84"
                                                         "X")
                                    << true << false;
}

void TestChannelItem::matching()
{
    QFETCH(QString, section);
    QFETCH(QString, word);
    QFETCH(bool, prefix);
    QCOMPARE(ChannelItem::startsWith(section, word), prefix);
    QFETCH(bool, flag);
    QCOMPARE(ChannelItem::flag(section, word), flag);
    // Equality needs no column of its own: it is a prefix match with equal lengths. "MUTE:ON"
    // starts with "MUTE" but has 7 characters against 4, so false is expected.
    QCOMPARE(ChannelItem::equalsIgnoringCase(QStringRef(&section), word),
        prefix && section.size() == word.size());
}

// The helper returns true only when the new value differs from the field, and then stores it. It
// is tried with text and with a bool, the second call with the same value showing that the first
// one was stored.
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

// Runs the tests under a QCoreApplication, so no display is needed. The moc include has to follow
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestChannelItem)
#include "tst_channelitem.moc"
