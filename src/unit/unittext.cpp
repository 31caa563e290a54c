/*
 * Takes report items apart into path, value and number, and turns down outgoing text that cannot
 * stand unquoted in a command; all methods are static and share no state.
 */
#include "unit/unittext.h"

#include "channels/commandvalue.h"
#include "core/logging.h"

#include <cmath>
#include <limits>

int UnitText::toTruncatedInt(const QString &value)
{
    bool ok = false;
    const double d = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return 0;
    const double t = std::trunc(d);
    // The range is checked on the double because casting one outside int's range is undefined
    // behaviour: "3000000000" gives 2147483647, while "-2.9" passes both checks and gives -2.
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

bool UnitText::acceptBare(const QString &value, const char *setter)
{
    if (CommandValue::isBare(value))
        return true;
    qCDebug(lcUnit) << setter << ": value refused (blank, quote or control character)";
    return false;
}
