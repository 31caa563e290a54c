/*
 * Compares the meta-object of InputZR4K with fixed tables, so a renamed, retyped, added, removed
 * or reordered member fails here. No model is created: the tests read the static meta-object,
 * which moc fills at build time. The tests share no state and can run in any order. Each starts at
 * the class's own offset, which leaves out what InputZR4K inherits. A deliberate change to the
 * model's interface has to be repeated in the matching table, at the same position.
 */
#include "channels/inputzr4k.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QtTest>

// What the screens bind to by name: the input model's properties with their
// types and change signals, the signals' parameter names, and the invokable
// methods, all in the meta-object's order.
class TestInputInterface : public QObject {
    Q_OBJECT
private slots:
    // QtTest finds these private slots through the meta-object and runs each as a test function,
    // so a new test needs no registration beyond its declaration here.
    void properties();
    void signalParameters();
    void invokables();
};

// Walks the properties by position, not by name: row i of the table must describe the i-th
// property that InputZR4K declares. Inserting a property in the middle of the class therefore
// means inserting its row at the same place.
void TestInputInterface::properties()
{
    struct Expected {
        const char *name;
        const char *type;
        // The signal has a column of its own because it cannot be derived from the property name
        // in every row: danteinPostMeter is announced by danteinMeterChanged, not by a signal with
        // Post in its name.
        const char *notify;
    } expected[] = {
        { "anlginName", "QList<QString>", "anlginNameChanged" },
        { "anlginMute", "QList<bool>", "anlginMuteChanged" },
        { "anlginSel", "QList<bool>", "anlginSelChanged" },
        { "anlginGain", "QList<bool>", "anlginGainChanged" },
        { "anlginPad", "QList<bool>", "anlginPadChanged" },
        { "anlginTrim", "QList<QString>", "anlginTrimChanged" },
        { "anlginPhantom", "QList<bool>", "anlginPhantomChanged" },
        { "anlginPhase", "QList<bool>", "anlginPhaseChanged" },
        { "anlginCompEnable", "QList<bool>", "anlginCompEnableChanged" },
        { "anlginCompThreshold", "QList<int>", "anlginCompThresholdChanged" },
        { "anlginCompRatio", "QList<QString>", "anlginCompRatioChanged" },
        { "anlginCompGain", "QList<QString>", "anlginCompGainChanged" },
        { "anlginCompAttack", "QList<QString>", "anlginCompAttackChanged" },
        { "anlginCompRelease", "QList<QString>", "anlginCompReleaseChanged" },
        { "anlginEqEnable", "QList<bool>", "anlginEqEnableChanged" },
        { "anlginEqLowGain", "QList<QString>", "anlginEqLowGainChanged" },
        { "anlginEqLowFreq", "QList<QString>", "anlginEqLowFreqChanged" },
        { "anlginEqLowcut", "QList<bool>", "anlginEqLowcutChanged" },
        { "anlginEqLowMidGain", "QList<QString>", "anlginEqLowMidGainChanged" },
        { "anlginEqLowMidFreq", "QList<QString>", "anlginEqLowMidFreqChanged" },
        { "anlginEqLowMidQ", "QList<int>", "anlginEqLowMidQChanged" },
        { "anlginEqHighMidGain", "QList<QString>", "anlginEqHighMidGainChanged" },
        { "anlginEqHighMidFreq", "QList<QString>", "anlginEqHighMidFreqChanged" },
        { "anlginEqHighMidQ", "QList<int>", "anlginEqHighMidQChanged" },
        { "anlginEqHighGain", "QList<QString>", "anlginEqHighGainChanged" },
        { "anlginEqHighFreq", "QList<QString>", "anlginEqHighFreqChanged" },
        { "anlginAlc", "QList<bool>", "anlginAlcChanged" },
        { "anlginPreMeter", "QList<bool>", "anlginPreMeterChanged" },
        { "anlginPreMeterData", "QList<double>", "anlginPreMeterDataChanged" },
        { "anlginPostMeter", "QList<bool>", "anlginPostMeterChanged" },
        { "anlginSendMeter", "QList<bool>", "anlginSendMeterChanged" },
        { "anlginSendMeterData", "QList<double>", "anlginSendMeterDataChanged" },
        { "anlginPostMeterData", "QList<double>", "anlginPostMeterDataChanged" },
        { "anlginCompGrMeterData", "QList<double>", "anlginCompGrMeterDataChanged" },
        { "anlginFader", "QList<QString>", "anlginFaderChanged" },
        { "danteinName", "QList<QString>", "danteinNameChanged" },
        { "danteinPostMeter", "QList<bool>", "danteinMeterChanged" },
        { "danteinMeterData", "QList<double>", "danteinMeterDataChanged" },
        { "aesinName", "QList<QString>", "aesinNameChanged" },
        { "aesinMeter", "QList<bool>", "aesinMeterChanged" },
        { "aesinFader", "QList<QString>", "aesinFaderChanged" },
        { "aesinMute", "QList<bool>", "aesinMuteChanged" },
        { "aesinMeterData", "QList<double>", "aesinMeterDataChanged" },
    };
    // The offset is the number of inherited properties, such as objectName from QObject.
    // Subtracting it from the total leaves the properties declared by InputZR4K itself.
    const QMetaObject &mo = InputZR4K::staticMetaObject;
    // The count has to be checked before the loop. QCOMPARE leaves the function on a mismatch, so
    // expected[i] below cannot run past the end of the table when the class has gained a property.
    QCOMPARE(mo.propertyCount() - mo.propertyOffset(), int(sizeof expected / sizeof *expected));
    for (int i = 0; i < mo.propertyCount() - mo.propertyOffset(); ++i) {
        const QMetaProperty p = mo.property(mo.propertyOffset() + i);
        // For two C strings QCOMPARE compares the characters, not the pointers, so table literals
        // can be set against moc's own strings.
        QCOMPARE(p.name(), expected[i].name);
        QCOMPARE(p.typeName(), expected[i].type);
        // All these properties must be read-only. Values are changed through the set methods
        // listed in invokables(), and the property name is passed as the message to show which one
        // broke the rule.
        QVERIFY2(!p.isWritable(), p.name());
        // A property without a change signal yields an invalid method with an empty name, so a
        // missing NOTIFY fails here as well as a wrong one.
        QCOMPARE(p.notifySignal().name(), QByteArray(expected[i].notify));
    }
}

// Checks the signals in two steps: the names of all signals in order, then the full signature and
// parameter names of those that carry an argument.
void TestInputInterface::signalParameters()
{
    const QMetaObject &mo = InputZR4K::staticMetaObject;
    // The order is the same as that of the change signals in the property table above, from
    // anlginNameChanged to aesinMeterDataChanged, so both lists have to be edited together.
    const QStringList expected { "anlginNameChanged", "anlginMuteChanged", "anlginSelChanged",
        "anlginGainChanged", "anlginPadChanged", "anlginTrimChanged", "anlginPhantomChanged",
        "anlginPhaseChanged", "anlginCompEnableChanged", "anlginCompThresholdChanged",
        "anlginCompRatioChanged", "anlginCompGainChanged", "anlginCompAttackChanged",
        "anlginCompReleaseChanged", "anlginEqEnableChanged", "anlginEqLowGainChanged",
        "anlginEqLowFreqChanged", "anlginEqLowcutChanged", "anlginEqLowMidGainChanged",
        "anlginEqLowMidFreqChanged", "anlginEqLowMidQChanged", "anlginEqHighMidGainChanged",
        "anlginEqHighMidFreqChanged", "anlginEqHighMidQChanged", "anlginEqHighGainChanged",
        "anlginEqHighFreqChanged", "anlginAlcChanged", "anlginPreMeterChanged",
        "anlginPreMeterDataChanged", "anlginPostMeterChanged", "anlginSendMeterChanged",
        "anlginSendMeterDataChanged", "anlginPostMeterDataChanged", "anlginCompGrMeterDataChanged",
        "anlginFaderChanged", "danteinNameChanged", "danteinMeterChanged",
        "danteinMeterDataChanged", "aesinNameChanged", "aesinMeterChanged", "aesinFaderChanged",
        "aesinMuteChanged", "aesinMeterDataChanged" };
    QStringList names;
    QStringList withArguments;
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        const QMetaMethod m = mo.method(i);
        // The method table also holds slots and invokable methods, which must not enter the list
        // of signals.
        if (m.methodType() != QMetaMethod::Signal)
            continue;
        // The bare name has no parameter list, so two overloads of one signal would show up as the
        // same name twice and break the comparison.
        names << QString::fromLatin1(m.name());
        // Joins signature and parameter names into one text: a uint parameter called i gives
        // "anlginFaderChanged(uint) i".
        if (m.parameterCount() > 0)
            withArguments << QString::fromLatin1(
                m.methodSignature() + " " + m.parameterNames().join(','));
    }
    QCOMPARE(names, expected);
    // Exactly two signals carry an argument, and they differ in both type and parameter name.
    // Handlers that refer to the argument by its name depend on i and arg_index, so renaming a
    // parameter in the header is an interface change.
    QCOMPARE(withArguments,
        QStringList({ "anlginFaderChanged(uint) i", "aesinFaderChanged(int) arg_index" }));
}

void TestInputInterface::invokables()
{
    // These are normalized signatures, without blanks, const or reference signs, so a parameter
    // declared as const QString & appears as QString. Overloads are separate entries, as with the
    // two forms of setAnlginMuteGroup. The Q setters take a text although the matching properties
    // hold int.
    const char *expected[] = {
        "setAnlginName(int,QString)",
        "setAnlginMute(int,bool)",
        "setAnlginMuteGroup()",
        "setAnlginMuteGroup(int,bool)",
        "setAnlginSel(int,bool)",
        "setAnlginGain(int,bool)",
        "setAnlginPad(int,bool)",
        "setAnlginTrim(uint,QString)",
        "setAnlginPhantom(int,bool)",
        "setAnlginPhase(int,bool)",
        "setAnlginCompEnable(int,bool)",
        "setAnlginCompThreshold(int,int)",
        "setAnlginCompRatio(int,QString)",
        "setAnlginCompGain(int,QString)",
        "setAnlginCompAttack(uint,QString)",
        "setAnlginCompRelease(uint,QString)",
        "setAnlginCompMeter(int,bool)",
        "setAnlginEqEnable(int,bool)",
        "setAnlginEqLowGain(int,QString)",
        "setAnlginEqLowFreq(int,QString)",
        "setAnlginEqLowcut(int,bool)",
        "setAnlginEqLowMidGain(int,QString)",
        "setAnlginEqLowMidFreq(int,QString)",
        "setAnlginEqLowMidQ(int,QString)",
        "setAnlginEqHighMidGain(int,QString)",
        "setAnlginEqHighMidFreq(int,QString)",
        "setAnlginEqHighMidQ(int,QString)",
        "setAnlginEqHighGain(int,QString)",
        "setAnlginEqHighFreq(int,QString)",
        "setAnlginAlc(int,bool)",
        "setAnlginPreMeter(int,bool)",
        "setAnlginPostMeter(int,bool)",
        "setAnlginSendMeter(int,bool)",
        "setAnlginFader(uint,QString)",
        "setPreMeterEnable(bool)",
        "setPostMeterEnable(bool)",
        "setCompGrMeterEnable(bool)",
        "setSendMeterEnable(bool)",
        "setDanteMeterEnable(bool)",
        "setAesMeterEnable(bool)",
        "setDanteMeterEnableOne(bool)",
        "setDanteinName(int,QString)",
        "queryDanteinName()",
        "setDanteinMeter(int,bool)",
        "setAesinName(int,QString)",
        "setAesinMeter(int,bool)",
        "setAesinFader(int,QString)",
        "setAesinMute(int,bool)",
        "setAesinMuteGroup()",
        "setAesinMuteGroup(int,bool)",
    };
    const QMetaObject &mo = InputZR4K::staticMetaObject;
    QStringList got;
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        const QMetaMethod m = mo.method(i);
        // Method stands for functions marked Q_INVOKABLE; public slots have the type Slot. Moving
        // a function from one kind to the other changes this list even if its signature stays the
        // same.
        if (m.methodType() == QMetaMethod::Method)
            got << QString::fromLatin1(m.methodSignature());
    }
    // Both sides become string lists so that a failing QCOMPARE can report the first index at
    // which they differ.
    QStringList want;
    for (const char *m : expected)
        want << QString::fromLatin1(m);
    QCOMPARE(got, want);
}

QTEST_GUILESS_MAIN(TestInputInterface)
#include "tst_inputinterface.moc"
