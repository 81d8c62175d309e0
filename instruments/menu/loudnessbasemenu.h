#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <limits>

class AudioGroup;
class LoudnessLoudnessType;
class LoudnessType;

// The base of the pages that edit an audio group's loudness settings: the group the
// page edits, not owned, which outlives the page. Never shown by itself. GUI thread only.
class LoudnessBaseMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(LoudnessBaseMenu)

public:
    explicit LoudnessBaseMenu(AudioGroup* group);
    ~LoudnessBaseMenu() override;

    AudioGroup* getAudioGroup() const { return group; }
    // The group's current standard; null without a group or a standard.
    LoudnessType* getLoudnessType() const;

    // The group's standard when it measures programme loudness; null without a group,
    // without a standard and for SPL.
    static LoudnessLoudnessType* loudnessStandardOf(const AudioGroup* group);

    // How a gate or weighting that is off is stored.
    static constexpr float MinusInfinity = -std::numeric_limits<float>::infinity();

private:
    AudioGroup* group;
};
