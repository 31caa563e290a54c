/*
 * Turns entry fields into JSON objects and passes each through toText; every record built here
 * carries an action and the unit's address. Both update forms start from the same head and add
 * either one named field or the set of fields that differ. The comparing form also writes: it
 * brings the listed entry up to date while it collects the differences, so a second call with the
 * same candidate gives an empty text.
 */
#include "session/devicelistrecord.h"

#include "session/deviceentryinfo.h"

#include <QJsonDocument>

const QString DeviceListRecord::ACTION_ADD = QStringLiteral("ulv_add");
const QString DeviceListRecord::ACTION_UPDATE = QStringLiteral("ulv_update");
const QString DeviceListRecord::ACTION_REMOVE = QStringLiteral("ulv_remove");
const QString DeviceListRecord::ACTION_MESSAGE = QStringLiteral("ulv_message");

namespace {

// These keys and the action names are set up during static initialisation, whose order across
// source files is not fixed, so no record may be built from another file's static initialiser.
const QString kAction = QStringLiteral("action");
const QString kIpaddr = QStringLiteral("m_ipaddr");
const QString kSelectedOne = QStringLiteral("m_f_selected_one");

QJsonObject updateHead(const DeviceEntryInfo &entry)
{
    return { { kAction, DeviceListRecord::ACTION_UPDATE }, { kIpaddr, entry.m_ipaddr },
        { kSelectedOne, entry.m_f_selected_one } };
}

} // namespace

QString DeviceListRecord::toText(const QJsonObject &record)
{
    // QJsonObject keeps its members sorted by key.
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Indented));
}

QString DeviceListRecord::makeAddMessage(const DeviceEntryInfo &entry)
{
    // The build and the selected flag are not part of this record; they travel only in the update
    // forms.
    return toText({ { kAction, ACTION_ADD }, { QStringLiteral("m_modelname"), entry.m_modelname },
        { QStringLiteral("m_nickname"), entry.m_nickname },
        { QStringLiteral("m_version"), entry.m_version },
        { QStringLiteral("m_uuid"), entry.m_uuid }, { kIpaddr, entry.m_ipaddr },
        { QStringLiteral("m_f_virtual_device"), entry.m_f_virtual_device },
        { QStringLiteral("m_f_flag_another_user_connected"),
            entry.m_f_flag_another_user_connected },
        { QStringLiteral("m_f_manual_ip"), entry.m_f_manual_ip },
        { QStringLiteral("m_f_zombie"), entry.m_f_zombie } });
}

QString DeviceListRecord::makeDeleteMessage(const DeviceEntryInfo &entry)
{
    return toText({ { kAction, ACTION_REMOVE }, { kIpaddr, entry.m_ipaddr } });
}

QString DeviceListRecord::makeUpdateMessage(const DeviceEntryInfo &entry, const QString &key)
{
    QJsonObject record = updateHead(entry);
    // The key picks the member and, except in the first two branches, also names it in the record.
    // With "m_tcp_nickname" and the value "Desk" the record holds "m_nickname": "Desk". A new
    // entry field needs its own branch here before it can be sent alone.
    if (key == QLatin1String("m_tcp_modelname"))
        record.insert(QStringLiteral("m_modelname"), entry.m_tcp_modelname);
    else if (key == QLatin1String("m_tcp_nickname"))
        record.insert(QStringLiteral("m_nickname"), entry.m_tcp_nickname);
    else if (key == QLatin1String("m_modelname"))
        record.insert(key, entry.m_modelname);
    else if (key == QLatin1String("m_nickname"))
        record.insert(key, entry.m_nickname);
    else if (key == QLatin1String("m_version"))
        record.insert(key, entry.m_version);
    else if (key == QLatin1String("m_build"))
        record.insert(key, entry.m_build);
    else if (key == QLatin1String("m_uuid"))
        record.insert(key, entry.m_uuid);
    else if (key == QLatin1String("m_f_manual_ip"))
        record.insert(key, entry.m_f_manual_ip);
    else if (key == QLatin1String("m_f_zombie"))
        record.insert(key, entry.m_f_zombie);
    else if (key == QLatin1String("m_f_flag_another_user_connected"))
        record.insert(key, entry.m_f_flag_another_user_connected);
    else if (key == QLatin1String("m_tcp_mac"))
        record.insert(key, entry.m_tcp_mac);
    else if (key == QLatin1String("m_tcp_sn"))
        record.insert(key, entry.m_tcp_sn);
    else if (key == QLatin1String("m_tcp_fwver"))
        record.insert(key, entry.m_tcp_fwver);
    return toText(record);
}

QString DeviceListRecord::makeUpdateMessage(
    const DeviceEntryInfo &candidate, DeviceEntryInfo *known)
{
    // Null gives the same empty text as "nothing differs", so the caller cannot tell the two
    // apart.
    if (!known)
        return {};
    QJsonObject record = updateHead(candidate);
    bool changed = false;
    // Writes the record and the listed entry in one step, so each difference is reported once. An
    // empty fresh value counts as a difference too and replaces the text that known held.
    const auto compare = [&](const QString &key, const QString &fresh, QString &kept) {
        if (fresh == kept)
            return;
        kept = fresh;
        record.insert(key, fresh);
        changed = true;
    };
    // Only these five texts are compared and copied. Flags such as m_f_zombie or m_f_manual_ip
    // stay as they are in known and go out through the single-field form.
    compare(QStringLiteral("m_modelname"), candidate.m_modelname, known->m_modelname);
    compare(QStringLiteral("m_nickname"), candidate.m_nickname, known->m_nickname);
    compare(QStringLiteral("m_version"), candidate.m_version, known->m_version);
    compare(QStringLiteral("m_build"), candidate.m_build, known->m_build);
    compare(QStringLiteral("m_uuid"), candidate.m_uuid, known->m_uuid);
    // The record already holds its head, so it is never empty itself; the flag has to decide.
    return changed ? toText(record) : QString();
}

QString DeviceListRecord::makeMessage(
    const DeviceEntryInfo &entry, const QString &message, const QString &additionalInfo)
{
    return toText({ { kAction, ACTION_MESSAGE }, { QStringLiteral("message"), message },
        { QStringLiteral("additionalInfo"), additionalInfo }, { kIpaddr, entry.m_ipaddr },
        { kSelectedOne, entry.m_f_selected_one } });
}
