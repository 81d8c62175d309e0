#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "menubase/textchangeevent.h"

#include <QString>

// "Menu Locked": the PIN entry page the menu frame puts over a page opened with the lock
// check while a menu lock is set. Typing the PIN on its digit pad takes it off the
// history and shows the page underneath; it is never valid, so Back and Save stay hidden
// while it is there, and Cancel leaves the menu. GUI thread only.
class MenuLockMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(MenuLockMenu)

public:
    // The keypad's text after every key: unlocks once the text is the expected PIN.
    class LockTextChangeEventMenu : public TextChangeEvent
    {
    public:
        explicit LockTextChangeEventMenu(const QString& expectedPin);
        ~LockTextChangeEventMenu() override;
        // A PIN is four digits: any other text, whatever the settings hold, never
        // unlocks, and the page goes back only once.
        void process() override;

    private:
        QString expectedPin;
        bool unlocked = false;
    };

    MenuLockMenu();
    ~MenuLockMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;

    // The PIN the current settings ask for: the fixed PIN of the chosen item, or the
    // custom PIN padded to four digits; empty for a value without a PIN.
    static QString expectedPin();
};
