#include "unit/unittext.h"

#include <cmath>
#include <limits>

QString UnitText::withoutControls(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        if (c.category() != QChar::Other_Control)
            out.append(c);
    }
    return out;
}

QString UnitText::forQuoting(const QString &s)
{
    QString out = withoutControls(s);
    out.remove(QLatin1Char('"'));
    return out;
}

int UnitText::toTruncatedInt(const QString &value)
{
    bool ok = false;
    const double d = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return 0;
    const double t = std::trunc(d);
    if (t >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

QString UnitText::valueOf(const QString &item)
{
    const int colon = item.indexOf(QLatin1Char(':'));
    return colon < 0 ? item : item.mid(colon + 1);
}

QString UnitText::pathOf(const QString &item)
{
    const int colon = item.indexOf(QLatin1Char(':'));
    return colon < 0 ? item : item.left(colon);
}
