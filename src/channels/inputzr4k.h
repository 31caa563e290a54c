#pragma once

#include "channels/changesinflight.h"
#include "channels/inputaes.h"
#include "channels/inputanalog.h"
#include "channels/inputdante.h"
#include "channels/inputusb.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>

class MixerProtocol;

// The inputs of one unit: four analog inputs, one USB input, four Dante
// inputs and four AES/EBU inputs, as last reported by the unit.
//
// The model follows the unit, never the user: a setter only hands one command
// to the connection, and a stored value changes when the unit answers with a
// read reply or a change notice, which the receivedData parsers store (with a
// change signal only when the value differs). Meter reports go through the
// receivedMeter parsers, which store levels without signals; the hub raises
// the meter signals once per report. Setters take the zero-based channel
// index; paths carry the one-based channel number.
class InputZR4K : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<QString> anlginName READ anlginName NOTIFY anlginNameChanged)
    Q_PROPERTY(QList<bool> anlginMute READ anlginMute NOTIFY anlginMuteChanged)
    Q_PROPERTY(QList<bool> anlginSel READ anlginSel NOTIFY anlginSelChanged)
    Q_PROPERTY(QList<bool> anlginGain READ anlginGain NOTIFY anlginGainChanged)
    Q_PROPERTY(QList<bool> anlginPad READ anlginPad NOTIFY anlginPadChanged)
    Q_PROPERTY(QList<QString> anlginTrim READ anlginTrim NOTIFY anlginTrimChanged)
    Q_PROPERTY(QList<bool> anlginPhantom READ anlginPhantom NOTIFY anlginPhantomChanged)
    Q_PROPERTY(QList<bool> anlginPhase READ anlginPhase NOTIFY anlginPhaseChanged)
    Q_PROPERTY(QList<bool> anlginCompEnable READ anlginCompEnable NOTIFY anlginCompEnableChanged)
    Q_PROPERTY(
        QList<int> anlginCompThreshold READ anlginCompThreshold NOTIFY anlginCompThresholdChanged)
    Q_PROPERTY(QList<QString> anlginCompRatio READ anlginCompRatio NOTIFY anlginCompRatioChanged)
    Q_PROPERTY(QList<QString> anlginCompGain READ anlginCompGain NOTIFY anlginCompGainChanged)
    Q_PROPERTY(QList<QString> anlginCompAttack READ anlginCompAttack NOTIFY anlginCompAttackChanged)
    Q_PROPERTY(
        QList<QString> anlginCompRelease READ anlginCompRelease NOTIFY anlginCompReleaseChanged)
    Q_PROPERTY(QList<bool> anlginEqEnable READ anlginEqEnable NOTIFY anlginEqEnableChanged)
    Q_PROPERTY(QList<QString> anlginEqLowGain READ anlginEqLowGain NOTIFY anlginEqLowGainChanged)
    Q_PROPERTY(QList<QString> anlginEqLowFreq READ anlginEqLowFreq NOTIFY anlginEqLowFreqChanged)
    Q_PROPERTY(QList<bool> anlginEqLowcut READ anlginEqLowcut NOTIFY anlginEqLowcutChanged)
    Q_PROPERTY(
        QList<QString> anlginEqLowMidGain READ anlginEqLowMidGain NOTIFY anlginEqLowMidGainChanged)
    Q_PROPERTY(
        QList<QString> anlginEqLowMidFreq READ anlginEqLowMidFreq NOTIFY anlginEqLowMidFreqChanged)
    Q_PROPERTY(QList<int> anlginEqLowMidQ READ anlginEqLowMidQ NOTIFY anlginEqLowMidQChanged)
    Q_PROPERTY(QList<QString> anlginEqHighMidGain READ anlginEqHighMidGain NOTIFY
            anlginEqHighMidGainChanged)
    Q_PROPERTY(QList<QString> anlginEqHighMidFreq READ anlginEqHighMidFreq NOTIFY
            anlginEqHighMidFreqChanged)
    Q_PROPERTY(QList<int> anlginEqHighMidQ READ anlginEqHighMidQ NOTIFY anlginEqHighMidQChanged)
    Q_PROPERTY(QList<QString> anlginEqHighGain READ anlginEqHighGain NOTIFY anlginEqHighGainChanged)
    Q_PROPERTY(QList<QString> anlginEqHighFreq READ anlginEqHighFreq NOTIFY anlginEqHighFreqChanged)
    Q_PROPERTY(QList<bool> anlginAlc READ anlginAlc NOTIFY anlginAlcChanged)
    Q_PROPERTY(QList<bool> anlginPreMeter READ anlginPreMeter NOTIFY anlginPreMeterChanged)
    Q_PROPERTY(
        QList<double> anlginPreMeterData READ anlginPreMeterData NOTIFY anlginPreMeterDataChanged)
    Q_PROPERTY(QList<bool> anlginPostMeter READ anlginPostMeter NOTIFY anlginPostMeterChanged)
    Q_PROPERTY(QList<bool> anlginSendMeter READ anlginSendMeter NOTIFY anlginSendMeterChanged)
    Q_PROPERTY(QList<double> anlginSendMeterData READ anlginSendMeterData NOTIFY
            anlginSendMeterDataChanged)
    Q_PROPERTY(QList<double> anlginPostMeterData READ anlginPostMeterData NOTIFY
            anlginPostMeterDataChanged)
    Q_PROPERTY(QList<double> anlginCompGrMeterData READ anlginCompGrMeterData NOTIFY
            anlginCompGrMeterDataChanged)
    Q_PROPERTY(QList<QString> anlginFader READ anlginFader NOTIFY anlginFaderChanged)
    Q_PROPERTY(QList<QString> danteinName READ danteinName NOTIFY danteinNameChanged)
    Q_PROPERTY(QList<bool> danteinPostMeter READ danteinPostMeter NOTIFY danteinMeterChanged)
    Q_PROPERTY(QList<double> danteinMeterData READ danteinMeterData NOTIFY danteinMeterDataChanged)
    Q_PROPERTY(QList<QString> aesinName READ aesinName NOTIFY aesinNameChanged)
    Q_PROPERTY(QList<bool> aesinMeter READ aesinMeter NOTIFY aesinMeterChanged)
    Q_PROPERTY(QList<QString> aesinFader READ aesinFader NOTIFY aesinFaderChanged)
    Q_PROPERTY(QList<bool> aesinMute READ aesinMute NOTIFY aesinMuteChanged)
    Q_PROPERTY(QList<double> aesinMeterData READ aesinMeterData NOTIFY aesinMeterDataChanged)

public:
    static constexpr int ANALOG_INPUT_COUNT = 4;
    static constexpr int DANTE_INPUT_COUNT = 4;
    static constexpr int AES_INPUT_COUNT = 4;
    // Levels a meter group shows when its reports have been switched or have
    // stopped: the pre-fader meters, the post-fader group (analog post and
    // send, Dante and AES levels) and the gain reduction (no reduction).
    static constexpr double PreMeterFloor = -99.9;
    static constexpr double PostMeterFloor = -120.0;
    static constexpr double GrMeterFloor = -0.0;

    explicit InputZR4K(QObject *parent = nullptr);
    ~InputZR4K() override;

    // Queues the read list of a full login: one GET per analog input, one for
    // the four Dante inputs and one for the four AES inputs.
    void initialize();

    // Forced meter resets of the hub's watchdog: levels to their floor and
    // their data signals, no command.
    void forceResetPreMeter();
    void forceResetPostMeter();
    void forceResetCompGrMeter();

    // Reply and notice items, text after the top keyword and "/".
    void receivedDataAnlgin(const QString &text);
    void receivedDataAnlginComp(uint index, const QStringRef &text);
    void receivedDataAnlginComp(uint index, const QString &text)
    {
        receivedDataAnlginComp(index, QStringRef(&text));
    }
    void receivedDataAnlginEq(uint index, const QStringRef &text);
    void receivedDataAnlginEq(uint index, const QString &text)
    {
        receivedDataAnlginEq(index, QStringRef(&text));
    }
    void receivedDataDantein(const QString &text);
    void receivedDataAesin(const QString &text);

    // Meter items, text after the top keyword and "/"; no signal.
    void receivedMeterAnlgin(const QString &text);
    void receivedMeterDantein(const QString &text);
    void receivedMeterAesin(const QString &text);
    void receivedMeterUsbin(const QString &text);

    // The data signals the hub raises at the end of a meter report that held
    // items of the analog, Dante or AES inputs.
    void raiseAnlginMeterSignals();
    void raiseDanteinMeterSignals();
    void raiseAesinMeterSignals();

    // The equaliser Q index of a reported Q text: 0.25, 0.5, 1, 2, 4, 8, 16
    // give 0 to 6; anything else 6.
    static int qIndex(const QString &value);
    static int qIndex(const QStringRef &value);

    QList<QString> anlginName() const;
    QList<bool> anlginMute() const;
    QList<bool> anlginSel() const;
    QList<bool> anlginGain() const;
    QList<bool> anlginPad() const;
    QList<QString> anlginTrim() const;
    QList<bool> anlginPhantom() const;
    QList<bool> anlginPhase() const;
    QList<bool> anlginCompEnable() const;
    QList<int> anlginCompThreshold() const;
    QList<QString> anlginCompRatio() const;
    QList<QString> anlginCompGain() const;
    QList<QString> anlginCompAttack() const;
    QList<QString> anlginCompRelease() const;
    QList<bool> anlginEqEnable() const;
    QList<QString> anlginEqLowGain() const;
    QList<QString> anlginEqLowFreq() const;
    QList<bool> anlginEqLowcut() const;
    QList<QString> anlginEqLowMidGain() const;
    QList<QString> anlginEqLowMidFreq() const;
    QList<int> anlginEqLowMidQ() const;
    QList<QString> anlginEqHighMidGain() const;
    QList<QString> anlginEqHighMidFreq() const;
    QList<int> anlginEqHighMidQ() const;
    QList<QString> anlginEqHighGain() const;
    QList<QString> anlginEqHighFreq() const;
    QList<bool> anlginAlc() const;
    QList<bool> anlginPreMeter() const;
    QList<double> anlginPreMeterData() const;
    QList<bool> anlginPostMeter() const;
    QList<bool> anlginSendMeter() const;
    QList<double> anlginSendMeterData() const;
    QList<double> anlginPostMeterData() const;
    QList<double> anlginCompGrMeterData() const;
    QList<QString> anlginFader() const;
    QList<QString> danteinName() const;
    QList<bool> danteinPostMeter() const;
    QList<double> danteinMeterData() const;
    QList<QString> aesinName() const;
    QList<bool> aesinMeter() const;
    QList<QString> aesinFader() const;
    QList<bool> aesinMute() const;
    QList<double> aesinMeterData() const;

    Q_INVOKABLE void setAnlginName(int n, QString s);
    Q_INVOKABLE void setAnlginMute(int n, bool b);
    Q_INVOKABLE void setAnlginMuteGroup();
    Q_INVOKABLE void setAnlginMuteGroup(int n, bool b);
    Q_INVOKABLE void setAnlginSel(int n, bool b);
    Q_INVOKABLE void setAnlginGain(int n, bool b);
    Q_INVOKABLE void setAnlginPad(int n, bool b);
    Q_INVOKABLE void setAnlginTrim(uint n, QString s);
    Q_INVOKABLE void setAnlginPhantom(int n, bool b);
    Q_INVOKABLE void setAnlginPhase(int n, bool b);
    Q_INVOKABLE void setAnlginCompEnable(int n, bool b);
    Q_INVOKABLE void setAnlginCompThreshold(int n, int s);
    Q_INVOKABLE void setAnlginCompRatio(int n, QString s);
    Q_INVOKABLE void setAnlginCompGain(int n, QString s);
    Q_INVOKABLE void setAnlginCompAttack(uint n, QString s);
    Q_INVOKABLE void setAnlginCompRelease(uint n, QString s);
    Q_INVOKABLE void setAnlginCompMeter(int n, bool b);
    Q_INVOKABLE void setAnlginEqEnable(int n, bool b);
    Q_INVOKABLE void setAnlginEqLowGain(int n, QString s);
    Q_INVOKABLE void setAnlginEqLowFreq(int n, QString s);
    Q_INVOKABLE void setAnlginEqLowcut(int n, bool b);
    Q_INVOKABLE void setAnlginEqLowMidGain(int n, QString s);
    Q_INVOKABLE void setAnlginEqLowMidFreq(int n, QString s);
    Q_INVOKABLE void setAnlginEqLowMidQ(int n, QString s);
    Q_INVOKABLE void setAnlginEqHighMidGain(int n, QString s);
    Q_INVOKABLE void setAnlginEqHighMidFreq(int n, QString s);
    Q_INVOKABLE void setAnlginEqHighMidQ(int n, QString s);
    Q_INVOKABLE void setAnlginEqHighGain(int n, QString s);
    Q_INVOKABLE void setAnlginEqHighFreq(int n, QString s);
    Q_INVOKABLE void setAnlginAlc(int n, bool b);
    Q_INVOKABLE void setAnlginPreMeter(int n, bool b);
    Q_INVOKABLE void setAnlginPostMeter(int n, bool b);
    Q_INVOKABLE void setAnlginSendMeter(int n, bool b);
    Q_INVOKABLE void setAnlginFader(uint n, QString s);
    // Meter switches: levels of the group to their floor with their data
    // signals, then one SET switching the unit's meter reports.
    Q_INVOKABLE void setPreMeterEnable(bool enable);
    Q_INVOKABLE void setPostMeterEnable(bool enable);
    Q_INVOKABLE void setCompGrMeterEnable(bool enable);
    Q_INVOKABLE void setSendMeterEnable(bool enable);
    Q_INVOKABLE void setDanteMeterEnable(bool enable);
    Q_INVOKABLE void setAesMeterEnable(bool enable);
    Q_INVOKABLE void setDanteMeterEnableOne(bool enable);
    Q_INVOKABLE void setDanteinName(int n, QString s);
    Q_INVOKABLE void queryDanteinName();
    Q_INVOKABLE void setDanteinMeter(int n, bool b);
    Q_INVOKABLE void setAesinName(int n, QString s);
    Q_INVOKABLE void setAesinMeter(int n, bool b);
    Q_INVOKABLE void setAesinFader(int n, QString s);
    Q_INVOKABLE void setAesinMute(int n, bool b);
    Q_INVOKABLE void setAesinMuteGroup();
    Q_INVOKABLE void setAesinMuteGroup(int n, bool b);

    QString anlginMuteGroupBuffer; // pending analog mute-group items
    QString aesinMuteGroupBuffer; // pending AES mute-group items
    // The connection of this model's session; not owned, null until the
    // session is first opened.
    MixerProtocol *mixerProtocol = nullptr;
    std::array<InputAnalog, ANALOG_INPUT_COUNT> anlgin;
    InputUsb usbin;
    std::array<InputDante, DANTE_INPUT_COUNT> dantein;
    std::array<InputAes, AES_INPUT_COUNT> aesin;

signals:
    void anlginNameChanged();
    void anlginMuteChanged();
    void anlginSelChanged();
    void anlginGainChanged();
    void anlginPadChanged();
    void anlginTrimChanged();
    void anlginPhantomChanged();
    void anlginPhaseChanged();
    void anlginCompEnableChanged();
    void anlginCompThresholdChanged();
    void anlginCompRatioChanged();
    void anlginCompGainChanged();
    void anlginCompAttackChanged();
    void anlginCompReleaseChanged();
    void anlginEqEnableChanged();
    void anlginEqLowGainChanged();
    void anlginEqLowFreqChanged();
    void anlginEqLowcutChanged();
    void anlginEqLowMidGainChanged();
    void anlginEqLowMidFreqChanged();
    void anlginEqLowMidQChanged();
    void anlginEqHighMidGainChanged();
    void anlginEqHighMidFreqChanged();
    void anlginEqHighMidQChanged();
    void anlginEqHighGainChanged();
    void anlginEqHighFreqChanged();
    void anlginAlcChanged();
    void anlginPreMeterChanged();
    void anlginPreMeterDataChanged();
    void anlginPostMeterChanged();
    void anlginSendMeterChanged();
    void anlginSendMeterDataChanged();
    void anlginPostMeterDataChanged();
    void anlginCompGrMeterDataChanged();
    void anlginFaderChanged(uint i);
    void danteinNameChanged();
    void danteinMeterChanged();
    void danteinMeterDataChanged();
    void aesinNameChanged();
    void aesinMeterChanged();
    void aesinFaderChanged(int arg_index);
    void aesinMuteChanged();
    void aesinMeterDataChanged();

private:
    enum class MeterGroup { Pre, Post, GainReduction };
    void resetMeters(MeterGroup group);
    void sendMeterSwitch(const QString &items);

    // Each returns whether the connection took the text.
    bool sendSet(const QString &items) const;
    void sendGet(const QString &items) const;
    // Hands one unquoted-value item over unless the value would not stay one
    // protocol word.
    bool sendValue(const QString &path, const QString &value) const;
    // The same for a setter that leaves the unit's reported value unsent
    // while no other change of the key is on its way.
    void sendUnlessHeld(const QString &path, const QString &value, const QString &reported);
    bool hasRecord(uint n, const char *setter) const;
    void flushMuteGroup(QString &buffer);

    ChangesInFlight inFlight;
};
