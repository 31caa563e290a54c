/*
 * Reads a unit's GPI settings and changes them by command. initialize() queues the reads, and
 * receivedDataGpi() sorts each report into the arrays of gpi and signals it, which the getters
 * then hand to the screens as lists. The setters check their arguments and queue a command but
 * leave gpi alone, so a changed setting shows once the unit reports it. Screens count terminals
 * and targets from 0 and the unit's items count them from 1, so setters add one and the receiver
 * takes one off.
 */
#include "unit/gpikz.h"

#include "core/logging.h"
#include "protocol/mixerprotocol.h"
#include "unit/unittext.h"

namespace {

// Takes the array by reference with its length, so an array of another size does not compile.
// Changing TERMINALS or TARGETS therefore means changing this function too.
QStringList toList(const QString (&texts)[4])
{
    return QStringList { texts[0], texts[1], texts[2], texts[3] };
}

bool inRange(int v, int count)
{
    return v >= 0 && v < count;
}

} // namespace

GpiKZ::GpiKZ(QObject *parent)
    : QObject(parent)
{
}

GpiKZ::~GpiKZ() = default;

// Does nothing without a connection. The order is busy notice, then the reads, then the closing
// CID item.
void GpiKZ::initialize()
{
    if (!mixerProtocol)
        return;
    mixerProtocol->setGetCommand(QStringLiteral(" APPINTERNAL/SHOWBUSY:GPIGET"));
    QString text;
    // All keys go out as one text, each item led by a space, so the whole read is a single GET
    // command.
    for (const QString &key : gpi.getInitializeStrings())
        text += QLatin1Char(' ') + Gpi::PARAM + QLatin1Char('/') + key;
    mixerProtocol->setGetCommand(text);
    mixerProtocol->setGetCommand(QStringLiteral(" CID:GPIGET"));
}

// Without a connection the command is dropped silently and is not kept for later.
void GpiKZ::queueSet(const QString &item)
{
    if (mixerProtocol)
        mixerProtocol->setSetCommand(item);
}

// Indices are checked before the text, so a bad call is logged and nothing is queued. For x = 0
// and y = 2 the item addresses switch 1, target 3, with s after the colon.
void GpiKZ::setGpiSwitchAssign(int x, int y, QString s)
{
    if (!inRange(x, Gpi::TERMINALS) || !inRange(y, Gpi::TARGETS)) {
        qCDebug(lcUnit) << "setGpiSwitchAssign: no such terminal or target:" << x << y;
        return;
    }
    if (!UnitText::acceptBare(s, "setGpiSwitchAssign"))
        return;
    queueSet(Gpi::PARAM + QLatin1Char('/') + Gpi::PARAM_SWITCH + QLatin1Char('/')
        + QString::number(x + 1) + QLatin1Char('/') + Gpi::PARAM_ASSIGN + QLatin1Char('/')
        + QString::number(y + 1) + QLatin1Char(':') + s);
}

// A mode belongs to the terminal as a whole, so the item has one number: x = 3 addresses switch 4.
void GpiKZ::setGpiSwitchMode(int x, QString s)
{
    if (!inRange(x, Gpi::TERMINALS)) {
        qCDebug(lcUnit) << "setGpiSwitchMode: no such terminal:" << x;
        return;
    }
    if (!UnitText::acceptBare(s, "setGpiSwitchMode"))
        return;
    queueSet(Gpi::PARAM + QLatin1Char('/') + Gpi::PARAM_SWITCH + QLatin1Char('/')
        + QString::number(x + 1) + QLatin1Char('/') + Gpi::PARAM_MODE + QLatin1Char(':') + s);
}

void GpiKZ::setGpiLedMode(int x, QString s)
{
    if (!inRange(x, Gpi::TERMINALS)) {
        qCDebug(lcUnit) << "setGpiLedMode: no such terminal:" << x;
        return;
    }
    if (!UnitText::acceptBare(s, "setGpiLedMode"))
        return;
    queueSet(Gpi::PARAM + QLatin1Char('/') + Gpi::PARAM_LED + QLatin1Char('/')
        + QString::number(x + 1) + QLatin1Char('/') + Gpi::PARAM_MODE + QLatin1Char(':') + s);
}

// Same item layout as setGpiSwitchAssign(), with the control keyword in place of the switch one.
void GpiKZ::setGpiControlAssign(int x, int y, QString s)
{
    if (!inRange(x, Gpi::TERMINALS) || !inRange(y, Gpi::TARGETS)) {
        qCDebug(lcUnit) << "setGpiControlAssign: no such terminal or target:" << x << y;
        return;
    }
    if (!UnitText::acceptBare(s, "setGpiControlAssign"))
        return;
    queueSet(Gpi::PARAM + QLatin1Char('/') + Gpi::PARAM_CONTROL + QLatin1Char('/')
        + QString::number(x + 1) + QLatin1Char('/') + Gpi::PARAM_ASSIGN + QLatin1Char('/')
        + QString::number(y + 1) + QLatin1Char(':') + s);
}

void GpiKZ::receivedDataGpi(QString s)
{
    // Cut as views; only the value is kept.
    const QVector<QStringRef> halves = s.splitRef(QLatin1Char(':'));
    // Exactly one colon is expected. An item with none, or with a second one inside the value, is
    // ignored, while an empty value after the colon is stored as an empty text.
    if (halves.size() != 2)
        return;
    const QString value = halves.at(1).toString();
    const QVector<QStringRef> parts = halves.at(0).split(QLatin1Char('/'));
    // value() gives an empty view or part when the key is too short, so a short key matches no
    // branch below or fails the number checks instead of reading past the end.
    const QStringRef kind = parts.value(0);
    const int n = parts.value(1).toInt(); // not a number reads as 0
    const QStringRef subKey = parts.value(2);
    const int m = parts.value(3).toInt();
    // Both numbers are tested here but applied per branch, because mode items carry no target and
    // m is then 0.
    const bool terminalOk = n >= 1 && n <= Gpi::TERMINALS;
    const bool targetOk = m >= 1 && m <= Gpi::TARGETS;

    if (kind == Gpi::PARAM_SWITCH && subKey == Gpi::PARAM_ASSIGN) {
        if (!terminalOk || !targetOk)
            return;
        switch (n) {
        case 1:
            gpi.switch1Assign[m - 1] = value;
            emit gpiSwitch1AssignChanged();
            break;
        case 2:
            gpi.switch2Assign[m - 1] = value;
            emit gpiSwitch2AssignChanged();
            break;
        case 3:
            gpi.switch3Assign[m - 1] = value;
            emit gpiSwitch3AssignChanged();
            break;
        // terminalOk has limited n to 1 to 4, so the default case is terminal 4.
        default:
            gpi.switch4Assign[m - 1] = value;
            emit gpiSwitch4AssignChanged();
            break;
        }
    } else if (kind == Gpi::PARAM_SWITCH && subKey == Gpi::PARAM_MODE) {
        if (!terminalOk)
            return;
        gpi.switchMode[n - 1] = value;
        emit gpiSwitchMode();
    } else if (kind == Gpi::PARAM_LED && subKey == Gpi::PARAM_MODE) {
        if (!terminalOk)
            return;
        gpi.ledMode[n - 1] = value;
        emit gpiLedMode();
    } else if (kind == Gpi::PARAM_CONTROL && subKey == Gpi::PARAM_ASSIGN) {
        if (!terminalOk || !targetOk)
            return;
        switch (n) {
        case 1:
            gpi.control1Assign[m - 1] = value;
            emit gpiControl1AssignChanged();
            break;
        case 2:
            gpi.control2Assign[m - 1] = value;
            emit gpiControl2AssignChanged();
            break;
        case 3:
            gpi.control3Assign[m - 1] = value;
            emit gpiControl3AssignChanged();
            break;
        default:
            gpi.control4Assign[m - 1] = value;
            emit gpiControl4AssignChanged();
            break;
        }
    }
}

// The getters return copies in target or terminal order, so entry 0 belongs to number 1.
QStringList GpiKZ::getGpiSwitch1Assign() const
{
    return toList(gpi.switch1Assign);
}
QStringList GpiKZ::getGpiSwitch2Assign() const
{
    return toList(gpi.switch2Assign);
}
QStringList GpiKZ::getGpiSwitch3Assign() const
{
    return toList(gpi.switch3Assign);
}
QStringList GpiKZ::getGpiSwitch4Assign() const
{
    return toList(gpi.switch4Assign);
}
QStringList GpiKZ::getGpiSwitchMode() const
{
    return toList(gpi.switchMode);
}
QStringList GpiKZ::getGpiLedMode() const
{
    return toList(gpi.ledMode);
}
QStringList GpiKZ::getGpiControl1Assign() const
{
    return toList(gpi.control1Assign);
}
QStringList GpiKZ::getGpiControl2Assign() const
{
    return toList(gpi.control2Assign);
}
QStringList GpiKZ::getGpiControl3Assign() const
{
    return toList(gpi.control3Assign);
}
QStringList GpiKZ::getGpiControl4Assign() const
{
    return toList(gpi.control4Assign);
}
