/*
 * Checks what an instrument element works out about itself on the screen raster: its smallest size
 * in cells, whether it shares cells with another element, how it turns, and how it takes extreme
 * numbers from a preset. QtTest calls initTestCase() first, then each test slot once per row of
 * the matching _data slot. The raster and the group title setting are not passed to the
 * instruments, so the tests set them through scope objects that live as long as the test body.
 */
#include "instrumenttest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/defines.h"
#include "instrument/instrumentbase.h"

#include <QRect>
#include <QTest>

#include <climits>
#include <memory>

using InstrumentTest::GroupTitleScope;
using InstrumentTest::RasterScope;

class TestInstrumentBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newElementIsHiddenWithoutCells();
    void cellsHoldContentBorderAndTitle_data();
    void cellsHoldContentBorderAndTitle();
    void cellsWithoutRasterAreOne_data();
    void cellsWithoutRasterAreOne();
    void overlap_data();
    void overlap();
    void rotation();
    void extremeRasterTextsAreStoredSafely_data();
    void extremeRasterTextsAreStoredSafely();
};

void TestInstrumentBase::initTestCase()
{
    initDefines();
}

void TestInstrumentBase::newElementIsHiddenWithoutCells()
{
    StubInstrument instrument;
    QVERIFY(!instrument.isVisible());
    QCOMPARE(instrument.getRasterX0() + instrument.getRasterY0(), 0);
    QCOMPARE(instrument.getRasterWidth() + instrument.getRasterHeight(), 0);
    QCOMPARE(instrument.getPixelWidth() + instrument.getPixelHeight(), 0);
    QVERIFY(instrument.getViewMenuCachedImage().isNull());
    QVERIFY(!instrument.getButtonsConfig()->isVisible());
}

void TestInstrumentBase::cellsHoldContentBorderAndTitle_data()
{
    QTest::addColumn<int>("contentWidth");
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<int>("cellPixels");
    QTest::addColumn<bool>("titlePermanent");
    QTest::addColumn<int>("cellsWide");
    QTest::addColumn<int>("cellsHigh");
    // (content + 2 * 8 - 1 [+ 15]) / cell + 1
    QTest::newRow("30 px in 25 px cells") << 30 << 30 << 25 << false << 2 << 2;
    // The title adds 15 to the height alone: (30 + 16 - 1 + 15) / 25 + 1 = 60 / 25 + 1 = 3 rows,
    // while the width stays at 45 / 25 + 1 = 2 columns.
    QTest::newRow("title strip grows heights only") << 30 << 30 << 25 << true << 2 << 3;
    // This row and the next sit on either side of the limit: 45 / 46 + 1 = 1, but 45 / 45 + 1 = 2.
    // 30 px of content with 8 px on both sides need 46 px, so a 45 px cell is one pixel short.
    QTest::newRow("46 px cells hold 30 px") << 30 << 30 << 46 << false << 1 << 1;
    QTest::newRow("45 px cells do not") << 30 << 30 << 45 << false << 2 << 2;
    // Even without content the result is one cell, because 15 / 25 + 1 = 1.
    QTest::newRow("no content") << 0 << 0 << 25 << false << 1 << 1;
}

void TestInstrumentBase::cellsHoldContentBorderAndTitle()
{
    QFETCH(int, contentWidth);
    QFETCH(int, contentHeight);
    QFETCH(int, cellPixels);
    QFETCH(bool, titlePermanent);
    QFETCH(int, cellsWide);
    QFETCH(int, cellsHigh);
    // Both scopes are declared before the instrument, so they are still in force while it is
    // measured and are destroyed after it.
    const RasterScope raster(cellPixels, cellPixels);
    const GroupTitleScope titles(titlePermanent);
    QVERIFY(titles.isValid());
    StubInstrument instrument;
    instrument.minPixelWidth = contentWidth;
    instrument.minPixelHeight = contentHeight;
    QCOMPARE(instrument.getMinRasterWidth(), cellsWide);
    QCOMPARE(instrument.getMinRasterHeight(), cellsHigh);
    // The defaults follow the minimums unless a class says otherwise.
    QCOMPARE(instrument.getDefaultRasterWidth(), cellsWide);
    QCOMPARE(instrument.getDefaultRasterHeight(), cellsHigh);
}

void TestInstrumentBase::cellsWithoutRasterAreOne_data()
{
    QTest::addColumn<bool>("arrays");
    QTest::addColumn<int>("firstCell");
    // The 0 is not used here: without arrays the test takes the RasterScope constructor that has
    // no cell size.
    QTest::newRow("no arrays") << false << 0;
    QTest::newRow("first cell empty") << true << 0;
    QTest::newRow("first cell negative") << true << -5;
}

// A raster that is not set up must not divide by zero.
void TestInstrumentBase::cellsWithoutRasterAreOne()
{
    QFETCH(bool, arrays);
    QFETCH(int, firstCell);
    // The pointer lets the row choose the constructor at run time and still ends the scope when
    // the test body returns.
    std::unique_ptr<RasterScope> raster(arrays ? new RasterScope(firstCell, firstCell) : new RasterScope);
    StubInstrument instrument;
    // Capturing has to start before the first getter runs, since the warning is printed during
    // that call.
    TestSupport::StdoutCapture capture;
    QCOMPARE(instrument.getMinRasterWidth(), 1);
    QCOMPARE(instrument.getDefaultRasterHeight(), 1);
    const QString printed = capture.text();
    QVERIFY2(printed.contains(QStringLiteral("warning: InstrumentBase::getMinRasterWidth: raster not set up")),
             qPrintable(printed));
}

void TestInstrumentBase::overlap_data()
{
    QTest::addColumn<bool>("self");
    QTest::addColumn<bool>("thisVisible");
    QTest::addColumn<bool>("otherVisible");
    QTest::addColumn<QRect>("other");
    QTest::addColumn<bool>("overlapping");
    // This element covers columns 2 to 4 and rows 2 to 4.
    QTest::newRow("itself") << true << true << true << QRect(2, 2, 3, 3) << false;
    // The same cells as in the row before, but in a second object: an element does not overlap
    // itself, while another one on the same cells does.
    QTest::newRow("same cells") << false << true << true << QRect(2, 2, 3, 3) << true;
    QTest::newRow("other hidden") << false << true << false << QRect(2, 2, 3, 3) << false;
    QTest::newRow("this hidden") << false << false << true << QRect(2, 2, 3, 3) << false;
    // The other element takes columns 5 and 6 and this one ends at column 4, so they share an edge
    // but no cell. Moved to column 4 in the next row, it covers columns 4 and 5 and column 4 is
    // shared.
    QTest::newRow("touching right") << false << true << true << QRect(5, 2, 2, 3) << false;
    QTest::newRow("one column closer") << false << true << true << QRect(4, 2, 2, 3) << true;
    QTest::newRow("touching left") << false << true << true << QRect(0, 2, 2, 3) << false;
    QTest::newRow("touching below") << false << true << true << QRect(2, 5, 3, 1) << false;
    QTest::newRow("one row closer") << false << true << true << QRect(2, 4, 3, 1) << true;
    // One shared cell at column 4, row 4 is enough, as it lies inside both the column range and
    // the row range.
    QTest::newRow("corner cell") << false << true << true << QRect(4, 4, 1, 1) << true;
}

void TestInstrumentBase::overlap()
{
    QFETCH(bool, self);
    QFETCH(bool, thisVisible);
    QFETCH(bool, otherVisible);
    QFETCH(QRect, other);
    QFETCH(bool, overlapping);
    StubInstrument first;
    first.setVisible(thisVisible);
    first.setRasterX0(2);
    first.setRasterY0(2);
    first.setRasterWidth(3);
    first.setRasterHeight(3);
    StubInstrument second;
    second.setVisible(otherVisible);
    second.setRasterX0(other.x());
    second.setRasterY0(other.y());
    second.setRasterWidth(other.width());
    second.setRasterHeight(other.height());
    // In the self row the element is compared with its own address. The cast gives both branches
    // of the conditional one common pointer type.
    InstrumentBase* target = self ? static_cast<InstrumentBase*>(&first) : &second;
    QCOMPARE(first.isOverlapping(target), overlapping);
    // Overlapping has to give the same answer from either side. The self row is left out because
    // second is not the element it compared.
    if (!self)
        QCOMPARE(second.isOverlapping(&first), overlapping);
}

void TestInstrumentBase::rotation()
{
    StubInstrument fixed;
    QVERIFY(!fixed.isInstrumentRotatable());
    // Asking an element that cannot turn to do so leaves it at no rotation, with an empty suffix.
    fixed.changeInstrumentRotation();
    QCOMPARE(fixed.getInstrumentRotation(), InstrumentRotationNone);
    QCOMPARE(fixed.getInstrumentRotationSuffix(), QString());

    StubInstrument turning;
    turning.rotation = InstrumentRotationHorizontal;
    turning.setRasterWidth(4);
    QVERIFY(turning.isInstrumentRotatable());
    QCOMPARE(turning.getInstrumentRotationSuffix(), QStringLiteral("_hor"));
    turning.changeInstrumentRotation();
    QCOMPARE(turning.getInstrumentRotation(), InstrumentRotationVertical);
    QCOMPARE(turning.getInstrumentRotationSuffix(), QStringLiteral("_ver"));
    // Two changes lead back to the start: horizontal, vertical, horizontal. The width of 4 cells
    // set above is checked last, so turning must not swap or clear it.
    turning.changeInstrumentRotation();
    QCOMPARE(turning.getInstrumentRotation(), InstrumentRotationHorizontal);
    QCOMPARE(turning.getRasterWidth(), 4);
}

void TestInstrumentBase::extremeRasterTextsAreStoredSafely_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("negative") << "-5";
    QTest::newRow("past the grid") << "999";
    QTest::newRow("not a number") << "wide";
    // Ten thousand nines are far past the range of an int, so the text cannot be converted to a
    // number of that type.
    QTest::newRow("10000 digits") << QString(10000, QLatin1Char('9'));
}

// Whatever a preset holds is stored; no later computation may overflow on it.
void TestInstrumentBase::extremeRasterTextsAreStoredSafely()
{
    QFETCH(QString, text);
    const RasterScope raster(25, 25);
    QString xml = QStringLiteral("<MeterInstrument><Visible>1</Visible>");
    // The same text goes into all six position and size settings, so one load tests them together.
    for (const char* key : {"RasterX0", "RasterY0", "RasterWidth", "RasterHeight", "PixelWidth", "PixelHeight"})
        xml += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(key), text);
    xml += QStringLiteral("</MeterInstrument>");
    InstrumentTest::MeterInstrument loaded;
    TestSupport::loadFromText(loaded, xml);
    InstrumentTest::MeterInstrument neighbour;
    neighbour.setVisible(true);
    // With a size of INT_MAX, adding any positive start column or row in int would overflow; the
    // 999 row brings such numbers into the comparison.
    neighbour.setRasterWidth(INT_MAX);
    neighbour.setRasterHeight(INT_MAX);
    // The answers are not checked; the two calls are made so that the edge computation runs with
    // the extreme numbers on either side.
    loaded.isOverlapping(&neighbour);
    neighbour.isOverlapping(&loaded);
    // Adding the border to INT_MAX in plain int would overflow and could turn negative, which the
    // checks for more than 0 cells would show.
    loaded.minPixelWidth = INT_MAX;
    loaded.minPixelHeight = INT_MAX;
    QVERIFY(loaded.getMinRasterWidth() > 0);
    QVERIFY(loaded.getDefaultRasterHeight() > 0);
    QVERIFY(loaded.isVisible());
    // Exact values are compared for the two texts that are ordinary numbers. For the other two,
    // getting through the calls above with sane results is enough.
    if (text == QLatin1String("-5"))
        QCOMPARE(loaded.getRasterX0(), -5);
    if (text == QLatin1String("999"))
        QCOMPARE(loaded.getRasterHeight(), 999);
}

QUILLON_TEST(TestInstrumentBase)
#include "tst_instrumentbase.moc"
