/*
 * Defines the virtual destructor out of line, so implementations can be destroyed through this
 * interface.
 */
#include "protocol/demoendpoint.h"

DemoEndpoint::~DemoEndpoint() = default;
