#pragma once

#include "core/singleshottimer.h"
#include "session/reentryguard.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QObject>
#include <QTimer>

#include <functional>

class DeviceEntryList;
class ProtocolClock;
class QUdpSocket;

// Finds the units on the local network by SSDP: one M-SEARCH request per
// tick (1111 ms) over the chosen network interfaces in turn, every answer
// handed to the device entries, and the entries aged once per tick. Also
// brings in the units that do not answer by themselves: an address typed in
// and the seven demo units, through answers of its own making.
class SsdpDiscovery : public QObject {
    Q_OBJECT
public:
    static constexpr int TICK_MS = 1111;
    // Time between a failed send and the restart it brings, every time.
    static constexpr int RESTART_MS = 1000;
    static constexpr quint16 SSDP_PORT = 1900;
    static const QHostAddress SSDP_GROUP; // 239.255.255.250

    // The M-SEARCH request, 97 bytes of Latin-1.
    static QByteArray mSearchRequest();
    // Whether discovery sends on an interface with this address entry: an
    // IPv4 entry with a broadcast address outside 127.
    static bool entryQualifies(const QNetworkAddressEntry &entry);
    // Whether an answer from sender comes from inside a directly attached
    // IPv4 subnet of one of these address entries.
    static bool senderInSubnet(
        const QHostAddress &sender, const QList<QNetworkAddressEntry> &entries);

    explicit SsdpDiscovery(DeviceEntryList *entries, QObject *parent = nullptr);
    ~SsdpDiscovery() override;

    // Sends on exactly these interfaces instead of the qualifying ones of the
    // system (taken at the next start). Tests pin the loopback interface,
    // which the system never reports as a discovery interface.
    void setInterfaces(const QList<QNetworkInterface> &interfaces);
    // Multicast TTL of the requests from the next start on; -1 keeps the
    // system's default.
    void setMulticastTtl(int ttl);
    // Clock of the sleep check, in milliseconds since the epoch.
    void setClock(std::function<qint64()> clock);

    bool isRunning() const { return m_udpSocket != nullptr; }
    // Port the answers come back to; 0 while stopped.
    quint16 localPort() const;
    int tickCount() const { return m_tickCount; }
    QList<QNetworkInterface> nicList() const { return m_nicList; }

    // Starts (true) or stops (false) discovery; a start while running is ignored.
    Q_INVOKABLE void udpStartStop(bool arg);
    // Adds the unit at a typed-in IPv4 address as if it had answered; anything
    // else, and loopback addresses, are refused with a message to the screens.
    Q_INVOKABLE void addManualTarget(QString arg);
    // Adds the seven demo units.
    Q_INVOKABLE void addTestTarget();

    // The clock of the restart after a failed send; nullptr restores the
    // real one.
    void setRestartClock(ProtocolClock *clock);
    bool isRestartPending() const { return m_restartTimer.isActive(); }

public slots:
    // Stops and starts discovery again, rebuilding socket, request and
    // interfaces, RESTART_MS from now; never waits for it.
    // Until then the ticks age the entries but send nothing.
    void udpRestart();
    // One discovery tick: a request on the next interface, then the ageing.
    void tick();
    // Reports a long gap between two of its calls (the computer slept or the
    // thread was blocked); returns whether it did.
    bool sleepCheck();

public:
    // Sends one request on interface n modulo their number; returns the index
    // used, or -1 when there is no interface, a restart is pending or the
    // send fell short.
    int sendDatagram(int n);
    void updateNicList();

signals:
    void toUiInform(QString arg_act, QString arg_data);

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void slot_udpReceived();

private:
    DeviceEntryList *m_entries;
    int m_timerId = 0;
    int m_tickCount = 0;
    QUdpSocket *m_udpSocket = nullptr; // a child of this object; null while stopped
    ReentryGuard m_sendMutex { "discovery send" };
    bool m_f_set_interface = false;
    QList<QNetworkInterface> m_nicList;
    QList<QNetworkAddressEntry> m_subnets;
    QByteArray m_datagram;
    QList<QNetworkInterface> m_pinnedInterfaces;
    bool m_f_pinned = false;
    int m_multicastTtl = -1;
    std::function<qint64()> m_clock;
    qint64 m_lastSleepCheck = 0;
    bool m_f_sleep_checked = false;
    QTimer m_sleepCheckTimer;
    SingleShotTimer m_restartTimer;
    // The last send fell short; cleared by the next one that goes out whole.
    bool m_f_send_failing = false;
};
