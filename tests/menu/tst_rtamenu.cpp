#include "analyserpagetest.h"
#include "configurationpass.h"
#include "installeddevice.h"
#include "instrumentpagetest.h"
#include "testregistry.h"

#include "dsp/dspcontroller.h"
#include "instrument/rtainstrument.h"
#include "menu/rtamenu.h"
#include "menubase/menupages.h"

#include <QTest>

namespace RtaMenuTest {

using AnalyserPageTest::Buttons;
using AnalyserPageTest::lines;
using Harness = TestSupport::MenuTestHarness;
using InstrumentPageTest::cellLabels;
using InstrumentPageTest::fieldCaption;

// The detail pane under the note; the first text ends in a line break of its own.
const QString NoteText = QStringLiteral("# Note: 1/12 Oct filter disabled\n"
                                        "Insufficient dsp resources left to activate 1/12 Oct filter.\n\n"
                                        "Remove some dsp consuming instruments in order\n"
                                        "to free resources for this filter.\n");

struct Scene : AnalyserPageTest::Scene<RtaInstrument>
{
    explicit Scene(const QString& mode = QStringLiteral("stereo"))
        : AnalyserPageTest::Scene<RtaInstrument>(QStringLiteral("RtaInstrument"), mode)
    {
    }
};

// The real-time analyser's settings page, opened through the analyser as the
// configurator opens it, over an analyser of the preset.
class TestRtaMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void rowsUnderTheirSubtitles_data();
    void rowsUnderTheirSubtitles();
    void twelfthOctaveNeedsAFreeCoreUnlessSet_data();
    void twelfthOctaveNeedsAFreeCoreUnlessSet();
    void refStepsByThreeOverItsRange();
    void inputChosenHereLeavesTheRange();
    void coloursListOverNormalBackground();
    void closingRebuildsWithTheEditedSettings();
};

void TestRtaMenu::rowsUnderTheirSubtitles_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("inputCell");
    QTest::newRow("stereo: three combinations") << "stereo" << "Input";
    QTest::newRow("mono: one combination") << "single" << "(empty)";
    QTest::newRow("5.1") << "5.1" << "Input";
    QTest::newRow("no channel mode") << "" << "(empty)";
}

// "General Settings" over filter, band switch and weighting, then layout, peak hold and
// colours; the initial settings with the input chooser only where there is a choice;
// the keys. Title and help name.
void TestRtaMenu::rowsUnderTheirSubtitles()
{
    QFETCH(QString, mode);
    QFETCH(QString, inputCell);
    Scene scene(mode);
    auto* page = dynamic_cast<RtaMenu*>(scene.open());
    QVERIFY(page);
    QCOMPARE(page->getTitle(), QStringLiteral("RTA"));
    QCOMPARE(page->getHelpName(), QStringLiteral("RtaMenu"));
    QUILLON_COMPARE_TEXT(cellLabels(Harness::pageText()),
                         lines({"RTA", "# General Settings", "Filter | H-Bar >20kHz | Weighting Filter",
                                "Bar Layout | Peakhold Mode | Peakhold | Bar Colors", "# Initial Instrument Settings",
                                inputCell + " | Resolution | Range", "Ballistics | Ref | (empty)", "# Keys",
                                "Configure | (empty) | (empty)", Buttons}));
}

void TestRtaMenu::twelfthOctaveNeedsAFreeCoreUnlessSet_data()
{
    QTest::addColumn<int>("freeCores");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("freeAtOpening");
    QTest::addColumn<QString>("choices");
    QTest::newRow("both cores in use, 1/3") << 0 << int(RtaFilter_1_3) << 0 << "[1/3 Oct] | 1/6 Oct";
    QTest::newRow("both cores in use, 1/6") << 0 << int(RtaFilter_1_6) << 0 << "1/3 Oct | [1/6 Oct]";
    QTest::newRow("a core left, 1/3") << 2 << int(RtaFilter_1_3) << 1 << "[1/3 Oct] | 1/6 Oct\n1/12 Oct | (empty)";
    QTest::newRow("both cores in use, 1/12 set") << 0 << int(RtaFilter_1_12) << 0
                                                 << "1/3 Oct | 1/6 Oct\n[1/12 Oct] | (empty)";
}

// The 1/12-octave filter is offered while a core is free after the analyser's own
// program, or while it is set; otherwise the detail pane says why, with both texts.
void TestRtaMenu::twelfthOctaveNeedsAFreeCoreUnlessSet()
{
    QFETCH(int, freeCores);
    QFETCH(int, filter);
    QFETCH(int, freeAtOpening);
    QFETCH(QString, choices);
    const InstalledDevice installed;
    Scene scene;
    scene.instrument->getFilterAttribute()->setValue(RtaFilter(filter));
    runConfigurationPassWithFreeCores(freeCores);
    QCOMPARE(g_dspController.getFreeCoresCount(), freeAtOpening);
    scene.open();
    const bool offered = choices.contains(QStringLiteral("1/12"));
    QUILLON_COMPARE_TEXT(Harness::detailText(), offered ? QString() : NoteText);
    QVERIFY(scene.tap(fieldCaption(QStringLiteral("Filter"))));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QStringLiteral("# Selection: Filter\n") + choices + QLatin1Char('\n'));
}

// -18, -15, ..., 21 dB, one step of 3 dB at a time.
void TestRtaMenu::refStepsByThreeOverItsRange()
{
    Scene scene;
    scene.open();
    QVERIFY(scene.tap(fieldCaption(QStringLiteral("Ref"))));
    QVERIFY(scene.tap(QStringLiteral("<<")));
    QList<float> steps{scene.instrument->getRefOffset()};
    for (int i = 0; i < 14; ++i) {
        QVERIFY(scene.tap(QStringLiteral(">")));
        if (scene.instrument->getRefOffset() != steps.last())
            steps << scene.instrument->getRefOffset();
    }
    QCOMPARE(steps, (QList<float>{-18, -15, -12, -9, -6, -3, 0, 3, 6, 9, 12, 15, 18, 21}));
}

// The chooser sets "InputIndex" only: the range set before stays.
void TestRtaMenu::inputChosenHereLeavesTheRange()
{
    Scene scene;
    scene.instrument->setRange(RtaRangeLF);
    scene.open();
    QVERIFY(scene.tap(fieldCaption(QStringLiteral("Input"))));
    const QStringList choices = Harness::detailText().split(QLatin1Char('\n'));
    QVERIFY2(choices.size() > 2, qPrintable(Harness::detailText()));
    const QString second = choices[1].split(QStringLiteral(" | ")).value(1);
    QVERIFY(scene.tap(second));
    QCOMPARE(scene.instrument->getSelectedInputIndex(), 1);
    QCOMPARE(scene.instrument->getRange(), RtaRangeLF);
    QVERIFY(scene.fixture->save());
    QCOMPARE(scene.savedText(QStringLiteral("InputIndex")), QStringLiteral("1"));
    QCOMPARE(scene.savedText(QStringLiteral("Range")), QStringLiteral("RtaRangeLF"));
}

void TestRtaMenu::coloursListOverNormalBackground()
{
    Scene scene;
    scene.open();
    QVERIFY(scene.tap(QStringLiteral("Bar Colors")));
    const QString colours = Harness::detailText();
    const qsizetype over = colours.indexOf(QStringLiteral("Over"));
    const qsizetype normal = colours.indexOf(QStringLiteral("Normal"));
    const qsizetype background = colours.indexOf(QStringLiteral("Background"));
    QVERIFY2(over >= 0 && over < normal && normal < background, qPrintable(colours));
}

// The sandbox's walk: filter 1/6 octave and the reference a step up; Save closes the
// menu and the rebuilt screen's model, made from the saved element, carries both.
void TestRtaMenu::closingRebuildsWithTheEditedSettings()
{
    Scene scene;
    scene.open();
    QVERIFY(scene.tap(fieldCaption(QStringLiteral("Filter"))));
    QVERIFY(scene.tap(QStringLiteral("1/6 Oct")));
    QVERIFY(scene.tap(fieldCaption(QStringLiteral("Ref"))));
    QVERIFY(scene.tap(QStringLiteral(">")));
    AudioGroup* rebuilt = scene.saveAndRebuild();
    QVERIFY(rebuilt);
    QCOMPARE(scene.savedText(QStringLiteral("Filter")), QStringLiteral("RtaFilter_1_6"));
    QCOMPARE(scene.savedText(QStringLiteral("Settings")).toFloat(), 3.0f);
    const std::unique_ptr<RtaInstrument> model = scene.rebuiltModel(rebuilt);
    QCOMPARE(model->getFilter(), RtaFilter_1_6);
    QCOMPARE(model->getRefOffset(), 3.0f);
}

QUILLON_TEST(TestRtaMenu)

} // namespace RtaMenuTest

#include "tst_rtamenu.moc"
