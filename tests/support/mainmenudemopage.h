#pragma once

#include "menu/mainmenu.h"
#include "menubase/menuscreen.h"

#include <QString>

// The main menu for the menu sandbox: the meter's frame shows a main menu unbuilt, so
// this page holds one and builds it at every showing. The entries act as the main
// menu's own; Back from the pages they open returns here.
class MainMenuDemoPage : public MenuScreen
{
public:
    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    MainMenu* getMainMenu() { return &mainMenu; }

private:
    MainMenu mainMenu;
};
