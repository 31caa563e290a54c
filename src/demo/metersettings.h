#pragma once

#include <QObject>
#include <QString>

// One entry of a demo unit's meter-simulation lists: the parameter path it
// mirrors, the value text last set for it, and that value as the simulation
// reads it (a level in dB, a switch, or a routed source number).
class MeterSettings : public QObject {
    Q_OBJECT
public:
    MeterSettings(const QString &key, const QString &value);
    ~MeterSettings() override;

    QString key;
    QString value;
    double level = 0.0;
    bool on = false;
    int number = 0;
};
