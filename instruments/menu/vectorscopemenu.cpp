/*
 * Builds the page from top to bottom in show(), out of attributes that the scope hands out, so the
 * fields edit the scope's own values and the page keeps no copy. What the initial settings row
 * offers is decided anew at each build from the scope's inputs, its channel permission and its
 * audio group.
 */
#include "vectorscopemenu.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/vectorscopeinstrument.h"
#include "menubase/expandingspacer.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

#include <vector>

namespace {

constexpr int InitialRowCells = 3;

} // namespace

VectorscopeMenu::VectorscopeMenu(VectorscopeInstrument* instrument)
    : InstrumentMenu(instrument)
    , scope(instrument)
{
    TRACE_FUNCTION();
}

VectorscopeMenu::~VectorscopeMenu()
{
    TRACE_FUNCTION();
}

void VectorscopeMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (!mainContent)
        return;
    newRow();
    addCompactFieldRow(scope->getAgcAttribute());
    addCompactFieldRow(scope->getGridLineAttribute());
    addColorsButtonRow({scope->getWaveformColorIndexAttribute(), scope->getGridColorIndexAttribute()},
                       QCoreApplication::translate("VectorscopeMenu", "Colors"), QString());
    new Subtitle(mainContent, getKeySubtitleName());
    addInitialRow();
    addButtonsPanel(false);
    finishContent();
}

QString VectorscopeMenu::getTitle()
{
    return scope->getLabel();
}

QString VectorscopeMenu::getHelpName()
{
    return QStringLiteral("VectorscopeMenu");
}

// Spacers take the places of the fields the group does not offer.
void VectorscopeMenu::addInitialRow()
{
    newRow();
    int fields = 0;
    const QList<ChannelCombination> combinations = scope->getInputChannelCombinations();
    // A single combination leaves nothing to choose, so the input field is left out.
    if (combinations.size() > 1) {
        addCompactFieldRow(scope->getAudioGroup(), scope->getSelectedInputIndexAttribute(),
                           std::vector<ChannelCombination>(combinations.begin(), combinations.end()));
        ++fields;
    }
    if (scope->is4ChannelAllowed()) {
        addCompactFieldRow(scope->getChannelModeAttribute());
        ++fields;
    }
    // A scope without a group is treated like one whose group is not stereo: no grid type field.
    AudioGroup* group = scope->getAudioGroup();
    if (group && group->isStereo()) {
        addCompactFieldRow(scope->getGridTypeAttribute());
        ++fields;
    }
    // The count goes on from the cells already used: an input choice and a stereo group without
    // the channel mode give 2, so one spacer follows; with no field at all there are three.
    for (; fields < InitialRowCells && currentRow; ++fields)
        new ExpandingSpacer(currentRow);
}
