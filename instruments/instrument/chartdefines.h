#pragma once

#include "utility/enumitem.h"

#include <vector>

// The reading a chart row shows.
enum LoudnessDataType : int {
    LoudnessDataTypeMomentary = 0,
    LoudnessDataTypeShort = 1,
    LoudnessDataTypeIntegrated = 2,
    LoudnessDataTypeLra = 3,
    LoudnessDataTypeTruePeak = 8,
};

// Which part of the time range the chart's steps change.
enum ChartTimeResolution : int {
    ChartTimeResHour = 0,
    ChartTimeResMin = 1,
};

// The quick time ranges the chart toggles through.
enum ChartTimeRange : int {
    ChartTimeRange1m = 0,
    ChartTimeRange5m = 1,
    ChartTimeRange1h = 2,
};

// How a chart row is drawn; FillRect and FillLinear are the fill styles, Off shows no graph.
enum ChartGraphStyle : int {
    ChartGraphStyleBarOutline = 0,
    ChartGraphStyleBarOutlineOver = 1,
    ChartGraphStyleLine = 2,
    ChartGraphStyleDots = 3,
    ChartGraphStyleFillRect = 4,
    ChartGraphStyleFillLinear = 5,
    ChartGraphStyleOff = 6,
};

enum ChartGraphToleranceStyle : int {
    ChartGraphToleranceStyleOff = 0,
    ChartGraphToleranceStyleLine = 1,
    ChartGraphToleranceStyleFill = 2,
};

// Live follows the newest readings; frozen holds the window still.
enum ChartMode : int {
    ChartModeLive = 0,
    ChartModeFrozen = 1,
};

// Empty until initChartDefines and initChartGraphDefines fill them once at start-up;
// read-only afterwards.
extern EnumItemList<ChartTimeResolution> g_chartTimeResolutions;
extern EnumItemList<ChartTimeRange> g_chartTimeRanges;
extern EnumItemList<ChartGraphStyle> g_chartGraphStyles;
extern EnumItemList<ChartGraphToleranceStyle> g_chartGraphToleranceStyles;

// The graph styles a meter model offers, in table order.
std::vector<ChartGraphStyle> chartGraphStylesFor(bool largerModel, bool smartDevice, bool servedModel);

// The persistent name of any of the seven styles, whatever the model offers; empty for
// another value.
QString chartGraphStyleName(ChartGraphStyle style);
// The style of a persistent name among all seven; false for another name.
bool chartGraphStyleByName(const QString& name, ChartGraphStyle* style);

// Fill the tables when they are still empty; the style table follows the running model.
void initChartDefines();
void initChartGraphDefines();
