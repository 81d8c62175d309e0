/*
 * Checks the per-frame work of Instruments: event queues, mouse hold-off, input routing, timers
 * and menu repaints, along with the event helpers posted through it. Each test gets a fresh
 * application and root widget from init(), posts work, and calls onVSync() to run one frame.
 * Whatever then runs appends a line to the shared g_log, so comparing that list checks both what
 * ran and in which order. Timer tests set TestSupport::clockMicroseconds before a frame, which
 * makes firing independent of real time. The last test posts from four threads while the test's
 * own thread runs the frames.
 */
#include "application/instruments.h"
#include "hardware/hardware.h"
#include "menubase/eventprocessor.h"
#include "menubase/menuframe.h"
#include "menubase/showmenuscreenevent.h"
#include "menubase/timer.h"
#include "testregistry.h"
#include "view/touchcalibration.h"
#include "view/widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Shared by all helpers and has no lock, so it may be written only from the thread that runs the
// frames. init() empties it before each test.
QStringList g_log;

// Logs its text first and calls the optional callback afterwards, so whatever the callback posts
// or deletes comes after this entry in the log.
class LogEvent : public Event
{
public:
    LogEvent(QString text, std::function<void()> then = {})
        : text(std::move(text))
        , then(std::move(then))
    {
    }
    void process() override
    {
        g_log.append(text);
        if (then)
            then();
    }

private:
    QString text;
    std::function<void()> then;
};

EventPtr logEvent(const QString& text, std::function<void()> then = {})
{
    return std::make_shared<LogEvent>(text, std::move(then));
}

// Records the input that reaches it; takes presses when asked to.
class InputWidget : public Widget
{
public:
    explicit InputWidget(Widget* parent = nullptr)
        : Widget(0, 0, 800, 480, parent)
    {
    }
    bool mousePressed(int x, int y) override
    {
        g_log.append(QString("press %1,%2").arg(x).arg(y));
        return true;
    }
    bool mouseReleased(int x, int y) override
    {
        g_log.append(QString("release %1,%2").arg(x).arg(y));
        return false;
    }
    bool keyPressed(int key) override
    {
        g_log.append(QString("key %1").arg(key));
        return true;
    }
    bool keyReleased(int key) override
    {
        g_log.append(QString("keyup %1").arg(key));
        return true;
    }
    void onMenuVSync() override
    {
        // Calling an empty std::function throws, so a widget without a hook must skip the call.
        if (hook)
            hook();
    }
    void touch() { g_log.append("touched"); }
    std::function<void()> hook;
};

// Runs a member of the widget it was posted for: after the widget is gone it would
// read freed memory.
class SenderEvent : public Event
{
public:
    void process() override { static_cast<InputWidget*>(getSender())->touch(); }
};

// Replaces process() so that the screen pointer handed to the base is not used when the event
// runs. That lets a test pass addresses that hold no MenuScreen.
class LoggedShowEvent : public ShowMenuScreenEvent
{
public:
    LoggedShowEvent(MenuScreen* screen, QString text)
        : ShowMenuScreenEvent(screen)
        , text(std::move(text))
    {
    }
    void process() override { g_log.append(text); }

private:
    QString text;
};

// Opens up inherited members that the tests need: the menu painter, the creation of the menu image
// and the input queue.
class TestApplication : public Instruments
{
public:
    using Instruments::createMenuImage;
    QPainter* painter() const { return menuPainter; }
    // Puts an arbitrary event into the input queue, under the same mutex the queues share, so a
    // test can place an event with a chosen sender there.
    void postInput(const EventPtr& event)
    {
        std::lock_guard<std::recursive_mutex> locker(eventMutex);
        inputEventQueue.push_back(event);
    }
    // Takes no lock, so call it only while no other thread posts input.
    int inputCount() const { return int(inputEventQueue.size()); }
};

// Reads the stepped clock, so it becomes due only when a test moves clockMicroseconds. Like
// LogEvent it logs before the callback, which may remove this or another timer.
class CountingTimer : public Timer
{
public:
    CountingTimer(int intervalMs, QString name)
        : Timer(intervalMs, TestSupport::steppedClock)
        , name(std::move(name))
    {
    }
    void process() override
    {
        g_log.append(name);
        if (onFire)
            onFire();
    }
    QString name;
    std::function<void()> onFire;
};

class Page
{
public:
    virtual ~Page() = default;
    virtual void step() { g_log.append("page"); }
    void setIndex(int index) { g_log.append(QString("index %1").arg(index)); }
    // Gives Page the createEvent() and createIntEvent() used by commandEventsDispatchVirtually().
    QUILLON_COMMAND_EVENTS(Page)
};

class SpecialPage : public Page
{
public:
    void step() override { g_log.append("special page"); }
};

// On a release the set of held buttons is empty, because Qt leaves the button that caused the
// event out of it; for the other types the left button counts as held.
QMouseEvent mouseEvent(QEvent::Type type, int x, int y)
{
    return QMouseEvent(type, QPointF(x, y), QPointF(x, y), Qt::LeftButton,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
}

// An event that counts its runs; it runs on the GUI thread only.
class CountEvent : public Event
{
public:
    explicit CountEvent(int* runs)
        : runs(runs)
    {
    }
    void process() override { ++*runs; }

private:
    // Belongs to the test and must outlive the event. A plain int is enough because only the
    // thread running the frames changes it.
    int* runs;
};

class IdleTimer : public Timer
{
public:
    IdleTimer()
        : Timer(1)
    {
    }
    void process() override {}
};

// One posting thread: events, delayed events, keys, presses, deletions for widgets
// that do not exist, and a timer added and removed again.
void postFromThread(Instruments* instruments, int thread, int posts, int* runs)
{
    IdleTimer timer;
    // An address no widget has, different for each thread (0x10 for thread 0, 0x13 for thread 3).
    // It serves only for comparison with senders and must not be dereferenced.
    Widget* nobody = reinterpret_cast<Widget*>(quintptr(0x10 + thread));
    for (int i = 0; i < posts; ++i) {
        // Splits the posts evenly: two of four are counted events, one is a key and one a press.
        // The totals checked by queuesTakePostsFromManyThreads() depend on this split.
        switch (i % 4) {
        case 0:
            instruments->addEvent(std::make_shared<CountEvent>(runs));
            break;
        case 1:
            instruments->addDelayedEvent(std::make_shared<CountEvent>(runs));
            break;
        case 2:
            instruments->addKeyPressedEvent(65);
            break;
        default:
            instruments->addMousePressedEvent(i, thread);
            instruments->deleteEvents(nobody);
            // Both remainders leave 3 when divided by 4, so they do reach this branch. With 10000
            // posts the timer is added at 3, 403 and so on up to 9603, and removed 200 posts after
            // each, 25 times in all.
            if (i % 400 == 3)
                instruments->addTimer(&timer);
            else if (i % 400 == 203)
                instruments->removeTimer(&timer);
            break;
        }
    }
    // The timer lives on this thread's stack, so it must be out of the application before the
    // function returns. A count such as 200 would otherwise end with it still added.
    instruments->removeTimer(&timer);
}

} // namespace

class TestInstruments : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nestedEventRunsInSameFrame();
    void delayedEventRunsNextFrame();
    void eventsPostedByMenuHookAreKept();
    void pressHoldoff_data();
    void pressHoldoff();
    void releaseHoldoffIsSeparate();
    void notifyMapsKeysAndButtons();
    void calibrationPressQueuesNothing();
    void inputGoesToMenuWhileShown();
    void destroyedWidgetEventsNeverRun();
    void widgetDestroyedByEventDropsItsQueuedEvents();
    void widgetOutlivingApplicationIsSafe();
    void removeShowMenuScreenEventsKeepsOthers();
    void timersRemovingThemselves();
    void timerRemovingAnotherDoesNotFireIt();
    void timerKeepsPhaseAndRestartsAfterStall();
    void menuRepaintRectanglesUnite();
    void processorPostsSharedEventsInOrder();
    void commandEventsDispatchVirtually();
    void queuesTakePostsFromManyThreads();

private:
    std::unique_ptr<TestApplication> app;
    // Owned by the test, not by app; g_mainWidget points to the same object.
    InputWidget* root = nullptr;
};

// Resets the globals a previous test may have changed, even one that stopped early at a failed
// check. The clock goes back to zero before the application and any timer exist.
void TestInstruments::init()
{
    g_log.clear();
    TestSupport::clockMicroseconds = 0;
    g_calibration = false;
    g_graphics_width = 800;
    g_graphics_height = 480;
    app = std::make_unique<TestApplication>();
    root = new InputWidget;
    g_mainWidget = root;
}

// g_mainWidget is cleared before its widget is deleted, so it never dangles. The widgets go while
// the application still exists, and the application goes last; afterwards g_instruments must be
// null.
void TestInstruments::cleanup()
{
    g_mainWidget = nullptr;
    delete root;
    root = nullptr;
    delete g_menuFrame;
    g_menuFrame = nullptr;
    app.reset();
    QVERIFY(!g_instruments);
}

// The nested event is posted while the frame is working through the queue. It joins the end,
// behind "b", and still runs in that same onVSync().
void TestInstruments::nestedEventRunsInSameFrame()
{
    app->addEvent(logEvent("a", [this] { app->addEvent(logEvent("nested")); }));
    app->addEvent(logEvent("b"));
    app->onVSync();
    QCOMPARE(g_log, (QStringList{"a", "b", "nested"}));
}

void TestInstruments::delayedEventRunsNextFrame()
{
    app->addEvent(logEvent("a", [this] { app->addDelayedEvent(logEvent("delayed")); }));
    app->onVSync();
    QCOMPARE(g_log, QStringList{"a"});
    app->onVSync();
    QCOMPARE(g_log, (QStringList{"a", "delayed"}));
    // A third frame shows that the delayed event ran once and was not queued again.
    app->onVSync();
    QCOMPARE(g_log.size(), 2);
}

void TestInstruments::eventsPostedByMenuHookAreKept()
{
    g_menuFrame = new MenuFrame;
    auto* control = new InputWidget(g_menuFrame);
    int frames = 0;
    // Posts on the first frame only. The hook refers to a local variable, so no frame may run
    // after this function returns, although the menu frame lives on until cleanup().
    control->hook = [this, &frames] {
        if (frames++ == 0) {
            app->addEvent(logEvent("immediate"));
            app->addDelayedEvent(logEvent("delayed"));
        }
    };
    app->showNewMenu(true);
    app->onVSync();
    // The first frame has already handled its events when the hook runs, so both posts wait for
    // the second frame, where the immediate one precedes the delayed one.
    QCOMPARE(g_log, QStringList());
    app->onVSync();
    QCOMPARE(g_log, (QStringList{"immediate", "delayed"}));
}

// A repeated press is dropped up to 4 frames after the first and accepted from 5 on. A move in
// between lets it through at once, even within the same frame.
void TestInstruments::pressHoldoff_data()
{
    QTest::addColumn<int>("framesBetween");
    QTest::addColumn<bool>("moveBetween");
    QTest::addColumn<int>("presses");
    QTest::newRow("2 frames apart") << 2 << false << 1;
    QTest::newRow("4 frames apart") << 4 << false << 1;
    QTest::newRow("5 frames apart") << 5 << false << 2;
    QTest::newRow("move between") << 2 << true << 2;
    QTest::newRow("same frame, move between") << 0 << true << 2;
}

void TestInstruments::pressHoldoff()
{
    QFETCH(int, framesBetween);
    QFETCH(bool, moveBetween);
    QFETCH(int, presses);
    auto press = mouseEvent(QEvent::MouseButtonPress, 10, 20);
    auto move = mouseEvent(QEvent::MouseMove, 11, 21);
    // notify() returns false for accepted and dropped presses alike, so the test has to count them
    // in the log after a frame.
    QVERIFY(!app->notify(nullptr, &press));
    for (int frame = 0; frame < framesBetween; ++frame)
        app->onVSync();
    if (moveBetween)
        QVERIFY(!app->notify(nullptr, &move));
    QVERIFY(!app->notify(nullptr, &press));
    app->onVSync();
    QCOMPARE(g_log.count("press 10,20"), presses);
}

// The release right after the press gets through, so the press does not hold it off; the second
// release is dropped by the first one's own hold-off.
void TestInstruments::releaseHoldoffIsSeparate()
{
    auto press = mouseEvent(QEvent::MouseButtonPress, 1, 2);
    auto release = mouseEvent(QEvent::MouseButtonRelease, 3, 4);
    app->notify(nullptr, &press);
    app->notify(nullptr, &release);
    app->notify(nullptr, &release);
    app->onVSync();
    QCOMPARE(g_log, (QStringList{"press 1,2", "release 3,4"}));
    QCOMPARE(app->getMouseReleaseHoldoff(), 4);

    g_log.clear();
    app->initMouseHoldoff();
    app->notify(nullptr, &press);
    app->onVSync();
    QCOMPARE(g_log, QStringList());
}

void TestInstruments::notifyMapsKeysAndButtons()
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QKeyEvent keyUp(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QEvent other(QEvent::Wheel);
    // The host's auto-repeat queues every repeat: keys have no hold-off.
    for (int repeat = 0; repeat < 3; ++repeat)
        QVERIFY(!app->notify(nullptr, &key));
    QVERIFY(!app->notify(nullptr, &keyUp));
    QVERIFY(!app->notify(nullptr, &other));
    // Three key presses and one key release; the wheel event adds nothing to the queue.
    QCOMPARE(app->inputCount(), 4);
    auto press = mouseEvent(QEvent::MouseButtonPress, 30, 40);
    app->notify(nullptr, &press);
    // Position, button state and cursor counter change inside notify() itself, before any frame
    // delivers the queued press.
    QCOMPARE(g_mouseX, 30);
    QCOMPARE(g_mouseY, 40);
    QVERIFY(g_mouseButtonPressed);
    QCOMPARE(app->getCursorCounter(), 120);
    app->onVSync();
    const QString up = QString::number(Qt::Key_Up);
    QCOMPARE(g_log, (QStringList{"key " + up, "key " + up, "key " + up, "keyup " + up, "press 30,40"}));
    auto release = mouseEvent(QEvent::MouseButtonRelease, 30, 40);
    app->notify(nullptr, &release);
    QVERIFY(!g_mouseButtonPressed);
}

// During calibration a press still updates the mouse position and button state, but it reaches no
// widget and starts no hold-off.
void TestInstruments::calibrationPressQueuesNothing()
{
    g_calibration = true;
    auto press = mouseEvent(QEvent::MouseButtonPress, 7, 8);
    app->notify(nullptr, &press);
    QCOMPARE(g_mouseX, 7);
    QVERIFY(g_mouseButtonPressed);
    QCOMPARE(app->inputCount(), 0);
    QCOMPARE(app->getMousePressHoldoff(), 0);
    g_calibration = false;
}

void TestInstruments::inputGoesToMenuWhileShown()
{
    g_menuFrame = new MenuFrame;
    new InputWidget(g_menuFrame);
    app->showNewMenu(true);
    QVERIFY(app->onKeyPressed(5));
    QCOMPARE(g_log, QStringList{"key 5"});
    // Input has no receiver in two cases: the menu is hidden and there is no main widget, or the
    // menu is shown and there is no menu frame. Both must return false and not follow a null
    // pointer.
    g_mainWidget = nullptr;
    app->showNewMenu(false);
    QVERIFY(!app->onMousePressed(1, 1));
    delete g_menuFrame;
    // Must be null after the delete, since cleanup() deletes g_menuFrame again.
    g_menuFrame = nullptr;
    app->showNewMenu(true);
    QVERIFY(!app->onKeyReleased(5));
}

// Places events of one widget in the immediate, delayed and input queues, then deletes the widget.
// All three must be gone, while events with another sender or none keep their order. The second
// frame is there for the delayed queue.
void TestInstruments::destroyedWidgetEventsNeverRun()
{
    auto* doomed = new InputWidget;
    auto fromDoomed = [doomed] {
        auto event = std::make_shared<SenderEvent>();
        event->setSender(doomed);
        return event;
    };
    auto other = logEvent("other");
    other->setSender(root);
    app->addEvent(logEvent("first"));
    app->addEvent(fromDoomed());
    app->addEvent(other);
    app->addDelayedEvent(fromDoomed());
    app->addDelayedEvent(logEvent("later"));
    app->postInput(fromDoomed());
    delete doomed;
    app->onVSync();
    app->onVSync();
    QCOMPARE(g_log, (QStringList{"first", "other", "later"}));
}

// The deletion happens while the frame is already processing the queue that holds the widget's
// event, so dropping it must also work in the middle of that pass.
void TestInstruments::widgetDestroyedByEventDropsItsQueuedEvents()
{
    auto* doomed = new InputWidget;
    auto late = std::make_shared<SenderEvent>();
    late->setSender(doomed);
    app->addEvent(logEvent("closer", [&doomed] {
        delete doomed;
        doomed = nullptr;
    }));
    app->addEvent(late);
    app->addEvent(logEvent("after"));
    app->onVSync();
    QCOMPARE(g_log, (QStringList{"closer", "after"}));
}

void TestInstruments::widgetOutlivingApplicationIsSafe()
{
    auto* survivor = new InputWidget;
    app.reset();
    QVERIFY(!g_instruments);
    // The widget's destructor runs with g_instruments null, so it must cope without an
    // application.
    delete survivor;
    app = std::make_unique<TestApplication>();
}

void TestInstruments::removeShowMenuScreenEventsKeepsOthers()
{
    // Only compared, never used.
    char pages[2];
    auto* page = reinterpret_cast<MenuScreen*>(&pages[0]);
    auto* otherPage = reinterpret_cast<MenuScreen*>(&pages[1]);
    app->addEvent(logEvent("a"));
    app->addEvent(std::make_shared<LoggedShowEvent>(page, "show 1"));
    app->addEvent(std::make_shared<LoggedShowEvent>(page, "show 2"));
    app->addEvent(std::make_shared<LoggedShowEvent>(otherPage, "other page"));
    app->addEvent(logEvent("b"));
    // Both events for this page go, not just the first; the event for the other page and the plain
    // ones stay in order.
    app->removeShowMenuScreenEvents(page);
    app->onVSync();
    QCOMPARE(g_log, (QStringList{"a", "other page", "b"}));
}

void TestInstruments::timersRemovingThemselves()
{
    CountingTimer a(10, "a"), b(10, "b"), c(10, "c");
    for (CountingTimer* timer : {&a, &b, &c}) {
        // Removing a timer from its own callback changes the list during the pass over it. None of
        // its neighbours may be skipped, so all three still fire in this frame.
        timer->onFire = [this, timer] { app->removeTimer(timer); };
        app->addTimer(timer);
    }
    // 10000 microseconds are 10 ms, exactly one interval, so all three timers are due together.
    TestSupport::clockMicroseconds = 10000;
    app->onVSync();
    QCOMPARE(g_log, (QStringList{"a", "b", "c"}));
    TestSupport::clockMicroseconds = 20000;
    app->onVSync();
    QCOMPARE(g_log.size(), 3);
}

void TestInstruments::timerRemovingAnotherDoesNotFireIt()
{
    CountingTimer a(10, "a"), b(10, "b"), c(10, "c");
    // "b" is due in the same frame as "a" but is removed before its turn, so it must not fire.
    a.onFire = [this, &b] { app->removeTimer(&b); };
    app->addTimer(&a);
    app->addTimer(&b);
    app->addTimer(&c);
    app->removeTimer(&c);
    // Removing a timer that is no longer there changes nothing, and adding it again afterwards
    // makes it fire once.
    app->removeTimer(&c);
    app->addTimer(&c);
    TestSupport::clockMicroseconds = 10000;
    app->onVSync();
    QCOMPARE(g_log, (QStringList{"a", "c"}));
}

void TestInstruments::timerKeepsPhaseAndRestartsAfterStall()
{
    CountingTimer timer(1000, "t");
    app->addTimer(&timer);
    QStringList fired;
    // Frames come every 33 ms, so the timer fires at the first frame at or after 1000, 2000 and
    // 3000 ms: 1023, 2013 and 3003. Counting from the actual firing at 1023 would give 2046 for
    // the second.
    for (TestSupport::clockMicroseconds = 0; TestSupport::clockMicroseconds <= 3100000; TestSupport::clockMicroseconds += 33000) {
        g_log.clear();
        app->onVSync();
        if (!g_log.isEmpty())
            fired.append(QString::number(TestSupport::clockMicroseconds / 1000));
    }
    QCOMPARE(fired, (QStringList{"1023", "2013", "3003"}));
    // After a stall of 2.5 s it fires once, and again a whole interval later.
    fired.clear();
    // The firing at 5500 starts a new phase: the next one is due at 6500 and comes with the frame
    // at 6523. Keeping the old phase would have fired at 6028, the first frame after 6000.
    for (TestSupport::clockMicroseconds = 5500000; TestSupport::clockMicroseconds <= 7000000; TestSupport::clockMicroseconds += 33000) {
        g_log.clear();
        app->onVSync();
        if (!g_log.isEmpty())
            fired.append(QString::number(TestSupport::clockMicroseconds / 1000));
    }
    QCOMPARE(fired, (QStringList{"5500", "6523"}));
    // The timer is a local variable, so it must be removed before it goes out of scope; cleanup()
    // destroys the application only later.
    app->removeTimer(&timer);
}

void TestInstruments::menuRepaintRectanglesUnite()
{
    app->createMenuImage();
    QVERIFY(app->painter());
    Widget corner(1, 1, 10, 10, nullptr);
    Widget frame(0, 0, 800, 480, nullptr);
    auto* button = new Widget(90, 40, 20, 20, &frame);
    // Outside the menu nothing is requested.
    corner.repaint();
    QVERIFY(!app->painter()->hasClipping());
    app->showNewMenu(true);
    corner.repaint();
    // A repaint takes 2 pixels more on each side, cut off at the image's edge: the right edge is 1
    // + 10 + 2 = 13 and the left stops at 0.
    QCOMPARE(app->painter()->clipRegion().boundingRect(), QRect(0, 0, 13, 13));
    app->repaint(button);
    const QRegion region = app->painter()->clipRegion();
    QCOMPARE(region.boundingRect(), QRect(0, 0, 112, 62));
    QVERIFY(region.contains(QRect(88, 38, 24, 24)));
    // The clip is the union of the two rectangles, not their bounding box: (50, 50) lies inside
    // the box but in neither rectangle, so it stays unpainted.
    QVERIFY(!region.contains(QPoint(50, 50)));
    QCOMPARE(app->getMenuRepaintCount(), 3);
    app->repaint(&frame);
    QCOMPARE(app->painter()->clipRegion().boundingRect(), QRect(0, 0, 800, 480));
}

void TestInstruments::processorPostsSharedEventsInOrder()
{
    EventProcessor processor;
    processor.signal(root);
    app->onVSync();
    QCOMPARE(g_log, QStringList());

    Widget first(0, 0, 1, 1, nullptr), second(0, 0, 1, 1, nullptr);
    QList<Widget*> senders;
    auto a = logEvent("a");
    std::shared_ptr<LogEvent> b;
    // The callback refers to b because b is still null when the lambda is made; a copy would stay
    // null. It also keeps the event from owning itself, which the use count at the end would
    // reveal.
    b = std::make_shared<LogEvent>("b", [&senders, &b] { senders.append(b->getSender()); });
    processor.addEvent(a);
    processor.addEvent(b);
    processor.addEvent(a);
    processor.signal(&first);
    processor.signal(&second);
    app->onVSync();
    QCOMPARE(g_log, (QStringList{"a", "b", "a", "a", "b", "a"}));
    // Both signals post the same event objects, and each sets the sender when posting. By the time
    // the frame runs, the second signal has overwritten the first, so both runs see &second.
    QCOMPARE(senders, (QList<Widget*>{&second, &second}));
    processor.removeAllEvents();
    QCOMPARE(processor.getEventCount(), 0);
    // Neither the processor nor the application's queues may still hold the event; only the local
    // pointer is left.
    QCOMPARE(b.use_count(), 1);
}

void TestInstruments::commandEventsDispatchVirtually()
{
    SpecialPage page;
    Page& base = page;
    // Names Page::step, but a call through a member pointer is still virtual, so SpecialPage's
    // version runs.
    EventPtr step = base.createEvent(&Page::step);
    EventPtr index = base.createIntEvent(&Page::setIndex, 3);
    step->process();
    index->process();
    index->process();
    QCOMPARE(g_log, (QStringList{"special page", "index 3", "index 3"}));
    // Static so that the lambda can set it without capturing anything.
    static bool called = false;
    createCallEvent([] { called = true; })->process();
    QVERIFY(called);
}

QUILLON_TEST(TestInstruments)
// Four threads post to the queues while the GUI thread runs frames: every posted
// event runs once and every key reaches the widget once.
void TestInstruments::queuesTakePostsFromManyThreads()
{
    constexpr int threadCount = 4;
    constexpr int postsPerThread = 10000;
    int runs = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([this, t, &runs, &finished] {
            // Uses app from another thread, so every thread must be joined before cleanup()
            // destroys it.
            postFromThread(app.get(), t, postsPerThread, &runs);
            ++finished;
        });
    // Frames run while the posts arrive, so the queues are emptied and filled at the same time.
    // The counter only ends the loop; the joins below make sure the threads have returned.
    while (finished.load() < threadCount)
        app->onVSync();
    for (std::thread& thread : threads)
        thread.join();
    // Delayed events need one more frame.
    app->onVSync();
    app->onVSync();
    // Half of the 40000 posts are counted events, 20000 in all; a quarter are keys, so 10000 log
    // entries are expected.
    QCOMPARE(runs, threadCount * postsPerThread / 2);
    QCOMPARE(g_log.filter(QStringLiteral("key 65")).size(), threadCount * postsPerThread / 4);
}

#include "tst_instruments.moc"
