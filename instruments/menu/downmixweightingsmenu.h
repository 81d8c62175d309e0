#pragma once

#include "menu/loudnessbasemenu.h"

#include <memory>
#include <vector>

class Attribute;

// "Downmix Weighting": the weight in dB with which each channel of a surround group
// enters its monitoring downmix, three channels to a row. The page edits working
// copies, written into the group when it is left by Back or Save; Cancel drops them. A
// group without a loudness standard shows no fields. The group is not owned. GUI
// thread only.
class DownmixWeightingsMenu : public LoudnessBaseMenu
{
    QUILLON_COMMAND_BUTTONS(DownmixWeightingsMenu)

public:
    explicit DownmixWeightingsMenu(AudioGroup* group);
    ~DownmixWeightingsMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool onBack() override;
    bool onSave() override;

    // Writes every working copy into the group's list at its channel's place; a list
    // shorter than the group's channels is first filled with the standard weightings.
    void saveWeightings();
    void deleteAttributes();

private:
    // One per channel, in channel order; registered with no data object.
    std::vector<std::unique_ptr<Attribute>> fieldAttributes;
};
