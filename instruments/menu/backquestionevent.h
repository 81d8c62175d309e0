#pragma once

#include "menubase/questionevent.h"

// The answer to the preset editor's "Save preset?": yes saves the configuration, no
// drops the preset's name so that no later save writes it; then both leave the
// question and the editor. A save that fails keeps the editor, under a message.
class BackQuestionEvent : public QuestionEvent
{
public:
    BackQuestionEvent();
    ~BackQuestionEvent() override;

    void onAnswer(bool yes) override;
};
