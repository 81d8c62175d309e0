#pragma once

#include "dsp/dsp.h"

class RtaInstrument;

// Positions of the analyser program's read commands.
enum RtaCommand : int {
    RtaKeepalive = 0,
    RtaProfileDsp,
    RtaRxRtaData,
    RtaRxData0,
    RtaTest,
    RTA_COMMAND_LIST_SIZE
};

// The analyser's read commands, terminated by "RTA_COMMAND_LIST_SIZE".
extern DspCommand g_rtaCommands[RTA_COMMAND_LIST_SIZE + 1];

// The real-time analyser program "RTA.PBL" on one core: one program serves a 1/3- or
// 1/6-octave bank, two programs (DSP index 0 and 1) share a 1/12-octave bank. It takes
// every channel of its instrument's group and sends the instrument's mode, reference,
// band filters, averaging, down-mix and level scale. The controller owns it; the
// instrument is not owned. GUI thread only.
class RtaDsp : public Dsp
{
public:
    // Write commands.
    enum WriteCommand {
        ScaleCommand = 0,
        DownMixCommand = 1,
        FilterCommand = 2,
        AveragingCommand = 3,
        ModeCommand = 4,
    };
    // Mode flags, the first word of the mode command.
    enum ModeFlag {
        HighRateFlag = 0x1,
        WeightingFlag = 0x2,
        AWeightingFlag = 0x4,
        HighBarFlag = 0x8,
        LowRangeFlag = 0x100,
        NarrowBandFlag = 0x1000,
        CompleteFlag = 0x2000,
    };
    static constexpr int AveragingWords = 23;
    static constexpr int DownMixWords = 18;
    static constexpr int DownMixChannels = 16;
    // The reference gain word at 0 dB, and the down-mix word of a single channel.
    static constexpr int UnityReference = 0x100000;
    static constexpr int UnityDownMix = 0x200000;

    RtaDsp(int chip, int core, int dspIndex);
    ~RtaDsp() override;

    void writeConfig() override;
    void onSamplerateChange() override;
    void initTasklist() override;
    const char* className() override { return "RtaDsp"; }

    // Attaches the instrument, registers with it and takes every channel of its group.
    void setupRta(RtaInstrument* instrument);

    // The steps of writeConfig.
    void setupRtaReferenceValue();
    void loadRtaFilterCoef();
    void loadRtaAverageCoef();
    void BerechneAvgCoef(float fc, float decay);
    void calcAvgCoef(float fs, float fc, int position);
    void setupDownMix();
    void setupScale();
    // A single-precision stage; writeConfig does not use it.
    void calcAvgCoef2(float fs, float fc, int position);

    int getDspIndex() const { return m_dspIndex; }
    RtaInstrument* getInstrument() const { return m_instrument; }
    int getReferenceValue() const { return m_referenceValue; }
    const int* getAverageCoefficients() const { return m_averaging; }
    const int* getDownMix() const { return m_downMix; }
    // The mode flags of the instrument's settings at the rate, completion bit clear.
    int modeFlags(int samplerate) const;
    // The table the rate, band width and DSP index choose, with its terminator.
    const int* filterTable(int samplerate) const;
    // Words before the terminator.
    static int filterTableWords(const int* table);
    // The reference gain word of an offset in dB, within 0 ... 0x7FFFFF.
    static int referenceWord(float offsetDb);
    // The gain word of each of n mixed channels; 0 for none.
    static int downMixWord(int channels);

private:
    void sendMode(int flags);

    int m_dspIndex;
    RtaInstrument* m_instrument = nullptr;
    int m_referenceValue = UnityReference;
    // Kept when the rate gives no coefficients: zero until a rate is known.
    int m_averaging[AveragingWords] = {};
    int m_downMix[DownMixWords] = {};
};
