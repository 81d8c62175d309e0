/*
 * Drives a field whose value is picked from a list. A press on the field button arrives in
 * process, which makes the setting the page's focus and then fills the detail pane with a grid of
 * choices. A press on a choice arrives in onItemSelect, which renews the field's text and passes
 * the index to the subclass through setItemIndex. The subclass supplies the count, the labels and
 * the current index, and can call rebuildAfterWrite once it has stored a choice. The page and the
 * setting are optional, so they are tested before use.
 */
#include "menuitemlist.h"

#include "application/debug.h"
#include "datamodel/attribute.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/labeledbutton.h"
#include "menubase/menuscreen.h"
#include "menubase/verticallayout.h"

#include <QCoreApplication>

MenuItemList::MenuItemList(Widget* fieldParent, Widget* detailContent, const QString& title)
    : fieldParent(fieldParent)
    , detailContent(detailContent)
    , title(title)
{
    TRACE_FUNCTION();
}

MenuItemList::MenuItemList(Widget* fieldParent, Widget* detailContent, const QString& title, MenuScreen* screen,
                           Attribute* setting, bool rebuildOnChange, bool labelInButton)
    : fieldParent(fieldParent)
    , detailContent(detailContent)
    , title(title)
    , screen(screen)
    , setting(setting)
    , rebuildOnChange(rebuildOnChange)
    , labelInButton(labelInButton)
{
    TRACE_FUNCTION();
}

// The widgets belong to the widget tree.
MenuItemList::~MenuItemList()
{
    TRACE_FUNCTION();
}

void MenuItemList::process()
{
    TRACE_FUNCTION();
    onButton();
    showDetailMenu();
}

QString MenuItemList::getButtonLabel(int index)
{
    TRACE_FUNCTION();
    // The label argument is evaluated even when the label is not wanted, so it needs its own test
    // for a missing setting.
    return fieldText(labelInButton && setting, setting ? setting->getLabel() : QString(), getItemLabel(index));
}

void MenuItemList::onButton()
{
    TRACE_FUNCTION();
    if (screen)
        screen->setFocus(setting);
}

void MenuItemList::setTitle()
{
    TRACE_FUNCTION();
    if (screen)
        screen->setDetailSubtitle(selectionSubtitle(title));
}

void MenuItemList::rebuildAfterWrite()
{
    TRACE_FUNCTION();
    // showThis only posts a re-show, so the choice button whose event is running is not deleted
    // underneath it.
    if (rebuildOnChange && screen)
        screen->showThis();
}

void MenuItemList::showDetailMenu()
{
    TRACE_FUNCTION();
    setTitle();
    if (!detailContent)
        return;
    // Clearing comes before the count is looked at, so a field with no choice or just one does not
    // leave another field's choices standing.
    clearDetailPane(detailContent);
    const int count = getItemCount();
    if (count > 1) {
        QList<int> items;
        for (int i = 0; i < count; ++i)
            items.append(i);
        addChoiceGrid(items);
    }
    finishDetailPane(detailContent);
}

void MenuItemList::addChoiceGrid(const QList<int>& items)
{
    TRACE_FUNCTION();
    auto* group = new ButtonGroup(detailContent);
    group->setLayout(new VerticalLayout(0, 0, 0, 0));
    const int current = getItemIndex();
    // The rows count positions in the list, while the buttons carry item indexes: with items 0, 2,
    // 5 the button at position 1 gets index 2, and that is what onItemSelect receives. A current
    // index that is not in the list, such as -1, marks no button.
    addChoiceRows(group, int(items.size()), itemsPerRow, [&](Widget* row, int shown) {
        const int item = items.at(shown);
        MenuButton* button = addIntButton(row, getItemLabel(item), &MenuItemList::onItemSelect, item);
        if (item == current)
            button->setSelected(true);
        return button;
    });
}

MenuButton* MenuItemList::init(bool focused, bool labelled)
{
    TRACE_FUNCTION();
    // The current index goes to getItemLabel without a range test, even when there are no items,
    // so a subclass must accept whatever its own getItemIndex returns.
    const QString text = getButtonLabel(getItemIndex());
    if (labelled)
        fieldButton = (new LabeledButton(title, text, fieldParent))->getButton();
    else
        fieldButton = new MenuButton(fieldParent, text);
    // From here on the event pointer owns this object, so it must have been created with new. A
    // second init would wrap the same raw pointer again.
    fieldButton->addEvent(EventPtr(this));
    const int count = getItemCount();
    // A focused field with exactly one choice passes this test too: it sets the subtitle and
    // empties the pane, but shows no grid, and its button is then disabled below.
    if (focused && count != 0) {
        fieldButton->setSelected(true);
        showDetailMenu();
    }
    if (count <= 1)
        fieldButton->setEnabled(false);
    return fieldButton;
}

void MenuItemList::setItemsPerRow(int count)
{
    TRACE_FUNCTION();
    itemsPerRow = count < 1 ? 1 : count;
}

// The radio list has already moved the selection to the pressed choice.
void MenuItemList::onItemSelect(int index)
{
    TRACE_FUNCTION();
    // The text is made from the pressed index, not from getItemIndex, because the setting still
    // holds the old choice at this point.
    if (fieldButton)
        fieldButton->setText(getButtonLabel(index));
    setItemIndex(index);
}

QString MenuItemList::selectionSubtitle(const QString& title)
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("Menu", "Selection: %1").arg(title);
}

QString MenuItemList::fieldText(bool labelInButton, const QString& label, const QString& itemLabel)
{
    TRACE_FUNCTION();
    if (!labelInButton)
        return itemLabel;
    return label + QLatin1Char('\n') + itemLabel;
}
