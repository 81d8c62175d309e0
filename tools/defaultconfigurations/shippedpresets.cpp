#include "shippedpresets.h"

namespace {

// The moving-coil dial in PPM with the loudness needle, the correlator as its stereo bar
// and the loudness numerics on one stereo group.
constexpr PresetRecipe DialPreset = {
    "EBU DIAL",
    {{"Stereo", "stereo", "EBU",
      {{"MovingCoilInstrument", {0, 0, 15, 18}, {0, 0, 18, 12}, "MovingCoilMode=MovingCoilModePpmLoudness"},
       {"MulticorrelatorInstrument", {15, 0, 6, 18}, {0, 12, 6, 20}},
       {"LoudnessNumericInstrument", {21, 0, 11, 18}, {6, 12, 12, 20}}}}}};

// Dialnorm reads the metadata of a digital input, which the first domain with six
// inputs is on both models.
constexpr PresetRecipe DialnormPreset = {
    "EBU 5.1 DIALNORM",
    {{"Surround", "5.1", "EBU",
      {{"ProgramMeterInstrument", {0, 0, 16, 18}, {0, 0, 18, 12}},
       {"DialnormInstrument", {16, 0, 16, 12}, {0, 12, 18, 12}},
       {"LoudnessNumericInstrument", {16, 12, 16, 6}, {0, 24, 18, 8}}}}}};

constexpr PresetRecipe ChartPreset = {
    "EBU CHART",
    {{"Stereo", "stereo", "EBU",
      {{"LoudnessSumInstrument", {0, 0, 10, 18}, {0, 18, 18, 14}},
       {"ChartInstrument", {10, 0, 22, 18}, {0, 0, 18, 18}}}}}};

// The OV5: loudness by EBU R 128 in stereo and 5.1, sound pressure, and ATSC A/85.
const PresetRecipe DefaultPresets[] = {
    {"EBU STEREO",
     {{"Stereo", "stereo", "EBU",
       {{"ProgramMeterInstrument", {0, 0, 14, 18}, {0, 0, 18, 18}},
        {"LoudnessSumInstrument", {14, 0, 18, 18}, {0, 18, 18, 14}}}}}},
    {"EBU 5.1 LRA",
     {{"Surround", "5.1", "EBU",
       {{"ProgramMeterInstrument", {0, 0, 22, 18}, {0, 0, 18, 20}},
        {"LraInstrument", {22, 0, 10, 18}, {0, 20, 18, 12}}}}}},
    {"SPL",
     {{"SPL", "stereo", "SPL",
       {{"ProgramMeterInstrument", {0, 0, 14, 18}, {0, 0, 18, 18}},
        {"SplSumInstrument", {14, 0, 18, 18}, {0, 18, 18, 14}}}}}},
    {"ATSC A85",
     {{"Stereo", "stereo", "ATSC",
       {{"ProgramMeterInstrument", {0, 0, 8, 18}, {0, 0, 9, 16}},
        {"LoudnessSumInstrument", {8, 0, 8, 18}, {9, 0, 9, 16}}}},
      {"Surround", "5.1", "ATSC", {{"ProgramMeterInstrument", {16, 0, 16, 18}, {0, 16, 18, 16}}}}}},
    DialPreset,
    DialnormPreset,
    ChartPreset,
};

constexpr PresetRecipe withNonAudioGroup(PresetRecipe preset)
{
    preset.nonAudioGroup = true;
    return preset;
}

// The OV5-3G, whose monitoring only it offers. Each preset has an empty non-audio group
// for the instruments that measure no audio, such as the SDI interface: the configurator
// adds audio groups only.
const PresetRecipe SdiPresets[] = {
    {"EBU STEREO",
     {{"Stereo", "stereo", "EBU",
       {{"ProgramMeterInstrument", {0, 0, 14, 18}, {0, 0, 18, 18}},
        {"LoudnessSumInstrument", {14, 0, 18, 18}, {0, 18, 18, 14}}}}},
     true},
    {"SPL MONITORING",
     {{"SPL", "stereo", "SPL",
       {{"ProgramMeterInstrument", {0, 0, 10, 18}, {0, 0, 18, 14}},
        {"SplSumInstrument", {10, 0, 12, 18}, {0, 14, 18, 10}},
        {"MonitoringInstrument", {22, 0, 10, 18}, {0, 24, 18, 8}}}}},
     true},
    withNonAudioGroup(DialPreset),
    withNonAudioGroup(DialnormPreset),
    withNonAudioGroup(ChartPreset),
};

} // namespace

const ConfigurationRecipe ShippedConfigurations[] = {
    {"QOR-Default", false, "EBU STEREO", DefaultPresets, int(sizeof(DefaultPresets) / sizeof(DefaultPresets[0]))},
    {"QOR-SDI", true, "EBU STEREO", SdiPresets, int(sizeof(SdiPresets) / sizeof(SdiPresets[0]))},
};

const int ShippedConfigurationCount = int(sizeof(ShippedConfigurations) / sizeof(ShippedConfigurations[0]));
