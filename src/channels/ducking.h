#pragma once

#include <QString>
#include <QStringList>

// The ducker of one mix bus (block "DUCK").
class Ducking {
public:
    static const QString PARAM; // "DUCK"
    static const QString PARAM_ENABLE; // "ENABLE"
    static const QString PARAM_ENABLE_ON; // "ON"
    static const QString PARAM_ENABLE_OFF; // "OFF"
    static const QString PARAM_SRC; // "SRC"
    static const QString PARAM_THRESHOLD; // "THRE"
    static const QString PARAM_ATTACK; // "ATT"
    static const QString PARAM_RELEASE; // "REL"

    // The block's five items, each beginning "DUCK/".
    QStringList getInitializeStrings() const;

    bool enable = false; // ducker on (ENABLE)
    QString src = QStringLiteral("INPUT1"); // source (SRC)
    QString threshold = QStringLiteral("-6"); // threshold (THRE)
    QString attenuate = QStringLiteral("-3"); // attenuation (ATT)
    QString release = QStringLiteral("0.1"); // release time (REL)
};
