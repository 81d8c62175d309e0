#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QList>

class Domain;
class Widget;

// The page "Output Routing": which input domain and input channel feed each physical
// output channel of the meter. The mode field shows on the larger models; in the mode
// "individual" the main column lists the output channels and the detail column the
// source of the chosen one. Every choice routes the board controller's domains at
// once; the preset keeps the routing. The page holds pointers to the domains only.
// GUI thread only.
class OutputRoutingMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(OutputRoutingMenu)

public:
    OutputRoutingMenu();
    ~OutputRoutingMenu() override;

    QString getTitle() override;
    QString getHelpName() override;
    void show() override;

    // The source of the selected output channel: its input domains and channels.
    void setupDetailPage();
    // Selects the output channel of the matrix button with that number.
    void onOutputChannel(int button);
    // Picks the offered input domain at that position; -1 routes the output to its
    // own domain's channel 0.
    void onInputDomain(int choice);
    // Routes the selected output to that channel of the chosen or the current domain.
    void onInputChannel(int channel);

private:
    void addOutputMatrix();
    // The domain's output buttons in lines; false when it has no outputs. Sets
    // selectedShown when the selected output's button is among them.
    bool addOutputButtons(Domain* domain, bool& selectedShown);
    bool isOffered(Domain* domain) const;
    // A checkbox button in the parent calling the handler with the value.
    MenuButton* addCheckbox(Widget* parent, const QString& text, void (OutputRoutingMenu::*handler)(int), int value,
                            bool selected);

    QList<Domain*> outputDomains;
    QList<int> outputChannels;
    Domain* selectedOutputDomain = nullptr;
    Domain* chosenInputDomain = nullptr;
    int selectedOutputChannel = 0;
    QList<Domain*> offeredInputDomains;
};
