/*
 * Sets up a page of colour fields: the constructor gives every colour attribute a key, label and
 * default number in the page's own settings, and show() places two single fields and then one
 * button row for the four ranges.
 */
#include "colordemopage.h"

ColorDemoPage::ColorDemoPage()
{
    needle.init(&settings, QStringLiteral("NeedleColor"), QStringLiteral("Needle Color"), 5);
    group.init(&settings, QStringLiteral("GroupColor"), QStringLiteral("Group Color"), 2);
    const char* const rangeLabels[4] = {"Low Range", "Mid Range", "High Range", "Top Range"};
    // Paired by index with rangeLabels, so Low Range starts at 13 and Top Range at 7.
    const int rangeColors[4] = {13, 29, 28, 7};
    // Keys count from 1, giving RangeColor1 to RangeColor4.
    for (int i = 0; i < 4; ++i)
        ranges[i].init(&settings, QStringLiteral("RangeColor%1").arg(i + 1), QString::fromLatin1(rangeLabels[i]),
                       rangeColors[i]);
}

ColorDemoPage::~ColorDemoPage() = default;

void ColorDemoPage::show()
{
    createMainAndDetailContent(true);
    setMainSubtitle(QStringLiteral("Colours"));
    startLocalToolbarAdd();
    addField(&needle);
    addField(&group);
    newRow();
    addColorsButtonRow({&ranges[0], &ranges[1], &ranges[2], &ranges[3]}, QStringLiteral("Colors"),
                       QStringLiteral("From the lowest range to the top"));
    finishContent();
}

QString ColorDemoPage::getTitle()
{
    return QStringLiteral("Colours");
}

QString ColorDemoPage::getHelpName()
{
    return QStringLiteral("Colours");
}
