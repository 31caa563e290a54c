/*
 * Defines the words of the equaliser block and builds its read list once for all equalisers. The
 * keys are stored without the block word, because replies are matched after it has been taken off,
 * while the read list needs it in front.
 */
#include "channels/outputeq.h"

const QString OutputEq::PARAM = QStringLiteral("EQ");
const QString OutputEq::PARAM_ENABLE = QStringLiteral("ENABLE");
const QString OutputEq::PARAM_ENABLE_ON = QStringLiteral("ON");
const QString OutputEq::PARAM_ENABLE_OFF = QStringLiteral("OFF");
const QString OutputEq::PARAM_LOWGAIN = QStringLiteral("LO/GAIN");
const QString OutputEq::PARAM_LOWFREQ = QStringLiteral("LO/FREQ");
const QString OutputEq::PARAM_LOWCUT = QStringLiteral("LOWCUT");
const QString OutputEq::PARAM_LOWCUT_ON = QStringLiteral("ON");
const QString OutputEq::PARAM_LOWCUT_OFF = QStringLiteral("OFF");
// The digit in a band key is the band number from 1 to 8, one more than the band's index in the
// value arrays.
const QString OutputEq::PARAM_GAIN1 = QStringLiteral("1/GAIN");
const QString OutputEq::PARAM_FREQ1 = QStringLiteral("1/FREQ");
const QString OutputEq::PARAM_Q1 = QStringLiteral("1/Q");
const QString OutputEq::PARAM_GAIN2 = QStringLiteral("2/GAIN");
const QString OutputEq::PARAM_FREQ2 = QStringLiteral("2/FREQ");
const QString OutputEq::PARAM_Q2 = QStringLiteral("2/Q");
const QString OutputEq::PARAM_GAIN3 = QStringLiteral("3/GAIN");
const QString OutputEq::PARAM_FREQ3 = QStringLiteral("3/FREQ");
const QString OutputEq::PARAM_Q3 = QStringLiteral("3/Q");
const QString OutputEq::PARAM_GAIN4 = QStringLiteral("4/GAIN");
const QString OutputEq::PARAM_FREQ4 = QStringLiteral("4/FREQ");
const QString OutputEq::PARAM_Q4 = QStringLiteral("4/Q");
const QString OutputEq::PARAM_GAIN5 = QStringLiteral("5/GAIN");
const QString OutputEq::PARAM_FREQ5 = QStringLiteral("5/FREQ");
const QString OutputEq::PARAM_Q5 = QStringLiteral("5/Q");
const QString OutputEq::PARAM_GAIN6 = QStringLiteral("6/GAIN");
const QString OutputEq::PARAM_FREQ6 = QStringLiteral("6/FREQ");
const QString OutputEq::PARAM_Q6 = QStringLiteral("6/Q");
const QString OutputEq::PARAM_GAIN7 = QStringLiteral("7/GAIN");
const QString OutputEq::PARAM_FREQ7 = QStringLiteral("7/FREQ");
const QString OutputEq::PARAM_Q7 = QStringLiteral("7/Q");
const QString OutputEq::PARAM_GAIN8 = QStringLiteral("8/GAIN");
const QString OutputEq::PARAM_FREQ8 = QStringLiteral("8/FREQ");
const QString OutputEq::PARAM_Q8 = QStringLiteral("8/Q");
const QString OutputEq::PARAM_HIGHGAIN = QStringLiteral("HI/GAIN");
const QString OutputEq::PARAM_HIGHFREQ = QStringLiteral("HI/FREQ");
const QString OutputEq::PARAM_HIGHCUT = QStringLiteral("HIGHCUT");
const QString OutputEq::PARAM_HIGHCUT_ON = QStringLiteral("ON");
const QString OutputEq::PARAM_HIGHCUT_OFF = QStringLiteral("OFF");

QStringList OutputEq::getInitializeStrings() const
{
    // Built on the first call and then shared, as the list does not depend on the object. Building
    // it inside the function also means the key constants need to exist only by the time of that
    // call.
    static const QStringList items = [] {
        const QString block = PARAM + QLatin1Char('/');
        // The table holds pointers, so the key strings are not copied. Its row count is tied to
        // BandCount, and a row left out would hold null pointers that the loop below dereferences.
        const QString *bands[BandCount][3] = {
            { &PARAM_GAIN1, &PARAM_FREQ1, &PARAM_Q1 },
            { &PARAM_GAIN2, &PARAM_FREQ2, &PARAM_Q2 },
            { &PARAM_GAIN3, &PARAM_FREQ3, &PARAM_Q3 },
            { &PARAM_GAIN4, &PARAM_FREQ4, &PARAM_Q4 },
            { &PARAM_GAIN5, &PARAM_FREQ5, &PARAM_Q5 },
            { &PARAM_GAIN6, &PARAM_FREQ6, &PARAM_Q6 },
            { &PARAM_GAIN7, &PARAM_FREQ7, &PARAM_Q7 },
            { &PARAM_GAIN8, &PARAM_FREQ8, &PARAM_Q8 },
        };
        QStringList list { block + PARAM_ENABLE, block + PARAM_LOWGAIN, block + PARAM_LOWFREQ,
            block + PARAM_LOWCUT };
        // Adds gain, frequency and Q for each band in turn, from EQ/1/GAIN to EQ/8/Q: 24 items
        // between the four low and the three high ones.
        for (const auto &band : bands) {
            for (const QString *key : band)
                list << block + *key;
        }
        list << block + PARAM_HIGHGAIN << block + PARAM_HIGHFREQ << block + PARAM_HIGHCUT;
        return list;
    }();
    return items;
}
