#include "dsp/ppmdsp.h"

#include "application/debug.h"
#include "dsp/ppmdspsimulation.h"

DspCommand g_ppmCommands[PPM_COMMAND_LIST_SIZE + 1] = {
    {0, "Keepalive", 0, 4},
    {0, "ProfileDsp", 1, 6},
    {0, "PpmRxSample", 3, 16},
    {0, "PpmRxBal", 4, 32},
    {0, "PpmRxBalNum", 5, 32},
    {0, "PpmRxSampleNum", 6, 16},
    {0, "PpmRxPpmCorr", 7, 8},
    {0, "PpmRxPpmOverNull", 10, 48},
    {0, "PpmRxMovingBits", 12, 32},
    {0, "PpmRxTruePeak", 16, 16},
    {0, "PpmRxTruePeakNum", 19, 16},
    {0, "PpmRxTimecodeReader", 22, 7},
    {0, "PPM_COMMAND_LIST_SIZE", 0, 0},
};

PpmDsp::PpmDsp(int chip, int core)
    : Dsp("BASISA.PBL", chip, core, g_ppmCommands, PPM_COMMAND_LIST_SIZE)
{
    TRACE_FUNCTION();
}

PpmDsp::~PpmDsp() = default;

int PpmDsp::getData(int command, int index)
{
    if (!g_DemoModus)
        return Dsp::getData(command, index);
    if (!isReadInRange(command, index))
        return 0;
    return g_PpmDspSimulation.getData(command, index);
}

void PpmDsp::update()
{
    if (g_DemoModus)
        g_PpmDspSimulation.update();
}

bool PpmDsp::isProgramMeterPossible(int channels) const
{
    return channels >= 0 && getChannelsInUse() + channels <= MaxInputChannels
           && getScaleNames().size() <= MaxScales - 1 && m_integrationTimes.size() <= 7;
}
