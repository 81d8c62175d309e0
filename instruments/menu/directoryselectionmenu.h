#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QStringList>

// "Directory Selection Menu": the sub-folders of the selected store's orientation
// folder as numbered buttons; a press makes that folder the preset folder, writes the
// global settings and goes back to the preset list. GUI thread only.
class DirectorySelectionMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(DirectorySelectionMenu)

public:
    DirectorySelectionMenu();
    ~DirectorySelectionMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    // index is the button's position in the folders of the last build.
    void onDirectory(int index);

    QStringList getFolders() const { return folders; }

private:
    QStringList folders;
};
