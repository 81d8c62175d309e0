#pragma once

#include "menubase/event.h"
#include "menubase/menubutton.h"

#include <QString>

#include <memory>

class Attribute;
class DetailContentWidget;
class Group;
class RadioButtonList;
class Subtitle;
class Widget;

// One page of the menu. A page is not a widget: it builds its widgets into the menu
// frame's content panel each time it is shown, and the panel owns them. The frame's
// history owns the page.
class MenuScreen
{
public:
    MenuScreen();
    virtual ~MenuScreen();
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    virtual QString getAttributeHelpName(Attribute* attribute);
    virtual void show() = 0;
    virtual QString getTitle() = 0;
    virtual QString getHelpName() = 0;
    // The help folder of the page and of its fields.
    virtual QString getHelpPath();
    virtual void createMainSubtitle(Widget* parent);
    virtual bool isPageValid();
    virtual bool onBack();
    virtual bool onSave();
    virtual bool onCancel();
    virtual QString getCancelButtonName();
    virtual QString getSaveButtonName();
    virtual QString getBackButtonName();
    virtual void updateMainButtons();

    // Clears the content panel and builds the main and the detail column.
    void createMainAndDetailContent(bool withSeparator);
    void setMainSubtitle(const QString& text);
    void setDetailSubtitle(const QString& text);
    void newRow();
    Widget* getCurrentRow() const { return currentRow; }
    DetailContentWidget* getDetailContent() const { return detailContent; }
    Group* getMainContent() const { return mainContent; }
    void startLocalToolbarAdd();
    void addLocalToolbarListButton(MenuButton* button);
    std::shared_ptr<RadioButtonList> getLocalToolbarList() const { return localToolbarList; }
    void finishContent();
    Attribute* getFocus() const { return focus; }
    void setFocus(Attribute* attribute) { focus = attribute; }
    // Rebuilds the page later in the same pass of the event queue, never at once.
    void showThis();
    // Forgets the widgets of the last build; the frame calls it whenever it clears
    // the content panel, so no pointer outlives its widget.
    void clearContentPointers();

    static QString getButtonsMenuName();

    // The choice field of an enumerated setting (menubase/enumitemlistmenu.h).
    template <class T>
    class EnumItemListMenu;

protected:
    // A page tab in the frame's local toolbar that runs the page's member when pressed.
    template <class X>
    MenuButton* createLocalToolbarButton(const QString& text, void (X::*member)(), bool selected)
    {
        return addLocalToolbarTab(text, std::make_shared<CommandEvent<X>>(static_cast<X*>(this), member), selected);
    }

    Group* mainContent = nullptr;
    Subtitle* mainSubtitle = nullptr;
    DetailContentWidget* detailContent = nullptr;
    Subtitle* detailSubtitle = nullptr;
    std::shared_ptr<RadioButtonList> localToolbarList;
    Attribute* focus = nullptr;
    Widget* currentRow = nullptr;

    // Deletes the widgets of the window's content panel and forgets them; the frame
    // must be initialised.
    Group* clearContentPanel();

private:
    MenuButton* addLocalToolbarTab(const QString& text, const EventPtr& event, bool selected);
};
