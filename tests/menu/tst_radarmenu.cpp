#include "analyserpagetest.h"
#include "instrumentpagetest.h"
#include "testregistry.h"

#include "instrument/radarinstrument.h"
#include "menu/radarmenu.h"
#include "menubase/menupages.h"

#include <QTest>

namespace RadarMenuTest {

using AnalyserPageTest::Buttons;
using AnalyserPageTest::lines;
using Harness = TestSupport::MenuTestHarness;
using InstrumentPageTest::cellLabels;
using InstrumentPageTest::fieldCaption;

struct Scene : AnalyserPageTest::Scene<RadarInstrument>
{
    Scene()
        : AnalyserPageTest::Scene<RadarInstrument>(QStringLiteral("RadarInstrument"))
    {
    }
};

// The loudness radar's settings page, opened through the radar as the configurator
// opens it, over a radar of the preset.
class TestRadarMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void modeOverThreeRowsOfThree();
    void modeOffersRadarAndStatisticsAndSavesAtOnce();
    void lowLevelSliderStepsOverItsRange();
    void closingRebuildsWithTheEditedSettings();
};

// The mode full width; the descriptor windows and a blank; descriptors and speed;
// resolution, threshold and a blank; the keys in their compact form.
void TestRadarMenu::modeOverThreeRowsOfThree()
{
    Scene scene;
    auto* page = dynamic_cast<RadarMenu*>(scene.open());
    QVERIFY(page);
    QCOMPARE(page->getTitle(), QStringLiteral("Radar"));
    QCOMPARE(page->getHelpName(), QStringLiteral("RadarMenu"));
    QUILLON_COMPARE_TEXT(cellLabels(Harness::pageText()),
             lines({"Radar", "Instrument Mode", "# Descriptor Settings", "Sliding Loudness | Loudness Max | (empty)",
                                "# Radar Settings", "Descriptor 1 | Descriptor 2 | Speed",
                    "Resolution | Low Level Below | (empty)", "# Keys", "Configure | (empty) | (empty)", Buttons}));
}

// Exactly the two modes; Statistics is the radar's mode at once, the page stays as it
// is, and the preset saves it.
void TestRadarMenu::modeOffersRadarAndStatisticsAndSavesAtOnce()
{
    Scene scene;
    scene.open();
    const QString before = cellLabels(Harness::pageText());
    QVERIFY(scene.tap(QStringLiteral("Radar")));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QStringLiteral("# Selection: Instrument Mode\n[Radar] | Statistics\n"));
    QVERIFY(scene.tap(QStringLiteral("Statistics")));
    QCOMPARE(scene.instrument->getInstrumentMode(), RadarInstrumentModeStatistics);
    QUILLON_COMPARE_TEXT(cellLabels(Harness::pageText()), before);
    QVERIFY(scene.fixture->save());
    QCOMPARE(scene.savedText(QStringLiteral("InstrumentMode")), QStringLiteral("RadarInstrumentModeStatistics"));
}

// Steps of 1 LU between -30 and -6 LU.
void TestRadarMenu::lowLevelSliderStepsOverItsRange()
{
    Scene scene;
    scene.open();
    const int start = scene.instrument->getLowLevelBelow();
    QVERIFY(scene.tap(fieldCaption(QStringLiteral("Low Level Below"))));
    QVERIFY(scene.tap(QStringLiteral("<")));
    QCOMPARE(scene.instrument->getLowLevelBelow(), start - 1);
    QVERIFY(scene.tap(QStringLiteral(">>")));
    QCOMPARE(scene.instrument->getLowLevelBelow(), -6);
    QVERIFY(scene.tap(QStringLiteral("<<")));
    QCOMPARE(scene.instrument->getLowLevelBelow(), -30);
}

// The sandbox's walk: Statistics and "Loudness Range" as the second descriptor, Save
// closes the menu; the rebuilt screen's model, made from the saved element, carries both.
void TestRadarMenu::closingRebuildsWithTheEditedSettings()
{
    Scene scene;
    scene.open();
    QVERIFY(scene.tap(QStringLiteral("Radar")));
    QVERIFY(scene.tap(QStringLiteral("Statistics")));
    QVERIFY(scene.tap(fieldCaption(QStringLiteral("Descriptor 2"))));
    QVERIFY(scene.tap(QStringLiteral("Loudness Range")));
    AudioGroup* rebuilt = scene.saveAndRebuild();
    QVERIFY(rebuilt);
    QCOMPARE(scene.savedText(QStringLiteral("InstrumentMode")), QStringLiteral("RadarInstrumentModeStatistics"));
    QCOMPARE(scene.savedText(QStringLiteral("Descriptor2")), QStringLiteral("RadarDescriptorLoudnessRange"));
    const std::unique_ptr<RadarInstrument> model = scene.rebuiltModel(rebuilt);
    QCOMPARE(model->getInstrumentMode(), RadarInstrumentModeStatistics);
    QCOMPARE(model->getDescriptor2(), RadarDescriptorLoudnessRange);
}

QUILLON_TEST(TestRadarMenu)

} // namespace RadarMenuTest

#include "tst_radarmenu.moc"
