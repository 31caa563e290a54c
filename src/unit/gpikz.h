#pragma once

#include "unit/gpi.h"

#include <QObject>
#include <QString>
#include <QStringList>

class MixerProtocol;

// The GPI switches, LEDs and control inputs of a unit with GPI terminals: read
// when the GPI page opens, kept as the unit reports them, changed by command.
// Every report is stored and signalled, changed or not.
class GpiKZ : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList gpiSwitch1Assign READ getGpiSwitch1Assign NOTIFY gpiSwitch1AssignChanged)
    Q_PROPERTY(QStringList gpiSwitch2Assign READ getGpiSwitch2Assign NOTIFY gpiSwitch2AssignChanged)
    Q_PROPERTY(QStringList gpiSwitch3Assign READ getGpiSwitch3Assign NOTIFY gpiSwitch3AssignChanged)
    Q_PROPERTY(QStringList gpiSwitch4Assign READ getGpiSwitch4Assign NOTIFY gpiSwitch4AssignChanged)
    Q_PROPERTY(QStringList gpiSwitchMode READ getGpiSwitchMode NOTIFY gpiSwitchMode)
    Q_PROPERTY(QStringList gpiLedMode READ getGpiLedMode NOTIFY gpiLedMode)
    Q_PROPERTY(
        QStringList gpiControl1Assign READ getGpiControl1Assign NOTIFY gpiControl1AssignChanged)
    Q_PROPERTY(
        QStringList gpiControl2Assign READ getGpiControl2Assign NOTIFY gpiControl2AssignChanged)
    Q_PROPERTY(
        QStringList gpiControl3Assign READ getGpiControl3Assign NOTIFY gpiControl3AssignChanged)
    Q_PROPERTY(
        QStringList gpiControl4Assign READ getGpiControl4Assign NOTIFY gpiControl4AssignChanged)

public:
    explicit GpiKZ(QObject *parent = nullptr);
    ~GpiKZ() override;

    // Invokable from the screens. Terminal x and target y are zero-based.
    Q_INVOKABLE void initialize();
    Q_INVOKABLE void setGpiSwitchAssign(int x, int y, QString s);
    Q_INVOKABLE void setGpiSwitchMode(int x, QString s);
    Q_INVOKABLE void setGpiLedMode(int x, QString s);
    Q_INVOKABLE void setGpiControlAssign(int x, int y, QString s);

    // Called by the hub with the item after "GPI/".
    void receivedDataGpi(QString s);

    QStringList getGpiSwitch1Assign() const;
    QStringList getGpiSwitch2Assign() const;
    QStringList getGpiSwitch3Assign() const;
    QStringList getGpiSwitch4Assign() const;
    QStringList getGpiSwitchMode() const;
    QStringList getGpiLedMode() const;
    QStringList getGpiControl1Assign() const;
    QStringList getGpiControl2Assign() const;
    QStringList getGpiControl3Assign() const;
    QStringList getGpiControl4Assign() const;

    // The connection that takes the commands; set by the hub, not owned.
    MixerProtocol *mixerProtocol = nullptr;
    Gpi gpi;

signals:
    void gpiSwitch1AssignChanged();
    void gpiSwitch2AssignChanged();
    void gpiSwitch3AssignChanged();
    void gpiSwitch4AssignChanged();
    void gpiSwitchMode();
    void gpiLedMode();
    void gpiControl1AssignChanged();
    void gpiControl2AssignChanged();
    void gpiControl3AssignChanged();
    void gpiControl4AssignChanged();
    void gpiDataReceivedToUI();

private:
    void queueSet(const QString &item);
};
