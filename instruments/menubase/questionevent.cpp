/*
 * Passes the stored answer, which is no until set, to onAnswer.
 */
#include "questionevent.h"

#include "application/debug.h"

QuestionEvent::QuestionEvent()
{
    TRACE_FUNCTION();
}

QuestionEvent::~QuestionEvent() = default;

void QuestionEvent::process()
{
    TRACE_FUNCTION();
    onAnswer(answer);
}
