/*
 * Drives the logging view through the states of a loudness log store and checks its text lines,
 * their colours and the cache bar. LoggedGroup builds the store, the group and the instrument, and
 * its set() writes the state that the view then reads. The table test compares getContent() first
 * and the painted pixels after it, in both screen orientations. A second test covers a group whose
 * start mode rules logging out, where a note replaces the lines. The store is reached through a
 * global pointer, so a LoggedGroup has to live as long as its view.
 */
#include "loudnessviewtest.h"
#include "testregistry.h"

#include "application/loudnessthread.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/schemecolor.h"
#include "instrument/logginginstrument.h"
#include "instrumentview/gradientbar.h"
#include "instrumentview/loggingview.h"

#include <QDir>
#include <QTest>

#include <limits>

namespace LoggingViewTest {

using InstrumentViewTest::countScreen;
using InstrumentViewTest::fillScreen;
using InstrumentViewTest::paintAll;
using InstrumentViewTest::Screen;
using InstrumentViewTest::screenPixel;
using InstrumentViewTest::ViewPtr;

// The group's object name and also the key under which set() finds the group's entry in the store.
const QString Logged = QStringLiteral("Main");
constexpr int ViewX = 20;
constexpr int ViewY = 40;
constexpr int ViewWidth = 300;
constexpr int ViewHeight = 80;
// A colour laid over the view before a pass, so that pixels which the pass leaves alone can be
// counted.
constexpr uint32_t Marker = 0xff123456u;

// A logging instrument of the group "Main", which the loudness log store in the test's
// thread knows, on a scripted device with the stick folder; the store's state, room,
// flush and cached span are set by the test.
struct LoggedGroup
{
    explicit LoggedGroup(TestTimeControlStart startMode = TestTimeControlStartManual)
        : group(AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true, QStringLiteral("EBU")))
    {
        // The global points at this object's own store for the fixture's lifetime, so two fixtures
        // must not be alive at once.
        g_loudnessThread = &store;
        // Named before it is registered, because set() later looks up the store's entry by this
        // name.
        group->setObjectName(Logged);
        if (auto* standard = dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType()))
            standard->getTestTimeControlStartAttribute()->setValue(startMode);
        logging = new LoggingInstrument(group.get());
        group->addInstrument(logging);
        store.slotRegisterAudioGroup(group.get());
        QDir().mkpath(QStringLiteral("usb-stick-simulated"));
    }
    // The group leaves the store while it is still alive and is destroyed while the global still
    // points at a live store. The pointer is cleared only after that, and the simulated stick's
    // folder goes last.
    ~LoggedGroup()
    {
        store.unregisterAudioGroups();
        group.reset();
        g_loudnessThread = nullptr;
        QDir(QStringLiteral("usb-stick-simulated")).removeRecursively();
    }
    LoggedGroup(const LoggedGroup&) = delete;
    LoggedGroup& operator=(const LoggedGroup&) = delete;

    // The state is written straight into the entry after the mode and USB slots have run, so
    // nothing those calls work out can replace the values the test asks for.
    void set(LoggingMode mode, int state, float freeMb, int flushPending, int cachedSeconds)
    {
        logging->setLoggingMode(mode);
        store.slotSetLoggingMode(Logged, mode);
        installed.device.setUsbStickFreeSpaceMb(freeMb);
        store.slotUpdateUSBState();
        LoggingGroup* entry = store.lockGroup(Logged);
        entry->loggingState = state;
        // With a total of 100, flushPending is the percentage still to be written: 58 pending
        // reads as 42 % done.
        entry->flushTotal = 100;
        entry->flushPending = flushPending;
        // The entry counts milliseconds, the tables seconds.
        entry->runTime = cachedSeconds * 1000;
        // Ends the access begun by lockGroup(); the entry must not be touched after this.
        store.releaseGroup(entry);
    }

    InstalledDevice installed;
    // Declared before the group, so that it is also destroyed after it.
    LoudnessThread store;
    std::unique_ptr<AudioGroup> group;
    LoggingInstrument* logging = nullptr;
};

// Goes through the instrument's own createView(), so the test also covers which view class it
// picks. A view of another class is deleted and gives null, which the callers check first.
ViewPtr<LoggingView> makeView(LoggingInstrument* logging)
{
    InstrumentView* view = logging->createView(ViewX, ViewY, ViewWidth, ViewHeight);
    auto* logView = dynamic_cast<LoggingView*>(view);
    if (!logView)
        delete view;
    return ViewPtr<LoggingView>(logView);
}

// Each line as "text@colour index".
QStringList lineTexts(const LoggingView::Content& content)
{
    QStringList texts;
    for (const LoggingView::TextLine& line : content.lines)
        texts << QString::fromLatin1(line.text) + QStringLiteral("@") + QString::number(int(line.colour));
    return texts;
}

// The lit share of the cache bar's inside, read along its middle row.
float barFill(const LoggingView& view, int barY)
{
    // The bar begins right after the cache text. One pixel of border is skipped here, and both
    // borders are taken off the inner width below.
    const int left = ViewX + view.getCacheTextWidth() + 1;
    const int inner = ViewWidth - view.getCacheTextWidth() - 2;
    const uint32_t unlit = getSM502SchemeColor(SchemeColor30);
    int lit = 0;
    // Each column that differs from the unlit colour counts as lit, so the lit colours themselves
    // do not matter.
    for (int column = 0; column < inner; ++column)
        lit += screenPixel(left + column, barY + 6) != unlit;
    return float(lit) / float(inner);
}

class TestLoggingView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LoudnessViewTest::prepare();
        initLoggingDefines();
        // Made only when no earlier code has set the global font, so an existing one is neither
        // replaced nor lost.
        if (!g_font14)
            g_font14 = new FastFont(14);
    }
    void cleanupTestCase() { g_configManager.terminate(); }
    void linesByModeAndState_data();
    void linesByModeAndState();
    void notValidShowsTheNoteOnly_data();
    void notValidShowsTheNoteOnly();
};

void TestLoggingView::linesByModeAndState_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<float>("freeMb");
    QTest::addColumn<int>("flushPending");
    QTest::addColumn<int>("cached");
    QTest::addColumn<bool>("cacheBar");
    QTest::addColumn<QStringList>("lines");
    // The expected lit share of the bar, or -1 where no cache line and so no filled bar is
    // expected.
    QTest::addColumn<float>("fill");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QString disk = QStringLiteral("available disk space: 512.25MB@21");
    // Switched off, the view shows a single line and no cache reading, although the cache bar is
    // enabled.
    QTest::newRow("off") << 0 << 4 << 100.0f << 0 << 5400 << true << QStringList{"Logging Off@21"} << -1.0f;
    // The first line is empty but keeps its place, so the cache line stays second. 5400 of 10800
    // seconds is 1.5 h and half a bar.
    QTest::newRow("IP") << 2 << 1 << 100.0f << 0 << 5400 << true << QStringList{"@21", "Cache: 1.5/3h @21"} << 0.5f;
    QTest::newRow("USB, no stick") << 1 << 3 << 100.0f << 0 << 0 << true
                                   << QStringList{"USB Logging - no stick@21", "Cache: 0.0/3h @21"} << 0.0f;
    // 10799 s is 2.9997 h and reads 2.9, so the text is cut off and not rounded. The bar, at
    // 10799/10800, is full within the tolerance.
    QTest::newRow("USB, ready, 4.99 MB")
        << 1 << 4 << 4.99f << 0 << 10799 << true
        << QStringList{"USB Logging - ready@39", "insufficient disk space!@23", "Cache: 2.9/3h @21"} << 1.0f;
    // 12000 s goes past the three hours: the text follows to 3.3 while the bar stops at 1.
    QTest::newRow("USB, running, 512.25 MB")
        << 1 << 5 << 512.25f << 0 << 12000 << true
        << QStringList{"USB Logging - running@40", disk, "Cache: 3.3/3h @21"} << 1.0f;
    QTest::newRow("USB, busy at 42 %") << 1 << 6 << 512.25f << 58 << 5400 << true
                                      << QStringList{"USB Logging - busy - 42%@23", disk, "Cache: 1.5/3h @21"}
                                      << 0.5f;
    // The stick has room, yet after a write error the disk space line is left out.
    QTest::newRow("USB, write error") << 1 << 7 << 512.25f << 0 << 5400 << true
                                      << QStringList{"USB Logging - write error!@23", "Cache: 1.5/3h @21"} << 0.5f;
    QTest::newRow("USB, IP served") << 1 << 2 << 512.25f << 0 << 5400 << true
                                    << QStringList{"USB Logging - @21", "Cache: 1.5/3h @21"} << 0.5f;
    // A state number outside the known ones adds no word after the dash and keeps the plain text
    // colour.
    QTest::newRow("USB, beyond the states") << 1 << 42 << 512.25f << 0 << 5400 << false
                                            << QStringList{"USB Logging - @21"} << -1.0f;
    // NaN yields neither the space line nor the warning, and so does the negative size in the next
    // row.
    QTest::newRow("USB, ready, no number of MB") << 1 << 4 << nan << 0 << 5400 << false
                                                 << QStringList{"USB Logging - ready@39"} << -1.0f;
    QTest::newRow("USB, ready, -3 MB") << 1 << 4 << -3.0f << 0 << 5400 << false
                                       << QStringList{"USB Logging - ready@39"} << -1.0f;
    QTest::newRow("IP, no cache bar") << 2 << 1 << 100.0f << 0 << 5400 << false << QStringList{"@21"} << -1.0f;
    QTest::newRow("USB running, no cache bar") << 1 << 5 << 512.25f << 0 << 5400 << false
                                               << QStringList{"USB Logging - running@40", disk} << -1.0f;
}

// The lines one below the other from 12 pixels down, 21 apart, in their colours; the
// bar beside the cache line filled by the share of three hours; a picture of each in
// both orientations.
void TestLoggingView::linesByModeAndState()
{
    QFETCH(int, mode);
    QFETCH(int, state);
    QFETCH(float, freeMb);
    QFETCH(int, flushPending);
    QFETCH(int, cached);
    QFETCH(bool, cacheBar);
    QFETCH(QStringList, lines);
    QFETCH(float, fill);
    // Everything is rebuilt for each orientation, and the view, declared last, is destroyed before
    // the group and the screen it uses.
    for (const int format : {0, 1}) {
        Screen screen(format);
        LoggedGroup logged;
        logged.logging->getLoggingCacheBarVisibleAttribute()->setValue(cacheBar);
        logged.set(LoggingMode(mode), state, freeMb, flushPending, cached);
        ViewPtr<LoggingView> view = makeView(logged.logging);
        QVERIFY(view);
        // The bar object and the text width depend on the attribute alone. In the row for logging
        // off the bar exists even though no line refers to it.
        QCOMPARE(view->getCacheBar() != nullptr, cacheBar);
        QCOMPARE(view->getCacheTextWidth() > 0, cacheBar);
        const LoggingView::Content content = view->getContent();
        QCOMPARE(lineTexts(content), lines);
        for (int i = 0; i < int(content.lines.size()); ++i)
            QCOMPARE(content.lines[size_t(i)].y, ViewY + 12 + 21 * i);

        paintAll(*view);
        for (const LoggingView::TextLine& line : content.lines) {
            // Empty lines, such as the first one for IP, have no pixels to look for. The 14-pixel
            // band is less than the line spacing of 21, so a neighbouring line is not counted.
            if (!line.text.isEmpty())
                QVERIFY(countScreen(QRect(ViewX, line.y, ViewWidth, 14), getSM502SchemeColor(line.colour)) > 10);
        }
        // Negative cacheSeconds mean that the content has no cache line; this must agree with the
        // table's -1.
        QCOMPARE(content.cacheSeconds >= 0, fill >= 0.0f);
        if (fill >= 0.0f) {
            // The cache line comes last, and the bar sits one pixel below that line's top.
            QCOMPARE(content.cacheBarY, content.lines.back().y + 1);
            QVERIFY2(qAbs(barFill(*view, content.cacheBarY) - fill) < 0.01f,
                     qPrintable(QString::number(barFill(*view, content.cacheBarY))));
        }
        InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen(), "TestLoggingView",
                                         QStringLiteral("%1_%2").arg(QString::fromLatin1(QTest::currentDataTag()))
                                             .arg(format ? QStringLiteral("vertical") : QStringLiteral("horizontal")));
    }
}

void TestLoggingView::notValidShowsTheNoteOnly_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("horizontal") << 0;
    QTest::newRow("vertical") << 1;
}

// Start mode 5: the note on the static background, no bar, and a dynamic pass that
// leaves the screen as it was.
void TestLoggingView::notValidShowsTheNoteOnly()
{
    QFETCH(int, format);
    Screen screen(format);
    LoggedGroup logged(TestTimeControlStartTimecodeRecalc);
    // The store gets USB mode, free space and cached time, so the empty content below comes from
    // the start mode and not from missing data.
    logged.set(LoggingModeUsb, LoggingStateUsbLogging, 512.25f, 0, 5400);
    QVERIFY(!logged.logging->isValid());
    ViewPtr<LoggingView> view = makeView(logged.logging);
    QVERIFY(view);
    QVERIFY(!view->getCacheBar());
    QCOMPARE(view->getCacheTextWidth(), 0);
    QVERIFY(view->getContent().lines.empty());

    view->paintStaticBackground();
    const uint32_t text = getSM502SchemeColor(SchemeColor21);
    // The note's two lines take 15 pixels each, from 12 and from 27 below the top. Checking both
    // bands shows that the line break took effect.
    QVERIFY(countScreen(QRect(ViewX, ViewY + 12, ViewWidth, 15), text) > 20);
    QVERIFY(countScreen(QRect(ViewX, ViewY + 27, ViewWidth, 15), text) > 20);
    QVERIFY(InstrumentViewTest::showsText(g_font14, "Logging is not possible because\nRecalculation is enabled.",
                                          ViewX, ViewY + 12, ViewWidth, 30, text, 0xff000000u, 0, -1,
                                          TextAlignmentLeft));
    InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen(), "TestLoggingView",
                                     QStringLiteral("not_valid_") + QString::fromLatin1(QTest::currentDataTag()));

    const QRect rect(ViewX, ViewY, ViewWidth, ViewHeight);
    // Paints over the note as well, so a dynamic pass that redrew it, or anything else, would
    // lower the count below 300 * 80 = 24000.
    fillScreen(rect, Marker);
    view->paintDynamic();
    QCOMPARE(countScreen(rect, Marker), ViewWidth * ViewHeight);
}

} // namespace LoggingViewTest

using LoggingViewTest::TestLoggingView;
QUILLON_TEST(TestLoggingView)
#include "tst_loggingview.moc"
