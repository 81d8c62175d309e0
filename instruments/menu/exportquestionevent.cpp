/*
 * Keeps both paths until the question is answered; the copy starts only once the question has been
 * left.
 */
#include "menu/exportquestionevent.h"

#include "application/debug.h"
#include "menu/presetsmenu.h"

ExportQuestionEvent::ExportQuestionEvent(const QString& internalPath, const QString& stickPath)
    : internalPath(internalPath)
    , stickPath(stickPath)
{
    TRACE_FUNCTION();
}

ExportQuestionEvent::~ExportQuestionEvent() = default;

void ExportQuestionEvent::onAnswer(bool yes)
{
    TRACE_FUNCTION();
    // If leaving fails, even a yes copies nothing.
    if (!PresetsMenu::leaveQuestion())
        return;
    if (yes)
        PresetsMenu::exportPreset(internalPath, stickPath);
}
