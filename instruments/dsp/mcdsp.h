#pragma once

#include "dsp/dsp.h"

// Positions of the multichannel correlator's read commands: 2-5 for the first
// correlator group, 6-9 for the second.
enum McCommand : int {
    McKeepalive = 0,
    McProfileDsp,
    McRxSsaCorr,
    McRxSsaPosition,
    McRxLfeCorr,
    McRxLfeFlag,
    McRxSsaCorrGrp2,
    McRxSsaPositionGrp2,
    McRxLfeCorr2,
    McRxLfeFlag2,
    MC_COMMAND_LIST_SIZE
};

// The correlator's read commands, terminated by "MC_COMMAND_LIST_SIZE".
extern DspCommand g_mcCommands[MC_COMMAND_LIST_SIZE + 1];

// The multichannel correlator "MULTICOR.PBL", serving up to two correlator groups.
// Its words come from the result frames; on the desktop nothing is delivered.
class McDsp : public Dsp
{
public:
    static constexpr int MaxGroups = 2;

    McDsp(int chip, int core);
    ~McDsp() override;

    // The correlator's task list comes with its group blocks.
    void initTasklist() override {}
    const char* className() override { return "McDsp"; }

    // Whether the program can take one more correlator group.
    bool isSsaMcPossible() const { return m_groupCount < MaxGroups; }

private:
    int m_groupCount = 0;
};
