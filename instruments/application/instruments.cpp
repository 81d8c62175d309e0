/*
 * Queues host input and posted events, directs input to the menu or the instrument screen, and
 * collects the menu areas to repaint. Host events enter through notify and become event objects;
 * when a queue is run, process comes back through g_instruments to an input method, which picks
 * g_menuFrame or g_mainWidget by menuVisible. eventMutex guards the queues and the timer list:
 * posting and pruning take it themselves, while the two methods that run a queue rely on the
 * caller's lock. Repaint requests are recorded in the clip region of the menu painter, so
 * createMenuImage has to come before them.
 */
#include "instruments.h"

#include "application/debug.h"
#include "application/threads.h"
#include "client/ovlibmode.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/instrument.h"
#include "instrumentview/instrumentview.h"
#include "menubase/action.h"
#include "menubase/controlbar.h"
#include "menubase/menuframe.h"
#include "menubase/showmenuscreenevent.h"
#include "menubase/showthismenuevent.h"
#include "menubase/timer.h"
#include "view/touchcalibration.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstdio>
#include <iterator>

Instruments* g_instruments = nullptr;
Widget* g_mainWidget = nullptr;
int g_ForceUpdate = 0;
int g_dirtyCount = 0;
int g_mouseX = 0;
int g_mouseY = 0;
bool g_mouseButtonPressed = false;
bool g_calibrationRequested = false;

namespace {

// Frames during which a further press or release is dropped after an accepted one.
constexpr int MouseHoldoffFrames = 5;
// Frames the mouse cursor stays visible after mouse activity.
constexpr int CursorFrames = 120;

// The removed events are handed to the caller, which releases them once every queue is
// consistent again: an event's destructor may delete a widget, which prunes the queues.
template <class Matches>
void dropMatching(std::deque<EventPtr>& queue, Matches matches, std::vector<EventPtr>& removed)
{
    // Kept events retain their order. Each event is tested before it is moved, since a moved-from
    // pointer is null and could no longer be compared.
    std::deque<EventPtr> kept;
    for (EventPtr& event : queue) {
        if (matches(event))
            removed.push_back(std::move(event));
        else
            kept.push_back(std::move(event));
    }
    queue.swap(kept);
}

// The page a queued show or re-show event names; null for other events.
MenuScreen* namedMenuScreen(const EventPtr& event)
{
    if (auto* show = dynamic_cast<ShowMenuScreenEvent*>(event.get()))
        return show->getMenuScreen();
    if (auto* showThis = dynamic_cast<ShowThisMenuEvent*>(event.get()))
        return showThis->getMenuScreen();
    return nullptr;
}

// Each event looked at writes its debug line.
void dropMenuScreenEvents(std::deque<EventPtr>& queue, MenuScreen* screen, std::vector<EventPtr>& removed)
{
    for (auto it = queue.begin(); it != queue.end();) {
        MenuScreen* named = namedMenuScreen(*it);
        if (!named) {
            qDebug() << "not a menuscreen event";
            ++it;
            continue;
        }
        qDebug() << "In Queue:" << static_cast<void*>(named);
        if (named != screen) {
            ++it;
            continue;
        }
        qDebug() << "erased..";
        // Moved out first, so the erase destroys an empty pointer and no event destructor runs
        // while the queue is being changed.
        removed.push_back(std::move(*it));
        it = queue.erase(it);
    }
}

} // namespace

Instruments::Instruments(QWidget* parent, MicrosecondClock clock)
    : QWidget(parent, Qt::WindowFlags())
    , controlbarIdleTimer(clock)
    , messageTimer(clock)
{
    TRACE_FUNCTION();
    // The debouncing state is global and outlives an Instruments object, so a new one starts with
    // no line counted, armed or pressed.
    std::fill(std::begin(g_gpioLowCount), std::end(g_gpioLowCount), 0);
    g_lastGpio = 0;
    g_gpioPressed = 0;
    // The instruments-update thread reads g_instruments under this lock.
    const HardwareUpdateLocker locker;
    g_instruments = this;
}

Instruments::~Instruments()
{
    TRACE_FUNCTION();
    {
        // The instruments-update thread reads g_instruments under this lock; the host
        // may delete its widget, and with it this object, while that thread runs.
        const HardwareUpdateLocker locker;
        // Only the registered object withdraws itself; destroying another one leaves the pointer
        // alone.
        if (g_instruments == this)
            g_instruments = nullptr;
    }
    // The painter goes before the image, because Qt requires a painter to end before its paint
    // device is destroyed.
    delete menuPainter;
    menuPainter = nullptr;
    delete menuImage;
    menuImage = nullptr;
    delete infoInstrument;
    infoInstrument = nullptr;
    // Released outside the lock and after the queues are empty: an event's destructor
    // may delete a widget, which prunes the queues.
    std::deque<EventPtr> pending[3];
    {
        std::unique_lock<std::recursive_mutex> locker(eventMutex);
        pending[0].swap(eventQueue);
        pending[1].swap(delayedEventQueue);
        pending[2].swap(inputEventQueue);
        // The timers belong to others, so only the list is emptied.
        timers.clear();
    }
}

void Instruments::addEvent(const EventPtr& event)
{
    TRACE_FUNCTION();
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    eventQueue.push_back(event);
}

void Instruments::addDelayedEvent(const EventPtr& event)
{
    TRACE_FUNCTION();
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    delayedEventQueue.push_back(event);
}

void Instruments::addKeyPressedEvent(int key)
{
    TRACE_FUNCTION();
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    inputEventQueue.push_back(std::make_shared<KeyPressedEvent>(key));
}

void Instruments::addKeyReleasedEvent(int key)
{
    TRACE_FUNCTION();
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    inputEventQueue.push_back(std::make_shared<KeyReleasedEvent>(key));
}

void Instruments::addMousePressedEvent(int x, int y)
{
    TRACE_FUNCTION();
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    // The counter is also set by initMouseHoldoff, so presses right after a screen rebuild are
    // dropped in the same way.
    if (mousePressHoldoff != 0)
        return;
    inputEventQueue.push_back(std::make_shared<MousePressedEvent>(x, y));
    mousePressHoldoff = MouseHoldoffFrames;
    // Set for an accepted press only, so the release of a dropped press gets no exemption from the
    // hold-off.
    pressAwaitsRelease = true;
}

void Instruments::addMouseReleasedEvent(int x, int y)
{
    TRACE_FUNCTION();
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    // Dropping it would leave the pressed control pressed, a repeating one for good.
    if (mouseReleaseHoldoff != 0 && !pressAwaitsRelease)
        return;
    inputEventQueue.push_back(std::make_shared<MouseReleasedEvent>(x, y));
    // After an accepted press the first release passes even while the counter runs. It then sets
    // the counter to 5 and ends the exemption, so a bouncing second release is dropped.
    mouseReleaseHoldoff = MouseHoldoffFrames;
    pressAwaitsRelease = false;
}

void Instruments::addMouseSlideEvent(int x, int y)
{
    TRACE_FUNCTION();
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    // Slides have no hold-off, so each position of a drag is queued.
    inputEventQueue.push_back(std::make_shared<MouseSlideEvent>(x, y));
}

void Instruments::initMouseHoldoff()
{
    TRACE_FUNCTION();
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    // pressAwaitsRelease is left as it is, so a press accepted before the hold-off still gets its
    // release.
    mousePressHoldoff = MouseHoldoffFrames;
    mouseReleaseHoldoff = MouseHoldoffFrames;
}

void Instruments::clearMouseHoldoff()
{
    TRACE_FUNCTION();
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    mousePressHoldoff = 0;
    mouseReleaseHoldoff = 0;
}

void Instruments::deleteEvents(Widget* sender)
{
    TRACE_FUNCTION();
    // Without this test a null sender would match each event that has no sender.
    if (!sender)
        return;
    // Compares addresses only and never uses the widget, so a widget may call this from its own
    // destructor.
    dropFromAllQueues([sender](const EventPtr& event) { return event->getSender() == sender; });
}

void Instruments::deleteEvent(const EventPtr& event)
{
    TRACE_FUNCTION();
    if (!event)
        return;
    dropFromAllQueues([&event](const EventPtr& queued) { return queued == event; });
}

// Defined in this source file, so only callers here can use the template.
template <class Matches>
void Instruments::dropFromAllQueues(Matches matches)
{
    std::vector<EventPtr> removed;
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    dropMatching(inputEventQueue, matches, removed);
    dropMatching(eventQueue, matches, removed);
    dropMatching(delayedEventQueue, matches, removed);
    // All three queues are consistent at this point, and removed releases its events on return.
    // Only this call's hold is given up: a caller that already has the recursive mutex keeps it.
    locker.unlock();
}

// A page about to be freed must leave no show or re-show behind in any queue.
void Instruments::removeShowMenuScreenEvents(MenuScreen* screen)
{
    TRACE_FUNCTION();
    std::vector<EventPtr> removed;
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    dropMenuScreenEvents(eventQueue, screen, removed);
    dropMenuScreenEvents(delayedEventQueue, screen, removed);
    dropMenuScreenEvents(inputEventQueue, screen, removed);
    locker.unlock();
}

bool Instruments::isMenuScreenQueued(MenuScreen* screen)
{
    TRACE_FUNCTION();
    const std::lock_guard<std::recursive_mutex> locker(eventMutex);
    // Expects a real page: namedMenuScreen answers null for other kinds of event, so a null screen
    // would match those.
    const auto names = [screen](const EventPtr& event) { return namedMenuScreen(event) == screen; };
    return std::any_of(eventQueue.begin(), eventQueue.end(), names)
        || std::any_of(delayedEventQueue.begin(), delayedEventQueue.end(), names)
        || std::any_of(inputEventQueue.begin(), inputEventQueue.end(), names);
}

// Events posted while one runs are appended and run in this same call.
void Instruments::processEvents()
{
    // The condition is read again after each event, because an event may rebuild the screen and
    // empty the queue through removeWidgets.
    while (!eventQueue.empty()) {
        // The local pointer keeps the event alive and the pop comes before process, so the event
        // may prune or swap the queue while it runs.
        EventPtr event = eventQueue.front();
        eventQueue.pop_front();
        event->process();
        g_ForceUpdate = 1;
    }
}

void Instruments::runInputEvents()
{
    // Only the input queue is drained here. What a handler posts with addEvent waits in eventQueue
    // for processEvents.
    while (!inputEventQueue.empty()) {
        EventPtr event = inputEventQueue.front();
        inputEventQueue.pop_front();
        event->process();
        g_ForceUpdate = 1;
    }
}

void Instruments::addTimer(Timer* timer)
{
    TRACE_FUNCTION();
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    // Duplicates are not checked: a timer added twice is listed twice, and removeTimer takes out
    // one entry per call. The list holds plain pointers, so a timer must be removed before it is
    // freed.
    timers.push_back(timer);
}

void Instruments::removeTimer(Timer* timer)
{
    TRACE_FUNCTION();
    std::unique_lock<std::recursive_mutex> locker(eventMutex);
    const auto it = std::find(timers.begin(), timers.end(), timer);
    if (it != timers.end())
        timers.erase(it);
}

bool Instruments::onMousePressed(int x, int y)
{
    TRACE_FUNCTION();
    // With the menu visible but no menu frame the press is refused; it does not fall through to
    // the instrument screen.
    Widget* receiver = menuVisible ? static_cast<Widget*>(g_menuFrame) : g_mainWidget;
    return receiver ? receiver->mousePressed(x, y) : false;
}

bool Instruments::onMouseReleased(int x, int y)
{
    TRACE_FUNCTION();
    // The receiver is chosen when the release runs, not when the press did: if the press opened
    // the menu, the release goes to the menu frame.
    Widget* receiver = menuVisible ? static_cast<Widget*>(g_menuFrame) : g_mainWidget;
    return receiver ? receiver->mouseReleased(x, y) : false;
}

bool Instruments::onMouseSlide(int x, int y)
{
    TRACE_FUNCTION();
    Widget* receiver = menuVisible ? static_cast<Widget*>(g_menuFrame) : g_mainWidget;
    return receiver ? receiver->mouseSlide(x, y) : false;
}

bool Instruments::onKeyPressed(int key)
{
    TRACE_FUNCTION();
    Widget* receiver = menuVisible ? static_cast<Widget*>(g_menuFrame) : g_mainWidget;
    return receiver ? receiver->keyPressed(key) : false;
}

bool Instruments::onKeyReleased(int key)
{
    TRACE_FUNCTION();
    Widget* receiver = menuVisible ? static_cast<Widget*>(g_menuFrame) : g_mainWidget;
    return receiver ? receiver->keyReleased(key) : false;
}

bool Instruments::notify(QObject* receiver, QEvent* event)
{
    TRACE_FUNCTION();
    if (!event)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        // A move is not queued as a slide. It keeps the cursor visible, brings up the control bar
        // and lifts both hold-offs, so the next click is accepted at once.
        resetMouseCounter();
        showControlbar();
        clearMouseHoldoff();
        break;
    case QEvent::KeyPress:
        // Repeated key presses that Qt sends for a held key are queued too, as nothing here
        // filters them.
        addKeyPressedEvent(static_cast<QKeyEvent*>(event)->key());
        break;
    case QEvent::KeyRelease:
        addKeyReleasedEvent(static_cast<QKeyEvent*>(event)->key());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const bool press = event->type() == QEvent::MouseButtonPress;
        showControlbar();
        resetMouseCounter();
        resetControlbarCounter();
        // Converted once at the entry, so the globals and the queued events both carry screen
        // coordinates rather than widget coordinates.
        const QPoint position =
            ConvertToStretchedCoordinates(static_cast<QMouseEvent*>(event)->position().toPoint());
        g_mouseX = position.x();
        g_mouseY = position.y();
        g_mouseButtonPressed = press;
        // The calibration reads the raw position itself.
        if (g_calibration)
            break;
        if (press)
            addMousePressedEvent(g_mouseX, g_mouseY);
        else
            addMouseReleasedEvent(g_mouseX, g_mouseY);
        break;
    }
    default:
        break;
    }
    return false;
}

void Instruments::createMenuImage()
{
    TRACE_FUNCTION();
    delete menuPainter;
    menuPainter = nullptr;
    delete menuImage;
    menuImage = nullptr;
    // Both pointers stay null in this case, and repaint and repaintAll then make no menu request
    // because they test the painter.
    if (g_graphics_width <= 0 || g_graphics_height <= 0) {
        printf("Instruments: no drawing area for the menu image\n");
        return;
    }
    menuImage = new QImage(g_graphics_width, g_graphics_height, QImage::Format_ARGB32);
    // Where no menu widget paints, the screen shows black, not the memory's old content.
    menuImage->fill(Qt::black);
    menuPainter = new QPainter(menuImage);
}

void Instruments::repaint(Widget* widget)
{
    TRACE_FUNCTION();
    if (!widget || !menuPainter)
        return;
    // A widget of 100 by 50 at the origin grows to 104 by 54 from -2, -2. The intersection below
    // cuts that to 102 by 52 at the origin.
    const QRect grown(widget->getScreenX0() - 2, widget->getScreenY0() - 2, widget->getWidth() + 4,
                      widget->getHeight() + 4);
    const QRect area = grown & QRect(0, 0, g_graphics_width, g_graphics_height);
    // A painter without clipping has nothing collected yet, so the union starts from an empty
    // region.
    QRegion region = menuPainter->hasClipping() ? menuPainter->clipRegion() : QRegion();
    region += area;
    menuPainter->setClipRegion(region);
    // Set, not added, so several requests in one frame still ask for 3 repaints counted from the
    // last of them.
    menuRepaintCount = 3;
}

void Instruments::repaintAll()
{
    TRACE_FUNCTION();
    // removeWidgets calls this after clearing the root; then only the static content and the menu
    // are requested.
    if (g_mainWidget)
        g_mainWidget->repaint();
    repaintStaticContent();
    if (g_menuFrame && menuPainter) {
        // Replaces the collected areas, since the full drawing area contains them all.
        menuPainter->setClipRegion(QRegion(0, 0, g_graphics_width, g_graphics_height));
        menuRepaintCount = 3;
    }
}

void repaintStaticContent()
{
    g_dirtyCount = 3;
}

// The event holds coordinates but no target, so the receiver is looked up now. The null test
// covers an application object that was destroyed in the meantime, and the receiver's answer is
// dropped.
void MousePressedEvent::process()
{
    if (g_instruments)
        g_instruments->onMousePressed(x, y);
}

void MouseReleasedEvent::process()
{
    if (g_instruments)
        g_instruments->onMouseReleased(x, y);
}

void MouseSlideEvent::process()
{
    if (g_instruments)
        g_instruments->onMouseSlide(x, y);
}

// Of a host key press notify passes on the Qt key code alone, so modifiers do not reach the
// receiver.
void KeyPressedEvent::process()
{
    if (g_instruments)
        g_instruments->onKeyPressed(key);
}

void KeyReleasedEvent::process()
{
    if (g_instruments)
        g_instruments->onKeyReleased(key);
}
