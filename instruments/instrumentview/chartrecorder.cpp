/*
 * Keeps the draw mode and the time base of a chart recording. Timecode updates move the mode
 * between running, recalculating, holding and idle, and maintain the window of recorded frames
 * that decides whether a frame can be recalculated. A replay passes logged entries through the
 * view's hooks in order, and rebuilds the start, offset and end values on the way.
 */
#include "instrumentview/chartrecorder.h"

#include "application/loudnessthread.h"
#include "config/instrumentgroup/timecodestate.h"
#include "utility/saturatedint.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

const uint32_t StopMarkerWhite = 0xFFFFFFFFu;
const quint32 EventStart = 1;
const quint32 EventStop = 2;

} // namespace

ChartRecorder::ChartRecorder(DrawMode initial, RecalcRules rules)
    : m_drawMode(initial)
    , m_rules(rules)
{
}

// Timecode places the sets only with a frame rate to turn frames into time.
bool ChartRecorder::followsTimecode() const
{
    return m_usesTimecode && std::isfinite(m_frameRate) && m_frameRate > 0.0f;
}

qint64 ChartRecorder::nowMs() const
{
    return m_clock ? m_clock() / 1000 : QDateTime::currentMSecsSinceEpoch();
}

void ChartRecorder::setRecalcStatus(int frame, int timecodeStatus, int recalcStatus)
{
    if (!followsTimecode())
        return;
    switch (timecodeStatus) {
    case TimecodeState::StatusInvalid:
        _clearRecalc(m_rules.withoutTimecode);
        return;
    case TimecodeState::StatusStopped:
        // Set directly rather than through _clearRecalc, so m_recalcFrame survives the hold. The
        // next frame inside the window then counts as a restart, because the mode is no longer
        // DrawModeRecalc.
        m_drawMode = DrawModeRecalcHold;
        return;
    case TimecodeState::StatusRunning:
    case TimecodeState::StatusStarted:
    case TimecodeState::StatusJumped:
        break;
    default:
        return;
    }
    // Zero stands for no start frame yet. The end moves only with an unknown or after-end status,
    // so timecode going back over recorded frames does not shorten the window.
    if (m_startFrame == 0)
        m_startFrame = frame;
    else if (recalcStatus == RecalcStatusUnknown || recalcStatus == RecalcStatusAfterEnd)
        m_endFrame = frame;
    switch (recalcStatus) {
    case RecalcStatusInside:
        _setRecalc(frame, timecodeStatus);
        break;
    case RecalcStatusAfterEnd:
        if (!m_rules.resumeOnlyWhileRunning || (m_drawMode != DrawModeIdle && m_running))
            _clearRecalc(DrawModeRunning);
        break;
    case RecalcStatusElsewhere:
        _clearRecalc(DrawModeIdle);
        break;
    default:
        break;
    }
}

void ChartRecorder::_setRecalc(int frame, int timecodeStatus)
{
    // A full history has lost its oldest frames, so the limit is counted back from the end: with
    // end frame 10000, 25 frames a second and 60 seconds, frame 8500 is the first accepted and
    // 10000 is already refused.
    const int earliest =
        isFull() ? finiteTruncation(double(m_endFrame) - double(m_frameRate) * m_timeRange) : m_startFrame;
    if (frame < earliest || frame >= m_endFrame) {
        _clearRecalc(DrawModeIdle);
        return;
    }
    m_recalcFrame = frame;
    // Must be read before m_drawMode changes below, or the first frame of a recalculation would
    // not be seen as a restart.
    const bool restart = m_drawMode != DrawModeRecalc || timecodeStatus == TimecodeState::StatusJumped;
    recalcAt(frame, restart);
    m_drawMode = DrawModeRecalc;
}

void ChartRecorder::_clearRecalc(DrawMode mode)
{
    if (m_drawMode == DrawModeRecalc && mode != DrawModeRecalc)
        m_recalcFrame = 0;
    m_drawMode = mode;
}

void ChartRecorder::startRecalc()
{
    _clearRecalc(DrawModeRunning);
}

void ChartRecorder::freeze()
{
    m_drawMode = DrawModeFrozen;
}

void ChartRecorder::unfreeze()
{
    if (m_running)
        m_drawMode = DrawModeRunning;
}

void ChartRecorder::setTimeSelection(int start, int end)
{
    m_selectionShown = true;
    m_selectionStart = start;
    m_selectionEnd = end;
}

void ChartRecorder::clearSelection()
{
    m_selectionShown = false;
}

// A stop marker is left out where a recalculated run goes on after the stop. By the
// clock, a stop adds the measured time to the offset and the next run counts from it.
ChartRecorder::Replay ChartRecorder::replayCache(LoggingGroup* group, int from, int to)
{
    Replay replay;
    if (from == 0 && to == 0)
        return replay;
    const QList<LoudnessSet>& cache = group->cache;
    to = std::min(to, int(cache.size()));
    // A range that is empty or starts at -1 returns with replayed false and the recorder's state
    // untouched.
    if (from < 0 || from >= to)
        return replay;
    const bool byClock = !followsTimecode();
    if (byClock)
        m_startTimestampMs = qint64(cache.at(from).timestamp);
    else
        m_startFrame = cache.at(from).frame;
    m_drawMode = DrawModeRunning;
    m_loading = true;
    int last = from;
    // A hook can clear m_loading to end the loop early, so last, not to - 1, supplies m_endFrame
    // afterwards.
    for (int i = from; i < to && m_loading; ++i) {
        const LoudnessSet& entry = cache.at(i);
        const bool recalculated = (entry.flags & LoudnessSet::FlagRecalculated) != 0;
        replay.recalculated = replay.recalculated || recalculated;
        last = i;
        if (byClock && (entry.events & EventStart))
            m_startTimestampMs = qint64(entry.timestamp);
        replayEntry(entry);
        if (!(entry.events & EventStop))
            continue;
        if (byClock) {
            // A run from 1000 to 5000 ms adds 4000 to the offset; a start at 9000 then moves the
            // start time, so the pause is not counted.
            m_timeOffsetMs += qint64(entry.timestamp) - m_startTimestampMs;
            m_startTimestampMs = qint64(entry.timestamp);
        }
        replayStop();
        if (!recalculated || i == to - 1)
            _drawMarker(StopMarkerWhite);
    }
    m_loading = false;
    m_drawMode = DrawModeRunning;
    if (!byClock)
        m_endFrame = cache.at(last).frame;
    replay.replayed = true;
    return replay;
}
