/*
 * Mirrors the name, password, volume and source-selection settings of the unit's areas and turns
 * screen requests into commands. The initialize method requests the starting values,
 * receivedDataArea parses each report into the area array and signals changes, and the getters
 * flatten that array into lists for the screens. Setters write nothing into the array; they queue
 * a command through queueSet, so a new value shows only once it is reported back. The
 * mixerProtocol pointer must be set before initialize, or nothing is requested. Area indexes count
 * from zero in the code and from one in the unit's paths.
 */
#include "unit/extzr4k.h"

#include "channels/channelitem.h"
#include "channels/commandvalue.h"
#include "core/logging.h"
#include "protocol/mixerprotocol.h"
#include "protocol/q61.h"
#include "unit/unittext.h"

namespace {

bool inRange(int v, int count)
{
    return v >= 0 && v < count;
}

// The digit right after a keyword, as the slot number it names; 0 when the
// keyword is followed by anything else.
int slotDigit(const QString &section, int keywordLength)
{
    // Keeps at() below inside the string: a section that ends with its keyword has no digit.
    // Callers refuse the resulting 0, since slots count from one.
    if (section.size() <= keywordLength)
        return 0;
    const QChar c = section.at(keywordLength);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
}

} // namespace

ExtZR4K::ExtZR4K(QObject *parent)
    : QObject(parent)
{
}

ExtZR4K::~ExtZR4K() = default;

void ExtZR4K::initialize()
{
    // A new login: nothing of an earlier connection is still on its way.
    inFlight.clear();
    if (!mixerProtocol)
        return;
    QString text;
    for (int a = 0; a < AREAS; ++a) {
        // Each key gets a leading space, so the keys of all areas go out together as one
        // space-separated request.
        for (const QString &key : area[a].getInitializeStrings())
            text += QLatin1Char(' ') + areaPath(a, key);
    }
    mixerProtocol->setGetCommand(text);
}

void ExtZR4K::receivedDataArea(QString const &text)
{
    // Only the first colon separates path from value, so a value may itself contain colons:
    // "3/key:a:b" gives area index 2, key "key" and value "a:b".
    const int colon = text.indexOf(QLatin1Char(':'));
    const QString path = colon < 0 ? text : text.left(colon);
    const QStringList sections = path.split(QLatin1Char('/'));
    bool ok = false;
    // Empty, negative or non-numeric text leaves ok false, and the range check then protects the a
    // - 1 index below.
    const uint a = sections.value(0).toUInt(&ok, 10);
    if (!ok || a < 1 || a > AREAS) {
        qCDebug(lcUnit) << "receivedDataArea: no such area:" << path;
        return;
    }
    if (colon < 0) {
        qCDebug(lcUnit) << "receivedDataArea: no value:" << path;
        return;
    }
    Area &rec = area[a - 1];
    const QString value = text.mid(colon + 1);
    const QString key = sections.mid(1).join(QLatin1Char('/'));
    const QString section2 = sections.value(1);

    // The first matching prefix wins. Name, password and volume are matched on the section after
    // the area number, while the source-selection entries are matched on the whole rest of the
    // path, slashes included.
    if (section2.startsWith(Area::PARAM_NAME, Qt::CaseInsensitive)) {
        QString name = value;
        name.remove(QLatin1Char('"'));
        if (ChannelItem::update(rec.name, name))
            emit areaNameChanged();
    } else if (section2.startsWith(Area::PARAM_PASSWORD, Qt::CaseInsensitive)) {
        QString password = value;
        // Stored without quotes, because setAreaPassword compares this text with an unquoted
        // candidate.
        password.remove(QLatin1Char('"'));
        if (ChannelItem::update(rec.password, password))
            emit areaPasswordChanged();
    } else if (section2.startsWith(Area::PARAM_VOLUME, Qt::CaseInsensitive)) {
        const int k = slotDigit(section2, Area::PARAM_VOLUME.size());
        if (k < 1 || k > Area::VOLUMES) {
            qCDebug(lcUnit) << "receivedDataArea: no such volume entry:" << path;
            return;
        }
        if (ChannelItem::update(rec.volume[k - 1], value))
            emit areaVolumeChanged();
    } else if (key.startsWith(Area::PARAM_SRCSELECT_TARGET, Qt::CaseInsensitive)) {
        if (ChannelItem::update(rec.srcSelectTarget, value))
            emit areaSrcSelectTargetChanged();
    } else if (key.startsWith(Area::PARAM_SRCSELECT_VOLUME, Qt::CaseInsensitive)) {
        // Anything that does not end in the invisible word counts as visible.
        const bool visible
            = !text.endsWith(Area::PARAM_SRCSELECT_VOLUME_INVISIBLE, Qt::CaseInsensitive);
        if (ChannelItem::update(rec.srcSelectVolume, visible))
            emit areaSrcSelectVolumeChanged();
    } else if (key.startsWith(Area::PARAM_SRCSELECT_SRC, Qt::CaseInsensitive)) {
        const int k = slotDigit(key, Area::PARAM_SRCSELECT_SRC.size());
        if (k < 1 || k > Area::SOURCES) {
            qCDebug(lcUnit) << "receivedDataArea: no such source:" << path;
            return;
        }
        if (ChannelItem::update(rec.srcSelectSrc[k - 1], value))
            emit areaSrcSelectSrcChanged();
    } else {
        qCDebug(lcUnit) << "receivedDataArea: not handled:" << path;
    }
}

// Without a connection the item is dropped. Only setAreaPassword looks at the result; the other
// setters lose the change silently.
bool ExtZR4K::queueSet(const QString &item)
{
    if (!mixerProtocol)
        return false;
    mixerProtocol->setSetCommand(item);
    return true;
}

// Turns the zero-based index into the unit's numbering: n = 0 addresses area 1.
QString ExtZR4K::areaPath(int n, const QString &key) const
{
    return Area::PARAM + QLatin1Char('/') + QString::number(n + 1) + QLatin1Char('/') + key;
}

QString ExtZR4K::quotedText(const QString &s) const
{
    // Cleaned and cut before the quotes are added, so the two quotes do not count towards
    // TEXT_BUDGET and the closing one is never cut off.
    const QString cut = Q61::shrinkByByte(CommandValue::cleanName(s), TEXT_BUDGET);
    return QLatin1Char('"') + cut + QLatin1Char('"');
}

void ExtZR4K::setAreaName(int n, QString s)
{
    if (!inRange(n, AREAS)) {
        qCDebug(lcUnit) << "setAreaName: no such area:" << n;
        return;
    }
    queueSet(areaPath(n, Area::PARAM_NAME) + QLatin1Char(':') + quotedText(s));
}

void ExtZR4K::setAreaPassword(uint n, QString s)
{
    // The index is unsigned, so a negative number converted by a caller becomes a huge one and
    // fails this single test.
    if (n >= static_cast<uint>(AREAS))
        return;
    // Compared as the unit would store it, so that quotes or an overlong tail
    // cannot give two areas the same password.
    const QString cut = Q61::shrinkByByte(CommandValue::cleanName(s), TEXT_BUDGET);
    const QString key = areaPath(static_cast<int>(n), Area::PARAM_PASSWORD);
    if (inFlight.unitHolds(key, cut, area[n].password))
        return;
    for (uint other = 0; other < static_cast<uint>(AREAS); ++other) {
        // An exact, case-sensitive comparison with the passwords last reported by the unit.
        if (other != n && cut == area[other].password) {
            // Refused: the screen reads the list again and shows the old one.
            emit areaPasswordChanged();
            return;
        }
    }
    // Recorded as in flight only if the connection took it; otherwise a later attempt could be
    // mistaken for a repeat of a command that never left.
    if (queueSet(key + QLatin1String(":\"") + cut + QLatin1Char('"')))
        inFlight.queued(key, cut);
}

// Keeps a value in at most one slot of an area by switching off other slots whose stored text
// matches it, ignoring case. With stored "A", "x", "OFF" and value "X" for slot 0, it queues "X"
// for entry 1 and "OFF" for entry 2, and leaves entry 3 alone. "OFF" itself may stand in several
// slots, so choosing it clears no others.
void ExtZR4K::setOnePerValue(int areaNo, int slot, const QString &value, const QString *stored,
    int slotCount, const QString &key)
{
    const bool isOff = value.compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0;
    for (int u = 0; u < slotCount; ++u) {
        const QString path = areaPath(areaNo, key + QString::number(u + 1)) + QLatin1Char(':');
        if (u == slot)
            queueSet(path + value);
        else if (!isOff && stored[u].compare(value, Qt::CaseInsensitive) == 0)
            queueSet(path + QLatin1String("OFF")); // the value moves to the chosen slot
    }
}

void ExtZR4K::setAreaVolume(int areaNo, int volNo, QString s)
{
    if (!inRange(areaNo, AREAS) || !inRange(volNo, Area::VOLUMES)) {
        qCDebug(lcUnit) << "setAreaVolume: no such area or volume entry:" << areaNo << volNo;
        return;
    }
    // The value is sent without quotes, so it has to pass acceptBare before it becomes part of a
    // command.
    if (!UnitText::acceptBare(s, "setAreaVolume"))
        return;
    setOnePerValue(areaNo, volNo, s, area[areaNo].volume, Area::VOLUMES, Area::PARAM_VOLUME);
}

void ExtZR4K::setAreaSrcSelectSrc(int areaNo, int srcNo, QString s)
{
    if (!inRange(areaNo, AREAS) || !inRange(srcNo, Area::SOURCES)) {
        qCDebug(lcUnit) << "setAreaSrcSelectSrc: no such area or source:" << areaNo << srcNo;
        return;
    }
    if (!UnitText::acceptBare(s, "setAreaSrcSelectSrc"))
        return;
    setOnePerValue(
        areaNo, srcNo, s, area[areaNo].srcSelectSrc, Area::SOURCES, Area::PARAM_SRCSELECT_SRC);
}

void ExtZR4K::setAreaSrcSelectTarget(int n, QString s)
{
    if (!inRange(n, AREAS)) {
        qCDebug(lcUnit) << "setAreaSrcSelectTarget: no such area:" << n;
        return;
    }
    if (!UnitText::acceptBare(s, "setAreaSrcSelectTarget"))
        return;
    // Switching the target off also hides the volume, and that command is queued first. Choosing
    // another target does not show the volume again.
    if (s.compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0)
        setAreaSrcSelectVolume(n, false);
    queueSet(areaPath(n, Area::PARAM_SRCSELECT_TARGET) + QLatin1Char(':') + s);
}

void ExtZR4K::setAreaSrcSelectVolume(int n, bool b)
{
    if (!inRange(n, AREAS)) {
        qCDebug(lcUnit) << "setAreaSrcSelectVolume: no such area:" << n;
        return;
    }
    queueSet(areaPath(n, Area::PARAM_SRCSELECT_VOLUME) + QLatin1Char(':')
        + (b ? Area::PARAM_SRCSELECT_VOLUME_VISIBLE : Area::PARAM_SRCSELECT_VOLUME_INVISIBLE));
}

QStringList ExtZR4K::getAreaName() const
{
    QStringList out;
    for (const Area &a : area)
        out << a.name;
    return out;
}

QStringList ExtZR4K::getAreaPassword() const
{
    QStringList out;
    for (const Area &a : area)
        out << a.password;
    return out;
}

// Flattens area by area, so entry v of area a sits at a * Area::VOLUMES + v; the screens depend on
// this order.
QStringList ExtZR4K::getAreaVolume() const
{
    QStringList out;
    for (const Area &a : area) {
        for (const QString &v : a.volume)
            out << v;
    }
    return out;
}

QStringList ExtZR4K::getAreaSrcSelectTarget() const
{
    QStringList out;
    for (const Area &a : area)
        out << a.srcSelectTarget;
    return out;
}

// Same layout as getAreaVolume, with Area::SOURCES entries per area.
QStringList ExtZR4K::getAreaSrcSelectSrc() const
{
    QStringList out;
    for (const Area &a : area) {
        for (const QString &v : a.srcSelectSrc)
            out << v;
    }
    return out;
}

QList<bool> ExtZR4K::getAreaSrcSelectVolume() const
{
    QList<bool> out;
    for (const Area &a : area)
        out << a.srcSelectVolume;
    return out;
}
