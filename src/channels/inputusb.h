#pragma once

#include "channels/input.h"

// The USB input. The application never reads it from the unit; it keeps only
// the post-fader level of the base record.
class InputUsb : public Input {
public:
    static const QString PARAM; // "USBIN"

    InputUsb() = default;
    ~InputUsb() override;

    // The one item "METER/POST".
    QStringList getInitializeStrings() const override;
};
