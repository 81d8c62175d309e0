#include "goldenpicture.h"
#include "programmetertest.h"
#include "screenfixture.h"
#include "testregistry.h"

#include "instrument/programmeterinstrument.h"
#include "instrument/tracklayout.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/barview.h"
#include "instrumentview/channelbarview.h"
#include "instrumentview/programmeterview.h"
#include "utility/fastxml.h"
#include "view/fakescreenshot.h"
#include "view/sm502.h"

#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace ProgramMeterScreensTest {

using namespace ScreenTest;

namespace {

// The meters of the fixture preset, one per group: "MONO", "STEREO" (with the spot
// correlator), "SURROUND" (5.1 in "5.1 SMPTE.FILM" order) and "SPL" (an SPL standard,
// a PPM scale with a reference level and a scale marker).
const char* const GroupNames[] = {"MONO", "STEREO", "SURROUND", "SPL"};

QString fixturePath()
{
    return TestSupport::testData("application/programmeter_screens.xml");
}

QString goldenPath(const QString& name)
{
    return TestSupport::testData("application/programmeterscreens/") + name + QStringLiteral(".png");
}

// The fixture was saved on a wide screen; a tall screen loads it as its own.
bool loadFixture()
{
    QFile file(fixturePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("<ScreenRotate>0</ScreenRotate>"),
                 QStringLiteral("<ScreenRotate>%1</ScreenRotate>").arg(g_virtual_screen_rotate));
    QTextStream stream(&text);
    std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    return root && g_configManager.loadImpl(root.get());
}

ProgramMeterInstrument* meterOf(const QString& groupName)
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (group->getObjectName() != groupName)
            continue;
        for (Instrument* instrument : group->getInstrumentList()) {
            if (auto* meter = dynamic_cast<ProgramMeterInstrument*>(instrument))
                return meter;
        }
    }
    return nullptr;
}

void place(ProgramMeterInstrument* meter, const int* cell)
{
    meter->setRasterX0(cell[0]);
    meter->setRasterY0(cell[1]);
    meter->setRasterWidth(cell[2]);
    meter->setRasterHeight(cell[3]);
    meter->setVisible(true);
}

// Cells (x0, y0, width, height) of the four meters on the wide raster (32 x 18) and the
// tall one (18 x 32), for vertical and for horizontal bars; each meter has room for its
// channels.
void place(ProgramMeterInstrument* meter, int index, bool tall, bool horizontal)
{
    static const int cells[2][2][4][4] = {
        {{{0, 0, 8, 9}, {8, 0, 10, 9}, {0, 9, 32, 9}, {18, 0, 14, 9}},
         {{0, 0, 16, 6}, {16, 0, 16, 6}, {0, 6, 20, 12}, {20, 6, 12, 12}}},
        {{{0, 0, 7, 16}, {7, 0, 11, 16}, {0, 16, 18, 8}, {0, 24, 18, 8}},
         {{0, 0, 18, 5}, {0, 5, 18, 7}, {0, 12, 18, 12}, {0, 24, 18, 8}}},
    };
    const int* cell = cells[tall ? 1 : 0][horizontal ? 1 : 0][index];
    place(meter, cell);
}

// The split arrangements need room for two blocks: the stereo and the 5.1 meter share
// the screen, the others are hidden.
void placeSplit(ProgramMeterInstrument* meter, int index, bool tall, bool horizontal)
{
    static const int cells[2][2][2][4] = {
        {{{0, 0, 12, 18}, {12, 0, 20, 18}}, {{0, 0, 32, 7}, {0, 7, 32, 11}}},
        {{{0, 0, 18, 12}, {0, 12, 18, 20}}, {{0, 0, 18, 10}, {0, 10, 18, 22}}},
    };
    if (index != 1 && index != 2) {
        meter->setVisible(false);
        return;
    }
    place(meter, cells[tall ? 1 : 0][horizontal ? 1 : 0][index - 1]);
}

// The pixels of the image along the line from (x, y), length more pixels down or to the
// right, that have the colour.
int countOnLine(const QImage& image, int x, int y, int length, bool down, uint32_t colour)
{
    int count = 0;
    for (int i = 0; i <= length; ++i) {
        const QPoint p = down ? QPoint(x, y + i) : QPoint(x + i, y);
        count += image.rect().contains(p) && image.pixel(p) == colour;
    }
    return count;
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

// The screen of the last finished frame, as stored.
QImage shownScreen()
{
    QImage stored(reinterpret_cast<const uchar*>(g_fb3), g_physical_screen_x_res, g_physical_screen_y_res,
                  g_physical_screen_x_res * 4, QImage::Format_ARGB32);
    return stored.copy();
}

} // namespace

// Presets of programme meters loaded from a fixture file and rebuilt as the meter does it,
// with a preview pending so that the simulation shows its fixed levels; the pictures are
// compared with the committed ones and probed where the layout says what must be there.
class TestProgramMeterScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void screens_data();
    void screens();
};

void TestProgramMeterScreens::initTestCase()
{
    ProgramMeterTest::prepare();
    initColorPalettes();
}

void TestProgramMeterScreens::cleanup()
{
    UnRegisterScreenshot();
    g_scaleManager.loadScales(ProgramMeterTest::scaleFolder());
}

void TestProgramMeterScreens::cleanupTestCase()
{
    ProgramMeterTest::finish();
}

void TestProgramMeterScreens::screens_data()
{
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<int>("design");
    QTest::addColumn<int>("barOrientation");
    QTest::addColumn<bool>("tall");
    const char* const designs[] = {"solid", "classic", "segment"};
    for (bool tall : {false, true}) {
        for (int arrangement = BarStylePpmBar; arrangement <= BarStyleTwoBlocksVertical; ++arrangement) {
            // Each arrangement in a different design and bar direction on the two screens.
            const int design = (arrangement + (tall ? 1 : 0)) % 3;
            const int orientation = (arrangement + (tall ? 0 : 1)) % 2;
            QTest::addRow("%s %d %s %s", tall ? "tall" : "wide", arrangement, designs[design],
                          orientation == BarOrientationHorizontal ? "horizontal" : "vertical")
                << arrangement << design << orientation << tall;
        }
    }
}

void TestProgramMeterScreens::screens()
{
    QFETCH(int, arrangement);
    QFETCH(int, design);
    QFETCH(int, barOrientation);
    QFETCH(bool, tall);
    Screen screen(tall ? 272 : 480, tall ? 480 : 272, tall);
    QVERIFY(ProgramMeterTest::loadScalesWithReference());
    QVERIFY(loadFixture());
    for (int index = 0; index < 4; ++index) {
        ProgramMeterInstrument* meter = meterOf(QLatin1String(GroupNames[index]));
        QVERIFY2(meter, GroupNames[index]);
        const bool horizontal = barOrientation == BarOrientationHorizontal;
        if (arrangement >= BarStyleTwoBlocksHorizontal)
            placeSplit(meter, index, tall, horizontal);
        else
            place(meter, index, tall, horizontal);
        meter->setBarStyle(BarStyle(arrangement));
        meter->getBarDesignAttribute()->setValue(BarDesign(design));
        meter->setBarOrientation(BarOrientation(barOrientation));
    }
    RegisterScreenshot(false, false);
    screen.app->initInstrumentView(false, false, false);
    screen.frames(4);
    const QImage shown = shownScreen();
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QString artifact = screen.saveScreenshot(QStringLiteral("programmeter ") + name);
    QVERIFY(!artifact.isEmpty());

    // Every strip shows its bars inside the strip; the spot sprite of a stereo meter sits
    // where its layout puts it, green for the preview's correlation; the marker line is
    // drawn in its colour where the view put it.
    const QImage logical = logicalOf(shown);
    for (int index = 0; index < 4; ++index) {
        ProgramMeterInstrument* meter = meterOf(QLatin1String(GroupNames[index]));
        ProgramMeterView* view = meter->getProgramMeterView();
        QVERIFY(view || !meter->isVisible());
        if (!view || view->isTooSmall())
            continue;
        const BarInstrumentDimension& layout = *meter->getBarInstrumentDimension();
        if (meter->isSpotCorrelatorVisible() && meter->isSpotCorrelatorEnabled()) {
            const int half = layout.getSpotCorrelatorSize() / 2;
            const QColor spot = logical.pixelColor(layout.getSpotCorrelatorX0() + half,
                                                   layout.getSpotCorrelatorY0() + half);
            QVERIFY2(spot.green() > 2 * spot.red() && spot.green() > 2 * spot.blue(),
                     qPrintable(QStringLiteral("%1 %2").arg(GroupNames[index], spot.name())));
        }
        // The SPL standard's reference line over the PPM bars, dashed red.
        if (arrangement == BarStylePpmBar && QLatin1String(GroupNames[index]) == QLatin1String("SPL")) {
            const QRect area(view->getX0(), view->getY0(), view->getWidth(), view->getHeight());
            int red = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                red += countOnLine(logical, area.left(), y, area.width() - 1, false, 0xFFFF0000u);
            QVERIFY2(red > std::min(area.width(), area.height()) / 2, qPrintable(QString::number(red)));
        }
        if (view->getMarkerLineX() != 0) {
            const bool down = barOrientation == BarOrientationHorizontal;
            const int marked = countOnLine(logical, view->getMarkerLineX(), view->getMarkerLineY(),
                                           view->getMarkerLineLength(), down, 0xFFB00000u);
            QVERIFY2(marked > view->getMarkerLineLength() / 2, GroupNames[index]);
        }
        for (ChannelBarView* strip : view->getChannelBarViews()) {
            const QRect stripRect(strip->getX0(), strip->getY0(), strip->getWidth(), strip->getHeight());
            for (int b = 0; b < strip->getBarCount(); ++b) {
                BarView* bar = strip->getBarView(b);
                QVERIFY(stripRect.contains(QRect(bar->getX0(), bar->getY0(), bar->getWidth(), bar->getHeight())));
            }
        }
    }

    QUILLON_VERIFY_GOLDEN(TestSupport::goldenMismatch(shown, goldenPath(name), artifact));
}

QUILLON_TEST(TestProgramMeterScreens)

} // namespace ProgramMeterScreensTest

#include "tst_programmeterscreens.moc"
