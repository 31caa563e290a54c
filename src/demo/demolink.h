#pragma once

// PLACEHOLDER: the demo-simulator work fills this in.

#include <QByteArray>
#include <QString>

class VTcp2;

// The state of one demo connection that the interpreter keeps: login, the
// preset transfer under way, and which demo unit it talks to. The transport
// holds one per connection and resets it on every demo connect.
struct DemoLink
{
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
};
