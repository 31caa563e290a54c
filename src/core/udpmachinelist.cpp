/*
 * Each completion handler tests the other side's flag before setting its own, so the second side
 * to finish starts discovery and a repeated call of either cannot start it again.
 */
#include "core/udpmachinelist.h"

#include "core/globals.h"
#include "core/logging.h"

UdpMachineList::UdpMachineList(QObject *parent)
    : QObject(parent)
{
}

void UdpMachineList::onCompletedQml()
{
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
    // Raised only after udpStartStop(true) has returned.
    f_qml_loaded = true;
}

void UdpMachineList::udpStartStop(bool start)
{
    qCDebug(lcDiscovery) << "udpStartStop" << start;
    m_f_udp_running = start;
    if (start)
        ++m_udpStartCount;
}
