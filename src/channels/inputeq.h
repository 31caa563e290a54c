#pragma once

#include <QString>
#include <QStringList>

// The equaliser of one analog input (block "EQ"): a low band with low-cut
// filter, the low-mid band "1", the high-mid band "2" and a high band.
//
// A Q index counts positions in the series 0.25, 0.5, 1, 2, 4, 8, 16
// (index 0 to 6) that the equaliser screens offer; 2 is Q 1.
class InputEq {
public:
    static const QString PARAM; // "EQ"
    static const QString PARAM_ENABLE; // "ENABLE"
    static const QString PARAM_ENABLE_ON; // "ON"
    static const QString PARAM_ENABLE_OFF; // "OFF"
    static const QString PARAM_LOWGAIN; // "LO/GAIN"
    static const QString PARAM_LOWFREQ; // "LO/FREQ"
    static const QString PARAM_LOWCUT; // "LOWCUT"
    static const QString PARAM_LOWCUT_ON; // "ON"
    static const QString PARAM_LOWCUT_OFF; // "OFF"
    static const QString PARAM_LOWMIDGAIN; // "1/GAIN"
    static const QString PARAM_LOWMIDFREQ; // "1/FREQ"
    static const QString PARAM_LOWMIDQ; // "1/Q"
    static const QString PARAM_HIGHMIDGAIN; // "2/GAIN"
    static const QString PARAM_HIGHMIDFREQ; // "2/FREQ"
    static const QString PARAM_HIGHMIDQ; // "2/Q"
    static const QString PARAM_HIGHGAIN; // "HI/GAIN"
    static const QString PARAM_HIGHFREQ; // "HI/FREQ"

    // The block's twelve items, each beginning "EQ/".
    QStringList getInitializeStrings() const;

    bool enable = false; // equaliser on (ENABLE)
    QString lowGain = QStringLiteral("0"); // low band gain (LO/GAIN)
    QString lowFreq = QStringLiteral("80"); // low band frequency in Hz (LO/FREQ)
    bool lowcut = false; // low-cut filter (LOWCUT)
    QString lowMidGain = QStringLiteral("0"); // low-mid band gain (1/GAIN)
    QString lowMidFreq = QStringLiteral("300"); // low-mid band frequency (1/FREQ)
    int lowMidQ = 2; // low-mid band Q index (1/Q)
    QString highMidGain = QStringLiteral("0"); // high-mid band gain (2/GAIN)
    QString highMidFreq = QStringLiteral("1200"); // high-mid band frequency (2/FREQ)
    int highMidQ = 2; // high-mid band Q index (2/Q)
    QString highGain = QStringLiteral("0"); // high band gain (HI/GAIN)
    QString highFreq = QStringLiteral("5000"); // high band frequency (HI/FREQ)
};
