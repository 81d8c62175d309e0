/*
 * Checks the settings pages of the status instruments by opening them through a Scene over a
 * loaded preset, tapping rows and choices by caption, and reading back the page text, the
 * instrument or the saved preset. The data functions supply group and class names, and those two
 * together pick the instrument whose page is opened. A test first makes its Scene and checks that
 * the fixture is loaded, then opens a page, taps a row to show its choices, and taps a choice.
 * MenuPages is shared between the tests, so it is cleared before and after each of them.
 */
#include "germanmisses.h"
#include "instrumentpagetest.h"
#include "loudnesspagetest.h"
#include "menutestharness.h"
#include "standinpage.h"
#include "statuspagetest.h"
#include "testpaths.h"
#include "testregistry.h"

#include "instrument/aesebustatusinstrument.h"
#include "instrument/multicorrelatorinstrument.h"
#include "menu/aesebustatusmenu.h"
#include "menu/buttonsmenu.h"
#include "menu/infoinstrumentmenu.h"
#include "menu/multicorrelatormenu.h"
#include "menu/sdiinterfacemenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <typeinfo>

namespace StatusInstrumentPagesTest {

using Harness = TestSupport::MenuTestHarness;
using InstrumentPageTest::buttonTexts;
using InstrumentPageTest::cellLabels;
using LoudnessPageTest::lines;
using StatusPageTest::Buttons;
using StatusPageTest::Scene;
using StatusPageTest::savedSetting;

// Both names serve twice: they pick the instrument whose page is opened, and they find its element
// again in the saved preset text.
const QString Correlator = QStringLiteral("MulticorrelatorInstrument");
const QString AesEbu = QStringLiteral("AesEbuStatusInstrument");

// The pages of the correlator, the AES/EBU status, the SDI interface and the info
// element over the fixture preset "status".
class TestStatusInstrumentPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for
    // each row added there.
    void pageRows_data();
    void pageRows();
    void correlatorRowsSave();
    void correlatorModeOutsideTheTable();
    void aesEbuModeStartsAtCommon();
    void keysRowOpensTheKeysPage_data();
    void keysRowOpensTheKeysPage();
    void helpFiles_data();
    void helpFiles();
    void everyTextIsInTheGermanCatalogue();
    void statusPagesLayOutCleanly_data();
    void statusPagesLayOutCleanly();
};

void TestStatusInstrumentPages::init()
{
    // Qt Test calls init before each data row as well, so one row's changes to MenuPages do not
    // reach the next.
    MenuPages::clear();
}

void TestStatusInstrumentPages::cleanup()
{
    // Runs after a failed test too, since a failed check only returns from the test function.
    MenuPages::clear();
}

void TestStatusInstrumentPages::pageRows_data()
{
    // The rows column leaves out the title and the button line, which pageRows adds itself.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("pageClass");
    QTest::addColumn<QStringList>("rows");
    // The keys part is a bare heading line followed by the labelled row, so both entries are
    // expected together.
    const QStringList keys{"#", "Keys"};
    QTest::newRow("stereo correlator") << "STEREO" << Correlator << "MulticorrelatorMenu"
                                       << QStringList{"Bar Orientation"} + keys;
    QTest::newRow("5.1 correlator") << "SURROUND" << Correlator << "MulticorrelatorMenu" << QStringList{"Mode"} + keys;
    QTest::newRow("5.0 correlator") << "FIVE" << Correlator << "MulticorrelatorMenu" << keys;
    // pageRows uses this name as a marker: it opens EDITED after taking the channel mode away. The
    // next row opens EDITED unchanged, so the pair shows that the Mode row depends on the channel
    // mode.
    QTest::newRow("correlator without channel mode") << "NOMODE" << Correlator << "MulticorrelatorMenu" << keys;
    QTest::newRow("5.1 correlator, mode 5 in the file") << "EDITED" << Correlator << "MulticorrelatorMenu"
                                                       << QStringList{"Mode"} + keys;
    QTest::newRow("AES/EBU status") << "STEREO" << AesEbu << "AesEbuStatusMenu"
                                    << QStringList{"# Initial Instrument Settings", "Mode"} + keys;
    QTest::newRow("SDI interface") << "INFO" << "SdiInterfaceInstrument" << "SdiInterfaceMenu" << QStringList{};
    QTest::newRow("info") << "INFO" << "InfoInstrument" << "InfoInstrumentMenu" << QStringList{};
}

// Each page titled with the instrument's label and its rows; the SDI interface and the
// info element show nothing, not even the keys.
void TestStatusInstrumentPages::pageRows()
{
    QFETCH(QString, group);
    QFETCH(QString, className);
    QFETCH(QString, pageClass);
    QFETCH(QStringList, rows);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // The channel mode has to go before the page is opened, because the page decides on its rows
    // from it. It is taken away after the fixture has loaded, which is when the group exists.
    if (group == QLatin1String("NOMODE")) {
        Scene::takeEditedChannelModeAway();
        group = QStringLiteral("EDITED");
    }
    MenuScreen* page = scene.open(group, className);
    QVERIFY(page);
    // The text of typeid is up to the compiler, often with something in front of the class name,
    // as in "19MulticorrelatorMenu" from GCC. Hence the test compares only the end, and prints the
    // whole name on failure.
    const char* shownClass = typeid(*page).name();
    QVERIFY2(QString::fromLatin1(shownClass).endsWith(pageClass), shownClass);
    Instrument* instrument = InstrumentPageTest::instrumentOf<Instrument>(group, className);
    // Values are left out of the comparison: the table says "Mode" where the page text reads "Mode
    // = Normal". The title comes from the instrument's own label, so the table needs no titles.
    QUILLON_COMPARE_TEXT(cellLabels(Harness::pageText()), lines(QStringList{instrument->getLabel()} + rows + QStringList{Buttons}));
}

// The stereo correlator's orientation and the 5.1 correlator's mode are saved with the
// preset; the mode offers Normal and LFE.
void TestStatusInstrumentPages::correlatorRowsSave()
{
    // Both edits are made in one scene and written by a single save. The two correlators share a
    // class name, so each saved value is looked up by group as well.
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(scene.open(QStringLiteral("SURROUND"), Correlator));
    QVERIFY(scene.tappedRow(QStringLiteral("Mode")));
    QCOMPARE(buttonTexts(scene.activePage()->getDetailContent()), (QStringList{"Normal", "LFE"}));
    QVERIFY(scene.tapped(QStringLiteral("LFE")));
    QVERIFY(scene.open(QStringLiteral("STEREO"), Correlator));
    QVERIFY(scene.tappedRow(QStringLiteral("Bar Orientation")));
    QVERIFY(scene.tapped(QStringLiteral("horizontal")));
    QVERIFY(scene.fixture.save());
    const QString preset = scene.fixture.presetText();
    // The preset stores the enumerator's name and not the caption: the choice "LFE" becomes
    // MulticorrelatorModeLfe.
    QCOMPARE(savedSetting(preset, QStringLiteral("SURROUND"), Correlator, QStringLiteral("Mode")),
             QStringLiteral("MulticorrelatorModeLfe"));
    QCOMPARE(savedSetting(preset, QStringLiteral("STEREO"), Correlator, QStringLiteral("BarOrientation")),
             QStringLiteral("BarOrientationHorizontal"));
}

// Mode 5 from a hand-edited file opens as Normal; the page shows and edits it.
void TestStatusInstrumentPages::correlatorModeOutsideTheTable()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // The mode is read before a page is opened, which shows that the fallback to Normal comes from
    // the instrument and not from the page. The same pointer is read again after the tap, so the
    // edit must reach this very object.
    auto* correlator = InstrumentPageTest::instrumentOf<MulticorrelatorInstrument>(QStringLiteral("EDITED"), Correlator);
    QVERIFY(correlator);
    QCOMPARE(correlator->getMode(), MulticorrelatorModeNormal);
    QVERIFY(scene.open(QStringLiteral("EDITED"), Correlator));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("Mode = Normal")), qPrintable(Harness::pageText()));
    QVERIFY(scene.tappedRow(QStringLiteral("Mode")));
    QVERIFY(scene.tapped(QStringLiteral("LFE")));
    QCOMPARE(correlator->getMode(), MulticorrelatorModeLfe);
}

// A new display starts at "Common"; the four modes in the table's order; the choice is
// saved.
void TestStatusInstrumentPages::aesEbuModeStartsAtCommon()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(scene.open(QStringLiteral("STEREO"), AesEbu));
    // Read before anything is tapped, so this is the value the display starts with. It is the
    // third choice in the list below, not the first.
    QVERIFY2(Harness::pageText().contains(QStringLiteral("Mode = Common")), qPrintable(Harness::pageText()));
    QVERIFY(scene.tappedRow(QStringLiteral("Mode")));
    QCOMPARE(buttonTexts(scene.activePage()->getDetailContent()), (QStringList{"Status", "Binary", "Common", "Audio"}));
    QVERIFY(scene.tapped(QStringLiteral("Binary")));
    QVERIFY(scene.fixture.save());
    QCOMPARE(savedSetting(scene.fixture.presetText(), QStringLiteral("STEREO"), AesEbu, QStringLiteral("Mode")),
             QStringLiteral("AesEbuStatusModeBinary"));
}

void TestStatusInstrumentPages::keysRowOpensTheKeysPage_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("className");
    QTest::newRow("stereo correlator") << "STEREO" << Correlator;
    QTest::newRow("5.1 correlator") << "SURROUND" << Correlator;
    QTest::newRow("AES/EBU status") << "STEREO" << AesEbu;
}

// The labelled "Keys" row's "Configure" opens the instrument's keys page above the page;
// Back returns to it.
void TestStatusInstrumentPages::keysRowOpensTheKeysPage()
{
    QFETCH(QString, group);
    QFETCH(QString, className);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    MenuScreen* page = scene.open(group, className);
    QVERIFY(page);
    // The title is copied before leaving the page and compared after Back, which identifies the
    // page by its text.
    const QString title = page->getTitle();
    QVERIFY(scene.tapped(QStringLiteral("Configure")));
    QVERIFY(dynamic_cast<ButtonsMenu*>(scene.activePage()));
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QCOMPARE(scene.activePage()->getTitle(), title);
}

void TestStatusInstrumentPages::helpFiles_data()
{
    // The keys column holds the caption to tap before Help, or nothing when the page's own help is
    // wanted.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("help");
    // Each entry gives one row for the page and, if its flag is set, a second for its keys page. A
    // cleared flag only leaves that second row out; it does not mean that the page has no keys.
    const struct
    {
        const char* group;
        const char* className;
        const char* help;
        bool keys;
    } pages[] = {
        {"STEREO", "MulticorrelatorInstrument", "CorrelatorMenu", true},
        {"SURROUND", "MulticorrelatorInstrument", "MulticorrelatorMenu", true},
        {"EDITED", "MulticorrelatorInstrument", "MulticorrelatorMenu", false},
        {"STEREO", "AesEbuStatusInstrument", "AesEbuStatusMenu", true},
        {"INFO", "SdiInterfaceInstrument", "SdiInterfaceMenu", false},
        {"INFO", "InfoInstrument", "InfoInstrumentMenu", false},
    };
    for (const auto& each : pages) {
        // Folder and file share the help name: "CorrelatorMenu" gives
        // "CorrelatorMenu/CorrelatorMenu.html" for the page and
        // "CorrelatorMenu/CorrelatorMenuButton.html" for its keys page.
        const QString help = QString::fromLatin1(each.help);
        QTest::addRow("%s %s", each.group, each.help)
            << each.group << each.className << "" << help + QLatin1Char('/') + help + ".html";
        if (each.keys)
            QTest::addRow("%s %s keys", each.group, each.help)
                << each.group << each.className << "Configure" << help + QLatin1Char('/') + help + "Button.html";
    }
}

// The file the frame's Help opens, on the page and on its keys page, each shipped in
// English and German: a stereo group's correlator has the stereo correlator's help, a
// group without a channel mode the multichannel one's.
void TestStatusInstrumentPages::helpFiles()
{
    QFETCH(QString, group);
    QFETCH(QString, className);
    QFETCH(QString, keys);
    QFETCH(QString, help);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // EDITED stands here for a group without a channel mode, so the mode is removed before its
    // page is opened.
    if (group == QLatin1String("EDITED"))
        Scene::takeEditedChannelModeAway();
    QString opened;
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString&) {
        opened = file;
        return newStandInPage(QStringLiteral("Help"));
    });
    QVERIFY(scene.open(group, className));
    if (!keys.isEmpty())
        QVERIFY(scene.tapped(keys));
    QVERIFY(scene.tapped(QStringLiteral("Help")));
    QCOMPARE(opened, help);
    for (const char* language : {"en", "de"}) {
        // QFileInfo reports size 0 for a file that does not exist, so this one check covers both a
        // missing and an empty help file.
        const QString file = TestSupport::sourcePath("resources/vantrelfs/language/%1/help/%2")
                                 .arg(QString::fromLatin1(language), help);
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    }
}

// Each page built with the German catalogue installed, its choices open: none of their
// texts is missing from it.
void TestStatusInstrumentPages::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // Installed after the fixture has loaded, so only texts looked up from here on can count as
    // misses.
    QVERIFY(QCoreApplication::installTranslator(&german));
    // A failed check returns early. The guard removes the translator on that path too, before the
    // german object it points to is destroyed.
    const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    QStringList shown;
    QVERIFY(scene.open(QStringLiteral("STEREO"), Correlator));
    shown << Harness::pageText();
    QVERIFY(scene.open(QStringLiteral("SURROUND"), Correlator));
    shown << Harness::pageText();
    QVERIFY(scene.open(QStringLiteral("STEREO"), AesEbu));
    shown << Harness::pageText();
    QVERIFY(scene.open(QStringLiteral("INFO"), QStringLiteral("SdiInterfaceInstrument")));
    shown << Harness::pageText();
    QVERIFY(scene.open(QStringLiteral("INFO"), QStringLiteral("InfoInstrument")));
    shown << Harness::pageText();
    // Proves that the German texts were really in use. Without it, an empty set of misses would
    // also pass if the translator had never been asked.
    QVERIFY2(shown.join(QString()).contains(QStringLiteral("Tasten")), qPrintable(shown.join(QString())));
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestStatusInstrumentPages::statusPagesLayOutCleanly_data()
{
    // The harness supplies the rows with the orientation and scheme columns that the test fetches
    // as plain integers.
    Harness::addVariantRows();
}

// Each page with its choice open: no overlapping buttons, no shortened caption, and the
// same picture as the golden.
void TestStatusInstrumentPages::statusPagesLayOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.fixture.isLoaded());
    // A null row marks a page without a choice to open. The picture name keeps the pages of one
    // variant apart.
    const struct
    {
        const char* group;
        const char* className;
        const char* row;
        const char* picture;
    } pages[] = {
        {"STEREO", "MulticorrelatorInstrument", "Bar Orientation", "correlator"},
        {"SURROUND", "MulticorrelatorInstrument", "Mode", "multicorrelator"},
        {"STEREO", "AesEbuStatusInstrument", "Mode", "aesebu"},
        {"INFO", "SdiInterfaceInstrument", nullptr, "sdi"},
    };
    for (const auto& page : pages) {
        QVERIFY(scene.open(QString::fromLatin1(page.group), QString::fromLatin1(page.className)));
        if (page.row)
            QVERIFY(scene.tappedRow(QString::fromLatin1(page.row)));
        // Further steps let the opened choice settle on the screen before the picture is compared.
        scene.menu.step(2);
        // checkPicture answers with an empty string when the picture is right and otherwise with
        // the text shown as the failure. The first wrong page ends the variant, so later pages are
        // then not compared.
        const QString wrong = scene.menu.checkPicture(QString::fromLatin1(page.picture));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

} // namespace StatusInstrumentPagesTest

using StatusInstrumentPagesTest::TestStatusInstrumentPages;
QUILLON_TEST(TestStatusInstrumentPages)
#include "tst_statusinstrumentpages.moc"
