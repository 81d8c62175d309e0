#pragma once

#include "menubase/menuitemlist.h"

class BoolAttribute;
class MenuScreen;

// A switch shown as two named choices: the on text first (true), then the off text.
class BoolOnOffMenu : public MenuItemList
{
public:
    BoolOnOffMenu(Widget* fieldParent, Widget* detailContent, const QString& title, const QString& onText,
                  const QString& offText, MenuScreen* screen, BoolAttribute* attribute, bool rebuildOnChange,
                  int itemsPerRow, bool labelInButton);
    ~BoolOnOffMenu() override;

    int getItemCount() override;
    // The off text for every index but 0.
    QString getItemLabel(int index) override;
    int getItemIndex() override;
    void setItemIndex(int index) override;

private:
    QString onText;
    QString offText;
    // Not owned.
    BoolAttribute* attribute;
};
