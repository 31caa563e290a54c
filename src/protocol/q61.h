#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringRef>
#include <QVector>

// Text operations on command lines of the unit protocol. Every reader of the
// protocol cuts lines into items with split(), so this is the one definition
// of an item: blanks outside double quotes separate, text outside quotes is
// upper-cased, quoted text keeps its case and its quotes, empty items vanish.
class Q61 : public QObject {
    Q_OBJECT

public:
    explicit Q61(QObject *parent = nullptr);

    static QStringList split(QString line);
    // The same items as views into line, which is upper-cased in place where
    // split() would; for readers that look at every item once and keep none.
    static QVector<QStringRef> splitInPlace(QString *line);
    // Drops every item of a SET line that a later item with the same key
    // overrides; lines with fewer than three items are left alone.
    static void asshukuSetCommand(QString &line);
    // Shortens text at its end until its UTF-8 form fits maxBytes. A
    // surrogate pair is removed whole, never cut in half.
    static QString shrinkByByte(QString text, int maxBytes);
};
