#pragma once

#include "menubase/menuscreen.h"

class AudioGroup;

// How the integrated loudness measurement of a group starts and stops: by hand, after
// a preset load, by level gates, or with the timecode of the preset's timecode group.
// The rows edit the group's loudness standard at once; building them forces the stop
// mode to fit the start mode. A standard that does not measure programme loudness
// shows no rows. A page derived from this one builds the rows with _createMenu() and
// adds its own below them. The group is not owned. GUI thread only.
class TestTimeControlMenu : public MenuScreen
{
public:
    explicit TestTimeControlMenu(AudioGroup* group);
    ~TestTimeControlMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    // Builds the rows without finishing the page.
    void _createMenu();

private:
    AudioGroup* group;
};
