#pragma once

#include "application/loudnessset.h"
#include "instrument/chartdefines.h"
#include "instrumentview/chartrecorder.h"
#include "utility/profile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class ChartBarAttribute;
class ChartGraphAttribute;
class ChartInstrument;
class Scale;
class VramSprite;
struct LoggingGroup;

// The chart recorder's graph: one trace per enabled chart row over a time window,
// against the loudness scale, with tolerance band, legend, stop markers and the
// recalculation cursor. Every step is drawn once into a scroll buffer two chart widths
// wide; a paint copies one chart-wide window of it to the screen. GUI thread only.
class ChartGraph : public ChartRecorder
{
public:
    // One trace: its settings, the values collected since the last step, and where
    // its last step ended in scroll-buffer coordinates.
    class Chart
    {
    public:
        void setRecalc() { recalculated = true; }
        void setPos(int x, int y)
        {
            lastX = x;
            lastY = y;
        }
        void setOffset(int d) { lastX -= d; }
        uint32_t getColor() const { return recalculated ? recalcColor : color; }
        // The largest value, never below the scale minimum.
        float getMax() const;
        void reset();
        void clear();

        QString label;
        ChartGraphStyle style = ChartGraphStyleBarOutline;
        LoudnessDataType type = LoudnessDataTypeMomentary;
        uint32_t color = 0;
        uint32_t recalcColor = 0;
        float scaleMin = 0.0f;
        float scaleMax = 0.0f;
        float toleranceHigh = 0.0f;
        float toleranceLow = 0.0f;
        int overRow = 0;
        int lowRow = 0;
        std::vector<float> values;
        int lastX = 0;
        int lastY = 0;
        bool recalculated = false;
    };

    // Sizes the chart view needs before the graph exists.
    static int getMinHeight(Scale* scale);
    static int _getScaleWidth(Scale* scale);
    // The right-hand true-peak strip, taken from the chart; 0 unless both scales are given.
    static int getExtraScaleWidth(Scale* scale, Scale* tpScale);
    static int getMinChartOffset(Scale* scale, Scale* tpScale, bool integratedSumBar);
    // The unit label's width over the chart's left edge; 0 while units are not shown.
    static int getUnitLabelWidth(Scale* scale);

    // Neither the chart nor the scales are owned; the scales must outlive the graph.
    ChartGraph(int x, int y, int width, int height, int scaleWidth, ChartInstrument* chart, Scale* scale,
               int targetOffset, Scale* tpScale, bool integratedSumBar, bool relativeGate);
    ~ChartGraph() override;

    // Whether a step became due; the caller repaints then.
    bool insert(const LoudnessSet& set, float relativeGate);
    // A new window; replays cache entries from .. to - 1 of the group, whose lock the
    // caller holds. A null group or a bound of -1 replays nothing.
    void setTimerange(LoggingGroup* group, const LoudnessSet& last, int rangeSeconds, int windowEnd, int from,
                      int to);

    void start();
    void stop();
    void reset(bool clearLevels);
    bool isGraphFull() const { return m_scrollPosition > m_chartWidth; }

    bool drawBackground();
    // Whether it drew a pending step.
    bool draw();
    void drawSelection();

    int getChartWidth() const { return m_chartWidth; }
    int getChartHeight() const { return m_chartHeight; }
    int getChartTop() const { return m_chartTop; }
    int getScaleWidth() const { return m_scaleWidth; }
    int getScrollPosition() const { return m_scrollPosition; }
    int getSmoothOffset() const { return m_smoothOffset; }
    int getToleranceStyle() const { return m_toleranceStyle; }
    int getTargetOffset() const { return m_targetOffset; }
    const std::vector<Chart>& getCharts() const { return m_traces; }
    const std::vector<int>& getTickRows() const { return m_tickRows; }
    // Null where a picture could not be made.
    const VramSprite* getLegend() const { return m_legend; }
    const VramSprite* getUnitLabel() const { return m_unitLabel; }

    // Row of a value in a chart of the graph's height, clamped into it.
    int _getChartY(float value, LoudnessDataType type, int rowOffset) const;

private:
    struct Colours
    {
        uint32_t background = 0;
        uint32_t scale = 0;
        uint32_t text = 0;
        uint32_t line = 0;
        uint32_t headroom = 0;
    };

    void takeSettings(ChartInstrument* chart);
    void buildTraces();
    ChartBarAttribute* barAttributeOf(LoudnessDataType type) const;
    void _createScales();
    void _createScale(VramSprite* picture, Scale* scale, int headroomRow, bool isLeft);
    void drawUnitLabel(Scale* scale);
    void drawSumBarFrame(VramSprite* picture);
    // The label centred in a column that wide at the given left edge.
    void _drawScaleText(VramSprite* picture, const QByteArray& label, int row, int column, int columnWidth,
                        std::vector<bool>& occupancy);
    void _createLegend();
    VramSprite* _createChartBar(ChartBarAttribute* bar, int factor);
    void _createChart();
    void _resetChart();
    void _resetChartPosition(int x, bool fromBottom);
    void _drawTolerance(int column, int width);
    void _drawChartScales(int column, int width, bool intoBuffer);
    void _updateSampleDelta();

    bool canRecord() const;
    qint64 timeOf(const LoudnessSet& set) const;
    qint64 currentTime() const;
    void appendValues(const LoudnessSet& set);
    void _drawUpdate();
    void wrapScrollBuffer();
    int _drawSample(int x, int y, int w, Chart& trace);
    void drawRectangular(int x, int y, int w, const Chart& trace, int lastY, uint32_t colour, uint32_t overColour);
    void drawOverSplitLine(int column, int from, int to, int overRow, uint32_t colour, uint32_t overColour);
    void drawDots(int x, int y, int w, uint32_t colour);
    void drawLinearFill(int x, int y, int w, const Chart& trace, int ly, uint32_t colour);
    void _drawMarker(uint32_t colour) override;
    void drawSumBar();
    void _drawChart();
    void _drawIrelativeGate();
    void drawTruePeakLine();
    void drawLegend();
    void drawRecalcCursor();
    void _setOffset(int frame);
    bool isFull() const override { return isGraphFull(); }
    void recalcAt(int frame, bool restart) override;
    void _updateChartCached(LoggingGroup* group, const LoudnessSet& last, int from, int to);
    void replayEntry(const LoudnessSet& entry) override;
    void replayStop() override;
    // First buffer column of the shown window.
    int windowStart() const;

    Colours m_colours;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_hasFillTrace = false;
    int m_toleranceStyle = ChartGraphToleranceStyleOff;
    uint32_t m_toleranceColor = 0;
    bool m_integratedSumBar = false;
    bool m_relativeGate = false;
    uint32_t m_relativeGateColor = 0;
    std::vector<ChartBarAttribute*> m_barAttributes;
    std::vector<ChartGraphAttribute*> m_graphAttributes;
    ChartBarAttribute* m_barAttributeI = nullptr;
    ChartGraphStyle m_graphStyle = ChartGraphStyleBarOutline;
    int m_chartWidth = 0;
    int m_chartHeight = 0;
    int m_scaleWidth = 0;
    int m_chartTop = 0;
    Scale* m_scale = nullptr;
    Scale* m_tpScale = nullptr;
    float m_tpOverLevel = 0.0f;
    uint32_t m_tpToleranceColor = 0;
    int m_scaleHeight = 0;
    int m_targetOffset = 0;
    std::vector<int> m_tickRows;
    bool m_recalcStart = false;
    float m_relativeGateLevel = -300.0f;
    int m_windowEnd = 0;
    double m_sampleDelta = 0.0;
    int m_stepWidth = 3;
    LoudnessSet m_lastSet;
    // Time of the newest placed set: the scroll target without a live timecode source.
    qint64 m_lastTimeMs = 0;
    std::vector<Chart> m_traces;
    LoudnessDataType m_fillType = LoudnessDataTypeMomentary;
    ChartGraphStyle m_fillStyle = ChartGraphStyleBarOutline;
    int m_drawX = 0;
    int m_scrollPosition = 0;
    // Columns the wraps have taken off the positions since the last reset.
    qint64 m_wrapShift = 0;
    int m_pendingUpdate = 0;
    int m_smoothOffset = 0;
    // Owned; any may be null when the video memory ran out.
    VramSprite* m_legend = nullptr;
    VramSprite* m_unitLabel = nullptr;
    VramSprite* m_scalePicture = nullptr;
    VramSprite* m_tpScalePicture = nullptr;
    VramSprite* m_scrollBuffer = nullptr;
    VramSprite* m_fillBar = nullptr;
    VramSprite* m_workPicture = nullptr;
    VramSprite* m_integratedBar = nullptr;
};
