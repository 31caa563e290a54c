#pragma once

// Source of the random numbers of command tags. The default draws from Qt's
// global generator; tests substitute a fixed sequence so written bytes can be
// compared exactly.
class RandomSource {
public:
    virtual ~RandomSource();

    // A number from 0 to highest - 1, uniformly distributed.
    virtual int bounded(int highest);

    static RandomSource *system();
};
