/*
 * Supplies the LED key names and the list from which SystemZR4K::initialize() builds its read.
 */
#include "unit/led.h"

const QString Led::PARAM = QStringLiteral("LED");
const QString Led::PARAM_BRIGHTNESS = QStringLiteral("BRIGHT");

QStringList Led::getInitializeStrings() const
{
    static const QStringList keys { PARAM_BRIGHTNESS };
    return keys;
}
