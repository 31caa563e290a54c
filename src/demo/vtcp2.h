#pragma once

// PLACEHOLDER: the demo-simulator work fills this in.

#include <QObject>
#include <QString>

// The state of one demo unit: parameter table, presets, meter simulation.
// Held by value in every device entry; shared by every link to that unit.
class VTcp2 : public QObject
{
public:
    explicit VTcp2(QObject *parent = nullptr);
    ~VTcp2() override;

    void qvEngine_setup(int model);
    void directMessage(QString msg, QString data);

    bool setupDone = false;
    QString injectedCommands;
    bool meterRandom = false;
    double meterValue = 0.0;
};
