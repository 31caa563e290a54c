#pragma once

#include "protocol/mixerprotocol.h"
#include "support/fakeunit.h"
#include "support/fixedrandom.h"
#include "support/manualclock.h"
#include "support/noticerecorder.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QStringList>

#include <functional>

class QTestData;

// How the fake unit hands a stream of replies to the protocol. The outcome
// must not depend on it: TCP may cut a stream anywhere.
enum class Delivery {
    AsGiven, // each of the row's reads as a read of its own
    Whole, // everything in one read
    ByteByByte, // one read per byte
    Cut // cut at seeded random positions, each piece a read of its own
};
Q_DECLARE_METATYPE(Delivery)

// A protocol connected to a fake unit on its own loopback address, with the
// hand-moved clock and the fixed tag numbers, recording every item, meter
// item and notice the protocol passes up.
class ProtocolHarness : public QObject {
    Q_OBJECT
public:
    explicit ProtocolHarness(const QString &address, bool manualClock = true);

    // Listens and connects, and waits until the link is open; the login then
    // runs as the fake unit answers.
    bool start(const QString &password = QStringLiteral("secret"));
    // start() and waits until the identity reads have all been answered.
    bool login(const QString &password = QStringLiteral("secret"));
    // Lets the fake unit send bytes and waits until the protocol has read
    // something more.
    bool sendAndWait(const QByteArray &bytes, int timeoutMs = 3000);
    bool waitForReads(int count, int timeoutMs = 3000);
    // Writes one line and waits until the fake unit holds it, unanswered.
    bool putLineInFlight(const QString &items = QStringLiteral(" DEVICE/NAME"));

    // From now on the fake unit cuts everything it sends as `delivery` says
    // (AsGiven and Whole leave texts whole), and writes each piece only after
    // the protocol has read the one before.
    void setDelivery(Delivery delivery);
    // Sends the reads as `delivery` cuts them (Whole joins them) and waits
    // until the protocol has read all of it, or the link is gone. The wait
    // fails only once stallMs pass without a read, however long the stream.
    bool deliver(const QList<QByteArray> &reads, Delivery delivery, int stallMs = 5000);
    bool waitUntilDelivered(int stallMs = 5000);
    // Waits until done, for as long as the protocol keeps reading: what the
    // fake unit sends cut into single bytes may take long, but never stalls.
    bool waitFor(const std::function<bool()> &done, int stallMs = 5000);
    // For a _data function whose first column is a Delivery: one row per
    // delivery, named "<name> / <delivery>"; AsGiven only for a row of more
    // than one read.
    static void addRows(
        const char *name, int reads, const std::function<void(QTestData &row)> &fill);

    FakeUnit unit;
    ManualClock clock;
    FixedRandom random;
    NoticeRecorder notices;
    MixerProtocol proto;
    QStringList items;
    QStringList meters;
    int reads = 0;
    int errorsFromTcp = 0;

private:
    QRandomGenerator m_cuts { 20250611 }; // the same cuts on every run
};
