#pragma once

#include "menu/loudnessbasemenu.h"

#include <memory>
#include <vector>

class Attribute;

// The weight of each channel of a group in the loudness sum of its standard, three
// channels to a row: the LFE channel as off, 0 dB or 10 dB, every other channel in dB.
// Only a Custom standard lets the weights be edited. The page edits working copies,
// written into the standard when it is left by Back or Save; Cancel drops them. The
// group is not owned. GUI thread only.
class LoudnessChannelWeightingsMenu : public LoudnessBaseMenu
{
    QUILLON_COMMAND_BUTTONS(LoudnessChannelWeightingsMenu)

public:
    explicit LoudnessChannelWeightingsMenu(AudioGroup* group);
    ~LoudnessChannelWeightingsMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool onBack() override;
    bool onSave() override;

    // Writes every working copy into the standard's list at its channel's place; a list
    // shorter than the group's channels is first filled with the standard weightings.
    void saveWeightings();
    void deleteAttributes();

private:
    Attribute* createWorkingAttribute(const QString& label, float weightDb, float standardDb);

    // One per channel, in channel order; registered with no data object.
    std::vector<std::unique_ptr<Attribute>> workingAttributes;
};
