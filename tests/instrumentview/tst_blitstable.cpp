#include "blitsviewtest.h"
#include "testregistry.h"

#include "instrumentview/blitstable.h"
#include "view/antialiasedfontcache.h"

#include <QTest>

#include <memory>

namespace BlitsTableTest {

using namespace BlitsViewTest;

// A table of the size at the screen position, under a root widget of its own.
struct Placed
{
    Placed(BlitsInstrument* instrument, const QRect& rect)
        : root(0, 0, g_screen_x_res, g_screen_y_res, nullptr)
        , table(new BlitsTable(&root, instrument))
    {
        table->setBounds(rect.x(), rect.y(), rect.width(), rect.height());
        table->initFonts();
    }

    Widget root;
    BlitsTable* table;
};

const uint32_t Green = 0xFF00FF00u;
const uint32_t Red = 0xFFFF0000u;

// The report table: row geometry, columns, unit and the value rows in their fonts.
class TestBlitsTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BlitsViewTest::prepare(); }
    void cleanupTestCase() { BlitsTest::finish(); }

    void geometry_data();
    void geometry();
    void columnsFromTitleWidths();
    void fontsCarryWhatTheyDraw();
    void levelUnit_data();
    void levelUnit();
    void valueRowsOnlyWhenFinished();
    void cellsInTheirJudgementsFont();
};

void TestBlitsTable::geometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("rowGap");
    QTest::addColumn<int>("titleSize");
    QTest::addColumn<int>("valueSize");
    QTest::newRow("400 x 160") << 400 << 160 << 20 << 0 << 22 << 18;
    QTest::newRow("200 x 200, gap capped") << 200 << 200 << 10 << 10 << 12 << 8;
    QTest::newRow("narrow: width decides") << 100 << 300 << 5 << 5 << 7 << 3;
    QTest::newRow("smallest with fonts") << 60 << 24 << 3 << 0 << 5 << 1;
    // Without room for a one-pixel value font there are no fonts at all.
    QTest::newRow("too small for fonts") << 40 << 200 << 2 << 2 << 0 << 0;
    QTest::newRow("not laid out") << 0 << 0 << 0 << 0 << 0 << 0;
}

void TestBlitsTable::geometry()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, rowHeight);
    QFETCH(int, rowGap);
    QFETCH(int, titleSize);
    QFETCH(int, valueSize);
    InstrumentViewTest::Screen screen(Formats[0]);
    Placed placed(nullptr, QRect(10, 20, width, height));
    BlitsTable* table = placed.table;
    QCOMPARE(table->getRowHeight(), rowHeight);
    QCOMPARE(table->getRowGap(), rowGap);
    QCOMPARE(bool(table->getTitleFont()), titleSize > 0);
    QCOMPARE(bool(table->getBadFont()), valueSize > 0);
    if (titleSize > 0) {
        QCOMPARE(table->getTitleFont()->getSize(), titleSize);
        QCOMPARE(table->getUnitFont()->getSize(), valueSize);
        QCOMPARE(table->getGoodFont()->getSize(), valueSize);
        QCOMPARE(table->getBadFont()->getSize(), valueSize);
    }
    // Painting a table without fonts draws nothing and does not fail.
    BlitsAnalysisData finished;
    finished.setFinished(true);
    table->setBlitsData(finished);
    InstrumentViewTest::paintAll(*table);
}

// The columns share the spare width equally after their titles; "PHASE" is split in
// the middle into degrees and ms.
void TestBlitsTable::columnsFromTitleWidths()
{
    InstrumentViewTest::Screen screen(Formats[0]);
    Placed placed(nullptr, QRect(10, 20, 400, 160));
    BlitsTable* table = placed.table;
    table->paintUpdate();
    AntialiasedFontCache* font = table->getTitleFont();
    const char* titles[] = {"CH", "IN", "LEVEL", "DIFF", "PHASE", "POL"};
    int sum = 0;
    for (const char* title : titles)
        sum += font->getTextWidth(title);
    const int spare = (400 - sum) / 6;
    int x = 10;
    for (int j = 0; j < 6; ++j) {
        QCOMPARE(table->getColumnEdge(j), x);
        x += font->getTextWidth(titles[j]) + spare;
    }
    QCOMPARE(table->getColumnEdge(6), x);
    QCOMPARE(table->getCellEdge(7), x);
    for (int j = 0; j < 5; ++j)
        QCOMPARE(table->getCellEdge(j), table->getColumnEdge(j));
    QCOMPARE(table->getCellEdge(6), table->getColumnEdge(5));
    QCOMPARE(table->getCellEdge(5), (table->getColumnEdge(4) + table->getColumnEdge(5)) / 2);
    QVERIFY(table->getCellEdge(4) < table->getCellEdge(5));
}

// Every character of every text a font may draw has a glyph: titles, units and
// channel names in the title and unit fonts, any cell text in both value fonts.
void TestBlitsTable::fontsCarryWhatTheyDraw()
{
    InstrumentViewTest::Screen screen(Formats[0]);
    Placed placed(nullptr, QRect(10, 20, 400, 160));
    const BlitsTable* table = placed.table;
    const auto lacks = [](const AntialiasedFontCache* font, const QStringList& texts) {
        QString missing;
        for (const QString& text : texts)
            for (const QChar c : text)
                if (!font->getChar(uchar(c.toLatin1())))
                    missing += c;
        return missing;
    };
    const QStringList names{"L", "R", "C", "LFE", "LS", "RS"};
    const QStringList titles =
        QStringList{"CH", "IN", "LEVEL", "DIFF", "PHASE", "POL", "PEGEL", "dBFS", "dBu", "deg", "ms"} + names;
    QCOMPARE(lacks(table->getTitleFont(), titles), QString());
    QCOMPARE(lacks(table->getUnitFont(), titles), QString());
    const QStringList values =
        QStringList{"-", "+", "0123456789", "-24.0", "-975.0", ">720", "0.40", "150.0"} + names;
    QCOMPARE(lacks(table->getGoodFont(), values), QString());
    QCOMPARE(lacks(table->getBadFont(), values), QString());
}

void TestBlitsTable::levelUnit_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("unit");
    QTest::newRow("digital") << "digital" << "dBFS";
    QTest::newRow("analog") << "analog" << "dBu";
}

void TestBlitsTable::levelUnit()
{
    QFETCH(QString, domain);
    QFETCH(QString, unit);
    Settings settings;
    settings.domain = domain;
    InstrumentViewTest::Screen screen(Formats[0]);
    Rig rig(settings, false);
    Placed placed(rig.analyser, QRect(0, 0, 400, 160));
    QCOMPARE(placed.table->getLevelUnit(), unit);
    QCOMPARE(BlitsTable(nullptr, nullptr).getLevelUnit(), QStringLiteral("dBu"));
}

// Static content arms three frames of rows; an unfinished result draws none of them,
// a finished one draws them once a frame while the count lasts.
void TestBlitsTable::valueRowsOnlyWhenFinished()
{
    InstrumentViewTest::Screen screen(Formats[0]);
    Placed placed(nullptr, QRect(10, 20, 400, 160));
    BlitsTable* table = placed.table;
    QCOMPARE(table->getRedrawCount(), 4);
    table->paintUpdate();
    QCOMPARE(table->getRedrawCount(), 7);
    const QImage before = InstrumentViewTest::logicalScreen();
    table->paintDynamic();
    QCOMPARE(InstrumentViewTest::logicalScreen(), before);
    QCOMPARE(table->getRedrawCount(), 7);
    table->setDirty();
    QCOMPARE(table->getRedrawCount(), 10);

    BlitsAnalysisData finished;
    finished.setFinished(true);
    table->setBlitsData(finished);
    for (int frame = 0; frame < 10; ++frame)
        table->paintDynamic();
    QCOMPARE(table->getRedrawCount(), 0);
    const QRect rows(10, 20 + 42, 400, 160 - 42);
    QVERIFY(InstrumentViewTest::countScreen(rows, getSM502SchemeColor(SchemeColor1)) > 0);
    // Nothing found: every value cell is red.
    QVERIFY(InstrumentViewTest::countScreen(rows, Red) > 0);
    QCOMPARE(InstrumentViewTest::countScreen(rows, Green), 0);
    InstrumentViewTest::fillScreen(rows, 0xFF000000u);
    table->paintDynamic();
    QCOMPARE(InstrumentViewTest::countScreen(rows, Red), 0);
}

// A correctly wired sequence with L and R swapped: their "IN" cells in red, every
// other cell of the first two rows' good values in green.
void TestBlitsTable::cellsInTheirJudgementsFont()
{
    InstrumentViewTest::Screen screen(Formats[0]);
    Rig rig;
    const BlitsAnalysisData data = completedSnapshot(rig, sequence({1, 0, 2, 3, 4, 5}, SameOnsets, levels(-24.0)));
    QVERIFY(data.isFinished());
    Placed placed(rig.analyser, QRect(10, 20, 400, 160));
    BlitsTable* table = placed.table;
    table->paintUpdate();
    table->setBlitsData(data);
    table->paintDynamic();
    const int rowHeight = table->getRowHeight();
    const int top = 20 + 2 * rowHeight + table->getRowGap() + 2;
    for (int row = 0; row < 6; ++row) {
        for (int cell = 1; cell < BlitsTable::Cells; ++cell) {
            const QRect rect(table->getCellEdge(cell), top + row * (rowHeight + table->getRowGap()),
                             table->getCellEdge(cell + 1) - table->getCellEdge(cell) - 1, rowHeight);
            const bool bad = cell == 1 && row < 2;
            const QString where = QStringLiteral("row %1 cell %2").arg(row).arg(cell);
            QVERIFY2((InstrumentViewTest::countScreen(rect, Red) > 0) == bad, qPrintable(where));
            QVERIFY2((InstrumentViewTest::countScreen(rect, Green) > 0) == !bad, qPrintable(where));
        }
    }
}

QUILLON_TEST(TestBlitsTable)

} // namespace BlitsTableTest

#include "tst_blitstable.moc"
