#pragma once

#include "application/loudnessset.h"
#include "instrument/chartdefines.h"
#include "instrumentview/chartrecorder.h"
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
class ChartBar : public ChartRecorder
{
public:
    // The attribute is not owned. A null clock reads the system clock.
    ChartBar(int x, int y, int width, int height, int labelWidth, bool usesTimecode, float frameRate,
             float truePeakOver, int colorIndex, ChartBarAttribute* attribute, MicrosecondClock clock = nullptr);
    ~ChartBar() override;

    // Width of the label of a strip of that height.
    static int getBarOffset(int width, int height, const QString& label);

    // A new window; replays cache entries from .. to - 1 of the group, whose lock the
    // caller holds. A null group or a bound of -1 replays nothing.
    void setTimerange(LoggingGroup* group, const LoudnessSet& last, int rangeSeconds, int windowEnd, int from,
                      int to);
    // Whether a step became due.
    bool insert(float value, qint64 timestampMs, int frame);
    void start();
    void stop();
    void reset();
    bool isBarFull() const { return m_scrollPosition > m_barWidth; }
    // Whether it drew a pending step.
    bool draw();

    QString getLabelText() const { return QString::fromLatin1(m_labelText); }
    int getBarWidth() const { return m_barWidth; }
    int getBarHeight() const { return m_barHeight; }
    int getScrollPosition() const { return m_scrollPosition; }

private:
    enum Zone { ZoneBelow, ZoneOperation, ZoneOver, ZoneInvalid, ZoneCount };

    float _evalSample(const LoudnessSet& set) const;
    uint32_t _getColor();
    void _updateSampleDelta();
    void _drawUpdate();
    void _drawIntegrated(int column, float integrated);
    void _drawMarker(uint32_t colour) override;
    void _updateBarCached(LoggingGroup* group, const LoudnessSet& last, int from, int to);
    void _setOffset(int frame);
    bool isFull() const override { return isBarFull(); }
    void recalcAt(int frame, bool restart) override;
    void replayEntry(const LoudnessSet& entry) override;
    void replayStop() override;
    void clearCounts();
    qint64 timeOfFrame(int frame) const;
    qint64 currentTime() const;
    int historyWidth() const { return m_barWidth - 2; }
    // Fills buffer columns, cut to the buffer.
    void fillColumns(int x, int width, uint32_t colour);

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
    int m_windowEnd = 0;
    LoudnessDataType m_type = LoudnessDataTypeMomentary;
    float m_truePeakOver = 0.0f;
    double m_msPerPixel = 0.0;
    double m_pixelsPerMs = 0.0;
    int m_stepWidth = 3;
    int m_counts[ZoneCount] = {};
    ChartBarAttribute* m_attribute = nullptr;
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
