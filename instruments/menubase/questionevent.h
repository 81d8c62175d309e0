#pragma once

#include "menubase/event.h"

// Receives the answer of a question page: the page sets the answer and posts the
// event, and onAnswer decides what follows.
class QuestionEvent : public Event
{
public:
    QuestionEvent();
    ~QuestionEvent() override;

    void process() override;
    virtual void onAnswer(bool yes) = 0;

    void setAnswer(bool yes) { answer = yes; }

private:
    bool answer = false;
};

using QuestionEventPtr = std::shared_ptr<QuestionEvent>;
