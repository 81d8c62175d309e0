/*
 * Forwards building, title and help name to the main menu object unchanged.
 */
#include "mainmenudemopage.h"

void MainMenuDemoPage::show()
{
    mainMenu.show();
}

QString MainMenuDemoPage::getTitle()
{
    return mainMenu.getTitle();
}

QString MainMenuDemoPage::getHelpName()
{
    return mainMenu.getHelpName();
}
