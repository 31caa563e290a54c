#include "core/textscan.h"

#include <QtTest>

// The runs are found eight characters at a time where the processor allows;
// every length and every position of the character that ends a run, on both
// sides of each block of eight, must give what a look at each character gives.
class TestTextScan : public QObject {
    Q_OBJECT
private slots:
    void runWithin_data();
    void runWithin();
    void runWithoutLetter_data();
    void runWithoutLetter();
};

namespace {

void addEnds(const char *plain, const QVector<ushort> &ends)
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    for (int length = 0; length <= 26; ++length) {
        const QString filler = QString::fromLatin1(plain).repeated(length).left(length);
        QTest::addRow("%d plain", length) << filler << length;
        for (const ushort end : ends) {
            for (int at = 0; at < length; ++at) {
                QString text = filler;
                text[at] = QChar(end);
                QTest::addRow("%d, 0x%x at %d", length, end, at) << text << at;
            }
        }
    }
}

} // namespace

void TestTextScan::runWithin_data()
{
    // Inside '#'..'`': capitals, digits and most punctuation.
    addEnds("AZ#`09/:", { ' ', '!', '"', 'a', 'z', '{', 0x7f, 0x80, 0xe9, 0x7fff, 0x8000, 0xffff });
}

void TestTextScan::runWithin()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(TextScan::runWithin(text.constData(), text.size(), '#', '`'), expected);
}

void TestTextScan::runWithoutLetter_data()
{
    addEnds("ASas/:0 ~", { 'p', 'P', 0x80, 0x17f, 0x212a, 0x8000, 0xffff });
}

void TestTextScan::runWithoutLetter()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(TextScan::runWithoutLetter(text.constData(), text.size(), 'p'), expected);
}

QTEST_GUILESS_MAIN(TestTextScan)
#include "tst_textscan.moc"
