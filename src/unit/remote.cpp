/*
 * Supplies the serial port's key names; SystemZR4K::remotePath() puts the group and port type
 * before them, as in "REMOTE/232/BAUD".
 */
#include "unit/remote.h"

const QString Remote::PARAM = QStringLiteral("REMOTE");
const QString Remote::PARAM_BAUDRATE = QStringLiteral("BAUD");
const QString Remote::PARAM_PALITYBIT = QStringLiteral("PALI");
const QString Remote::PARAM_STOPBIT = QStringLiteral("STOP");
const QString Remote::PARAM_DATALENGTH = QStringLiteral("LEN");

QStringList Remote::getInitializeStrings() const
{
    static const QStringList keys { PARAM_BAUDRATE, PARAM_PALITYBIT, PARAM_STOPBIT,
        PARAM_DATALENGTH };
    return keys;
}
