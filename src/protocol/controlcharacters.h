#pragma once

#include <QChar>
#include <QString>

// The control characters that no text from a value, a file or a peer may
// carry onto the wire: the C0 range (NUL, tab, CR, LF, ...), DEL and the C1
// range. Any of them could end a line early, smuggle a second command in or
// confuse the unit's line reader.
class ControlCharacters {
public:
    static bool isControl(QChar c) { return c.category() == QChar::Other_Control; }
    static bool contains(const QString &text);
    // The text without its control characters; *changed tells whether any
    // were there.
    static QString removed(const QString &text, bool *changed = nullptr);
    // The text with every control character written as \xNN, so a trace
    // line shows what the text held without being broken by it.
    static QString visible(const QString &text);
};
