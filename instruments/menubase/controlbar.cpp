/*
 * Turns a list of actions into pages of buttons and runs what the bar's own buttons trigger.
 * update builds the page slots, makes one button per slot of the page at actionIndex and paints
 * the sprite that paintUpdateFramebuffer draws later. Presses come back as command events: onMore
 * moves to another page, while the handlers that open menus prepare MenuOpening objects first and
 * then pass them to leaveScreenFor. That call may delete the bar, so it is the last thing such a
 * handler does.
 */
#include "controlbar.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "application/threads.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/schemecolor.h"
#include "hardware/cyclone.h"
#include "instrument/instrument.h"
#include "instrumentview/instrumentview.h"
#include "menubase/action.h"
#include "menubase/button.h"
#include "menubase/disabledemoquestionevent.h"
#include "menubase/menuframe.h"
#include "menubase/menuopening.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"
#include "menubase/questionmenu.h"
#include "view/sramsprite.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace {

// Pixels.
constexpr int ControlbarOuterMargin = 4;
constexpr int ControlbarInnerMargin = 5;
constexpr int ControlbarButtonGap = 3;
constexpr int ControlbarCornerRadius = 10;
// Slots while no view has the focus and the bar has no actions.
constexpr int ControlbarDefaultSlots = 6;
constexpr int PresetsMenuLoadMode = 1;

// Qt looks a text up under its context, so this function and menuText are not interchangeable: a
// text listed only under the other context comes back untranslated.
QString controlbarText(const char* text)
{
    return QCoreApplication::translate("Controlbar", text);
}

QString menuText(const char* text)
{
    return QCoreApplication::translate("Menu", text);
}

// The label is compared with the translated word, so an action counts as the close action only if
// its label matches in the current language. A null action does not match.
bool isCloseAction(const std::shared_ptr<Action>& action)
{
    return action && action->getLabel() == controlbarText(QT_TRANSLATE_NOOP("Controlbar", "Close"));
}

// The first child of the root widget that is a view with the focus, the info
// instrument's included.
InstrumentView* anyFocusedView()
{
    if (!g_mainWidget)
        return nullptr;
    for (int i = 0; i < g_mainWidget->getChildCount(); ++i) {
        auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i));
        if (view && view->isFocus())
            return view;
    }
    return nullptr;
}

} // namespace

Controlbar::Controlbar(int x, int y, int width, int height, Widget* parent)
    : Widget(x, y, width, height, parent)
{
    TRACE_FUNCTION();
    setVisible(g_globalConfig && g_globalConfig->isControlbarPermanent());
    // This action and the message action are made once and outlast every resetActions. Their
    // callbacks hold a plain pointer to the bar, so they must not run after the bar is gone.
    moreAction = std::make_shared<Action>(nullptr, QString(), QT_TRANSLATE_NOOP("Controlbar", "More"));
    moreAction->setLabelContext("Controlbar");
    moreAction->addCallback(createEvent(&Controlbar::onMore));
    // The message comes translated.
    messageAction = std::make_shared<Action>(nullptr, QString(), QString());
    messageAction->setLabelContext(nullptr);
    messageAction->addCallback(createEvent(&Controlbar::onMessageButton));
    messageAction->setRedText(true);
}

// The buttons go with the children; they unlink themselves from their actions.
Controlbar::~Controlbar()
{
    TRACE_FUNCTION();
    // Done in the body, while the action members still exist for the buttons to unlink from.
    removeAllChildren();
    delete background;
    background = nullptr;
}

void Controlbar::addAction(const std::shared_ptr<Action>& action)
{
    TRACE_FUNCTION();
    actions.push_back(action);
}

void Controlbar::resetActions()
{
    TRACE_FUNCTION();
    actions.clear();
    removeAllChildren();
}

int Controlbar::getButtonCount()
{
    TRACE_FUNCTION();
    // The focused view's count wins over the number of actions, so a view that reports 4 slots for
    // 6 actions gets pages.
    if (g_instruments) {
        if (InstrumentView* view = g_instruments->getFocusInstrumentView())
            return view->getControlbarButtonCount();
    }
    return actions.empty() ? ControlbarDefaultSlots : int(actions.size());
}

std::shared_ptr<Action> Controlbar::findCloseAction() const
{
    TRACE_FUNCTION();
    const auto it = std::find_if(actions.begin(), actions.end(), isCloseAction);
    return it == actions.end() ? nullptr : *it;
}

// A close action lowers the limit by one: 4 slots take 4 actions without paging when none is a
// close action, but only 3 when one is.
bool Controlbar::needsMoreFor(int slotCount, bool hasClose) const
{
    TRACE_FUNCTION();
    const int count = int(actions.size());
    return hasClose ? count > slotCount - 1 : count > slotCount;
}

// The raised minimum leaves room for a plain action beside "More" and the close action. With 5
// plain actions and 1 requested slot the result is 2; at 1 the page would hold only "More", and
// the walk in buildPageSlots would never advance. A request of 0 or less counts as 1.
int Controlbar::pageSizeFor(int requested) const
{
    TRACE_FUNCTION();
    const int slotCount = std::max(requested, 1);
    const bool hasClose = findCloseAction() != nullptr;
    if (!needsMoreFor(slotCount, hasClose))
        return slotCount;
    return std::max(slotCount, hasClose ? 3 : 2);
}

// Walks the slots of page after page: plain actions in their order, the close action in
// the second-to-last slot and "More" in the last slot of every page while the actions
// overflow, without overflow the close action in the last slot. The slot at j == slotCount
// takes nothing and ends the page. Every page takes at least one plain action, so the
// walk ends.
void Controlbar::buildPageSlots(int slotCount)
{
    TRACE_FUNCTION();
    pageSlots.clear();
    const std::shared_ptr<Action> closeAction = findCloseAction();
    const bool hasClose = closeAction != nullptr;
    // Asked again for the final size, since raising it can end the overflow: 2 actions, one of
    // them the close action, overflow 1 slot but not the 3 that pageSizeFor then returns.
    const bool needsMore = needsMoreFor(slotCount, hasClose);
    const size_t count = actions.size();
    size_t k = 0;
    int j = 0;
    do {
        // Close actions get their slot separately below. The skip also runs in passes that take
        // nothing, so a close action at the end of the list does not cause a page of its own.
        while (k < count && isCloseAction(actions[k]))
            ++k;
        // On the last page k can reach or pass count; the slot then stays empty. Plain actions A
        // to E in 4 slots give A, B, C, More, D, E, empty, More.
        const std::shared_ptr<Action> cur = k < count ? actions[k] : nullptr;
        if (j < slotCount - 2) {
            pageSlots.push_back(cur);
            ++k;
        } else if (j == slotCount - 2) {
            if (hasClose && needsMore) {
                pageSlots.push_back(closeAction);
            } else {
                pageSlots.push_back(cur);
                ++k;
            }
        } else if (j == slotCount - 1) {
            if (needsMore) {
                pageSlots.push_back(moreAction);
            } else if (hasClose) {
                pageSlots.push_back(closeAction);
            } else {
                pageSlots.push_back(cur);
                ++k;
            }
        }
        // The loop ends only when j is back at 0, so the last page is filled up and the number of
        // slots is a multiple of slotCount. An empty action list still gives one page of empty
        // slots.
        j = j >= slotCount ? 0 : j + 1;
    } while (k < count || j != 0);
}

void Controlbar::createButtons(int slotCount)
{
    TRACE_FUNCTION();
    // For a width of 480 and 4 slots, 480 - 10 - 8 - 9 leaves 453: each button gets 113 and the
    // first also the 1 left over. The row runs from 9 to 471, with equal space at both ends.
    // slotCount must be at least 1, which pageSizeFor ensures.
    const int available = getWidth() - 2 * ControlbarInnerMargin - 2 * ControlbarOuterMargin -
                          (slotCount - 1) * ControlbarButtonGap;
    const int buttonWidth = std::max(available / slotCount, 0);
    const int remainder = std::max(available - slotCount * buttonWidth, 0);
    const int buttonHeight = getHeight() - 2 * ControlbarInnerMargin - 4;
    // In message mode the one button shows the message whatever page was shown.
    const size_t first = message.isEmpty() ? size_t(std::max(actionIndex, 0)) : 0;
    int x = ControlbarOuterMargin + ControlbarInnerMargin;
    for (int l = 0; l < slotCount; ++l) {
        const int width = l == 0 ? buttonWidth + remainder : buttonWidth;
        auto* button = new Button(x, ControlbarInnerMargin, width, buttonHeight, QString(), this);
        const size_t slot = first + size_t(l);
        // A slot that is empty or past the end still gets its button, only without an action, so
        // the row keeps its spacing.
        if (slot < pageSlots.size() && pageSlots[slot])
            button->setAction(pageSlots[slot]);
        x += width + ControlbarButtonGap;
    }
}

void Controlbar::paintBackground()
{
    TRACE_FUNCTION();
    delete background;
    const int w = getWidth();
    const int h = getHeight();
    // Made before the size check, so that background points to a live sprite even for a bar
    // without area and not to the one just deleted.
    background = new SramSprite(std::max(w, 0), std::max(h, 0), getSM502SchemeColor(SchemeColor0));
    if (w <= 0 || h <= 0)
        return;
    QPainter* painter = background->startPainting();
    painter->fillRect(0, 0, w, h, getQColorSchemeColor(SchemeColor0));
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(getQColorSchemeColor(SchemeColor2), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(QBrush(getQColorSchemeColor(SchemeColor1), Qt::SolidPattern));
    painter->drawPath(Button::createRoundedPath(ControlbarOuterMargin, 0, w - 2 * ControlbarOuterMargin - 1,
                                                h - ControlbarOuterMargin - 1, ControlbarCornerRadius));
    background->finishPainting();
}

void Controlbar::update()
{
    TRACE_FUNCTION();
    removeAllChildren();
    int slotCount = getButtonCount();
    // A message displaces the actions instead of hiding them. After it is cleared, the list still
    // holds the message action until resetActions and new addAction calls refill it.
    if (!message.isEmpty()) {
        resetActions();
        messageAction->setLabel(message);
        actions.push_back(messageAction);
        slotCount = 1;
    }
    slotCount = pageSizeFor(slotCount);
    // The corrected size is kept, not the requested one, because onMore must step by the size the
    // slots were built with.
    pageSize = slotCount;
    buildPageSlots(slotCount);
    createButtons(slotCount);
    paintBackground();
}

void Controlbar::addMainActions()
{
    TRACE_FUNCTION();
    resetActions();
    // Read when the actions are built, so a change of the demo mode reaches the help label only
    // with the next call.
    const bool demo = g_globalConfig && g_globalConfig->isDemo();
    struct MainAction
    {
        const char* label;
        void (Controlbar::*callback)();
    };
    const MainAction mainActions[] = {
        {QT_TRANSLATE_NOOP("Menu", "Edit\nInstrument"), &Controlbar::onEditInstrument},
        {QT_TRANSLATE_NOOP("Menu", "Load\nPreset"), &Controlbar::onLoadPreset},
        {QT_TRANSLATE_NOOP("Menu", "Menu"), &Controlbar::onMenu},
        {demo ? QT_TRANSLATE_NOOP("Menu", "Help\nDemo") : QT_TRANSLATE_NOOP("Menu", "Help"), &Controlbar::onHelp},
    };
    for (const MainAction& entry : mainActions) {
        // The label goes in as source text, since QT_TRANSLATE_NOOP only marks it; the context set
        // next names where its translation is listed.
        auto action = std::make_shared<Action>(nullptr, QString(), QString::fromUtf8(entry.label));
        action->setLabelContext("Menu");
        action->addCallback(createEvent(entry.callback));
        actions.push_back(action);
    }
}

void Controlbar::onMore()
{
    TRACE_FUNCTION();
    if (pageSize <= 0 || pageSlots.empty())
        return;
    // With 8 slots in pages of 4 the index goes from 0 to 4 and then back to 0.
    actionIndex += pageSize;
    if (actionIndex >= int(pageSlots.size()))
        actionIndex = 0;
    if (g_instruments)
        g_instruments->updateControlbar();
}

// Being static, it has no object to touch once the widgets are removed.
void Controlbar::showMenu()
{
    TRACE_FUNCTION();
    if (!g_mainWidget || !g_instruments)
        return;
    const HardwareUpdateLocker locker;
    // Saved while the views still exist; the next call takes them away.
    g_instruments->saveInstrumentFocus();
    g_instruments->removeWidgets();
    g_instruments->showNewMenu(true);
}

// All openings are checked before the first step that cannot be undone, so a single unready one
// keeps every page from showing. The openings are locals of the calling handler and therefore
// survive the deletion of the bar.
void Controlbar::leaveScreenFor(std::initializer_list<MenuOpening*> openings)
{
    TRACE_FUNCTION();
    for (MenuOpening* opening : openings) {
        if (!opening->isReady())
            return;
    }
    showMenu();
    // The bar is gone from here on.
    for (MenuOpening* opening : openings)
        opening->show();
}

// The page is asked for before the screen is left: an instrument without a page gets
// the main menu, and without that the screen stays as it is.
void Controlbar::onEditInstrument()
{
    TRACE_FUNCTION();
    const QString presetName = g_configManager.getPresetName();
    // Recorded ahead of the checks, so it is set even when no page opens.
    g_configManager.setPresetBeforeCreate(presetName);
    if (presetName == QLatin1String("DEFAULT"))
        return;
    const bool internal = g_globalConfig && g_globalConfig->isInternalPreset();
    // An internal preset always locks; an external one locks unless its configuration flag is set.
    // Without a configuration the lock applies.
    const bool lock = internal || !(g_globalConfig && g_globalConfig->isMenuLockExternal());
    InstrumentView* view = anyFocusedView();
    if (!view || !view->getInstrument() || !g_instruments)
        return;
    // Needed here although showMenu saves the focus again, because the page is made from the saved
    // instrument before the screen is left.
    g_instruments->saveInstrumentFocus();
    Instrument* instrument = g_instruments->getSavedFocusInstrument();
    MenuScreen* page = instrument ? MenuScreen::boundToPreset(instrument->createMenu()) : nullptr;
    MenuOpening opening = page ? MenuOpening(page, lock) : MenuOpening(MenuPages::createMainMenu(), true);
    leaveScreenFor({&opening});
}

void Controlbar::onLoadPreset()
{
    TRACE_FUNCTION();
    const bool internal = g_globalConfig && g_globalConfig->isInternalPreset();
    // Unlike in onEditInstrument, an internal preset has its own flag that lifts the lock. Without
    // a configuration nothing is exempt.
    const bool exempt = g_globalConfig && (internal ? g_globalConfig->isMenuLockInternal()
                                                    : g_globalConfig->isMenuLockExternal());
    MenuOpening presets(MenuPages::createPresetsMenu(PresetsMenuLoadMode), !exempt);
    leaveScreenFor({&presets});
}

void Controlbar::onMenu()
{
    TRACE_FUNCTION();
    g_configManager.setPresetBeforeCreate(g_configManager.getPresetName());
    MenuOpening mainMenu(MenuPages::createMainMenu(), true);
    leaveScreenFor({&mainMenu});
}

// In demo mode the question whether to end it stands over the help page.
void Controlbar::onHelp()
{
    TRACE_FUNCTION();
    QString page = QStringLiteral("index.html");
    InstrumentView* view = g_instruments ? g_instruments->getFocusInstrumentView() : nullptr;
    if (view && view->getInstrument()) {
        const QString candidate = QStringLiteral("controlbar/") + view->getInstrument()->getHelpName() +
                                  QStringLiteral(".html");
        const bool helpDebug = g_globalConfig && g_globalConfig->isHelpDebug();
        // A missing or empty page falls back to index.html; help debugging takes the instrument's
        // page unchecked.
        if (helpDebug || MenuPages::existsAndIsNotEmpty(MenuPages::getHelpPath(candidate)))
            page = candidate;
    }
    if (!(g_globalConfig && g_globalConfig->isDemo())) {
        MenuOpening help(MenuPages::createHelpMenu(page, QString()), true);
        leaveScreenFor({&help});
        return;
    }
    MenuOpening help(MenuPages::createHelpMenu(page, QString()), false);
    MenuOpening question(new QuestionMenu(std::make_shared<DisableDemoQuestionEvent>(),
                                          menuText(QT_TRANSLATE_NOOP("Menu", "Disable demo?"))),
                         true);
    // The order matters: DisableDemoQuestionEvent deletes the last menu, and the help page shown
    // before it is what comes up again.
    leaveScreenFor({&help, &question});
}

void Controlbar::onMessageButton()
{
    TRACE_FUNCTION();
    // The message button leads somewhere only while the sync is lost; for any other message a
    // press does nothing.
    if (!g_cyclone || !g_cyclone->isSyncLost())
        return;
    MenuOpening system(MenuPages::createSystemMenu(true), true);
    leaveScreenFor({&system});
}

void Controlbar::paintUpdateFramebuffer()
{
    TRACE_FUNCTION();
    if (background)
        background->draw(getScreenX0(), getScreenY0());
}
