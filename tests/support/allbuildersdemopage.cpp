/*
 * Rebuilds the toolbar and the fields of one tab each time it is shown, with the fields bound to
 * the page's own settings object. Switching tabs only stores the new tab and shows the page again,
 * so values edited on one tab are still there after a visit to another. Buttons passed to keep()
 * form the list that callers read, and it always describes the last build alone.
 */
#include "allbuildersdemopage.h"

#include "menubase/menubutton.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

AllBuildersDemoPage::AllBuildersDemoPage(Tab tab)
    : tab(tab)
{
}

AllBuildersDemoPage::~AllBuildersDemoPage() = default;

void AllBuildersDemoPage::show()
{
    // Buttons of the previous build are forgotten first, otherwise the list would grow with every
    // show and mix old buttons with new ones.
    fieldButtons.clear();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // The last argument compares with the current tab, so it is true for exactly one of the three
    // buttons.
    createLocalToolbarButton(QStringLiteral("Choices"), &AllBuildersDemoPage::onChoices, tab == ChoicesTab);
    createLocalToolbarButton(QStringLiteral("Text"), &AllBuildersDemoPage::onText, tab == TextTab);
    createLocalToolbarButton(QStringLiteral("Colors"), &AllBuildersDemoPage::onColors, tab == ColorsTab);
    switch (tab) {
    case ChoicesTab:
        showChoices();
        break;
    case TextTab:
        showText();
        break;
    case ColorsTab:
        showColors();
        break;
    }
    finishContent();
}

QString AllBuildersDemoPage::getTitle()
{
    return QStringLiteral("All builders");
}

QString AllBuildersDemoPage::getHelpName()
{
    return QStringLiteral("AllBuilders");
}

void AllBuildersDemoPage::showChoices()
{
    AllBuildersSettings& s = settings;
    setMainSubtitle(QStringLiteral("Choices"));
    keep(addField(&s.automatic, QCoreApplication::translate("Menu", "on"), QCoreApplication::translate("Menu", "off")));
    keep(addField(&s.mode, s.modes, false, 3));
    keep(addScaleField(&s.scale, s.scaleNames, false, 2));
    keep(addField(&s.level, true));
    // someLevels holds only top and low, so this field is given two of the four levels, while the
    // level field above gets no such list.
    keep(addField(&s.alarm, s.someLevels, false));
    newRow();
    keep(addCompactFieldRow(&s.hold, QCoreApplication::translate("Menu", "on"),
                            QCoreApplication::translate("Menu", "off")));
    keep(addCompactFieldRow(&s.source, s.sources, true));
    keep(addCompactScaleFieldRow(&s.compactScale, s.scaleNames, false));
    newRow();
    keep(addCompactFieldRow(&s.drums.group, &s.channels, s.drums.combinations));
    keep(addCompactFieldRow(&s.speed));
    keep(addCompactFieldRow(&s.range, true));
    keep(addCompactFieldRow(&s.limit, s.someLevels, false));
}

void AllBuildersDemoPage::showText()
{
    AllBuildersSettings& s = settings;
    setMainSubtitle(QStringLiteral("Text and numbers"));
    keep(addField(&s.deviceName, Keyboard::TypeText));
    keep(addIpField(&s.address));
    keep(addNumericField(&s.port, false));
    keep(addField(&s.volume));
    keep(addField(&s.gain, 0.5f, true));
    // The info button is not passed to keep(), so it takes no place in the list of field buttons.
    addInfoButton(QStringLiteral("Serial Number"), QStringLiteral("OV5-00042"));
    newRow();
    keep(addCompactFieldRow(&s.presetName, Keyboard::TypeFileName));
    keep(addCompactFieldRow(&s.delay, false));
    keep(addCompactFieldRow(&s.trim, 0.5f, true));
    // The empty place and the two short fields are not kept either, which leaves eight buttons in
    // the list for this tab: five full-width fields and three compact ones.
    addEmptyCompactFieldRow();
    addShortField(&s.shortSwitch, getMainContent());
    addShortField(&s.shortChoice, s.shortChoices);
}

void AllBuildersDemoPage::showColors()
{
    AllBuildersSettings& s = settings;
    setMainSubtitle(QStringLiteral("Colors, bars and fields"));
    keep(addField(&s.needleColor));
    keep(addField(&s.groupColor));
    keep(addActiveField(&s.barSetting, QStringLiteral("Active Bars"), nullptr));
    // This edits the same setting as the active-bars field above, so both fields work on one bar
    // configuration.
    keep(addColorField(&s.barSetting));
    newRow();
    keep(addColorsButtonRow(s.ranges, QStringLiteral("Ranges"), QStringLiteral("From the lowest range to the top")));
    keep(addCompactActiveFieldRow(&s.stereoSetting, QStringLiteral("Stereo"), nullptr));
    keep(addCompactColorFieldRow(&s.stereoSetting));
    newRow();
    keep(addCompactActiveFieldRow(&s.readouts, QStringLiteral("Readouts"), false));
    keep(addCompactActiveFieldRow(&s.graphs, QStringLiteral("Graph Colors")));
    newRow();
    // The switches are the same field objects that the graphs list refers to, so this row and the
    // two rows made from graphs all act on the same three fields.
    keep(addActiveFieldRow(&s.graphSwitches, QStringLiteral("One Graph"), true));
    newRow();
    keep(addActiveFieldRow(&s.graphs, QStringLiteral("Graphs")));
}

void AllBuildersDemoPage::onChoices()
{
    switchTo(ChoicesTab);
}

void AllBuildersDemoPage::onText()
{
    switchTo(TextTab);
}

void AllBuildersDemoPage::onColors()
{
    switchTo(ColorsTab);
}

void AllBuildersDemoPage::switchTo(Tab value)
{
    // The tab is stored before the page is shown again because show() reads it for both the
    // toolbar and the fields.
    tab = value;
    setFocus(nullptr);
    showThis();
}

void AllBuildersDemoPage::keep(MenuButton* button)
{
    fieldButtons.push_back(button);
}
