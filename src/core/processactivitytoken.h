#pragma once

// Keeps an operating-system activity alive for as long as it exists. Start-up
// holds one for the whole run.
class ProcessActivityToken {
public:
    virtual ~ProcessActivityToken();
};
