#pragma once

#include <QString>

// Keywords of the unit's test-tone generator, a unit-wide block without a
// channel number ("TESTTONE/ENABLE", "TESTTONE/PATT"). No object of it is
// built; the per-output switch is OutputAnalog::testToneEnable.
class TestTone {
public:
    static const QString PARAM; // "TESTTONE"
    static const QString PARAM_ENABLE; // "ENABLE"
    static const QString PARAM_ENABLE_ON; // "ON"
    static const QString PARAM_ENABLE_OFF; // "OFF"
    static const QString PARAM_PATTERN; // "PATT"
    static const QString PARAM_SAMPLE; // "FREQ"
    static const QString PARAM_VOLUME; // "GAIN"

    TestTone() = delete;
};
