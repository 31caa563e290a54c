#pragma once

#include <QString>
#include <QStringRef>
#include <QtGlobal>

// The value of a meter item: a signed 32-bit hexadecimal amplitude with full
// scale 0x7FFFFFFF, shown as a level of 20*log10(v / 0x7FFFFFFF) dB.
//
// Every meter parser of the channel models converts through here. A text that
// is no valid number, or does not fit 32 signed bits (FFFFFFFF), reads as 0
// and gives minus infinity. A value with a minus sign has no meaning as an
// amplitude; it gives the floor of the meter's group instead of a level that
// is not a number.
class MeterLevel {
public:
    static constexpr double FullScale = 2147483647.0;

    // The amplitude of a meter value text; 0 when it is no valid signed
    // 32-bit hexadecimal number. *negative tells whether it carried a minus
    // sign (and parsed).
    static qint32 amplitude(const QStringRef &valueText, bool *negative = nullptr);
    static qint32 amplitude(const QString &valueText, bool *negative = nullptr);

    // Level in dB of an amplitude: 0 gives minus infinity, a negative
    // amplitude gives floor.
    static double decibels(qint32 amplitude, double floor);

    // Level in dB of a meter value text, as decibels(amplitude(text)), with a
    // minus sign giving floor.
    static double fromText(const QStringRef &valueText, double floor);
    static double fromText(const QString &valueText, double floor);
};
