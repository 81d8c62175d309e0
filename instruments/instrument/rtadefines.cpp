/*
 * Supplies the choices of the real-time analyser's settings as tables of enum value, identifier
 * and display text. initRtaDefines moves the private rows into the global lists, and RtaInstrument
 * binds its settings to those lists when it is constructed, so the call has to come before the
 * first such instrument.
 */
#include "instrument/rtadefines.h"

#include "application/debug.h"

// One list per enum type, constructed empty; the header makes them visible to the instrument.
EnumItemList<RtaRange> g_rtaRanges;
EnumItemList<RtaFilter> g_rtaFilters;
EnumItemList<RtaBarOrganization> g_rtaBarOrganizations;
EnumItemList<RtaResolution> g_rtaResolutions;
EnumItemList<RtaBallistics> g_rtaBallistics;
EnumItemList<RtaWeightingFilter> g_rtaWeightingFilters;
EnumItemList<RtaPeakholdMode> g_rtaPeakholdModes;

namespace {

// RtaInstrument::onRange switches between exactly these two values, and its label array has one
// text for each, so a third range needs changes there too.
const EnumItemRow<RtaRange> RtaRangeRows[] = {
    {RtaRangeLF, "RtaRangeLF", QT_TRANSLATE_NOOP("SettingsRtaRange", "LF")},
    {RtaRangeNorm, "RtaRangeNorm", QT_TRANSLATE_NOOP("SettingsRtaRange", "Norm")},
};

// The choice also decides the DSP load: RtaInstrument::setupDsp asks for two programs with 1/12
// octave and for one with the others.
const EnumItemRow<RtaFilter> RtaFilterRows[] = {
    {RtaFilter_1_3, "RtaFilter_1_3", QT_TRANSLATE_NOOP("SettingsRtaFilter", "1/3 Oct")},
    {RtaFilter_1_6, "RtaFilter_1_6", QT_TRANSLATE_NOOP("SettingsRtaFilter", "1/6 Oct")},
    {RtaFilter_1_12, "RtaFilter_1_12", QT_TRANSLATE_NOOP("SettingsRtaFilter", "1/12 Oct")},
};

// The stored identifiers are singular, while the shown texts for the last two are the plurals
// "groups" and "blocks".
const EnumItemRow<RtaBarOrganization> RtaBarOrganizationRows[] = {
    {RtaBarOrganizationSingle, "RtaBarOrganizationSingle", QT_TRANSLATE_NOOP("SettingsRtaBarOrganization", "single")},
    {RtaBarOrganizationGroup, "RtaBarOrganizationGroup", QT_TRANSLATE_NOOP("SettingsRtaBarOrganization", "groups")},
    {RtaBarOrganizationBlock, "RtaBarOrganizationBlock", QT_TRANSLATE_NOOP("SettingsRtaBarOrganization", "blocks")},
};

// The value is a position: 2 means 9 dB. The instrument's resolution labels are indexed by it.
const EnumItemRow<RtaResolution> RtaResolutionRows[] = {
    {RtaResolution3dB, "RtaResolution3dB", QT_TRANSLATE_NOOP("SettingsRtaResolution", "3 dB")},
    {RtaResolution6dB, "RtaResolution6dB", QT_TRANSLATE_NOOP("SettingsRtaResolution", "6 dB")},
    {RtaResolution9dB, "RtaResolution9dB", QT_TRANSLATE_NOOP("SettingsRtaResolution", "9 dB")},
};

// RtaInstrument::updateControlbar uses these values as indices into its four choice buttons, so
// impulse, fast, slow and peak must keep the values 0 to 3 in that order.
const EnumItemRow<RtaBallistics> RtaBallisticsRows[] = {
    {RtaBallisticsImpulse, "RtaBallisticsImpulse", QT_TRANSLATE_NOOP("SettingsRtaBallistics", "impulse")},
    {RtaBallisticsFast, "RtaBallisticsFast", QT_TRANSLATE_NOOP("SettingsRtaBallistics", "fast")},
    {RtaBallisticsSlow, "RtaBallisticsSlow", QT_TRANSLATE_NOOP("SettingsRtaBallistics", "slow")},
    {RtaBallisticsPeak, "RtaBallisticsPeak", QT_TRANSLATE_NOOP("SettingsRtaBallistics", "peak")},
};

// The short texts "A" and "C" are the names of the usual frequency weighting curves; "linear" is
// the choice without weighting.
const EnumItemRow<RtaWeightingFilter> RtaWeightingFilterRows[] = {
    {RtaWeightingFilterLinear, "RtaWeightingFilterLinear", QT_TRANSLATE_NOOP("SettingsRtaWeightingFilter", "linear")},
    {RtaWeightingFilterAwt, "RtaWeightingFilterAwt", QT_TRANSLATE_NOOP("SettingsRtaWeightingFilter", "A")},
    {RtaWeightingFilterCwt, "RtaWeightingFilterCwt", QT_TRANSLATE_NOOP("SettingsRtaWeightingFilter", "C")},
};

const EnumItemRow<RtaPeakholdMode> RtaPeakholdModeRows[] = {
    {RtaPeakholdModeFixed, "RtaPeakholdModeFixed", QT_TRANSLATE_NOOP("SettingsRtaPeakholdMode", "fixed interval")},
    {RtaPeakholdModeIndependent, "RtaPeakholdModeIndependent",
     QT_TRANSLATE_NOOP("SettingsRtaPeakholdMode", "independent bars")},
};

} // namespace

// The string passed with each list is the enum's type name, the same word that follows "Settings"
// in the translation contexts of its rows.
void initRtaDefines()
{
    TRACE_FUNCTION();
    appendEnumItemsOnce(g_rtaRanges, RtaRangeRows, QStringLiteral("RtaRange"));
    appendEnumItemsOnce(g_rtaFilters, RtaFilterRows, QStringLiteral("RtaFilter"));
    appendEnumItemsOnce(g_rtaBarOrganizations, RtaBarOrganizationRows, QStringLiteral("RtaBarOrganization"));
    appendEnumItemsOnce(g_rtaResolutions, RtaResolutionRows, QStringLiteral("RtaResolution"));
    appendEnumItemsOnce(g_rtaBallistics, RtaBallisticsRows, QStringLiteral("RtaBallistics"));
    appendEnumItemsOnce(g_rtaWeightingFilters, RtaWeightingFilterRows, QStringLiteral("RtaWeightingFilter"));
    appendEnumItemsOnce(g_rtaPeakholdModes, RtaPeakholdModeRows, QStringLiteral("RtaPeakholdMode"));
}
