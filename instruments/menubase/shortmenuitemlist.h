#pragma once

#include "menubase/event.h"
#include "menubase/menubutton.h"

#include <QString>

class Widget;

// A choice laid out inline: all choices side by side in one row, to the right of a
// label when there is a title. Pressing a choice writes it, then runs onButton.
//
// From init on the row's choice buttons own the editor; a row without choices has
// nothing to keep it, so init frees it then. Do not use the editor after init.
class ShortMenuItemList : public Event
{
    QUILLON_COMMAND_BUTTONS(ShortMenuItemList)

public:
    explicit ShortMenuItemList(Widget* parent);
    ShortMenuItemList(Widget* parent, const QString& title);
    ~ShortMenuItemList() override;

    // A choice was pressed and written.
    void process() override;
    virtual int getItemCount() = 0;
    virtual QString getItemLabel(int index) = 0;
    virtual int getItemIndex() = 0;
    virtual void setItemIndex(int index) = 0;
    virtual void onButton();

    void init();
    void onItemSelect(int index);

protected:
    // Not owned.
    Widget* parent;
    QString title;

private:
    Widget* createContainer();
};
