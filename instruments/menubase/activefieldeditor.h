#pragma once

#include "menubase/event.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Attribute;
class MenuButton;
class MenuScreen;
class Widget;

// What the two active-field editors share. Each is one row of a settings page whose
// button reads which of its entries are on; pressing the button fills the page's
// detail content with one checkbox per entry, four to a row, led by an all-active
// checkbox. Every checkbox writes at once and has the page rebuilt; the rebuilt
// editor whose focus attribute is the page's focus opens its pane again.
//
// The row button keeps the editor through a shared pointer: make the editor with new
// (or std::make_shared) and call init once.
class ActiveFieldEditor : public Event, public std::enable_shared_from_this<ActiveFieldEditor>
{
public:
    // The page is not owned.
    ActiveFieldEditor(Widget* parent, const QString& title, MenuScreen* screen, bool compact);
    ~ActiveFieldEditor() override;

    // Makes the row button: a plain two-line button in a compact row, otherwise a
    // labelled one. Opens the pane at once when the editor's focus attribute is the
    // page's focus; an editor without entries has none and stays closed. Null
    // without a parent.
    MenuButton* init();
    // Fills the detail content with the pane.
    void process() override;
    // Sets the row button's text.
    virtual void updateButtonText() = 0;
    // Stands for the editor in the page's focus; null without entries.
    virtual Attribute* getFocusAttribute() = 0;
    virtual bool isAllActive() = 0;
    // Every entry takes the state of the all-active checkbox.
    virtual void onActiveAll() = 0;

    MenuButton* getButton() const { return button; }
    // Null until the pane is built and when it has none.
    MenuButton* getAllButton() const { return allButton; }

protected:
    virtual int getEntryCount() = 0;
    // The cells of the pane, whole rows of four.
    virtual int getCellCount() = 0;
    virtual bool hasAllButton() { return true; }
    // One cell, at the end of the row: the checkbox of an entry, recorded in
    // entryButtons, or a gap.
    virtual void addCell(Widget* row, int cell) = 0;
    // Makes the button a checkbox in the given state and returns it.
    static MenuButton* makeCheckbox(MenuButton* button, bool on);
    // An invisible cell that keeps its width.
    static void addGap(Widget* row);
    // The row text: allText when all are active, noneText when no label is given,
    // otherwise the labels joined with ", "; on a compact row under the title.
    void showRowText(const QStringList& onLabels, const QString& allText, const QString& noneText);
    // After a handler has written: the page is rebuilt and the pane repainted; with
    // followAll the all-active checkbox shows isAllActive.
    void rebuildPage(bool followAll);

    Widget* parent;
    QString title;
    MenuScreen* screen;
    bool compact;
    // Part of the widget tree; null until init.
    MenuButton* button = nullptr;
    MenuButton* allButton = nullptr;
    // The checkbox of each entry, by entry; null where an entry has none. Refilled
    // with the pane.
    std::vector<MenuButton*> entryButtons;

private:
    // Makes the focus this editor's, selects the row button and clears the detail
    // content under the title; returns the panel the rows go into, null without a
    // detail content.
    Widget* openPane();
    // The cells, four to a row: the first row begins with the all-active checkbox
    // when there is one, every later row with a spacer in its place.
    void addCells(Widget* pane);
    // Lays the detail content out and repaints it.
    void finishPane();
};
