#pragma once

#include "channels/anc.h"
#include "channels/ducking.h"
#include "channels/usbout.h"

// One mix bus: the bus-level fields and sends of UsbOut, a name, a ducker and
// an ambient-noise compensation block. The mix model builds its buses as
// Mix("ANLGIN", 4, "USBIN", 0, "DANTEIN", 4).
class Mix : public UsbOut {
public:
    static const QString PARAM; // "MIX"
    static const QString PARAM_NAME; // "NAME"

    Mix(const QString &source1, int count1, const QString &source2, int count2,
        const QString &source3, int count3);

    // The 34 items of a bus built with four analog and four Dante sends: the
    // bus body, the sends of source 1 then source 3, NAME, the ducker and the
    // compensation block. Source 2 (the USB input) is not read.
    QStringList getInitializeStrings() const;

    QString name; // bus name (NAME)
    Ducking ducking; // ducker (block DUCK)
    Anc anc; // ambient-noise compensation (block ANC)
};
