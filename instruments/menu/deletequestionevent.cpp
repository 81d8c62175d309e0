#include "menu/deletequestionevent.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "menu/presetsmenu.h"
#include "menubase/menuframe.h"

DeleteQuestionEvent::DeleteQuestionEvent(const QString& name)
    : name(name)
{
    TRACE_FUNCTION();
}

DeleteQuestionEvent::~DeleteQuestionEvent() = default;

void DeleteQuestionEvent::onAnswer(bool yes)
{
    TRACE_FUNCTION();
    if (!PresetsMenu::leaveQuestion() || !yes)
        return;
    g_configManager.deletePreset(name);
    // Deleting the loaded preset loads another, which takes every page but the first
    // off the history: the list comes back on top.
    if (g_menuFrame && !dynamic_cast<PresetsMenu*>(g_menuFrame->getActiveMenuScreen()))
        g_menuFrame->showMenuScreenAndAddToHistory(new PresetsMenu(PresetsMenu::ModeManage));
}
