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

    // True when value can go unquoted into a SET item (CommandValue::isBare).
    // Otherwise writes a debug line naming the setter and returns false: a
    // blank would add an item of its own to the command, a quote would take
    // the items after it into the value, a control character would end the
    // line. Such a value is refused whole, never repaired into another one.
    static bool acceptBare(const QString &value, const char *setter);
};
