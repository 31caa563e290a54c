/*
 * Builds the start-up parameters of a demo unit as an ordered list of key and value texts. The
 * three identity rows depend on the model and come first; the common rows that follow are the same
 * for every model. Most of the common rows come from small key lists repeated over channels 1 to
 * 4, the rest from loops that number the keys. The order of the appends is the order of the table,
 * so moving a block moves its rows.
 */
#include "demo/demoparametertable.h"

#include <QStringList>

namespace {

// Text values carry their quotes as part of the value. A quote inside the text is not escaped.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Appends one row per channel 1 to 4 for each key, key by key
// (PREFIX/1/KEY, PREFIX/2/KEY, ..., then the next key).
void addPerChannel(QVector<DemoParameterTable::Row> &rows, const QString &prefix,
    const QVector<QPair<QString, QString>> &keys)
{
    for (const auto &k : keys) {
        for (int n = 1; n <= 4; ++n) {
            // A fresh copy for each channel, because replace() changes it: "Mix%n" must still hold
            // its %n when the next channel comes. A value without %n is the same on all four.
            QString value = k.second;
            value.replace(QLatin1String("%n"), QString::number(n));
            rows.append(
                { prefix + QLatin1Char('/') + QString::number(n) + QLatin1Char('/') + k.first,
                    value });
        }
    }
}

} // namespace

// Gives name, model name and serial for models 1 to kModelCount, and an empty list for any other
// number, which rows() takes as the sign of an unknown model.
QVector<DemoParameterTable::Row> DemoParameterTable::identityRows(int model)
{
    struct Identity {
        const char *name;
        const char *modelName;
    };
    // Model n is entry n - 1, so the order of the entries decides which model number gets which
    // name.
    static const Identity ids[kModelCount] = {
        { "KZ-7PIN/E", "KZ-7P(Demo mode)" },
        { "KZ-7PIN/X", "KZ-7P(Demo mode)" },
        { "KX-7POUT/E", "KX-7P(Demo mode)" },
        { "KX-7POUT/X", "KX-7P(Demo mode)" },
        { "KZ-3P/E", "KZ-3P(Demo mode)" },
        { "KZ-3P/X", "KZ-3P(Demo mode)" },
        { "VB-7P", "VB-7P(Demo mode)" },
    };
    // Must come before the lookup, since model 0 would read ahead of the array.
    if (!isValidModel(model))
        return {};
    const Identity &id = ids[model - 1];
    // The serial keeps the models apart even where two share a model name: model 1 gets 1000001
    // and model 2 gets 1000002.
    return {
        { QStringLiteral("DEVICE/NAME"), quoted(QLatin1String(id.name)) },
        { QStringLiteral("DEVICE/MODELNAME"), quoted(QLatin1String(id.modelName)) },
        { QStringLiteral("DEVICE/SERIAL"), QString::number(1000000 + model) },
    };
}

// Needs no model number, as nothing here differs between models. Adding or removing a row means
// changing kCommonRowCount as well, or the assertion at the end fails.
QVector<DemoParameterTable::Row> DemoParameterTable::commonRows()
{
    QVector<Row> rows;
    // Makes room once, so that the many appends do not have to move the rows again and again.
    rows.reserve(kCommonRowCount);

    // Unit.
    rows += {
        { "LED/BRIGHT", "1" },
        { "NETWORK/PASS", "" }, // the empty password logs in
        { "NETWORK/DHCP/ENABLE", "OFF" },
        { "NETWORK/DHCP/SUB", "255.255.255.000" },
        { "NETWORK/DHCP/GATE", "000.000.000.000" },
        { "NETWORK/IP", "192.168.100.100" },
        { "NETWORK/SUB", "255.255.255.000" },
        { "NETWORK/GATE", "000.000.000.000" },
        { "NETWORK/MAC", "0200AB3C4D5E" },
        { "DEVICE/VER/SYSTEM", "V1.00B0070" },
        { "DEVICE/MIXERMODE", "MIXER" },
        { "DEVICE/SAMPLE", "48000" },
        { "DEVICE/REFLEVEL", "24" },
    };

    // Analog inputs. The pad key is spelt in lower case on purpose: clients
    // must find it by a case-blind lookup.
    addPerChannel(rows, QStringLiteral("ANLGIN"),
        {
            { "MUTE", "OFF" },
            { "SEL", "LINE" },
            { "FADER", "0.0" },
            { "NAME", "\"Analog Input %n\"" },
            { "pad", "OFF" },
            { "PHANT", "OFF" },
            { "PHASE", "NOR" },
            { "GAIN", "LOW" },
            { "TRIM", "0.0" },
            { "ALC", "OFF" },
            { "COMP/ENABLE", "OFF" },
            { "COMP/THRE", "0" },
            { "COMP/RATIO", "1" },
            { "COMP/GAIN", "0" },
            { "COMP/ATK", "2" },
            { "COMP/REL", "10" },
            { "EQ/ENABLE", "OFF" },
            { "EQ/LOWCUT", "OFF" },
            { "EQ/LO/GAIN", "0" },
            { "EQ/LO/FREQ", "80" },
            { "EQ/1/GAIN", "0" },
            { "EQ/1/FREQ", "300" },
            { "EQ/1/Q", "1.00" },
            { "EQ/2/GAIN", "0" },
            { "EQ/2/FREQ", "1200" },
            { "EQ/2/Q", "1.00" },
            { "EQ/HI/GAIN", "0" },
            { "EQ/HI/FREQ", "5000" },
        });

    addPerChannel(rows, QStringLiteral("DANTEIN"), { { "NAME", "\"Dante Input %n\"" } });

    // These 17 keys give 68 rows: the names of mixes 1 to 4, then the four mutes, and so on.
    addPerChannel(rows, QStringLiteral("MIX"),
        {
            { "NAME", "\"Mix%n\"" },
            { "MUTE", "OFF" },
            { "FADER", "0.0" },
            { "DUCK/ENABLE", "OFF" },
            { "DUCK/SRC", "INPUT1" },
            { "DUCK/THRE", "-6" },
            { "DUCK/ATT", "-3" },
            { "DUCK/REL", "0.1" },
            { "ANC/ENABLE", "OFF" },
            { "ANC/SRC", "INPUT1" },
            { "ANC/THRE", "0" },
            { "ANC/GAP/TIME", "0.1" },
            { "ANC/GAP/THRE", "0" },
            { "ANC/MAXGAIN", "10" },
            { "ANC/MINGAIN", "-10" },
            { "ANC/RATIO", "1.0" },
            { "ANC/TIME", "1" },
        });

    // Cross-points, mix by mix: analog inputs 1-4, then Dante inputs 1-4.
    // Each mix hears only the Dante input of its own number.
    for (int m = 1; m <= 4; ++m) {
        const QString mix = QStringLiteral("MIX/%1/").arg(m);
        for (int k = 1; k <= 4; ++k)
            rows.append({ mix + QStringLiteral("ANLGIN/%1/MUTE").arg(k), QStringLiteral("ON") });
        for (int k = 1; k <= 4; ++k)
            rows.append({ mix + QStringLiteral("DANTEIN/%1/MUTE").arg(k),
                k == m ? QStringLiteral("OFF") : QStringLiteral("ON") });
    }
    // A second pass over the mixes, so that all 32 cross-point mutes stand before the 32
    // cross-point faders. Merging the two loops would keep the rows but change their order.
    for (int m = 1; m <= 4; ++m) {
        const QString mix = QStringLiteral("MIX/%1/").arg(m);
        for (int k = 1; k <= 4; ++k)
            rows.append({ mix + QStringLiteral("ANLGIN/%1/FADER").arg(k), QStringLiteral("0.0") });
        for (int k = 1; k <= 4; ++k)
            rows.append({ mix + QStringLiteral("DANTEIN/%1/FADER").arg(k), QStringLiteral("0.0") });
    }

    // The %n also works inside a plain value: output 2 is routed to MIX2.
    addPerChannel(rows, QStringLiteral("DANTEOUT"),
        { { "NAME", "\"Dante Output %n\"" }, { "ROUTING", "MIX%n" } });

    // The key list for the analog outputs is put together in three parts, because the equaliser
    // bands in the middle are numbered by a loop. Nothing reaches the table until addPerChannel is
    // called with the full list.
    QVector<QPair<QString, QString>> out = {
        { "MUTE", "OFF" },
        { "FADER", "0.0" },
        { "NAME", "\"Analog Output %n\"" },
        { "ROUTING", "MIX%n" },
        { "PHASE", "NOR" },
        { "DELAY/ENABLE", "OFF" },
        { "DELAY/TIME", "0.00" },
        { "EQ/ENABLE", "OFF" },
        { "EQ/LO/FREQ", "80" },
        { "EQ/LO/GAIN", "0" },
        { "EQ/LOWCUT", "OFF" },
    };
    // Start frequencies of bands 1 to 8; band b reads entry b - 1, so band 3 starts at 300.
    static const char *const bandFreq[8]
        = { "100", "175", "300", "600", "1000", "1800", "3200", "5500" };
    for (int b = 1; b <= 8; ++b) {
        out.append({ QStringLiteral("EQ/%1/GAIN").arg(b), QStringLiteral("0") });
        out.append({ QStringLiteral("EQ/%1/FREQ").arg(b), QLatin1String(bandFreq[b - 1]) });
        out.append({ QStringLiteral("EQ/%1/Q").arg(b), QStringLiteral("1.00") });
    }
    out += {
        { "EQ/HI/GAIN", "0" },
        { "EQ/HI/FREQ", "10000" },
        { "EQ/HICUT", "OFF" },
        { "EQ/HIGHCUT", "OFF" },
        { "LIMIT/ENABLE", "OFF" },
        { "LIMIT/THRE", "-32" },
        { "METER", "OFF" },
    };
    // 11 keys before the bands, 24 for them and 7 after make 42, which gives 168 rows for the four
    // outputs.
    addPerChannel(rows, QStringLiteral("ANLGOUT"), out);

    rows += { { "METER/TOTAL", "10000" }, { "METER/INTERVAL", "100" } };

    // GPI: assignments are listed assignment by assignment, terminal 1 to 4
    // within each.
    for (int a = 1; a <= 4; ++a)
        for (int s = 1; s <= 4; ++s)
            rows.append({ QStringLiteral("GPI/SWITCH/%1/ASSIGN/%2").arg(s).arg(a),
                QStringLiteral("DISABLE") });
    for (int s = 1; s <= 4; ++s)
        rows.append({ QStringLiteral("GPI/SWITCH/%1/MODE").arg(s), QStringLiteral("TOGGLE") });
    // Odd numbers get MUTE_ON and even ones MUTE_OFF.
    for (int l = 1; l <= 4; ++l)
        rows.append({ QStringLiteral("GPI/LED/%1/MODE").arg(l),
            (l % 2) ? QStringLiteral("MUTE_ON") : QStringLiteral("MUTE_OFF") });
    // Same order as the switches: ASSIGN/1 for controls 1 to 4, then ASSIGN/2, so the outer loop
    // has to be the assignment although the control comes first in the key.
    for (int a = 1; a <= 4; ++a)
        for (int c = 1; c <= 4; ++c)
            rows.append({ QStringLiteral("GPI/CONTROL/%1/ASSIGN/%2").arg(c).arg(a),
                QStringLiteral("DISABLE") });

    rows.append({ QStringLiteral("PRESET/CMP"), QStringLiteral("DIFF") });

    // Areas. The default passwords are simulator data: every demo unit has
    // the same four, and they are never traced.
    static const char *const areaPassword[4]
        = { "amberlantern1", "cobaltriver22", "silvermeadow3", "quietorchard4" };
    // Names and passwords each form a block over all four areas, ahead of the remaining area rows,
    // which are grouped by area.
    for (int a = 1; a <= 4; ++a)
        rows.append(
            { QStringLiteral("AREA/%1/NAME").arg(a), quoted(QStringLiteral("Area%1").arg(a)) });
    for (int a = 1; a <= 4; ++a)
        rows.append({ QStringLiteral("AREA/%1/PASSWORD").arg(a),
            quoted(QLatin1String(areaPassword[a - 1])) });
    static const char *const areaSrc[8]
        = { "ANLGIN1", "ANLGIN2", "ANLGIN3", "ANLGIN4", "DANTE1", "DANTE2", "DANTE3", "DANTE4" };
    // Each area adds 14 rows: target, volume, eight sources and four volumes. All areas start with
    // the same values.
    for (int a = 1; a <= 4; ++a) {
        const QString area = QStringLiteral("AREA/%1/").arg(a);
        rows.append({ area + QStringLiteral("SRCSELECT/TARGET"), QStringLiteral("MIX1") });
        rows.append({ area + QStringLiteral("SRCSELECT/VOLUME"), QStringLiteral("VISIBLE") });
        // Sources 1 to 4 are the analog inputs and 5 to 8 the Dante inputs, so source 6 is DANTE2.
        for (int k = 1; k <= 8; ++k)
            rows.append({ area + QStringLiteral("SRCSELECT/SRC/%1").arg(k),
                QLatin1String(areaSrc[k - 1]) });
        for (int k = 1; k <= 4; ++k)
            rows.append(
                { area + QStringLiteral("VOLUME/%1").arg(k), QStringLiteral("ANLGIN%1").arg(k) });
    }

    addPerChannel(rows, QStringLiteral("AESOUT"),
        { { "MUTE", "OFF" }, { "FADER", "0.0" }, { "NAME", "\"AES Output %n\"" } });
    addPerChannel(rows, QStringLiteral("AESIN"),
        { { "MUTE", "OFF" }, { "FADER", "0.0" }, { "NAME", "\"AES Input %n\"" } });

    // Catches a row added or lost by mistake, in builds where assertions are active.
    Q_ASSERT(rows.size() == kCommonRowCount);
    return rows;
}

// An unknown model gives an empty list and not the common rows alone, so a caller can tell it by
// isEmpty().
QVector<DemoParameterTable::Row> DemoParameterTable::rows(int model)
{
    QVector<Row> all = identityRows(model);
    if (all.isEmpty())
        return all;
    all += commonRows();
    return all;
}
