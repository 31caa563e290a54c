/*
 * Gives the words of an AES output their storage. The record does not derive from Output, so a
 * changed mute, fader or meter word there does not carry over here.
 */
#include "channels/outputaes.h"

const QString OutputAes::PARAM = QStringLiteral("AESOUT");
const QString OutputAes::PARAM_NAME = QStringLiteral("NAME");
const QString OutputAes::PARAM_FADER = QStringLiteral("FADER");
const QString OutputAes::PARAM_MUTE = QStringLiteral("MUTE");
const QString OutputAes::PARAM_MUTE_ON = QStringLiteral("ON");
const QString OutputAes::PARAM_MUTE_OFF = QStringLiteral("OFF");
const QString OutputAes::PARAM_METER = QStringLiteral("METER");
const QString OutputAes::PARAM_METER_ON = QStringLiteral("ON");
const QString OutputAes::PARAM_METER_OFF = QStringLiteral("OFF");
