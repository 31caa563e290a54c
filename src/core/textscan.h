#pragma once

#include <QChar>

// Runs of characters that a reader of the unit protocol can pass over without
// a look at each one: up to eight at a time where the processor compares
// eight characters in one step, one at a time elsewhere.
class TextScan {
public:
    // How many characters from d on (of n) lie within low..high, both ASCII.
    static int runWithin(const QChar *d, int n, ushort low, ushort high);
    // How many characters from d on (of n) are ASCII and, without regard to
    // case, not the letter letter (given in lower case).
    static int runWithoutLetter(const QChar *d, int n, ushort letter);
};
