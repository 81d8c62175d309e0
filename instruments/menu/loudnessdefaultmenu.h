#pragma once

#include "menu/loudnessbasemenu.h"

// Resets a group's loudness standard to the values of EBU, ITU or ATSC: one press
// resets and returns to the page below. A standard that does not measure programme
// loudness is left as it is. GUI thread only.
class LoudnessDefaultMenu : public LoudnessBaseMenu
{
    QUILLON_COMMAND_BUTTONS(LoudnessDefaultMenu)

public:
    explicit LoudnessDefaultMenu(AudioGroup* group);
    ~LoudnessDefaultMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    void onEbu();
    void onItu();
    void onAtsc();

private:
    // Applies the reset to the group's loudness standard, if it has one, then goes back.
    void resetAndReturn(void (LoudnessLoudnessType::*reset)());
};
