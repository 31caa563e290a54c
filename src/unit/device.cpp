/*
 * Holds the key texts for the unit-wide settings, the values in force before the unit has reported
 * its own, and the list of keys read at login.
 */
#include "unit/device.h"

const QString Device::PARAM = QStringLiteral("DEVICE");
const QString Device::PARAM_NAME = QStringLiteral("NAME");
const QString Device::PARAM_MODELNAME = QStringLiteral("MODELNAME");
const QString Device::PARAM_REFLEVEL = QStringLiteral("REFLEVEL");
const QString Device::PARAM_VERSION = QStringLiteral("VER/SYSTEM");
const QString Device::PARAM_PROTOCOLVERSION = QStringLiteral("VER/PROTOCOL");
const QString Device::PARAM_SAMPLE = QStringLiteral("SAMPLE");
const QString Device::PARAM_SERIALNUMBER = QStringLiteral("SERIAL");
const QString Device::PARAM_MIXERMODE = QStringLiteral("MIXERMODE");
const QString Device::PARAM_IDENTIFY = QStringLiteral("IDENTIFY");
const QString Device::PARAM_IDENTIFY_EXEC = QStringLiteral("EXE");

// The text fields not named here start empty; only the sampling rate begins with a usable value.
Device::Device()
    : hasGpi(false)
    , refLevel(0)
    , samplingRate(QStringLiteral("48.0"))
    , inanlg(0)
    , outanlg(0)
    , mixermode(false)
{
}

QStringList Device::getInitializeStrings() const
{
    // Built once, at the first call, and shared by later ones. IDENTIFY is left out, so the login
    // does not ask for it.
    static const QStringList keys { PARAM_NAME, PARAM_REFLEVEL, PARAM_MODELNAME, PARAM_MIXERMODE,
        PARAM_VERSION, PARAM_PROTOCOLVERSION, PARAM_SAMPLE, PARAM_SERIALNUMBER };
    return keys;
}
