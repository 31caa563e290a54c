#pragma once

#include <QByteArray>
#include <QString>

class VTcp2;

// The state of one demo connection that the interpreter keeps: login, the
// preset transfer under way, and which demo unit it talks to. The transport
// holds one per connection and resets it on every demo connect (and close),
// so a transfer cut short never runs on into the next connection.
struct DemoLink {
    bool promptSent = false;
    bool loggedIn = false;
    bool dropPending = false;
    int dropTicks = 0;
    int exportPreset = 0;
    int exportOffset = -1;
    QByteArray exportData;
    int importPreset = 0;
    int importReceived = -1;
    QByteArray importData;
    int demoModel = 0;
    QString hostText;
    VTcp2 *engine = nullptr; // not owned
    // Identity of this login, given when the password is accepted; the unit
    // uses it to hand its self-queued commands back to the link that caused
    // them.
    quint64 loginSerial = 0;
    // The import under way has been refused; its end is answered as failed.
    bool importRefused = false;

    // Back to a fresh connection: not prompted, not logged in, no transfer.
    // The unit, the model and the host text stay.
    void resetConnection()
    {
        DemoLink fresh;
        fresh.demoModel = demoModel;
        fresh.hostText = hostText;
        fresh.engine = engine;
        *this = fresh;
    }
};
