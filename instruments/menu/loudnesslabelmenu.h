#pragma once

#include "menubase/menuscreen.h"

class AudioGroup;
class LoudnessLoudnessType;

// The labels that mark momentary, short-term and integrated loudness on the bars of a
// group's loudness standard, each a text row written at every key. A standard that
// does not measure programme loudness gives an empty page. The standard is taken once,
// when the page is made: it can change only on a page below this one. Neither it nor
// the group is owned. GUI thread only.
class LoudnessLabelMenu : public MenuScreen
{
public:
    explicit LoudnessLabelMenu(AudioGroup* group);
    ~LoudnessLabelMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

private:
    AudioGroup* group;
    LoudnessLoudnessType* standard;
};
