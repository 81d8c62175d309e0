#pragma once

#include "dsp/dsp.h"

#include <QList>
#include <QString>

#include <vector>

class AudioGroup;
class ChannelMode;
class IDialnormInstrument;
class Instrument;
class ISplSumInstrument;
class ISsaInstrument;
class ISsaMcInstrument;
class LoudnessLoudnessType;
class LoudnessType;
class OutputData;
class ProgramMeterInstrument;
class SplOutputData;
enum MomentaryIntegrationTime : int;
enum WeightingFilter : int;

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

// Positions of an audio group's loudness list; every reader addresses its members so.
enum LoudnessListPosition : int {
    LoudnessMomentary = 0,
    LoudnessShortTerm,
    LoudnessIntegrated,
    LoudnessRange,
    LoudnessTruePeakMax,
    LoudnessMomentaryMax,
    LoudnessShortTermMax,
    LoudnessSource,
    LoudnessTruePeakLog,
    LOUDNESS_LIST_SIZE
};

// The averaging index of the loudness path for a momentary integration time; 7 (no
// averaging filter) for 500 ms and the sliding windows.
int getAveragingIndex(MomentaryIntegrationTime time);

// The loudness program "BASISB.PBL": weighted levels per input channel, weighted mono
// sums, Leq/dialnorm sums, ITU loudness blocks and over detection. It runs on core 1
// of a chip, beside the level program on core 0. Audio groups and the loudness
// instruments are placed on it once per configuration; its blocks only grow, and a
// set-up that would not fit is refused with a warning and leaves them as they were.
// GUI thread only.
class SplDsp : public Dsp
{
public:
    static constexpr int MaxInputChannels = 16;
    // Read blocks of 32 words hold one word per program channel: inputs, then sums.
    static constexpr int MaxChannels = 32;
    // Program channels with a scale field.
    static constexpr int MaxScaleChannels = 40;
    static constexpr int MaxWeightingFilters = 4;
    static constexpr int MaxAveragingIndex = 7;
    static constexpr int MaxItuGroups = 8;
    static constexpr int MaxSurround2MonoSums = 20;
    static constexpr int Surround2MonoAreaWords = 220;
    static constexpr int MaxLeqDialnormSums = 10;
    static constexpr int LeqDialnormAreaWords = 100;
    // A sum descriptor holds these words before its gains.
    static constexpr int SumHeaderWords = 3;

    // Leq/dialnorm control words: bit 0 always, bit 1 while running, bit 8 for a reset.
    static constexpr int LeqControlRunning = 0x2;
    static constexpr int LeqControlReset = 0x100;
    static constexpr int LeqResetAndRun = 259;
    static constexpr int LeqResetStopped = 257;

    // Write commands.
    static constexpr int OverCommand = 1;
    static constexpr int ChannelCommand = 7;
    static constexpr int Surround2MonoCommand = 12;
    static constexpr int Surround2StereoCommand = 14;
    static constexpr int LeqDialnormGroupsCommand = 17;
    static constexpr int LeqDialnormControlCommand = 18;
    static constexpr int ItuCommand = 19;
    static constexpr int SlidingCommand = 20;
    static constexpr int AdcCorrectionCommand = 23;
    // Weighting filter descriptor p goes to command 8 + p.
    static constexpr int WeightingFilterCommand = 8;

    // The K-weighting descriptor: N, S, input word, two sections, output word, one 0.
    static constexpr int ItuFilterWords = 15;
    static constexpr int SlidingWords = 2 * MaxInputChannels + 1;
    static constexpr int AdcCount = 2;

    // Gain and reference words of one program channel.
    struct ChannelBallistics
    {
        int gain;
        int reference;
        int unused;
    };

    // The 198 words of write command 7. A 2-bit or 3-bit field of channel c lies in
    // word c / 8 of its field array at bit position width x (c mod 8).
    struct ChannelBlock
    {
        int weightingFilterIndexes[2];
        // (gain, feedback) of averaging indexes 0-7; pair 7 stays 0.
        int averagingFilters[2 * (MaxAveragingIndex + 1)];
        int scaleIndexes[MaxScaleChannels / 8];
        int cleared[2];
        int averagingIndexes[2];
        int ssaAveragingIndexes[2];
        ChannelBallistics firstBallistics[MaxScaleChannels];
        ChannelBallistics secondBallistics[MaxInputChannels];
        int fixedWord;
    };

    // One record of write command 19.
    struct ItuGroup
    {
        int fixedWord;
        int momentaryChannel;
        int secondChannel;
        // Seconds x 20.
        int shortTermTime;
        int reserved;
    };

    // The 41 words of write command 19.
    struct ItuBlock
    {
        ItuGroup groups[MaxItuGroups];
        int reserved;
    };

    // The 20 words of write command 1.
    struct OverBlock
    {
        int fixedWord;
        int sampleOverThreshold;
        int overSamples;
        int fixedWord2;
        int truePeakOverThresholds[MaxInputChannels];
    };

    SplDsp(int chip, int core);
    ~SplDsp() override;

    // Answers from the simulation while g_DemoModus is set.
    int getData(int command, int index) override;
    void writeConfig() override;
    // The averaging filters, then the ballistics.
    void recalcSamplerateConfig() override;
    // Recomputes and resends the whole configuration.
    void onSamplerateChange() override;
    void initTasklist() override;
    const char* className() override { return "SplDsp"; }
    // Advances the simulation while g_DemoModus is set, then every derived loudness value.
    void update() override;

    // The group's channels with one channel value each; a group without a standard gets
    // none. A group that would need a seventeenth input, a fifth weighting filter or a
    // fifth scale is refused.
    void setupAudioGroup(AudioGroup* group);
    // The group's loudness sum, ITU group and loudness list, once per group; later
    // calls for the group do nothing.
    void setupLoudnessSum(Instrument* instrument, AudioGroup* group);
    // The loudness instruments' entry points: the group's loudness sum for each.
    void setupLoudnessSum(Instrument* loudnessSum);
    void setupLoudnessNumeric(Instrument* loudnessNumeric);
    void setupLra(Instrument* lra);
    void setupMovingCoil(Instrument* movingCoil);
    void setupChart(Instrument* chart);
    void setupRadar(Instrument* radar);
    void setupLogging(Instrument* logging);
    // A weighted mono sum of the instrument's group.
    void setupSplSum(ISplSumInstrument* instrument);
    // A Leq/dialnorm sum of the instrument's selected channels.
    void setupDialnorm(IDialnormInstrument* instrument);
    // The meter's loudness bars: the scale of the group's channel values, which the
    // meter then reads.
    void setupProgramMeter(ProgramMeterInstrument* meter);
    // The analyser's loudness scale on the group's inputs.
    void setupSsa(ISsaInstrument* instrument);
    // The analyser's averaging on the group's inputs.
    void setupSsaMc(ISsaMcInstrument* instrument);

    // Sets a Leq/dialnorm sum's control word, sends all ten and clears the reset bit
    // again; a sum outside 0-9 is refused with a warning.
    void updateLeqDialnormSettings(int sum, int control);

    // Room for one more one-channel sum of the kind.
    bool isDialnormPossible() const;
    bool isSplSumPossible() const;
    bool isLoudnessSumPossible() const;
    bool isLoudnessNumericPossible() const { return isLoudnessSumPossible(); }

    // The channels + 3 words of the next sum descriptor, or null when it does not fit;
    // the sum is counted only when it fits.
    int* addSurround2MonoGroup(int channels);
    int* addLeqDianormGroup(int channels);

    // One channel's field of the channel block, ORed in; a channel without the field
    // or an index wider than it is refused with a warning.
    void setupWeightingFilter(int filterIndex, int channel);
    void setupScale(int scaleIndex, int channel);
    void setupAveraging(int averagingIndex, int channel);
    void setupSsaAveraging(int averagingIndex, int channel);

    // Position of the filter in the list of weighting filters, or -1.
    int getWeightingFilterIndex(WeightingFilter filter) const;
    QList<WeightingFilter> getWeightingFilters() const { return m_weightingFilters; }
    int getItuGroupCount() const { return m_ituGroupCount; }
    int getSurround2MonoCount() const { return m_surround2MonoConfig[0]; }
    int getLeqDialnormCount() const { return m_leqDialnormGroups[0]; }
    // Not owned: the controller owns every output data object.
    const std::vector<SplOutputData*>& getSplOutputDatas() const { return m_splOutputDatas; }
    const std::vector<OutputData*>& getOutputDatas() const { return m_outputDatas; }

    // Sends the ITU groups.
    void runItu();
    // The over block from the global over settings.
    void runOverNull();

    // The sample-rate dependent words: weighting filter descriptors, averaging filters,
    // channel gains and references with the sliding windows, ADC correction.
    void writeWeightingFilters();
    void calcRmsAvgFilter();
    void setupBallistik();
    void SplOv5AdcKorrektur();
    // The K-weighting descriptor for the rate: mode 1 both sections, mode 2 the
    // high-pass section alone (N 8, S 1), any other mode the high-pass with N 13, S 2.
    void calcItuFilter(float samplerate, int mode);

    const ChannelBlock& getChannelConfig() const { return m_channelConfig; }
    const int* getItuFilter() const { return m_ituFilter; }
    const int* getSlidingConfig() const { return m_slidingConfig; }
    const int* getAdcCorrection() const { return m_adcCorrection; }

protected:
    // Takes the value into the program's list; the controller owns it.
    void addSplOutputData(SplOutputData* value) { m_splOutputDatas.push_back(value); }

private:
    // ORs the code into the field of bits bits of the channel, 8 channels per word.
    static void orChannelField(int* words, int bits, int channel, int code);
    // Whether the channel has a field and the code fits its bits; a bad channel prints
    // "warning: SplDsp::<setup>: wrong channel: <channel>".
    static bool isFieldAccepted(const char* setup, int code, int bits, int channel, int channels);

    // The instrument's audio group; null with a warning naming the set-up.
    static AudioGroup* groupOf(const char* setup, Instrument* instrument);
    // The next descriptor of channels + 3 words in a block whose word 0 counts the sums,
    // or null when it does not fit; used counts the descriptor words taken.
    static int* reserveDescriptor(int* block, int& used, int maxSums, int areaWords, int channels);
    // Whether the scale has an index or the program has fewer than four scales; a
    // refusal prints a warning naming the set-up.
    bool hasScaleRoom(const char* setup, const QString& name) const;
    // The group has a standard but was not placed on this program.
    bool isGroupRefused(const char* setup, AudioGroup* group) const;
    // Whether the next internal channel still has words in the read blocks.
    bool hasInternalChannel(const char* setup) const;
    // The scale's index, appended when new; callers check the room first.
    int scaleIndexOf(const QString& name);
    // Descriptor words 0-2: the group's first program channel, the sum channel, the count.
    static void writeSumHeader(int* descriptor, AudioGroup* group, int sumChannel, int channels);
    // The standard's downmix gains of the descriptor's channels into its words 3 on.
    static void writeDownmixGains(int* descriptor, ChannelMode* mode, LoudnessType* type);
    // The group's mono sum descriptor with its header and the sum channel it took; null
    // without room, taking no channel.
    int* reserveMonoSum(AudioGroup* group, int& sumChannel);
    // The instrument's group when a sum of it may be set up: the group is on this
    // program, an internal channel is left and the standard's scale has room; else
    // null with a warning.
    AudioGroup* sumGroupOf(const char* setup, Instrument* instrument) const;
    void buildLoudnessList(Instrument* instrument, AudioGroup* group, LoudnessLoudnessType* type, int sumChannel,
                           const QString& scaleName);
    // A sum value of the group's standard on its internal channel, read by the instrument.
    SplOutputData* addSumOutputData(int sumChannel, LoudnessType* type, Instrument* instrument);
    int truePeakOverWord(AudioGroup* group) const;
    // The descriptor of a weighting filter at the rate; null for an unknown filter.
    const int* weightingDescriptor(int filter, float samplerate);
    // The channel's gains and references: the standard's, the analog calibration and
    // the sliding window.
    void setupChannelBallistik(SplOutputData* value, int samplerate);
    // A reset request goes out with one send of the control words only.
    void clearLeqDialnormResets();

    ChannelBlock m_channelConfig = {};
    ItuBlock m_ituConfig = {};
    int m_surround2MonoConfig[1 + Surround2MonoAreaWords] = {};
    int m_surround2MonoUsed = 0;
    OverBlock m_overConfig = {};
    int m_leqDialnormGroups[1 + LeqDialnormAreaWords] = {};
    int m_leqDialnormControl[MaxLeqDialnormSums] = {};
    int m_leqDialnormUsed = 0;
    int m_slidingConfig[SlidingWords] = {};
    int m_ituFilter[ItuFilterWords] = {};
    int m_adcCorrection[AdcCount] = {};
    // The distinct filters in use; a filter's position is its filter index.
    QList<WeightingFilter> m_weightingFilters;
    int m_ituGroupCount = 0;
    // Not owned, in creation order.
    std::vector<SplOutputData*> m_splOutputDatas;
    std::vector<OutputData*> m_outputDatas;
};
