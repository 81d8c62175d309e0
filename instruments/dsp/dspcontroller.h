#pragma once

#include <functional>
#include <vector>

class AudioGroup;
class BlitsDsp;
class BlitsInstrument;
class ChartInstrument;
class Dsp;
class DspInputChannel;
class IAesEbuStatusInstrument;
class IDialnormInstrument;
class IMulticorrelatorInstrument;
class ISplSumInstrument;
class ISsaInstrument;
class Instrument;
class LoggingInstrument;
class McDsp;
class OutputData;
class PpmDsp;
class ProgramMeterInstrument;
class RadarInstrument;
class RtaInstrument;
class RtaDsp;
class SplDsp;
class VectorscopeInstrument;
class VscDsp;
class VscDualDsp;

// Decides which DSP program runs on which core and whether one more instrument or
// audio group fits into the DSP resources. Owns the programs in its core table and
// every output data object and input channel of the current configuration until the
// next startConfig. GUI thread only: the configuration passes run under the
// hardware-update lock held by the screen's rebuild; there is no lock of its own.
class DspController
{
public:
    // The table holds chip 0 with its two cores; slot = chip x 2 + core.
    static constexpr int CoreSlots = 2;
    // Program channels from here on are internal sum channels of a level/loudness pair.
    static constexpr int FirstInternalChannel = 16;

    DspController();
    ~DspController();
    DspController(const DspController&) = delete;
    DspController& operator=(const DspController&) = delete;

    // Deletes every program, output data object and input channel and forgets the
    // current programs; counters, next core and the fetched frames back to 0. Run
    // before the instrument groups they serve are deleted.
    void startConfig();

    // Core management
    int getFreeCoresCount() const;
    bool isNextCoresPossible(int n) const;
    // The first empty slot as next chip and core; both stay when none is empty.
    void nextCore();
    bool isOneDspPossible() const;
    // A level program on core 0 and a loudness program on core 1 of the first chip
    // whose cores are both empty; the internal channels then start again.
    bool reserveNextPpmSpl();
    int reserveInternalPpmSplChannelIndex() { return m_internalChannelIndex++; }
    int getInternalPpmSplChannelIndex() const { return m_internalChannelIndex; }
    // Puts the program that create makes for (chip, core) on the first empty slot and
    // returns it; with no slot free it prints a warning and creates nothing.
    Dsp* createOnNextFreeCore(const std::function<Dsp*(int chip, int core)>& create);
    PpmDsp* getCurrentPpmDsp() const { return m_ppmDsp; }
    SplDsp* getCurrentSplDsp() const { return m_splDsp; }
    McDsp* getCurrentMcDsp() const { return m_mcDsp; }
    // Null with a message outside slots 0 and 1.
    Dsp* getDsp(int index) const;
    // The word of the program in a slot; 0 with a message when the slot has none.
    int getData(int index, int command, int word) const;

    // The frames of the last fetch and the one Dsp::getData reads.
    int getItemIndex() const { return m_itemIndex; }
    int getItemCount() const { return m_itemCount; }
    // A frame outside the result buffer is refused with a message.
    void setItemIndex(int index);

    // Owned lists, in creation order.
    void addOutputData(OutputData* data);
    void removeOutputData(OutputData* data);
    void addDspInputChannel(DspInputChannel* channel);
    void deleteOutputDatas();
    void deleteDspInputChannels();
    const std::vector<OutputData*>& getOutputDatas() const { return m_outputDatas; }
    const std::vector<DspInputChannel*>& getDspInputChannels() const { return m_inputChannels; }
    // An input channel deleted elsewhere leaves the list, as output data do.
    void removeDspInputChannel(DspInputChannel* channel);

    // Rebuilds the DSP set-up of the whole preset without booting, so that the
    // resource tests answer whether one more instrument or group fits.
    void createInstrumentsForResourceTest();
    // Places one audio group on the level and loudness programs.
    void setupAudioGroup(AudioGroup* group);
    // Reserves a program pair for a timecode input when there is no level program yet.
    void setupTimecodeReader();
    // Lets the level and then the loudness program set up the meter.
    void setupProgramMeter(ProgramMeterInstrument* meter);
    // The loudness program's set-ups of the instrument; nothing without a loudness
    // program.
    void setupMovingCoil(Instrument* movingCoil);
    void setupLoudnessSum(Instrument* loudnessSum);
    void setupLoudnessNumeric(Instrument* loudnessNumeric);
    void setupLra(Instrument* lra);
    void setupSplSum(ISplSumInstrument* instrument);
    void setupDialnorm(IDialnormInstrument* instrument);
    // The level program's channel-status words; nothing without a level program.
    void setupAesEbuStatus(IAesEbuStatusInstrument* instrument);
    // A stereo group's correlator lives on the level program; any other group gets a
    // correlator program with room for it, when a core is free.
    // A group that has a correlator group keeps the program that holds it.
    void setupMulticorrelator(IMulticorrelatorInstrument* instrument);
    // The analyser's correlator program as above, then its averaging and loudness
    // scale on the loudness program, its correlator group and the current level program.
    void setupSsa(ISsaInstrument* instrument);
    // Analyser programs 0 to count - 1, each on the next free core and set up for the
    // instrument.
    void setupRta(RtaInstrument* instrument, int count);

    // Routes the input channels, boots both cores, writes each program's configuration
    // and starts the task lists.
    void bootDSPs();
    // Fetches the result frames of this display frame and lets the programs update.
    void update();
    // The programs recompute and resend what depends on the sample rate.
    void onSamplerateChange();

    // Counting set-ups, called from the instruments' DSP set-up. The radar's and the
    // logging instrument's also have the loudness program build their group's loudness
    // outputs.
    void setupMonitoring();
    void setupRadar(RadarInstrument* instrument);
    void setupChart(ChartInstrument* instrument);
    void setupLogging(LoggingInstrument* instrument);
    // The line-up program on the next free core, set up for the instrument; counted
    // whether or not a core was free.
    void setupBlits(BlitsInstrument* instrument);
    void setupVsc(VectorscopeInstrument* instrument);

    // Whether the DSP resources allow one more instrument of the class for the group;
    // false for a null group.
    bool isProgramMeterInstrumentPossible(AudioGroup* group);
    bool isMovingCoilInstrumentPossible(AudioGroup* group);
    bool isMulticorrelatorInstrumentPossible(AudioGroup* group);
    bool isSsaInstrumentPossible(AudioGroup* group);
    bool isRtaInstrumentPossible(AudioGroup* group);
    bool isLoudnessSumInstrumentPossible(AudioGroup* group);
    bool isLoudnessNumericInstrumentPossible(AudioGroup* group);
    bool isLraInstrumentPossible(AudioGroup* group);
    bool isSplSumInstrumentPossible(AudioGroup* group);
    bool isDialnormInstrumentPossible(AudioGroup* group);
    bool isAesEbuStatusInstrumentPossible(AudioGroup* group);
    bool isGainReductionInstrumentPossible(AudioGroup* group);
    bool isMonitoringInstrumentPossible(AudioGroup* group);
    bool isChartInstrumentPossible(AudioGroup* group);
    bool isLoggingInstrumentPossible(AudioGroup* group);
    bool isRadarInstrumentPossible(AudioGroup* group);
    bool isRecalcInstrumentPossible(AudioGroup* group);
    bool isTimecodeReaderInstrumentPossible(AudioGroup* group);
    bool isVectorscopeInstrumentPossible(AudioGroup* group);
    bool isBlitsInstrumentPossible(AudioGroup* group);
    // Whether a group of that many channels fits on the current level program or on a
    // free program pair.
    bool isAudioGroupPossible(int channels);

private:
    void deletePrograms();
    // A correlator program that can take one more group, created on the next free core
    // when the current one is missing or full.
    void reserveCorrelatorProgram();
    void createCorrelatorProgram();
    // The current pair takes the group, or a new pair is reserved for it.
    bool reservePairFor(AudioGroup* group);
    // Boot steps: the outputs of individual routing, and each program's start-up.
    void routeIndividualOutputs();
    void bootPrograms();

    // The correlator program that holds the group's correlator group, else the current one.
    McDsp* correlatorProgramOf(const AudioGroup* group) const;

    Dsp* m_cores[CoreSlots] = {};

    // Current programs, pointers into the core table.
    PpmDsp* m_ppmDsp = nullptr;
    SplDsp* m_splDsp = nullptr;
    McDsp* m_mcDsp = nullptr;
    RtaDsp* m_rtaDsp[2] = {};
    BlitsDsp* m_blitsDsp = nullptr;
    VscDsp* m_vscDsp = nullptr;
    VscDualDsp* m_vscDualDsp = nullptr;

    int m_radarCount = 0;
    int m_vectorscopeCount = 0;
    int m_monitoringCount = 0;
    int m_blitsCount = 0;
    int m_loggingCount = 0;
    int m_chartCount = 0;

    int m_nextCore = 0;
    int m_nextChip = 0;

    std::vector<OutputData*> m_outputDatas;
    std::vector<DspInputChannel*> m_inputChannels;

    int m_internalChannelIndex = 0;

    int m_itemCount = 0;
    int m_itemIndex = 0;
};

extern DspController g_dspController;

// The frame loop's fetch of the newest DSP results.
void updateDspData();
