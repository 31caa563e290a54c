/*
 * Declares the object through which screens read and change unit-wide settings. Reports enter
 * through the receivedData methods, are stored in the four member groups and reach the screens as
 * property changes. Most setters go the other way and only queue a command on mixerProtocol, so
 * that pointer must be set before they have an effect. Identify by address does not use that
 * connection and keeps its own socket and timer.
 */
#pragma once

#include "unit/device.h"
#include "unit/led.h"
#include "unit/network.h"
#include "unit/remote.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

// Used here only through pointers, so the full types are needed only in the source file. The four
// settings groups are held by value and need their headers.
class MixerProtocol;
class QTcpSocket;

// The unit-wide settings of one unit: identity, firmware, sampling rate,
// reference level, mixer mode, network and administrator password, RS-232C,
// LED brightness and the analog channel counts the screens show. Values change
// only when the unit reports them; the setters only queue commands.
class SystemZR4K : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString deviceName READ getDeviceName NOTIFY deviceNameChanged)
    Q_PROPERTY(bool hasGpi READ getHasGpi NOTIFY hasGpiChanged)
    Q_PROPERTY(QString modelName READ getModelName NOTIFY modelNameChanged)
    Q_PROPERTY(int refLevel READ getRefLevel NOTIFY refLevelChanged)
    Q_PROPERTY(QString version READ getVersion NOTIFY versionChanged)
    Q_PROPERTY(QString protocolVersion READ getProtocolVersion NOTIFY protocolVersionChanged)
    Q_PROPERTY(QString serialNumber READ getSerialNumber NOTIFY serialNumberChanged)
    Q_PROPERTY(QString samplingRate READ getSamplingRate NOTIFY samplingRateChanged)
    Q_PROPERTY(QString macAddress READ getMacAddress NOTIFY macAddressChanged)
    Q_PROPERTY(bool dhcp READ getDhcp NOTIFY dhcpChanged)
    Q_PROPERTY(QString manualIp READ getManualIp NOTIFY manualIpChanged)
    Q_PROPERTY(QString manualSubnet READ getManualSubnet NOTIFY manualSubnetChanged)
    Q_PROPERTY(QString manualGateway READ getManualGateway NOTIFY manualGatewayChanged)
    Q_PROPERTY(QString dhcpSubnet READ getDhcpSubnet NOTIFY dhcpSubnetChanged)
    Q_PROPERTY(QString dhcpGateway READ getDhcpGateway NOTIFY dhcpGatewayChanged)
    Q_PROPERTY(QString adminPassword READ getAdminPassword NOTIFY adminPasswordChanged)
    Q_PROPERTY(int baudRate232c READ getBaudRate232c NOTIFY baudRate232cChanged)
    Q_PROPERTY(QString palityBit232c READ getPalityBit232c NOTIFY palityBit232cChanged)
    Q_PROPERTY(int stopBit232c READ getStopBit232c NOTIFY stopBit232cChanged)
    Q_PROPERTY(int dataLength232c READ getDataLength232c NOTIFY dataLength232cChanged)
    Q_PROPERTY(int ledBrightness READ getLedBrightness NOTIFY ledBrightnessChanged)
    Q_PROPERTY(int inanlg READ getInanlg WRITE setInanlg NOTIFY inanlgChanged)
    Q_PROPERTY(int outanlg READ getOutanlg WRITE setOutanlg NOTIFY outanlgChanged)
    Q_PROPERTY(bool mixermode READ getMixermode NOTIFY mixermodeChanged)

public:
    explicit SystemZR4K(QObject *parent = nullptr);
    // Aborts an identify by address that is still under way and deletes its socket.
    ~SystemZR4K() override;

    // Identify by address talks to this port and gives up a connection
    // attempt after this long, as the command protocol does.
    static constexpr quint16 IDENTIFY_PORT = 54726;
    // In milliseconds; counts from the start of the attempt until the connection is made.
    static constexpr int IDENTIFY_CONNECT_LIMIT_MS = 2754;

    // Called by the hub.
    void initialize();
    // Each of these takes one item without its group name, for example "IP" and its value without
    // "NETWORK/". Unknown keys are logged and change nothing.
    void receivedDataDevice(const QString &s);
    void receivedDataNetwork(const QString &s);
    // Here the item still begins with the port type, as in "232/BAUD".
    void receivedDataRemote(const QString &s);
    void receivedDataLed(const QString &s);

    // Invokable from the screens; each queues one SET command.
    Q_INVOKABLE void setDeviceName(QString s);
    Q_INVOKABLE void setModelName(QString s);
    Q_INVOKABLE void setRefLevel(int i);
    // The password is cut to 20 bytes before it is sent, and the callback is told the cut form.
    Q_INVOKABLE void setPassword(QString s);
    Q_INVOKABLE void setDhcp(bool b);
    // With dhcp false, all three addresses must be dotted quads or nothing is sent. With dhcp true
    // they may be empty.
    Q_INVOKABLE void setNetwork(QString ip, QString sub, QString gateway, bool dhcp);
    Q_INVOKABLE void setBaudRate232c(int i);
    Q_INVOKABLE void setPalityBit232c(QString s);
    Q_INVOKABLE void setStopBit232c(int i);
    Q_INVOKABLE void setDataLength232c(int i);
    Q_INVOKABLE void setLedBrightness(int i);
    Q_INVOKABLE void setFs(QString arg);
    Q_INVOKABLE void setMixermode(bool f_mixer);
    Q_INVOKABLE void execIdentify();
    // Works without mixerProtocol. A request made while another is under way is dropped, not
    // queued.
    Q_INVOKABLE void execIdentify(QString adr);
    Q_INVOKABLE QRect frameSize(QObject *window);

    // Test seam: where identify by address connects and how long it waits.
    void setIdentifyEndpoint(quint16 port, int connectLimitMs);
    // True from the start of an attempt until closeConnection(), so it also covers the time in
    // which the command is being sent.
    bool identifyUnderWay() const { return identifySocket != nullptr; }

    // The getters return the stored copy and never ask the unit; before the first report that is
    // the default of the group.
    QString getDeviceName() const { return device.name; }
    bool getHasGpi() const { return device.hasGpi; }
    QString getModelName() const { return device.modelName; }
    int getRefLevel() const { return device.refLevel; }
    QString getVersion() const { return device.version; }
    QString getProtocolVersion() const { return device.protocolVersion; }
    // At most seven characters, without quotes.
    QString getSerialNumber() const { return device.serialNumber; }
    // Text in kilohertz with one decimal, such as "48.0", once a rate has been reported.
    QString getSamplingRate() const { return device.samplingRate; }
    QString getMacAddress() const { return network.macAddress; }
    bool getDhcp() const { return network.dhcp; }
    QString getManualIp() const { return network.manualIp; }
    QString getManualSubnet() const { return network.manualSubnet; }
    QString getManualGateway() const { return network.manualGateway; }
    QString getDhcpSubnet() const { return network.dhcpSubnet; }
    QString getDhcpGateway() const { return network.dhcpGateway; }
    QString getAdminPassword() const { return network.adminPassword; }
    int getBaudRate232c() const { return remote.baudRate; }
    QString getPalityBit232c() const { return remote.palityBit; }
    int getStopBit232c() const { return remote.stopBit; }
    int getDataLength232c() const { return remote.dataLength; }
    int getLedBrightness() const { return led.brightness; }
    int getInanlg() const { return device.inanlg; }
    int getOutanlg() const { return device.outanlg; }
    bool getMixermode() const { return device.mixermode; }
    // These two counts are written from outside and change at once; they are also the only
    // properties with a WRITE method.
    void setInanlg(int n);
    void setOutanlg(int n);

    // The connection that takes the commands; set by the hub, not owned.
    MixerProtocol *mixerProtocol = nullptr;
    // Public, but a direct write to a field skips the change signal, so bound screens would keep
    // the old value.
    Device device;
    Network network;
    Remote remote;
    Led led;

signals:
    void deviceNameChanged();
    // Follows every change of the device name, even when the flag itself stays the same.
    void hasGpiChanged();
    void modelNameChanged();
    void refLevelChanged();
    void versionChanged();
    void protocolVersionChanged();
    void serialNumberChanged();
    void samplingRateChanged();
    void macAddressChanged();
    void dhcpChanged();
    void manualIpChanged();
    void manualSubnetChanged();
    void manualGatewayChanged();
    void dhcpSubnetChanged();
    void dhcpGatewayChanged();
    void adminPasswordChanged();
    void baudRate232cChanged();
    void palityBit232cChanged();
    void stopBit232cChanged();
    void dataLength232cChanged();
    void ledBrightnessChanged();
    void inanlgChanged();
    void outanlgChanged();
    // Sent with every mixer mode report, even when the mode is unchanged.
    void mixermodeChanged();

private slots:
    // Steps of an identify by address, driven by the socket and the timer. Each first checks
    // identifySocket, because the attempt may already have ended.
    void sendIdentifyCommand();
    void closeConnection();
    void identifyConnectTimedOut();

private:
    // Second step of receivedDataRemote(), with the port type already removed.
    void receivedDataRemote232c(const QString &s);
    void queueSet(const QString &item);
    QString remotePath(const QString &key) const;

    // The connection of an identify by address; null when none is under way.
    QTcpSocket *identifySocket = nullptr;
    // Runs only while connecting; it is stopped on connection and again when the attempt ends.
    QTimer identifyTimer;
    // Start as the constants above and change only through setIdentifyEndpoint().
    quint16 identifyPort = IDENTIFY_PORT;
    int identifyConnectLimitMs = IDENTIFY_CONNECT_LIMIT_MS;
};
