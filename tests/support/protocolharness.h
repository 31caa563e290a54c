#pragma once

#include "protocol/mixerprotocol.h"
#include "support/fakeunit.h"
#include "support/fixedrandom.h"
#include "support/manualclock.h"
#include "support/noticerecorder.h"

#include <QObject>
#include <QStringList>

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

    FakeUnit unit;
    ManualClock clock;
    FixedRandom random;
    NoticeRecorder notices;
    MixerProtocol proto;
    QStringList items;
    QStringList meters;
    int reads = 0;
    int errorsFromTcp = 0;
};
