/*
 * Checks the choice tables of the RTA, SSA and vectorscope settings in two ways. One test turns
 * each table into text rows and compares them with the expected values, stored names, translation
 * contexts and labels. The other loads a stored name into a small settings object and reads back
 * the selected item. The tables are global and filled in initTestCase(), which QtTest runs before
 * the _data slots that read them. Both _data slots do the real work while building their rows; the
 * test slots only compare.
 */
#include "instrumenttest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/defines.h"
#include "datamodel/data.h"
#include "datamodel/enumattribute.h"
#include "instrument/rtadefines.h"
#include "instrument/ssadefines.h"
#include "instrument/vectorscopedefines.h"

#include <QTest>

namespace {

// A settings object with one choice over a table, as an analyser model keeps it.
template <typename T>
class ChoiceOwner : public Data
{
public:
    // The key serves as both name and label, and the choice starts at value 0. Because init() gets
    // this object as owner, a load of the object reaches the choice.
    ChoiceOwner(const QString& key, const EnumItemList<T>& items) { choice.init(this, key, key, items, T(0)); }
    EnumAttribute<T> choice;
};

// "value label" of the choice after loading the stored name under the key.
template <typename T>
QString loadedChoice(const char* key, const EnumItemList<T>& items, const char* stored)
{
    const QString name = QString::fromLatin1(key);
    ChoiceOwner<T> owner(name, items);
    // Passing both strings to one arg() call fills them in together, so a percent sign in the
    // stored text is not taken for a place marker.
    TestSupport::loadFromText(owner, QStringLiteral("<Root><%1>%2</%1></Root>").arg(name, QLatin1String(stored)));
    return QString::number(owner.choice.getValue()) + QLatin1Char(' ') + owner.choice.getDisplayValue();
}

} // namespace

// The analysers' choice tables, as the start-up fills them, and how a stored name selects
// an item of them.
class TestAnalyserDefines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tables_data();
    void tables();
    void storedNameSelects_data();
    void storedNameSelects();
};

void TestAnalyserDefines::initTestCase()
{
    // The first filling; the three calls below repeat it for the analyser tables. The expected
    // rows list each item once, so an init function that appended to a filled table would fail
    // with doubled rows.
    initDefines();
    // A second start of the application in the same process.
    initRtaDefines();
    initSsaDefines();
    initVectorscopeDefines();
}

void TestAnalyserDefines::tables_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");
    // Lives only until this function returns, so the rows have to be turned into text here and not
    // in tables(). The other _data slot therefore sees labels without the context prefix.
    const InstrumentTest::ContextTranslator translator;
    using InstrumentTest::itemRows;
    // Each row reads value, stored name, then context and source text joined by a bar. In the
    // first, 0 is the value, RtaRangeLF the name written to a preset, SettingsRtaRange the context
    // and LF the label.
    QTest::newRow("RtaRange") << itemRows(g_rtaRanges)
                              << QStringList{"0 RtaRangeLF SettingsRtaRange|LF", "1 RtaRangeNorm SettingsRtaRange|Norm"};
    QTest::newRow("RtaFilter") << itemRows(g_rtaFilters)
                               << QStringList{"0 RtaFilter_1_3 SettingsRtaFilter|1/3 Oct",
                                              "1 RtaFilter_1_6 SettingsRtaFilter|1/6 Oct",
                                              "2 RtaFilter_1_12 SettingsRtaFilter|1/12 Oct"};
    QTest::newRow("RtaBarOrganization")
        << itemRows(g_rtaBarOrganizations)
        << QStringList{"0 RtaBarOrganizationSingle SettingsRtaBarOrganization|single",
                       "1 RtaBarOrganizationGroup SettingsRtaBarOrganization|groups",
                       "2 RtaBarOrganizationBlock SettingsRtaBarOrganization|blocks"};
    QTest::newRow("RtaResolution") << itemRows(g_rtaResolutions)
                                   << QStringList{"0 RtaResolution3dB SettingsRtaResolution|3 dB",
                                                  "1 RtaResolution6dB SettingsRtaResolution|6 dB",
                                                  "2 RtaResolution9dB SettingsRtaResolution|9 dB"};
    QTest::newRow("RtaBallistics") << itemRows(g_rtaBallistics)
                                   << QStringList{"0 RtaBallisticsImpulse SettingsRtaBallistics|impulse",
                                                  "1 RtaBallisticsFast SettingsRtaBallistics|fast",
                                                  "2 RtaBallisticsSlow SettingsRtaBallistics|slow",
                                                  "3 RtaBallisticsPeak SettingsRtaBallistics|peak"};
    QTest::newRow("RtaWeightingFilter")
        << itemRows(g_rtaWeightingFilters)
        << QStringList{"0 RtaWeightingFilterLinear SettingsRtaWeightingFilter|linear",
                       "1 RtaWeightingFilterAwt SettingsRtaWeightingFilter|A",
                       "2 RtaWeightingFilterCwt SettingsRtaWeightingFilter|C"};
    QTest::newRow("RtaPeakholdMode")
        << itemRows(g_rtaPeakholdModes)
        << QStringList{"0 RtaPeakholdModeFixed SettingsRtaPeakholdMode|fixed interval",
                       "1 RtaPeakholdModeIndependent SettingsRtaPeakholdMode|independent bars"};
    QTest::newRow("SsaScale") << itemRows(g_ssaScales)
                              << QStringList{"0 SsaScaleClassic SettingsSsaScale|Classic",
                                             "1 SsaScaleLoudness SettingsSsaScale|Loudness"};
    // Name and label differ on purpose of the check: value 1 is stored as
    // VectorscopeGridLineNormal but shown as coarse. Renaming the stored name to match the label
    // would break presets that hold it.
    QTest::newRow("VectorscopeGridLine")
        << itemRows(g_vectorscopeGridLines)
        << QStringList{"0 VectorscopeGridLineFine SettingsVectorscopeGridLine|fine",
                       "1 VectorscopeGridLineNormal SettingsVectorscopeGridLine|coarse"};
    QTest::newRow("VectorscopeGridType")
        << itemRows(g_vectorscopeGridTypes)
        << QStringList{"0 VectorscopeGridTypeLR SettingsVectorscopeGridType|L/R",
                       "1 VectorscopeGridTypeMS SettingsVectorscopeGridType|M/S"};
    QTest::newRow("VectorscopeAgc") << itemRows(g_vectorscopeAgcs)
                                    << QStringList{"0 VectorscopeAgcFast SettingsVectorscopeAgc|fast",
                                                   "1 VectorscopeAgcSlow SettingsVectorscopeAgc|slow"};
    QTest::newRow("VectorscopeChannelMode")
        << itemRows(g_vectorscopeChannelModes)
        << QStringList{"0 VectorscopeChannelMode2 SettingsVectorscopeChannelMode|2 Channel",
                       "1 VectorscopeChannelMode4 SettingsVectorscopeChannelMode|4 Channel"};
}

// Compares whole lists, so an added, missing or reordered item fails as well as a changed text.
void TestAnalyserDefines::tables()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    QCOMPARE(rows, expected);
}

// Each row stores a name under the setting's key, as a preset does, and reads back the
// value and the label.
void TestAnalyserDefines::storedNameSelects_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("expected");
    // Selected by the stored name, while the label read back is coarse, so the lookup cannot have
    // gone by label.
    QTest::newRow("grid line named normal, shown coarse")
        << loadedChoice("GridLine", g_vectorscopeGridLines, "VectorscopeGridLineNormal") << "1 coarse";
    QTest::newRow("loudness scale") << loadedChoice("Scale", g_ssaScales, "SsaScaleLoudness") << "1 Loudness";
    // A name the table does not have selects value 0, Classic, and does not leave the choice
    // without an item.
    QTest::newRow("unknown scale name: the first item")
        << loadedChoice("Scale", g_ssaScales, "SsaScaleRadar") << "0 Classic";
    // The text 1 is looked up as a name and not read as a number; otherwise the result would be "1
    // Loudness".
    QTest::newRow("a value for a name: the first item") << loadedChoice("Scale", g_ssaScales, "1") << "0 Classic";
    // The digits in the name play no part in the value: RtaFilter_1_12 is the third item and has
    // value 2.
    QTest::newRow("1/12 octave") << loadedChoice("Filter", g_rtaFilters, "RtaFilter_1_12") << "2 1/12 Oct";
    QTest::newRow("peak ballistics") << loadedChoice("Ballistics", g_rtaBallistics, "RtaBallisticsPeak") << "3 peak";
}

void TestAnalyserDefines::storedNameSelects()
{
    QFETCH(QString, loaded);
    QFETCH(QString, expected);
    QCOMPARE(loaded, expected);
}

QUILLON_TEST(TestAnalyserDefines)
#include "tst_analyserdefines.moc"
