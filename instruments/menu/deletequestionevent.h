#pragma once

#include "menubase/questionevent.h"

#include <QString>

// The answer to "Delete preset?": yes deletes the preset's file from the selected
// store; either answer leaves the question for the rebuilt preset list.
class DeleteQuestionEvent : public QuestionEvent
{
public:
    explicit DeleteQuestionEvent(const QString& name);
    ~DeleteQuestionEvent() override;

    void onAnswer(bool yes) override;

private:
    QString name;
};
