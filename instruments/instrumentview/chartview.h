#pragma once

class ChartGraph;

// The chart recorder's view on the instrument screen. Not drawn yet: the chart creates
// none, and every operation does nothing.
class ChartView
{
public:
    ChartView();
    ~ChartView();

    void start();
    void stop();
    void reset();
    void startRecalc();
    // Null: there is no graph.
    ChartGraph* getChartGraph();
    // Redraws the window from start to end seconds, from the log store's cache when asked.
    void updateChart(int startSeconds, int endSeconds, bool useCache, bool repaint);
    void repaint();
};
