/*
 * Checks how the instrument screen is laid out and rebuilt. Most tests make a Screen, add groups
 * and logging instruments to the global configuration manager, call initInstrumentView() and
 * compare the widget tree under g_mainWidget, the shared log and the recorded device calls with
 * literal expectations. The raster tests instead fill the global cell arrays with
 * InitRastPixelArrays() and look at the pixel numbers. The last tests leave this pattern: they
 * start and stop the whole application, rebuild beside the running update thread, and run this
 * program again as a child that must end through exit(). Settings and the configuration manager
 * are global, so cleanup() prepares them for the following test.
 */
#include "screenfixture.h"
#include "testregistry.h"

#include "application/threads.h"
#include "application/vantrelapplication.h"
#include "client/instrumentsclient.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "hardware/board/boardcontroller.h"
#include "menubase/action.h"
#include "menubase/event.h"
#include "menubase/timer.h"
#include "recordinghost.h"
#include "view/fastfont.h"
#include "view/widget.h"
#include "virtualdisplay.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QThreadPool>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace ScreenRebuildTest {

using namespace ScreenTest;

namespace {

// x0, y0, width, height as a preset may store them, unchecked.
using Place = QList<int>;

// Packs the four values into one QRect, so that a single QCOMPARE checks position and size
// together and a failure prints all four.
QRect boundsOf(Widget* widget)
{
    return QRect(widget->getX0(), widget->getY0(), widget->getWidth(), widget->getHeight());
}

// The class names of the instrument views among the root's children, in child order,
// then "bar" for each control bar.
QStringList childOrder()
{
    // Without a root widget the loop does not run and the list is empty, so a missing screen shows
    // up as a failed comparison and not as a null access.
    QStringList names;
    for (int i = 0; g_mainWidget && i < g_mainWidget->getChildCount(); ++i) {
        // The root's children may be of other kinds too. Anything that is neither a view nor a
        // control bar is listed as "other", so that an unexpected child breaks the exact
        // comparisons in the tests.
        Widget* child = g_mainWidget->getChild(i);
        if (auto* view = dynamic_cast<InstrumentView*>(child))
            names.append(view->getInstrument()->className());
        else if (dynamic_cast<Controlbar*>(child))
            names.append(QStringLiteral("bar"));
        else
            names.append(QStringLiteral("other"));
    }
    return names;
}

QStringList actionLabels(Controlbar* bar)
{
    // Labels are taken in the order of the bar's actions. The tests read the instrument bar's
    // single label as the name of the instrument that the rebuild selected.
    QStringList labels;
    for (const std::shared_ptr<Action>& action : bar->getActions())
        labels.append(action->getLabel());
    return labels;
}

// Returns the first view whose instrument has this class name, or null when there is none. Callers
// that use the result at once rely on the view having been built. A rebuild replaces the views, so
// look the view up again after each initInstrumentView().
InstrumentView* viewOf(const QString& className)
{
    for (int i = 0; g_mainWidget && i < g_mainWidget->getChildCount(); ++i) {
        auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i));
        if (view && view->getInstrument()->className() == className)
            return view;
    }
    return nullptr;
}

// Logs the last device call seen at its DSP set-up and at its view's creation.
class DeviceProbe : public LoggedInstrument
{
public:
    // Takes columns 0 to 15 and rows 9 to 12, which buildPreset() leaves free below MeterA and
    // MeterB. The device is borrowed from the Screen, which has to outlive the instrument's use of
    // it.
    DeviceProbe(InstrumentGroup* group, ScriptedHardwareDevice* device)
        : LoggedInstrument(QStringLiteral("Probe"), group, 0, 9, 16, 4)
        , device(device)
    {
    }
    // Replaces the base version without calling it, so the probe leaves "set-up after ..." in the
    // log where the other instruments leave "setupDsp" and their name.
    void setupDsp() override
    {
        // All calls recorded so far are joined with spaces. The entry therefore shows how far the
        // rebuild had got with the device at this moment, which a look at the list after the
        // rebuild could not tell.
        ScreenTest::log().append(QStringLiteral("set-up after ") + device->calls().join(QLatin1Char(' ')));
    }
    InstrumentView* createView(int x, int y, int width, int height) override
    {
        // Written before the base class makes the view, so this entry stands directly in front of
        // "view Probe" in the expected log.
        ScreenTest::log().append(QStringLiteral("view after ") + device->calls().join(QLatin1Char(' ')));
        return LoggedInstrument::createView(x, y, width, height);
    }

private:
    ScriptedHardwareDevice* device;
};

// Runs on the stepped clock, so it becomes due when a test moves that clock and not when real time
// passes. This makes the number of "timer" entries per frame predictable.
class LogTimer : public Timer
{
public:
    LogTimer()
        : Timer(10, TestSupport::steppedClock)
    {
    }
    void process() override { log().append(QStringLiteral("timer")); }
};

} // namespace

// The instrument screen: raster geometry, the rebuild from a preset built in the test,
// the remembered focus, the start and stop of the whole application and rebuilds while
// the update thread runs.
class TestScreenRebuild : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void cleanupTestCase();
    void rasterSizes_data();
    void rasterSizes();
    void rasterWithoutCells();
    void drawingAreaSmallerThanRaster();
    void contentRectangles_data();
    void contentRectangles();
    void overlappedInfoElementGetsNoView();
    void rebuildOrdersViewsBarsAndDevice_data();
    void rebuildOrdersViewsBarsAndDevice();
    void rebuildSelectsRememberedFocus();
    void infoViewIsNeverSelected();
    void rebuildKeepsDelayedEventsAndTimers();
    void emptyAndOddPresetsBuild();
    void rebuildInsideEventProcessing();
    void screenshotsOfRebuiltScreen_data();
    void screenshotsOfRebuiltScreen();
    void startAndStopCycles();
    void rebuildsWhileUpdateThreadRuns();
    void exitFromAnEventLoopEndsCleanly_data();
    void exitFromAnEventLoopEndsCleanly();

private:
    NonAudioGroup* addStatusGroup(const QStringList& classNames);
    AudioGroup* addAudioGroup(const QString& name, const QStringList& classNames);
    void buildPreset();
};

// Qt Test calls this after each test function and each data row, so what is set here holds for the
// next one. With the info element switched off, the expected child orders hold just the preset's
// own instruments and the bars.
void TestScreenRebuild::cleanup()
{
    prepareOnce();
    setGlobalSetting(QStringLiteral("InfoInstrumentEnabled"), QStringLiteral("0"));
}

// Qt Test calls this once, after the last cleanup(), so no test of this class uses the
// configuration manager after it has been terminated.
void TestScreenRebuild::cleanupTestCase()
{
    g_configManager.terminate();
}

// The class names given here match the instruments that the caller then adds through the returned
// pointer. The group is handed to the configuration manager, and the tests do not delete it
// themselves.
NonAudioGroup* TestScreenRebuild::addStatusGroup(const QStringList& classNames)
{
    auto* group = new ListedGroup<NonAudioGroup>(classNames);
    group->setObjectName(QStringLiteral("Status"));
    g_configManager.addInstrumentGroup(group);
    return group;
}

AudioGroup* TestScreenRebuild::addAudioGroup(const QString& name, const QStringList& classNames)
{
    auto* group = new ListedGroup<AudioGroup>(classNames);
    group->setObjectName(name);
    // The domain and the channel mode are looked up by name and set before the group is added, so
    // the configuration manager receives an audio group that already has both.
    group->setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
    group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
    g_configManager.addInstrumentGroup(group);
    return group;
}

// An audio group first, the status group after it: the views still come status first.
void TestScreenRebuild::buildPreset()
{
    // The order of these three calls is the preset order, which the set-up log follows: Main,
    // Status, Second. Moving a call changes the expected lists in several tests.
    AudioGroup* main = addAudioGroup(QStringLiteral("Main"), {"MeterA", "MeterB"});
    NonAudioGroup* status = addStatusGroup({"Clock"});
    AudioGroup* second = addAudioGroup(QStringLiteral("Second"), {"MeterC"});
    // On a wide raster of 32 columns and 18 rows no two of these places overlap: MeterA has
    // columns 0 to 7, MeterB 8 to 15, and Clock and MeterC share columns 16 to 31, with rows 0 to
    // 3 and 4 to 15. On a tall raster of 18 columns the last two reach past the edge, which the
    // rebuild has to cope with.
    main->addInstrument(new LoggedInstrument(QStringLiteral("MeterA"), main, 0, 0, 8, 9));
    main->addInstrument(new LoggedInstrument(QStringLiteral("MeterB"), main, 8, 0, 8, 9));
    status->addInstrument(new LoggedInstrument(QStringLiteral("Clock"), status, 16, 0, 16, 4));
    second->addInstrument(new LoggedInstrument(QStringLiteral("MeterC"), second, 16, 4, 16, 12));
    // The remembered focus belongs to a preset name. rebuildSelectsRememberedFocus() later changes
    // this name to make the memory lapse.
    g_configManager.setPresetName(QStringLiteral("REBUILD"));
}

void TestScreenRebuild::rasterSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("tall");
    QTest::addColumn<bool>("permanentBars");
    QTest::addColumn<bool>("permanentTitles");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    // "31x25 1x24" means 31 cells of 25 pixels, then one of 24. The cells add up to one pixel less
    // than the area: 31 * 25 + 24 = 799 for a width of 800, and 11 * 27 + 7 * 26 = 479 for a
    // height of 480. The pixels left over by the division go to the first cells, one each.
    QTest::newRow("800x480") << 800 << 480 << false << false << false << "31x25 1x24" << "11x27 7x26";
    QTest::newRow("800x480, permanent titles") << 800 << 480 << false << false << true << "31x25 1x24" << "11x27 7x26";
    // Permanent bars take 62 pixels from the rows of a wide screen: 3 * 24 + 15 * 23 = 417, which
    // is 479 - 62. The columns stay as they are.
    QTest::newRow("800x480, permanent bars") << 800 << 480 << false << true << false << "31x25 1x24" << "3x24 15x23";
    QTest::newRow("480x272") << 480 << 272 << false << false << false << "31x15 1x14" << "1x16 17x15";
    QTest::newRow("480x272, permanent bars") << 480 << 272 << false << true << false << "31x15 1x14" << "11x12 7x11";
    QTest::newRow("272x480") << 272 << 480 << true << false << false << "1x16 17x15" << "31x15 1x14";
    // A tall screen has its two bars one above the other, so they cost 122 pixels: 5 * 12 + 27 *
    // 11 = 357, which is 479 - 122.
    QTest::newRow("272x480, permanent bars") << 272 << 480 << true << true << false << "1x16 17x15" << "5x12 27x11";
    QTest::newRow("480x800, permanent bars") << 480 << 800 << true << true << true << "11x27 7x26" << "5x22 27x21";
    // With fewer pixels than cells, the first 19 columns get one pixel each and the other 13 get
    // none. Code that uses the raster has to accept cells of zero size.
    QTest::newRow("smaller than the raster") << 20 << 10 << false << false << false << "19x1 13x0" << "9x1 9x0";
    // The area is 50 pixels high and the bars want more than that. The row heights must stop at
    // zero and not become negative.
    QTest::newRow("bars taller than the area") << 100 << 50 << false << true << false << "3x4 29x3" << "18x0";
}

void TestScreenRebuild::rasterSizes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, tall);
    QFETCH(bool, permanentBars);
    QFETCH(bool, permanentTitles);
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    Screen screen(width, height, tall);
    if (permanentBars)
        setGlobalSetting(QStringLiteral("ControlbarMode"), QStringLiteral("ControlbarModePermanent"));
    if (permanentTitles)
        setGlobalSetting(QStringLiteral("GroupTitleMode"), QStringLiteral("GroupTitleModePermanent"));
    // The settings have to be in place before this call, because it computes the cell sizes from
    // them and from the screen's size.
    InitRastPixelArrays();
    QCOMPARE(runs(g_rasterPixelWidth, g_rasterXCount), columns);
    QCOMPARE(runs(g_rasterPixelHeight, g_rasterYCount), rows);
}

void TestScreenRebuild::rasterWithoutCells()
{
    Screen screen(800, 480);
    // A raster without any cells must give neither a division by zero nor an access outside the
    // arrays.
    g_rasterXCount = 0;
    g_rasterYCount = 0;
    InitRastPixelArrays();
    LoggedInstrument meter(QStringLiteral("Meter"), nullptr, 0, 0, 4, 3);
    int x = -1, y = -1, width = -1, height = -1;
    screen.app->calculateInstrumentPositionAndSize(&meter, x, y, width, height);
    // An empty raster puts the instrument at the origin. The 8-pixel margin still moves the
    // corner, but the size stays at zero and does not drop to -16. The -1 start values show that
    // all four results are written.
    QCOMPARE(QRect(x, y, width, height), QRect(8, 8, 0, 0));
    screen.app->initInstrumentView(false, false, false);
    QVERIFY(g_mainWidget);
}

// Views and bars far larger than the area: built and painted without a write outside it.
void TestScreenRebuild::drawingAreaSmallerThanRaster()
{
    Screen screen(20, 10);
    buildPreset();
    screen.app->initInstrumentView(false, false, false);
    QCOMPARE(childOrder(), (QStringList{"Clock", "MeterA", "MeterB", "MeterC", "bar", "bar"}));
    // The bar keeps its height of 60 although the area has just 10 rows, so it starts at 10 - 60 =
    // -50. Its left edge is 20 / 2 - 1 = 9 and its width 20 / 2 + 1 = 11.
    QCOMPARE(boundsOf(screen.app->getMainControlbar()), QRect(9, -50, 11, 60));
    screen.frames(3);
}

void TestScreenRebuild::contentRectangles_data()
{
    QTest::addColumn<Place>("cells");
    QTest::addColumn<Place>("pixels");
    QTest::addColumn<bool>("titles");
    QTest::addColumn<bool>("info");
    QTest::addColumn<QRect>("content");
    const Place none{0, 0, 0, 0};
    // Four columns of 25 and three rows of 27 give 100 x 81 pixels. A margin of 8 on each side
    // leaves 84 x 65 at (8, 8), and a permanent title takes another 15 from the top: y is 23 and
    // the height 50.
    QTest::newRow("4x3 at the origin, titles") << Place{0, 0, 4, 3} << none << true << false << QRect(8, 23, 84, 50);
    QTest::newRow("4x3 at the origin") << Place{0, 0, 4, 3} << none << false << false << QRect(8, 8, 84, 65);
    // The info element has no group title, so it keeps the full height even when titles are
    // permanent.
    QTest::newRow("info element, titles") << Place{0, 0, 4, 3} << none << true << true << QRect(8, 8, 84, 65);
    // Column 2 starts at 50 and row 10 at 270, and the margin makes this (58, 278). Row 10 is the
    // last one of 27 pixels and row 11 the first of 26, so the height is 27 + 26 - 16 = 37.
    QTest::newRow("last rows are narrower") << Place{2, 10, 1, 2} << none << false << false << QRect(58, 278, 9, 37);
    // Just columns 30 and 31 exist, with 25 and 24 pixels, so the width is 49 - 16 = 33.
    QTest::newRow("past the last column") << Place{30, 0, 4, 1} << none << false << false << QRect(758, 8, 33, 11);
    // The part before the raster is cut off and not moved inside: columns -2 to 1 leave columns 0
    // and 1, so 50 - 16 = 34, and rows -5 to 0 leave row 0, so 27 - 16 = 11.
    QTest::newRow("before the first column") << Place{-2, -5, 4, 6} << none << false << false << QRect(8, 8, 34, 11);
    QTest::newRow("beyond the raster") << Place{40, 20, 2, 2} << none << false << false << QRect(807, 487, 0, 0);
    // Start plus size would overflow an int here. The place has to be limited to the raster before
    // the two are added, and the result is the same empty rectangle as for any place beyond the
    // end.
    QTest::newRow("huge place") << Place{INT_MAX, INT_MAX, INT_MAX, INT_MAX} << none << false << false
                                << QRect(807, 487, 0, 0);
    QTest::newRow("huge size") << Place{0, 0, INT_MAX, INT_MAX} << none << false << false << QRect(8, 8, 783, 463);
    QTest::newRow("no cells") << Place{3, 3, 0, 0} << none << true << false << QRect(83, 104, 0, 0);
    // Pixel values replace the cells, but margin and title are still taken off: 200 - 16 = 184
    // wide and 120 - 16 - 15 = 89 high.
    QTest::newRow("fixed pixel geometry wins") << Place{0, 0, 4, 3} << Place{100, 50, 200, 120} << true << false
                                               << QRect(108, 73, 184, 89);
    // A pixel height of zero means that the pixel geometry is not used at all. Its x and y are
    // ignored as well, not mixed with the cells.
    QTest::newRow("pixel width alone follows the cells") << Place{0, 0, 4, 3} << Place{100, 50, 200, 0} << false
                                                          << false << QRect(8, 8, 84, 65);
}

void TestScreenRebuild::contentRectangles()
{
    QFETCH(Place, cells);
    QFETCH(Place, pixels);
    QFETCH(bool, titles);
    QFETCH(bool, info);
    QFETCH(QRect, content);
    Screen screen(800, 480);
    if (titles)
        setGlobalSetting(QStringLiteral("GroupTitleMode"), QStringLiteral("GroupTitleModePermanent"));
    InitRastPixelArrays();
    std::unique_ptr<ViewInstrument> element;
    if (info)
        element = std::make_unique<LoggedInfoElement>(0, 0, 0, 0);
    else
        element = std::make_unique<LoggedInstrument>(QStringLiteral("Meter"), nullptr, 0, 0, 0, 0);
    // A preset stores its values unchecked.
    setAttribute(*element, QStringLiteral("RasterX0"), cells[0]);
    // The element is made with zeros, and its place is then written attribute by attribute, so
    // that extreme values reach the calculation just as a preset would deliver them.
    setAttribute(*element, QStringLiteral("RasterY0"), cells[1]);
    setAttribute(*element, QStringLiteral("RasterWidth"), cells[2]);
    setAttribute(*element, QStringLiteral("RasterHeight"), cells[3]);
    setAttribute(*element, QStringLiteral("PixelX0"), pixels[0]);
    setAttribute(*element, QStringLiteral("PixelY0"), pixels[1]);
    setAttribute(*element, QStringLiteral("PixelWidth"), pixels[2]);
    setAttribute(*element, QStringLiteral("PixelHeight"), pixels[3]);
    int x = 0, y = 0, width = 0, height = 0;
    screen.app->calculateInstrumentPositionAndSize(element.get(), x, y, width, height);
    QCOMPARE(QRect(x, y, width, height), content);
}

void TestScreenRebuild::overlappedInfoElementGetsNoView()
{
    Screen screen(800, 480);
    InitRastPixelArrays();
    screen.app->initInstrumentView(false, false, false);
    // The info element covers columns 28 to 31 and rows 15 to 17, the bottom right corner of the
    // raster.
    auto* info = new LoggedInfoElement(28, 15, 4, 3);
    screen.app->setInfoInstrument(info);
    // This one ends at column 27 and row 14, so it touches the info element at a corner without
    // sharing a cell. The next one covers columns 20 to 28 and rows 10 to 15 and shares exactly
    // cell (28, 15), which is enough to hide the info element.
    LoggedInstrument apart(QStringLiteral("Apart"), nullptr, 0, 0, 28, 15);
    LoggedInstrument overlapping(QStringLiteral("Overlapping"), nullptr, 20, 10, 9, 6);
    screen.app->createInstrumentView(&apart);
    QVERIFY(info->isVisible());
    screen.app->createInstrumentView(&overlapping);
    QVERIFY(!info->isVisible());
    screen.app->createInstrumentView(info);
    // Creating the view of the hidden info element must do nothing, so the log holds the two
    // instruments alone.
    QCOMPARE(log(), (QStringList{"view Apart", "view Overlapping"}));
    // The views show instruments of this scope only.
    screen.app->removeWidgets();
}

void TestScreenRebuild::rebuildOrdersViewsBarsAndDevice_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("tall");
    QTest::addColumn<QRect>("instrumentBar");
    QTest::addColumn<QRect>("mainBar");
    // In a wide screen the bars stand side by side and overlap a little: the left one covers x 0
    // to 401, the right one starts at 800 / 2 - 1 = 399. A width of 801 gives the same numbers
    // because its half is rounded down.
    QTest::newRow("800x480") << 800 << 480 << false << QRect(0, 420, 402, 60) << QRect(399, 420, 401, 60);
    QTest::newRow("801x480, odd width") << 801 << 480 << false << QRect(0, 420, 402, 60) << QRect(399, 420, 401, 60);
    // In a tall screen each bar has the full width and they are stacked, the instrument bar at 800
    // - 120 = 680 and the main bar at 800 - 60 = 740.
    QTest::newRow("480x800, vertical") << 480 << 800 << true << QRect(0, 680, 480, 60) << QRect(0, 740, 480, 60);
    QTest::newRow("272x480, vertical") << 272 << 480 << true << QRect(0, 360, 272, 60) << QRect(0, 420, 272, 60);
}

void TestScreenRebuild::rebuildOrdersViewsBarsAndDevice()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, tall);
    QFETCH(QRect, instrumentBar);
    QFETCH(QRect, mainBar);
    Screen screen(width, height, tall);
    buildPreset();
    auto* probeGroup = new ListedGroup<NonAudioGroup>({"Probe"});
    g_configManager.addInstrumentGroup(probeGroup);
    probeGroup->addInstrument(new DeviceProbe(probeGroup, &screen.device));
    // Forgets the calls made while the Screen was set up, so that the list compared below begins
    // with the rebuild's first call.
    screen.device.clearCalls();
    // An open menu is part of the starting state: the rebuild has to close it, which is checked
    // right after.
    screen.app->showNewMenu(true);
    screen.app->initInstrumentView(false, false, false);

    QVERIFY(!screen.app->isMenuVisible());
    // Views of non-audio groups come first, then those of audio groups, each in preset order.
    // Probe therefore moves ahead of the meters although its group was added last. The bars come
    // after all the views.
    QCOMPARE(childOrder(), (QStringList{"Clock", "Probe", "MeterA", "MeterB", "MeterC", "bar", "bar"}));
    QCOMPARE(boundsOf(screen.app->getInstrumentControlbar()), instrumentBar);
    QCOMPARE(boundsOf(screen.app->getMainControlbar()), mainBar);
    QCOMPARE(screen.app->getMainControlbar()->getActions().size(), size_t(4));
    // With the DSP stopped: set-up in preset order, then the views in the screen's order;
    // the FPGA set-up and the DSP start come last.
    QCOMPARE(log(), (QStringList{"setupDsp MeterA", "setupDsp MeterB", "setupDsp Clock", "setupDsp MeterC",
                                 "set-up after dspDisableVSync() stopAllTasklist() dspReset()", "view Clock",
                                 "view after dspDisableVSync() stopAllTasklist() dspReset()", "view Probe",
                                 "view MeterA", "view MeterB", "view MeterC"}));
    const QStringList calls = screen.device.calls();
    QCOMPARE(calls.mid(0, 3), (QStringList{"dspDisableVSync()", "stopAllTasklist()", "dspReset()"}));
    // The probe saw no boot call when its view was made, so the DSP is booted after that point.
    QVERIFY(calls.contains(QStringLiteral("dspBoot(0,0,BASISA.PBL)")));
    QCOMPARE(calls.mid(calls.size() - 3),
             (QStringList{"initGpioByConfig()", "writeAdcCorrectionTable()", "dspEnableVSync()"}));
    // The rebuild selects an instrument for the bar without giving its view the focus, so there is
    // no focused view and yet the bar shows Clock.
    QCOMPARE(screen.app->getFocusInstrumentView(), nullptr);
    QCOMPARE(actionLabels(screen.app->getInstrumentControlbar()), QStringList{"Clock"});
}

void TestScreenRebuild::rebuildSelectsRememberedFocus()
{
    Screen screen(800, 480);
    buildPreset();
    screen.app->initInstrumentView(false, false, false);
    // Nothing remembered: the first view.
    QCOMPARE(actionLabels(screen.app->getInstrumentControlbar()), QStringList{"Clock"});

    viewOf(QStringLiteral("MeterB"))->setFocus(true, false);
    // The focus has to be saved before the rebuild, since the focused view itself does not survive
    // it. What is kept is the instrument, from which the new view is found afterwards.
    screen.app->saveInstrumentFocus();
    QCOMPARE(screen.app->getSavedFocusInstrument()->className(), QStringLiteral("MeterB"));
    screen.app->initInstrumentView(false, false, false);
    QCOMPARE(actionLabels(screen.app->getInstrumentControlbar()), QStringList{"MeterB"});
    QCOMPARE(screen.app->getSavedFocusInstrumentView(), viewOf(QStringLiteral("MeterB")));

    // Without a focused view the remembered instrument stays.
    screen.app->saveInstrumentFocus();
    screen.app->initInstrumentView(false, false, false);
    QCOMPARE(actionLabels(screen.app->getInstrumentControlbar()), QStringList{"MeterB"});

    // Another preset: the memory does not apply.
    g_configManager.setPresetName(QStringLiteral("OTHER"));
    // The instrument still exists, but it was remembered under the name REBUILD, so under another
    // name the answer is null and the rebuild falls back to the first view.
    QCOMPARE(screen.app->getSavedFocusInstrument(), nullptr);
    screen.app->initInstrumentView(false, false, false);
    QCOMPARE(actionLabels(screen.app->getInstrumentControlbar()), QStringList{"Clock"});

    // No views: nothing is selected and the bar is empty.
    g_configManager.deleteInstrumentGroups();
    screen.app->initInstrumentView(false, false, false);
    QCOMPARE(childOrder(), (QStringList{"bar", "bar"}));
    QVERIFY(screen.app->getInstrumentControlbar()->getActions().empty());
}

// An element answering as the info instrument, first in child order: the rebuild selects
// the view after it, and its view never counts as the focus.
void TestScreenRebuild::infoViewIsNeverSelected()
{
    Screen screen(800, 480);
    NonAudioGroup* status = addStatusGroup({"InfoInstrument", "Clock"});
    status->addInstrument(new LoggedInfoElement(0, 0, 4, 3));
    status->addInstrument(new LoggedInstrument(QStringLiteral("Clock"), status, 4, 0, 4, 3));
    screen.app->initInstrumentView(false, false, false);
    QCOMPARE(childOrder(), (QStringList{"InfoInstrument", "Clock", "bar", "bar"}));
    QCOMPARE(actionLabels(screen.app->getInstrumentControlbar()), QStringList{"Clock"});

    // Even an explicit focus on the info element's view is not reported. The same call on Clock's
    // view is, which shows that the filter looks at the element and not at the call.
    viewOf(QStringLiteral("InfoInstrument"))->setFocus(true, false);
    QCOMPARE(screen.app->getFocusInstrumentView(), nullptr);
    viewOf(QStringLiteral("Clock"))->setFocus(true, false);
    QCOMPARE(screen.app->getFocusInstrumentView(), viewOf(QStringLiteral("Clock")));
}

void TestScreenRebuild::rebuildKeepsDelayedEventsAndTimers()
{
    Screen screen(800, 480);
    buildPreset();
    screen.app->initInstrumentView(false, false, false);
    LogTimer timer;
    screen.app->addTimer(&timer);
    // Three kinds of entry are waiting when the rebuild comes: a plain event, a delayed one and a
    // key press. Just the delayed one may remain, hence the count of 1 below.
    screen.app->addEvent(loggingEvent(QStringLiteral("dropped")));
    screen.app->addDelayedEvent(loggingEvent(QStringLiteral("delayed")));
    screen.app->addKeyPressedEvent(Qt::Key_A);
    screen.app->initInstrumentView(false, false, false);
    // Drops the set-up and view entries of the two rebuilds, so that the later comparisons see the
    // timer and the delayed event alone.
    log().clear();
    QCOMPARE(screen.app->queuedEvents(), 1);
    // Moves the stepped clock to 10 ms, which makes the timer due. The clock then stands still, so
    // the second frame adds the delayed event but no second "timer".
    TestSupport::clockMicroseconds = 10000;
    screen.frame();
    QCOMPARE(log(), QStringList{"timer"});
    screen.frame();
    QCOMPARE(log(), (QStringList{"timer", "delayed"}));
    // The timer is a local object that is destroyed before the Screen, so the application must let
    // go of its address first.
    screen.app->removeTimer(&timer);
}

// A preset without groups gives the bars alone; groups with hidden, empty or far-off
// instruments build without a crash.
void TestScreenRebuild::emptyAndOddPresetsBuild()
{
    Screen screen(800, 480);
    screen.app->initInstrumentView(false, false, false);
    QCOMPARE(childOrder(), (QStringList{"bar", "bar"}));
    screen.frames(3);

    NonAudioGroup* status = addStatusGroup({"Hidden", "FarOff", "Zero"});
    addAudioGroup(QStringLiteral("Empty"), {});
    auto* hidden = new LoggedInstrument(QStringLiteral("Hidden"), status, 0, 0, 4, 4);
    hidden->setVisible(false);
    status->addInstrument(hidden);
    // Starts at INT_MAX with a width of INT_MAX, and its rows -7 to -5 lie wholly above the
    // raster. It still gets a view, one of no size, as does Zero; just the hidden instrument gets
    // none.
    status->addInstrument(new LoggedInstrument(QStringLiteral("FarOff"), status, INT_MAX, -7, INT_MAX, 3));
    status->addInstrument(new LoggedInstrument(QStringLiteral("Zero"), status, 5, 5, 0, 0));
    screen.app->initInstrumentView(false, false, false);
    QCOMPARE(childOrder(), (QStringList{"FarOff", "Zero", "bar", "bar"}));
    screen.frames(3);
}

// A menu's close rebuilds the screen from inside the frame pass, with the event mutex
// held; the events queued behind it are dropped with the old screen.
void TestScreenRebuild::rebuildInsideEventProcessing()
{
    Screen screen(800, 480);
    buildPreset();
    screen.app->showNewMenu(true);
    // The lambda holds the Screen by reference, which is fine because the frame() below runs it
    // while the Screen is still in scope.
    screen.app->addEvent(std::make_shared<FunctionEvent>([&screen] {
        screen.app->initInstrumentView(false, false, false);
        // Logged after the rebuild has returned, so the entry also proves that the rebuild does
        // not block on the mutex already held by its own thread.
        log().append(QStringLiteral("rebuilt"));
    }));
    screen.app->addEvent(loggingEvent(QStringLiteral("behind")));
    screen.frame();
    QVERIFY(log().contains(QStringLiteral("rebuilt")));
    QVERIFY(!log().contains(QStringLiteral("behind")));
    QCOMPARE(childOrder(), (QStringList{"Clock", "MeterA", "MeterB", "MeterC", "bar", "bar"}));
    screen.frames(2);
}

void TestScreenRebuild::screenshotsOfRebuiltScreen_data()
{
    // These shared rows have to supply the columns width, height and tall, which the test fetches
    // by name.
    addOrientationRows();
}

// Permanent bars and titles, so that everything the rebuild makes is drawn.
void TestScreenRebuild::screenshotsOfRebuiltScreen()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, tall);
    Screen screen(width, height, tall);
    setGlobalSetting(QStringLiteral("ControlbarMode"), QStringLiteral("ControlbarModePermanent"));
    setGlobalSetting(QStringLiteral("GroupTitleMode"), QStringLiteral("GroupTitleModePermanent"));
    buildMetersAndClock(tall);
    // The group titles need the 10-pixel font.
    FastFont font(10);
    // The global font points to a local object from here on, so the old pointer is kept to be put
    // back.
    FastFont* const previousFont = g_font10;
    g_font10 = &font;
    screen.app->initInstrumentView(false, false, false);
    screen.frames(3);
    // Restored before the first check, because a failing check returns from the function and would
    // leave the global pointing to a destroyed font.
    g_font10 = previousFont;
    const QString path = screen.saveScreenshot(QStringLiteral("rebuilt-") + QTest::currentDataTag());
    QVERIFY(!path.isEmpty());
    // The picture is read back from the file, so the checks cover what was written and not just
    // the image in memory.
    const QImage image(path);
    QCOMPARE(image.size(), QSize(width, height));
    // The bars' row differs from the screen background above the first view.
    QVERIFY(image.pixel(width / 4, height - 30) != image.pixel(2, 2));
}

// The whole application started and stopped on a host widget, frames between.
void TestScreenRebuild::startAndStopCycles()
{
    TestSupport::TemporaryWorkFolder folder;
    // The second cycle shows that the first stop left the global state in a condition from which
    // the application can start again, in the same work folder.
    for (int cycle = 0; cycle < 2; ++cycle) {
        // Widget, host and client are made before the application and go out of scope after it has
        // been terminated, so the application never outlives what it was given.
        QWidget hostWidget;
        RecordingHost host;
        host.widgets[IOVHost::ParentInstrumentWidget] = &hostWidget;
        host.configRoot = folder.configurationPath();
        CInstrumentsClient client;
        client.bindHost(&host, IOVHost::ParentInstrumentWidget);
        // Filled by the start and handed back to the stop by address, so both calls must get the
        // same variable.
        tagThreadContainer* container = nullptr;
        Instruments* instruments = StartVantrelApplication(0, nullptr, &container, &client);
        QVERIFY(instruments);
        QVERIFY(g_mainWidget);
        QVERIFY(g_FrameBufferOverlay);
        QVERIFY(instruments->getMainControlbar() && instruments->getInstrumentControlbar());
        for (int frame = 0; frame < 3; ++frame)
            instruments->onIdle();
        QCOMPARE(TerminateVantrelApplication(instruments, &container), 0);
        QCOMPARE(g_mainWidget, nullptr);
        QCOMPARE(g_FrameBufferOverlay, nullptr);
    }
    // Work still queued in the global thread pool has to end before the work folder's object goes
    // out of scope.
    QThreadPool::globalInstance()->waitForDone();
}

// The update thread runs every instrument's asynchronous update meanwhile; the thread
// sanitizer reports any part of a rebuild that the hardware-update lock does not cover.
void TestScreenRebuild::rebuildsWhileUpdateThreadRuns()
{
    Screen screen(800, 480);
    buildPreset();
    const bool forceRefresh = g_ForceRefresh;
    // Makes the update thread work without waiting for a display refresh to ask for it. The old
    // value is put back at the end, since the flag is global.
    g_ForceRefresh = true;
    // The update thread runs from the making of this object until its deletion.
    auto* container = new tagThreadContainer;
    for (int i = 0; i < 20; ++i) {
        screen.app->initInstrumentView(false, false, false);
        screen.frame();
        // Each round rebuilds twice, once called directly and once from an event inside the frame
        // pass, because the two reach the lock from different states.
        screen.app->addEvent(std::make_shared<FunctionEvent>([&screen] {
            screen.app->initInstrumentView(false, false, false);
        }));
        screen.frame();
    }
    auto* meter = static_cast<ViewInstrument*>(g_configManager.getInstrumentGroups().first()->getInstrumentList().first());
    // Two more passes: one began after the last rebuild.
    const int updatesSoFar = meter->asyncUpdateCount;
    // The first pass counted may have begun before the last rebuild and seen an older state. The
    // second can only have begun after it, so two passes are needed before the configuration seen
    // is compared.
    QTRY_VERIFY_WITH_TIMEOUT(meter->asyncUpdateCount >= updatesSoFar + 2, 10000);
    // Ends the thread before the plain members are read below, so these reads do not race with an
    // update.
    delete container;
    g_ForceRefresh = forceRefresh;
    // 20 rounds with two rebuilds each make 40 set-ups, and the last asynchronous update must have
    // seen the newest of them.
    QCOMPARE(meter->dspConfiguration, 40);
    QCOMPARE(meter->seenConfiguration, 40);
}

// exit() called from an event loop while the update thread reads the configuration
// without pause: the thread stops before the configuration manager goes, and the end
// frees what a quit frees. Once called by a message box's own event loop; once by Qt
// itself, as it calls it when the display's connection breaks, on a display of the
// test's own that goes away while the box is open; and so with no box open, the screen
// shown in a window of its own. Run in a child process of this program, which must end
// with the exit code given and no sanitizer report.
void TestScreenRebuild::exitFromAnEventLoopEndsCleanly_data()
{
    QTest::addColumn<bool>("displayGoes");
    QTest::addColumn<bool>("boxOpen");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("exit() inside the box") << false << true << 0 << QString();
    // Qt's xcb platform says so and calls exit(1), from its event handling or from
    // Xlib's handler of a broken connection.
    const QString broke = QStringLiteral("The X11 connection broke");
    QTest::newRow("display killed while the box is open") << true << true << 1 << broke;
    QTest::newRow("display killed with no box open") << true << false << 1 << broke;
}

void TestScreenRebuild::exitFromAnEventLoopEndsCleanly()
{
    QFETCH(bool, displayGoes);
    QFETCH(bool, boxOpen);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QByteArray childVariable("QUILLON_EXIT_FROM_EVENT_LOOP");
    const QByteArray ready("event loop running");
    // The same function plays both parts: with the variable set it is the child and has to end
    // inside the event loop, without it it is the parent that starts the child and judges its end.
    if (qEnvironmentVariableIsSet(childVariable.constData())) {
        // As in the configurator: a write to the broken display fails, and Qt ends the
        // program, rather than the write's signal.
        std::signal(SIGPIPE, SIG_IGN);
        // exit() does not unwind the stack, so nothing in this branch is released by leaving a
        // scope. The screen and the thread container are still alive when the program's end
        // begins.
        auto* screen = new Screen(800, 480);
        buildPreset();
        screen->app->initInstrumentView(false, false, false);
        g_ForceRefresh = true;
        new tagThreadContainer;
        auto* meter = static_cast<ViewInstrument*>(g_configManager.getInstrumentGroups().first()->getInstrumentList().first());
        // Two counted updates prove that the thread is really running before exit() is called;
        // otherwise the test could pass without the situation it is about.
        QTRY_VERIFY_WITH_TIMEOUT(meter->asyncUpdateCount >= 2, 10000);
        const auto inTheLoop = [displayGoes, &ready] {
            if (!displayGoes)
                std::exit(0);
            // The parent takes the display away now; Qt ends the program.
            std::printf("%s\n", ready.constData());
            // The child's standard output is a pipe and therefore buffered. Without the flush the
            // parent would wait for a line that never arrives.
            std::fflush(stdout);
        };
        if (boxOpen) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Exit"), QStringLiteral("Exit inside"));
            // A timer of zero fires only once an event loop runs, so the function is called from
            // inside the box's own loop and not before it.
            QTimer::singleShot(0, &box, inTheLoop);
            box.exec();
        } else {
            screen->app->show();
            QEventLoop loop;
            QTimer::singleShot(0, &loop, inTheLoop);
            loop.exec();
        }
        // Reached only if the loop ended and the program went on. The failure is printed in the
        // child's output, where the parent finds it.
        QFAIL("exit() returned");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Has to be in the environment before the child starts, or the child would take the parent's
    // part and start a further child.
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    std::unique_ptr<VirtualDisplay> display;
    if (displayGoes) {
        if (!VirtualDisplay::isInstalled())
            QSKIP("Xvfb is not installed, so no display can go away under the program");
        display = std::make_unique<VirtualDisplay>(QStringLiteral("800x600x24"));
        QVERIFY2(display->isValid(), qPrintable(display->error()));
        display->addTo(environment);
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("-class"), QStringLiteral("TestScreenRebuild"),
                 QStringLiteral("exitFromAnEventLoopEndsCleanly:") + QString::fromLatin1(QTest::currentDataTag())});
    QByteArray output;
    if (displayGoes) {
        // Waits until the child reports that its loop is running. Only then is the display ended,
        // so the connection breaks in the loop and not during the child's start.
        output = readUntilLine(child, ready);
        QVERIFY2(output.endsWith(ready + '\n'),
                 qPrintable(QString::fromLocal8Bit(child.readAllStandardError().right(4000) + output.right(2000))));
        QVERIFY(display->end());
    }
    QVERIFY(child.waitForFinished(300000));
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    output += child.readAllStandardOutput();
    const QString seen = errors.right(4000) + QString::fromLocal8Bit(output.right(2000));
    // The exit code alone is not enough: Qt Test's qExec() returns the number of failures, so a 1
    // could also come from one failed check in the child. The search for "FAIL!" tells the two
    // apart.
    QVERIFY2(!errors.contains(QLatin1String("Sanitizer")) && !output.contains("FAIL!"), qPrintable(seen));
    // Qt Test's handler prints the child's warnings among its output.
    QVERIFY2(errors.contains(message) || QString::fromLocal8Bit(output).contains(message), qPrintable(seen));
    // A child killed by a signal gives CrashExit, so this is checked before the exit code, which
    // has a meaning only after a normal end.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), exitCode);
}

// Makes the class known to the test program, which is also how the child can be started with this
// class's name.
QUILLON_TEST(TestScreenRebuild)

} // namespace ScreenRebuildTest

#include "tst_screenrebuild.moc"
