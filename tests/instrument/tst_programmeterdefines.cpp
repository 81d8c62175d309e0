/*
 * Checks the enum tables behind the programme meter's settings entry by entry: number, saved name,
 * translation context and shown label. tables_data turns each table into text rows through
 * itemRows and sets the expected rows beside them, and tables compares the two lists. A last test
 * feeds two of the tables into EnumAttribute objects held by one Data owner and shows which column
 * goes where: the name into the XML, the label onto the display. Qt calls initTestCase once before
 * the others, so initDefines has run by then.
 */
#include "instrumenttest.h"
#include "testregistry.h"

#include "config/defines.h"
#include "datamodel/enumattribute.h"
#include "instrument/programmeterdefines.h"
#include "testsupport.h"
#include "utility/fastxml.h"

#include <QTest>

#include <memory>

class TestProgramMeterDefines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tables_data();
    void tables();
    void settingSavesTheNameAndShowsTheLabel();
};

void TestProgramMeterDefines::initTestCase()
{
    initDefines();
}

// Every data row carries a complete table, so an entry that is added, dropped, renamed or moved
// fails the comparison for that table alone. An expected row reads as number, name, context and
// label: "3 PeakholdFallbackTime4 SettingsPeakholdFallbackTime|4 s" is the entry with value 3,
// whose name and label both speak of 4.
void TestProgramMeterDefines::tables_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");
    // Has to stay alive while the itemRows calls below run: the expected rows carry a context in
    // front of the bar, whereas settingSavesTheNameAndShowsTheLabel, which sets up no translator,
    // gets the bare labels.
    const InstrumentTest::ContextTranslator translator;
    using InstrumentTest::itemRows;
    QTest::newRow("BarStyle") << itemRows(g_barStyles)
                              << QStringList{"0 BarStylePpmBar SettingsBarStyle|PPM Bar",
                                             "1 BarStyleLoudBar2xSpot SettingsBarStyle|Loud + PPM Spot",
                                             "2 BarStyleLoudBar2xBar SettingsBarStyle|Loud + U-Type PPM",
                                             "3 BarStyleDual SettingsBarStyle|Loud + PPM Dual",
                                             "4 BarStyleTwoBlocksHorizontal SettingsBarStyle|PPM/Loud H-Split",
                                             "5 BarStyleTwoBlocksVertical SettingsBarStyle|PPM/Loud V-Split"};
    QTest::newRow("NumericType") << itemRows(g_numericTypes)
                                 << QStringList{"0 NumericTypeOff SettingsNumericType|off",
                                                "1 NumericTypePpm SettingsNumericType|PPM",
                                                "2 NumericTypeSpl SettingsNumericType|Loudness",
                                                "3 NumericTypePpmSpl SettingsNumericType|PPM/Loudness"};
    // The number is a position in the list, not a time: 5 stands for 20 s and 7 for manual reset,
    // so code that needs seconds can't use the value itself.
    QTest::newRow("PeakholdFallbackTime")
        << itemRows(g_peakholdFallbackTimes)
        << QStringList{"0 PeakholdFallbackTimeOff SettingsPeakholdFallbackTime|off",
                       "1 PeakholdFallbackTime1 SettingsPeakholdFallbackTime|1 s",
                       "2 PeakholdFallbackTime2 SettingsPeakholdFallbackTime|2 s",
                       "3 PeakholdFallbackTime4 SettingsPeakholdFallbackTime|4 s",
                       "4 PeakholdFallbackTime10 SettingsPeakholdFallbackTime|10 s",
                       "5 PeakholdFallbackTime20 SettingsPeakholdFallbackTime|20 s",
                       "6 PeakholdFallbackTime30 SettingsPeakholdFallbackTime|30 s",
                       "7 PeakholdFallbackTimeManualReset SettingsPeakholdFallbackTime|manual"};
    QTest::newRow("IndicatorType") << itemRows(g_indicatorTypes)
                                   << QStringList{"0 IndicatorTypeOver SettingsIndicatorType|Over",
                                                  "1 IndicatorTypeAlarm SettingsIndicatorType|Alarm"};
    QTest::newRow("PeakholdIntegrationTime")
        << itemRows(g_peakholdIntegrationTimes)
        << QStringList{"0 PeakholdIntegrationTimeIntegrationTime SettingsPeakholdIntegrationTime|Integration Time",
                       "1 PeakholdIntegrationTimeSample SettingsPeakholdIntegrationTime|Sample"};
    QTest::newRow("DcFilter") << itemRows(g_dcFilters)
                              << QStringList{"0 DcFilterOff SettingsDcFilter|off", "1 DcFilter5 SettingsDcFilter|5 Hz",
                                             "2 DcFilter10 SettingsDcFilter|10 Hz",
                                             "3 DcFilter20 SettingsDcFilter|20 Hz"};
    QTest::newRow("AlarmHold") << itemRows(g_alarmHolds)
                               << QStringList{"0 AlarmHold1 SettingsAlarmHold|1 s", "1 AlarmHold5 SettingsAlarmHold|5 s",
                                              "2 AlarmHoldManualReset SettingsAlarmHold|manual"};
    // The context is spelt with "Lfe" while the names have "LFE"; the comparison is exact, so the
    // difference in case matters.
    QTest::newRow("LFEWeightingLevel") << itemRows(g_lfeWeightingLevels)
                                       << QStringList{"0 LFEWeightingLevelOff SettingsLfeWeightingLevel|off",
                                                      "1 LFEWeightingLevel0 SettingsLfeWeightingLevel|0 dB",
                                                      "2 LFEWeightingLevel10 SettingsLfeWeightingLevel|10 dB"};
    QTest::newRow("SumDiffMode") << itemRows(g_sumDiffModes)
                                 << QStringList{"0 SumDiffMode3 SettingsSumDiffMode|M3",
                                                "1 SumDiffMode6 SettingsSumDiffMode|M6"};
}

void TestProgramMeterDefines::tables()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    QCOMPARE(rows, expected);
}

void TestProgramMeterDefines::settingSavesTheNameAndShowsTheLabel()
{
    Data owner;
    EnumAttribute<NumericType> numeric;
    // init ties the attribute to owner under its element name, which is why owner.save below
    // writes both settings without being told of them.
    numeric.init(&owner, QStringLiteral("NumericType"), QStringLiteral("Numeric"), g_numericTypes, NumericTypeSpl);
    EnumAttribute<BarStyle> style;
    style.init(&owner, QStringLiteral("BarStyle"), QStringLiteral("Bar Arrangement"), g_barStyles,
               BarStyleTwoBlocksVertical);
    QCOMPARE(numeric.getDisplayValue(), QStringLiteral("Loudness"));
    QCOMPARE(style.getDisplayValue(), QStringLiteral("PPM/Loud V-Split"));
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Root")));
    owner.save(root.get());
    // The elements follow the order of the init calls, and the text between the tags is the
    // entry's name, not the label or the number.
    QCOMPARE(TestSupport::compactText(root.get()),
             QStringLiteral("<Root><NumericType>NumericTypeSpl</NumericType>"
                            "<BarStyle>BarStyleTwoBlocksVertical</BarStyle></Root>"));
}

QUILLON_TEST(TestProgramMeterDefines)
#include "tst_programmeterdefines.moc"
