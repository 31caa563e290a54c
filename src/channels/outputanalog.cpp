/*
 * Defines the words of an analog output and builds its read list. The list holds keys relative to
 * the channel; the output model adds the top word and number, so MUTE becomes ANLGOUT/1/MUTE for
 * the first output.
 */
#include "channels/outputanalog.h"

const QString OutputAnalog::PARAM = QStringLiteral("ANLGOUT");
const QString OutputAnalog::PARAM_NAME = QStringLiteral("NAME");
const QString OutputAnalog::PARAM_ROUTING = QStringLiteral("ROUTING");
const QString OutputAnalog::PARAM_PHASE = QStringLiteral("PHASE");
const QString OutputAnalog::PARAM_PHASE_NORMAL = QStringLiteral("NOR");
const QString OutputAnalog::PARAM_PHASE_INVERSE = QStringLiteral("INV");
const QString OutputAnalog::PARAM_DELAY = QStringLiteral("DELAY");
const QString OutputAnalog::PARAM_DELAYENABLE = QStringLiteral("ENABLE");
const QString OutputAnalog::PARAM_DELAYENABLE_ON = QStringLiteral("ON");
const QString OutputAnalog::PARAM_DELAYENABLE_OFF = QStringLiteral("OFF");
const QString OutputAnalog::PARAM_DELAYTIME = QStringLiteral("TIME");
const QString OutputAnalog::PARAM_TESTTONEENABLE = QStringLiteral("TESTTONE");
const QString OutputAnalog::PARAM_TESTTONEENABLE_ON = QStringLiteral("ON");
const QString OutputAnalog::PARAM_TESTTONEENABLE_OFF = QStringLiteral("OFF");

OutputAnalog::~OutputAnalog() = default;

QStringList OutputAnalog::getInitializeStrings() const
{
    // The delay keys are stored without their block, so the prefix is put on here to give
    // DELAY/ENABLE and DELAY/TIME.
    const QString delay = PARAM_DELAY + QLatin1Char('/');
    QStringList items { Output::PARAM_MUTE, Output::PARAM_FADER, Output::PARAM_METER, PARAM_NAME,
        PARAM_ROUTING, PARAM_PHASE, delay + PARAM_DELAYENABLE, delay + PARAM_DELAYTIME };
    // The equaliser's keys already carry their EQ/ prefix and are appended as they are.
    items += eq.getInitializeStrings();
    items += limiter.getInitializeStrings();
    return items;
}
