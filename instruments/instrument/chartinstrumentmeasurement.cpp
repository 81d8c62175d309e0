/*
 * Runs the chart's measurement from start to stop, feeds the graph once per frame and tells the
 * running time. createView() has to come first, as start(), stop(), resetLoudness() and update()
 * return at once without m_view. Charts without timecode add the finished runs in m_runSeconds to
 * the open run since m_startTimestampMs; timecode charts take their time from the loudness log
 * instead.
 */
#include "instrument/chartinstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/integratedoutputdata.h"
#include "instrumentview/chartgraph.h"
#include "instrumentview/chartview.h"
#include "utility/saturatedint.h"

#include <QDateTime>

namespace {

const int IntegratedPosition = 2;

LoudnessThread* logStore()
{
    return dynamic_cast<LoudnessThread*>(g_loudnessThread);
}

} // namespace

qint64 ChartInstrument::nowMs() const
{
    // m_clock is divided by 1000 to reach milliseconds, so 5,000,000 from it reads as 5000 ms;
    // without a clock the system time is used.
    return m_clock ? m_clock() / 1000 : QDateTime::currentMSecsSinceEpoch();
}

qint64 ChartInstrument::secondsSinceStart() const
{
    return (nowMs() - m_startTimestampMs) / 1000;
}

IntegratedOutputData* ChartInstrument::integratedOutputData()
{
    AudioGroup* group = getAudioGroup();
    if (!group || !isLoudnessIntegratedRequired())
        return nullptr;
    // The cast yields null for an entry of another type, so callers test the result.
    return dynamic_cast<IntegratedOutputData*>(group->getLoudnessOutputDatas().value(IntegratedPosition));
}

InstrumentView* ChartInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    if (AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup())
        m_timecodeFramerate = timecodeGroup->getTimecodeFramerate();
    // Has to be set before _setTimerangeAuto(), which does nothing without a view.
    m_view = new ChartView(x, y, width, height, this);
    _setTimerangeAuto(true);
    LoudnessThread* store = logStore();
    AudioGroup* group = getAudioGroup();
    // Time already logged for this group counts as finished runs, so the running time goes on from
    // there.
    if (!m_usesTimecode && store && group)
        m_runSeconds = store->getTimerange(group->getObjectName());
    return m_view;
}

void ChartInstrument::forgetView(const ChartView* view)
{
    // A view that has already been replaced must not clear the pointer to its successor.
    if (m_view == view)
        m_view = nullptr;
}

void ChartInstrument::start()
{
    TRACE_FUNCTION();
    if (!m_view)
        return;
    if (IntegratedOutputData* integrated = integratedOutputData())
        integrated->start();
    m_view->start();
    m_running = true;
    // A chart frozen by a menu page stays frozen across a start.
    if (m_chartMode != ChartModeFrozen)
        _setMode(ChartModeLive, false);
    if (!m_usesTimecode)
        m_startTimestampMs = nowMs();
    rebuildControlbar();
}

void ChartInstrument::stop()
{
    TRACE_FUNCTION();
    // Without the m_running test a second stop would add the same run to m_runSeconds again.
    if (!m_view || !m_running)
        return;
    if (IntegratedOutputData* integrated = integratedOutputData())
        integrated->stop();
    m_view->stop();
    m_running = false;
    if (!m_usesTimecode)
        m_runSeconds += secondsSinceStart();
    // update() inserts nothing while frozen, so the kept window is drawn again at the end of the
    // run.
    if (m_chartMode == ChartModeFrozen)
        m_view->updateChart(m_viewStart, m_viewEnd, true, true);
    if (getAutoResize())
        _setTimerangeAuto(true);
    rebuildControlbar();
}

void ChartInstrument::resetLoudness()
{
    TRACE_FUNCTION();
    if (!m_view)
        return;
    if (IntegratedOutputData* integrated = integratedOutputData())
        integrated->reset();
    m_view->reset();
    m_runSeconds = 0;
    // Moved to now so that a run in progress counts from zero again.
    if (!m_usesTimecode)
        m_startTimestampMs = nowMs();
}

void ChartInstrument::startRecalc()
{
    TRACE_FUNCTION();
    if (m_view)
        m_view->startRecalc();
}

// Only a set the group hands over in this frame is inserted: a frame without one
// would draw the last set again.
void ChartInstrument::update()
{
    AudioGroup* group = getAudioGroup();
    if (!m_view || !group || !group->isRunning() || m_chartMode == ChartModeFrozen)
        return;
    if (!group->insertLoudness())
        return;
    const LoudnessSet set = group->getLastLoudness();
    AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup();
    ChartGraph* graph = m_view->getChartGraph();
    if (!graph)
        return;
    if (timecodeGroup && m_usesTimecode) {
        const int frames = timecodeGroup->getTimecodeFrames();
        LoudnessThread* store = logStore();
        const int recalc = store ? store->getRecalculationStatus(group->getObjectName(), frames) : 0;
        graph->setRecalcStatus(frames, timecodeGroup->getTimecodeStatus(), recalc);
    }
    if (graph->insert(set, group->getIntegratedRelativeGate()))
        m_view->repaint();
}

void ChartInstrument::updateAsync()
{
    if (IntegratedOutputData* integrated = integratedOutputData())
        integrated->updateAsync();
}

// A timecode-driven chart without a frame rate has no running time to tell.
int ChartInstrument::getTimeRunning()
{
    AudioGroup* group = getAudioGroup();
    if (m_usesTimecode) {
        LoudnessThread* store = logStore();
        if (!store || !group || m_timecodeFramerate <= 0.0f)
            return 0;
        // Frames over frames per second: 4500 frames at 25 give 180 s.
        return saturatedTruncation(float(store->getTimecodeRange(group->getObjectName())) / m_timecodeFramerate);
    }
    qint64 seconds = m_runSeconds;
    if (m_running)
        seconds += secondsSinceStart();
    return int(seconds);
}
