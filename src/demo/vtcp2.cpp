/*
 * Keeps one demo unit's state and computes its simulated meter levels. Setup comes first: it fills
 * the parameter table, derives the fader, mute and trim lists from those rows and adds fixed
 * entries for the other lists. Each SET item mirrored afterwards updates one list entry, and
 * makeMeterValues combines the lists with raw levels into input, mix and output levels. The lists
 * hold copies, so changing a parameter row alone doesn't affect the meters. Client data and
 * self-queued commands go to DemoInterpreter, after the link's engine pointer has been set to this
 * object.
 */
#include "demo/vtcp2.h"

#include "core/logging.h"
#include "demo/demointerpreter.h"
#include "demo/demoparametertable.h"
#include "protocol/demolink.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>

namespace {

// A value text as a number in the C locale's notation: an optional sign,
// digits with at most one point among them, and an optional exponent ("1",
// "-1.5", "+2", ".5", "1e1", "-2.5E-3"), blanks around it ignored. Anything
// else ("-INF", "nan", "0x10", "1,5", ""), and a number too large to hold,
// reads as 0.0, so a word can never turn into an infinite or undefined level.
double numberOf(const QString &text)
{
    // The anchors make the whole text match. "1." passes the first branch and ".5" the second,
    // while a lone "." passes neither because each branch demands a digit.
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString t = text.trimmed();
    if (!decimal.match(t).hasMatch())
        return 0.0;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

bool isWord(const QString &text, const char *word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<MeterSettings> entry(const QString &key, const QString &value)
{
    return std::make_unique<MeterSettings>(key, value);
}

// Linear search that returns the first entry whose key matches without regard to case. The -1 for
// no match must be tested before the result is used as an index.
int searchIndexFromMeterSettings(const VTcp2::MeterList &list, const QString &key)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->key.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    qCDebug(lcDemo) << "searchIndexFromMeterSettings"
                    << "NO_HIT" << key;
    return -1;
}

} // namespace

VTcp2::VTcp2(QObject *parent)
    : QObject(parent)
{
}

VTcp2::~VTcp2() = default;

// Folds the key the same way appendParameter does; the two must stay in step or lookups miss.
int VTcp2::findParameter(const QString &key) const
{
    return m_parameterIndex.value(key.toCaseFolded(), -1);
}

void VTcp2::appendParameter(const QString &key, const QString &value)
{
    const QString folded = key.toCaseFolded();
    // With duplicate keys the first row stays the one found; later ones are stored but not
    // indexed. The size is read before the push, so it equals the new row's position.
    if (!m_parameterIndex.contains(folded))
        m_parameterIndex.insert(folded, int(parameters.size()));
    parameters.push_back(std::make_unique<Settings>(key, value));
}

void VTcp2::qvEngine_setup(int model)
{
    if (setupDone)
        return;
    // Tested before setupDone is set, so a refused model leaves the unit unbuilt and a later call
    // with a valid model still works.
    if (!DemoParameterTable::isValidModel(model)) {
        qCDebug(lcDemo) << "demo setup refused for model" << model;
        return;
    }
    setupDone = true;

    for (int i = 0; i < kPresetCount; ++i) {
        presetLines[i].clear();
        presetCleared[i] = true;
        presetLocked[i] = false;
    }
    currentPreset = 1;

    // Rows and index are cleared together because the index stores positions in this vector.
    parameters.clear();
    m_parameterIndex.clear();
    for (const auto &row : DemoParameterTable::rows(model))
        appendParameter(row.first, row.second);
    inputModel = DemoParameterTable::isInputModel(model);

    // The table says MIXER and 10000, but the simulation starts from its own
    // defaults until a SET arrives.
    mixerMode = false;
    meterTotal = 0;

    meterList.clear();
    static const char *const meterKeys[] = { "AESIN/%1/METER", "AESOUT/%1/METER",
        "ANLGIN/%1/METER/PRE", "ANLGIN/%1/METER/POST", "ANLGIN/%1/METER/SEND", "DANTEIN/%1/METER",
        "MIX/%1/METER", "ANLGOUT/%1/METER", "ANLGOUT/%1/LIMIT/METER" };
    for (const char *k : meterKeys)
        for (int n = 1; n <= 4; ++n)
            meterList.push_back(entry(QString::fromLatin1(k).arg(n), QStringLiteral("OFF")));

    // Both calls filter the parameter rows, so they have to run after the table has been filled.
    qvEngine_meter_offload_init_fader();
    qvEngine_meter_offload_init_mute();

    trimList.clear();
    // Trim entries keep the table's row order, and makeMeterValues relies on it: it takes the
    // first four as inputs 1 to 4.
    for (const auto &row : parameters) {
        if (row->key.endsWith(QLatin1String("/TRIM"), Qt::CaseInsensitive)) {
            auto e = entry(row->key, row->value);
            e->level = numberOf(row->value);
            trimList.push_back(std::move(e));
        }
    }
    selectList.clear();
    routingList.clear();
    limiterEnableList.clear();
    limiterThresholdList.clear();
    // LINE matches the default on == false; only MIC turns the flag on.
    for (int n = 1; n <= 4; ++n)
        selectList.push_back(entry(QStringLiteral("ANLGIN/%1/SEL").arg(n), QStringLiteral("LINE")));
    for (int n = 1; n <= 4; ++n) {
        auto e = entry(QStringLiteral("ANLGOUT/%1/ROUTING").arg(n), QStringLiteral("MIX%1").arg(n));
        // Set by hand to agree with the text, since the routing text is parsed only when a SET
        // arrives.
        e->number = n;
        routingList.push_back(std::move(e));
    }
    for (int n = 1; n <= 4; ++n)
        limiterEnableList.push_back(
            entry(QStringLiteral("ANLGOUT/%1/LIMIT/ENABLE").arg(n), QStringLiteral("OFF")));
    for (int n = 1; n <= 4; ++n) {
        auto e = entry(QStringLiteral("ANLGOUT/%1/LIMIT/THRE").arg(n), QStringLiteral("-54"));
        e->level = -54.0;
        limiterThresholdList.push_back(std::move(e));
    }
}

// Rebuilds the list from every row ending in /FADER, in table order. That order matters, because
// the meter calculation looks up only the first row of each block.
void VTcp2::qvEngine_meter_offload_init_fader()
{
    faderList.clear();
    for (const auto &row : parameters) {
        if (!row->key.endsWith(QLatin1String("/FADER"), Qt::CaseInsensitive))
            continue;
        auto e = entry(row->key, row->value);
        e->level = numberOf(row->value);
        faderList.push_back(std::move(e));
    }
}

// Works like the fader list, but keeps the value as a switch.
void VTcp2::qvEngine_meter_offload_init_mute()
{
    muteList.clear();
    for (const auto &row : parameters) {
        if (!row->key.endsWith(QLatin1String("/MUTE"), Qt::CaseInsensitive))
            continue;
        auto e = entry(row->key, row->value);
        e->on = (row->value == QLatin1String("ON"));
        muteList.push_back(std::move(e));
    }
}

void VTcp2::qvEngine_meter_offload(QString key, QString value)
{
    if (key == QLatin1String("METER/TOTAL")) {
        meterTotal = value.toInt();
        return;
    }

    enum Kind { Switch, Level, Select, Routing };
    // Pairs each list with the way its value text is read. The search runs in this order and stops
    // at the first matching key; a key found in no list changes nothing.
    const std::pair<MeterList *, Kind> lists[] = {
        { &meterList, Switch },
        { &faderList, Level },
        { &muteList, Switch },
        { &trimList, Level },
        { &selectList, Select },
        { &routingList, Routing },
        { &limiterEnableList, Switch },
        { &limiterThresholdList, Level },
    };
    for (const auto &[list, kind] : lists) {
        for (const auto &e : *list) {
            if (e->key.compare(key, Qt::CaseInsensitive) != 0)
                continue;
            e->value = value;
            switch (kind) {
            case Switch:
                e->on = isWord(value, "ON");
                break;
            case Level:
                e->level = numberOf(value);
                break;
            case Select:
                // The channel is the key's second part: ANLGIN/2/SEL queues "SET
                // ANLGIN/2/TRIM:0.0". Appending keeps commands that are already waiting.
                e->on = isWord(value, "MIC");
                // Switching an input's source resets its trim, as the unit
                // does; the line runs on the next tick like a client's.
                injectedCommands += QStringLiteral("SET ANLGIN/")
                    + key.split(QLatin1Char('/')).value(1) + QStringLiteral("/TRIM:0.0\r\n");
                break;
            case Routing: {
                static const QRegularExpression nonDigits(QStringLiteral("(\\D+)"));
                // "MIX3" splits into an empty part and "3", giving number 3. A text that doesn't
                // split into exactly two parts, such as "3", leaves the previous number in place.
                const QStringList parts = value.split(nonDigits);
                if (parts.size() == 2)
                    e->number = parts.at(1).toInt();
                break;
            }
            }
            return;
        }
    }
}

void VTcp2::directMessage(const QString &msg, const QString &data)
{
    if (msg == QLatin1String("METER_RANDOM")) {
        meterRandom = (data == QLatin1String("ON"));
    } else if (msg == QLatin1String("METER_VALUE")) {
        meterValue = numberOf(data);
    }
}

void VTcp2::makeMeterValues()
{
    // Every entry gets a fresh raw level on each call. The steps below overwrite levels in place,
    // so without this the offsets would add up from call to call.
    for (const auto &e : meterList) {
        if (meterRandom) {
            // Scales a 32-bit random number to 0 to 99, then shifts it to whole levels from -100
            // to -1; r = 2^31 gives 50, hence -50.
            const quint64 r = QRandomGenerator::global()->generate();
            e->level = double(int((r * 100) >> 32) - 100);
        } else {
            e->level = meterValue;
        }
    }

    // The simulation finds the first channel of each block by key and takes
    // the rest by position; a block that is missing or short stops it here.
    struct Block {
        const MeterList *list;
        const char *key;
        int count;
        int base = -1;
    };
    enum {
        Pre,
        Post,
        Send,
        Dante,
        MixM,
        Out,
        Lim,
        InFader,
        XFader,
        MixFader,
        OutFader,
        InMute,
        XMute,
        MixMute,
        OutMute,
        Trim,
        Select,
        Routing,
        LimEnable,
        LimThre,
        BlockCount
    };
    Block blocks[BlockCount] = {
        { &meterList, "ANLGIN/1/METER/PRE", 4 },
        { &meterList, "ANLGIN/1/METER/POST", 4 },
        { &meterList, "ANLGIN/1/METER/SEND", 4 },
        { &meterList, "DANTEIN/1/METER", 4 },
        { &meterList, "MIX/1/METER", 4 },
        { &meterList, "ANLGOUT/1/METER", 4 },
        { &meterList, "ANLGOUT/1/LIMIT/METER", 4 },
        { &faderList, "ANLGIN/1/FADER", 4 },
        { &faderList, "MIX/1/ANLGIN/1/FADER", 32 },
        { &faderList, "MIX/1/FADER", 4 },
        { &faderList, "ANLGOUT/1/FADER", 4 },
        { &muteList, "ANLGIN/1/MUTE", 4 },
        { &muteList, "MIX/1/ANLGIN/1/MUTE", 32 },
        { &muteList, "MIX/1/MUTE", 4 },
        { &muteList, "ANLGOUT/1/MUTE", 4 },
        { &trimList, nullptr, 4 },
        { &selectList, nullptr, 4 },
        { &routingList, nullptr, 4 },
        { &limiterEnableList, nullptr, 4 },
        { &limiterThresholdList, nullptr, 4 },
    };
    // All blocks are checked before any level is combined; stopping here leaves the raw levels in
    // meterList. A block without a key starts at 0. The negative test comes first because the cast
    // would turn -1 into a huge index.
    for (Block &b : blocks) {
        b.base = b.key ? searchIndexFromMeterSettings(*b.list, QLatin1String(b.key)) : 0;
        if (b.base < 0 || size_t(b.base) + size_t(b.count) > b.list->size())
            return;
    }
    // Usable only after the loop above has filled in every base.
    auto at = [&blocks](int block, int i) -> MeterSettings & {
        return *(*blocks[block].list)[size_t(blocks[block].base + i)];
    };

    constexpr double kMuted = -200.0;
    // Inputs come first, since mixes read Send and outputs read Pre. With LINE, trim 0 and fader
    // 0, a raw -20 becomes Pre -30 and Send -30. Mute affects Post only, so a muted input still
    // feeds the mixes.
    for (int c = 0; c < 4; ++c) {
        const double offset = !at(Select, c).on ? 10.0 : (inputModel ? 33.0 : 36.5);
        at(Pre, c).level = at(Trim, c).level - offset + at(Pre, c).level;
        const double s = std::min(0.0, at(Pre, c).level + at(InFader, c).level);
        at(Send, c).level = s;
        at(Post, c).level = at(InMute, c).on ? kMuted : s;
    }

    for (int m = 0; m < 4; ++m) {
        double sum = kMuted;
        if (!at(MixMute, m).on) {
            double power = 0.0;
            for (int k = 0; k < 8; ++k) {
                // Each mix owns eight crosspoints, four analog then four Dante. For m = 1 and k =
                // 5, i is 13 and the source is the second Dante input.
                const int i = 8 * m + k;
                const double source = k < 4 ? at(Send, k).level : at(Dante, k - 4).level;
                const double term = at(XMute, i).on ? kMuted : source + at(XFader, i).level;
                power += std::pow(10.0, term / 20.0);
            }
            // Converts the summed amplitudes back to dB and caps them at 0. Two sources at -20 add
            // 0.1 + 0.1 and give about -14. The mix fader is added after the cap.
            sum = std::min(0.0, 20.0 * std::log(power) / std::log(10.0));
        }
        at(MixM, m).level = sum + at(MixFader, m).level;
    }

    for (int o = 0; o < 4; ++o) {
        double source = kMuted;
        if (!at(OutMute, o).on) {
            // Direct path from the input with the same number. It also remains the source in mixer
            // mode when the routing number is outside 1 to 4 or the prefix is unknown.
            source = at(Pre, o).level;
            if (mixerMode) {
                const QString &t = at(Routing, o).value;
                const int k = at(Routing, o).number;
                if (k >= 1 && k <= 4) {
                    if (t.startsWith(QLatin1String("MIX"), Qt::CaseInsensitive))
                        source = at(MixM, k - 1).level;
                    else if (t.startsWith(QLatin1String("ANALOG"), Qt::CaseInsensitive))
                        source = at(Pre, k - 1).level;
                    else if (t.startsWith(QLatin1String("DANTE"), Qt::CaseInsensitive))
                        source = at(Dante, k - 1).level;
                }
            }
        }
        double x = source + at(OutFader, o).level;
        // The limiter works on the level after the output fader. With threshold -54, a level of
        // -30 is cut to -54, while one exactly at the threshold passes as not limiting.
        if (at(LimEnable, o).on) {
            const double threshold = at(LimThre, o).level;
            if (x > threshold) {
                at(Lim, o).level = 2147287040.0;
                x = threshold;
            } else {
                at(Lim, o).level = 0.0;
            }
        }
        at(Out, o).level = x;
    }
}

void VTcp2::setUpModel(int model)
{
    qvEngine_setup(model);
}

void VTcp2::interpret(DemoLink &link, const QByteArray &data, QByteArray &reply)
{
    // Set on every call, before the interpreter runs, so the link refers to this unit even if it
    // was just created.
    link.engine = this;
    DemoInterpreter::qvEngine_main(link, data, reply);
}

bool VTcp2::hasInjectedCommands() const
{
    return !injectedCommands.isEmpty();
}

void VTcp2::takeInjectedCommands(DemoLink &link, QByteArray &reply)
{
    link.engine = this;
    DemoInterpreter::takeInjectedCommands(link, reply);
}

void VTcp2::log(const DemoLink &link, const QString &message) const
{
    DemoInterpreter::vlog(link, message);
}
