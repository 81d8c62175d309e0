#pragma once

// One simulated channel: a level that walks between changing bounds, and the level
// numerics held for the numeric read commands.
struct tagSimulationData
{
    explicit tagSimulationData(float initialValue = 1.0f) : value(initialValue) {}

    // One step of the walk. turnUp runs after the value fell below the lower bound and
    // was set to it, turnDown after it rose above the upper bound; each simulator
    // chooses the new bounds and step there.
    template <typename TurnUp, typename TurnDown>
    void walk(TurnUp turnUp, TurnDown turnDown)
    {
        value = value + step * direction;
        if (value < lowerBound) {
            direction = -direction;
            value = lowerBound;
            turnUp(*this);
        }
        if (value > upperBound) {
            direction = -direction;
            value = upperBound;
            turnDown(*this);
        }
    }

    float value;             // linear, 1 = full scale
    float upperBound = 1.0f;
    float lowerBound = 0.0f;
    float step = 0.01f;
    float direction = 1.0f;
    int heldTruePeakNumeric = 0;
    int heldBarNumeric = 0;
    int truePeakHoldCount = 0;   // reads left before the held value may fall
    int barHoldCount = 0;
};
