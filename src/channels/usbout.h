#pragma once

#include "channels/sendlevel.h"

#include <QString>
#include <QStringList>

#include <vector>

// The bus-level fields of a mix bus and the sends of up to three source kinds
// into it. USBOUT is also the top keyword of the USB output, which the mix
// model addresses only in its mute-group commands.
//
// A bus owns its three send arrays; they are built once with the bus and
// never shared, so a bus cannot be copied.
class UsbOut {
public:
    static const QString PARAM; // "USBOUT"
    static const QString PARAM_MUTE; // "MUTE"
    static const QString PARAM_MUTE_ON; // "ON"
    static const QString PARAM_MUTE_OFF; // "OFF"
    static const QString PARAM_FADER; // "FADER"
    static const QString PARAM_METER; // "METER"
    static const QString PARAM_METER_ON; // "ON"
    static const QString PARAM_METER_OFF; // "OFF"

    UsbOut(const QString &source1, int count1, const QString &source2, int count2,
        const QString &source3, int count3);
    ~UsbOut();
    UsbOut(const UsbOut &) = delete;
    UsbOut &operator=(const UsbOut &) = delete;

    // (Re)builds the three send arrays: count i sends of source i, element k
    // unmuted at "0.0" with index k. A negative count gives an empty array.
    void initSendLevel(const QString &source1, int count1, const QString &source2, int count2,
        const QString &source3, int count3);

    QStringList getInitializeStrings() const { return getInitializeStringsBody(); }
    // MUTE, FADER and METER.
    QStringList getInitializeStringsBody() const;

    bool mute = false; // bus mute (MUTE)
    QString fader = QStringLiteral("0.0"); // bus fader level (FADER)
    bool meter = false; // bus meter switch (METER)
    double meterData = -99.9; // bus level in dB
    std::vector<SendLevel> sendLevel[3]; // the sends of source 1, 2 and 3
    int sendLevelCount[3] = { 0, 0, 0 }; // number of sends of each source
};
