#pragma once

#include "demo/vtcp2.h"
#include "session/commcb.h"
#include "session/communication.h"
#include "session/deviceentryinfo.h"

#include <QString>

class UdpCB;

// One unit on the network with a session of its own: the fields of its
// discovery entry, a session hub with its connection and model objects, and
// the state of the demo unit at its address. The device list keeps one per
// unit address plus the embedded entry of the selected unit, whose session is
// the one the screens see. Notices of the hub arrive through CommCB::inform.
class UdpMachineNode : public DeviceEntryInfo, public CommCB {
public:
    static const quint16 PORT; // 54726

    // A blank entry: the list's selected entry.
    UdpMachineNode();
    // The entry the list keeps for a new address, from the candidate built
    // from its answer.
    explicit UdpMachineNode(const DeviceEntryInfo &candidate);
    UdpMachineNode(const UdpMachineNode &) = delete;
    UdpMachineNode &operator=(const UdpMachineNode &) = delete;
    ~UdpMachineNode() override;

    // Device-list records of this entry.
    QString makeAddMessage() const;
    QString makeDeleteMessage() const;
    QString makeUpdateMessage(const QString &key) const;
    QString makeMessage(const QString &message, const QString &additionalInfo) const;

    // Test login: logs in, reads the identity, closes again. A zombie is
    // never connected.
    void open_to_init();
    // Full session of the selected entry: logs in and reads every parameter.
    void open_to_ready();
    // Disconnects and returns to phase 0; an entry whose link was open
    // reports the logout with additional as its text.
    void close(QString additional);
    // Ends an opening: closes a test login, marks a full session ready.
    void initCompleted();

    // Points the hub's routing links at its own models and connection, and
    // every model's connection link at that connection. Done once per entry,
    // at its first opening; the links then live as long as the entry.
    static void wireHub(Communication &hub);

    // The notice handler.
    void inform(QString code, QString data) override;

    // The demo-unit state this entry's sessions use: for the selected entry
    // that of the listed entry of the same address, else its own.
    VTcp2 *sessionEngine();

    Communication m_comm;
    UdpCB *m_cb = nullptr; // not owned
    VTcp2 m_engine;

private:
    void open(bool fullSession);
    void markZombie(const QString &code);
    void endTestLogin(bool loggedIn);
    void send(const QString &record);
};
