/*
 * Builds the page on which a group's loudness standard is chosen and set up. show() adds the type
 * list first and then hands the page to the standard, which calls back the builders for the rows
 * it wants. Value rows bind attributes of the standard directly, while configure cells open
 * further pages through open(). The cells share the counter configureCells, which show() resets
 * before the standard adds its rows and pads out afterwards. A choice in the type list replaces
 * the standard, so builders and handlers fetch it or its group again instead of keeping a pointer.
 */
#include "loudnessmenu.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "menu/loudnesschannelweightingsmenu.h"
#include "menu/loudnessdefaultmenu.h"
#include "menu/loudnesslabelmenu.h"
#include "menu/loudnesstimemenu.h"
#include "menu/testtimecontrolmenu.h"
#include "menu/tolerancerangemenu.h"
#include "menubase/menuframe.h"
#include "menubase/menuitemlist.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

namespace {

constexpr int ScalesPerRow = 2;
// addConfigureRow() starts a row by this number and show() pads the last row by it, so both must
// use the same value.
constexpr int ConfigureCellsPerRow = 3;

} // namespace

LoudnessMenu::LoudnessMenu(AudioGroup* group)
    : LoudnessBaseMenu(group)
{
    TRACE_FUNCTION();
}

LoudnessMenu::~LoudnessMenu()
{
    TRACE_FUNCTION();
}

void LoudnessMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // The same page object is shown again after a change of standard, so the count starts over
    // with each build.
    configureCells = 0;
    addLoudnessTypeField();
    LoudnessType* standard = getLoudnessType();
    // Without a standard the page holds the type field alone.
    if (standard && mainContent) {
        new Subtitle(mainContent, QCoreApplication::translate("LoudnessMenu", "Loudness Parameters"));
        // The standard decides which rows appear and in what order by calling the add functions of
        // this page.
        standard->addMenuFields(this);
        // Fills the last row with empty cells so that its buttons keep their column width. With 7
        // cells, 7 % 3 is 1, so two empty cells bring the count to 9; with 0, 3 or 6 cells nothing
        // is added.
        for (; configureCells % ConfigureCellsPerRow != 0; ++configureCells)
            addEmptyCompactFieldRow();
    }
    finishContent();
}

QString LoudnessMenu::getTitle()
{
    return QCoreApplication::translate("LoudnessMenu", "Select Loudness");
}

QString LoudnessMenu::getHelpName()
{
    return QStringLiteral("LoudnessMenu");
}

bool LoudnessMenu::isPageValid()
{
    // Asks the group afresh at each call, so the page becomes valid as soon as setItemIndex() has
    // set a standard.
    return getLoudnessType() != nullptr;
}

// The standard of a group without instruments only: a new standard takes the group's
// instruments with it.
MenuButton* LoudnessMenu::addLoudnessTypeField()
{
    TRACE_FUNCTION();
    AudioGroup* group = getAudioGroup();
    // The list class below reads the group without a check of its own, so a null group has to stop
    // here.
    if (!mainContent || !group)
        return nullptr;

    // The preset manager's standard prototypes; a choice replaces the group's standard.
    class LoudnessTypeMenuList : public MenuItemList
    {
    public:
        LoudnessTypeMenuList(Widget* fieldParent, Widget* detailContent, LoudnessMenu* page, AudioGroup* group)
            : MenuItemList(fieldParent, detailContent, QCoreApplication::translate("LoudnessMenu", "Loudness Type"), page,
                           group->getLoudnessTypeDataAttribute(), false, false)
            , page(page)
            , group(group)
        {
        }

        int getItemCount() override { return int(g_configManager.getLoudnessTypes().size()); }

        QString getItemLabel(int index) override
        {
            // QList::value() gives null for an index outside the list, which ends as an empty
            // label.
            LoudnessType* prototype = g_configManager.getLoudnessTypes().value(index);
            return prototype ? prototype->getLabel() : QString();
        }

        // Compares object names, not pointers: the group holds an object made by createByName(),
        // not the prototype itself. The result is -1 when the group has no standard or no
        // prototype bears its name; of two equal names the first one wins.
        int getItemIndex() override
        {
            const LoudnessType* current = group->getLoudnessType();
            if (!current)
                return -1;
            const QList<LoudnessType*> prototypes = g_configManager.getLoudnessTypes();
            for (int i = 0; i < prototypes.size(); ++i) {
                if (prototypes[i]->getObjectName() == current->getObjectName())
                    return i;
            }
            return -1;
        }

        // A group that had a standard shows the page again with the new one's rows; a
        // group that had none returns to the page that opened this one.
        void setItemIndex(int index) override
        {
            LoudnessType* prototype = g_configManager.getLoudnessTypes().value(index);
            if (!prototype)
                return;
            // Read before the assignment, because afterwards the group holds the new standard and
            // the two cases below could no longer be told apart.
            const bool hadStandard = group->getLoudnessType() != nullptr;
            // The prototype supplies only its name; the group gets an object of its own, so edits
            // on this page leave the prototype's values alone.
            group->setLoudnessType(LoudnessType::createByName(prototype->getObjectName(), group));
            if (!g_menuFrame)
                return;
            // Both ways come after the assignment: the rebuilt page needs the new standard for its
            // rows, and Back needs it for isPageValid() to hold.
            if (hadStandard)
                g_menuFrame->showMenuScreen(page);
            else
                g_menuFrame->onBackButton();
        }

    private:
        // Neither pointer is owned; the page is kept here so that setItemIndex() can show it
        // again.
        LoudnessMenu* page;
        AudioGroup* group;
    };

    auto* list = new LoudnessTypeMenuList(mainContent, detailContent, this, group);
    // The first argument tells the list whether its attribute has the page's focus, so the focus
    // survives a rebuild.
    MenuButton* button = list->init(getFocus() == group->getLoudnessTypeDataAttribute(), true);
    addLocalToolbarListButton(button);
    if (group->getInstrumentsCount() > 0)
        button->setEnabled(false);
    // The list is processed at once instead of waiting for a press, since the page is not valid
    // until a standard is chosen.
    if (!group->getLoudnessType())
        list->process();
    return button;
}

MenuButton* LoudnessMenu::addLoudnessScaleField(const QStringList& scaleNames)
{
    TRACE_FUNCTION();
    LoudnessType* standard = getLoudnessType();
    // Takes the names from the caller, so the standard that adds the row decides which scales are
    // on offer.
    return standard ? addScaleField(standard->getScaleNameAttribute(), scaleNames, true, ScalesPerRow) : nullptr;
}

MenuButton* LoudnessMenu::addFilterField(const std::vector<WeightingFilter>& filters)
{
    TRACE_FUNCTION();
    LoudnessType* standard = getLoudnessType();
    return standard ? addField(standard->getWeightingFilterAttribute(), filters, false) : nullptr;
}

MenuButton* LoudnessMenu::addTargetField(LoudnessLoudnessType* standard)
{
    TRACE_FUNCTION();
    return standard ? addField(standard->getTargetLevelAttribute()) : nullptr;
}

MenuButton* LoudnessMenu::addSplIntegrationField(SplLoudnessType* standard)
{
    TRACE_FUNCTION();
    return standard ? addField(standard->getSplIntegrationAttribute(), false) : nullptr;
}

MenuButton* LoudnessMenu::addReferenceField(SplLoudnessType* standard)
{
    TRACE_FUNCTION();
    return standard ? addField(standard->getReferenceLevelAttribute()) : nullptr;
}

MenuButton* LoudnessMenu::addTimeConfigureField()
{
    TRACE_FUNCTION();
    // The second line of the cell says only whether values can be changed; the button opens the
    // page in either case.
    return addConfigureRow(QCoreApplication::translate("LoudnessMenu", "Time & Gate"), getTimeAndGateCustomLabel(), &LoudnessMenu::onTime);
}

MenuButton* LoudnessMenu::addChannelWeightingsConfigureField()
{
    TRACE_FUNCTION();
    return addConfigureRow(QCoreApplication::translate("LoudnessMenu", "Channel Weighting"), getChannelWeightingCustomLabel(),
                           &LoudnessMenu::onChannelWeightings);
}

MenuButton* LoudnessMenu::addLabelConfigureField()
{
    TRACE_FUNCTION();
    return addConfigureRow(QCoreApplication::translate("LoudnessMenu", "Label"), QCoreApplication::translate("LoudnessMenu", "Configure"), &LoudnessMenu::onLabel);
}

MenuButton* LoudnessMenu::addTestTimeControlField()
{
    TRACE_FUNCTION();
    return addConfigureRow(QCoreApplication::translate("LoudnessMenu", "Test Time Control"), QCoreApplication::translate("LoudnessMenu", "Configure"), &LoudnessMenu::onTestTimeControl);
}

MenuButton* LoudnessMenu::addToleranceRangeField()
{
    TRACE_FUNCTION();
    return addConfigureRow(QCoreApplication::translate("LoudnessMenu", "Tolerance Levels"), QCoreApplication::translate("LoudnessMenu", "Configure"), &LoudnessMenu::onToleranceRange);
}

MenuButton* LoudnessMenu::addSetToDefaultField()
{
    TRACE_FUNCTION();
    return addConfigureRow(QCoreApplication::translate("LoudnessMenu", "Set to default"), QCoreApplication::translate("LoudnessMenu", "Select Loudness type"), &LoudnessMenu::onSetToDefault);
}

// Compact cells, three to a row, so that the longest standard fits the screen.
MenuButton* LoudnessMenu::addConfigureRow(const QString& label, const QString& buttonText,
                                          void (LoudnessMenu::*handler)())
{
    // Returns before the count is raised, so configureCells counts only cells that were really
    // built.
    if (!mainContent)
        return nullptr;
    // The test uses the count before it is raised: cells 0, 3 and 6 open a new row, and the cells
    // between them go into currentRow.
    if (configureCells++ % ConfigureCellsPerRow == 0)
        newRow();
    MenuButton* button = addButton(currentRow, label + QLatin1Char('\n') + buttonText, handler);
    addLocalToolbarListButton(button);
    return button;
}

QString LoudnessMenu::getChannelWeightingCustomLabel()
{
    // A missing standard counts as not custom and gives "Display".
    LoudnessType* standard = getLoudnessType();
    return standard && standard->isCustom() ? QCoreApplication::translate("LoudnessMenu", "Configure") : QCoreApplication::translate("LoudnessMenu", "Display");
}

QString LoudnessMenu::getTimeAndGateCustomLabel()
{
    LoudnessType* standard = getLoudnessType();
    if (!standard)
        return QCoreApplication::translate("LoudnessMenu", "Display");
    // Null for a standard that does not measure programme loudness; the gate test below is then
    // skipped.
    LoudnessLoudnessType* loudness = loudnessStandardOf(getAudioGroup());
    // One editable part is enough. A standard that is not custom and has a fixed short time gives
    // "Display" with gate mode 0, but "Configure" with mode 1 or 2.
    const bool editable = standard->isCustom() || standard->isShortWeightingTimeEditable() ||
                          (loudness && loudness->getRelativeGateMode() != 0);
    return editable ? QCoreApplication::translate("LoudnessMenu", "Configure") : QCoreApplication::translate("LoudnessMenu", "Display");
}

void LoudnessMenu::onTime()
{
    TRACE_FUNCTION();
    open(new LoudnessTimeMenu(getAudioGroup()));
}

void LoudnessMenu::onChannelWeightings()
{
    TRACE_FUNCTION();
    open(new LoudnessChannelWeightingsMenu(getAudioGroup()));
}

void LoudnessMenu::onLabel()
{
    TRACE_FUNCTION();
    open(new LoudnessLabelMenu(getAudioGroup()));
}

void LoudnessMenu::onToleranceRange()
{
    TRACE_FUNCTION();
    open(new ToleranceRangeMenu(getAudioGroup()));
}

void LoudnessMenu::onTestTimeControl()
{
    TRACE_FUNCTION();
    open(new TestTimeControlMenu(getAudioGroup()));
}

void LoudnessMenu::onSetToDefault()
{
    TRACE_FUNCTION();
    open(new LoudnessDefaultMenu(getAudioGroup()));
}

// Back returns to this page without an open editor.
void LoudnessMenu::open(MenuScreen* page)
{
    setFocus(nullptr);
    // The page arrives freshly allocated from its handler. The menu frame takes it over; without a
    // frame nothing else would hold it, so it is deleted here.
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(page);
    else
        delete page;
}
