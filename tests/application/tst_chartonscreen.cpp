#include "goldenpicture.h"
#include "screenfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/loudnessthread.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/schemecolor.h"
#include "dsp/dspcontroller.h"
#include "instrument/chartgraphattribute.h"
#include "instrument/chartinstrument.h"
#include "instrumentview/chartgraph.h"
#include "instrumentview/chartview.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/sm502.h"

#include <QImage>
#include <QScopeGuard>
#include <QTest>

namespace ChartOnScreenTest {

using namespace ScreenTest;

const QString Main = QStringLiteral("Main");

// A stereo EBU group on the digital domain, on the stepped clock, in the preset.
AudioGroup* addEbuGroup()
{
    auto* group = new AudioGroup(TestSupport::steppedClock);
    group->setObjectName(Main);
    group->setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
    group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
    group->setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), group));
    g_configManager.addInstrumentGroup(group);
    return group;
}

// A default chart saved, then loaded into the chart placed on the group's cells.
ChartInstrument* addLoadedChart(AudioGroup* group, bool tall)
{
    QString saved;
    {
        ChartInstrument fresh(group, TestSupport::steppedClock);
        saved = TestSupport::saveToText(fresh, QStringLiteral("ChartInstrument"));
    }
    auto* chart = new ChartInstrument(group, TestSupport::steppedClock);
    TestSupport::loadFromText(*chart, saved);
    chart->setRasterX0(0);
    chart->setRasterY0(0);
    chart->setRasterWidth(tall ? 18 : 20);
    chart->setRasterHeight(tall ? 14 : 12);
    chart->setVisible(true);
    group->addInstrument(chart);
    return chart;
}

// One frame of the meter, 20 ms after the last.
void frame()
{
    TestSupport::clockMicroseconds += 20000;
    painterFunction();
}

// The stored picture as the viewer sees it, turned on a tall screen.
QImage logicalOf(const QImage& stored)
{
    QImage image(g_screen_x_res, g_screen_y_res, QImage::Format_ARGB32);
    const tagPitch pitch(g_physical_screen_x_res, g_physical_screen_y_res);
    for (int y = 0; y < g_screen_y_res; ++y)
        for (int x = 0; x < g_screen_x_res; ++x) {
            int sx = x, sy = y;
            rotateCoordsPitch(pitch, sx, sy);
            image.setPixel(x, y, stored.pixel(sx, sy));
        }
    return image;
}

QString goldenPath(const QString& name)
{
    return TestSupport::testData("application/chartonscreen/") + name + QStringLiteral(".png");
}

} // namespace ChartOnScreenTest

// A chart on a stereo EBU group rebuilt on the screen and run for 90 s of frames with the
// simulation's loudness: the S trace scrolls over the scale, with legend, sum bar and
// time scale; compared with the committed picture.
class TestChartOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { g_configManager.terminate(); }
    void scrollingShortTermTrace_data() { ScreenTest::addOrientationRows(); }
    void scrollingShortTermTrace();
};

void TestChartOnScreen::initTestCase()
{
    ScreenTest::prepareOnce();
    initColorPalettes();
    g_scaleManager.loadScales(TestSupport::sourcePath("resources/vantrelfs/scale/"));
    if (!g_font10)
        g_font10 = new FastFont(10);
}

void TestChartOnScreen::scrollingShortTermTrace()
{
    using namespace ChartOnScreenTest;
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, tall);
    Screen screen(width, height, tall);
    TestSupport::clockMicroseconds = 1700000000000000LL;
    LoudnessThread store;
    g_loudnessThread = &store;
    const auto forget = qScopeGuard([] {
        g_configManager.deleteInstrumentGroups();
        g_loudnessThread = nullptr;
    });
    AudioGroup* group = addEbuGroup();
    ChartInstrument* chart = addLoadedChart(group, tall);
    screen.app->initInstrumentView(false, false, false);
    auto* view = dynamic_cast<ChartView*>(chart->getView());
    QVERIFY(view);
    QVERIFY(!view->isTooSmall());
    ChartGraph* graph = view->getChartGraph();
    QVERIFY(graph);
    QCOMPARE(int(graph->getCharts().size()), 1);
    QCOMPARE(graph->getCharts().front().type, LoudnessDataTypeShort);

    group->start(true);
    QVERIFY(chart->isRunning());
    for (int i = 0; i < 90 * 50; ++i)
        frame();
    QVERIFY(store.getCacheSize(Main) > 800);
    QVERIFY(graph->getScrollPosition() > graph->getChartWidth() / 2);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QString artifact = screen.saveScreenshot(QStringLiteral("chart ") + name);
    QVERIFY(!artifact.isEmpty());
    QImage shown = logicalOf(screen.lastFrame());
    // The time scale's first big tick stands at the chart's left edge.
    const int tx = view->getX0() + view->getChartOffset();
    const int ty = view->getY0() + view->getHeight() - view->getTimescaleHeight();
    QCOMPARE(shown.pixel(tx, ty), getSM502SchemeColor(SchemeColor35));
    // The simulation walks by the real time between frames, so the trace's top varies
    // from run to run: every column of the plot is filled at -12 and clear at -6, and the
    // band between is left out of the comparison.
    const int left = view->getX0() + graph->getScaleWidth() + 1;
    const int top = view->getY0() + graph->getChartTop() - 1;
    const int clearRow = top + graph->_getChartY(-6.0f, LoudnessDataTypeShort, 0);
    const int filledRow = top + graph->_getChartY(-12.0f, LoudnessDataTypeShort, 0);
    const uint32_t clear = shown.pixel(left, clearRow);
    for (int column = left; column < left + graph->getChartWidth(); ++column) {
        QCOMPARE(shown.pixel(column, clearRow), clear);
        QVERIFY2(shown.pixel(column, filledRow) != clear, qPrintable(QString::number(column)));
    }
    for (int row = clearRow + 1; row < filledRow; ++row)
        for (int column = left; column < left + graph->getChartWidth(); ++column)
            shown.setPixel(column, row, 0xff000000u);
    QUILLON_VERIFY_GOLDEN(TestSupport::goldenMismatch(shown, goldenPath(QStringLiteral("chart ") + name),
                                                      QString(artifact).replace(QStringLiteral(".png"),
                                                                                QStringLiteral("-compared.png"))));
}

QUILLON_TEST(TestChartOnScreen)

#include "tst_chartonscreen.moc"
