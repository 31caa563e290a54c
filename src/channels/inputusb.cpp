/*
 * Supplies the USB input's block name, its destructor and its single read item.
 */
#include "channels/inputusb.h"

const QString InputUsb::PARAM = QStringLiteral("USBIN");

InputUsb::~InputUsb() = default;

QStringList InputUsb::getInitializeStrings() const
{
    return { Input::PARAM_METER + QLatin1Char('/') + Input::PARAM_POSTMETER };
}
