#pragma once

#include "application/loudnessset.h"
#include "instrument/chartdefines.h"
#include "utility/profile.h"

#include <QString>

#include <cstdint>

class AntialiasedFontCache;
class ChartBarAttribute;
class VramSprite;
struct LoggingGroup;

// A one-row history strip of a chart row: a short label, then one column block per
// time step, coloured by the tolerance zone the row's values reached in the step.
// Steps are drawn once into a buffer two strip widths wide; a paint copies one
// strip-wide window of it to the screen. GUI thread only.
class ChartBar
{
public:
    enum DrawMode : int {
        DrawModeIdle = 0,
        DrawModeRunning = 1,
        DrawModeRecalc = 2,
        DrawModeRecalcHold = 3,
        DrawModeFrozen = 4,
    };

    // The attribute is not owned. A null clock reads the system clock.
    ChartBar(int x, int y, int width, int height, int labelWidth, bool usesTimecode, float frameRate,
             float truePeakOver, int colorIndex, ChartBarAttribute* attribute, MicrosecondClock clock = nullptr);
    ~ChartBar();
    ChartBar(const ChartBar&) = delete;
    ChartBar& operator=(const ChartBar&) = delete;

    // Width of the label of a strip of that height.
    static int getBarOffset(int width, int height, const QString& label);

    // A new window; replays cache entries from .. to - 1 of the group, whose lock the
    // caller holds. A null group or a bound of -1 replays nothing.
    void setTimerange(LoggingGroup* group, const LoudnessSet& last, int rangeSeconds, int windowEnd, int from,
                      int to);
    // Whether a step became due.
    bool insert(float value, qint64 timestampMs, int frame);
    void setRecalcStatus(int frame, int timecodeStatus, int recalcStatus);
    void start();
    void stop();
    void reset();
    void freeze();
    void unfreeze();
    void startRecalc();
    // Columns relative to the strip's history.
    void setTimeSelection(int start, int end);
    void clearSelection();
    bool isBarFull() const { return m_scrollPosition > m_barWidth; }
    // Whether it drew a pending step.
    bool draw();

    DrawMode getDrawMode() const { return m_drawMode; }
    QString getLabelText() const { return QString::fromLatin1(m_labelText); }
    int getBarWidth() const { return m_barWidth; }
    int getBarHeight() const { return m_barHeight; }
    int getScrollPosition() const { return m_scrollPosition; }
    qint64 getTimeOffset() const { return m_timeOffsetMs; }
    int getEndFrame() const { return m_endFrame; }

private:
    enum Zone { ZoneBelow, ZoneOperation, ZoneOver, ZoneInvalid, ZoneCount };

    float _evalSample(const LoudnessSet& set) const;
    uint32_t _getColor();
    void _updateSampleDelta();
    void _drawUpdate();
    void _drawIntegrated(int column, float integrated);
    void _drawMarker(uint32_t colour);
    void _updateBarCached(LoggingGroup* group, const LoudnessSet& last, int from, int to);
    void _setRecalc(int frame, int timecodeStatus);
    void _clearRecalc(int mode);
    void clearCounts();
    bool followsTimecode() const;
    qint64 nowMs() const;
    qint64 timeOfFrame(int frame) const;
    qint64 currentTime() const;
    int historyWidth() const { return m_barWidth - 2; }
    // Fills buffer columns, cut to the buffer.
    void fillColumns(int x, int width, uint32_t colour);

    DrawMode m_drawMode = DrawModeRunning;
    AntialiasedFontCache* m_font = nullptr;
    QString m_label;
    int m_colorIndex = 0;
    char m_labelText[8] = {};
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    int m_barWidth = 0;
    int m_barHeight = 0;
    bool m_running = false;
    bool m_usesTimecode = false;
    float m_frameRate = 0.0f;
    qint64 m_startTimestampMs = 0;
    qint64 m_timeOffsetMs = 0;
    int m_windowEnd = 0;
    int m_timeRange = 0;
    LoudnessDataType m_type = LoudnessDataTypeMomentary;
    float m_truePeakOver = 0.0f;
    double m_msPerPixel = 0.0;
    double m_pixelsPerMs = 0.0;
    int m_stepWidth = 3;
    bool m_loading = false;
    int m_counts[ZoneCount] = {};
    int m_startFrame = 0;
    int m_endFrame = 0;
    int m_recalcFrame = 0;
    bool m_selectionShown = false;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    ChartBarAttribute* m_attribute = nullptr;
    MicrosecondClock m_clock = nullptr;
    // Owned; null when the strip has no room or the pool ran out.
    VramSprite* m_buffer = nullptr;
    int m_scrollPosition = -1;
    int m_smoothOffset = 0;
    bool m_recalcMark = false;
    int m_drawX = 0;
    bool m_pendingUpdate = false;
    uint32_t m_background = 0;
    uint32_t m_frame = 0;
    uint32_t m_line = 0;
};
