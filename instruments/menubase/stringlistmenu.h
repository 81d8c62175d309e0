#pragma once

#include "menubase/menuitemlist.h"

#include <QStringList>

class MenuScreen;
class StringAttribute;

// A text setting chosen from a list of texts; each choice is the text written. Scale
// names can be shown by their long names while the short names are written.
class StringListMenu : public MenuItemList
{
public:
    StringListMenu(Widget* fieldParent, Widget* detailContent, const QString& title, const QStringList& items,
                   MenuScreen* screen, StringAttribute* attribute, bool rebuildOnChange, int itemsPerRow,
                   bool labelInButton, bool showScaleNames);
    ~StringListMenu() override;

    int getItemCount() override;
    // Empty outside the list.
    QString getItemLabel(int index) override;
    // A text that matches no item counts as the first.
    int getItemIndex() override;
    // An index outside the list writes an empty text.
    void setItemIndex(int index) override;

private:
    QStringList items;
    // Not owned.
    StringAttribute* attribute;
    bool showScaleNames;
};
