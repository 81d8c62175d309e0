#pragma once

#include "application/debug.h"
#include "datamodel/enumattribute.h"
#include "menubase/menuitemlist.h"
#include "menubase/menuscreen.h"
#include "utility/enumitem.h"

#include <vector>

// The choice field of an enumerated setting: the offered values in the caller's
// order, two per row, each shown by its label in the setting's item table. A setting
// whose value is not offered shows the first offered value and keeps its own value
// until a choice is pressed.
template <class T>
class MenuScreen::EnumItemListMenu : public MenuItemList
{
public:
    EnumItemListMenu(Widget* fieldParent, Widget* detailContent, const QString& title, const std::vector<T>& values,
                     MenuScreen* screen, EnumAttribute<T>* attribute, bool labelInButton, bool rebuildOnChange)
        : MenuItemList(fieldParent, detailContent, title, screen, attribute, rebuildOnChange, labelInButton)
        , values(values)
        , attribute(attribute)
    {
        TRACE_FUNCTION();
    }
    ~EnumItemListMenu() override
    {
        TRACE_FUNCTION();
    }

    int getItemCount() override
    {
        TRACE_FUNCTION();
        return int(values.size());
    }

    // Empty outside the offered values and for an empty item table.
    QString getItemLabel(int index) override
    {
        TRACE_FUNCTION();
        if (index < 0 || index >= int(values.size()))
            return QString();
        return EnumItem<T>::getLabelByValue(attribute->getEnumItemList(), values[size_t(index)]);
    }

    // The title, not the setting's label, goes above the choice.
    QString getButtonLabel(int index) override
    {
        TRACE_FUNCTION();
        return fieldText(labelInButton, title, getItemLabel(index));
    }

    int getItemIndex() override
    {
        TRACE_FUNCTION();
        return EnumItem<T>::indexOf(values, attribute->getValue());
    }

    // Only choice buttons call it, so the index is always an offered one.
    void setItemIndex(int index) override
    {
        TRACE_FUNCTION();
        if (index < 0 || index >= int(values.size()))
            return;
        attribute->setValue(values[size_t(index)]);
        rebuildAfterWrite();
    }

private:
    std::vector<T> values;
    // Not owned.
    EnumAttribute<T>* attribute;
};
