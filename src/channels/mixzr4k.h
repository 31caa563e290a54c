/*
 * Declares the object through which screens read and change four mix buses. Each property yields a
 * list with one entry per bus, and its notify signal tells bindings to read the list again. The
 * numbered send properties and setters are thin wrappers that pass a source and a send number to a
 * few shared private methods. State flows in a circle: a setter queues text through mixerProtocol,
 * the unit's answer comes back to a parser, and the parser updates mix and emits the signal. The
 * mute group setters differ in that they gather items until setMuteGroup sends them.
 */
#pragma once

#include "channels/changesinflight.h"
#include "channels/mix.h"
#include "channels/usbout.h"

#include <QList>
#include <QObject>
#include <QString>

// A forward declaration is enough here because the class holds only a pointer; the source file
// includes the full type to call it.
class MixerProtocol;

// The unit's four mix buses as the screens see them ("mixZR4K"): each bus
// with its name, mute, fader, meter, the sends of analog inputs 1-4 and Dante
// inputs 1-4, a ducker and an ambient-noise compensator.
//
// Setters only queue a command; the stored values change when the unit
// reports them back through the receivedData* parsers.
class MixZR4K : public QObject {
    Q_OBJECT

    Q_PROPERTY(QList<QString> mixName READ mixName NOTIFY mixNameChanged)
    Q_PROPERTY(QList<bool> mixMute READ mixMute NOTIFY mixMuteChanged)
    Q_PROPERTY(QList<QString> mixFader READ mixFader NOTIFY mixFaderChanged)
    Q_PROPERTY(QList<bool> mixMeter READ mixMeter NOTIFY mixMeterChanged)
    Q_PROPERTY(QList<double> mixMeterData READ mixMeterData NOTIFY mixMeterDataChanged)
    Q_PROPERTY(QList<bool> mixDuckingEnable READ mixDuckingEnable NOTIFY mixDuckingEnableChanged)
    Q_PROPERTY(QList<QString> mixDuckingSrc READ mixDuckingSrc NOTIFY mixDuckingSrcChanged)
    Q_PROPERTY(QList<QString> mixDuckingThreshold READ mixDuckingThreshold NOTIFY
            mixDuckingThresholdChanged)
    Q_PROPERTY(QList<QString> mixDuckingAttenuate READ mixDuckingAttenuate NOTIFY
            mixDuckingAttenuateChanged)
    Q_PROPERTY(
        QList<QString> mixDuckingRelease READ mixDuckingRelease NOTIFY mixDuckingReleaseChanged)
    Q_PROPERTY(QList<bool> mixAncEnable READ mixAncEnable NOTIFY mixAncEnableChanged)
    Q_PROPERTY(QList<QString> mixAncSrc READ mixAncSrc NOTIFY mixAncSrcChanged)
    Q_PROPERTY(QList<QString> mixAncThreshold READ mixAncThreshold NOTIFY mixAncThresholdChanged)
    Q_PROPERTY(QList<QString> mixAncGapTime READ mixAncGapTime NOTIFY mixAncGapTimeChanged)
    Q_PROPERTY(
        QList<QString> mixAncGapThreshold READ mixAncGapThreshold NOTIFY mixAncGapThresholdChanged)
    Q_PROPERTY(QList<QString> mixAncGainMax READ mixAncGainMax NOTIFY mixAncGainMaxChanged)
    Q_PROPERTY(QList<QString> mixAncGainMin READ mixAncGainMin NOTIFY mixAncGainMinChanged)
    Q_PROPERTY(QList<QString> mixAncRatio READ mixAncRatio NOTIFY mixAncRatioChanged)
    Q_PROPERTY(QList<QString> mixAncTime READ mixAncTime NOTIFY mixAncTimeChanged)
    Q_PROPERTY(QList<QString> mixAnlgin1Fader READ mixAnlgin1Fader NOTIFY mixAnlgin1FaderChanged)
    Q_PROPERTY(QList<QString> mixAnlgin2Fader READ mixAnlgin2Fader NOTIFY mixAnlgin2FaderChanged)
    Q_PROPERTY(QList<QString> mixAnlgin3Fader READ mixAnlgin3Fader NOTIFY mixAnlgin3FaderChanged)
    Q_PROPERTY(QList<QString> mixAnlgin4Fader READ mixAnlgin4Fader NOTIFY mixAnlgin4FaderChanged)
    Q_PROPERTY(QList<QString> mixAnlgin5Fader READ mixAnlgin5Fader NOTIFY mixAnlgin5FaderChanged)
    Q_PROPERTY(QList<QString> mixAnlgin6Fader READ mixAnlgin6Fader NOTIFY mixAnlgin6FaderChanged)
    Q_PROPERTY(QList<QString> mixAnlgin7Fader READ mixAnlgin7Fader NOTIFY mixAnlgin7FaderChanged)
    Q_PROPERTY(QList<QString> mixAnlgin8Fader READ mixAnlgin8Fader NOTIFY mixAnlgin8FaderChanged)
    Q_PROPERTY(QList<QString> mixUsbin1Fader READ mixUsbin1Fader NOTIFY mixUsbin1FaderChanged)
    Q_PROPERTY(QList<QString> mixUsbin2Fader READ mixUsbin2Fader NOTIFY mixUsbin2FaderChanged)
    Q_PROPERTY(QList<bool> mixAnlgin1Mute READ mixAnlgin1Mute NOTIFY mixAnlgin1MuteChanged)
    Q_PROPERTY(QList<bool> mixAnlgin2Mute READ mixAnlgin2Mute NOTIFY mixAnlgin2MuteChanged)
    Q_PROPERTY(QList<bool> mixAnlgin3Mute READ mixAnlgin3Mute NOTIFY mixAnlgin3MuteChanged)
    Q_PROPERTY(QList<bool> mixAnlgin4Mute READ mixAnlgin4Mute NOTIFY mixAnlgin4MuteChanged)
    Q_PROPERTY(QList<bool> mixAnlgin5Mute READ mixAnlgin5Mute NOTIFY mixAnlgin5MuteChanged)
    Q_PROPERTY(QList<bool> mixAnlgin6Mute READ mixAnlgin6Mute NOTIFY mixAnlgin6MuteChanged)
    Q_PROPERTY(QList<bool> mixAnlgin7Mute READ mixAnlgin7Mute NOTIFY mixAnlgin7MuteChanged)
    Q_PROPERTY(QList<bool> mixAnlgin8Mute READ mixAnlgin8Mute NOTIFY mixAnlgin8MuteChanged)
    Q_PROPERTY(QList<QString> mixDantein1Fader READ mixDantein1Fader NOTIFY mixDantein1FaderChanged)
    Q_PROPERTY(QList<QString> mixDantein2Fader READ mixDantein2Fader NOTIFY mixDantein2FaderChanged)
    Q_PROPERTY(QList<QString> mixDantein3Fader READ mixDantein3Fader NOTIFY mixDantein3FaderChanged)
    Q_PROPERTY(QList<QString> mixDantein4Fader READ mixDantein4Fader NOTIFY mixDantein4FaderChanged)
    Q_PROPERTY(QList<bool> mixDantein1Mute READ mixDantein1Mute NOTIFY mixDantein1MuteChanged)
    Q_PROPERTY(QList<bool> mixDantein2Mute READ mixDantein2Mute NOTIFY mixDantein2MuteChanged)
    Q_PROPERTY(QList<bool> mixDantein3Mute READ mixDantein3Mute NOTIFY mixDantein3MuteChanged)
    Q_PROPERTY(QList<bool> mixDantein4Mute READ mixDantein4Mute NOTIFY mixDantein4MuteChanged)

public:
    // Sizes the bus array and bounds each index check. The constructor's list of buses and the
    // absent-send lists spell out four entries, so they have to change along with it.
    static constexpr int MIX_COUNT = 4;
    // Also the length of the signal tables in receivedSend. A send numbered above this has no
    // storage: its getter returns a fixed list and its setter sends without comparing.
    static constexpr int SENDS_PER_SOURCE = 4; // analog and Dante sends of every bus

    explicit MixZR4K(QObject *parent = nullptr);
    ~MixZR4K() override;

    // The object has an identity that signals and bindings are tied to, and QObject itself cannot
    // be copied.
    MixZR4K(const MixZR4K &) = delete;
    MixZR4K &operator=(const MixZR4K &) = delete;

    // Read list and meter reset (the meter switches are with the setters)
    void initialize();
    // Puts the levels of all buses to the floor without sending anything, in contrast to
    // setMeterEnable.
    void forceResetMeter();

    // Reply parsers (text is the item after "MIX/")
    void receivedDataMix(const QString &text);
    // Takes a zero-based bus index and the text after the block keyword, key:value, not the whole
    // bus item that receivedDataMix expects. An index outside 0 to 3 is ignored.
    void receivedDataMixDucking(uint index, const QStringRef &text);
    void receivedDataMixDucking(uint index, const QString &text)
    {
        // Makes a view of the caller's string without copying it. The view is good only as long as
        // text lives, which covers this call.
        receivedDataMixDucking(index, QStringRef(&text));
    }
    // Same form of input as the ducking parser, except that gap values arrive as a gap keyword, a
    // slash and then key:value.
    void receivedDataMixAnc(uint index, const QStringRef &text);
    void receivedDataMixAnc(uint index, const QString &text)
    {
        receivedDataMixAnc(index, QStringRef(&text));
    }
    // Takes items with a one-based bus number, 1 to 4, and stores just the level; the meter on/off
    // flag comes in through receivedDataMix.
    void receivedMeterMix(const QString &text);
    // Accepts channel number 1 only and writes to usbOutChannel, so the mixMeterData list is not
    // affected.
    void receivedMeterUsbOut(const QString &text);

    // Properties
    QList<QString> mixName() const;
    QList<bool> mixMute() const;
    QList<QString> mixFader() const;
    // Whether the unit reports meters for each bus, as last reported; the levels themselves are in
    // mixMeterData.
    QList<bool> mixMeter() const;
    // Numbers and not texts, unlike the fader lists, because the levels are converted when they
    // arrive.
    QList<double> mixMeterData() const;
    QList<bool> mixDuckingEnable() const;
    QList<QString> mixDuckingSrc() const;
    QList<QString> mixDuckingThreshold() const;
    QList<QString> mixDuckingAttenuate() const;
    QList<QString> mixDuckingRelease() const;
    QList<bool> mixAncEnable() const;
    QList<QString> mixAncSrc() const;
    QList<QString> mixAncThreshold() const;
    QList<QString> mixAncGapTime() const;
    QList<QString> mixAncGapThreshold() const;
    QList<QString> mixAncGainMax() const;
    QList<QString> mixAncGainMin() const;
    QList<QString> mixAncRatio() const;
    QList<QString> mixAncTime() const;
    // The getters pass the send position counted from 0, so send 1 reads position 0. The setters
    // further down pass the number as the unit counts it, from 1.
    QList<QString> mixAnlgin1Fader() const { return sendFaders(AnalogSource, 0); }
    QList<QString> mixAnlgin2Fader() const { return sendFaders(AnalogSource, 1); }
    QList<QString> mixAnlgin3Fader() const { return sendFaders(AnalogSource, 2); }
    QList<QString> mixAnlgin4Fader() const { return sendFaders(AnalogSource, 3); }
    // Sends 5 to 8 have no storage, so these getters return the same constant list whatever was
    // set through the matching setters.
    QList<QString> mixAnlgin5Fader() const { return absentSendFaders(); }
    QList<QString> mixAnlgin6Fader() const { return absentSendFaders(); }
    QList<QString> mixAnlgin7Fader() const { return absentSendFaders(); }
    QList<QString> mixAnlgin8Fader() const { return absentSendFaders(); }
    // The USB send list of a bus has length 0; calling sendFaders(UsbSource, 0) here would read
    // outside it.
    QList<QString> mixUsbin1Fader() const { return absentSendFaders(); }
    QList<QString> mixUsbin2Fader() const { return absentSendFaders(); }
    QList<bool> mixAnlgin1Mute() const { return sendMutes(AnalogSource, 0); }
    QList<bool> mixAnlgin2Mute() const { return sendMutes(AnalogSource, 1); }
    QList<bool> mixAnlgin3Mute() const { return sendMutes(AnalogSource, 2); }
    QList<bool> mixAnlgin4Mute() const { return sendMutes(AnalogSource, 3); }
    QList<bool> mixAnlgin5Mute() const { return absentSendMutes(); }
    QList<bool> mixAnlgin6Mute() const { return absentSendMutes(); }
    QList<bool> mixAnlgin7Mute() const { return absentSendMutes(); }
    QList<bool> mixAnlgin8Mute() const { return absentSendMutes(); }
    QList<QString> mixDantein1Fader() const { return sendFaders(DanteSource, 0); }
    QList<QString> mixDantein2Fader() const { return sendFaders(DanteSource, 1); }
    QList<QString> mixDantein3Fader() const { return sendFaders(DanteSource, 2); }
    QList<QString> mixDantein4Fader() const { return sendFaders(DanteSource, 3); }
    QList<bool> mixDantein1Mute() const { return sendMutes(DanteSource, 0); }
    QList<bool> mixDantein2Mute() const { return sendMutes(DanteSource, 1); }
    QList<bool> mixDantein3Mute() const { return sendMutes(DanteSource, 2); }
    QList<bool> mixDantein4Mute() const { return sendMutes(DanteSource, 3); }

    // Setters (zero-based bus index n)
    Q_INVOKABLE void setMixName(int n, QString s);
    Q_INVOKABLE void setMixMute(int n, bool b);
    // Empty and NaN texts are dropped before anything is queued. A text equal to the reported
    // fader is subject to the rule described at queueUnlessHeld.
    Q_INVOKABLE void setMixFader(uint n, QString s);
    Q_INVOKABLE void setMixMeter(int number, bool b);
    Q_INVOKABLE void setMixDuckingEnable(int n, bool b);
    Q_INVOKABLE void setMixDuckingSrc(int n, QString s);
    Q_INVOKABLE void setMixDuckingThreshold(int n, QString s);
    // Travels under the ducker's PARAM_ATTACK key, and the reply with that key fills the
    // mixDuckingAttenuate list.
    Q_INVOKABLE void setMixDuckingAttenuate(int n, QString s);
    Q_INVOKABLE void setMixDuckingRelease(int n, QString s);
    Q_INVOKABLE void setMixAncEnable(int n, bool b);
    Q_INVOKABLE void setMixAncSrc(int n, QString s);
    Q_INVOKABLE void setMixAncThreshold(uint n, QString s);
    Q_INVOKABLE void setMixAncGapTime(uint n, QString s);
    Q_INVOKABLE void setMixAncGapThreshold(uint n, QString s);
    Q_INVOKABLE void setMixAncGainMax(int n, QString s);
    Q_INVOKABLE void setMixAncGainMin(int n, QString s);
    Q_INVOKABLE void setMixAncRatio(int n, QString s);
    Q_INVOKABLE void setMixAncTime(uint n, QString s);
    // The literal is the one-based send number that goes into the command path. Bus index 0 with
    // send 1 addresses MIX/1/ANLGIN/1.
    Q_INVOKABLE void setMixAnlgin1Fader(uint n, QString s) { setSendFader(n, AnalogSource, 1, s); }
    Q_INVOKABLE void setMixAnlgin2Fader(uint n, QString s) { setSendFader(n, AnalogSource, 2, s); }
    Q_INVOKABLE void setMixAnlgin3Fader(uint n, QString s) { setSendFader(n, AnalogSource, 3, s); }
    Q_INVOKABLE void setMixAnlgin4Fader(uint n, QString s) { setSendFader(n, AnalogSource, 4, s); }
    // From here up to send 8 the command still goes out, but with no stored level to compare, so
    // repeated texts are sent again.
    Q_INVOKABLE void setMixAnlgin5Fader(uint n, QString s) { setSendFader(n, AnalogSource, 5, s); }
    Q_INVOKABLE void setMixAnlgin6Fader(uint n, QString s) { setSendFader(n, AnalogSource, 6, s); }
    Q_INVOKABLE void setMixAnlgin7Fader(uint n, QString s) { setSendFader(n, AnalogSource, 7, s); }
    Q_INVOKABLE void setMixAnlgin8Fader(uint n, QString s) { setSendFader(n, AnalogSource, 8, s); }
    // USB sends are queued like analog sends 5 to 8; an empty text is skipped, but there is no NaN
    // test for this source.
    Q_INVOKABLE void setMixUsbin1Fader(uint n, QString s) { setSendFader(n, UsbSource, 1, s); }
    Q_INVOKABLE void setMixUsbin2Fader(uint n, QString s) { setSendFader(n, UsbSource, 2, s); }
    // Mutes are sent on each call with a valid index, with no comparison against the stored flag.
    Q_INVOKABLE void setMixAnlgin1Mute(int n, bool b) { setSendMute(n, AnalogSource, 1, b); }
    Q_INVOKABLE void setMixAnlgin2Mute(int n, bool b) { setSendMute(n, AnalogSource, 2, b); }
    Q_INVOKABLE void setMixAnlgin3Mute(int n, bool b) { setSendMute(n, AnalogSource, 3, b); }
    Q_INVOKABLE void setMixAnlgin4Mute(int n, bool b) { setSendMute(n, AnalogSource, 4, b); }
    Q_INVOKABLE void setMixAnlgin5Mute(int n, bool b) { setSendMute(n, AnalogSource, 5, b); }
    Q_INVOKABLE void setMixAnlgin6Mute(int n, bool b) { setSendMute(n, AnalogSource, 6, b); }
    Q_INVOKABLE void setMixAnlgin7Mute(int n, bool b) { setSendMute(n, AnalogSource, 7, b); }
    Q_INVOKABLE void setMixAnlgin8Mute(int n, bool b) { setSendMute(n, AnalogSource, 8, b); }
    // The Dante setters take a signed index where the analog ones take an unsigned one; both are
    // widened to qint64 before the range check, so out-of-range values are refused in either case.
    Q_INVOKABLE void setMixDantein1Fader(int n, QString s) { setSendFader(n, DanteSource, 1, s); }
    Q_INVOKABLE void setMixDantein2Fader(int n, QString s) { setSendFader(n, DanteSource, 2, s); }
    Q_INVOKABLE void setMixDantein3Fader(int n, QString s) { setSendFader(n, DanteSource, 3, s); }
    Q_INVOKABLE void setMixDantein4Fader(int n, QString s) { setSendFader(n, DanteSource, 4, s); }
    Q_INVOKABLE void setMixDantein1Mute(int n, bool b) { setSendMute(n, DanteSource, 1, b); }
    Q_INVOKABLE void setMixDantein2Mute(int n, bool b) { setSendMute(n, DanteSource, 2, b); }
    Q_INVOKABLE void setMixDantein3Mute(int n, bool b) { setSendMute(n, DanteSource, 3, b); }
    Q_INVOKABLE void setMixDantein4Mute(int n, bool b) { setSendMute(n, DanteSource, 4, b); }
    // Sends what the four collecting setters below have gathered as one command and empties the
    // buffer. Call it after them; with an empty buffer it does nothing.
    Q_INVOKABLE void setMuteGroup();
    // Collects only: the item waits in mixMuteGroupBuffer until setMuteGroup is called. mix runs
    // from 0 to 3 and n from 0 to 7; anything else is logged and adds nothing.
    Q_INVOKABLE void setMixAnlginMuteGroup(int mix, int n, bool b);
    // n is 0 or 1 here, for USB inputs 1 and 2.
    Q_INVOKABLE void setMixUsbinMuteGroup(int mix, int n, bool b);
    Q_INVOKABLE void setUsbOutAnlginMuteGroup(int mix, int n, bool b);
    Q_INVOKABLE void setUsbOutUsbinMuteGroup(int mix, int n, bool b);
    // Meter switches: put the bus levels to their floor, then switch the
    // unit's meter reports of all buses, or of bus i only.
    Q_INVOKABLE void setMeterEnable(bool enable);
    // The index is zero-based: i = 2 switches the third bus. An index of 4 or more is logged, with
    // no reset and no command.
    Q_INVOKABLE void setMeterEnable(bool enable, uint i);

    // Items waiting for setMuteGroup, each with a leading blank. Text added from outside must keep
    // that form or it would run into the item before it.
    QString mixMuteGroupBuffer;
    // Null until a connection is assigned from outside, and until then setters queue nothing. The
    // destructor does not delete it.
    MixerProtocol *mixerProtocol = nullptr;
    // Last state reported by the unit, indexed from 0. The parsers and the meter resets write it;
    // writing a field directly emits no signal.
    Mix mix[MIX_COUNT];
    // This class changes only its meterData, from receivedMeterUsbOut. The mute setters for the
    // USB output use the channel's keywords and not this object.
    UsbOut usbOutChannel;

signals:
    void mixNameChanged();
    void mixMuteChanged();
    // i is the zero-based bus whose fader changed, although the property still delivers the list
    // of all four.
    void mixFaderChanged(uint i);
    void mixMeterChanged();
    // Emitted by the meter switches and forceResetMeter. receivedMeterMix writes levels without
    // emitting it.
    void mixMeterDataChanged();
    void mixDuckingEnableChanged();
    void mixDuckingSrcChanged();
    void mixDuckingThresholdChanged();
    void mixDuckingAttenuateChanged();
    void mixDuckingReleaseChanged();
    void mixAncEnableChanged();
    void mixAncSrcChanged();
    void mixAncThresholdChanged();
    void mixAncGapTimeChanged();
    void mixAncGapThresholdChanged();
    void mixAncGainMaxChanged();
    void mixAncGainMinChanged();
    void mixAncRatioChanged();
    void mixAncTimeChanged();
    void mixAnlgin1FaderChanged(uint i);
    void mixAnlgin2FaderChanged(uint i);
    void mixAnlgin3FaderChanged(uint i);
    void mixAnlgin4FaderChanged(uint i);
    // receivedSend accepts send numbers 1 to 4 only, so replies do not raise the signals of analog
    // sends 5 to 8; the lists behind those properties are constant.
    void mixAnlgin5FaderChanged(uint i);
    void mixAnlgin6FaderChanged(uint i);
    void mixAnlgin7FaderChanged(uint i);
    void mixAnlgin8FaderChanged(uint i);
    void mixUsbin1FaderChanged(uint i);
    void mixUsbin2FaderChanged(uint i);
    void mixAnlgin1MuteChanged();
    void mixAnlgin2MuteChanged();
    void mixAnlgin3MuteChanged();
    void mixAnlgin4MuteChanged();
    void mixAnlgin5MuteChanged();
    void mixAnlgin6MuteChanged();
    void mixAnlgin7MuteChanged();
    void mixAnlgin8MuteChanged();
    // Carries an int bus index where the analog signals carry a uint, so receivedSend keeps a
    // separate pointer table for each.
    void mixDantein1FaderChanged(int arg_index);
    void mixDantein2FaderChanged(int arg_index);
    void mixDantein3FaderChanged(int arg_index);
    void mixDantein4FaderChanged(int arg_index);
    void mixDantein1MuteChanged();
    void mixDantein2MuteChanged();
    void mixDantein3MuteChanged();
    void mixDantein4MuteChanged();

private:
    // Positions of the three send lists of a bus.
    enum SendSource { AnalogSource = 0, UsbSource = 1, DanteSource = 2 };

    // k is a position from 0 to 3 and is not checked; source must not be UsbSource.
    QList<QString> sendFaders(SendSource source, int k) const;
    QList<bool> sendMutes(SendSource source, int k) const;
    QList<QString> absentSendFaders() const;
    QList<bool> absentSendMutes() const;

    // setter is the name that appears in the log line when n is refused.
    bool busIndexOk(qint64 n, const char *setter) const;
    // Each returns whether the connection took the text.
    bool queueSet(const QString &items) const;
    // Checks the index, then the text, then the connection, and returns false at the first that
    // fails.
    bool queueSetItem(qint64 n, const QString &key, const QString &value, const char *setter);
    // For a setter that leaves the unit's reported value unsent while no
    // other change of the key is on its way; n must be a bus index.
    void queueUnlessHeld(qint64 n, const QString &key, const QString &value,
        const QString &reported, const char *setter);
    // Picks setWord when b is true and clearWord otherwise, then follows the path of queueSetItem;
    // the result is not passed on.
    void queueSetSwitch(qint64 n, const QString &key, bool b, const QString &setWord,
        const QString &clearWord, const char *setter);
    // k counts from 1 here, as in the command path, unlike k in sendFaders.
    void setSendFader(qint64 n, SendSource source, int k, const QString &s);
    void setSendMute(qint64 n, SendSource source, int k, bool b);
    // top is the keyword that opens the path, Mix::PARAM or UsbOut::PARAM; mix and n are
    // zero-based and are raised by one in the text.
    void collectMuteGroup(
        const QString &top, int mix, const QString &source, int n, bool b, const char *setter);
    // index must already be a valid bus index, since it is used without a check.
    void receivedSend(uint index, SendSource source, const QString &text);
    void resetBusMeter(int i);

    // Changes handed out through queueUnlessHeld, named by their full bus path. initialize clears
    // it, so that a change left over from an earlier connection cannot hold back or let through a
    // new one.
    ChangesInFlight inFlight;
};
