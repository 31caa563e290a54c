/*
 * Builds a mix bus's three send arrays on construction and lists its bus-level items.
 * initSendLevel sets sendLevel and sendLevelCount together, so each count matches its array's
 * size. The item list leaves out the sends, which name their own items.
 */
#include "channels/usbout.h"

#include <algorithm>

const QString UsbOut::PARAM = QStringLiteral("USBOUT");
const QString UsbOut::PARAM_MUTE = QStringLiteral("MUTE");
const QString UsbOut::PARAM_MUTE_ON = QStringLiteral("ON");
const QString UsbOut::PARAM_MUTE_OFF = QStringLiteral("OFF");
const QString UsbOut::PARAM_FADER = QStringLiteral("FADER");
const QString UsbOut::PARAM_METER = QStringLiteral("METER");
const QString UsbOut::PARAM_METER_ON = QStringLiteral("ON");
const QString UsbOut::PARAM_METER_OFF = QStringLiteral("OFF");

UsbOut::UsbOut(const QString &source1, int count1, const QString &source2, int count2,
    const QString &source3, int count3)
{
    initSendLevel(source1, count1, source2, count2, source3, count3);
}

UsbOut::~UsbOut() = default;

void UsbOut::initSendLevel(const QString &source1, int count1, const QString &source2, int count2,
    const QString &source3, int count3)
{
    const QString *sources[3] = { &source1, &source2, &source3 };
    const int counts[3] = { count1, count2, count3 };
    for (int s = 0; s < 3; ++s) {
        // Clamped before the cast to size_t below: -1 would turn into a huge size and make reserve
        // throw.
        sendLevelCount[s] = std::max(0, counts[s]);
        std::vector<SendLevel> sends;
        sends.reserve(static_cast<size_t>(sendLevelCount[s]));
        for (int i = 0; i < sendLevelCount[s]; ++i)
            sends.emplace_back(*sources[s], i);
        // Replaces the whole array, so a rebuild drops earlier mute and fader values and
        // invalidates references to the old sends.
        sendLevel[s] = std::move(sends);
    }
}

QStringList UsbOut::getInitializeStringsBody() const
{
    return { PARAM_MUTE, PARAM_FADER, PARAM_METER };
}
