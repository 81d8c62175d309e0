#include "instrumentview/chartgraph.h"

ChartGraph::ChartGraph() = default;

ChartGraph::~ChartGraph() = default;

void ChartGraph::setRecalcStatus(int frames, int timecodeStatus, int recalcStatus)
{
    (void)frames;
    (void)timecodeStatus;
    (void)recalcStatus;
}

bool ChartGraph::insert(const LoudnessSet& set, float relativeGate)
{
    (void)set;
    (void)relativeGate;
    return false;
}
