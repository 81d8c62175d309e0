/*
 * Wraps a seeded QRandomGenerator and scales its 32-bit numbers to floats below 1.
 */
#include "dsp/simulationrandom.h"

SimulationRandom::SimulationRandom(quint32 seed)
    : m_generator(seed)
{
}

void SimulationRandom::seed(quint32 seed)
{
    m_generator.seed(seed);
}

float SimulationRandom::next()
{
    const quint32 value = m_generator.generate() >> 1;
    // The largest value gives 16777215 / 16777216, still below 1.
    return float(value >> 7) / 16777216.0f;
}
