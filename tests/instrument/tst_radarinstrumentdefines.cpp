/*
 * Compares eight global choice tables with the exact rows they should hold, and checks which
 * loudness figure a descriptor number picks from a record. Qt Test calls initTestCase before the
 * first test and each _data function right before the test it feeds, so the tables are already
 * filled when tables_data turns them into strings. From there the data travels as plain string
 * lists, and tables() merely compares two lists. The descriptor test needs no table: it builds its
 * own record for each row.
 */
#include "instrumenttest.h"
#include "testregistry.h"

#include "config/defines.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrument/radarinstrumentdefines.h"

#include <QTest>

// The radar's, the correlator's and the dialnorm's choice tables, as the start-up
// fills them, and the radar's descriptor mapping.
class TestRadarInstrumentDefines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tables_data();
    void tables();
    void descriptorValue_data();
    void descriptorValue();
};

// Runs three of the table fills again after initDefines. A fill that appended to a table already
// holding items would double its rows, and tables() would fail, since it compares whole lists.
void TestRadarInstrumentDefines::initTestCase()
{
    initDefines();
    // A second start of the application in the same process.
    initRadarInstrumentDefines();
    initMulticorrelatorDefines();
    initDialnormDefines();
}

void TestRadarInstrumentDefines::tables_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");
    // Has to be alive while itemRows runs, because the expected texts carry a translation context
    // before the bar, as in "SettingsRadarSpeed|1 min". The rows become strings here, so tables()
    // can do without the translator.
    const InstrumentTest::ContextTranslator translator;
    using InstrumentTest::itemRows;
    // A row reads as number, item name, then context and text joined by a bar. In "1
    // RadarInstrumentModeStatistics SettingsRadarInstrumentMode|Statistics" the number is 1 and
    // the shown text is Statistics.
    QTest::newRow("RadarInstrumentMode")
        << itemRows(g_radarInstrumentModes)
        << QStringList{"0 RadarInstrumentModeRadar SettingsRadarInstrumentMode|Radar",
                       "1 RadarInstrumentModeStatistics SettingsRadarInstrumentMode|Statistics"};
    QTest::newRow("KxSlidingLoudness")
        << itemRows(g_kxSlidingLoudnesses)
        << QStringList{"0 KxSlidingLoudness3s SettingsKxSlidingLoudness|3 s",
                       "1 KxSlidingLoudness6s SettingsKxSlidingLoudness|6 s",
                       "2 KxSlidingLoudness10s SettingsKxSlidingLoudness|10 s",
                       "3 KxSlidingLoudness15s SettingsKxSlidingLoudness|15 s",
                       "4 KxSlidingLoudness30s SettingsKxSlidingLoudness|30 s",
                       "5 KxSlidingLoudness1min SettingsKxSlidingLoudness|1 min",
                       "6 KxSlidingLoudness2min SettingsKxSlidingLoudness|2 min",
                       "7 KxSlidingLoudness4min SettingsKxSlidingLoudness|4 min",
                       "8 KxSlidingLoudness8min SettingsKxSlidingLoudness|8 min"};
    // The item name drops the decimal point: KxLoudnessMax04s stands for 0.4 s, not 4 s, which is
    // the separate item with number 2.
    QTest::newRow("KxLoudnessMax") << itemRows(g_kxLoudnessMaxes)
                                   << QStringList{"0 KxLoudnessMax04s SettingsKxLoudnessMax|0.4 s",
                                                  "1 KxLoudnessMax3s SettingsKxLoudnessMax|3 s",
                                                  "2 KxLoudnessMax4s SettingsKxLoudnessMax|4 s",
                                                  "3 KxLoudnessMax5s SettingsKxLoudnessMax|5 s",
                                                  "4 KxLoudnessMax10s SettingsKxLoudnessMax|10 s"};
    // The leading number is the item's place, not its scale: number 2 is 6 dB/div and number 5 is
    // 12 dB/div.
    QTest::newRow("RadarResolution") << itemRows(g_radarResolutions)
                                     << QStringList{"0 RadarResolution3 SettingsRadarResolution|3 dB/div",
                                                    "1 RadarResolution4 SettingsRadarResolution|4 dB/div",
                                                    "2 RadarResolution6 SettingsRadarResolution|6 dB/div",
                                                    "3 RadarResolution8 SettingsRadarResolution|8 dB/div",
                                                    "4 RadarResolution10 SettingsRadarResolution|10 dB/div",
                                                    "5 RadarResolution12 SettingsRadarResolution|12 dB/div"};
    QTest::newRow("RadarSpeed") << itemRows(g_radarSpeeds)
                                << QStringList{"0 RadarSpeed1min SettingsRadarSpeed|1 min",
                                               "1 RadarSpeed4min SettingsRadarSpeed|4 min",
                                               "2 RadarSpeed12min SettingsRadarSpeed|12 min",
                                               "3 RadarSpeed30min SettingsRadarSpeed|30 min",
                                               "4 RadarSpeed1hour SettingsRadarSpeed|1 hour",
                                               "5 RadarSpeed2hours SettingsRadarSpeed|2 hours",
                                               "6 RadarSpeed4hours SettingsRadarSpeed|4 hours",
                                               "7 RadarSpeed12hours SettingsRadarSpeed|12 hours",
                                               "8 RadarSpeed24hours SettingsRadarSpeed|24 hours"};
    // These numbers are the ones descriptorValue_data passes in: 1 program loudness, 2 maximum, 3
    // range, 4 sliding loudness. Renumbering the items here means changing the rows there too.
    QTest::newRow("RadarDescriptor")
        << itemRows(g_radarDescriptors)
        << QStringList{"0 RadarDescriptorOff SettingsRadarDescriptor|off",
                       "1 RadarDescriptorProgramLoudness SettingsRadarDescriptor|Program Loudn.",
                       "2 RadarDescriptorLoudnessMax SettingsRadarDescriptor|Loudness Max",
                       "3 RadarDescriptorLoudnessRange SettingsRadarDescriptor|Loudness Range",
                       "4 RadarDescriptorSlidingLoudness SettingsRadarDescriptor|Sliding Loudn."};
    QTest::newRow("MulticorrelatorMode")
        << itemRows(g_multicorrelatorModes)
        << QStringList{"0 MulticorrelatorModeNormal SettingsMulticorrelatorMode|Normal",
                       "1 MulticorrelatorModeLfe SettingsMulticorrelatorMode|LFE"};
    QTest::newRow("DialnormMode") << itemRows(g_dialnormModes)
                                  << QStringList{"0 DialnormModeAuto SettingsDialnormMode|auto",
                                                 "1 DialnormModeManual SettingsDialnormMode|manual"};
}

void TestRadarInstrumentDefines::tables()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    // List equality covers length, order and text together, so an added, missing or moved item
    // fails the row of its table.
    QCOMPARE(rows, expected);
}

void TestRadarInstrumentDefines::descriptorValue_data()
{
    // A plain int rather than the enum type, so that rows can also carry numbers that belong to no
    // descriptor.
    QTest::addColumn<int>("descriptor");
    QTest::addColumn<float>("value");
    QTest::newRow("off") << 0 << 0.0f;
    // The ordinals in the row names give the place of the field in the order descriptorValue
    // assigns them. Descriptor 2 takes the fourth one, loudnessMax, so the number cannot serve as
    // a direct index in that order.
    QTest::newRow("program loudness: first") << 1 << -23.0f;
    QTest::newRow("loudness max: fourth") << 2 << -14.5f;
    QTest::newRow("loudness range: second") << 3 << 7.25f;
    QTest::newRow("sliding loudness: third") << 4 << -20.0f;
    // Numbers above and below the range 0 to 4 have to give 0.0, the same answer as "off", instead
    // of a field's value.
    QTest::newRow("7") << 7 << 0.0f;
    QTest::newRow("-1") << -1 << 0.0f;
}

void TestRadarInstrumentDefines::descriptorValue()
{
    QFETCH(int, descriptor);
    QFETCH(float, value);
    // All four figures differ from one another and from zero, so a descriptor that reads the wrong
    // field cannot pass by chance.
    CKXLoudnessDescriptors::Descriptors record;
    record.programLoudness = -23.0f;
    record.loudnessRange = 7.25f;
    record.slidingLoudness = -20.0f;
    record.loudnessMax = -14.5f;
    // QCOMPARE allows floats a small relative difference. Where zero is expected that tolerance
    // shrinks to nothing, so the off and out-of-range rows need an exact 0.0.
    QCOMPARE(radarDescriptorValue(record, RadarDescriptor(descriptor)), value);
}

QUILLON_TEST(TestRadarInstrumentDefines)
#include "tst_radarinstrumentdefines.moc"
