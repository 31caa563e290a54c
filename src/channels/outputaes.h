#pragma once

#include <QString>

// One AES/EBU output. It has no read list of its own: the output model lists
// its keys.
class OutputAes {
public:
    static const QString PARAM; // "AESOUT"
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
    bool mute = false; // mute (MUTE)
    double meterData = -99.9; // output level in dB
    bool meter = false; // meter switch (METER)
};
