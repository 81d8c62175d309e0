/*
 * Paints the ITU chart recorder's view on a simulated screen and checks the pixels that result.
 * Each test first sets up a Screen in one format, then a Scene holding the group and its
 * instrument, and lets the Scene make the view at a given rectangle. The screen has to come first,
 * because the global resolution and the painting both refer to it. One test compares the name's
 * place across sizes, one covers the name and repaints, one tries extreme rectangles, and the last
 * compares with stored pictures.
 */
#include "instrumentviewtest.h"
#include "testregistry.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "instrument/ituchartrecorderinstrument.h"
#include "instrumentview/ituchartrecorderview.h"

#include <QImage>
#include <QRect>
#include <QTest>

using InstrumentViewTest::paintFrame;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;

namespace ItuChartrecorderViewTest {

// Has to outlive the views it makes, since they are given the instrument as a raw pointer. The
// tests declare the scene before the view, so the view is destroyed first.
struct Scene
{
    // Runs after both member initialisers, so the instrument already exists when it is added to
    // the group.
    Scene() { group.addInstrument(instrument); }
    ViewPtr<ItuChartrecorderView> view(const QRect& area)
    {
        return ViewPtr<ItuChartrecorderView>(
            new ItuChartrecorderView(area.x(), area.y(), area.width(), area.height(), instrument));
    }

    // Declared before the instrument, whose initialiser takes this group's address. Swapping the
    // two would pass a group that is not yet constructed.
    AudioGroup group;
    ItuChartrecorderInstrument* instrument = new ItuChartrecorderInstrument(&group);
};

// Whether the logical rectangle shows exactly the name drawn 20 pixels below its top over
// the background.
bool showsName(const QRect& area)
{
    // The drawing callback works from the rectangle's own corner, hence x 0 and y NameOffsetY
    // whatever the area's position on the screen.
    return InstrumentViewTest::showsDrawing(
        area.x(), area.y(), area.width(), area.height(), getSM502SchemeColor(SchemeColor1),
        [](uint32_t* surface, const tagPitch& pitch) {
            g_font10->drawText(0, ItuChartrecorderView::NameOffsetY, getSM502SchemeColor(SchemeColor21),
                               "ITU Chartrecorder", surface, pitch);
        });
}

// The ITU chart recorder's view: its name at one place from the corner for every size,
// redrawn every frame.
class TestItuChartrecorderView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstrumentViewTest::prepareOnce(); }
    void nameAtTheSameOffset_data();
    void nameAtTheSameOffset();
    void nameRedrawnEveryFrame();
    void badSizes_data();
    void badSizes();
    void pictures_data();
    void pictures();
};

void TestItuChartrecorderView::nameAtTheSameOffset_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QRect>("area");
    QTest::newRow("wide, smallest") << 0 << QRect(10, 20, 200, 100);
    QTest::newRow("wide, large") << 0 << QRect(300, 100, 400, 300);
    QTest::newRow("tall, smallest") << 1 << QRect(0, 0, 200, 100);
    QTest::newRow("tall, large") << 1 << QRect(40, 100, 400, 360);
}

void TestItuChartrecorderView::nameAtTheSameOffset()
{
    QFETCH(int, format);
    QFETCH(QRect, area);
    Screen screen(format);
    Scene scene;
    auto view = scene.view(area);
    // Fills the area with a colour foreign to the view, so the check also proves that painting
    // covers the whole background and not just the text.
    InstrumentViewTest::fillScreen(area, 0xff123456u);
    paintFrame(*view);
    QVERIFY(ItuChartrecorderViewTest::showsName(area));
}

// The dynamic pass alone puts the name back over whatever covered it.
void TestItuChartrecorderView::nameRedrawnEveryFrame()
{
    Screen screen(0);
    Scene scene;
    const QRect area(50, 60, 200, 100);
    auto view = scene.view(area);
    paintFrame(*view);
    // A strip across the full view width, 12 pixels high from the name's top. For this area it
    // starts at y 60 + NameOffsetY.
    const QRect name(area.x(), area.y() + ItuChartrecorderView::NameOffsetY, area.width(), 12);
    InstrumentViewTest::fillScreen(name, getSM502SchemeColor(SchemeColor1));
    // Proves that the strip really wiped the name out. Without this the last check could pass on
    // the picture left by the first frame.
    QVERIFY(!ItuChartrecorderViewTest::showsName(area));
    view->paintDynamic();
    QVERIFY(ItuChartrecorderViewTest::showsName(area));
}

void TestItuChartrecorderView::badSizes_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QRect>("area");
    QTest::newRow("1x1") << 0 << QRect(0, 0, 1, 1);
    // The negative corner is a mark that badSizes() replaces with the last pixel of the screen, as
    // the resolution is not known until a Screen exists.
    QTest::newRow("1x1 at the far corner") << 1 << QRect(-1, -1, 1, 1);
    // A null rectangle stands for the whole screen and is filled in by badSizes().
    QTest::newRow("whole screen") << 0 << QRect();
    QTest::newRow("whole tall screen") << 1 << QRect();
}

void TestItuChartrecorderView::badSizes()
{
    QFETCH(int, format);
    QFETCH(QRect, area);
    Screen screen(format);
    // isNull() holds only when width and height are both 0, so the 1x1 rows pass through
    // unchanged.
    if (area.isNull())
        area = QRect(0, 0, g_screen_x_res, g_screen_y_res);
    if (area.x() < 0)
        area.moveTo(g_screen_x_res - 1, g_screen_y_res - 1);
    Scene scene;
    auto view = scene.view(area);
    paintFrame(*view);
    // There is no picture to compare at these sizes; the test is that painting returns and the
    // view still refers to its instrument.
    QVERIFY(view->getInstrument() == scene.instrument);
}

void TestItuChartrecorderView::pictures_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("wide-200x100") << 0;
    QTest::newRow("tall-200x100") << 1;
}

void TestItuChartrecorderView::pictures()
{
    QFETCH(int, format);
    Screen screen(format);
    Scene scene;
    const QRect area(20, 20, 200, 100);
    auto view = scene.view(area);
    paintFrame(*view);
    // Takes 8 pixels more on each side, 216 x 116 from (12, 12), so that drawing outside the
    // view's edge shows up in the comparison too.
    const QImage picture = InstrumentViewTest::logicalScreen().copy(area.adjusted(-8, -8, 8, 8));
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // Saved before the comparison, because a failing check leaves the function and the picture
    // would then be missing when it is needed.
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "ituchartrecorderview", name));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "ituchartrecorderview", name));
}

QUILLON_TEST(TestItuChartrecorderView)

} // namespace ItuChartrecorderViewTest

#include "tst_ituchartrecorderview.moc"
