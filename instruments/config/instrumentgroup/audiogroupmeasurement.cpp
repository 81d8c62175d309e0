// The per-frame measurement control of an audio group: set-up, test-time control by
// level, time or timecode, and the samples it logs.
#include "config/instrumentgroup/audiogroup.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/iloudnesslogstore.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/loudnesssourceoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "dsp/spldsp.h"
#include "dsp/sploutputdata.h"
#include "dsp/tplogoutputdata.h"
#include "instrument/chartinstrument.h"
#include "instrument/loudnessinstrument.h"
#include "utility/fastlog.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <QDateTime>
#include <QDebug>

#include <cmath>
#include <limits>

namespace {

// A sample is due when more than this has passed since the last one.
constexpr qint64 SampleGapMs = 99;
// A start and a recalculation restart set the last sample time back by this much, so a running,
// logging group has its next sample due at once: 100 is more than SampleGapMs.
constexpr qint64 SampleIntervalMs = 100;
// Pending samples are handed over in batches of five.
constexpr int InsertBatch = 5;
// A word equal to this gives 0 dB, and one of 4194304, about half, gives about -6.02 dB.
constexpr float FullScaleWord = 8388607.0f;

// Recalculation status answers of the log store.
enum RecalculationStatus {
    // The numbers must match what the store answers. getRecalculationStatus adds 0 for "no store",
    // which equals none of them and so neither starts nor recalculates anything.
    RecalcHistoryEmpty = 1,
    RecalcInsideHistory = 2,
    RecalcJustAfterHistory = 3,
    RecalcOutsideHistory = 4,
};

// Before the instruments object exists no menu counts as shown, so updates run.
bool isMenuShown()
{
    return g_instruments && g_instruments->isMenuVisible();
}

} // namespace

// The loudness outputs by their fixed positions, each null when the list is too short
// or holds another type there.
struct AudioGroup::LoudnessOutputs
{
    SplOutputData* momentary = nullptr;
    ShortOutputData* shortTerm = nullptr;
    IntegratedOutputData* integrated = nullptr;
    LraOutputData* range = nullptr;
    LoudnessSourceOutputData* source = nullptr;
    TpLogOutputData* truePeak = nullptr;
};

void updateAudioGroups()
{
    TRACE_FUNCTION();
    AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup();
    // The other groups compare their history with this group's status and frames, so reading it
    // later would make them act on the previous reading. Without a timecode group every audio
    // group takes the loop below.
    if (timecodeGroup)
        timecodeGroup->update(true);
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        auto* audioGroup = dynamic_cast<AudioGroup*>(group);
        // The timecode group must not come here a second time: update(false) would give it a
        // loudness set-up. As it is, its flags stay 0 and onVSync does no more than its peak
        // holds.
        if (audioGroup && audioGroup != timecodeGroup)
            audioGroup->update(false);
    }
}

void AudioGroup::update(bool isTimecodeGroup)
{
    TRACE_FUNCTION();
    if (isMenuShown())
        return;
    if (isTimecodeGroup) {
        readTimecode();
        return;
    }
    // 0 means undecided. setUpLoudness leaves at least LoudnessSetupNone, which is 1 and not 0, so
    // the decision is made once even for a group that does not measure.
    if (m_loudnessSetup == 0)
        setUpLoudness();
    if (m_loudnessSetup & LoudnessSetupRecalc)
        followRecalculation();
}

// Fixed for the group's life: a changed standard takes effect with the next preset load.
void AudioGroup::setUpLoudness()
{
    TRACE_FUNCTION();
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(getLoudnessType());
    // The outputs must be linked before the first update: a group that has none by then stays at
    // LoudnessSetupNone, and onVSync skips its measurement.
    if (!standard || m_loudnessOutputDatas.isEmpty()) {
        m_loudnessSetup = LoudnessSetupNone;
        return;
    }
    // Plain assignment first, then bits are added. A group linked to timecode ends with 2 + 4 + 8
    // = 14, one without recalculation, logging or chart with 2.
    m_loudnessSetup = LoudnessSetupMeasuring;
    if (standard->getTestTimeControlStart() == TestTimeControlStartTimecodeRecalc
        && g_configManager.getTimecodeAudioGroup())
        m_loudnessSetup |= LoudnessSetupRecalc;
    registerWithLoudnessLog();
    // Recalculation works on the logged history and so forces logging, whatever the logging
    // setting says; a chart instrument does the same.
    if ((m_loudnessSetup & LoudnessSetupRecalc) || isLoggingEnabled(true) || getChartInstrument())
        m_loudnessSetup |= LoudnessSetupLogging;
}

void AudioGroup::followRecalculation()
{
    TRACE_FUNCTION();
    AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup();
    if (!timecodeGroup)
        return;
    // Leaving the history clears the mark, so coming back into it counts as a new entry and
    // restarts the recalculation. While the mark is set and the timecode runs on without a jump,
    // nothing is repeated.
    if (getRecalculationStatus(timecodeGroup) != RecalcInsideHistory) {
        m_recalculating = false;
        return;
    }
    // A jump of the timecode inside the history starts the recalculation again.
    if (!m_recalculating || timecodeGroup->getTimecodeStatus() == TimecodeState::StatusJumped)
        restartRecalculation();
    m_recalculating = true;
}

void AudioGroup::restartRecalculation()
{
    TRACE_FUNCTION();
    // Samples still pending belong to the time before the restart. They must go out first, with
    // the mode in force until now, because loudnessInsert also sets the mode back to 0 and would
    // wipe the one set below.
    loudnessInsert(true);
    for (Instrument* instrument : getInstrumentList()) {
        if (auto* chart = dynamic_cast<ChartInstrument*>(instrument))
            chart->startRecalc();
    }
    const LoudnessOutputs outputs = takeLoudnessOutputs();
    if (outputs.shortTerm)
        outputs.shortTerm->reset();
    if (outputs.integrated)
        outputs.integrated->startRecalc();
    m_lastSampleTimeMs = currentMs() - SampleIntervalMs;
    // Applies to the next hand-over only; the batches after it go out with mode 0 again.
    m_insertMode = RecalcInsertMode;
}

// The history the store keeps is this group's; the frame is the timecode group's.
int AudioGroup::getRecalculationStatus(AudioGroup* timecodeGroup) const
{
    TRACE_FUNCTION();
    if (!g_loudnessThread)
        return 0;
    return g_loudnessThread->getRecalculationStatus(getObjectName(), timecodeGroup->getTimecodeFrames());
}

void AudioGroup::onVSync()
{
    TRACE_FUNCTION();
    // Peak holds do not depend on loudness, so they come before the check and also run for groups
    // that measure nothing or have no set-up yet.
    updatePeakHold();
    if (!(m_loudnessSetup & LoudnessSetupMeasuring))
        return;
    const LoudnessOutputs outputs = takeLoudnessOutputs();
    const qint64 nowMs = currentMs();
    bool startRequested = false;
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(getLoudnessType());
    if (outputs.momentary && standard) {
        const float levelDb = getMomentaryLevelDb(outputs);
        startRequested = m_running ? controlRunningMeasurement(*standard, levelDb)
                                   : controlStoppedMeasurement(*standard, levelDb);
    }
    // The sample comes before start() on purpose: a requested start is itself the first logged
    // sample and carries the start bit. That is why start(false) follows; with true the next
    // sample would be marked as a start as well.
    if (startRequested || isSampleDue(nowMs))
        buildSample(outputs, nowMs, startRequested);
    if (startRequested)
        start(false);
}

AudioGroup::LoudnessOutputs AudioGroup::takeLoudnessOutputs() const
{
    LoudnessOutputs outputs;
    // value() gives a null pointer for an index past the end, so a short list needs no check.
    // Positions 4 to 6 are not used here.
    outputs.momentary = dynamic_cast<SplOutputData*>(m_loudnessOutputDatas.value(0));
    outputs.shortTerm = dynamic_cast<ShortOutputData*>(m_loudnessOutputDatas.value(1));
    outputs.integrated = dynamic_cast<IntegratedOutputData*>(m_loudnessOutputDatas.value(2));
    outputs.range = dynamic_cast<LraOutputData*>(m_loudnessOutputDatas.value(3));
    outputs.source = dynamic_cast<LoudnessSourceOutputData*>(m_loudnessOutputDatas.value(7));
    outputs.truePeak = dynamic_cast<TpLogOutputData*>(m_loudnessOutputDatas.value(8));
    return outputs;
}

// A word of 0 or less, or no loudness program, is silence.
float AudioGroup::getMomentaryLevelDb(const LoudnessOutputs& outputs)
{
    const int word = m_splDsp ? m_splDsp->getData(SplRxItuSplBinRadar, outputs.momentary->getDspDataIndex()) : 0;
    // Minus infinity lies below any finite level: silence never reaches an autostart level and
    // always counts as below the autostop level. The check also keeps 0 and negative words away
    // from the logarithm.
    if (word <= 0)
        return -std::numeric_limits<float>::infinity();
    return 20.0f * std::log10(float(word) / FullScaleWord);
}

bool AudioGroup::controlRunningMeasurement(LoudnessLoudnessType& standard, float levelDb)
{
    TRACE_FUNCTION();
    switch (standard.getTestTimeControlStop()) {
    // The comparison is strict. With an autostop level of -50 dB, a level of exactly -50 keeps
    // running and -50.1 stops at once.
    case TestTimeControlStopAutostopGate:
        if (standard.getAutostopLevel() > levelDb)
            stop();
        return false;
    // The level has to stay low without a break. With an autostop time of 10 s, a drop of 8 s
    // followed by one loud frame sets the watch back to 0, and the count begins again.
    case TestTimeControlStopAutostopGateTime:
        if (standard.getAutostopLevel() <= levelDb)
            m_levelWatch.reset(0);
        else if (m_levelWatch.getSeconds() > standard.getAutostopTime())
            stop();
        return false;
    case TestTimeControlStopTimecode:
        return followTimecodeWhileRunning(standard);
    case TestTimeControlStopManual:
        break;
    }
    return false;
}

bool AudioGroup::followTimecodeWhileRunning(LoudnessLoudnessType& standard)
{
    TRACE_FUNCTION();
    AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup();
    if (!timecodeGroup)
        return false;
    const int status = timecodeGroup->getTimecodeStatus();
    if (status == TimecodeState::StatusStopped || status == TimecodeState::StatusInvalid) {
        stop();
        return false;
    }
    if (status != TimecodeState::StatusJumped)
        return false;
    // Without recalculation a jump begins a new programme: the run ends, the log is reset and a
    // start is requested, all in one frame. The stop bit set here does not reach the log, since
    // buildSample overwrites it with the start bit.
    if (standard.getTestTimeControlStart() != TestTimeControlStartTimecodeRecalc) {
        stop();
        resetLoudness();
        return true;
    }
    switch (getRecalculationStatus(timecodeGroup)) {
    case RecalcHistoryEmpty:
        stop();
        return true;
    case RecalcOutsideHistory:
        stop();
        return false;
    // The run goes on. Samples from before the jump are handed over with their old mode, and
    // clearing the mark makes the next update restart the recalculation if the timecode is still
    // inside the history.
    case RecalcInsideHistory:
        if (!m_pendingSamples.isEmpty())
            loudnessInsert(true);
        m_insertMode = RecalcInsertMode;
        m_recalculating = false;
        return false;
    default:
        return false;
    }
}

bool AudioGroup::controlStoppedMeasurement(LoudnessLoudnessType& standard, float levelDb)
{
    TRACE_FUNCTION();
    AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup();
    const int status = timecodeGroup ? timecodeGroup->getTimecodeStatus() : TimecodeState::StatusInvalid;
    switch (standard.getTestTimeControlStart()) {
    case TestTimeControlStartAutostart:
        // This start is given once. After a stop the mark is still set, so the measurement does
        // not start itself again.
        if (m_startedOnce)
            return false;
        m_startedOnce = true;
        return true;
    case TestTimeControlStartAutostartGate:
        // Unlike the next case this one resets nothing, so a run that starts again after an
        // autostop keeps the programme id and the maxima.
        return levelDb >= standard.getAutostartLevel();
    case TestTimeControlStartAutostartGateReset:
        if (levelDb < standard.getAutostartLevel())
            return false;
        resetLoudness();
        return true;
    case TestTimeControlStartTimecode:
        // Timecode that is merely running is not enough: after a stop by hand the group waits for
        // a new start or a jump. A missing timecode group reads as invalid and never starts.
        if (status != TimecodeState::StatusStarted && status != TimecodeState::StatusJumped)
            return false;
        resetLoudness();
        return true;
    case TestTimeControlStartTimecodeRecalc: {
        if (status != TimecodeState::StatusRunning && status != TimecodeState::StatusStarted
            && status != TimecodeState::StatusJumped)
            return false;
        // The group pointer is not null here, since a missing group has the invalid status and has
        // returned above. No reset is made, because the logged history is what gets recalculated.
        const int recalculation = getRecalculationStatus(timecodeGroup);
        return recalculation == RecalcHistoryEmpty || recalculation == RecalcInsideHistory
            || recalculation == RecalcJustAfterHistory;
    }
    case TestTimeControlStartManual:
        break;
    }
    return false;
}

bool AudioGroup::isSampleDue(qint64 nowMs) const
{
    // The gap is counted from the last sample, without catching up. With frames every 16 ms, 96 ms
    // is not enough and the sample comes at 112 ms.
    return (m_loudnessSetup & LoudnessSetupLogging) && m_running && nowMs - m_lastSampleTimeMs > SampleGapMs;
}

void AudioGroup::buildSample(const LoudnessOutputs& outputs, qint64 nowMs, bool startRequested)
{
    TRACE_FUNCTION();
    m_currentSample.clear();
    m_currentSample.timestamp = quint64(nowMs);
    // -1 stands for "no timecode group" and stays when there is none.
    m_currentSample.frame = -1;
    if (AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup()) {
        m_currentSample.timecode = timecodeGroup->getTimecode();
        m_currentSample.frame = timecodeGroup->getTimecodeFrames();
    }
    measureSample(outputs);
    // Assigned, not added: a jump may have left stop and reset bits in the same frame. A stop bit
    // kept here would send the first sample of the new run to endLoggedRun instead of the log.
    if (startRequested)
        m_eventFlags = LoudnessEventStart;
    m_currentSample.events = m_eventFlags;
    m_eventFlags = 0;
    m_currentSample.programId = m_programId;
    if (m_currentSample.events & LoudnessEventStop)
        endLoggedRun(outputs.integrated);
    else
        appendSample(nowMs);
}

// Levels relative to the target on an absolute scale; a missing output leaves its field
// cleared.
void AudioGroup::measureSample(const LoudnessOutputs& outputs)
{
    TRACE_FUNCTION();
    LoudnessSet& sample = m_currentSample;
    if (outputs.truePeak)
        sample.TP = outputs.truePeak->getTruePeak();
    if (outputs.source)
        sample.M100ms = outputs.source->getLoudnessSource();
    float offset = 0.0f;
    LoudnessType* standard = getLoudnessType();
    const Scale* scale = standard ? g_scaleManager.getScale(standard->getScaleName()) : nullptr;
    // With a target of -23, a level of -20 becomes -20 - (-23) = 3. True peak, M100ms and the
    // loudness range are not shifted.
    if (scale && scale->isScaleAbsolute())
        offset = float(standard->getTargetLevel());
    if (outputs.momentary)
        sample.M400ms = numericToDb(outputs.momentary->getDataNum()) - offset;
    if (outputs.shortTerm)
        sample.S = numericToDb(outputs.shortTerm->getDataNum()) - offset;
    if (outputs.integrated) {
        sample.I = numericToDb(outputs.integrated->getDataNum()) - offset;
        sample.Ihisto = outputs.integrated->getHistoIndex();
    }
    if (outputs.range)
        sample.LRA = outputs.range->getDb();
    // The maxima cover the built samples, not every frame. Short-term values of -18, -12 and -15
    // give SMax -18, -12 and -12. They last over stops until resetLoudnessBasic sets them back to
    // -999.
    m_truePeakMax = qMax(m_truePeakMax, sample.TP);
    m_momentaryMax = qMax(m_momentaryMax, sample.M400ms);
    m_shortMax = qMax(m_shortMax, sample.S);
    sample.TPMax = m_truePeakMax;
    sample.MMax = m_momentaryMax;
    sample.SMax = m_shortMax;
}

// The stop sample itself is not logged: the stop bit goes to the last pending sample,
// or to the last stored one when none is pending.
void AudioGroup::endLoggedRun(IntegratedOutputData* integrated)
{
    TRACE_FUNCTION();
    printMeasurementEvent("Stop", m_currentSample.frame);
    if (m_pendingSamples.isEmpty()) {
        if (g_loudnessThread)
            g_loudnessThread->setStopEvent(getObjectName());
    } else {
        // The bit must be set before the hand-over, which empties the list.
        m_pendingSamples.last().events |= LoudnessEventStop;
        loudnessInsert(true);
    }
    // A logging group stops running here and not in stop(): isSampleDue asks for a running group,
    // so the sample that carries the stop could otherwise never come due.
    m_running = false;
    tellMeasuringInstruments(MeasurementStep::Stop);
    // The stop sample does not reach the log, so its histogram index is handed back for removal.
    if ((m_loudnessSetup & LoudnessSetupRecalc) && integrated)
        integrated->removeFromHisto(m_currentSample.Ihisto);
}

void AudioGroup::appendSample(qint64 nowMs)
{
    TRACE_FUNCTION();
    m_lastSampleTimeMs = nowMs;
    m_pendingSamples.append(m_currentSample);
    // Counts samples as they are appended, not as they are stored; insertLoudness counts them down
    // again.
    ++m_insertedCount;
    if (m_pendingSamples.size() >= InsertBatch)
        loudnessInsert(false);
}

void AudioGroup::start(bool logStart)
{
    TRACE_FUNCTION();
    if (m_running)
        return;
    printMeasurementEvent("Start", m_currentSample.frame);
    m_running = true;
    if (logStart)
        m_eventFlags |= LoudnessEventStart;
    m_lastSampleTimeMs = currentMs() - SampleIntervalMs;
    tellMeasuringInstruments(MeasurementStep::Start);
    m_levelWatch.reset(0);
    m_durationWatch.start();
}

// Event flags are bits: a stop requested again before the next sample stays one stop.
// Only a running measurement marks its stop: a mark left by a stop while stopped would
// end the next run at its first sample.
void AudioGroup::stop()
{
    TRACE_FUNCTION();
    if (m_loudnessSetup & LoudnessSetupLogging) {
        if (m_running)
            m_eventFlags |= LoudnessEventStop;
    } else {
        m_running = false;
        tellMeasuringInstruments(MeasurementStep::Stop);
    }
    // The duration ends with the request, even when a logging group runs on until its next sample.
    m_durationWatch.stop();
}

void AudioGroup::resetLoudness()
{
    TRACE_FUNCTION();
    emit signalResetLoudness(getObjectName());
    tellMeasuringInstruments(MeasurementStep::Reset);
    resetLoudnessBasic();
    // resetLoudnessBasic leaves the event bits alone, so a stop marked just before stays set
    // beside this one.
    m_eventFlags |= LoudnessEventReset;
}

void AudioGroup::resetLoudnessBasic()
{
    TRACE_FUNCTION();
    m_pendingSamples.clear();
    m_currentSample.clear();
    m_lastSampleTimeMs = 0;
    m_timecodeState.resetFrames();
    m_truePeakMax = -999.0f;
    m_momentaryMax = -999.0f;
    m_shortMax = -999.0f;
    // Whole seconds of the group's clock: 5432100 ms gives 5432. Resets within the same second
    // share an id.
    m_programId = int(currentMs() / 1000);
    m_durationWatch.reset(0);
}

void AudioGroup::loudnessInsert(bool direct)
{
    TRACE_FUNCTION();
    if (!direct)
        emit signalInsert(getObjectName(), m_pendingSamples, m_insertMode);
    else if (g_loudnessThread)
        g_loudnessThread->slotInsert(getObjectName(), m_pendingSamples, m_insertMode);
    // Mode and list are cleared on either path; a direct hand-over without a store drops the
    // samples.
    m_insertMode = 0;
    m_pendingSamples.clear();
}

bool AudioGroup::insertLoudness()
{
    // After three appended samples three calls answer true and the fourth false, so the count
    // never falls below 0.
    if (m_insertedCount <= 0)
        return false;
    --m_insertedCount;
    return true;
}

// Both instrument types are served through equal method names, so a type passed here needs start,
// stop and resetLoudness.
template <typename T>
void AudioGroup::tellMeasuringInstrument(T* instrument, MeasurementStep step)
{
    switch (step) {
    case MeasurementStep::Start:
        instrument->start();
        break;
    case MeasurementStep::Stop:
        instrument->stop();
        break;
    case MeasurementStep::Reset:
        instrument->resetLoudness();
        break;
    }
}

// Every loudness instrument and every chart recorder of the group follows.
void AudioGroup::tellMeasuringInstruments(MeasurementStep step)
{
    for (Instrument* instrument : getInstrumentList()) {
        if (auto* loudness = dynamic_cast<LoudnessInstrument*>(instrument))
            tellMeasuringInstrument(loudness, step);
        else if (auto* chart = dynamic_cast<ChartInstrument*>(instrument))
            tellMeasuringInstrument(chart, step);
    }
}

// The time comes from the group's own clock, so with a clock passed to the constructor it can
// differ from system time.
void AudioGroup::printMeasurementEvent(const char* event, int frame) const
{
    const QString time = QDateTime::fromMSecsSinceEpoch(currentMs()).toString(QStringLiteral("mm:ss:zzz"));
    qDebug().noquote().nospace() << event << " - Time: " << time << " - Timecode: " << frame;
}
