/*
 * Checks the text helpers that decide whether a value can stand unquoted in a command, spot NaN,
 * wrap a name in quotes within a byte limit, and strip unwanted characters. Each test is driven by
 * a table: the _data slot fills the rows, and the slot of the same name runs once per row and
 * fetches the columns by name. The helpers are called without an object, so rows do not affect
 * each other.
 */
#include "channels/commandvalue.h"

#include <QTextCodec>
#include <QtTest>

class TestCommandValue : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the two slots by name alone. If only one is renamed, QFETCH no longer finds
    // its columns.
    void bare_data();
    void bare();
    void quotedName_data();
    void quotedName();
    void cleaning_data();
    void cleaning();
};

void TestCommandValue::bare_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("bare");
    QTest::addColumn<bool>("nan");

    QTest::newRow("level") << "-10.0" << true << false;
    QTest::newRow("minus infinity") << "-INF" << true << false;
    // Empty counts as bare because it holds nothing that could split a command. A caller that
    // needs a value must check for that itself.
    QTest::newRow("empty") << "" << true << false;
    QTest::newRow("blank") << "1 2" << false << false;
    QTest::newRow("injected item") << "0.0 DEVICE/IDENTIFY:EXE" << false << false;
    QTest::newRow("quote") << "3\"" << false << false;
    QTest::newRow("cr lf") << "0.0\r\nSET X:Y" << false << false;
    // The octal escape takes three digits, so the literal is '0', NUL, '1'. The explicit length of
    // 3 is needed because reading would otherwise stop at the NUL.
    QTest::newRow("nul") << QString::fromLatin1("0\0001", 3) << false << false;
    QTest::newRow("tab") << "0\t1" << false << false;
    QTest::newRow("del") << "0\x7f" << false << false;
    // NaN passes as a bare word, so the two checks are independent and a caller that refuses NaN
    // has to ask both.
    QTest::newRow("nan") << "NaN" << true << true;
    QTest::newRow("nan lower") << "-nan" << true << true;
}

void TestCommandValue::bare()
{
    QFETCH(QString, value);
    QFETCH(bool, bare);
    QCOMPARE(CommandValue::isBare(value), bare);
    QFETCH(bool, nan);
    QCOMPARE(CommandValue::containsNaN(value), nan);
}

void TestCommandValue::quotedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("expected");

    const QString e2 = QString::fromUtf8("\xc3\xa9"); // two bytes
    const QString k3 = QString::fromUtf8("\xe3\x81\x82"); // three bytes
    const QString g4 = QString::fromUtf8("\xf0\x9f\x8e\xb5"); // four bytes

    QTest::newRow("plain") << "Vocal Mic" << 96 << "\"Vocal Mic\"";
    // The quotes are added even when there is nothing to put between them.
    QTest::newRow("empty") << "" << 96 << "\"\"";
    QTest::newRow("quotes removed") << "a\"b\"" << 96 << "\"ab\"";
    QTest::newRow("controls removed") << "a\r\nb\tc\x7f" << 96 << "\"abc\"";
    QTest::newRow("100 one-byte") << QString(100, 'x') << 96 << "\"" + QString(96, 'x') + "\"";
    QTest::newRow("exactly 96") << QString(96, 'x') << 96 << "\"" + QString(96, 'x') + "\"";
    // 33 characters take 99 bytes, and 32 take exactly 96, so the limit itself is still allowed.
    QTest::newRow("33 three-byte") << k3.repeated(33) << 96 << "\"" + k3.repeated(32) + "\"";
    // This is 1 + 48 * 2 = 97 bytes. A cut at 96 would split the last character, so it goes whole
    // and 95 bytes remain.
    QTest::newRow("1 + 48 two-byte")
        << "a" + e2.repeated(48) << 96 << "\"a" + e2.repeated(47) + "\"";
    // Only two of the last character's four bytes would fit (94 + 2), so all of it is dropped,
    // including both halves of its surrogate pair.
    QTest::newRow("four-byte straddles")
        << QString(94, 'x') + g4 << 96 << "\"" + QString(94, 'x') + "\"";
    // Quotes are removed before the bytes are counted: 98 bytes come in, and the 96 that remain
    // are kept whole.
    QTest::newRow("quotes do not count")
        << QString(96, 'x') + "\"\"" << 96 << "\"" + QString(96, 'x') + "\"";
    // A negative limit turns the cut off.
    QTest::newRow("no limit") << QString(200, 'x') << -1 << "\"" + QString(200, 'x') + "\"";
}

void TestCommandValue::quotedName()
{
    QFETCH(QString, name);
    QFETCH(int, maxBytes);
    const QString got = CommandValue::quotedName(name, QTextCodec::codecForName("UTF-8"), maxBytes);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
    // The 2 stands for the added quotes, which are outside the limit. The check does not rely on
    // the expected column, so it also catches a row whose expectation is too long.
    if (maxBytes >= 0)
        QVERIFY(got.toUtf8().size() - 2 <= maxBytes);
}

// The two cleanings every model uses: an unquoted value keeps blanks and
// quotes (the caller decides about those) but loses every control character;
// a quoted value also loses its double quotes.
void TestCommandValue::cleaning_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("withoutControls");
    QTest::addColumn<QString>("cleanName");

    QTest::newRow("plain") << "MIX1"
                           << "MIX1"
                           << "MIX1";
    QTest::newRow("cr lf") << "A\r\nSET X:Y"
                           << "ASET X:Y"
                           << "ASET X:Y";
    QTest::newRow("nul") << QString::fromLatin1("A\0B", 3) << "AB"
                         << "AB";
    QTest::newRow("tab and del") << "A\tB\x7f"
                                 << "AB"
                                 << "AB";
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // \x85 escape.
    QTest::newRow("c1 controls") << QString::fromUtf8("A\xc2\x85"
                                                      "B\xc2\x9b")
                                 << "AB"
                                 << "AB";
    // This row separates the two cleanings: only cleanName drops the quotes, and both keep the
    // blank.
    QTest::newRow("quotes") << "a\"b c\""
                            << "a\"b c\""
                            << "ab c";
    QTest::newRow("non-ascii kept")
        << QString::fromUtf8("\xc3\xa9t\xc3\xa9") << QString::fromUtf8("\xc3\xa9t\xc3\xa9")
        << QString::fromUtf8("\xc3\xa9t\xc3\xa9");
}

void TestCommandValue::cleaning()
{
    QFETCH(QString, value);
    QFETCH(QString, withoutControls);
    QFETCH(QString, cleanName);
    QCOMPARE(CommandValue::withoutControls(value), withoutControls);
    QCOMPARE(CommandValue::cleanName(value), cleanName);
}

QTEST_GUILESS_MAIN(TestCommandValue)
#include "tst_commandvalue.moc"
