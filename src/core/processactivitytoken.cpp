/*
 * Defines the virtual destructor that lets derived tokens be deleted through this base.
 */
#include "core/processactivitytoken.h"

ProcessActivityToken::~ProcessActivityToken() = default;
