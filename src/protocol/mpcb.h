#pragma once

#include <QString>

// Notice receiver of a protocol connection: the session hub implements it.
class MPCB {
public:
    virtual ~MPCB() = default;
    virtual void inform(QString code, QString data) = 0;
};
