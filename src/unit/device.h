#pragma once

#include <QString>
#include <QStringList>

// The unit's identity and unit-wide audio settings, kept by SystemZR4K.
class Device {
public:
    Device();

    // Keys read at login, after "DEVICE/".
    QStringList getInitializeStrings() const;

    static const QString PARAM;
    static const QString PARAM_NAME;
    static const QString PARAM_MODELNAME;
    static const QString PARAM_REFLEVEL;
    static const QString PARAM_VERSION;
    static const QString PARAM_PROTOCOLVERSION;
    static const QString PARAM_SAMPLE;
    static const QString PARAM_SERIALNUMBER;
    static const QString PARAM_MIXERMODE;
    static const QString PARAM_IDENTIFY;
    static const QString PARAM_IDENTIFY_EXEC;

    QString name; // model designation, e.g. KZ-7P/IN-E
    QString modelName; // the unit name the user sets
    bool hasGpi; // the designation ends with "-E"
    int refLevel; // reference level in dBu; 0 until the unit reports it
    QString version; // firmware version
    QString protocolVersion; // protocol version
    QString samplingRate; // kHz with one decimal
    QString serialNumber; // at most 7 characters
    int inanlg; // analog inputs shown; set per model by the hub
    int outanlg; // analog outputs shown; set per model by the hub
    bool mixermode; // true: MIXER, false: DIRECT
};
