#pragma once

#include <QString>
#include <QStringList>

// The limiter of one analog output (block "LIMIT"). "LIMIT/METER" is at once
// the limiter meter switch and, in meter reports, the limiter-active
// indicator.
class Limiter {
public:
    static const QString PARAM; // "LIMIT"
    static const QString PARAM_ENABLE; // "ENABLE"
    static const QString PARAM_ENABLE_ON; // "ON"
    static const QString PARAM_ENABLE_OFF; // "OFF"
    static const QString PARAM_THRESHOLD; // "THRE"
    static const QString PARAM_ATTACK; // "ATK"
    static const QString PARAM_RELEASE; // "REL"
    static const QString PARAM_INDICATOR; // "METER"
    static const QString PARAM_INDICATOR_ON; // "ON"
    static const QString PARAM_INDICATOR_OFF; // "OFF"
    static const QString PARAM_METER; // "METER"

    // The block's four items, each beginning "LIMIT/".
    QStringList getInitializeStrings() const;

    bool enable = false; // limiter on (ENABLE)
    QString threshold; // threshold (THRE)
    QString attack; // attack time (ATK)
    QString release; // release time (REL)
    bool indicator = false; // limiter active, from the meter reports of LIMIT/METER
};
