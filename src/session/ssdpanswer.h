#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>

// One SSDP answer as a unit (or the application itself, for a unit typed in
// by address and for the demo units) sends it, read into the fields a device
// entry takes from it. Also builds the synthetic answers that the application
// hands to the device list in place of a datagram.
class SsdpAnswer {
public:
    // Name of the maker's header that carries model, version and name; a
    // line counts as the vendor line when its first token begins with it.
    static const QString VENDOR_HEADER;
    // The one uuid that every synthetic answer carries.
    static const QString SYNTHETIC_UUID;
    // Model text of the synthetic answer for an address typed in.
    static const QString MODEL_MANUAL_IP;
    // Model texts an answer must begin with to be kept.
    static const QStringList ACCEPTED_MODEL_PREFIXES;
    static constexpr int DEMO_UNIT_COUNT = 7;

    // Reads one answer received from sender. The manual-entry flag of the
    // vendor line is read only when manualFlagHonoured is set, which only the
    // answers the application builds itself for a typed-in address are: a
    // datagram from the network can never mark itself as entered by hand.
    static SsdpAnswer parse(
        const QByteArray &answer, const QHostAddress &sender, bool manualFlagHonoured);

    // Splits one answer line into its tokens (see parse).
    static QStringList tokens(const QString &line);

    // The synthetic answer for a unit typed in as address (UTF-8).
    static QByteArray manualTarget(const QString &address);
    // The synthetic answer of demo unit n (1 to 7), and its sender address;
    // both are empty for any other n.
    static QByteArray demoUnit(int n);
    static QHostAddress demoUnitAddress(int n);

    bool m_f_valid = false;
    QString m_modelname;
    QString m_nickname;
    QString m_ipaddr;
    bool m_f_manual_ip = false;
    QString m_version;
    QString m_uuid;
    bool m_f_virtual_device = false;

private:
    static QByteArray synthetic(const QString &host, const QString &vendorValues);
};
