#pragma once

#include <QObject>

// The device list. For now it holds only the start-up rendezvous: discovery
// (and with it the sending of commands) begins once both start-up and the
// main window have finished loading, whichever comes second, exactly once.
class UdpMachineList : public QObject {
    Q_OBJECT

public:
    explicit UdpMachineList(QObject *parent = nullptr);

    // The main window's half: called once from its completion handler.
    Q_INVOKABLE void onCompletedQml();
    // Start-up's half, after the main window has been loaded.
    void onCompletedMain();

    // Starts or stops discovery. Until discovery itself lands this only
    // records the request.
    void udpStartStop(bool start);

    bool isDiscoveryRunning() const { return m_f_udp_running; }
    int discoveryStartCount() const { return m_udpStartCount; }

    // The rendezvous flags, false at construction and never reset.
    bool m_f_window_completed = false;
    bool m_f_main_completed = false;

private:
    void startAtRendezvous();

    bool m_f_udp_running = false;
    int m_udpStartCount = 0;
};
