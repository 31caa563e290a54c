#pragma once

#include <QStringRef>

// The first receiver of a connection's reply items: each item is handed over
// as a view into the line that carried it, valid only during the call, so
// routing an item into its model costs no copy of it. The connection's
// readyRead and readyReadMeter signals carry the same items, after this
// receiver has taken each, to anything else connected to them.
class ReplyItemReceiver {
public:
    virtual ~ReplyItemReceiver() = default;
    virtual void receivedItem(const QStringRef &item) = 0;
    // An empty item ends one meter report.
    virtual void receivedMeterItem(const QStringRef &item) = 0;
};
