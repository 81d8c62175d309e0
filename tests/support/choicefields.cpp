/*
 * Builds choice fields through one shared path: each public builder wraps its editor's constructor
 * in a lambda, and add() picks the parent, runs the lambda, initialises the editor and registers
 * the button with the page. What differs between the kinds stays in the lambda, so a change to
 * focus or registration belongs in add().
 */
#include "choicefields.h"

#include "config/channelmode/channelcombination.h"
#include "datamodel/attribute.h"
#include "datamodel/boolattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/boolonoffmenu.h"
#include "menubase/group.h"
#include "menubase/intlistmenu.h"
#include "menubase/stringlistmenu.h"

MenuButton* ChoiceFields::add(MenuScreen* page, Attribute* attribute, bool compact, const EditorMaker& make)
{
    // A compact field needs a current row, a full-width one the main content. The cast gives both
    // branches one type.
    Widget* parent = compact ? page->getCurrentRow() : static_cast<Widget*>(page->getMainContent());
    MenuItemList* editor = make(parent, attribute->getLabel());
    // init yields the button, so it has to run before the button can be configured and registered.
    MenuButton* button = editor->init(page->getFocus() == attribute, !compact);
    button->setMenuFocusDeselectable(true);
    page->addLocalToolbarListButton(button);
    return button;
}

MenuButton* ChoiceFields::addBool(MenuScreen* page, BoolAttribute* attribute, const QString& onText,
                                  const QString& offText, bool compact)
{
    // Captures by value; add() runs the lambda before it returns.
    return add(page, attribute, compact, [=](Widget* parent, const QString& label) {
        return new BoolOnOffMenu(parent, page->getDetailContent(), label, onText, offText, page, attribute, true, 2,
                                 compact);
    });
}

MenuButton* ChoiceFields::addStrings(MenuScreen* page, StringAttribute* attribute, const QStringList& items,
                                     bool rebuildOnChange, int itemsPerRow, bool compact, bool scaleNames)
{
    return add(page, attribute, compact, [=](Widget* parent, const QString& label) {
        // itemsPerRow counts only for full-width fields: a caller asking for 3 with compact set
        // still gets 2.
        return new StringListMenu(parent, page->getDetailContent(), label, items, page, attribute, rebuildOnChange,
                                  compact ? 2 : itemsPerRow, compact, scaleNames);
    });
}

MenuButton* ChoiceFields::addChannels(MenuScreen* page, AudioGroup* group, NumericAttribute<int>* attribute,
                                      const std::vector<ChannelCombination>& combinations)
{
    // Channel fields are always compact, so the page must have started a row.
    return add(page, attribute, true, [=](Widget* parent, const QString& label) {
        return new IntListMenu(group, parent, page->getDetailContent(), label, combinations, page, attribute, false,
                               2, true);
    });
}
