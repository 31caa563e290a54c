#pragma once

#include "core/globals.h"
#include "demo/vtcp2.h"
#include "protocol/mixerprotocol.h"
#include "support/manualclock.h"
#include "support/steppedwait.h"

#include <QObject>
#include <QStringList>

#include <functional>

// The real protocol and transport talking to a demo unit on one of the demo
// addresses, driven by a hand-moved clock. Every item the protocol reads is
// kept and handed to `route`, the way the session hub hands items to the
// models.
class DemoConnection {
public:
    explicit DemoConnection(std::function<void(const QString &)> route = {})
    {
        f_qml_loaded = true;
        proto.setClock(&clock);
        proto.tcpSocket.transport.engine = &unit;
        QObject::connect(&proto, &MixerProtocol::readyRead, [this, route](QString item) {
            items.append(item);
            if (route)
                route(item);
        });
    }

    // Logs in with the demo units' empty password and waits until the
    // identity reads have been answered.
    bool login(const QString &address)
    {
        proto.connectToServer(address + QStringLiteral(":54726"), QString(), false);
        return waitFor(QStringLiteral("CID:INITED"));
    }

    // Queues a tag after what has been queued so far and waits until the unit
    // has answered it, so every reply before it has been read.
    bool finishBatch(const QString &tag)
    {
        proto.setGetCommand(QLatin1Char(' ') + tag);
        return waitFor(tag);
    }

    bool waitFor(const QString &item)
    {
        return SteppedWait::until(
            [&] { return items.contains(item); }, [&] { clock.advance(100); });
    }

    VTcp2 unit;
    ManualClock clock;
    MixerProtocol proto;
    QStringList items;
};
