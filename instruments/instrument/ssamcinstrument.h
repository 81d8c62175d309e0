#pragma once

#include "datamodel/enumattribute.h"
#include "instrument/barinstrument.h"
#include "instrument/imulticorrelatorinstrument.h"
#include "instrument/issamcinstrument.h"

class McDsp;
class PpmDsp;
class SplDsp;

// Base of the instruments that read correlator results: which programs the DSP set-up
// attached it to, and readers of their result words by command position. Every reader
// gives 0 while its program is not attached. GUI thread only.
class SsaMcInstrument : public BarInstrument, public IMulticorrelatorInstrument, public ISsaMcInstrument
{
public:
    // The blocks of a correlator group (getMcData's n).
    static constexpr int McCorrelationBlock = 2;
    static constexpr int McPositionBlock = 3;
    static constexpr int McLfeCorrelationBlock = 4;
    static constexpr int McLfeFlagBlock = 5;

    explicit SsaMcInstrument(AudioGroup* group);
    ~SsaMcInstrument() override;

    // Detaches every program.
    void startDspConfig() override;

    void setMcInfo(McDsp* dsp, int group) override;
    void setSplInfo(SplDsp* dsp, int channel) override;
    void setPpmDsp(PpmDsp* dsp) override;
    void setStereoCorrelatorIndex(int index) override;

    MomentaryIntegrationTime getDetector() override { return m_detector.getValue(); }
    void setDetector(MomentaryIntegrationTime value) { m_detector.setValue(value); }
    EnumAttribute<MomentaryIntegrationTime>* getDetectorAttribute() { return &m_detector; }

    // Word index of the correlator group's block n (position group x 4 + n).
    int getMcData(int n, int index);
    // Word (first channel + index) of the loudness program's block at the position.
    int getSplData(int position, int index);

    // Stereo: the level program's correlator word, whatever the index; otherwise the
    // correlator program's correlation block.
    virtual int getSsaCorrDat(int index);
    virtual int getSsaNum(int index);
    virtual int getSplNum(int index);
    int getSsaPositionDat(int index);
    int getSsaLinBin(int index);
    int getPpmBal(int index);
    int getPpmBalNum(int index);

private:
    int getPpmData(int position, int index);

    EnumAttribute<MomentaryIntegrationTime> m_detector;
    int m_mcGroup = 0;
    McDsp* m_mcDsp = nullptr;
    int m_splChannelOffset = 0;
    SplDsp* m_splDsp = nullptr;
    PpmDsp* m_ppmDsp = nullptr;
    int m_stereoCorrelatorIndex = 0;
};
