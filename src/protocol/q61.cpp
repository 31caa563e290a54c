#include "protocol/q61.h"

#include "core/textscan.h"

Q61::Q61(QObject *parent)
    : QObject(parent)
{
}

QStringList Q61::split(QString line)
{
    const QVector<QStringRef> pieces = splitInPlace(&line);
    QStringList items;
    items.reserve(pieces.size());
    for (const QStringRef &piece : pieces)
        items.append(piece.toString());
    return items;
}

namespace {

// QStringRef::trimmed(), for the common item that holds no white space at
// either end without calling into it.
QStringRef trimmedItem(const QStringRef &piece)
{
    auto plain = [](ushort u) { return u > ' ' && u < 0x7f; };
    if (!piece.isEmpty() && plain(piece.at(0).unicode())
        && plain(piece.at(piece.size() - 1).unicode()))
        return piece;
    return piece.trimmed();
}

} // namespace

QVector<QStringRef> Q61::splitInPlace(QString *line)
{
    // One pass over the line: letters outside double quotes are upper-cased
    // in place, and each item is a view from its start to the blank that
    // ends it.
    QVector<QStringRef> items;
    const int n = line->size();
    if (n == 0)
        return items;
    items.reserve(n / 16 + 1);
    QChar *d = line->data();
    bool inQuotes = false;
    int start = 0;

    auto take = [&items, line, &start](int end) {
        const QStringRef piece = trimmedItem(QStringRef(line, start, end - start));
        if (!piece.isEmpty())
            items.append(piece);
    };

    for (int i = 0; i < n; ++i) {
        // Most characters (capitals, digits, most punctuation: '#' to '`')
        // neither end an item, nor open or close a quote, nor change under
        // upper-casing.
        i += TextScan::runWithin(d + i, n - i, '#', '`');
        if (i == n)
            break;
        const ushort u = d[i].unicode();
        if (u == '"')
            inQuotes = !inQuotes;
        // A blank ends an item that holds something; one at the start of an
        // item is taken into it and trimmed away with it.
        if (u == ' ' && !inQuotes && i > start) {
            take(i);
            start = i + 1;
            continue;
        }
        if (!inQuotes) {
            if (u < 0x80) {
                if (u >= 'a' && u <= 'z')
                    d[i] = QChar(ushort(u - ('a' - 'A')));
            } else {
                d[i] = d[i].toUpper();
            }
        }
    }
    if (n > start)
        take(n);
    return items;
}

namespace {

// The text up to and including the first colon. A bare item without a value
// is keyed by its whole text, so it can only override an identical item and
// never silently drops a neighbour that sets something else.
QString itemKey(const QString &item)
{
    const int colon = item.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return item;
    return item.left(colon + 1);
}

} // namespace

void Q61::asshukuSetCommand(QString &line)
{
    if (!line.startsWith(QLatin1String("SET "), Qt::CaseInsensitive))
        return;
    const QStringList tokens = split(line);
    if (tokens.size() < 4)
        return;

    QStringList keys;
    keys.reserve(tokens.size());
    keys.append(QStringLiteral(":")); // the command word is never compared
    for (int i = 1; i < tokens.size(); ++i)
        keys.append(itemKey(tokens.at(i)));

    QVector<bool> cleared(tokens.size(), false);
    bool anyCleared = false;
    for (int i = tokens.size() - 1; i >= 2; --i) {
        if (cleared.at(i))
            continue;
        for (int j = i - 1; j >= 1; --j) {
            if (!cleared.at(j) && keys.at(j) == keys.at(i)) {
                cleared[j] = true;
                anyCleared = true;
            }
        }
    }
    if (!anyCleared)
        return;

    QString rebuilt;
    for (int i = 0; i < tokens.size(); ++i) {
        if (cleared.at(i))
            continue;
        rebuilt += tokens.at(i);
        rebuilt += QLatin1Char(' ');
    }
    line = rebuilt;
}

QString Q61::shrinkByByte(QString text, int maxBytes)
{
    const int budget = qMax(0, maxBytes);
    while (!text.isEmpty() && text.toUtf8().size() > budget) {
        int cut = 1;
        const int n = text.size();
        if (n >= 2 && text.at(n - 1).isLowSurrogate() && text.at(n - 2).isHighSurrogate())
            cut = 2;
        text.chop(cut);
    }
    return text;
}
