#pragma once

#include "menu/instrumentgroupmenu.h"

class NonAudioGroup;

// "Non Audio Group": the name and identifier colour of the preset's group of
// instruments without an audio input. Both are written into the group at once. The
// group is not owned and outlives the page. GUI thread only.
class NonAudioGroupMenu : public InstrumentGroupMenu
{
    QUILLON_COMMAND_BUTTONS(NonAudioGroupMenu)

public:
    explicit NonAudioGroupMenu(NonAudioGroup* group);
    ~NonAudioGroupMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    // The name is allowed.
    bool isPageValid() override;
    Instrument* createByType(const QString& className) override;

private:
    NonAudioGroup* group;
};
