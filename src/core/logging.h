#pragma once

#include <QLoggingCategory>

// One category per subsystem; every debug line of the application goes
// through one of these. Their debug lines are off by default.
Q_DECLARE_LOGGING_CATEGORY(lcCore) // palvero.core: start-up, settings, log
Q_DECLARE_LOGGING_CATEGORY(lcProtocol) // palvero.protocol: command protocol and transport
Q_DECLARE_LOGGING_CATEGORY(lcDiscovery) // palvero.discovery: SSDP and the device list
Q_DECLARE_LOGGING_CATEGORY(lcSession) // palvero.session: session hub and notices
Q_DECLARE_LOGGING_CATEGORY(lcChannels) // palvero.channels: channel parameter model
Q_DECLARE_LOGGING_CATEGORY(lcUnit) // palvero.unit: unit settings, GPI, areas, presets
Q_DECLARE_LOGGING_CATEGORY(lcDemo) // palvero.demo: demo unit simulator
Q_DECLARE_LOGGING_CATEGORY(lcUi) // palvero.ui: messages from the screens
