/*
 * Builds a menu page from the caller's list of number fields. Each show() empties the button list
 * and creates the content anew, then addField() makes one editor per field in list order, so after
 * a build buttons[i] belongs to fields[i]. slider() looks in the detail content for the slider
 * that is open there.
 */
#include "numberfieldpage.h"

#include "datamodel/numericattribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menubutton.h"
#include "menubase/numbereditmenu.h"
#include "menubase/numberslider.h"
#include "menubase/numbersliderinfo.h"

#include <memory>

void NumberFieldPage::show()
{
    ++builds;
    buttons.clear();
    createMainAndDetailContent(true);
    setMainSubtitle(QStringLiteral("Numbers"));
    startLocalToolbarAdd();
    for (const Field& field : fields)
        buttons.push_back(addField(field));
    finishContent();
}

QString NumberFieldPage::getTitle()
{
    return QStringLiteral("Numbers");
}

QString NumberFieldPage::getHelpName()
{
    return QStringLiteral("NumberFieldPage");
}

MenuButton* NumberFieldPage::addField(const Field& field)
{
    const bool compact = field.kind == Field::CompactInt || field.kind == Field::CompactFloat;
    // The row has to exist first, as getCurrentRow() below supplies the compact editor's parent.
    if (compact)
        newRow();
    Widget* parent = compact ? getCurrentRow() : static_cast<Widget*>(getMainContent());
    std::shared_ptr<NumberEdit> edit;
    Attribute* attribute = nullptr;
    switch (field.kind) {
    case Field::FullInt:
    case Field::CompactInt: {
        const NumberSliderInfo info = createNumberSliderInfo<int>(field.intAttribute, 1.0f, true, false);
        edit = std::make_shared<NumberEditMenu<int>>(parent, getDetailContent(), info, this, field.intAttribute,
                                                     compact, true, compact && field.flag);
        attribute = field.intAttribute;
        break;
    }
    case Field::FullFloat:
    case Field::CompactFloat: {
        // A compact field's flag acts here and again in the editor's arguments; a full-width one's
        // acts only here.
        const bool numberVisible = field.flag;
        const NumberSliderInfo info = createNumberSliderInfo<float>(field.floatAttribute, field.step, numberVisible,
                                                                    field.floatAttribute->isOffAllowed());
        edit = std::make_shared<NumberEditMenu<float>>(parent, getDetailContent(), info, this, field.floatAttribute,
                                                       compact, !compact || field.flag, false);
        attribute = field.floatAttribute;
        break;
    }
    }
    // Focus is compared by attribute, which outlives the buttons made anew in each build.
    MenuButton* button = edit->init(getFocus() == attribute, !compact);
    button->setMenuFocusDeselectable(true);
    addLocalToolbarListButton(button);
    return button;
}

NumberSlider* NumberFieldPage::slider() const
{
    Widget* detail = getDetailContent();
    // Only direct children are searched; a null detail content skips the loop.
    for (int i = 0; detail && i < detail->getChildCount(); ++i) {
        if (auto* found = dynamic_cast<NumberSlider*>(detail->getChild(i)))
            return found;
    }
    return nullptr;
}
