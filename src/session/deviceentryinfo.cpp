/*
 * Builds a unit's record from its discovery answer and ages it while it is idle.
 */
#include "session/deviceentryinfo.h"

#include "session/ssdpanswer.h"

DeviceEntryInfo::DeviceEntryInfo(const SsdpAnswer &answer)
    : m_f_valid(answer.m_f_valid)
    , m_modelname(answer.m_modelname)
    , m_nickname(answer.m_nickname)
    , m_ipaddr(answer.m_ipaddr)
    , m_f_manual_ip(answer.m_f_manual_ip)
    , m_version(answer.m_version)
    , m_uuid(answer.m_uuid)
    , m_f_virtual_device(answer.m_f_virtual_device)
{
}

DeviceEntryInfo::~DeviceEntryInfo() = default;

bool DeviceEntryInfo::timerEventThru()
{
    const bool staysWithoutAnswers = (m_f_virtual_device || m_f_manual_ip) && !m_f_zombie;
    if (m_device_phase == 0 && !staysWithoutAnswers)
        ++m_lost_count;
    // Outside phase 0 the count pauses but is kept: at 6 it stays 6 and gives false until an idle
    // tick makes it 7.
    return m_lost_count >= LOST_LIMIT;
}
