/*
 * Names the protocol keywords of an output limiter and joins them into the item paths, such as
 * LIMIT/THRE, that ask for its settings.
 */
#include "channels/limiter.h"

const QString Limiter::PARAM = QStringLiteral("LIMIT");
const QString Limiter::PARAM_ENABLE = QStringLiteral("ENABLE");
const QString Limiter::PARAM_ENABLE_ON = QStringLiteral("ON");
const QString Limiter::PARAM_ENABLE_OFF = QStringLiteral("OFF");
const QString Limiter::PARAM_THRESHOLD = QStringLiteral("THRE");
const QString Limiter::PARAM_ATTACK = QStringLiteral("ATK");
const QString Limiter::PARAM_RELEASE = QStringLiteral("REL");
const QString Limiter::PARAM_INDICATOR = QStringLiteral("METER");
const QString Limiter::PARAM_INDICATOR_ON = QStringLiteral("ON");
const QString Limiter::PARAM_INDICATOR_OFF = QStringLiteral("OFF");
const QString Limiter::PARAM_METER = QStringLiteral("METER");

QStringList Limiter::getInitializeStrings() const
{
    // Built on the first call and kept, so that call must come after the keywords above are
    // constructed; later calls return implicitly shared copies of the list.
    static const QStringList items = [] {
        const QString block = PARAM + QLatin1Char('/');
        return QStringList { block + PARAM_ENABLE, block + PARAM_THRESHOLD, block + PARAM_ATTACK,
            block + PARAM_RELEASE };
    }();
    return items;
}
