#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "menubase/textchangeevent.h"

#include <QString>

#include <memory>

class AudioGroup;
class RadioButtonList;
class Widget;

// The page "Routing" of one audio group: a row per logical channel with the physical
// input of the group's domain that feeds it and the channel's user name. Every choice
// is written into the group at once; several channels may take the same input. The
// group is not owned and outlives the page. GUI thread only.
class RoutingMenu : public MenuScreen {
    QUILLON_COMMAND_BUTTONS(RoutingMenu)

public:
    // Writes the keyboard's text into the channel's user name and onto its name button
    // after every key.
    class NameChangeEvent : public TextChangeEvent {
    public:
        // The button is a widget of the page's current build and not owned.
        NameChangeEvent(MenuButton* nameButton, AudioGroup* group, int channel);
        ~NameChangeEvent() override;
        void process() override;

    private:
        MenuButton* nameButton;
        AudioGroup* group;
        int channel;
    };

    explicit RoutingMenu(AudioGroup* group);
    ~RoutingMenu() override;

    QString getTitle() override;
    QString getHelpName() override;
    // A header row "Channel", "Input", "Name" in place of the main subtitle.
    void createMainSubtitle(Widget* parent) override;
    void show() override;

    // Opens the choice of the channel's physical input in the detail column.
    void onPhysical(int channel);
    // Routes the channel opened last to that physical input.
    void onPhysicalSelect(int physical);
    // Opens the keyboard of the channel's user name in the detail column.
    void onName(int channel);

    // The row buttons of the last build: for channel i the input button at 2i and the
    // name button at 2i + 1.
    std::shared_ptr<RadioButtonList> getRowButtons() const { return rowButtons; }

private:
    void addChannelRow(int channel);
    // The input choices in lines of lineLength buttons.
    void addInputChoices(Widget* parent, int lineLength);

    AudioGroup* group;
    std::shared_ptr<RadioButtonList> rowButtons;
    int openChannel = 0;
};
