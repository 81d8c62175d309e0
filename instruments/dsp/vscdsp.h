#pragma once

#include "dsp/dsp.h"

#include <memory>

class VectorscopeInstrument;

// Positions of the vectorscope programs' read commands.
enum VscCommand : int {
    VscKeepalive = 0,
    VscProfileDsp,
    VSC_COMMAND_LIST_SIZE
};

// The vectorscope programs' read commands, terminated by "VSC_COMMAND_LIST_SIZE".
extern DspCommand g_vscCommands[VSC_COMMAND_LIST_SIZE + 1];

// The vectorscope program "VECSCOPE.PBL" on one core: it takes the channels of its
// scope's group, receives the scope's channel gains and control words (radius, AGC,
// filter coefficients) and streams packed x/y points, which readBuffer fetches once
// per frame into one half of a point store while the view reads the other half. The
// DSP controller owns it; the instruments are not owned. GUI thread only.
class VscDsp : public Dsp
{
public:
    // Write commands of the first scope.
    static constexpr int Control1Command = 0;
    static constexpr int Gain1Command = 2;
    static constexpr int ControlWords = 7;
    static constexpr int Gain1Words = 16;
    // One half of the point store; a fetch takes at most MaxFetchWords of it.
    static constexpr int HalfWords = 20000;
    static constexpr int MaxFetchWords = 10000;
    // A channel's gain word for one scope input: one half.
    static constexpr int UnityGain = 0x400000;
    // Control word 0: the fixed bits, the reduced scale and the slow AGC.
    static constexpr int ControlBaseFlags = 0x7;
    static constexpr int ReducedScaleFlag = 0x8;
    static constexpr int SlowAgcFlag = 0x100;

    VscDsp(int chip, int core);
    VscDsp(const char* filename, int chip, int core);
    ~VscDsp() override;

    void writeConfig() override;
    void onSamplerateChange() override;
    void initTasklist() override;
    void setupRouting() override {}
    const char* className() override { return "VscDsp"; }
    void update() override;

    // Attaches the instrument as the first or the second scope and takes its group's
    // channels; a third takes no place and is not attached.
    virtual void setupVsc(VectorscopeInstrument* instrument);
    // Channels of the first scope's group; 0 without one.
    virtual int getNumChannels();

    // Channel gains of the instrument into the block: 16 words for a first scope, 24
    // for a second one, whose channels follow the first scope's last channel.
    void setupVscDownmix(VectorscopeInstrument* instrument, int* block);
    void setupVscDownmix();
    // Control words of the instrument and radius (pixels) into the block; the block is
    // left alone while the sample rate is unknown.
    void updateVscControl(VectorscopeInstrument* instrument, int* block, int radius);
    void updateVscControl1();
    // Fetches the waiting point words into the write half and swaps the halves; the
    // new read half.
    int* readBuffer();

    int* getBuffer() const { return m_readHalf; }
    int getBufferSize() const { return m_pointCount; }
    void setupVscControl1(int radius) { m_radius1 = radius; }

    VectorscopeInstrument* getFirstScope() const { return m_firstScope; }
    VectorscopeInstrument* getSecondScope() const { return m_secondScope; }
    int getRadius1() const { return m_radius1; }
    const int* getControlBlock1() const { return m_control1; }
    const int* getGainBlock1() const { return m_gain1; }

protected:
    // Takes the place of the first or second scope; false for a third.
    bool takeScopePlace(VectorscopeInstrument* instrument);

private:
    void takeInputChannels(VectorscopeInstrument* instrument);
    int firstScopeChannels() const;

    int m_radius1 = 0;
    int m_control1[ControlWords] = {};
    int m_gain1[Gain1Words] = {};
    int* m_writeHalf;
    std::unique_ptr<int[]> m_points;
    int* m_readHalf;
    int m_pointCount = 0;
    VectorscopeInstrument* m_firstScope = nullptr;
    VectorscopeInstrument* m_secondScope = nullptr;
    // Program channels up to the first scope's last one: where the second scope's begin.
    int m_firstScopeSlots = 0;
};
