/*
 * Exercises the button block that an instrument owns: its orientation table, the link between
 * orientation, rotation and icon, its size in raster cells, and what loading the owner's XML does
 * to it. The block is reached through getButtonsConfig() of a StubInstrument and never built
 * alone, so each test or data row starts from a fresh owner. The orientation table is global and
 * has to be filled by initDefines() before the tests read it.
 */
#include "instrumenttest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/defines.h"
#include "instrument/buttonsconfig.h"
#include "utility/fastxml.h"

#include <QTest>

#include <memory>

class TestButtonsConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void orientationTableHoldsTheListedItems();
    void newBlockIsVerticalAndTurnsHorizontal();
    void blockIsOneCellFromCellsOf46Pixels_data();
    void blockIsOneCellFromCellsOf46Pixels();
    void blockLoadsWithItsInstrument_data();
    void blockLoadsWithItsInstrument();
};

void TestButtonsConfig::initTestCase()
{
    initDefines();
}

void TestButtonsConfig::orientationTableHoldsTheListedItems()
{
    // Each item is flattened to "value name label", so a single list comparison covers values,
    // names, labels and their order, and also catches a missing or extra item.
    QStringList actual;
    for (const auto& item : g_buttonsOrientations) {
        actual << QStringLiteral("%1 %2 %3").arg(item->getValue()).arg(
            EnumItem<ButtonsOrientation>::getName(g_buttonsOrientations, item->getValue()), item->getLabel());
    }
    const QStringList expected{
        QStringLiteral("0 ButtonsOrientationVertical vertical"),
        QStringLiteral("1 ButtonsOrientationHorizontal horizontal"),
    };
    QCOMPARE(actual, expected);
}

void TestButtonsConfig::newBlockIsVerticalAndTurnsHorizontal()
{
    StubInstrument owner(QStringLiteral("ProgramMeterInstrument"));
    ButtonsConfig* block = owner.getButtonsConfig();
    QVERIFY(block);
    QCOMPARE(block->getOwner(), &owner);
    QCOMPARE(block->getLabel(), QString());
    QVERIFY(!block->isInfoInstrument());
    QCOMPARE(block->getButtonsOrientation(), ButtonsOrientationVertical);
    QVERIFY(block->isInstrumentRotatable());
    // The icon name carries the name given to the owner, then "Button" and a suffix that follows
    // the orientation, so it has to change with each turn.
    QCOMPARE(block->getIconFilename(), QStringLiteral("../icons/ProgramMeterInstrumentButton_ver.png"));
    block->changeInstrumentRotation();
    QCOMPARE(block->getButtonsOrientation(), ButtonsOrientationHorizontal);
    QCOMPARE(block->getIconFilename(), QStringLiteral("../icons/ProgramMeterInstrumentButton_hor.png"));
    // The second turn leads back to vertical: rotation toggles between two states.
    block->changeInstrumentRotation();
    QCOMPARE(block->getInstrumentRotation(), InstrumentRotationVertical);
    // A value no item has still lies vertically.
    block->setButtonsOrientation(static_cast<ButtonsOrientation>(7));
    QCOMPARE(block->getInstrumentRotation(), InstrumentRotationVertical);
    // The stored orientation is still 7 here, so the next check passes only if setting no rotation
    // really writes vertical.
    block->setInstrumentRotation(InstrumentRotationNone);
    QCOMPARE(block->getButtonsOrientation(), ButtonsOrientationVertical);
}

void TestButtonsConfig::blockIsOneCellFromCellsOf46Pixels_data()
{
    QTest::addColumn<int>("cellPixels");
    QTest::addColumn<bool>("titlePermanent");
    QTest::addColumn<int>("cellsWide");
    QTest::addColumn<int>("cellsHigh");
    QTest::newRow("46 px") << 46 << false << 1 << 1;
    QTest::newRow("60 px") << 60 << false << 1 << 1;
    // Below 46 pixels one cell is too small, so the block takes two each way: 2 x 44 gives 88
    // pixels.
    QTest::newRow("44 px") << 44 << false << 2 << 2;
    // Permanent titles cost one more cell in height, while the width stays at one.
    QTest::newRow("46 px, titles permanent") << 46 << true << 1 << 2;
}

void TestButtonsConfig::blockIsOneCellFromCellsOf46Pixels()
{
    QFETCH(int, cellPixels);
    QFETCH(bool, titlePermanent);
    QFETCH(int, cellsWide);
    QFETCH(int, cellsHigh);
    // Both scopes are named locals so that they last until the sizes have been read; an unnamed
    // temporary would be destroyed at the end of its own statement.
    const InstrumentTest::RasterScope raster(cellPixels, cellPixels);
    const InstrumentTest::GroupTitleScope titles(titlePermanent);
    StubInstrument owner;
    ButtonsConfig* block = owner.getButtonsConfig();
    QCOMPARE(block->getMinRasterWidth(), cellsWide);
    QCOMPARE(block->getMinRasterHeight(), cellsHigh);
    // The default size equals the minimum in every row.
    QCOMPARE(block->getDefaultRasterWidth(), cellsWide);
    QCOMPARE(block->getDefaultRasterHeight(), cellsHigh);
}

void TestButtonsConfig::blockLoadsWithItsInstrument_data()
{
    QTest::addColumn<QString>("blockXml");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("rasterX0");
    QTest::addColumn<int>("orientation");
    // The block lies in a row before each load.
    QTest::newRow("no block element") << "" << false << 0 << 1;
    QTest::newRow("placed in a row")
        << "<ButtonsConfig><Visible>1</Visible><RasterX0>6</RasterX0>"
           "<Orientation>ButtonsOrientationHorizontal</Orientation></ButtonsConfig>"
        << true << 6 << 1;
    // An orientation name that the table lacks resets the block to vertical (1 before the load, 0
    // after), whereas a missing element leaves it as it was.
    QTest::newRow("unknown orientation") << "<ButtonsConfig><Orientation>Diagonal</Orientation></ButtonsConfig>"
                                         << false << 0 << 0;
    // An unknown child is skipped and reading goes on: RasterX0 after it still arrives as 3, and
    // without an Orientation element the block stays horizontal.
    QTest::newRow("unknown children") << "<ButtonsConfig><Colour>red</Colour><RasterX0>3</RasterX0></ButtonsConfig>"
                                      << false << 3 << 1;
}

void TestButtonsConfig::blockLoadsWithItsInstrument()
{
    QFETCH(QString, blockXml);
    QFETCH(bool, visible);
    QFETCH(int, rasterX0);
    QFETCH(int, orientation);
    StubInstrument owner;
    // A new block is vertical, so starting from horizontal tells a load that keeps the orientation
    // (1) from one that resets it (0).
    owner.getButtonsConfig()->setButtonsOrientation(ButtonsOrientationHorizontal);
    // The block's XML is nested in the owner's element, as the load runs through the owner. With
    // an empty blockXml the owner's element has no children.
    TestSupport::loadFromText(owner, QStringLiteral("<StubInstrument>%1</StubInstrument>").arg(blockXml));
    const ButtonsConfig* block = owner.getButtonsConfig();
    QCOMPARE(block->isVisible(), visible);
    QCOMPARE(block->getRasterX0(), rasterX0);
    QCOMPARE(int(block->getButtonsOrientation()), orientation);
}

QUILLON_TEST(TestButtonsConfig)
#include "tst_buttonsconfig.moc"
