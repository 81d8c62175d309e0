#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>
#include <QStringList>

class Action;
class Instrument;

// The keys page of one instrument: for each of its actions, whether the action's button
// shows on the instruments screen, and the global key that drives it. Edits take effect
// at once. Neither the instrument nor the opening page, which stays below this one in
// the history, is owned. GUI thread only.
class ButtonsMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(ButtonsMenu)

public:
    ButtonsMenu(Instrument* instrument, MenuScreen* opener);
    ~ButtonsMenu() override;

    void show() override;
    // "<instrument label> Keys".
    QString getTitle() override;
    // The opener's help name followed by "Button".
    QString getHelpName() override;
    // The opener's help name.
    QString getHelpPath() override;

private:
    void addKeyRows(const std::vector<std::shared_ptr<Action>>& actions);
    void addGlobalKeyRows(const std::vector<std::shared_ptr<Action>>& actions);
    // The names the global key choices offer: "off", then every key name that drives
    // instrument actions; empty when there is none.
    static QStringList globalKeyChoices();

    Instrument* instrument;
    MenuScreen* opener;
};
