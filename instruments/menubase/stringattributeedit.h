#pragma once

#include "menubase/shortmenuitemlist.h"

#include <QString>
#include <QStringList>

class MenuScreen;
class StringAttribute;

// The short choice field of a text setting: its values side by side right of the
// label. Choosing one writes it and rebuilds the page with the setting as its focus.
class StringAttributeEdit : public ShortMenuItemList
{
public:
    StringAttributeEdit(Widget* parent, const QString& label, MenuScreen* page, StringAttribute* attribute,
                        const QStringList& values);
    ~StringAttributeEdit() override;

    int getItemCount() override;
    // Empty outside the values.
    QString getItemLabel(int index) override;
    // The first value equal to the setting's text; 0 when none is.
    int getItemIndex() override;
    // Writes nothing for an index outside the values.
    void setItemIndex(int index) override;
    void onButton() override;

private:
    // Not owned.
    MenuScreen* page;
    StringAttribute* attribute;
    QStringList values;
};
