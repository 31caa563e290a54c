#pragma once

#include <QString>

// What a device entry needs of the device list that keeps it: hand a
// device-list record or a notice on to the screens, tell the list about a
// notice that concerns every entry of an address, take and release the list
// lock, and start the next queued test login.
class UdpCB {
public:
    virtual ~UdpCB() = default;
    virtual void cbToUiNode(QString record) = 0;
    virtual void cbToUiInform(QString code, QString data) = 0;
    virtual void informToUdpMachineList(QString code, QString data) = 0;
    virtual void cbLock() = 0;
    virtual void cbUnlock() = 0;
    virtual void cbStartTestLoginDevice() = 0;
};
