/*
 * Connects a mixer protocol to a fake unit and runs the event loop until an expected state is
 * reached or a time limit passes. The constructor wires in clock, tag numbers and recorders,
 * start() opens the link, and login() builds on start(). The counter `reads` ties the rest
 * together: waits measure progress by it, and the fake unit paces its pieces by it through
 * peerReads.
 */
#include "support/protocolharness.h"

#include "core/globals.h"
#include "support/progresswait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <functional>

namespace {
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Asked once more, so a condition met in the last round of events still counts after the
    // deadline.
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
    // A failed connect leaves the transport unconnected, which ends the wait before the 3 seconds
    // are up.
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
            // Seven lines at the unit do not mean seven answers, so the wait also needs the INITED
            // item and no reply outstanding.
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
    // Taken before sending, so that reads from earlier traffic do not count. One further read is
    // enough, even if the bytes arrive in several.
    const int before = reads;
    unit.send(bytes);
    return waitForReads(before + 1, timeoutMs);
}

bool ProtocolHarness::putLineInFlight(const QString &itemsText)
{
    // This stays off after the return, while the responder is put back below.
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

void ProtocolHarness::setDelivery(Delivery delivery)
{
    unit.peerReads = [this] { return reads; };
    switch (delivery) {
    case Delivery::AsGiven:
    case Delivery::Whole:
        unit.cutter = nullptr;
        break;
    case Delivery::ByteByByte:
        unit.cutter = [](const QByteArray &text) {
            QList<int> at;
            // Positions lie between bytes: a text of 3 bytes is cut at 1 and 2, one of a single
            // byte not at all.
            for (int i = 1; i < text.size(); ++i)
                at.append(i);
            return at;
        };
        break;
    case Delivery::Cut:
        unit.cutter = [this](const QByteArray &text) {
            QList<int> at;
            if (text.size() < 2)
                return at;
            // The upper bounds are exclusive. A text of 4 bytes gets 1 to 3 cuts at positions 1 to
            // 3, unsorted and perhaps repeated.
            const int count = 1 + m_cuts.bounded(qMin(8, text.size() - 1));
            for (int i = 0; i < count; ++i)
                at.append(m_cuts.bounded(1, text.size()));
            return at;
        };
        break;
    }
}

bool ProtocolHarness::deliver(const QList<QByteArray> &pieces, Delivery delivery, int stallMs)
{
    setDelivery(delivery);
    // Joined here, because each send() is cut separately and two sends could not become one read.
    if (delivery == Delivery::Whole) {
        QByteArray all;
        for (const QByteArray &piece : pieces)
            all += piece;
        unit.send(all);
    } else {
        for (const QByteArray &piece : pieces)
            unit.send(piece);
    }
    return waitUntilDelivered(stallMs);
}

bool ProtocolHarness::waitUntilDelivered(int stallMs)
{
    return waitFor([this] { return unit.delivered(); }, stallMs);
}

bool ProtocolHarness::waitFor(const std::function<bool()> &done, int stallMs)
{
    return ProgressWait::until(
        done, [this] { return reads; }, stallMs);
}

void ProtocolHarness::addRows(
    const char *name, int reads, const std::function<void(QTestData &row)> &fill)
{
    const struct {
        Delivery delivery;
        const char *suffix;
    } ways[] = { { Delivery::AsGiven, " / as read" }, { Delivery::Whole, " / whole" },
        { Delivery::ByteByByte, " / byte by byte" }, { Delivery::Cut, " / cut" } };
    for (const auto &way : ways) {
        // A single read handed over as given is the same as the Whole row.
        if (way.delivery == Delivery::AsGiven && reads < 2)
            continue;
        fill(QTest::newRow((QByteArray(name) + way.suffix).constData()) << way.delivery);
    }
}
