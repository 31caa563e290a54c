#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads command texts the way a test compares them with what a unit got.
class CommandLines {
public:
    // The blank-separated items of a text handed to the queue.
    static QStringList itemsOf(const QString &text)
    {
        return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    // The items of command lines as a unit receives them, without their tags.
    // A line that is not a `command` line ("GET", "SET") is listed in
    // problems instead.
    static QStringList onTheWire(
        const QList<QByteArray> &lines, const QString &command, QStringList *problems)
    {
        QStringList items;
        for (const QByteArray &raw : lines) {
            const QString line = QString::fromUtf8(raw);
            if (!line.startsWith(command + QLatin1Char(' '))) {
                problems->append(QStringLiteral("not a %1 line: %2").arg(command, line));
                continue;
            }
            QStringList lineItems = itemsOf(line.mid(command.size() + 1));
            if (!lineItems.isEmpty() && lineItems.last().startsWith(QLatin1String("CID:")))
                lineItems.removeLast();
            items += lineItems;
        }
        return items;
    }
};
