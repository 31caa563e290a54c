/*
 * Spells the words of the DUCK block and joins each item key to the block name, giving paths such
 * as DUCK/SRC.
 */
#include "channels/ducking.h"

const QString Ducking::PARAM = QStringLiteral("DUCK");
const QString Ducking::PARAM_ENABLE = QStringLiteral("ENABLE");
const QString Ducking::PARAM_ENABLE_ON = QStringLiteral("ON");
const QString Ducking::PARAM_ENABLE_OFF = QStringLiteral("OFF");
const QString Ducking::PARAM_SRC = QStringLiteral("SRC");
const QString Ducking::PARAM_THRESHOLD = QStringLiteral("THRE");
// Belongs to the attenuate field, an attenuation and not a time; the compressor's attack time uses
// ATK.
const QString Ducking::PARAM_ATTACK = QStringLiteral("ATT");
const QString Ducking::PARAM_RELEASE = QStringLiteral("REL");

QStringList Ducking::getInitializeStrings() const
{
    const QString block = PARAM + QLatin1Char('/');
    return { block + PARAM_ENABLE, block + PARAM_SRC, block + PARAM_THRESHOLD, block + PARAM_ATTACK,
        block + PARAM_RELEASE };
}
