/*
 * Supplies the store interface's out-of-line destructor.
 */
#include "protocol/presetfilestore.h"

// Destructors of implementing stores call this, so linking needs it.
PresetFileStore::~PresetFileStore() = default;
