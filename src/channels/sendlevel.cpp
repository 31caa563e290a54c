/*
 * Turns a source keyword and a zero-based channel into the mute and fader item paths of one
 * mix-bus send.
 */
#include "channels/sendlevel.h"

const QString SendLevel::PARAM_MUTE = QStringLiteral("MUTE");
const QString SendLevel::PARAM_MUTE_ON = QStringLiteral("ON");
const QString SendLevel::PARAM_MUTE_OFF = QStringLiteral("OFF");
const QString SendLevel::PARAM_FADER = QStringLiteral("FADER");

SendLevel::SendLevel(const QString &source, int index)
    : source(source)
    , index(index)
{
}

QStringList SendLevel::getInitializeStrings() const
{
    // Items count channels from 1, so index 7 of "USBIN" gives "USBIN/8/".
    const QString channel
        = source + QLatin1Char('/') + QString::number(index + 1) + QLatin1Char('/');
    return { channel + PARAM_MUTE, channel + PARAM_FADER };
}
