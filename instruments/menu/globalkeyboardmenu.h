#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class GlobalKeyboardInstrument;

// The global keyboard's page: its ten keys in one column on a portrait screen, else in
// two, each opening the key's page. The keyboard is not owned and outlives the page.
// GUI thread only.
class GlobalKeyboardMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(GlobalKeyboardMenu)

public:
    explicit GlobalKeyboardMenu(GlobalKeyboardInstrument* instrument);
    ~GlobalKeyboardMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;
    bool onBack() override;
    // Nothing to commit: the keys are edited at once.
    bool onSave() override;

    // Opens the page of the key at that position above this one.
    void onKey(int index);

    static int columnCount(bool portrait);

private:
    GlobalKeyboardInstrument* instrument;
};
