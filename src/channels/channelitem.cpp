/*
 * Cuts one reply item into sections and value without copying, then offers the tests that parsers
 * run on the pieces. The constructor scans the text once and stores the mark positions; the
 * section, rest and value accessors only cut at them. Comparisons try a cheap ASCII pass first and
 * turn to Qt only when a character outside ASCII makes that pass undecided. Returned views point
 * into the caller's string, so that string must stay alive and unchanged while they are used.
 */
#include "channels/channelitem.h"

#include <cmath>

ChannelItem::ChannelItem(const QString &text)
    : m_text(&text)
{
    const QChar *d = m_text->constData();
    const int n = m_text->size();
    int slashes = 0;
    int colon = -1;
    // For "1/COMP/RATIO:INF" this stores slashes 1 and 6 and colon 12. A slash inside the value
    // counts too: "2/NAME:A/B" gives the key "NAME:A", while the value is still "A/B". The scan
    // ends early once three slashes and the colon are known.
    for (int i = 0; i < n; ++i) {
        // Nearly every character is neither mark; the test is one branch.
        const ushort u = d[i].unicode();
        if ((u == '/') + (u == ':') == 0)
            continue;
        if (u == '/') {
            if (slashes < 3)
                m_slash[slashes++] = i;
            else if (colon >= 0)
                break;
        } else if (u == ':' && colon < 0) {
            colon = i;
            if (slashes == 3)
                break;
        }
    }
    m_colon = colon;
}

// Takes i from 0 to 2 only, the range of m_slash. The last section present runs to the end of the
// text, value included.
QStringRef ChannelItem::section(int i) const
{
    // Section i lies between slash i-1 and slash i; past the last slash there
    // is no such section.
    const int begin = i == 0 ? 0 : (m_slash[i - 1] < 0 ? -1 : m_slash[i - 1] + 1);
    if (begin < 0)
        return QStringRef();
    const int end = m_slash[i] < 0 ? m_text->size() : m_slash[i];
    return QStringRef(m_text, begin, end - begin);
}

QStringRef ChannelItem::firstSection() const
{
    return QStringRef(m_text, 0, m_slash[0] < 0 ? m_text->size() : m_slash[0]);
}

namespace {

// A channel number is one to a few plain digits; those are read directly,
// everything else (signs, blanks, long numbers) by Qt's conversion.
bool plainDigits(const QStringRef &text, uint *value)
{
    const int n = text.size();
    // Nine digits give at most 999999999, so neither the sum here nor the cast to int in number()
    // can overflow.
    if (n < 1 || n > 9)
        return false;
    uint v = 0;
    for (int i = 0; i < n; ++i) {
        const ushort u = text.at(i).unicode();
        if (u < '0' || u > '9')
            return false;
        v = v * 10 + (u - '0');
    }
    *value = v;
    return true;
}

} // namespace

int ChannelItem::number() const
{
    const QStringRef first = firstSection();
    uint plain = 0;
    if (plainDigits(first, &plain))
        return int(plain);
    bool ok = false;
    // Out-of-range or non-numeric text becomes 0, which isChannelIn() rejects because channels
    // start at 1.
    const int n = first.toInt(&ok, 10);
    return ok ? n : 0;
}

uint ChannelItem::unsignedNumber() const
{
    const QStringRef first = firstSection();
    uint plain = 0;
    if (plainDigits(first, &plain))
        return plain;
    bool ok = false;
    // Unlike number(), this accepts values above the int range, such as 4294967295.
    const uint n = first.toUInt(&ok, 10);
    return ok ? n : 0u;
}

bool ChannelItem::isChannelIn(int count) const
{
    const int n = number();
    return n >= 1 && n <= count;
}

QString ChannelItem::rest() const
{
    // Slash 1 is the second slash; without it there is no nested part and the result is empty.
    return m_slash[1] < 0 ? QString() : m_text->mid(m_slash[1] + 1);
}

QStringRef ChannelItem::restRef() const
{
    return m_slash[1] < 0 ? QStringRef() : tail(QStringRef(m_text), m_slash[1] + 1);
}

namespace {

enum class Match { No, Yes, Unsure };

// Compares n characters without regard to case while both sides are ASCII,
// where folding a letter is one bit; anything else is left to Qt's full
// case folding.
Match asciiEqualIgnoringCase(const QChar *a, const QChar *b, int n)
{
    for (int i = 0; i < n; ++i) {
        const ushort x = a[i].unicode();
        const ushort y = b[i].unicode();
        if (x == y)
            continue;
        // Qt must decide here, since full case folding can pair a non-ASCII character with an
        // ASCII letter.
        if ((x | y) >= 0x80)
            return Match::Unsure;
        const ushort lower = x | 0x20;
        // The letter range check is needed because bit 0x20 also separates other marks: "[" and
        // "{" would otherwise count as equal.
        if (lower != (y | 0x20) || lower < 'a' || lower > 'z')
            return Match::No;
    }
    return Match::Yes;
}

} // namespace

bool ChannelItem::startsWithFrom(const QStringRef &section, const QString &keyword)
{
    // Reads keyword.size() characters from section, so the length check in startsWith() must come
    // first.
    const Match m = asciiEqualIgnoringCase(section.unicode(), keyword.unicode(), keyword.size());
    return m == Match::Unsure ? section.startsWith(keyword, Qt::CaseInsensitive) : m == Match::Yes;
}

bool ChannelItem::flag(const QString &section, const QString &setWord)
{
    return flag(QStringRef(&section), setWord);
}

bool ChannelItem::flag(const QStringRef &section, const QString &setWord)
{
    const int n = setWord.size();
    // Keeps the start offset below from going negative. For "MUTE:ON" and "ON" the comparison
    // starts at 7 - 2 = 5.
    if (section.size() < n)
        return false;
    const Match m
        = asciiEqualIgnoringCase(section.unicode() + section.size() - n, setWord.unicode(), n);
    return m == Match::Unsure ? section.endsWith(setWord, Qt::CaseInsensitive) : m == Match::Yes;
}

QString ChannelItem::valueOf(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.mid(colon + 1);
}

QStringRef ChannelItem::valueViewOf(const QString &text)
{
    return valueViewOf(QStringRef(&text));
}

QStringRef ChannelItem::valueViewOf(const QStringRef &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    // Without a colon indexOf gives -1, so the view starts at 0 and covers the whole text.
    return tail(text, colon + 1);
}

QString ChannelItem::nameOf(const QString &value)
{
    QString name = value;
    name.remove(QLatin1Char('"'));
    return name;
}

int ChannelItem::qIndex(const QString &value)
{
    return qIndex(QStringRef(&value));
}

int ChannelItem::qIndex(const QStringRef &value)
{
    static const double series[] = { 0.25, 0.5, 1.0, 2.0, 4.0, 8.0 };
    bool ok = false;
    const double q = value.toDouble(&ok);
    if (ok) {
        for (int i = 0; i < 6; ++i) {
            if (std::abs(q - series[i]) < 1e-9)
                return i;
        }
    }
    // Position 6 stands for 16 and is also the answer for text that is no number or not in the
    // series, so 16 needs no table entry.
    return 6;
}
