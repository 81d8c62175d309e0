#pragma once

// What the shipped configurations hold: per configuration its model and start-up preset,
// per preset its audio groups and whether an empty non-audio group follows them, per group
// its instruments with their raster cells on the wide screen (32 x 18) and on the tall one
// (18 x 32) and a setting away from the instrument's default, "Name=Value" by the setting's
// name in the preset file.

struct InstrumentCells
{
    const char* className;
    int wide[4];
    int tall[4];
    const char* setting = nullptr;
};

struct GroupRecipe
{
    const char* name;
    const char* channelMode;
    const char* loudnessStandard;
    InstrumentCells instruments[3];
};

struct PresetRecipe
{
    const char* name;
    GroupRecipe groups[2];
    bool nonAudioGroup = false;
};

struct ConfigurationRecipe
{
    const char* folder;
    bool sdi;
    const char* startupPreset;
    const PresetRecipe* presets;
    int presetCount;
};

extern const ConfigurationRecipe ShippedConfigurations[];
extern const int ShippedConfigurationCount;
