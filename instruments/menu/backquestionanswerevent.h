#pragma once

#include "menubase/event.h"

// Leaves the question "Save preset?" and the preset editor below it, and shows the page
// that opened the editor.
class BackQuestionAnswerEvent : public Event
{
public:
    BackQuestionAnswerEvent();
    ~BackQuestionAnswerEvent() override;

    void process() override;
};
