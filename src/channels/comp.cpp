/*
 * Spells the words of the COMP block and supplies its read list, which an analog input appends to
 * its own. The list does not depend on the object, so one copy serves all compressors.
 */
#include "channels/comp.h"

const QString Comp::PARAM = QStringLiteral("COMP");
const QString Comp::PARAM_ENABLE = QStringLiteral("ENABLE");
const QString Comp::PARAM_ENABLE_ON = QStringLiteral("ON");
const QString Comp::PARAM_ENABLE_OFF = QStringLiteral("OFF");
const QString Comp::PARAM_THRESHOLD = QStringLiteral("THRE");
const QString Comp::PARAM_RATIO = QStringLiteral("RATIO");
const QString Comp::PARAM_GAIN = QStringLiteral("GAIN");
const QString Comp::PARAM_ATTACK = QStringLiteral("ATK");
const QString Comp::PARAM_RELEASE = QStringLiteral("REL");
const QString Comp::PARAM_GRMETER = QStringLiteral("METER");
const QString Comp::PARAM_GRMETER_ON = QStringLiteral("ON");
const QString Comp::PARAM_GRMETER_OFF = QStringLiteral("OFF");

QStringList Comp::getInitializeStrings() const
{
    // Built on the first call and then kept. That call must not come from another source file's
    // static initialisation, when the words above may not be constructed yet.
    static const QStringList items = [] {
        const QString block = PARAM + QLatin1Char('/');
        return QStringList { block + PARAM_ENABLE, block + PARAM_THRESHOLD, block + PARAM_RATIO,
            block + PARAM_GAIN, block + PARAM_ATTACK, block + PARAM_RELEASE,
            block + PARAM_GRMETER };
    }();
    return items;
}
