/*
 * Supplies the key names of the network group and the list of those read at login. SystemZR4K
 * joins them to "NETWORK/" for commands and matches reports against them.
 */
#include "unit/network.h"

const QString Network::PARAM = QStringLiteral("NETWORK");
const QString Network::PARAM_MACADDRESS = QStringLiteral("MAC");
const QString Network::PARAM_PASSWORD = QStringLiteral("PASS");
const QString Network::PARAM_DHCP = QStringLiteral("DHCP/ENABLE");
const QString Network::PARAM_DHCP_ON = QStringLiteral("ON");
const QString Network::PARAM_DHCP_OFF = QStringLiteral("OFF");
const QString Network::PARAM_IPADDRESS = QStringLiteral("IP");
const QString Network::PARAM_SUBNET = QStringLiteral("SUB");
const QString Network::PARAM_GATEWAY = QStringLiteral("GATE");
// Shares only "DHCP/" with the enable key, so prefix matching still tells the two apart.
const QString Network::PARAM_DHCPSUBNET = QStringLiteral("DHCP/SUB");
const QString Network::PARAM_DHCPGATEWAY = QStringLiteral("DHCP/GATE");

QStringList Network::getInitializeStrings() const
{
    static const QStringList keys { PARAM_PASSWORD, PARAM_MACADDRESS, PARAM_DHCP, PARAM_IPADDRESS,
        PARAM_SUBNET, PARAM_GATEWAY, PARAM_DHCPSUBNET, PARAM_DHCPGATEWAY };
    return keys;
}
