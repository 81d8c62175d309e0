#pragma once

#include "menubase/messagemenu.h"
#include "menubase/questionevent.h"

enum QuestionMenuButtonType : int {
    QuestionMenuButtonTypeYesNo = 0,
    QuestionMenuButtonTypeSaveCancel = 1,
};

// A page asking a question: the frame's Save and Cancel answer yes and no, and the
// answer goes to the question event in the same pass as the press.
class QuestionMenu : public MessageMenu
{
public:
    QuestionMenu(const QuestionEventPtr& event, const QString& text);
    ~QuestionMenu() override;

    QString getHelpName() override;
    bool onSave() override;
    bool onCancel() override;
    void updateMainButtons() override;

    using MessageMenu::setButtonType;
    void setButtonType(QuestionMenuButtonType type);

private:
    // Posts the event with the answer; false, so the frame does nothing of its own.
    bool answer(bool yes);

    QuestionEventPtr questionEvent;
    QuestionMenuButtonType questionButtonType = QuestionMenuButtonTypeYesNo;
};
