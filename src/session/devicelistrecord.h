#pragma once

#include <QJsonObject>
#include <QString>

class DeviceEntryInfo;

// The device-list records through which the screens keep their rows of
// units: small JSON objects, written as indented text with sorted keys.
// An empty text stands for no record.
class DeviceListRecord {
public:
    static const QString ACTION_ADD; // "ulv_add"
    static const QString ACTION_UPDATE; // "ulv_update"
    static const QString ACTION_REMOVE; // "ulv_remove"
    static const QString ACTION_MESSAGE; // "ulv_message"

    // A new unit.
    static QString makeAddMessage(const DeviceEntryInfo &entry);
    // A unit that has left the list.
    static QString makeDeleteMessage(const DeviceEntryInfo &entry);
    // One field of the entry, named by its field name (compared exactly); the
    // identity read at login goes out under the display keys "m_modelname"
    // and "m_nickname". An unknown name gives a record without a field.
    static QString makeUpdateMessage(const DeviceEntryInfo &entry, const QString &key);
    // The discovery fields in which candidate (just built from an answer)
    // differs from known, the listed entry of the same address; copies them
    // into known. Empty when nothing differs.
    static QString makeUpdateMessage(const DeviceEntryInfo &candidate, DeviceEntryInfo *known);
    // A notice concerning one unit.
    static QString makeMessage(
        const DeviceEntryInfo &entry, const QString &message, const QString &additionalInfo);

    static QString toText(const QJsonObject &record);
};
