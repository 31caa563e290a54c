#pragma once

#include <QString>
#include <QStringRef>

// One reply or notice item of a channel, as the hub hands it to a model's
// parser: the text after the top keyword and its slash, for example
// "2/FADER:-10.0" or "1/COMP/RATIO:INF". The protocol's splitter has already
// upper-cased the text outside double quotes.
//
// The item is cut at "/" counted from the start of the text: section 0 is the
// one-based channel number, section 1 the key, section 2 the sub-key. A key
// section still carries the value when there is no sub-key ("MUTE:ON"). The
// value is everything after the first colon of the whole text, so a value may
// itself hold "/" or ":" (a name such as "A/B").
//
// Keywords are matched as prefixes without regard to case, in a fixed order
// per parser, the first match deciding; a switch reads as set when the section
// that carries its value ends with the set word. The mix-bus and output models
// parse their items the same way.
//
// An item is a view of its text, which must outlive it (a parser's argument
// does); it cannot be made from a temporary.
class ChannelItem {
public:
    explicit ChannelItem(const QString &text);
    explicit ChannelItem(QString &&) = delete;

    const QString &text() const { return *m_text; }

    // Section 0 read as a signed decimal number; 0 when it is no number.
    int number() const;
    // Section 0 read as an unsigned decimal number; 0 when it is no number.
    uint unsignedNumber() const;
    // True when the signed channel number lies in 1..count.
    bool isChannelIn(int count) const;

    // Views into the item's text.
    QStringRef key() const { return section(1); }
    // Empty when the item has no second slash.
    QStringRef subKey() const { return section(2); }
    // Everything after the first colon of the whole text, or the whole text
    // when it has no colon.
    QString value() const { return m_colon < 0 ? *m_text : m_text->mid(m_colon + 1); }
    // The same as a view, for a value that is read and not kept.
    QStringRef valueRef() const { return tail(QStringRef(m_text), m_colon + 1); }
    // The text from section 2 onwards: what follows "COMP/" in
    // "1/COMP/RATIO:INF". Handed to the parser of a nested block.
    QString rest() const;
    QStringRef restRef() const;

    // Prefix test without regard to case.
    static bool startsWith(const QString &section, const QString &keyword)
    {
        return startsWith(QStringRef(&section), keyword);
    }
    static bool startsWith(const QStringRef &section, const QString &keyword)
    {
        // Parsers try keyword after keyword; most differ at once.
        const int n = keyword.size();
        if (section.size() < n)
            return false;
        if (n > 0 && differentLetters(section.at(0).unicode(), keyword.at(0).unicode()))
            return false;
        return startsWithFrom(section, keyword);
    }
    // Equality without regard to case.
    static bool equalsIgnoringCase(const QStringRef &text, const QString &keyword)
    {
        return text.size() == keyword.size() && startsWith(text, keyword);
    }
    // The rest of a view from position on (at most its size).
    static QStringRef tail(const QStringRef &text, int position)
    {
        return QStringRef(text.string(), text.position() + position, text.size() - position);
    }
    // A switch: true when section ends with setWord, without regard to case.
    static bool flag(const QStringRef &section, const QString &setWord);
    static bool flag(const QString &section, const QString &setWord);
    // The text after the first colon of text, or text itself without a colon.
    static QString valueOf(const QString &text);
    // The same as a view into text.
    static QStringRef valueViewOf(const QString &text);
    static QStringRef valueViewOf(const QStringRef &text);
    // A name as stored: every double quote removed.
    static QString nameOf(const QString &value);
    static QString nameOf(const QStringRef &value) { return nameOf(value.toString()); }
    // Position of an equaliser Q in the series 0.25, 0.5, 1, 2, 4, 8, 16 (0 to
    // 6). Decoded by value, so "1", "1.0" and "1.00" all read as Q 1; anything
    // else reads as the last position.
    static int qIndex(const QString &value);
    static int qIndex(const QStringRef &value);

    // Stores value into field when it differs; true when it changed.
    template<typename T>
    static bool update(T &field, const T &value)
    {
        if (field == value)
            return false;
        field = value;
        return true;
    }
    // A text field takes its own copy of the view only when it changes.
    static bool update(QString &field, const QStringRef &value)
    {
        if (field == value)
            return false;
        field = value.toString();
        return true;
    }

private:
    // True only for two ASCII characters that are not the same letter in
    // either case; anything else is for the full comparison.
    static bool differentLetters(ushort x, ushort y)
    {
        if (x == y || (x | y) >= 0x80)
            return false;
        const ushort lower = x | 0x20;
        return lower != (y | 0x20) || lower < 'a' || lower > 'z';
    }
    // The comparison itself, once the size and first letter allow a match.
    static bool startsWithFrom(const QStringRef &section, const QString &keyword);
    QStringRef section(int i) const;
    QStringRef firstSection() const;

    const QString *m_text;
    // Where the first three slashes and the first colon stand, -1 where there
    // is none: found once, so every section is one cut of the text.
    int m_slash[3] = { -1, -1, -1 };
    int m_colon = -1;
};
