/*
 * Edits the measuring time and mode directly on the instrument, but the channel selection through
 * a working copy. The constructor builds that copy as a bar configuration for the audio group and
 * ticks the stored channels. onSave() turns the ticks back into indices, and both leaving the page
 * and its validity check go through it.
 */
#include "dialnormmenu.h"

#include "application/debug.h"
#include "datamodel/intlistattribute.h"
#include "instrument/barattribute.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/ppmbarconfig.h"

#include <QCoreApplication>

DialnormMenu::DialnormMenu(DialnormInstrument* instrument)
    : InstrumentMenu(instrument)
    , dialnorm(instrument)
{
    TRACE_FUNCTION();
    AudioGroup* group = dialnorm->getAudioGroup();
    auto* channels = new PpmBarConfig(group);
    channels->configByGroup(group);
    // The selection must hold its configuration before fillWorkingCopy() reads the bars from it.
    selection.init(nullptr, QString(), QString(), channels, true);
    fillWorkingCopy();
}

DialnormMenu::~DialnormMenu()
{
    TRACE_FUNCTION();
}

void DialnormMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addField(dialnorm->getHourAttribute());
    addField(dialnorm->getMinuteAttribute());
    addField(dialnorm->getSecondAttribute());
    addField(dialnorm->getModeAttribute(), false);
    addActiveField(&selection, QCoreApplication::translate("DialnormMenu", "Selected channels"), nullptr);
    addButtonsPanel(true);
    finishContent();
}

QString DialnormMenu::getTitle()
{
    return dialnorm->getLabel();
}

QString DialnormMenu::getHelpName()
{
    return QStringLiteral("DialnormMenu");
}

bool DialnormMenu::isPageValid()
{
    // Saves first, so the check also stores the current ticks.
    onSave();
    return InstrumentMenu::isPageValid();
}

bool DialnormMenu::onBack()
{
    return onSave();
}

bool DialnormMenu::onSave()
{
    IntListAttribute* selected = dialnorm->getSelectedChannelsAttribute();
    // Rebuilt from scratch in bar order: with bars 0, 1 and 4 ticked the list becomes 0, 1, 4.
    selected->clear();
    const QList<BarAttribute*> bars = selection.getValue()->getBarAttributes();
    for (int index = 0; index < bars.size(); ++index) {
        if (bars.at(index)->isBargraphEnabled())
            selected->append(index);
    }
    return true;
}

void DialnormMenu::fillWorkingCopy()
{
    const QList<BarAttribute*> bars = selection.getValue()->getBarAttributes();
    // Clears whatever configByGroup() enabled, so only stored channels end up ticked.
    for (BarAttribute* bar : bars)
        bar->setBargraphEnabled(false);
    for (int index : *dialnorm->getSelectedChannelsAttribute()) {
        // A stored index beyond the group's bars, such as 7 with six bars, is ignored and
        // disappears at the next save.
        if (index >= 0 && index < bars.size())
            bars.at(index)->setBargraphEnabled(true);
    }
}
