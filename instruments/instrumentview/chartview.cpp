#include "instrumentview/chartview.h"

ChartView::ChartView() = default;

ChartView::~ChartView() = default;

void ChartView::start()
{
}

void ChartView::stop()
{
}

void ChartView::reset()
{
}

void ChartView::startRecalc()
{
}

ChartGraph* ChartView::getChartGraph()
{
    return nullptr;
}

void ChartView::updateChart(int startSeconds, int endSeconds, bool useCache, bool repaint)
{
    (void)startSeconds;
    (void)endSeconds;
    (void)useCache;
    (void)repaint;
}

void ChartView::repaint()
{
}
