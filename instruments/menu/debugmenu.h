#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

class BoardControllerBase;

// "Debug Menu": the global settings that serve development, production and service,
// the way to the GPIO page and to the ADC correction page of every board that has one,
// and the reset to the factory settings. Every field edits the global settings at
// once. GUI thread only.
class DebugMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(DebugMenu)

public:
    // The boards whose ADC corrections the page offers; null is the meter's board
    // controller. Not owned; it outlives the page.
    explicit DebugMenu(BoardControllerBase* boards = nullptr);
    ~DebugMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    void onGpio();
    // The board at that index of the board list; an index without a board opens nothing.
    void onAdcCorrection(int boardIndex);
    // Writes the factory settings, keeping the boot-environment settings, and reboots.
    // When the settings file cannot be written nothing reboots and a message says so.
    // The running settings stay as they are either way, and after a reset they are not
    // saved over its file before they are loaded again.
    void onResetFactoryDefault();

private:
    void addSwitch(BoolAttribute* attribute);
    void addAdcCorrectionRow();
    BoardControllerBase* getBoards() const;
    void open(MenuScreen* page);

    BoardControllerBase* boards;
};
