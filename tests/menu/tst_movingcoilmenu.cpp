/*
 * Drives the moving coil's settings page over a loaded preset and checks which cells and choices
 * it offers, how it corrects stored values and what is saved. A test first builds a Scene, which
 * sets up the menu frame, the preset and the scales, and asks isReady() before going on. It then
 * usually writes the starting values straight into the instrument, opens the page, which applies
 * the rules, and reads the result from the page text, the attributes or the saved preset. Starting
 * values have to be set before open(), because the page is built from them.
 */
#include "germanmisses.h"
#include "instrumentpagetest.h"
#include "loudnesspagetest.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "standinpage.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/globalconfig.h"
#include "instrument/barconfig.h"
#include "instrument/movingcoilinstrument.h"
#include "menu/movingcoilmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "utility/scalemanager.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

namespace MovingCoilMenuTest {

using Harness = TestSupport::MenuTestHarness;
using TestSupport::MenuPageFixture;
using InstrumentPageTest::buttonTexts;
using InstrumentPageTest::cellLabels;
using InstrumentPageTest::fieldCaption;
using LoudnessPageTest::lines;

// Serves both to find the instrument in its group and as a part of its key path in the preset.
const QString CoilClass = QStringLiteral("MovingCoilInstrument");

// Takes no Scene, but needs one to exist, since the groups come from the preset loaded by its
// fixture. The callers check the result for null before they use it.
MovingCoilInstrument* coilOf(const QString& groupName)
{
    return InstrumentPageTest::instrumentOf<MovingCoilInstrument>(groupName, CoilClass);
}

// The group's moving coil's setting in the preset text; a null string when missing.
QString savedSetting(const QString& preset, const QString& groupName, const QString& key)
{
    // For the key NumericEnabled the path is "Instruments/MovingCoilInstrument/NumericEnabled". A
    // key may hold a slash itself to reach a nested configuration, as "PpmBarConfig/Scale" does.
    return LoudnessPageTest::savedSetting(preset, groupName, QStringLiteral("Instruments/") + CoilClass +
                                                                 QLatin1Char('/') + key);
}

// Turns scale names into the captions of the choice buttons. The order is kept, because
// offeredChoices() compares the lists entry by entry.
QStringList longNames(const QStringList& scaleNames)
{
    QStringList names;
    for (const QString& name : scaleNames)
        names << g_scaleManager.nameToLongName(name);
    return names;
}

// The moving coil's settings page over the fixture preset "meters": the stereo groups
// COIL (digital), COILANALOG and COILSPL (an SPL standard, which refuses the loudness
// sum), the single-channel groups COILMONO and COILMONOANALOG, each with a moving coil
// in its defaults (PPM, Dual, L/R, BR Peak).
class TestMovingCoilMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cellsFollowModeLayoutDomainAndType_data();
    void cellsFollowModeLayoutDomainAndType();
    void offeredChoices_data();
    void offeredChoices();
    void choicesRebuildThePage();
    void openingCorrectsThePreset();
    void thresholdRangeFollowsTheScale_data();
    void thresholdRangeFollowsTheScale();
    void thresholdSliderStopsAtItsEnds();
    void badValuesBuildThePage_data();
    void badValuesBuildThePage();
    void helpFiles_data();
    void helpFiles();
    void everyTextIsInTheGermanCatalogue();
    void pageLaysOutCleanly_data();
    void pageLaysOutCleanly();

private:
    struct Scene
    {
        // The comma expression initialises the frame first and then hands the menu itself to the
        // fixture, so the frame is ready before the fixture's constructor runs.
        explicit Scene(Harness::Orientation orientation = Harness::Landscape,
                       Harness::Scheme scheme = Harness::Dark)
            : menu(orientation, scheme)
            , fixture((menu.frame()->init(), menu), QStringLiteral("meters"))
        {
            // No page is open yet at this point; the pages opened later find their scales loaded.
            g_scaleManager.loadScales(TestSupport::sourcePath("resources/vantrelfs/scale/"));
        }
        bool isReady() const
        {
            // One scale from the folder stands for the whole load. The tests have to check this
            // themselves: a QVERIFY in the constructor would only leave the constructor, and the
            // test would carry on.
            return fixture.isLoaded() && g_scaleManager.getScale(QStringLiteral("qBritish2a")) != nullptr;
        }
        // Opens the group's moving-coil page as the instrument editor opens it.
        MovingCoilInstrument* open(const QString& groupName)
        {
            MovingCoilInstrument* coil = coilOf(groupName);
            if (!coil)
                return nullptr;
            // Earlier screens go first, so a test that opens the page again, as the loop over the
            // modes does, reads the new page and not one left from before.
            menu.frame()->removeMenuScreens();
            menu.frame()->showMenuWithMenuLock(MenuScreen::boundToPreset(coil->createMenu()), false);
            menu.step(3);
            return coil;
        }
        bool tapped(const QString& caption)
        {
            // A caption that is not on the page gives false, which the callers' QVERIFY turns into
            // a failure. After a hit the menu is stepped, so the caller can read the changed page
            // at once.
            if (!menu.tap(caption))
                return false;
            menu.step(3);
            return true;
        }
        // Takes the bare label; fieldCaption() makes of it the caption that a tap needs.
        bool tappedField(const QString& label) { return tapped(fieldCaption(label)); }
        // Opens the field, unless a rebuild kept it open, and chooses the entry.
        bool chose(const QString& label, const QString& entry)
        {
            // The page text marks an open field with a bracket, such as "[Mode = ". An open field
            // is not tapped again, and if opening a closed one fails, the entry is not tapped
            // either.
            const bool open = Harness::pageText().contains(QLatin1Char('[') + label + QStringLiteral(" = "));
            return (open || tappedField(label)) && tapped(entry);
        }
        QStringList choices() const
        {
            // Reads the detail area, so the field whose choices are wanted must have been opened
            // before.
            return buttonTexts(menu.frame()->getActiveMenuScreen()->getDetailContent());
        }

        // The order of these two members matters: fixture is initialised from menu, so menu must
        // be declared first. It is also destroyed last.
        Harness menu;
        MenuPageFixture fixture;
    };
};

void TestMovingCoilMenu::init()
{
    MenuPages::clear();
}

void TestMovingCoilMenu::cleanup()
{
    // helpFiles() registers a maker that refers to a local variable; it must not stay registered
    // once that test is over.
    MenuPages::clear();
}

void TestMovingCoilMenu::cellsFollowModeLayoutDomainAndType_data()
{
    // Four groups, two types and four modes give 32 rows. Each holds the expected lines between
    // the title and the buttons, with "#" standing between two parts of the page.
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("rows");
    const QString keys = QStringLiteral("Keys");
    const QString threshold = QStringLiteral("BR Peak Threshold | (empty) | (empty)");
    const QString indicators = QStringLiteral("Peak Indicator | Numeric | (empty)");
    const QString withSMode = QStringLiteral("S-Mode | Peak Indicator | Numeric");
    struct Group
    {
        // The two flags decide the cells that differ between groups: a stereo group adds
        // Arrangement and, in PPM, Type, and a digital one adds Headroom Ref.
        const char* name;
        bool stereo;
        bool digital;
    };
    const Group groups[] = {
        {"COIL", true, true},
        {"COILANALOG", true, false},
        {"COILMONO", false, true},
        {"COILMONOANALOG", false, false},
    };
    for (const Group& group : groups) {
        const QString head = group.stereo ? QStringLiteral("Mode | Scale | Arrangement")
                                          : QStringLiteral("Mode | Scale | (empty)");
        for (int type : {0, 1}) {
            const bool ms = type == 1;
            // PPM: the type on a stereo group, its S-mode with M/S (a single-channel group
            // keeps a stored M/S: its rules allow it, and S-mode follows it).
            QStringList ppmSettings;
            // Cells are added in page order and then padded to three. COIL gets Headroom Ref, Type
            // and Integration Time and needs no padding; COILMONOANALOG gets Integration Time and
            // two empty places.
            if (group.digital)
                ppmSettings << QStringLiteral("Headroom Ref");
            if (group.stereo)
                ppmSettings << QStringLiteral("Type");
            ppmSettings << QStringLiteral("Integration Time");
            while (ppmSettings.size() < 3)
                ppmSettings << QStringLiteral("(empty)");
            // PPM is the one mode here whose cells depend on the type: with M/S, S-Mode takes the
            // first place of the indicator row and fills the gap at its end.
            QTest::addRow("%s PPM %s", group.name, ms ? "M/S" : "L/R")
                << group.name << 0 << type
                << QStringList{head, ppmSettings.join(QStringLiteral(" | ")), "#", ms ? withSMode : indicators,
                               threshold, "#", keys};
            // VU has Lead in place of Integration Time and shows neither Type nor a threshold, so
            // both types expect the same cells.
            QTest::addRow("%s VU %s", group.name, ms ? "M/S" : "L/R")
                << group.name << 1 << type
                << QStringList{head,
                               group.digital ? QStringLiteral("Headroom Ref | Lead | (empty)")
                                             : QStringLiteral("Lead | (empty) | (empty)"),
                               "#", indicators, "#", keys};
            // Without a scale the arrangement moves up to the second place, and the settings part
            // disappears together with its "#".
            QTest::addRow("%s Loudness %s", group.name, ms ? "M/S" : "L/R")
                << group.name << 2 << type
                << QStringList{group.stereo ? QStringLiteral("Mode | Arrangement | (empty)")
                                            : QStringLiteral("Mode | (empty) | (empty)"),
                               "#", indicators, "#", keys};
            // The threshold is back, but Type is missing on stereo groups too; Loudness Type forms
            // a part of its own.
            QTest::addRow("%s PPM + Loudness %s", group.name, ms ? "M/S" : "L/R")
                << group.name << 3 << type
                << QStringList{head,
                               group.digital ? QStringLiteral("Headroom Ref | Integration Time | (empty)")
                                             : QStringLiteral("Integration Time | (empty) | (empty)"),
                               "#", indicators, threshold, "Loudness Type | (empty) | (empty)", "#", keys};
        }
    }
}

// Every part fills whole rows of three; a part without cells leaves no row.
void TestMovingCoilMenu::cellsFollowModeLayoutDomainAndType()
{
    QFETCH(QString, group);
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(QStringList, rows);
    Scene scene;
    QVERIFY(scene.isReady());
    MovingCoilInstrument* coil = coilOf(group);
    QVERIFY(coil);
    // The columns hold plain ints, so the values are cast to the enums here.
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilMode(mode));
    coil->setMovingCoilType(MovingCoilType(type));
    QVERIFY(scene.open(group));
    // cellLabels() leaves the values out, so the comparison covers the presence and order of the
    // cells, whatever they are set to.
    QUILLON_COMPARE_TEXT(cellLabels(Harness::pageText()),
             lines(QStringList{"Moving Coil"} + rows + QStringList{"buttons: Save | Back | Cancel | Help"}));
}

void TestMovingCoilMenu::offeredChoices_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("choices");
    // The order is that of the buttons, not of the mode numbers used in the rows: PPM + Loudness
    // is mode 3 but is offered before Loudness, which is mode 2.
    const QStringList allModes{"PPM", "VU", "PPM + Loudness", "Loudness"};
    const QStringList stereoOnly{"Stereo Horizontal", "Stereo Vertical"};
    const QStringList allArrangements{"Dual", "Dual+M/S Horizontal", "Dual+M/S Vertical", "Stereo Horizontal",
                                      "Stereo Vertical"};
    QTest::newRow("modes") << "COIL" << 0 << 0 << "Mode" << allModes;
    // The refused loudness sum takes both modes with loudness away, not just the combined one.
    QTest::newRow("modes, loudness sum refused") << "COILSPL" << 0 << 0 << "Mode" << QStringList{"PPM", "VU"};
    // A digital group is offered the scales with a leading q; the analog row below expects the
    // same four without it.
    QTest::newRow("digital PPM scales") << "COIL" << 0 << 0 << "Scale"
                                        << longNames({"qBritish2a", "qBritish2b", "qBritish2aMC", "qBritish2bMC"});
    QTest::newRow("analog PPM + Loudness scales")
        << "COILANALOG" << 3 << 0 << "Scale" << longNames({"British2a", "British2b", "British2aMC", "British2bMC"});
    QTest::newRow("PPM arrangements") << "COIL" << 0 << 0 << "Arrangement" << allArrangements;
    QTest::newRow("VU arrangements") << "COIL" << 1 << 3 << "Arrangement" << stereoOnly;
    // Of all five arrangements, the two with additional M/S needles are missing in Loudness mode.
    QTest::newRow("Loudness arrangements")
        << "COIL" << 2 << 0 << "Arrangement" << QStringList{"Dual", "Stereo Horizontal", "Stereo Vertical"};
    QTest::newRow("PPM types, plain arrangement") << "COIL" << 0 << 3 << "Type" << QStringList{"L/R", "M/S"};
    QTest::newRow("PPM peak indicators") << "COIL" << 0 << 0 << "Peak Indicator"
                                         << QStringList{"Off", "Peak", "True Peak", "BR Peak"};
    // BR Peak is not offered in VU, which fits the missing threshold cell in that mode.
    QTest::newRow("VU peak indicators") << "COIL" << 1 << 3 << "Peak Indicator"
                                        << QStringList{"Off", "Peak", "True Peak"};
    // Here the S-Mode cell comes from arrangement 1, as the type is left at its L/R default.
    QTest::newRow("S-modes") << "COIL" << 0 << 1 << "S-Mode" << QStringList{"M3", "M6"};
    QTest::newRow("loudness types") << "COIL" << 3 << 0 << "Loudness Type" << QStringList{"M", "S", "I"};
    QTest::newRow("numeric") << "COILMONO" << 0 << 0 << "Numeric" << QStringList{"on", "off"};
}

void TestMovingCoilMenu::offeredChoices()
{
    QFETCH(QString, group);
    QFETCH(int, mode);
    QFETCH(int, arrangement);
    QFETCH(QString, field);
    QFETCH(QStringList, choices);
    Scene scene;
    QVERIFY(scene.isReady());
    MovingCoilInstrument* coil = coilOf(group);
    QVERIFY(coil);
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilMode(mode));
    coil->setMovingCoilArrangement(MovingCoilArrangement(arrangement));
    QVERIFY(scene.open(group));
    // A field that cannot be tapped fails with the whole page text, which shows the cells that
    // were there instead.
    QVERIFY2(scene.tappedField(field), qPrintable(Harness::pageText()));
    QCOMPARE(scene.choices(), choices);
}

// Choices that decide which cells exist rebuild the page with the rules applied again.
void TestMovingCoilMenu::choicesRebuildThePage()
{
    Scene scene;
    QVERIFY(scene.isReady());
    // Starts from the fixture's defaults, and each choice below builds on the page left by the one
    // before, so the order of the steps matters.
    MovingCoilInstrument* coil = scene.open(QStringLiteral("COIL"));
    QVERIFY(coil);
    QVERIFY(scene.chose(QStringLiteral("Type"), QStringLiteral("M/S")));
    // The line breaks on both sides make this match a whole row, so a further cell in it would
    // fail the check.
    QVERIFY(cellLabels(Harness::pageText()).contains(QStringLiteral("\nS-Mode | Peak Indicator | Numeric\n")));
    QVERIFY(scene.chose(QStringLiteral("Type"), QStringLiteral("L/R")));
    QVERIFY(!Harness::pageText().contains(QStringLiteral("S-Mode")));

    // PPM to Loudness: scale, headroom, type and integration go, the peak indicator is
    // off and offers nothing else.
    QVERIFY(scene.chose(QStringLiteral("Mode"), QStringLiteral("Loudness")));
    // A plain search is enough for "Type": it would also match "Loudness Type", but the Loudness
    // mode has no such cell.
    const QString text = cellLabels(Harness::pageText());
    for (const char* gone : {"Scale", "Headroom Ref", "Type", "Integration Time", "BR Peak Threshold"})
        QVERIFY2(!text.contains(QLatin1String(gone)), gone);
    // The default BR Peak is not merely hidden; the instrument's own value has changed to Off.
    QCOMPARE(coil->getMovingCoilPeakIndicator(), MovingCoilPeakIndicatorOff);
    QVERIFY(Harness::pageText().contains(QStringLiteral("Peak Indicator = Off (disabled)")));

    // Numeric off, then a dual arrangement with its M and S needles in PPM.
    QVERIFY(scene.chose(QStringLiteral("Numeric"), QStringLiteral("off")));
    QVERIFY(!coil->isNumericEnabled());
    QVERIFY(scene.chose(QStringLiteral("Mode"), QStringLiteral("PPM")));
    QVERIFY(scene.chose(QStringLiteral("Arrangement"), QStringLiteral("Dual+M/S Vertical")));
    QUILLON_COMPARE_TEXT(cellLabels(Harness::pageText()).section(QLatin1Char('\n'), 2, 4),
             QStringLiteral("Headroom Ref | Integration Time | (empty)\n#\nS-Mode | Peak Indicator | Numeric"));
    // The preset text is read after saving, since the choices have only reached the instrument
    // until then.
    QVERIFY(scene.fixture.save());
    const QString preset = scene.fixture.presetText();
    QCOMPARE(savedSetting(preset, QStringLiteral("COIL"), QStringLiteral("MovingCoilArrangement")),
             QStringLiteral("MovingCoilArrangementDualPlusMsVertical"));
    QCOMPARE(savedSetting(preset, QStringLiteral("COIL"), QStringLiteral("NumericEnabled")), QStringLiteral("0"));
}

// Opening validates: values outside the rules become the first allowed ones, the
// headroom is labelled "Headroom Ref"; saved as such.
void TestMovingCoilMenu::openingCorrectsThePreset()
{
    Scene scene;
    QVERIFY(scene.isReady());
    MovingCoilInstrument* coil = coilOf(QStringLiteral("COIL"));
    QVERIFY(coil);
    // Three values do not fit VU: the Dual arrangement, the scale Dig60 and the BR Peak indicator
    // that the fixture brings as its default.
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilModeVu);
    coil->setMovingCoilArrangement(MovingCoilArrangementDual);
    coil->getPpmBarConfig()->getScaleNameAttribute()->setValue(QStringLiteral("Dig60"));
    QVERIFY(scene.open(QStringLiteral("COIL")));
    // Stereo Horizontal and Off are the first entries that VU offers for their fields, as listed
    // in offeredChoices_data().
    QCOMPARE(coil->getMovingCoilArrangement(), MovingCoilArrangementStereoHorizontal);
    QCOMPARE(coil->getPpmBarConfig()->getScaleName(), QStringLiteral("VuDig"));
    QCOMPARE(coil->getMovingCoilPeakIndicator(), MovingCoilPeakIndicatorOff);
    QCOMPARE(coil->getPpmBarConfig()->getHeadroomAttribute()->getLabel(), QStringLiteral("Headroom Ref"));
    // No choice was made on the page, so what is saved below comes from opening it alone.
    QVERIFY(scene.fixture.save());
    const QString preset = scene.fixture.presetText();
    QCOMPARE(savedSetting(preset, QStringLiteral("COIL"), QStringLiteral("MovingCoilArrangement")),
             QStringLiteral("MovingCoilArrangementStereoHorizontal"));
    QCOMPARE(savedSetting(preset, QStringLiteral("COIL"), QStringLiteral("MovingCoilPeakIndicator")),
             QStringLiteral("MovingCoilPeakIndicatorOff"));
    QCOMPARE(savedSetting(preset, QStringLiteral("COIL"), QStringLiteral("PpmBarConfig/Scale")),
             QStringLiteral("VuDig"));
}

void TestMovingCoilMenu::thresholdRangeFollowsTheScale_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<float>("stored");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("saved");
    // A stored 10 lies above the range of 4 to 7 and becomes 7; the next row's 1 lies below it and
    // becomes 4. These scales have no unit.
    QTest::newRow("British2a, above") << "COILANALOG" << "British2a" << 10.0f << 4.0f << 7.0f << "" << "7.000000";
    QTest::newRow("qBritish2aMC, below") << "COIL" << "qBritish2aMC" << 1.0f << 4.0f << 7.0f << "" << "4.000000";
    // The same stored 10 as in the first row, but within 0 to 12 dB, so it stays as it is.
    QTest::newRow("British2b") << "COILANALOG" << "British2b" << 10.0f << 0.0f << 12.0f << "dB" << "10.000000";
    QTest::newRow("qBritish2bMC, above") << "COIL" << "qBritish2bMC" << 1000.0f << 0.0f << 12.0f << "dB"
                                         << "12.000000";
}

// The BR peak threshold takes the scale's range and unit each time the page is built,
// and its value is clamped into it.
void TestMovingCoilMenu::thresholdRangeFollowsTheScale()
{
    QFETCH(QString, group);
    QFETCH(QString, scale);
    QFETCH(float, stored);
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    QFETCH(QString, unit);
    QFETCH(QString, saved);
    Scene scene;
    QVERIFY(scene.isReady());
    MovingCoilInstrument* coil = coilOf(group);
    QVERIFY(coil);
    // The scale is written straight to its attribute and the threshold after it; the range is
    // checked only once the page has been opened.
    coil->getPpmBarConfig()->getScaleNameAttribute()->setValue(scale);
    NumericAttribute<float>* threshold = coil->getBritishPeakThresholdAttribute();
    threshold->setValue(stored);
    QVERIFY(scene.open(group));
    QCOMPARE(threshold->getMinValue(), minimum);
    QCOMPARE(threshold->getMaxValue(), maximum);
    QCOMPARE(threshold->getUnit(), unit);
    QVERIFY(scene.fixture.save());
    // The saved text is compared as well, so the clamped value must have replaced the stored one
    // in the instrument and not just on the page.
    QCOMPARE(savedSetting(scene.fixture.presetText(), group, QStringLiteral("BritishPeakThreshold")), saved);
}

// Steps of 0.25 that stop at both ends of the British IIa range.
void TestMovingCoilMenu::thresholdSliderStopsAtItsEnds()
{
    Scene scene;
    QVERIFY(scene.isReady());
    MovingCoilInstrument* coil = coilOf(QStringLiteral("COIL"));
    QVERIFY(coil);
    NumericAttribute<float>* threshold = coil->getBritishPeakThresholdAttribute();
    // A quarter step below 6.75 and two below the upper end. Multiples of 0.25 are exact in a
    // float, so the steps add up without rounding.
    threshold->setValue(6.5f);
    QVERIFY(scene.open(QStringLiteral("COIL")));
    QVERIFY(scene.tappedField(QStringLiteral("BR Peak Threshold")));
    QVERIFY(scene.tapped(QStringLiteral(">")));
    QCOMPARE(threshold->getValue(), 6.75f);
    // The first of these taps reaches 7.0; the other two must leave it there.
    for (int i = 0; i < 3; ++i)
        QVERIFY(scene.tapped(QStringLiteral(">")));
    QCOMPARE(threshold->getValue(), 7.0f);
    // From 7 down to 4 takes 12 steps of 0.25, so the last two taps press against the lower end.
    for (int i = 0; i < 14; ++i)
        QVERIFY(scene.tapped(QStringLiteral("<")));
    QCOMPARE(threshold->getValue(), 4.0f);
}

void TestMovingCoilMenu::badValuesBuildThePage_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<int>("arrangementAfter");
    // The mode is out of range but the arrangement is not, so 0 must come through unchanged.
    QTest::newRow("mode 9") << "COIL" << 9 << 0 << 0;
    QTest::newRow("arrangement 9") << "COIL" << 0 << 9 << 0;
    QTest::newRow("mode and arrangement 9, single channel") << "COILMONO" << 9 << 9 << 0;
    // Arrangement 4 is kept although the mode is out of range: a bad mode must not reset an
    // arrangement that is allowed.
    QTest::newRow("negative mode, VU-only arrangement") << "COILANALOG" << -1 << 4 << 4;
}

// Values outside the tables, from a foreign file: the page builds, the arrangement is
// corrected, the threshold clamped, and the page's choices still work.
void TestMovingCoilMenu::badValuesBuildThePage()
{
    QFETCH(QString, group);
    QFETCH(int, mode);
    QFETCH(int, arrangement);
    QFETCH(int, arrangementAfter);
    Scene scene;
    QVERIFY(scene.isReady());
    MovingCoilInstrument* coil = coilOf(group);
    QVERIFY(coil);
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilMode(mode));
    coil->setMovingCoilArrangement(MovingCoilArrangement(arrangement));
    coil->getBritishPeakThresholdAttribute()->setValue(1000.0f);
    QVERIFY(scene.open(group));
    // Keys is the last cell of the page, so finding its row shows that the page was built to its
    // end.
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nKeys = Configure\n")));
    QCOMPARE(int(coil->getMovingCoilArrangement()), arrangementAfter);
    // 12 is the highest upper end among the scales tested above, so the check does not depend on
    // the scale the group has.
    QVERIFY(coil->getBritishPeakThreshold() <= 12.0f);
    // Choosing a mode must work even when the stored one matches no entry of the list.
    QVERIFY(scene.chose(QStringLiteral("Mode"), QStringLiteral("VU")));
    QCOMPARE(coil->getMovingCoilMode(), MovingCoilModeVu);
}

void TestMovingCoilMenu::helpFiles_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("help");
    // An empty page name stays on the moving coil's own page; the other row first taps the caption
    // Configure, the value of the Keys cell, to get to the page below it.
    QTest::newRow("page") << "" << "MovingCoilMenu/MovingCoilMenu.html";
    QTest::newRow("keys page") << "Configure" << "MovingCoilMenu/MovingCoilMenuButton.html";
}

// The file the frame's Help opens, each shipped in English and German.
void TestMovingCoilMenu::helpFiles()
{
    QFETCH(QString, page);
    QFETCH(QString, help);
    Scene scene;
    QVERIFY(scene.isReady());
    QString opened;
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString&) {
        opened = file;
        return newStandInPage(QStringLiteral("Help"));
    });
    QVERIFY(scene.open(QStringLiteral("COIL")));
    if (!page.isEmpty())
        QVERIFY(scene.tapped(page));
    QVERIFY(scene.tapped(QStringLiteral("Help")));
    QCOMPARE(opened, help);
    for (const char* language : {"en", "de"}) {
        const QString file = TestSupport::sourcePath("resources/vantrelfs/language/%1/help/%2")
                                 .arg(QString::fromLatin1(language), help);
        // A missing file has size 0 as well, so this covers files that are absent and files that
        // are empty.
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    }
}

// The page in every mode, built with the German catalogue installed: none of its texts
// is missing from it.
void TestMovingCoilMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    QVERIFY(scene.isReady());
    MovingCoilInstrument* coil = coilOf(QStringLiteral("COIL"));
    QVERIFY(coil);
    // Must come before the first open(), so that the page's texts are looked up in German. The
    // guard below is destroyed before scene and german, so the translator is removed while it
    // still exists.
    QVERIFY(QCoreApplication::installTranslator(&german));
    const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    // With M/S the first pass, in PPM, shows the S-Mode cell too, so its text is looked up as
    // well.
    coil->setMovingCoilType(MovingCoilTypeMS);
    QStringList shown;
    for (MovingCoilMode mode :
         {MovingCoilModePpm, MovingCoilModeVu, MovingCoilModeLoudness, MovingCoilModePpmLoudness}) {
        // Opening corrects the instrument, so each pass starts from the values the one before has
        // left; VU, for instance, turns Dual into Stereo Horizontal.
        coil->getMovingCoilModeAttribute()->setValue(mode);
        QVERIFY(scene.open(QStringLiteral("COIL")));
        shown << Harness::pageText();
    }
    // A German word on the pages proves that the catalogue was in use; had it not been asked at
    // all, it would have no misses either.
    QVERIFY2(shown.join(QString()).contains(QStringLiteral("Tasten")), qPrintable(shown.join(QString())));
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestMovingCoilMenu::pageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// The fullest page, PPM + Loudness on a digital stereo group with its threshold and
// loudness type rows: no overlapping buttons, no shortened caption.
void TestMovingCoilMenu::pageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.isReady());
    MovingCoilInstrument* coil = coilOf(QStringLiteral("COIL"));
    QVERIFY(coil);
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilModePpmLoudness);
    QVERIFY(scene.open(QStringLiteral("COIL")));
    // Opening the threshold puts its slider into the detail area, so the layout check covers that
    // as well.
    QVERIFY(scene.tappedField(QStringLiteral("BR Peak Threshold")));
    const QStringList faults = Harness::layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // Reached only when the layout has no faults, since a failing check returns before it.
    scene.menu.saveScreenshot(QStringLiteral("page"));
}

} // namespace MovingCoilMenuTest

using MovingCoilMenuTest::TestMovingCoilMenu;
// The using declaration above lets the macro take the class name without its namespace. The moc
// file is included here because the class with Q_OBJECT is defined in this source file.
QUILLON_TEST(TestMovingCoilMenu)
#include "tst_movingcoilmenu.moc"
