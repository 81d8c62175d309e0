/*
 * Presents a string list with two choices per row in which the first choice stands for no name, by
 * translating its index before the base list stores it.
 */
#include "globalkeychoicemenu.h"

#include "application/debug.h"

namespace {

constexpr int ChoicesPerRow = 2;

} // namespace

GlobalKeyChoiceMenu::GlobalKeyChoiceMenu(Widget* fieldParent, Widget* detailContent, const QString& title,
                                         const QStringList& choices, MenuScreen* screen, StringAttribute* attribute)
    : StringListMenu(fieldParent, detailContent, title, choices, screen, attribute, false, ChoicesPerRow, true, false)
{
    TRACE_FUNCTION();
}

GlobalKeyChoiceMenu::~GlobalKeyChoiceMenu()
{
    TRACE_FUNCTION();
}

// An index outside the list stores the empty name.
void GlobalKeyChoiceMenu::setItemIndex(int index)
{
    TRACE_FUNCTION();
    // Index 0 goes on as -1, while index 3, for example, stays 3.
    StringListMenu::setItemIndex(index == 0 ? -1 : index);
}
