#pragma once

// PLACEHOLDER: the demo-simulator work fills this in.

#include <QByteArray>

struct DemoLink;

// The demo unit's command interpreter: given one chunk exactly as the client
// wrote it, it appends the unit's reply bytes to `reply`. Synchronous; the
// transport delivers the replies on its next tick.
class DemoInterpreter
{
public:
    static void qvEngine_main(DemoLink &link, const QByteArray &data, QByteArray &reply);
};
