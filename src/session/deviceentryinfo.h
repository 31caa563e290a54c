#pragma once

#include <QString>

class SsdpAnswer;

// What the application knows about one unit on the network apart from its
// session: what its SSDP answer said, what its test login read, its login
// phase and whether it has been marked unusable. The device list keeps one
// per unit address; a device entry with a session carries these same fields.
class DeviceEntryInfo {
public:
    // The number of silent discovery ticks after which an entry leaves the list.
    static constexpr int LOST_LIMIT = 7;

    DeviceEntryInfo() = default;
    // The fields of an answer; everything else blank.
    explicit DeviceEntryInfo(const SsdpAnswer &answer);
    DeviceEntryInfo(const DeviceEntryInfo &) = default;
    DeviceEntryInfo &operator=(const DeviceEntryInfo &) = default;
    virtual ~DeviceEntryInfo();

    // One discovery tick: an idle entry counts one more silent tick unless it
    // is a demo or typed-in entry that has not been marked unusable. Returns
    // whether the entry has now been silent long enough to leave the list.
    bool timerEventThru();

    bool m_f_selected_one = false;
    QString m_tcp_modelname;
    QString m_tcp_nickname;
    QString m_tcp_mac;
    QString m_tcp_sn;
    QString m_tcp_fwver;
    bool m_f_valid = false;
    QString m_modelname;
    QString m_nickname;
    QString m_ipaddr;
    bool m_f_flag_another_user_connected = false;
    bool m_f_manual_ip = false;
    bool m_f_zombie = false; // never cleared once set
    int m_lost_count = 0;
    QString m_passwd;
    QString m_version;
    QString m_build; // no answer field fills it
    QString m_uuid;
    bool m_f_virtual_device = false;
    int m_device_phase = 0; // 0 closed, 1 test login queued, 2 running, 3 session opening, 4 ready
};
