/*
 * Lays out two grids over the actions of one instrument: an on/off field for those whose button
 * can be enabled, and a global key choice for those that accept one. show() fetches the actions
 * once and passes the same vector to both builders, which filter it separately, so an action can
 * appear in both grids, in one or in neither. The fields are bound to the actions' own attributes,
 * and no separate save step exists here. Title and help names are put together from the instrument
 * and the opening page, so both must outlive this one.
 */
#include "buttonsmenu.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "datamodel/stringattribute.h"
#include "instrument/instrument.h"
#include "menu/globalkeychoicemenu.h"
#include "menubase/action.h"
#include "menubase/label.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

namespace {

constexpr int KeyCellsPerRow = 3;

} // namespace

ButtonsMenu::ButtonsMenu(Instrument* instrument, MenuScreen* opener)
    : instrument(instrument)
    , opener(opener)
{
    TRACE_FUNCTION();
    // It edits the actions of an instrument of the loaded preset.
    setBoundToPreset(true);
}

ButtonsMenu::~ButtonsMenu()
{
    TRACE_FUNCTION();
}

void ButtonsMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (!mainContent)
        return;
    const std::vector<std::shared_ptr<Action>> actions = instrument->getAllActions();
    new Subtitle(mainContent, QCoreApplication::translate("ButtonsMenu", "Keyboard"));
    addKeyRows(actions);
    new Subtitle(mainContent, QCoreApplication::translate("ButtonsMenu", "Global Keyboard"));
    addGlobalKeyRows(actions);
    finishContent();
}

// Three cells to a row; then, for k key cells, a new row of 2 - (k mod 3) empty cells.
void ButtonsMenu::addKeyRows(const std::vector<std::shared_ptr<Action>>& actions)
{
    TRACE_FUNCTION();
    int count = 0;
    for (const std::shared_ptr<Action>& action : actions) {
        // Skipped actions are not counted, so they leave no hole in the grid: count is the number
        // of cells placed and not the position in the vector.
        if (!action->isButtonEnableable())
            continue;
        if (count % KeyCellsPerRow == 0)
            newRow();
        addCompactFieldRow(action->getButtonEnabledAttribute(), QCoreApplication::translate("Menu", "on"),
                           QCoreApplication::translate("Menu", "off"));
        ++count;
    }
    newRow();
    for (int i = count % KeyCellsPerRow; i < KeyCellsPerRow - 1; ++i)
        addEmptyCompactFieldRow();
}

void ButtonsMenu::addGlobalKeyRows(const std::vector<std::shared_ptr<Action>>& actions)
{
    TRACE_FUNCTION();
    const QStringList choices = globalKeyChoices();
    // An empty list means that no named global key exists, and the label then replaces the whole
    // grid.
    if (choices.isEmpty()) {
        new Label(mainContent,
                  QCoreApplication::translate("ButtonsMenu", "No Global Keyboard with Instrument Keys defined"),
                  Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    int count = 0;
    for (const std::shared_ptr<Action>& action : actions) {
        if (!action->isGlobalButtonEnableable())
            continue;
        if (count % KeyCellsPerRow == 0)
            newRow();
        StringAttribute* attribute = action->getGlobalActionNameAttribute();
        // The lambda captures by reference, including the loop's own attribute variable, so it
        // must have run before this pass of the loop ends.
        addEditorField(true, [&](Widget* parent) {
            return initChoiceField(new GlobalKeyChoiceMenu(parent, detailContent, attribute->getLabel(), choices, this,
                                                           attribute),
                                   attribute, true);
        });
        ++count;
    }
    // Fills up the last row: after 4 fields count runs 4, 5, 6 and adds two empty cells, after 3
    // or none it adds nothing.
    for (; count % KeyCellsPerRow != 0; ++count)
        addEmptyCompactFieldRow();
}

QStringList ButtonsMenu::globalKeyChoices()
{
    TRACE_FUNCTION();
    QStringList names = g_configManager.getAllGlobalKeyNames();
    // A key without a name drives no action.
    names.removeAll(QString());
    // "off" is added only when there are keys. Added to an empty list it would make
    // addGlobalKeyRows() build choices with nothing but "off" in them.
    if (!names.isEmpty())
        names.prepend(QCoreApplication::translate("ButtonsMenu", "off"));
    return names;
}

QString ButtonsMenu::getTitle()
{
    TRACE_FUNCTION();
    return instrument->getLabel() + QLatin1Char(' ') + getButtonsMenuName();
}

QString ButtonsMenu::getHelpName()
{
    TRACE_FUNCTION();
    // The help name depends on the opener, so the same page reached from different instrument
    // menus can lead to different help texts.
    return opener->getHelpName() + QStringLiteral("Button");
}

QString ButtonsMenu::getHelpPath()
{
    TRACE_FUNCTION();
    return opener->getHelpName();
}
