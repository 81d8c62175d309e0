/*
 * Lists the keys of the global keyboard as numbered buttons and opens a separate page for the one
 * pressed. What passes from the build to the press and on to the key's page is the position in the
 * instrument's action list, not the action itself, so that order must stay the same in between.
 * This page holds no edits, so its save step only reports success.
 */
#include "globalkeyboardmenu.h"

#include "application/debug.h"
#include "instrument/globalkeyboardinstrument.h"
#include "menu/globalkeymenu.h"
#include "menu/numberedbuttoncolumns.h"
#include "menubase/action.h"
#include "menubase/labeledbutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuwindow.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

GlobalKeyboardMenu::GlobalKeyboardMenu(GlobalKeyboardInstrument* instrument)
    : InstrumentMenu(instrument)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    // It edits an instrument of the loaded preset.
    setBoundToPreset(true);
}

GlobalKeyboardMenu::~GlobalKeyboardMenu()
{
    TRACE_FUNCTION();
}

QString GlobalKeyboardMenu::getTitle()
{
    return instrument->getLabel();
}

QString GlobalKeyboardMenu::getHelpName()
{
    return QStringLiteral("GlobalKeyboardMenu");
}

int GlobalKeyboardMenu::columnCount(bool portrait)
{
    return portrait ? 1 : 2;
}

void GlobalKeyboardMenu::show()
{
    TRACE_FUNCTION();
    clearContentPanel();
    startLocalToolbarAdd();
    const std::vector<std::shared_ptr<Action>> keys = instrument->getAllActions();
    const int count = int(keys.size());
    // The number of keys is also the limit given to the columns, so they are sized for exactly
    // this list.
    NumberedButtonColumns columns(g_menuFrame->getMenuWindow()->getContentPanel(),
                                  QCoreApplication::translate("GlobalKeyboardMenu", "Select Key"), count,
                                  columnCount(MenuFrame::isPortrait()));
    for (int index = 0; index < count; ++index) {
        // A key for which no button comes back is left out; the others keep their own index.
        if (LabeledButton* row = columns.addButton(index, count, keys[size_t(index)]->getLabel(), 0))
            row->addEvent(createIntEvent(&GlobalKeyboardMenu::onKey, index));
    }
    columns.finish();
    finishContent();
}

void GlobalKeyboardMenu::onKey(int index)
{
    TRACE_FUNCTION();
    // Checks against the list as it is now, not as it was when the button was made.
    if (index < 0 || index >= int(instrument->getAllActions().size()))
        return;
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(new GlobalKeyMenu(instrument, index));
}

bool GlobalKeyboardMenu::onSave()
{
    return true;
}

bool GlobalKeyboardMenu::onBack()
{
    return onSave();
}

bool GlobalKeyboardMenu::isPageValid()
{
    // The result is dropped; the base class decides whether the page is valid.
    onSave();
    return MenuScreen::isPageValid();
}
