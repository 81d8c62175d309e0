#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

class AudioGroup;

// Stands in for the loudness standard page until it exists: a button per audio group of
// the loaded preset, the chosen one selected, and below them the rows that open the
// group's tolerance, label, defaults and test time control pages. For the sandbox.
class LoudnessDemoPage : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(LoudnessDemoPage)

public:
    LoudnessDemoPage();
    ~LoudnessDemoPage() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

private:
    void onGroup(int index);
    void onToleranceRange();
    void onLabel();
    void onSetToDefault();
    void onTestTimeControl();
    void onTime();
    void onChannelWeightings();
    // The chosen group; null when the preset has no audio group.
    AudioGroup* chosenGroup() const;
    void open(MenuScreen* page);

    int chosen = 0;
};
