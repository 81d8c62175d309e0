#include "intlistmenu.h"

#include "application/debug.h"
#include "datamodel/numericattribute.h"
#include "menubase/menuscreen.h"

IntListMenu::IntListMenu(AudioGroup* group, Widget* fieldParent, Widget* detailContent, const QString& title,
                         const std::vector<ChannelCombination>& combinations, MenuScreen* screen,
                         NumericAttribute<int>* attribute, bool rebuildOnChange, int itemsPerRow,
                         bool labelInButton)
    : MenuItemList(fieldParent, detailContent, title)
    , group(group)
    , combinations(combinations)
    , screen(screen)
    , attribute(attribute)
    , rebuildOnChange(rebuildOnChange)
    , labelInButton(labelInButton)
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

QString IntListMenu::getButtonLabel(int index)
{
    TRACE_FUNCTION();
    return fieldText(labelInButton, attribute->getLabel(), getItemLabel(index));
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

void IntListMenu::onButton()
{
    TRACE_FUNCTION();
    screen->setFocus(attribute);
}

void IntListMenu::setTitle()
{
    TRACE_FUNCTION();
    screen->setDetailSubtitle(selectionSubtitle(title));
}
