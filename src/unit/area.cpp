/*
 * Holds the key texts of an area and builds the list of keys to ask the unit for, each relative to
 * the area's own prefix.
 */
#include "unit/area.h"

const QString Area::PARAM = QStringLiteral("AREA");
const QString Area::PARAM_NAME = QStringLiteral("NAME");
const QString Area::PARAM_PASSWORD = QStringLiteral("PASSWORD");
const QString Area::PARAM_SRCSELECT_TARGET = QStringLiteral("SRCSELECT/TARGET");
const QString Area::PARAM_SRCSELECT_VOLUME = QStringLiteral("SRCSELECT/VOLUME");
const QString Area::PARAM_SRCSELECT_VOLUME_VISIBLE = QStringLiteral("VISIBLE");
const QString Area::PARAM_SRCSELECT_VOLUME_INVISIBLE = QStringLiteral("INVISIBLE");
const QString Area::PARAM_SRCSELECT_SRC = QStringLiteral("SRCSELECT/SRC");
const QString Area::PARAM_VOLUME = QStringLiteral("VOLUME");
const QString Area::PLACEHOLDER_PASSWORD = QStringLiteral("Placeholder");

QStringList Area::getInitializeStrings() const
{
    QStringList keys { PARAM_NAME, PARAM_PASSWORD, PARAM_SRCSELECT_TARGET, PARAM_SRCSELECT_VOLUME };
    // Keys count from 1, giving SRCSELECT/SRC1 to SRCSELECT/SRC8, then VOLUME1 to VOLUME4; with
    // the four above that makes 4 + 8 + 4 = 16.
    for (int k = 1; k <= SOURCES; ++k)
        keys << PARAM_SRCSELECT_SRC + QString::number(k);
    for (int k = 1; k <= VOLUMES; ++k)
        keys << PARAM_VOLUME + QString::number(k);
    return keys;
}
