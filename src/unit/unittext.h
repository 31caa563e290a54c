#pragma once

#include <QString>

// Text rules shared by the unit-wide, GPI and area models: how a value is made
// safe for one command item and how a number in a unit's report is read.
class UnitText {
public:
    // Removes every control character (C0, DEL, C1): nothing of a value may end
    // a command line early or smuggle bytes onto the wire.
    static QString withoutControls(const QString &s);

    // Removes every double quote and control character. Quoted values travel
    // without an escape, so a quote inside would end the value early.
    static QString forQuoting(const QString &s);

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
