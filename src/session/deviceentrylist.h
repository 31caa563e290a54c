#pragma once

#include "session/deviceentryinfo.h"
#include "session/reentryguard.h"

#include <QHostAddress>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The units found on the network, one entry per address in order of
// arrival. Answers join or refresh entries, discovery ticks age them out, and
// every change goes to the screens as a device-list record. An entry that has
// left the list stays alive for as long as the list does, because a session
// may still use what it holds.
class DeviceEntryList : public QObject {
    Q_OBJECT
public:
    // Makes the entry that the list keeps for a new address from the
    // candidate built from its answer. Runs inside the list lock.
    using EntryFactory = std::function<std::unique_ptr<DeviceEntryInfo>(const DeviceEntryInfo &)>;

    explicit DeviceEntryList(QObject *parent = nullptr);
    ~DeviceEntryList() override;

    void setEntryFactory(EntryFactory factory);

    // One answer received from sender (or built by the application): a new
    // address joins the list with an ulv_add record, a known one is refreshed
    // (ulv_update when its answer changed) and counts as heard from. Invalid
    // answers are dropped without a word.
    void add(const QByteArray &answer, const QHostAddress &sender, bool manualFlagHonoured);

    // One discovery tick: ages every idle entry and removes, with an
    // ulv_remove record, each that has been silent for too long.
    void age();

    const QList<DeviceEntryInfo *> &entries() const { return m_nodeList; }
    // The first listed entry of that address, or null. Takes no lock.
    DeviceEntryInfo *getNodeFromIP(const QString &str_ip) const;

    // The list lock; see ReentryGuard.
    void lock() { m_listMutex.lock(); }
    void unlock() { m_listMutex.unlock(); }
    bool isLocked() const { return m_listMutex.isLocked(); }

signals:
    void toUiNode(QString arg_str_JSON);

private:
    QList<DeviceEntryInfo *> m_nodeList;
    ReentryGuard m_listMutex { "device list" };
    std::vector<std::unique_ptr<DeviceEntryInfo>> m_owned;
    EntryFactory m_factory;
};
