/*
 * Checks how a group's channel weightings travel between its loudness standard, the page that
 * edits them and the saved preset. Most tests load the same fixture preset, open the page over one
 * of its groups, tap buttons by caption and compare the page's text, the standard's list or the
 * saved setting. The page edits values of its own: they reach the standard when the page is left
 * or saved, so the order of tapping, leaving and saving decides what each check may expect. The
 * last test compares the drawn page instead.
 */
#include "fieldpage.h"
#include "loudnesspagetest.h"
#include "testpaths.h"
#include "testregistry.h"

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/floatlistattribute.h"
#include "menu/loudnesschannelweightingsmenu.h"
#include "menubase/menupages.h"

#include <QTest>

#include <limits>

namespace LoudnessPageTest::ChannelWeightings {

using TestSupport::MenuPageFixture;

const QString Fixture = QStringLiteral("timegate");
const QString Title = QStringLiteral("Loudness Channel Weighting");
const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");
// An LFE that is switched off is stored as minus infinity; the page shows it as "off" and the
// preset text holds "-inf".
const float Off = -std::numeric_limits<float>::infinity();

// Returns a copy, so a result does not follow later edits. The group must have a loudness type,
// since the pointer is followed unchecked.
QList<float> weightsOf(AudioGroup* group)
{
    return *group->getLoudnessType()->getChannelWeightings();
}

// The channel weightings page over the groups of the fixture preset "timegate": the
// stereo and 5.1 groups of a fixed and of the Custom standard, and Custom groups whose
// stored lists are odd.
class TestLoudnessChannelWeightingsMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageShowsEachChannelsWeight_data();
    void pageShowsEachChannelsWeight();
    void editsAreWrittenOnLeaving_data();
    void editsAreWrittenOnLeaving();
    void listOfAnotherLengthIsReadAndWrittenSafely_data();
    void listOfAnotherLengthIsReadAndWrittenSafely();
    void weightEditStaysWithinItsRange();
    void pageWithoutStandardIsEmpty();
    void weightingsPageLaysOutCleanly_data();
    void weightingsPageLaysOutCleanly();
};

// Qt Test calls this before every data row, not just once per test function, so no row starts with
// what another left in MenuPages.
void TestLoudnessChannelWeightingsMenu::init()
{
    MenuPages::clear();
}

// Runs after a failed row as well, where QVERIFY has returned from the test early.
void TestLoudnessChannelWeightingsMenu::cleanup()
{
    MenuPages::clear();
}

void TestLoudnessChannelWeightingsMenu::pageShowsEachChannelsWeight_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("rows");
    // Rows hold three cells in the order L, R, C, LFE, LS, RS; a stereo group fills the third cell
    // with "(empty)". On a fixed standard each weight is marked as disabled.
    QTest::newRow("5.1 EBU R128")
        << "EBU 5.1"
        << QStringList{"L = 0.0 dB (disabled) | R = 0.0 dB (disabled) | C = 0.0 dB (disabled)",
                       "LFE = off (disabled) | LS = 1.5 dB (disabled) | RS = 1.5 dB (disabled)"};
    QTest::newRow("stereo EBU R128") << "EBU"
                                     << QStringList{"L = 0.0 dB (disabled) | R = 0.0 dB (disabled) | (empty)"};
    QTest::newRow("5.1 Custom, LFE at 10 dB") << "CUSTOM 5.1"
                                              << QStringList{"L = 0.0 dB | R = 0.0 dB | C = 0.0 dB",
                                                             "LFE = 10 dB | LS = 1.5 dB | RS = 1.5 dB"};
    QTest::newRow("5.1 Custom, LFE off") << "CUSTOM OFF LFE"
                                         << QStringList{"L = 0.0 dB | R = 0.0 dB | C = 0.0 dB",
                                                        "LFE = off | LS = 1.5 dB | RS = 1.5 dB"};
    // Loading gives a list shorter than the channels the standard weightings.
    QTest::newRow("5.1 Custom, two values in the file")
        << "CUSTOM SHORT"
        << QStringList{"L = 0.0 dB | R = 0.0 dB | C = 0.0 dB", "LFE = off | LS = 1.5 dB | RS = 1.5 dB"};
    // The third value has no channel in a stereo group, so the cell after R stays empty.
    QTest::newRow("stereo Custom, three values in the file")
        << "CUSTOM LONG" << QStringList{"L = -1.0 dB | R = -2.0 dB | (empty)"};
}

void TestLoudnessChannelWeightingsMenu::pageShowsEachChannelsWeight()
{
    QFETCH(QString, group);
    QFETCH(QStringList, rows);
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    showPage(menu, new LoudnessChannelWeightingsMenu(groupNamed(group)));
    // Title, rows and buttons are compared as one text, so a surplus row fails as much as a
    // missing one.
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(QStringList{Title} + rows + QStringList{Buttons}));
}

void TestLoudnessChannelWeightingsMenu::editsAreWrittenOnLeaving_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QString>("saved");
    // The saved list is in channel order, so the fourth value is the LFE and the fifth is LS.
    QTest::newRow("Back") << "Back" << "0,0,0,10,-2.5,1.5";
    QTest::newRow("Save") << "Save" << "0,0,0,10,-2.5,1.5";
    QTest::newRow("Cancel") << "Cancel" << "0,0,0,-inf,1.5,1.5";
}

// LS down to -2.5 dB and LFE to 10 dB on a 5.1 Custom group: nothing reaches the standard
// before the page is left, and Cancel leaves the file as it was.
void TestLoudnessChannelWeightingsMenu::editsAreWrittenOnLeaving()
{
    QFETCH(QString, leave);
    QFETCH(QString, saved);
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("CUSTOM OFF LFE"));
    // A page beneath gives Back somewhere to return to, so its write into the standard can be
    // checked before the preset is saved.
    showPage(menu, new FieldPage(QStringLiteral("Loudness")));
    menu.frame()->showMenuScreenAndAddToHistory(new LoudnessChannelWeightingsMenu(group));
    menu.step(3);
    // The caption includes the current value, so this tap also fails if LS does not start at 1.5
    // dB.
    QVERIFY(tapped(menu, QStringLiteral("LS\n1.5 dB")));
    // Each tap takes off 0.5 dB: 1.5 - 8 * 0.5 = -2.5.
    for (int i = 0; i < 8; ++i)
        QVERIFY(tapped(menu, QStringLiteral("<")));
    QVERIFY(tapped(menu, QStringLiteral("LFE\noff")));
    // The LFE is set by choosing one of its offered values, not by stepping.
    QVERIFY(tapped(menu, QStringLiteral("10 dB")));
    const QString shown = Harness::pageText();
    // Brackets mark the field being edited. LS has lost them but must keep its new value while the
    // LFE is open.
    QVERIFY2(shown.contains(QStringLiteral("\n[LFE = 10 dB] | LS = -2.5 dB | RS = 1.5 dB\n")), qPrintable(shown));
    // The standard still holds the loaded values although the page already shows the new ones.
    QCOMPARE(weightsOf(group), (QList<float>{0, 0, 0, Off, 1.5f, 1.5f}));
    // Save is pressed with the page still open, so the edits have to be handed over as part of
    // saving. With Back they are already in the standard when the save starts.
    if (leave == QLatin1String("Save")) {
        QVERIFY(fixture.save());
    } else {
        QVERIFY(tapped(menu, leave));
        if (leave == QLatin1String("Back")) {
            QCOMPARE(weightsOf(group), (QList<float>{0, 0, 0, 10.0f, -2.5f, 1.5f}));
            QVERIFY(fixture.save());
        }
    }
    // After Cancel nothing has been saved here, so this reads the text the fixture began with.
    QCOMPARE(savedSetting(fixture.presetText(), "CUSTOM OFF LFE", "LoudnessType/ChannelWeightings"), saved);
}

void TestLoudnessChannelWeightingsMenu::listOfAnotherLengthIsReadAndWrittenSafely_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QList<float>>("stored");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("saved");
    // L and R come from the list; the other four get the standard 0, off, 1.5 and 1.5, and are
    // saved with them.
    QTest::newRow("two values on a 5.1 group")
        << "CUSTOM 5.1" << QList<float>{-2.0f, -3.0f}
        << QStringList{"L = -2.0 dB | R = -3.0 dB | C = 0.0 dB", "LFE = off | LS = 1.5 dB | RS = 1.5 dB"}
        << "-2,-3,0,-inf,1.5,1.5";
    QTest::newRow("none on a 5.1 group")
        << "CUSTOM 5.1" << QList<float>{}
        << QStringList{"L = 0.0 dB | R = 0.0 dB | C = 0.0 dB", "LFE = off | LS = 1.5 dB | RS = 1.5 dB"}
        << "0,0,0,-inf,1.5,1.5";
    // Only -1 and -2 have a channel to show, yet -3 and -4 must come back in the saved text.
    QTest::newRow("four values on a stereo group")
        << "CUSTOM" << QList<float>{-1.0f, -2.0f, -3.0f, -4.0f} << QStringList{"L = -1.0 dB | R = -2.0 dB | (empty)"}
        << "-1,-2,-3,-4";
}

// A Custom list that does not match the group's channels, as a channel mode changed
// beside it leaves it: missing channels show their standard weighting, Back writes one
// value per channel and keeps the extra ones.
void TestLoudnessChannelWeightingsMenu::listOfAnotherLengthIsReadAndWrittenSafely()
{
    QFETCH(QString, group);
    QFETCH(QList<float>, stored);
    QFETCH(QStringList, rows);
    QFETCH(QString, saved);
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup* audioGroup = groupNamed(group);
    // The cast selects QList's own assignment. The list is replaced after loading because loading
    // would already have exchanged a short one for the standard weightings.
    static_cast<QList<float>&>(*audioGroup->getLoudnessType()->getChannelWeightings()) = stored;
    showPage(menu, new FieldPage(QStringLiteral("Loudness")));
    menu.frame()->showMenuScreenAndAddToHistory(new LoudnessChannelWeightingsMenu(audioGroup));
    menu.step(3);
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(QStringList{Title} + rows + QStringList{Buttons}));
    // Nothing was edited, so the filled-up list in the saved text comes from leaving the page
    // alone.
    QVERIFY(tapped(menu, QStringLiteral("Back")));
    QVERIFY(fixture.save());
    QCOMPARE(savedSetting(fixture.presetText(), group, "LoudnessType/ChannelWeightings"), saved);
}

// The edit stops at -6 and +6 dB; its default is the channel's standard weighting.
void TestLoudnessChannelWeightingsMenu::weightEditStaysWithinItsRange()
{
    Harness menu;
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("CUSTOM 5.1"));
    // The pointer is kept to call saveWeightings() at the end, while the page is still open.
    auto* page = new LoudnessChannelWeightingsMenu(group);
    showPage(menu, page);
    QVERIFY(tapped(menu, QStringLiteral("RS\n1.5 dB")));
    // From 1.5 to 6.0 dB takes nine steps of 0.5; the tenth tap must change nothing.
    for (int i = 0; i < 10; ++i)
        QVERIFY(tapped(menu, QStringLiteral(">")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("| [RS = 6.0 dB]\n")), qPrintable(Harness::pageText()));
    // From 6.0 down to -6.0 dB takes 24 steps, so the last of the 25 taps presses against the
    // lower end.
    for (int i = 0; i < 25; ++i)
        QVERIFY(tapped(menu, QStringLiteral("<")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("| [RS = -6.0 dB]\n")), qPrintable(Harness::pageText()));
    QVERIFY(tapped(menu, QStringLiteral("choose default value")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("| [RS = 1.5 dB]\n")), qPrintable(Harness::pageText()));
    // L is moved to 0.5 dB first, so that the default has something to undo. It returns to 0.0 and
    // not to the 1.5 of RS, which shows that the default belongs to the channel.
    QVERIFY(tapped(menu, QStringLiteral("L\n0.0 dB")));
    QVERIFY(tapped(menu, QStringLiteral(">")));
    QVERIFY(tapped(menu, QStringLiteral("choose default value")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\n[L = 0.0 dB] | ")), qPrintable(Harness::pageText()));
    page->saveWeightings();
    // RS and L are back at their defaults, and the untouched LFE keeps its 10 dB.
    QCOMPARE(weightsOf(group), (QList<float>{0, 0, 0, 10.0f, 1.5f, 1.5f}));
}

// A group without a standard, and one whose standard name is unknown (SPL).
void TestLoudnessChannelWeightingsMenu::pageWithoutStandardIsEmpty()
{
    Harness menu;
    AudioGroup group;
    LoudnessChannelWeightingsMenu page(&group);
    // This page is a local that is never given to the frame: onBack() has to agree to leave even
    // with no standard to write to.
    QVERIFY(page.onBack());
    showPage(menu, new LoudnessChannelWeightingsMenu(&group));
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({Title, Buttons}));
    QVERIFY(tapped(menu, QStringLiteral("Back")));
    // The group is declared after the harness and so is destroyed before it; the pages built over
    // it have to be gone by then.
    menu.frame()->removeMenuScreens();
    menu.frame()->closeMenu();
    menu.step(3);
}

void TestLoudnessChannelWeightingsMenu::weightingsPageLaysOutCleanly_data()
{
    // The rows supply the orientation and scheme columns as plain integers, which the test casts
    // back to the harness's enums.
    Harness::addVariantRows();
}

// A 5.1 Custom group with the LS slider open: no button overlaps another or is cut, and
// the screen is the committed picture.
void TestLoudnessChannelWeightingsMenu::weightingsPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Harness menu{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    MenuPageFixture fixture(menu, Fixture);
    QVERIFY(fixture.isLoaded());
    showPage(menu, new LoudnessChannelWeightingsMenu(groupNamed(QStringLiteral("CUSTOM 5.1"))));
    QVERIFY(tapped(menu, QStringLiteral("LS\n1.5 dB")));
    menu.step(2);
    // An empty string means the picture matches; otherwise the text becomes the failure message.
    const QString wrong = menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace LoudnessPageTest::ChannelWeightings

using LoudnessPageTest::ChannelWeightings::TestLoudnessChannelWeightingsMenu;
QUILLON_TEST(TestLoudnessChannelWeightingsMenu)
#include "tst_loudnesschannelweightingsmenu.moc"
