/*
 * The process-wide source is built at the first system() call and delegates to Qt's global
 * generator.
 */
#include "protocol/randomsource.h"

#include <QRandomGenerator>

RandomSource::~RandomSource() = default;

int RandomSource::bounded(int highest)
{
    return QRandomGenerator::global()->bounded(highest);
}

RandomSource *RandomSource::system()
{
    static RandomSource source;
    return &source;
}
