#pragma once

#include <QString>

// One Dante input. It has no read list of its own: the input model lists its
// keys.
class InputDante {
public:
    static const QString PARAM; // "DANTEIN"
    static const QString PARAM_NAME; // "NAME"
    static const QString PARAM_METER; // "METER"
    static const QString PARAM_METER_ON; // "ON"
    static const QString PARAM_METER_OFF; // "OFF"

    QString name; // channel name (NAME)
    double meterData = -99.9; // level in dB
    bool meter = false; // meter switch (METER)
};
