/*
 * Defines the test-tone keywords; static initialisers in other source files must not read them, as
 * initialisation order across files is unspecified.
 */
#include "channels/testtone.h"

const QString TestTone::PARAM = QStringLiteral("TESTTONE");
const QString TestTone::PARAM_ENABLE = QStringLiteral("ENABLE");
const QString TestTone::PARAM_ENABLE_ON = QStringLiteral("ON");
const QString TestTone::PARAM_ENABLE_OFF = QStringLiteral("OFF");
const QString TestTone::PARAM_PATTERN = QStringLiteral("PATT");
const QString TestTone::PARAM_SAMPLE = QStringLiteral("FREQ");
const QString TestTone::PARAM_VOLUME = QStringLiteral("GAIN");
