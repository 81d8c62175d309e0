#include "dsp/spldsp.h"

#include "application/debug.h"
#include "dsp/spldspsimulation.h"

// Positions 1 and 2 both carry command number 1.
DspCommand g_splCommands[SPL_COMMAND_LIST_SIZE + 1] = {
    {0, "SplKeepalive", 0, 4},
    {0, "SplProfileDsp", 1, 6},
    {0, "SplRxData1", 1, 20},
    {0, "SplRxSpl", 8, 32},
    {0, "SplRxSplNum", 9, 32},
    {0, "SplRxSplOver", 10, 16},
    {0, "SplRxSplOverTruePeak", 11, 16},
    {0, "SplRxSsaScale", 13, 16},
    {0, "SplRxSsaNum", 14, 16},
    {0, "SplRxSsaLinBin", 15, 16},
    {0, "SplRxItuSplBinRadar", 18, 32},
    {0, "SplRxEbuSamples", 21, 33},
    {0, "SPL_COMMAND_LIST_SIZE", 0, 0},
};

SplDsp::SplDsp(int chip, int core)
    : Dsp("BASISB.PBL", chip, core, g_splCommands, SPL_COMMAND_LIST_SIZE)
{
    TRACE_FUNCTION();
}

SplDsp::~SplDsp() = default;

int SplDsp::getData(int command, int index)
{
    if (!g_DemoModus)
        return Dsp::getData(command, index);
    if (!isReadInRange(command, index))
        return 0;
    return g_SplDspSimulation.getData(command, index);
}

void SplDsp::update()
{
    if (g_DemoModus)
        g_SplDspSimulation.update();
}
