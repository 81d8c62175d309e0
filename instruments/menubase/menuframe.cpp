/*
 * Holds the menu's theme, its window and toolbars, and the stack of open pages. Showing a page
 * only queues an event; showMenuScreenImpl() later clears the old page's widgets and builds the
 * new ones. The last page in the history is the active one, while builtPage is the one whose
 * widgets exist, and the two can differ until the queued event runs. Pages taken off the history
 * are retired first and deleted once they are neither built nor queued, because a button event of
 * the page may still be running. init() must run before a page can be built.
 */
#include "menuframe.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "menubase/backmenuevent.h"
#include "menubase/cancelmenuevent.h"
#include "menubase/closemenuevent.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/menuopening.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"
#include "menubase/menutoolbar.h"
#include "menubase/menuwindow.h"
#include "menubase/questionmenu.h"
#include "menubase/rebootquestionevent.h"
#include "menubase/savemenuevent.h"
#include "menubase/showmenuscreenevent.h"
#include "menubase/showthismenuevent.h"
#include "menubase/verticallayout.h"
#include "view/touchcalibration.h"

#include <QBrush>
#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

// Widgets take their colours and sizes through this pointer; labels, bars and buttons paint
// nothing while it is null.
MenuFrame* g_menuFrame = nullptr;
// MenuButton multiplies the theme's menu font size by this for its captions, so 1 leaves the size
// as it is.
int g_menuSizeMultiplicator = 1;

namespace {

// A size of the theme in per-mille of the drawing area's height.
struct ThemeSize
{
    int portraitPerMille;
    int landscapePerMille;
};

const ThemeSize ButtonHeightSize = {32, 64};
const ThemeSize InstrumentFontSize = {16, 26};
const ThemeSize MenuFontSize = {14, 26};
const ThemeSize RoundRadiusSize = {25, 25};
const ThemeSize TitleHeightSize = {37, 37};
constexpr int LeftLabelPercent = 40;

constexpr int FrameBorder = 6;

// Without g_instruments the event is dropped, so showing or closing a page then does nothing.
void postEvent(const EventPtr& event)
{
    if (g_instruments)
        g_instruments->addEvent(event);
}

// Rounds down: a height of 1080 in landscape gives buttons of 1080 * 64 / 1000 = 69 pixels, and
// 1920 in portrait gives 1920 * 32 / 1000 = 61.
int themeSize(const ThemeSize& size, int graphicsHeight, bool portrait)
{
    return graphicsHeight * (portrait ? size.portraitPerMille : size.landscapePerMille) / 1000;
}

// A pen made from a brush: solid, 1 pixel, square caps, bevel joins.
QPen brushPen(int r, int g, int b)
{
    return QPen(QBrush(QColor(r, g, b)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// A plain pen of a colour, one pixel wide whatever the painter's transformation.
// Qt makes pens cosmetic only when asked.
QPen plainPen(int r, int g, int b)
{
    QPen pen(QColor(r, g, b));
    pen.setCosmetic(true);
    return pen;
}

} // namespace

// Any virtual rotation other than 0 counts as portrait. The answer picks the column of the theme
// sizes and whether the toolbars are stacked or side by side.
bool MenuFrame::isPortrait()
{
    return isVerticalScreen(g_screen_rotate) || g_virtual_screen_rotate != 0;
}

MenuFrame::MenuFrame()
    : Widget(0, 0, g_graphics_width, g_graphics_height, nullptr)
    , windowFramePen(brushPen(113, 113, 113))
    , windowBackgroundColor(222, 222, 222)
    , labelBackgroundColor(192, 192, 192)
    , titleBackgroundColor(174, 174, 174)
    , titleBackgroundPen(brushPen(174, 174, 174))
    , textColor(0, 0, 0)
    , textPen(brushPen(0, 0, 0))
    , selectedTextPen(brushPen(212, 151, 5))
    , buttonFrameColor(166, 166, 166)
    , buttonFramePen(plainPen(166, 166, 166))
    , buttonDarkColor(218, 218, 218)
    , buttonBrightColor(243, 243, 243)
    , buttonSelectedDarkColor(28, 27, 26)
    , buttonSelectedBrightColor(48, 41, 23)
    , sliderBackgroundColor(46, 46, 46)
    , valueSliderTextColor(255, 255, 255)
    , valueSliderTextPen(plainPen(255, 255, 255))
    , imageIconFrameColor(113, 113, 113)
{
    // The sizes are computed here from the graphics height and rotation, so both must be set
    // before the frame is created.
    TRACE_FUNCTION();
    const bool portrait = MenuFrame::isPortrait();
    const int h = g_graphics_height;
    buttonHeight = themeSize(ButtonHeightSize, h, portrait);
    instrumentFontSize = themeSize(InstrumentFontSize, h, portrait);
    menuFontSize = themeSize(MenuFontSize, h, portrait);
    roundRadius = themeSize(RoundRadiusSize, h, portrait);
    titleHeight = themeSize(TitleHeightSize, h, portrait);
    leftLabelPercentWidth = LeftLabelPercent;
}

// The widgets go first: a page's widgets may refer to their page.
MenuFrame::~MenuFrame()
{
    TRACE_FUNCTION();
    removeAllChildren();
    builtPage = nullptr;
    // retirePage() skips pages that are already retired, so a page found in both lists is deleted
    // once.
    for (MenuScreen* page : history)
        retirePage(page);
    history.clear();
    for (MenuScreen* page : retired)
        freePage(page);
    retired.clear();
}

void MenuFrame::init()
{
    // g_menuFrame must already point to this frame: MenuButton reads its height and text pen from
    // it on construction and would otherwise get height 0. A second call returns early because the
    // window exists.
    TRACE_FUNCTION();
    if (menuWindow)
        return;
    menuWindow = new MenuWindow(this);
    auto* buttonBar = new Group(this);
    LayoutManager* barLayout = nullptr;
    if (MenuFrame::isPortrait())
        barLayout = new VerticalLayout(FrameBorder, FrameBorder, FrameBorder, FrameBorder);
    else
        barLayout = new HorizontalLayout(FrameBorder, FrameBorder, FrameBorder, FrameBorder);
    barLayout->setLeftBorder(0);
    barLayout->setRightBorder(0);
    buttonBar->setLayout(barLayout);
    localToolbar = new MenuToolbar(buttonBar);
    mainToolbar = new MenuToolbar(buttonBar);
    saveButton = addButton(mainToolbar, QCoreApplication::translate("Menu", "Save"), &MenuFrame::onSaveButton);
    backButton = addButton(mainToolbar, QCoreApplication::translate("Menu", "Back"), &MenuFrame::onBackButton);
    cancelButton = addButton(mainToolbar, QCoreApplication::translate("Menu", "Cancel"), &MenuFrame::onCancelButton);
    helpButton = addButton(mainToolbar, QCoreApplication::translate("Menu", "Help"), &MenuFrame::onHelpButton);
    setLayout(new VerticalLayout(FrameBorder, FrameBorder, FrameBorder, FrameBorder));
    doLayout();
    repaint();
}

void MenuFrame::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    painter->fillRect(0, 0, g_graphics_width, g_graphics_height, QColor(235, 235, 235));
    // The hint stays set on the painter after this returns, so whatever is painted with it next
    // has smooth edges too.
    painter->setRenderHint(QPainter::Antialiasing, true);
}

void MenuFrame::showMenuScreen(MenuScreen* page)
{
    TRACE_FUNCTION();
    postEvent(std::make_shared<ShowMenuScreenEvent>(page));
}

void MenuFrame::addToHistory(MenuScreen* page)
{
    // The page becomes the active one at once, and from here on the frame deletes it.
    TRACE_FUNCTION();
    if (page)
        history.push_back(page);
}

void MenuFrame::showMenuScreenAndAddToHistory(MenuScreen* page)
{
    TRACE_FUNCTION();
    if (!page)
        return;
    // The page's widgets appear only when the queued event runs, yet getActiveMenuScreen() returns
    // the page as soon as this method ends.
    showMenuScreen(page);
    addToHistory(page);
}

void MenuFrame::postShowThis(MenuScreen* page)
{
    TRACE_FUNCTION();
    postEvent(std::make_shared<ShowThisMenuEvent>(page));
}

void MenuFrame::showMenuScreenImpl(MenuScreen* page)
{
    TRACE_FUNCTION();
    if (!page || !menuWindow)
        return;
    localToolbarButtons.clear();
    saveButton->setText(page->getSaveButtonName());
    cancelButton->setText(page->getCancelButtonName());
    backButton->setText(page->getBackButtonName());
    // Must come before builtPage changes, since it tells the old page to drop its content
    // pointers.
    clearPageWidgets();
    builtPage = page;
    // With builtPage already moved on, the page just left, for example through Back, can be
    // deleted here, while the new page is spared even if it has been retired.
    freeRetiredPages();
    menuWindow->setTitle(page->getTitle());
    // The main menu gets an empty title and no show() call, so its content panel stays cleared.
    if (MenuPages::isMainMenu(page))
        menuWindow->setTitle(QString());
    else
        page->show();
    // Keeps the local toolbar from being empty when the layout runs. The hidden button is not
    // entered in localToolbarButtons and goes with the next clearPageWidgets().
    if (localToolbar->getChildCount() == 0) {
        auto* placeholder = new MenuButton(localToolbar, QString());
        placeholder->setVisible(false);
    }
    doLayout();
    repaint();
    // Asks the active page, the last one in the history, which need not be the page just built.
    updateMainButtons();
}

MenuScreen* MenuFrame::getActiveMenuScreen() const
{
    return history.empty() ? nullptr : history.back();
}

MenuScreen* MenuFrame::getHistoryPage(int index) const
{
    // Index 0 is the oldest page; an index outside the history gives null.
    TRACE_FUNCTION();
    if (index < 0 || index >= getHistoryCount())
        return nullptr;
    return history[size_t(index)];
}

void MenuFrame::deleteLastMenu()
{
    // Only retires the page, as its widgets may still be on screen. The caller has to show the
    // page below.
    TRACE_FUNCTION();
    if (history.empty())
        return;
    MenuScreen* page = history.back();
    history.pop_back();
    retirePage(page);
}

// A page whose event is running is the built page, so it is kept until the next
// page is built.
void MenuFrame::removeMenuScreens()
{
    TRACE_FUNCTION();
    while (history.size() > 1) {
        MenuScreen* page = history.back();
        // A show still in the queue would make freeRetiredPages() keep the page.
        if (g_instruments)
            g_instruments->removeShowMenuScreenEvents(page);
        history.pop_back();
        retirePage(page);
    }
    freeRetiredPages();
}

// A page whose event is running stays retired until the next page is built, as with
// removeMenuScreens; only its widgets go at once.
void MenuFrame::closePresetPages()
{
    TRACE_FUNCTION();
    // The first page bound to the preset goes with everything opened above it, bound or not: with
    // pages A, B (bound) and C, only A is kept.
    const auto bound =
        std::find_if(history.begin(), history.end(), [](MenuScreen* page) { return page->isBoundToPreset(); });
    const size_t kept = size_t(bound - history.begin());
    // The built page can already be off the history, so it is tested on its own as well.
    const bool builtGoes = builtPage && (builtPage->isBoundToPreset() ||
                                         std::find(bound, history.end(), builtPage) != history.end());
    if (kept == history.size() && !builtGoes)
        return;
    while (history.size() > kept) {
        MenuScreen* page = history.back();
        history.pop_back();
        if (g_instruments)
            g_instruments->removeShowMenuScreenEvents(page);
        retirePage(page);
    }
    // Runs while builtPage is still set, which protects the built page from deletion. Clearing the
    // widgets first would reset builtPage and let a page be freed during its own event.
    freeRetiredPages();
    if (builtGoes && menuWindow)
        clearPageWidgets();
    if (!g_instruments || !g_instruments->isMenuVisible())
        return;
    if (MenuScreen* page = getActiveMenuScreen())
        showMenuScreen(page);
    else
        closeMenu();
}

bool MenuFrame::isAllPageValid() const
{
    // An empty history counts as valid.
    TRACE_FUNCTION();
    return std::all_of(history.begin(), history.end(), [](MenuScreen* page) { return page->isPageValid(); });
}

void MenuFrame::updateMainButtons()
{
    TRACE_FUNCTION();
    if (MenuScreen* page = getActiveMenuScreen())
        page->updateMainButtons();
}

void MenuFrame::showMenuWithMenuLock(MenuScreen* page, bool useMenuLock)
{
    TRACE_FUNCTION();
    // Without a lock page a locked menu stays shut.
    MenuOpening(page, useMenuLock).show();
}

void MenuFrame::showMenuWithLockPage(MenuScreen* page, MenuScreen* lockPage)
{
    // Takes over both pages; without a page to show, the lock page is deleted here.
    TRACE_FUNCTION();
    if (!page) {
        delete lockPage;
        return;
    }
    for (MenuButton* button : {saveButton, backButton, cancelButton, helpButton}) {
        if (!button)
            continue;
        button->setVisible(true);
        // Ends a press left over from earlier: MenuButton also clears a press when the release
        // lands outside it.
        button->mouseReleased(0, 0);
    }
    showMenuScreenAndAddToHistory(page);
    // Queued second and placed on top of the history, so the lock page ends up covering the page,
    // and going back from it uncovers that page.
    if (lockPage)
        showMenuScreenAndAddToHistory(lockPage);
}

void MenuFrame::onSaveButton()
{
    // The page decides first: when its onSave() returns false, nothing is posted and the menu
    // stays as it is. Back and Cancel work the same way.
    TRACE_FUNCTION();
    MenuScreen* page = getActiveMenuScreen();
    if (page && page->onSave())
        postEvent(std::make_shared<SaveMenuEvent>());
}

void MenuFrame::onBackButton()
{
    TRACE_FUNCTION();
    MenuScreen* page = getActiveMenuScreen();
    if (page && page->onBack())
        postEvent(std::make_shared<BackMenuEvent>());
}

void MenuFrame::onCancelButton()
{
    TRACE_FUNCTION();
    MenuScreen* page = getActiveMenuScreen();
    if (page && page->onCancel())
        postEvent(std::make_shared<CancelMenuEvent>());
}

void MenuFrame::onSaveButtonImpl()
{
    TRACE_FUNCTION();
    closeMenuWithRebootQuestion();
}

void MenuFrame::onBackButtonImpl()
{
    TRACE_FUNCTION();
    // Back on the only page acts as Save, including the page's onSave() check. With two or more
    // pages the top one is retired and the one below is shown.
    if (history.size() < 2) {
        onSaveButton();
        return;
    }
    deleteLastMenu();
    if (MenuScreen* page = getActiveMenuScreen())
        showMenuScreen(page);
}

void MenuFrame::onCancelButtonImpl()
{
    TRACE_FUNCTION();
    // Both configurations are handled before the close is queued, so the instrument view is
    // rebuilt after them.
    g_configManager.onCancel();
    if (g_globalConfig)
        g_globalConfig->load();
    closeMenu();
}

void MenuFrame::onHelpButton()
{
    TRACE_FUNCTION();
    MenuScreen* page = getActiveMenuScreen();
    if (!page)
        return;
    const QString helpName = page->getHelpName();
    const QString path = page->getHelpPath();
    QString name;
    // The focused attribute's help is preferred; the page's own help name fills in when there is
    // no focus or no name.
    if (page->getFocus())
        name = page->getAttributeHelpName(page->getFocus());
    if (name.isEmpty())
        name = helpName;
    QString file = path + QLatin1Char('/') + name + QStringLiteral(".html");
    const bool helpDebug = g_globalConfig && g_globalConfig->isHelpDebug();
    // A missing or empty attribute file falls back to the page's file. In help debug mode the
    // attribute's file name is kept, so the help page is created for the file that was looked for.
    if (!MenuPages::existsAndIsNotEmpty(MenuPages::getHelpPath(file)) && !helpDebug)
        file = path + QLatin1Char('/') + helpName + QStringLiteral(".html");
    showMenuScreenAndAddToHistory(MenuPages::createHelpMenu(file, QString()));
}

void MenuFrame::closeMenu()
{
    TRACE_FUNCTION();
    postEvent(std::make_shared<CloseMenuEvent>());
}

// Every page goes, with its queued shows, including those taken off the history before.
void MenuFrame::closeMenuImpl()
{
    TRACE_FUNCTION();
    // A second close after one that has run (a preset load closed the menu first)
    // leaves the rebuilt screen alone.
    const bool closedAlready = history.empty() && g_instruments && !g_instruments->isMenuVisible();
    for (MenuScreen* page : history)
        retirePage(page);
    history.clear();
    // Has to precede the deletions, because clearPageWidgets() still calls into the built page.
    if (menuWindow)
        clearPageWidgets();
    // Unlike freeRetiredPages(), this spares no page; freePage() takes each one's queued shows out
    // of the queue first.
    for (MenuScreen* page : retired)
        freePage(page);
    retired.clear();
    if (g_instruments && !closedAlready)
        g_instruments->initInstrumentView(false, true, false);
}

void MenuFrame::closeMenuWithRebootQuestion()
{
    TRACE_FUNCTION();
    if (!g_globalConfig)
        return;
    // The restart and reboot flags are read after this test. If either is set, the question goes
    // on top of the history and nothing is saved here; otherwise the configuration is saved before
    // the close is queued.
    g_globalConfig->testRestartReboot();
    if (g_globalConfig->isNeedsReboot() || g_globalConfig->isNeedsRestart()) {
        auto* question = new QuestionMenu(
            std::make_shared<RebootQuestionEvent>(),
            QCoreApplication::translate("Menu", "Your configuration changes require a system reboot.\nPress "
                                                "\"Save\" to continue or \"Cancel\" to abort changes"));
        question->setButtonType(QuestionMenuButtonTypeSaveCancel);
        showMenuScreenAndAddToHistory(question);
        return;
    }
    g_configManager.save();
    closeMenu();
    startRequestedCalibration();
}

void MenuFrame::startRequestedCalibration()
{
    TRACE_FUNCTION();
    if (!g_calibrationRequested)
        return;
    // Clearing the request makes it count once, so a later save does not start the calibration
    // again.
    g_calibrationRequested = false;
    g_calibration = true;
}

MenuButton* MenuFrame::createLocalToolbarButton()
{
    TRACE_FUNCTION();
    // Null before init(). The toolbar is the button's parent, and the pointer is good only until
    // the next clearPageWidgets(), so pages must not keep it longer.
    if (!localToolbar)
        return nullptr;
    auto* button = new MenuButton(localToolbar, QString());
    localToolbarButtons.push_back(button);
    return button;
}

void MenuFrame::deselectAllLocalToolbarButtons()
{
    TRACE_FUNCTION();
    for (MenuButton* button : localToolbarButtons) {
        button->setSelected(false);
        // setSelected() does not repaint by itself.
        button->repaint();
    }
}

void MenuFrame::retirePage(MenuScreen* page)
{
    TRACE_FUNCTION();
    // The duplicate check matters because each entry is deleted later; a page listed twice would
    // be deleted twice.
    if (page && std::find(retired.begin(), retired.end(), page) == retired.end())
        retired.push_back(page);
}

void MenuFrame::freeRetiredPages()
{
    TRACE_FUNCTION();
    std::vector<MenuScreen*> kept;
    std::vector<MenuScreen*> freed;
    for (MenuScreen* page : retired) {
        // The built page may have an event running, and a queued show still points to its page, so
        // both kinds wait for a later call.
        const bool referred = page == builtPage || (g_instruments && g_instruments->isMenuScreenQueued(page));
        (referred ? kept : freed).push_back(page);
    }
    // The list is replaced before anything is deleted, so a page destructor that calls back into
    // the frame finds no page about to be freed in it.
    retired = std::move(kept);
    for (MenuScreen* page : freed)
        freePage(page);
}

void MenuFrame::freePage(MenuScreen* page)
{
    TRACE_FUNCTION();
    // A show left in the queue would otherwise point to a deleted page.
    if (g_instruments)
        g_instruments->removeShowMenuScreenEvents(page);
    if (builtPage == page)
        builtPage = nullptr;
    delete page;
}

void MenuFrame::clearPageWidgets()
{
    TRACE_FUNCTION();
    // Pointers to the widgets are dropped before the widgets themselves are removed. The toolbar
    // and window are used unchecked, so callers make sure init() has run.
    localToolbarButtons.clear();
    if (builtPage)
        builtPage->clearContentPointers();
    builtPage = nullptr;
    localToolbar->removeAllChildren();
    menuWindow->getContentPanel()->removeAllChildren();
}
