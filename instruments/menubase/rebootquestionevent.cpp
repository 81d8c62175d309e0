#include "rebootquestionevent.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "menubase/menuframe.h"

RebootQuestionEvent::RebootQuestionEvent()
{
    TRACE_FUNCTION();
}

RebootQuestionEvent::~RebootQuestionEvent() = default;

// On the desktop saving neither reboots nor restarts, so after yes the question stays.
void RebootQuestionEvent::onAnswer(bool yes)
{
    TRACE_FUNCTION();
    if (yes) {
        g_configManager.save();
        return;
    }
    if (!g_menuFrame)
        return;
    g_menuFrame->onCancelButtonImpl();
    g_menuFrame->startRequestedCalibration();
}
