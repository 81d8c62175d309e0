#pragma once

#include <QString>

class MenuScreen;

// A plain page standing in for one that a page area has not built yet, such as the
// main menu, for tests that need the menu to open; the caller owns it.
MenuScreen* newStandInPage(const QString& title);
