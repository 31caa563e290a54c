#pragma once

#include <QString>

// One AES/EBU input. It has no read list of its own: the input model lists
// its keys.
class InputAes {
public:
    static const QString PARAM; // "AESIN"
    static const QString PARAM_NAME; // "NAME"
    static const QString PARAM_FADER; // "FADER"
    static const QString PARAM_MUTE; // "MUTE"
    static const QString PARAM_MUTE_ON; // "ON"
    static const QString PARAM_MUTE_OFF; // "OFF"
    static const QString PARAM_METER; // "METER"
    static const QString PARAM_METER_ON; // "ON"
    static const QString PARAM_METER_OFF; // "OFF"

    QString name; // channel name (NAME)
    QString fader; // fader level (FADER)
    bool mute = false; // mute switch (MUTE)
    double meterData = -99.9; // level in dB
    bool meter = false; // meter switch (METER)
};
