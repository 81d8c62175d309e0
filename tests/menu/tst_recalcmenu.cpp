/*
 * Tests the settings page of a recalculation instrument as text, as a picture and in what it
 * saves. The page tests load a fixture preset, add the instrument to one of its audio groups and
 * show the page the instrument creates, then read the page's text or tap its captions. The rows
 * come from the group's loudness standard rather than from the instrument, so a test that needs a
 * certain start mode sets it on the group before the page is created. Page registrations are
 * shared state and are cleared around each test.
 */
#include "germanmisses.h"
#include "loudnesspagetest.h"
#include "standinpage.h"
#include "testpaths.h"
#include "testregistry.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "instrument/recalcinstrument.h"
#include "menu/loudnessbasemenu.h"
#include "menu/recalcmenu.h"
#include "menubase/menupages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

namespace LoudnessPageTest::Recalc {

using TestSupport::MenuPageFixture;

// These constants are written in the notation of the harness's page text, and the tests compare
// them literally. A changed caption or line break on the page has to be repeated here.
const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");
const QString Subtitle = QStringLiteral("# Test Time Control");
const QString Note = QStringLiteral("The settings affect the audio group of the instrument\nwhich can also be set in the "
                                    "main menu.");
// Expected where the preset has no timecode group; with one, the frame rate row stands in its
// place.
const QString TimecodeNote = QStringLiteral("Please note: In order to link the measurement to the timecode \nan "
                                            "Audio Group with Timecode mode needs to be present.");
const QString FrameRate = QStringLiteral("Timecode rate = 25.00 fps");

// A recalculation instrument added to the named group of the loaded fixture preset.
RecalcInstrument* addRecalc(const QString& groupName)
{
    // The group is looked up by name in the loaded preset, so the fixture must be loaded first. An
    // unknown name gives null, which the callers check with QVERIFY.
    AudioGroup* group = groupNamed(groupName);
    if (!group)
        return nullptr;
    auto* recalc = new RecalcInstrument(group);
    group->addInstrument(recalc);
    return recalc;
}

// Sets the start directly on the group's loudness standard, past the page. A group without such a
// standard is silently left alone, so the caller gets no sign that nothing was set.
void setStart(const QString& groupName, TestTimeControlStart start)
{
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(groupNamed(groupName));
    if (standard)
        standard->getTestTimeControlStartAttribute()->setValue(start);
}

// The recalculation instrument's page: the group's test-time rows under its subtitle,
// then its note; its title, help and German texts; a change saved with the preset.
class TestRecalcMenu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every test function and every data row, so pages
    // registered by one run do not reach the next.
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void pageShowsTheGroupsRowsAndTheNote_data();
    void pageShowsTheGroupsRowsAndTheNote();
    void titleAndHelpName();
    void startChangeIsWrittenAndSaved();
    void helpOpensTheInstrumentsPage();
    void everyTextIsInTheGermanCatalogue();
    void recalcPageLaysOutCleanly_data();
    void recalcPageLaysOutCleanly();
};

// The start travels as an int so that -1 can mean that no start is set. The rows column holds just
// what stands between the subtitle and the buttons.
void TestRecalcMenu::pageShowsTheGroupsRowsAndTheNote_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("rows");
    // Linking the start to the timecode with recalculation also fixes the stop, whose row then
    // shows as disabled.
    QTest::newRow("recalculation, timecode group")
        << "timecode" << "EBU" << int(TestTimeControlStartTimecodeRecalc)
        << QStringList{"Start measurement = link to timecode + recalc",
                       "Stop measurement = link to timecode (disabled)", FrameRate, Note};
    QTest::newRow("manual, no timecode group")
        << "loudness" << "EBU" << int(TestTimeControlStartManual)
        << QStringList{"Start measurement = manual control only", "Stop measurement = manual control only",
                       TimecodeNote, Note};
    // The test-time rows and the timecode note both drop out, but the subtitle stays, since the
    // test adds it for every row.
    QTest::newRow("SPL standard: the note only") << "loudness" << "SPL" << -1 << QStringList{Note};
}

void TestRecalcMenu::pageShowsTheGroupsRowsAndTheNote()
{
    QFETCH(QString, fixture);
    QFETCH(QString, group);
    QFETCH(int, start);
    QFETCH(QStringList, rows);
    Harness menu;
    MenuPageFixture loaded(menu, fixture);
    QVERIFY(loaded.isLoaded());
    // The start has to be set before createMenu, so that the page is built from it.
    if (start >= 0)
        setStart(group, TestTimeControlStart(start));
    RecalcInstrument* recalc = addRecalc(group);
    QVERIFY(recalc);
    showPage(menu, recalc->createMenu());
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(QStringList{"Loud. Recal.", Subtitle} + rows + QStringList{Buttons}));
}

void TestRecalcMenu::titleAndHelpName()
{
    // No group and no harness are needed: title and help name must be available from an instrument
    // without a group.
    RecalcInstrument recalc(nullptr);
    RecalcMenu page(&recalc);
    QCOMPARE(page.getTitle(), QStringLiteral("Loud. Recal."));
    QCOMPARE(page.getHelpName(), QStringLiteral("RecalcInstrumentMenu"));
}

// The start choice writes the group's standard at once; the save stores it.
void TestRecalcMenu::startChangeIsWrittenAndSaved()
{
    Harness menu;
    MenuPageFixture fixture(menu, QStringLiteral("timecode"));
    QVERIFY(fixture.isLoaded());
    // A known starting value gives the first tap a caption to find, and makes the later change a
    // real one.
    setStart(QStringLiteral("EBU"), TestTimeControlStartManual);
    RecalcInstrument* recalc = addRecalc(QStringLiteral("EBU"));
    QVERIFY(recalc);
    showPage(menu, recalc->createMenu());
    QVERIFY(tapped(menu, QStringLiteral("manual control only")));
    QVERIFY(tapped(menu, QStringLiteral("link to timecode + recalc")));
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(groupNamed(QStringLiteral("EBU")));
    // Checked before the harness steps on and before the save, which shows that the choice reaches
    // the standard at once. The page's own text is read only after the steps.
    QCOMPARE(standard->getTestTimeControlStart(), TestTimeControlStartTimecodeRecalc);
    menu.step(2);
    QVERIFY(Harness::pageText().contains(QStringLiteral("Stop measurement = link to timecode (disabled)\n")));
    QVERIFY(Harness::pageText().contains(Note));
    QVERIFY(fixture.save());
    const QString preset = fixture.presetText();
    QCOMPARE(savedSetting(preset, "EBU", "LoudnessType/TestTimeControlStart"), "TestTimeControlStartTimecodeRecalc");
    // The test taps only the start; the stop must nevertheless be saved as linked to the timecode.
    QCOMPARE(savedSetting(preset, "EBU", "LoudnessType/TestTimeControlStop"), "TestTimeControlStopTimecode");
}

// The frame's Help opens the page's file, shipped in English and German.
void TestRecalcMenu::helpOpensTheInstrumentsPage()
{
    Harness menu;
    MenuPageFixture fixture(menu, QStringLiteral("loudness"));
    QVERIFY(fixture.isLoaded());
    QString opened;
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString&) {
        opened = file;
        return newStandInPage(QStringLiteral("Help"));
    });
    RecalcInstrument* recalc = addRecalc(QStringLiteral("EBU"));
    QVERIFY(recalc);
    showPage(menu, recalc->createMenu());
    QVERIFY(tapped(menu, QStringLiteral("Help")));
    QCOMPARE(opened, QStringLiteral("RecalcInstrumentMenu/RecalcInstrumentMenu.html"));
    for (const char* language : {"en", "de"}) {
        const QString file = TestSupport::sourcePath("resources/vantrelfs/language/%1/help/%2")
                                 .arg(QString::fromLatin1(language), opened);
        // QFileInfo reports size 0 for a file that does not exist, so this one check covers both a
        // missing and an empty help file.
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    }
}

// The page and the view's note with the German catalogue installed: none of their
// texts is missing from it.
void TestRecalcMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Harness menu;
    MenuPageFixture fixture(menu, QStringLiteral("loudness"));
    QVERIFY(fixture.isLoaded());
    RecalcInstrument* recalc = addRecalc(QStringLiteral("EBU"));
    QVERIFY(recalc);
    // The translator has to be installed before the page is created, so that the page's texts are
    // looked up in it and missing ones are collected.
    QVERIFY(QCoreApplication::installTranslator(&german));
    // QVERIFY and QCOMPARE return from the function on failure; the guard removes the translator
    // on those paths too. Being declared after german, it runs while german still exists.
    const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    showPage(menu, recalc->createMenu());
    // Looks up the view's text directly, as this page does not show it. Without an entry,
    // translate would return the English source and the comparison would fail.
    QCOMPARE(QCoreApplication::translate("Recalculation", "No timecode"), QStringLiteral("Kein Timecode"));
    QStringList misses = german.misses.values();
    // Sorting keeps the failure message in the same order from run to run.
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestRecalcMenu::recalcPageLaysOutCleanly_data()
{
    // These rows must supply the int columns orientation and scheme, which the test casts back to
    // the harness's enums.
    Harness::addVariantRows();
}

// The fullest page: the recalculation start with the timecode group's frame rate, then
// the note. No button overlaps another, every caption fits, and the screen is the
// committed picture.
void TestRecalcMenu::recalcPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Harness menu{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    MenuPageFixture fixture(menu, QStringLiteral("timecode"));
    QVERIFY(fixture.isLoaded());
    setStart(QStringLiteral("EBU"), TestTimeControlStartTimecodeRecalc);
    RecalcInstrument* recalc = addRecalc(QStringLiteral("EBU"));
    QVERIFY(recalc);
    showPage(menu, recalc->createMenu());
    menu.step(2);
    // An empty result means that the page passed; otherwise the text describes what is wrong and
    // becomes the failure message.
    const QString wrong = menu.checkPicture(QStringLiteral("recalc"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace LoudnessPageTest::Recalc

using LoudnessPageTest::Recalc::TestRecalcMenu;
// The using-declaration above lets the class be named here, outside its namespace, without a
// qualifier.
QUILLON_TEST(TestRecalcMenu)
#include "tst_recalcmenu.moc"
