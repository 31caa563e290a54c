/*
 * Spells the protocol words of an AES input. InputAes does not derive from Input, so it carries
 * its own METER word, with separate ON and OFF pairs for mute and meter.
 */
#include "channels/inputaes.h"

const QString InputAes::PARAM = QStringLiteral("AESIN");
const QString InputAes::PARAM_NAME = QStringLiteral("NAME");
const QString InputAes::PARAM_FADER = QStringLiteral("FADER");
const QString InputAes::PARAM_MUTE = QStringLiteral("MUTE");
const QString InputAes::PARAM_MUTE_ON = QStringLiteral("ON");
const QString InputAes::PARAM_MUTE_OFF = QStringLiteral("OFF");
const QString InputAes::PARAM_METER = QStringLiteral("METER");
const QString InputAes::PARAM_METER_ON = QStringLiteral("ON");
const QString InputAes::PARAM_METER_OFF = QStringLiteral("OFF");
