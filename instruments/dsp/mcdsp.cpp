#include "dsp/mcdsp.h"

#include "application/debug.h"

DspCommand g_mcCommands[MC_COMMAND_LIST_SIZE + 1] = {
    {0, "McKeepalive", 0, 4},
    {0, "McProfileDsp", 1, 6},
    {0, "McRxSsaCorr", 3, 18},
    {0, "McRxSsaPosition", 4, 11},
    {0, "McRxLfeCorr", 5, 8},
    {0, "McRxLfeFlag", 6, 8},
    {0, "McRxSsaCorrGrp2", 7, 18},
    {0, "McRxSsaPositionGrp2", 8, 11},
    {0, "McRxLfeCorr2", 9, 8},
    {0, "McRxLfeFlag2", 10, 8},
    {0, "MC_COMMAND_LIST_SIZE", 0, 0},
};

McDsp::McDsp(int chip, int core)
    : Dsp("MULTICOR.PBL", chip, core, g_mcCommands, MC_COMMAND_LIST_SIZE)
{
    TRACE_FUNCTION();
}

McDsp::~McDsp() = default;
