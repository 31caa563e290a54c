/*
 * Mirrors the state of twelve audio outputs, four of each kind, for Qt screens and turns screen
 * actions into text commands for the unit. A change makes a round trip: a setter goes through the
 * private queue helpers, the unit answers, a receivedData parser takes the answer, and a change
 * signal makes bindings read the getter again. The state sits in three fixed arrays of per-output
 * objects, which the getters present as lists. The shared inFlight record covers changes still on
 * their way, so that a command is left out only when nothing pending could overturn the reported
 * value.
 */
#pragma once

#include "channels/changesinflight.h"
#include "channels/outputaes.h"
#include "channels/outputanalog.h"
#include "channels/outputdante.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Only a pointer to this type appears below, so a forward declaration is enough. The output
// classes and ChangesInFlight are held by value, which needs their complete types and therefore
// their includes.
class MixerProtocol;

// The unit's outputs as the screens see them ("outputZR4K"): four analog
// outputs (routing, equaliser, limiter, delay, meters), four Dante outputs
// (name, routing) and four AES/EBU outputs (name, fader, mute, meter).
//
// Setters only queue a command; the stored values change when the unit
// reports them back through the receivedData* parsers.
class OutputZR4K : public QObject {
    Q_OBJECT

    Q_PROPERTY(QList<QString> anlgoutName READ anlgoutName NOTIFY anlgoutNameChanged)
    Q_PROPERTY(QList<QString> anlgoutRouting READ anlgoutRouting NOTIFY anlgoutRoutingChanged)
    Q_PROPERTY(QList<bool> anlgoutEqEnable READ anlgoutEqEnable NOTIFY anlgoutEqEnableChanged)
    Q_PROPERTY(QList<QString> anlgoutEqLowGain READ anlgoutEqLowGain NOTIFY anlgoutEqLowGainChanged)
    Q_PROPERTY(QList<QString> anlgoutEqLowFreq READ anlgoutEqLowFreq NOTIFY anlgoutEqLowFreqChanged)
    Q_PROPERTY(QList<bool> anlgoutEqLowcut READ anlgoutEqLowcut NOTIFY anlgoutEqLowcutChanged)
    Q_PROPERTY(QList<QString> anlgoutEq1Gain READ anlgoutEq1Gain NOTIFY anlgoutEq1GainChanged)
    Q_PROPERTY(QList<QString> anlgoutEq1Freq READ anlgoutEq1Freq NOTIFY anlgoutEq1FreqChanged)
    Q_PROPERTY(QList<int> anlgoutEq1Q READ anlgoutEq1Q NOTIFY anlgoutEq1QChanged)
    Q_PROPERTY(QList<QString> anlgoutEq2Gain READ anlgoutEq2Gain NOTIFY anlgoutEq2GainChanged)
    Q_PROPERTY(QList<QString> anlgoutEq2Freq READ anlgoutEq2Freq NOTIFY anlgoutEq2FreqChanged)
    Q_PROPERTY(QList<int> anlgoutEq2Q READ anlgoutEq2Q NOTIFY anlgoutEq2QChanged)
    Q_PROPERTY(QList<QString> anlgoutEq3Gain READ anlgoutEq3Gain NOTIFY anlgoutEq3GainChanged)
    Q_PROPERTY(QList<QString> anlgoutEq3Freq READ anlgoutEq3Freq NOTIFY anlgoutEq3FreqChanged)
    Q_PROPERTY(QList<int> anlgoutEq3Q READ anlgoutEq3Q NOTIFY anlgoutEq3QChanged)
    Q_PROPERTY(QList<QString> anlgoutEq4Gain READ anlgoutEq4Gain NOTIFY anlgoutEq4GainChanged)
    Q_PROPERTY(QList<QString> anlgoutEq4Freq READ anlgoutEq4Freq NOTIFY anlgoutEq4FreqChanged)
    Q_PROPERTY(QList<int> anlgoutEq4Q READ anlgoutEq4Q NOTIFY anlgoutEq4QChanged)
    Q_PROPERTY(QList<QString> anlgoutEq5Gain READ anlgoutEq5Gain NOTIFY anlgoutEq5GainChanged)
    Q_PROPERTY(QList<QString> anlgoutEq5Freq READ anlgoutEq5Freq NOTIFY anlgoutEq5FreqChanged)
    Q_PROPERTY(QList<int> anlgoutEq5Q READ anlgoutEq5Q NOTIFY anlgoutEq5QChanged)
    Q_PROPERTY(QList<QString> anlgoutEq6Gain READ anlgoutEq6Gain NOTIFY anlgoutEq6GainChanged)
    Q_PROPERTY(QList<QString> anlgoutEq6Freq READ anlgoutEq6Freq NOTIFY anlgoutEq6FreqChanged)
    Q_PROPERTY(QList<int> anlgoutEq6Q READ anlgoutEq6Q NOTIFY anlgoutEq6QChanged)
    Q_PROPERTY(QList<QString> anlgoutEq7Gain READ anlgoutEq7Gain NOTIFY anlgoutEq7GainChanged)
    Q_PROPERTY(QList<QString> anlgoutEq7Freq READ anlgoutEq7Freq NOTIFY anlgoutEq7FreqChanged)
    Q_PROPERTY(QList<int> anlgoutEq7Q READ anlgoutEq7Q NOTIFY anlgoutEq7QChanged)
    Q_PROPERTY(QList<QString> anlgoutEq8Gain READ anlgoutEq8Gain NOTIFY anlgoutEq8GainChanged)
    Q_PROPERTY(QList<QString> anlgoutEq8Freq READ anlgoutEq8Freq NOTIFY anlgoutEq8FreqChanged)
    Q_PROPERTY(QList<int> anlgoutEq8Q READ anlgoutEq8Q NOTIFY anlgoutEq8QChanged)
    Q_PROPERTY(
        QList<QString> anlgoutEqHighGain READ anlgoutEqHighGain NOTIFY anlgoutEqHighGainChanged)
    Q_PROPERTY(
        QList<QString> anlgoutEqHighFreq READ anlgoutEqHighFreq NOTIFY anlgoutEqHighFreqChanged)
    Q_PROPERTY(QList<bool> anlgoutEqHighcut READ anlgoutEqHighcut NOTIFY anlgoutEqHighcutChanged)
    Q_PROPERTY(
        QList<bool> anlgoutDelayEnable READ anlgoutDelayEnable NOTIFY anlgoutDelayEnableChanged)
    Q_PROPERTY(QList<QString> anlgoutDelayTime READ anlgoutDelayTime NOTIFY anlgoutDelayTimeChanged)
    Q_PROPERTY(QList<bool> anlgoutMeter READ anlgoutMeter NOTIFY anlgoutMeterChanged)
    Q_PROPERTY(QList<double> anlgoutMeterData READ anlgoutMeterData NOTIFY anlgoutMeterDataChanged)
    Q_PROPERTY(QList<QString> anlgoutFader READ anlgoutFader NOTIFY anlgoutFaderChanged)
    Q_PROPERTY(QList<bool> anlgoutLimiterEnable READ anlgoutLimiterEnable NOTIFY
            anlgoutLimiterEnableChanged)
    Q_PROPERTY(QList<QString> anlgoutLimiterThreshold READ anlgoutLimiterThreshold NOTIFY
            anlgoutLimiterThresholdChanged)
    Q_PROPERTY(QList<QString> anlgoutLimiterAttack READ anlgoutLimiterAttack NOTIFY
            anlgoutLimiterAttackChanged)
    Q_PROPERTY(QList<QString> anlgoutLimiterRelease READ anlgoutLimiterRelease NOTIFY
            anlgoutLimiterReleaseChanged)
    Q_PROPERTY(QList<bool> anlgoutLimiterIndicator READ anlgoutLimiterIndicator NOTIFY
            anlgoutLimiterIndicatorChanged)
    Q_PROPERTY(QList<bool> anlgoutMute READ anlgoutMute NOTIFY anlgoutMuteChanged)
    Q_PROPERTY(QList<bool> anlgoutPhase READ anlgoutPhase NOTIFY anlgoutPhaseChanged)
    Q_PROPERTY(QList<bool> anlgoutTestToneEnable READ anlgoutTestToneEnable NOTIFY
            anlgoutTestToneEnableChanged)
    Q_PROPERTY(QString testToneMode READ testToneMode NOTIFY testToneModeChanged)
    Q_PROPERTY(QList<QString> danteoutName READ danteoutName NOTIFY danteoutNameChanged)
    Q_PROPERTY(QList<QString> danteoutRouting READ danteoutRouting NOTIFY danteoutRoutingChanged)
    Q_PROPERTY(QList<QString> aesoutName READ aesoutName NOTIFY aesoutNameChanged)
    Q_PROPERTY(QList<bool> aesoutMeter READ aesoutMeter NOTIFY aesoutMeterChanged)
    Q_PROPERTY(QList<QString> aesoutFader READ aesoutFader NOTIFY aesoutFaderChanged)
    Q_PROPERTY(QList<bool> aesoutMute READ aesoutMute NOTIFY aesoutMuteChanged)
    Q_PROPERTY(QList<double> aesoutMeterData READ aesoutMeterData NOTIFY aesoutMeterDataChanged)
public:
    // Sizes the anlgout array, so valid analog indexes are 0 to 3. indexOk receives an index but
    // no count, so a single limit fits the three kinds only while their counts are equal; changing
    // one count means revisiting that check.
    static constexpr int ANALOG_OUTPUT_COUNT = 4;
    static constexpr int DANTE_OUTPUT_COUNT = 4;
    static constexpr int AES_OUTPUT_COUNT = 4;
    // Band numbers run from 1 to 8, unlike output indexes, which start at 0. The low and high
    // sections are not part of this count and have setters of their own. Raising the number alone
    // gives the screens nothing new, because properties, getters, setters and signals are written
    // out band by band.
    static constexpr int EQ_BANDS = 8;

    // A non-null parent takes ownership: Qt deletes this object when the parent is destroyed, so
    // no second owner may do so. With the default null parent, whoever creates the object has to
    // destroy it.
    explicit OutputZR4K(QObject *parent = nullptr);
    ~OutputZR4K() override;

    // Signal connections and the parent link belong to one instance. QObject already bars copying;
    // repeating it here makes a compiler error point at this class.
    OutputZR4K(const OutputZR4K &) = delete;
    OutputZR4K &operator=(const OutputZR4K &) = delete;

    // Read lists and meters
    void initialize();
    void forceResetMeter();

    // Reply parsers (item is the text after the top keyword and "/")
    void receivedDataAnlgout(const QString &item);
    // The index has already been split off, and rest is what follows it. A QStringRef is a view
    // into the caller's string, so it must not be kept after the call returns.
    void receivedDataAnlgoutEq(int index, const QStringRef &rest);
    // Serves callers that hold a whole QString, since a QStringRef can be built from a pointer to
    // a QString but not from the QString itself.
    void receivedDataAnlgoutEq(int index, const QString &rest)
    {
        // The view spans the whole text without copying it. Even a temporary argument stays alive
        // until this call has finished, so the view remains valid throughout.
        receivedDataAnlgoutEq(index, QStringRef(&rest));
    }
    void receivedDataAnlgoutLimiter(int index, const QStringRef &rest);
    void receivedDataAnlgoutLimiter(int index, const QString &rest)
    {
        // The explicit QStringRef selects the other overload; passing rest as it is would make
        // this method call itself without end.
        receivedDataAnlgoutLimiter(index, QStringRef(&rest));
    }
    // Taken by value, so the parser may cut up or alter the text without touching the caller's
    // string.
    void receivedDataDanteout(QString item);
    void receivedDataAesout(const QString &item);
    // Meter readings come in through parsers separate from those for settings. They are exposed as
    // numbers, whereas fader levels are exposed as text.
    void receivedMeterAnlgout(const QString &item);
    void receivedMeterAesout(const QString &item);

    // The unit's Q text as a position in the Q series 0.25, 0.5, 1, 2, 4, 8,
    // 16 (0 to 6); anything else is 6.
    static int qIndexOf(const QString &value);
    // Accepts a slice of a longer reply without copying it first. Both overloads must give the
    // same positions: a Q of 2 is position 3, counting 0.25 as 0. Because unknown text also gives
    // 6, a result of 6 does not prove that the unit reported 16.
    static int qIndexOf(const QStringRef &value);

    // Properties
    QList<QString> anlgoutName() const;
    // The list is returned by value, so editing an entry in it leaves the stored state alone. The
    // properties have no WRITE part either; a screen has to call the matching setter.
    QList<QString> anlgoutRouting() const;
    QList<bool> anlgoutEqEnable() const;
    QList<QString> anlgoutEqLowGain() const;
    QList<QString> anlgoutEqLowFreq() const;
    QList<bool> anlgoutEqLowcut() const;
    QList<QString> anlgoutEq1Gain() const;
    QList<QString> anlgoutEq1Freq() const;
    QList<int> anlgoutEq1Q() const;
    QList<QString> anlgoutEq2Gain() const;
    QList<QString> anlgoutEq2Freq() const;
    QList<int> anlgoutEq2Q() const;
    QList<QString> anlgoutEq3Gain() const;
    QList<QString> anlgoutEq3Freq() const;
    QList<int> anlgoutEq3Q() const;
    QList<QString> anlgoutEq4Gain() const;
    QList<QString> anlgoutEq4Freq() const;
    QList<int> anlgoutEq4Q() const;
    QList<QString> anlgoutEq5Gain() const;
    QList<QString> anlgoutEq5Freq() const;
    QList<int> anlgoutEq5Q() const;
    QList<QString> anlgoutEq6Gain() const;
    QList<QString> anlgoutEq6Freq() const;
    QList<int> anlgoutEq6Q() const;
    QList<QString> anlgoutEq7Gain() const;
    QList<QString> anlgoutEq7Freq() const;
    QList<int> anlgoutEq7Q() const;
    QList<QString> anlgoutEq8Gain() const;
    QList<QString> anlgoutEq8Freq() const;
    QList<int> anlgoutEq8Q() const;
    QList<QString> anlgoutEqHighGain() const;
    QList<QString> anlgoutEqHighFreq() const;
    QList<bool> anlgoutEqHighcut() const;
    QList<bool> anlgoutDelayEnable() const;
    QList<QString> anlgoutDelayTime() const;
    QList<bool> anlgoutMeter() const;
    // Has no matching setter: readings only flow from the unit to the screens.
    QList<double> anlgoutMeterData() const;
    QList<QString> anlgoutFader() const;
    QList<bool> anlgoutLimiterEnable() const;
    QList<QString> anlgoutLimiterThreshold() const;
    QList<QString> anlgoutLimiterAttack() const;
    QList<QString> anlgoutLimiterRelease() const;
    // Read-only as well; the setters cover the limiter's enable, threshold, attack and release,
    // not this state.
    QList<bool> anlgoutLimiterIndicator() const;
    QList<bool> anlgoutMute() const;
    QList<bool> anlgoutPhase() const;
    QList<bool> anlgoutTestToneEnable() const;
    // One text for the whole unit rather than a list, while switching the tone on is done per
    // output.
    QString testToneMode() const;
    QList<QString> danteoutName() const;
    QList<QString> danteoutRouting() const;
    QList<QString> aesoutName() const;
    QList<bool> aesoutMeter() const;
    QList<QString> aesoutFader() const;
    QList<bool> aesoutMute() const;
    QList<double> aesoutMeterData() const;
    // Setters (zero-based output index n)
    Q_INVOKABLE void setAnlgoutName(int n, QString s);
    // The setters return nothing, so a caller cannot tell from the call whether the command was
    // accepted. The change signal followed by the getter is the way to see the new value.
    Q_INVOKABLE void setAnlgoutRouting(int n, QString s);
    Q_INVOKABLE void setAnlgoutEqEnable(int n, bool b);
    Q_INVOKABLE void setAnlgoutEqLowGain(int n, QString s);
    Q_INVOKABLE void setAnlgoutEqLowFreq(int n, QString s);
    Q_INVOKABLE void setAnlgoutEqLowcut(int n, bool b);
    // The wrapper's name fixes the band, and only the output index varies. For example,
    // setAnlgoutEq3Gain(0, s) becomes setBandGain(0, 3, s): the first output, third band.
    Q_INVOKABLE void setAnlgoutEq1Gain(int n, QString s) { setBandGain(n, 1, s); }
    Q_INVOKABLE void setAnlgoutEq1Freq(int n, QString s) { setBandFreq(n, 1, s); }
    // Takes text, although anlgoutEq1Q reads back as int. A series position is not the Q itself:
    // position 3 stands for a Q of 2, so the two must not be interchanged.
    Q_INVOKABLE void setAnlgoutEq1Q(int n, QString s) { setBandQ(n, 1, s); }
    Q_INVOKABLE void setAnlgoutEq2Gain(int n, QString s) { setBandGain(n, 2, s); }
    Q_INVOKABLE void setAnlgoutEq2Freq(int n, QString s) { setBandFreq(n, 2, s); }
    Q_INVOKABLE void setAnlgoutEq2Q(int n, QString s) { setBandQ(n, 2, s); }
    Q_INVOKABLE void setAnlgoutEq3Gain(int n, QString s) { setBandGain(n, 3, s); }
    Q_INVOKABLE void setAnlgoutEq3Freq(int n, QString s) { setBandFreq(n, 3, s); }
    Q_INVOKABLE void setAnlgoutEq3Q(int n, QString s) { setBandQ(n, 3, s); }
    Q_INVOKABLE void setAnlgoutEq4Gain(int n, QString s) { setBandGain(n, 4, s); }
    Q_INVOKABLE void setAnlgoutEq4Freq(int n, QString s) { setBandFreq(n, 4, s); }
    Q_INVOKABLE void setAnlgoutEq4Q(int n, QString s) { setBandQ(n, 4, s); }
    Q_INVOKABLE void setAnlgoutEq5Gain(int n, QString s) { setBandGain(n, 5, s); }
    Q_INVOKABLE void setAnlgoutEq5Freq(int n, QString s) { setBandFreq(n, 5, s); }
    Q_INVOKABLE void setAnlgoutEq5Q(int n, QString s) { setBandQ(n, 5, s); }
    Q_INVOKABLE void setAnlgoutEq6Gain(int n, QString s) { setBandGain(n, 6, s); }
    Q_INVOKABLE void setAnlgoutEq6Freq(int n, QString s) { setBandFreq(n, 6, s); }
    Q_INVOKABLE void setAnlgoutEq6Q(int n, QString s) { setBandQ(n, 6, s); }
    Q_INVOKABLE void setAnlgoutEq7Gain(int n, QString s) { setBandGain(n, 7, s); }
    Q_INVOKABLE void setAnlgoutEq7Freq(int n, QString s) { setBandFreq(n, 7, s); }
    Q_INVOKABLE void setAnlgoutEq7Q(int n, QString s) { setBandQ(n, 7, s); }
    Q_INVOKABLE void setAnlgoutEq8Gain(int n, QString s) { setBandGain(n, 8, s); }
    Q_INVOKABLE void setAnlgoutEq8Freq(int n, QString s) { setBandFreq(n, 8, s); }
    Q_INVOKABLE void setAnlgoutEq8Q(int n, QString s) { setBandQ(n, 8, s); }
    Q_INVOKABLE void setAnlgoutEqHighGain(int n, QString s);
    Q_INVOKABLE void setAnlgoutEqHighFreq(int n, QString s);
    Q_INVOKABLE void setAnlgoutEqHighcut(int n, bool b);
    Q_INVOKABLE void setAnlgoutDelayEnable(int n, bool b);
    Q_INVOKABLE void setAnlgoutDelayTime(int n, QString s);
    Q_INVOKABLE void setAnlgoutMeter(int number, bool b);
    Q_INVOKABLE void setAnlgoutFader(int n, QString s);
    Q_INVOKABLE void setAnlgoutLimiterEnable(int number, bool b);
    Q_INVOKABLE void setAnlgoutLimiterThreshold(int n, QString s);
    Q_INVOKABLE void setAnlgoutLimiterAttack(int n, QString s);
    Q_INVOKABLE void setAnlgoutLimiterRelease(int n, QString s);
    Q_INVOKABLE void setAnlgoutMute(int number, bool b);
    Q_INVOKABLE void setAnlgoutMuteGroup();
    // Shares its name with the version without arguments; the number of arguments decides which
    // one runs, from C++ and from QML alike.
    Q_INVOKABLE void setAnlgoutMuteGroup(int n, bool b);
    Q_INVOKABLE void setAnlgoutPhase(int number, bool b);
    Q_INVOKABLE void setAnlgoutTestToneEnable(int number, bool b);
    // Takes no output index because the mode is common to the unit; setAnlgoutTestToneEnable
    // chooses the outputs.
    Q_INVOKABLE void setTestToneMode(QString s);
    // Has no output index, unlike setAnlgoutMeter, which addresses a single output.
    Q_INVOKABLE void setMeterEnable(bool enable);
    Q_INVOKABLE void setLimitEnable(bool enable);
    Q_INVOKABLE void setAesMeterEnable(bool enable);
    Q_INVOKABLE void setDanteoutName(int n, QString s);
    // The names cannot come back as a return value. They arrive later as a reply, so a screen
    // should wait for danteoutNameChanged.
    Q_INVOKABLE void queryDanteoutName();
    Q_INVOKABLE void setDanteoutRouting(int n, QString s);
    Q_INVOKABLE void setAesoutName(int n, QString s);
    Q_INVOKABLE void setAesoutMeter(int n, bool b);
    Q_INVOKABLE void setAesoutFader(int n, QString s);
    Q_INVOKABLE void setAesoutMute(int n, bool b);
    Q_INVOKABLE void setAesoutMuteGroup();
    Q_INVOKABLE void setAesoutMuteGroup(int n, bool b);

    QString anlgoutMuteGroupBuffer;
    QString m_testToneMode; // the test-tone pattern; nothing stores a reported one
    QString aesoutMuteGroupBuffer;
    // Starts null and is not a constructor argument, so it needs assigning after construction. The
    // object it points to must outlive its use here.
    MixerProtocol *mixerProtocol = nullptr;
    // Plain arrays do no bounds checking, so an index must be known to be 0 to 3 before it is
    // used. Writing to an element directly emits no signal, and bound screens would keep showing
    // the old value.
    OutputAnalog anlgout[ANALOG_OUTPUT_COUNT];
    OutputDante danteout[DANTE_OUTPUT_COUNT];
    OutputAes aesout[AES_OUTPUT_COUNT];

signals:
    // Emit after the new value is stored, because bindings call the getter as soon as the signal
    // arrives. No index is passed, so listeners re-read the whole list.
    void anlgoutNameChanged();
    void anlgoutRoutingChanged();
    void anlgoutEqEnableChanged();
    void anlgoutEqLowGainChanged();
    void anlgoutEqLowFreqChanged();
    void anlgoutEqLowcutChanged();
    void anlgoutEq1GainChanged();
    void anlgoutEq1FreqChanged();
    void anlgoutEq1QChanged();
    void anlgoutEq2GainChanged();
    void anlgoutEq2FreqChanged();
    void anlgoutEq2QChanged();
    void anlgoutEq3GainChanged();
    void anlgoutEq3FreqChanged();
    void anlgoutEq3QChanged();
    void anlgoutEq4GainChanged();
    void anlgoutEq4FreqChanged();
    void anlgoutEq4QChanged();
    void anlgoutEq5GainChanged();
    void anlgoutEq5FreqChanged();
    void anlgoutEq5QChanged();
    void anlgoutEq6GainChanged();
    void anlgoutEq6FreqChanged();
    void anlgoutEq6QChanged();
    void anlgoutEq7GainChanged();
    void anlgoutEq7FreqChanged();
    void anlgoutEq7QChanged();
    void anlgoutEq8GainChanged();
    void anlgoutEq8FreqChanged();
    void anlgoutEq8QChanged();
    void anlgoutEqHighGainChanged();
    void anlgoutEqHighFreqChanged();
    void anlgoutEqHighcutChanged();
    void anlgoutDelayEnableChanged();
    void anlgoutDelayTimeChanged();
    void anlgoutMeterChanged();
    void anlgoutMeterDataChanged();
    // Carries an index, so a handler can update one fader instead of all four. Bindings on the
    // property still re-read the full list.
    void anlgoutFaderChanged(int i);
    void anlgoutLimiterEnableChanged();
    void anlgoutLimiterThresholdChanged();
    void anlgoutLimiterAttackChanged();
    void anlgoutLimiterReleaseChanged();
    void anlgoutLimiterIndicatorChanged();
    void anlgoutMuteChanged();
    void anlgoutPhaseChanged();
    void anlgoutTestToneEnableChanged();
    void testToneModeChanged();
    void danteoutNameChanged();
    void danteoutRoutingChanged();
    void aesoutNameChanged();
    void aesoutMeterChanged();
    void aesoutFaderChanged(int arg_index);
    void aesoutMuteChanged();
    void aesoutMeterDataChanged();

private:
    void resetMeters();
    // Returns nothing, unlike queueSet, so a caller cannot tell whether a read request was taken.
    void queueGet(const QString &items) const;
    // Each returns whether the connection took the text.
    bool queueSet(const QString &items) const;
    // The result concerns n alone and says nothing about the connection.
    bool indexOk(int n, const char *setter) const;
    // Being const, it cannot record anything in inFlight. A change that has to be tracked needs a
    // non-const method around it, such as queueUnlessHeld.
    bool queueItem(const QString &top, int n, const QString &key, const QString &value,
        const char *setter) const;
    // For an analog-output setter that leaves the unit's reported value
    // unsent while no other change of the key is on its way; n must be an
    // output index.
    void queueUnlessHeld(int n, const QString &key, const QString &value, const QString &reported,
        const char *setter);
    // Both words are parameters, so the helper is not tied to one pair of on and off texts.
    void queueSwitch(const QString &top, int n, const QString &key, bool b, const QString &setWord,
        const QString &clearWord, const char *setter) const;
    // The limit counts bytes, not characters. In UTF-8, for example, an accented letter such as é
    // takes two bytes, so a name can exceed the limit with fewer characters than maxBytes.
    void queueName(const QString &top, int n, const QString &key, const QString &s, int maxBytes,
        const char *setter) const;
    // Expects band 1 to 8, which the public wrappers guarantee by passing constants; n comes
    // straight from the caller and has not been checked yet.
    void setBandGain(int n, int band, const QString &s);
    void setBandFreq(int n, int band, const QString &s);
    void setBandQ(int n, int band, const QString &s);

    // Needed because the reported value can lag behind. Suppose the unit last reported 5, a change
    // to 3 is on its way, and the user returns to 5: comparing with the report alone would drop
    // the command and leave the unit at 3.
    ChangesInFlight inFlight;
};
