/*
 * Builds the settings page of a correlator from the state of its audio group. Two yes-or-no
 * questions about the group decide which rows show() adds, and the stereo one also picks the help
 * page. Nothing is cached: the group is asked again at each call.
 */
#include "multicorrelatormenu.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/multicorrelatorinstrument.h"

MulticorrelatorMenu::MulticorrelatorMenu(MulticorrelatorInstrument* instrument)
    : InstrumentMenu(instrument)
    , correlator(instrument)
{
    TRACE_FUNCTION();
}

MulticorrelatorMenu::~MulticorrelatorMenu()
{
    TRACE_FUNCTION();
}

void MulticorrelatorMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (isStereoGroup())
        addField(correlator->getBarOrientationAttribute(), false);
    if (isLfeAllowed())
        addField(correlator->getModeAttribute(), false);
    addButtonsPanel(true);
    finishContent();
}

QString MulticorrelatorMenu::getTitle()
{
    return correlator->getLabel();
}

QString MulticorrelatorMenu::getHelpName()
{
    return isStereoGroup() ? QStringLiteral("CorrelatorMenu") : QStringLiteral("MulticorrelatorMenu");
}

bool MulticorrelatorMenu::isStereoGroup() const
{
    const AudioGroup* group = correlator->getAudioGroup();
    return group && group->isStereo();
}

bool MulticorrelatorMenu::isLfeAllowed() const
{
    // Both pointers are tested in turn: an instrument without a group, or a group without a
    // channel mode, answers false.
    const AudioGroup* group = correlator->getAudioGroup();
    ChannelMode* mode = group ? group->getChannelMode() : nullptr;
    return mode && mode->isMulticorrelatorLfeAllowed();
}
