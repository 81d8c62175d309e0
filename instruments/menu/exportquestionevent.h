#pragma once

#include "menubase/questionevent.h"

#include <QString>

// The answer to "Overwrite preset?" on export: yes copies the internal file over the
// stick's one; either answer leaves the question for the rebuilt preset list.
class ExportQuestionEvent : public QuestionEvent
{
public:
    ExportQuestionEvent(const QString& internalPath, const QString& stickPath);
    ~ExportQuestionEvent() override;

    void onAnswer(bool yes) override;

private:
    QString internalPath;
    QString stickPath;
};
