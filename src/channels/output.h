#pragma once

#include <QString>
#include <QStringList>

// Keys common to the output records, and the abstract base of the analog
// output record.
class Output {
public:
    static const QString PARAM_MUTE; // "MUTE"
    static const QString PARAM_MUTE_ON; // "ON"
    static const QString PARAM_MUTE_OFF; // "OFF"
    static const QString PARAM_FADER; // "FADER"
    static const QString PARAM_METER; // "METER"
    static const QString PARAM_METER_ON; // "ON"
    static const QString PARAM_METER_OFF; // "OFF"

    Output() = default;
    Output(const Output &) = default;
    Output &operator=(const Output &) = default;
    virtual ~Output();

    // The items this output reads from the unit, relative to the channel.
    virtual QStringList getInitializeStrings() const = 0;

    bool mute = false; // mute (MUTE)
    QString fader = QStringLiteral("0.0"); // fader level (FADER)
    bool meter = false; // meter switch (METER)
    double meterData = -99.9; // output level in dB
};
