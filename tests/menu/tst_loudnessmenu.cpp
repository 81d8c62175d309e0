/*
 * Drives the loudness standard page through a simulated menu: it opens the page on an audio group,
 * taps rows by their visible text, and compares the page as plain text and the settings written to
 * the preset. A Scene supplies the menu, preset and scales, and has to report ready before a test
 * uses it, because the groups are looked up by name in that preset. A group's standard is set
 * before the page is opened on it, so the page is built for it. The global menu frame and scale
 * manager are shared by the tests, while the page registry is cleared around each one.
 */
#include "fieldpage.h"
#include "germanmisses.h"
#include "instrumentpagetest.h"
#include "loudnesspagetest.h"
#include "testpaths.h"
#include "testregistry.h"

#include "config/loudnesstype/cinemaloudnesstype.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "menu/loudnessmenu.h"
#include "menubase/menuitemlist.h"
#include "menubase/menupages.h"
#include "menubase/radiobuttonlist.h"
#include "utility/scalemanager.h"

#include <QTest>

namespace LoudnessPageTest::StandardPage {

using TestSupport::MenuPageFixture;

const QString Fixture = QStringLiteral("standard");
const QString Title = QStringLiteral("Select Loudness");
const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");
// Rows in the notation of the page text: "#" starts a heading and " = " separates a label from its
// value. SPL and the unknown standard name both expect exactly these rows; the cinema case spells
// out its own because its filter differs.
const QStringList SplRows{"# Loudness Parameters", "Weighting Filter = A (Leq(A))", "Integration = fast",
                          "Reference Level = 78 dB"};

// The loudness fixture preset with the shipped scales: stereo, single and multichannel
// EBU groups, and a stereo EBU group that holds a programme meter.
struct Scene
{
    // The comma expression initialises the frame before the fixture is built on the menu. This
    // relies on menu being declared ahead of fixture, since members are constructed in declaration
    // order, whatever the order of this list.
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , fixture((menu.frame()->init(), menu), Fixture)
    {
        g_scaleManager.loadScales(TestSupport::sourcePath("resources/vantrelfs/scale/"));
    }
    // Tests check this first, so that a missing preset or scale folder is reported here and not as
    // a puzzling difference in the page rows. One shipped scale, Ebu18, stands for the whole
    // folder.
    bool isReady() const { return fixture.isLoaded() && g_scaleManager.getScale(QStringLiteral("Ebu18")); }

    // The page above a stand-in of the audio group page, as that page opens it.
    LoudnessMenu* open(AudioGroup* group)
    {
        showPage(menu, new FieldPage(QStringLiteral("Audio Group")));
        auto* page = new LoudnessMenu(group);
        menu.frame()->showMenuScreenAndAddToHistory(page);
        menu.step(3);
        return page;
    }
    // Sets the standard directly on the group, without going through the page. Call it before
    // open(), as in scene.open(scene.withStandard("STEREO", "SPL")). The name is the one stored in
    // the preset, such as "ITU_BS_1771", not the list label "ITU BS.1771".
    AudioGroup* withStandard(const QString& groupName, const QString& standardName)
    {
        AudioGroup* group = groupNamed(groupName);
        group->setLoudnessType(LoudnessType::createByName(standardName, group));
        return group;
    }
    // The preset saved as the frame's Save does; the group's setting there.
    QString saved(const QString& groupName, const QString& path)
    {
        // A failed save yields a text that no test expects as a value, so the comparison fails and
        // shows the cause. After one call, further settings can be read from fixture.presetText()
        // without saving again.
        return fixture.save() ? savedSetting(fixture.presetText(), groupName, path) : QStringLiteral("not saved");
    }

    // Declared before fixture because the fixture is built on it; destruction runs the other way,
    // so the fixture goes first.
    Harness menu;
    MenuPageFixture fixture;
};

// Three cells to a row, the last filled with empty ones; a cell "Label = Configure" is
// the button whose two lines are the label and the text.
QStringList compactRows(QStringList cells)
{
    // The replacement is a backslash followed by the letter n, two characters, as the page text
    // writes a line break inside a button. Tapping such a button takes a real line break instead,
    // as in configureRowsOpenTheirPages.
    cells.replaceInStrings(QStringLiteral(" = "), QStringLiteral("\\n"));
    while (cells.size() % 3 != 0)
        cells << QStringLiteral("(empty)");
    QStringList rows;
    // Five cells, as for a stereo EBU group, give two rows with one empty cell at the end; the
    // four of a mono group give two empty ones; the six of a stereo Custom group fill both rows.
    for (int i = 0; i < cells.size(); i += 3)
        rows << cells.mid(i, 3).join(QStringLiteral(" | "));
    return rows;
}

// Reads the list or slider area of whichever screen is active. Cells of a row are joined by " | ",
// the current choice stands in brackets, and the result is empty while no row has its detail open.
QStringList shownDetail()
{
    return detailRows(g_menuFrame->getActiveMenuScreen()->getDetailContent());
}

// The standard page with its rows for each standard and channel layout, and what its
// rows change and open.
class TestLoudnessMenu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so every row
    // starts with the page registry cleared.
    void init();
    void cleanup();
    void rowsFollowTheStandard_data();
    void rowsFollowTheStandard();
    void splAndCinemaRowsAreTheSplStandards_data();
    void splAndCinemaRowsAreTheSplStandards();
    void groupWithoutStandardChoosesOneFirst();
    void newStandardRebuildsThePageWithItsDefaults();
    void choiceOutsideTheStandardsChangesNothing();
    void groupWithInstrumentsKeepsItsStandard();
    void scaleChoiceIsSaved();
    void splRowsAreSavedWithinTheirRange();
    void targetLevelStopsAtItsEnds();
    void configureRowsOpenTheirPages_data();
    void configureRowsOpenTheirPages();
    void everyTextOfThePageIsInTheGermanCatalogue();
    void standardPageLaysOutCleanly_data();
    void standardPageLaysOutCleanly();
};

void TestLoudnessMenu::init()
{
    MenuPages::clear();
}

// Runs after the test function has returned, also when a check in it failed, and so after its
// local Scene is gone.
void TestLoudnessMenu::cleanup()
{
    MenuPages::clear();
}

void TestLoudnessMenu::rowsFollowTheStandard_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("rows");
    // The published standards, Custom and SPL: the list label, the new standard's
    // scale (by its long name) and target, and the "Time & Gate" button.
    struct Standard
    {
        const char* name;
        const char* label;
        const char* scale;
        const char* target;
        const char* timeAndGate;
    };
    // The name goes to createByName and the label is what the page shows. Null in the scale column
    // marks SPL, which has neither scale, target nor buttons.
    static const Standard standards[] = {
        {"EBU", "EBU R128", "EBU +9 (LU)", "-23 LUFS", "Display"},
        {"ITU_BS_1771", "ITU BS.1771", "ITU BS.1771 (disabled)", "-24 LKFS", "Configure"},
        {"ATSC", "ATSC A/85", "ATSC 0 LU (disabled)", "-24 LKFS", "Configure"},
        {"ARIB", "ARIB", "ATSC 0 LU (disabled)", "-24 LKFS", "Configure"},
        {"CALM", "CALM", "ATSC 0 LU (disabled)", "-24 LKFS", "Configure"},
        {"OP-59", "OP-59", "ATSC 0 LU (disabled)", "-24 LKFS", "Configure"},
        {"AGCOM", "AGCOM", "ATSC 0 LU (disabled)", "-24 LKFS", "Configure"},
        {"Custom", "Custom", "EBU +9 (LU)", "-23 LUFS", "Configure"},
        {"SPL", "SPL", nullptr, nullptr, nullptr},
    };
    for (const Standard& standard : standards) {
        const bool custom = QLatin1String(standard.name) == QLatin1String("Custom");
        // Nine standards by three groups make 27 rows. Of the three groups, only STEREO has the
        // Channel Weighting button.
        for (const char* group : {"STEREO", "MONO", "MULTI"}) {
            QStringList rows{QStringLiteral("Loudness Type = ") + standard.label};
            if (!standard.scale) {
                rows += SplRows;
            } else {
                rows << "# Loudness Parameters" << QStringLiteral("Scale = ") + standard.scale
                     << "Weighting Filter = ITU BS.1770 (k) (disabled)"
                     << QStringLiteral("Target Level = ") + standard.target;
                // The number of cells depends on group and standard: four are common to all,
                // stereo adds Channel Weighting and Custom adds Set to default. Their order here
                // is their order on the page, so the optional ones shift those that follow.
                QStringList cells{QStringLiteral("Time & Gate = ") + standard.timeAndGate};
                if (QLatin1String(group) == QLatin1String("STEREO"))
                    cells << (custom ? "Channel Weighting = Configure" : "Channel Weighting = Display");
                cells << "Label = Configure" << "Test Time Control = Configure" << "Tolerance Levels = Configure";
                if (custom)
                    cells << "Set to default = Select Loudness type";
                rows += compactRows(cells);
            }
            // The tag joins label and group, for example "EBU R128 MONO", and is what a failing
            // row is reported under.
            QTest::addRow("%s %s", standard.label, group) << standard.name << group << rows;
        }
    }
}

void TestLoudnessMenu::rowsFollowTheStandard()
{
    QFETCH(QString, standard);
    QFETCH(QString, group);
    QFETCH(QStringList, rows);
    Scene scene;
    QVERIFY(scene.isReady());
    scene.open(scene.withStandard(group, standard));
    // Compares the complete page from title to button line, so an additional, missing or reordered
    // row fails as well as a wrong value.
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(QStringList{Title} + rows + QStringList{Buttons}));
}

void TestLoudnessMenu::splAndCinemaRowsAreTheSplStandards_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("unknown name in the file") << "UNKNOWN" << QStringList{"Loudness Type = SPL"} + SplRows;
    // No prototype has the cinema standard's name: the choice shows none.
    QTest::newRow("cinema") << "CINEMA"
                            << QStringList{"Loudness Type", "# Loudness Parameters",
                                           "Weighting Filter = CCIR (Leq(M))", "Integration = fast",
                                           "Reference Level = 78 dB"};
}

// Both offer every weighting filter.
void TestLoudnessMenu::splAndCinemaRowsAreTheSplStandards()
{
    QFETCH(QString, standard);
    QFETCH(QStringList, rows);
    Scene scene;
    QVERIFY(scene.isReady());
    // A group outside the preset, used for the unknown name. It is declared after the scene and
    // therefore destroyed before it.
    AudioGroup spare;
    AudioGroup* group = &spare;
    if (standard == QLatin1String("CINEMA")) {
        group = groupNamed(QStringLiteral("STEREO"));
        group->setLoudnessType(new CinemaLoudnessType(group));
    } else {
        loadUnknownStandard(spare);
    }
    scene.open(group);
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(QStringList{Title} + rows + QStringList{Buttons}));
    // Row 2 is the weighting filter, after the standard and the heading; the part behind " = " is
    // both the text to tap and the entry expected as chosen.
    const QString filter = rows[2].section(QStringLiteral(" = "), 1);
    QVERIFY(tapped(scene.menu, filter));
    // The expected list is written without a choice, then the current filter gets its brackets:
    // for "A (Leq(A))" the first row becomes "linear | [A (Leq(A))]". The replacement is by plain
    // text, so the parentheses need no escaping.
    QCOMPARE(shownDetail(), (QStringList{"linear | A (Leq(A))", "C | CCIR (Leq(M))",
                                         "ITU BS.1770 (k)"}
                                 .replaceInStrings(filter, QLatin1Char('[') + filter + QLatin1Char(']'))));
    // Takes the page off the frame while its group still exists; the spare group ends with this
    // function, ahead of the scene and its frame.
    scene.menu.frame()->removeMenuScreens();
}

// Until a standard is chosen only Cancel leaves; the choice returns to the opener.
void TestLoudnessMenu::groupWithoutStandardChoosesOneFirst()
{
    Scene scene;
    QVERIFY(scene.isReady());
    AudioGroup* group = groupNamed(QStringLiteral("MULTI"));
    // Assigning the group its own channel mode is the step before the group is required to have no
    // standard, which the next line checks so that the test can't pass on a group that already had
    // one.
    group->setChannelMode(group->getChannelMode());
    QVERIFY(!group->getLoudnessType());
    LoudnessMenu* page = scene.open(group);
    QVERIFY(!page->isPageValid());
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({Title, "Loudness Type", "buttons: Cancel | Help"}));
    QCOMPARE(shownDetail(), (QStringList{"SPL | ITU BS.1771", "EBU R128 | ATSC A/85",
                                         "ARIB | CALM", "OP-59 | AGCOM", "Custom"}));
    QVERIFY(tapped(scene.menu, QStringLiteral("EBU R128")));
    QCOMPARE(g_menuFrame->getActiveMenuScreen()->getTitle(), QStringLiteral("Audio Group"));
    // One entry is left, the opener: the page removed itself from the history once the standard
    // was chosen.
    QCOMPARE(g_menuFrame->getHistoryCount(), 1);
    QCOMPARE(scene.saved("MULTI", "LoudnessType/Name"), QStringLiteral("EBU"));
    QCOMPARE(savedSetting(scene.fixture.presetText(), "MULTI", "LoudnessType/TargetLevel"), QStringLiteral("-23"));
}

// EBU to ATSC in place; a Custom target does not survive a change of standard.
void TestLoudnessMenu::newStandardRebuildsThePageWithItsDefaults()
{
    Scene scene;
    QVERIFY(scene.isReady());
    LoudnessMenu* page = scene.open(groupNamed(QStringLiteral("STEREO")));
    // The first tap hits the row showing the current standard and opens its list; the second picks
    // from that list. The list stays open after a choice, so Custom can be tapped directly further
    // down.
    QVERIFY(tapped(scene.menu, QStringLiteral("EBU R128")));
    QVERIFY(tapped(scene.menu, QStringLiteral("ATSC A/85")));
    // The same page object is still active and the history has not grown, so the change happened
    // in place and not by opening a second page.
    QCOMPARE(g_menuFrame->getActiveMenuScreen(), page);
    QCOMPARE(g_menuFrame->getHistoryCount(), 2);
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nTarget Level = -24 LKFS\n")), qPrintable(Harness::pageText()));
    QVERIFY(tapped(scene.menu, QStringLiteral("Custom")));
    QVERIFY(tapped(scene.menu, QStringLiteral("-23 LUFS")));
    // Five taps from -23 give -18, one LUFS each. The brackets in the page text mark the row whose
    // slider is open.
    for (int i = 0; i < 5; ++i)
        QVERIFY(tapped(scene.menu, QStringLiteral(">")));
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nTarget Level = [-18 LUFS]\n")));
    // Here the tap on Custom reopens the list, since the slider had replaced it. Going to EBU and
    // back must then give -23 again, not the -18 set before.
    QVERIFY(tapped(scene.menu, QStringLiteral("Custom")));
    QVERIFY(tapped(scene.menu, QStringLiteral("EBU R128")));
    QVERIFY(tapped(scene.menu, QStringLiteral("Custom")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nTarget Level = -23 LUFS\n")), qPrintable(Harness::pageText()));
    QCOMPARE(scene.saved("STEREO", "LoudnessType/Name"), QStringLiteral("Custom"));
    QCOMPARE(savedSetting(scene.fixture.presetText(), "STEREO", "LoudnessType/TargetLevel"), QStringLiteral("-23"));
}

void TestLoudnessMenu::choiceOutsideTheStandardsChangesNothing()
{
    Scene scene;
    QVERIFY(scene.isReady());
    AudioGroup* group = groupNamed(QStringLiteral("STEREO"));
    LoudnessType* standard = group->getLoudnessType();
    LoudnessMenu* page = scene.open(group);
    // Button 0 is the Loudness Type row; its event is the list behind the row. Going to it
    // directly allows indexes that no tap could produce.
    auto* list = dynamic_cast<MenuItemList*>(page->getLocalToolbarList()->getButton(0)->getEvent(0).get());
    QVERIFY(list);
    // One before the first entry, one past the last, and far outside.
    for (int index : {-1, list->getItemCount(), 1000}) {
        list->setItemIndex(index);
        scene.menu.step(3);
        // Compares pointers, so replacing the standard by a new object of the same kind would fail
        // too.
        QCOMPARE(group->getLoudnessType(), standard);
        QCOMPARE(g_menuFrame->getActiveMenuScreen(), page);
    }
    QCOMPARE(list->getItemLabel(-1), QString());
}

void TestLoudnessMenu::groupWithInstrumentsKeepsItsStandard()
{
    Scene scene;
    QVERIFY(scene.isReady());
    AudioGroup* group = groupNamed(QStringLiteral("BUSY"));
    QCOMPARE(group->getInstrumentsCount(), 1);
    scene.open(group);
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nLoudness Type = EBU R128 (disabled)\n")),
             qPrintable(Harness::pageText()));
    // The tap itself succeeds although the row is disabled; what must not happen is that the list
    // of standards opens, which the next line checks by its first row.
    QVERIFY(tapped(scene.menu, QStringLiteral("EBU R128")));
    QVERIFY(shownDetail().isEmpty() || !shownDetail().contains(QStringLiteral("SPL | ITU BS.1771")));
    // Only the standard is locked by the instrument. The target level can still be changed, here
    // from -23 to -24.
    QVERIFY(tapped(scene.menu, QStringLiteral("-23 LUFS")));
    QVERIFY(tapped(scene.menu, QStringLiteral("<")));
    QCOMPARE(group->getInstrumentsCount(), 1);
    QCOMPARE(scene.saved("BUSY", "LoudnessType/TargetLevel"), QStringLiteral("-24"));
}

// The scales of the standard by their long names; a choice rebuilds the page with it.
void TestLoudnessMenu::scaleChoiceIsSaved()
{
    Scene scene;
    QVERIFY(scene.isReady());
    scene.open(groupNamed(QStringLiteral("STEREO")));
    QVERIFY(tapped(scene.menu, QStringLiteral("EBU +9 (LU)")));
    QCOMPARE(shownDetail(), (QStringList{"EBU +18 (LU) | EBU +18 (LUFS)", "EBU +3 (LU) | [EBU +9 (LU)]",
                                         "EBU +9 (LUFS)"}));
    QVERIFY(tapped(scene.menu, QStringLiteral("EBU +18 (LU)")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nScale = [EBU +18 (LU)]\n")), qPrintable(Harness::pageText()));
    // The page lists scales by their long names, while the preset stores the short one: "EBU +18
    // (LU)" is saved as "Ebu18".
    QCOMPARE(scene.saved("STEREO", "LoudnessType/ScaleName"), QStringLiteral("Ebu18"));
}

// The reference level stops at 68 and 88 dB.
void TestLoudnessMenu::splRowsAreSavedWithinTheirRange()
{
    Scene scene;
    QVERIFY(scene.isReady());
    scene.open(scene.withStandard(QStringLiteral("STEREO"), QStringLiteral("SPL")));
    QVERIFY(tapped(scene.menu, QStringLiteral("A (Leq(A))")));
    QVERIFY(tapped(scene.menu, QStringLiteral("C")));
    QVERIFY(tapped(scene.menu, QStringLiteral("fast")));
    QVERIFY(tapped(scene.menu, QStringLiteral("slow")));
    QVERIFY(tapped(scene.menu, QStringLiteral("78 dB")));
    // Twelve taps for the 10 dB from 78 to 88, then 25 for the 20 dB down to 68, so both ends are
    // reached with taps to spare that must have no effect.
    for (int i = 0; i < 12; ++i)
        QVERIFY(tapped(scene.menu, QStringLiteral(">")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nReference Level = [88 dB]\n")), qPrintable(Harness::pageText()));
    for (int i = 0; i < 25; ++i)
        QVERIFY(tapped(scene.menu, QStringLiteral("<")));
    QUILLON_COMPARE_TEXT(Harness::pageText(),
                         lines({Title, "Loudness Type = SPL", "# Loudness Parameters", "Weighting Filter = C",
                                "Integration = slow", "Reference Level = [68 dB]", Buttons}));
    QCOMPARE(scene.saved("STEREO", "LoudnessType/ReferenceLevel"), QStringLiteral("68"));
    // Read from the save made just above. Filter and integration are stored under identifiers
    // instead of their page texts, the level as a number without its unit.
    const QString preset = scene.fixture.presetText();
    QCOMPARE(savedSetting(preset, "STEREO", "LoudnessType/SplIntegration"), QStringLiteral("SplIntegrationSlow"));
    QCOMPARE(savedSetting(preset, "STEREO", "LoudnessType/WeightingFilter"), QStringLiteral("WeightingFilterCwt"));
}

void TestLoudnessMenu::targetLevelStopsAtItsEnds()
{
    Scene scene;
    QVERIFY(scene.isReady());
    scene.open(groupNamed(QStringLiteral("STEREO")));
    QVERIFY(tapped(scene.menu, QStringLiteral("-23 LUFS")));
    // At one LUFS a tap, -23 to -10 takes 13 of the 16 taps and -10 to -30 takes 20 of the 25; the
    // remaining ones press against the end.
    for (int i = 0; i < 16; ++i)
        QVERIFY(tapped(scene.menu, QStringLiteral(">")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nTarget Level = [-10 LUFS]\n")), qPrintable(Harness::pageText()));
    for (int i = 0; i < 25; ++i)
        QVERIFY(tapped(scene.menu, QStringLiteral("<")));
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nTarget Level = [-30 LUFS]\n")));
    QCOMPARE(scene.saved("STEREO", "LoudnessType/TargetLevel"), QStringLiteral("-30"));
}

void TestLoudnessMenu::configureRowsOpenTheirPages_data()
{
    // The first column is the button's label, the second the help name by which the opened page is
    // recognised.
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("page");
    QTest::newRow("Time & Gate") << "Time & Gate" << "LoudnessTimeMenu";
    QTest::newRow("Channel Weighting") << "Channel Weighting" << "LoudnessChannelWeightingsMenu";
    QTest::newRow("Label") << "Label" << "LoudnessLabelMenu";
    QTest::newRow("Test Time Control") << "Test Time Control" << "TestTimeControlMenu";
    QTest::newRow("Tolerance Levels") << "Tolerance Levels" << "ToleranceMenu";
    QTest::newRow("Set to default") << "Set to default" << "LoudnessDefaultMenu";
}

// On a Custom group, with the target slider open: the page opens above with its
// title, and Back returns here rebuilt without the slider.
void TestLoudnessMenu::configureRowsOpenTheirPages()
{
    QFETCH(QString, row);
    QFETCH(QString, page);
    Scene scene;
    QVERIFY(scene.isReady());
    // A stereo Custom group is the one combination that shows all six buttons, and with it Time &
    // Gate and Channel Weighting read Configure; on a stereo EBU group both read Display.
    LoudnessMenu* standardPage = scene.open(scene.withStandard(QStringLiteral("STEREO"), QStringLiteral("Custom")));
    QVERIFY(tapped(scene.menu, QStringLiteral("-23 LUFS")));
    // A button is found by its complete text, both lines joined by a real line break. Set to
    // default is the one whose second line isn't Configure.
    QVERIFY(tapped(scene.menu, row + (row == QLatin1String("Set to default") ? "\nSelect Loudness type" : "\nConfigure")));
    MenuScreen* opened = g_menuFrame->getActiveMenuScreen();
    QCOMPARE(opened->getHelpName(), page);
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 0, 0), opened->getTitle());
    // Opener, standard page and the page just opened.
    QCOMPARE(g_menuFrame->getHistoryCount(), 3);
    QVERIFY(tapped(scene.menu, QStringLiteral("Back")));
    QCOMPARE(g_menuFrame->getActiveMenuScreen(), standardPage);
    // The value without brackets shows that the row is no longer the open one; the empty detail
    // below confirms that the slider is gone.
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nTarget Level = -23 LUFS\n")), qPrintable(Harness::pageText()));
    QVERIFY(shownDetail().isEmpty());
}

void TestLoudnessMenu::everyTextOfThePageIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    QVERIFY(scene.isReady());
    // Installed once the scene is ready but before the page is built, so the page's own texts are
    // looked up through it and those needed while loading the preset are not.
    QVERIFY(QCoreApplication::installTranslator(&german));
    AudioGroup* group = scene.withStandard(QStringLiteral("STEREO"), QStringLiteral("Custom"));
    group->setChannelMode(group->getChannelMode());
    scene.open(group);
    QVERIFY(tapped(scene.menu, QStringLiteral("Custom")));
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(german.misses.isEmpty(), qPrintable(QStringList(german.misses.values()).join(QStringLiteral(", "))));
}

void TestLoudnessMenu::standardPageLaysOutCleanly_data()
{
    // Supplies the orientation and scheme columns fetched by the test.
    Harness::addVariantRows();
}

// A stereo Custom group, the longest page, with the scale list open.
void TestLoudnessMenu::standardPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    // The columns hold plain integers, which are cast back to the harness's enumerations.
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.isReady());
    scene.open(scene.withStandard(QStringLiteral("STEREO"), QStringLiteral("Custom")));
    QVERIFY(tapped(scene.menu, QStringLiteral("EBU +9 (LU)")));
    scene.menu.step(2);
    // Returns a description of what is wrong with the picture, used as the failure message; an
    // empty text means it passed.
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace LoudnessPageTest::StandardPage

using LoudnessPageTest::StandardPage::TestLoudnessMenu;
// The generated moc source is included below because the class with Q_OBJECT is defined in this
// source and not in a header.
QUILLON_TEST(TestLoudnessMenu)
#include "tst_loudnessmenu.moc"
