#pragma once

#include <QString>

class QTextCodec;

// Shapes the values that the channel models' setters put into SET items.
//
// A value appended to an item unquoted (a fader, a trim, an equaliser text)
// must be one protocol word: a blank would split the item, a double quote
// would open a quoted run and a control character (CR, LF, NUL ...) would end
// or corrupt the command line. Such a value is refused whole rather than
// repaired, so the unit never receives a value the user did not give.
//
// A name travels between double quotes; it loses its double quotes and every
// control character, and may be cut to a byte budget of UTF-8 on a character
// boundary.
class CommandValue {
public:
    // Byte budget of the analog and AES input names and other cut names.
    static constexpr int NameBytes = 96;

    // A C0 control, DEL or a C1 control: a character no command line or file
    // name may carry.
    static bool isControl(QChar c);
    // True when s can be appended unquoted: no blank, double quote or
    // control character.
    static bool isBare(const QString &s);
    // True when s contains "NaN" in any case.
    static bool containsNaN(const QString &s);

    // s without its control characters (C0, DEL, C1): nothing of a value may
    // end a command line early or smuggle bytes onto the wire.
    static QString withoutControls(const QString &s);
    // s without double quotes and control characters: what is left can travel
    // between double quotes, which have no escape.
    static QString cleanName(const QString &s);
    // s encoded with codec (UTF-8 when null), cut to at most maxBytes bytes
    // without splitting a character, decoded again.
    static QString cutToBytes(const QString &s, QTextCodec *codec, int maxBytes = NameBytes);
    // The value part of a name item: cleaned, cut when maxBytes >= 0, and
    // put between double quotes.
    static QString quotedName(const QString &s, QTextCodec *codec, int maxBytes = NameBytes);

    // The set word when b is true, the clear word otherwise.
    static const QString &word(bool b, const QString &setWord, const QString &clearWord)
    {
        return b ? setWord : clearWord;
    }
};
