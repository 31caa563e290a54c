#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The equaliser of one analog output (block "EQ"): a low band with low-cut
// filter, eight parametric bands and a high band with high-cut filter. Band k
// (1 to 8) is element k - 1 of the band arrays.
//
// A Q index counts positions in the series 0.25, 0.5, 1, 2, 4, 8, 16
// (index 0 to 6) that the equaliser screens offer; 2 is Q 1.
class OutputEq {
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
    static const QString PARAM_GAIN1; // "1/GAIN"
    static const QString PARAM_FREQ1; // "1/FREQ"
    static const QString PARAM_Q1; // "1/Q"
    static const QString PARAM_GAIN2; // "2/GAIN"
    static const QString PARAM_FREQ2; // "2/FREQ"
    static const QString PARAM_Q2; // "2/Q"
    static const QString PARAM_GAIN3; // "3/GAIN"
    static const QString PARAM_FREQ3; // "3/FREQ"
    static const QString PARAM_Q3; // "3/Q"
    static const QString PARAM_GAIN4; // "4/GAIN"
    static const QString PARAM_FREQ4; // "4/FREQ"
    static const QString PARAM_Q4; // "4/Q"
    static const QString PARAM_GAIN5; // "5/GAIN"
    static const QString PARAM_FREQ5; // "5/FREQ"
    static const QString PARAM_Q5; // "5/Q"
    static const QString PARAM_GAIN6; // "6/GAIN"
    static const QString PARAM_FREQ6; // "6/FREQ"
    static const QString PARAM_Q6; // "6/Q"
    static const QString PARAM_GAIN7; // "7/GAIN"
    static const QString PARAM_FREQ7; // "7/FREQ"
    static const QString PARAM_Q7; // "7/Q"
    static const QString PARAM_GAIN8; // "8/GAIN"
    static const QString PARAM_FREQ8; // "8/FREQ"
    static const QString PARAM_Q8; // "8/Q"
    static const QString PARAM_HIGHGAIN; // "HI/GAIN"
    static const QString PARAM_HIGHFREQ; // "HI/FREQ"
    static const QString PARAM_HIGHCUT; // "HIGHCUT"
    static const QString PARAM_HIGHCUT_ON; // "ON"
    static const QString PARAM_HIGHCUT_OFF; // "OFF"

    static constexpr int BandCount = 8;

    // The block's 31 items, each beginning "EQ/".
    QStringList getInitializeStrings() const;

    bool enable = false; // equaliser on (ENABLE)
    QString lowGain = QStringLiteral("0"); // low band gain (LO/GAIN)
    QString lowFreq = QStringLiteral("80"); // low band frequency in Hz (LO/FREQ)
    bool lowcut = false; // low-cut filter (LOWCUT)
    std::array<QString, BandCount> bandGain { QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("0") };
    std::array<QString, BandCount> bandFreq { QStringLiteral("100"), QStringLiteral("175"),
        QStringLiteral("300"), QStringLiteral("600"), QStringLiteral("1000"),
        QStringLiteral("1800"), QStringLiteral("3200"), QStringLiteral("5500") };
    std::array<int, BandCount> bandQ { 2, 2, 2, 2, 2, 2, 2, 2 };
    QString highGain = QStringLiteral("0"); // high band gain (HI/GAIN)
    QString highFreq = QStringLiteral("10000"); // high band frequency (HI/FREQ)
    bool highcut = false; // high-cut filter (HIGHCUT)
};
