#pragma once

#include "dsp/dsp.h"

class AudioGroup;
class IMulticorrelatorInstrument;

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
// GUI thread only.
class McDsp : public Dsp
{
public:
    static constexpr int MaxGroups = 2;
    static constexpr int GroupBlockWords = 10;

    // The words of one correlator group, sent as write command g for block g.
    struct GroupBlock
    {
        int flags;
        int mode;
        int firstChannel;
        int mask;
        // Low-pass (alpha, beta) of the correlation frequency, then of 200 Hz.
        int correlationLowpass[2];
        int lowpass200[2];
        int reserved[2];
    };

    McDsp(int chip, int core);
    ~McDsp() override;

    void recalcSamplerateConfig() override;
    void writeConfig() override;
    void onSamplerateChange() override;
    void initTasklist() override;
    const char* className() override { return "McDsp"; }

    // Whether the program can take one more correlator group.
    bool isSsaMcPossible() const { return m_groupCount < MaxGroups; }
    // Places the instrument's group as the next correlator group, or hands it the
    // group's existing one; the group index it reads, 0 when refused.
    int setupSsaMc(IMulticorrelatorInstrument* instrument);

    int getGroupCount() const { return m_groupCount; }
    // Whether one of the program's correlator groups is the audio group's.
    bool servesGroup(const AudioGroup* group) const;
    const GroupBlock& getGroupBlock(int g) const { return m_groups[g]; }

private:
    GroupBlock m_groups[MaxGroups] = {};
    int m_groupCount = 0;
    // Not owned: the audio group of each correlator group.
    const AudioGroup* m_audioGroups[MaxGroups] = {};
    float m_correlationFrequencies[MaxGroups] = {0.5f, 0.5f};
};
