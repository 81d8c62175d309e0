/*
 * Checks the page for the integration times and gates of a loudness standard: which fields each
 * standard shows or locks, what the lists offer, and when a change is written. Tests take a group
 * from the "timegate" preset, show the page over it, tap by visible text and compare the page or
 * the saved settings. Gates come in two forms: a choice from a global item table, written when the
 * page is left, and a slider on Custom standards, written at each step. The item tables are
 * shared, and the label of the silence gate item follows the standard shown last, so it has to be
 * read after the page is built.
 */
#include "fieldpage.h"
#include "germanmisses.h"
#include "loudnesspagetest.h"
#include "testregistry.h"

#include "config/defines.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "menu/loudnesschannelweightingsmenu.h"
#include "menu/loudnesstimemenu.h"
#include "menu/loudnesstimemenudefines.h"
#include "menubase/menupages.h"

#include <QTest>

#include <cmath>

namespace LoudnessPageTest::TimeAndGate {

using TestSupport::MenuPageFixture;

// Selects the preset that the groups below come from; they are looked up by names such as "ITU",
// "IIR 500" or "GATES".
const QString Fixture = QStringLiteral("timegate");
const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");
// Subtitles of the two kinds of integration in the momentary list. They are kept without the "# "
// that marks a subtitle in the page text, because the tests also search the screen for the bare
// words.
const QString Sliding = QStringLiteral("Selection: Integration Time (SQR)");
const QString Iir = QStringLiteral("Selection: Integration (IIR)");

// The page up to the momentary row. The row is passed in whole, since its label, its brackets and
// its "(disabled)" mark depend on the standard; the other two of its three cells are empty.
QStringList momentary(const QString& row)
{
    return {QStringLiteral("Time & Gate"), QStringLiteral("# Momentary"), row + QStringLiteral(" | (empty) | (empty)")};
}

// The rest of the page. The short time takes one of three cells, the two gates take two. The multi
// channel standard has neither section, so its expected rows use momentary() alone.
QStringList shortAndGates(const QString& shortRow, const QString& silence, const QString& relative)
{
    return {QStringLiteral("# Short"), shortRow + QStringLiteral(" | (empty) | (empty)"),
            QStringLiteral("# Integrated"),
            silence + QStringLiteral(" | ") + relative + QStringLiteral(" | (empty)")};
}

// The sliding windows 200 to 1000 ms, two to a row, 400 ms selected.
const QStringList SlidingRows = {"200 ms | 300 ms", "[400 ms] | 500 ms", "600 ms | 700 ms", "800 ms | 900 ms",
                                 "1000 ms"};

// The time and gate page of a group's loudness standard, over the groups of the fixture
// preset "timegate", named after their standard or their case.
class TestLoudnessTimeMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gateTablesAreBuiltOnce();
    void pageFollowsTheStandard_data();
    void pageFollowsTheStandard();
    void switchedGatesAreWrittenOnLeaving_data();
    void switchedGatesAreWrittenOnLeaving();
    void momentaryChoiceRenamesTheRow();
    void gateEditsStepAndClamp_data();
    void gateEditsStepAndClamp();
    void pageWithoutLoudnessStandardIsEmpty();
    void everyTextOfBothPagesIsInTheGermanCatalogue();
    void timePageLaysOutCleanly_data();
    void timePageLaysOutCleanly();
};

void TestLoudnessTimeMenu::init()
{
    // Cleared here as well as in cleanup, so a test does not depend on the order in which the
    // tests run.
    MenuPages::clear();
}

void TestLoudnessTimeMenu::cleanup()
{
    MenuPages::clear();
}

// The items in the order of their table: value, persistent name, translation context.
void TestLoudnessTimeMenu::gateTablesAreBuiltOnce()
{
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    // Called with the menu and the preset already set up. If the tables have been filled by then,
    // a second filling must not append to them; that would show as more than two items in the
    // checks below.
    initDefines();
    const QStringList tables = TestSupport::definesTables();
    // Comparing the filtered lines with a list of one also requires that the table appears only
    // once in the output.
    QCOMPARE(tables.filter(QStringLiteral("g_relativeGates: ")),
             QStringList{"g_relativeGates: RelativeGateOff,RelativeGate10db"});
    QCOMPARE(tables.filter(QStringLiteral("g_silenceGates: ")),
             QStringList{"g_silenceGates: SilenceGateOff,SilenceGate70db"});
    QCOMPARE(g_relativeGates.size(), size_t(2));
    QCOMPARE(g_relativeGates[0]->getValue(), RelativeGateOff);
    QCOMPARE(g_relativeGates[1]->getValue(), RelativeGate10db);
    QCOMPARE(g_relativeGates[0]->getLabel(), "Off");
    QCOMPARE(g_relativeGates[1]->getLabel(), "-10 LU");
    QCOMPARE(g_silenceGates.size(), size_t(2));
    QCOMPARE(g_silenceGates[0]->getValue(), SilenceGateOff);
    QCOMPARE(g_silenceGates[1]->getValue(), SilenceGate70db);
    // Only the "Off" label is fixed. The label of the other silence gate item changes between "-70
    // LUFS" and "-70 LKFS" with the standard shown, so it is tested with the page instead.
    QCOMPARE(g_silenceGates[0]->getLabel(), "Off");
}

// The spelling of a gate tells its form: "-70 LKFS" is the label of a table item and can be
// switched, "-70.0 LUFS" is a number, either on a slider or disabled. The column offered starts
// with the subtitle of the list, followed by its rows.
void TestLoudnessTimeMenu::pageFollowsTheStandard_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("silenceOnLabel");
    // The brackets mark the field whose list is open. A disabled field still shows its list, so
    // the offered values can be checked for standards that do not let them be changed.
    const QString disabledMomentary = QStringLiteral("[Integration Time = 400 ms] (disabled)");
    const QString fixedShort = QStringLiteral("Integration Time = 3 s (disabled)");
    const QString editableShort = QStringLiteral("Integration Time = 3 s");
    const QStringList slidingOnly = QStringList{"# " + Sliding} + SlidingRows;
    // Shared by ITU, ATSC, CALM and OP-59: the short time can be edited and both gates are
    // choices.
    const QStringList switched = shortAndGates(editableShort, "Silence Gate = -70 LKFS", "Relative Gate = -10 LU");
    QTest::newRow("EBU R128") << "EBU"
                              << momentary(disabledMomentary) +
                                     shortAndGates(fixedShort, "Silence Gate = -70.0 LUFS (disabled)",
                                                   "Relative Gate = -10.0 LU (disabled)")
                              << slidingOnly << "-70 LUFS";
    // ITU, like ATSC below, offers 400 ms as the only window, where the other standards list all
    // nine from 200 to 1000 ms.
    QTest::newRow("ITU BS.1771") << "ITU" << momentary(disabledMomentary) + switched
                                 << QStringList{"# " + Sliding, "[400 ms]"} << "-70 LKFS";
    QTest::newRow("ATSC A/85") << "ATSC" << momentary(disabledMomentary) + switched
                               << QStringList{"# " + Sliding, "[400 ms]"} << "-70 LKFS";
    // The reverse of AGCOM: here the short time is fixed and the gates can be switched, there the
    // short time can be edited and the gates are fixed.
    QTest::newRow("ARIB") << "ARIB"
                          << momentary(disabledMomentary) +
                                 shortAndGates(fixedShort, "Silence Gate = -70 LKFS", "Relative Gate = -10 LU")
                          << slidingOnly << "-70 LKFS";
    QTest::newRow("CALM") << "CALM" << momentary(disabledMomentary) + switched << slidingOnly << "-70 LKFS";
    QTest::newRow("OP-59") << "OP-59" << momentary(disabledMomentary) + switched << slidingOnly << "-70 LKFS";
    QTest::newRow("AGCOM") << "AGCOM"
                           << momentary(disabledMomentary) +
                                  shortAndGates(editableShort, "Silence Gate = -70.0 LKFS (disabled)",
                                                "Relative Gate = -10.0 LU (disabled)")
                           << slidingOnly << "-70 LKFS";
    // Nothing is bracketed in this list, since the selected 400 ms is a sliding window. Both kinds
    // offer 400 ms, so the brackets are what tells them apart.
    const QStringList customIir = {"# " + Iir, "IEC 125 ms fast | 250 ms (IRT)", "400 ms | 750 ms",
                                   "IEC 1000 ms slow | 1500 ms", "2000 ms"};
    const QStringList customGates =
        shortAndGates(editableShort, "Silence Gate = -70.0 LUFS", "Relative Gate = -20.0 LU");
    // The page shows the gate in LUFS while the table item reads LKFS. The two do not conflict: a
    // Custom standard shows its gates as numbers and does not take their text from the table.
    QTest::newRow("Custom") << "CUSTOM" << momentary("[Integration Time = 400 ms]") + customGates
                            << customIir + QStringList{"# " + Sliding} + SlidingRows << "-70 LKFS";
    // The page ends after the momentary row: no short time and no gates.
    QTest::newRow("multi channel") << "MULTI" << momentary(disabledMomentary) << slidingOnly << "-70 LUFS";
    // The file's values as the standard loads them: the 500 ms IIR becomes 400 ms, a
    // number is no item name and gives the first item, gates are kept as they are.
    const QStringList customSlidingRows = {"200 ms | 300 ms", "400 ms | 500 ms", "600 ms | 700 ms",
                                           "800 ms | 900 ms", "1000 ms"};
    // With an IIR value selected, the row is called "Integration" instead of "Integration Time",
    // and the sliding 400 ms below it carries no brackets.
    QTest::newRow("500 ms IIR in the file")
        << "IIR 500"
        << momentary("[Integration = 400 ms]") +
               shortAndGates(editableShort, "Silence Gate = -70.0 LUFS", "Relative Gate = -10.0 LU")
        << QStringList{"# " + Iir, "IEC 125 ms fast | 250 ms (IRT)", "[400 ms] | 750 ms",
                       "IEC 1000 ms slow | 1500 ms", "2000 ms", "# " + Sliding} + customSlidingRows
        << "-70 LKFS";
    // The group names hold the stored number, and mid(5) cuts off "TIME " to name the row, for
    // example "99 in the file". Both numbers lead to the same page.
    for (const char* group : {"TIME 3", "TIME 99"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 in the file").arg(QString::fromLatin1(group).mid(5))))
            << group
            << momentary("[Integration = IEC 125 ms fast]") +
                   shortAndGates(editableShort, "Silence Gate = -70.0 LUFS", "Relative Gate = -10.0 LU")
            << QStringList{"# " + Iir, "[IEC 125 ms fast] | 250 ms (IRT)", "400 ms | 750 ms",
                           "IEC 1000 ms slow | 1500 ms", "2000 ms", "# " + Sliding} + customSlidingRows
            << "-70 LKFS";
    }
    // Values outside the range are shown as stored, -95.0 and 4.0. Building the page does not
    // correct them; the first press does, as tested in gateEditsStepAndClamp.
    QTest::newRow("gates outside their ranges")
        << "GATES"
        << momentary("[Integration Time = 400 ms]") +
               shortAndGates(editableShort, "Silence Gate = -95.0 LUFS", "Relative Gate = 4.0 LU")
        << customIir + QStringList{"# " + Sliding} + SlidingRows << "-70 LKFS";
}

// The page with the momentary list open: its rows, the values the list offers in
// order, and the label the shared silence gate item is given.
void TestLoudnessTimeMenu::pageFollowsTheStandard()
{
    QFETCH(QString, group);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, offered);
    QFETCH(QString, silenceOnLabel);
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup* audioGroup = groupNamed(group);
    QVERIFY(audioGroup);
    auto* page = new LoudnessTimeMenu(audioGroup);
    // Focusing the field before the page is shown opens its list at once. This works for disabled
    // fields too, which a tap might not open.
    page->setFocus(LoudnessBaseMenu::loudnessStandardOf(audioGroup)->getMomentaryIntegrationTimeAttribute());
    showPage(menu, page);
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(rows + QStringList{Buttons}));
    // The first subtitle is the detail column's own.
    QVERIFY(menu.find(offered.first().mid(2)));
    QCOMPARE(detailRows(page->getDetailContent()), offered.mid(1));
    QCOMPARE(EnumItem<SilenceGate>::getLabelByValue(g_silenceGates, SilenceGate70db), silenceOnLabel);
}

void TestLoudnessTimeMenu::switchedGatesAreWrittenOnLeaving_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QString>("saved");
    // A gate that is switched off is saved as minus infinity, written "-inf", and not under the
    // name of its table item.
    QTest::newRow("Back") << "Back" << "-inf";
    QTest::newRow("Save") << "Save" << "-inf";
    QTest::newRow("Cancel") << "Cancel" << "-10.000000";
}

// The ITU relative gate switched off is written when the page is left by Back or Save;
// Cancel leaves the file's -10.
void TestLoudnessTimeMenu::switchedGatesAreWrittenOnLeaving()
{
    QFETCH(QString, leave);
    QFETCH(QString, saved);
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("ITU"));
    // Gives Back and Cancel a page to return to.
    showPage(menu, new FieldPage(QStringLiteral("Loudness")));
    menu.frame()->showMenuScreenAndAddToHistory(new LoudnessTimeMenu(group));
    menu.step(3);
    // The text of a field button is its caption and its value, separated by a line break.
    // Including the value also proves that the gate starts at -10.
    QVERIFY(tapped(menu, QStringLiteral("Relative Gate\n-10 LU")));
    QCOMPARE(detailRows(menu.frame()->getActiveMenuScreen()->getDetailContent()), QStringList{"Off | [-10 LU]"});
    QVERIFY(tapped(menu, QStringLiteral("Off")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("| [Relative Gate = Off] |")),
             qPrintable(Harness::pageText()));
    // Chosen, not yet written.
    QCOMPARE(LoudnessBaseMenu::loudnessStandardOf(group)->getRelativeGate(), -10.0f);
    // Back writes the gates when it leaves the page, so the standard can be checked before
    // anything is saved. In the Save case the page is still open when the preset is saved, which
    // tests that saving writes the pending choice as well.
    if (leave == QLatin1String("Back")) {
        QVERIFY(tapped(menu, leave));
        // isinf accepts either sign; that it is minus infinity is settled by the saved text below.
        QVERIFY(std::isinf(LoudnessBaseMenu::loudnessStandardOf(group)->getRelativeGate()));
        QCOMPARE(LoudnessBaseMenu::loudnessStandardOf(group)->getSilenceGate(), -70.0f);
        QVERIFY(fixture.save());
    } else if (leave == QLatin1String("Save")) {
        QVERIFY(fixture.save());
    } else {
        // Nothing is saved in this case, so the text read below must still hold the value from the
        // file.
        QVERIFY(tapped(menu, leave));
        menu.step(3);
    }
    const QString preset = fixture.presetText();
    QCOMPARE(savedSetting(preset, "ITU", "LoudnessType/RelativeGate"), saved);
    // Both gates are on the page that is left, but only one was changed. The other has to keep its
    // value in all three cases.
    QCOMPARE(savedSetting(preset, "ITU", "LoudnessType/SilenceGate"), "-70.000000");
}

// A Custom group offers both kinds under their subtitles; a choice rebuilds the page and
// names the row after its kind.
void TestLoudnessTimeMenu::momentaryChoiceRenamesTheRow()
{
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("CUSTOM"));
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(group);
    auto* page = new LoudnessTimeMenu(group);
    showPage(menu, page);
    QVERIFY(tapped(menu, QStringLiteral("Integration Time\n400 ms")));
    // Both subtitles have to be on the screen, since a Custom standard can use either kind.
    QVERIFY(menu.find(Iir));
    QVERIFY(menu.find(Sliding));
    QVERIFY(tapped(menu, QStringLiteral("IEC 1000 ms slow")));
    menu.step(2);
    // The enumerator names the kind as well as the time: MomentaryIntegrationTime1000 is the IIR
    // form, while the sliding forms have SlidingWindow in their names.
    QCOMPARE(standard->getMomentaryIntegrationTime(), MomentaryIntegrationTime1000);
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\n[Integration = IEC 1000 ms slow] | (empty) | (empty)\n")),
             qPrintable(Harness::pageText()));
    QVERIFY(detailRows(page->getDetailContent()).contains(QStringLiteral("[IEC 1000 ms slow] | 1500 ms")));
    // The list is still open after the page was rebuilt, so the next value is tapped without
    // opening the field again. 600 ms exists only as a sliding window, so the text can match just
    // one entry; "400 ms" would appear under both kinds.
    QVERIFY(tapped(menu, QStringLiteral("600 ms")));
    menu.step(2);
    QCOMPARE(standard->getMomentaryIntegrationTime(), MomentaryIntegrationTimeSlidingWindow600);
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\n[Integration Time = 600 ms] | (empty) | (empty)\n")),
             qPrintable(Harness::pageText()));
    QVERIFY(fixture.save());
    QCOMPARE(savedSetting(fixture.presetText(), "CUSTOM", "LoudnessType/MomentaryIntegrationTime"),
             "MomentaryIntegrationTimeSlidingWindow600");
}

void TestLoudnessTimeMenu::gateEditsStepAndClamp_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("saved");
    QTest::newRow("silence gate one step") << "CUSTOM" << "Silence Gate\n-70.0 LUFS" << "<" << 1 << "SilenceGate"
                                           << "-70.500000";
    // From -20 to 0 are 40 steps of 0.5; the 41st press must have no effect.
    QTest::newRow("relative gate stops at 0") << "CUSTOM" << "Relative Gate\n-20.0 LU" << ">" << 41 << "RelativeGate"
                                              << "0.000000";
    // From -70 to -40 are 60 steps of 0.5, and again one press more is made than needed.
    QTest::newRow("silence gate stops at -40") << "CUSTOM" << "Silence Gate\n-70.0 LUFS" << ">" << 61
                                               << "SilenceGate" << "-40.000000";
    // The press does not lead to -94.5: the value is brought up to -80, the lower end of the
    // range.
    QTest::newRow("stored below the range") << "GATES" << "Silence Gate\n-95.0 LUFS" << ">" << 1 << "SilenceGate"
                                            << "-80.000000";
    // The press does not lead to 3.5 but to -0.5, one step below the upper end of 0.
    QTest::newRow("stored above the range") << "GATES" << "Relative Gate\n4.0 LU" << "<" << 1 << "RelativeGate"
                                            << "-0.500000";
}

// A Custom standard's gates open a slider in steps of 0.5 that stops at the gate's range
// and writes at once.
void TestLoudnessTimeMenu::gateEditsStepAndClamp()
{
    QFETCH(QString, group);
    QFETCH(QString, field);
    QFETCH(QString, arrow);
    QFETCH(int, presses);
    QFETCH(QString, key);
    QFETCH(QString, saved);
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    showPage(menu, new LoudnessTimeMenu(groupNamed(group)));
    // The field text contains the stored value, so this also checks where the slider starts. On
    // failure the page text is printed to show what was there instead.
    QVERIFY2(tapped(menu, field), qPrintable(Harness::pageText()));
    for (int i = 0; i < presses; ++i)
        QVERIFY(tapped(menu, arrow));
    QVERIFY(fixture.save());
    QCOMPARE(savedSetting(fixture.presetText(), group, QStringLiteral("LoudnessType/") + key), saved);
}

// SPL, a standard name the meter does not know, and a group without a standard.
void TestLoudnessTimeMenu::pageWithoutLoudnessStandardIsEmpty()
{
    Harness menu;
    AudioGroup group;
    LoudnessTimeMenu page(&group);
    // Leaving is when the gates are written, so it is also tried on a page that has no standard to
    // write to and was never shown.
    QVERIFY(page.onBack());
    showPage(menu, new LoudnessTimeMenu(&group));
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Time & Gate", Buttons}));
    // Changes the same group under the first page, which stays in the history, and puts a second
    // page over it on top.
    loadUnknownStandard(group);
    menu.frame()->showMenuScreenAndAddToHistory(new LoudnessTimeMenu(&group));
    menu.step(3);
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Time & Gate", Buttons}));
    QVERIFY(tapped(menu, QStringLiteral("Back")));
    // The pages refer to the local group, which is destroyed before the harness, so they are
    // removed first.
    menu.frame()->removeMenuScreens();
    menu.frame()->closeMenu();
    menu.step(3);
}

// Both pages of a Custom and of an ITU group with the German catalogue installed, the
// momentary list open: none of their texts is missing from it.
void TestLoudnessTimeMenu::everyTextOfBothPagesIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    QVERIFY(QCoreApplication::installTranslator(&german));
    // The two groups together cover both forms of the gates, sliders for Custom and choices for
    // ITU, as well as both kinds of integration.
    for (const char* name : {"CUSTOM", "ITU"}) {
        AudioGroup* group = groupNamed(QString::fromLatin1(name));
        auto* page = new LoudnessTimeMenu(group);
        page->setFocus(LoudnessBaseMenu::loudnessStandardOf(group)->getMomentaryIntegrationTimeAttribute());
        showPage(menu, page);
    }
    // Text of the ITU page, the last one shown in the loop. It has to be read before the
    // weightings page replaces it.
    const QString shown = Harness::pageText();
    showPage(menu, new LoudnessChannelWeightingsMenu(groupNamed(QStringLiteral("CUSTOM 5.1"))));
    const QString weightings = Harness::pageText();
    QCoreApplication::removeTranslator(&german);
    // The two German titles prove that the catalogue was in use; otherwise an empty list of misses
    // would mean nothing.
    QVERIFY2(shown.startsWith(QStringLiteral("Zeit & Gate\n")), qPrintable(shown));
    QVERIFY2(weightings.startsWith(QStringLiteral("Lautheits-Kanalgewichtung\n")), qPrintable(weightings));
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestLoudnessTimeMenu::timePageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// A Custom group with the momentary list open, both kinds of integration in it: no
// button overlaps another or is cut, and the screen is the committed picture.
void TestLoudnessTimeMenu::timePageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Harness menu{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    // With both kinds under their subtitles the Custom list is the longest one the page can show,
    // which makes it the hardest case for the layout.
    AudioGroup* group = groupNamed(QStringLiteral("CUSTOM"));
    auto* page = new LoudnessTimeMenu(group);
    page->setFocus(LoudnessBaseMenu::loudnessStandardOf(group)->getMomentaryIntegrationTimeAttribute());
    showPage(menu, page);
    menu.step(2);
    // An empty text means that the check passed; otherwise it says what is wrong and becomes the
    // failure message.
    const QString wrong = menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace LoudnessPageTest::TimeAndGate

using LoudnessPageTest::TimeAndGate::TestLoudnessTimeMenu;
// Registers the class under its plain name, which the using declaration provides. The moc include
// below belongs to the Q_OBJECT class declared in this source file.
QUILLON_TEST(TestLoudnessTimeMenu)
#include "tst_loudnesstimemenu.moc"
