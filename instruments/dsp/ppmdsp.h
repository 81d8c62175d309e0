#pragma once

#include "dsp/dsp.h"
#include "utility/scale.h"

#include <QList>

// Positions of the level program's read commands.
enum PpmCommand : int {
    Keepalive = 0,
    ProfileDsp,
    PpmRxSample,
    PpmRxBal,
    PpmRxBalNum,
    PpmRxSampleNum,
    PpmRxPpmCorr,
    PpmRxPpmOverNull,
    PpmRxMovingBits,
    PpmRxTruePeak,
    PpmRxTruePeakNum,
    PpmRxTimecodeReader,
    PPM_COMMAND_LIST_SIZE
};

// The level program's read commands, terminated by "PPM_COMMAND_LIST_SIZE".
extern DspCommand g_ppmCommands[PPM_COMMAND_LIST_SIZE + 1];

// The level program "BASISA.PBL": peak programme meter bars and numerics for up to 16
// input channels. It runs on core 0 of a chip, beside the loudness program on core 1.
class PpmDsp : public Dsp
{
public:
    static constexpr int MaxInputChannels = 16;

    PpmDsp(int chip, int core);
    ~PpmDsp() override;

    // Answers from the simulation while g_DemoModus is set.
    int getData(int command, int index) override;
    // The level program's task list comes with its configuration blocks.
    void initTasklist() override {}
    const char* className() override { return "PpmDsp"; }
    // Advances the simulation while g_DemoModus is set.
    void update() override;

    // Whether a group of that many channels fits, leaving room for one more scale and
    // one more integration time.
    bool isProgramMeterPossible(int channels) const;

private:
    // The distinct integration times in use; a value's position is its integration code.
    QList<IntegrationTime> m_integrationTimes;
};
