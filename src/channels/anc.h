#pragma once

#include <QString>
#include <QStringList>

// The ambient-noise compensation of one mix bus (block "ANC").
class Anc {
public:
    static const QString PARAM; // "ANC"
    static const QString PARAM_ENABLE; // "ENABLE"
    static const QString PARAM_ENABLE_ON; // "ON"
    static const QString PARAM_ENABLE_OFF; // "OFF"
    static const QString PARAM_SRC; // "SRC"
    static const QString PARAM_THRESHOLD; // "THRE"
    static const QString PARAM_GAP; // "GAP"
    static const QString PARAM_GAP_TIME; // "TIME"
    static const QString PARAM_GAP_THRESHOLD; // "THRE"
    static const QString PARAM_MAXGAIN; // "MAXGAIN"
    static const QString PARAM_MINGAIN; // "MINGAIN"
    static const QString PARAM_RATIO; // "RATIO"
    static const QString PARAM_TIME; // "TIME"

    // The block's nine items, each beginning "ANC/".
    QStringList getInitializeStrings() const;

    bool enable = false; // compensation on (ENABLE)
    QString src = QStringLiteral("INPUT1"); // source (SRC)
    QString threshold = QStringLiteral("1"); // threshold (THRE)
    QString gapTime = QStringLiteral("0.1"); // gap time (GAP/TIME)
    QString gapThreshold = QStringLiteral("1.0"); // gap threshold (GAP/THRE)
    QString gainMax = QStringLiteral("10"); // maximum gain (MAXGAIN)
    QString gainMin = QStringLiteral("-10"); // minimum gain (MINGAIN)
    QString ratio = QStringLiteral("1.0"); // ratio (RATIO)
    QString time = QStringLiteral("1"); // response time (TIME)
};
