/*
 * Turns hexadecimal meter text into dB in two steps: amplitude parses the text, by a short digit
 * loop or else by Qt, and decibels puts the number on a logarithmic scale. The minus sign travels
 * beside the number, so fromText can choose the floor itself.
 */
#include "channels/meterlevel.h"

#include <cmath>
#include <limits>

namespace {

// A meter value is nearly always one to eight plain hexadecimal digits; those
// are read directly when they fit, everything else by Qt's conversion.
bool plainHex(const QStringRef &text, qint32 *value)
{
    const int n = text.size();
    if (n < 1 || n > 8)
        return false;
    quint32 v = 0;
    for (int i = 0; i < n; ++i) {
        const ushort u = text.at(i).unicode();
        quint32 digit;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else
            return false;
        v = (v << 4) | digit;
    }
    // Eight digits just fill 32 bits, so the shifts lose nothing; 80000000 and above go on to
    // toInt, which rejects them, and read as 0.
    if (v > 0x7FFFFFFFu)
        return false;
    *value = qint32(v);
    return true;
}

} // namespace

qint32 MeterLevel::amplitude(const QStringRef &valueText, bool *negative)
{
    qint32 plain = 0;
    if (plainHex(valueText, &plain)) {
        if (negative)
            *negative = false;
        return plain;
    }
    bool ok = false;
    const int v = valueText.toInt(&ok, 16);
    // toInt skips surrounding white space, so the sign is looked for after trimming.
    const bool minus = ok && valueText.trimmed().startsWith(QLatin1Char('-'));
    if (negative)
        *negative = minus;
    return ok ? v : 0;
}

qint32 MeterLevel::amplitude(const QString &valueText, bool *negative)
{
    return amplitude(QStringRef(&valueText), negative);
}

// For example, 40000000 is half of full scale and gives about -6.02 dB.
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
    return fromText(QStringRef(&valueText), floor);
}

double MeterLevel::fromText(const QStringRef &valueText, double floor)
{
    bool negative = false;
    const qint32 v = amplitude(valueText, &negative);
    // The text -0 parses to 0, so only the flag sends it to the floor instead of minus infinity.
    return negative ? floor : decibels(v, floor);
}
