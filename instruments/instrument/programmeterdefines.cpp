/*
 * Holds the choice lists behind the programme meter's settings and fills them from constant
 * tables. Each list starts empty, and initProgramMeterDefines turns the rows of the matching table
 * into its items. Code that offers choices, such as the meter's getPossibleBarStyles, walks these
 * lists, so the row order is also the order in which choices appear. In each table the translation
 * context is "Settings" followed by the type name passed for that list, and the two have to be
 * kept in step.
 */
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

// The last two styles split the meter into two blocks and are the only ones offered with the
// classic bar design. The PPM bar is filtered out unless the group uses the SPL loudness type.
const EnumItemRow<BarStyle> BarStyleRows[] = {
    {BarStylePpmBar, "BarStylePpmBar", QT_TRANSLATE_NOOP("SettingsBarStyle", "PPM Bar")},
    {BarStyleLoudBar2xSpot, "BarStyleLoudBar2xSpot", QT_TRANSLATE_NOOP("SettingsBarStyle", "Loud + PPM Spot")},
    {BarStyleLoudBar2xBar, "BarStyleLoudBar2xBar", QT_TRANSLATE_NOOP("SettingsBarStyle", "Loud + U-Type PPM")},
    {BarStyleDual, "BarStyleDual", QT_TRANSLATE_NOOP("SettingsBarStyle", "Loud + PPM Dual")},
    {BarStyleTwoBlocksHorizontal, "BarStyleTwoBlocksHorizontal",
     QT_TRANSLATE_NOOP("SettingsBarStyle", "PPM/Loud H-Split")},
    {BarStyleTwoBlocksVertical, "BarStyleTwoBlocksVertical", QT_TRANSLATE_NOOP("SettingsBarStyle", "PPM/Loud V-Split")},
};

// A smart OV68 offers only the first two of these; other devices get the whole list.
const EnumItemRow<NumericType> NumericTypeRows[] = {
    {NumericTypeOff, "NumericTypeOff", QT_TRANSLATE_NOOP("SettingsNumericType", "off")},
    {NumericTypePpm, "NumericTypePpm", QT_TRANSLATE_NOOP("SettingsNumericType", "PPM")},
    {NumericTypeSpl, "NumericTypeSpl", QT_TRANSLATE_NOOP("SettingsNumericType", "Loudness")},
    {NumericTypePpmSpl, "NumericTypePpmSpl", QT_TRANSLATE_NOOP("SettingsNumericType", "PPM/Loudness")},
};

// The enum values are positions, not seconds: PeakholdFallbackTime4 has the value 3 and means 4 s,
// and PeakholdFallbackTime20 has the value 5. Use the enumerators rather than computing a time
// from the number.
const EnumItemRow<PeakholdFallbackTime> PeakholdFallbackTimeRows[] = {
    {PeakholdFallbackTimeOff, "PeakholdFallbackTimeOff", QT_TRANSLATE_NOOP("SettingsPeakholdFallbackTime", "off")},
    {PeakholdFallbackTime1, "PeakholdFallbackTime1", QT_TRANSLATE_NOOP("SettingsPeakholdFallbackTime", "1 s")},
    {PeakholdFallbackTime2, "PeakholdFallbackTime2", QT_TRANSLATE_NOOP("SettingsPeakholdFallbackTime", "2 s")},
    {PeakholdFallbackTime4, "PeakholdFallbackTime4", QT_TRANSLATE_NOOP("SettingsPeakholdFallbackTime", "4 s")},
    {PeakholdFallbackTime10, "PeakholdFallbackTime10", QT_TRANSLATE_NOOP("SettingsPeakholdFallbackTime", "10 s")},
    {PeakholdFallbackTime20, "PeakholdFallbackTime20", QT_TRANSLATE_NOOP("SettingsPeakholdFallbackTime", "20 s")},
    {PeakholdFallbackTime30, "PeakholdFallbackTime30", QT_TRANSLATE_NOOP("SettingsPeakholdFallbackTime", "30 s")},
    {PeakholdFallbackTimeManualReset, "PeakholdFallbackTimeManualReset",
     QT_TRANSLATE_NOOP("SettingsPeakholdFallbackTime", "manual")},
};

const EnumItemRow<IndicatorType> IndicatorTypeRows[] = {
    {IndicatorTypeOver, "IndicatorTypeOver", QT_TRANSLATE_NOOP("SettingsIndicatorType", "Over")},
    {IndicatorTypeAlarm, "IndicatorTypeAlarm", QT_TRANSLATE_NOOP("SettingsIndicatorType", "Alarm")},
};

// The first choice ties the peak hold to the bar's own integration time, and PpmBarConfig starts
// with it.
const EnumItemRow<PeakholdIntegrationTime> PeakholdIntegrationTimeRows[] = {
    {PeakholdIntegrationTimeIntegrationTime, "PeakholdIntegrationTimeIntegrationTime",
     QT_TRANSLATE_NOOP("SettingsPeakholdIntegrationTime", "Integration Time")},
    {PeakholdIntegrationTimeSample, "PeakholdIntegrationTimeSample",
     QT_TRANSLATE_NOOP("SettingsPeakholdIntegrationTime", "Sample")},
};

// As with the fallback times, the value is not the frequency: DcFilter20 is 3.
const EnumItemRow<DcFilter> DcFilterRows[] = {
    {DcFilterOff, "DcFilterOff", QT_TRANSLATE_NOOP("SettingsDcFilter", "off")},
    {DcFilter5, "DcFilter5", QT_TRANSLATE_NOOP("SettingsDcFilter", "5 Hz")},
    {DcFilter10, "DcFilter10", QT_TRANSLATE_NOOP("SettingsDcFilter", "10 Hz")},
    {DcFilter20, "DcFilter20", QT_TRANSLATE_NOOP("SettingsDcFilter", "20 Hz")},
};

const EnumItemRow<AlarmHold> AlarmHoldRows[] = {
    {AlarmHold1, "AlarmHold1", QT_TRANSLATE_NOOP("SettingsAlarmHold", "1 s")},
    {AlarmHold5, "AlarmHold5", QT_TRANSLATE_NOOP("SettingsAlarmHold", "5 s")},
    {AlarmHoldManualReset, "AlarmHoldManualReset", QT_TRANSLATE_NOOP("SettingsAlarmHold", "manual")},
};

// "off" and "0 dB" are separate choices with the values 0 and 1, so a test for zero finds only
// "off", not the 0 dB level.
const EnumItemRow<LFEWeightingLevel> LFEWeightingLevelRows[] = {
    {LFEWeightingLevelOff, "LFEWeightingLevelOff", QT_TRANSLATE_NOOP("SettingsLfeWeightingLevel", "off")},
    {LFEWeightingLevel0, "LFEWeightingLevel0", QT_TRANSLATE_NOOP("SettingsLfeWeightingLevel", "0 dB")},
    {LFEWeightingLevel10, "LFEWeightingLevel10", QT_TRANSLATE_NOOP("SettingsLfeWeightingLevel", "10 dB")},
};

// M3 has the value 0, so this setting has no "off" state and zero must not be read as disabled.
const EnumItemRow<SumDiffMode> SumDiffModeRows[] = {
    {SumDiffMode3, "SumDiffMode3", QT_TRANSLATE_NOOP("SettingsSumDiffMode", "M3")},
    {SumDiffMode6, "SumDiffMode6", QT_TRANSLATE_NOOP("SettingsSumDiffMode", "M6")},
};

} // namespace

void initProgramMeterDefines()
{
    TRACE_FUNCTION();
    // The rows are appended without a check for earlier items. A second call would leave
    // g_barStyles with 12 items instead of 6, and getPossibleBarStyles would then list its styles
    // twice. This differs from initMulticorrelatorDefines, which can be called again.
    appendEnumItems(g_barStyles, BarStyleRows, QStringLiteral("BarStyle"));
    appendEnumItems(g_numericTypes, NumericTypeRows, QStringLiteral("NumericType"));
    appendEnumItems(g_indicatorTypes, IndicatorTypeRows, QStringLiteral("IndicatorType"));
    appendEnumItems(g_peakholdFallbackTimes, PeakholdFallbackTimeRows, QStringLiteral("PeakholdFallbackTime"));
    appendEnumItems(g_dcFilters, DcFilterRows, QStringLiteral("DcFilter"));
    appendEnumItems(g_peakholdIntegrationTimes, PeakholdIntegrationTimeRows,
                    QStringLiteral("PeakholdIntegrationTime"));
    appendEnumItems(g_alarmHolds, AlarmHoldRows, QStringLiteral("AlarmHold"));
    // The type name is spelled "Lfe" here although the enumerators use "LFE"; it matches the
    // translation context "SettingsLfeWeightingLevel" in the rows.
    appendEnumItems(g_lfeWeightingLevels, LFEWeightingLevelRows, QStringLiteral("LfeWeightingLevel"));
    appendEnumItems(g_sumDiffModes, SumDiffModeRows, QStringLiteral("SumDiffMode"));
}
