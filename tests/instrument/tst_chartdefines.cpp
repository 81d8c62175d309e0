/*
 * Checks the global choice tables of the chart settings: their rows with the translation context
 * of each label, the style list picked from three model flags, and the German labels. The label
 * texts are collected in the _data slots and passed on as plain string lists, because the
 * translators that shape them are local to those slots. The tables have to be filled by
 * initTestCase() first.
 */
#include "instrumenttest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/defines.h"
#include "instrument/chartdefines.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <vector>

// QtTest columns carry their values by meta type, so the vector has to be declared as one before
// addColumn() and QFETCH use it.
Q_DECLARE_METATYPE(std::vector<ChartGraphStyle>)

// The chart recorder's choice tables, as the start-up fills them on this desktop (the
// served model), and the style table that each meter model gets.
class TestChartDefines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tables_data();
    void tables();
    void stylesByModel_data();
    void stylesByModel();
    void germanLabels_data();
    void germanLabels();
};

void TestChartDefines::initTestCase()
{
    initDefines();
    // A second start of the application in the same process.
    initChartDefines();
    // The rows expected below appear once each, so a repeated fill has to replace the table: if it
    // appended, the graph styles would show four rows and not two.
    initChartGraphDefines();
}

void TestChartDefines::tables_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");
    // Nothing refers to this object by name, but it has to exist while itemRows() runs, so that
    // labels come out as context and source text, such as "SettingsChartTimeRange|1m".
    const InstrumentTest::ContextTranslator translator;
    using InstrumentTest::itemRows;
    QTest::newRow("ChartTimeResolution")
        << itemRows(g_chartTimeResolutions)
        << QStringList{"0 ChartTimeResHour SettingsChartTimeResolution|Hour",
                       "1 ChartTimeResMin SettingsChartTimeResolution|Min"};
    QTest::newRow("ChartTimeRange") << itemRows(g_chartTimeRanges)
                                    << QStringList{"0 ChartTimeRange1m SettingsChartTimeRange|1m",
                                                   "1 ChartTimeRange5m SettingsChartTimeRange|5m",
                                                   "2 ChartTimeRange1h SettingsChartTimeRange|1h"};
    QTest::newRow("ChartGraphToleranceStyle")
        << itemRows(g_chartGraphToleranceStyles)
        << QStringList{"0 ChartGraphToleranceStyleOff SettingsChartGraphToleranceStyle|Off",
                       "1 ChartGraphToleranceStyleLine SettingsChartGraphToleranceStyle|Line",
                       "2 ChartGraphToleranceStyleFill SettingsChartGraphToleranceStyle|Fill"};
    // Rows follow the order of the table, not the enum values: linear fill (5) comes before line
    // (2).
    QTest::newRow("ChartGraphStyle on the served model")
        << itemRows(g_chartGraphStyles)
        << QStringList{"5 ChartGraphStyleFillLinear SettingsChartGraphStyle|Linear Fill",
                       "2 ChartGraphStyleLine SettingsChartGraphStyle|Line"};
}

void TestChartDefines::tables()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    QCOMPARE(rows, expected);
}

void TestChartDefines::stylesByModel_data()
{
    QTest::addColumn<bool>("largerModel");
    QTest::addColumn<bool>("smartDevice");
    QTest::addColumn<bool>("servedModel");
    QTest::addColumn<std::vector<ChartGraphStyle>>("styles");
    // Vectors compare element by element, so the order of the styles counts as well as their
    // presence.
    const std::vector<ChartGraphStyle> served{ChartGraphStyleFillLinear, ChartGraphStyleLine};
    const std::vector<ChartGraphStyle> all{ChartGraphStyleBarOutline, ChartGraphStyleBarOutlineOver,
                                           ChartGraphStyleLine,       ChartGraphStyleDots,
                                           ChartGraphStyleFillRect,   ChartGraphStyleFillLinear,
                                           ChartGraphStyleOff};
    QTest::newRow("served model") << false << false << true << served;
    // The smart setting makes no difference on the served model: this row expects the same two
    // styles as the one before.
    QTest::newRow("served model, smart setting") << false << true << true << served;
    // Only together with the larger model does the smart setting narrow the choice, here to a
    // single style.
    QTest::newRow("larger model, smart setting") << true << true << false
                                                 << std::vector<ChartGraphStyle>{ChartGraphStyleFillLinear};
    QTest::newRow("larger model") << true << false << false << all;
    QTest::newRow("another model") << false << false << false << all;
}

void TestChartDefines::stylesByModel()
{
    QFETCH(bool, largerModel);
    QFETCH(bool, smartDevice);
    QFETCH(bool, servedModel);
    QFETCH(std::vector<ChartGraphStyle>, styles);
    // The flags are passed in, so the choice for other models can be checked without refilling the
    // global table.
    QCOMPARE(chartGraphStylesFor(largerModel, smartDevice, servedModel), styles);
}

void TestChartDefines::germanLabels_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("expected");
    QTranslator german;
    // On failure QVERIFY leaves the slot at once, before the translator is installed and before
    // any row is added.
    QVERIFY(german.load(TestSupport::buildPath("Resources/vantrelfs/language/de/instruments.qm")));
    QCoreApplication::installTranslator(&german);
    const auto labels = [](const auto& items) {
        QStringList shown;
        // The tables were filled before the German translator was installed, so the expected texts
        // appear only if getLabel() translates at the time of the call: "Hour" then comes out as
        // "Stunde".
        for (const auto& item : items)
            shown.append(item->getLabel());
        return shown;
    };
    QTest::newRow("time resolutions") << labels(g_chartTimeResolutions) << QStringList{"Stunde", "Min"};
    // The range labels read the same in German as in the source text.
    QTest::newRow("time ranges") << labels(g_chartTimeRanges) << QStringList{"1m", "5m", "1h"};
    QTest::newRow("tolerance styles") << labels(g_chartGraphToleranceStyles)
                                      << QStringList{"Aus", "Linie", "Füllung"};
    QTest::newRow("graph styles") << labels(g_chartGraphStyles) << QStringList{"Linear gefüllt", "Linie"};
    // Removed once the labels are collected, so that later tests do not see German texts.
    QCoreApplication::removeTranslator(&german);
}

void TestChartDefines::germanLabels()
{
    QFETCH(QStringList, labels);
    QFETCH(QStringList, expected);
    QCOMPARE(labels, expected);
}

QUILLON_TEST(TestChartDefines)
#include "tst_chartdefines.moc"
