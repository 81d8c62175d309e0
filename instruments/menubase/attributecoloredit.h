#pragma once

#include "menubase/menuscreen.h"

#include <QCoreApplication>

class Widget;

// A colour field bound to a palette-index setting of a page: labelled with the
// setting's label, writing every selection into the setting unclamped. Opening the
// field makes the setting the page's focus under "Selection: <label>", so the field is
// selected again after each rebuild. Edit is the palette's editor, ColorAttribute its
// setting type.
template <class Edit, class ColorAttribute>
class AttributeColorEdit : public Edit
{
public:
    // Neither page nor setting is owned.
    AttributeColorEdit(Widget* fieldParent, Widget* detailContent, MenuScreen* page, ColorAttribute* attribute)
        : Edit(fieldParent, detailContent, attribute->getLabel())
        , page(page)
        , attribute(attribute)
    {
    }

    void setColorIndex(int index) override { attribute->setValue(index); }
    int getColorIndex() override { return attribute->getValue(); }
    int getColorIndexDefault() override { return attribute->getDefaultValue(); }
    void onButton() override
    {
        if (!page)
            return;
        page->setDetailSubtitle(QCoreApplication::translate("Menu", "Selection: %1").arg(this->getLabel()));
        page->setFocus(attribute);
    }

    ColorAttribute* getAttribute() const { return attribute; }

private:
    MenuScreen* page;
    ColorAttribute* attribute;
};
