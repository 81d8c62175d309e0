#pragma once

#include "dsp/vscdsp.h"

// The vectorscope program "VECDUAL.PBL": two scopes on one core, the second scope's
// channels after the first's. Its point stream alternates the scopes' words, even
// words for the first scope and odd ones for the second. GUI thread only.
class VscDualDsp : public VscDsp
{
public:
    // Write commands of the second scope.
    static constexpr int Control2Command = 1;
    static constexpr int Gain2Command = 3;
    static constexpr int Gain2Words = 24;

    VscDualDsp(int chip, int core);
    ~VscDualDsp() override;

    void writeConfig() override;
    const char* className() override { return "VscDualDsp"; }
    // Gives the instrument its role in the pair, then attaches it.
    void setupVsc(VectorscopeInstrument* instrument) override;
    // Channels of the second scope's group; 0 without a second scope.
    int getNumChannels() override;

    void setupVscControl2(int radius) { m_radius2 = radius; }
    int getRadius2() const { return m_radius2; }
    const int* getControlBlock2() const { return m_control2; }
    const int* getGainBlock2() const { return m_gain2; }

private:
    int m_control2[ControlWords] = {};
    int m_gain2[Gain2Words] = {};
    int m_radius2 = 0;
};
