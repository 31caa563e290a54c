/*
 * Gives the top word and both Dante output keys their storage.
 */
#include "channels/outputdante.h"

const QString OutputDante::PARAM = QStringLiteral("DANTEOUT");
const QString OutputDante::PARAM_NAME = QStringLiteral("NAME");
const QString OutputDante::PARAM_ROUTING = QStringLiteral("ROUTING");
