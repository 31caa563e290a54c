#include "core/logging.h"

Q_LOGGING_CATEGORY(lcCore, "palvero.core")
Q_LOGGING_CATEGORY(lcProtocol, "palvero.protocol")
Q_LOGGING_CATEGORY(lcDiscovery, "palvero.discovery")
Q_LOGGING_CATEGORY(lcSession, "palvero.session")
Q_LOGGING_CATEGORY(lcChannels, "palvero.channels")
Q_LOGGING_CATEGORY(lcUnit, "palvero.unit")
Q_LOGGING_CATEGORY(lcDemo, "palvero.demo")
Q_LOGGING_CATEGORY(lcUi, "palvero.ui")
