#include "instrument/radarinstrumentdefines.h"

#include "application/debug.h"

EnumItemList<RadarInstrumentMode> g_radarInstrumentModes;
EnumItemList<KxSlidingLoudness> g_kxSlidingLoudnesses;
EnumItemList<KxLoudnessMax> g_kxLoudnessMaxes;
EnumItemList<RadarResolution> g_radarResolutions;
EnumItemList<RadarSpeed> g_radarSpeeds;
EnumItemList<RadarDescriptor> g_radarDescriptors;

namespace {

const EnumItemRow<RadarInstrumentMode> RadarInstrumentModeRows[] = {
    {RadarInstrumentModeRadar, "RadarInstrumentModeRadar", "Radar"},
    {RadarInstrumentModeStatistics, "RadarInstrumentModeStatistics", "Statistics"},
};

const EnumItemRow<KxSlidingLoudness> KxSlidingLoudnessRows[] = {
    {KxSlidingLoudness3s, "KxSlidingLoudness3s", "3 s"},
    {KxSlidingLoudness6s, "KxSlidingLoudness6s", "6 s"},
    {KxSlidingLoudness10s, "KxSlidingLoudness10s", "10 s"},
    {KxSlidingLoudness15s, "KxSlidingLoudness15s", "15 s"},
    {KxSlidingLoudness30s, "KxSlidingLoudness30s", "30 s"},
    {KxSlidingLoudness1min, "KxSlidingLoudness1min", "1 min"},
    {KxSlidingLoudness2min, "KxSlidingLoudness2min", "2 min"},
    {KxSlidingLoudness4min, "KxSlidingLoudness4min", "4 min"},
    {KxSlidingLoudness8min, "KxSlidingLoudness8min", "8 min"},
};

const EnumItemRow<KxLoudnessMax> KxLoudnessMaxRows[] = {
    {KxLoudnessMax04s, "KxLoudnessMax04s", "0.4 s"},
    {KxLoudnessMax3s, "KxLoudnessMax3s", "3 s"},
    {KxLoudnessMax4s, "KxLoudnessMax4s", "4 s"},
    {KxLoudnessMax5s, "KxLoudnessMax5s", "5 s"},
    {KxLoudnessMax10s, "KxLoudnessMax10s", "10 s"},
};

const EnumItemRow<RadarResolution> RadarResolutionRows[] = {
    {RadarResolution3, "RadarResolution3", "3 dB/div"},
    {RadarResolution4, "RadarResolution4", "4 dB/div"},
    {RadarResolution6, "RadarResolution6", "6 dB/div"},
    {RadarResolution8, "RadarResolution8", "8 dB/div"},
    {RadarResolution10, "RadarResolution10", "10 dB/div"},
    {RadarResolution12, "RadarResolution12", "12 dB/div"},
};

const EnumItemRow<RadarSpeed> RadarSpeedRows[] = {
    {RadarSpeed1min, "RadarSpeed1min", "1 min"},
    {RadarSpeed4min, "RadarSpeed4min", "4 min"},
    {RadarSpeed12min, "RadarSpeed12min", "12 min"},
    {RadarSpeed30min, "RadarSpeed30min", "30 min"},
    {RadarSpeed1hour, "RadarSpeed1hour", "1 hour"},
    {RadarSpeed2hours, "RadarSpeed2hours", "2 hours"},
    {RadarSpeed4hours, "RadarSpeed4hours", "4 hours"},
    {RadarSpeed12hours, "RadarSpeed12hours", "12 hours"},
    {RadarSpeed24hours, "RadarSpeed24hours", "24 hours"},
};

const EnumItemRow<RadarDescriptor> RadarDescriptorRows[] = {
    {RadarDescriptorOff, "RadarDescriptorOff", "off"},
    {RadarDescriptorProgramLoudness, "RadarDescriptorProgramLoudness", "Program Loudn."},
    {RadarDescriptorLoudnessMax, "RadarDescriptorLoudnessMax", "Loudness Max"},
    {RadarDescriptorLoudnessRange, "RadarDescriptorLoudnessRange", "Loudness Range"},
    {RadarDescriptorSlidingLoudness, "RadarDescriptorSlidingLoudness", "Sliding Loudn."},
};

} // namespace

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
    case RadarDescriptorOff:
        break;
    }
    return 0.0f;
}
