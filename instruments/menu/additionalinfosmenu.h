#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

// "Additional Infos": whether the meters show their units and how large the decimal
// digits are drawn. Edits the global settings live. GUI thread only.
class AdditionalInfosMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(AdditionalInfosMenu)

public:
    AdditionalInfosMenu();
    ~AdditionalInfosMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
};
