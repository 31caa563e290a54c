/*
 * Builds the keys for reading the GPI settings, one group per terminal, from the key words defined
 * here. The keys do not include the PARAM word.
 */
#include "unit/gpi.h"

const QString Gpi::PARAM = QStringLiteral("GPI");
const QString Gpi::PARAM_SWITCH = QStringLiteral("SWITCH");
const QString Gpi::PARAM_MODE = QStringLiteral("MODE");
const QString Gpi::PARAM_LED = QStringLiteral("LED");
const QString Gpi::PARAM_CONTROL = QStringLiteral("CONTROL");
const QString Gpi::PARAM_ASSIGN = QStringLiteral("ASSIGN");

Gpi::Gpi(QObject *parent)
    : QObject(parent)
{
}

Gpi::~Gpi() = default;

QStringList Gpi::getInitializeStrings() const
{
    QStringList keys;
    const QLatin1Char slash('/');
    // Terminals and targets count from one, so the first key is "SWITCH/1/ASSIGN/1". Each terminal
    // adds a switch and a control key per target, then its two mode keys.
    for (int n = 1; n <= TERMINALS; ++n) {
        const QString terminal = QString::number(n);
        for (int m = 1; m <= TARGETS; ++m) {
            const QString target = QString::number(m);
            keys << PARAM_SWITCH + slash + terminal + slash + PARAM_ASSIGN + slash + target
                 << PARAM_CONTROL + slash + terminal + slash + PARAM_ASSIGN + slash + target;
        }
        keys << PARAM_LED + slash + terminal + slash + PARAM_MODE
             << PARAM_SWITCH + slash + terminal + slash + PARAM_MODE;
    }
    return keys;
}
