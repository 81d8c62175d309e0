/*
 * Drives the loudness chart's menu page by taps and keys and checks what comes of it: the text on
 * the page, the state of the chart instrument and the settings written into the preset. The usual
 * path is to build a Scene, verify that its fixture preset loaded, open the chart of one group,
 * tap fields and choices by caption, then save and look the result up in the preset text.
 * MenuPages is shared between the tests, so it is cleared around each of them.
 */
#include "germanmisses.h"
#include "instrumentpagetest.h"
#include "loudnesspagetest.h"
#include "menutestharness.h"
#include "standinpage.h"
#include "statuspagetest.h"
#include "testpaths.h"
#include "testregistry.h"

#include "config/configmanager.h"
#include "instrument/chartinstrument.h"
#include "instrument/fieldattribute.h"
#include "menu/buttonsmenu.h"
#include "menu/chartmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPoint>
#include <QScopeGuard>
#include <QTest>

namespace ChartMenuTest {

using Harness = TestSupport::MenuTestHarness;
using InstrumentPageTest::buttonTexts;
using InstrumentPageTest::cellLabels;
using LoudnessPageTest::lines;
using StatusPageTest::Buttons;
using StatusPageTest::Scene;
using StatusPageTest::savedSetting;

// Used both to open the page and to look settings up in the saved preset, so it has to match the
// instrument's name in both places.
const QString Chart = QStringLiteral("ChartInstrument");

// Loading a preset makes new charts, so a pointer from here is good only until the next load; look
// it up again afterwards.
ChartInstrument* chartOf(const QString& group)
{
    return InstrumentPageTest::instrumentOf<ChartInstrument>(group, Chart);
}

// The smart-graph switches, TP first.
QList<bool> shownGraphs(ChartInstrument* chart)
{
    // The position in the list is the switch's position in getGraphSmartAttributes(), which the
    // tests read as TP, M, S, I: {false, false, true, false} means that only S is on.
    QList<bool> on;
    for (FieldAttribute* field : chart->getGraphSmartAttributes())
        on << field->isEnabled();
    return on;
}

// The loudness chart's page over the fixture preset "status".
class TestChartMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageRows_data();
    void pageRows();
    void activeGraphIsOneAtATime();
    void graphStyleRebuildsKeepingTheOthers();
    void switchesSave_data();
    void switchesSave();
    void keysOpenTheKeysPage();
    void quickPressesAndAPresetLoadLeaveNoPage();
    void helpFiles_data();
    void helpFiles();
    void everyTextIsInTheGermanCatalogue();
    void chartPageLaysOutCleanly_data();
    void chartPageLaysOutCleanly();
};

// Qt Test calls this before each test function, and for a data-driven one before each row, so no
// row starts with pages left by another.
void TestChartMenu::init()
{
    MenuPages::clear();
}

// Runs after a failed test too, since a failing check only returns from the test function.
void TestChartMenu::cleanup()
{
    MenuPages::clear();
}

// The rows differ only in the group to open; the expected text is the same for all of them. NOMODE
// is not opened under that name: pageRows() turns it into EDITED after changing the loaded preset.
void TestChartMenu::pageRows_data()
{
    QTest::addColumn<QString>("group");
    QTest::newRow("stereo") << "STEREO";
    QTest::newRow("5.1") << "SURROUND";
    QTest::newRow("unknown graph style") << "EDITED";
    QTest::newRow("unknown graph style, no channel mode") << "NOMODE";
    QTest::newRow("SPL standard") << "SPL";
}

// Its own "Chart" subtitle over three compact rows, then the keys in their subtitle
// form, whatever group holds the chart.
void TestChartMenu::pageRows()
{
    QFETCH(QString, group);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // This has to happen after the preset is loaded and before the page is opened, so that the
    // page is built on the changed state.
    if (group == QLatin1String("NOMODE")) {
        Scene::takeEditedChannelModeAway();
        group = QStringLiteral("EDITED");
    }
    MenuScreen* page = scene.open(group, Chart);
    // The cast gives null for a null page as well as for a page of another type, so the title is
    // read only from a real ChartMenu.
    QVERIFY(dynamic_cast<ChartMenu*>(page));
    QCOMPARE(page->getTitle(), QStringLiteral("Loudness Chart"));
    QUILLON_COMPARE_TEXT(cellLabels(Harness::pageText()),
                         lines({"Loudness Chart", "# Chart", "Active Graph | Graph style | (empty)",
                    "Relative Gate | Integrated Bar | (empty)", "Tolerance Indicator | (empty) | (empty)", "# Keys",
                                "Configure | (empty) | (empty)", Buttons}));
}

// The four switches, TP first, S on; M leaves only M on, M again none, M once more
// only M; the preset saves each switch.
void TestChartMenu::activeGraphIsOneAtATime()
{
    // Tapping a switch that is off turns it on and the others off; tapping the one that is on
    // turns it off and leaves none.
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    ChartInstrument* chart = chartOf(QStringLiteral("STEREO"));
    QVERIFY(scene.open(QStringLiteral("STEREO"), Chart));
    QVERIFY(scene.tappedField(QStringLiteral("Active Graph")));
    // No all-active switch: the fifth cell stays empty.
    QUILLON_COMPARE_TEXT(Harness::detailText(), QStringLiteral("# Active Graph\nTP | M | [S] | I\n(empty)\n"));
    QCOMPARE(shownGraphs(chart), (QList<bool>{false, false, true, false}));
    QVERIFY(scene.tapped(QStringLiteral("M")));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QStringLiteral("# Active Graph\nTP | [M] | S | I\n(empty)\n"));
    QCOMPARE(shownGraphs(chart), (QList<bool>{false, true, false, false}));
    QVERIFY(scene.tapped(QStringLiteral("M")));
    QCOMPARE(shownGraphs(chart), (QList<bool>{false, false, false, false}));
    // M goes on once more before saving. With all four switches off, the saved zeros could not
    // show that an active switch is stored too.
    QVERIFY(scene.tapped(QStringLiteral("M")));
    QVERIFY(scene.fixture.save());
    const QString preset = scene.fixture.presetText();
    const QStringList rows{"TP", "M", "S", "I"};
    const QStringList saved{"0", "1", "0", "0"};
    // The preset key is built from the caption, so M is looked up as "M Smart Field enabled" and
    // has to be "1", the others "0".
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(savedSetting(preset, QStringLiteral("STEREO"), Chart, rows[i] + QStringLiteral(" Smart Field enabled")),
                 saved[i]);
}

// "Line" rebuilds the page; the switch turned off before keeps its value; the preset
// saves the style by name.
void TestChartMenu::graphStyleRebuildsKeepingTheOthers()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // The style change rebuilds the page but not the chart, so this pointer stays usable for the
    // checks after it.
    ChartInstrument* chart = chartOf(QStringLiteral("STEREO"));
    QVERIFY(scene.open(QStringLiteral("STEREO"), Chart));
    // The switch starts on. Turning it off first gives the rebuild a changed value to lose: a page
    // that went back to its starting values would show "on" again.
    QVERIFY(scene.tappedField(QStringLiteral("Integrated Bar")));
    QVERIFY(scene.tapped(QStringLiteral("off")));
    QVERIFY(scene.tappedField(QStringLiteral("Graph style")));
    QCOMPARE(buttonTexts(scene.activePage()->getDetailContent()), (QStringList{"Linear Fill", "Line"}));
    QVERIFY(scene.tapped(QStringLiteral("Line")));
    QCOMPARE(chart->getChartGraphStyleAttribute()->getValue(), ChartGraphStyleLine);
    QVERIFY2(Harness::pageText().contains(QStringLiteral("Integrated Bar = off")), qPrintable(Harness::pageText()));
    QVERIFY(!chart->getGraphIntegratedSumBar());
    QVERIFY(scene.fixture.save());
    const QString preset = scene.fixture.presetText();
    // The style is stored as the enumerator's name, while the switch below is stored as a digit.
    QCOMPARE(savedSetting(preset, QStringLiteral("STEREO"), Chart, QStringLiteral("GraphStyle")),
             QStringLiteral("ChartGraphStyleLine"));
    QCOMPARE(savedSetting(preset, QStringLiteral("STEREO"), Chart, QStringLiteral("GraphIntegratedSumBar")),
             QStringLiteral("0"));
}

// The caption and the preset key are separate names that need not resemble each other: "Tolerance
// Indicator" is saved as "GraphToleranceStyleEnabled".
void TestChartMenu::switchesSave_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("key");
    QTest::newRow("relative gate") << "Relative Gate" << "GraphRelativeGateEnabled";
    QTest::newRow("integrated bar") << "Integrated Bar" << "GraphIntegratedSumBar";
    QTest::newRow("tolerance indicator") << "Tolerance Indicator" << "GraphToleranceStyleEnabled";
}

// Each switch starts on, offers "on" then "off", and the preset saves it off.
void TestChartMenu::switchesSave()
{
    QFETCH(QString, label);
    QFETCH(QString, key);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(scene.open(QStringLiteral("STEREO"), Chart));
    // Checked before the tap, so that the "0" found in the preset at the end can only stand for a
    // change made here.
    QVERIFY2(Harness::pageText().contains(label + QStringLiteral(" = on")), qPrintable(Harness::pageText()));
    QVERIFY(scene.tappedField(label));
    QCOMPARE(buttonTexts(scene.activePage()->getDetailContent()), (QStringList{"on", "off"}));
    QVERIFY(scene.tapped(QStringLiteral("off")));
    QVERIFY(scene.fixture.save());
    QCOMPARE(savedSetting(scene.fixture.presetText(), QStringLiteral("STEREO"), Chart, key), QStringLiteral("0"));
}

// "Configure" opens the chart's keys page; Back returns to the chart's page.
void TestChartMenu::keysOpenTheKeysPage()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(scene.open(QStringLiteral("STEREO"), Chart));
    QVERIFY(scene.tapped(QStringLiteral("Configure")));
    QVERIFY(dynamic_cast<ButtonsMenu*>(scene.activePage()));
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QVERIFY(dynamic_cast<ChartMenu*>(scene.activePage()));
}

// A quick double press on a graph switch, Escape, then the preset loaded anew while the
// page is open: the page goes with the chart it edits, and the frames after draw on.
void TestChartMenu::quickPressesAndAPresetLoadLeaveNoPage()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(scene.open(QStringLiteral("STEREO"), Chart));
    QVERIFY(scene.tappedField(QStringLiteral("Active Graph")));
    // The centre is taken once, so the second press lands on the same spot even if the first one
    // has rebuilt the buttons.
    const QPoint button = Harness::centreOf(scene.menu.find(QStringLiteral("TP")));
    // Only one frame runs between the two presses, so the second arrives before the page has had
    // the longer run of frames given below.
    for (int i = 0; i < 2; ++i) {
        scene.menu.sendPress(button.x(), button.y());
        scene.menu.sendRelease(button.x(), button.y());
        scene.menu.step(1);
    }
    scene.menu.step(5);
    const QList<bool> shown = shownGraphs(chartOf(QStringLiteral("STEREO")));
    // S is on at first. Two presses on TP may end with TP on or with nothing on, so both are
    // accepted; two graphs on at once are not.
    QVERIFY(shown.count(true) <= 1);
    scene.menu.key(Qt::Key_Escape);
    scene.menu.step(3);
    // The preset loaded again: new groups, a new chart.
    g_configManager.load(QStringLiteral("STATUS"), false);
    QCOMPARE(g_configManager.getPresetState(), 1);
    // These frames run after the old chart has been replaced, so a page that still held on to it
    // would be drawn here.
    scene.menu.step(5);
    QVERIFY(!dynamic_cast<ChartMenu*>(scene.activePage()));
    QVERIFY(!Harness::pageText().contains(QStringLiteral("Active Graph")));
}

// An empty "keys" asks for the help of the chart's page itself; otherwise that caption is tapped
// first and Help is asked from the page it opens.
void TestChartMenu::helpFiles_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("help");
    QTest::newRow("page") << "" << "ChartInstrumentMenu/ChartInstrumentMenu.html";
    QTest::newRow("keys") << "Configure" << "ChartInstrumentMenu/ChartInstrumentMenuButton.html";
}

// The file the frame's Help opens, each shipped in English and German.
void TestChartMenu::helpFiles()
{
    QFETCH(QString, keys);
    QFETCH(QString, help);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QString opened;
    // Takes the place of the real help page and records the file asked for. It holds "opened" by
    // reference, so it must not be called once this test has returned.
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString&) {
        opened = file;
        return newStandInPage(QStringLiteral("Help"));
    });
    QVERIFY(scene.open(QStringLiteral("STEREO"), Chart));
    if (!keys.isEmpty())
        QVERIFY(scene.tapped(keys));
    QVERIFY(scene.tapped(QStringLiteral("Help")));
    QCOMPARE(opened, help);
    // QFileInfo::size() is 0 for a file that does not exist, so one check covers both a missing
    // and an empty help file.
    for (const char* language : {"en", "de"}) {
        const QString file = TestSupport::sourcePath("resources/vantrelfs/language/%1/help/%2")
                                 .arg(QString::fromLatin1(language), help);
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    }
}

// The page built with the German catalogue installed, each choice open: none of its
// texts is missing from it.
void TestChartMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // Installed before the page is opened, because the texts are looked up while the page is being
    // built.
    QVERIFY(QCoreApplication::installTranslator(&german));
    // A failing check returns early, so the removal is left to a guard. Being declared after the
    // translator, the guard runs before the translator is destroyed.
    const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    QVERIFY(scene.open(QStringLiteral("STEREO"), Chart));
    QStringList shown{Harness::pageText()};
    // The fields now carry their German captions and have to be sought by them. Opening each one
    // brings its choices into the check.
    for (const char* field : {"Aktiver Graph", "Graphstil", "Relatives Gate"}) {
        QVERIFY2(scene.tappedField(QString::fromUtf8(field)), field);
        shown << Harness::detailText();
    }
    // Shows that the translator was really in use; without this, an empty list of misses would
    // prove nothing.
    QVERIFY2(shown.join(QString()).contains(QStringLiteral("Linie")), qPrintable(shown.join(QString())));
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

// Supplies the orientation and scheme that the test fetches as integers and casts back to the
// harness's enums.
void TestChartMenu::chartPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// With the active graphs open: no overlapping buttons, no shortened caption, and the
// same picture as the golden.
void TestChartMenu::chartPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(scene.open(QStringLiteral("STEREO"), Chart));
    QVERIFY(scene.tappedField(QStringLiteral("Active Graph")));
    scene.menu.step(2);
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace ChartMenuTest

using ChartMenuTest::TestChartMenu;
// The using declaration lets the macro take the class name without its namespace. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QUILLON_TEST(TestChartMenu)
#include "tst_chartmenu.moc"
