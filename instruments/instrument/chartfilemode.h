#pragma once

// Which way the chart's log page moves the group's loudness log.
enum ChartFileMode : int {
    ChartFileModeImport = 0,
    ChartFileModeExport = 1,
};
