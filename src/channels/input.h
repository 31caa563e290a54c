#pragma once

#include <QString>
#include <QStringList>

// Keys common to the input records, and the abstract base of the analog and
// USB input records: the post-fader and send meters.
class Input {
public:
    static const QString PARAM_METER; // "METER"
    static const QString PARAM_SENDMETER; // "SEND"
    static const QString PARAM_POSTMETER; // "POST"
    static const QString PARAM_POSTMETER_ON; // "ON"
    static const QString PARAM_POSTMETER_OFF; // "OFF"

    Input() = default;
    Input(const Input &) = default;
    Input &operator=(const Input &) = default;
    virtual ~Input();

    // The items this input reads from the unit, relative to the channel.
    virtual QStringList getInitializeStrings() const = 0;

    bool postMeter = false; // post-fader meter switch (METER/POST)
    double postMeterData = -99.9; // post-fader level in dB
    bool sendMeter = false; // send meter switch (METER/SEND)
    double sendMeterData = -99.9; // send level in dB
};
