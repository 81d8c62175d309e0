/*
 * Connects the chart's buttons to its audio group and swaps the chart screen for the import or
 * export page. The start, stop, pause and reset handlers only forward to the group; m_running,
 * which decides the dimming, changes in start() and stop(), which finish with rebuildControlbar().
 */
#include "instrument/chartinstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "application/threads.h"
#include "config/instrumentgroup/audiogroup.h"
#include "menu/chartiomenu.h"
#include "menubase/action.h"
#include "menubase/menuopening.h"

std::vector<std::shared_ptr<Action>> ChartInstrument::getCurrentControlbarActions()
{
    if (m_usesTimecode)
        return {m_resetLoudnessAction};
    return {m_startAction, m_stopAction, m_resetLoudnessAction, m_pauseAction};
}

// TimeSelect is in neither list, so it is never shown, saved or loaded.
std::vector<std::shared_ptr<Action>> ChartInstrument::getAllActions()
{
    // Builds on the control bar list, so a timecode chart returns two actions here and any other
    // chart five.
    std::vector<std::shared_ptr<Action>> actions = getCurrentControlbarActions();
    actions.push_back(m_toggleTimeRangeAction);
    return actions;
}

void ChartInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    m_startAction->addCallback(createEvent(&ChartInstrument::onStart));
    m_stopAction->addCallback(createEvent(&ChartInstrument::onStop));
    m_pauseAction->addCallback(createEvent(&ChartInstrument::onPause));
    m_resetLoudnessAction->addCallback(createEvent(&ChartInstrument::onResetLoudness));
    m_toggleTimeRangeAction->addCallback(createEvent(&ChartInstrument::onToggleTimeRange));
}

// One of the two buttons is dimmed at any time, following m_running; pause is not touched.
void ChartInstrument::updateButtons()
{
    m_startAction->setDimmed(m_running);
    m_stopAction->setDimmed(!m_running);
}

void ChartInstrument::rebuildControlbar()
{
    updateButtons();
    updateControlbar();
}

void ChartInstrument::onStart()
{
    TRACE_FUNCTION();
    if (AudioGroup* group = getAudioGroup())
        group->start(true);
}

void ChartInstrument::onStop()
{
    TRACE_FUNCTION();
    if (AudioGroup* group = getAudioGroup())
        group->stop();
}

void ChartInstrument::onPause()
{
    TRACE_FUNCTION();
    // Pause is a toggle on the group's own state, not on m_running, and it resumes with the same
    // start(true) as the start button.
    AudioGroup* group = getAudioGroup();
    if (!group)
        return;
    if (group->isRunning())
        group->stop();
    else
        group->start(true);
}

void ChartInstrument::onResetLoudness()
{
    TRACE_FUNCTION();
    if (AudioGroup* group = getAudioGroup())
        group->resetLoudness();
}

void ChartInstrument::onExport()
{
    TRACE_FUNCTION();
    AudioGroup* group = getAudioGroup();
    // A running group blocks the export. Without a group the call goes on, and the null page from
    // createChartIOMenu() ends it in leaveScreenFor().
    if (group && group->isRunning())
        return;
    leaveScreenFor(ChartFileModeExport);
}

void ChartInstrument::onImport()
{
    TRACE_FUNCTION();
    leaveScreenFor(ChartFileModeImport);
}

// The page is made before the screen is torn down: without one the screen stays.
void ChartInstrument::leaveScreenFor(ChartFileMode mode)
{
    if (!g_mainWidget)
        return;
    MenuOpening opening(createChartIOMenu(mode), false);
    if (!opening.isReady() || !g_instruments)
        return;
    {
        // Held only for the teardown and released before opening.show(). The focus is saved while
        // the widgets still exist.
        const HardwareUpdateLocker locker;
        g_instruments->saveInstrumentFocus();
        g_instruments->removeWidgets();
        g_instruments->showNewMenu(true);
    }
    opening.show();
}

MenuScreen* ChartInstrument::createChartIOMenu(ChartFileMode mode)
{
    AudioGroup* group = getAudioGroup();
    return group ? new ChartIOMenu(group, mode) : nullptr;
}
