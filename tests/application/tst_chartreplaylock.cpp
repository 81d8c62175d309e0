/*
 * Runs a chart view against a store that is being filled at the same time. Feeder inserts sets
 * from its own thread, while the test thread asks the view again and again for changing windows of
 * the cache. Once the feeder has been joined, the store's size is compared with the number of sets
 * sent.
 */
#include "screenfixture.h"
#include "testregistry.h"
#include "testsupport.h"
#include "threadedlogstore.h"

#include "application/loudnessthread.h"
#include "config/schemecolor.h"
#include "instrument/chartinstrument.h"
#include "instrumentview/chartgraph.h"
#include "instrumentview/chartview.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"

#include <QList>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace ChartReplayLockTest {

const QString Main = QStringLiteral("Main");
constexpr qint64 StartMs = 1700000000000LL;

// Feeds the group's sets straight into the store from a thread of its own, as a group
// does, one 100 ms set every real millisecond, until stopped.
class Feeder
{
public:
    explicit Feeder(LoudnessThread* store)
        : m_thread([this, store] {
            const auto begin = std::chrono::steady_clock::now();
            int sent = 0;
            while (!m_done) {
                const auto elapsed = std::chrono::steady_clock::now() - begin;
                // Set n waits until more than n whole milliseconds have passed: set 5 goes out at
                // 6 ms. After a stall the missed sets follow without a pause until the count has
                // caught up.
                if (std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() <= sent) {
                    std::this_thread::yield();
                    continue;
                }
                LoudnessSet set;
                set.timestamp = quint64(StartMs + qint64(sent) * 100);
                set.events = sent == 0 ? 1 : 0;
                // S climbs in steps of 0.25 from -23 to -18.25 and starts again after 20 sets.
                set.S = -23.0f + float(sent % 20) / 4.0f;
                store->slotInsert(Main, {set}, 0);
                // Raised after slotInsert has returned, so sent() does not run ahead of the
                // inserts.
                m_sent = ++sent;
            }
        })
    {
    }
    ~Feeder() { stop(); }
    Feeder(const Feeder&) = delete;
    Feeder& operator=(const Feeder&) = delete;

    // May be called twice, by the test and again by the destructor, since a joined thread is no
    // longer joinable. The destructor needs it because destroying a joinable std::thread ends the
    // program.
    void stop()
    {
        m_done = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int sent() const { return m_sent; }

private:
    // Both atomics stand before m_thread: members are initialised in this order, and the thread
    // reads them as soon as it starts.
    std::atomic<bool> m_done { false };
    std::atomic<int> m_sent { 0 };
    std::thread m_thread;
};

} // namespace ChartReplayLockTest

// The chart view replays the group's cache under the group's read lock while the store
// takes new sets from another thread at a hundred times real speed.
class TestChartReplayLock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { g_configManager.terminate(); }
    void replaysWhileTheStoreInserts();
};

void TestChartReplayLock::initTestCase()
{
    ScreenTest::prepareOnce();
    initColorPalettes();
    g_scaleManager.loadScales(TestSupport::sourcePath("resources/vantrelfs/scale/"));
    if (!g_font10)
        g_font10 = new FastFont(10);
}

void TestChartReplayLock::replaysWhileTheStoreInserts()
{
    using namespace ChartReplayLockTest;
    ScreenTest::Screen screen(800, 480);
    ThreadedLogStore log(Main);
    log.store->slotRegisterAudioGroup(log.group);
    auto* chart = new ChartInstrument(log.group, TestSupport::steppedClock);
    log.group->addInstrument(chart);
    auto* view = dynamic_cast<ChartView*>(chart->createView(0, 0, 600, 300));
    QVERIFY(view && view->getChartGraph());
    // Declared after log, so on an early return the thread is joined before log is destroyed.
    Feeder feeder(log.store);
    int rounds = 0;
    while (feeder.sent() < 3000 && rounds < 100000) {
        // The remainders vary the windows from round to round. Round 5 starts at 120, ends at 120
        // + 60 + 60 = 240, and then asks for the latest 60 + 60 = 120.
        const int start = (rounds % 3) * 60;
        view->updateChart(start, start + 60 + (rounds % 2) * 60, true, false);
        view->updateChartLatest(60 + (rounds % 4) * 60, true, false);
        ++rounds;
    }
    // Joined before the sizes are compared, or both numbers could still move.
    feeder.stop();
    QVERIFY(rounds > 10);
    QVERIFY(view->getChartGraph()->getScrollPosition() > 0);
    QCOMPARE(log.store->getCacheSize(Main), feeder.sent());
    if (g_mainWidget)
        g_mainWidget->removeAndNotDeleteChild(view);
    delete view;
}

QUILLON_TEST(TestChartReplayLock)

#include "tst_chartreplaylock.moc"
