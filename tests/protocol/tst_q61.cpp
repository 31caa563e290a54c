/*
 * Table-driven checks of three Q61 text functions: cutting a command line into items, thinning out
 * repeated keys in a SET line, and shortening text to a UTF-8 byte budget. Qt Test runs each slot
 * once per row of the _data slot sharing its name. The splitter and the shortener hand back a
 * result, while the thinning rewrites the string it is given.
 */
#include "protocol/q61.h"

#include <QtTest>

class TestQ61 : public QObject {
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void splitLeavesCallerTextAlone();
    void asshuku_data();
    void asshuku();
    void shrinkByByte_data();
    void shrinkByByte();
};

void TestQ61::split_data()
{
    // Column names and types must match the QFETCH calls in split(), since Qt Test looks the
    // values up by name and checks their type at run time.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("blanks only") << QStringLiteral("    ") << QStringList();
    // Blanks inside quotes do not separate, a double blank yields no empty item, and only text
    // outside quotes is upper-cased.
    QTest::newRow("quoted name, double blank, trailing CR")
        << QStringLiteral("set anlgin/1/name:\"Vocal mic\"  cid:7\r")
        << QStringList { "SET", "ANLGIN/1/NAME:\"Vocal mic\"", "CID:7" };
    QTest::newRow("leading and trailing blanks")
        << QStringLiteral("  get a/b  ") << QStringList { "GET", "A/B" };
    QTest::newRow("unmatched quote keeps the rest in one item")
        << QStringLiteral("set a:\"x y b:1") << QStringList { "SET", "A:\"x y b:1" };
    QTest::newRow("tab does not separate")
        << QStringLiteral("get a\tb") << QStringList { "GET", "A\tB" };
    // The blank cuts first and the trim follows: the piece between the two blanks is tab, a, tab,
    // which becomes A.
    QTest::newRow("tab at item edges is trimmed")
        << QStringLiteral("get \ta\t b") << QStringList { "GET", "A", "B" };
    // A closing quote does not end the item; only the next blank outside quotes does.
    QTest::newRow("text after closing quote is upper-cased again")
        << QStringLiteral("set n:\"Ab\"cd e") << QStringList { "SET", "N:\"Ab\"CD", "E" };
    QTest::newRow("quote state carries to the next item") << QStringLiteral(
        "set a:\"x\" b:\"Q r\" c") << QStringList { "SET", "A:\"x\"", "B:\"Q r\"", "C" };
    QTest::newRow("non-ASCII upper-cased outside quotes only")
        << QStringLiteral("set n:ä \"ö\"") << QStringList { "SET", "N:Ä", "\"ö\"" };
    // Upper-casing goes one UTF-16 unit at a time: a letter outside the
    // basic plane keeps its case.
    QTest::newRow("letter outside the basic plane kept") << QString::fromUtf8(
        "set n:\xF0\x90\x90\xA8") << QStringList { "SET", QString::fromUtf8("N:\xF0\x90\x90\xA8") };
    // The literals are broken up because a hex escape takes every hex digit after it: \xA0
    // directly followed by a or b would be read as one longer number.
    QTest::newRow("no-break space trimmed at item edges, never a separator")
        << QString::fromUtf8("get \xC2\xA0"
                             "a\xC2\xA0"
                             "b\xC2\xA0 c")
        << QStringList { "GET",
               QString::fromUtf8("A\xC2\xA0"
                                 "B"),
               "C" };
    QTest::newRow("blank runs inside and outside quotes") << QStringLiteral(
        "ok   get   a:\"  x  \"   b") << QStringList { "OK", "GET", "A:\"  x  \"", "B" };
    QTest::newRow("CR LF trimmed from last item")
        << QStringLiteral("OK SET CID:12\r\n") << QStringList { "OK", "SET", "CID:12" };
}

void TestQ61::split()
{
    QFETCH(QString, line);
    QFETCH(QStringList, items);
    QCOMPARE(Q61::split(line), items);
}

void TestQ61::splitLeavesCallerTextAlone()
{
    const QString line = QStringLiteral("set a:1 b:2");
    const QString copy = line;
    Q61::split(line);
    QCOMPARE(line, copy);
}

void TestQ61::asshuku_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    // Only two items follow SET here, and the line stays whole although A repeats. The rows below
    // that lose an item have at least three after SET.
    QTest::newRow("two items with one key stay")
        << QStringLiteral("SET A:1 A:2") << QStringLiteral("SET A:1 A:2");
    // A rebuilt line comes out upper-cased with a blank after every item, hence the trailing
    // blank. The last value of a key wins.
    QTest::newRow("lower case, three of one key")
        << QStringLiteral("set a:1 a:2 a:3") << QStringLiteral("SET A:3 ");
    // The survivor keeps its own later place: A:1 goes, so B:2 now comes before A:3.
    QTest::newRow("first item dropped like any other")
        << QStringLiteral("SET A:1 B:2 A:3 C:4") << QStringLiteral("SET B:2 A:3 C:4 ");
    QTest::newRow("no repeated key: unchanged, case and spacing kept")
        << QStringLiteral("set a:1  B:2 c:3") << QStringLiteral("set a:1  B:2 c:3");
    QTest::newRow("GET line unchanged")
        << QStringLiteral("get a:1 a:2 a:3") << QStringLiteral("get a:1 a:2 a:3");
    QTest::newRow("SET without blank is no SET line")
        << QStringLiteral("SETA:1 A:2 A:3") << QStringLiteral("SETA:1 A:2 A:3");
    // The key runs to the first colon, so both names share ANLGIN/1/NAME: and the colon in "a:b"
    // plays no part.
    QTest::newRow("quoted colon does not change the key")
        << QStringLiteral("SET ANLGIN/1/NAME:\"a:b\" X:1 ANLGIN/1/NAME:\"c\"")
        << QStringLiteral("SET X:1 ANLGIN/1/NAME:\"c\" ");
    QTest::newRow("quoted case kept in rebuilt line")
        << QStringLiteral("set n:\"Ab\" m:1 n:\"Cd\"") << QStringLiteral("SET M:1 N:\"Cd\" ");
    QTest::newRow("earlier tag dropped")
        << QStringLiteral("SET A:1 CID:5 B:2 CID:9") << QStringLiteral("SET A:1 B:2 CID:9 ");
    QTest::newRow("several keys repeated")
        << QStringLiteral("SET A:1 B:1 A:2 B:2 A:3") << QStringLiteral("SET B:2 A:3 ");
    // With the colon included, A/1: is not a prefix of A/10:, so A/10:2 survives.
    QTest::newRow("keys are compared with their colon")
        << QStringLiteral("SET A/1:1 A/10:2 A/1:3") << QStringLiteral("SET A/10:2 A/1:3 ");
    QTest::newRow("item starting with a colon has key colon")
        << QStringLiteral("SET :1 B:2 :3") << QStringLiteral("SET B:2 :3 ");
    QTest::newRow("bare item never drops a different neighbour")
        << QStringLiteral("SET A:1 BARE C:3") << QStringLiteral("SET A:1 BARE C:3");
    QTest::newRow("repeated bare item")
        << QStringLiteral("SET BARE A:1 BARE") << QStringLiteral("SET A:1 BARE ");
}

void TestQ61::asshuku()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    // The call edits the fetched local string in place, so that same string is compared
    // afterwards.
    Q61::asshukuSetCommand(line);
    QCOMPARE(line, expected);
}

void TestQ61::shrinkByByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("expected");

    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one pair, 4 bytes

    QTest::newRow("ascii cut") << QStringLiteral("abc") << 2 << QStringLiteral("ab");
    // The text takes 1 + 2 bytes. A budget of 2 would cut the second character in half, so it goes
    // entirely and 1 byte remains.
    QTest::newRow("two-byte char removed whole")
        << QString::fromUtf8("a\xC3\xA9") << 2 << QStringLiteral("a");
    QTest::newRow("fits already") << QString::fromUtf8("a\xC3\xA9") << 3
                                  << QString::fromUtf8("a\xC3\xA9");
    QTest::newRow("empty, zero budget") << QString() << 0 << QString();
    QTest::newRow("empty, some budget") << QString() << 5 << QString();
    QTest::newRow("zero budget empties") << QStringLiteral("abc") << 0 << QString();
    QTest::newRow("three-byte chars")
        << QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC") << 5 << QString::fromUtf8("\xE6\x97\xA5");
    // 2 + 4 bytes exceed 5 by one, yet both UTF-16 units of the pair must go, leaving 2 bytes.
    QTest::newRow("surrogate pair removed whole")
        << (QStringLiteral("ab") + clef) << 5 << QStringLiteral("ab");
    QTest::newRow("surrogate pair fits exactly")
        << (QStringLiteral("ab") + clef) << 6 << (QStringLiteral("ab") + clef);
    QTest::newRow("pair between letters")
        << (QStringLiteral("a") + clef + QStringLiteral("b")) << 5 << (QStringLiteral("a") + clef);
    QTest::newRow("negative budget empties") << QStringLiteral("abc") << -1 << QString();
}

void TestQ61::shrinkByByte()
{
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, expected);
    const QString result = Q61::shrinkByByte(text, maxBytes);
    QCOMPARE(result, expected);
    // Checks the budget independently of the expected text; qMax makes a negative budget count as
    // zero, as an empty result still has size 0.
    QVERIFY(result.toUtf8().size() <= qMax(0, maxBytes));
    // Never leave half of a surrogate pair at the end.
    if (!result.isEmpty())
        QVERIFY(!result.back().isHighSurrogate());
}

// Runs under QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestQ61)
#include "tst_q61.moc"
