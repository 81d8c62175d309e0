#pragma once

#include "application/loudnessset.h"
#include "utility/profile.h"

#include <QtGlobal>

#include <cstdint>

struct LoggingGroup;

// What the chart's graph and its strips share about recording over time: the draw
// mode, the recorded timecode frames, the recalculation that takes the timecode back
// into them, and the replay of the log store's cache. The views do the drawing through
// the hooks below. GUI thread only.
class ChartRecorder
{
public:
    enum DrawMode : int {
        DrawModeIdle = 0,
        DrawModeRunning = 1,
        DrawModeRecalc = 2,
        DrawModeRecalcHold = 3,
        DrawModeFrozen = 4,
    };

    // Where the two views differ in following the timecode.
    struct RecalcRules
    {
        // The draw mode once the timecode is lost.
        DrawMode withoutTimecode;
        // Whether timecode going on after the cached frames resumes only a running
        // recorder that is not idle, rather than any.
        bool resumeOnlyWhileRunning;
    };

    // Timecode position and recalculation state of the newest set; a recorder that
    // does not follow timecode ignores it.
    void setRecalcStatus(int frame, int timecodeStatus, int recalcStatus);
    void startRecalc();
    void freeze();
    void unfreeze();
    // Columns relative to the recorded history.
    void setTimeSelection(int start, int end);
    void clearSelection();

    DrawMode getDrawMode() const { return m_drawMode; }
    qint64 getTimeOffset() const { return m_timeOffsetMs; }
    int getEndFrame() const { return m_endFrame; }
    int getRecalcFrame() const { return m_recalcFrame; }
    bool isRunning() const { return m_running; }
    bool isSelectionShown() const { return m_selectionShown; }
    int getSelectionStart() const { return m_selectionStart; }
    int getSelectionEnd() const { return m_selectionEnd; }

protected:
    struct Replay
    {
        bool replayed = false;
        bool recalculated = false;
    };

    ChartRecorder(DrawMode initial, RecalcRules rules);
    virtual ~ChartRecorder() = default;
    ChartRecorder(const ChartRecorder&) = delete;
    ChartRecorder& operator=(const ChartRecorder&) = delete;

    // Whether the history fills the shown width.
    virtual bool isFull() const = 0;
    // A frame inside the recorded window is being recalculated; restart when the
    // recalculation starts over at it.
    virtual void recalcAt(int frame, bool restart) = 0;
    virtual void replayEntry(const LoudnessSet& entry) = 0;
    // After a replayed entry that ended a measurement.
    virtual void replayStop() = 0;
    virtual void _drawMarker(uint32_t colour) = 0;

    bool followsTimecode() const;
    qint64 nowMs() const;
    void _clearRecalc(DrawMode mode);
    // Replays cache entries from .. to - 1 of the group, whose lock the caller holds.
    Replay replayCache(LoggingGroup* group, int from, int to);

    DrawMode m_drawMode = DrawModeIdle;
    bool m_running = false;
    bool m_usesTimecode = false;
    float m_frameRate = 0.0f;
    MicrosecondClock m_clock = nullptr;
    int m_timeRange = 0;
    qint64 m_startTimestampMs = 0;
    qint64 m_timeOffsetMs = 0;
    int m_startFrame = 0;
    int m_endFrame = 0;
    int m_recalcFrame = 0;
    // Set while a replay draws each step at once; the view ends it once the history is full.
    bool m_loading = false;
    bool m_selectionShown = false;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;

private:
    void _setRecalc(int frame, int timecodeStatus);

    RecalcRules m_rules;
};
