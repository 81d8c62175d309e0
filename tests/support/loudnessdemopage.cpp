/*
 * Shows a button for each audio group of the current preset and, below them, rows that open the
 * chosen group's loudness pages. Pressing a group button stores its index and shows the page
 * again, which moves the selection and the rows to that group. The choice is kept as an index, and
 * the group list is collected afresh whenever it is needed. Each row command builds its page for
 * the chosen group and hands it to one helper, which shows it in the menu frame.
 */
#include "loudnessdemopage.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "menu/loudnesschannelweightingsmenu.h"
#include "menu/loudnessdefaultmenu.h"
#include "menu/loudnesslabelmenu.h"
#include "menu/loudnesstimemenu.h"
#include "menu/testtimecontrolmenu.h"
#include "menu/tolerancerangemenu.h"
#include "menubase/menuframe.h"
#include "menubase/subtitle.h"

#include <QList>

namespace {

// Keeps the preset's order but skips other kinds of group, so index 1 is the second audio group,
// not necessarily the second group.
QList<AudioGroup*> audioGroups()
{
    QList<AudioGroup*> groups;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (auto* audio = dynamic_cast<AudioGroup*>(group))
            groups << audio;
    }
    return groups;
}

} // namespace

LoudnessDemoPage::LoudnessDemoPage() = default;

LoudnessDemoPage::~LoudnessDemoPage() = default;

void LoudnessDemoPage::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    const QList<AudioGroup*> groups = audioGroups();
    for (int i = 0; i < groups.size(); ++i) {
        // Starts a row at 0, 3, 6 and so on; five groups give a row of three and a row of two.
        if (i % 3 == 0)
            newRow();
        addIntButton(getCurrentRow(), groups[i]->getObjectName(), &LoudnessDemoPage::onGroup, i)
            ->setSelected(i == chosen);
    }
    // The row commands pass chosenGroup() on without a null check and rely on these rows existing
    // only while there is a group.
    if (AudioGroup* group = chosenGroup()) {
        new Subtitle(mainContent, group->getObjectName() + QStringLiteral(": ") + group->getLoudnessTypeLabel());
        addButton(mainContent, QStringLiteral("Tolerance Levels"), &LoudnessDemoPage::onToleranceRange);
        addButton(mainContent, QStringLiteral("Label"), &LoudnessDemoPage::onLabel);
        addButton(mainContent, QStringLiteral("Set to default"), &LoudnessDemoPage::onSetToDefault);
        addButton(mainContent, QStringLiteral("Test Time Control"), &LoudnessDemoPage::onTestTimeControl);
        addButton(mainContent, QStringLiteral("Time & Gate"), &LoudnessDemoPage::onTime);
        addButton(mainContent, QStringLiteral("Channel Weighting"), &LoudnessDemoPage::onChannelWeightings);
    }
    finishContent();
}

QString LoudnessDemoPage::getTitle()
{
    return QStringLiteral("Loudness");
}

QString LoudnessDemoPage::getHelpName()
{
    return QStringLiteral("LoudnessDemo");
}

void LoudnessDemoPage::onGroup(int index)
{
    chosen = index;
    showThis();
}

void LoudnessDemoPage::onToleranceRange()
{
    open(new ToleranceRangeMenu(chosenGroup()));
}

void LoudnessDemoPage::onLabel()
{
    open(new LoudnessLabelMenu(chosenGroup()));
}

void LoudnessDemoPage::onSetToDefault()
{
    open(new LoudnessDefaultMenu(chosenGroup()));
}

void LoudnessDemoPage::onTestTimeControl()
{
    open(new TestTimeControlMenu(chosenGroup()));
}

void LoudnessDemoPage::onTime()
{
    open(new LoudnessTimeMenu(chosenGroup()));
}

void LoudnessDemoPage::onChannelWeightings()
{
    open(new LoudnessChannelWeightingsMenu(chosenGroup()));
}

AudioGroup* LoudnessDemoPage::chosenGroup() const
{
    const QList<AudioGroup*> groups = audioGroups();
    // The index can outlast the preset it was chosen in: with 2 stored and only two audio groups
    // left, the result is null.
    return chosen < groups.size() ? groups[chosen] : nullptr;
}

void LoudnessDemoPage::open(MenuScreen* page)
{
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(boundToPreset(page));
}
