/*
 * Records what an InputZR4K tells its listeners and turns its list properties into text, so that
 * tests can compare both with plain strings. The constructor connects to the model once; from then
 * on a signal adds its name to a list that a test reads and clears between steps. Property values
 * are not recorded but read from the model at the moment of the call, so snapshots taken before
 * and after an action show what it changed. Single elements and snapshots go through the same
 * conversion, so a value reads alike in both.
 */
#pragma once

#include "channels/inputzr4k.h"

#include <QMetaProperty>
#include <QStringList>

// Watches an input model from outside, the way the screens do: through its
// change signals, in the order raised, and its properties.
class InputProbe {
public:
    // The connections use m_context as receiver, so they end with the probe and no lambda runs on
    // a destroyed one. The lambdas hold this, which stays valid because the QObject member keeps
    // the probe from being copied or moved. With model and probe in one thread, Qt runs the lambda
    // while the signal is being raised, which keeps the order. The model must not be null, since
    // snapshot() reads through it.
    explicit InputProbe(InputZR4K *model)
        : m_model(model)
    {
        // Each connection pairs a signal with its name as text, and the two have to be kept alike
        // by hand. A signal without a connection here does not show up in raised().
        QObject::connect(model, &InputZR4K::anlginNameChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginNameChanged"); });
        QObject::connect(model, &InputZR4K::anlginMuteChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginMuteChanged"); });
        QObject::connect(model, &InputZR4K::anlginSelChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginSelChanged"); });
        QObject::connect(model, &InputZR4K::anlginGainChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginGainChanged"); });
        QObject::connect(model, &InputZR4K::anlginPadChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginPadChanged"); });
        QObject::connect(model, &InputZR4K::anlginTrimChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginTrimChanged"); });
        QObject::connect(model, &InputZR4K::anlginPhantomChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginPhantomChanged"); });
        QObject::connect(model, &InputZR4K::anlginPhaseChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginPhaseChanged"); });
        QObject::connect(model, &InputZR4K::anlginCompEnableChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginCompEnableChanged"); });
        QObject::connect(model, &InputZR4K::anlginCompThresholdChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginCompThresholdChanged"); });
        QObject::connect(model, &InputZR4K::anlginCompRatioChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginCompRatioChanged"); });
        QObject::connect(model, &InputZR4K::anlginCompGainChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginCompGainChanged"); });
        QObject::connect(model, &InputZR4K::anlginCompAttackChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginCompAttackChanged"); });
        QObject::connect(model, &InputZR4K::anlginCompReleaseChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginCompReleaseChanged"); });
        QObject::connect(model, &InputZR4K::anlginEqEnableChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginEqEnableChanged"); });
        QObject::connect(model, &InputZR4K::anlginEqLowGainChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginEqLowGainChanged"); });
        QObject::connect(model, &InputZR4K::anlginEqLowFreqChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginEqLowFreqChanged"); });
        QObject::connect(model, &InputZR4K::anlginEqLowcutChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginEqLowcutChanged"); });
        QObject::connect(model, &InputZR4K::anlginEqLowMidGainChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginEqLowMidGainChanged"); });
        QObject::connect(model, &InputZR4K::anlginEqLowMidFreqChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginEqLowMidFreqChanged"); });
        QObject::connect(model, &InputZR4K::anlginEqLowMidQChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginEqLowMidQChanged"); });
        QObject::connect(model, &InputZR4K::anlginEqHighMidGainChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginEqHighMidGainChanged"); });
        QObject::connect(model, &InputZR4K::anlginEqHighMidFreqChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginEqHighMidFreqChanged"); });
        QObject::connect(model, &InputZR4K::anlginEqHighMidQChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginEqHighMidQChanged"); });
        QObject::connect(model, &InputZR4K::anlginEqHighGainChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginEqHighGainChanged"); });
        QObject::connect(model, &InputZR4K::anlginEqHighFreqChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginEqHighFreqChanged"); });
        QObject::connect(model, &InputZR4K::anlginAlcChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginAlcChanged"); });
        QObject::connect(model, &InputZR4K::anlginPreMeterChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginPreMeterChanged"); });
        QObject::connect(model, &InputZR4K::anlginPreMeterDataChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginPreMeterDataChanged"); });
        QObject::connect(model, &InputZR4K::anlginPostMeterChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginPostMeterChanged"); });
        QObject::connect(model, &InputZR4K::anlginSendMeterChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginSendMeterChanged"); });
        QObject::connect(model, &InputZR4K::anlginSendMeterDataChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginSendMeterDataChanged"); });
        QObject::connect(model, &InputZR4K::anlginPostMeterDataChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginPostMeterDataChanged"); });
        QObject::connect(model, &InputZR4K::anlginCompGrMeterDataChanged, &m_context,
            [this] { m_raised << QStringLiteral("anlginCompGrMeterDataChanged"); });
        // The argument goes into the text, so raising the signal for 0 and then for 1 leaves two
        // different entries.
        QObject::connect(model, &InputZR4K::anlginFaderChanged, &m_context,
            [this](uint i) { m_raised << QStringLiteral("anlginFaderChanged(%1)").arg(i); });
        QObject::connect(model, &InputZR4K::danteinNameChanged, &m_context,
            [this] { m_raised << QStringLiteral("danteinNameChanged"); });
        QObject::connect(model, &InputZR4K::danteinMeterChanged, &m_context,
            [this] { m_raised << QStringLiteral("danteinMeterChanged"); });
        QObject::connect(model, &InputZR4K::danteinMeterDataChanged, &m_context,
            [this] { m_raised << QStringLiteral("danteinMeterDataChanged"); });
        QObject::connect(model, &InputZR4K::aesinNameChanged, &m_context,
            [this] { m_raised << QStringLiteral("aesinNameChanged"); });
        QObject::connect(model, &InputZR4K::aesinMeterChanged, &m_context,
            [this] { m_raised << QStringLiteral("aesinMeterChanged"); });
        QObject::connect(model, &InputZR4K::aesinFaderChanged, &m_context,
            [this](int i) { m_raised << QStringLiteral("aesinFaderChanged(%1)").arg(i); });
        QObject::connect(model, &InputZR4K::aesinMuteChanged, &m_context,
            [this] { m_raised << QStringLiteral("aesinMuteChanged"); });
        QObject::connect(model, &InputZR4K::aesinMeterDataChanged, &m_context,
            [this] { m_raised << QStringLiteral("aesinMeterDataChanged"); });
    }

    // Signals raised since the probe was made or last cleared; a signal with
    // an argument shows it, as in "anlginFaderChanged(1)".
    const QStringList &raised() const { return m_raised; }
    // Empties only the list; the connections stay, so the next signal becomes the first entry.
    void clear() { m_raised.clear(); }

    // Element index of a list property as text: "true", "-12", "-99.9", a name.
    static QString element(const QObject *obj, const char *property, int index)
    {
        // QList::value() returns the fallback for an index outside the list, negative ones
        // included, instead of asserting. A property the object does not have gives an invalid
        // QVariant and so an empty list, which also reads "<missing>"; an empty string element
        // stays empty and can be told from it.
        return elements(obj->property(property)).value(index, QStringLiteral("<missing>"));
    }

    // Every property of the model with its four elements, as text.
    QStringList snapshot() const
    {
        QStringList out;
        const QMetaObject *mo = m_model->metaObject();
        // Starting at propertyOffset() leaves out inherited properties, such as objectName of
        // QObject. The order is that of declaration, so two snapshots can be compared entry by
        // entry.
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            // A property p holding true, false, false, true becomes "p=true|false|false|true"; an
            // empty list leaves nothing after the equals sign.
            out << QString::fromLatin1(p.name()) + QLatin1Char('=')
                    + elements(p.read(m_model)).join(QLatin1Char('|'));
        }
        return out;
    }

    // Picks the conversion by the exact type the QVariant holds, so a list of another number type
    // needs a branch of its own. The result keeps the order of the list, one entry per element,
    // which element() relies on for its index.
    static QStringList elements(const QVariant &v)
    {
        QStringList out;
        if (v.userType() == qMetaTypeId<QList<bool>>()) {
            for (bool b : v.value<QList<bool>>())
                out << (b ? QStringLiteral("true") : QStringLiteral("false"));
        } else if (v.userType() == qMetaTypeId<QList<int>>()) {
            for (int i : v.value<QList<int>>())
                out << QString::number(i);
        } else if (v.userType() == qMetaTypeId<QList<double>>()) {
            // QString::number() writes six significant digits and no trailing zeros: -12.0 becomes
            // "-12" and 0.1234567 becomes "0.123457". Expected texts have to be written that way,
            // and a smaller difference does not show.
            for (double d : v.value<QList<double>>())
                out << QString::number(d);
        } else {
            // Strings pass through unchanged; a QVariant that cannot be converted, such as an
            // invalid one, gives an empty list.
            out = v.value<QList<QString>>();
        }
        return out;
    }

private:
    // Not owned: the model has to be alive whenever snapshot() is called.
    InputZR4K *m_model;
    QObject m_context;
    // Entries are appended and never merged, so a signal raised twice appears twice.
    QStringList m_raised;
};
