/*
 * Handles the answer to the demo question: the menu is put in order first, whatever the answer,
 * and only a yes goes on to the configuration.
 */
#include "disabledemoquestionevent.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "menubase/menuframe.h"

DisableDemoQuestionEvent::DisableDemoQuestionEvent()
{
    TRACE_FUNCTION();
}

DisableDemoQuestionEvent::~DisableDemoQuestionEvent() = default;

void DisableDemoQuestionEvent::onAnswer(bool yes)
{
    TRACE_FUNCTION();
    if (!g_menuFrame)
        return;
    // Comes before the query below, which would otherwise still find the question itself.
    g_menuFrame->deleteLastMenu();
    // With nothing below, the menu closes rather than stand empty.
    if (MenuScreen* below = g_menuFrame->getActiveMenuScreen())
        g_menuFrame->showMenuScreen(below);
    else
        g_menuFrame->closeMenu();
    if (!yes)
        return;
    if (g_globalConfig)
        g_globalConfig->setDemo(false);
    g_configManager.save();
}
