/*
 * Turns the unit's reports into stored settings with change signals, and turns screen requests
 * into SET commands. Reports come in through the receivedData methods, which pick the field by the
 * start of the item. The setters leave the stored values alone, so a screen sees a new value only
 * once the unit has reported it. Separately, a unit can be asked by address to identify itself
 * over a short-lived TCP connection, guarded by one socket pointer and one timer.
 */
#include "unit/systemzr4k.h"

#include "channels/channelitem.h"
#include "channels/commandvalue.h"
#include "core/logging.h"
#include "protocol/mixerprotocol.h"
#include "protocol/mpcb.h"
#include "protocol/q61.h"
#include "unit/unittext.h"

#include <QHostAddress>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTcpSocket>

#include <cmath>

namespace {

// Administrator passwords longer than this many bytes are cut.
constexpr int PASSWORD_BUDGET = 20;

// Matches only the beginning of the item, so a key that begins another key would also catch that
// key's items. Keep this in mind when adding a key or reordering the tests in the receivedData
// methods.
bool startsWithKey(const QString &s, const QString &key)
{
    return s.startsWith(key, Qt::CaseInsensitive);
}

// A dotted-quad address as units report and take them: four decimal octets of
// one to three digits, each at most 255; zero-padded octets ("000") are fine.
bool isDottedQuad(const QString &s)
{
    static const QRegularExpression re(
        QStringLiteral("^([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})$"));
    // Capture 0 is the whole match, so the octets are captures 1 to 4.
    const QRegularExpressionMatch m = re.match(s);
    if (!m.hasMatch())
        return false;
    for (int i = 1; i <= 4; ++i) {
        // The pattern limits only the number of digits, so 256 to 999 get this far and are refused
        // here. The conversion is decimal, so a padded "010" counts as ten.
        if (m.captured(i).toInt() > 255)
            return false;
    }
    return true;
}

// One value of a bare (unquoted) item: no control character, blank or double
// quote, so the value stays one item of the line and cannot open a quoted run
// that would take the items after it.
QString bareAddress(const QString &s)
{
    QString out = CommandValue::withoutControls(s);
    // Blanks are removed wherever they stand, not just at the ends. An empty text stays empty and
    // gives an item with nothing after its colon.
    out.remove(QRegularExpression(QStringLiteral("[\\s\"]")));
    return out;
}

} // namespace

SystemZR4K::SystemZR4K(QObject *parent)
    : QObject(parent)
{
    // One start gives at most one timeout; execIdentify(QString) starts the timer anew for each
    // attempt.
    identifyTimer.setSingleShot(true);
    connect(&identifyTimer, &QTimer::timeout, this, &SystemZR4K::identifyConnectTimedOut);
}

SystemZR4K::~SystemZR4K()
{
    // The socket has no parent, so it must be deleted here. It is disconnected from this object
    // first, so that abort() cannot call closeConnection() during destruction.
    if (identifySocket) {
        identifySocket->disconnect(this);
        identifySocket->abort();
        delete identifySocket;
        identifySocket = nullptr;
    }
}

// Queues one GET that asks for all listed device, network and LED keys together. Each item carries
// its own leading blank, as in " NETWORK/PASS NETWORK/MAC", so the groups can be appended without
// separators. The answers come back through the receivedData methods. The serial port keys are not
// part of this read.
void SystemZR4K::initialize()
{
    if (!mixerProtocol)
        return;
    QString text;
    for (const QString &key : device.getInitializeStrings())
        text += QLatin1Char(' ') + Device::PARAM + QLatin1Char('/') + key;
    for (const QString &key : network.getInitializeStrings())
        text += QLatin1Char(' ') + Network::PARAM + QLatin1Char('/') + key;
    for (const QString &key : led.getInitializeStrings())
        text += QLatin1Char(' ') + Led::PARAM + QLatin1Char('/') + key;
    mixerProtocol->setGetCommand(text);
}

// Takes one item of the device group with the group name already removed. The first key that
// matches wins.
void SystemZR4K::receivedDataDevice(const QString &s)
{
    const QString value = UnitText::valueOf(s);
    if (startsWithKey(s, Device::PARAM_NAME)) {
        QString name = value;
        name.remove(QLatin1Char('"'));
        // Units report some designations with the slash in another place;
        // the screens know each model by one spelling.
        name.replace(QLatin1String("KZ-7PIN/"), QLatin1String("KZ-7P/IN-"));
        name.replace(QLatin1String("KZ-3P/"), QLatin1String("KZ-3P-"));
        name.replace(QLatin1String("KX-7POUT/"), QLatin1String("KX-7P/OUT-"));
        // Compared after the respelling, so a unit that repeats its own spelling does not signal
        // again. For example, "KZ-3P/" at the start is stored as "KZ-3P-" and the next identical
        // report ends here.
        if (name == device.name)
            return;
        device.name = name;
        emit deviceNameChanged();
        // Derived from the respelled name: an ending of "-E" gives true. It is set after
        // deviceNameChanged has gone out, so a directly connected listener of that signal still
        // reads the old flag and should use hasGpiChanged.
        device.hasGpi = name.endsWith(QLatin1String("-E"));
        emit hasGpiChanged();
    } else if (startsWithKey(s, Device::PARAM_MODELNAME)) {
        QString name = value;
        name.remove(QLatin1Char('"'));
        if (ChannelItem::update(device.modelName, name))
            emit modelNameChanged();
    } else if (startsWithKey(s, Device::PARAM_REFLEVEL)) {
        if (ChannelItem::update(device.refLevel, UnitText::toTruncatedInt(value)))
            emit refLevelChanged();
    } else if (startsWithKey(s, Device::PARAM_VERSION)) {
        if (ChannelItem::update(device.version, value))
            emit versionChanged();
    } else if (startsWithKey(s, Device::PARAM_PROTOCOLVERSION)) {
        if (ChannelItem::update(device.protocolVersion, value))
            emit protocolVersionChanged();
    } else if (startsWithKey(s, Device::PARAM_SERIALNUMBER)) {
        // Compared as received, so a quoted report signals every time.
        if (value == device.serialNumber)
            return;
        QString serial = value;
        serial.remove(QLatin1Char('"'));
        // Only the first seven characters are kept, counted after the quotes are gone.
        device.serialNumber = serial.left(7);
        emit serialNumberChanged();
    } else if (startsWithKey(s, Device::PARAM_SAMPLE)) {
        bool ok = false;
        double hz = value.trimmed().toDouble(&ok);
        // A value that is not a finite number is treated as 0 and shown as "0.0", so the screens
        // get a number in every case.
        if (!ok || !std::isfinite(hz))
            hz = 0.0;
        // Hertz become kilohertz with one decimal: 48000 gives "48.0" and 44100 gives "44.1". The
        // comparison is made on this text, so differences lost in rounding do not signal.
        if (ChannelItem::update(device.samplingRate, QString::number(hz / 1000.0, 'f', 1)))
            emit samplingRateChanged();
    } else if (startsWithKey(s, Device::PARAM_MIXERMODE)) {
        // Only the exact text "MIXER" gives true. The signal follows every report of this key,
        // changed or not.
        device.mixermode = (value == QLatin1String("MIXER"));
        emit mixermodeChanged();
    } else {
        qCDebug(lcUnit) << "receivedDataDevice: not handled:" << UnitText::pathOf(s);
    }
}

// Takes one item of the network group with "NETWORK/" already removed. No network key is the
// beginning of another, so the order of these tests is free as the keys stand.
void SystemZR4K::receivedDataNetwork(const QString &s)
{
    const QString value = UnitText::valueOf(s);
    if (startsWithKey(s, Network::PARAM_MACADDRESS)) {
        if (ChannelItem::update(network.macAddress, value))
            emit macAddressChanged();
    } else if (startsWithKey(s, Network::PARAM_DHCP)) {
        // Reads the state from the end of the item, ignoring case: an ending of "ON" is true and
        // everything else, such as "OFF", is false.
        if (ChannelItem::update(
                network.dhcp, s.endsWith(Network::PARAM_DHCP_ON, Qt::CaseInsensitive)))
            emit dhcpChanged();
    } else if (startsWithKey(s, Network::PARAM_IPADDRESS)) {
        if (ChannelItem::update(network.manualIp, value))
            emit manualIpChanged();
    } else if (startsWithKey(s, Network::PARAM_SUBNET)) {
        if (ChannelItem::update(network.manualSubnet, value))
            emit manualSubnetChanged();
    } else if (startsWithKey(s, Network::PARAM_GATEWAY)) {
        if (ChannelItem::update(network.manualGateway, value))
            emit manualGatewayChanged();
    } else if (startsWithKey(s, Network::PARAM_DHCPSUBNET)) {
        if (ChannelItem::update(network.dhcpSubnet, value))
            emit dhcpSubnetChanged();
    } else if (startsWithKey(s, Network::PARAM_DHCPGATEWAY)) {
        if (ChannelItem::update(network.dhcpGateway, value))
            emit dhcpGatewayChanged();
    } else if (startsWithKey(s, Network::PARAM_PASSWORD)) {
        // Compared as received, so a quoted report signals every time.
        if (value == network.adminPassword)
            return;
        // Trimmed before the quotes are removed, so blanks around the quoted text go but blanks
        // inside the quotes remain part of the password.
        QString password = value.trimmed();
        password.remove(QLatin1Char('"'));
        network.adminPassword = password;
        emit adminPasswordChanged();
    } else {
        qCDebug(lcUnit) << "receivedDataNetwork: not handled:" << UnitText::pathOf(s);
    }
}

// Removes the port type and hands on the rest: with type "232", "232/BAUD" becomes "BAUD". An item
// for another port type is only logged, by its path.
void SystemZR4K::receivedDataRemote(const QString &s)
{
    const QString prefix = remote.type + QLatin1Char('/');
    if (s.startsWith(prefix, Qt::CaseInsensitive))
        receivedDataRemote232c(s.mid(prefix.size()));
    else
        qCDebug(lcUnit) << "receivedDataRemote: not handled:" << UnitText::pathOf(s);
}

void SystemZR4K::receivedDataRemote232c(const QString &s)
{
    const QString value = UnitText::valueOf(s);
    if (startsWithKey(s, Remote::PARAM_BAUDRATE)) {
        if (ChannelItem::update(remote.baudRate, UnitText::toTruncatedInt(value)))
            emit baudRate232cChanged();
    } else if (startsWithKey(s, Remote::PARAM_PALITYBIT)) {
        if (ChannelItem::update(remote.palityBit, value))
            emit palityBit232cChanged();
    } else if (startsWithKey(s, Remote::PARAM_STOPBIT)) {
        if (ChannelItem::update(remote.stopBit, UnitText::toTruncatedInt(value)))
            emit stopBit232cChanged();
    } else if (startsWithKey(s, Remote::PARAM_DATALENGTH)) {
        if (ChannelItem::update(remote.dataLength, UnitText::toTruncatedInt(value)))
            emit dataLength232cChanged();
    } else {
        qCDebug(lcUnit) << "receivedDataRemote232c: not handled:" << UnitText::pathOf(s);
    }
}

void SystemZR4K::receivedDataLed(const QString &s)
{
    if (startsWithKey(s, Led::PARAM_BRIGHTNESS)) {
        if (ChannelItem::update(led.brightness, UnitText::toTruncatedInt(UnitText::valueOf(s))))
            emit ledBrightnessChanged();
    } else {
        qCDebug(lcUnit) << "receivedDataLed: not handled:" << UnitText::pathOf(s);
    }
}

// Stores the count directly and queues no command, unlike the setters that address the unit.
void SystemZR4K::setInanlg(int n)
{
    if (ChannelItem::update(device.inanlg, n))
        emit inanlgChanged();
}

void SystemZR4K::setOutanlg(int n)
{
    if (ChannelItem::update(device.outanlg, n))
        emit outanlgChanged();
}

// Common exit of the setters that send one item. Without a connection the command is dropped
// silently.
void SystemZR4K::queueSet(const QString &item)
{
    if (mixerProtocol)
        mixerProtocol->setSetCommand(item);
}

// Builds the path that a serial port command needs, for example "REMOTE/232/STOP" for the stop bit
// key.
QString SystemZR4K::remotePath(const QString &key) const
{
    return Remote::PARAM + QLatin1Char('/') + remote.type + QLatin1Char('/') + key;
}

void SystemZR4K::setDeviceName(QString s)
{
    const QString name = CommandValue::cleanName(s).trimmed();
    queueSet(Device::PARAM + QLatin1Char('/') + Device::PARAM_MODELNAME + QLatin1String(":\"")
        + name + QLatin1Char('"'));
}

// The name is cleaned and then quoted, so that a blank inside it does not end the item.
void SystemZR4K::setModelName(QString s)
{
    queueSet(Device::PARAM + QLatin1Char('/') + Device::PARAM_MODELNAME + QLatin1String(":\"")
        + CommandValue::cleanName(s) + QLatin1Char('"'));
}

// The number goes out as given, and getRefLevel() keeps returning the old value until
// receivedDataDevice() takes the unit's report.
void SystemZR4K::setRefLevel(int i)
{
    queueSet(Device::PARAM + QLatin1Char('/') + Device::PARAM_REFLEVEL + QLatin1Char(':')
        + QString::number(i));
}

void SystemZR4K::setPassword(QString s)
{
    if (!mixerProtocol)
        return;
    // The notice carries exactly what the unit is sent, so the device list
    // keeps the password that will work at the next login. Neither is traced.
    const QString password = Q61::shrinkByByte(CommandValue::cleanName(s), PASSWORD_BUDGET);
    mixerProtocol->setSetCommand(Network::PARAM + QLatin1Char('/') + Network::PARAM_PASSWORD
        + QLatin1String(":\"") + password + QLatin1Char('"'));
    // Without a callback the command is still queued and only the notice is left out.
    if (mixerProtocol->callback)
        mixerProtocol->callback->inform(QStringLiteral("KZNOTICE_CB_PASSWORD_CHANGE"), password);
}

void SystemZR4K::setDhcp(bool b)
{
    queueSet(Network::PARAM + QLatin1Char('/') + Network::PARAM_DHCP + QLatin1Char(':')
        + (b ? Network::PARAM_DHCP_ON : Network::PARAM_DHCP_OFF));
}

// Sends address, subnet, gateway and the DHCP switch as one command of four items. With manual
// addresses, one malformed value stops the whole command, so the unit gets neither the other
// addresses nor the switch.
void SystemZR4K::setNetwork(QString ip, QString sub, QString gateway, bool dhcp)
{
    if (!mixerProtocol)
        return;
    if (dhcp) {
        // AUTO: the addresses shown are the unit's own reports (or empty); they
        // go as they are, each kept to one item.
        ip = bareAddress(ip);
        sub = bareAddress(sub);
        gateway = bareAddress(gateway);
    } else if (!isDottedQuad(ip) || !isDottedQuad(sub) || !isDottedQuad(gateway)) {
        qCDebug(lcUnit) << "setNetwork: not a dotted-quad address, nothing sent:" << ip << sub
                        << gateway;
        return;
    }
    // With DHCP on and three empty addresses the text is "NETWORK/IP: NETWORK/SUB: NETWORK/GATE:
    // NETWORK/DHCP/ENABLE:ON". The single blanks separate the items, which is why no address may
    // contain one.
    const QString prefix = Network::PARAM + QLatin1Char('/');
    mixerProtocol->setSetCommand(prefix + Network::PARAM_IPADDRESS + QLatin1Char(':') + ip
        + QLatin1Char(' ') + prefix + Network::PARAM_SUBNET + QLatin1Char(':') + sub
        + QLatin1Char(' ') + prefix + Network::PARAM_GATEWAY + QLatin1Char(':') + gateway
        + QLatin1Char(' ') + prefix + Network::PARAM_DHCP + QLatin1Char(':')
        + (dhcp ? Network::PARAM_DHCP_ON : Network::PARAM_DHCP_OFF));
}

void SystemZR4K::setBaudRate232c(int i)
{
    queueSet(remotePath(Remote::PARAM_BAUDRATE) + QLatin1Char(':') + QString::number(i));
}

void SystemZR4K::setPalityBit232c(QString s)
{
    // The value goes out without quotes, so a text that is refused here is not sent at all.
    if (!UnitText::acceptBare(s, "setPalityBit232c"))
        return;
    queueSet(remotePath(Remote::PARAM_PALITYBIT) + QLatin1Char(':') + s);
}

void SystemZR4K::setStopBit232c(int i)
{
    queueSet(remotePath(Remote::PARAM_STOPBIT) + QLatin1Char(':') + QString::number(i));
}

void SystemZR4K::setDataLength232c(int i)
{
    queueSet(remotePath(Remote::PARAM_DATALENGTH) + QLatin1Char(':') + QString::number(i));
}

void SystemZR4K::setLedBrightness(int i)
{
    queueSet(Led::PARAM + QLatin1Char('/') + Led::PARAM_BRIGHTNESS + QLatin1Char(':')
        + QString::number(i));
}

void SystemZR4K::setFs(QString arg)
{
    if (!UnitText::acceptBare(arg, "setFs"))
        return;
    queueSet(Device::PARAM + QLatin1Char('/') + Device::PARAM_SAMPLE + QLatin1Char(':') + arg);
}

// Sends "MIXER" or "DIRECT"; receivedDataDevice() compares with the same "MIXER" when the unit
// reports back.
void SystemZR4K::setMixermode(bool f_mixer)
{
    queueSet(Device::PARAM + QLatin1Char('/') + Device::PARAM_MIXERMODE + QLatin1Char(':')
        + (f_mixer ? QStringLiteral("MIXER") : QStringLiteral("DIRECT")));
}

// Asks the connected unit to identify itself over the existing command connection. The overload
// with an address opens a connection of its own instead.
void SystemZR4K::execIdentify()
{
    queueSet(Device::PARAM + QLatin1Char('/') + Device::PARAM_IDENTIFY + QLatin1Char(':')
        + Device::PARAM_IDENTIFY_EXEC);
}

// Returns the geometry including the window frame. Null or an object that is not a QQuickWindow
// gives an empty rectangle.
QRect SystemZR4K::frameSize(QObject *window)
{
    if (auto *w = qobject_cast<QQuickWindow *>(window))
        return w->frameGeometry();
    return QRect();
}

// Both values are read when execIdentify(QString) starts, so an attempt under way keeps its port
// and its running timer.
void SystemZR4K::setIdentifyEndpoint(quint16 port, int connectLimitMs)
{
    identifyPort = port;
    identifyConnectLimitMs = connectLimitMs;
}

// Starts the attempt and returns at once; the signals do the rest. A connection leads to
// sendIdentifyCommand(), an error or the end of the connection to closeConnection(), and silence
// to identifyConnectTimedOut().
void SystemZR4K::execIdentify(QString adr)
{
    qCDebug(lcUnit) << "execIdentify";
    if (identifySocket)
        return; // one identify by address at a time; this request is dropped
    identifySocket = new QTcpSocket;
    connect(identifySocket, &QTcpSocket::connected, this, &SystemZR4K::sendIdentifyCommand);
    connect(identifySocket, &QTcpSocket::disconnected, this, &SystemZR4K::closeConnection);
    connect(identifySocket, &QTcpSocket::errorOccurred, this, &SystemZR4K::closeConnection);
    // Started first: an unusable address can end the attempt inside the call.
    identifyTimer.start(identifyConnectLimitMs);
    // Nothing may use identifySocket after this call, because a failure reported inside it lets
    // closeConnection() set the pointer to null.
    identifySocket->connectToHost(QHostAddress(adr), identifyPort, QIODevice::ReadWrite);
}

void SystemZR4K::sendIdentifyCommand()
{
    qCDebug(lcUnit) << "sendIdentifyCommand";
    // The limit covers only connecting, so the timer stops before the command is written.
    identifyTimer.stop();
    if (!identifySocket)
        return;
    const QString line = QStringLiteral("set ") + Device::PARAM + QLatin1Char('/')
        + Device::PARAM_IDENTIFY + QLatin1Char(':') + Device::PARAM_IDENTIFY_EXEC
        + QLatin1String("\r\n");
    // Writing only places the bytes in the socket's buffer, so the socket must outlive this
    // method; closeConnection() disposes of it once the disconnect is signalled.
    identifySocket->write(line.toLatin1());
    // Closing lets the pending bytes go out before the connection ends.
    identifySocket->close();
}

// Ends an attempt whether it succeeded, failed or timed out. A second call finds the pointer null
// and does nothing. Clearing the pointer is what lets execIdentify(QString) accept the next
// request.
void SystemZR4K::closeConnection()
{
    qCDebug(lcUnit) << "closeConnection";
    identifyTimer.stop();
    if (!identifySocket)
        return;
    QTcpSocket *socket = identifySocket;
    identifySocket = nullptr;
    // A late signal of this socket must not end a later identify.
    socket->disconnect(this);
    // Deleted later because this method may be running inside a signal of that same socket.
    socket->deleteLater();
}

void SystemZR4K::identifyConnectTimedOut()
{
    // A timeout that arrives just after the connection was made is ignored, so the command can
    // still go out.
    if (!identifySocket || identifySocket->state() == QAbstractSocket::ConnectedState)
        return;
    qCDebug(lcUnit) << "execIdentify: no connection within" << identifyConnectLimitMs << "ms";
    // Disconnected before abort(), so the signals of the abort do not reach closeConnection(); it
    // is called once, explicitly, below.
    identifySocket->disconnect(this);
    identifySocket->abort();
    closeConnection();
}
