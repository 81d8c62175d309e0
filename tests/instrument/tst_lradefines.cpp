/*
 * Compares the start-up tables for the loudness range's mode, range and colour choices with fixed
 * rows. initTestCase() fills the tables, tables_data() turns each one into text rows, and tables()
 * compares these with the expected list, so both content and order count.
 */
#include "instrumenttest.h"
#include "testregistry.h"

#include "config/defines.h"
#include "instrument/lradefines.h"

#include <QTest>

// The loudness range's choice tables, as the start-up fills them.
class TestLraDefines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tables_data();
    void tables();
};

void TestLraDefines::initTestCase()
{
    // The tables are filled here and then once more below. If the second call appended its entries
    // again, the mode table would give eight rows where four are expected.
    initDefines();
    // A second start of the application in the same process.
    initLraDefines();
}

void TestLraDefines::tables_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");
    // Has to exist before itemRows() is called, as the expected rows carry the translation context
    // in front of the text, such as "SettingsLraMode|LRA Bar".
    const InstrumentTest::ContextTranslator translator;
    using InstrumentTest::itemRows;
    QTest::newRow("LraMode") << itemRows(g_lraModes)
                             << QStringList{"0 LraModeBar SettingsLraMode|LRA Bar",
                                            "1 LraModeMagicEyeAbsolute SettingsLraMode|MagicLRA",
                                            "2 LraModeMagicEyeRelative SettingsLraMode|MagicLRA + I",
                                            "3 LraModeMagicEyeRelativeNumeric SettingsLraMode|MagicLRA + I + Num"};
    QTest::newRow("LraRange") << itemRows(g_lraRanges)
                              << QStringList{"0 LraRange6 SettingsLraRange|6 LU", "1 LraRange10 SettingsLraRange|10 LU",
                                             "2 LraRange20 SettingsLraRange|20 LU",
                                             "3 LraRange30 SettingsLraRange|30 LU"};
    QTest::newRow("LraColorAssignment")
        << itemRows(g_lraColorAssignments)
        << QStringList{"0 LraColorAssignmentIndividual SettingsLraColorAssignment|Individual",
                       "1 LraColorAssignmentBlend SettingsLraColorAssignment|Blend",
                       "2 LraColorAssignmentSwap SettingsLraColorAssignment|Swap"};
}

void TestLraDefines::tables()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    // Comparing whole lists also catches missing, surplus or reordered entries.
    QCOMPARE(rows, expected);
}

QUILLON_TEST(TestLraDefines)
#include "tst_lradefines.moc"
