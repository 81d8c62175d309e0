#pragma once

#include "menubase/menuscreen.h"

class AudioGroup;

// The tolerance bands of a group's loudness standard: upper values in the first row,
// lower values in the second, a column each for true peak, momentary, short-term and
// integrated loudness; below them the group's true-peak over threshold. Every row
// writes at once. A standard that does not measure programme loudness shows only the
// threshold. The group is not owned. GUI thread only.
class ToleranceRangeMenu : public MenuScreen
{
public:
    explicit ToleranceRangeMenu(AudioGroup* group);
    ~ToleranceRangeMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    // Builds the rows without finishing the page.
    void _createMenu();

private:
    AudioGroup* group;
};
