#pragma once

#include "dsp/dsp.h"
#include "instrument/programmeterdefines.h"
#include "utility/scale.h"

#include <QList>

#include <vector>

class AudioGroup;
class DspOutputData;
class IAesEbuStatusInstrument;
class IMulticorrelatorInstrument;
class ProgramMeterInstrument;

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

// The correction record of one program channel, as the DSP reads it. The programme
// meter fills the first three words.
struct DspPpmChaKorrektur
{
    int integrationCorrection;
    int barReference;
    int numericReference;
    int reserved;
};

// One sum/difference mix: the sum on the first internal channel, the difference on
// the next one. Gains in 2^20 fixed point, written by the programme meter.
struct _DspSdMixGroup
{
    int firstInputChannel;
    int firstInternalChannel;
    int sumGain;
    int differenceGain;
};

// One record of the ballistics table: the integration low-pass coefficients and the
// corrections in dB the programme meter applies.
struct PpmBalData
{
    float coefficientA;
    float coefficientB;
    float analogCorrection;
    float digitalCorrection;
};

// The level program "BASISA.PBL": peak programme meter bars and numerics for up to 16
// input channels, input high-pass filters, scales and integration times, stereo
// correlators, sum/difference mixes, channel gain, the monitoring downmix and the
// timecode input. It runs on core 0 of a chip, beside the loudness program on core 1.
// Its configuration blocks only grow during a configuration pass: every pass builds a
// new program. GUI thread only.
class PpmDsp : public Dsp
{
public:
    static constexpr int MaxInputChannels = 16;
    // Program channels with scale and integration fields; inputs, then internal channels.
    static constexpr int MaxChannels = 32;
    static constexpr int MaxIntegrationTimes = 8;
    static constexpr int MaxStereoCorrelators = 8;
    static constexpr int MaxSdMixGroups = 4;
    static constexpr int MaxDownmixChannels = 8;
    static constexpr int TruepeakIntegrationCode = 6;

    // Write commands.
    static constexpr int ProgramSetupCommand = 0;
    static constexpr int MainBlockCommand = 6;
    static constexpr int ModeCommand = 7;
    static constexpr int Surround2StereoCommand = 8;
    static constexpr int SdMixCommand = 10;
    static constexpr int StereoCorrelatorCommand = 11;
    static constexpr int GainCommand = 12;
    static constexpr int TimecodeCommand = 14;
    static constexpr int DownmixCommand = 15;
    static constexpr int InputReferenceGainCommand = 24;

    // The 163 words of write command 6.
    struct MainBlock
    {
        // (a, b) for 5, 10, 20 and 100 Hz.
        int highpassCoefficients[8];
        // 3 bits per channel: channels 0-7, then 8-15.
        int highpassCodes[2];
        // 2 bits per channel, 8 channels per word.
        int scaleCodes[4];
        // 3 bits per channel, 8 channels per word.
        int integrationCodes[4];
        // (B, A) of the integration time at each integration code.
        int ballistics[2 * MaxIntegrationTimes];
        DspPpmChaKorrektur corrections[MaxChannels];
        int programMeterFlag;
    };

    // The 21 words of write command 11.
    struct StereoCorrelatorBlock
    {
        int enable;
        int count;
        int channels[MaxStereoCorrelators][2];
        int fixedWord;
        int coefficientA;
        int coefficientB;
    };

    // The 25 words of write command 10.
    struct SdMixBlock
    {
        int groupCount;
        _DspSdMixGroup groups[MaxSdMixGroups];
        int reserved[8];
    };

    // The 20 words of write command 15; gains and weights in 2^20 fixed point.
    struct DownmixBlock
    {
        int enable;
        int gain1;
        int gain2;
        int firstInputChannel;
        // (left, right) per channel of the monitored group.
        int weights[MaxDownmixChannels][2];
    };

    PpmDsp(int chip, int core);
    ~PpmDsp() override;

    // Answers from the simulation while g_DemoModus is set.
    int getData(int command, int index) override;
    // Advances the simulation while g_DemoModus is set.
    void update() override;
    // The high-pass coefficients, then the ballistics.
    void recalcSamplerateConfig() override;
    // Recomputes and resends the whole configuration.
    void onSamplerateChange() override;
    void writeConfig() override;
    void initTasklist() override;
    // The timecode and monitoring routes; only the program on chip 0 routes.
    void setupRouting() override;
    const char* className() override { return "PpmDsp"; }

    // Whether a group of that many channels fits, leaving room for one more scale and
    // one more integration time.
    bool isProgramMeterPossible(int channels) const;

    // Takes every channel of the group, or none when they do not fit.
    void setupAudioGroup(AudioGroup* group);
    // Attaches a programme meter to the outputs of its group's channels.
    void setupProgramMeter(ProgramMeterInstrument* meter);
    // Gives the correlator of the last two channels of a stereo group to the instrument.
    void setupStereoCorrelator(IMulticorrelatorInstrument* instrument);
    // The position of the pair, appended when new.
    int reserveStereoCorrelator(int first, int second);
    int getStereoCorrelatorCount() const { return int(m_correlatorFirst.size()); }
    // The next sum/difference record, or null when all four are taken.
    _DspSdMixGroup* addSdMixGroup();
    void setupAesEbuStatus(IAesEbuStatusInstrument* instrument);
    void setupPeakhold() {}

    // One channel's field of the main block; a channel or code that does not fit its
    // field is refused with a warning and the field stays as it was.
    void setupIntegrationTime(int code, int channel);
    void setupScale(int code, int channel);
    void setupInputHighpassFilter(DcFilter filter, int channel);

    // Position in the list of integration times, or -1.
    int getIntegrationTimeIndex(IntegrationTime time) const;
    QList<IntegrationTime> getIntegrationTimes() const { return m_integrationTimes; }
    const std::vector<DspOutputData*>& getOutputDatas() const { return m_outputDatas; }

    // Sets the gain of every output on an input channel and sends the 16 gain words.
    void setGain(bool on, float db, const std::vector<DspOutputData*>& outputs);
    // The monitoring downmix of the group with two gains in dB; SDI variant only.
    void setupDownmix(AudioGroup* group, float gain1Db, float gain2Db);
    void writeDownmix();

    // Coefficient words from the FPGA's sample rate.
    void calcInputHighpassFilter();
    void setupBallistik();
    void setupPpmCorr();

    // The ballistics record of the integration time at the FPGA's sample rate; a time
    // without a record gives that of "Sample".
    static PpmBalData getPpmBalData(IntegrationTime time);

private:
    void setInputReferenceGain(AudioGroup* group, int channel);
    int programMeterIntegrationCode(ProgramMeterInstrument* meter, const Scale* scale);
    void setupSumDiff(ProgramMeterInstrument* meter, AudioGroup* group, int scaleCode, int integrationCode);

    MainBlock m_main;
    StereoCorrelatorBlock m_stereoCorrelators = {};
    SdMixBlock m_sdMix = {};
    // The distinct integration times in use; a value's position is its integration code.
    QList<IntegrationTime> m_integrationTimes;
    // Not owned: the controller owns every output data object.
    std::vector<DspOutputData*> m_outputDatas;
    // 16.16 fixed point.
    int m_gains[MaxInputChannels];
    DownmixBlock m_downmix = {};
    std::vector<int> m_correlatorFirst;
    std::vector<int> m_correlatorSecond;
    // 2^21 fixed point.
    int m_inputReferenceGains[MaxInputChannels];
};
