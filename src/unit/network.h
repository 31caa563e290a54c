#pragma once

#include <QString>
#include <QStringList>

// The unit's network settings and administrator password, kept by SystemZR4K.
class Network {
public:
    // Keys read at login, after "NETWORK/".
    QStringList getInitializeStrings() const;

    static const QString PARAM;
    static const QString PARAM_MACADDRESS;
    static const QString PARAM_PASSWORD;
    static const QString PARAM_DHCP;
    static const QString PARAM_DHCP_ON;
    static const QString PARAM_DHCP_OFF;
    static const QString PARAM_IPADDRESS;
    static const QString PARAM_SUBNET;
    static const QString PARAM_GATEWAY;
    static const QString PARAM_DHCPSUBNET;
    static const QString PARAM_DHCPGATEWAY;

    QString macAddress;
    QString adminPassword;
    bool dhcp = true;
    QString manualIp;
    QString manualSubnet;
    QString manualGateway;
    QString dhcpSubnet;
    QString dhcpGateway;
};
