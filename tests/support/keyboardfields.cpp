/*
 * Creates the editor for a setting and lets its init build the button. Text and integer fields
 * then pass that button through a shared helper that enters it in the page's radio list, while the
 * short fields and the compact toggle stop after init.
 */
#include "keyboardfields.h"

#include "datamodel/boolattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/booleditmenu.h"
#include "menubase/compactonoffedit.h"
#include "menubase/group.h"
#include "menubase/intmenuitem.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "menubase/stringattributeedit.h"
#include "menubase/textmenuitem.h"

namespace {

// A compact field needs a current row on the page; a full-width one goes into the main content.
// The cast gives both branches of the conditional the same type.
Widget* fieldParent(MenuScreen* page, bool compact)
{
    return compact ? page->getCurrentRow() : static_cast<Widget*>(page->getMainContent());
}

MenuButton* addToPage(MenuScreen* page, MenuButton* button)
{
    button->setMenuFocusDeselectable(true);
    page->addLocalToolbarListButton(button);
    return button;
}

} // namespace

MenuButton* KeyboardFields::addText(MenuScreen* page, StringAttribute* attribute, Keyboard::Type type, bool compact)
{
    return addToPage(page, (new TextMenuItem(page, fieldParent(page, compact), attribute, type, compact))->init());
}

MenuButton* KeyboardFields::addInt(MenuScreen* page, NumericAttribute<int>* attribute, bool zeroPadded, bool compact)
{
    // The keyboard is fixed to digits here, whereas addText leaves its type to the caller.
    auto* editor =
        new IntMenuItem(page, fieldParent(page, compact), attribute, Keyboard::TypeDigits, compact, zeroPadded);
    return addToPage(page, editor->init());
}

void KeyboardFields::addShortBool(MenuScreen* page, BoolAttribute* attribute, Widget* parent)
{
    (new BoolEditMenu(parent, page, attribute))->init();
}

void KeyboardFields::addShortStrings(MenuScreen* page, StringAttribute* attribute, const QStringList& values)
{
    (new StringAttributeEdit(page->getMainContent(), attribute->getLabel(), page, attribute, values))->init();
}

MenuButton* KeyboardFields::addCompactToggle(MenuScreen* page, BoolAttribute* attribute)
{
    // Bypasses addToPage, so the button is neither made focus-deselectable nor listed with the
    // radio buttons.
    return (new CompactOnOffEdit(page, page->getCurrentRow(), attribute))->init();
}
