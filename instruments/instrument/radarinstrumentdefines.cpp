/*
 * Supplies the radar instrument's setting choices as tables that tie each enum value to an
 * identifier and a display text, and picks single figures out of a loudness record. The constant
 * row arrays hold the data, and initRadarInstrumentDefines hands each one to its global list,
 * which other code reaches through the header. Until that call the lists are empty, so it has to
 * run before anything looks up a choice. radarDescriptorValue uses none of the tables and keeps no
 * state.
 */
#include "instrument/radarinstrumentdefines.h"

#include "application/debug.h"

// These lists have external linkage because the header declares them, while the row arrays stay
// private to the unnamed namespace. C++ does not fix the order in which globals of different
// source files are constructed, so a static initialiser elsewhere must not rely on them.
EnumItemList<RadarInstrumentMode> g_radarInstrumentModes;
EnumItemList<KxSlidingLoudness> g_kxSlidingLoudnesses;
EnumItemList<KxLoudnessMax> g_kxLoudnessMaxes;
EnumItemList<RadarResolution> g_radarResolutions;
EnumItemList<RadarSpeed> g_radarSpeeds;
EnumItemList<RadarDescriptor> g_radarDescriptors;

namespace {

// QT_TRANSLATE_NOOP only marks a text for Qt's translation tools and yields the bare literal, so
// the rows hold untranslated text. Translating it later needs the same context, which in these
// tables is "Settings" followed by the enum's type name.
const EnumItemRow<RadarInstrumentMode> RadarInstrumentModeRows[] = {
    {RadarInstrumentModeRadar, "RadarInstrumentModeRadar", QT_TRANSLATE_NOOP("SettingsRadarInstrumentMode", "Radar")},
    {RadarInstrumentModeStatistics, "RadarInstrumentModeStatistics",
     QT_TRANSLATE_NOOP("SettingsRadarInstrumentMode", "Statistics")},
};

// The enum value is a position, not a duration: "1 min" has the value 5, not 60. The rows follow
// the enum order.
const EnumItemRow<KxSlidingLoudness> KxSlidingLoudnessRows[] = {
    {KxSlidingLoudness3s, "KxSlidingLoudness3s", QT_TRANSLATE_NOOP("SettingsKxSlidingLoudness", "3 s")},
    {KxSlidingLoudness6s, "KxSlidingLoudness6s", QT_TRANSLATE_NOOP("SettingsKxSlidingLoudness", "6 s")},
    {KxSlidingLoudness10s, "KxSlidingLoudness10s", QT_TRANSLATE_NOOP("SettingsKxSlidingLoudness", "10 s")},
    {KxSlidingLoudness15s, "KxSlidingLoudness15s", QT_TRANSLATE_NOOP("SettingsKxSlidingLoudness", "15 s")},
    {KxSlidingLoudness30s, "KxSlidingLoudness30s", QT_TRANSLATE_NOOP("SettingsKxSlidingLoudness", "30 s")},
    {KxSlidingLoudness1min, "KxSlidingLoudness1min", QT_TRANSLATE_NOOP("SettingsKxSlidingLoudness", "1 min")},
    {KxSlidingLoudness2min, "KxSlidingLoudness2min", QT_TRANSLATE_NOOP("SettingsKxSlidingLoudness", "2 min")},
    {KxSlidingLoudness4min, "KxSlidingLoudness4min", QT_TRANSLATE_NOOP("SettingsKxSlidingLoudness", "4 min")},
    {KxSlidingLoudness8min, "KxSlidingLoudness8min", QT_TRANSLATE_NOOP("SettingsKxSlidingLoudness", "8 min")},
};

// The steps are uneven, so a time cannot be calculated from the value: 0 is 0.4 s, 1 is 3 s and 4
// is 10 s.
const EnumItemRow<KxLoudnessMax> KxLoudnessMaxRows[] = {
    {KxLoudnessMax04s, "KxLoudnessMax04s", QT_TRANSLATE_NOOP("SettingsKxLoudnessMax", "0.4 s")},
    {KxLoudnessMax3s, "KxLoudnessMax3s", QT_TRANSLATE_NOOP("SettingsKxLoudnessMax", "3 s")},
    {KxLoudnessMax4s, "KxLoudnessMax4s", QT_TRANSLATE_NOOP("SettingsKxLoudnessMax", "4 s")},
    {KxLoudnessMax5s, "KxLoudnessMax5s", QT_TRANSLATE_NOOP("SettingsKxLoudnessMax", "5 s")},
    {KxLoudnessMax10s, "KxLoudnessMax10s", QT_TRANSLATE_NOOP("SettingsKxLoudnessMax", "10 s")},
};

// The digits in the names are decibels, the values are not: RadarResolution12 has the value 5 and
// reads "12 dB/div".
const EnumItemRow<RadarResolution> RadarResolutionRows[] = {
    {RadarResolution3, "RadarResolution3", QT_TRANSLATE_NOOP("SettingsRadarResolution", "3 dB/div")},
    {RadarResolution4, "RadarResolution4", QT_TRANSLATE_NOOP("SettingsRadarResolution", "4 dB/div")},
    {RadarResolution6, "RadarResolution6", QT_TRANSLATE_NOOP("SettingsRadarResolution", "6 dB/div")},
    {RadarResolution8, "RadarResolution8", QT_TRANSLATE_NOOP("SettingsRadarResolution", "8 dB/div")},
    {RadarResolution10, "RadarResolution10", QT_TRANSLATE_NOOP("SettingsRadarResolution", "10 dB/div")},
    {RadarResolution12, "RadarResolution12", QT_TRANSLATE_NOOP("SettingsRadarResolution", "12 dB/div")},
};

// The values run from 0 for "1 min" to 8 for "24 hours", with the change from minutes to hours at
// value 4.
const EnumItemRow<RadarSpeed> RadarSpeedRows[] = {
    {RadarSpeed1min, "RadarSpeed1min", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "1 min")},
    {RadarSpeed4min, "RadarSpeed4min", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "4 min")},
    {RadarSpeed12min, "RadarSpeed12min", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "12 min")},
    {RadarSpeed30min, "RadarSpeed30min", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "30 min")},
    {RadarSpeed1hour, "RadarSpeed1hour", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "1 hour")},
    {RadarSpeed2hours, "RadarSpeed2hours", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "2 hours")},
    {RadarSpeed4hours, "RadarSpeed4hours", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "4 hours")},
    {RadarSpeed12hours, "RadarSpeed12hours", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "12 hours")},
    {RadarSpeed24hours, "RadarSpeed24hours", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "24 hours")},
};

// "off" is a row like the others, so a user can choose to show no descriptor; radarDescriptorValue
// answers it with 0.
const EnumItemRow<RadarDescriptor> RadarDescriptorRows[] = {
    {RadarDescriptorOff, "RadarDescriptorOff", QT_TRANSLATE_NOOP("SettingsRadarDescriptor", "off")},
    {RadarDescriptorProgramLoudness, "RadarDescriptorProgramLoudness",
     QT_TRANSLATE_NOOP("SettingsRadarDescriptor", "Program Loudn.")},
    {RadarDescriptorLoudnessMax, "RadarDescriptorLoudnessMax",
     QT_TRANSLATE_NOOP("SettingsRadarDescriptor", "Loudness Max")},
    {RadarDescriptorLoudnessRange, "RadarDescriptorLoudnessRange",
     QT_TRANSLATE_NOOP("SettingsRadarDescriptor", "Loudness Range")},
    {RadarDescriptorSlidingLoudness, "RadarDescriptorSlidingLoudness",
     QT_TRANSLATE_NOOP("SettingsRadarDescriptor", "Sliding Loudn.")},
};

} // namespace

// Each call fills a different list, so their order is free. A new choice needs both an enumerator
// in the header and a row above, or it will be missing from the list.
void initRadarInstrumentDefines()
{
    TRACE_FUNCTION();
    appendEnumItemsOnce(g_radarInstrumentModes, RadarInstrumentModeRows, QStringLiteral("RadarInstrumentMode"));
    appendEnumItemsOnce(g_kxSlidingLoudnesses, KxSlidingLoudnessRows, QStringLiteral("KxSlidingLoudness"));
    appendEnumItemsOnce(g_kxLoudnessMaxes, KxLoudnessMaxRows, QStringLiteral("KxLoudnessMax"));
    appendEnumItemsOnce(g_radarResolutions, RadarResolutionRows, QStringLiteral("RadarResolution"));
    appendEnumItemsOnce(g_radarSpeeds, RadarSpeedRows, QStringLiteral("RadarSpeed"));
    appendEnumItemsOnce(g_radarDescriptors, RadarDescriptorRows, QStringLiteral("RadarDescriptor"));
}

// Matches descriptor and field by name, so reordering the enum or the record cannot mix them up. A
// field that holds 0 gives the same result as "off"; a caller that must tell them apart has to
// test the descriptor itself.
float radarDescriptorValue(const CKXLoudnessDescriptors::Descriptors& record, RadarDescriptor descriptor)
{
    switch (descriptor) {
    case RadarDescriptorProgramLoudness:
        return record.programLoudness;
    case RadarDescriptorLoudnessMax:
        return record.loudnessMax;
    case RadarDescriptorLoudnessRange:
        return record.loudnessRange;
    case RadarDescriptorSlidingLoudness:
        return record.slidingLoudness;
    // Named instead of covered by a default label, so a compiler that warns about unhandled
    // enumerators can point here when a descriptor is added. A number cast to the enum that
    // matches no case also reaches the final return.
    case RadarDescriptorOff:
        break;
    }
    return 0.0f;
}
