/*
 * Adds colour editors to a test page and finds the slider they open. addRow picks the editor by
 * which member of the field is set, then configures and registers its button the same way for all
 * three kinds; slider() searches the detail content afresh on each call.
 */
#include "colorfieldpage.h"

#include "menubase/attributeidentifiercoloredit.h"
#include "menubase/attributeinstrumentcoloredit.h"
#include "menubase/colorselectionslider.h"
#include "menubase/colorsmenu.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/menubutton.h"

#include <algorithm>
#include <memory>

namespace {

// Depth-first search that returns the first slider in child order, or null when there is none; a
// null widget is accepted.
ColorSelectionSlider* findSlider(Widget* widget)
{
    if (auto* found = dynamic_cast<ColorSelectionSlider*>(widget))
        return found;
    for (int i = 0; widget && i < widget->getChildCount(); ++i) {
        if (ColorSelectionSlider* found = findSlider(widget->getChild(i)))
            return found;
    }
    return nullptr;
}

} // namespace

ColorFieldPage::ColorFieldPage()
    : FieldRowsPage(QStringLiteral("Colours"))
{
}

MenuButton* ColorFieldPage::addRow(const ColorField& field)
{
    MenuButton* button = nullptr;
    // The order decides: an instrument colour wins over an identifier colour, and the list of
    // colours is used only when both are null.
    if (field.instrumentColor) {
        // The local pointer ends with this branch, so the editor lives on only if something else
        // has taken a share by then.
        auto edit = std::make_shared<AttributeInstrumentColorEdit>(getMainContent(), getDetailContent(), this,
                                                                   field.instrumentColor);
        button = edit->init(getFocus() == field.instrumentColor);
    } else if (field.identifierColor) {
        auto edit = std::make_shared<AttributeIdentifierColorEdit>(getMainContent(), getDetailContent(), this,
                                                                   field.identifierColor);
        button = edit->init(getFocus() == field.identifierColor);
    } else {
        newRow();
        // The row edits several attributes, so it is focused when any of them is the page's focus;
        // an empty list never is.
        const bool focused = std::find(field.colors.begin(), field.colors.end(), getFocus()) != field.colors.end();
        auto menu = std::make_shared<ColorsMenu>(field.title, field.label, getCurrentRow(), getDetailContent(),
                                                 field.colors, this);
        button = menu->init(focused);
    }
    button->setMenuFocusDeselectable(true);
    addLocalToolbarListButton(button);
    return button;
}

ColorSelectionSlider* ColorFieldPage::slider() const
{
    return findSlider(getDetailContent());
}
