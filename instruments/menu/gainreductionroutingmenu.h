#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

#include <memory>

class GainReductionInstrument;
class RadioButtonList;
class Widget;

// The gain-reduction meter's routing page: a row per bar with the console input source
// that feeds it and the bar's label. An input opens the console's categories and, for a
// source with channels, a channel slider; a label opens the keyboard. Every choice is
// written into the meter at once. The meter is not owned. GUI thread only.
class GainReductionRoutingMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(GainReductionRoutingMenu)

public:
    explicit GainReductionRoutingMenu(GainReductionInstrument* instrument);
    ~GainReductionRoutingMenu() override;

    void show() override;
    QString getTitle() override;
    // "GainReductionRoutingMenu".
    QString getHelpName() override;
    // A header row "Channel", "Input", "Name" in place of the main subtitle.
    void createMainSubtitle(Widget* parent) override;

    // Opens the source choice of the bar in the detail column and selects the bar.
    void onInput(int bar);
    // Routes the selected bar to channel 1 of the category.
    void onInputSelect(int category);
    // Routes the selected bar to that channel of its source's category; nothing while
    // no row button or no bar is selected.
    void onChannel(int channel);
    // Opens the keyboard of the bar's label in the detail column.
    void onName(int bar);

    // The row buttons of the last build: for bar i the input button at 2i and the name
    // button at 2i + 1.
    std::shared_ptr<RadioButtonList> getBarButtons() const { return barButtons; }
    // -1 until an input is pressed.
    int getSelectedBar() const { return selectedBar; }

private:
    void addBarRow(int bar);
    void addCategoryButtons(Widget* parent, int source);
    void addChannelSlider(int source);
    bool hasSelectedBar() const;
    // Routes the selected bar and shows the source on its input button.
    void routeSelectedBar(int source);

    GainReductionInstrument* meter;
    int selectedBar = -1;
    std::shared_ptr<RadioButtonList> barButtons;
};
