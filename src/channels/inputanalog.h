#pragma once

#include "channels/comp.h"
#include "channels/input.h"
#include "channels/inputeq.h"

// One analog input channel: its keywords and the values last reported by the
// unit.
class InputAnalog : public Input {
public:
    static const QString PARAM; // "ANLGIN"
    static const QString PARAM_NAME; // "NAME"
    static const QString PARAM_SELECT; // "SEL"
    static const QString PARAM_SELECT_MIC; // "MIC"
    static const QString PARAM_SELECT_LINE; // "LINE"
    static const QString PARAM_GAIN; // "GAIN"
    static const QString PARAM_GAIN_HIGH; // "HIGH"
    static const QString PARAM_GAIN_LOW; // "LOW"
    static const QString PARAM_PAD; // "PAD"
    static const QString PARAM_PAD_ON; // "ON"
    static const QString PARAM_PAD_OFF; // "OFF"
    static const QString PARAM_TRIM; // "TRIM"
    static const QString PARAM_PHANTOM; // "PHANT"
    static const QString PARAM_PHANTOM_ON; // "ON"
    static const QString PARAM_PHANTOM_OFF; // "OFF"
    static const QString PARAM_PHASE; // "PHASE"
    static const QString PARAM_PHASE_NORMAL; // "NOR"
    static const QString PARAM_PHASE_INVERSE; // "INV"
    static const QString PARAM_ALC; // "ALC"
    static const QString PARAM_ALC_ON; // "ON"
    static const QString PARAM_ALC_OFF; // "OFF"
    static const QString PARAM_PREMETER; // "PRE"
    static const QString PARAM_PREMETER_ON; // "ON"
    static const QString PARAM_PREMETER_OFF; // "OFF"
    static const QString PARAM_MUTE; // "MUTE"
    static const QString PARAM_MUTE_ON; // "ON"
    static const QString PARAM_MUTE_OFF; // "OFF"
    static const QString PARAM_FADER; // "FADER"

    InputAnalog() = default;
    ~InputAnalog() override;

    // The 31 items of one analog input: its own twelve keys, then the
    // compressor's and the equaliser's blocks.
    QStringList getInitializeStrings() const override;

    QString name = QStringLiteral("Input"); // channel name (NAME)
    bool sel = false; // input select: true = MIC, false = LINE
    bool gain = false; // gain range: true = HIGH, false = LOW
    bool pad = true; // pad switch (PAD)
    QString trim = QStringLiteral("0.0"); // trim (TRIM)
    bool phantom = false; // phantom power (PHANT)
    bool phase = false; // polarity: true = INV, false = NOR
    bool alc = false; // ALC switch
    bool preMeter = false; // pre-fader meter switch (METER/PRE)
    QString fader = QStringLiteral("0.0"); // fader level (FADER)
    bool mute = false; // mute switch (MUTE)
    Comp comp; // compressor (block COMP)
    InputEq eq; // equaliser (block EQ)
    double preMeterData = -99.9; // pre-fader level in dB
};
