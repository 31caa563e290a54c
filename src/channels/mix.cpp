/*
 * Assembles the read list of a mix bus by appending send, name, ducker and compensation items to
 * the body from UsbOut.
 */
#include "channels/mix.h"

const QString Mix::PARAM = QStringLiteral("MIX");
const QString Mix::PARAM_NAME = QStringLiteral("NAME");

Mix::Mix(const QString &source1, int count1, const QString &source2, int count2,
    const QString &source3, int count3)
    : UsbOut(source1, count1, source2, count2, source3, count3)
{
}

QStringList Mix::getInitializeStrings() const
{
    QStringList items = getInitializeStringsBody();
    // Zero-based indexes of sources 1 and 3; each send contributes its own items.
    for (int s : { 0, 2 }) {
        for (const SendLevel &send : sendLevel[s])
            items += send.getInitializeStrings();
    }
    items << PARAM_NAME;
    items += ducking.getInitializeStrings();
    items += anc.getInitializeStrings();
    return items;
}
