#pragma once

#include <QString>

// How the unit-wide, GPI and area models read a unit's reports. Values going
// out are made safe by CommandValue, as in the channel models.
class UnitText {
public:
    // A number in a report: a decimal floating-point text truncated toward
    // zero. Text that is not a finite number reads as 0; values beyond the
    // range of int are clamped to it.
    static int toTruncatedInt(const QString &value);

    // The text after the first colon of an item, or the whole item when it has
    // no colon.
    static QString valueOf(const QString &item);

    // The path of an item (the text before its first colon): what traces show
    // of an ignored item, so that no value, a password among them, is written.
    static QString pathOf(const QString &item);
};
