#pragma once

#include "instrument/chartdefines.h"
#include "instrumentview/instrumentview.h"

#include <QSize>

#include <cstdint>
#include <vector>

class ChartBar;
class ChartGraph;
class ChartInstrument;
class Scale;
class VramSprite;
struct LoggingGroup;

// The chart recorder's view: the chart graph over most of the area and the time scale
// along the bottom edge. It turns the chart's window and selection (seconds) into
// columns, and replays the log store's cache of the group into the graph under the
// group's read lock. GUI thread only.
class ChartView : public InstrumentView
{
public:
    ChartView(int x, int y, int width, int height, ChartInstrument* chart);
    ~ChartView() override;
    ChartView(const ChartView&) = delete;
    ChartView& operator=(const ChartView&) = delete;

    // The full repaint, then the graph's scale picture.
    void paintUpdate() override;
    void paintDynamic() override;
    // Decided at construction: there is no time-scale picture.
    bool isTooSmall() override;
    // The least size the view draws the chart at, as its rows and settings stand.
    static QSize leastSize(ChartInstrument* chart);

    // Null when the view is too small or no graph row is on.
    ChartGraph* getChartGraph() const { return m_graph; }
    // Minutes between two labelled ticks of the time scale.
    int getScaleStepBig() const { return m_bigStep; }
    // Of the small ticks: minutes, or seconds while the big step is one minute.
    int getScaleStepSmall() const { return m_smallStep; }

    // The window from start to end seconds of recorded time; an end of 0 is the
    // chart's time range.
    void updateChart(int startSeconds, int endSeconds, bool useCache, bool repaint);
    // The newest rangeSeconds of recorded time.
    void updateChartLatest(int rangeSeconds, bool useCache, bool repaint);
    void setTimeSelection(int windowStart, int windowEnd, int selectionStart, int selectionLength);
    void hideSelection();
    void setChartMode(ChartMode mode);
    void start();
    void stop();
    void reset();
    void clearView();
    void startRecalc();
    // Called by the chart as it goes before the screen: the view then shows nothing new.
    void forgetChart() { m_chart = nullptr; }

    // The cache entries of the newest window, on the locked group; from and to stay
    // as they are without a group.
    void _getCacheRange(LoggingGroup* group, int rangeSeconds, int& from, int& to) const;
    // The cache entries of the window startSeconds .. endSeconds; -1, -1 when the
    // window lies after the recorded time.
    void _getCacheRange(LoggingGroup* group, int startSeconds, int endSeconds, int& from, int& to) const;

    int getTimeRange() const { return m_timeRange; }
    int getChartOffset() const { return m_chartOffset; }
    int getTimescaleWidth() const { return m_timescaleWidth; }
    int getTimescaleHeight() const { return m_timescaleHeight; }
    const VramSprite* getTimescale() const { return m_timescale; }

private:
    struct Colours
    {
        uint32_t background = 0;
        uint32_t label = 0;
        uint32_t frame = 0;
        uint32_t line = 0;
    };

    // Rows of the chart, counted at construction.
    struct RowCount
    {
        int enabled = 0;
        bool truePeak = false;
        bool loudness = false;
    };

    // What the view lays out for the chart's settings.
    struct Layout
    {
        RowCount rows;
        Scale* scale = nullptr;
        Scale* tpScale = nullptr;
        bool sumBar = false;
        bool relativeGate = false;
        int timescaleHeight = 0;
        int chartOffset = 0;
        // The right-hand true-peak scale's strip.
        int extraScaleWidth = 0;
    };

    static bool smartRowsApply();
    void applySmartRows();
    static RowCount countRows(ChartInstrument* chart);
    static Layout layoutOf(ChartInstrument* chart);
    static QSize leastSizeOf(ChartInstrument* chart, const Layout& layout);
    void build();
    int targetOffset(Scale* scale) const;
    Scale* _getSplScale() const;
    // Pixels per minute over the time scale's width.
    float _getPpm() const;
    // The range the scale maps: at least one minute.
    int mappedRange() const;
    void _updateTimescaleSprite();
    void drawSmallTicks(float smallSpacing, int ticksPerBigStep);
    void drawBigTicksAndLabels(float bigSpacing);
    void drawLabel(int column, int minutes, bool first, bool last);
    // Locks the group's log when asked; null for no cache.
    LoggingGroup* lockLog(bool useCache) const;
    void releaseLog(LoggingGroup* group) const;
    void setTimerange(LoggingGroup* group, int rangeSeconds, int windowEnd, int from, int to);
    bool countsFrames(const LoggingGroup* group) const;

    ChartInstrument* m_chart = nullptr;
    float m_frameRate = 0.0f;
    Colours m_colours;
    // Owned; stays empty, as the view makes no strip.
    std::vector<ChartBar*> m_bars;
    // Owned; null when too small or without an enabled graph row.
    ChartGraph* m_graph = nullptr;
    // Owned; null when too small.
    VramSprite* m_timescale = nullptr;
    int m_chartOffset = 0;
    int m_timescaleHeight = 0;
    int m_timescaleWidth = 0;
    float m_bigStepSpacing = 0.0f;
    float m_smallStepSpacing = 0.0f;
    int m_bigStep = 1;
    int m_smallStep = 1;
    int m_timeRange = 0;
};
