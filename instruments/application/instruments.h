#pragma once

#include "menubase/event.h"
#include "utility/profile.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

class Controlbar;
class Instrument;
class InstrumentBase;
class InstrumentView;
class MenuScreen;
class QEvent;
class QPainter;
class Timer;
class Widget;

// Frame around the raster and height of a control-bar row, in pixels.
constexpr int g_instrumentScreenBorder = 4;
constexpr int g_controlbarHeight = 60;
// Pixel origin of the raster.
constexpr int g_rasterPixelX0 = g_instrumentScreenBorder - 4;
constexpr int g_rasterPixelY0 = g_instrumentScreenBorder - 4;

// False on the served models (the OV5 and its SDI variant).
bool isControlbarPossible();

// The meter application's root widget: the event queues, the host's input, the polled
// timers, the menu repaint requests, the instrument screen with its control bars and the
// per-frame pass. Everything except the posting operations runs on the GUI thread.
class Instruments : public QWidget
{
    // The tests set an info instrument of their own.
    friend class InfoInstrumentAccess;

public:
    // The clock times the control-bar idle time and messages; null is the system clock.
    explicit Instruments(QWidget* parent = nullptr, MicrosecondClock clock = nullptr);
    ~Instruments() override;

    // Second-stage construction: the start-up preset, the menu frame and the first screen.
    void init();
    // The frame timer's slot: one frame.
    void onIdle();
    // One frame's painting, per-frame pass and instrument updates, under g_sm502Mutex.
    void paintScreen();
    void paintInstruments();
    void paintMenu();

    // Rebuilds the instrument screen and the DSP set-up of the preset; menuShown false
    // returns from the menu, and reloadPreset loads the start-up preset first, passing
    // loadArgument on to the load. Takes eventMutex, then g_hardwareUpdateMutex.
    void initInstrumentView(bool menuShown, bool reloadPreset, bool loadArgument);

    // Deletes the root widget with every view and both control bars, empties the event
    // and input queues (events still waiting in this pass are dropped) and repaints.
    void removeWidgets();
    // The views of one instrument and of its button block, as children of the root widget.
    void createInstrumentView(Instrument* instrument);
    // The pixel rectangle of the element's content: its raster cells (or its fixed pixel
    // geometry) less the frame and the group title. Hides the info instrument when the
    // element overlaps it.
    void calculateInstrumentPositionAndSize(InstrumentBase* instrument, int& x, int& y, int& width, int& height);
    // The first view of the root widget with the focus that does not show the info
    // instrument; null when there is none.
    InstrumentView* getFocusInstrumentView();
    // A touch selected the view; nothing to do on the desktop.
    void instrumentSelected(InstrumentView* view);
    // Remembers the preset and the focused instrument across a rebuild of the screen;
    // without a focused view the instrument remembered before stays.
    void saveInstrumentFocus();
    // The remembered instrument found again in the current preset; null when the preset
    // changed or the instrument is gone.
    Instrument* getSavedFocusInstrument();
    // The view of the remembered instrument; null likewise.
    InstrumentView* getSavedFocusInstrumentView();
    // The info instrument of the screen; owned, null when there is none.
    Instrument* getInfoInstrument() const { return infoInstrument; }

    bool isMenuVisible() const { return menuVisible; }
    void showNewMenu(bool visible) { menuVisible = visible; }

    // Posting and pruning: any thread, each under eventMutex.
    void addEvent(const EventPtr& event);
    void addDelayedEvent(const EventPtr& event);
    void addKeyPressedEvent(int key);
    void addKeyReleasedEvent(int key);
    // Dropped while the hold-off of the last accepted press (release) runs; a release
    // that ends an accepted press is never dropped.
    void addMousePressedEvent(int x, int y);
    void addMouseReleasedEvent(int x, int y);
    void addMouseSlideEvent(int x, int y);
    void initMouseHoldoff();
    void clearMouseHoldoff();
    // Drops every queued event posted for the widget, from all three queues.
    void deleteEvents(Widget* sender);
    // Drops every queued entry of the event, from all three queues.
    void deleteEvent(const EventPtr& event);
    // Drops every queued show and re-show event of the page, from all three queues.
    void removeShowMenuScreenEvents(MenuScreen* screen);
    // Whether a show or re-show event of the page waits in any queue.
    bool isMenuScreenQueued(MenuScreen* screen);
    // Runs eventQueue until it is empty; the caller holds eventMutex.
    void processEvents();
    // The list does not own its timers.
    void addTimer(Timer* timer);
    void removeTimer(Timer* timer);

    // Input dispatch to the menu or the instrument screen; the receiver's answer.
    bool onMousePressed(int x, int y);
    bool onMouseReleased(int x, int y);
    bool onMouseSlide(int x, int y);
    bool onKeyPressed(int key);
    bool onKeyReleased(int key);
    // Turns the host's mouse and key input into queued events; always false.
    bool notify(QObject* receiver, QEvent* event);

    // The per-frame pass: hold-offs, watchdog and backlight, control-bar timing, cursor,
    // queues and timers, host notification, remote inputs and the audio groups' step.
    void onVSync();

    // Unites the widget's area, grown by 2 pixels, into the menu's repaint region.
    void repaint(Widget* widget);
    void setRepaintAll() { repaintAllRequested = true; }
    void repaintAll();

    Controlbar* getMainControlbar() const { return mainControlbar; }
    Controlbar* getInstrumentControlbar() const { return instrumentControlbar; }

    // Shows the control bars two frames later, when the model has them.
    void showControlbar();
    void showControlbarImpl();
    // Shows the text in the instrument bar for 3 s; only while that bar is visible.
    void showControlbarMessage(const QString& text);
    QString getControlbarMessage() const { return controlbarMessage; }
    // Refills the instrument bar with the view's enabled control-bar actions (none for
    // null) and rebuilds it; only while both bars exist. The page shown stays.
    void updateActions(InstrumentView* view);
    // updateActions for the focused view.
    void updateControlbar();
    // Shows the first page of the instrument bar again at its next rebuild.
    void resetActionIndex();
    // Repaints each control bar that exists.
    void repaintControlbar();
    // Keeps the control bar from showing for the next 5 frames.
    void setControlbarHoldoff();
    int getControlbarHoldoff() const { return controlbarHoldoff; }
    void resetMouseCounter() { cursorCounter = 120; }
    void resetControlbarCounter() { controlbarIdleTimer.reset(); }

    int getMousePressHoldoff() const { return mousePressHoldoff; }
    int getMouseReleaseHoldoff() const { return mouseReleaseHoldoff; }
    int getCursorCounter() const { return cursorCounter; }
    int getMenuRepaintCount() const { return menuRepaintCount; }

protected:
    // Creates the menu's off-screen image and its painter at the drawing-area size.
    void createMenuImage();
    void runInputEvents();
    // The served models never show the control bars on demand; a subclass may.
    virtual bool controlbarPossible() { return isControlbarPossible(); }

private:
    // Removes the queued events that match, from all three queues; they are released
    // after the lock, since an event's destructor may delete a widget.
    template <class Matches>
    void dropFromAllQueues(Matches matches);
    // Steps of the per-frame pass.
    void countDownHoldoffs();
    void runControlbarTiming();
    void checkSync();
    void updateCursor();
    void runTimers();
    void pollGpioInputs();
    // Steps of the rebuild.
    void replaceInfoInstrument();
    void setUpDsp(QList<Instrument*>& nonAudioInstruments, QList<Instrument*>& audioInstruments);
    void createControlbars();
    InstrumentView* firstInstrumentView();

protected:
    Controlbar* mainControlbar = nullptr;
    Controlbar* instrumentControlbar = nullptr;
    Profile controlbarIdleTimer;
    Profile messageTimer;
    QString controlbarMessage;
    int cursorCounter = 0;
    QImage* menuImage = nullptr;
    // Its clip region collects the menu areas still to be copied to the screen.
    QPainter* menuPainter = nullptr;
    int menuRepaintCount = 0;
    // Written on the GUI thread, read by the instruments-update thread without a lock.
    std::atomic<bool> menuVisible{false};
    // Guards the three queues and the timer list. Taken after g_sm502Mutex; on the GUI
    // thread it may nest with g_hardwareUpdateMutex either way, other threads take it alone.
    std::recursive_mutex eventMutex;
    std::deque<EventPtr> eventQueue;
    std::deque<EventPtr> delayedEventQueue;
    std::deque<EventPtr> inputEventQueue;
    std::vector<Timer*> timers;
    int mousePressHoldoff = 0;
    int mouseReleaseHoldoff = 0;
    // An accepted press waits for its release.
    bool pressAwaitsRelease = false;
    int controlbarShowCountdown = 0;
    int controlbarHoldoff = 0;
    bool repaintAllRequested = false;
    QString savedPresetName;
    QString savedGroupName;
    QString savedInstrumentClass;
    // Owned; null while the settings do not enable it.
    Instrument* infoInstrument = nullptr;
    bool lastSyncLost = false;
    // Frames before the sync check runs again after a rebuild.
    int syncCheckHoldoff = 0;
};

// The one application object; null while the application does not run.
extern Instruments* g_instruments;
// Root widget of the instrument screen; null while there is none.
extern Widget* g_mainWidget;
// Set when an event ran; the host is told once the queues have drained.
extern int g_ForceUpdate;
// Frames still to be painted completely.
extern int g_dirtyCount;
// The last pressed or released position in screen pixels; GUI thread only.
extern int g_mouseX;
extern int g_mouseY;
extern bool g_mouseButtonPressed;
// Set by the system page's calibration entry; the menu frame turns it into
// g_calibration when the menu closes.
extern bool g_calibrationRequested;

void repaintStaticContent();
// Sets the backlight when the display brightness setting changed, clamped to 0 ... 100.
void setPwm();
// Fills the column widths and row heights of the raster from the drawing area.
void InitRastPixelArrays();
// Creates the frame-buffer display widget inside the parent; returns the parent.
QWidget* InitOverlay(QWidget* parent);

// Debouncing of the remote inputs, GUI thread only: consecutive low frames per line,
// lines seen high since their last press, lines whose press was reported.
constexpr int GpioLineCount = 5;
extern int g_gpioLowCount[GpioLineCount];
extern int g_lastGpio;
extern int g_gpioPressed;

// One frame of the frame loop: group and DSP updates, painting, buffer swap.
void painterFunction();

// Frames per second, measured over 180 frames; 0 before the first measurement.
extern float g_fps;
extern int g_fpsi;
extern int g_lostFrames;
// The last paint time in milliseconds, with paint debugging on.
extern float g_paintSum;
// The dynamic layer's paint time in milliseconds and the last touch position and
// filtered pressure: read by the diagnostics view, written by nothing, so they read 0.
extern float g_dynamicSum;
extern int g_touchscreenX;
extern int g_touchscreenY;
extern int g_filteredPressure;
// The slide-show images, their current one (null when none), position and frame delay.
extern QList<QImage*> g_images;
extern QImage* g_testImage;
extern int g_imagesIndex;
extern int g_imagesDelay;
// The display-engine lock: one frame's painting and per-frame pass, and the host's preset
// and instrument operations. Always the first lock taken: g_sm502Mutex, then
// g_hardwareUpdateMutex and eventMutex. GUI thread only.
extern std::recursive_mutex g_sm502Mutex;

class MouseEvent : public Event
{
public:
    MouseEvent(int x, int y)
        : x(x)
        , y(y)
    {
    }
    int getX() const { return x; }
    int getY() const { return y; }

protected:
    int x;
    int y;
};

class MousePressedEvent : public MouseEvent
{
public:
    using MouseEvent::MouseEvent;
    void process() override;
};

class MouseReleasedEvent : public MouseEvent
{
public:
    using MouseEvent::MouseEvent;
    void process() override;
};

class MouseSlideEvent : public MouseEvent
{
public:
    using MouseEvent::MouseEvent;
    void process() override;
};

class KeyEvent : public Event
{
public:
    explicit KeyEvent(int key)
        : key(key)
    {
    }
    int getKey() const { return key; }

protected:
    int key;
};

class KeyPressedEvent : public KeyEvent
{
public:
    using KeyEvent::KeyEvent;
    void process() override;
};

class KeyReleasedEvent : public KeyEvent
{
public:
    using KeyEvent::KeyEvent;
    void process() override;
};
