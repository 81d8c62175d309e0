/*
 * Adapts an integer attribute to MenuItemList, which works with a count, labels and a current
 * index. The attribute holds the position in the combinations list, so reordering that list
 * changes what an existing value means. The list is a copy, while the group and the attribute are
 * only pointed to and must stay alive as long as the menu uses them.
 */
#include "intlistmenu.h"

#include "application/debug.h"
#include "datamodel/numericattribute.h"

IntListMenu::IntListMenu(AudioGroup* group, Widget* fieldParent, Widget* detailContent, const QString& title,
                         const std::vector<ChannelCombination>& combinations, MenuScreen* screen,
                         NumericAttribute<int>* attribute, bool rebuildOnChange, int itemsPerRow,
                         bool labelInButton)
    : MenuItemList(fieldParent, detailContent, title, screen, attribute, rebuildOnChange, labelInButton)
    , group(group)
    , combinations(combinations)
    , attribute(attribute)
{
    TRACE_FUNCTION();
    setItemsPerRow(itemsPerRow);
}

IntListMenu::~IntListMenu()
{
    TRACE_FUNCTION();
}

int IntListMenu::getItemCount()
{
    TRACE_FUNCTION();
    return int(combinations.size());
}

QString IntListMenu::getItemLabel(int index)
{
    TRACE_FUNCTION();
    if (index < 0 || index >= int(combinations.size()))
        return QString();
    return combinations[size_t(index)].getLabel(group);
}

int IntListMenu::getItemIndex()
{
    TRACE_FUNCTION();
    return attribute->getValue();
}

void IntListMenu::setItemIndex(int index)
{
    TRACE_FUNCTION();
    attribute->setValue(index);
}
