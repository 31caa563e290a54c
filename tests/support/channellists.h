#pragma once

#include <QList>
#include <QString>

// Expected values of the four-channel list properties.
class ChannelLists {
public:
    // The same value for each of the four channels.
    template<typename T>
    static QList<T> four(const T &v)
    {
        return QList<T>({ v, v, v, v });
    }

    // pattern with "%1" replaced by the channel numbers 1 to 4.
    static QList<QString> numbered(const QString &pattern)
    {
        QList<QString> list;
        for (int n = 1; n <= 4; ++n)
            list.append(pattern.arg(n));
        return list;
    }
};
