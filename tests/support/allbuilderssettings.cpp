/*
 * Gives a set of sample settings their names, labels and starting values, then builds the pointer
 * lists that the row builders take. All of this happens in the constructor. The display fields and
 * graph colours live on the heap in private lists, and the public lists only borrow them, as
 * ranges borrows the colours of a member array. These inner pointers tie the lists to this one
 * object, so whatever uses them must not outlive it.
 */
#include "allbuilderssettings.h"

namespace {

// The second column repeats the spelling of the enumerator, so renaming one means changing both.
const EnumItemRow<DemoLevel> s_demoLevelRows[] = {
    {DemoLevelLow, "DemoLevelLow", "low"},
    {DemoLevelMid, "DemoLevelMid", "mid"},
    {DemoLevelHigh, "DemoLevelHigh", "high"},
    {DemoLevelTop, "DemoLevelTop", "top"},
};

EnumItemList<DemoLevel> demoLevels()
{
    EnumItemList<DemoLevel> items;
    appendEnumItems(items, s_demoLevelRows, QStringLiteral("AllBuilders"));
    return items;
}

} // namespace

// The starting texts set in the body are spelled exactly as entries of these lists: source starts
// at "AES", the second of its three, and shortChoice at "B". Changing a list entry means checking
// the matching init call too.
AllBuildersSettings::AllBuildersSettings()
    : modes{QStringLiteral("Bars"), QStringLiteral("Numbers"), QStringLiteral("Both")}
    , sources{QStringLiteral("Analog"), QStringLiteral("AES"), QStringLiteral("MADI")}
    , scaleNames{QStringLiteral("DIN"), QStringLiteral("Nordic"), QStringLiteral("EBU")}
    , someLevels{DemoLevelTop, DemoLevelLow}
    , shortChoices{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}
    , bars({QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("C"), QStringLiteral("LFE"), QStringLiteral("Ls"),
            QStringLiteral("Rs")})
    , stereoBars({QStringLiteral("L"), QStringLiteral("R")})
{
    automatic.init(&owner, QStringLiteral("Automatic"), QStringLiteral("Automatic Address"), true);
    hold.init(&owner, QStringLiteral("Hold"), QStringLiteral("Peak Hold"), false);
    mode.init(&owner, QStringLiteral("Mode"), QStringLiteral("Display Mode"), QStringLiteral("Bars"));
    source.init(&owner, QStringLiteral("Source"), QStringLiteral("Source"), QStringLiteral("AES"));
    scale.init(&owner, QStringLiteral("Scale"), QStringLiteral("Scale"), QStringLiteral("DIN"));
    compactScale.init(&owner, QStringLiteral("CompactScale"), QStringLiteral("Second Scale"), QStringLiteral("EBU"));
    // The bounds 0 and 1 leave one index for each of the two channel combinations.
    channels.init(&owner, QStringLiteral("Channels"), QStringLiteral("Channels"), 1, 0, 1, 0, QString());
    level.init(&owner, QStringLiteral("Level"), QStringLiteral("Level"), demoLevels(), DemoLevelMid);
    // Alarm starts at top and limit at low, the two entries of someLevels, so each starting value
    // is among the choices its field offers.
    alarm.init(&owner, QStringLiteral("Alarm"), QStringLiteral("Alarm"), demoLevels(), DemoLevelTop);
    speed.init(&owner, QStringLiteral("Speed"), QStringLiteral("Speed"), demoLevels(), DemoLevelLow);
    range.init(&owner, QStringLiteral("Range"), QStringLiteral("Range"), demoLevels(), DemoLevelHigh);
    limit.init(&owner, QStringLiteral("Limit"), QStringLiteral("Limit"), demoLevels(), DemoLevelLow);

    deviceName.init(&owner, QStringLiteral("DeviceName"), QStringLiteral("Device Name"), QStringLiteral("OV5 Studio"));
    address.init(&owner, QStringLiteral("Address"), QStringLiteral("IP Address"), QStringLiteral("192.168.1.20"));
    presetName.init(&owner, QStringLiteral("PresetName"), QStringLiteral("Preset"), QStringLiteral("MIX A"));
    port.init(&owner, QStringLiteral("Port"), QStringLiteral("Port"), 8080, 0, 65535, 8080, QString());
    volume.init(&owner, QStringLiteral("Volume"), QStringLiteral("Volume"), 5, 0, 10, 3, QStringLiteral("dB"));
    delay.init(&owner, QStringLiteral("Delay"), QStringLiteral("Delay"), 20, 0, 500, 0, QStringLiteral("ms"));
    gain.init(&owner, QStringLiteral("Gain"), QStringLiteral("Gain"), -20.0f, -60.0f, 0.0f, -10.0f,
              QStringLiteral("dB"));
    // Only gain is allowed to be off; the other numeric settings keep their default in this.
    gain.setOffAllowed(true);
    trim.init(&owner, QStringLiteral("Trim"), QStringLiteral("Trim"), 1.5f, -6.0f, 6.0f, 0.0f, QStringLiteral("dB"));
    shortSwitch.init(&owner, QStringLiteral("ShortSwitch"), QStringLiteral("Dim"), true);
    shortChoice.init(&owner, QStringLiteral("ShortChoice"), QStringLiteral("Preset Key"), QStringLiteral("B"));

    groupColor.init(&owner, QStringLiteral("GroupColor"), QStringLiteral("Group Color"), 2);
    needleColor.init(&owner, QStringLiteral("NeedleColor"), QStringLiteral("Needle Color"), 5);
    const char* const rangeLabels[4] = {"Low Range", "Mid Range", "High Range", "Top Range"};
    // Labels and indices are paired by position: "Low Range" gets 13 and "Top Range" gets 7. Both
    // arrays must keep the length of rangeColors.
    const int rangeIndices[4] = {13, 29, 28, 7};
    for (int i = 0; i < 4; ++i) {
        rangeColors[i].init(&owner, QStringLiteral("RangeColor%1").arg(i + 1), QString::fromLatin1(rangeLabels[i]),
                            rangeIndices[i]);
        ranges.push_back(&rangeColors[i]);
    }
    // The two bar settings get no owner and point at configurations that are members of this
    // object. Each configuration is declared before its setting, so it is destroyed after it.
    barSetting.init(nullptr, QStringLiteral("BarConfig"), QString(), &bars, false);
    stereoSetting.init(nullptr, QStringLiteral("StereoBarConfig"), QString(), &stereoBars, false);

    const char* const readoutLabels[] = {"Momentary", "Short Term", "Integrated", "Range", "True Peak"};
    for (int i = 0; i < 5; ++i) {
        const QString label = QString::fromLatin1(readoutLabels[i]);
        // The flag is true for the first three readouts, Momentary to Integrated, and false for
        // Range and True Peak.
        fields.push_back(std::make_unique<FieldAttribute>(&owner, label, label, i < 3));
        // The raw pointer stays valid when the fields list grows, since only the unique_ptrs move
        // and not the objects they hold.
        readouts.push_back(fields.back().get());
    }
    const char* const graphLabels[] = {"M", "S", "I"};
    const char* const colorLabels[] = {"Line", "Fill"};
    for (int i = 0; i < 3; ++i) {
        const QString label = QString::fromLatin1(graphLabels[i]);
        fields.push_back(std::make_unique<FieldAttribute>(&owner, QStringLiteral("Graph") + label, label, i != 1));
        // Each colour list has its own heap object because graphs stores its address, which must
        // not change when further lists are added.
        graphColorLists.push_back(std::make_unique<std::vector<InstrumentColorAttribute*>>());
        for (int c = 0; c < 2; ++c) {
            graphColors.push_back(std::make_unique<InstrumentColorAttribute>());
            graphColors.back()->init(&owner, QStringLiteral("Graph%1%2").arg(label).arg(c),
                                     QString::fromLatin1(colorLabels[c]), 4 * i + 20 + c);
            graphColorLists.back()->push_back(graphColors.back().get());
        }
        // The same field goes into both lists, so a graph switched through one is switched in the
        // other as well.
        graphSwitches.push_back(fields.back().get());
        graphs.push_back({graphColorLists.back().get(), fields.back().get()});
    }
}

// The owner is the first member and therefore destroyed last, after the settings that were given
// its address.
AllBuildersSettings::~AllBuildersSettings() = default;
