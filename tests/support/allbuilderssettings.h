#pragma once

#include "drumgroup.h"
#include "labelledbarconfig.h"

#include "datamodel/boolattribute.h"
#include "datamodel/data.h"
#include "datamodel/dataattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "instrument/colorfieldattribute.h"
#include "instrument/fieldattribute.h"

#include <QStringList>

#include <memory>
#include <vector>

// The enumeration of the builders' settings.
enum DemoLevel {
    DemoLevelLow,
    DemoLevelMid,
    DemoLevelHigh,
    DemoLevelTop,
};

// One setting of every kind the row builders edit, with what their fields need besides:
// the values of the text choices, an audio group with two channel combinations, bar configurations of six and of two labelled bars, display fields and
// display fields with colours. For the all-builders page and the tests of the builders; every
// setting has its own name, label and value. Instrument colours need the palettes
// filled.
class AllBuildersSettings
{
public:
    AllBuildersSettings();
    ~AllBuildersSettings();
    AllBuildersSettings(const AllBuildersSettings&) = delete;
    AllBuildersSettings& operator=(const AllBuildersSettings&) = delete;

    Data owner;
    // Choices.
    BoolAttribute automatic;
    BoolAttribute hold;
    StringAttribute mode;
    QStringList modes;
    StringAttribute source;
    QStringList sources;
    StringAttribute scale;
    StringAttribute compactScale;
    QStringList scaleNames;
    NumericAttribute<int> channels;
    EnumAttribute<DemoLevel> level;
    EnumAttribute<DemoLevel> alarm;
    EnumAttribute<DemoLevel> speed;
    EnumAttribute<DemoLevel> range;
    EnumAttribute<DemoLevel> limit;
    // The offered part of a level table.
    std::vector<DemoLevel> someLevels;
    // Text and numbers.
    StringAttribute deviceName;
    StringAttribute address;
    StringAttribute presetName;
    NumericAttribute<int> port;
    NumericAttribute<int> volume;
    NumericAttribute<int> delay;
    NumericAttribute<float> gain;
    NumericAttribute<float> trim;
    BoolAttribute shortSwitch;
    StringAttribute shortChoice;
    QStringList shortChoices;
    // Colours, bars and fields.
    IdentifierColorAttribute groupColor;
    InstrumentColorAttribute needleColor;
    InstrumentColorAttribute rangeColors[4];
    std::vector<InstrumentColorAttribute*> ranges;
    LabelledBarConfig bars;
    DataAttribute<BarConfig> barSetting;
    LabelledBarConfig stereoBars;
    DataAttribute<BarConfig> stereoSetting;
    std::vector<FieldAttribute*> readouts;
    // The graphs' switches alone, and with their colours.
    std::vector<FieldAttribute*> graphSwitches;
    std::vector<ColorFieldAttribute> graphs;

    DrumGroup drums;

private:
    std::vector<std::unique_ptr<FieldAttribute>> fields;
    std::vector<std::unique_ptr<InstrumentColorAttribute>> graphColors;
    std::vector<std::unique_ptr<std::vector<InstrumentColorAttribute*>>> graphColorLists;
};
