/*
 * Stores each notice's code and data as a pair in call order, so a test can compare whole notices
 * or codes() alone.
 */
#pragma once

#include "protocol/mpcb.h"

#include <QList>
#include <QPair>
#include <QString>

// Records every notice a protocol raises, in order.
class NoticeRecorder : public MPCB {
public:
    void inform(QString code, QString data) override { notices.append({ code, data }); }
    QStringList codes() const
    {
        QStringList out;
        for (const auto &n : notices)
            out.append(n.first);
        return out;
    }
    QList<QPair<QString, QString>> notices;
};
