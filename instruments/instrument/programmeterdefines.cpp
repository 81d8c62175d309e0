#include "instrument/programmeterdefines.h"

#include "application/debug.h"

// Declared in this order, so destroyed in the reverse one.
EnumItemList<BarStyle> g_barStyles;
EnumItemList<NumericType> g_numericTypes;
EnumItemList<PeakholdFallbackTime> g_peakholdFallbackTimes;
EnumItemList<IndicatorType> g_indicatorTypes;
EnumItemList<PeakholdIntegrationTime> g_peakholdIntegrationTimes;
EnumItemList<DcFilter> g_dcFilters;
EnumItemList<AlarmHold> g_alarmHolds;
EnumItemList<LFEWeightingLevel> g_lfeWeightingLevels;
EnumItemList<SumDiffMode> g_sumDiffModes;

namespace {

const EnumItemRow<BarStyle> BarStyleRows[] = {
    {BarStylePpmBar, "BarStylePpmBar", "PPM Bar"},
    {BarStyleLoudBar2xSpot, "BarStyleLoudBar2xSpot", "Loud + PPM Spot"},
    {BarStyleLoudBar2xBar, "BarStyleLoudBar2xBar", "Loud + U-Type PPM"},
    {BarStyleDual, "BarStyleDual", "Loud + PPM Dual"},
    {BarStyleTwoBlocksHorizontal, "BarStyleTwoBlocksHorizontal", "PPM/Loud H-Split"},
    {BarStyleTwoBlocksVertical, "BarStyleTwoBlocksVertical", "PPM/Loud V-Split"},
};

const EnumItemRow<NumericType> NumericTypeRows[] = {
    {NumericTypeOff, "NumericTypeOff", "off"},
    {NumericTypePpm, "NumericTypePpm", "PPM"},
    {NumericTypeSpl, "NumericTypeSpl", "Loudness"},
    {NumericTypePpmSpl, "NumericTypePpmSpl", "PPM/Loudness"},
};

const EnumItemRow<PeakholdFallbackTime> PeakholdFallbackTimeRows[] = {
    {PeakholdFallbackTimeOff, "PeakholdFallbackTimeOff", "off"},
    {PeakholdFallbackTime1, "PeakholdFallbackTime1", "1 s"},
    {PeakholdFallbackTime2, "PeakholdFallbackTime2", "2 s"},
    {PeakholdFallbackTime4, "PeakholdFallbackTime4", "4 s"},
    {PeakholdFallbackTime10, "PeakholdFallbackTime10", "10 s"},
    {PeakholdFallbackTime20, "PeakholdFallbackTime20", "20 s"},
    {PeakholdFallbackTime30, "PeakholdFallbackTime30", "30 s"},
    {PeakholdFallbackTimeManualReset, "PeakholdFallbackTimeManualReset", "manual"},
};

const EnumItemRow<IndicatorType> IndicatorTypeRows[] = {
    {IndicatorTypeOver, "IndicatorTypeOver", "Over"},
    {IndicatorTypeAlarm, "IndicatorTypeAlarm", "Alarm"},
};

const EnumItemRow<PeakholdIntegrationTime> PeakholdIntegrationTimeRows[] = {
    {PeakholdIntegrationTimeIntegrationTime, "PeakholdIntegrationTimeIntegrationTime", "Integration Time"},
    {PeakholdIntegrationTimeSample, "PeakholdIntegrationTimeSample", "Sample"},
};

const EnumItemRow<DcFilter> DcFilterRows[] = {
    {DcFilterOff, "DcFilterOff", "off"},
    {DcFilter5, "DcFilter5", "5 Hz"},
    {DcFilter10, "DcFilter10", "10 Hz"},
    {DcFilter20, "DcFilter20", "20 Hz"},
};

const EnumItemRow<AlarmHold> AlarmHoldRows[] = {
    {AlarmHold1, "AlarmHold1", "1 s"},
    {AlarmHold5, "AlarmHold5", "5 s"},
    {AlarmHoldManualReset, "AlarmHoldManualReset", "manual"},
};

const EnumItemRow<LFEWeightingLevel> LFEWeightingLevelRows[] = {
    {LFEWeightingLevelOff, "LFEWeightingLevelOff", "off"},
    {LFEWeightingLevel0, "LFEWeightingLevel0", "0 dB"},
    {LFEWeightingLevel10, "LFEWeightingLevel10", "10 dB"},
};

const EnumItemRow<SumDiffMode> SumDiffModeRows[] = {
    {SumDiffMode3, "SumDiffMode3", "M3"},
    {SumDiffMode6, "SumDiffMode6", "M6"},
};

} // namespace

void initProgramMeterDefines()
{
    TRACE_FUNCTION();
    appendEnumItems(g_barStyles, BarStyleRows, QStringLiteral("BarStyle"));
    appendEnumItems(g_numericTypes, NumericTypeRows, QStringLiteral("NumericType"));
    appendEnumItems(g_indicatorTypes, IndicatorTypeRows, QStringLiteral("IndicatorType"));
    appendEnumItems(g_peakholdFallbackTimes, PeakholdFallbackTimeRows, QStringLiteral("PeakholdFallbackTime"));
    appendEnumItems(g_dcFilters, DcFilterRows, QStringLiteral("DcFilter"));
    appendEnumItems(g_peakholdIntegrationTimes, PeakholdIntegrationTimeRows,
                    QStringLiteral("PeakholdIntegrationTime"));
    appendEnumItems(g_alarmHolds, AlarmHoldRows, QStringLiteral("AlarmHold"));
    appendEnumItems(g_lfeWeightingLevels, LFEWeightingLevelRows, QStringLiteral("LfeWeightingLevel"));
    appendEnumItems(g_sumDiffModes, SumDiffModeRows, QStringLiteral("SumDiffMode"));
}
