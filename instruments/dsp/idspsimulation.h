#pragma once

// A simulator that stands in for a DSP program's measurements on the desktop.
class IDspSimulation
{
public:
    virtual ~IDspSimulation() = default;
    // One step of every simulated channel; once per display frame.
    virtual void update() = 0;
};
