#include "shortmenuitemlist.h"

#include "application/debug.h"
#include "menubase/buttongroup.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/leftlabel.h"
#include "menubase/menuframe.h"
#include "menubase/radiobuttonlist.h"

#include <memory>

ShortMenuItemList::ShortMenuItemList(Widget* parent)
    : ShortMenuItemList(parent, QString())
{
    TRACE_FUNCTION();
}

ShortMenuItemList::ShortMenuItemList(Widget* parent, const QString& title)
    : parent(parent)
    , title(title)
{
    TRACE_FUNCTION();
}

ShortMenuItemList::~ShortMenuItemList()
{
    TRACE_FUNCTION();
}

void ShortMenuItemList::process()
{
    TRACE_FUNCTION();
    onButton();
}

void ShortMenuItemList::onButton()
{
    TRACE_FUNCTION();
}

void ShortMenuItemList::init()
{
    TRACE_FUNCTION();
    // The only owner until the buttons hold it.
    const EventPtr self(this);
    Widget* container = createContainer();
    container->setLayout(new HorizontalLayout(0, 0, 0, 0));
    auto list = std::make_shared<RadioButtonList>();
    const int current = getItemIndex();
    const int count = getItemCount();
    for (int i = 0; i < count; ++i) {
        MenuButton* button = addIntButton(container, getItemLabel(i), &ShortMenuItemList::onItemSelect, i);
        if (i == current)
            button->setSelected(true);
        list->addButton(button);
        button->addEvent(self);
    }
}

void ShortMenuItemList::onItemSelect(int index)
{
    TRACE_FUNCTION();
    setItemIndex(index);
}

// Without a title the choices go straight into a button group; with one, into a group
// right of a label that takes the theme's share of the row.
Widget* ShortMenuItemList::createContainer()
{
    TRACE_FUNCTION();
    if (title.isEmpty())
        return new ButtonGroup(parent);
    const int percent = g_menuFrame ? g_menuFrame->getLeftLabelPercentWidth() : 0;
    return new Group(new LeftLabel(parent, title, percent));
}
