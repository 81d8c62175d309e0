#pragma once

#include "menubase/event.h"
#include "menubase/menubutton.h"

#include <QString>

class Attribute;
class MenuScreen;
class Widget;

// A field for a setting with a fixed set of choices: a field button that shows the
// current choice and, when pressed, a grid of choice buttons in the page's detail
// content. A choice is written into the setting at once. Subclasses say what the
// choices are and how the setting stores them.
//
// init hands the editor to its field button, which owns it from then on (call init
// once); each choice button owns the event that calls onItemSelect, with the button as
// sender, so clearing the page's content drops every choice still queued together with
// the editor. GUI thread only.
class MenuItemList : public Event
{
    QUILLON_COMMAND_BUTTONS(MenuItemList)

public:
    MenuItemList(Widget* fieldParent, Widget* detailContent, const QString& title);
    // The field of one setting on a page; neither is owned. A write builds the page
    // again when rebuildOnChange is set (rebuildAfterWrite), and the setting's label goes
    // into the field button above the choice when labelInButton is.
    MenuItemList(Widget* fieldParent, Widget* detailContent, const QString& title, MenuScreen* screen,
                 Attribute* setting, bool rebuildOnChange, bool labelInButton);
    ~MenuItemList() override;

    // The field button was pressed.
    void process() override;
    virtual int getItemCount() = 0;
    virtual QString getItemLabel(int index) = 0;
    // The field button's text while that choice is current: the choice, under the
    // setting's label when that goes in.
    virtual QString getButtonLabel(int index);
    virtual int getItemIndex() = 0;
    virtual void setItemIndex(int index) = 0;
    // Runs when the field button was pressed, before the choices are shown; the setting
    // becomes the page's focus.
    virtual void onButton();
    // "Selection: <title>" as the page's detail subtitle.
    virtual void setTitle();
    // Fills the detail content with the grid of choice buttons.
    virtual void showDetailMenu();

    // Creates the field button: labelled, a row label with the button on its right;
    // otherwise a plain button in the field parent. A focused field with choices opens
    // at once. Fewer than two choices disable the button.
    MenuButton* init(bool focused, bool labelled);
    // Values below 1 give 1.
    void setItemsPerRow(int count);
    int getItemsPerRow() const { return itemsPerRow; }
    // Every choice button calls it with its index.
    void onItemSelect(int index);
    MenuButton* getFieldButton() const { return fieldButton; }

protected:
    // "Selection: <title>", translated.
    static QString selectionSubtitle(const QString& title);
    // The choice's text, below the label on a second line when the label goes in.
    static QString fieldText(bool labelInButton, const QString& label, const QString& itemLabel);
    // After a choice is written: the page is built again when the field asks for it.
    void rebuildAfterWrite();

    // Not owned: the widget tree holds them.
    Widget* fieldParent;
    Widget* detailContent;
    QString title;
    MenuButton* fieldButton = nullptr;
    int itemsPerRow = 2;
    // Not owned; null without a page or a setting.
    MenuScreen* screen = nullptr;
    Attribute* setting = nullptr;
    bool rebuildOnChange = false;
    bool labelInButton = false;

    // A button per item index, itemsPerRow a row, into the detail pane.
    void addChoiceGrid(const QList<int>& items);
};
