/*
 * Runs the plug-in inside a plain Qt window and turns its widget tree into lines of text on the
 * standard output. start loads the plug-in and puts its frame-buffer widget into the window; open,
 * openInstrumentEdit, openAudioGroup or showScreen must follow before anything is described. From
 * then on the event filter drives the rest: input is counted, printed and forwarded, and a paint
 * queues reportPicture, which compares the new description with the last one. The paint counter
 * and the input counters, shared by these steps, decide when a picture is printed and when inputs
 * are answered.
 */
#include "menusandboxhost.h"

#include "menusandboxscreens.h"

#include "application/instruments.h"
#include "application/threads.h"
#include "client/presetlocker.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/globalconfig.h"
#include "datamodel/attribute.h"
#include "hardware/hardware.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "instrumentview/instrumentview.h"
#include "menu/cursorbutton.h"
#include "menu/instrumentpreviewarea.h"
#include "menu/rasterlayout.h"
#include "menu/viewmenu.h"
#include "menubase/button.h"
#include "menubase/clickableinstrumenticon.h"
#include "menubase/key.h"
#include "menubase/label.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuwindow.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QRect>
#include <QThread>

#include <cstdio>
#include <functional>
#include <mutex>

namespace {

constexpr int LongSide = 800;
constexpr int ShortSide = 480;
// Equal paints needed after the one that first showed a picture, so a new picture is reported at
// its fifth paint at the earliest.
constexpr int SettledPaints = 4;

// Depth first, a parent before its children. A hidden widget ends the descent, so a child marked
// visible inside a hidden parent is not visited.
void visitVisible(Widget* widget, const std::function<void(Widget*)>& visit)
{
    if (!widget || !widget->isVisible())
        return;
    visit(widget);
    for (int i = 0; i < widget->getChildCount(); ++i)
        visitVisible(widget->getChild(i), visit);
}

bool isForwardedInput(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::KeyPress;
}

// The layout page's name of an element: GROUP/Class, and "/buttons" for a button block.
QString layoutElementName(InstrumentBase* element)
{
    InstrumentGroup* group = element->getInstrumentGroup();
    const QString groupName = group ? group->getObjectName() : QStringLiteral("-");
    // A button block is named after the instrument that owns it, found by comparing each group
    // member's block with this one: a radar's block in group MAIN becomes
    // "MAIN/RadarInstrument/buttons". Without an owner in the group the general form below
    // applies.
    if (auto* block = dynamic_cast<ButtonsConfig*>(element)) {
        for (Instrument* instrument : group ? group->getInstrumentList() : QList<Instrument*>()) {
            if (instrument->getButtonsConfig() == block)
                return groupName + QLatin1Char('/') + instrument->className() + QStringLiteral("/buttons");
        }
    }
    auto* instrument = dynamic_cast<Instrument*>(element);
    return groupName + QLatin1Char('/') + (instrument ? instrument->className() : QStringLiteral("element"));
}

// The layout page's preview, icons and cursor buttons:
//   element <x> <y> <name>       each shown element, at its cells' centre, " (selected)"
//   overlap                      while two elements overlap
//   icon <x> <y> <name>          each icon of a hidden element
//   cursor <x> <y> <set> <way>   each cursor button, set "Position" or "Size"
QString describeLayoutPage()
{
    // With no menu frame, or with another page active, the result is empty, so describeMenu can
    // append it without asking which page is open.
    auto* page = g_menuFrame ? dynamic_cast<ViewMenu*>(g_menuFrame->getActiveMenuScreen()) : nullptr;
    if (!page)
        return QString();
    QString text;
    InstrumentPreviewArea* area = page->getPreviewArea();
    const QRect preview = area ? area->getPreviewRect() : QRect();
    // An empty preview rectangle has no cells to place, so the loop then runs over an empty list;
    // icons and cursor buttons are still described.
    for (InstrumentBase* element : preview.isEmpty() ? std::vector<InstrumentBase*>() : page->getInstruments()) {
        // Clipping comes before the centre is taken, so the printed point lies inside the preview
        // even for an element that reaches beyond it.
        const QRect cells = RasterLayout::cellPixels(rasterRectOf(element), preview, g_rasterXCount, g_rasterYCount)
                                .clippedTo(preview);
        if (!element->isVisible() || cells.isEmpty())
            continue;
        // The numbers go in first and both strings together in one call: Qt then does not search
        // the inserted name for further place markers.
        text += QStringLiteral("element %1 %2 %3%4\n")
                    .arg(cells.center().x())
                    .arg(cells.center().y())
                    .arg(layoutElementName(element),
                         element == page->getSelectedInstrument() ? QStringLiteral(" (selected)") : QString());
    }
    if (page->isOverlapping())
        text += QStringLiteral("overlap\n");
    // Indexed by the cursor button's direction below, so the order must match the values
    // getDirection returns.
    static const char* const ways[] = {"up", "down", "left", "right"};
    visitVisible(g_menuFrame, [&text](Widget* widget) {
        const int x = widget->getScreenX0() + widget->getWidth() / 2;
        const int y = widget->getScreenY0() + widget->getHeight() / 2;
        if (auto* icon = dynamic_cast<ClickableInstrumentIcon*>(widget))
            text += QStringLiteral("icon %1 %2 %3\n").arg(x).arg(y).arg(layoutElementName(icon->getInstrument()));
        if (auto* cursor = dynamic_cast<CursorButton*>(widget)) {
            text += QStringLiteral("cursor %1 %2 %3 %4\n")
                        .arg(x)
                        .arg(y)
                        .arg(cursor->isDoubleArrow() ? QStringLiteral("Size") : QStringLiteral("Position"),
                             QString::fromLatin1(ways[cursor->getDirection()]));
        }
    });
    return text;
}

} // namespace

MenuSandboxHost::MenuSandboxHost(bool portrait, const QString& configRoot, enParentWidgetId role)
    : m_portrait(portrait)
    , m_role(role)
    , m_configRoot(configRoot)
{
    // The instrument role keeps this size only until setUpInstrumentScreen replaces it;
    // setUpScreen reads it back as the screen size.
    m_window.setFixedSize(portrait ? ShortSide : LongSide, portrait ? LongSide : ShortSide);
}

// The plug-in object, declared after the window, stops the application before the
// window and its frame-buffer widget go.
MenuSandboxHost::~MenuSandboxHost() = default;

bool MenuSandboxHost::start(const QString& windowTitle)
{
    m_window.setWindowTitle(windowTitle);
    // The client returns itself on success, hence the comparison with its own address. The set-up
    // functions below use g_instruments without a test, so it is checked here.
    if (m_client.LoadInstruments(this, m_role) != &m_client || !g_instruments)
        return false;
    if (m_role == ParentInstrumentWidget)
        setUpInstrumentScreen();
    else
        setUpScreen();
    m_window.show();
    return true;
}

void MenuSandboxHost::setUpInstrumentScreen()
{
    // The mutex is recursive: code called from here may lock it again on the same thread without
    // blocking itself.
    const std::lock_guard<std::recursive_mutex> paintLocker(g_sm502Mutex);
    // The served models show the control bars only in the permanent mode; the next
    // rebuild lays the raster out above them.
    for (Attribute* attribute : g_globalConfig->getAttributes()) {
        if (attribute->getName() == QLatin1String("ControlbarMode"))
            attribute->initByString(QStringLiteral("ControlbarModePermanent"));
    }
    m_window.setFixedSize(g_screen_x_res, g_screen_y_res);
    showFrameBuffer(g_screen_x_res, g_screen_y_res);
}

// The raster is turned only when its orientation differs from the wanted one: for a portrait
// window a 32 x 18 raster is flipped to 18 x 32, while one already upright stays. The screen
// values must be in place before init, which builds the frame buffer for them.
void MenuSandboxHost::setUpScreen()
{
    const std::lock_guard<std::recursive_mutex> paintLocker(g_sm502Mutex);
    const std::lock_guard<std::recursive_mutex> hardwareLocker(*g_hardwareUpdateMutex);
    const int w = m_window.width();
    const int h = m_window.height();
    // The raster turns with the screen, 18 x 32 when upright, as the meter's start-up
    // sets it; the flip's screen values are set again below.
    if (m_portrait != (g_rasterXCount < g_rasterYCount))
        FlipScreenRotation();
    // The desktop draws a portrait menu on an unrotated screen, as a virtual rotation.
    g_screen_rotate = 0;
    g_virtual_screen_rotate = m_portrait ? 1 : 0;
    g_screen_x_res = w;
    g_screen_y_res = h;
    g_graphics_width = w;
    g_graphics_height = h;
    delete g_menuFrame;
    // Cleared at once, because removeWidgets and init run next and must not meet a pointer to the
    // deleted frame.
    g_menuFrame = nullptr;
    // The views of a configuration's preset draw with sprites of the old frame buffer:
    // they go before it, and the start-up load below makes them again.
    g_instruments->removeWidgets();
    // Builds the frame-buffer widget for the new screen.
    g_instruments->init();
    showFrameBuffer(w, h);
}

// Must run after the plug-in has built its frame-buffer widget, since the global pointer is read
// here once and kept. The callers pass the screen's own size as the destination size, so window
// points and screen pixels agree, which selectViewAt relies on.
void MenuSandboxHost::showFrameBuffer(int width, int height)
{
    m_screen = g_FrameBufferOverlay;
    m_client.ChangeParentWidget(&m_window);
    m_client.ChangeDestinationWidgetSize(width, height);
    m_client.SetStretchProperty(NSInstruments::StretchLeft);
    m_screen->setFocusPolicy(Qt::StrongFocus);
    m_screen->installEventFilter(this);
    // Qt hides a widget when it gets a new parent, so showing it comes after the change of parent.
    // Focus then brings key presses to this widget and thereby to the event filter.
    m_screen->show();
    m_screen->setFocus();
}

void MenuSandboxHost::open(MenuScreen* page)
{
    const std::lock_guard<std::recursive_mutex> paintLocker(g_sm502Mutex);
    g_instruments->showNewMenu(true);
    g_instruments->repaintAll();
    g_menuFrame->showMenuWithMenuLock(page, true);
    // Set only once the page is up: with this flag on, reportPicture takes an invisible menu as
    // closed and ends the program.
    m_menuOpened = true;
}

bool MenuSandboxHost::loadPreset(const QString& name)
{
    // Path and file name are joined as they are; no separator is added here.
    QString file = g_configManager.getPresetPath(-1) + g_configManager.getPresetFilename(name);
    return m_client.LoadPreset(&file);
}

bool MenuSandboxHost::openInstrumentEdit(const QString& groupName, const QString& instrumentName)
{
    const std::lock_guard<std::recursive_mutex> paintLocker(g_sm502Mutex);
    g_instruments->showNewMenu(true);
    g_instruments->repaintAll();
    // The client takes pointers, so it is given local copies, which live until this function
    // returns.
    QString group = groupName;
    QString instrument = instrumentName;
    m_client.SetSelectedInstrument(&instrument, &group);
    // The result also arms the closing check in reportPicture, so a page that was refused is not
    // later reported as closed.
    m_menuOpened = m_client.ShowMenu(NSInstruments::MenuInstrumentEdit, NSInstruments::CloseNone, nullptr);
    return m_menuOpened;
}

bool MenuSandboxHost::openAudioGroup(const QString& groupName)
{
    const std::lock_guard<std::recursive_mutex> paintLocker(g_sm502Mutex);
    g_instruments->showNewMenu(true);
    g_instruments->repaintAll();
    QString group = groupName;
    m_client.ShowMenu(NSInstruments::MenuAudioGroup, NSInstruments::CloseNone, &group);
    // Success is judged by whether the frame has an active page afterwards, not by what ShowMenu
    // returns.
    m_menuOpened = g_menuFrame && g_menuFrame->getActiveMenuScreen();
    return m_menuOpened;
}

void MenuSandboxHost::showScreen(const QString& name)
{
    m_screenName = name;
    // Held over both steps: build deletes the old instrument groups and makes new ones, and the
    // views are then rebuilt from those. A name that is set also lets reportPicture describe the
    // screen.
    const PresetLocker locker;
    MenuSandboxScreens::build(name);
    g_instruments->initInstrumentView(false, false, true);
}

bool MenuSandboxHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_screen || !g_instruments)
        return false;
    if (isForwardedInput(event->type())) {
        // Reported before forwarding, so that the hold-off read there still stems from earlier
        // input and not from this press. The view is likewise selected before the plug-in handles
        // the press.
        reportInput(event->type());
        if (event->type() == QEvent::MouseButtonPress && m_role == ParentInstrumentWidget)
            selectViewAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        return m_client.notify(watched, event);
    }
    if (event->type() == QEvent::Paint) {
        // Sleeps on the GUI thread, so input handling is held up along with the paint.
        if (m_frameDelayMs > 0)
            QThread::msleep(static_cast<unsigned long>(m_frameDelayMs));
        // The filter sees the paint event before the widget does. The queued call runs from the
        // event loop after the widget has painted, and Qt discards it if the host is destroyed
        // first. Returning false below lets the widget paint.
        QMetaObject::invokeMethod(this, [this] { reportPicture(); }, Qt::QueuedConnection);
    }
    return false;
}

void MenuSandboxHost::reportInput(QEvent::Type type)
{
    const bool press = type == QEvent::MouseButtonPress;
    const char* kind = press ? "press" : type == QEvent::MouseButtonRelease ? "release" : "key";
    const bool dropped = press && g_instruments->getMousePressHoldoff() != 0;
    // A dropped press takes a number too, so the driver can wait for "answered" with that number
    // as for any other input. The flush matters because output into a pipe is otherwise held in a
    // buffer while the driver waits.
    std::printf("input %d %s%s\n", ++m_inputs, kind, dropped ? " dropped" : "");
    std::fflush(stdout);
    // The answer waits for a picture that has stayed the same since this input.
    m_samePaints = 0;
}

// One line can answer several inputs: with five forwarded and three answered, only "answered 5" is
// printed.
void MenuSandboxHost::answerInputs()
{
    if (m_answered == m_inputs)
        return;
    m_answered = m_inputs;
    std::printf("answered %d\n", m_answered);
    std::fflush(stdout);
}

void MenuSandboxHost::selectViewAt(const QPoint& point)
{
    // While the menu shows, a press belongs to the menu and must not change the selection beneath
    // it.
    if (g_instruments->isMenuVisible())
        return;
    NSInstruments::InstrumentPositionItem* positions = nullptr;
    int count = 0;
    m_client.QueryInstrumentPositions(&positions, &count, false);
    bool selected = false;
    for (int i = 0; i < count && !selected; ++i) {
        NSInstruments::InstrumentPositionItem& item = positions[i];
        // The right and lower edges are exclusive: a view at x 0 with width 100 covers 0 to 99, so
        // neighbours share no pixel. The search goes on if the client refuses the selection.
        if (QRect(item.pixelX, item.pixelY, item.pixelWidth, item.pixelHeight).contains(point))
            selected = m_client.SetSelectedInstrument(&item.internalName, &item.groupName);
    }
    // The list comes from the client and goes back to it before the early return; the names in its
    // items are used only up to here.
    m_client.FreeInstrumentPositions(&positions);
    if (!selected)
        return;
    const std::lock_guard<std::recursive_mutex> paintLocker(g_sm502Mutex);
    g_instruments->resetActionIndex();
    g_instruments->updateControlbar();
}

void MenuSandboxHost::reportPicture()
{
    // The call was queued, so the plug-in may have gone since the paint. Before a page or screen
    // has been opened there is nothing to report.
    if (!g_instruments || (!m_menuOpened && m_screenName.isEmpty()))
        return;
    if (m_menuOpened && !g_instruments->isMenuVisible()) {
        // The input that closed the menu gets its answer first, as no later picture will come.
        // Clearing the flag keeps "closed" from being printed again by calls still queued.
        answerInputs();
        std::printf("closed\n");
        std::fflush(stdout);
        m_menuOpened = false;
        QCoreApplication::quit();
        return;
    }
    // Three screen buffers lie between a build and the window: a picture counts once
    // it has stayed the same over several paints.
    const bool menu = g_instruments->isMenuVisible();
    const QString picture = menu ? describeMenu(m_labels) : describeScreen();
    // The menu and the instrument screen keep separate counts of outstanding drawing. For paints
    // showing A, B, B, B, B, B with nothing outstanding the counter runs 0, 0, 1, 2, 3, 4 and B is
    // reported at the last; an equal picture with drawing outstanding leaves the counter where it
    // is.
    const bool repainting = menu ? g_instruments->getMenuRepaintCount() != 0 : g_dirtyCount != 0;
    // A repaint that leaves the picture as it was, such as a cursor's blink, only does
    // not count: blinking on a wall clock, it would never let slow frames settle.
    if (picture != m_lastPicture)
        m_samePaints = 0;
    else if (!repainting)
        ++m_samePaints;
    m_lastPicture = picture;
    if (m_samePaints < SettledPaints)
        return;
    // Compared with the last reported picture, not the last seen: if A was reported and B appears
    // only briefly, the return to A prints nothing. An input that changes nothing is thus answered
    // without a new "shown" line.
    if (picture != m_reportedPicture) {
        m_reportedPicture = picture;
        // The first line of a description is its title and goes last: "Setup", "button 10 20 OK"
        // is printed as the button line followed by "shown 1 Setup", so that line marks the end of
        // a complete picture.
        std::printf("%sshown %d %s\n", qPrintable(picture.section(QLatin1Char('\n'), 1)), ++m_pictures,
                    qPrintable(picture.section(QLatin1Char('\n'), 0, 0)));
        std::fflush(stdout);
    }
    // Hold-offs delay only the answer, not the picture. The paint counter stays at or above the
    // limit, so a later paint of the same picture tries again.
    if (g_instruments->getMousePressHoldoff() == 0 && g_instruments->getMouseReleaseHoldoff() == 0)
        answerInputs();
}

QString MenuSandboxHost::describeMenu(bool labels)
{
    const std::lock_guard<std::recursive_mutex> paintLocker(g_sm502Mutex);
    if (!g_menuFrame || !g_menuFrame->getMenuWindow())
        return QString();
    // The title must stay the first line, even when empty, because reportPicture splits the text
    // there.
    QString text = g_menuFrame->getMenuWindow()->getTitle() + QLatin1Char('\n');
    visitVisible(g_menuFrame, [&text](Widget* widget) {
        auto* button = dynamic_cast<MenuButton*>(widget);
        if (!button)
            return;
        // A labelled field button without text, such as a colour field, goes by its label.
        auto* row = dynamic_cast<LabeledButton*>(button->getParent());
        // The button's own text wins over the row's; if both are empty the button is left out.
        const QString caption = button->getText().isEmpty() && row ? row->getText() : button->getText();
        if (caption.isEmpty())
            return;
        const int x = button->getScreenX0() + button->getWidth() / 2;
        const int y = button->getScreenY0() + button->getHeight() / 2;
        text += QStringLiteral("button %1 %2 %3%4\n")
                    .arg(x)
                    .arg(y)
                    .arg(caption, button->isSelected() ? QStringLiteral(" (selected)") : QString());
    });
    visitVisible(g_menuFrame, [&text](Widget* widget) {
        auto* key = dynamic_cast<Key*>(widget);
        if (!key)
            return;
        text += QStringLiteral("key %1 %2 %3\n")
                    .arg(key->getScreenX0() + key->getWidth() / 2)
                    .arg(key->getScreenY0() + key->getHeight() / 2)
                    .arg(key->getLabel());
    });
    if (labels) {
        // Labels become part of the compared text, so one whose text keeps changing restarts the
        // paint count each time.
        visitVisible(g_menuFrame, [&text](Widget* widget) {
            auto* label = dynamic_cast<Label*>(widget);
            if (!label || label->getText().isEmpty())
                return;
            text += QStringLiteral("label %1 %2 %3\n")
                        .arg(label->getScreenX0() + label->getWidth() / 2)
                        .arg(label->getScreenY0() + label->getHeight() / 2)
                        .arg(label->getText());
        });
    }
    text += describeLayoutPage();
    return text;
}

QString MenuSandboxHost::describeScreen() const
{
    const std::lock_guard<std::recursive_mutex> paintLocker(g_sm502Mutex);
    if (!g_mainWidget)
        return QString();
    QString text = m_screenName + QLatin1Char('\n');
    for (int i = 0; i < g_mainWidget->getChildCount(); ++i) {
        // Only direct children of the main widget are looked at. Views are given by their top left
        // corner and size, unlike buttons, which are given by their centre.
        auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i));
        if (!view || !view->isVisible() || !view->getInstrument())
            continue;
        text += QStringLiteral("view %1 %2 %3 %4 %5%6\n")
                    .arg(view->getScreenX0())
                    .arg(view->getScreenY0())
                    .arg(view->getWidth())
                    .arg(view->getHeight())
                    .arg(view->getInstrument()->className(), view->isFocus() ? QStringLiteral(" (focus)") : QString());
        if (view->isTooSmall())
            text += QStringLiteral("too small %1\n").arg(view->getInstrument()->className());
    }
    visitVisible(g_mainWidget, [&text](Widget* widget) {
        auto* button = dynamic_cast<Button*>(widget);
        if (!button || button->getText().isEmpty())
            return;
        // A line break in a caption would split the record, so "Start\nStop" is written as "Start
        // Stop"; the replacement works on a copy and leaves the button's text alone.
        text += QStringLiteral("button %1 %2 %3%4\n")
                    .arg(button->getScreenX0() + button->getWidth() / 2)
                    .arg(button->getScreenY0() + button->getHeight() / 2)
                    .arg(QString(button->getText()).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                         button->isPressed() ? QStringLiteral(" (pressed)") : QString());
    });
    return text;
}

QWidget* MenuSandboxHost::GetParentWidgetPtr(enParentWidgetId id)
{
    // Only the slot chosen at construction gets the window; for another slot the null pointer says
    // there is no parent.
    return id == m_role ? &m_window : nullptr;
}

void MenuSandboxHost::ForceInstrumentRefresh(enParentWidgetId)
{
    // The pointer is null until showFrameBuffer has run, and the plug-in may ask earlier. The
    // update schedules a paint, which in turn leads to another reportPicture.
    if (m_screen)
        m_screen->update();
}

QString MenuSandboxHost::GetConfigRootPath()
{
    return m_configRoot;
}

// The host interface requires this and the other empty functions; the sandbox keeps no state for
// them.
void MenuSandboxHost::SetCurrentPresetName(const QString&, const QString&) {}

void MenuSandboxHost::MenuPageUpdate(enMenuPageUpdateFlags) {}

void MenuSandboxHost::SetScreenRotation(bool) {}

bool MenuSandboxHost::isHorizontalScreen()
{
    return !m_portrait;
}

QString MenuSandboxHost::GetLanguageString()
{
    // Fixed regardless of the system's locale.
    return QStringLiteral("en");
}

void MenuSandboxHost::ShowBackButton(enParentWidgetId, bool) {}

void MenuSandboxHost::SetPresetErrorMessage(const QString&, const QString&) {}
