#pragma once

#include "menubase/menuscreen.h"

enum MessageMenuButtonType : int {
    MessageMenuButtonTypeBack = 0,
    MessageMenuButtonTypeDone = 1,
    MessageMenuButtonTypeOk = 2,
};

// A page showing one text in the middle of the window, left with Back only.
class MessageMenu : public MenuScreen
{
public:
    explicit MessageMenu(const QString& text);
    ~MessageMenu() override;

    // The text with, on a line below it, the reason it gives; the text alone without one.
    static QString withReason(const QString& text, const QString& reason);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    QString getBackButtonName() override;
    void updateMainButtons() override;
    // Read at the next page switch.
    virtual void setButtonType(MessageMenuButtonType type);

    QString getText() const { return text; }

protected:
    QString text;
    MessageMenuButtonType buttonType = MessageMenuButtonTypeBack;
};
