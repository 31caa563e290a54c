/*
 * Gives the shared keys their storage; as QString objects they are built during static
 * initialisation, in no fixed order relative to other source files.
 */
#include "channels/output.h"

const QString Output::PARAM_MUTE = QStringLiteral("MUTE");
const QString Output::PARAM_MUTE_ON = QStringLiteral("ON");
const QString Output::PARAM_MUTE_OFF = QStringLiteral("OFF");
const QString Output::PARAM_FADER = QStringLiteral("FADER");
const QString Output::PARAM_METER = QStringLiteral("METER");
const QString Output::PARAM_METER_ON = QStringLiteral("ON");
const QString Output::PARAM_METER_OFF = QStringLiteral("OFF");

Output::~Output() = default;
