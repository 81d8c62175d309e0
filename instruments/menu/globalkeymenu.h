#pragma once

#include "menu/instrumentmenu.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

class Action;
class GlobalKeyboardInstrument;

// "Global Key": the name, remote pin, key function, preset and visibility of one key of
// the global keyboard, written to the key at once. Leaving the page after renaming a
// key that other instruments use shows a warning first; the Back or Save held back
// by it runs again when the warning is left. The keyboard is not owned and outlives
// the page. GUI thread only.
class GlobalKeyMenu : public InstrumentMenu
{
    Q_DECLARE_TR_FUNCTIONS(GlobalKeyMenu)

    QUILLON_COMMAND_BUTTONS(GlobalKeyMenu)

public:
    // The key at that position of the keyboard's keys.
    GlobalKeyMenu(GlobalKeyboardInstrument* instrument, int keyIndex);
    ~GlobalKeyMenu() override;

    // Runs a Back or a Save the warning held back, else builds the rows.
    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;
    bool onBack() override;
    bool onSave() override;

    // Shows the name-change warning above the page when the key is used by other
    // instruments, its name changed and nothing is pending yet; whether it did.
    bool testForNameChange();

    static QString getWarningText();

private:
    std::shared_ptr<Action> getKeyAction() const;
    void addRows(Action* key);

    GlobalKeyboardInstrument* instrument;
    int keyIndex;
    QString nameAtOpening;
    bool usedElsewhere = false;
    bool backPending = false;
    bool savePending = false;
};
