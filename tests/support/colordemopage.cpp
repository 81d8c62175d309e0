#include "colordemopage.h"

ColorDemoPage::ColorDemoPage()
{
    needle.init(&settings, QStringLiteral("NeedleColor"), QStringLiteral("Needle Color"), 5);
    group.init(&settings, QStringLiteral("GroupColor"), QStringLiteral("Group Color"), 2);
    const char* const rangeLabels[4] = {"Low Range", "Mid Range", "High Range", "Top Range"};
    const int rangeColors[4] = {13, 29, 28, 7};
    ColorField list;
    for (int i = 0; i < 4; ++i) {
        ranges[i].init(&settings, QStringLiteral("RangeColor%1").arg(i + 1), QString::fromLatin1(rangeLabels[i]),
                       rangeColors[i]);
        list.colors.push_back(&ranges[i]);
    }
    list.title = QStringLiteral("Colors");
    list.label = QStringLiteral("From the lowest range to the top");
    ColorField needleField;
    needleField.instrumentColor = &needle;
    ColorField groupField;
    groupField.identifierColor = &group;
    rows = {needleField, groupField, list};
}

ColorDemoPage::~ColorDemoPage() = default;
