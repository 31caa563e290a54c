/*
 * Sets fixed version and build texts once, at construction, for read-only use.
 */
#include "core/version.h"

#include "core/logging.h"

Version::Version(QObject *parent) : QObject(parent)
{
    appVer = QStringLiteral("1.1.0");
    qCDebug(lcCore) << "Win/Mac ver from" << appVer;
    appBuild = QStringLiteral("464");
}
