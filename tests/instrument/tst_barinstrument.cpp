/*
 * Exercises the bar instrument's orientation, design and rotation settings and the search for its
 * smallest usable size. The instrument under test is a stub whose layout mode is chosen by the
 * test and which records the rectangles it is asked to lay out. Scope objects set the cell size
 * and the grid for the length of a test. The search tries extents of one cell, two cells and so
 * on, less 17 pixels, until a layout is possible, and answers 300 if none is; the default size
 * adds two cells to the result.
 */
#include "instrumenttest.h"
#include "stubbarinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/defines.h"
#include "hardware/hardware.h"
#include "instrument/barinstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "utility/fastxml.h"

#include <QTest>

#include <memory>

namespace {

// Saves the object below a temporary root and lists the names found there in order. Only direct
// children are read, so a nested block such as the button settings counts as one name.
QStringList elementNames(Data& data)
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Root")));
    data.save(root.get());
    QStringList names;
    for (int i = 0; i < root->getChildCount(); ++i)
        names.append(root->getChild(i)->getNameOrText());
    return names;
}

} // namespace

class TestBarInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tablesHoldTheItemsInValueOrder();
    void newInstrumentIsVerticalAndSolid();
    void rotationFollowsTheOrientation();
    void settingsFollowTheButtonBlock();
    void orientationTexts_data();
    void orientationTexts();
    void minimumSizeBySearch_data();
    void minimumSizeBySearch();
    void searchProbesHalfTheOtherExtent();
    void searchWithoutRasterFallsBack();
    void probeThatStoresNothingFitsNowhere();
};

void TestBarInstrument::initTestCase()
{
    initDefines();
}

void TestBarInstrument::tablesHoldTheItemsInValueOrder()
{
    // Each row holds value, stored name and label. The label appears with its translation context
    // before the bar, so a label moved to another context fails as well.
    const InstrumentTest::ContextTranslator translator;
    QCOMPARE(InstrumentTest::itemRows(g_barOrientations),
             QStringList({"0 BarOrientationVertical SettingsBarOrientation|vertical",
                          "1 BarOrientationHorizontal SettingsBarOrientation|horizontal"}));
    QCOMPARE(InstrumentTest::itemRows(g_barDesigns),
             QStringList({"0 BarDesignSolid SettingsBarDesign|solid", "1 BarDesignClassic SettingsBarDesign|classic",
                          "2 BarDesignSegment SettingsBarDesign|segment"}));
}

void TestBarInstrument::newInstrumentIsVerticalAndSolid()
{
    StubBarInstrument instrument;
    QCOMPARE(instrument.getBarOrientation(), BarOrientationVertical);
    QVERIFY(!instrument.isHorizontal());
    QCOMPARE(instrument.getBarDesign(), BarDesignSolid);
    QCOMPARE(instrument.getInstrumentRotation(), InstrumentRotationVertical);
    QVERIFY(instrument.isInstrumentRotatable());
    // No layout exists until one has been computed, so callers have to expect a null pointer here.
    QVERIFY(!instrument.getBarInstrumentDimension());
    QCOMPARE(instrument.getBarOrientationAttribute()->getLabel(), QStringLiteral("Bar Orientation"));
    QCOMPARE(instrument.getBarDesignAttribute()->getLabel(), QStringLiteral("Bar Style"));
}

void TestBarInstrument::rotationFollowsTheOrientation()
{
    StubBarInstrument instrument;
    // Rotation has no state of its own beside the orientation: turning the instrument changes the
    // orientation, and the rotation and file suffix are read back from it.
    instrument.changeInstrumentRotation();
    QCOMPARE(instrument.getBarOrientation(), BarOrientationHorizontal);
    QCOMPARE(instrument.getInstrumentRotation(), InstrumentRotationHorizontal);
    QCOMPARE(instrument.getInstrumentRotationSuffix(), QStringLiteral("_hor"));
    instrument.changeInstrumentRotation();
    QCOMPARE(instrument.getBarOrientation(), BarOrientationVertical);

    instrument.setBarOrientation(BarOrientationHorizontal);
    // Starting from horizontal makes the effect visible: asking for no rotation puts the bars back
    // to vertical.
    instrument.setInstrumentRotation(InstrumentRotationNone);
    QCOMPARE(instrument.getBarOrientation(), BarOrientationVertical);
    // A value outside the table is stored, and counts as vertical.
    instrument.setBarOrientation(static_cast<BarOrientation>(7));
    QCOMPARE(instrument.getInstrumentRotation(), InstrumentRotationVertical);
}

void TestBarInstrument::settingsFollowTheButtonBlock()
{
    StubBarInstrument instrument;
    instrument.setBarOrientation(BarOrientationHorizontal);
    const QStringList names = elementNames(instrument);
    const int block = names.indexOf(QStringLiteral("ButtonsConfig"));
    // A missing block would give -1, and the slice below would then start at a meaningless
    // position.
    QVERIFY(block >= 0);
    // Both settings stand directly behind the button block, with nothing in between.
    QCOMPARE(names.mid(block, 3), QStringList({"ButtonsConfig", "BarOrientation", "BarDesign"}));
    const QString saved = TestSupport::saveToText(instrument);
    // Enumerations are saved by item name, neither by number nor by label.
    QVERIFY(saved.contains(QStringLiteral("<BarOrientation>BarOrientationHorizontal</BarOrientation>")));
    QVERIFY(saved.contains(QStringLiteral("<BarDesign>BarDesignSolid</BarDesign>")));
}

void TestBarInstrument::orientationTexts_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("design");
    // Before each load: horizontal and segment.
    QTest::newRow("names") << "<BarOrientation>BarOrientationVertical</BarOrientation>"
                              "<BarDesign>BarDesignClassic</BarDesign>"
                           << 0 << 1;
    // An unknown name selects item 0, here vertical. The design has no element in this text and
    // keeps its 2.
    QTest::newRow("unknown name: first item") << "<BarOrientation>sideways</BarOrientation>" << 0 << 2;
    // The label happens to describe the same item, but it gets there as an unknown name would, by
    // falling back to the first item.
    QTest::newRow("label is no name") << "<BarOrientation>vertical</BarOrientation>" << 0 << 2;
    // An element without text leaves the setting alone, unlike one with an unknown name.
    QTest::newRow("empty keeps") << "<BarOrientation></BarOrientation><BarDesign/>" << 1 << 2;
    QTest::newRow("missing keeps") << "" << 1 << 2;
}

void TestBarInstrument::orientationTexts()
{
    QFETCH(QString, element);
    QFETCH(int, orientation);
    QFETCH(int, design);
    StubBarInstrument instrument;
    // Both settings start away from item 0, so a kept value can be told from a reset one.
    instrument.setBarOrientation(BarOrientationHorizontal);
    instrument.getBarDesignAttribute()->setValue(BarDesignSegment);
    TestSupport::loadFromText(instrument, QStringLiteral("<Root>%1</Root>").arg(element));
    QCOMPARE(int(instrument.getBarOrientation()), orientation);
    QCOMPARE(int(instrument.getBarDesign()), design);
}

void TestBarInstrument::minimumSizeBySearch_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("cellPixels");
    QTest::addColumn<int>("minimum");
    using Layout = StubBarInstrument::Layout;
    // Vertical bars of 100 - 17 = 83 pixels leave 71 below the 12-pixel labels: possible.
    QTest::newRow("fits in one row") << int(Layout::Bars) << 100 << 83;
    // 60 - 17 = 43 leaves bars of 31 pixels; two rows, 103, leave 91.
    QTest::newRow("fits in two rows") << int(Layout::Bars) << 60 << 103;
    // When the search runs out of cells the answer is a fixed 300, whatever the cell size.
    QTest::newRow("never fits") << int(Layout::NeverFits) << 100 << 300;
    QTest::newRow("no layout at all") << int(Layout::None) << 100 << 300;
}

void TestBarInstrument::minimumSizeBySearch()
{
    QFETCH(int, layout);
    QFETCH(int, cellPixels);
    QFETCH(int, minimum);
    // Both scopes stay in force until the function returns, so the vertical and the horizontal
    // instrument see the same square cells and grid.
    const InstrumentTest::RasterScope raster(cellPixels, cellPixels);
    const InstrumentTest::GridScope grid(8, 8, 800, 480);
    StubBarInstrument vertical(static_cast<StubBarInstrument::Layout>(layout));
    QCOMPARE(vertical.getMinPixelHeight(), minimum);
    // Two cells more than the minimum: 83 + 200 = 283 with cells of 100 pixels, 103 + 120 = 223
    // with cells of 60. The fallback is extended in the same way, to 500.
    QCOMPARE(vertical.getDefaultPixelHeight(), minimum + 2 * cellPixels);
    // Horizontal bars run along the width: the same search widthwise.
    StubBarInstrument horizontal(static_cast<StubBarInstrument::Layout>(layout));
    horizontal.setBarOrientation(BarOrientationHorizontal);
    if (layout == int(StubBarInstrument::Layout::Bars)) {
        // 2 bars across 240 px: labels 22 px at the end, so the bars need 82 px of width.
        QVERIFY(horizontal.getMinPixelWidth() - 22 >= 60);
        // One cell less would leave under 60 pixels, which proves that the search stopped at the
        // first size that fits. With cells of 60, the width of 103 leaves 81, while 43 would leave
        // only 21.
        QVERIFY(horizontal.getMinPixelWidth() - cellPixels - 22 < 60);
    } else {
        QCOMPARE(horizontal.getMinPixelWidth(), 300);
    }
    QCOMPARE(horizontal.getDefaultPixelWidth(), horizontal.getMinPixelWidth() + 2 * cellPixels);
}

// The probes are whole cells, at most one less than the grid, against half the drawing
// surface; the last probe's layout stays with the instrument.
void TestBarInstrument::searchProbesHalfTheOtherExtent()
{
    // Cells differ in width and height, and so do the numbers of columns and rows, so mixing up
    // the two directions cannot go unnoticed.
    const InstrumentTest::RasterScope raster(50, 40);
    const InstrumentTest::GridScope grid(5, 4, 800, 480);
    StubBarInstrument instrument(StubBarInstrument::Layout::NeverFits);
    QCOMPARE(instrument.getMinPixelHeight(), 300);
    // Heights are 40 - 17 = 23, 80 - 17 = 63 and 120 - 17 = 103, three probes for four rows. The
    // width stays at half of 800.
    QCOMPARE(instrument.probes, QList<QRect>({QRect(0, 0, 400, 23), QRect(0, 0, 400, 63), QRect(0, 0, 400, 103)}));
    QVERIFY(instrument.getBarInstrumentDimension());
    QCOMPARE(instrument.getBarInstrumentDimension()->getHeight(), 103);
    // The list keeps growing from one search to the next, so it is emptied before the widthwise
    // one: four probes of 33 to 183 for five columns, at half of 480.
    instrument.probes.clear();
    QCOMPARE(instrument.getMinPixelWidth(), 300);
    QCOMPARE(instrument.probes,
             QList<QRect>({QRect(0, 0, 33, 240), QRect(0, 0, 83, 240), QRect(0, 0, 133, 240), QRect(0, 0, 183, 240)}));
}

void TestBarInstrument::searchWithoutRasterFallsBack()
{
    // Built without a size, this scope stands for a raster that is not known yet.
    const InstrumentTest::RasterScope noRaster;
    const InstrumentTest::GridScope grid(8, 8, 800, 480);
    StubBarInstrument instrument;
    QCOMPARE(instrument.getMinPixelWidth(), 300);
    // The default size is 300 as well, since two cells add nothing when there is no cell size.
    QCOMPARE(instrument.getDefaultPixelHeight(), 300);
    QVERIFY(instrument.probes.isEmpty());
    // Now the cells have a size and the grid has none, so each of the two preconditions is tested
    // on its own.
    const InstrumentTest::GridScope noGrid(0, 0, 800, 480);
    const InstrumentTest::RasterScope raster(100, 100);
    QCOMPARE(instrument.getMinPixelHeight(), 300);
    QVERIFY(instrument.probes.isEmpty());
}

// A layout left from an earlier computation must not answer for a probe.
void TestBarInstrument::probeThatStoresNothingFitsNowhere()
{
    const InstrumentTest::RasterScope raster(100, 100);
    const InstrumentTest::GridScope grid(8, 8, 800, 480);
    StubBarInstrument instrument;
    // Leaves a usable layout behind on purpose. If the search looked at it after a probe that
    // stored nothing, the first probe would seem to fit and the answer would be 83.
    instrument.initBarInstrumentDimension(0, 0, 200, 300);
    QVERIFY(instrument.getBarInstrumentDimension()->isPossible());
    instrument.layout = StubBarInstrument::Layout::None;
    QCOMPARE(instrument.getMinPixelHeight(), 300);
    // The old layout is gone as well, so it cannot be drawn after the failed search.
    QVERIFY(!instrument.getBarInstrumentDimension());
}

QUILLON_TEST(TestBarInstrument)
#include "tst_barinstrument.moc"
