/*
 * Checks and cleans the text that goes into commands. Unquoted values are only tested, while names
 * are repaired by quotedName(), which cleans, cuts and quotes in that order. What counts as a
 * control character is decided by ControlCharacters alone.
 */
#include "channels/commandvalue.h"

#include "protocol/controlcharacters.h"

#include <QByteArray>
#include <QTextCodec>

bool CommandValue::isControl(QChar c)
{
    return ControlCharacters::isControl(c);
}

bool CommandValue::isBare(const QString &s)
{
    // An empty string passes, as it holds no forbidden character.
    for (const QChar c : s) {
        if (c.isSpace() || c == QLatin1Char('"') || isControl(c))
            return false;
    }
    return true;
}

bool CommandValue::containsNaN(const QString &s)
{
    return s.contains(QLatin1String("NaN"), Qt::CaseInsensitive);
}

QString CommandValue::withoutControls(const QString &s)
{
    return ControlCharacters::removed(s);
}

QString CommandValue::cleanName(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        if (c != QLatin1Char('"') && !isControl(c))
            out.append(c);
    }
    return out;
}

QString CommandValue::cutToBytes(const QString &s, QTextCodec *codec, int maxBytes)
{
    QByteArray bytes = codec ? codec->fromUnicode(s) : s.toUtf8();
    // A negative budget means no limit. Text that fits is returned as it came, without a round
    // trip through bytes.
    if (maxBytes < 0 || bytes.size() <= maxBytes)
        return s;
    // Keep one byte beyond the budget, then drop bytes from the end until a
    // byte that starts a character (or a one-byte character) has gone: what
    // remains ends with a whole character.
    bytes.truncate(maxBytes + 1);
    // In UTF-8 with a budget of 4, "abcé" takes 5 bytes: the loop drops A9, then the lead byte C3,
    // and leaves "abc".
    while (!bytes.isEmpty()) {
        const auto last = static_cast<unsigned char>(bytes.back());
        bytes.chop(1);
        if (last < 0x80 || last >= 0xC0)
            break;
    }
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

QString CommandValue::quotedName(const QString &s, QTextCodec *codec, int maxBytes)
{
    // Cleaning first keeps removed characters from using up the budget; the two quotes are added
    // after the cut and are not counted in it.
    QString name = cleanName(s);
    if (maxBytes >= 0)
        name = cutToBytes(name, codec, maxBytes);
    return QLatin1Char('"') + name + QLatin1Char('"');
}
