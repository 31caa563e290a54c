/*
 * Keeps the network's units and the selected unit's session moving by passing phases and callbacks
 * between this list and its nodes. A test login is queued as phase 1 and opened as phase 2; when
 * it ends, the node calls cbTestLoginEnded and then cbStartTestLoginDevice, which opens the next.
 * A selection closes the old session, waits on a timer and then opens the new one. Device-list
 * records go through cbToUiNode, which can hold them until the password is known.
 */
#include "session/udpmachinelist.h"

#include "core/datasettings.h"
#include "core/globals.h"
#include "core/logging.h"
#include "core/rwlog.h"

#include <QQmlContext>

namespace {

const QString kSetZombie = QStringLiteral("KZNOTICE_CB_SELECTEDONE_SETZOMBIE");
const QString kRelogin = QStringLiteral("KZNOTICE_CB_RELOGIN");
const QString kDemoPrefix = QStringLiteral("127.0.0.");
constexpr int kSelectPauseMs = 100;

// Gives null for an entry that is not a UdpMachineNode, so callers check the result before using
// it.
UdpMachineNode *asNode(DeviceEntryInfo *entry)
{
    return dynamic_cast<UdpMachineNode *>(entry);
}

} // namespace

UdpMachineList::UdpMachineList(QObject *parent)
    : QObject(parent)
    , m_discovery(&m_entries)
{
    // Only a unit new to the list gets an entry with a session; the
    // candidates of answers from known addresses stay light.
    m_entries.setEntryFactory([this](const DeviceEntryInfo &candidate) {
        auto node = std::make_unique<UdpMachineNode>(candidate);
        // Set before the entry is handed over, so that its first notice already has somewhere to
        // go.
        node->m_cb = this;
        return std::unique_ptr<DeviceEntryInfo>(std::move(node));
    });
    connect(&m_entries, &DeviceEntryList::toUiNode, this, &UdpMachineList::cbToUiNode);
    connect(&m_discovery, &SsdpDiscovery::toUiInform, this, &UdpMachineList::cbToUiInform);
    connect(&m_selectPause, &SingleShotTimer::timeout, this, &UdpMachineList::openSelection);
    // With this flag the entry takes no part in the test-login bookkeeping and shares the demo
    // state of the listed entry at its address.
    m_selected_one.m_f_selected_one = true;
    m_selected_one.m_cb = this;
}

UdpMachineList::~UdpMachineList() = default;

void UdpMachineList::publishSelectedOne(QQmlContext *context)
{
    Communication &comm = m_selected_one.m_comm;
    context->setContextProperty(QStringLiteral("inputZR4K"), &comm.inputZR4K);
    context->setContextProperty(QStringLiteral("mixZR4K"), &comm.mixZR4K);
    context->setContextProperty(QStringLiteral("outputZR4K"), &comm.outputZR4K);
    context->setContextProperty(QStringLiteral("systemZR4K"), &comm.systemZR4K);
    context->setContextProperty(QStringLiteral("gpikz"), &comm.gpiKZ);
    context->setContextProperty(QStringLiteral("presetkz"), &comm.presetKZ);
    context->setContextProperty(QStringLiteral("comm"), &comm);
    context->setContextProperty(QStringLiteral("extZR4K"), &comm.extZR4K);
}

void UdpMachineList::setClock(ProtocolClock *clock)
{
    m_selectPause.setClock(clock);
    m_discovery.setRestartClock(clock);
}

void UdpMachineList::onCompletedQml()
{
    // Each half checks the other's flag and then sets its own. If this half comes first, nothing
    // starts here and onCompletedMain starts discovery; a repeated call finds its own flag set and
    // does nothing.
    if (m_f_main_completed && !m_f_window_completed)
        startAtRendezvous();
    m_f_window_completed = true;
}

void UdpMachineList::onCompletedMain()
{
    if (m_f_window_completed && !m_f_main_completed)
        startAtRendezvous();
    m_f_main_completed = true;
}

void UdpMachineList::startAtRendezvous()
{
    udpStartStop(true);
    f_qml_loaded = true;
}

void UdpMachineList::waitForPassword(const DataSettings &settings)
{
    // Connected before the early return, so a late password is noticed whether or not records are
    // being held. The unique connection keeps a second call from doubling the reaction.
    connect(&settings, &DataSettings::passwordLoadedLate, this,
        &UdpMachineList::testAgainWithLatePassword, Qt::UniqueConnection);
    if (settings.isPasswordLoaded())
        return;
    m_holdingRecords = true;
    connect(&settings, &DataSettings::passwordLoaded, this, &UdpMachineList::releaseRecords,
        Qt::UniqueConnection);
}

void UdpMachineList::releaseRecords()
{
    // Records raised while the held ones go out queue up behind them.
    while (!m_heldRecords.isEmpty())
        emit toUiNode(m_heldRecords.takeFirst());
    m_holdingRecords = false;
}

void UdpMachineList::testAgainWithLatePassword()
{
    // The same request as the user's RE-LOGIN, but the selected unit, which
    // the user may be working on by now, stays as it is.
    qCDebug(lcDiscovery) << "testAgainWithLatePassword";
    cbToUiNode(m_selected_one.makeMessage(kRelogin, QString()));
}

void UdpMachineList::udpStartStop(bool arg)
{
    // Tested before the call below changes the running state; a start request while discovery runs
    // is not counted.
    if (arg && !m_discovery.isRunning())
        ++m_udpStartCount;
    m_discovery.udpStartStop(arg);
}

void UdpMachineList::addManualTarget(QString arg)
{
    m_discovery.addManualTarget(arg);
}

void UdpMachineList::addTestTarget()
{
    m_discovery.addTestTarget();
}

UdpMachineNode *UdpMachineList::getNodeFromIP(const QString &str_ip) const
{
    return asNode(m_entries.getNodeFromIP(str_ip));
}

QList<UdpMachineNode *> UdpMachineList::nodes() const
{
    QList<UdpMachineNode *> result;
    for (DeviceEntryInfo *entry : m_entries.entries()) {
        if (UdpMachineNode *node = asNode(entry))
            result.append(node);
    }
    return result;
}

void UdpMachineList::testLoginDevice(QString ipaddr, QString passwd)
{
    UdpMachineNode *taken = nullptr;
    cbLock();
    for (DeviceEntryInfo *entry : m_entries.entries()) {
        if (entry->m_ipaddr != ipaddr)
            continue;
        qCDebug(lcDiscovery) << "testLoginDevice"
                             << "node->m_device_phase" << entry->m_device_phase;
        // Only an idle entry is taken, so asking again for a unit already queued or being logged
        // in changes neither its phase nor its password.
        if (entry->m_device_phase == 0) {
            taken = asNode(entry);
            break;
        }
    }
    cbUnlock();
    if (!taken)
        return;
    taken->m_device_phase = 1;
    taken->m_passwd = passwd;
    startTestLoginDevice();
}

void UdpMachineList::startTestLoginDevice()
{
    int running = 0;
    UdpMachineNode *queued = nullptr;
    UdpMachineNode *failedBefore = nullptr;
    cbLock();
    for (DeviceEntryInfo *entry : m_entries.entries()) {
        // A zombie is neither opened nor counted as running, so a unit that timed out in phase 2
        // does not block the queue.
        if (entry->m_f_zombie)
            continue;
        if (entry->m_device_phase == 2)
            ++running;
        else if (entry->m_device_phase == 1)
            (m_failedTestLogins.contains(entry->m_ipaddr) ? failedBefore : queued) = asNode(entry);
    }
    cbUnlock();
    if (!queued)
        queued = failedBefore;
    // Opened outside the lock: the session's notices reach the list again.
    if (!queued || running > 0)
        return;
    queued->open_to_init();
}

void UdpMachineList::selectDevice(QString ipaddr, QString passwd)
{
    dropPendingSelection();
    // Cleared before the signal, so that a screen reading virtualDevice in response gets false.
    m_selected_one.m_ipaddr.clear();
    emit virtualDeviceChanged();
    m_selected_one.close(QString());
    // The unit gets a moment after the close before the next login; the
    // thread goes on meanwhile.
    m_pendingAddress = ipaddr;
    m_pendingPassword = passwd;
    m_selectPause.start(kSelectPauseMs);
}

void UdpMachineList::openSelection()
{
    // The address and password must be in place before open_to_ready, which uses both for the
    // login and the address to find the demo state.
    m_selected_one.m_ipaddr = m_pendingAddress;
    m_selected_one.m_passwd = m_pendingPassword;
    m_pendingAddress.clear();
    m_pendingPassword.clear();
    m_selected_one.open_to_ready();
}

// A selection still waiting for its pause opens nothing once another
// selection, a close or a relogin has come.
void UdpMachineList::dropPendingSelection()
{
    m_selectPause.stop();
    m_pendingAddress.clear();
    m_pendingPassword.clear();
}

void UdpMachineList::closeDevice(QString addtionalMessage)
{
    dropPendingSelection();
    m_selected_one.m_ipaddr.clear();
    emit virtualDeviceChanged();
    // The text reaches the screens only if the link was still open; close drops it otherwise.
    m_selected_one.close(addtionalMessage);
}

void UdpMachineList::relogin()
{
    dropPendingSelection();
    // Only a ready session is closed. One still opening in phase 3 goes on, but the relogin record
    // goes out in either case.
    if (m_selected_one.m_device_phase == 4) {
        m_selected_one.m_ipaddr.clear();
        emit virtualDeviceChanged();
        m_selected_one.close(QString());
    }
    cbToUiNode(m_selected_one.makeMessage(kRelogin, QString()));
}

void UdpMachineList::logoutRequest()
{
    qCDebug(lcDiscovery) << "logoutRequest";
    closeDevice(QString());
}

void UdpMachineList::kickVirtualDevice()
{
    virtualDevice();
    emit virtualDeviceChanged();
}

bool UdpMachineList::virtualDevice()
{
    // Reading the property also refreshes the stored flag. An empty address gives false.
    m_selected_one.m_f_virtual_device = m_selected_one.m_ipaddr.startsWith(kDemoPrefix);
    return m_selected_one.m_f_virtual_device;
}

void UdpMachineList::requestMeter(bool enable)
{
    m_selected_one.m_comm.requestMeter(enable);
}

void UdpMachineList::deleteSelectedOneFromDeviceList()
{
    // Sends the screens a record only; m_entries is left as it is.
    cbToUiNode(m_selected_one.makeDeleteMessage());
}

void UdpMachineList::cbToUiNode(QString record)
{
    if (m_holdingRecords)
        m_heldRecords.append(record);
    else
        emit toUiNode(record);
}

void UdpMachineList::cbToUiInform(QString code, QString data)
{
    emit toUiInform(code, data);
}

void UdpMachineList::informToUdpMachineList(QString code, QString data)
{
    if (code != kSetZombie)
        return;
    // The selected entry is separate from the listed one of the same address, so a timeout in the
    // selected session also has to mark the listed entry here to stop its test logins.
    for (DeviceEntryInfo *entry : m_entries.entries()) {
        if (entry->m_ipaddr == data)
            entry->m_f_zombie = true;
    }
}

void UdpMachineList::cbLock()
{
    m_entries.lock();
}

void UdpMachineList::cbUnlock()
{
    m_entries.unlock();
}

void UdpMachineList::cbStartTestLoginDevice()
{
    startTestLoginDevice();
}

void UdpMachineList::cbTestLoginEnded(QString ipaddr, bool loggedIn)
{
    // The node reports the result before it asks for the next login, so startTestLoginDevice
    // already sees the updated set.
    if (loggedIn)
        m_failedTestLogins.remove(ipaddr);
    else
        m_failedTestLogins.insert(ipaddr);
}
