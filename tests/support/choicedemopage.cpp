/*
 * Sets up a settings page with one field for each way of choosing a value. The constructor binds
 * every attribute to the page's own settings with a key, a label and a default, and show() then
 * builds the fields from those attributes, first the full-width ones and then the compact ones.
 */
#include "choicedemopage.h"

#include <QStringList>

namespace {

const EnumItemRow<DemoShade> s_demoShadeRows[] = {
    {DemoShadeRed, "DemoShadeRed", "red"},
    {DemoShadeGreen, "DemoShadeGreen", "green"},
    {DemoShadeBlue, "DemoShadeBlue", "blue"},
    {DemoShadeAmber, "DemoShadeAmber", "amber"},
    {DemoShadeWhite, "DemoShadeWhite", "white"},
};

const EnumItemRow<DemoSpeed> s_demoSpeedRows[] = {
    {DemoSpeedSlow, "DemoSpeedSlow", "slow"},
    {DemoSpeedMedium, "DemoSpeedMedium", "medium"},
    {DemoSpeedFast, "DemoSpeedFast", "fast"},
};

// N is deduced from the table, so an added row reaches the list with no count to update.
template <typename T, size_t N>
EnumItemList<T> demoItems(const EnumItemRow<T> (&rows)[N])
{
    EnumItemList<T> items;
    appendEnumItems(items, rows, QStringLiteral("ChoiceDemo"));
    return items;
}

} // namespace

ChoiceDemoPage::ChoiceDemoPage()
{
    automatic.init(&settings, QStringLiteral("Automatic"), QStringLiteral("Automatic Address"), true);
    shade.init(&settings, QStringLiteral("Shade"), QStringLiteral("Bar Shade"), demoItems(s_demoShadeRows),
               DemoShadeBlue);
    // This default, like AES for the source, is spelled exactly as in the list show() passes;
    // rename an entry there and the default here must follow.
    mode.init(&settings, QStringLiteral("Mode"), QStringLiteral("Display Mode"), QStringLiteral("Bars"));
    speed.init(&settings, QStringLiteral("Speed"), QStringLiteral("Speed"), demoItems(s_demoSpeedRows),
               DemoSpeedMedium);
    hold.init(&settings, QStringLiteral("Hold"), QStringLiteral("Peak Hold"), false);
    source.init(&settings, QStringLiteral("Source"), QStringLiteral("Source"), QStringLiteral("AES"));
}

ChoiceDemoPage::~ChoiceDemoPage() = default;

void ChoiceDemoPage::show()
{
    createMainAndDetailContent(true);
    setMainSubtitle(QStringLiteral("Choices"));
    startLocalToolbarAdd();
    addField(&automatic, QStringLiteral("on"), QStringLiteral("off"));
    addField(&shade, true);
    // A string attribute has no item list of its own, so the texts are given here, while shade and
    // speed bring theirs from the constructor.
    addField(&mode, {QStringLiteral("Bars"), QStringLiteral("Numbers"), QStringLiteral("Both")}, false, 3);
    // Compact fields go into the current row, so the row has to exist before the first of them.
    newRow();
    addCompactFieldRow(&speed);
    addCompactFieldRow(&hold, QStringLiteral("on"), QStringLiteral("off"));
    addCompactFieldRow(&source, {QStringLiteral("Analog"), QStringLiteral("AES"), QStringLiteral("MADI")}, true);
    finishContent();
}

QString ChoiceDemoPage::getTitle()
{
    return QStringLiteral("Choices");
}

QString ChoiceDemoPage::getHelpName()
{
    return QStringLiteral("ChoiceDemo");
}
