// The per-frame pass of the application object and the timing of its control bars.
#include "application/instruments.h"

#include "application/debug.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "hardware/cyclone.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "instrumentview/instrumentview.h"
#include "menubase/action.h"
#include "menubase/controlbar.h"
#include "menubase/menuframe.h"
#include "menubase/timer.h"
#include "view/sm502.h"
#include "view/widget.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

// State of pollGpioInputs: the current run of low frames for each line, then two masks with bit n
// for line n. g_lastGpio marks the lines seen high since their last full low run, g_gpioPressed
// the lines whose press was reported and whose release is still due.
int g_gpioLowCount[GpioLineCount] = {};
int g_lastGpio = 0;
int g_gpioPressed = 0;

namespace {

constexpr int ControlbarShowDelayFrames = 2;
constexpr int ControlbarHoldoffFrames = 5;
constexpr int ControlbarMouseHoldoffFrames = 5;
// Bars and messages go after 3 s.
constexpr long long ControlbarIdleMicroseconds = 2999999;
constexpr long long MessageMicroseconds = 2999999;
// Consecutive low frames that make a press.
constexpr int GpioPressFrames = 3;

bool controlbarsPermanent()
{
    return g_globalConfig && g_globalConfig->isControlbarPermanent();
}

} // namespace

// Runs one frame: hold-offs and bar timing first, then queued events, timers and input under
// eventMutex, and the repaint last. The lock is held to the end of the pass, so code called from
// here that locks eventMutex again relies on it being recursive.
void Instruments::onVSync()
{
    TRACE_FUNCTION();
    countDownHoldoffs();
    watchdogKeepalive();
    setPwm();
    if (g_mainWidget)
        runControlbarTiming();
    updateCursor();

    const std::lock_guard<std::recursive_mutex> locker(eventMutex);
    // Taken before processEvents, because the queue may be empty afterwards and the main buttons
    // must still be refreshed for what was handled.
    const size_t queuedAtStart = eventQueue.size();
    processEvents();
    if (menuVisible && g_menuFrame && (queuedAtStart != 0 || !inputEventQueue.empty()))
        g_menuFrame->updateMainButtons();
    runTimers();
    processEvents();

    if (menuVisible && g_menuFrame)
        g_menuFrame->onMenuVSyncRecursive();

    // Appended, not swapped in: the menu hook may have posted immediate events too.
    eventQueue.insert(eventQueue.end(), delayedEventQueue.begin(), delayedEventQueue.end());
    // The delayed events join the queue after both processEvents calls above, so they miss those
    // two runs. Without the clear they would be queued again next frame.
    delayedEventQueue.clear();

    runInputEvents();

    // With events still waiting, including delayed ones just moved over, g_ForceUpdate stays set
    // and the update is tried again next frame.
    if (g_ForceUpdate > 0 && inputEventQueue.empty() && eventQueue.empty()) {
        OvLibMode::emitUpdate();
        g_ForceUpdate = 0;
    }
    if (!menuVisible) {
        pollGpioInputs();
        for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
            if (auto* audioGroup = dynamic_cast<AudioGroup*>(group))
                audioGroup->onVSync();
        }
    }
    if (repaintAllRequested) {
        repaintAll();
        repaintAllRequested = false;
    }
}

void Instruments::countDownHoldoffs()
{
    // A control-bar press just handled must not show the bars it came from.
    if (controlbarHoldoff != 0) {
        --controlbarHoldoff;
        controlbarShowCountdown = 0;
    }
    // A count of 2 becomes 1 in the next frame and 0 in the one after, which shows the bars.
    if (controlbarShowCountdown != 0 && --controlbarShowCountdown == 0)
        showControlbarImpl();
    // Posters on any thread read the mouse hold-offs, so they change under the lock.
    const std::lock_guard<std::recursive_mutex> locker(eventMutex);
    if (mousePressHoldoff != 0)
        --mousePressHoldoff;
    if (mouseReleaseHoldoff != 0)
        --mouseReleaseHoldoff;
}

void Instruments::runControlbarTiming()
{
    // A held button keeps the bars up.
    if (instrumentControlbar && g_mouseButtonPressed)
        controlbarIdleTimer.reset();
    // Runs before the expiry test: while the sync is lost it restarts messageTimer, so the error
    // text outlasts the 3 s limit.
    checkSync();
    if (!controlbarMessage.isEmpty() && messageTimer.getElapsedMicrosecondsLongLong() > MessageMicroseconds) {
        messageTimer.reset();
        controlbarMessage.clear();
        if (instrumentControlbar) {
            instrumentControlbar->setMessage(QString());
            updateControlbar();
        }
    }
    if (controlbarsPermanent())
        return;
    if (controlbarIdleTimer.getElapsedMicrosecondsLongLong() > ControlbarIdleMicroseconds && mainControlbar
        && instrumentControlbar && mainControlbar->isVisible()) {
        mainControlbar->setVisible(false);
        instrumentControlbar->setVisible(false);
        setRepaintAll();
    }
}

// While the sync stays lost the message is set again every frame; the bar is rebuilt
// only when the state changes.
void Instruments::checkSync()
{
    if (syncCheckHoldoff > 0) {
        --syncCheckHoldoff;
        return;
    }
    const bool lost = g_cyclone && g_cyclone->isSyncLost();
    if (lost && instrumentControlbar) {
        // Repeated while the sync is lost: showControlbarImpl restarts the idle timer even when
        // the bars are already visible, so they do not time out.
        showControlbar();
        controlbarMessage = QCoreApplication::translate("Controlbar", "Sync Error");
        messageTimer.reset();
        instrumentControlbar->setMessage(controlbarMessage);
        if (lost != lastSyncLost)
            updateControlbar();
    }
    lastSyncLost = lost;
}

void Instruments::updateCursor()
{
    if (cursorCounter != 0) {
        --cursorCounter;
        showCursor();
    } else {
        hideCursor();
    }
}

// By pointer, not index: a timer may remove itself or others while it runs, and none
// that is still listed may be skipped or tested twice. The caller holds eventMutex.
void Instruments::runTimers()
{
    std::vector<Timer*> tested;
    for (;;) {
        // The search starts over after each timer, since testForProcess may change the list and
        // invalidate iterators. A timer added meanwhile is tested in the same pass.
        const auto next = std::find_if(timers.begin(), timers.end(), [&tested](Timer* timer) {
            return std::find(tested.begin(), tested.end(), timer) == tested.end();
        });
        if (next == timers.end())
            break;
        Timer* timer = *next;
        tested.push_back(timer);
        timer->testForProcess();
    }
}

// A press is three consecutive low frames after the line was seen high; the release is
// the first high frame after a reported press.
void Instruments::pollGpioInputs()
{
    if (!g_cyclone)
        return;
    const int levels = g_cyclone->getGpioLevel();
    for (int line = 0; line < GpioLineCount; ++line) {
        if (g_cyclone->getGpioFunction(line) != GpioFunctionInput)
            continue;
        const int mask = 1 << line;
        const bool high = (levels & mask) != 0;
        if ((g_gpioPressed & mask) && high) {
            g_configManager.onGpioRisingEdge(line);
            g_gpioPressed &= ~mask;
        }
        if (high) {
            g_gpioLowCount[line] = 0;
            g_lastGpio |= mask;
        } else {
            ++g_gpioLowCount[line];
        }
        // High, low, low, low brings the count to 3 and reports a press. A line held low reaches 3
        // again, but its g_lastGpio bit is already cleared, so no second press follows; the same
        // goes for a line that has been low since the start. A high frame after two low ones sets
        // the count back to 0.
        if (g_gpioLowCount[line] == GpioPressFrames) {
            g_gpioLowCount[line] = 0;
            if ((g_lastGpio & mask) && !high) {
                g_configManager.onGpioFallingEdge(line);
                g_gpioPressed |= mask;
            }
            g_lastGpio &= ~mask;
        }
    }
}

void Instruments::showControlbar()
{
    TRACE_FUNCTION();
    // A running countdown is not restarted; a request in every frame would otherwise keep it from
    // reaching 0.
    if (controlbarPossible() && controlbarShowCountdown == 0)
        controlbarShowCountdown = ControlbarShowDelayFrames;
}

void Instruments::showControlbarImpl()
{
    TRACE_FUNCTION();
    if (!controlbarPossible() || !mainControlbar || !instrumentControlbar || controlbarsPermanent())
        return;
    // Comes before the visibility test, so a request while the bars are up extends their stay.
    controlbarIdleTimer.reset();
    if (mainControlbar->isVisible())
        return;
    {
        const std::lock_guard<std::recursive_mutex> locker(eventMutex);
        mousePressHoldoff = ControlbarMouseHoldoffFrames;
        mouseReleaseHoldoff = ControlbarMouseHoldoffFrames;
    }
    mainControlbar->setVisible(true);
    instrumentControlbar->setVisible(true);
    setRepaintAll();
}

void Instruments::showControlbarMessage(const QString& text)
{
    TRACE_FUNCTION();
    if (!instrumentControlbar || !instrumentControlbar->isVisible())
        return;
    // Kept for runControlbarTiming, which clears the bar's text once messageTimer passes 3 s. A
    // new text replaces the old one and starts the time afresh.
    controlbarMessage = text;
    messageTimer.reset();
    instrumentControlbar->setMessage(text);
    updateControlbar();
    printf("showControlbarMessage: %s\n", qPrintable(text));
}

void Instruments::updateActions(InstrumentView* view)
{
    TRACE_FUNCTION();
    if (!mainControlbar || !instrumentControlbar)
        return;
    // The action list is rebuilt from nothing, so without a view the bar ends up with no actions.
    instrumentControlbar->resetActions();
    if (view) {
        for (const std::shared_ptr<Action>& action : view->getCurrentControlbarActions()) {
            if (action && action->isControlbarEnabled())
                instrumentControlbar->addAction(action);
        }
    }
    instrumentControlbar->update();
    setRepaintAll();
}

void Instruments::instrumentSelected(InstrumentView* view)
{
    TRACE_FUNCTION();
    (void)view;
}

void Instruments::updateControlbar()
{
    TRACE_FUNCTION();
    updateActions(getFocusInstrumentView());
}

void Instruments::resetActionIndex()
{
    TRACE_FUNCTION();
    if (instrumentControlbar)
        instrumentControlbar->resetActionIndex();
}

void Instruments::repaintControlbar()
{
    TRACE_FUNCTION();
    if (mainControlbar)
        mainControlbar->repaint();
    if (instrumentControlbar)
        instrumentControlbar->repaint();
}

void Instruments::setControlbarHoldoff()
{
    TRACE_FUNCTION();
    // countDownHoldoffs then cancels a pending show in each of the next 5 frames.
    controlbarHoldoff = ControlbarHoldoffFrames;
}

bool isControlbarPossible()
{
    return !isOv5() && !isOv5Sdi();
}

void setPwm()
{
    static int lastBrightness = -1;
    if (!g_globalConfig)
        return;
    const int brightness = g_globalConfig->getDisplayBrightness();
    if (brightness == lastBrightness)
        return;
    // The unclamped value is remembered: a setting of 120 sends 100 once and then matches itself,
    // whereas comparing it with a remembered 100 would send it every frame.
    lastBrightness = brightness;
    setBacklight(std::clamp(brightness, 0, 100));
}
