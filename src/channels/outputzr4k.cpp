/*
 * Keeps the state of the analog, Dante and AES outputs in step with a unit that speaks a text
 * protocol. Each received method takes one item, finds the output by its number, matches the key
 * and stores the value; replies also signal a change. The getters gather one field of all outputs
 * into a list. Per-output setters send commands without touching the records, which follow when
 * replies arrive. Without mixerProtocol commands are dropped, so it must be attached before
 * initialize queues the first reads. Items count outputs from 1, setters and arrays from 0.
 */
#include "channels/outputzr4k.h"

#include "channels/channelitem.h"
#include "channels/commandvalue.h"
#include "channels/limiter.h"
#include "channels/meterlevel.h"
#include "channels/output.h"
#include "channels/outputeq.h"
#include "channels/testtone.h"
#include "core/logging.h"
#include "core/rwlog.h"
#include "protocol/mixerprotocol.h"

#include <QMetaType>

#include <cmath>

namespace {

// Level in dB that resetMeters stores for an analog output and that the meter parser is given as
// its floor; the AES outputs have their own, lower one.
constexpr double kAnalogMeterFloor = -99.9;
constexpr double kAesMeterFloor = -120.0;
// The limiter acts while its meter value stays below this amplitude.
constexpr qint32 kLimiterIndicatorBelow = 0x7FFD0001;

// Collects one field of every record into a list, in array order, so element 0 belongs to output
// 1. N is deduced from the array itself, so the list length follows the record count; T has to be
// named by the caller.
template<typename T, typename R, int N, typename F>
QList<T> listOf(const R (&records)[N], F field)
{
    QList<T> list;
    list.reserve(N);
    for (const R &r : records)
        list.append(field(r));
    return list;
}

// Makes the list types known to Qt's meta-type system, which queued signal arguments and variants
// rely on.
void registerListTypes()
{
    // The initialiser of a function-level static runs once, so further model objects do not repeat
    // the registration.
    static const bool registered = [] {
        qRegisterMetaType<QList<QString>>();
        qRegisterMetaType<QList<bool>>();
        qRegisterMetaType<QList<int>>();
        qRegisterMetaType<QList<double>>();
        return true;
    }();
    Q_UNUSED(registered)
}

// Builds a full item name with the number as the unit counts it: ANLGOUT, 3 and MUTE give
// ANLGOUT/3/MUTE. Callers holding an array index must add 1 first.
QString path(const QString &top, int number, const QString &key)
{
    return top + QLatin1Char('/') + QString::number(number) + QLatin1Char('/') + key;
}

// Joins a block and a key without a channel: EQ and LO/GAIN give EQ/LO/GAIN, ready to be the key
// argument of path.
QString sub(const QString &block, const QString &key)
{
    return block + QLatin1Char('/') + key;
}

using Signal = void (OutputZR4K::*)();

// Signal to emit for each band, so that one loop can serve all eight. Entry b stands for band b +
// 1 and must stay in step with the key table of the same quantity, or a change would be announced
// for the wrong band.
const Signal kBandGainChanged[OutputZR4K::EQ_BANDS] = {
    &OutputZR4K::anlgoutEq1GainChanged,
    &OutputZR4K::anlgoutEq2GainChanged,
    &OutputZR4K::anlgoutEq3GainChanged,
    &OutputZR4K::anlgoutEq4GainChanged,
    &OutputZR4K::anlgoutEq5GainChanged,
    &OutputZR4K::anlgoutEq6GainChanged,
    &OutputZR4K::anlgoutEq7GainChanged,
    &OutputZR4K::anlgoutEq8GainChanged,
};
const Signal kBandFreqChanged[OutputZR4K::EQ_BANDS] = {
    &OutputZR4K::anlgoutEq1FreqChanged,
    &OutputZR4K::anlgoutEq2FreqChanged,
    &OutputZR4K::anlgoutEq3FreqChanged,
    &OutputZR4K::anlgoutEq4FreqChanged,
    &OutputZR4K::anlgoutEq5FreqChanged,
    &OutputZR4K::anlgoutEq6FreqChanged,
    &OutputZR4K::anlgoutEq7FreqChanged,
    &OutputZR4K::anlgoutEq8FreqChanged,
};
const Signal kBandQChanged[OutputZR4K::EQ_BANDS] = {
    &OutputZR4K::anlgoutEq1QChanged,
    &OutputZR4K::anlgoutEq2QChanged,
    &OutputZR4K::anlgoutEq3QChanged,
    &OutputZR4K::anlgoutEq4QChanged,
    &OutputZR4K::anlgoutEq5QChanged,
    &OutputZR4K::anlgoutEq6QChanged,
    &OutputZR4K::anlgoutEq7QChanged,
    &OutputZR4K::anlgoutEq8QChanged,
};

// Holds addresses rather than copies: the key strings are built in another source file, perhaps
// later than this table, and a copy could be taken before they exist. An address is valid from the
// start.
const QString *const kBandGainKey[OutputZR4K::EQ_BANDS] = {
    &OutputEq::PARAM_GAIN1,
    &OutputEq::PARAM_GAIN2,
    &OutputEq::PARAM_GAIN3,
    &OutputEq::PARAM_GAIN4,
    &OutputEq::PARAM_GAIN5,
    &OutputEq::PARAM_GAIN6,
    &OutputEq::PARAM_GAIN7,
    &OutputEq::PARAM_GAIN8,
};
const QString *const kBandFreqKey[OutputZR4K::EQ_BANDS] = {
    &OutputEq::PARAM_FREQ1,
    &OutputEq::PARAM_FREQ2,
    &OutputEq::PARAM_FREQ3,
    &OutputEq::PARAM_FREQ4,
    &OutputEq::PARAM_FREQ5,
    &OutputEq::PARAM_FREQ6,
    &OutputEq::PARAM_FREQ7,
    &OutputEq::PARAM_FREQ8,
};
// As with gain and frequency, entry b is the key of band b + 1; replies are matched and commands
// are built from the same table.
const QString *const kBandQKey[OutputZR4K::EQ_BANDS] = {
    &OutputEq::PARAM_Q1,
    &OutputEq::PARAM_Q2,
    &OutputEq::PARAM_Q3,
    &OutputEq::PARAM_Q4,
    &OutputEq::PARAM_Q5,
    &OutputEq::PARAM_Q6,
    &OutputEq::PARAM_Q7,
    &OutputEq::PARAM_Q8,
};

} // namespace

// Constructing the model sends nothing; the first reads go out in initialize.
OutputZR4K::OutputZR4K(QObject *parent)
    : QObject(parent)
{
    registerListTypes();
}

OutputZR4K::~OutputZR4K() = default;

// --------------------------------------------------------------- read lists

void OutputZR4K::queueGet(const QString &items) const
{
    // Without a protocol object the request is dropped and not kept for later.
    if (mixerProtocol)
        mixerProtocol->setGetCommand(items);
}

// Queues one SET command, which may hold several items separated by spaces. The result tells
// whether it was handed to the protocol object, not whether the unit accepted it.
bool OutputZR4K::queueSet(const QString &items) const
{
    if (!mixerProtocol)
        return false;
    mixerProtocol->setSetCommand(items);
    return true;
}

// Asks the unit for the complete output state in two GET commands, Dante first, then analog and
// AES together. The answers come back one item at a time through the receivedData methods.
void OutputZR4K::initialize()
{
    // A new login: nothing of an earlier connection is still on its way.
    inFlight.clear();
    // This test comes after the clearing above, so values held from an earlier connection are
    // forgotten even when nothing can be sent.
    if (!mixerProtocol)
        return;

    // Each item is written with a leading space as separator, so the text begins with one as well.
    QString dante;
    for (int n = 1; n <= DANTE_OUTPUT_COUNT; ++n) {
        dante += QLatin1Char(' ') + path(OutputDante::PARAM, n, OutputDante::PARAM_NAME);
        dante += QLatin1Char(' ') + path(OutputDante::PARAM, n, OutputDante::PARAM_ROUTING);
    }
    queueGet(dante);

    QString outputs;
    for (int n = 1; n <= ANALOG_OUTPUT_COUNT; ++n) {
        const Output &output = anlgout[n - 1];
        // The record supplies keys relative to its channel, and path puts the output in front:
        // DELAY/TIME becomes ANLGOUT/2/DELAY/TIME for the second output.
        for (const QString &key : output.getInitializeStrings())
            outputs += QLatin1Char(' ') + path(OutputAnalog::PARAM, n, key);
    }
    for (int n = 1; n <= AES_OUTPUT_COUNT; ++n) {
        // The loop runs over addresses of the constants, so the key strings are not copied for
        // each output.
        for (const QString *key : { &OutputAes::PARAM_MUTE, &OutputAes::PARAM_FADER,
                 &OutputAes::PARAM_METER, &OutputAes::PARAM_NAME })
            outputs += QLatin1Char(' ') + path(OutputAes::PARAM, n, *key);
    }
    queueGet(outputs);
}

// ------------------------------------------------------------------- meters

void OutputZR4K::resetMeters()
{
    // All outputs are set before the signal goes out, so a listener that reads the list at once
    // sees every analog meter at its floor and no mixture of old and new levels. The signals are
    // emitted even if nothing changed.
    for (OutputAnalog &o : anlgout)
        o.meterData = kAnalogMeterFloor;
    emit anlgoutMeterDataChanged();
    for (OutputAnalog &o : anlgout)
        o.limiter.indicator = false;
    emit anlgoutLimiterIndicatorChanged();
    for (OutputAes &o : aesout)
        o.meterData = kAesMeterFloor;
    emit aesoutMeterDataChanged();
}

// Performs the same reset as the enable methods but sends no command, so the unit's meter switches
// stay as they are.
void OutputZR4K::forceResetMeter()
{
    resetMeters();
}

// Switches the level meter and the limiter indicator of every analog output with one command. For
// output 1 and true the items are ANLGOUT/1/METER and the indicator item of its limiter block,
// each with its own ON word.
void OutputZR4K::setMeterEnable(bool enable)
{
    // Levels from before the switch would otherwise stay on display. This clears the AES meters
    // too, because resetMeters covers both kinds of output.
    resetMeters();
    const QString &meterWord
        = CommandValue::word(enable, Output::PARAM_METER_ON, Output::PARAM_METER_OFF);
    const QString &limitWord
        = CommandValue::word(enable, Limiter::PARAM_INDICATOR_ON, Limiter::PARAM_INDICATOR_OFF);
    QString items;
    for (int n = 1; n <= ANALOG_OUTPUT_COUNT; ++n) {
        items += QLatin1Char(' ') + path(OutputAnalog::PARAM, n, Output::PARAM_METER)
            + QLatin1Char(':') + meterWord;
        items += QLatin1Char(' ')
            + path(OutputAnalog::PARAM, n, sub(Limiter::PARAM, Limiter::PARAM_INDICATOR))
            + QLatin1Char(':') + limitWord;
    }
    queueSet(items);
}

// Switches the limiter's own meter, which is a different item from the limiter indicator that
// setMeterEnable handles. It takes the ON and OFF words of the output meter.
void OutputZR4K::setLimitEnable(bool enable)
{
    resetMeters();
    const QString &word
        = CommandValue::word(enable, Output::PARAM_METER_ON, Output::PARAM_METER_OFF);
    QString items;
    for (int n = 1; n <= ANALOG_OUTPUT_COUNT; ++n)
        items += QLatin1Char(' ')
            + path(OutputAnalog::PARAM, n, sub(Limiter::PARAM, Limiter::PARAM_METER))
            + QLatin1Char(':') + word;
    queueSet(items);
}

// Sends the meter switch of all AES outputs in one command; the analog meters are reset along with
// the AES ones, but their switches are not sent.
void OutputZR4K::setAesMeterEnable(bool enable)
{
    resetMeters();
    const QString &word
        = CommandValue::word(enable, OutputAes::PARAM_METER_ON, OutputAes::PARAM_METER_OFF);
    QString items;
    for (int n = 1; n <= AES_OUTPUT_COUNT; ++n)
        items += QLatin1Char(' ') + path(OutputAes::PARAM, n, OutputAes::PARAM_METER)
            + QLatin1Char(':') + word;
    queueSet(items);
}

// Stores one meter report. No signal is emitted here, unlike in the reply handlers, so the new
// level is seen by whoever next reads the list.
void OutputZR4K::receivedMeterAnlgout(const QString &item)
{
    const ChannelItem meter(item);
    const int n = meter.number();
    // A number outside 1 to the output count is dropped without a log line; the check must come
    // before the array access below.
    if (n < 1 || n > ANALOG_OUTPUT_COUNT)
        return;
    OutputAnalog &o = anlgout[n - 1];
    const QStringRef key = meter.key();
    if (ChannelItem::startsWith(key, Output::PARAM_METER)) {
        o.meterData = MeterLevel::fromText(meter.valueRef(), kAnalogMeterFloor);
    } else if (ChannelItem::startsWith(key, Limiter::PARAM)) {
        // Other items of the limiter block are ignored here without a log entry.
        if (!ChannelItem::startsWith(meter.subKey(), Limiter::PARAM_INDICATOR))
            return;
        // The sign comes back separately from the amplitude, since the comparison below would take
        // a negative number for a low value and light the indicator. With a plain value,
        // 0x7FFD0000 lights it and 0x7FFD0001 does not.
        bool negative = false;
        const qint32 v = MeterLevel::amplitude(meter.valueRef(), &negative);
        // A value with a minus sign is no amplitude: treat it as the floor.
        o.limiter.indicator = !negative && v < kLimiterIndicatorBelow;
    } else {
        qCDebug(lcChannels).noquote() << "receivedMeterAnlgout"
                                      << "未実装" << RWLog::maskSecrets(item);
    }
}

void OutputZR4K::receivedMeterAesout(const QString &item)
{
    // Works like the analog meter handler but knows a single key, and it passes on the lower AES
    // floor.
    const ChannelItem meter(item);
    const int n = meter.number();
    if (n < 1 || n > AES_OUTPUT_COUNT)
        return;
    if (ChannelItem::startsWith(meter.key(), OutputAes::PARAM_METER))
        aesout[n - 1].meterData = MeterLevel::fromText(meter.valueRef(), kAesMeterFloor);
    else
        qCDebug(lcChannels).noquote() << "receivedMeterAesout"
                                      << "未実装" << RWLog::maskSecrets(item);
}

// ------------------------------------------------------------------ replies

void OutputZR4K::receivedDataAnlgout(const QString &item)
{
    // Splits the item once; the branches below work on views of its parts. The keys are matched by
    // how the text begins, and none of the output's own keywords begins with another, so their
    // order is free. A new keyword that extends an existing one would have to be tested before it.
    const ChannelItem reply(item);
    const int n = reply.number();
    if (n < 1 || n > ANALOG_OUTPUT_COUNT) {
        qCDebug(lcChannels).noquote().nospace()
            << "n = " << n - 1 << " ≧ ANALOG_OUTPUT_COUNT です。";
        return;
    }
    // From here on the index counts from 0, as the block handlers and the fader signal expect.
    const int i = n - 1;
    OutputAnalog &o = anlgout[i];
    const QStringRef key = reply.key();
    const QStringRef value = reply.valueRef();

    if (ChannelItem::startsWith(key, OutputAnalog::PARAM_NAME)) {
        // The pattern of all branches: update tells whether the stored value changed, and the
        // signal is emitted only then, so a repeated reply causes no work in the listeners.
        if (ChannelItem::update(o.name, ChannelItem::nameOf(value)))
            emit anlgoutNameChanged();
    } else if (ChannelItem::startsWith(key, OutputAnalog::PARAM_ROUTING)) {
        if (ChannelItem::update(o.routing, value))
            emit anlgoutRoutingChanged();
    } else if (ChannelItem::startsWith(key, OutputEq::PARAM)) {
        // The block handler gets what follows EQ/, for example 3/FREQ:300, and matches it against
        // keys that carry no block word.
        receivedDataAnlgoutEq(i, reply.restRef());
    } else if (ChannelItem::startsWith(key, OutputAnalog::PARAM_DELAY)) {
        const QStringRef subKey = reply.subKey();
        if (ChannelItem::startsWith(subKey, OutputAnalog::PARAM_DELAYENABLE)) {
            // Switches are stored as bool: flag looks for the ON word, and any other word leaves
            // the result false.
            if (ChannelItem::update(
                    o.delayEnable, ChannelItem::flag(subKey, OutputAnalog::PARAM_DELAYENABLE_ON)))
                emit anlgoutDelayEnableChanged();
        } else if (ChannelItem::startsWith(subKey, OutputAnalog::PARAM_DELAYTIME)) {
            if (ChannelItem::update(o.delayTime, value))
                emit anlgoutDelayTimeChanged();
        } else {
            qCDebug(lcChannels).noquote() << "receivedDataAnlgout"
                                          << "未実装delay" << RWLog::maskSecrets(item);
        }
    } else if (ChannelItem::startsWith(key, Output::PARAM_METER)) {
        if (ChannelItem::update(o.meter, ChannelItem::flag(key, Output::PARAM_METER_ON)))
            emit anlgoutMeterChanged();
    } else if (ChannelItem::startsWith(key, Output::PARAM_FADER)) {
        // The fader signal carries the index of the output, so a listener can update one fader;
        // the other analog signals announce a change in the whole list.
        if (ChannelItem::update(o.fader, value))
            emit anlgoutFaderChanged(i);
    } else if (ChannelItem::startsWith(key, Limiter::PARAM)) {
        receivedDataAnlgoutLimiter(i, reply.restRef());
    } else if (ChannelItem::startsWith(key, OutputAnalog::PARAM_PHASE)) {
        // Tested against the inverse word, so true means inverted polarity and NOR gives false.
        if (ChannelItem::update(o.phase, ChannelItem::flag(key, OutputAnalog::PARAM_PHASE_INVERSE)))
            emit anlgoutPhaseChanged();
    } else if (ChannelItem::startsWith(key, Output::PARAM_MUTE)) {
        if (ChannelItem::update(o.mute, ChannelItem::flag(key, Output::PARAM_MUTE_ON)))
            emit anlgoutMuteChanged();
    } else if (ChannelItem::startsWith(key, OutputAnalog::PARAM_TESTTONEENABLE)) {
        if (ChannelItem::update(
                o.testToneEnable, ChannelItem::flag(key, OutputAnalog::PARAM_TESTTONEENABLE_ON)))
            emit anlgoutTestToneEnableChanged();
    } else {
        qCDebug(lcChannels).noquote() << "receivedDataAnlgout"
                                      << "未実装" << RWLog::maskSecrets(item);
    }
}

// Translates the text of a Q value into the index kept in bandQ.
int OutputZR4K::qIndexOf(const QString &value)
{
    return ChannelItem::qIndex(value);
}

// Same translation for a view, so a reply's value needs no string of its own.
int OutputZR4K::qIndexOf(const QStringRef &value)
{
    return ChannelItem::qIndex(value);
}

// Handles one equaliser item of one output. Each branch returns as soon as its key matches, even
// if the value is unchanged; reaching the end therefore means the key is unknown, and only then is
// it logged.
void OutputZR4K::receivedDataAnlgoutEq(int index, const QStringRef &rest)
{
    if (index < 0 || index >= ANALOG_OUTPUT_COUNT)
        return;
    OutputEq &eq = anlgout[index].eq;
    // A view into the text of rest, so it is usable only while the caller's item exists.
    const QStringRef value = ChannelItem::valueViewOf(rest);

    if (ChannelItem::startsWith(rest, OutputEq::PARAM_ENABLE)) {
        if (ChannelItem::update(eq.enable, ChannelItem::flag(rest, OutputEq::PARAM_ENABLE_ON)))
            emit anlgoutEqEnableChanged();
        return;
    }
    if (ChannelItem::startsWith(rest, OutputEq::PARAM_LOWGAIN)) {
        if (ChannelItem::update(eq.lowGain, value))
            emit anlgoutEqLowGainChanged();
        return;
    }
    if (ChannelItem::startsWith(rest, OutputEq::PARAM_LOWFREQ)) {
        if (ChannelItem::update(eq.lowFreq, value))
            emit anlgoutEqLowFreqChanged();
        return;
    }
    if (ChannelItem::startsWith(rest, OutputEq::PARAM_LOWCUT)) {
        if (ChannelItem::update(eq.lowcut, ChannelItem::flag(rest, OutputEq::PARAM_LOWCUT_ON)))
            emit anlgoutEqLowcutChanged();
        return;
    }
    // Tries gain, frequency and Q of each band in turn. For 3/FREQ:300 the passes b = 0 and 1 find
    // nothing; at b = 2 the frequency key matches, bandFreq[2] becomes 300 and
    // anlgoutEq3FreqChanged is emitted.
    for (int b = 0; b < EQ_BANDS; ++b) {
        if (ChannelItem::startsWith(rest, *kBandGainKey[b])) {
            if (ChannelItem::update(eq.bandGain[b], value))
                emit(this->*kBandGainChanged[b])();
            // Stands outside the change test, so an unchanged value ends the search too and is not
            // logged as unknown.
            return;
        }
        if (ChannelItem::startsWith(rest, *kBandFreqKey[b])) {
            if (ChannelItem::update(eq.bandFreq[b], value))
                emit(this->*kBandFreqChanged[b])();
            return;
        }
        if (ChannelItem::startsWith(rest, *kBandQKey[b])) {
            // The comparison is made on the index, so two texts that stand for the same Q do not
            // count as a change.
            if (ChannelItem::update(eq.bandQ[b], qIndexOf(value)))
                emit(this->*kBandQChanged[b])();
            return;
        }
    }
    if (ChannelItem::startsWith(rest, OutputEq::PARAM_HIGHGAIN)) {
        if (ChannelItem::update(eq.highGain, value))
            emit anlgoutEqHighGainChanged();
        return;
    }
    if (ChannelItem::startsWith(rest, OutputEq::PARAM_HIGHFREQ)) {
        if (ChannelItem::update(eq.highFreq, value))
            emit anlgoutEqHighFreqChanged();
        return;
    }
    if (ChannelItem::startsWith(rest, OutputEq::PARAM_HIGHCUT)) {
        if (ChannelItem::update(eq.highcut, ChannelItem::flag(rest, OutputEq::PARAM_HIGHCUT_ON)))
            emit anlgoutEqHighcutChanged();
        return;
    }
    qCDebug(lcChannels).noquote() << "receivedDataAnlgoutEq"
                                  << "未実装" << index << RWLog::maskSecrets(rest.toString());
}

// Handles one limiter item of one output, with the index counted from 0 and rest beginning after
// the block word.
void OutputZR4K::receivedDataAnlgoutLimiter(int index, const QStringRef &rest)
{
    if (index < 0 || index >= ANALOG_OUTPUT_COUNT)
        return;
    Limiter &limiter = anlgout[index].limiter;
    const QStringRef value = ChannelItem::valueViewOf(rest);

    if (ChannelItem::startsWith(rest, Limiter::PARAM_ENABLE)) {
        if (ChannelItem::update(limiter.enable, ChannelItem::flag(rest, Limiter::PARAM_ENABLE_ON)))
            emit anlgoutLimiterEnableChanged();
    } else if (ChannelItem::startsWith(rest, Limiter::PARAM_THRESHOLD)) {
        // Only whole decibels are a threshold; anything else is dropped.
        bool whole = false;
        // The number itself is not used, only whether the whole text converts: -12 is accepted,
        // while -12.5 and an empty value leave the old threshold in place without a signal.
        value.trimmed().toInt(&whole, 10);
        if (whole && ChannelItem::update(limiter.threshold, value))
            emit anlgoutLimiterThresholdChanged();
    } else if (ChannelItem::startsWith(rest, Limiter::PARAM_ATTACK)) {
        if (ChannelItem::update(limiter.attack, value))
            emit anlgoutLimiterAttackChanged();
    } else if (ChannelItem::startsWith(rest, Limiter::PARAM_RELEASE)) {
        if (ChannelItem::update(limiter.release, value))
            emit anlgoutLimiterReleaseChanged();
    } else if (ChannelItem::startsWith(rest, Limiter::PARAM_INDICATOR)) {
        // The unit's echo of the indicator switch; the indicator itself comes
        // from meter reports only.
    } else {
        qCDebug(lcChannels).noquote() << "receivedDataAnlgoutLimiter"
                                      << "未実装" << index << RWLog::maskSecrets(rest.toString());
    }
}

void OutputZR4K::receivedDataDanteout(QString item)
{
    // A Dante reply carries either a name or a routing. Names pass through nameOf before the
    // comparison, as names are sent to the unit in quotes.
    const ChannelItem reply(item);
    const int n = reply.number();
    if (n < 1 || n > DANTE_OUTPUT_COUNT) {
        qCDebug(lcChannels).noquote().nospace()
            << "n = " << n - 1 << " ≧ DANTE_OUTPUT_COUNT です。";
        return;
    }
    OutputDante &o = danteout[n - 1];
    const QStringRef key = reply.key();
    if (ChannelItem::startsWith(key, OutputDante::PARAM_NAME)) {
        if (ChannelItem::update(o.name, ChannelItem::nameOf(reply.value())))
            emit danteoutNameChanged();
    } else if (ChannelItem::startsWith(key, OutputDante::PARAM_ROUTING)) {
        if (ChannelItem::update(o.routing, reply.value()))
            emit danteoutRoutingChanged();
    } else {
        qCDebug(lcChannels).noquote() << "receivedDataDanteout"
                                      << "未実装" << RWLog::maskSecrets(item);
    }
}

void OutputZR4K::receivedDataAesout(const QString &item)
{
    // Same scheme as the analog replies, with one level of keys and no blocks to hand on.
    const ChannelItem reply(item);
    const int n = reply.number();
    if (n < 1 || n > AES_OUTPUT_COUNT) {
        qCDebug(lcChannels).noquote().nospace() << "n = " << n - 1 << " ≧ AES_OUTPUT_COUNT です。";
        return;
    }
    OutputAes &o = aesout[n - 1];
    const QStringRef key = reply.key();
    if (ChannelItem::startsWith(key, OutputAes::PARAM_NAME)) {
        if (ChannelItem::update(o.name, ChannelItem::nameOf(reply.value())))
            emit aesoutNameChanged();
    } else if (ChannelItem::startsWith(key, OutputAes::PARAM_MUTE)) {
        if (ChannelItem::update(o.mute, ChannelItem::flag(key, OutputAes::PARAM_MUTE_ON)))
            emit aesoutMuteChanged();
    } else if (ChannelItem::startsWith(key, OutputAes::PARAM_METER)) {
        if (ChannelItem::update(o.meter, ChannelItem::flag(key, OutputAes::PARAM_METER_ON)))
            emit aesoutMeterChanged();
    } else if (ChannelItem::startsWith(key, OutputAes::PARAM_FADER)) {
        // As with the analog faders, the signal names the output by its index from 0.
        if (ChannelItem::update(o.fader, reply.value()))
            emit aesoutFaderChanged(n - 1);
    } else {
        qCDebug(lcChannels).noquote() << "receivedDataAesout"
                                      << " 未実装 " << RWLog::maskSecrets(item);
    }
}

// --------------------------------------------------------------- properties

QString OutputZR4K::testToneMode() const
{
    // Gives the stored mode; setTestToneMode queues commands and does not write this member.
    return m_testToneMode;
}

// Like all list getters, this builds a new list on each call; changing the returned list does not
// reach the records. The element index is the n that the setters take.
QList<QString> OutputZR4K::anlgoutName() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.name; });
}

QList<QString> OutputZR4K::anlgoutRouting() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.routing; });
}

// Gives one main equaliser switch per output; the low-cut and high-cut filters have lists of their
// own.
QList<bool> OutputZR4K::anlgoutEqEnable() const
{
    return listOf<bool>(anlgout, [](const OutputAnalog &o) { return o.eq.enable; });
}

QList<QString> OutputZR4K::anlgoutEqLowGain() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.lowGain; });
}

QList<QString> OutputZR4K::anlgoutEqLowFreq() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.lowFreq; });
}

QList<bool> OutputZR4K::anlgoutEqLowcut() const
{
    return listOf<bool>(anlgout, [](const OutputAnalog &o) { return o.eq.lowcut; });
}

// The getters of band k read element k - 1 of the band arrays, here element 0 for band 1. The
// inner list index is the output, not the band.
QList<QString> OutputZR4K::anlgoutEq1Gain() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandGain[0]; });
}

QList<QString> OutputZR4K::anlgoutEq1Freq() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandFreq[0]; });
}

// Gives positions in the Q series rather than Q values: the initial 2 stands for Q 1.
QList<int> OutputZR4K::anlgoutEq1Q() const
{
    return listOf<int>(anlgout, [](const OutputAnalog &o) { return o.eq.bandQ[0]; });
}

QList<QString> OutputZR4K::anlgoutEq2Gain() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandGain[1]; });
}

QList<QString> OutputZR4K::anlgoutEq2Freq() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandFreq[1]; });
}

QList<int> OutputZR4K::anlgoutEq2Q() const
{
    return listOf<int>(anlgout, [](const OutputAnalog &o) { return o.eq.bandQ[1]; });
}

QList<QString> OutputZR4K::anlgoutEq3Gain() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandGain[2]; });
}

QList<QString> OutputZR4K::anlgoutEq3Freq() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandFreq[2]; });
}

QList<int> OutputZR4K::anlgoutEq3Q() const
{
    return listOf<int>(anlgout, [](const OutputAnalog &o) { return o.eq.bandQ[2]; });
}

QList<QString> OutputZR4K::anlgoutEq4Gain() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandGain[3]; });
}

QList<QString> OutputZR4K::anlgoutEq4Freq() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandFreq[3]; });
}

QList<int> OutputZR4K::anlgoutEq4Q() const
{
    return listOf<int>(anlgout, [](const OutputAnalog &o) { return o.eq.bandQ[3]; });
}

QList<QString> OutputZR4K::anlgoutEq5Gain() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandGain[4]; });
}

QList<QString> OutputZR4K::anlgoutEq5Freq() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandFreq[4]; });
}

QList<int> OutputZR4K::anlgoutEq5Q() const
{
    return listOf<int>(anlgout, [](const OutputAnalog &o) { return o.eq.bandQ[4]; });
}

// The text is passed on as the unit reported it, without conversion to a number.
QList<QString> OutputZR4K::anlgoutEq6Gain() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandGain[5]; });
}

QList<QString> OutputZR4K::anlgoutEq6Freq() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandFreq[5]; });
}

QList<int> OutputZR4K::anlgoutEq6Q() const
{
    return listOf<int>(anlgout, [](const OutputAnalog &o) { return o.eq.bandQ[5]; });
}

QList<QString> OutputZR4K::anlgoutEq7Gain() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandGain[6]; });
}

QList<QString> OutputZR4K::anlgoutEq7Freq() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandFreq[6]; });
}

QList<int> OutputZR4K::anlgoutEq7Q() const
{
    return listOf<int>(anlgout, [](const OutputAnalog &o) { return o.eq.bandQ[6]; });
}

QList<QString> OutputZR4K::anlgoutEq8Gain() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandGain[7]; });
}

QList<QString> OutputZR4K::anlgoutEq8Freq() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.bandFreq[7]; });
}

QList<int> OutputZR4K::anlgoutEq8Q() const
{
    return listOf<int>(anlgout, [](const OutputAnalog &o) { return o.eq.bandQ[7]; });
}

QList<QString> OutputZR4K::anlgoutEqHighGain() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.highGain; });
}

QList<QString> OutputZR4K::anlgoutEqHighFreq() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.eq.highFreq; });
}

QList<bool> OutputZR4K::anlgoutEqHighcut() const
{
    return listOf<bool>(anlgout, [](const OutputAnalog &o) { return o.eq.highcut; });
}

QList<bool> OutputZR4K::anlgoutDelayEnable() const
{
    return listOf<bool>(anlgout, [](const OutputAnalog &o) { return o.delayEnable; });
}

QList<QString> OutputZR4K::anlgoutDelayTime() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.delayTime; });
}

QList<bool> OutputZR4K::anlgoutMeter() const
{
    return listOf<bool>(anlgout, [](const OutputAnalog &o) { return o.meter; });
}

// Levels are in dB and stand at the floor after a reset until the next meter report arrives.
QList<double> OutputZR4K::anlgoutMeterData() const
{
    return listOf<double>(anlgout, [](const OutputAnalog &o) { return o.meterData; });
}

QList<QString> OutputZR4K::anlgoutFader() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.fader; });
}

QList<bool> OutputZR4K::anlgoutLimiterEnable() const
{
    return listOf<bool>(anlgout, [](const OutputAnalog &o) { return o.limiter.enable; });
}

QList<QString> OutputZR4K::anlgoutLimiterThreshold() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.limiter.threshold; });
}

QList<QString> OutputZR4K::anlgoutLimiterAttack() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.limiter.attack; });
}

QList<QString> OutputZR4K::anlgoutLimiterRelease() const
{
    return listOf<QString>(anlgout, [](const OutputAnalog &o) { return o.limiter.release; });
}

// Set from meter reports and cleared by resetMeters; a reply to the indicator switch leaves it
// alone.
QList<bool> OutputZR4K::anlgoutLimiterIndicator() const
{
    return listOf<bool>(anlgout, [](const OutputAnalog &o) { return o.limiter.indicator; });
}

QList<bool> OutputZR4K::anlgoutMute() const
{
    return listOf<bool>(anlgout, [](const OutputAnalog &o) { return o.mute; });
}

QList<bool> OutputZR4K::anlgoutPhase() const
{
    return listOf<bool>(anlgout, [](const OutputAnalog &o) { return o.phase; });
}

QList<bool> OutputZR4K::anlgoutTestToneEnable() const
{
    return listOf<bool>(anlgout, [](const OutputAnalog &o) { return o.testToneEnable; });
}

// Dante names and routings are empty until the first reply, whereas the analog records begin with
// preset texts.
QList<QString> OutputZR4K::danteoutName() const
{
    return listOf<QString>(danteout, [](const OutputDante &o) { return o.name; });
}

QList<QString> OutputZR4K::danteoutRouting() const
{
    return listOf<QString>(danteout, [](const OutputDante &o) { return o.routing; });
}

QList<QString> OutputZR4K::aesoutName() const
{
    return listOf<QString>(aesout, [](const OutputAes &o) { return o.name; });
}

QList<bool> OutputZR4K::aesoutMeter() const
{
    return listOf<bool>(aesout, [](const OutputAes &o) { return o.meter; });
}

// Empty text for an output whose fader has not been reported yet, unlike the analog fader, which
// begins at 0.0.
QList<QString> OutputZR4K::aesoutFader() const
{
    return listOf<QString>(aesout, [](const OutputAes &o) { return o.fader; });
}

QList<bool> OutputZR4K::aesoutMute() const
{
    return listOf<bool>(aesout, [](const OutputAes &o) { return o.mute; });
}

QList<double> OutputZR4K::aesoutMeterData() const
{
    return listOf<double>(aesout, [](const OutputAes &o) { return o.meterData; });
}

// ------------------------------------------------------------------ setters

bool OutputZR4K::indexOk(int n, const char *setter) const
{
    // Setters count outputs from 0, so index 0 is the unit's output 1. The setter's name is used
    // for the log line alone.
    if (n >= 0 && n < ANALOG_OUTPUT_COUNT)
        return true;
    qCDebug(lcChannels) << setter << ": output index" << n << "out of range";
    return false;
}

// One SET item top/c/key:value with an unquoted value, which must be one
// protocol word.
bool OutputZR4K::queueItem(
    const QString &top, int n, const QString &key, const QString &value, const char *setter) const
{
    // The index is checked before the value, and a refused call queues nothing. The result tells
    // inFlight whether the command went out.
    if (!indexOk(n, setter))
        return false;
    // Items in a command are separated by spaces, so a blank inside the value would split it and
    // the rest would be read as another item.
    if (!CommandValue::isBare(value)) {
        qCDebug(lcChannels) << setter << ": value refused (blank, quote or control character)";
        return false;
    }
    // Turns the array index into the unit's number: n = 0, FADER and -3.0 give
    // ANLGOUT/1/FADER:-3.0.
    return queueSet(path(top, n + 1, key) + QLatin1Char(':') + value);
}

// Sends through inFlight instead of directly. It gets the full item name, which tells the outputs
// and keys apart, the wanted value, the value last reported by the unit and a function that does
// the sending.
void OutputZR4K::queueUnlessHeld(
    int n, const QString &key, const QString &value, const QString &reported, const char *setter)
{
    // The function captures the arguments by reference and is therefore valid only during this
    // call; it must not be kept for later.
    inFlight.offer(path(OutputAnalog::PARAM, n + 1, key), value, reported,
        [&] { return queueItem(OutputAnalog::PARAM, n, key, value, setter); });
}

// Sends one of two words for a bool. The words are passed in because they differ by item, as with
// INV and NOR for the phase.
void OutputZR4K::queueSwitch(const QString &top, int n, const QString &key, bool b,
    const QString &setWord, const QString &clearWord, const char *setter) const
{
    queueItem(top, n, key, CommandValue::word(b, setWord, clearWord), setter);
}

// Sends a name in quotes, so it may contain blanks. It cannot go through queueItem, which refuses
// quotes and blanks.
void OutputZR4K::queueName(const QString &top, int n, const QString &key, const QString &s,
    int maxBytes, const char *setter) const
{
    // The protocol object is tested here as well as in queueSet, because its codec is read while
    // the item is being built.
    if (!indexOk(n, setter) || !mixerProtocol)
        return;
    queueSet(path(top, n + 1, key) + QLatin1Char(':')
        + CommandValue::quotedName(s, mixerProtocol->codec, maxBytes));
}

void OutputZR4K::setAnlgoutName(int n, QString s)
{
    queueName(OutputAnalog::PARAM, n, OutputAnalog::PARAM_NAME, s, CommandValue::NameBytes,
        "setAnlgoutName");
}

// The stored routing is left as it is; it changes, and anlgoutRoutingChanged is emitted, when the
// unit's reply comes in.
void OutputZR4K::setAnlgoutRouting(int n, QString s)
{
    queueItem(OutputAnalog::PARAM, n, OutputAnalog::PARAM_ROUTING, s, "setAnlgoutRouting");
}

void OutputZR4K::setAnlgoutEqEnable(int n, bool b)
{
    queueSwitch(OutputAnalog::PARAM, n, sub(OutputEq::PARAM, OutputEq::PARAM_ENABLE), b,
        OutputEq::PARAM_ENABLE_ON, OutputEq::PARAM_ENABLE_OFF, "setAnlgoutEqEnable");
}

// The gain goes out as the caller's text; it is checked to be one word but not for its range.
void OutputZR4K::setAnlgoutEqLowGain(int n, QString s)
{
    queueItem(OutputAnalog::PARAM, n, sub(OutputEq::PARAM, OutputEq::PARAM_LOWGAIN), s,
        "setAnlgoutEqLowGain");
}

void OutputZR4K::setAnlgoutEqLowFreq(int n, QString s)
{
    queueItem(OutputAnalog::PARAM, n, sub(OutputEq::PARAM, OutputEq::PARAM_LOWFREQ), s,
        "setAnlgoutEqLowFreq");
}

void OutputZR4K::setAnlgoutEqLowcut(int n, bool b)
{
    queueSwitch(OutputAnalog::PARAM, n, sub(OutputEq::PARAM, OutputEq::PARAM_LOWCUT), b,
        OutputEq::PARAM_LOWCUT_ON, OutputEq::PARAM_LOWCUT_OFF, "setAnlgoutEqLowcut");
}

// Serves the gain setters of all bands. band counts from 1 to 8 and must be within that range,
// since it selects the table entry directly: band 3 takes entry 2, which gives EQ/3/GAIN.
void OutputZR4K::setBandGain(int n, int band, const QString &s)
{
    queueItem(OutputAnalog::PARAM, n, sub(OutputEq::PARAM, *kBandGainKey[band - 1]), s,
        "setAnlgoutEqGain");
}

// Same rule for band as in setBandGain; the log name is shared by all bands and does not tell them
// apart.
void OutputZR4K::setBandFreq(int n, int band, const QString &s)
{
    queueItem(OutputAnalog::PARAM, n, sub(OutputEq::PARAM, *kBandFreqKey[band - 1]), s,
        "setAnlgoutEqFreq");
}

// Takes the Q as text to be sent, not the index that the Q getters return.
void OutputZR4K::setBandQ(int n, int band, const QString &s)
{
    queueItem(
        OutputAnalog::PARAM, n, sub(OutputEq::PARAM, *kBandQKey[band - 1]), s, "setAnlgoutEqQ");
}

// The high band has named keys of its own and so does not pass through the band tables.
void OutputZR4K::setAnlgoutEqHighGain(int n, QString s)
{
    queueItem(OutputAnalog::PARAM, n, sub(OutputEq::PARAM, OutputEq::PARAM_HIGHGAIN), s,
        "setAnlgoutEqHighGain");
}

void OutputZR4K::setAnlgoutEqHighFreq(int n, QString s)
{
    queueItem(OutputAnalog::PARAM, n, sub(OutputEq::PARAM, OutputEq::PARAM_HIGHFREQ), s,
        "setAnlgoutEqHighFreq");
}

void OutputZR4K::setAnlgoutEqHighcut(int n, bool b)
{
    queueSwitch(OutputAnalog::PARAM, n, sub(OutputEq::PARAM, OutputEq::PARAM_HIGHCUT), b,
        OutputEq::PARAM_HIGHCUT_ON, OutputEq::PARAM_HIGHCUT_OFF, "setAnlgoutEqHighcut");
}

// The key has two levels here, so the item for the first output reads ANLGOUT/1/DELAY/ENABLE:ON.
void OutputZR4K::setAnlgoutDelayEnable(int n, bool b)
{
    queueSwitch(OutputAnalog::PARAM, n,
        sub(OutputAnalog::PARAM_DELAY, OutputAnalog::PARAM_DELAYENABLE), b,
        OutputAnalog::PARAM_DELAYENABLE_ON, OutputAnalog::PARAM_DELAYENABLE_OFF,
        "setAnlgoutDelayEnable");
}

void OutputZR4K::setAnlgoutDelayTime(int n, QString s)
{
    queueItem(OutputAnalog::PARAM, n, sub(OutputAnalog::PARAM_DELAY, OutputAnalog::PARAM_DELAYTIME),
        s, "setAnlgoutDelayTime");
}

void OutputZR4K::setAnlgoutMeter(int number, bool b)
{
    queueSwitch(OutputAnalog::PARAM, number, Output::PARAM_METER, b, Output::PARAM_METER_ON,
        Output::PARAM_METER_OFF, "setAnlgoutMeter");
}

void OutputZR4K::setAnlgoutFader(int n, QString s)
{
    // queueItem checks the index again, but the reported fader value is read from the array before
    // that, so the check is needed here first.
    if (!indexOk(n, "setAnlgoutFader"))
        return;
    // An empty text or a failed number conversion would not be a fader level; such a call is
    // dropped without a log line.
    if (s.isEmpty() || CommandValue::containsNaN(s))
        return;
    queueUnlessHeld(n, Output::PARAM_FADER, s, anlgout[n].fader, "setAnlgoutFader");
}

void OutputZR4K::setAnlgoutLimiterEnable(int number, bool b)
{
    queueSwitch(OutputAnalog::PARAM, number, sub(Limiter::PARAM, Limiter::PARAM_ENABLE), b,
        Limiter::PARAM_ENABLE_ON, Limiter::PARAM_ENABLE_OFF, "setAnlgoutLimiterEnable");
}

void OutputZR4K::setAnlgoutLimiterThreshold(int n, QString s)
{
    // Needed before the array access below, as in setAnlgoutFader.
    if (!indexOk(n, "setAnlgoutLimiterThreshold"))
        return;
    queueUnlessHeld(n, sub(Limiter::PARAM, Limiter::PARAM_THRESHOLD), s,
        anlgout[n].limiter.threshold, "setAnlgoutLimiterThreshold");
}

// Attack and release are queued directly, without the inFlight handling that the threshold gets.
void OutputZR4K::setAnlgoutLimiterAttack(int n, QString s)
{
    queueItem(OutputAnalog::PARAM, n, sub(Limiter::PARAM, Limiter::PARAM_ATTACK), s,
        "setAnlgoutLimiterAttack");
}

void OutputZR4K::setAnlgoutLimiterRelease(int n, QString s)
{
    queueItem(OutputAnalog::PARAM, n, sub(Limiter::PARAM, Limiter::PARAM_RELEASE), s,
        "setAnlgoutLimiterRelease");
}

void OutputZR4K::setAnlgoutMute(int number, bool b)
{
    queueSwitch(OutputAnalog::PARAM, number, Output::PARAM_MUTE, b, Output::PARAM_MUTE_ON,
        Output::PARAM_MUTE_OFF, "setAnlgoutMute");
}

// Sends the switches gathered by the overload with arguments as one command. Gathering outputs 0
// on and 1 off leads to ANLGOUT/1/MUTE:ON ANLGOUT/2/MUTE:OFF. With nothing gathered, no command is
// queued.
void OutputZR4K::setAnlgoutMuteGroup()
{
    if (anlgoutMuteGroupBuffer.isEmpty())
        return;
    queueSet(anlgoutMuteGroupBuffer);
    // Without this the next group would send the old switches again.
    anlgoutMuteGroupBuffer.clear();
}

// Gathers one switch and sends nothing; the overload without arguments must follow. Naming an
// output twice leaves both items in the text, in the order of the calls.
void OutputZR4K::setAnlgoutMuteGroup(int n, bool b)
{
    if (!indexOk(n, "setAnlgoutMuteGroup"))
        return;
    anlgoutMuteGroupBuffer += QLatin1Char(' ')
        + path(OutputAnalog::PARAM, n + 1, Output::PARAM_MUTE) + QLatin1Char(':')
        + CommandValue::word(b, Output::PARAM_MUTE_ON, Output::PARAM_MUTE_OFF);
}

// True sends INV and false NOR, matching how the reply is stored.
void OutputZR4K::setAnlgoutPhase(int number, bool b)
{
    queueSwitch(OutputAnalog::PARAM, number, OutputAnalog::PARAM_PHASE, b,
        OutputAnalog::PARAM_PHASE_INVERSE, OutputAnalog::PARAM_PHASE_NORMAL, "setAnlgoutPhase");
}

void OutputZR4K::setAnlgoutTestToneEnable(int number, bool b)
{
    queueSwitch(OutputAnalog::PARAM, number, OutputAnalog::PARAM_TESTTONEENABLE, b,
        OutputAnalog::PARAM_TESTTONEENABLE_ON, OutputAnalog::PARAM_TESTTONEENABLE_OFF,
        "setAnlgoutTestToneEnable");
}

// Sets the mode of the unit-wide tone generator. These items have no channel number, so they
// bypass queueItem and the value has to be checked here.
void OutputZR4K::setTestToneMode(QString s)
{
    if (!CommandValue::isBare(s)) {
        qCDebug(lcChannels) << "setTestToneMode: value refused (blank, quote or control character)";
        return;
    }
    const QString enable = sub(TestTone::PARAM, TestTone::PARAM_ENABLE);
    // OFF switches the generator off and leaves its pattern alone. The comparison is
    // case-sensitive; any other word is taken as a pattern.
    if (s == QLatin1String("OFF")) {
        queueSet(enable + QLatin1String(":OFF"));
        return;
    }
    // The pattern is queued before the switch, so that the tone does not start with the previous
    // pattern.
    queueSet(sub(TestTone::PARAM, TestTone::PARAM_PATTERN) + QLatin1Char(':') + s);
    queueSet(enable + QLatin1String(":ON"));
}

void OutputZR4K::setDanteoutName(int n, QString s)
{
    queueName(OutputDante::PARAM, n, OutputDante::PARAM_NAME, s, -1, "setDanteoutName");
}

// Reads the names again without the routings, a part of what initialize asks for.
void OutputZR4K::queryDanteoutName()
{
    QString items;
    for (int n = 1; n <= DANTE_OUTPUT_COUNT; ++n)
        items += QLatin1Char(' ') + path(OutputDante::PARAM, n, OutputDante::PARAM_NAME);
    queueGet(items);
}

void OutputZR4K::setDanteoutRouting(int n, QString s)
{
    queueItem(OutputDante::PARAM, n, OutputDante::PARAM_ROUTING, s, "setDanteoutRouting");
}

void OutputZR4K::setAesoutName(int n, QString s)
{
    queueName(OutputAes::PARAM, n, OutputAes::PARAM_NAME, s, -1, "setAesoutName");
}

void OutputZR4K::setAesoutMeter(int n, bool b)
{
    queueSwitch(OutputAes::PARAM, n, OutputAes::PARAM_METER, b, OutputAes::PARAM_METER_ON,
        OutputAes::PARAM_METER_OFF, "setAesoutMeter");
}

void OutputZR4K::setAesoutFader(int n, QString s)
{
    // Text from a failed number conversion is dropped before it can pass as an ordinary word.
    // Valid levels are queued directly, without the inFlight step of the analog faders.
    if (CommandValue::containsNaN(s))
        return;
    queueItem(OutputAes::PARAM, n, OutputAes::PARAM_FADER, s, "setAesoutFader");
}

void OutputZR4K::setAesoutMute(int n, bool b)
{
    queueSwitch(OutputAes::PARAM, n, OutputAes::PARAM_MUTE, b, OutputAes::PARAM_MUTE_ON,
        OutputAes::PARAM_MUTE_OFF, "setAesoutMute");
}

// Works like the analog group but has its own buffer, so the two groups can be gathered side by
// side and sent separately.
void OutputZR4K::setAesoutMuteGroup()
{
    if (aesoutMuteGroupBuffer.isEmpty())
        return;
    queueSet(aesoutMuteGroupBuffer);
    aesoutMuteGroupBuffer.clear();
}

void OutputZR4K::setAesoutMuteGroup(int n, bool b)
{
    if (!indexOk(n, "setAesoutMuteGroup"))
        return;
    // Only adds to the text; the command leaves when the overload without arguments is called.
    aesoutMuteGroupBuffer += QLatin1Char(' ') + path(OutputAes::PARAM, n + 1, OutputAes::PARAM_MUTE)
        + QLatin1Char(':')
        + CommandValue::word(b, OutputAes::PARAM_MUTE_ON, OutputAes::PARAM_MUTE_OFF);
}
