#include "keyboardfields.h"

#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/intmenuitem.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "menubase/textmenuitem.h"

namespace {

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
    auto* editor =
        new IntMenuItem(page, fieldParent(page, compact), attribute, Keyboard::TypeDigits, compact, zeroPadded);
    return addToPage(page, editor->init());
}
