#include "fieldpage.h"
#include "germanmisses.h"
#include "loudnesspagetest.h"
#include "metertables.h"
#include "testpaths.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "datamodel/floatlistattribute.h"
#include "hardware/board/boardcontroller.h"
#include "menu/downmixweightingsmenu.h"
#include "menubase/menupages.h"

#include <QTest>

#include <limits>

namespace LoudnessPageTest::Downmix {

using TestSupport::MenuPageFixture;

const QString Title = QStringLiteral("Downmix Weighting");
const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");
// The weight of a channel that is left out: minus infinity, shown as "off" on the page and written
// as "-inf" in the file. It compares equal to itself, so lists that hold it can be compared
// directly.
const float Off = -std::numeric_limits<float>::infinity();

// The SDI variant's boards while it lives, and the standard ones again afterwards; the
// prototypes it made go with it.
struct SdiMeter
{
    SdiMeter()
        : madePrototypes(g_configManager.getChannelModes().isEmpty())
    {
        MeterTables::prepare();
        // The flag has to be set before init(), which sets up the boards for the variant.
        g_globalConfig->setOv5Sdi(true);
        g_boardController.init();
    }
    ~SdiMeter()
    {
        g_globalConfig->setOv5Sdi(false);
        g_boardController.init();
        // Prototypes that were there before stay, as others may still use them.
        if (madePrototypes)
            g_configManager.terminate();
    }

    bool madePrototypes;
};

// The downmix fixture preset of the SDI variant: EBU groups in 5.1, 3.1 and 7.1 with
// their standard weightings, and a 5.1 group with seven weightings of its own.
struct Scene
{
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , fixture((menu.frame()->init(), menu), QStringLiteral("downmix"), QString(), QStringLiteral("config-sdi"))
    {
    }
    // The page above a stand-in of the audio group page, as that page opens it.
    DownmixWeightingsMenu* open(AudioGroup* group)
    {
        showPage(menu, new FieldPage(QStringLiteral("Audio Group")));
        auto* page = new DownmixWeightingsMenu(group);
        menu.frame()->showMenuScreenAndAddToHistory(page);
        menu.step(3);
        return page;
    }
    QString saved(const QString& groupName)
    {
        // Saves first and then reads the group's setting out of the file's text. A failed save
        // gives "not saved", which matches none of the expected lists, so the comparison fails
        // with a readable reason.
        return fixture.save() ? savedSetting(fixture.presetText(), groupName, QStringLiteral("DownmixWeightings"))
                              : QStringLiteral("not saved");
    }

    // The order matters: the SDI boards have to stand before the fixture loads its preset. On the
    // way out the fixture goes first and the standard boards come back after it.
    Harness menu;
    SdiMeter meter;
    MenuPageFixture fixture;
};

class TestDownmixWeightingsMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageShowsEachChannelsWeight_data();
    void pageShowsEachChannelsWeight();
    void eachFieldDefaultsToItsStandardWeighting();
    void editsAreWrittenOnLeaving_data();
    void editsAreWrittenOnLeaving();
    void shortListIsExtendedToTheChannels();
    void groupWithoutStandardShowsNoFields();
    void everyTextOfThePageIsInTheGermanCatalogue();
    void downmixPageLaysOutCleanly_data();
    void downmixPageLaysOutCleanly();
};

// Clears the registered pages before each test and each data row, so none carries over from the
// one before.
void TestDownmixWeightingsMenu::init()
{
    MenuPages::clear();
}

void TestDownmixWeightingsMenu::cleanup()
{
    MenuPages::clear();
}

void TestDownmixWeightingsMenu::pageShowsEachChannelsWeight_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("5.1") << "SURROUND"
                         << QStringList{"L = -3.0 dB | R = -3.0 dB | C = -6.0 dB",
                                        "LFE = off | LS = -6.0 dB | RS = -6.0 dB"};
    QTest::newRow("3.1") << "FRONT"
                         << QStringList{"L = -3.0 dB | R = -3.0 dB | C = -6.0 dB", "S = -6.0 dB | (empty) | (empty)"};
    QTest::newRow("7.1") << "CINEMA"
                         << QStringList{"L = -3.0 dB | R = -3.0 dB | C = -6.0 dB",
                                        "LFE = off | LS = -6.0 dB | RS = -6.0 dB",
                                        "LC = -6.0 dB | RC = -6.0 dB | (empty)"};
    QTest::newRow("5.1 of its own, seven in the file")
        << "CHOSEN" << QStringList{"L = -1.0 dB | R = -2.0 dB | C = 0.0 dB", "LFE = off | LS = -12.0 dB | RS = 6.0 dB"};
}

void TestDownmixWeightingsMenu::pageShowsEachChannelsWeight()
{
    QFETCH(QString, group);
    QFETCH(QStringList, rows);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    scene.open(groupNamed(group));
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(QStringList{Title} + rows + QStringList{Buttons}));
}

// Each field of the group of its own set back to its default, then Back: the standard
// weightings, and the seventh value stays.
void TestDownmixWeightingsMenu::eachFieldDefaultsToItsStandardWeighting()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    scene.open(groupNamed(QStringLiteral("CHOSEN")));
    // A caption is the channel's name, a line break and its present value, so each tap also checks
    // the value from which the field starts.
    for (const char* field : {"L\n-1.0 dB", "R\n-2.0 dB", "C\n0.0 dB", "LFE\noff", "LS\n-12.0 dB", "RS\n6.0 dB"}) {
        QVERIFY2(tapped(scene.menu, QString::fromLatin1(field)), field);
        QVERIFY(tapped(scene.menu, QStringLiteral("choose default value")));
    }
    QVERIFY(tapped(scene.menu, QStringLiteral("Back")));
    // Six standard weightings and then -4.5, the seventh value, which has no field and is carried
    // over.
    QCOMPARE(scene.saved(QStringLiteral("CHOSEN")), QStringLiteral("-3,-3,-6,-inf,-6,-6,-4.5"));
}

// Back and Save have to write the same edits; Cancel expects the weightings the group had before.
void TestDownmixWeightingsMenu::editsAreWrittenOnLeaving_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QString>("saved");
    QTest::newRow("Back") << "Back" << "-3,-3,-inf,-inf,-7,-6";
    QTest::newRow("Save") << "Save" << "-3,-3,-inf,-inf,-7,-6";
    QTest::newRow("Cancel") << "Cancel" << "-3,-3,-6,-inf,-6,-6";
}

// C down past -12 dB to off and LS to -7 dB: nothing reaches the group before the page
// is left, and Cancel leaves the file as it was.
void TestDownmixWeightingsMenu::editsAreWrittenOnLeaving()
{
    QFETCH(QString, leave);
    QFETCH(QString, saved);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("SURROUND"));
    scene.open(group);
    QVERIFY(tapped(scene.menu, QStringLiteral("C\n-6.0 dB")));
    // Two presses take LS from -6 to -7 dB, half a decibel each. From -6 dB, twelve presses bring
    // C to -12 dB; the rest take it to off and leave it there.
    for (int i = 0; i < 14; ++i)
        QVERIFY(tapped(scene.menu, QStringLiteral("<")));
    QVERIFY(tapped(scene.menu, QStringLiteral("LS\n-6.0 dB")));
    QVERIFY(tapped(scene.menu, QStringLiteral("<")));
    QVERIFY(tapped(scene.menu, QStringLiteral("<")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nL = -3.0 dB | R = -3.0 dB | C = off\n")),
             qPrintable(Harness::pageText()));
    // Both edits show on the page by now, while the group still holds -6 for C and LS.
    QCOMPARE(group->getDownmixWeightings(), (QList<float>{-3, -3, -6, Off, -6, -6}));
    // No button is tapped in this row: saved() saves the preset while the page is still open, and
    // that save has to take the edits along.
    if (leave == QLatin1String("Save")) {
        QCOMPARE(scene.saved(QStringLiteral("SURROUND")), saved);
        return;
    }
    QVERIFY(tapped(scene.menu, leave));
    QCOMPARE(scene.saved(QStringLiteral("SURROUND")), saved);
}

// Two values on a 5.1 group, as a hand-made file may leave them: the other channels
// show their standard weighting, and Back writes one value per channel.
void TestDownmixWeightingsMenu::shortListIsExtendedToTheChannels()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("SURROUND"));
    // The cast reaches the list inside the attribute, so the test can give it a length that does
    // not fit the six channels.
    static_cast<QList<float>&>(*group->getDownmixWeightingsAttribute()) = {-1.0f, -2.0f};
    scene.open(group);
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({Title, "L = -1.0 dB | R = -2.0 dB | C = -6.0 dB",
                                                     "LFE = off | LS = -6.0 dB | RS = -6.0 dB", Buttons}));
    QVERIFY(tapped(scene.menu, QStringLiteral("Back")));
    // The two given values stay, and the four missing ones are written with their standard
    // weightings.
    QCOMPARE(scene.saved(QStringLiteral("SURROUND")), QStringLiteral("-1,-2,-6,-inf,-6,-6"));
}

// Right after its mode was set a group has no standard: no fields, and Back and Save
// write nothing.
void TestDownmixWeightingsMenu::groupWithoutStandardShowsNoFields()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("CHOSEN"));
    // Sets the mode the group already has. Even so the loudness type is gone afterwards, as the
    // next line checks, and with it the standard weightings.
    group->setChannelMode(group->getChannelMode());
    QVERIFY(!group->getLoudnessType());
    // A single value as a marker: had the page extended the list as it does for a group with a
    // standard, the last comparison would see more than one.
    static_cast<QList<float>&>(*group->getDownmixWeightingsAttribute()) = {-1.0f};
    DownmixWeightingsMenu* page = scene.open(group);
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({Title, Buttons}));
    // Nothing to write is not a failure, so onSave() has to return true here.
    QVERIFY(page->onSave());
    QVERIFY(tapped(scene.menu, QStringLiteral("Back")));
    QCOMPARE(group->getDownmixWeightings(), QList<float>{-1.0f});
}

void TestDownmixWeightingsMenu::everyTextOfThePageIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(QCoreApplication::installTranslator(&german));
    scene.open(groupNamed(QStringLiteral("SURROUND")));
    // Opening a field brings up its slider, whose texts are then looked up in the catalogue too.
    QVERIFY(tapped(scene.menu, QStringLiteral("LS\n-6.0 dB")));
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(german.misses.isEmpty(), qPrintable(QStringList(german.misses.values()).join(QStringLiteral(", "))));
}

void TestDownmixWeightingsMenu::downmixPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// A 7.1 group with the LS slider open.
void TestDownmixWeightingsMenu::downmixPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.fixture.isLoaded());
    scene.open(groupNamed(QStringLiteral("CINEMA")));
    // The caption holds the standard value, so the tap also shows that the preset was loaded as
    // expected.
    QVERIFY(tapped(scene.menu, QStringLiteral("LS\n-6.0 dB")));
    scene.menu.step(2);
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace LoudnessPageTest::Downmix

using LoudnessPageTest::Downmix::TestDownmixWeightingsMenu;
// The macro needs the bare class name, which the using line takes out of the nested namespace.
QUILLON_TEST(TestDownmixWeightingsMenu)
#include "tst_downmixweightingsmenu.moc"
