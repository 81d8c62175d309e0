#pragma once

#include "dsp/dsp.h"

// Positions of the loudness program's read commands.
enum SplCommand : int {
    SplKeepalive = 0,
    SplProfileDsp,
    SplRxData1,
    SplRxSpl,
    SplRxSplNum,
    SplRxSplOver,
    SplRxSplOverTruePeak,
    SplRxSsaScale,
    SplRxSsaNum,
    SplRxSsaLinBin,
    SplRxItuSplBinRadar,
    SplRxEbuSamples,
    SPL_COMMAND_LIST_SIZE
};

// The loudness program's read commands, terminated by "SPL_COMMAND_LIST_SIZE".
extern DspCommand g_splCommands[SPL_COMMAND_LIST_SIZE + 1];

// The loudness program "BASISB.PBL": weighted levels, loudness blocks and sums. It runs
// on core 1 of a chip, beside the level program on core 0.
class SplDsp : public Dsp
{
public:
    SplDsp(int chip, int core);
    ~SplDsp() override;

    // Answers from the simulation while g_DemoModus is set.
    int getData(int command, int index) override;
    // The loudness program's task list comes with its configuration blocks.
    void initTasklist() override {}
    const char* className() override { return "SplDsp"; }
    // Advances the simulation while g_DemoModus is set.
    void update() override;
};
