#include "session/hub.h"
