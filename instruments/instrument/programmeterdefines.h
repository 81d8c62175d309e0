#pragma once

#include "utility/enumitem.h"

// The bar arrangement of the programme meter: how a strip combines PPM and loudness,
// and whether the meter has one block or two.
enum BarStyle : int {
    BarStylePpmBar = 0,
    BarStyleLoudBar2xSpot = 1,
    BarStyleLoudBar2xBar = 2,
    BarStyleDual = 3,
    BarStyleTwoBlocksHorizontal = 4,
    BarStyleTwoBlocksVertical = 5,
};

enum NumericType : int {
    NumericTypeOff = 0,
    NumericTypePpm = 1,
    NumericTypeSpl = 2,
    NumericTypePpmSpl = 3,
};

// 0 switches the peak hold off, 7 keeps it until it is reset.
enum PeakholdFallbackTime : int {
    PeakholdFallbackTimeOff = 0,
    PeakholdFallbackTime1 = 1,
    PeakholdFallbackTime2 = 2,
    PeakholdFallbackTime4 = 3,
    PeakholdFallbackTime10 = 4,
    PeakholdFallbackTime20 = 5,
    PeakholdFallbackTime30 = 6,
    PeakholdFallbackTimeManualReset = 7,
};

enum IndicatorType : int {
    IndicatorTypeOver = 0,
    IndicatorTypeAlarm = 1,
};

enum PeakholdIntegrationTime : int {
    PeakholdIntegrationTimeIntegrationTime = 0,
    PeakholdIntegrationTimeSample = 1,
};

// The high-pass at the PPM inputs.
enum DcFilter : int {
    DcFilterOff = 0,
    DcFilter5 = 1,
    DcFilter10 = 2,
    DcFilter20 = 3,
};

enum AlarmHold : int {
    AlarmHold1 = 0,
    AlarmHold5 = 1,
    AlarmHoldManualReset = 2,
};

enum LFEWeightingLevel : int {
    LFEWeightingLevelOff = 0,
    LFEWeightingLevel0 = 1,
    LFEWeightingLevel10 = 2,
};

// The attenuation of the sum/difference mix: M3 -3 dB, M6 -6 dB.
enum SumDiffMode : int {
    SumDiffMode3 = 0,
    SumDiffMode6 = 1,
};

// Empty until initProgramMeterDefines fills them once at start-up; read-only afterwards.
extern EnumItemList<BarStyle> g_barStyles;
extern EnumItemList<NumericType> g_numericTypes;
extern EnumItemList<PeakholdFallbackTime> g_peakholdFallbackTimes;
extern EnumItemList<IndicatorType> g_indicatorTypes;
extern EnumItemList<PeakholdIntegrationTime> g_peakholdIntegrationTimes;
extern EnumItemList<DcFilter> g_dcFilters;
extern EnumItemList<AlarmHold> g_alarmHolds;
extern EnumItemList<LFEWeightingLevel> g_lfeWeightingLevels;
extern EnumItemList<SumDiffMode> g_sumDiffModes;

// Appends the items of the nine tables; it clears nothing, so it runs once per run.
void initProgramMeterDefines();
