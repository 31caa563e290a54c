#include "core/logging.h"

// Debug lines are off unless the logging rules turn them on (for example
// QT_LOGGING_RULES="palvero.*.debug=true"); info, warnings and errors always
// reach the terminal. The application's own log does not depend on these.

Q_LOGGING_CATEGORY(lcCore, "palvero.core", QtInfoMsg)
Q_LOGGING_CATEGORY(lcProtocol, "palvero.protocol", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDiscovery, "palvero.discovery", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSession, "palvero.session", QtInfoMsg)
Q_LOGGING_CATEGORY(lcChannels, "palvero.channels", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUnit, "palvero.unit", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDemo, "palvero.demo", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "palvero.ui", QtInfoMsg)
