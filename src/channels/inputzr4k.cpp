/*
 * Keeps the analog, Dante, AES and USB inputs as records and translates between them and the
 * unit's text items of the form top/number/key:value. Setters and meter switches build such items
 * for mixerProtocol and leave the setting fields alone; those change when a reply reaches a
 * receivedData method, which finds the record by its one-based number and updates the matching
 * field. Level reports take a second path: the receivedMeter methods store levels silently, and
 * the raise methods emit the signals for analog, Dante and AES. Call initialize() at each login
 * once mixerProtocol is set, because it clears inFlight and requests the current settings.
 */
#include "channels/inputzr4k.h"

#include "channels/channelitem.h"
#include "channels/commandvalue.h"
#include "channels/meterlevel.h"
#include "core/logging.h"
#include "core/rwlog.h"
#include "protocol/mixerprotocol.h"

#include <QStringList>

namespace {

const QChar Slash(QLatin1Char('/'));
const QChar Colon(QLatin1Char(':'));
const QChar Blank(QLatin1Char(' '));

// top/number/key, the number one-based from a zero-based index. The index
// is widened first, so no index can overflow into a wrong channel number.
QString channelPath(const QString &top, qint64 index, const QString &key)
{
    // For example "DANTEIN", 0 and "NAME" give "DANTEIN/1/NAME". The key may itself contain
    // slashes, which is how the nested block paths are formed.
    return top + Slash + QString::number(index + 1) + Slash + key;
}

// Joins two key levels, as in "METER" and "POST" to "METER/POST", for use as the key of
// channelPath.
QString sub(const QString &a, const QString &b)
{
    return a + Slash + b;
}

// A path with a value makes a SET item, such as "DANTEIN/1/METER:ON"; a GET sends the bare path.
QString item(const QString &path, const QString &value)
{
    return path + Colon + value;
}

// The debug line of a channel number outside the model: the zero-based index
// and the count it exceeds.
void outOfRange(qint64 index, const char *countText)
{
    // The count text holds characters outside ASCII, so it is decoded as UTF-8 before it is
    // inserted.
    qCDebug(lcChannels).noquote()
        << QStringLiteral("n = %1%2").arg(index).arg(QString::fromUtf8(countText));
}

// Backs the list properties: copies one field of each record, in record order. T cannot be deduced
// from the arguments, so each caller names it.
template<typename T, typename Records, typename Field>
QList<T> listOf(const Records &records, Field field)
{
    QList<T> list;
    list.reserve(int(records.size()));
    for (const auto &record : records)
        list.append(field(record));
    return list;
}

} // namespace

InputZR4K::InputZR4K(QObject *parent)
    : QObject(parent)
{
}

InputZR4K::~InputZR4K() = default;

// ---------------------------------------------------------------------------
// Read list

void InputZR4K::initialize()
{
    // A new login: nothing of an earlier connection is still on its way.
    inFlight.clear();
    // Without a connection nothing is requested and the records keep their values, but inFlight
    // has been emptied by then, so old entries do not survive into the next connection.
    if (!mixerProtocol) {
        qCDebug(lcChannels) << "InputZR4K::initialize without a connection";
        return;
    }
    // Each analog channel gets a GET of its own, while the Dante and AES inputs below are gathered
    // into one GET per kind.
    for (int i = 0; i < ANALOG_INPUT_COUNT; ++i) {
        // Called through the base reference, the virtual getInitializeStrings() supplies the
        // record's own key list, and channelPath adds the channel number to each key.
        const Input &input = anlgin[size_t(i)];
        QString text;
        for (const QString &key : input.getInitializeStrings())
            text += Blank + channelPath(InputAnalog::PARAM, i, key);
        // Each item brings its own leading blank, so the text begins with a blank and its items
        // stay separated without special treatment of the first one.
        sendGet(text);
    }

    // InputDante has no key list, so its two keys are named here. The text runs " DANTEIN/1/METER
    // DANTEIN/1/NAME DANTEIN/2/METER" and so on. METER asks for the switch here, not for a level.
    QString dante;
    for (int i = 0; i < DANTE_INPUT_COUNT; ++i) {
        dante += Blank + channelPath(InputDante::PARAM, i, InputDante::PARAM_METER);
        dante += Blank + channelPath(InputDante::PARAM, i, InputDante::PARAM_NAME);
    }
    sendGet(dante);

    QString aes;
    for (int i = 0; i < AES_INPUT_COUNT; ++i) {
        // The loop goes over pointers to the static keys, which avoids copying the strings into
        // the list.
        for (const QString *key : { &InputAes::PARAM_MUTE, &InputAes::PARAM_FADER,
                 &InputAes::PARAM_METER, &InputAes::PARAM_NAME })
            aes += Blank + channelPath(InputAes::PARAM, i, *key);
    }
    sendGet(aes);
}

// ---------------------------------------------------------------------------
// Meter switches and resets

void InputZR4K::resetMeters(MeterGroup group)
{
    // In each case the levels of a kind are set to the floor before its signal goes out, so a
    // directly connected slot that reads the list sees all channels reset. The signals are emitted
    // even when the levels were at the floor already.
    switch (group) {
    case MeterGroup::Pre:
        for (InputAnalog &a : anlgin)
            a.preMeterData = PreMeterFloor;
        emit anlginPreMeterDataChanged();
        break;
    // Analog post, Dante, AES and send levels share this group and its floor. A switch of one of
    // these meters therefore drops the displayed levels of the other three until their next
    // reports.
    case MeterGroup::Post:
        for (InputAnalog &a : anlgin)
            a.postMeterData = PostMeterFloor;
        emit anlginPostMeterDataChanged();
        for (InputDante &d : dantein)
            d.meterData = PostMeterFloor;
        emit danteinMeterDataChanged();
        for (InputAes &e : aesin)
            e.meterData = PostMeterFloor;
        emit aesinMeterDataChanged();
        for (InputAnalog &a : anlgin)
            a.sendMeterData = PostMeterFloor;
        emit anlginSendMeterDataChanged();
        break;
    case MeterGroup::GainReduction:
        for (InputAnalog &a : anlgin)
            a.comp.grMeterData = GrMeterFloor;
        emit anlginCompGrMeterDataChanged();
        break;
    }
}

// The three forced resets change the levels held here and send nothing. A meter that is still
// switched on in the unit overwrites the floor with its next report.
void InputZR4K::forceResetPreMeter()
{
    resetMeters(MeterGroup::Pre);
}
void InputZR4K::forceResetPostMeter()
{
    resetMeters(MeterGroup::Post);
}
void InputZR4K::forceResetCompGrMeter()
{
    resetMeters(MeterGroup::GainReduction);
}

// Used by the switches that cover a whole kind of input. Without a connection the items are
// dropped with no debug line, unlike in sendSet, though the caller has reset the levels by then.
void InputZR4K::sendMeterSwitch(const QString &items)
{
    if (mixerProtocol)
        mixerProtocol->setSetCommand(items);
}

// Switches the pre meters of all analog channels with one SET. The preMeter fields are not
// touched; they follow when receivedDataAnlgin handles the replies.
void InputZR4K::setPreMeterEnable(bool enable)
{
    // The reset comes first and for both directions: switched off, no old level remains on
    // display; switched on, the display starts from the floor.
    resetMeters(MeterGroup::Pre);
    const QString &word = CommandValue::word(
        enable, InputAnalog::PARAM_PREMETER_ON, InputAnalog::PARAM_PREMETER_OFF);
    // The key is the same for all channels, so it is joined once outside the loop.
    const QString key = sub(Input::PARAM_METER, InputAnalog::PARAM_PREMETER);
    QString text;
    for (int i = 0; i < ANALOG_INPUT_COUNT; ++i)
        text += Blank + item(channelPath(InputAnalog::PARAM, i, key), word);
    sendMeterSwitch(text);
}

// Works like setPreMeterEnable, with the wider Post reset: the Dante, AES and send levels fall to
// the floor as well.
void InputZR4K::setPostMeterEnable(bool enable)
{
    resetMeters(MeterGroup::Post);
    const QString &word
        = CommandValue::word(enable, Input::PARAM_POSTMETER_ON, Input::PARAM_POSTMETER_OFF);
    // This gives "METER/POST", so the second analog channel's item ends its path in
    // "/2/METER/POST".
    const QString key = sub(Input::PARAM_METER, Input::PARAM_POSTMETER);
    QString text;
    for (int i = 0; i < ANALOG_INPUT_COUNT; ++i)
        text += Blank + item(channelPath(InputAnalog::PARAM, i, key), word);
    sendMeterSwitch(text);
}

// The gain reduction meter belongs to the compressor, so its key sits below the Comp block and not
// below METER. The reset touches that level alone.
void InputZR4K::setCompGrMeterEnable(bool enable)
{
    resetMeters(MeterGroup::GainReduction);
    const QString &word
        = CommandValue::word(enable, Comp::PARAM_GRMETER_ON, Comp::PARAM_GRMETER_OFF);
    const QString key = sub(Comp::PARAM, Comp::PARAM_GRMETER);
    QString text;
    for (int i = 0; i < ANALOG_INPUT_COUNT; ++i)
        text += Blank + item(channelPath(InputAnalog::PARAM, i, key), word);
    sendMeterSwitch(text);
}

// The send meter has its own key but uses the on and off words of the post meter.
// receivedDataAnlgin tests the reply against the same on word, so a change of words has to be made
// in both places.
void InputZR4K::setSendMeterEnable(bool enable)
{
    resetMeters(MeterGroup::Post);
    const QString &word
        = CommandValue::word(enable, Input::PARAM_POSTMETER_ON, Input::PARAM_POSTMETER_OFF);
    const QString key = sub(Input::PARAM_METER, Input::PARAM_SENDMETER);
    QString text;
    for (int i = 0; i < ANALOG_INPUT_COUNT; ++i)
        text += Blank + item(channelPath(InputAnalog::PARAM, i, key), word);
    sendMeterSwitch(text);
}

// A Dante input has a single meter, so the switch hangs directly on METER without a further key
// such as POST.
void InputZR4K::setDanteMeterEnable(bool enable)
{
    resetMeters(MeterGroup::Post);
    const QString &word
        = CommandValue::word(enable, Input::PARAM_POSTMETER_ON, Input::PARAM_POSTMETER_OFF);
    QString text;
    for (int i = 0; i < DANTE_INPUT_COUNT; ++i)
        text += Blank + item(channelPath(InputDante::PARAM, i, Input::PARAM_METER), word);
    sendMeterSwitch(text);
}

// Switches the meter of Dante channel 1 alone, as index 0 becomes number 1. The reset before it
// still covers the whole Post group, including the other Dante channels.
void InputZR4K::setDanteMeterEnableOne(bool enable)
{
    resetMeters(MeterGroup::Post);
    const QString &word
        = CommandValue::word(enable, Input::PARAM_POSTMETER_ON, Input::PARAM_POSTMETER_OFF);
    sendMeterSwitch(Blank + item(channelPath(InputDante::PARAM, 0, Input::PARAM_METER), word));
}

// As with Dante, the AES switch has no key below METER, and the reset reaches the analog post,
// send and Dante levels too.
void InputZR4K::setAesMeterEnable(bool enable)
{
    resetMeters(MeterGroup::Post);
    const QString &word
        = CommandValue::word(enable, Input::PARAM_POSTMETER_ON, Input::PARAM_POSTMETER_OFF);
    QString text;
    for (int i = 0; i < AES_INPUT_COUNT; ++i)
        text += Blank + item(channelPath(InputAes::PARAM, i, Input::PARAM_METER), word);
    sendMeterSwitch(text);
}

// Announces levels that the receivedMeter methods stored without a signal, so several reports can
// be taken in before listeners reread the lists. Despite its name it also raises the Dante and AES
// signals; calling the two methods below as well would announce those twice.
void InputZR4K::raiseAnlginMeterSignals()
{
    emit anlginPreMeterDataChanged();
    emit anlginPostMeterDataChanged();
    emit anlginCompGrMeterDataChanged();
    emit anlginSendMeterDataChanged();
    emit danteinMeterDataChanged();
    emit aesinMeterDataChanged();
}

// For use when Dante levels alone have been stored; the listeners then need not reread the analog
// and AES lists.
void InputZR4K::raiseDanteinMeterSignals()
{
    emit danteinMeterDataChanged();
}
void InputZR4K::raiseAesinMeterSignals()
{
    emit aesinMeterDataChanged();
}

// ---------------------------------------------------------------------------
// Replies and notices

int InputZR4K::qIndex(const QString &value)
{
    // Turns a Q text into the index that InputEq keeps, so "1" stands for index 2 in the series of
    // InputEq.
    return ChannelItem::qIndex(value);
}

int InputZR4K::qIndex(const QStringRef &value)
{
    // This overload takes a view, which lets receivedDataAnlginEq convert a value without copying
    // it out of the reply.
    return ChannelItem::qIndex(value);
}

// Takes one analog item, finds the record by number and compares the key with the known keywords;
// the first match handles the item. Signals for most settings depend on the result of update, so a
// repeated reply need not make the screens reread their lists.
void InputZR4K::receivedDataAnlgin(const QString &text)
{
    const ChannelItem it(text);
    const uint number = it.unsignedNumber();
    // Number 0 wraps to 4294967295 here, so index may be used as a subscript only after the range
    // check on number. The debug line for number 0 shows that wrapped value.
    const uint index = number - 1u;
    if (number < 1 || number > uint(ANALOG_INPUT_COUNT)) {
        outOfRange(index, " ≧ ANALOG_INPUT_COUNT です。");
        return;
    }
    InputAnalog &a = anlgin[index];
    // The views refer to text held elsewhere and are valid only during this call. The key still
    // carries its value at the end, as the ":ERR1" test below relies on, which is why flag is
    // given the key and not the value.
    const QStringRef key = it.key();
    const QStringRef value = it.valueRef();

    if (ChannelItem::startsWith(key, InputAnalog::PARAM_NAME)) {
        if (ChannelItem::update(a.name, ChannelItem::nameOf(value)))
            emit anlginNameChanged();
    } else if (ChannelItem::startsWith(key, InputAnalog::PARAM_MUTE)) {
        if (ChannelItem::update(a.mute, ChannelItem::flag(key, InputAnalog::PARAM_MUTE_ON)))
            emit anlginMuteChanged();
    } else if (ChannelItem::startsWith(key, InputAnalog::PARAM_SELECT)) {
        if (ChannelItem::update(a.sel, ChannelItem::flag(key, InputAnalog::PARAM_SELECT_MIC)))
            emit anlginSelChanged();
        // The unit reports a select it could not apply with ERR1; its trim is
        // then back at 0.0, so the screens are told even when it already was.
        if (key.endsWith(QLatin1String(":ERR1"))) {
            // Set directly and not through update, because the signal has to follow in either
            // case.
            a.trim = QStringLiteral("0.0");
            emit anlginTrimChanged();
        }
    } else if (ChannelItem::startsWith(key, InputAnalog::PARAM_GAIN)) {
        if (ChannelItem::update(a.gain, ChannelItem::flag(key, InputAnalog::PARAM_GAIN_HIGH)))
            emit anlginGainChanged();
    } else if (ChannelItem::startsWith(key, InputAnalog::PARAM_TRIM)) {
        // The raw reply is compared, but the stored text is cleaned: "+3.0" is kept as "3.0" and
        // "ERR1" as "0.0". A repeated "+3.0" therefore passes this test again and signals again,
        // while a repeated "3.0" does not.
        if (value != a.trim) {
            QString trim = value.toString();
            if (trim == QLatin1String("ERR1"))
                trim = QStringLiteral("0.0");
            else
                trim.remove(QLatin1Char('+'));
            a.trim = trim;
            emit anlginTrimChanged();
        }
    } else if (ChannelItem::startsWith(key, InputAnalog::PARAM_PAD)) {
        if (ChannelItem::update(a.pad, ChannelItem::flag(key, InputAnalog::PARAM_PAD_ON)))
            emit anlginPadChanged();
    } else if (ChannelItem::startsWith(key, InputAnalog::PARAM_PHANTOM)) {
        if (ChannelItem::update(a.phantom, ChannelItem::flag(key, InputAnalog::PARAM_PHANTOM_ON)))
            emit anlginPhantomChanged();
    } else if (ChannelItem::startsWith(key, InputAnalog::PARAM_PHASE)) {
        if (ChannelItem::update(a.phase, ChannelItem::flag(key, InputAnalog::PARAM_PHASE_INVERSE)))
            emit anlginPhaseChanged();
    } else if (ChannelItem::startsWith(key, Input::PARAM_METER)) {
        // Below METER a second key tells the meters apart. These branches store the on/off
        // switches; levels arrive through receivedMeterAnlgin.
        const QStringRef subKey = it.subKey();
        if (ChannelItem::startsWith(subKey, InputAnalog::PARAM_PREMETER)) {
            if (ChannelItem::update(
                    a.preMeter, ChannelItem::flag(subKey, InputAnalog::PARAM_PREMETER_ON)))
                emit anlginPreMeterChanged();
        } else if (ChannelItem::startsWith(subKey, Input::PARAM_POSTMETER)) {
            if (ChannelItem::update(
                    a.postMeter, ChannelItem::flag(subKey, Input::PARAM_POSTMETER_ON)))
                emit anlginPostMeterChanged();
        } else if (ChannelItem::startsWith(subKey, Input::PARAM_SENDMETER)) {
            // The on word is that of the post meter, matching what setSendMeterEnable and
            // setAnlginSendMeter send.
            if (ChannelItem::update(
                    a.sendMeter, ChannelItem::flag(subKey, Input::PARAM_POSTMETER_ON)))
                emit anlginSendMeterChanged();
        } else {
            // The item is masked before it is logged, as are the other unknown items in these
            // parsers, since its content is not known here.
            qCDebug(lcChannels).noquote() << "receivedDataAnlgin"
                                          << "未実装meter" << RWLog::maskSecrets(text);
        }
    } else if (ChannelItem::startsWith(key, Comp::PARAM)) {
        // The block parsers get the zero-based index and the item without its block name, so they
        // match keys such as ENABLE at the start of the text. The view passed on belongs to this
        // call and must not be kept.
        receivedDataAnlginComp(index, it.restRef());
    } else if (ChannelItem::startsWith(key, InputEq::PARAM)) {
        receivedDataAnlginEq(index, it.restRef());
    } else if (ChannelItem::startsWith(key, InputAnalog::PARAM_ALC)) {
        if (ChannelItem::update(a.alc, ChannelItem::flag(key, InputAnalog::PARAM_ALC_ON)))
            emit anlginAlcChanged();
    } else if (ChannelItem::startsWith(key, InputAnalog::PARAM_FADER)) {
        // The fader signal carries the zero-based index, so a listener can tell which channel
        // moved; the other signals of this method carry no channel.
        if (ChannelItem::update(a.fader, value))
            emit anlginFaderChanged(index);
    } else {
        qCDebug(lcChannels).noquote() << "receivedDataAnlgin"
                                      << "未実装" << RWLog::maskSecrets(text);
    }
}

void InputZR4K::receivedDataAnlginComp(uint index, const QStringRef &text)
{
    // The index is checked again so that this method does not depend on its caller. It is
    // zero-based here, so the test is against the count itself and number 0 plays no part.
    if (index >= uint(ANALOG_INPUT_COUNT)) {
        outOfRange(index, " ≧ ANALOG_INPUT_COUNT です。");
        return;
    }
    Comp &c = anlgin[index].comp;
    const QStringRef value = ChannelItem::valueViewOf(text);

    if (ChannelItem::startsWith(text, Comp::PARAM_ENABLE)) {
        if (ChannelItem::update(c.enable, ChannelItem::flag(text, Comp::PARAM_ENABLE_ON)))
            emit anlginCompEnableChanged();
    } else if (ChannelItem::startsWith(text, Comp::PARAM_THRESHOLD)) {
        // The threshold is kept as a whole number. "-12" gives -12, while text that is not a
        // decimal integer, such as an empty value, "-12.5" or "ERR1", gives 0.
        bool ok = false;
        int threshold = value.toInt(&ok, 10);
        if (!ok)
            threshold = 0;
        if (ChannelItem::update(c.threshold, threshold))
            emit anlginCompThresholdChanged();
    } else if (ChannelItem::startsWith(text, Comp::PARAM_RATIO)) {
        // An infinite ratio is kept as 1000, the top of the screens' scale.
        const QString ratio = value.startsWith(QLatin1String("INF"), Qt::CaseInsensitive)
            ? QStringLiteral("1000")
            : value.toString();
        // The ratio stays text: "INF" in upper or lower case has become "1000", and other values
        // are kept as the unit wrote them.
        if (ChannelItem::update(c.ratio, ratio))
            emit anlginCompRatioChanged();
    } else if (ChannelItem::startsWith(text, Comp::PARAM_GAIN)) {
        if (ChannelItem::update(c.gain, value))
            emit anlginCompGainChanged();
    } else if (ChannelItem::startsWith(text, Comp::PARAM_ATTACK)) {
        if (ChannelItem::update(c.attack, value))
            emit anlginCompAttackChanged();
    } else if (ChannelItem::startsWith(text, Comp::PARAM_RELEASE)) {
        if (ChannelItem::update(c.release, value))
            emit anlginCompReleaseChanged();
    } else if (ChannelItem::startsWith(text, Comp::PARAM_GRMETER)) {
        // The switch is stored without a signal; the list getters below offer the gain reduction
        // level but not this switch.
        c.grMeter = ChannelItem::flag(text, Comp::PARAM_GRMETER_ON);
    } else {
        qCDebug(lcChannels).noquote() << "receivedDataAnlginComp"
                                      << "未実装" << index << RWLog::maskSecrets(text.toString());
    }
}

// Does for the equaliser what receivedDataAnlginComp does for the compressor: the text starts at
// the key inside the block, for example "LO/GAIN" followed by a colon and the value.
void InputZR4K::receivedDataAnlginEq(uint index, const QStringRef &text)
{
    // The subscript below needs this check because the index arrives unproven from the caller.
    if (index >= uint(ANALOG_INPUT_COUNT)) {
        outOfRange(index, " ≧ ANALOG_INPUT_COUNT です。");
        return;
    }
    InputEq &eq = anlgin[index].eq;
    const QStringRef value = ChannelItem::valueViewOf(text);
    // The lambda captures text by reference, which holds because it is used only within this call.
    auto is = [&text](const QString &keyword) { return ChannelItem::startsWith(text, keyword); };

    if (is(InputEq::PARAM_ENABLE)) {
        if (ChannelItem::update(eq.enable, ChannelItem::flag(text, InputEq::PARAM_ENABLE_ON)))
            emit anlginEqEnableChanged();
    } else if (is(InputEq::PARAM_LOWGAIN)) {
        // Gains and frequencies are kept as the text the unit sent, without conversion to a
        // number, so the lists show its own notation.
        if (ChannelItem::update(eq.lowGain, value))
            emit anlginEqLowGainChanged();
    } else if (is(InputEq::PARAM_LOWFREQ)) {
        if (ChannelItem::update(eq.lowFreq, value))
            emit anlginEqLowFreqChanged();
    } else if (is(InputEq::PARAM_LOWCUT)) {
        if (ChannelItem::update(eq.lowcut, ChannelItem::flag(text, InputEq::PARAM_LOWCUT_ON)))
            emit anlginEqLowcutChanged();
    } else if (is(InputEq::PARAM_LOWMIDGAIN)) {
        if (ChannelItem::update(eq.lowMidGain, value))
            emit anlginEqLowMidGainChanged();
    } else if (is(InputEq::PARAM_LOWMIDFREQ)) {
        if (ChannelItem::update(eq.lowMidFreq, value))
            emit anlginEqLowMidFreqChanged();
    } else if (is(InputEq::PARAM_LOWMIDQ)) {
        // A Q is the exception among the band values: its text is turned into a series index, so a
        // reported Q of 1 is stored as 2.
        if (ChannelItem::update(eq.lowMidQ, qIndex(value)))
            emit anlginEqLowMidQChanged();
    } else if (is(InputEq::PARAM_HIGHMIDGAIN)) {
        if (ChannelItem::update(eq.highMidGain, value))
            emit anlginEqHighMidGainChanged();
    } else if (is(InputEq::PARAM_HIGHMIDFREQ)) {
        if (ChannelItem::update(eq.highMidFreq, value))
            emit anlginEqHighMidFreqChanged();
    } else if (is(InputEq::PARAM_HIGHMIDQ)) {
        // The high-mid band uses the same series and conversion as the low-mid band.
        if (ChannelItem::update(eq.highMidQ, qIndex(value)))
            emit anlginEqHighMidQChanged();
    } else if (is(InputEq::PARAM_HIGHGAIN)) {
        if (ChannelItem::update(eq.highGain, value))
            emit anlginEqHighGainChanged();
    } else if (is(InputEq::PARAM_HIGHFREQ)) {
        if (ChannelItem::update(eq.highFreq, value))
            emit anlginEqHighFreqChanged();
    } else {
        qCDebug(lcChannels).noquote() << "receivedDataAnlginEq"
                                      << "未実装" << index << RWLog::maskSecrets(text.toString());
    }
}

void InputZR4K::receivedDataDantein(const QString &text)
{
    const ChannelItem it(text);
    // After this check number() - 1 is a valid subscript. In the failing case the number is
    // widened before 1 is subtracted, so not even the lowest int can overflow; number 0 is logged
    // as -1.
    if (!it.isChannelIn(DANTE_INPUT_COUNT)) {
        outOfRange(qint64(it.number()) - 1, " ≧ DANTE_INPUT_COUNT です。");
        return;
    }
    InputDante &d = dantein[size_t(it.number() - 1)];
    const QStringRef key = it.key();

    if (ChannelItem::startsWith(key, InputDante::PARAM_NAME)) {
        if (ChannelItem::update(d.name, ChannelItem::nameOf(it.value())))
            emit danteinNameChanged();
    } else if (ChannelItem::startsWith(key, InputDante::PARAM_METER)) {
        // This is the meter switch. The level of the same input comes through receivedMeterDantein
        // and goes into meterData.
        if (ChannelItem::update(d.meter, ChannelItem::flag(key, InputDante::PARAM_METER_ON)))
            emit danteinMeterChanged();
    } else {
        qCDebug(lcChannels).noquote() << "receivedDataDantein"
                                      << "未実装" << RWLog::maskSecrets(text);
    }
}

void InputZR4K::receivedDataAesin(const QString &text)
{
    const ChannelItem it(text);
    if (!it.isChannelIn(AES_INPUT_COUNT)) {
        outOfRange(qint64(it.number()) - 1, " ≧ AES_INPUT_COUNT です。");
        return;
    }
    // Kept in a variable because it is needed twice, as the subscript and as the argument of the
    // fader signal.
    const int index = it.number() - 1;
    InputAes &e = aesin[size_t(index)];
    const QStringRef key = it.key();

    if (ChannelItem::startsWith(key, InputAes::PARAM_NAME)) {
        if (ChannelItem::update(e.name, ChannelItem::nameOf(it.value())))
            emit aesinNameChanged();
    } else if (ChannelItem::startsWith(key, InputAes::PARAM_MUTE)) {
        if (ChannelItem::update(e.mute, ChannelItem::flag(key, InputAes::PARAM_MUTE_ON)))
            emit aesinMuteChanged();
    } else if (ChannelItem::startsWith(key, InputAes::PARAM_METER)) {
        // As with Dante, METER has no further key here and stands for the switch, not for the
        // level.
        if (ChannelItem::update(e.meter, ChannelItem::flag(key, InputAes::PARAM_METER_ON)))
            emit aesinMeterChanged();
    } else if (ChannelItem::startsWith(key, InputAes::PARAM_FADER)) {
        // The fader text is stored as reported, and the signal names the channel by its zero-based
        // index.
        if (ChannelItem::update(e.fader, it.value()))
            emit aesinFaderChanged(index);
    } else {
        qCDebug(lcChannels).noquote() << "receivedDataAesin"
                                      << " 未実装 " << RWLog::maskSecrets(text);
    }
}

// ---------------------------------------------------------------------------
// Meter reports

void InputZR4K::receivedMeterAnlgin(const QString &text)
{
    // Stores one analog level and emits nothing; raiseAnlginMeterSignals announces it. A number
    // outside the model is dropped without a debug line, unlike in receivedDataAnlgin.
    const ChannelItem it(text);
    const uint number = it.unsignedNumber();
    if (number < 1 || number > uint(ANALOG_INPUT_COUNT))
        return;
    InputAnalog &a = anlgin[number - 1];
    const QStringRef key = it.key();
    const QStringRef subKey = it.subKey();

    if (ChannelItem::startsWith(key, Input::PARAM_METER)) {
        // Each level is read with the floor that resetMeters uses for the same field. The two have
        // to agree, or a reset meter and a silent one could rest at different levels.
        if (ChannelItem::startsWith(subKey, InputAnalog::PARAM_PREMETER))
            a.preMeterData = MeterLevel::fromText(it.valueRef(), PreMeterFloor);
        else if (ChannelItem::startsWith(subKey, Input::PARAM_POSTMETER))
            a.postMeterData = MeterLevel::fromText(it.valueRef(), PostMeterFloor);
        else if (ChannelItem::startsWith(subKey, Input::PARAM_SENDMETER))
            a.sendMeterData = MeterLevel::fromText(it.valueRef(), PostMeterFloor);
        else
            qCDebug(lcChannels).noquote() << "receivedMeterAnlgin"
                                          << "未実装meter" << RWLog::maskSecrets(text);
    } else if (ChannelItem::startsWith(key, Comp::PARAM)) {
        // The gain reduction level comes under the compressor block and not under METER. Other
        // compressor keys in a level report are ignored without a debug line.
        if (ChannelItem::startsWith(subKey, Comp::PARAM_GRMETER))
            a.comp.grMeterData = MeterLevel::fromText(it.valueRef(), GrMeterFloor);
    } else {
        qCDebug(lcChannels).noquote() << "receivedMeterAnlgin"
                                      << "未実装" << RWLog::maskSecrets(text);
    }
}

void InputZR4K::receivedMeterDantein(const QString &text)
{
    const ChannelItem it(text);
    if (!it.isChannelIn(DANTE_INPUT_COUNT))
        return;
    // Dante levels use the Post floor because they belong to the Post reset group. Items with
    // another key are ignored silently.
    if (ChannelItem::startsWith(it.key(), InputDante::PARAM_METER))
        dantein[size_t(it.number() - 1)].meterData
            = MeterLevel::fromText(it.valueRef(), PostMeterFloor);
}

void InputZR4K::receivedMeterAesin(const QString &text)
{
    const ChannelItem it(text);
    if (!it.isChannelIn(AES_INPUT_COUNT))
        return;
    // The same path as for Dante: the level is stored here and raiseAesinMeterSignals announces
    // it.
    if (ChannelItem::startsWith(it.key(), InputAes::PARAM_METER))
        aesin[size_t(it.number() - 1)].meterData
            = MeterLevel::fromText(it.valueRef(), PostMeterFloor);
}

void InputZR4K::receivedMeterUsbin(const QString &text)
{
    const ChannelItem it(text);
    // There is one USB record and no array, so the number must be exactly 1; zero and higher
    // numbers are dropped.
    if (it.number() != 1)
        return;
    // Only METER with POST below it is stored, which fits the single item in the read list of
    // InputUsb. No signal follows, neither here nor from the raise methods above.
    if (ChannelItem::startsWith(it.key(), Input::PARAM_METER)) {
        if (ChannelItem::startsWith(it.subKey(), Input::PARAM_POSTMETER))
            usbin.postMeterData = MeterLevel::fromText(it.valueRef(), PostMeterFloor);
        else
            qCDebug(lcChannels).noquote() << "receivedMeterUsbin"
                                          << "未実装meter" << RWLog::maskSecrets(text);
    } else {
        qCDebug(lcChannels).noquote() << "receivedMeterUsbin"
                                      << "未実装" << RWLog::maskSecrets(text);
    }
}

// ---------------------------------------------------------------------------
// Properties: four elements, channel 1 first, built anew on every read

QList<QString> InputZR4K::anlginName() const
{
    // The list is a copy, so a caller that changes it does not change the records. The same holds
    // for the getters that follow.
    return listOf<QString>(anlgin, [](const auto &r) { return r.name; });
}

QList<bool> InputZR4K::anlginMute() const
{
    return listOf<bool>(anlgin, [](const auto &r) { return r.mute; });
}

QList<bool> InputZR4K::anlginSel() const
{
    // True stands for the microphone word and false for the line word, as in setAnlginSel.
    return listOf<bool>(anlgin, [](const auto &r) { return r.sel; });
}

QList<bool> InputZR4K::anlginGain() const
{
    // True means the high gain setting; this is a switch, and the fine value is in the trim.
    return listOf<bool>(anlgin, [](const auto &r) { return r.gain; });
}

QList<bool> InputZR4K::anlginPad() const
{
    return listOf<bool>(anlgin, [](const auto &r) { return r.pad; });
}

QList<QString> InputZR4K::anlginTrim() const
{
    // Texts from the unit carry no plus sign here, and a trim reported as an error reads "0.0".
    return listOf<QString>(anlgin, [](const auto &r) { return r.trim; });
}

QList<bool> InputZR4K::anlginPhantom() const
{
    return listOf<bool>(anlgin, [](const auto &r) { return r.phantom; });
}

QList<bool> InputZR4K::anlginPhase() const
{
    // True means inverted phase.
    return listOf<bool>(anlgin, [](const auto &r) { return r.phase; });
}

QList<bool> InputZR4K::anlginCompEnable() const
{
    return listOf<bool>(anlgin, [](const auto &r) { return r.comp.enable; });
}

QList<int> InputZR4K::anlginCompThreshold() const
{
    // A 0 can be a reported threshold or one that could not be read as a whole number.
    return listOf<int>(anlgin, [](const auto &r) { return r.comp.threshold; });
}

QList<QString> InputZR4K::anlginCompRatio() const
{
    // An infinite ratio appears as "1000", so a display that wants another notation has to
    // translate it.
    return listOf<QString>(anlgin, [](const auto &r) { return r.comp.ratio; });
}

QList<QString> InputZR4K::anlginCompGain() const
{
    return listOf<QString>(anlgin, [](const auto &r) { return r.comp.gain; });
}

QList<QString> InputZR4K::anlginCompAttack() const
{
    return listOf<QString>(anlgin, [](const auto &r) { return r.comp.attack; });
}

QList<QString> InputZR4K::anlginCompRelease() const
{
    return listOf<QString>(anlgin, [](const auto &r) { return r.comp.release; });
}

QList<bool> InputZR4K::anlginEqEnable() const
{
    return listOf<bool>(anlgin, [](const auto &r) { return r.eq.enable; });
}

QList<QString> InputZR4K::anlginEqLowGain() const
{
    return listOf<QString>(anlgin, [](const auto &r) { return r.eq.lowGain; });
}

QList<QString> InputZR4K::anlginEqLowFreq() const
{
    return listOf<QString>(anlgin, [](const auto &r) { return r.eq.lowFreq; });
}

QList<bool> InputZR4K::anlginEqLowcut() const
{
    return listOf<bool>(anlgin, [](const auto &r) { return r.eq.lowcut; });
}

QList<QString> InputZR4K::anlginEqLowMidGain() const
{
    return listOf<QString>(anlgin, [](const auto &r) { return r.eq.lowMidGain; });
}

QList<QString> InputZR4K::anlginEqLowMidFreq() const
{
    return listOf<QString>(anlgin, [](const auto &r) { return r.eq.lowMidFreq; });
}

QList<int> InputZR4K::anlginEqLowMidQ() const
{
    // These are series indexes and not Q values: 2 means a Q of 1, and 6 means 16.
    return listOf<int>(anlgin, [](const auto &r) { return r.eq.lowMidQ; });
}

QList<QString> InputZR4K::anlginEqHighMidGain() const
{
    return listOf<QString>(anlgin, [](const auto &r) { return r.eq.highMidGain; });
}

QList<QString> InputZR4K::anlginEqHighMidFreq() const
{
    return listOf<QString>(anlgin, [](const auto &r) { return r.eq.highMidFreq; });
}

QList<int> InputZR4K::anlginEqHighMidQ() const
{
    // Indexes as in anlginEqLowMidQ, while the matching setter takes text.
    return listOf<int>(anlgin, [](const auto &r) { return r.eq.highMidQ; });
}

QList<QString> InputZR4K::anlginEqHighGain() const
{
    return listOf<QString>(anlgin, [](const auto &r) { return r.eq.highGain; });
}

QList<QString> InputZR4K::anlginEqHighFreq() const
{
    return listOf<QString>(anlgin, [](const auto &r) { return r.eq.highFreq; });
}

QList<bool> InputZR4K::anlginAlc() const
{
    return listOf<bool>(anlgin, [](const auto &r) { return r.alc; });
}

QList<bool> InputZR4K::anlginPreMeter() const
{
    return listOf<bool>(anlgin, [](const auto &r) { return r.preMeter; });
}

QList<double> InputZR4K::anlginPreMeterData() const
{
    // Levels are the last ones stored, or the pre floor after a reset. They do not show whether
    // the meter is on; anlginPreMeter does.
    return listOf<double>(anlgin, [](const auto &r) { return r.preMeterData; });
}

QList<bool> InputZR4K::anlginPostMeter() const
{
    return listOf<bool>(anlgin, [](const auto &r) { return r.postMeter; });
}

QList<bool> InputZR4K::anlginSendMeter() const
{
    return listOf<bool>(anlgin, [](const auto &r) { return r.sendMeter; });
}

QList<double> InputZR4K::anlginSendMeterData() const
{
    // The send level rests at the Post floor after a reset, together with the analog post, Dante
    // and AES levels.
    return listOf<double>(anlgin, [](const auto &r) { return r.sendMeterData; });
}

QList<double> InputZR4K::anlginPostMeterData() const
{
    return listOf<double>(anlgin, [](const auto &r) { return r.postMeterData; });
}

QList<double> InputZR4K::anlginCompGrMeterData() const
{
    // Gain reduction has a floor of its own, so a reset value here need not equal that of the
    // other meters.
    return listOf<double>(anlgin, [](const auto &r) { return r.comp.grMeterData; });
}

QList<QString> InputZR4K::anlginFader() const
{
    return listOf<QString>(anlgin, [](const auto &r) { return r.fader; });
}

QList<QString> InputZR4K::danteinName() const
{
    return listOf<QString>(dantein, [](const auto &r) { return r.name; });
}

QList<bool> InputZR4K::danteinPostMeter() const
{
    // Returns the on/off switch of the one Dante meter; the level is in danteinMeterData.
    return listOf<bool>(dantein, [](const auto &r) { return r.meter; });
}

QList<double> InputZR4K::danteinMeterData() const
{
    return listOf<double>(dantein, [](const auto &r) { return r.meterData; });
}

QList<QString> InputZR4K::aesinName() const
{
    return listOf<QString>(aesin, [](const auto &r) { return r.name; });
}

QList<bool> InputZR4K::aesinMeter() const
{
    return listOf<bool>(aesin, [](const auto &r) { return r.meter; });
}

QList<QString> InputZR4K::aesinFader() const
{
    return listOf<QString>(aesin, [](const auto &r) { return r.fader; });
}

QList<bool> InputZR4K::aesinMute() const
{
    return listOf<bool>(aesin, [](const auto &r) { return r.mute; });
}

QList<double> InputZR4K::aesinMeterData() const
{
    // The last AES levels stored by receivedMeterAesin or set to the Post floor by resetMeters.
    return listOf<double>(aesin, [](const auto &r) { return r.meterData; });
}

// ---------------------------------------------------------------------------
// Setters: one item handed to the connection; the model changes only when the
// unit reports the new value.

bool InputZR4K::sendSet(const QString &items) const
{
    // The result tells whether the items were handed to the connection, not whether the unit
    // accepted them. Dropped items are not kept for a later connection.
    if (!mixerProtocol) {
        qCDebug(lcChannels) << "InputZR4K: no connection, command dropped";
        return false;
    }
    mixerProtocol->setSetCommand(items);
    return true;
}

void InputZR4K::sendGet(const QString &items) const
{
    // A dropped read has no return value to show it; the records simply keep what they had.
    if (!mixerProtocol) {
        qCDebug(lcChannels) << "InputZR4K: no connection, read dropped";
        return;
    }
    mixerProtocol->setGetCommand(items);
}

bool InputZR4K::sendValue(const QString &path, const QString &value) const
{
    // Items of one command are separated by blanks, so a value with a blank in it could be taken
    // for the start of another item. Free text therefore passes this check, while fixed words and
    // numbers go straight to sendSet.
    if (!CommandValue::isBare(value)) {
        qCDebug(lcChannels).noquote()
            << "InputZR4K: value refused for" << path << "(blank, quote or control character)";
        return false;
    }
    return sendSet(item(path, value));
}

void InputZR4K::sendUnlessHeld(const QString &path, const QString &value, const QString &reported)
{
    // inFlight decides with the path, the wanted value and the last reported value whether the
    // send function is called, and gets its success back. The lambda captures the arguments by
    // reference, so it may be used only while offer is running.
    inFlight.offer(path, value, reported, [&] { return sendValue(path, value); });
}

bool InputZR4K::hasRecord(uint n, const char *setter) const
{
    // Needed by the setters that read a record before sending. Their index is unsigned, so a
    // caller's -1 arrives as 4294967295 and fails the same test.
    if (n < uint(ANALOG_INPUT_COUNT))
        return true;
    qCDebug(lcChannels).noquote() << setter << "index out of range:" << n;
    return false;
}

// The index is taken as qint64 because some setters pass int and others uint, and both fit without
// change.
static QString analogPath(qint64 n, const QString &key)
{
    return channelPath(InputAnalog::PARAM, n, key);
}

// Puts the block name between the channel number and the key, matching the form that
// receivedDataAnlgin hands on to receivedDataAnlginComp.
static QString compPath(qint64 n, const QString &key)
{
    return channelPath(InputAnalog::PARAM, n, sub(Comp::PARAM, key));
}

// With index 1 and the key "LO/GAIN" the path ends in "/2/EQ/LO/GAIN".
static QString eqPath(qint64 n, const QString &key)
{
    return channelPath(InputAnalog::PARAM, n, sub(InputEq::PARAM, key));
}

void InputZR4K::setAnlginName(int n, QString s)
{
    // The arguments are built before sendSet can check the connection, so mixerProtocol is tested
    // here too. Without a connection the name is quoted with no codec and then dropped.
    sendSet(item(analogPath(n, InputAnalog::PARAM_NAME),
        CommandValue::quotedName(s, mixerProtocol ? mixerProtocol->codec : nullptr)));
}

void InputZR4K::setAnlginMute(int n, bool b)
{
    // The index only forms the channel number in the item; no record is read, and the mute field
    // changes when the reply comes.
    sendSet(item(analogPath(n, InputAnalog::PARAM_MUTE),
        CommandValue::word(b, InputAnalog::PARAM_MUTE_ON, InputAnalog::PARAM_MUTE_OFF)));
}

void InputZR4K::flushMuteGroup(QString &buffer)
{
    // The text is copied and the buffer cleared before sending, so items collected from then on
    // start a new group. The group is gone even if sendSet finds no connection.
    const QString items = buffer;
    buffer.clear();
    // A flush with nothing collected would queue a bare SET.
    if (!items.isEmpty())
        sendSet(items);
}

// Ends a group: the overload with arguments collects items, and this one sends them together in
// one SET.
void InputZR4K::setAnlginMuteGroup()
{
    flushMuteGroup(anlginMuteGroupBuffer);
}

void InputZR4K::setAnlginMuteGroup(int n, bool b)
{
    // Nothing is sent yet. If a channel is given twice, both items stay in the buffer in the order
    // of the calls.
    anlginMuteGroupBuffer += Blank
        + item(analogPath(n, InputAnalog::PARAM_MUTE),
            CommandValue::word(b, InputAnalog::PARAM_MUTE_ON, InputAnalog::PARAM_MUTE_OFF));
}

void InputZR4K::setAnlginSel(int n, bool b)
{
    // True selects the microphone word. If the unit cannot apply the select, its ERR1 reply also
    // puts the trim back to "0.0".
    sendSet(item(analogPath(n, InputAnalog::PARAM_SELECT),
        CommandValue::word(b, InputAnalog::PARAM_SELECT_MIC, InputAnalog::PARAM_SELECT_LINE)));
}

void InputZR4K::setAnlginGain(int n, bool b)
{
    sendSet(item(analogPath(n, InputAnalog::PARAM_GAIN),
        CommandValue::word(b, InputAnalog::PARAM_GAIN_HIGH, InputAnalog::PARAM_GAIN_LOW)));
}

void InputZR4K::setAnlginPad(int n, bool b)
{
    sendSet(item(analogPath(n, InputAnalog::PARAM_PAD),
        CommandValue::word(b, InputAnalog::PARAM_PAD_ON, InputAnalog::PARAM_PAD_OFF)));
}

void InputZR4K::setAnlginTrim(uint n, QString s)
{
    // The record check has to pass before anlgin[n] is read below. A text with NaN in it is
    // discarded first, without a debug line.
    if (CommandValue::containsNaN(s) || !hasRecord(n, "setAnlginTrim"))
        return;
    // The trim in the record is the last value the unit reported, and inFlight weighs the new text
    // against it.
    sendUnlessHeld(analogPath(n, InputAnalog::PARAM_TRIM), s, anlgin[n].trim);
}

void InputZR4K::setAnlginPhantom(int n, bool b)
{
    sendSet(item(analogPath(n, InputAnalog::PARAM_PHANTOM),
        CommandValue::word(b, InputAnalog::PARAM_PHANTOM_ON, InputAnalog::PARAM_PHANTOM_OFF)));
}

void InputZR4K::setAnlginPhase(int n, bool b)
{
    // True sends the inverse word, the one receivedDataAnlgin looks for.
    sendSet(item(analogPath(n, InputAnalog::PARAM_PHASE),
        CommandValue::word(b, InputAnalog::PARAM_PHASE_INVERSE, InputAnalog::PARAM_PHASE_NORMAL)));
}

void InputZR4K::setAnlginCompEnable(int n, bool b)
{
    sendSet(item(compPath(n, Comp::PARAM_ENABLE),
        CommandValue::word(b, Comp::PARAM_ENABLE_ON, Comp::PARAM_ENABLE_OFF)));
}

void InputZR4K::setAnlginCompThreshold(int n, int s)
{
    // The number is written in decimal, so -20 becomes "-20". Such text cannot contain a blank or
    // a quote and needs no check by sendValue.
    sendSet(item(compPath(n, Comp::PARAM_THRESHOLD), QString::number(s)));
}

void InputZR4K::setAnlginCompRatio(int n, QString s)
{
    // The ratio is free text from the caller, so sendValue checks it and sends nothing if it is
    // refused.
    sendValue(compPath(n, Comp::PARAM_RATIO), s);
}

void InputZR4K::setAnlginCompGain(int n, QString s)
{
    sendValue(compPath(n, Comp::PARAM_GAIN), s);
}

void InputZR4K::setAnlginCompAttack(uint n, QString s)
{
    // Out of range, the call ends before anlgin[n] is evaluated as an argument below.
    if (!hasRecord(n, "setAnlginCompAttack"))
        return;
    sendUnlessHeld(compPath(n, Comp::PARAM_ATTACK), s, anlgin[n].comp.attack);
}

void InputZR4K::setAnlginCompRelease(uint n, QString s)
{
    if (!hasRecord(n, "setAnlginCompRelease"))
        return;
    // Attack and release have different paths, so inFlight can tell their values apart even on the
    // same channel.
    sendUnlessHeld(compPath(n, Comp::PARAM_RELEASE), s, anlgin[n].comp.release);
}

void InputZR4K::setAnlginCompMeter(int n, bool b)
{
    // Switches the meter of one channel and leaves the levels as they are, whereas
    // setCompGrMeterEnable switches all channels and resets them first.
    sendSet(item(compPath(n, Comp::PARAM_GRMETER),
        CommandValue::word(b, Comp::PARAM_GRMETER_ON, Comp::PARAM_GRMETER_OFF)));
}

void InputZR4K::setAnlginEqEnable(int n, bool b)
{
    sendSet(item(eqPath(n, InputEq::PARAM_ENABLE),
        CommandValue::word(b, InputEq::PARAM_ENABLE_ON, InputEq::PARAM_ENABLE_OFF)));
}

void InputZR4K::setAnlginEqLowGain(int n, QString s)
{
    // The equaliser text setters share this form: the path is built from the band key, the value
    // is checked and sent, and the field waits for the reply in receivedDataAnlginEq.
    sendValue(eqPath(n, InputEq::PARAM_LOWGAIN), s);
}

void InputZR4K::setAnlginEqLowFreq(int n, QString s)
{
    sendValue(eqPath(n, InputEq::PARAM_LOWFREQ), s);
}

void InputZR4K::setAnlginEqLowcut(int n, bool b)
{
    // The value is one of two fixed words, so it goes to sendSet without the check for free text.
    sendSet(item(eqPath(n, InputEq::PARAM_LOWCUT),
        CommandValue::word(b, InputEq::PARAM_LOWCUT_ON, InputEq::PARAM_LOWCUT_OFF)));
}

void InputZR4K::setAnlginEqLowMidGain(int n, QString s)
{
    sendValue(eqPath(n, InputEq::PARAM_LOWMIDGAIN), s);
}

void InputZR4K::setAnlginEqLowMidFreq(int n, QString s)
{
    sendValue(eqPath(n, InputEq::PARAM_LOWMIDFREQ), s);
}

void InputZR4K::setAnlginEqLowMidQ(int n, QString s)
{
    // The text is sent as given; no series index is turned back into a Q here. A caller that holds
    // index 2 from anlginEqLowMidQ has to pass "1".
    sendValue(eqPath(n, InputEq::PARAM_LOWMIDQ), s);
}

void InputZR4K::setAnlginEqHighMidGain(int n, QString s)
{
    sendValue(eqPath(n, InputEq::PARAM_HIGHMIDGAIN), s);
}

void InputZR4K::setAnlginEqHighMidFreq(int n, QString s)
{
    sendValue(eqPath(n, InputEq::PARAM_HIGHMIDFREQ), s);
}

void InputZR4K::setAnlginEqHighMidQ(int n, QString s)
{
    // As for the low-mid band, this takes the Q itself as text and not the index from the getter.
    sendValue(eqPath(n, InputEq::PARAM_HIGHMIDQ), s);
}

void InputZR4K::setAnlginEqHighGain(int n, QString s)
{
    sendValue(eqPath(n, InputEq::PARAM_HIGHGAIN), s);
}

void InputZR4K::setAnlginEqHighFreq(int n, QString s)
{
    sendValue(eqPath(n, InputEq::PARAM_HIGHFREQ), s);
}

void InputZR4K::setAnlginAlc(int n, bool b)
{
    sendSet(item(analogPath(n, InputAnalog::PARAM_ALC),
        CommandValue::word(b, InputAnalog::PARAM_ALC_ON, InputAnalog::PARAM_ALC_OFF)));
}

void InputZR4K::setAnlginPreMeter(int n, bool b)
{
    // One channel only and without a reset, so a level already stored stays until the next report
    // or a reset.
    sendSet(item(analogPath(n, sub(Input::PARAM_METER, InputAnalog::PARAM_PREMETER)),
        CommandValue::word(b, InputAnalog::PARAM_PREMETER_ON, InputAnalog::PARAM_PREMETER_OFF)));
}

void InputZR4K::setAnlginPostMeter(int n, bool b)
{
    sendSet(item(analogPath(n, sub(Input::PARAM_METER, Input::PARAM_POSTMETER)),
        CommandValue::word(b, Input::PARAM_POSTMETER_ON, Input::PARAM_POSTMETER_OFF)));
}

void InputZR4K::setAnlginSendMeter(int n, bool b)
{
    // Uses the send key with the on and off words of the post meter, as setSendMeterEnable does.
    sendSet(item(analogPath(n, sub(Input::PARAM_METER, Input::PARAM_SENDMETER)),
        CommandValue::word(b, Input::PARAM_POSTMETER_ON, Input::PARAM_POSTMETER_OFF)));
}

void InputZR4K::setAnlginFader(uint n, QString s)
{
    // receivedDataAnlgin stores a reported fader text unchanged, even an error such as "ERR1".
    // This test keeps such a text, an empty one or a NaN from being sent back to the unit as a
    // level.
    if (CommandValue::containsNaN(s) || s.contains(QLatin1String("ERR"), Qt::CaseInsensitive)
        || s.isEmpty() || !hasRecord(n, "setAnlginFader"))
        return;
    // The reported fader is read only after hasRecord has passed, and inFlight then decides about
    // the send.
    sendUnlessHeld(analogPath(n, InputAnalog::PARAM_FADER), s, anlgin[n].fader);
}

void InputZR4K::setDanteinName(int n, QString s)
{
    // Dante names are sent whole: the unit takes names of any length there.
    sendSet(item(channelPath(InputDante::PARAM, n, InputDante::PARAM_NAME),
        CommandValue::quotedName(s, nullptr, -1)));
}

void InputZR4K::queryDanteinName()
{
    // Reads the names again without the rest of initialize(), so inFlight and the other settings
    // stay untouched. receivedDataDantein stores the replies.
    QString text;
    for (int i = 0; i < DANTE_INPUT_COUNT; ++i)
        text += Blank + channelPath(InputDante::PARAM, i, InputDante::PARAM_NAME);
    sendGet(text);
}

void InputZR4K::setDanteinMeter(int n, bool b)
{
    // Affects one channel and resets no levels, unlike setDanteMeterEnable.
    sendSet(item(channelPath(InputDante::PARAM, n, Input::PARAM_METER),
        CommandValue::word(b, Input::PARAM_POSTMETER_ON, Input::PARAM_POSTMETER_OFF)));
}

void InputZR4K::setAesinName(int n, QString s)
{
    // The codec comes from the connection if there is one, as in setAnlginName.
    sendSet(item(channelPath(InputAes::PARAM, n, InputAes::PARAM_NAME),
        CommandValue::quotedName(s, mixerProtocol ? mixerProtocol->codec : nullptr)));
}

void InputZR4K::setAesinMeter(int n, bool b)
{
    sendSet(item(channelPath(InputAes::PARAM, n, InputAes::PARAM_METER),
        CommandValue::word(b, InputAes::PARAM_METER_ON, InputAes::PARAM_METER_OFF)));
}

void InputZR4K::setAesinFader(int n, QString s)
{
    // A text with NaN in it is dropped. Otherwise each call sends, since AES faders do not go
    // through inFlight, and no record is read for the index.
    if (CommandValue::containsNaN(s))
        return;
    sendValue(channelPath(InputAes::PARAM, n, InputAes::PARAM_FADER), s);
}

void InputZR4K::setAesinMute(int n, bool b)
{
    sendSet(item(channelPath(InputAes::PARAM, n, InputAes::PARAM_MUTE),
        CommandValue::word(b, InputAes::PARAM_MUTE_ON, InputAes::PARAM_MUTE_OFF)));
}

void InputZR4K::setAesinMuteGroup()
{
    // The AES group has its own buffer, so an analog group may be collected at the same time
    // without the two being mixed.
    flushMuteGroup(aesinMuteGroupBuffer);
}

void InputZR4K::setAesinMuteGroup(int n, bool b)
{
    // Calls for index 0 and then 1 collect the items of channels 1 and 2, each with a leading
    // blank; setAesinMuteGroup() without arguments then sends both in one command.
    aesinMuteGroupBuffer += Blank
        + item(channelPath(InputAes::PARAM, n, InputAes::PARAM_MUTE),
            CommandValue::word(b, InputAes::PARAM_MUTE_ON, InputAes::PARAM_MUTE_OFF));
}
