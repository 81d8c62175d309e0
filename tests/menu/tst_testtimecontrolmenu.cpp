/*
 * Checks the page that TestTimeControlMenu builds for an audio group: the rows it shows for a
 * start and stop mode, the changes it makes to those modes, and what reaches the saved preset. A
 * case loads a fixture preset or makes a group by hand, sets modes on the group's
 * LoudnessLoudnessType, and shows a page built from that group. The result is compared as text, as
 * a saved setting or as a picture. Modes set by hand have to be in place before the page is shown,
 * since building it reads them and may correct the stop.
 */
#include "loudnesspagetest.h"
#include "testpaths.h"
#include "testregistry.h"

#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "menu/loudnessbasemenu.h"
#include "menu/testtimecontrolmenu.h"
#include "menubase/label.h"
#include "menubase/menubutton.h"
#include "menubase/menupages.h"

#include <QTest>

namespace LoudnessPageTest::TestTime {

using TestSupport::MenuPageFixture;

const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");
// The text carries its own line break, so the note takes two lines in the page text, and the space
// before the break is compared as well.
const QString Note = QStringLiteral("Please note: In order to link the measurement to the timecode \nan Audio Group "
                                    "with Timecode mode needs to be present.");
// Indexed by the number of the start mode, so the order has to follow TestTimeControlStart: item 4
// is the one saved as TestTimeControlStartTimecode. The two timecode items stay last because a
// page without a timecode group is expected to offer just the first four.
const QStringList StartItems{"autostart after load preset", "manual control only", "autostart gate",
                             "autostart gate / autoreset", "link to timecode", "link to timecode + recalc"};
const QStringList StopItems{"manual control only", "autostop gate", "autostop gate and time", "link to timecode"};
const QString AutostartLevel = QStringLiteral("Autostart Level = -70.0 LUFS");
const QString AutostopLevel = QStringLiteral("Autostop Level = -70.0 LUFS");
const QString AutostopTime = QStringLiteral("Autostop Time = 1 sec");
const QString FrameRate = QStringLiteral("Timecode rate = 25.00 fps");

// The captions of the menu buttons under the widget, in painting order.
QStringList buttonTexts(Widget* widget)
{
    QStringList texts;
    // A null widget passes the cast as null and also stops the loop below, so the result is an
    // empty list. A widget's own caption comes before those of its children.
    if (auto* button = dynamic_cast<MenuButton*>(widget))
        texts << button->getText();
    for (int i = 0; widget && i < widget->getChildCount(); ++i)
        texts << buttonTexts(widget->getChild(i));
    return texts;
}

QString startRow(int start)
{
    return QStringLiteral("Start measurement = ") + StartItems[start];
}

// A row whose field is open.
QString selected(const QString& row)
{
    // The value begins three characters after the start of the first " = ". In "Start measurement
    // = manual control only" that is found at 17, so the value starts at 20 and the row becomes
    // "Start measurement = [manual control only]". The row has to contain the separator.
    const int value = row.indexOf(QStringLiteral(" = ")) + 3;
    return row.left(value) + QLatin1Char('[') + row.mid(value) + QLatin1Char(']');
}

QString stopRow(int stop)
{
    return QStringLiteral("Stop measurement = ") + StopItems[stop] +
           (stop == TestTimeControlStopTimecode ? QStringLiteral(" (disabled)") : QString());
}

// A page derived from the test time page, as the recalculation instrument's is: the same
// rows, then a note of its own.
class DerivedDemoPage : public TestTimeControlMenu
{
public:
    using TestTimeControlMenu::TestTimeControlMenu;
    void show() override
    {
        // _createMenu() comes first so that the label stands below the inherited rows. The label
        // is added whether or not the group gave any rows, so it can be the sole line between
        // title and buttons.
        _createMenu();
        new Label(getMainContent(), QStringLiteral("Recalculated from the log"), Qt::AlignLeft | Qt::AlignVCenter);
        finishContent();
    }
};

// The test time control page of an audio group, over the loudness fixture preset (no
// timecode group) and the timecode one (a timecode group "TC").
class TestTestTimeControlMenu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row as well as around a case without
    // data, so the pages are cleared between rows too.
    void init();
    void cleanup();
    void rowsFollowTheModes_data();
    void rowsFollowTheModes();
    void startChoiceOffersTimecodeOnlyWithATimecodeGroup_data();
    void startChoiceOffersTimecodeOnlyWithATimecodeGroup();
    void linkingToTimecodeFixesTheStop();
    void manualStartFreesTheStop();
    void levelAndTimeEditsStepAndClamp_data();
    void levelAndTimeEditsStepAndClamp();
    void derivedPageShowsTheRowsAndItsLabel();
    void testTimePageLaysOutCleanly_data();
    void testTimePageLaysOutCleanly();

private:
    // Sets the group's modes, when given, and shows its page.
    void showWithModes(Harness& menu, const QString& group, int start, int stop);
};

void TestTestTimeControlMenu::init()
{
    MenuPages::clear();
}

void TestTestTimeControlMenu::cleanup()
{
    MenuPages::clear();
}

void TestTestTimeControlMenu::showWithModes(Harness& menu, const QString& group, int start, int stop)
{
    AudioGroup* audioGroup = groupNamed(group);
    QVERIFY(audioGroup);
    // A negative start leaves both modes as the preset has them, and the stop passed along with it
    // is then not used. A group without a loudness standard is shown unchanged too.
    if (LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(audioGroup); standard && start >= 0) {
        // The table's numbers are cast straight to the enums, so they have to be the enumerators'
        // own values. The pair may be one that does not fit; correcting it is left to the page.
        standard->getTestTimeControlStartAttribute()->setValue(TestTimeControlStart(start));
        standard->setTestTimeControlStop(TestTimeControlStop(stop));
    }
    showPage(menu, new TestTimeControlMenu(audioGroup));
}

// Names such as "2, 1" give the start and stop mode by number. stopAfter is the stop mode expected
// once the page is built, and rows holds what stands between the stop row and the buttons.
void TestTestTimeControlMenu::rowsFollowTheModes_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("stopAfter");
    // A start the choice does not offer shows as its first item.
    QTest::addColumn<int>("startShown");
    // The rows after start and stop, by mode; the note stands first without a timecode group.
    QTest::newRow("0, 0") << "loudness" << "EBU" << 0 << 0 << QStringList{Note} << 0 << 0;
    QTest::newRow("1, 0") << "loudness" << "EBU" << 1 << 0 << QStringList{Note} << 0 << 1;
    QTest::newRow("0, 1") << "loudness" << "EBU" << 0 << 1 << QStringList{Note, AutostopLevel} << 1 << 0;
    QTest::newRow("1, 1") << "loudness" << "EBU" << 1 << 1 << QStringList{Note, AutostopLevel} << 1 << 1;
    QTest::newRow("0, 2") << "loudness" << "EBU" << 0 << 2 << QStringList{Note, AutostopLevel, AutostopTime} << 2 << 0;
    QTest::newRow("1, 2") << "loudness" << "EBU" << 1 << 2 << QStringList{Note, AutostopLevel, AutostopTime} << 2 << 1;
    QTest::newRow("2, 0") << "loudness" << "EBU" << 2 << 0 << QStringList{Note, AutostartLevel} << 0 << 2;
    QTest::newRow("3, 0") << "loudness" << "EBU" << 3 << 0 << QStringList{Note, AutostartLevel} << 0 << 3;
    QTest::newRow("2, 1") << "loudness" << "EBU" << 2 << 1 << QStringList{Note, AutostartLevel, AutostopLevel} << 1 << 2;
    QTest::newRow("3, 1") << "loudness" << "EBU" << 3 << 1 << QStringList{Note, AutostartLevel, AutostopLevel} << 1 << 3;
    QTest::newRow("2, 2") << "loudness" << "EBU" << 2 << 2
                          << QStringList{Note, AutostartLevel, AutostopLevel, AutostopTime} << 2 << 2;
    QTest::newRow("3, 2") << "loudness" << "EBU" << 3 << 2
                          << QStringList{Note, AutostartLevel, AutostopLevel, AutostopTime} << 2 << 3;
    // The fixture has a timecode group, so the note gives way to its frame rate, and the stop mode
    // 0 is turned into 3.
    QTest::newRow("4, forced 3") << "timecode" << "EBU" << 4 << 0 << QStringList{FrameRate} << 3 << 4;
    // Stop mode 2 would bring a level and a time row; once it is forced to 3, neither is shown.
    QTest::newRow("5, forced 3") << "timecode" << "EBU" << 5 << 2 << QStringList{FrameRate} << 3 << 5;
    QTest::newRow("2, 1 with a timecode group") << "timecode" << "EBU" << 2 << 1
                                                << QStringList{AutostartLevel, AutostopLevel} << 1 << 2;
    // A stop linked to the timecode goes back to manual when the start is not.
    QTest::newRow("0, 3 freed to 0") << "timecode" << "EBU" << 0 << 3 << QStringList{} << 0 << 0;
    QTest::newRow("3, 3 freed to 0") << "loudness" << "EBU" << 3 << 3 << QStringList{Note, AutostartLevel} << 0 << 3;
    // The start mode counts as 4 although the choice does not offer it: the stop is still forced
    // to 3, while the start row shows item 0. With no timecode group there is no frame rate to
    // show.
    QTest::newRow("4 without a timecode group") << "loudness" << "EBU" << 4 << 0 << QStringList{Note} << 3 << 0;
    // A start of -1 leaves the modes of the preset in place, so this runs the same mismatch from
    // the file; the stop value 3 is not set from here.
    QTest::newRow("stored 4, 3 without a timecode group") << "loudness" << "LINKED" << -1 << 3 << QStringList{Note} << 3 << 0;
    QTest::newRow("unknown tokens in the file") << "loudness" << "BAD" << -1 << 0 << QStringList{Note} << 0 << 0;
}

// The rows after start and stop follow the modes; building forces the stop mode to fit
// the start mode.
void TestTestTimeControlMenu::rowsFollowTheModes()
{
    QFETCH(QString, fixture);
    QFETCH(QString, group);
    QFETCH(int, start);
    QFETCH(int, stop);
    QFETCH(QStringList, rows);
    QFETCH(int, stopAfter);
    QFETCH(int, startShown);
    Harness menu;
    MenuPageFixture loaded(menu, fixture);
    QVERIFY(loaded.isLoaded());
    showWithModes(menu, group, start, stop);
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(groupNamed(group));
    // The stored mode is checked besides the text, since building the page has to change the
    // standard itself and not just what the row says.
    QCOMPARE(int(standard->getTestTimeControlStop()), stopAfter);
    QUILLON_COMPARE_TEXT(Harness::pageText(),
                         lines(QStringList{"Test Time Control", startRow(startShown), stopRow(stopAfter)} + rows +
                               QStringList{Buttons}));
}

void TestTestTimeControlMenu::startChoiceOffersTimecodeOnlyWithATimecodeGroup_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("offered");
    QTest::newRow("no timecode group") << "loudness" << "EBU" << 4;
    QTest::newRow("stored 4, no timecode group") << "loudness" << "LINKED" << 4;
    QTest::newRow("timecode group") << "timecode" << "EBU" << 6;
}

// The start choice opened: its items, in table order, as far as they are offered.
void TestTestTimeControlMenu::startChoiceOffersTimecodeOnlyWithATimecodeGroup()
{
    QFETCH(QString, fixture);
    QFETCH(QString, group);
    QFETCH(int, offered);
    Harness menu;
    MenuPageFixture loaded(menu, fixture);
    QVERIFY(loaded.isLoaded());
    AudioGroup* audioGroup = groupNamed(group);
    QVERIFY(audioGroup);
    auto* page = new TestTimeControlMenu(audioGroup);
    // The focus is set before the page is shown, so that it opens with the start field's items in
    // the detail pane and no tap is needed.
    page->setFocus(LoudnessBaseMenu::loudnessStandardOf(audioGroup)->getTestTimeControlStartAttribute());
    showPage(menu, page);
    const QStringList shown = buttonTexts(page->getDetailContent());
    QCOMPARE(shown, StartItems.mid(0, offered));
}

// Linking the start to the timecode rebuilds the page with the stop fixed and the
// timecode group's frame rate, all saved; a manual start frees the stop again.
void TestTestTimeControlMenu::linkingToTimecodeFixesTheStop()
{
    Harness menu;
    MenuPageFixture fixture(menu, QStringLiteral("timecode"));
    QVERIFY(fixture.isLoaded());
    showWithModes(menu, QStringLiteral("EBU"), -1, 0);
    // Tapping the value shown opens the choice, so the preset's own start mode has to be 0 here;
    // the second tap then picks the timecode link.
    QVERIFY(tapped(menu, StartItems[0]));
    QVERIFY(tapped(menu, StartItems[4]));
    menu.step(2);
    // The start field is still open after the rebuild, hence its brackets. The stop was not
    // tapped: its 3 comes from the link.
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Test Time Control", selected(startRow(4)), stopRow(3), FrameRate, Buttons}));
    QVERIFY(tapped(menu, QStringLiteral("25.00 fps")));
    QVERIFY(tapped(menu, QStringLiteral("24.00 fps")));
    QVERIFY(fixture.save());
    const QString preset = fixture.presetText();
    QCOMPARE(savedSetting(preset, "EBU", "LoudnessType/TestTimeControlStart"), "TestTimeControlStartTimecode");
    QCOMPARE(savedSetting(preset, "EBU", "LoudnessType/TestTimeControlStop"), "TestTimeControlStopTimecode");
    // The frame rate row edits the timecode group, so the new rate is saved under TC and not under
    // EBU.
    QCOMPARE(savedSetting(preset, "TC", "TimecodeFramerate"), "TimecodeFramerate24fps");
}

void TestTestTimeControlMenu::manualStartFreesTheStop()
{
    Harness menu;
    MenuPageFixture fixture(menu, QStringLiteral("timecode"));
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("EBU"));
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(group);
    standard->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartTimecode);
    standard->setTestTimeControlStop(TestTimeControlStopTimecode);
    auto* page = new TestTimeControlMenu(group);
    page->setFocus(standard->getTestTimeControlStartAttribute());
    showPage(menu, page);
    QVERIFY(tapped(menu, StartItems[1]));
    menu.step(2);
    // Going from link to manual takes the stop from 3 to 0 and drops the frame rate row. No note
    // takes its place, as the preset still has its timecode group.
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Test Time Control", selected(startRow(1)), stopRow(0), Buttons}));
    QVERIFY(fixture.save());
    const QString preset = fixture.presetText();
    QCOMPARE(savedSetting(preset, "EBU", "LoudnessType/TestTimeControlStart"), "TestTimeControlStartManual");
    QCOMPARE(savedSetting(preset, "EBU", "LoudnessType/TestTimeControlStop"), "TestTimeControlStopManual");
}

void TestTestTimeControlMenu::levelAndTimeEditsStepAndClamp_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("saved");
    QTest::newRow("autostart level steps 0.5") << "EBU" << "AutostartLevel" << ">" << 1 << "-69.500000";
    // Two presses down from -70.0 give -70.0 - 2 x 0.5 = -71.0, saved with six decimals.
    QTest::newRow("autostop level steps 0.5") << "EBU" << "AutostopLevel" << "<" << 2 << "-71.000000";
    QTest::newRow("autostop time steps 1") << "EBU" << "AutostopTime" << ">" << 3 << "4";
    QTest::newRow("autostop time stops at 1") << "EBU" << "AutostopTime" << "<" << 2 << "1";
    // The group BAD holds values outside the ranges. A press that leads further out has to end at
    // the nearer limit, here -10, instead of stepping on from the stored value.
    QTest::newRow("autostart level stored above -10") << "BAD" << "AutostartLevel" << ">" << 1 << "-10.000000";
    QTest::newRow("autostop level stored below -85") << "BAD" << "AutostopLevel" << "<" << 1 << "-85.000000";
    QTest::newRow("autostop time stored above 15") << "BAD" << "AutostopTime" << ">" << 1 << "15";
}

// Start and stop by gate show all three fields; each steps by its step, stops at its
// range's ends, and is saved.
void TestTestTimeControlMenu::levelAndTimeEditsStepAndClamp()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, arrow);
    QFETCH(int, presses);
    QFETCH(QString, saved);
    Harness menu;
    MenuPageFixture fixture(menu, QStringLiteral("loudness"));
    QVERIFY(fixture.isLoaded());
    AudioGroup* audioGroup = groupNamed(group);
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(audioGroup);
    standard->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartAutostartGate);
    standard->setTestTimeControlStop(TestTimeControlStopAutostopGateTime);
    auto* page = new TestTimeControlMenu(audioGroup);
    // The focus decides whose arrows are on the page, so tapping "<" or ">" changes the field
    // named by key; the time is the default and the two levels replace it.
    Attribute* focus = standard->getAutostopTimeAttribute();
    if (key == QLatin1String("AutostartLevel"))
        focus = standard->getAutostartLevelAttribute();
    else if (key == QLatin1String("AutostopLevel"))
        focus = standard->getAutostopLevelAttribute();
    page->setFocus(focus);
    showPage(menu, page);
    for (int i = 0; i < presses; ++i)
        QVERIFY(tapped(menu, arrow));
    QVERIFY(fixture.save());
    QCOMPARE(savedSetting(fixture.presetText(), group, QStringLiteral("LoudnessType/") + key), saved);
}

void TestTestTimeControlMenu::derivedPageShowsTheRowsAndItsLabel()
{
    Harness menu;
    MenuPageFixture fixture(menu, QStringLiteral("loudness"));
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("EBU"));
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(group);
    standard->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartTimecodeRecalc);
    showPage(menu, new DerivedDemoPage(group));
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Test Time Control", startRow(0), stopRow(3), Note,
                                                     "Recalculated from the log", Buttons}));
    QCOMPARE(standard->getTestTimeControlStop(), TestTimeControlStopTimecode);
    AudioGroup spare;
    // For these two groups the page has no start, stop or note rows, but the derived page still
    // adds its label.
    for (const char* other : {"SPL", "UNKNOWN"}) {
        showPage(menu, new DerivedDemoPage(groupNamed(QString::fromLatin1(other), spare)));
        QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Test Time Control", "Recalculated from the log", Buttons}));
    }
}

void TestTestTimeControlMenu::testTimePageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// The fullest page: gates for start and stop with the note, the autostop level's
// slider open. No button overlaps another, every caption fits, and the screen is the
// committed picture.
void TestTestTimeControlMenu::testTimePageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Harness menu{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    // The group is made by hand and belongs to no loaded preset, so the page finds no timecode
    // group and shows the note.
    AudioGroup group;
    group.setLoudnessType(new EbuLoudnessType(&group));
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(&group);
    standard->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartAutostartGateReset);
    standard->setTestTimeControlStop(TestTimeControlStopAutostopGateTime);
    auto* page = new TestTimeControlMenu(&group);
    page->setFocus(standard->getAutostopLevelAttribute());
    showPage(menu, page);
    menu.step(2);
    // An empty string means that the picture check found nothing; otherwise the string becomes the
    // failure message.
    const QString wrong = menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace LoudnessPageTest::TestTime

using LoudnessPageTest::TestTime::TestTestTimeControlMenu;
QUILLON_TEST(TestTestTimeControlMenu)
#include "tst_testtimecontrolmenu.moc"
