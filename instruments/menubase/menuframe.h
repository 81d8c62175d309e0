#pragma once

#include "menubase/menubutton.h"
#include "view/widget.h"

#include <QColor>
#include <QPen>

#include <vector>

// Scales the menu's button height and font and title sizes; 1.
extern int g_menuSizeMultiplicator;

class MenuScreen;
class MenuToolbar;
class MenuWindow;

// The menu screen: the window showing one page, the history of the pages that led to
// it, the four main buttons Save, Back, Cancel and Help beside a local toolbar for page
// tabs, and the menu theme: every colour, pen and size that the menu controls paint
// with. The theme is computed once, from the drawing area's height and the orientation
// at construction, and never changes; controls read it through the getters at each use
// instead of keeping copies.
//
// The frame owns the pages of its history. A page taken off the history (Back,
// deleteLastMenu, removeMenuScreens, closing) is freed once its widgets are gone and
// no queued show or re-show event names it, never while one of its own events runs.
// GUI thread only.
class MenuFrame : public Widget
{
    QUILLON_COMMAND_BUTTONS(MenuFrame)

public:
    MenuFrame();
    // Frees every page, in the history or waiting to be freed.
    ~MenuFrame() override;

    // The menu stands upright: the screen is turned by a quarter, or the configurator
    // shows it upright.
    static bool isPortrait();

    // Builds the window, the toolbars and the main buttons.
    void init();
    void paint(QPainter* painter) override;

    // Page stack. A page handed over belongs to the frame.
    void showMenuScreen(MenuScreen* page);
    void addToHistory(MenuScreen* page);
    void showMenuScreenAndAddToHistory(MenuScreen* page);
    void showMenuScreenImpl(MenuScreen* page);
    // Posts a re-show of the page: a ShowThisMenuEvent.
    void postShowThis(MenuScreen* page);
    MenuScreen* getActiveMenuScreen() const;
    int getHistoryCount() const { return int(history.size()); }
    MenuScreen* getHistoryPage(int index) const;
    // Takes the last page off the history; nothing is shown.
    void deleteLastMenu();
    // Drops every page but the first.
    void removeMenuScreens();
    // Before the loaded preset's groups go: takes the first page bound to them off the
    // history with every page above it, and drops the widgets that edit them. The page
    // below is built again; with none left, the menu closes.
    void closePresetPages();
    bool isAllPageValid() const;
    void updateMainButtons();
    // Opens a page from outside the menu, behind the lock page while a PIN is set; a
    // locked menu without a lock page stays shut and the page goes.
    void showMenuWithMenuLock(MenuScreen* page, bool useMenuLock);
    // The same with the lock page already made (MenuOpening); null: no lock.
    void showMenuWithLockPage(MenuScreen* page, MenuScreen* lockPage);

    // The main buttons' command events and their deferred handling.
    void onSaveButton();
    void onBackButton();
    void onCancelButton();
    void onSaveButtonImpl();
    void onBackButtonImpl();
    void onCancelButtonImpl();
    void onHelpButton();
    MenuButton* getSaveButton() const { return saveButton; }
    MenuButton* getBackButton() const { return backButton; }
    MenuButton* getCancelButton() const { return cancelButton; }
    MenuButton* getHelpButton() const { return helpButton; }

    void closeMenu();
    void closeMenuImpl();
    void closeMenuWithRebootQuestion();
    // Turns a requested touch calibration into a running one.
    void startRequestedCalibration();

    MenuWindow* getMenuWindow() const { return menuWindow; }
    MenuToolbar* getLocalToolbar() const { return localToolbar; }
    MenuToolbar* getMainToolbar() const { return mainToolbar; }
    MenuButton* createLocalToolbarButton();
    void deselectAllLocalToolbarButtons();

    QPen getWindowFramePen() const { return windowFramePen; }
    QColor getWindowBackgroundColor() const { return windowBackgroundColor; }
    QColor getLabelBackgroundColor() const { return labelBackgroundColor; }
    QColor getTitleBackgroundColor() const { return titleBackgroundColor; }
    QPen getTitleBackgroundPen() const { return titleBackgroundPen; }
    QColor getTextColor() const { return textColor; }
    QPen getTextPen() const { return textPen; }
    QPen getSelectedTextPen() const { return selectedTextPen; }
    QColor getButtonFrameColor() const { return buttonFrameColor; }
    QPen getButtonFramePen() const { return buttonFramePen; }
    QColor getButtonDarkColor() const { return buttonDarkColor; }
    QColor getButtonBrightColor() const { return buttonBrightColor; }
    QColor getButtonSelectedDarkColor() const { return buttonSelectedDarkColor; }
    QColor getButtonSelectedBrightColor() const { return buttonSelectedBrightColor; }
    QColor getSliderBackgroundColor() const { return sliderBackgroundColor; }
    QColor getValueSliderTextColor() const { return valueSliderTextColor; }
    QPen getValueSliderTextPen() const { return valueSliderTextPen; }
    QColor getImageIconFrameColor() const { return imageIconFrameColor; }

    // Pixels.
    int getButtonHeight() const { return buttonHeight * g_menuSizeMultiplicator; }
    int getInstrumentFontSize() const { return instrumentFontSize * g_menuSizeMultiplicator; }
    int getMenuFontSize() const { return menuFontSize * g_menuSizeMultiplicator; }
    int getRoundRadius() const { return roundRadius; }
    int getTitleHeight() const { return titleHeight * g_menuSizeMultiplicator; }
    // Percent of a row's width that its left label takes.
    int getLeftLabelPercentWidth() const { return leftLabelPercentWidth; }

private:
    // Takes the page out of the history's care; it is freed by freeRetiredPages.
    void retirePage(MenuScreen* page);
    // Frees every retired page that nothing refers to any more.
    void freeRetiredPages();
    void freePage(MenuScreen* page);
    // Deletes the widgets of the content panel and the local toolbar.
    void clearPageWidgets();

    MenuButton* saveButton = nullptr;
    MenuButton* backButton = nullptr;
    MenuButton* cancelButton = nullptr;
    MenuButton* helpButton = nullptr;
    MenuWindow* menuWindow = nullptr;
    MenuToolbar* mainToolbar = nullptr;
    MenuToolbar* localToolbar = nullptr;
    // Owned; front is the first page opened, back the one shown.
    std::vector<MenuScreen*> history;
    // Owned; off the history, waiting until nothing refers to them.
    std::vector<MenuScreen*> retired;
    // The page whose widgets the content panel holds; not owned.
    MenuScreen* builtPage = nullptr;
    // Not owned: children of the local toolbar, handed out since the last page switch.
    std::vector<MenuButton*> localToolbarButtons;

    QPen windowFramePen;
    QColor windowBackgroundColor;
    QColor labelBackgroundColor;
    QColor titleBackgroundColor;
    QPen titleBackgroundPen;
    QColor textColor;
    QPen textPen;
    QPen selectedTextPen;
    QColor buttonFrameColor;
    QPen buttonFramePen;
    QColor buttonDarkColor;
    QColor buttonBrightColor;
    QColor buttonSelectedDarkColor;
    QColor buttonSelectedBrightColor;
    QColor sliderBackgroundColor;
    QColor valueSliderTextColor;
    QPen valueSliderTextPen;
    QColor imageIconFrameColor;

    int buttonHeight = 0;
    int roundRadius = 0;
    int menuFontSize = 0;
    int instrumentFontSize = 0;
    int titleHeight = 0;
    int leftLabelPercentWidth = 0;
};

// The one menu frame; null until the application creates it.
extern MenuFrame* g_menuFrame;
