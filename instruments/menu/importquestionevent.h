#pragma once

#include "menubase/questionevent.h"

#include <QString>

// The answer to "Overwrite preset?" on import: yes copies the stick's file over the
// internal one; either answer leaves the question for the rebuilt preset list.
class ImportQuestionEvent : public QuestionEvent
{
public:
    ImportQuestionEvent(const QString& stickPath, const QString& internalPath);
    ~ImportQuestionEvent() override;

    void onAnswer(bool yes) override;

private:
    QString stickPath;
    QString internalPath;
};
