#pragma once

struct LoudnessSet;

// The chart's graph of traces. Not drawn yet: it takes nothing and never changes.
class ChartGraph
{
public:
    ChartGraph();
    ~ChartGraph();

    void setRecalcStatus(int frames, int timecodeStatus, int recalcStatus);
    // Whether the graph changed; never.
    bool insert(const LoudnessSet& set, float relativeGate);
};
