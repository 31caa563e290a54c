/*
 * Spells the protocol words of a Dante input: its block, name and meter switch.
 */
#include "channels/inputdante.h"

const QString InputDante::PARAM = QStringLiteral("DANTEIN");
const QString InputDante::PARAM_NAME = QStringLiteral("NAME");
const QString InputDante::PARAM_METER = QStringLiteral("METER");
const QString InputDante::PARAM_METER_ON = QStringLiteral("ON");
const QString InputDante::PARAM_METER_OFF = QStringLiteral("OFF");
