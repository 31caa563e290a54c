/*
 * Spells the words of an analog input and assembles its full read list. The channel's own keys
 * come first, followed by the lists that its comp and eq members supply. Items are relative to the
 * channel: they hold neither ANLGIN nor a channel number, so the caller has to put those in front.
 */
#include "channels/inputanalog.h"

const QString InputAnalog::PARAM = QStringLiteral("ANLGIN");
const QString InputAnalog::PARAM_NAME = QStringLiteral("NAME");
const QString InputAnalog::PARAM_SELECT = QStringLiteral("SEL");
// The select, gain range and phase switches have two named states instead of ON and OFF; MIC, HIGH
// and INV are the ones stored as true.
const QString InputAnalog::PARAM_SELECT_MIC = QStringLiteral("MIC");
const QString InputAnalog::PARAM_SELECT_LINE = QStringLiteral("LINE");
const QString InputAnalog::PARAM_GAIN = QStringLiteral("GAIN");
const QString InputAnalog::PARAM_GAIN_HIGH = QStringLiteral("HIGH");
const QString InputAnalog::PARAM_GAIN_LOW = QStringLiteral("LOW");
const QString InputAnalog::PARAM_PAD = QStringLiteral("PAD");
const QString InputAnalog::PARAM_PAD_ON = QStringLiteral("ON");
const QString InputAnalog::PARAM_PAD_OFF = QStringLiteral("OFF");
const QString InputAnalog::PARAM_TRIM = QStringLiteral("TRIM");
const QString InputAnalog::PARAM_PHANTOM = QStringLiteral("PHANT");
const QString InputAnalog::PARAM_PHANTOM_ON = QStringLiteral("ON");
const QString InputAnalog::PARAM_PHANTOM_OFF = QStringLiteral("OFF");
const QString InputAnalog::PARAM_PHASE = QStringLiteral("PHASE");
const QString InputAnalog::PARAM_PHASE_NORMAL = QStringLiteral("NOR");
const QString InputAnalog::PARAM_PHASE_INVERSE = QStringLiteral("INV");
const QString InputAnalog::PARAM_ALC = QStringLiteral("ALC");
const QString InputAnalog::PARAM_ALC_ON = QStringLiteral("ON");
const QString InputAnalog::PARAM_ALC_OFF = QStringLiteral("OFF");
const QString InputAnalog::PARAM_PREMETER = QStringLiteral("PRE");
const QString InputAnalog::PARAM_PREMETER_ON = QStringLiteral("ON");
const QString InputAnalog::PARAM_PREMETER_OFF = QStringLiteral("OFF");
const QString InputAnalog::PARAM_MUTE = QStringLiteral("MUTE");
const QString InputAnalog::PARAM_MUTE_ON = QStringLiteral("ON");
const QString InputAnalog::PARAM_MUTE_OFF = QStringLiteral("OFF");
const QString InputAnalog::PARAM_FADER = QStringLiteral("FADER");

InputAnalog::~InputAnalog() = default;

QStringList InputAnalog::getInitializeStrings() const
{
    const QChar slash(QLatin1Char('/'));
    // The two meter items join the base class's METER word to PRE and POST, giving METER/PRE and
    // METER/POST. The send meter is not among these twelve keys.
    QStringList items { PARAM_MUTE, PARAM_FADER, Input::PARAM_METER + slash + PARAM_PREMETER,
        Input::PARAM_METER + slash + Input::PARAM_POSTMETER, PARAM_NAME, PARAM_SELECT, PARAM_PAD,
        PARAM_PHANTOM, PARAM_GAIN, PARAM_TRIM, PARAM_PHASE, PARAM_ALC };
    // These items already carry their block name, as in COMP/RATIO, so nothing is added here.
    items += comp.getInitializeStrings();
    items += eq.getInitializeStrings();
    return items;
}
