#pragma once

#include <QString>
#include <QStringList>

// The unit's LED brightness, kept by SystemZR4K.
class Led {
public:
    // Keys read at login, after "LED/".
    QStringList getInitializeStrings() const;

    static const QString PARAM;
    static const QString PARAM_BRIGHTNESS;

    int brightness = 2;
};
