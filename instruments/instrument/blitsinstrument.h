#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "instrument/blitsmode.h"
#include "instrument/instrument.h"

#include <QSize>
#include <QString>

#include <cstdint>

class AudioGroup;
class BlitsDsp;
class LoudnessType;

// The line-up tone analyser of an audio group: from the words of its DSP program it
// finds which input channel carries which position of the line-up sequence (bursts of
// 880 Hz for L and R, 1320 Hz for C, 82.5 Hz for LFE, 660 Hz for LS and RS), and from
// the closing 2 kHz section each channel's delay, level and polarity. A five-state
// machine advances once per painted frame of the view. The instrument also holds the
// settings of its program's line-up generators. The program belongs to the DSP
// controller. GUI thread only.
class BlitsInstrument : public Instrument
{
public:
    static constexpr int Channels = 6;
    // Level and Goertzel words above this carry a signal.
    static constexpr int SignalThreshold = 131072;

    // Names of the six sequence positions: "L", "R", "C", "LFE", "LS", "RS".
    static const QString channelNames[Channels];

    // Words of the analysis block of the program.
    enum RxWord : int {
        RxGoertzel = 0,
        RxClock = 36,
        RxLevel = 38,
        RxOnset = 44,
        RxPolarity = 56,
        RxStatus = 62,
    };
    // Goertzel bins: 82.5, 660, 880, 1320, 1000 and 2000 Hz.
    static constexpr int Bins = 6;
    static constexpr int TwoKhzBin = 5;

    explicit BlitsInstrument(AudioGroup* group);
    ~BlitsInstrument() override;

    // Every group and standard offers the analyser.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);

    QString getLabel() override;
    // Two raster cells each way, and no less than the view of the panels draws at.
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    // Two raster cells each way.
    static QSize cellMinimum();
    // Has the DSP controller create and attach the line-up program; the program of an
    // earlier set-up is gone by then and is forgotten first.
    void setupDsp() override;
    // The line-up settings page.
    MenuScreen* createMenu() override;
    QString className() override;

    // One analysis step. Without a program nothing is read and the state stays; with
    // a sample rate of 0 or below the machine stands still while labels, levels,
    // polarities and the status are still read.
    void updateBlits();
    // Empties the results for the next sequence.
    void reset();

    bool getNewSequence() const { return m_newSequence; }
    // Input channel found for a sequence position, -1 when none.
    int getDetectedChannels(int position) const { return m_detectedChannels[position]; }
    int getLevel(int channel) const { return m_levels[channel]; }
    // Microseconds after the earliest 2 kHz onset, -1 when none.
    int64_t getPhase(int channel) const { return m_phases[channel]; }
    bool getPolarity(int channel) const { return m_polarities[channel]; }
    QString getInputChannel(int channel) const { return m_inputChannelLabels[channel]; }
    int getStatus() const { return m_status; }
    int getState() const { return m_state; }

    // The steps of the analysis, each reading the program's words afresh.
    int getGoertzelLevel(int channel, int bin);
    // The first word as unsigned 32 bits plus the second times 2^32.
    static int64_t getLongLongInt(BlitsDsp* dsp, int command, int index);
    // Truncating toward zero; 0 while the sample rate is 0 or below, saturated to int.
    int samples2ms(int64_t samples) const;
    int samples2us(int64_t samples) const;
    // -1 none, -2 several, else the one channel above the threshold.
    int getActiveChannelIndex();
    // The one ident bin (0 to 3) above the threshold, else -1.
    int getChannelIdentificationFrequencyIndex(int channel);
    // 1 when the active channel carries one ident frequency, 0 when not, -1 without an
    // active channel; stores the channel and its bin.
    int getChannelIdentificationIndex();
    int getChannelIdentificationIndex(int channel) { return getChannelIdentificationFrequencyIndex(channel); }
    bool isAny2khz();
    // Records the burst just ended in the detected channels.
    void onTimeslotEnd();
    void processWaitForOff();
    void processInitialWait();
    void processTestSignal();
    void processWaitForSignalEnd();
    void process2khzDetected();

    BlitsDsp* getBlitsDsp() const { return m_blitsDsp; }
    // Not owned.
    void setBlitsDsp(BlitsDsp* dsp) { m_blitsDsp = dsp; }
    int getSamplerate() const { return m_samplerate; }
    void setSamplerate(int samplerate) { m_samplerate = samplerate; }

    StringAttribute* getActiveBlitsIntroAttribute() { return &m_blitsIntro; }
    StringAttribute* getActiveStereoIntroAttribute() { return &m_stereoIntro; }
    BoolAttribute* getBlitsIntroEnabledAttribute() { return &m_blitsIntroEnabled; }
    BoolAttribute* getStereoIntroEnabledAttribute() { return &m_stereoIntroEnabled; }
    EnumAttribute<BlitsMode>* getBlitsGeneratorModeAttribute() { return &m_blitsMode; }
    EnumAttribute<BlitsMode>* getStereoGeneratorModeAttribute() { return &m_stereoMode; }
    BoolAttribute* getBlitsAnalyzerEnabledAttribute() { return &m_analyzerEnabled; }
    NumericAttribute<int>* getBlitsLevelOffsetAttribute() { return &m_blitsOffset; }
    NumericAttribute<int>* getStereoLevelOffsetAttribute() { return &m_stereoOffset; }
    BoolAttribute* getOverviewEnabledAttribute() { return &m_overviewEnabled; }
    BoolAttribute* getDetailedEnabledAttribute() { return &m_detailedEnabled; }
    NumericAttribute<float>* getLevelToleranceAttribute() { return &m_levelTolerance; }
    NumericAttribute<float>* getDelayToleranceAttribute() { return &m_delayTolerance; }
    EnumItemList<BlitsMode> getBlitsModes() const { return m_blitsModes; }

protected:
    enum State : uint8_t {
        WaitForOff = 0,
        InitialWait = 1,
        TestSignal = 2,
        WaitForSignalEnd = 3,
        TwoKhzDetected = 4,
    };
    uint8_t m_state = WaitForOff;

private:
    // Steps 2 to 4 of an update: the clock check and the handler of the state.
    void advance();
    int rxWord(int index);
    int64_t clock();
    int64_t elapsedMs(int64_t since);
    // Flags the channels whose level exceeds their 2 kHz component by more than the
    // threshold; a flagged channel loses its phase.
    void updateIgnoreFlag(int channel);
    void updateIgnoreFlags();
    void evaluateSequence();
    void readChannels();

    EnumItemList<BlitsMode> m_blitsModes;
    StringAttribute m_blitsIntro;
    StringAttribute m_stereoIntro;
    BoolAttribute m_blitsIntroEnabled;
    BoolAttribute m_stereoIntroEnabled;
    EnumAttribute<BlitsMode> m_blitsMode;
    EnumAttribute<BlitsMode> m_stereoMode;
    BoolAttribute m_analyzerEnabled;
    NumericAttribute<int> m_blitsOffset;
    NumericAttribute<int> m_stereoOffset;
    BoolAttribute m_overviewEnabled;
    BoolAttribute m_detailedEnabled;
    NumericAttribute<float> m_levelTolerance;
    NumericAttribute<float> m_delayTolerance;

    // Not owned: the DSP controller owns the program.
    BlitsDsp* m_blitsDsp = nullptr;
    QString m_inputChannelLabels[Channels];
    int m_levels[Channels] = {};
    int64_t m_phases[Channels] = {};
    bool m_polarities[Channels] = {};
    // Sample-clock values.
    int64_t m_stateStart = 0;
    int64_t m_lastIdleTime = 0;
    int m_currentChannel = -1;
    int m_currentIdentFrequencyIndex = -1;
    // Hz.
    int m_samplerate = 0;
    int m_previousChannel = -1;
    int m_previousIdentFrequencyIndex = -1;
    int m_pendingChannel = -1;
    int m_ignoreFlags[Channels] = {};
    // Index = sequence position.
    int m_detectedChannels[Channels] = {};
    int m_status = 0;
    bool m_newSequence = false;
};
