/*
 * Drives the tolerance, label and defaults pages of a loudness standard through a test menu and
 * checks both the text they show and what ends up in the saved preset. A typical test builds a
 * Harness, loads a preset into it through a MenuPageFixture, shows a page over one of the preset's
 * groups, taps and types, then saves and reads single settings back from the preset text. Edits go
 * to the standard of the group the page was built over, so some checks read that object before
 * saving. MenuPages is shared between tests and is cleared around each one. Two tests use a group
 * made in code instead of the preset.
 */
#include "loudnesspagetest.h"
#include "fieldpage.h"
#include "germanmisses.h"
#include "testpaths.h"
#include "testregistry.h"

#include "config/loudnesstype/aribloudnesstype.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "menu/loudnessbasemenu.h"
#include "menu/loudnessdefaultmenu.h"
#include "menu/loudnesslabelmenu.h"
#include "menu/testtimecontrolmenu.h"
#include "menu/tolerancerangemenu.h"
#include "menubase/menupages.h"

#include <QSet>
#include <QTest>
#include <QTranslator>

#include <cmath>

namespace LoudnessPageTest::Pages {

using TestSupport::MenuPageFixture;

// Passed to MenuPageFixture to select the preset. The group names used below, such as EBU, BAD and
// CUSTOM, have to match groups in it, and the expected texts depend on the values stored there.
const QString Fixture = QStringLiteral("loudness");

// The tolerance page's rows of a loudness standard, upper then lower values in the
// order true peak, momentary, short-term, integrated.
QStringList toleranceRows(const QStringList& high, const QStringList& low)
{
    // Both lists need four entries, already formatted with sign and decimals. The four-argument
    // arg fills the markers in one pass: {"0.0", "+1.0", "+1.0", "+1.0"} gives "TP Headroom = 0.0
    // dB | M High = +1.0 LU | S High = +1.0 LU | I High = +1.0 LU". The double blank after "Low"
    // belongs to the label on the page and counts in the comparison.
    return {QStringLiteral("TP Headroom = %1 dB | M High = %2 LU | S High = %3 LU | I High = %4 LU")
                .arg(high[0], high[1], high[2], high[3]),
            QStringLiteral("TP Operation Range = %1 dB | M Low  = %2 LU | S Low  = %3 LU | I Low  = %4 LU")
                .arg(low[0], low[1], low[2], low[3])};
}

// The subtitle and the single choice row that follow the bands. For a group without bands, such as
// SPL, they are the whole content of the page.
QStringList truePeakRows(const QString& item)
{
    return {QStringLiteral("# True Peak"), QStringLiteral("Over Sensitivity = ") + item};
}

// Last line of a page's text. Ending an expected text with it also proves that no further row
// stands between the expected ones and the buttons.
const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");

using TestSupport::GermanMisses;

// The tolerance, label and defaults pages of an audio group's loudness standard, over
// the groups of the loudness fixture preset.
class TestLoudnessPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Qt Test first calls the slot ending in _data to fill the table, then runs the slot of the
    // same name once for each row. The two names must therefore stay in step when one is renamed.
    void toleranceRowsShowTheStandardsBands_data();
    void toleranceRowsShowTheStandardsBands();
    void toleranceEditsStepAndClamp_data();
    void toleranceEditsStepAndClamp();
    void newAribStandardSavesMinusZero();
    void splTruePeakChoiceIsSaved();
    void labelRowsAreSavedAndStopAt15Characters();
    void renamedMomentaryLabelKeepsToleranceLabels();
    void labelPageOfSplIsEmpty();
    void labelStoredLongerIsShownWhole();
    void defaultsResetACustomStandard_data();
    void defaultsResetACustomStandard();
    void defaultsOnSplOnlyReturn();
    void groupWithoutStandardBuildsEveryPage();
    void everyTextOfThePagesIsInTheGermanCatalogue();
    void tolerancePageLaysOutCleanly_data();
    void tolerancePageLaysOutCleanly();
};

void TestLoudnessPages::init()
{
    // Cleared before the test as well as after it, so a slot does not depend on what tests outside
    // this class left behind.
    MenuPages::clear();
}

void TestLoudnessPages::cleanup()
{
    // Qt Test calls cleanup also when a check has failed and returned early from the slot, so the
    // next test starts without the failed one's entries.
    MenuPages::clear();
}

void TestLoudnessPages::toleranceRowsShowTheStandardsBands_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("EBU") << "EBU"
                         << toleranceRows({"0.0", "+1.0", "+1.0", "+1.0"}, {"-9.0", "-1.0", "-1.0", "-1.0"}) +
                                truePeakRows("-1.0 dBTP");
    QTest::newRow("AGCOM") << "AGCOM"
                           << toleranceRows({"0.0", "+0.5", "+0.5", "+0.5"}, {"-9.0", "-0.5", "-0.5", "-0.5"}) +
                                  truePeakRows("-1.0 dBTP");
    // The two zeros are written differently: an upper band keeps its plus sign, "+0.0", while a
    // lower band of zero shows no sign at all.
    QTest::newRow("ARIB") << "ARIB"
                          << toleranceRows({"0.0", "+0.0", "+0.0", "+0.0"}, {"-9.0", "0.0", "0.0", "0.0"}) +
                                 truePeakRows("-1.0 dBTP");
    QTest::newRow("SPL") << "SPL" << truePeakRows("-1.0 dBTP");
    // A standard name that is not known gives the same page as SPL: no bands, just the true peak
    // choice.
    QTest::newRow("unknown standard name") << "UNKNOWN" << truePeakRows("-1.0 dBTP");
    // Showing a page does not clamp. The stored +25.0 and -30.0 appear unchanged, although the
    // sliders end at 10 and -12; the edit test below shows that a press brings them back into
    // range.
    QTest::newRow("bands outside their ranges in the file")
        << "BAD" << toleranceRows({"0.0", "+25.0", "+1.0", "+1.0"}, {"-9.0", "-1.0", "-1.0", "-30.0"}) +
                        truePeakRows("-1.0 dBTP");
}

void TestLoudnessPages::toleranceRowsShowTheStandardsBands()
{
    QFETCH(QString, group);
    QFETCH(QStringList, rows);
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup spare;
    showPage(menu, new ToleranceRangeMenu(groupNamed(group, spare)));
    // The whole page is compared, from title to buttons, so an extra, missing or reordered row
    // fails as well as a wrong value.
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(QStringList{"Tolerance Levels"} + rows + QStringList{Buttons}));
}

// The key column is both the name of the band's attribute and its key in the preset. The start
// value replaces the one from the file, which lets a row begin close to an end and reach it in a
// few presses.
void TestLoudnessPages::toleranceEditsStepAndClamp_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<float>("start");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("saved");
    QTest::newRow("one step up") << "EBU" << "S ToleranceRangeHigh" << 1.0f << ">" << 1 << "1.100000";
    QTest::newRow("one step down") << "EBU" << "TP Operation" << -9.0f << "<" << 1 << "-9.100000";
    // 9.8 goes to 9.9 and 10.0 with the first two presses; the third and fourth must change
    // nothing.
    QTest::newRow("upper stops at 10") << "EBU" << "M ToleranceRangeHigh" << 9.8f << ">" << 4 << "10.000000";
    QTest::newRow("lower stops at -12") << "EBU" << "I ToleranceRangeLow" << -11.9f << "<" << 3 << "-12.000000";
    // One press takes 0.1 to zero and two more must leave it there. The expected text also demands
    // a plain zero: a rounding remainder saved as "-0.000000" would fail.
    QTest::newRow("upper stops at 0") << "EBU" << "M ToleranceRangeHigh" << 0.1f << "<" << 3 << "0.000000";
    QTest::newRow("lower stops at 0") << "EBU" << "S ToleranceRangeLow" << -0.1f << ">" << 3 << "0.000000";
    // The press points further out of the range, yet the result is the end of the range, 10, and
    // not 25.1. The next row is the mirror case, from -30 to -12.
    QTest::newRow("stored above the range") << "BAD" << "M ToleranceRangeHigh" << 25.0f << ">" << 1 << "10.000000";
    QTest::newRow("stored below the range") << "BAD" << "I ToleranceRangeLow" << -30.0f << "<" << 1 << "-12.000000";
}

// A band's field opens its slider; each arrow press steps 0.1 and stops at the band's
// ends, and the value is saved with the preset.
void TestLoudnessPages::toleranceEditsStepAndClamp()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(float, start);
    QFETCH(QString, arrow);
    QFETCH(int, presses);
    QFETCH(QString, saved);
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup* audioGroup = groupNamed(group);
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(audioGroup);
    // A group may have no loudness standard, as SPL has none here, so the pointer is checked
    // before the bands are asked for.
    QVERIFY(standard);
    NumericAttribute<float>* band = nullptr;
    for (NumericAttribute<float>* candidate :
         {standard->getToleranceAttributeHighTP(), standard->getToleranceAttributeHighMomentary(),
          standard->getToleranceAttributeHighShort(), standard->getToleranceAttributeHighIntegrated(),
          standard->getToleranceAttributeLowTP(), standard->getToleranceAttributeLowMomentary(),
          standard->getToleranceAttributeLowShort(), standard->getToleranceAttributeLowIntegrated()}) {
        // Looks the band up by its attribute name, so a data row can choose among the eight bands
        // with a plain string. A misspelt key leaves band null and stops the test at the check
        // after the loop.
        if (candidate->getName() == key)
            band = candidate;
    }
    QVERIFY(band);
    // Value and focus are both set before the page is shown, so it is built with this band's
    // slider already open at the start value and no tap on the field is needed.
    band->setValue(start);
    auto* page = new ToleranceRangeMenu(audioGroup);
    page->setFocus(band);
    showPage(menu, page);
    // Each press has to find its arrow, also those made when the value already stands at its end:
    // the arrow stays on the page there.
    for (int i = 0; i < presses; ++i)
        QVERIFY(tapped(menu, arrow));
    QVERIFY(fixture.save());
    QCOMPARE(savedSetting(fixture.presetText(), group, QStringLiteral("LoudnessType/") + key), saved);
}

// A standard chosen anew sets its lower bands to the negated tolerance: minus zero for
// ARIB's tolerance of 0, kept through the save.
void TestLoudnessPages::newAribStandardSavesMinusZero()
{
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("EBU"));
    // Replaces the EBU standard of the loaded group, so the bands come from the constructor of the
    // ARIB type and not from values read out of the file.
    group->setLoudnessType(new AribLoudnessType(group));
    showPage(menu, new ToleranceRangeMenu(group));
    // The page must not show the sign of the minus zero, while the file checked below must keep
    // it.
    QVERIFY(Harness::pageText().contains(toleranceRows({"0.0", "+0.0", "+0.0", "+0.0"}, {"-9.0", "0.0", "0.0", "0.0"})
                                             .join(QLatin1Char('\n'))));
    QVERIFY(fixture.save());
    const QString preset = fixture.presetText();
    // The saved text is compared because a comparison of numbers could not tell the two apart: in
    // floating point -0.0 equals 0.0. The upper band checked afterwards stays at plain zero.
    for (const char* key : {"M ToleranceRangeLow", "S ToleranceRangeLow", "I ToleranceRangeLow"})
        QCOMPARE(savedSetting(preset, "EBU", QStringLiteral("LoudnessType/") + QLatin1String(key)), "-0.000000");
    QCOMPARE(savedSetting(preset, "EBU", "LoudnessType/M ToleranceRangeHigh"), "0.000000");
}

// SPL has no bands, but its true peak choice can still be edited. The setting is saved under the
// group itself, without the "LoudnessType/" prefix that the bands have.
void TestLoudnessPages::splTruePeakChoiceIsSaved()
{
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    showPage(menu, new ToleranceRangeMenu(groupNamed(QStringLiteral("SPL"))));
    // The first tap hits the value shown in the row and opens the list of choices; the second
    // picks the new item from that list.
    QVERIFY(tapped(menu, QStringLiteral("-1.0 dBTP")));
    QVERIFY2(tapped(menu, QStringLiteral("-3.0 dBTP")), qPrintable(Harness::pageText()));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nOver Sensitivity = [-3.0 dBTP]\n")),
             qPrintable(Harness::pageText()));
    QVERIFY(fixture.save());
    QCOMPARE(savedSetting(fixture.presetText(), "SPL", "TruepeakOverSensitivity"), "TruepeakOverSensitivity_3db");
}

// Each label row opens the text keyboard and writes at every key; a 16th character is
// not taken.
void TestLoudnessPages::labelRowsAreSavedAndStopAt15Characters()
{
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    showPage(menu, new LoudnessLabelMenu(groupNamed(QStringLiteral("EBU"))));
    QUILLON_COMPARE_TEXT(Harness::pageText(),
                         lines({"Loudness Labels", "Momentary = M", "Short = S", "Integrated = I", Buttons}));
    // The keyboard continues the existing label, so typing T turns "S" into "ST" without clearing
    // it first.
    QVERIFY(tapped(menu, QStringLiteral("S")));
    menu.key(Qt::Key_T);
    menu.step(2);
    QVERIFY(tapped(menu, QStringLiteral("I")));
    // With the "I" already there, 15 more keys would make 16 characters. The last X is refused,
    // which leaves "I" and 14 X, as checked at the end.
    for (int i = 0; i < 15; ++i)
        menu.key(Qt::Key_X);
    menu.step(2);
    QVERIFY(tapped(menu, QStringLiteral("M")));
    // Backspace empties the one-letter label before the new letter is typed; without it the label
    // would become "ML".
    menu.key(Qt::Key_Backspace);
    menu.key(Qt::Key_L);
    menu.step(2);
    QVERIFY(fixture.save());
    const QString preset = fixture.presetText();
    QCOMPARE(savedSetting(preset, "EBU", "LoudnessType/MomentaryBarLabel"), "L");
    QCOMPARE(savedSetting(preset, "EBU", "LoudnessType/ShortBarLabel"), "ST");
    QCOMPARE(savedSetting(preset, "EBU", "LoudnessType/IntegratedBarLabel"), QStringLiteral("I") + QString(14, u'X'));
}

// The tolerance labels keep the bar labels the standard was made with.
void TestLoudnessPages::renamedMomentaryLabelKeepsToleranceLabels()
{
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("EBU"));
    showPage(menu, new LoudnessLabelMenu(group));
    QVERIFY(tapped(menu, QStringLiteral("M")));
    menu.key(Qt::Key_Backspace);
    menu.key(Qt::Key_Q);
    menu.step(2);
    // Proves that the rename has reached the standard. Without this check the unchanged "M High"
    // and "M Low" below could simply mean that nothing was typed.
    QCOMPARE(LoudnessBaseMenu::loudnessStandardOf(group)->getMomentaryBarLabel(), QStringLiteral("Q"));
    menu.frame()->showMenuScreenAndAddToHistory(new ToleranceRangeMenu(group));
    menu.step(3);
    const QString shown = Harness::pageText();
    QVERIFY2(shown.contains(QStringLiteral("| M High = +1.0 LU |")) && shown.contains(QStringLiteral("| M Low  = -1.0 LU |")),
             qPrintable(shown));
}

// Neither a group with the SPL standard nor one with an unknown standard has bar labels to edit,
// so title and buttons are all that is left.
void TestLoudnessPages::labelPageOfSplIsEmpty()
{
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup spare;
    for (const char* group : {"SPL", "UNKNOWN"}) {
        showPage(menu, new LoudnessLabelMenu(groupNamed(QString::fromLatin1(group), spare)));
        QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Loudness Labels", Buttons}));
        // Takes the first group's page away before the second one is shown, so the second pass
        // cannot read the text of the first.
        menu.frame()->removeMenuScreens();
    }
}

// A label of 18 characters from the file shows whole; a key adds nothing to it and
// backspace shortens it.
void TestLoudnessPages::labelStoredLongerIsShownWhole()
{
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("BAD"));
    showPage(menu, new LoudnessLabelMenu(group));
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nMomentary = MOMENTARY LOUDNESS\n")));
    QVERIFY(tapped(menu, QStringLiteral("MOMENTARY LOUDNESS")));
    // The limit of 15 characters applies to typing only. This label has 18, so the X is refused,
    // but the label is not cut to the limit either; one backspace later it has 17.
    menu.key(Qt::Key_X);
    menu.step(2);
    QCOMPARE(LoudnessBaseMenu::loudnessStandardOf(group)->getMomentaryBarLabel(), QStringLiteral("MOMENTARY LOUDNESS"));
    menu.key(Qt::Key_Backspace);
    menu.step(2);
    QCOMPARE(LoudnessBaseMenu::loudnessStandardOf(group)->getMomentaryBarLabel(), QStringLiteral("MOMENTARY LOUDNES"));
}

// The target is saved as a whole number, "-23", the relative gate with six decimals. ITU and ATSC
// expect the same values except for the scale name, so that column alone proves that the right one
// of the two buttons took effect.
void TestLoudnessPages::defaultsResetACustomStandard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("relativeGate");
    QTest::addColumn<QString>("truePeak");
    QTest::addColumn<QString>("unit");
    QTest::newRow("EBU") << "EBU" << "-23" << "Ebu9" << "-10.000000" << "TruepeakOverSensitivity_1db" << "LUFS";
    QTest::newRow("ITU") << "ITU" << "-24" << "ItuBS1771" << "-10.000000" << "TruepeakOverSensitivity_2db" << "LKFS";
    QTest::newRow("ATSC") << "ATSC" << "-24" << "ATSC0" << "-10.000000" << "TruepeakOverSensitivity_2db" << "LKFS";
}

// The Custom group (target -18, relative gate -20, true peak -3.0 dBTP) is reset by one
// press, which returns to the page below; the reset values are saved.
void TestLoudnessPages::defaultsResetACustomStandard()
{
    QFETCH(QString, button);
    QFETCH(QString, target);
    QFETCH(QString, scale);
    QFETCH(QString, relativeGate);
    QFETCH(QString, truePeak);
    QFETCH(QString, unit);
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("CUSTOM"));
    // A tolerance band is not part of the reset. It is read at the end to show that the defaults
    // leave the other settings of the standard alone.
    const QString untouched = QStringLiteral("LoudnessType/M ToleranceRangeHigh");
    auto* below = new FieldPage(QStringLiteral("Loudness"));
    showPage(menu, below);
    menu.frame()->showMenuScreenAndAddToHistory(new LoudnessDefaultMenu(group));
    menu.step(3);
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Select Loudness type", "EBU", "ITU", "ATSC", Buttons}));
    QVERIFY(tapped(menu, button));
    menu.step(2);
    // Only the page below is left in the history, so the press itself closed the defaults page.
    // Its build count of 2 stands for the first showing and the return, which means it is rebuilt
    // and can show the reset values.
    QCOMPARE(menu.frame()->getHistoryCount(), 1);
    QCOMPARE(menu.frame()->getActiveMenuScreen(), below);
    QCOMPARE(below->builds, 2);
    QCOMPARE(LoudnessBaseMenu::loudnessStandardOf(group)->getTargetLevelAttribute()->getUnit(), unit);
    QVERIFY(fixture.save());
    const QString preset = fixture.presetText();
    QCOMPARE(savedSetting(preset, "CUSTOM", "LoudnessType/TargetLevel"), target);
    QCOMPARE(savedSetting(preset, "CUSTOM", "LoudnessType/ScaleName"), scale);
    QCOMPARE(savedSetting(preset, "CUSTOM", "LoudnessType/RelativeGate"), relativeGate);
    QCOMPARE(savedSetting(preset, "CUSTOM", "TruepeakOverSensitivity"), truePeak);
    // The group stays a Custom standard. A reset copies the values of EBU, ITU or ATSC into it but
    // does not turn it into that standard.
    QCOMPARE(savedSetting(preset, "CUSTOM", "LoudnessType/Name"), "Custom");
    QCOMPARE(savedSetting(preset, "CUSTOM", untouched), "1.000000");
}

void TestLoudnessPages::defaultsOnSplOnlyReturn()
{
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    // Stays at the bottom of the history during the loop. Each pass puts a defaults page on top,
    // and the count of 1 shows that the press removed it again.
    showPage(menu, new FieldPage(QStringLiteral("Loudness")));
    for (const char* button : {"EBU", "ITU", "ATSC"}) {
        menu.frame()->showMenuScreenAndAddToHistory(new LoudnessDefaultMenu(groupNamed(QStringLiteral("SPL"))));
        menu.step(3);
        QVERIFY(tapped(menu, QString::fromLatin1(button)));
        menu.step(2);
        QCOMPARE(menu.frame()->getHistoryCount(), 1);
    }
    QVERIFY(fixture.save());
    // Each reset would change the scale; ITU and ATSC the true-peak item as well.
    const QString preset = fixture.presetText();
    QCOMPARE(savedSetting(preset, "SPL", "LoudnessType/Name"), "SPL");
    QCOMPARE(savedSetting(preset, "SPL", "LoudnessType/ScaleName"), "Spl");
    QCOMPARE(savedSetting(preset, "SPL", "TruepeakOverSensitivity"), "TruepeakOverSensitivity_1db");
}

// A group made in code has no standard until one is chosen: the pages show what they
// show for SPL, and the defaults only return.
void TestLoudnessPages::groupWithoutStandardBuildsEveryPage()
{
    Harness menu;
    AudioGroup group;
    QVERIFY(!group.getLoudnessType());
    LoudnessDefaultMenu defaults(&group);
    QCOMPARE(defaults.getAudioGroup(), &group);
    QVERIFY(!defaults.getLoudnessType());
    // The page can also be constructed without a group; asking it for the standard then gives
    // null.
    QVERIFY(!LoudnessDefaultMenu(nullptr).getLoudnessType());
    showPage(menu, new ToleranceRangeMenu(&group));
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(QStringList{"Tolerance Levels"} + truePeakRows("-1.0 dBTP") + QStringList{Buttons}));
    menu.frame()->showMenuScreenAndAddToHistory(new LoudnessLabelMenu(&group));
    menu.step(3);
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Loudness Labels", Buttons}));
    menu.frame()->showMenuScreenAndAddToHistory(new LoudnessDefaultMenu(&group));
    menu.step(3);
    QVERIFY(tapped(menu, QStringLiteral("EBU")));
    menu.step(2);
    // The tolerance and the label page are left; the defaults page has closed itself. The press
    // must not create a standard for the group either, as the next line checks.
    QCOMPARE(menu.frame()->getHistoryCount(), 2);
    QVERIFY(!group.getLoudnessType());
    // The group is declared after the harness and is therefore destroyed before it. The screens
    // built over it are taken down while it still exists.
    menu.frame()->removeMenuScreens();
    menu.frame()->closeMenu();
    menu.step(3);
}

// Each page built with the German catalogue installed, the tolerance band and the test
// time start fields open: none of their texts is missing from it.
void TestLoudnessPages::everyTextOfThePagesIsInTheGermanCatalogue()
{
    GermanMisses german;
    QVERIFY(german.load());
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    // Lookups are recorded from here on, after the preset has been loaded and before the first
    // page is constructed.
    QVERIFY(QCoreApplication::installTranslator(&german));
    AudioGroup* group = groupNamed(QStringLiteral("EBU"));
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(group);
    auto* tolerance = new ToleranceRangeMenu(group);
    tolerance->setFocus(standard->getToleranceAttributeLowShort());
    auto* testTime = new TestTimeControlMenu(group);
    testTime->setFocus(standard->getTestTimeControlStartAttribute());
    standard->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartAutostartGate);
    standard->setTestTimeControlStop(TestTimeControlStopAutostopGateTime);
    // The list type is spelled out because the elements are pointers to different page classes,
    // from which no common type would be deduced. The test time page comes last, so the text read
    // after the loop is its text.
    for (MenuScreen* page : std::initializer_list<MenuScreen*>{
             tolerance, new LoudnessLabelMenu(group), new LoudnessDefaultMenu(group), testTime}) {
        showPage(menu, page);
    }
    const QString shown = Harness::pageText();
    // Removed before the checks, which return at the first failure, so that later tests see
    // untranslated texts whatever the outcome here.
    QCoreApplication::removeTranslator(&german);
    // Makes sure that the catalogue was really in use. If no text had been looked up, the list of
    // misses would be empty too and the test would pass for nothing.
    QVERIFY2(shown.startsWith(QStringLiteral("Messzeitsteuerung\nMessung starten = ")) &&
                 shown.contains(QStringLiteral("\nHinweis: ")),
             qPrintable(shown));
    QStringList misses = german.misses.values();
    // A set has no fixed order; sorting gives the same failure message in each run.
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestLoudnessPages::tolerancePageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// The EBU bands with the momentary upper band's slider open: no button overlaps another,
// and the screen is the committed picture.
void TestLoudnessPages::tolerancePageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Harness menu{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    AudioGroup group;
    // The standard's own default bands are used, without a preset, so the picture does not change
    // when the fixture file is edited.
    group.setLoudnessType(new EbuLoudnessType(&group));
    auto* page = new ToleranceRangeMenu(&group);
    page->setFocus(LoudnessBaseMenu::loudnessStandardOf(&group)->getToleranceAttributeHighMomentary());
    showPage(menu, page);
    menu.step(2);
    // Saved before the checks, so the picture is there to look at when one of them fails.
    menu.saveScreenshot();
    // A quarter of the main column at 800 x 480 is too narrow for the label
    // "TP Operation Range": it is cut, in a smaller font. Nothing else may be.
    QStringList faults = Harness::layoutFaults();
    // The exception covers this one caption and landscape only. It contains the value -9.0, so
    // another default for that band would bring the fault back into the list.
    if (orientation == Harness::Landscape) {
        faults.removeIf([](const QString& fault) {
            return fault.startsWith(QStringLiteral("caption does not fit: \"TP Operation Range -9.0 dB\""));
        });
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    const QString differs = menu.compareWithGolden(TestSupport::testData("menu/golden"));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

} // namespace LoudnessPageTest::Pages

using LoudnessPageTest::Pages::TestLoudnessPages;
// The using declaration above lets the macro take the plain class name. The moc include has to
// stay because the Q_OBJECT class is declared in this source file and not in a header.
QUILLON_TEST(TestLoudnessPages)
#include "tst_loudnesspages.moc"
