/*
 * Presents a boolean as a list of two items, translating between index and value in both
 * directions: index 0 stands for true and index 1 for false. The base class MenuItemList works
 * through these overrides.
 */
#include "boolonoffmenu.h"

#include "application/debug.h"
#include "datamodel/boolattribute.h"

BoolOnOffMenu::BoolOnOffMenu(Widget* fieldParent, Widget* detailContent, const QString& title,
                             const QString& onText, const QString& offText, MenuScreen* screen,
                             BoolAttribute* attribute, bool rebuildOnChange, int itemsPerRow, bool labelInButton)
    : MenuItemList(fieldParent, detailContent, title, screen, attribute, rebuildOnChange, labelInButton)
    , onText(onText)
    , offText(offText)
    , attribute(attribute)
{
    TRACE_FUNCTION();
    setItemsPerRow(itemsPerRow);
}

BoolOnOffMenu::~BoolOnOffMenu()
{
    TRACE_FUNCTION();
}

int BoolOnOffMenu::getItemCount()
{
    TRACE_FUNCTION();
    return 2;
}

QString BoolOnOffMenu::getItemLabel(int index)
{
    TRACE_FUNCTION();
    return index == 0 ? onText : offText;
}

int BoolOnOffMenu::getItemIndex()
{
    TRACE_FUNCTION();
    return attribute->isValue() ? 0 : 1;
}

void BoolOnOffMenu::setItemIndex(int index)
{
    TRACE_FUNCTION();
    // Mirrors getItemIndex, so both must change together. The rebuild comes after the write so
    // that it sees the new value.
    attribute->setValue(index == 0);
    rebuildAfterWrite();
}
