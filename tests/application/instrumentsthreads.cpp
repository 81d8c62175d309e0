// Four threads post to the application's queues while the GUI thread runs frames;
// built with ThreadSanitizer from the queue sources alone. The display and hardware
// calls that those sources make are answered here.

#include "application/instruments.h"
#include "application/threads.h"
#include "client/ovlibmode.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "menubase/timer.h"
#include "view/sm502.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QApplication>
#include <QPoint>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

int g_screen_x_res = 800;
int g_screen_y_res = 480;
int g_physical_screen_x_res = 800;
int g_physical_screen_y_res = 480;
int g_screen_rotate = 0;
int g_graphics_width = 800;
int g_graphics_height = 480;
void fillRect(int, int, int, int, uint32_t) {}
void deSetClipRectangle(int, int, int, int) {}
void deClearClipRectangle() {}
unsigned int getSM502SchemeColor(SchemeColor) { return 0xFF000000u; }
QPoint ConvertToStretchedCoordinates(const QPoint& point) { return point; }
std::recursive_mutex* g_hardwareUpdateMutex = nullptr;
void OvLibMode::emitUpdate() {}
bool isOv5() { return true; }
bool isOv5Sdi() { return false; }
// Taken from the steady clock, so a change of the system time cannot make it run backwards.
qint64 getMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

constexpr int Threads = 4;
constexpr int EventsPerThread = 10000;

// Neither count is atomic: post() does not touch them, and main reads them on the thread that
// calls onVSync().
int g_ran = 0;
int g_keys = 0;

class CountEvent : public Event
{
public:
    void process() override { ++g_ran; }
};

class KeyCounter : public Widget
{
public:
    KeyCounter()
        : Widget(0, 0, 800, 480, nullptr)
    {
    }
    bool keyPressed(int) override
    {
        ++g_keys;
        return true;
    }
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

// Runs in each posting thread and cycles through four kinds of call. With 10000 rounds that makes
// 5000 counted events, half of them delayed, 2500 key presses and 2500 mouse presses.
void post(int thread)
{
    IdleTimer timer;
    // An address where no widget lives, 0x10 to 0x13 by thread. It may only be compared, never
    // dereferenced, and the expected totals rely on deleteEvents() dropping no counted event for
    // it.
    Widget* nobody = reinterpret_cast<Widget*>(quintptr(0x10 + thread));
    for (int i = 0; i < EventsPerThread; ++i) {
        switch (i % 4) {
        case 0:
            g_instruments->addEvent(std::make_shared<CountEvent>());
            break;
        case 1:
            g_instruments->addDelayedEvent(std::make_shared<CountEvent>());
            break;
        case 2:
            g_instruments->addKeyPressedEvent(65);
            break;
        default:
            g_instruments->addMousePressedEvent(i, thread);
            g_instruments->deleteEvents(nobody);
            // Only rounds with i % 4 == 3 get here, so the timer is added at 3, 403, 803 and so on
            // and removed at 203, 603 and so on: 25 times each per thread.
            if (i % 400 == 3)
                g_instruments->addTimer(&timer);
            else if (i % 400 == 203)
                g_instruments->removeTimer(&timer);
            break;
        }
    }
    // The timer lives on this thread's stack, so it must be out of the application's hands before
    // the function returns, whatever round the loop ended on.
    g_instruments->removeTimer(&timer);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, whose constructor picks the platform plugin; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Instruments instruments;
    KeyCounter root;
    g_mainWidget = &root;

    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([t, &finished] {
            post(t);
            ++finished;
        });
    // Frames run while the threads post, which is the overlap under test. A thread counts as
    // finished only after its last post, but that post may have missed the last frame here, hence
    // the frames after the join.
    while (finished.load() < Threads)
        instruments.onVSync();
    for (std::thread& thread : threads)
        thread.join();
    // Delayed events need one more frame.
    instruments.onVSync();
    instruments.onVSync();
    // root is a local object, so the global pointer is cleared before it goes.
    g_mainWidget = nullptr;

    // Rounds 0 and 1 of every four post a counted event, round 2 a key: 4 * 10000 / 2 = 20000
    // events and 10000 keys. A lost or doubled one changes the total.
    const int expectedEvents = Threads * EventsPerThread / 2;
    const int expectedKeys = Threads * EventsPerThread / 4;
    if (g_ran != expectedEvents || g_keys != expectedKeys) {
        std::printf("FAIL: %d of %d events, %d of %d keys\n", g_ran, expectedEvents, g_keys, expectedKeys);
        return 1;
    }
    std::printf("ok: %d events, %d keys\n", g_ran, g_keys);
    return 0;
}
