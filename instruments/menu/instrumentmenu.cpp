/*
 * Gives instrument pages their shared way to the keys page. addButtonsPanel builds the section in
 * one of two layouts, and both end in the same command, onButtons, which creates the ButtonsMenu
 * and hands it to the menu frame. The main content must exist before addButtonsPanel is called,
 * since without it nothing is added.
 */
#include "instrumentmenu.h"

#include "application/debug.h"
#include "menu/buttonsmenu.h"
#include "menubase/expandingspacer.h"
#include "menubase/labeledbutton.h"
#include "menubase/menuframe.h"
#include "menubase/subtitle.h"
#include "menubase/subtitlewithouttext.h"

#include <QCoreApplication>

InstrumentMenu::InstrumentMenu(Instrument* instrument)
    : instrument(instrument)
{
    TRACE_FUNCTION();
}

InstrumentMenu::~InstrumentMenu()
{
    TRACE_FUNCTION();
}

QString InstrumentMenu::getKeySubtitleName()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("InstrumentMenu", "Initial Instrument Settings");
}

void InstrumentMenu::addButtonsPanel(bool labelled)
{
    TRACE_FUNCTION();
    if (!mainContent)
        return;
    if (labelled) {
        new SubtitleWithoutText(mainContent);
        auto* row = new LabeledButton(QCoreApplication::translate("InstrumentMenu", "Keys"),
                                      QCoreApplication::translate("InstrumentMenu", "Configure"), mainContent);
        row->addEvent(createEvent(&InstrumentMenu::onButtons));
        return;
    }
    new Subtitle(mainContent, QCoreApplication::translate("InstrumentMenu", "Keys"));
    newRow();
    // The button goes into the row that newRow has just started, so newRow has to run first.
    addButtonsButton(currentRow, false);
    new ExpandingSpacer(currentRow);
    new ExpandingSpacer(currentRow);
}

bool InstrumentMenu::addButtonsButton(Widget* parent, bool twoLines)
{
    TRACE_FUNCTION();
    addButton(parent,
              twoLines ? QCoreApplication::translate("InstrumentMenu", "Configure\nKeys")
                       : QCoreApplication::translate("InstrumentMenu", "Configure"),
              &InstrumentMenu::onButtons);
    return true;
}

void InstrumentMenu::onButtons()
{
    TRACE_FUNCTION();
    setFocus(nullptr);
    // The page is created only when there is a frame to take it, so no ButtonsMenu is left without
    // a holder.
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(new ButtonsMenu(instrument, this));
}
