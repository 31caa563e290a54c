/*
 * Keeps one entry per unit address from the discovery answers and tells the screens of changes
 * through text records. A valid answer goes through add(), which finds the known entry or creates
 * one, while age() advances the silence counts and drops entries that reach the limit. Both change
 * the list under its lock.
 */
#include "session/deviceentrylist.h"

#include "session/devicelistrecord.h"
#include "session/ssdpanswer.h"

DeviceEntryList::DeviceEntryList(QObject *parent)
    : QObject(parent)
{
}

DeviceEntryList::~DeviceEntryList() = default;

void DeviceEntryList::setEntryFactory(EntryFactory factory)
{
    m_factory = std::move(factory);
}

DeviceEntryInfo *DeviceEntryList::getNodeFromIP(const QString &str_ip) const
{
    for (DeviceEntryInfo *entry : m_nodeList) {
        if (entry->m_ipaddr == str_ip)
            return entry;
    }
    return nullptr;
}

void DeviceEntryList::add(
    const QByteArray &answer, const QHostAddress &sender, bool manualFlagHonoured)
{
    const DeviceEntryInfo candidate(SsdpAnswer::parse(answer, sender, manualFlagHonoured));
    if (!candidate.m_f_valid)
        return;

    QString record;
    lock();
    if (DeviceEntryInfo *known = getNodeFromIP(candidate.m_ipaddr)) {
        // Answers do not reset a zombie's count: at 5, two more idle ticks still remove it.
        if (!known->m_f_zombie)
            known->m_lost_count = 0;
        record = DeviceListRecord::makeUpdateMessage(candidate, known);
    } else {
        record = DeviceListRecord::makeAddMessage(candidate);
        std::unique_ptr<DeviceEntryInfo> entry = m_factory ? m_factory(candidate) : nullptr;
        if (!entry)
            entry = std::make_unique<DeviceEntryInfo>(candidate);
        // The raw pointer has to be taken before the move below empties `entry`.
        m_nodeList.append(entry.get());
        m_owned.push_back(std::move(entry));
    }
    unlock();

    // Sent only after unlocking: the screens answer a new row at once with a
    // test-login request, which takes the list lock again.
    if (!record.isEmpty())
        emit toUiNode(record);
}

void DeviceEntryList::age()
{
    lock();
    for (int i = 0; i < m_nodeList.size();) {
        DeviceEntryInfo *entry = m_nodeList.at(i);
        if (entry->timerEventThru()) {
            emit toUiNode(DeviceListRecord::makeDeleteMessage(*entry));
            // The next entry shifts into index i, so i must not advance here.
            m_nodeList.removeAt(i);
            continue;
        }
        ++i;
    }
    unlock();
}
