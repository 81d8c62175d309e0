/*
 * Drives the application one frame at a time and checks what each frame left behind: bar
 * visibility and messages, recorded device calls, counters and the event log. A test builds its
 * own Screen, changes an input such as a device level, a setting or the clock, and then runs a
 * frame to let the pass react to it. Limits measured in time are reached by moving
 * TestSupport::clockMicroseconds, limits measured in frames by running that many frames. An input
 * edge is seen in one frame and its events run in the next, so tests that read log() need a
 * further frame. The config manager, global config and host pointer live outside the Screen, so
 * changes to them can reach later tests.
 */
#include "globalkeys.h"
#include "recordinghost.h"
#include "screenfixture.h"
#include "testregistry.h"

#include "client/ovlibmode.h"
#include "dsp/outputdata.h"
#include "instrument/globalkeyboardinstrument.h"
#include "menubase/action.h"
#include "menubase/event.h"
#include "menubase/globalaction.h"

#include <QMouseEvent>
#include <QTest>

#include <algorithm>

namespace VsyncPassTest {

using namespace ScreenTest;

namespace {

constexpr int IdleLevels = (1 << GpioLineCount) - 1;

// Keeps only the recorded calls whose text contains "setBacklight", so the other calls a frame
// makes on the device do not disturb the comparison. The order of the calls is kept.
QStringList backlightCalls(const ScriptedHardwareDevice& device)
{
    return device.calls().filter(QStringLiteral("setBacklight"));
}

// A loudness value that the test sets.
class SetOutputData : public OutputData
{
public:
    // Both getters return the same word, so the value a test sets is seen whichever of the two the
    // code under test reads.
    int getData() override { return word; }
    int getDataNum() override { return word; }
    int word = 0;
};

} // namespace

// The per-frame pass with a stepped clock and a scripted device: sync check and control-bar
// messages, auto-hide and show delay, watchdog and backlight, cursor, host notification
// and the debouncing of the remote inputs.
class TestVsyncPass : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void syncErrorHoldsOffThenRepeatsAndTimesOut();
    void backlightFollowsBrightnessChanges();
    void watchdogEveryFrame();
    void cursorStaysForFramesAfterMove();
    void controlbarsNeverShowOnServedModels();
    void showDelayAndHoldoff();
    void autoHideAfterIdleTime();
    void messagesOnlyOnVisibleBar();
    void hostToldOnceQueuesDrained();
    void gpioDebounce_data();
    void gpioDebounce();
    void gpioNotPolledWhileMenuShown();
    void gpioIgnoresNonInputLines();
    void audioGroupsStepOnlyWithoutMenu();

private:
    // A keyboard whose key on remote pin 2 (input 0) logs its press and release.
    void addRemoteKey();
};

// Qt Test runs this once after the last test function, so the shared config manager is shut down
// only when no test needs its groups any more.
void TestVsyncPass::cleanupTestCase()
{
    g_configManager.terminate();
}

void TestVsyncPass::addRemoteKey()
{
    auto* group = new ListedGroup<NonAudioGroup>({"GlobalKeyboardInstrument"});
    g_configManager.addInstrumentGroup(group);
    auto* keyboard = new GlobalKeyboardInstrument(group);
    group->addInstrument(keyboard);
    // Clearing comes before the setup, so that the one key set up below is the only one that can
    // write to the log.
    TestSupport::clearGlobalKeys(keyboard);
    std::shared_ptr<GlobalAction> key =
        TestSupport::setUpGlobalKey(keyboard, 0, QStringLiteral("REMOTE"), KeyFunctionInstrument, RemotePin2);
    // Both callbacks append to the shared log(), which lets a test compare the exact order of
    // presses and releases as a list of strings.
    key->addMousePressedCallback(loggingEvent(QStringLiteral("pressed")));
    key->addMouseReleasedCallback(loggingEvent(QStringLiteral("released")));
}

// Covers the hold-off of 30 frames, the repeated setting of the message, its end after 3 s and the
// new hold-off after a rebuild. The marker action tells a refilled bar from one whose text alone
// was set.
void TestVsyncPass::syncErrorHoldsOffThenRepeatsAndTimesOut()
{
    Screen screen(800, 480);
    screen.app->initInstrumentView(false, false, false);
    Controlbar* bar = screen.app->getInstrumentControlbar();
    // Gone from the bar whenever the bar is refilled.
    auto marker = std::make_shared<Action>(nullptr, QStringLiteral("marker"), QStringLiteral("marker"));
    // Looks for the same shared pointer, not for an equal name, so only the very action added by
    // this test counts.
    const auto hasMarker = [bar, &marker] {
        const auto& actions = bar->getActions();
        return std::find(actions.begin(), actions.end(), marker) != actions.end();
    };
    bar->addAction(marker);
    screen.device.setSyncLost(true);
    // Thirty frames with the sync lost stay silent; the message comes on the 31st.
    screen.frames(30);
    QCOMPARE(bar->getMessage(), QString());
    QVERIFY(hasMarker());

    screen.frame();
    QCOMPARE(bar->getMessage(), QStringLiteral("Sync Error"));
    QCOMPARE(screen.app->getControlbarMessage(), QStringLiteral("Sync Error"));
    QVERIFY(!hasMarker());

    // Every frame sets it again; the bar is refilled only on a change.
    bar->addAction(marker);
    for (int frame = 0; frame < 3; ++frame) {
        // The text is blanked on the bar alone, so its return proves that this frame set it again.
        // The marker surviving all three rounds shows that setting an unchanged message does not
        // refill the bar.
        bar->setMessage(QString());
        TestSupport::clockMicroseconds += 33000;
        screen.frame();
        QCOMPARE(bar->getMessage(), QStringLiteral("Sync Error"));
    }
    QVERIFY(hasMarker());

    // Back in sync: the message stays 3 s after it was last set.
    screen.device.setSyncLost(false);
    const qint64 lastSet = TestSupport::clockMicroseconds;
    // The limit is exact: at 2999999 microseconds after the last setting the message is still
    // there, at 3000000 it is gone and the bar has been refilled.
    TestSupport::clockMicroseconds = lastSet + 2999999;
    screen.frame();
    QCOMPARE(bar->getMessage(), QStringLiteral("Sync Error"));
    QVERIFY(hasMarker());
    TestSupport::clockMicroseconds = lastSet + 3000000;
    screen.frame();
    QCOMPARE(bar->getMessage(), QString());
    QCOMPARE(screen.app->getControlbarMessage(), QString());
    QVERIFY(!hasMarker());
    // The served models keep the bars where they are.
    QCOMPARE(screen.app->showCountdown(), 0);
    QVERIFY(!bar->isVisible());

    // A rebuild holds the check off again.
    screen.device.setSyncLost(true);
    screen.app->initInstrumentView(false, false, false);
    screen.frames(30);
    // The bar is fetched anew here, because the pointer in bar was taken before the rebuild.
    QCOMPARE(screen.app->getInstrumentControlbar()->getMessage(), QString());
    screen.frame();
    QCOMPARE(screen.app->getInstrumentControlbar()->getMessage(), QStringLiteral("Sync Error"));
}

// Each step sets a brightness, runs one frame and lists the backlight calls expected from it.
// Values are clamped to 0 to 100, so 150 gives setBacklight(100) and -5 gives setBacklight(0), and
// an unchanged setting gives no call.
void TestVsyncPass::backlightFollowsBrightnessChanges()
{
    Screen screen(800, 480);
    const struct
    {
        int brightness;
        QStringList calls;
    } steps[] = {
        {80, {"setBacklight(80)"}},
        {80, {}},
        {150, {"setBacklight(100)"}},
        {150, {}},
        {-5, {"setBacklight(0)"}},
        {100, {"setBacklight(100)"}},
        {10, {"setBacklight(10)"}},
    };
    NumericAttribute<int>* setting = g_globalConfig->getDisplayBrightnessAttribute();
    const int previous = setting->getValue();
    // Starting from 37, a value different from the first step, makes 80 a real change. The frame
    // uses up the call for 37, and clearing the record keeps it out of the first comparison.
    setting->setValue(37);
    screen.frame();
    screen.device.clearCalls();
    for (const auto& step : steps) {
        setting->setValue(step.brightness);
        screen.frame();
        QCOMPARE(backlightCalls(screen.device), step.calls);
        screen.device.clearCalls();
    }
    // The setting belongs to the global config, which outlives this Screen, so the old value is
    // put back.
    setting->setValue(previous);
}

void TestVsyncPass::watchdogEveryFrame()
{
    Screen screen(800, 480);
    screen.frames(2);
    screen.app->initInstrumentView(false, false, false);
    screen.frames(2);
    screen.app->showNewMenu(true);
    screen.frames(2);
    // Two frames before the rebuild, two after it and two with the menu shown make six calls, one
    // for each frame and none from the rebuild itself.
    QCOMPARE(screen.device.callCount(QStringLiteral("watchdogKeepalive()")), 6);
}

void TestVsyncPass::cursorStaysForFramesAfterMove()
{
    Screen screen(800, 480);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    screen.app->notify(nullptr, &move);
    QCOMPARE(screen.app->getCursorCounter(), 120);
    // The counter drops by one per frame: 120 after the move, 1 after 119 frames, 0 after the
    // next. The last frame checks that it stops at 0 and does not go negative.
    screen.frames(119);
    QCOMPARE(screen.app->getCursorCounter(), 1);
    screen.frames(1);
    QCOMPARE(screen.app->getCursorCounter(), 0);
    screen.frames(1);
    QCOMPARE(screen.app->getCursorCounter(), 0);
}

void TestVsyncPass::controlbarsNeverShowOnServedModels()
{
    Screen screen(800, 480);
    screen.app->initInstrumentView(false, false, false);
    screen.app->showControlbar();
    QCOMPARE(screen.app->showCountdown(), 0);
    // Calls the showing step directly, without the countdown, to check that the bars stay hidden
    // even then.
    screen.app->showControlbarImpl();
    screen.frames(3);
    QVERIFY(!screen.app->getMainControlbar()->isVisible());
    QVERIFY(!screen.app->getInstrumentControlbar()->isVisible());
}

void TestVsyncPass::showDelayAndHoldoff()
{
    Screen screen(800, 480);
    screen.app->barsPossible = true;
    screen.app->initInstrumentView(false, false, false);
    Controlbar* mainBar = screen.app->getMainControlbar();
    // The rebuild asked for the bars; two frames later they show.
    QCOMPARE(screen.app->showCountdown(), 2);
    // A second request while one is pending does not lengthen the wait: the bars are still up two
    // frames after the rebuild.
    screen.app->showControlbar();
    screen.frame();
    QVERIFY(!mainBar->isVisible());
    screen.frame();
    QVERIFY(mainBar->isVisible());
    QVERIFY(screen.app->getInstrumentControlbar()->isVisible());

    // Showing the bars holds the mouse off for the next frames.
    mainBar->setVisible(false);
    // Five frames let the hold-off left by the first showing run down to 0, so the 4 read below
    // can only come from the new showing.
    screen.frames(5);
    QCOMPARE(screen.app->getMousePressHoldoff(), 0);
    screen.app->showControlbar();
    screen.frames(2);
    QVERIFY(mainBar->isVisible());
    QCOMPARE(screen.app->getMousePressHoldoff(), 4);
    QCOMPARE(screen.app->getMouseReleaseHoldoff(), 4);

    // A press on a bar's action cancels a pending show.
    mainBar->setVisible(false);
    screen.app->showControlbar();
    // Two requests in a row count as one, with the countdown at 2 and not 4.
    screen.app->showControlbar();
    QCOMPARE(screen.app->showCountdown(), 2);
    screen.frame();
    screen.app->setControlbarHoldoff();
    screen.frame();
    QCOMPARE(screen.app->showCountdown(), 0);
    // This request falls into the hold-off and is dropped, not postponed: five frames later the
    // bars are still hidden. The next request, made after those frames, works as usual.
    screen.app->showControlbar();
    screen.frames(5);
    QVERIFY(!mainBar->isVisible());
    screen.app->showControlbar();
    screen.frames(2);
    QVERIFY(mainBar->isVisible());

    // A release anywhere on the screen asks for the bars.
    mainBar->setVisible(false);
    QVERIFY(g_mainWidget->mouseReleased(400, 100));
    QCOMPARE(screen.app->showCountdown(), 2);
    screen.frames(2);
    QVERIFY(mainBar->isVisible());
}

void TestVsyncPass::autoHideAfterIdleTime()
{
    Screen screen(800, 480);
    screen.app->barsPossible = true;
    screen.app->initInstrumentView(false, false, false);
    screen.frames(2);
    Controlbar* mainBar = screen.app->getMainControlbar();
    QVERIFY(mainBar->isVisible());
    // One microsecond short of the 3 s idle time, so the bars must still be up.
    TestSupport::clockMicroseconds += 2999999;
    screen.frame();
    QVERIFY(mainBar->isVisible());
    // A held button keeps them up.
    g_mouseButtonPressed = true;
    // The idle time has long run out by now, so only the held button can keep the bars visible in
    // this frame. The button is let go before the next frame, which may then hide them.
    TestSupport::clockMicroseconds += 5000000;
    screen.frame();
    g_mouseButtonPressed = false;
    QVERIFY(mainBar->isVisible());
    TestSupport::clockMicroseconds += 3000000;
    screen.frame();
    QVERIFY(!mainBar->isVisible());
    QVERIFY(!screen.app->getInstrumentControlbar()->isVisible());

    // Permanent bars stay.
    setGlobalSetting(QStringLiteral("ControlbarMode"), QStringLiteral("ControlbarModePermanent"));
    // The rebuild follows the change of mode, so the bars checked below are built under the
    // permanent mode. Ten idle seconds would have hidden them otherwise.
    screen.app->initInstrumentView(false, false, false);
    TestSupport::clockMicroseconds += 10000000;
    screen.frames(3);
    QVERIFY(screen.app->getMainControlbar()->isVisible());
}

// Goes through three states: no bar built yet, a bar that is hidden, and a visible one. In the
// first two the message is dropped and not kept for later, so getControlbarMessage() stays empty.
void TestVsyncPass::messagesOnlyOnVisibleBar()
{
    Screen screen(800, 480);
    screen.app->showControlbarMessage(QStringLiteral("without bars"));
    QCOMPARE(screen.app->getControlbarMessage(), QString());
    screen.app->initInstrumentView(false, false, false);
    screen.app->showControlbarMessage(QStringLiteral("hidden bar"));
    QCOMPARE(screen.app->getControlbarMessage(), QString());
    // Made visible by hand, since the served models never show the bars themselves.
    screen.app->getInstrumentControlbar()->setVisible(true);
    TestSupport::StdoutCapture capture;
    screen.app->showControlbarMessage(QStringLiteral("Shown"));
    QVERIFY(capture.text().contains(QStringLiteral("showControlbarMessage: Shown")));
    QCOMPARE(screen.app->getInstrumentControlbar()->getMessage(), QStringLiteral("Shown"));
    TestSupport::clockMicroseconds += 3000000;
    screen.frame();
    QCOMPARE(screen.app->getInstrumentControlbar()->getMessage(), QString());
}

// An event whose follow-up waits in the delayed queue: the host hears of both once,
// in the frame that leaves every queue empty.
void TestVsyncPass::hostToldOnceQueuesDrained()
{
    Screen screen(800, 480);
    RecordingHost host;
    g_pHost = &host;
    OvLibMode::g_OvHostWidget = OvLibMode::HostWidgetInstruments;
    g_configManager.createNewPresetName();
    Instruments* instruments = screen.app.get();
    screen.app->addEvent(std::make_shared<FunctionEvent>([instruments] {
        log().append(QStringLiteral("first"));
        // Added while the first event is running, so at the end of that frame the delayed queue
        // still holds work and the host must not be told yet.
        instruments->addDelayedEvent(loggingEvent(QStringLiteral("follow-up")));
    }));
    screen.frame();
    QCOMPARE(log(), QStringList{"first"});
    QVERIFY(host.callsOf(QStringLiteral("ForceInstrumentRefresh")).isEmpty());
    screen.frame();
    QCOMPARE(log(), (QStringList{"first", "follow-up"}));
    QCOMPARE(host.callsOf(QStringLiteral("ForceInstrumentRefresh")), QStringList{"ForceInstrumentRefresh(0)"});
    screen.frames(3);
    QCOMPARE(host.callsOf(QStringLiteral("ForceInstrumentRefresh")).size(), 1);
    // The pointer refers to the local host, so it is reset before that object goes out of scope.
    g_pHost = nullptr;
    OvLibMode::g_OvHostWidget = -1;
}

// A press needs three low frames in a row after a high one, while a release needs a single high
// frame. In "LLLLHLLL" the first four lows count for nothing because no high came before them; the
// H arms the line and the third low after it gives the press. In "HLLLHLL" the H ends the press,
// and the two lows that follow are too few for another.
void TestVsyncPass::gpioDebounce_data()
{
    QTest::addColumn<QString>("levels");
    QTest::addColumn<QStringList>("edges");
    QTest::newRow("low two frames, then high") << "HLLH" << QStringList{};
    QTest::newRow("low three frames") << "HLLL" << QStringList{"pressed"};
    QTest::newRow("staying low") << "HLLLLLLLLL" << QStringList{"pressed"};
    QTest::newRow("high again") << "HLLLH" << QStringList{"pressed", "released"};
    QTest::newRow("low from the start") << "LLLLLLL" << QStringList{};
    QTest::newRow("low from the start, high, low three") << "LLLLHLLL" << QStringList{"pressed"};
    QTest::newRow("two presses") << "HLLLHLLL" << QStringList{"pressed", "released", "pressed"};
    QTest::newRow("short high inside a press") << "HLLLHLL" << QStringList{"pressed", "released"};
}

// Line 0 follows the script, one letter per frame; the other lines stay high.
void TestVsyncPass::gpioDebounce()
{
    QFETCH(QString, levels);
    QFETCH(QStringList, edges);
    Screen screen(800, 480);
    addRemoteKey();
    for (const QChar level : levels) {
        screen.device.setGpioLevels(level == QLatin1Char('H') ? IdleLevels : IdleLevels & ~1);
        screen.frame();
    }
    // One more frame runs the events of the last edge; the shown menu stops the polling.
    screen.app->showNewMenu(true);
    screen.frame();
    QCOMPARE(log(), edges);
}

void TestVsyncPass::gpioNotPolledWhileMenuShown()
{
    Screen screen(800, 480);
    addRemoteKey();
    screen.device.setGpioLevels(IdleLevels);
    screen.frame();
    screen.device.setGpioLevels(IdleLevels & ~1);
    screen.frames(2);
    // Two lows are counted, one short of a press. The five menu frames must neither add to the
    // count nor reset it.
    QCOMPARE(g_gpioLowCount[0], 2);
    screen.app->showNewMenu(true);
    screen.frames(5);
    QCOMPARE(g_gpioLowCount[0], 2);
    QCOMPARE(log(), QStringList());
    screen.app->showNewMenu(false);
    // The first frame without the menu sees the third low and raises the press; the second runs
    // its event, which writes the log.
    screen.frames(2);
    QCOMPARE(log(), QStringList{"pressed"});
}

void TestVsyncPass::gpioIgnoresNonInputLines()
{
    Screen screen(800, 480);
    addRemoteKey();
    screen.device.cycloneSetGpioFunction(0, GpioFunction(1));
    for (const QChar level : QStringLiteral("HLLLLH")) {
        screen.device.setGpioLevels(level == QLatin1Char('H') ? IdleLevels : IdleLevels & ~1);
        screen.frame();
    }
    QCOMPARE(g_gpioLowCount[0], 0);
    QCOMPARE(log(), QStringList());
}

// The peak hold of each audio group's loudness values follows them, except while the
// menu is shown.
void TestVsyncPass::audioGroupsStepOnlyWithoutMenu()
{
    Screen screen(800, 480);
    SetOutputData first;
    SetOutputData second;
    auto* statusGroup = new ListedGroup<NonAudioGroup>({});
    auto* firstGroup = new ListedGroup<AudioGroup>({});
    auto* secondGroup = new ListedGroup<AudioGroup>({});
    g_configManager.addInstrumentGroup(firstGroup);
    // The non-audio group sits between the two audio groups, so the second one is reached only if
    // the pass goes on beyond a group of another kind.
    g_configManager.addInstrumentGroup(statusGroup);
    g_configManager.addInstrumentGroup(secondGroup);
    firstGroup->setLoudnessOutputDatas({&first});
    secondGroup->setLoudnessOutputDatas({&second});
    first.word = 1000;
    second.word = 3000;
    screen.frame();
    QCOMPARE(first.getPeakHold().getValue(), 1000);
    QCOMPARE(second.getPeakHold().getValue(), 3000);

    screen.app->showNewMenu(true);
    first.word = 2000;
    // The new value 2000 does not reach the peak hold in either menu frame; the first frame after
    // the menu closes picks it up.
    screen.frames(2);
    QCOMPARE(first.getPeakHold().getValue(), 1000);
    screen.app->showNewMenu(false);
    screen.frame();
    QCOMPARE(first.getPeakHold().getValue(), 2000);
    // The groups were given pointers to local objects, so their lists are emptied before first and
    // second are destroyed.
    firstGroup->setLoudnessOutputDatas({});
    secondGroup->setLoudnessOutputDatas({});
}

QUILLON_TEST(TestVsyncPass)

} // namespace VsyncPassTest

#include "tst_vsyncpass.moc"
