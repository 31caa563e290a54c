/*
 * Reads an SSDP answer into fields and builds answers in the same format, so that typed-in and
 * demo units go through the same parse as units on the network. parse cuts each line with tokens,
 * takes the uuid from any line and the other texts from vendor lines, and settles validity last,
 * by the model. synthetic writes the common header lines, while manualTarget and demoUnit supply
 * only the vendor values, under the key names that parse looks for.
 */
#include "session/ssdpanswer.h"

#include <QRegularExpression>
#include <QUrl>

const QString SsdpAnswer::VENDOR_HEADER = QStringLiteral("X-VEMARO-DEVICE");
const QString SsdpAnswer::SYNTHETIC_UUID = QStringLiteral("5e1f0c3a-7b2d-4a96-8c41-d07a9e3b62f5");
const QString SsdpAnswer::MODEL_MANUAL_IP = QStringLiteral("MANUAL-IP");
// The comparison is case-sensitive. MANUAL-IP has to stay in the list, or parse would reject the
// answers that manualTarget builds.
const QStringList SsdpAnswer::ACCEPTED_MODEL_PREFIXES
    = { QStringLiteral("MANUAL-IP"), QStringLiteral("VB-7P"), QStringLiteral("KZ-7P"),
          QStringLiteral("KZ-3P"), QStringLiteral("KX-7P") };

namespace {

struct DemoUnit {
    const char *model; // blanks, trailing ones included, are part of the model text
    const char *name;
};

const DemoUnit demoUnits[SsdpAnswer::DEMO_UNIT_COUNT] = {
    { "KZ-7P IN/E", "KZ-7P 1" },
    { "KZ-7P IN/X", "KZ-7P 2" },
    { "KX-7P OUT/E", "KX-7P 3" },
    { "KX-7P OUT/X", "KX-7P 4" },
    { "KZ-3P /E   ", "KZ-3P 5" },
    { "KZ-3P /X   ", "KZ-3P 6" },
    { "VB-7P   ", "VB-7P 7" },
};

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// The line X-VEMARO-DEVICE: model="KZ-7P IN/E", version="0.70" becomes X-VEMARO-DEVICE, model,
// KZ-7P IN/E, version, 0.70, so a value directly follows its key.
QStringList SsdpAnswer::tokens(const QString &line)
{
    // Quoted values are split like the rest, so no token ever holds a colon,
    // comma or equals sign.
    static const QRegularExpression separators(QStringLiteral(":|,|="));
    QStringList result;
    const QStringList parts = line.split(QLatin1Char('"'), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        const QStringList pieces = part.split(separators, Qt::SkipEmptyParts);
        for (QString piece : pieces) {
            piece.remove(QLatin1Char('"'));
            // Trimming also takes blanks from inside the quotes ("VB-7P   " is read as VB-7P) and
            // the carriage return that splitting at the line feed leaves behind.
            result.append(piece.trimmed());
        }
    }
    return result;
}

SsdpAnswer SsdpAnswer::parse(
    const QByteArray &answer, const QHostAddress &sender, bool manualFlagHonoured)
{
    SsdpAnswer result;
    const int nul = answer.indexOf('\0');
    const QString text = QString::fromUtf8(answer.constData(), nul < 0 ? answer.size() : nul);
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // An empty answer, such as demoUnit gives for a number out of range, ends here as invalid and
    // without an address.
    if (lines.size() < 2)
        return result;

    result.m_ipaddr = sender.toString();
    for (const QString &line : lines) {
        const QStringList t = tokens(line);
        const int n = t.size();
        // Runs before the vendor test because the uuid usually sits on another line: USN:
        // uuid:X::upnp:rootdevice gives USN, uuid, X, upnp, rootdevice. The first match in a line
        // counts, and a later line replaces an earlier one.
        for (int j = 0; j + 1 < n; ++j) {
            if (t.at(j) == QLatin1String("uuid")) {
                result.m_uuid = t.at(j + 1);
                break;
            }
        }
        if (n == 0 || !t.at(0).startsWith(VENDOR_HEADER))
            continue;
        result.m_f_valid = true;
        // Steps by one, not by two, because the header name in front shifts the keys to odd
        // positions.
        for (int j = 0; j + 1 < n; ++j) {
            const QString &key = t.at(j);
            const QString &value = t.at(j + 1);
            if (key == QLatin1String("model")) {
                result.m_modelname = value;
            } else if (key == QLatin1String("version")) {
                result.m_version = value;
            } else if (key == QLatin1String("name")) {
                // The name travels URL-escaped; a query or fragment is not part of it.
                result.m_nickname = QUrl(value, QUrl::TolerantMode).path(QUrl::FullyDecoded);
            } else if (key == QLatin1String("manual_ip")) {
                if (manualFlagHonoured)
                    result.m_f_manual_ip = value == QLatin1String("yes");
            }
        }
    }

    bool isIpv4 = false;
    const quint32 ipv4 = sender.toIPv4Address(&isIpv4);
    if (isIpv4 && (ipv4 >> 24) == 127)
        result.m_f_virtual_device = true;

    // A rejected answer keeps the fields read so far, so callers must look at m_f_valid first.
    if (result.m_f_valid) {
        bool accepted = false;
        for (const QString &prefix : ACCEPTED_MODEL_PREFIXES)
            accepted = accepted || result.m_modelname.startsWith(prefix);
        result.m_f_valid = accepted;
    }
    return result;
}

QByteArray SsdpAnswer::synthetic(const QString &host, const QString &vendorValues)
{
    const QStringList lines = {
        QStringLiteral("HTTP/1.1 200 OK"),
        QStringLiteral("CACHE-CONTROL: max-age=86400"),
        QStringLiteral("EXT:  "),
        QStringLiteral("LOCATION: http://") + host + QStringLiteral(":80/root.xml"),
        QStringLiteral("SERVER: Vemaro UPnP Server/1.0, UPnP/1.0, LWIP/2.0.2"),
        QStringLiteral("ST: upnp:rootdevice"),
        QStringLiteral("USN: uuid:") + SYNTHETIC_UUID + QStringLiteral("::upnp:rootdevice"),
        VENDOR_HEADER + QStringLiteral(": ") + vendorValues,
    };
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

QByteArray SsdpAnswer::manualTarget(const QString &address)
{
    // No comma is needed before manual_ip, since the quote that closes the name already separates
    // the tokens.
    return synthetic(address,
        QStringLiteral("model=") + quoted(MODEL_MANUAL_IP) + QStringLiteral(", version=")
            + quoted(QStringLiteral("0.70")) + QStringLiteral(", name=") + quoted(address)
            + QStringLiteral(" manual_ip=") + quoted(QStringLiteral("yes")) + QLatin1Char(' '));
}

QByteArray SsdpAnswer::demoUnit(int n)
{
    if (n < 1 || n > DEMO_UNIT_COUNT)
        return {};
    const DemoUnit &unit = demoUnits[n - 1];
    return synthetic(demoUnitAddress(n).toString(),
        QStringLiteral("model=") + quoted(QString::fromLatin1(unit.model))
            + QStringLiteral(", version=") + quoted(QStringLiteral("0.70"))
            + QStringLiteral(", name=") + quoted(QString::fromLatin1(unit.name)));
}

QHostAddress SsdpAnswer::demoUnitAddress(int n)
{
    if (n < 1 || n > DEMO_UNIT_COUNT)
        return {};
    // For n = 3 this is 0x7F000003, or 127.0.0.3. Each unit gets its own address, and the loopback
    // range makes parse set m_f_virtual_device.
    return QHostAddress((127u << 24) | quint32(n));
}
