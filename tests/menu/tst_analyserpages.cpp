/*
 * Runs the menu pages of four analyser instruments through the same tests. The data rows name an
 * instrument class as text, and a test packs its steps into a PageRun. runPage turns the name into
 * a type, and runOn builds the scene, prepares it, opens the page if asked and then calls the
 * check. The bad-settings test builds its own scene instead, because it also varies the loudness
 * standard of the group. Checks inside a lambda leave only that lambda when they fail, so the code
 * after runPage still runs.
 */
#include "analyserpagetest.h"
#include "configurationpass.h"
#include "germanmisses.h"
#include "installeddevice.h"
#include "standinpage.h"
#include "testregistry.h"

#include "instrument/radarinstrument.h"
#include "instrument/rtainstrument.h"
#include "instrument/ssainstrument.h"
#include "instrument/vectorscopeinstrument.h"
#include "menubase/menupages.h"
#include "menubase/radiobuttonlist.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTest>

#include <functional>

namespace AnalyserPagesTest {

using AnalyserPageTest::GroupName;
using AnalyserPageTest::Scene;
using Harness = TestSupport::MenuTestHarness;

// What a test does with a scene of one page's instrument.
struct PageRun
{
    Harness::Orientation orientation = Harness::Landscape;
    Harness::Scheme scheme = Harness::Dark;
    // Channel mode of the group the instrument belongs to; tests with a mode column overwrite it.
    QString mode = QStringLiteral("stereo");
    // Before the page opens: settings the test puts in.
    std::function<void(Instrument*)> prepare;
    // Tests that call createMenu themselves set this to false, so that the page is not already in
    // the history when they start.
    bool openPage = true;
    // With the page open, unless told not to open it.
    std::function<void(Harness&, Instrument*)> check;
};

// Once the class is known as a type, all runs share this order: scene, prepare, open, check. The
// scene lives until check returns, so the pointers passed to it must not be kept.
template <class T>
void runOn(const QString& className, const PageRun& run)
{
    Scene<T> scene(className, run.mode, run.orientation, run.scheme);
    // Optional, and run before the page exists, so what it changes is already in force when the
    // page is built.
    if (run.prepare)
        run.prepare(scene.instrument);
    if (run.openPage)
        scene.open();
    // Called without a test for emptiness: a PageRun without a check would throw
    // std::bad_function_call here.
    run.check(scene.menu, scene.instrument);
}

// One run of the page of the instrument class.
void runPage(const QString& className, const PageRun& run)
{
    // The scene needs the instrument's type at compile time while a data row can only carry its
    // name, so a new instrument needs a branch here as well as its rows. An unlisted name fails
    // the test instead of passing unchecked.
    if (className == QLatin1String("RadarInstrument"))
        runOn<RadarInstrument>(className, run);
    else if (className == QLatin1String("RtaInstrument"))
        runOn<RtaInstrument>(className, run);
    else if (className == QLatin1String("VectorscopeInstrument"))
        runOn<VectorscopeInstrument>(className, run);
    else if (className == QLatin1String("SsaInstrument"))
        runOn<SsaInstrument>(className, run);
    else
        QFAIL(qPrintable(QStringLiteral("no page test for ") + className));
}

// Kept apart from the rows for the tests that add more columns. It has to come first there,
// because a row's values are matched to the columns in the order they were added.
void addClassColumn()
{
    QTest::addColumn<QString>("className");
}

// For tests that need nothing but the class: one row for each instrument, tagged with the class
// name.
void addClassRows()
{
    addClassColumn();
    for (const char* name : {"RadarInstrument", "RtaInstrument", "VectorscopeInstrument", "SsaInstrument"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The instrument's settings as it saves them.
QString settingsText(Instrument* instrument)
{
    // The instrument writes itself below a temporary root element, which the unique_ptr frees on
    // return. Two such texts can be compared to see whether anything in the saved settings has
    // changed.
    const std::unique_ptr<XmlNode> element(xmlCreateRoot(instrument->className()));
    instrument->save(element.get());
    return TestSupport::indentedText(element.get());
}

// Every setting the pages show, set outside its items or range.
void putBadSettings(Instrument* instrument, int inputIndex)
{
    // The casts pick the block for the instrument's real type; the others yield null and are
    // skipped. The values go straight into the attributes, without the page's lists and sliders in
    // between.
    if (auto* radar = dynamic_cast<RadarInstrument*>(instrument)) {
        radar->getInstrumentModeAttribute()->setValue(RadarInstrumentMode(7));
        radar->getKxSlidingLoudnessAttribute()->setValue(KxSlidingLoudness(-1));
        radar->getKxLoudnessMaxAttribute()->setValue(KxLoudnessMax(99));
        radar->getDescriptor1Attribute()->setValue(RadarDescriptor(42));
        radar->getSpeedAttribute()->setValue(RadarSpeed(-5));
        radar->getResolutionAttribute()->setValue(RadarResolution(100));
        radar->getLowLevelBelowAttribute()->setValue(12);
    }
    if (auto* rta = dynamic_cast<RtaInstrument*>(instrument)) {
        rta->getFilterAttribute()->setValue(RtaFilter(9));
        rta->getWeightingFilterAttribute()->setValue(RtaWeightingFilter(-3));
        rta->getBarOrganizationAttribute()->setValue(RtaBarOrganization(11));
        rta->getRangeAttribute()->setValue(RtaRange(5));
        rta->getBarNormalColorIndexAttribute()->setValue(1000);
        // Takes the input number from the data row, so that one test covers -1 and 99 as well as
        // the small numbers 0 and 1.
        rta->setSelectedInputIndex(inputIndex);
        rta->setRefOffset(99.0f);
    }
    if (auto* scope = dynamic_cast<VectorscopeInstrument*>(instrument)) {
        scope->getAgcAttribute()->setValue(VectorscopeAgc(3));
        scope->getGridLineAttribute()->setValue(VectorscopeGridLine(-1));
        scope->getChannelModeAttribute()->setValue(VectorscopeChannelMode(8));
        scope->getGridTypeAttribute()->setValue(VectorscopeGridType(4));
        scope->getGridColorIndexAttribute()->setValue(-7);
        scope->setSelectedInputIndex(inputIndex);
    }
    // No input is selected for this instrument here; the row's input number serves as its scale
    // instead, so the scale becomes -1, 99, 0 or 1.
    if (auto* ssa = dynamic_cast<SsaInstrument*>(instrument))
        ssa->getScaleAttribute()->setValue(SsaScale(inputIndex));
}

// What the three pages have in common: their life in the frame, their handling of bad
// settings, their German texts and their pictures.
class TestAnalyserPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every data row, so no row starts with what an earlier
    // one left in MenuPages.
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void openedAThousandTimesLeavesNothingBehind_data();
    void openedAThousandTimesLeavesNothingBehind();
    void badSettingsBuildThePage_data();
    void badSettingsBuildThePage();
    void everyTextIsInTheGermanCatalogue_data();
    void everyTextIsInTheGermanCatalogue();
    void analyserPagesLayOutCleanly_data();
    void analyserPagesLayOutCleanly();
};

void TestAnalyserPages::openedAThousandTimesLeavesNothingBehind_data()
{
    addClassRows();
}

// Above a page of its own, the page made by createMenu and left by Back 1,000 times: the
// frame's widgets and queued events are what they were after the first time.
void TestAnalyserPages::openedAThousandTimesLeavesNothingBehind()
{
    QFETCH(QString, className);
    PageRun run;
    // The test opens the page itself, again and again, and needs the frame without it at first.
    run.openPage = false;
    run.check = [](Harness& menu, Instrument* instrument) {
        MenuFrame* frame = menu.frame();
        // Gives Back a page to return to, and a known object to compare with at the end.
        frame->showMenuScreenAndAddToHistory(newStandInPage(QStringLiteral("Below")));
        menu.step(3);
        MenuScreen* below = frame->getActiveMenuScreen();
        const int pages = frame->getHistoryCount();
        const auto openAndLeave = [&]() {
            frame->showMenuScreenAndAddToHistory(instrument->createMenu());
            menu.step(3);
            frame->onBackButton();
            menu.step(3);
        };
        // One round before counting: whatever is made once at the first opening and then kept
        // belongs to the baseline and does not look like a leak.
        openAndLeave();
        const int widgets = menu.widgetCount();
        const int queued = menu.queuedEventCount();
        const int delayed = menu.delayedEventCount();
        // With the round above the page is opened 1,001 times. A single widget or event left over
        // by each round would put the counts 1,000 too high.
        for (int i = 0; i < 1000; ++i)
            openAndLeave();
        QCOMPARE(frame->getHistoryCount(), pages);
        // Compares the pointer, so the page below must be the same object and not a rebuilt one.
        QCOMPARE(frame->getActiveMenuScreen(), below);
        QCOMPARE(menu.widgetCount(), widgets);
        QCOMPARE(menu.queuedEventCount(), queued);
        QCOMPARE(menu.delayedEventCount(), delayed);
    };
    runPage(className, run);
}

void TestAnalyserPages::badSettingsBuildThePage_data()
{
    addClassColumn();
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<int>("inputIndex");
    // Four classes with four rows each make 16 rows. Each row spoils one thing about the group or
    // the input, on top of the settings that putBadSettings spoils in all of them.
    for (const char* name : {"RadarInstrument", "RtaInstrument", "VectorscopeInstrument", "SsaInstrument"}) {
        const QString className = QString::fromLatin1(name);
        QTest::addRow("%s, input -1", name) << className << "5.1" << "EBU" << -1;
        QTest::addRow("%s, input 99", name) << className << "stereo" << "EBU" << 99;
        QTest::addRow("%s, no channel mode", name) << className << "" << "EBU" << 0;
        QTest::addRow("%s, no standard", name) << className << "stereo" << "" << 1;
    }
}

// Settings outside their items and ranges, inputs outside the list, groups without a
// channel mode or a standard: each page builds with every row, its fields open, and the
// settings keep their values until a choice is made.
void TestAnalyserPages::badSettingsBuildThePage()
{
    QFETCH(QString, className);
    QFETCH(QString, mode);
    QFETCH(QString, standard);
    QFETCH(int, inputIndex);
    Harness menu;
    // The frame is set up before the fixture and the page use it.
    menu.frame()->init();
    TestSupport::MenuPageFixture fixture(menu, QStringLiteral("keys"));
    // Mode and standard come from the row and may be empty, which is the case of a group whose
    // setup was not finished.
    AudioGroup* group = AudioGroupFixture::addListedGroup({{className}, mode, "digital", standard, -1, GroupName});
    Instrument* instrument = nullptr;
    if (className == QLatin1String("RadarInstrument"))
        instrument = new RadarInstrument(group);
    else if (className == QLatin1String("RtaInstrument"))
        instrument = new RtaInstrument(group);
    else if (className == QLatin1String("SsaInstrument"))
        instrument = new SsaInstrument(group);
    else
        instrument = new VectorscopeInstrument(group);
    group->addInstrument(instrument);
    putBadSettings(instrument, inputIndex);
    // Taken after the bad values are in, so the comparison at the end shows whether building the
    // page or opening a field has replaced one of them.
    const QString before = settingsText(instrument);
    menu.frame()->showMenuScreenAndAddToHistory(instrument->createMenu());
    menu.step(3);
    const QString shown = Harness::pageText();
    // The button that leads to the keys page; its caption shows that the page was built as far as
    // that row.
    QVERIFY2(shown.contains(QStringLiteral("Configure")), qPrintable(shown));
    // Each field of the page opens its editor once.
    MenuScreen* page = menu.frame()->getActiveMenuScreen();
    const int fields = page->getLocalToolbarList()->getButtonCount();
    // Without a field the loop below would pass without having checked anything.
    QVERIFY(fields > 0);
    for (int i = 0; i < fields; ++i) {
        // A tap on a field has to open its editor in the detail column; if it had opened another
        // page, the next round would stop here.
        QCOMPARE(menu.frame()->getActiveMenuScreen(), page);
        // The button is fetched anew in each round, so the loop does not hold a pointer across a
        // tap.
        const QPoint centre = Harness::centreOf(page->getLocalToolbarList()->getButton(i));
        menu.tap(centre.x(), centre.y());
        menu.step(3);
        QVERIFY2(!Harness::detailText().isEmpty(), qPrintable(Harness::pageText()));
    }
    QCOMPARE(settingsText(instrument), before);
    // The pages go while the group and the instrument they show are still there; the fixture and
    // the harness end after this.
    menu.frame()->removeMenuScreens();
}

void TestAnalyserPages::everyTextIsInTheGermanCatalogue_data()
{
    addClassColumn();
    QTest::addColumn<QString>("mode");
    QTest::newRow("radar") << "RadarInstrument" << "stereo";
    QTest::newRow("analyser, both cores in use") << "RtaInstrument" << "stereo";
    // The vectorscope runs in two modes, so that texts it shows in only one of them are looked up
    // too.
    QTest::newRow("vectorscope, stereo") << "VectorscopeInstrument" << "stereo";
    QTest::newRow("vectorscope, 5.1") << "VectorscopeInstrument" << "5.1";
    QTest::newRow("surround analyser") << "SsaInstrument" << "5.1";
}

// Each page built with the German catalogue installed, its keys page above it: none of
// their texts is missing from it.
void TestAnalyserPages::everyTextIsInTheGermanCatalogue()
{
    QFETCH(QString, className);
    QFETCH(QString, mode);
    // A translator that also collects the texts it finds no translation for. It is declared
    // outside the run because its list is read after the scene is gone.
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    PageRun run;
    run.mode = mode;
    run.openPage = false;
    run.check = [&german](Harness& menu, Instrument* instrument) {
        QVERIFY(QCoreApplication::installTranslator(&german));
        // A failing check below returns from the lambda at once; the guard takes the translator
        // out in that case too, before the next row runs.
        const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
        menu.frame()->showMenuScreenAndAddToHistory(instrument->createMenu());
        menu.step(3);
        // Shows that the translator is in use. Without this, a page left in English would add no
        // misses and pass.
        QVERIFY(Harness::pageText().contains(QStringLiteral("Tasten")));
        QVERIFY(menu.tap(QStringLiteral("Konfigurieren")));
        menu.step(3);
    };
    runPage(className, run);
    // Read after the run, when both pages have asked for their texts. Sorting gives the failure
    // message a fixed order.
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestAnalyserPages::analyserPagesLayOutCleanly_data()
{
    addClassColumn();
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QString>("picture");
    const struct
    {
        const char* className;
        const char* mode;
        const char* picture;
    } pages[] = {
        {"RadarInstrument", "stereo", "radar"},
        {"RtaInstrument", "stereo", "rta"},
        {"VectorscopeInstrument", "5.1", "vectorscope"},
        {"SsaInstrument", "5.1", "ssa"},
    };
    // Four pages in two orientations and two schemes make 16 rows, with tags such as
    // "radar-landscape-dark".
    for (const auto& page : pages) {
        for (int orientation : {Harness::Landscape, Harness::Portrait}) {
            // The loop variables are int and not the enum types, because Qt Test checks that a
            // value has exactly the type of its column.
            for (int scheme : {Harness::Dark, Harness::Bright}) {
                QTest::addRow("%s-%s-%s", page.picture, orientation == Harness::Landscape ? "landscape" : "portrait",
                              scheme == Harness::Dark ? "dark" : "bright")
                    << QString::fromLatin1(page.className) << QString::fromLatin1(page.mode) << orientation << scheme
                    << QString::fromLatin1(page.picture);
            }
        }
    }
}

// Each page as it opens with no DSP core free, the analyser's with its note: nothing overlaps, every caption
// fits, and the screens are the committed pictures.
void TestAnalyserPages::analyserPagesLayOutCleanly()
{
    QFETCH(QString, className);
    QFETCH(QString, mode);
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    QFETCH(QString, picture);
    PageRun run;
    run.mode = mode;
    run.orientation = Harness::Orientation(orientation);
    run.scheme = Harness::Scheme(scheme);
    // The analyser's page as the meter's screen leaves it: no core free, so with the note.
    const InstalledDevice installed;
    // Runs between the making of the instrument and the opening of the page, so the page is built
    // with no core free.
    run.prepare = [](Instrument*) { runConfigurationPassWithFreeCores(0); };
    run.check = [&picture](Harness& menu, Instrument*) {
        menu.step(2);
        // Returns an empty text when all is well and otherwise what is wrong, which then becomes
        // the failure message.
        const QString wrong = menu.checkPicture(picture);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    };
    runPage(className, run);
}

// The class with its Q_OBJECT is defined in a source file, so the output of moc has to be included
// below it.
QUILLON_TEST(TestAnalyserPages)

} // namespace AnalyserPagesTest

#include "tst_analyserpages.moc"
