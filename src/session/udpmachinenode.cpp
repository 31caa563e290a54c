/*
 * Runs one unit's session as a small state machine on m_device_phase: 0 closed, 1 queued by the
 * list, 2 test login, 3 full session opening, 4 ready. open sets the phase and starts the login
 * through the hub; the hub's notices come back to inform, which moves the phase, stores what the
 * unit reported and sends records through m_cb. The end of a test login is also reported to the
 * list, which then opens the next queued unit.
 */
#include "session/udpmachinenode.h"

#include "core/globals.h"
#include "core/logging.h"
#include "protocol/protocollog.h"
#include "session/devicelistrecord.h"
#include "session/udpcb.h"
#include "session/udpmachinelist.h"

#include <QAbstractSocket>

const quint16 UdpMachineNode::PORT = 54726;

namespace {

const QString kInitCompleted = QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED");
const QString kAllGet = QStringLiteral("KZNOTICE_CB_TCPINIT_ALLGET");
const QString kTcpError = QStringLiteral("KZNOTICE_CB_TCPERROR");
const QString kTcpTimeout = QStringLiteral("KZNOTICE_CB_TCPTIMEOUT");
const QString kDisconnected = QStringLiteral("KZNOTICE_CB_TCPDISCONNECTED");
const QString kLoginFailed = QStringLiteral("KZNOTICE_CB_TCPINITLOGINFAILED");
const QString kAnotherUser = QStringLiteral("KZNOTICE_CB_ANOTHERUSERALREADYCONNECTED");
const QString kCommandTimeout = QStringLiteral("KZNOTICE_CB_COMMAND_TIMEOUT");
const QString kModelName = QStringLiteral("KZNOTICE_CB_MODELNAME");
const QString kNickname = QStringLiteral("KZNOTICE_CB_NICKNAME");
const QString kMac = QStringLiteral("KZNOTICE_CB_MAC");
const QString kSerial = QStringLiteral("KZNOTICE_CB_SN");
const QString kFirmware = QStringLiteral("KZNOTICE_CB_FWVER");
const QString kLogout = QStringLiteral("KZNOTICE_CB_SELECTED_ONE_LOGOUT");
const QString kPasswordChange = QStringLiteral("KZNOTICE_CB_PASSWORD_CHANGE");
// The list compares this same text in informToUdpMachineList; if the two differed, the zombie mark
// would not reach the listed entry.
const QString kSetZombie = QStringLiteral("KZNOTICE_CB_SELECTEDONE_SETZOMBIE");

} // namespace

UdpMachineNode::UdpMachineNode() = default;

// Copies the discovery fields only. The hub and demo state start fresh, and m_cb is null until the
// list sets it.
UdpMachineNode::UdpMachineNode(const DeviceEntryInfo &candidate)
    : DeviceEntryInfo(candidate)
{
}

// Members are destroyed in reverse order of declaration, so m_engine goes before m_comm, and the
// hub would be left pointing at a destroyed engine. For the selected entry the engine may belong
// to a listed entry.
UdpMachineNode::~UdpMachineNode()
{
    // The hub outlives the demo state and this entry's own fields during
    // destruction: nothing it does on the way out may reach either.
    m_comm.owner = nullptr;
    m_comm.mixerProtocol.tcpSocket.transport.engine = nullptr;
}

QString UdpMachineNode::makeAddMessage() const
{
    return DeviceListRecord::makeAddMessage(*this);
}

QString UdpMachineNode::makeDeleteMessage() const
{
    return DeviceListRecord::makeDeleteMessage(*this);
}

QString UdpMachineNode::makeUpdateMessage(const QString &key) const
{
    return DeviceListRecord::makeUpdateMessage(*this, key);
}

QString UdpMachineNode::makeMessage(const QString &message, const QString &additionalInfo) const
{
    return DeviceListRecord::makeMessage(*this, message, additionalInfo);
}

VTcp2 *UdpMachineNode::sessionEngine()
{
    // A demo unit's table and presets are one and the same for its test
    // logins and the selected unit's sessions.
    if (m_f_selected_one && g_udpkz) {
        if (UdpMachineNode *listed = g_udpkz->getNodeFromIP(m_ipaddr))
            return &listed->m_engine;
    }
    return &m_engine;
}

void UdpMachineNode::open_to_init()
{
    open(false);
}

void UdpMachineNode::open_to_ready()
{
    open(true);
}

void UdpMachineNode::open(bool fullSession)
{
    const char *name = fullSession ? "open_to_ready" : "open_to_init";
    qCDebug(lcSession) << name << m_ipaddr;
    // Only test logins are refused; the user can still open a full session to a zombie. The return
    // leaves the phase as it was.
    if (!fullSession && m_f_zombie) {
        ProtocolLog::record(
            { QString::fromLatin1(name), QStringLiteral("this is zombie:"), m_ipaddr });
        return;
    }
    // Chosen anew at each opening, because the selected entry's address changes between sessions.
    m_comm.mixerProtocol.tcpSocket.transport.engine = sessionEngine();
    // Set before the login request, because initCompleted decides by the phase whether to close
    // the session or mark it ready.
    m_device_phase = fullSession ? 3 : 2;
    m_comm.fullSession = fullSession;
    m_comm.owner = this;
    if (!m_comm.pointersWired)
        wireHub(m_comm);
    m_comm.loginRequest(m_ipaddr + QLatin1Char(':') + QString::number(PORT), m_passwd);
    if (fullSession)
        emit m_comm.nowIpChanged();
}

void UdpMachineNode::wireHub(Communication &hub)
{
    hub.inputZR4K.mixerProtocol = &hub.mixerProtocol;
    hub.mixZR4K.mixerProtocol = &hub.mixerProtocol;
    hub.outputZR4K.mixerProtocol = &hub.mixerProtocol;
    hub.routeInput = &hub.inputZR4K;
    hub.routeMix = &hub.mixZR4K;
    hub.routeOutput = &hub.outputZR4K;
    hub.routeSystem = &hub.systemZR4K;
    hub.systemZR4K.mixerProtocol = &hub.mixerProtocol;
    // Shows no analog channels until a full read has set the counts.
    hub.systemZR4K.setInanlg(0);
    hub.systemZR4K.setOutanlg(0);
    hub.routeGpi = &hub.gpiKZ;
    hub.gpiKZ.mixerProtocol = &hub.mixerProtocol;
    hub.routePreset = &hub.presetKZ;
    hub.presetKZ.mixerProtocol = &hub.mixerProtocol;
    hub.routeProtocol = &hub.mixerProtocol;
    hub.routeExt = &hub.extZR4K;
    hub.extZR4K.mixerProtocol = &hub.mixerProtocol;
    // Keeps later openings from wiring again, which would also reset the analog channel counts to
    // 0.
    hub.pointersWired = true;
}

void UdpMachineNode::close(QString additional)
{
    ProtocolLog::record({ QStringLiteral("close"), m_ipaddr });
    // A closed entry sends no second logout. A queued entry in phase 1 passes this test and leaves
    // the queue by going to 0.
    if (m_device_phase == 0) {
        ProtocolLog::record({ QStringLiteral("close"), QStringLiteral("already closed") });
        return;
    }
    // Read before disconnecting, because afterwards it could no longer tell whether a link had
    // been open.
    const QAbstractSocket::SocketState state = m_comm.mixerProtocol.tcpSocket.transport.state();
    m_comm.disconnectFromServer();
    m_device_phase = 0;
    ProtocolLog::record({ QStringLiteral("close"), QStringLiteral("disconnected") });
    if (state != QAbstractSocket::UnconnectedState) {
        ProtocolLog::record({ QStringLiteral("close"), QStringLiteral("logout") });
        // For the selected entry this becomes a record with the text; for a listed entry inform
        // only traces it.
        inform(kLogout, additional);
    }
}

void UdpMachineNode::initCompleted()
{
    qCDebug(lcSession) << "initCompleted"
                       << " MO" << m_device_phase;
    // A test login goes from 2 to 0 through close, a full session from 3 to 4. In other phases
    // nothing changes, so a second call on a ready session is harmless.
    if (m_device_phase == 2)
        close(QString());
    else if (m_device_phase == 3)
        m_device_phase = 4;
}

void UdpMachineNode::send(const QString &record)
{
    if (m_cb && !record.isEmpty())
        m_cb->cbToUiNode(record);
}

void UdpMachineNode::markZombie(const QString &code)
{
    // Set before the update record is built, since the record is made from this entry and a key.
    // The list is told last and marks every listed entry of the address.
    m_f_zombie = true;
    send(makeUpdateMessage(QStringLiteral("m_f_zombie")));
    send(makeMessage(code, QString()));
    if (m_cb)
        m_cb->informToUdpMachineList(kSetZombie, m_ipaddr);
}

void UdpMachineNode::endTestLogin(bool loggedIn)
{
    // The selected session is not part of the queue, so its results neither count as test logins
    // nor start one.
    if (m_f_selected_one || !m_cb)
        return;
    m_cb->cbTestLoginEnded(m_ipaddr, loggedIn);
    m_cb->cbStartTestLoginDevice();
}

void UdpMachineNode::inform(QString code, QString data)
{
    // Traces name the code only: the data can be a password.
    if (code == kInitCompleted) {
        qCDebug(lcSession) << "inform" << code << m_ipaddr;
        // Has to come before endTestLogin: an entry still in phase 2 would count as running, and
        // the next queued unit would not be opened.
        initCompleted();
        send(makeMessage(code, QString()));
        // A unit of a model not served is marked unusable during its login.
        endTestLogin(!m_f_zombie);
    } else if (code == kAllGet) {
        qCDebug(lcSession) << "inform" << code << m_ipaddr;
        initCompleted();
        send(makeMessage(code, QString()));
        // The screens get this code twice, as a device-list record and as a plain notice.
        if (m_cb)
            m_cb->cbToUiInform(code, QString());
    } else if (code == kTcpError) {
        ProtocolLog::record({ QStringLiteral("inform"), code, m_ipaddr });
        // If the link is still open, the selected entry's logout record goes out here, ahead of
        // the error record.
        close(QString());
        send(makeMessage(code, data));
        endTestLogin(false);
    } else if (code == kTcpTimeout) {
        qCDebug(lcSession) << "inform" << code << m_ipaddr;
        // Leaves the phase and the link alone, unlike a command timeout, which also closes a test
        // login.
        markZombie(code);
    } else if (code == kDisconnected) {
        // Set directly and not through close, so no logout notice is raised; a later close finds
        // phase 0 and returns.
        m_device_phase = 0;
        ProtocolLog::record({ QStringLiteral("inform"), code, m_ipaddr });
        send(makeMessage(code, QString()));
    } else if (code == kLoginFailed || code == kAnotherUser) {
        qCDebug(lcSession) << "inform" << code << m_ipaddr;
        if (code == kAnotherUser) {
            m_f_flag_another_user_connected = true;
            send(makeUpdateMessage(QStringLiteral("m_f_flag_another_user_connected")));
        }
        send(makeMessage(code, QString()));
        // A unit that keeps a refused link open would otherwise hold up the
        // test logins of every other unit.
        if (!m_f_selected_one)
            close(QString());
        endTestLogin(false);
    } else if (code == kCommandTimeout) {
        qCDebug(lcSession) << "inform" << code << m_ipaddr;
        markZombie(code);
        if (!m_f_selected_one)
            close(QString());
    } else if (code == kModelName) {
        qCDebug(lcSession) << "inform" << code << m_ipaddr;
        // Stored before the record is made, because makeUpdateMessage is given only the key and
        // works from the entry. The other identity codes below follow the same order.
        m_tcp_modelname = data;
        send(makeUpdateMessage(QStringLiteral("m_tcp_modelname")));
    } else if (code == kNickname) {
        qCDebug(lcSession) << "inform" << code << m_ipaddr;
        m_tcp_nickname = data;
        send(makeUpdateMessage(QStringLiteral("m_tcp_nickname")));
    } else if (code == kMac) {
        qCDebug(lcSession) << "inform" << code << m_ipaddr;
        m_tcp_mac = data;
        send(makeUpdateMessage(QStringLiteral("m_tcp_mac")));
    } else if (code == kSerial) {
        qCDebug(lcSession) << "inform" << code << m_ipaddr;
        m_tcp_sn = data;
        send(makeUpdateMessage(QStringLiteral("m_tcp_sn")));
    } else if (code == kFirmware) {
        qCDebug(lcSession) << "inform" << code << m_ipaddr;
        m_tcp_fwver = data;
        send(makeUpdateMessage(QStringLiteral("m_tcp_fwver")));
    } else if (code == kLogout && m_f_selected_one) {
        ProtocolLog::record({ QStringLiteral("inform"), code });
        send(makeMessage(code, data));
    } else if (code == kPasswordChange) {
        qCDebug(lcSession) << "inform" << code << m_ipaddr;
        send(makeMessage(code, data));
    } else {
        qCDebug(lcSession) << "inform" << code << m_ipaddr;
        // Codes not handled above reach the screens only from the selected session; those of a
        // test login stop here.
        if (m_f_selected_one && m_cb)
            m_cb->cbToUiInform(code, data);
    }
}
