#pragma once

#include <QString>

// What a device entry needs of the device list that keeps it: hand a
// device-list record or a notice on to the screens, tell the list about a
// notice that concerns every entry of an address, take and release the list
// lock, report how a test login ended, and start the next queued test login.
class UdpCB {
public:
    virtual ~UdpCB() = default;
    virtual void cbToUiNode(QString record) = 0;
    virtual void cbToUiInform(QString code, QString data) = 0;
    virtual void informToUdpMachineList(QString code, QString data) = 0;
    virtual void cbLock() = 0;
    virtual void cbUnlock() = 0;
    virtual void cbStartTestLoginDevice() = 0;
    // A test login of that address has ended: logged in, or failed (time-out,
    // refusal, link error, or a unit marked unusable on the way).
    virtual void cbTestLoginEnded(QString ipaddr, bool loggedIn) = 0;
};
