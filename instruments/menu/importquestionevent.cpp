/*
 * Carries the two paths of a preset import until the question is answered. The question is left
 * first; if that fails, even a yes copies nothing.
 */
#include "menu/importquestionevent.h"

#include "application/debug.h"
#include "menu/presetsmenu.h"

ImportQuestionEvent::ImportQuestionEvent(const QString& stickPath, const QString& internalPath)
    : stickPath(stickPath)
    , internalPath(internalPath)
{
    TRACE_FUNCTION();
}

ImportQuestionEvent::~ImportQuestionEvent() = default;

void ImportQuestionEvent::onAnswer(bool yes)
{
    TRACE_FUNCTION();
    if (!PresetsMenu::leaveQuestion())
        return;
    if (yes)
        PresetsMenu::importPreset(stickPath, internalPath);
}
