#pragma once

#include "application/loudnessset.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/instrumentgroup/timecodestate.h"
#include "config/loudnesstype/iloudnessgroup.h"
#include "datamodel/dataattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/floatlistattribute.h"
#include "datamodel/intlistattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/referenceattribute.h"
#include "datamodel/stringlistattribute.h"
#include "utility/enumitem.h"
#include "utility/profile.h"
#include "utility/stopwatch.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class ChannelMode;
class Domain;
class DspInputChannel;
class DspOutputData;
class IntegratedOutputData;
class LoggingInstrument;
class LoudnessLoudnessType;
class LoudnessType;
class OutputData;
class PpmDsp;
class SplDsp;
class SplOutputData;
class TrackLayout;
struct TimecodeDigits;

enum TruepeakOverSensitivity : int {
    TruepeakOverSensitivity_1db = 0,
    TruepeakOverSensitivity_2db = 1,
    TruepeakOverSensitivity_3db = 2,
    TruepeakOverSensitivity_4db = 3,
};

enum MonitoringMode : int {
    MonitoringModeLR = 0,
    MonitoringModeDownmix = 1,
};

enum TimecodeFramerate : int {
    TimecodeFramerate24dfps = 0,
    TimecodeFramerate24fps = 1,
    TimecodeFramerate25dfps = 2,
    TimecodeFramerate25fps = 3,
    TimecodeFramerate30dfps = 4,
    TimecodeFramerate30fps = 5,
};

enum TimecodeType : int {
    TimecodeTypeLtc = 0,
    TimecodeTypeVitc = 1,
};

// Filled once by initAudioGroupDefines and read-only afterwards.
extern EnumItemList<TruepeakOverSensitivity> g_truepeakOverSensitivities;
extern EnumItemList<MonitoringMode> g_monitoringModes;
extern EnumItemList<TimecodeFramerate> g_timecodeFramerates;
extern EnumItemList<TimecodeType> g_timecodeTypes;

// Fills the four tables; a second call leaves them as they are.
void initAudioGroupDefines();

// The audio groups' step of a frame, before the painting: the preset's timecode group
// reads its timecode first, then every other audio group in preset order updates.
void updateAudioGroups();

// One measured audio source: logical channels taken from one input domain, laid out
// by a channel mode and measured by the group's own loudness standard. Domain and
// channel mode are only referred to; the standard is owned. Every frame the group
// controls its loudness measurement and hands logged samples to the loudness log store
// (g_loudnessThread); the timecode group reads the timecode. GUI thread only.
class AudioGroup : public QObject, public InstrumentGroup, public virtual ILoudnessGroup
{
    Q_OBJECT

public:
    // Loudness set-up flags, decided on the group's first update.
    enum LoudnessSetup {
        LoudnessSetupNone = 1,
        LoudnessSetupMeasuring = 2,
        // Linked to the timecode group, with recalculation of the logged history.
        LoudnessSetupRecalc = 4,
        LoudnessSetupLogging = 8,
    };
    // Event bits of a logged sample.
    enum LoudnessEvent {
        LoudnessEventStart = 1,
        LoudnessEventStop = 2,
        LoudnessEventReset = 4,
    };
    // The third argument of an insertion into the log store after a recalculation (re)start.
    static constexpr int RecalcInsertMode = 4;

    // The clock gives the measurement its time, the stop watches theirs and the demo
    // timecode its clock time; null is the system clock.
    explicit AudioGroup(MicrosecondClock clock = nullptr);
    ~AudioGroup() override;

    using NamedObject::getObjectName;
    using NamedObject::setObjectName;
    using InstrumentGroup::isLoggingEnabled;

    bool isAudio() override;
    bool isDigital() const override;
    virtual bool isLoggingEnabled(bool includeUsb);
    virtual bool isTimecode();
    // Settings, "ObjectName", "Instruments", then "ChannelMode" and "Domain".
    void save(XmlNode* element) override;
    void load(const XmlNode* element) override;
    MenuScreen* createMenu() override;
    QString className() override;
    QStringList getInstrumentClassNames() override;
    QStringList getPossibleInstrumentClassNames() override;
    Instrument* createInstrument(const QString& className) override;

    // Binding the layout.
    Domain* getDomain() const { return m_domain; }
    void setDomain(Domain* domain);
    // Looks the domain up again by its name after the board controller rebuilt its domains.
    void rebindDomain();
    ChannelMode* getChannelMode() const override { return m_channelMode; }
    void setChannelMode(ChannelMode* mode);
    void initByModeAndDomain();
    void setChannelCount(int count);
    LoudnessType* getLoudnessType() const { return m_loudnessType.getValue(); }
    // Takes ownership and deletes the previous standard; a real standard clears the instruments.
    void setLoudnessType(LoudnessType* standard);
    void initUserChannelLabels();
    void initAnalogCalibrations10();
    void initStandardDownmixWeightings();
    QList<float> getStandardDownmixWeightings() const;
    bool initTimecode();

    // Per channel.
    int getChannelCount() const;
    QList<int> getDomainIndices() const { return m_domainIndices; }
    int getDomainIndex(int channel) const;
    void setDomainIndex(int channel, int domainChannel);
    int calculateAudioInputRouting(int channel) const;
    QString getLogicalChannelLabel(int channel) const;
    QString getUserChannelLabel(int channel) const;
    void setUserChannelLabel(int channel, const QString& label);
    QStringList getUserChannelLabels() const { return m_userChannelLabels; }
    int getAnalogCalibration10(int channel) const;
    void setAnalogCalibration10(int channel, int value);
    QString getAnalogCalibrationValue(int channel) const;
    QString getAnalogCalibrationButtonLabel(int channel) const;
    bool isAnalogCalibrationDefault() const;

    float getDbFor0dbfs() const override { return m_dbFor0dbfs.getValue(); }
    TruepeakOverSensitivity getTruepeakOverSensitivity() const { return m_truepeakOverSensitivity.getValue(); }
    void setTruepeakOverSensitivity(int item) override;
    float getTruepeakOverSensitivitydB() const;
    MonitoringMode getMonitoringMode() const { return m_monitoringMode.getValue(); }
    TimecodeType getTimecodeType() const { return m_timecodeType.getValue(); }
    float getTimecodeFramerate() const { return m_timecodeFramerateFps; }
    // One of the frame rates a timecode group counts with, as getTimecodeFramerate gives it.
    static bool isTimecodeFramerateFps(float fps);
    QList<float> getDownmixWeightings() const { return m_downmixWeightings; }
    // The "DownmixWeightings" setting itself, dB per logical channel.
    FloatListAttribute* getDownmixWeightingsAttribute() { return &m_downmixWeightings; }

    DataAttribute<LoudnessType>* getLoudnessTypeDataAttribute() { return &m_loudnessType; }
    IntListAttribute* getAnalogCalibrationAttribute() { return &m_analogCalibrations10; }
    NumericAttribute<float>* getDbFor0dbfsAttribute() { return &m_dbFor0dbfs; }
    EnumAttribute<TruepeakOverSensitivity>* getTruepeakOverSensitivityAttribute() { return &m_truepeakOverSensitivity; }
    EnumAttribute<MonitoringMode>* getMonitoringModeAttribute() { return &m_monitoringMode; }
    EnumAttribute<TimecodeType>* getTimecodeTypeAttribute() { return &m_timecodeType; }
    EnumAttribute<TimecodeFramerate>* getTimecodeFramerateAttribute() { return &m_timecodeFramerate; }
    // Views of the domain and channel mode for the pages; the group's XML code saves both.
    ReferenceAttribute<Domain>* getDomainAttribute() { return &m_domainAttribute; }
    ReferenceAttribute<ChannelMode>* getChannelModeAttribute() { return &m_channelModeAttribute; }

    // Questions about the layout.
    bool isSingle() const override;
    bool isStereo() const override;
    bool isMultichannel() const;
    bool isSurround() const override;
    QString getChannelModeLabel() const;
    QString getLoudnessTypeLabel() const;
    bool isSplLoudnessType() const;

    // Catalogue.
    QList<ChannelMode*> getPossibleChannelModes();
    QList<TrackLayout*> getPossibleTrackLayouts() const;
    Instrument* getChartInstrument() const;
    // The first instrument of class "RadarInstrument", or null; the second only while
    // it is visible.
    Instrument* getRadarInstrument() const;
    Instrument* getRadarInstrumentIfVisible() const;
    Instrument* getRecalcInstrument() const;
    bool isMaxRequired() const;
    bool isLraRequired() const;
    bool isLoudnessIntegratedRequired() const;
    bool isTPRequired() const;

    // Links the DSP set-up fills; the DSP layer owns every object.
    void startDspConfig();
    void setPpmDsp(PpmDsp* dsp) { m_ppmDsp = dsp; }
    PpmDsp* getPpmDsp() const { return m_ppmDsp; }
    void setSplDsp(SplDsp* dsp) { m_splDsp = dsp; }
    SplDsp* getSplDsp() const { return m_splDsp; }
    void addPpmInputChannel(DspInputChannel* channel) { m_ppmInputChannels.append(channel); }
    QList<DspInputChannel*> getPpmInputChannels() const { return m_ppmInputChannels; }
    void clearPpmInputChannels() { m_ppmInputChannels.clear(); }
    void addSplInputChannel(DspInputChannel* channel) { m_splInputChannels.append(channel); }
    QList<DspInputChannel*> getSplInputChannels() const { return m_splInputChannels; }
    void clearSplInputChannels() { m_splInputChannels.clear(); }
    void addPpmOutputData(DspOutputData* data) { m_ppmOutputDatas.append(data); }
    QList<DspOutputData*> getPpmOutputDatas() const { return m_ppmOutputDatas; }
    void addSplOutputData(SplOutputData* data) { m_splOutputDatas.append(data); }
    QList<SplOutputData*> getSplOutputDatas() const { return m_splOutputDatas; }
    void setLoudnessOutputDatas(const QList<OutputData*>& datas) { m_loudnessOutputDatas = datas; }
    QList<OutputData*> getLoudnessOutputDatas() const { return m_loudnessOutputDatas; }
    void clearLoudnessOutputDatas() { m_loudnessOutputDatas.clear(); }
    void setCurrentMcGroup(int group) { m_currentMcGroup = group; }
    int getCurrentMcGroup() const { return m_currentMcGroup; }
    void setItuGroupIndex(int index) { m_ituGroupIndex = index; }
    int getItuGroupIndex() const { return m_ituGroupIndex; }
    int getPpmInputChannelIndex(int channel) const;
    int getLastPpmStartOffset() const;
    int getLastSplStartOffset() const;
    void resetPeakHold();
    void updatePeakHold();
    float getIntegratedRelativeGate() const;
    void setupDsp();

    // Gain key of analog groups: starts or ends the gain step on every audio group.
    void gainPressed();
    void gainReleased();

    // The one place that announces the group to the loudness log store; only a group
    // that did so takes its log down again when it is destroyed.
    void registerWithLoudnessLog();
    bool isRegisteredWithLoudnessLog() const { return m_registeredWithLoudnessLog; }
    LoggingInstrument* getLoggingInstrument() const;

    // Measurement control, once per frame. The timecode group's update reads the
    // timecode; every other group's decides its set-up once and follows the recalculation
    // of its logged history. Nothing happens while a menu is shown.
    void update(bool isTimecodeGroup);
    // The group's step of the per-frame pass: the peak holds, then the test-time control
    // and the logged samples of a measuring group.
    void onVSync();
    // With logStart the next logged sample carries the start event. Nothing while running.
    void start(bool logStart);
    // While logging, the run ends at the next sample, which carries the stop event.
    void stop();
    void resetLoudness();
    // Pending samples, the current sample, maxima, timecode frames and the duration
    // go; the programme gets a new id.
    void resetLoudnessBasic();
    bool isRunning() const { return m_running; }
    // Hands the pending samples to the log store: directly in this thread, or queued.
    void loudnessInsert(bool direct);
    // True once for every sample appended since.
    bool insertLoudness();
    // The last built sample; after a stop the stop sample, which was not logged.
    LoudnessSet getLastLoudness() const { return m_currentSample; }
    StopWatch* getDurationWatch() { return &m_durationWatch; }
    void setDurationWatch(int ms) { m_durationWatch.reset(ms); }
    // The LoudnessSetup flags; 0 before the first update.
    int getLoudnessSetup() const { return m_loudnessSetup; }

    // The timecode group's last reading.
    quint64 getTimecode() const { return m_timecodeState.getTimecode(); }
    int getTimecodeFrames() const { return m_timecodeState.getFrames(); }
    int getTimecodeStatus() const { return m_timecodeState.getStatus(); }

signals:
    void signalRegisterAudioGroup(AudioGroup* group);
    void signalUnregisterAudioGroup(QString name);
    void signalInsert(QString name, QList<LoudnessSet> samples, int mode);
    void signalResetLoudness(QString name);

private:
    struct LoudnessOutputs;
    enum class MeasurementStep { Start, Stop, Reset };

    void gainStep(bool pressed);
    void connectLoudnessLog();
    qint64 currentMs() const;

    // Measurement control.
    void setUpLoudness();
    void followRecalculation();
    void restartRecalculation();
    int getRecalculationStatus(AudioGroup* timecodeGroup) const;
    LoudnessOutputs takeLoudnessOutputs() const;
    float getMomentaryLevelDb(const LoudnessOutputs& outputs);
    // Both answer whether a start is requested.
    bool controlRunningMeasurement(LoudnessLoudnessType& standard, float levelDb);
    bool controlStoppedMeasurement(LoudnessLoudnessType& standard, float levelDb);
    bool followTimecodeWhileRunning(LoudnessLoudnessType& standard);
    bool isSampleDue(qint64 nowMs) const;
    void buildSample(const LoudnessOutputs& outputs, qint64 nowMs, bool startRequested);
    void measureSample(const LoudnessOutputs& outputs);
    void endLoggedRun(IntegratedOutputData* integrated);
    void appendSample(qint64 nowMs);
    void tellMeasuringInstruments(MeasurementStep step);
    // A loudness instrument or a chart recorder.
    template <typename T>
    static void tellMeasuringInstrument(T* instrument, MeasurementStep step);
    void printMeasurementEvent(const char* event, int frame) const;

    // Timecode reading of the timecode group.
    void readTimecode();
    // False when the source has no reading.
    bool readTimecodeDigits(TimecodeDigits& digits, bool& zeroIsInvalid);

    // After a load: no more channels than the mode, eight calibrations, a label per channel.
    void repairLists();

    IntListAttribute m_domainIndices;
    StringListAttribute m_userChannelLabels;
    IntListAttribute m_analogCalibrations10;
    DataAttribute<LoudnessType> m_loudnessType;
    NumericAttribute<float> m_dbFor0dbfs;
    EnumAttribute<TruepeakOverSensitivity> m_truepeakOverSensitivity;
    EnumAttribute<MonitoringMode> m_monitoringMode;
    EnumAttribute<TimecodeType> m_timecodeType;
    EnumAttribute<TimecodeFramerate> m_timecodeFramerate;
    FloatListAttribute m_downmixWeightings;

    Domain* m_domain = nullptr;
    ChannelMode* m_channelMode = nullptr;
    ReferenceAttribute<Domain> m_domainAttribute;
    ReferenceAttribute<ChannelMode> m_channelModeAttribute;
    float m_timecodeFramerateFps = 1.0f;
    bool m_registeredWithLoudnessLog = false;

    PpmDsp* m_ppmDsp = nullptr;
    SplDsp* m_splDsp = nullptr;
    QList<DspInputChannel*> m_ppmInputChannels;
    QList<DspInputChannel*> m_splInputChannels;
    QList<OutputData*> m_loudnessOutputDatas;
    QList<DspOutputData*> m_ppmOutputDatas;
    QList<SplOutputData*> m_splOutputDatas;
    int m_currentMcGroup = -1;
    int m_ituGroupIndex = 0;

    MicrosecondClock m_clock;
    int m_loudnessSetup = 0;
    bool m_running = false;
    bool m_startedOnce = false;
    // Seconds since the start or since the level was last at or above the autostop level.
    StopWatch m_levelWatch;
    StopWatch m_durationWatch;
    // LoudnessEvent bits for the next logged sample.
    int m_eventFlags = 0;
    int m_programId = 0;
    LoudnessSet m_currentSample;
    float m_truePeakMax = -999.0f;
    float m_momentaryMax = -999.0f;
    float m_shortMax = -999.0f;
    QList<LoudnessSet> m_pendingSamples;
    bool m_recalculating = false;
    int m_insertedCount = 0;
    qint64 m_lastSampleTimeMs = 0;
    int m_insertMode = 0;
    TimecodeState m_timecodeState;
};
