/*
 * Keeps a local picture of four mix buses and turns setter calls into command text for the unit.
 * On the way in, receivedDataMix splits an item into bus number and key, passes ducking, ANC and
 * send items to their own parsers, and a change signal goes out when a stored value was updated.
 * On the way out, a setter builds a path such as MIX/2/key:value and hands it to mixerProtocol,
 * leaving the stored value as it is. Faders and some ANC values also pass through inFlight, which
 * is given the last reported value to compare. mixerProtocol has to be set before initialize can
 * request the starting values.
 */
#include "channels/mixzr4k.h"

#include "channels/anc.h"
#include "channels/channelitem.h"
#include "channels/commandvalue.h"
#include "channels/ducking.h"
#include "channels/meterlevel.h"
#include "channels/sendlevel.h"
#include "core/logging.h"
#include "core/rwlog.h"
#include "protocol/mixerprotocol.h"

#include <QMetaType>

namespace {

// The source keywords of the sends, as the buses are built and as the send
// paths spell them.
const QString kAnlgin = QStringLiteral("ANLGIN");
// receivedDataMix has no branch for this keyword, since the buses are built without USB sends. It
// is still needed to spell the paths of outgoing USB send commands.
const QString kUsbin = QStringLiteral("USBIN");
const QString kDantein = QStringLiteral("DANTEIN");

// Level a bus shows after a reset and before its first meter report following it. The same number
// goes to MeterLevel::fromText, so reset and parsed levels share one lower end.
constexpr double kBusMeterFloor = -99.9;

// Builds a property list by applying field to each bus in index order, so entry 0 belongs to bus 1
// on the unit. T is named by the caller because it cannot be deduced from the arguments; F is
// deduced from the lambda. The result is a new list, so changing it does not change a bus.
template<typename T, typename F>
QList<T> perBus(const Mix (&mix)[MixZR4K::MIX_COUNT], F field)
{
    QList<T> list;
    list.reserve(MixZR4K::MIX_COUNT);
    for (const Mix &bus : mix)
        list.append(field(bus));
    return list;
}

void registerListTypes()
{
    // The initializer of a static local runs once per process, so building a second MixZR4K does
    // not register the types again. The bool exists only to give that initializer something to
    // set.
    static const bool registered = [] {
        qRegisterMetaType<QList<QString>>();
        qRegisterMetaType<QList<bool>>();
        qRegisterMetaType<QList<double>>();
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

// The number after each keyword is the count of sends of that source. The 0 for USB leaves that
// send list empty, so sendLevel[UsbSource] must not be indexed. The source order here has to agree
// with the SendSource values 0, 1 and 2. usbOutChannel gets no sends from any source; this class
// uses it to hold a meter level.
MixZR4K::MixZR4K(QObject *parent)
    : QObject(parent)
    , mix { Mix(kAnlgin, SENDS_PER_SOURCE, kUsbin, 0, kDantein, SENDS_PER_SOURCE),
        Mix(kAnlgin, SENDS_PER_SOURCE, kUsbin, 0, kDantein, SENDS_PER_SOURCE),
        Mix(kAnlgin, SENDS_PER_SOURCE, kUsbin, 0, kDantein, SENDS_PER_SOURCE),
        Mix(kAnlgin, SENDS_PER_SOURCE, kUsbin, 0, kDantein, SENDS_PER_SOURCE) }
    , usbOutChannel(kAnlgin, 0, kUsbin, 0, kDantein, 0)
{
    // Registered before the object can emit anything, so the list types are known to the meta-type
    // system by the time a queued connection or a QVariant has to carry one.
    registerListTypes();
}

MixZR4K::~MixZR4K() = default;

// ---------------------------------------------------------------- read list

void MixZR4K::initialize()
{
    // A new login: nothing of an earlier connection is still on its way.
    inFlight.clear();
    // The in-flight record is already empty at this point, so a call without a connection still
    // forgets the earlier changes; it just requests nothing.
    if (!mixerProtocol)
        return;
    // All buses go out in a single get command. Each item starts with a blank that parts it from
    // the one before: keys A and B of bus index 0 become " MIX/1/A MIX/1/B".
    QString items;
    for (int m = 0; m < MIX_COUNT; ++m) {
        const QString prefix = QLatin1Char(' ') + Mix::PARAM + QLatin1Char('/')
            + QString::number(m + 1) + QLatin1Char('/');
        for (const QString &key : mix[m].getInitializeStrings())
            items += prefix + key;
    }
    mixerProtocol->setGetCommand(items);
}

// ------------------------------------------------------------------- meters

void MixZR4K::resetBusMeter(int i)
{
    // No range check here: the callers either loop up to MIX_COUNT or have tested the index
    // already.
    mix[i].meterData = kBusMeterFloor;
}

// The levels drop to the floor for both values of enable, so no old level stays on display after
// switching off or before the first new report. The mixMeter flag is not touched; it follows when
// the unit reports the switch.
void MixZR4K::setMeterEnable(bool enable)
{
    for (int i = 0; i < MIX_COUNT; ++i)
        resetBusMeter(i);
    emit mixMeterDataChanged();

    const QString &word
        = CommandValue::word(enable, UsbOut::PARAM_METER_ON, UsbOut::PARAM_METER_OFF);
    // One command carries the switch for all four buses, numbered 1 to 4 as the unit counts them.
    QString items;
    for (int m = 1; m <= MIX_COUNT; ++m)
        items += QLatin1Char(' ') + Mix::PARAM + QLatin1Char('/') + QString::number(m)
            + QLatin1Char('/') + UsbOut::PARAM_METER + QLatin1Char(':') + word;
    queueSet(items);
}

void MixZR4K::setMeterEnable(bool enable, uint i)
{
    // A negative index from a caller arrives as a huge unsigned number, -1 as 4294967295, so this
    // one comparison catches both ends. It has to come before resetBusMeter, which indexes the
    // array unchecked.
    if (i >= uint(MIX_COUNT)) {
        qCDebug(lcChannels) << "setMeterEnable: bus index" << i << "out of range";
        return;
    }
    resetBusMeter(int(i));
    emit mixMeterDataChanged();

    const QString &word
        = CommandValue::word(enable, UsbOut::PARAM_METER_ON, UsbOut::PARAM_METER_OFF);
    queueSet(QLatin1Char(' ') + Mix::PARAM + QLatin1Char('/') + QString::number(i + 1)
        + QLatin1Char('/') + UsbOut::PARAM_METER + QLatin1Char(':') + word);
}

// Local reset only: the displayed levels fall to the floor and nothing is sent, so a unit that is
// still reporting levels will overwrite them.
void MixZR4K::forceResetMeter()
{
    for (int i = 0; i < MIX_COUNT; ++i)
        resetBusMeter(i);
    emit mixMeterDataChanged();
}

void MixZR4K::receivedMeterMix(const QString &text)
{
    const ChannelItem item(text);
    // The unit counts buses from 1, so 1 to 4 map to indexes 0 to 3. Other numbers are dropped
    // without a log line.
    const uint n = item.unsignedNumber();
    if (n < 1 || n > uint(MIX_COUNT))
        return;
    // Only the level is stored; no signal is emitted for it here, unlike in the reset methods.
    if (ChannelItem::startsWith(item.key(), UsbOut::PARAM_METER))
        mix[n - 1].meterData = MeterLevel::fromText(item.valueRef(), kBusMeterFloor);
    else
        qCDebug(lcChannels).noquote() << "receivedMeterMix"
                                      << "未実装" << RWLog::maskSecrets(text);
}

void MixZR4K::receivedMeterUsbOut(const QString &text)
{
    const ChannelItem item(text);
    // There is a single USB output channel, so 1 is the only number that has a place to be stored.
    if (item.unsignedNumber() != 1)
        return;
    if (ChannelItem::startsWith(item.key(), UsbOut::PARAM_METER))
        usbOutChannel.meterData = MeterLevel::fromText(item.valueRef(), kBusMeterFloor);
    else
        qCDebug(lcChannels).noquote() << "receivedMeterUsbOut"
                                      << "未実装" << RWLog::maskSecrets(text);
}

// ------------------------------------------------------------------ replies

void MixZR4K::receivedDataMix(const QString &text)
{
    const ChannelItem item(text);
    const uint n = item.unsignedNumber();
    // For n = 0 this wraps to 4294967295. That is harmless for unsigned arithmetic, but i may
    // serve as an index only after the range check that follows.
    const uint i = n - 1;
    if (n < 1 || n > uint(MIX_COUNT)) {
        qCDebug(lcChannels).noquote().nospace() << "n = " << i << " ≧ MIX_COUNT です。";
        return;
    }
    Mix &bus = mix[i];
    const QStringRef key = item.key();

    // Keys are matched by how they begin, so the order of the branches counts: a new keyword that
    // begins with an existing one must be tested ahead of it.
    if (ChannelItem::startsWith(key, Mix::PARAM_NAME)) {
        if (ChannelItem::update(bus.name, ChannelItem::nameOf(item.value())))
            emit mixNameChanged();
    } else if (ChannelItem::startsWith(key, UsbOut::PARAM_MUTE)) {
        if (ChannelItem::update(bus.mute, ChannelItem::flag(key, UsbOut::PARAM_MUTE_ON)))
            emit mixMuteChanged();
    } else if (ChannelItem::startsWith(key, UsbOut::PARAM_FADER)) {
        if (ChannelItem::update(bus.fader, item.value()))
            emit mixFaderChanged(i);
    } else if (ChannelItem::startsWith(key, UsbOut::PARAM_METER)) {
        if (ChannelItem::update(bus.meter, ChannelItem::flag(key, UsbOut::PARAM_METER_ON)))
            emit mixMeterChanged();
    } else if (ChannelItem::startsWith(key, Ducking::PARAM)) {
        // The block parsers get what follows the block keyword, so their own comparisons start at
        // the inner key.
        receivedDataMixDucking(i, item.restRef());
    } else if (ChannelItem::startsWith(key, Anc::PARAM)) {
        receivedDataMixAnc(i, item.restRef());
    } else if (ChannelItem::startsWith(key, kAnlgin)) {
        receivedSend(i, AnalogSource, text);
    } else if (ChannelItem::startsWith(key, kDantein)) {
        receivedSend(i, DanteSource, text);
    } else {
        qCDebug(lcChannels).noquote() << "receivedDataMix"
                                      << "未実装" << RWLog::maskSecrets(text);
    }
}

// text is the whole bus item, m/source/k/key:value.
void MixZR4K::receivedSend(uint index, SendSource source, const QString &text)
{
    // Split a second time so that the send number stands in front. For 2/DANTEIN/3/key:value,
    // index is 1, sendText is 3/key:value and k is 3, which leads to mix[1].sendLevel[2][2].
    const QString sendText = ChannelItem(text).rest(); // k/key:value
    const ChannelItem send(sendText);
    const int k = send.number();
    // Keeps k - 1 inside the send lists and inside the four signal tables below.
    if (k < 1 || k > SENDS_PER_SOURCE)
        return;
    SendLevel &level = mix[index].sendLevel[source][k - 1];
    const QStringRef sendKey = send.key();
    const QStringRef value = ChannelItem::valueViewOf(text);

    using UintSignal = void (MixZR4K::*)(uint);
    using IntSignal = void (MixZR4K::*)(int);
    using PlainSignal = void (MixZR4K::*)();
    // Each send has a signal of its own, so the signal is picked from a table by k - 1. The analog
    // fader signals carry a uint and the Dante ones an int, which is why they need separate
    // pointer types. The tables list four entries by hand and must stay in step with
    // SENDS_PER_SOURCE.
    static const UintSignal analogFader[SENDS_PER_SOURCE]
        = { &MixZR4K::mixAnlgin1FaderChanged, &MixZR4K::mixAnlgin2FaderChanged,
              &MixZR4K::mixAnlgin3FaderChanged, &MixZR4K::mixAnlgin4FaderChanged };
    static const IntSignal danteFader[SENDS_PER_SOURCE]
        = { &MixZR4K::mixDantein1FaderChanged, &MixZR4K::mixDantein2FaderChanged,
              &MixZR4K::mixDantein3FaderChanged, &MixZR4K::mixDantein4FaderChanged };
    static const PlainSignal analogMute[SENDS_PER_SOURCE]
        = { &MixZR4K::mixAnlgin1MuteChanged, &MixZR4K::mixAnlgin2MuteChanged,
              &MixZR4K::mixAnlgin3MuteChanged, &MixZR4K::mixAnlgin4MuteChanged };
    static const PlainSignal danteMute[SENDS_PER_SOURCE]
        = { &MixZR4K::mixDantein1MuteChanged, &MixZR4K::mixDantein2MuteChanged,
              &MixZR4K::mixDantein3MuteChanged, &MixZR4K::mixDantein4MuteChanged };

    if (ChannelItem::startsWith(sendKey, SendLevel::PARAM_FADER)) {
        // A unit reports "ERR1" for a send it cannot show; keep the last level.
        if (value == QLatin1String("ERR1"))
            return;
        // An update that reports no change ends here, so a repeated report does not wake the
        // screens.
        if (!ChannelItem::update(level.fader, value))
            return;
        if (source == AnalogSource)
            emit(this->*analogFader[k - 1])(index);
        else
            emit(this->*danteFader[k - 1])(int(index));
    } else if (ChannelItem::startsWith(sendKey, SendLevel::PARAM_MUTE)) {
        if (!ChannelItem::update(level.mute, ChannelItem::flag(sendKey, SendLevel::PARAM_MUTE_ON)))
            return;
        if (source == AnalogSource)
            emit(this->*analogMute[k - 1])();
        else
            emit(this->*danteMute[k - 1])();
    } else {
        qCDebug(lcChannels).noquote()
            << "receivedDataMix" << (source == AnalogSource ? "未実装ANLGIN" : "未実装DANTEIN")
            << RWLog::maskSecrets(text);
    }
}

void MixZR4K::receivedDataMixDucking(uint index, const QStringRef &text)
{
    // receivedDataMix passes a checked index, but this parser is public and can be called
    // directly, so it checks again before touching the array.
    if (index >= uint(MIX_COUNT))
        return;
    Ducking &d = mix[index].ducking;
    const QStringRef value = ChannelItem::valueViewOf(text);

    if (ChannelItem::startsWith(text, Ducking::PARAM_ENABLE)) {
        if (ChannelItem::update(d.enable, ChannelItem::flag(text, Ducking::PARAM_ENABLE_ON)))
            emit mixDuckingEnableChanged();
    } else if (ChannelItem::startsWith(text, Ducking::PARAM_SRC)) {
        if (ChannelItem::update(d.src, value))
            emit mixDuckingSrcChanged();
    } else if (ChannelItem::startsWith(text, Ducking::PARAM_THRESHOLD)) {
        if (ChannelItem::update(d.threshold, value))
            emit mixDuckingThresholdChanged();
    } else if (ChannelItem::startsWith(text, Ducking::PARAM_ATTACK)) {
        // The unit's key for this value is PARAM_ATTACK while the field is called attenuate;
        // setMixDuckingAttenuate uses the same pairing.
        if (ChannelItem::update(d.attenuate, value))
            emit mixDuckingAttenuateChanged();
    } else if (ChannelItem::startsWith(text, Ducking::PARAM_RELEASE)) {
        if (ChannelItem::update(d.release, value))
            emit mixDuckingReleaseChanged();
    } else {
        qCDebug(lcChannels).noquote() << "receivedDataMixDucking"
                                      << "未実装" << index << RWLog::maskSecrets(text.toString());
    }
}

void MixZR4K::receivedDataMixAnc(uint index, const QStringRef &text)
{
    if (index >= uint(MIX_COUNT))
        return;
    Anc &a = mix[index].anc;
    const QStringRef value = ChannelItem::valueViewOf(text);

    if (ChannelItem::startsWith(text, Anc::PARAM_ENABLE)) {
        if (ChannelItem::update(a.enable, ChannelItem::flag(text, Anc::PARAM_ENABLE_ON)))
            emit mixAncEnableChanged();
    } else if (ChannelItem::startsWith(text, Anc::PARAM_SRC)) {
        if (ChannelItem::update(a.src, value))
            emit mixAncSrcChanged();
    } else if (ChannelItem::startsWith(text, Anc::PARAM_THRESHOLD)) {
        if (ChannelItem::update(a.threshold, value))
            emit mixAncThresholdChanged();
    } else if (ChannelItem::startsWith(text, Anc::PARAM_GAP)) {
        // Gap values sit one level deeper than the other ANC values. For GAP/x:5 the fields split
        // at the slash are "GAP" and "x:5", and field 1 is the part compared below; the value
        // itself was already taken from the whole text.
        const QString sub = text.toString().section(QLatin1Char('/'), 1, 1);
        if (ChannelItem::startsWith(sub, Anc::PARAM_GAP_TIME)) {
            if (ChannelItem::update(a.gapTime, value))
                emit mixAncGapTimeChanged();
        } else if (ChannelItem::startsWith(sub, Anc::PARAM_GAP_THRESHOLD)) {
            if (ChannelItem::update(a.gapThreshold, value))
                emit mixAncGapThresholdChanged();
        } else {
            qCDebug(lcChannels).noquote()
                << "receivedDataMixAnc"
                << "未実装GAP" << index << RWLog::maskSecrets(text.toString());
        }
    } else if (ChannelItem::startsWith(text, Anc::PARAM_MAXGAIN)) {
        if (ChannelItem::update(a.gainMax, value))
            emit mixAncGainMaxChanged();
    } else if (ChannelItem::startsWith(text, Anc::PARAM_MINGAIN)) {
        if (ChannelItem::update(a.gainMin, value))
            emit mixAncGainMinChanged();
    } else if (ChannelItem::startsWith(text, Anc::PARAM_RATIO)) {
        if (ChannelItem::update(a.ratio, value))
            emit mixAncRatioChanged();
    } else if (ChannelItem::startsWith(text, Anc::PARAM_TIME)) {
        if (ChannelItem::update(a.time, value))
            emit mixAncTimeChanged();
    } else {
        qCDebug(lcChannels).noquote() << "receivedDataMixAnc"
                                      << "未実装" << index << RWLog::maskSecrets(text.toString());
    }
}

// --------------------------------------------------------------- properties

QList<QString> MixZR4K::mixName() const
{
    // This getter and the ones after it read the stored state afresh on each call, so they show
    // what the unit last reported and not what a setter has just queued.
    return perBus<QString>(mix, [](const Mix &b) { return b.name; });
}
QList<bool> MixZR4K::mixMute() const
{
    return perBus<bool>(mix, [](const Mix &b) { return b.mute; });
}
QList<QString> MixZR4K::mixFader() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.fader; });
}
QList<bool> MixZR4K::mixMeter() const
{
    return perBus<bool>(mix, [](const Mix &b) { return b.meter; });
}
QList<double> MixZR4K::mixMeterData() const
{
    return perBus<double>(mix, [](const Mix &b) { return b.meterData; });
}
QList<bool> MixZR4K::mixDuckingEnable() const
{
    return perBus<bool>(mix, [](const Mix &b) { return b.ducking.enable; });
}
QList<QString> MixZR4K::mixDuckingSrc() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.ducking.src; });
}
QList<QString> MixZR4K::mixDuckingThreshold() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.ducking.threshold; });
}
QList<QString> MixZR4K::mixDuckingAttenuate() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.ducking.attenuate; });
}
QList<QString> MixZR4K::mixDuckingRelease() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.ducking.release; });
}
QList<bool> MixZR4K::mixAncEnable() const
{
    return perBus<bool>(mix, [](const Mix &b) { return b.anc.enable; });
}
QList<QString> MixZR4K::mixAncSrc() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.anc.src; });
}
QList<QString> MixZR4K::mixAncThreshold() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.anc.threshold; });
}
QList<QString> MixZR4K::mixAncGapTime() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.anc.gapTime; });
}
QList<QString> MixZR4K::mixAncGapThreshold() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.anc.gapThreshold; });
}
QList<QString> MixZR4K::mixAncGainMax() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.anc.gainMax; });
}
QList<QString> MixZR4K::mixAncGainMin() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.anc.gainMin; });
}
QList<QString> MixZR4K::mixAncRatio() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.anc.ratio; });
}
QList<QString> MixZR4K::mixAncTime() const
{
    return perBus<QString>(mix, [](const Mix &b) { return b.anc.time; });
}

// k is zero-based here, one less than the number in the property name, whereas setSendFader counts
// from 1. source must be AnalogSource or DanteSource, because the USB list has no entries to read.
QList<QString> MixZR4K::sendFaders(SendSource source, int k) const
{
    return perBus<QString>(mix, [=](const Mix &b) { return b.sendLevel[source][k].fader; });
}

QList<bool> MixZR4K::sendMutes(SendSource source, int k) const
{
    return perBus<bool>(mix, [=](const Mix &b) { return b.sendLevel[source][k].mute; });
}

// No bus holds analog sends 5-8 or USB sends: these lists show what a send
// that was never reported shows.
QList<QString> MixZR4K::absentSendFaders() const
{
    // One entry for each bus, written out by hand, so a different MIX_COUNT needs a change here
    // and in absentSendMutes.
    return QList<QString>() << QStringLiteral("0.0") << QStringLiteral("0.0")
                            << QStringLiteral("0.0") << QStringLiteral("0.0");
}

QList<bool> MixZR4K::absentSendMutes() const
{
    return QList<bool>() << false << false << false << false;
}

// ------------------------------------------------------------------ setters

bool MixZR4K::busIndexOk(qint64 n, const char *setter) const
{
    // The 64-bit parameter takes int and uint callers alike without changing the value: an int of
    // -1 stays negative and a uint of 4294967295 stays too large, and both are refused.
    if (n >= 0 && n < MIX_COUNT)
        return true;
    qCDebug(lcChannels) << setter << ": bus index" << n << "out of range";
    return false;
}

bool MixZR4K::queueSet(const QString &items) const
{
    if (!mixerProtocol)
        return false;
    // From here on the text belongs to the connection's queue; a true result says nothing about
    // whether the unit accepts the command.
    mixerProtocol->setSetCommand(items);
    return true;
}

// Turns a zero-based bus index into the one-based path: n = 0 with key K gives MIX/1/K. The same
// text names the change in inFlight, so a key must be spelled the same way each time for its
// changes to be matched up.
static QString busPath(qint64 n, const QString &key)
{
    return Mix::PARAM + QLatin1Char('/') + QString::number(n + 1) + QLatin1Char('/') + key;
}

bool MixZR4K::queueSetItem(qint64 n, const QString &key, const QString &value, const char *setter)
{
    if (!busIndexOk(n, setter))
        return false;
    // Items within a command are parted by blanks, so a blank inside a value would break it into
    // two items. Texts that need quotes have to take the route of setMixName.
    if (!CommandValue::isBare(value)) {
        qCDebug(lcChannels) << setter << ": value refused (blank, quote or control character)";
        return false;
    }
    return queueSet(busPath(n, key) + QLatin1Char(':') + value);
}

void MixZR4K::queueUnlessHeld(
    qint64 n, const QString &key, const QString &value, const QString &reported, const char *setter)
{
    // queueSetItem is wrapped in a lambda so that offer can decide whether to run it and can see
    // from the result whether the text was taken. The lambda captures by reference, so it is valid
    // only while this call lasts.
    inFlight.offer(
        busPath(n, key), value, reported, [&] { return queueSetItem(n, key, value, setter); });
}

// Switches are queued on every call with a valid index, even when the stored flag already has the
// wanted state.
void MixZR4K::queueSetSwitch(qint64 n, const QString &key, bool b, const QString &setWord,
    const QString &clearWord, const char *setter)
{
    queueSetItem(n, key, CommandValue::word(b, setWord, clearWord), setter);
}

// Calls can be nested for deeper keys: blockKey(A, blockKey(B, C)) gives A/B/C.
static QString blockKey(const QString &block, const QString &key)
{
    return block + QLatin1Char('/') + key;
}

void MixZR4K::setMixName(int n, QString s)
{
    if (!busIndexOk(n, "setMixName"))
        return;
    // Tested here and not left to queueSet, because the codec is read from the connection to build
    // the name.
    if (!mixerProtocol)
        return;
    // The name is quoted, and queueSetItem refuses quotes, so this setter puts its command
    // together itself.
    const QString name = CommandValue::quotedName(s, mixerProtocol->codec, CommandValue::NameBytes);
    mixerProtocol->setSetCommand(Mix::PARAM + QLatin1Char('/') + QString::number(n + 1)
        + QLatin1Char('/') + Mix::PARAM_NAME + QLatin1Char(':') + name);
}

void MixZR4K::setMixMute(int n, bool b)
{
    queueSetSwitch(
        n, UsbOut::PARAM_MUTE, b, UsbOut::PARAM_MUTE_ON, UsbOut::PARAM_MUTE_OFF, "setMixMute");
}

void MixZR4K::setMixFader(uint n, QString s)
{
    // Must come before mix[n].fader is read for the call below; the check inside queueSetItem
    // would be too late for that. The other setters that use queueUnlessHeld check first for the
    // same reason.
    if (!busIndexOk(n, "setMixFader"))
        return;
    if (s.isEmpty() || CommandValue::containsNaN(s))
        return;
    queueUnlessHeld(n, UsbOut::PARAM_FADER, s, mix[n].fader, "setMixFader");
}

// Changes only the unit's switch. Unlike setMeterEnable it leaves the displayed level where it
// was.
void MixZR4K::setMixMeter(int number, bool b)
{
    queueSetSwitch(number, UsbOut::PARAM_METER, b, UsbOut::PARAM_METER_ON, UsbOut::PARAM_METER_OFF,
        "setMixMeter");
}

void MixZR4K::setMixDuckingEnable(int n, bool b)
{
    queueSetSwitch(n, blockKey(Ducking::PARAM, Ducking::PARAM_ENABLE), b, Ducking::PARAM_ENABLE_ON,
        Ducking::PARAM_ENABLE_OFF, "setMixDuckingEnable");
}

void MixZR4K::setMixDuckingSrc(int n, QString s)
{
    queueSetItem(n, blockKey(Ducking::PARAM, Ducking::PARAM_SRC), s, "setMixDuckingSrc");
}

void MixZR4K::setMixDuckingThreshold(int n, QString s)
{
    queueSetItem(
        n, blockKey(Ducking::PARAM, Ducking::PARAM_THRESHOLD), s, "setMixDuckingThreshold");
}

void MixZR4K::setMixDuckingAttenuate(int n, QString s)
{
    queueSetItem(n, blockKey(Ducking::PARAM, Ducking::PARAM_ATTACK), s, "setMixDuckingAttenuate");
}

void MixZR4K::setMixDuckingRelease(int n, QString s)
{
    queueSetItem(n, blockKey(Ducking::PARAM, Ducking::PARAM_RELEASE), s, "setMixDuckingRelease");
}

void MixZR4K::setMixAncEnable(int n, bool b)
{
    queueSetSwitch(n, blockKey(Anc::PARAM, Anc::PARAM_ENABLE), b, Anc::PARAM_ENABLE_ON,
        Anc::PARAM_ENABLE_OFF, "setMixAncEnable");
}

void MixZR4K::setMixAncSrc(int n, QString s)
{
    queueSetItem(n, blockKey(Anc::PARAM, Anc::PARAM_SRC), s, "setMixAncSrc");
}

void MixZR4K::setMixAncThreshold(uint n, QString s)
{
    if (!busIndexOk(n, "setMixAncThreshold"))
        return;
    queueUnlessHeld(n, blockKey(Anc::PARAM, Anc::PARAM_THRESHOLD), s, mix[n].anc.threshold,
        "setMixAncThreshold");
}

void MixZR4K::setMixAncGapTime(uint n, QString s)
{
    if (!busIndexOk(n, "setMixAncGapTime"))
        return;
    // The inner blockKey joins the gap keyword to its own key, giving the three-part path that
    // receivedDataMixAnc takes apart again.
    queueUnlessHeld(n, blockKey(Anc::PARAM, blockKey(Anc::PARAM_GAP, Anc::PARAM_GAP_TIME)), s,
        mix[n].anc.gapTime, "setMixAncGapTime");
}

void MixZR4K::setMixAncGapThreshold(uint n, QString s)
{
    if (!busIndexOk(n, "setMixAncGapThreshold"))
        return;
    queueUnlessHeld(n, blockKey(Anc::PARAM, blockKey(Anc::PARAM_GAP, Anc::PARAM_GAP_THRESHOLD)), s,
        mix[n].anc.gapThreshold, "setMixAncGapThreshold");
}

// Goes straight to queueSetItem, so a repeated value is sent again; the threshold, gap and time
// setters of this block go through queueUnlessHeld instead.
void MixZR4K::setMixAncGainMax(int n, QString s)
{
    queueSetItem(n, blockKey(Anc::PARAM, Anc::PARAM_MAXGAIN), s, "setMixAncGainMax");
}

void MixZR4K::setMixAncGainMin(int n, QString s)
{
    queueSetItem(n, blockKey(Anc::PARAM, Anc::PARAM_MINGAIN), s, "setMixAncGainMin");
}

void MixZR4K::setMixAncRatio(int n, QString s)
{
    queueSetItem(n, blockKey(Anc::PARAM, Anc::PARAM_RATIO), s, "setMixAncRatio");
}

void MixZR4K::setMixAncTime(uint n, QString s)
{
    if (!busIndexOk(n, "setMixAncTime"))
        return;
    queueUnlessHeld(n, blockKey(Anc::PARAM, Anc::PARAM_TIME), s, mix[n].anc.time, "setMixAncTime");
}

// Send k (one-based) of a source into bus n. Skip rules: every send fader
// skips an empty text; analog send faders skip NaN texts; the sends a bus
// really holds (analog and Dante 1-4) skip a text equal to the stored one
// while no other change of that send is on its way.
void MixZR4K::setSendFader(qint64 n, SendSource source, int k, const QString &s)
{
    // One label for all the send faders, so a log line shows the bus index but not which send was
    // meant.
    const char *setter = "setMixSendFader";
    if (!busIndexOk(n, setter))
        return;
    if (s.isEmpty())
        return;
    if (source == AnalogSource && CommandValue::containsNaN(s))
        return;
    const QString &word = source == AnalogSource ? kAnlgin
        : source == UsbSource                    ? kUsbin
                                                 : kDantein;
    const QString key
        = word + QLatin1Char('/') + QString::number(k) + QLatin1Char('/') + SendLevel::PARAM_FADER;
    // Only these sends have a stored level to compare with. Dante send 3 reads sendLevel[2][2],
    // while analog send 6 or a USB send would point past its list and is therefore queued without
    // a comparison.
    const bool onBus = source != UsbSource && k <= SENDS_PER_SOURCE;
    if (onBus)
        queueUnlessHeld(n, key, s, mix[n].sendLevel[source][k - 1].fader, setter);
    else
        queueSetItem(n, key, s, setter);
}

// Any source other than analog is spelled DANTEIN, so UsbSource must not be passed; the public
// mute setters use only the analog and Dante values.
void MixZR4K::setSendMute(qint64 n, SendSource source, int k, bool b)
{
    const QString &word = source == AnalogSource ? kAnlgin : kDantein;
    queueSetItem(n,
        word + QLatin1Char('/') + QString::number(k) + QLatin1Char('/') + SendLevel::PARAM_MUTE,
        CommandValue::word(b, SendLevel::PARAM_MUTE_ON, SendLevel::PARAM_MUTE_OFF),
        "setMixSendMute");
}

void MixZR4K::setMuteGroup()
{
    if (mixMuteGroupBuffer.isEmpty())
        return;
    // The buffer is emptied whatever queueSet returns, so mutes collected without a connection are
    // dropped and not sent later.
    queueSet(mixMuteGroupBuffer);
    mixMuteGroupBuffer.clear();
}

// A collecting setter names the bus (mix) and the source channel (n), both
// zero-based. The analog and USB source channels are bounded by the sends the
// published interface can address (analog 1-8, USB 1-2).
void MixZR4K::collectMuteGroup(
    const QString &top, int mix, const QString &source, int n, bool b, const char *setter)
{
    // The parameter mix hides the member array of the same name in this method. The bound of four
    // applies to both targets, the mix buses and the USB output.
    if (!busIndexOk(mix, setter))
        return;
    const int sends = source == kUsbin ? 2 : 8;
    if (n < 0 || n >= sends) {
        qCDebug(lcChannels) << setter << ": source index" << n << "out of range";
        return;
    }
    // Appends one item with its leading blank, in call order and without removing duplicates. With
    // top MIX, mix 1, source ANLGIN and n 2 the path is MIX/2/ANLGIN/3/ followed by the mute key
    // and word.
    mixMuteGroupBuffer += QLatin1Char(' ') + top + QLatin1Char('/') + QString::number(mix + 1)
        + QLatin1Char('/') + source + QLatin1Char('/') + QString::number(n + 1) + QLatin1Char('/')
        + SendLevel::PARAM_MUTE + QLatin1Char(':')
        + CommandValue::word(b, SendLevel::PARAM_MUTE_ON, SendLevel::PARAM_MUTE_OFF);
}

void MixZR4K::setMixAnlginMuteGroup(int mix, int n, bool b)
{
    collectMuteGroup(Mix::PARAM, mix, kAnlgin, n, b, "setMixAnlginMuteGroup");
}

void MixZR4K::setMixUsbinMuteGroup(int mix, int n, bool b)
{
    collectMuteGroup(Mix::PARAM, mix, kUsbin, n, b, "setMixUsbinMuteGroup");
}

// Adds to the same buffer as the mix setters, under the USB output's own prefix, so one
// setMuteGroup call can send mutes for both targets together.
void MixZR4K::setUsbOutAnlginMuteGroup(int mix, int n, bool b)
{
    collectMuteGroup(UsbOut::PARAM, mix, kAnlgin, n, b, "setUsbOutAnlginMuteGroup");
}

void MixZR4K::setUsbOutUsbinMuteGroup(int mix, int n, bool b)
{
    collectMuteGroup(UsbOut::PARAM, mix, kUsbin, n, b, "setUsbOutUsbinMuteGroup");
}
