#pragma once

#include "menubase/questionevent.h"

// Yes saves (which reboots the meter where a change needs it); no discards the edits and closes.
class RebootQuestionEvent : public QuestionEvent
{
public:
    RebootQuestionEvent();
    ~RebootQuestionEvent() override;

    void onAnswer(bool yes) override;
};
