/*
 * Defines the meter words shared by the input records and the destructor of their abstract base.
 */
#include "channels/input.h"

const QString Input::PARAM_METER = QStringLiteral("METER");
const QString Input::PARAM_SENDMETER = QStringLiteral("SEND");
const QString Input::PARAM_POSTMETER = QStringLiteral("POST");
const QString Input::PARAM_POSTMETER_ON = QStringLiteral("ON");
const QString Input::PARAM_POSTMETER_OFF = QStringLiteral("OFF");

// Virtual, so deleting through an Input pointer also destroys the derived record.
Input::~Input() = default;
