/*
 * Ties a socket, a tick timer and a list of interfaces together under udpStartStop. Each tick
 * sends one request and then ages the device list, while readyRead feeds answers from the chosen
 * subnets into that same list. A send that falls short arms m_restartTimer, which holds back
 * further requests until its time-out stops and starts discovery. Typed-in and demo units go
 * straight to the list, so they can be added while discovery is stopped. The sleep check has its
 * own timer, which runs from construction on.
 */
#include "session/ssdpdiscovery.h"

#include "core/logging.h"
#include "protocol/protocollog.h"
#include "session/deviceentrylist.h"
#include "session/ssdpanswer.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QTimerEvent>
#include <QUdpSocket>

const QHostAddress SsdpDiscovery::SSDP_GROUP = QHostAddress(QStringLiteral("239.255.255.250"));

namespace {

const QString kUiMessage = QStringLiteral("KZNOTICE_CB_UIMESSAGE");
const QString kAddressError = QStringLiteral("IP ADDRESS ERROR");
// Five intervals of the check timer, so ordinary timer delays do not count as a gap.
constexpr qint64 kSleepGapMs = 5000;

// One application-log record of a start or stop step.
void logStartStop(bool arg, const char *step = nullptr)
{
    QStringList tokens { QStringLiteral("udpStartStop"),
        arg ? QStringLiteral("true") : QStringLiteral("false") };
    if (step)
        tokens.append(QString::fromLatin1(step));
    ProtocolLog::record(tokens);
}

} // namespace

QByteArray SsdpDiscovery::mSearchRequest()
{
    return QByteArrayLiteral("M-SEARCH * HTTP/1.1\r\n"
                             "Host:239.255.255.250:1900\r\n"
                             "ST:upnp:rootdevice\r\n"
                             "Man:\"ssdp:discover\"\r\n"
                             "MX:3\r\n"
                             "\r\n");
}

bool SsdpDiscovery::entryQualifies(const QNetworkAddressEntry &entry)
{
    // IPv6 entries and links without a broadcast address (point-to-point)
    // have no dotted broadcast text.
    const QStringList parts = entry.broadcast().toString().split(QLatin1Char('.'));
    return parts.size() == 4 && parts.first() != QLatin1String("127");
}

bool SsdpDiscovery::senderInSubnet(
    const QHostAddress &sender, const QList<QNetworkAddressEntry> &entries)
{
    bool isIpv4 = false;
    const QHostAddress from(sender.toIPv4Address(&isIpv4));
    if (!isIpv4)
        return false;
    for (const QNetworkAddressEntry &entry : entries) {
        if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol || entry.prefixLength() < 1)
            continue;
        if (from.isInSubnet(entry.ip(), entry.prefixLength()))
            return true;
    }
    return false;
}

SsdpDiscovery::SsdpDiscovery(DeviceEntryList *entries, QObject *parent)
    : QObject(parent)
    , m_entries(entries)
{
    // The list is not owned and must outlive the use this object makes of it.
    Q_ASSERT(m_entries);
    m_sleepCheckTimer.setInterval(1000);
    connect(&m_sleepCheckTimer, &QTimer::timeout, this, &SsdpDiscovery::sleepCheck);
    m_sleepCheckTimer.start();
    // The stop has to come first, because a start that finds a socket returns as "already
    // running".
    connect(&m_restartTimer, &SingleShotTimer::timeout, this, [this] {
        udpStartStop(false);
        udpStartStop(true);
    });
}

void SsdpDiscovery::setRestartClock(ProtocolClock *clock)
{
    m_restartTimer.setClock(clock);
}

SsdpDiscovery::~SsdpDiscovery() = default;

void SsdpDiscovery::setInterfaces(const QList<QNetworkInterface> &interfaces)
{
    m_pinnedInterfaces = interfaces;
    // Kept apart from the list itself, so that pinning an empty list means sending nowhere rather
    // than falling back to the system's interfaces.
    m_f_pinned = true;
}

void SsdpDiscovery::setMulticastTtl(int ttl)
{
    m_multicastTtl = ttl;
}

void SsdpDiscovery::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

quint16 SsdpDiscovery::localPort() const
{
    return m_udpSocket ? m_udpSocket->localPort() : 0;
}

void SsdpDiscovery::udpStartStop(bool arg)
{
    logStartStop(arg);
    if (!arg) {
        // A stop also cancels a restart that is waiting.
        m_restartTimer.stop();
        if (!m_udpSocket)
            return;
        killTimer(m_timerId);
        m_timerId = 0;
        logStartStop(arg, "timer stop");
        // Deferred: a stop may come from a receiver of a record that this
        // socket's own readyRead is delivering.
        m_udpSocket->close();
        m_udpSocket->deleteLater();
        // Cleared at once although the socket lives until its deferred deletion, so isRunning,
        // localPort and the receive loop see the stop immediately.
        m_udpSocket = nullptr;
        logStartStop(arg, "stopped");
        return;
    }
    if (m_udpSocket) {
        logStartStop(arg, "already running");
        return;
    }

    // Makes the first send on the new socket choose its interface even when there is only one.
    m_f_set_interface = true;
    logStartStop(arg, "new socket");
    m_udpSocket = new QUdpSocket(this);
    // Port 0 lets the system pick a free port; units answer to that port, not to 1900.
    const bool bound = m_udpSocket->bind(
        QHostAddress::AnyIPv4, 0, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    qCDebug(lcDiscovery) << "localport:" << m_udpSocket->localPort();
    if (bound)
        qCDebug(lcDiscovery).noquote() << "udpStartStop UDP BIND SUCCESS";
    else
        qCDebug(lcDiscovery).noquote() << "udpStartStop UDP BIND ERROR *" << m_udpSocket->error();
    logStartStop(arg, bound ? "bind" : "bind failed");
    connect(m_udpSocket, &QUdpSocket::readyRead, this, &SsdpDiscovery::slot_udpReceived);
    m_datagram = mSearchRequest();
    // Done at every start, so a restart picks up interfaces that have come or gone since.
    updateNicList();
    logStartStop(arg, "interfaces");
    if (m_multicastTtl >= 0)
        m_udpSocket->setSocketOption(QAbstractSocket::MulticastTtlOption, m_multicastTtl);
    m_timerId = startTimer(TICK_MS, Qt::CoarseTimer);
    logStartStop(arg, "timer start");
}

void SsdpDiscovery::updateNicList()
{
    m_nicList.clear();
    m_subnets.clear();
    const QList<QNetworkInterface> candidates
        = m_f_pinned ? m_pinnedInterfaces : QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &nic : candidates) {
        // A pinned interface needs no qualifying entry; otherwise one is enough. The loop below
        // still runs for pinned ones, for the log.
        bool qualifies = m_f_pinned;
        const QList<QNetworkAddressEntry> addressEntries = nic.addressEntries();
        for (const QNetworkAddressEntry &entry : addressEntries) {
            qCDebug(lcDiscovery).noquote() << QStringList { nic.name(), entry.ip().toString(),
                entry.netmask().toString(), entry.broadcast().toString() }
                                                  .join(QStringLiteral(" / "));
            qualifies = qualifies || entryQualifies(entry);
        }
        if (!qualifies)
            continue;
        m_nicList.append(nic);
        // Answers count only from the subnets of the interfaces asked.
        for (const QNetworkAddressEntry &entry : addressEntries) {
            // Takes in every IPv4 entry of a chosen interface, also those that would not qualify
            // by themselves.
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                m_subnets.append(entry);
        }
    }
}

void SsdpDiscovery::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId && m_timerId != 0)
        tick();
}

void SsdpDiscovery::tick()
{
    // Counted up before use and not reset by a restart. With three interfaces, ticks 1, 2, 3 and 4
    // use the indexes 1, 2, 0 and 1.
    ++m_tickCount;
    sendDatagram(m_tickCount);
    m_entries->age();
}

int SsdpDiscovery::sendDatagram(int n)
{
    if (m_nicList.isEmpty() || !m_udpSocket || m_restartTimer.isActive())
        return -1;
    m_sendMutex.lock();
    const int count = m_nicList.size();
    // The remainder in C++ takes the sign of n, so adding count keeps the index in range: for n =
    // -1 and three interfaces, -1 + 3 gives 2.
    const int i = ((n % count) + count) % count;
    // With a single interface the choice made once per socket holds; with several it has to be
    // made before every send.
    if (count > 1 || m_f_set_interface) {
        m_f_set_interface = false;
        m_udpSocket->setMulticastInterface(m_nicList.at(i));
    }
    const qint64 written = m_udpSocket->writeDatagram(m_datagram, SSDP_GROUP, SSDP_PORT);
    int used = i;
    // Covers both an error (-1) and a short write.
    if (written != m_datagram.size()) {
        // One line when sending starts to fail, not one per restart.
        if (!m_f_send_failing)
            qCDebug(lcDiscovery) << "UDP Send ERR" << m_udpSocket->errorString();
        m_f_send_failing = true;
        used = -1;
        // Only arms the timer, so the socket stays in place for the rest of this function and the
        // guard is released before the restart runs.
        udpRestart();
    } else if (m_f_send_failing) {
        qCDebug(lcDiscovery) << "UDP send works again";
        m_f_send_failing = false;
    }
    m_sendMutex.unlock();
    return used;
}

void SsdpDiscovery::udpRestart()
{
    // A restart already waiting keeps its time; further calls do not push it back.
    if (m_restartTimer.isActive())
        return;
    // Every restart says so, also each one of a failure that persists.
    qCDebug(lcDiscovery) << "udpRestart in" << RESTART_MS << "ms";
    // Until then the ticks go on ageing the entries but send nothing.
    m_restartTimer.start(RESTART_MS);
}

void SsdpDiscovery::slot_udpReceived()
{
    // The socket is tested again on each pass because add sends records out, and a receiver may
    // stop discovery, which sets the pointer to null.
    while (m_udpSocket && m_udpSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_udpSocket->receiveDatagram();
        if (!datagram.isValid())
            break;
        const QHostAddress sender = datagram.senderAddress();
        if (!senderInSubnet(sender, m_subnets)) {
            qCDebug(lcDiscovery) << "answer dropped: sender outside the subnets asked"
                                 << sender.toString();
            continue;
        }
        m_entries->add(datagram.data(), sender, false);
    }
}

void SsdpDiscovery::addManualTarget(QString arg)
{
    QHostAddress address;
    const bool parsed = address.setAddress(arg);
    const quint32 number = address.toIPv4Address();
    const bool loopback = number >= 0x7F000001u && number <= 0x7FFFFFFFu;
    if (!parsed || address.protocol() != QAbstractSocket::IPv4Protocol || loopback) {
        emit toUiInform(kUiMessage, kAddressError);
        return;
    }
    // The text as typed becomes the unit's name, while the entry's address comes from the parsed
    // form.
    m_entries->add(SsdpAnswer::manualTarget(arg), address, true);
}

void SsdpDiscovery::addTestTarget()
{
    // The addresses are fixed, so a repeated call refreshes listed demo units instead of adding
    // them twice.
    for (int n = 1; n <= SsdpAnswer::DEMO_UNIT_COUNT; ++n)
        m_entries->add(SsdpAnswer::demoUnit(n), SsdpAnswer::demoUnitAddress(n), false);
}

bool SsdpDiscovery::sleepCheck()
{
    const qint64 now = m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
    // The first call has nothing to compare with and reports no gap. After a check at 10000, one
    // at 15000 is still in time and one at 15001 is a gap. Without a clock set this is wall time,
    // so setting the computer's clock forward counts as well.
    const bool gap = m_f_sleep_checked && now - m_lastSleepCheck > kSleepGapMs;
    if (gap)
        qCDebug(lcDiscovery) << "sleepCheck" << QStringLiteral("sleep or timelag 発生");
    m_lastSleepCheck = now;
    m_f_sleep_checked = true;
    return gap;
}
