#pragma once

#include "menubase/questionevent.h"

// Takes the question off and shows the page below again; yes also ends the demo mode and saves.
class DisableDemoQuestionEvent : public QuestionEvent
{
public:
    DisableDemoQuestionEvent();
    ~DisableDemoQuestionEvent() override;

    void onAnswer(bool yes) override;
};
