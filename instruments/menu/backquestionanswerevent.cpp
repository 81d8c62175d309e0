#include "backquestionanswerevent.h"

#include "application/debug.h"
#include "menubase/menuframe.h"
#include "menubase/questionmenu.h"

BackQuestionAnswerEvent::BackQuestionAnswerEvent()
{
    TRACE_FUNCTION();
}

BackQuestionAnswerEvent::~BackQuestionAnswerEvent() = default;

void BackQuestionAnswerEvent::process()
{
    TRACE_FUNCTION();
    // Only while the question is still on top: the pages below are not this event's.
    if (!g_menuFrame || !dynamic_cast<QuestionMenu*>(g_menuFrame->getActiveMenuScreen()))
        return;
    g_menuFrame->deleteLastMenu();
    g_menuFrame->deleteLastMenu();
    if (MenuScreen* below = g_menuFrame->getActiveMenuScreen())
        g_menuFrame->showMenuScreen(below);
    else
        g_menuFrame->closeMenu();
}
