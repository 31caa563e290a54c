#pragma once

#include <QByteArray>
#include <QString>

struct DemoLink;

// What the transport needs of a simulated unit behind a demo address: its
// one-time set-up, the interpreter that answers a written chunk, the commands
// the unit queues for itself, and the debug page's direct messages. The demo
// layer implements it; the transport only holds a pointer.
class DemoEndpoint {
public:
    virtual ~DemoEndpoint();

    // Builds the unit's state for demo model 1 to 7 on the first call.
    virtual void setUpModel(int model) = 0;
    // Answers one written chunk of the connection `link`; the reply bytes are
    // appended to `reply`.
    virtual void interpret(DemoLink &link, const QByteArray &data, QByteArray &reply) = 0;
    // Whether the unit has queued commands of its own waiting for a link.
    virtual bool hasInjectedCommands() const = 0;
    // Hands the unit's self-queued commands to `link` when it takes them.
    virtual void takeInjectedCommands(DemoLink &link, QByteArray &reply) = 0;
    virtual void directMessage(const QString &msg, const QString &data) = 0;
    // The interpreter's trace line for `link`.
    virtual void log(const DemoLink &link, const QString &message) const = 0;
};
