/*
 * Spells out the words of the equaliser block and turns its twelve setting keys into read items;
 * the ON and OFF words stay out of that list because they are values.
 */
#include "channels/inputeq.h"

const QString InputEq::PARAM = QStringLiteral("EQ");
const QString InputEq::PARAM_ENABLE = QStringLiteral("ENABLE");
const QString InputEq::PARAM_ENABLE_ON = QStringLiteral("ON");
const QString InputEq::PARAM_ENABLE_OFF = QStringLiteral("OFF");
const QString InputEq::PARAM_LOWGAIN = QStringLiteral("LO/GAIN");
const QString InputEq::PARAM_LOWFREQ = QStringLiteral("LO/FREQ");
const QString InputEq::PARAM_LOWCUT = QStringLiteral("LOWCUT");
const QString InputEq::PARAM_LOWCUT_ON = QStringLiteral("ON");
const QString InputEq::PARAM_LOWCUT_OFF = QStringLiteral("OFF");
const QString InputEq::PARAM_LOWMIDGAIN = QStringLiteral("1/GAIN");
const QString InputEq::PARAM_LOWMIDFREQ = QStringLiteral("1/FREQ");
const QString InputEq::PARAM_LOWMIDQ = QStringLiteral("1/Q");
const QString InputEq::PARAM_HIGHMIDGAIN = QStringLiteral("2/GAIN");
const QString InputEq::PARAM_HIGHMIDFREQ = QStringLiteral("2/FREQ");
const QString InputEq::PARAM_HIGHMIDQ = QStringLiteral("2/Q");
const QString InputEq::PARAM_HIGHGAIN = QStringLiteral("HI/GAIN");
const QString InputEq::PARAM_HIGHFREQ = QStringLiteral("HI/FREQ");

QStringList InputEq::getInitializeStrings() const
{
    // The lambda runs once, on the first call, and later calls return copies that share this list.
    // It reads the constants above, so the first call must come after their initialization.
    static const QStringList items = [] {
        // The common prefix is "EQ/", so the key "LO/GAIN" becomes the item "EQ/LO/GAIN".
        const QString block = PARAM + QLatin1Char('/');
        QStringList list;
        for (const QString *key : { &PARAM_ENABLE, &PARAM_LOWGAIN, &PARAM_LOWFREQ, &PARAM_LOWCUT,
                 &PARAM_LOWMIDGAIN, &PARAM_LOWMIDFREQ, &PARAM_LOWMIDQ, &PARAM_HIGHMIDGAIN,
                 &PARAM_HIGHMIDFREQ, &PARAM_HIGHMIDQ, &PARAM_HIGHGAIN, &PARAM_HIGHFREQ })
            list << block + *key;
        return list;
    }();
    return items;
}
