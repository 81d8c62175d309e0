#pragma once

#include <QRandomGenerator>

// The random numbers of the simulation: a fixed sequence for each seed, so that a
// seeded run repeats exactly.
class SimulationRandom
{
public:
    explicit SimulationRandom(quint32 seed = 1);

    // Starts the sequence of that seed again.
    void seed(quint32 seed);
    // A number in [0, 1): value / 2^31 of a 31-bit value, cut to the 24 bits a float
    // holds exactly so that rounding never reaches 1.
    float next();

private:
    QRandomGenerator m_generator;
};
