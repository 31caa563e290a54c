#pragma once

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

    // Spacing of the restarts after failed sends: the first restart comes
    // after firstMs, each further one of a failure that persists after
    // twice the spacing before, up to maxMs. A send that works again resets
    // it. Tests shorten it.
    void setRestartSpacing(int firstMs, int maxMs);
    bool isRestartPending() const { return m_restartTimer.isActive(); }
    int restartSpacingMs() const { return m_restartSpacing; }

public slots:
    // Stops and starts discovery again, rebuilding socket, request and
    // interfaces, once the restart spacing has passed; never waits for it.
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
    QTimer m_restartTimer;
    int m_firstRestartSpacing;
    int m_maxRestartSpacing;
    int m_restartSpacing;
    // The last send fell short; cleared by the next one that goes out whole.
    bool m_f_send_failing = false;
};
