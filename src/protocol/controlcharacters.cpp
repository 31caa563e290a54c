/*
 * Finds, strips or spells out control characters, with isControl as the single test behind all
 * three methods. None of them alters its input; an empty text yields false or an empty result.
 */
#include "protocol/controlcharacters.h"

bool ControlCharacters::contains(const QString &text)
{
    for (const QChar c : text) {
        if (isControl(c))
            return true;
    }
    return false;
}

QString ControlCharacters::removed(const QString &text, bool *changed)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!isControl(c))
            out.append(c);
    }
    // Characters are only ever dropped, so a shorter result proves a change. The pointer may be
    // null.
    if (changed)
        *changed = out.size() != text.size();
    return out;
}

QString ControlCharacters::visible(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isControl(c))
            out += QStringLiteral("\\x")
                + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}
