/*
 * Offers a list of texts as choices for a text attribute. Labels and written values both come from
 * items by index, so only the label changes when scale names are shown in long form. A choice is
 * written to the attribute first and the rebuild requested afterwards.
 */
#include "stringlistmenu.h"

#include "application/debug.h"
#include "datamodel/stringattribute.h"
#include "utility/scalemanager.h"

StringListMenu::StringListMenu(Widget* fieldParent, Widget* detailContent, const QString& title,
                               const QStringList& items, MenuScreen* screen, StringAttribute* attribute,
                               bool rebuildOnChange, int itemsPerRow, bool labelInButton, bool showScaleNames)
    : MenuItemList(fieldParent, detailContent, title, screen, attribute, rebuildOnChange, labelInButton)
    , items(items)
    , attribute(attribute)
    , showScaleNames(showScaleNames)
{
    TRACE_FUNCTION();
    setItemsPerRow(itemsPerRow);
}

StringListMenu::~StringListMenu()
{
    TRACE_FUNCTION();
}

int StringListMenu::getItemCount()
{
    TRACE_FUNCTION();
    return int(items.size());
}

QString StringListMenu::getItemLabel(int index)
{
    TRACE_FUNCTION();
    if (index < 0 || index >= items.size())
        return QString();
    // Only the label is translated; getItemIndex and setItemIndex keep working with the text
    // stored in items.
    return showScaleNames ? g_scaleManager.nameToLongName(items.at(index)) : items.at(index);
}

int StringListMenu::getItemIndex()
{
    TRACE_FUNCTION();
    // Compares with the stored texts, not the labels, so the attribute must hold the short name to
    // be found.
    const int index = int(items.indexOf(attribute->getValue()));
    return index < 0 ? 0 : index;
}

void StringListMenu::setItemIndex(int index)
{
    TRACE_FUNCTION();
    attribute->setValue(index >= 0 && index < items.size() ? items.at(index) : QString());
    // Comes after the write, so that a rebuild finds the new value in the attribute.
    rebuildAfterWrite();
}
