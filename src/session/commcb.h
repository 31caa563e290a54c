#pragma once

#include <QString>

// Notice receiver of a session hub: the device-list entry that holds the hub
// implements it and gets every notice the hub raises or passes on.
class CommCB {
public:
    virtual ~CommCB() = default;
    virtual void inform(QString code, QString data) = 0;
};
