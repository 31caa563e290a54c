#include "support/protocolharness.h"

#include "core/globals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

namespace {
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}
} // namespace

ProtocolHarness::ProtocolHarness(const QString &address, bool manualClock)
    : unit(address)
{
    f_qml_loaded = true;
    if (manualClock)
        proto.setClock(&clock);
    proto.setRandomSource(&random);
    proto.callback = &notices;
    connect(&proto, &MixerProtocol::readyRead, this, [this](QString item) { items.append(item); });
    connect(&proto, &MixerProtocol::readyReadMeter, this,
        [this](QString item) { meters.append(item); });
    connect(&proto, &MixerProtocol::errorFromTCP, this, [this] { ++errorsFromTcp; });
    // Connected after the protocol's own slot, so it counts finished reads.
    connect(&proto.tcpSocket, &VTcpRetry::readyRead, this, [this] { ++reads; });
}

bool ProtocolHarness::start(const QString &password)
{
    if (!unit.listen())
        return false;
    // The connect completes on the event loop; the login starts with it,
    // and the unit may end the link again before the wait is over.
    bool opened = false;
    const QMetaObject::Connection watch
        = connect(&proto.tcpSocket, &VTcpRetry::connected, this, [&opened] { opened = true; });
    proto.connectToServer(unit.target(), password, false);
    waitUntil(
        [this, &opened] {
            return opened || proto.tcpSocket.transport.state() == QAbstractSocket::UnconnectedState;
        },
        3000);
    disconnect(watch);
    return opened;
}

bool ProtocolHarness::login(const QString &password)
{
    if (!start(password))
        return false;
    return waitUntil(
        [this] {
            return unit.commandLines().size() >= 7 && items.contains(QLatin1String("CID:INITED"))
                && !proto.awaitingReply;
        },
        5000);
}

bool ProtocolHarness::waitForReads(int count, int timeoutMs)
{
    return waitUntil([this, count] { return reads >= count; }, timeoutMs);
}

bool ProtocolHarness::sendAndWait(const QByteArray &bytes, int timeoutMs)
{
    const int before = reads;
    unit.send(bytes);
    return waitForReads(before + 1, timeoutMs);
}

bool ProtocolHarness::putLineInFlight(const QString &itemsText)
{
    unit.autoReply = false;
    // The fake unit's own responder stays quiet for this one line.
    const auto responder = std::move(unit.responder);
    unit.responder = nullptr;
    const int before = unit.lines.size();
    proto.setGetCommand(itemsText);
    const bool written = unit.waitForLines(before + 1);
    unit.responder = responder;
    return written && proto.awaitingReply;
}
