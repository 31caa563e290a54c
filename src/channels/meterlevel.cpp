#include "channels/meterlevel.h"

#include <cmath>
#include <limits>

qint32 MeterLevel::amplitude(const QString &valueText, bool *negative)
{
    bool ok = false;
    const int v = valueText.toInt(&ok, 16);
    const bool minus = ok && valueText.trimmed().startsWith(QLatin1Char('-'));
    if (negative)
        *negative = minus;
    return ok ? v : 0;
}

double MeterLevel::decibels(qint32 amplitude, double floor)
{
    if (amplitude < 0)
        return floor;
    if (amplitude == 0)
        return -std::numeric_limits<double>::infinity();
    // 20*log10 through the natural logarithm and ln(10).
    return 20.0 * std::log(amplitude / FullScale) / 2.302585092994046;
}

double MeterLevel::fromText(const QString &valueText, double floor)
{
    bool negative = false;
    const qint32 v = amplitude(valueText, &negative);
    return negative ? floor : decibels(v, floor);
}
