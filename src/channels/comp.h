#pragma once

#include <QString>
#include <QStringList>

// The compressor of one analog input (block "COMP").
class Comp {
public:
    static const QString PARAM; // "COMP"
    static const QString PARAM_ENABLE; // "ENABLE"
    static const QString PARAM_ENABLE_ON; // "ON"
    static const QString PARAM_ENABLE_OFF; // "OFF"
    static const QString PARAM_THRESHOLD; // "THRE"
    static const QString PARAM_RATIO; // "RATIO"
    static const QString PARAM_GAIN; // "GAIN"
    static const QString PARAM_ATTACK; // "ATK"
    static const QString PARAM_RELEASE; // "REL"
    static const QString PARAM_GRMETER; // "METER"
    static const QString PARAM_GRMETER_ON; // "ON"
    static const QString PARAM_GRMETER_OFF; // "OFF"

    // The block's seven items, each beginning "COMP/".
    QStringList getInitializeStrings() const;

    bool enable = false; // compressor on (ENABLE)
    int threshold = 0; // threshold in whole dB (THRE)
    QString ratio = QStringLiteral("1"); // ratio (RATIO); "1000" stands for infinite
    QString gain = QStringLiteral("0"); // compressor gain (GAIN)
    QString attack = QStringLiteral("2"); // attack time (ATK)
    QString release = QStringLiteral("10"); // release time (REL)
    bool grMeter = false; // gain-reduction meter switch (METER)
    double grMeterData = 0.0; // gain reduction in dB
};
