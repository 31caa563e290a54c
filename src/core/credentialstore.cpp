#include "core/credentialstore.h"

CredentialStore::~CredentialStore() = default;
