#include "protocol/link.h"
