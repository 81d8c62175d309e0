/*
 * Turns the sub-folders found on disk into numbered buttons and a press into the new preset path
 * ending of the global configuration. The build stores the folder names in the page and gives each
 * button its position in that list. The press handler looks the name up by that position, so the
 * stored list must stay as it was when the buttons were made.
 */
#include "menu/directoryselectionmenu.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "menu/numberedbuttoncolumns.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuwindow.h"
#include "utility/dir.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// The columns have room for 32 folders; further ones go round the columns again.
constexpr int FolderLimit = 32;

} // namespace

DirectorySelectionMenu::DirectorySelectionMenu()
{
    TRACE_FUNCTION();
}

DirectorySelectionMenu::~DirectorySelectionMenu()
{
    TRACE_FUNCTION();
}

QString DirectorySelectionMenu::getTitle()
{
    return QCoreApplication::translate("DirectorySelectionMenu", "Directory Selection Menu");
}

QString DirectorySelectionMenu::getHelpName()
{
    return QStringLiteral("DirectorySelectionMenu");
}

void DirectorySelectionMenu::show()
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getMenuWindow())
        return;
    clearContentPanel();
    startLocalToolbarAdd();
    NumberedButtonColumns columns(g_menuFrame->getMenuWindow()->getContentPanel(),
                                  QCoreApplication::translate("DirectorySelectionMenu", "Select Directory"),
                                  FolderLimit);
    Dir dir(g_configManager.getPresetPathWithoutEnding());
    dir.setFilter(Dir::Dirs);
    // The folders are read again at each build, so the list and the buttons come from the same
    // reading.
    folders = dir.getEntries();
    const QString current = g_globalConfig ? g_globalConfig->getPresetPathEnding() : QString();
    const int count = int(folders.size());
    for (int index = 0; index < count; ++index) {
        LabeledButton* button = columns.addButton(index, count, folders.at(index), 0);
        if (!button)
            continue;
        button->addEvent(createIntEvent(&DirectorySelectionMenu::onDirectory, index));
        // Marks the folder that is the preset folder now; the names must match exactly, letter
        // case included.
        if (folders.at(index) == current)
            button->getButton()->setSelected(true);
    }
    columns.finish();
    finishContent();
}

void DirectorySelectionMenu::onDirectory(int index)
{
    TRACE_FUNCTION();
    // With three folders only 0 to 2 pass. Any other index changes no setting and shows the page
    // again instead.
    if (index < 0 || index >= folders.size() || !g_globalConfig) {
        printf("DirectorySelectionMenu::onDirectory: no folder %i in the list shown\n", index);
        showThis();
        return;
    }
    g_globalConfig->setPresetPathEnding(folders.at(index));
    // A failed write is only reported: the new ending stays set in memory and the page is still
    // left.
    if (!g_globalConfig->save(false))
        printf("DirectorySelectionMenu::onDirectory: the global settings could not be written\n");
    if (g_menuFrame)
        g_menuFrame->onBackButton();
}
