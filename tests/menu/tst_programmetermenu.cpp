/*
 * Drives the programme meter's settings page and its advanced page through a menu harness and
 * checks what they show, what they change and what is saved. A test builds a Scene, which starts
 * the menu, loads a fixture preset and fills the scale manager, then opens a group's page and taps
 * controls by caption. Results are read back in three ways: as page text, as the meter's own
 * attributes and as elements in the saved preset text. Values a test sets directly on the meter go
 * in before the page is opened, since opening builds a new page. Scales, menu pages, global
 * settings and the hardware device are process-wide state, so the order of setting up and putting
 * back matters.
 */
#include "instrumentpagetest.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "scriptedhardwaredevice.h"
#include "standinpage.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "hardware/hardwaredevice.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/tracklayout.h"
#include "menu/programmetermenu.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "utility/scalemanager.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace ProgramMeterMenuTest {

using Harness = TestSupport::MenuTestHarness;
using TestSupport::MenuPageFixture;
using InstrumentPageTest::buttonTexts;
using InstrumentPageTest::cellLabels;
using InstrumentPageTest::fieldCaption;

// Serves both as the class name for finding the instrument and as the element name searched for in
// the saved preset, so it has to match both.
const QString MeterClass = QStringLiteral("ProgramMeterInstrument");

// The product's scales and the fixture's odd one ("Vari", a digital scale whose preset
// headroom moves the bars), in one folder; without them every name falls back to Dig60.
bool loadScales(const QTemporaryDir& folder)
{
    // The fixture's folder is copied second, so the check for Vari at the end also shows that the
    // copying got as far as that folder.
    const QStringList sources{TestSupport::sourcePath("resources/vantrelfs/scale/"),
                              TestSupport::testData("menu/scale/")};
    for (const QString& source : sources) {
        for (const QString& name : QDir(source).entryList({QStringLiteral("*.ska")})) {
            // QFile::copy does not overwrite, so a fixture scale with the file name of a product
            // scale makes the load fail instead of replacing it.
            if (!QFile::copy(source + name, folder.filePath(name)))
                return false;
        }
    }
    // The manager is given the folder with its trailing slash, which QTemporaryDir::path() does
    // not include.
    g_scaleManager.loadScales(folder.path() + QLatin1Char('/'));
    return g_scaleManager.getScale(QStringLiteral("Vari")) != nullptr;
}

// Callers check the result for null before use, as a group need not hold such a meter.
ProgramMeterInstrument* meterOf(const QString& groupName)
{
    return InstrumentPageTest::instrumentOf<ProgramMeterInstrument>(groupName, MeterClass);
}

// Ends every entry with a newline, the last one too, so {"PPM", "x"} gives "PPM\nx\n". That lets a
// prefix check match whole lines: "# PPM Digital" at the end of the prefix cannot match a longer
// heading.
QString lines(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The text of the first element of that name inside the group's programme meter in the
// preset text; empty when there is none.
QString savedSetting(const QString& preset, const QString& groupName, const QString& element)
{
    // Both positions are tested below because a missing group gives -1, and indexOf with a start
    // of -1 begins at the last character instead of failing.
    const qsizetype group = preset.indexOf(QStringLiteral("<ObjectName>%1</ObjectName>").arg(groupName));
    // The search starts at the group's name, so meters of groups earlier in the preset are passed
    // over.
    const qsizetype meter = preset.indexOf(QStringLiteral("<") + MeterClass + QLatin1Char('>'), group);
    if (group < 0 || meter < 0)
        return QString();
    // The pattern takes only plain text up to the next tag; an element with child elements does
    // not match.
    const QRegularExpression pattern(QStringLiteral("<%1>([^<]*)</%1>").arg(element));
    // Matching begins at the meter's opening tag and takes the first hit from there. Without a hit
    // captured(1) is empty, which makes a comparison with an expected value fail.
    return pattern.match(preset, meter).captured(1);
}

// The programme meter's settings page and its advanced page over the fixture preset
// "ppm", whose groups name their cases: ANALOG, ANALOG51, DIGITAL and SURROUND (solid),
// the same with CLASSIC appended (the classic design with the dual arrangement in the
// file), VU, VARI, MONO and SPL.
class TestProgramMeterMenu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these two around every data row. The slots ending in _data fill the table for
    // the slot of the same name, and the remaining slots are the tests.
    void init();
    void cleanup();
    void rowsFollowDomainScaleDesignAndMode_data();
    void rowsFollowDomainScaleDesignAndMode();
    void choosingAScaleResetsTheIntegrationTime();
    void classicDesignKeepsToTheSplitArrangements();
    void largerModelsLeaveRowsOut_data();
    void largerModelsLeaveRowsOut();
    void trackLayoutChoice();
    void advancedPageCells_data();
    void advancedPageCells();
    void scalemarkerBelowItsRangeGoesOff();
    void helpFollowsTheFocusedField_data();
    void helpFollowsTheFocusedField();
    void pagesLayOutCleanly_data();
    void pagesLayOutCleanly();
    void badInputBuildsThePage_data();
    void badInputBuildsThePage();
    void presetLoadClosesThePages();

private:
    // The harness, the fixture preset and the scales for one test.
    struct Scene
    {
        // The comma expression for the fixture starts the frame first and then passes the harness
        // on, so the fixture is built over a frame that is already initialised. The scales are
        // loaded last, from a folder that must exist by then.
        explicit Scene(Harness::Orientation orientation = Harness::Landscape,
                       Harness::Scheme scheme = Harness::Dark)
            : menu(orientation, scheme)
            , fixture((menu.frame()->init(), menu), QStringLiteral("ppm"))
            , scalesLoaded(loadScales(scales))
        {
        }
        // A constructor cannot fail a Qt test, so it only records the outcome and each test
        // asserts this first.
        bool isReady() const { return fixture.isLoaded() && scalesLoaded; }
        // Opens the group's meter page as the meter's editor opens it; null without a meter.
        ProgramMeterInstrument* open(const QString& groupName)
        {
            // Looks the meter up anew on each call rather than keeping a pointer, because loading
            // a preset may replace the instruments.
            ProgramMeterInstrument* meter = meterOf(groupName);
            if (!meter)
                return nullptr;
            // Clears the screens before showing the new one, so that calling open() twice gives a
            // freshly built page and not a second one on top. The tests use this to see a value
            // they have set directly on the meter.
            menu.frame()->removeMenuScreens();
            menu.frame()->showMenuWithMenuLock(MenuScreen::boundToPreset(meter->createMenu()), false);
            menu.step(3);
            return meter;
        }
        // Taps the control with that caption and runs the frames its events take.
        bool tapped(const QString& caption)
        {
            // A tap that fails runs no frames, so the page stays as it was for the failure to be
            // looked at.
            if (!menu.tap(caption))
                return false;
            menu.step(3);
            return true;
        }
        // Taps the field with that label, whatever it shows.
        bool tappedField(const QString& label) { return tapped(fieldCaption(label)); }
        // The button captions in the detail area of the active screen, in their order. A screen
        // must be active, so this is called after open() and after tapping the field whose choices
        // are wanted.
        QStringList choices() const
        {
            return buttonTexts(menu.frame()->getActiveMenuScreen()->getDetailContent());
        }

        // The order of these members is the order of construction: the fixture needs the harness,
        // and scalesLoaded is computed from the scales folder. Destruction runs the other way, so
        // the fixture goes before the menu it was built on.
        Harness menu;
        MenuPageFixture fixture;
        QTemporaryDir scales;
        bool scalesLoaded;
    };
};

// Gives each data row the same start, whatever ran before it in this process.
void TestProgramMeterMenu::init()
{
    MenuPages::clear();
}

// Also runs after a failed check. The help page maker installed by helpFollowsTheFocusedField
// refers to a local variable of that test, so it must not be called once the test has returned.
void TestProgramMeterMenu::cleanup()
{
    MenuPages::clear();
}

// Builds 16 rows from two channel modes, two designs and four pairs of domain and scale, then adds
// five single cases. Each row lists the expected page from top to bottom, one string per line with
// cells split by " | ", "(empty)" for a blank cell and "#" in front of a section heading.
void TestProgramMeterMenu::rowsFollowDomainScaleDesignAndMode_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QStringList>("rows");
    const QString stereoHead = QStringLiteral("Bar Orientation | Bar Arrangement | (empty)");
    const QString surroundHead = QStringLiteral("Bar Orientation | Bar Arrangement | Track Layout");
    const QString design = QStringLiteral("Bar Style | (empty) | (empty)");
    // The doubled backslash is intended: the page text under comparison shows a line break inside
    // a caption as a backslash and an n, so that a row stays on one line.
    const QString withIntegration = QStringLiteral("Scale | Integration Time | Advanced\\nSettings");
    const QString noIntegration = QStringLiteral("Scale | (empty) | Advanced\\nSettings");
    const QString bars = QStringLiteral("Colors | Active Bars | Peakhold");
    const QString classicBars = QStringLiteral("Colors | Active Bars | (empty)");
    const QString loudness = QStringLiteral("# Loudness");
    const QString loudnessRange = QStringLiteral("Operation Range | (empty) | (empty)");
    const QString stereoTail = QStringLiteral("Numeric | Spot Correlator | Configure\\nKeys");
    const QString otherTail = QStringLiteral("Numeric | (empty) | Configure\\nKeys");
    // Operation Range moves with the domain: it comes first in the analog layout and second in the
    // digital one, where the first cell is kept for Headroom and stays blank if the scale has
    // none. The text equals loudnessRange, but it describes the PPM section.
    const QString analogRange = QStringLiteral("Operation Range | (empty) | (empty)");
    const QString truepeakRange = QStringLiteral("Headroom | Operation Range | (empty)");
    const QString digitalRange = QStringLiteral("(empty) | Operation Range | (empty)");
    struct Layout
    {
        const char* subtitle;
        QString first;
        QString range;
    };
    const QString analog = QStringLiteral("Din5");
    const QString digital = QStringLiteral("Dig60");
    const QString truepeak = QStringLiteral("TruePeak60-3");
    // The two loops put the group name together from its parts: "ANALOG", "51" and "CLASSIC" give
    // ANALOG51CLASSIC, while two empty parts leave ANALOG, the solid stereo group.
    for (const char* mode : {"", "51"}) {
        const bool stereo = QLatin1String(mode).isEmpty();
        for (const char* designName : {"", "CLASSIC"}) {
            const bool classic = !QLatin1String(designName).isEmpty();
            // Spot Correlator needs both conditions, a stereo group and the solid design; a
            // classic stereo group gets the same tail as a surround one.
            const QString tail = stereo && !classic ? stereoTail : otherTail;
            const QString head = stereo ? stereoHead : surroundHead;
            const QString peakhold = classic ? classicBars : bars;
            // A true-peak scale drops Integration Time in both domains, but brings Headroom only
            // in the digital one. In an analog group it changes the heading and keeps the analog
            // range row.
            const struct
            {
                const char* domain;
                QString scale;
                const char* subtitle;
                QString first;
                QString range;
            } cases[] = {
                {"ANALOG", analog, "# PPM Analog", withIntegration, analogRange},
                {"ANALOG", truepeak, "# PPM Truepeak", noIntegration, analogRange},
                {"DIGITAL", digital, "# PPM Digital", withIntegration, digitalRange},
                {"DIGITAL", truepeak, "# PPM Truepeak", noIntegration, truepeakRange},
            };
            for (const auto& each : cases) {
                const QString domain = QString::fromLatin1(each.domain);
                QString group = domain + QLatin1String(mode) + QLatin1String(designName);
                // The digital surround groups do not follow the naming scheme: what would be
                // DIGITAL51 is SURROUND, and DIGITAL51CLASSIC is SURROUNDCLASSIC.
                if (domain == QLatin1String("DIGITAL") && !stereo)
                    group = QStringLiteral("SURROUND") + QLatin1String(designName);
                // The bar row appears twice, once in the PPM section and once under Loudness, so
                // the classic design loses Peakhold in both. The lone "#" is a heading without
                // text above the tail.
                QTest::addRow("%s %s", qPrintable(group), qPrintable(each.scale))
                    << group << each.scale
                    << QStringList{head,      design, QString::fromLatin1(each.subtitle), each.first, peakhold,
                                   each.range, loudness, peakhold, loudnessRange, "#", tail};
            }
        }
    }
    // The NHK reference and headroom of a corrected scale; a VU scale's lead; a scale that
    // allows the preset's headroom, which then moves its bars.
    QTest::newRow("corrected analog") << "ANALOG" << "British2a"
                                      << QStringList{stereoHead, design, "# PPM Analog", withIntegration, bars,
                                                     "Headroom | NHK Reference | Operation Range", loudness, bars,
                                                     loudnessRange, "#", stereoTail};
    QTest::newRow("analog VU") << "VU" << "Vu"
                               << QStringList{stereoHead, design, "# PPM Analog", withIntegration, bars,
                                              "Operation Range | Lead | (empty)", loudness, bars, loudnessRange, "#",
                                              stereoTail};
    // Lead follows Operation Range here as it does in the analog case, but one cell further right,
    // because the digital layout keeps its first cell for Headroom.
    QTest::newRow("digital VU") << "DIGITAL" << "VuDig"
                                << QStringList{stereoHead, design, "# PPM Digital", withIntegration, bars,
                                               "(empty) | Operation Range | Lead", loudness, bars, loudnessRange, "#",
                                               stereoTail};
    QTest::newRow("preset headroom") << "VARI" << "Vari"
                                     << QStringList{stereoHead, design, "# PPM Digital", withIntegration, bars,
                                                    "Headroom Ref | Operation Range | (empty)", loudness, bars,
                                                    loudnessRange, "#", stereoTail};
    // Mono mixes the two modes: like stereo it has no Track Layout, and like surround it has no
    // Spot Correlator.
    QTest::newRow("mono") << "MONO" << "Dig60"
                          << QStringList{stereoHead, design, "# PPM Digital", withIntegration, bars, digitalRange,
                                         loudness, bars, loudnessRange, "#", otherTail};
}

// The head rows, the PPM section in the layout of the group's domain and the scale, the
// loudness section and the tail, every row three cells wide.
void TestProgramMeterMenu::rowsFollowDomainScaleDesignAndMode()
{
    QFETCH(QString, group);
    QFETCH(QString, scale);
    QFETCH(QStringList, rows);
    Scene scene;
    QVERIFY(scene.isReady());
    ProgramMeterInstrument* meter = meterOf(group);
    QVERIFY(meter);
    // Set on the attribute before the page exists, so this covers a page built for a scale that is
    // already there. Choosing one on an open page is covered by
    // choosingAScaleResetsTheIntegrationTime.
    meter->getPpmBarConfig()->getScaleNameAttribute()->setValue(scale);
    QVERIFY(scene.open(group));
    // The data rows leave out what all cases share, the title line and the line of buttons, so 11
    // rows become 13 lines. Comparing the whole text also catches a row too many.
    const QStringList expected = QStringList{QStringLiteral("PPM")} + rows +
                                 QStringList{QStringLiteral("buttons: Save | Back | Cancel | Help")};
    QUILLON_COMPARE_TEXT(cellLabels(Harness::pageText()), lines(expected));
}

// A scale chosen on the page rebuilds it with the scale's default integration time,
// saved as such; a time chosen afterwards stays when the page is opened again.
void TestProgramMeterMenu::choosingAScaleResetsTheIntegrationTime()
{
    Scene scene;
    QVERIFY(scene.isReady());
    ProgramMeterInstrument* meter = scene.open(QStringLiteral("DIGITAL"));
    QVERIFY(meter);
    BarConfig* ppm = meter->getPpmBarConfig();
    // Sample differs from the default of this group's scale, which the end of the test finds saved
    // as IntegrationTime10, so a reset on opening would be noticed.
    ppm->setIntegrationTime(IntegrationTimeSample);
    // Opening again without a new scale keeps the time.
    QVERIFY(scene.open(QStringLiteral("DIGITAL")));
    QCOMPARE(ppm->getIntegrationTime(), IntegrationTimeSample);

    QVERIFY(scene.tappedField(QStringLiteral("Scale")));
    QVERIFY(scene.tapped(QStringLiteral("Variable headroom")));
    // Three frames on top of those tapped() has run, to let the page be rebuilt for the new scale
    // before its text is read.
    scene.menu.step(3);
    QCOMPARE(ppm->getScaleName(), QStringLiteral("Vari"));
    QCOMPARE(ppm->getIntegrationTime(), g_scaleManager.getScale(QStringLiteral("Vari"))->getIntegrationTimeDefault());
    // This label appears only for a scale that allows the preset's headroom, so it shows that the
    // page itself was rebuilt and not just the attribute changed.
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nHeadroom Ref = ")));

    QVERIFY(scene.tappedField(QStringLiteral("Integration Time")));
    QVERIFY(scene.tapped(QStringLiteral("Sample")));
    // Opening again must not count as choosing a scale, or the time just chosen would fall back to
    // the default.
    QVERIFY(scene.open(QStringLiteral("DIGITAL")));
    QCOMPARE(ppm->getIntegrationTime(), IntegrationTimeSample);
    QVERIFY(Harness::pageText().contains(QStringLiteral("Integration Time = Sample")));

    // Back to a scale without the flag: the label is the plain one again.
    QVERIFY(scene.tappedField(QStringLiteral("Scale")));
    QVERIFY(scene.tapped(QStringLiteral("Digital -60 dBFS")));
    scene.menu.step(3);
    QCOMPARE(ppm->getIntegrationTime(), g_scaleManager.getScale(QStringLiteral("Dig60"))->getIntegrationTimeDefault());
    QVERIFY(!Harness::pageText().contains(QStringLiteral("Headroom Ref")));
    QVERIFY(scene.fixture.save());
    const QString preset = scene.fixture.presetText();
    // Checks the written text as well as the attributes: the scale is stored by its name, not by
    // the label tapped above, and the time by the name of its enumerator.
    QCOMPARE(savedSetting(preset, QStringLiteral("DIGITAL"), QStringLiteral("Scale")), QStringLiteral("Dig60"));
    QCOMPARE(savedSetting(preset, QStringLiteral("DIGITAL"), QStringLiteral("IntegrationTime")),
             QStringLiteral("IntegrationTime10"));
}

// The classic design (only ever in a file) takes the split arrangement at once and offers
// only the two split ones.
void TestProgramMeterMenu::classicDesignKeepsToTheSplitArrangements()
{
    Scene scene;
    QVERIFY(scene.isReady());
    ProgramMeterInstrument* meter = scene.open(QStringLiteral("DIGITALCLASSIC"));
    QVERIFY(meter);
    // Nothing has been tapped yet, so it is opening the page that replaced the arrangement from
    // the file.
    QCOMPARE(meter->getBarStyle(), BarStyleTwoBlocksHorizontal);
    QVERIFY(scene.tappedField(QStringLiteral("Bar Arrangement")));
    QCOMPARE(scene.choices(), (QStringList{"PPM/Loud H-Split", "PPM/Loud V-Split"}));
    QVERIFY(scene.tappedField(QStringLiteral("Bar Style")));
    // Classic is not among the styles offered, so the page gives no way back to it once another
    // style is chosen.
    QCOMPARE(scene.choices(), (QStringList{"solid", "segment"}));
    QVERIFY(scene.fixture.save());
    QCOMPARE(savedSetting(scene.fixture.presetText(), QStringLiteral("DIGITALCLASSIC"), QStringLiteral("BarStyle")),
             QStringLiteral("BarStyleTwoBlocksHorizontal"));
}

void TestProgramMeterMenu::largerModelsLeaveRowsOut_data()
{
    QTest::addColumn<bool>("larger");
    QTest::addColumn<bool>("smart");
    QTest::addColumn<QStringList>("head");
    QTest::addColumn<bool>("loudness");
    QTest::addColumn<QStringList>("numericTypes");
    const QStringList all{"off", "PPM", "Loudness", "PPM/Loudness"};
    QTest::newRow("this model, smart")
        << false << true
        << QStringList{"Bar Orientation | Bar Arrangement | (empty)", "Bar Style | (empty) | (empty)"} << true << all;
    // Without the smart setting the larger model loses the whole Bar Style row, while the
    // arrangement, the loudness section and the numeric types stay.
    QTest::newRow("larger model")
        << true << false << QStringList{"Bar Orientation | Bar Arrangement | (empty)"} << true << all;
    // With both set, Bar Style is back, but everything tied to loudness goes: the arrangement, the
    // section and the two numeric types that include it.
    QTest::newRow("larger smart model")
        << true << true << QStringList{"Bar Orientation | (empty) | (empty)", "Bar Style | (empty) | (empty)"} << false
        << QStringList{"off", "PPM"};
}

void TestProgramMeterMenu::largerModelsLeaveRowsOut()
{
    QFETCH(bool, larger);
    QFETCH(bool, smart);
    QFETCH(QStringList, head);
    QFETCH(bool, loudness);
    QFETCH(QStringList, numericTypes);
    ScriptedHardwareDevice device;
    device.setOv68(larger);
    // The scripted device has to be in place before the scene is built; the previous one is kept
    // so that it can be installed again at the end.
    HardwareDevice* previous = HardwareDevice::install(&device);
    const bool wasSmart = g_globalConfig->isSmartDevice();
    {
        // The inner block ends the scene, with its menu and pages, while the scripted device is
        // still installed and the smart setting still holds.
        Scene scene;
        QVERIFY(scene.isReady());
        // Comes after the scene has loaded its preset and before the page is opened, so the rows
        // are chosen with this value in force.
        g_globalConfig->getIsSmartDeviceAttribute()->setValue(smart);
        QVERIFY(scene.open(QStringLiteral("DIGITAL")));
        const QString text = cellLabels(Harness::pageText());
        // The prefix runs on to the PPM heading, so a head row that should have been left out
        // makes the check fail.
        QVERIFY2(text.startsWith(lines(QStringList{"PPM"} + head + QStringList{"# PPM Digital"})), qPrintable(text));
        // The newlines on both sides make this match the heading line alone, not some caption that
        // contains the word.
        QCOMPARE(text.contains(QStringLiteral("\n# Loudness\n")), loudness);
        QVERIFY(scene.tappedField(QStringLiteral("Numeric")));
        QCOMPARE(scene.choices(), numericTypes);
    }
    g_globalConfig->getIsSmartDeviceAttribute()->setValue(wasSmart);
    HardwareDevice::install(previous);
}

// The offered layouts by their labels; a choice is the meter's and saved by name. A
// stored layout that the group does not offer shows no label.
void TestProgramMeterMenu::trackLayoutChoice()
{
    Scene scene;
    QVERIFY(scene.isReady());
    ProgramMeterInstrument* meter = meterOf(QStringLiteral("SURROUND"));
    QVERIFY(meter);
    const QList<TrackLayout*> offered = meter->getAudioGroup()->getPossibleTrackLayouts();
    // With a single layout, first() and last() would be the same and the choice below would change
    // nothing; at(1) further down needs a second one too.
    QVERIFY(offered.size() > 1);
    meter->setTrackLayout(offered.first());
    QVERIFY(scene.open(QStringLiteral("SURROUND")));
    // The caption includes the value, so the tap succeeds only if the page shows the label of the
    // layout set above.
    QVERIFY(scene.tapped(QStringLiteral("Track Layout\n") + offered.first()->getLabel()));
    QStringList labels;
    for (const TrackLayout* layout : offered)
        labels << layout->getLabel();
    QCOMPARE(scene.choices(), labels);
    QVERIFY(scene.tapped(offered.last()->getLabel()));
    QCOMPARE(meter->getTrackLayout(), offered.last());
    QVERIFY(Harness::pageText().contains(QStringLiteral("Track Layout = ") + offered.last()->getLabel()));

    // Put straight on the meter, as a stored value would be, since the page does not offer it. The
    // cell must then end right after the equals sign: it is the last of its row, hence the newline
    // in the pattern.
    meter->setTrackLayout(TrackLayout::getByName(QStringLiteral("7.1 SMPTE")));
    QVERIFY(scene.open(QStringLiteral("SURROUND")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("| Track Layout = \n")), qPrintable(Harness::pageText()));
    // Saved by object name, which is why the check below compares with getObjectName() and not
    // with the label used for tapping.
    meter->setTrackLayout(offered.at(1));
    QVERIFY(scene.open(QStringLiteral("SURROUND")));
    QVERIFY(scene.fixture.save());
    QCOMPARE(savedSetting(scene.fixture.presetText(), QStringLiteral("SURROUND"), QStringLiteral("TrackLayout")),
             offered.at(1)->getObjectName());
}

void TestProgramMeterMenu::advancedPageCells_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("unit");
    // Scalemarker is on every page, and moves to the first cell when the domain and scale leave no
    // switch to put before it: no DC Filter with a true-peak scale, no Analog TP Over in the SPL
    // group.
    QTest::newRow("digital") << "DIGITAL" << "Dig60" << "DC Filter | Scalemarker | (empty)" << "dBFS";
    QTest::newRow("digital true-peak") << "DIGITAL" << "TruePeak60-3" << "Scalemarker | (empty) | (empty)"
                                       << "dBTP";
    QTest::newRow("analog") << "ANALOG" << "Din5" << "Analog TP Over | Scalemarker | (empty)" << "dB";
    QTest::newRow("analog SPL") << "SPL" << "Din5" << "Scalemarker | (empty) | (empty)" << "dB";
}

void TestProgramMeterMenu::advancedPageCells()
{
    QFETCH(QString, group);
    QFETCH(QString, scale);
    QFETCH(QString, cells);
    QFETCH(QString, unit);
    Scene scene;
    QVERIFY(scene.isReady());
    ProgramMeterInstrument* meter = meterOf(group);
    QVERIFY(meter);
    meter->getPpmBarConfig()->getScaleNameAttribute()->setValue(scale);
    QVERIFY(scene.open(group));
    QVERIFY(scene.tapped(QStringLiteral("Advanced\nSettings")));
    QUILLON_COMPARE_TEXT(cellLabels(Harness::pageText()),
                         lines({"PPM", cells, "buttons: Save | Back | Cancel | Help"}));
    // The unit belongs to the attribute and follows the scale: the same DIGITAL group gives dBFS
    // with Dig60 and dBTP with the true-peak scale.
    QCOMPARE(meter->getPpmBarConfig()->getScalemarkerAttribute()->getUnit(), unit);
    // Back must lead to the meter's page below, not close the menu.
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QVERIFY(Harness::pageText().contains(QStringLiteral("Bar Orientation")));
}

// Stepped below its lowest level the marker goes off and is saved so.
void TestProgramMeterMenu::scalemarkerBelowItsRangeGoesOff()
{
    Scene scene;
    QVERIFY(scene.isReady());
    ProgramMeterInstrument* meter = meterOf(QStringLiteral("DIGITAL"));
    QVERIFY(meter);
    NumericAttribute<float>* marker = meter->getPpmBarConfig()->getScalemarkerAttribute();
    // Half a dB above the lowest level, so the taps go from -29.5 to -30.0, then to off, and the
    // third one must leave it off instead of wrapping round or returning to a number.
    marker->setValue(-29.5f);
    QVERIFY(scene.open(QStringLiteral("DIGITAL")));
    QVERIFY(scene.tapped(QStringLiteral("Advanced\nSettings")));
    QVERIFY(scene.tappedField(QStringLiteral("Scalemarker")));
    QVERIFY(scene.tapped(QStringLiteral("<")));
    QCOMPARE(marker->getValue(), -30.0f);
    QVERIFY(scene.tapped(QStringLiteral("<")));
    QVERIFY(!meter->getPpmBarConfig()->isScalemarkerEnabled());
    QVERIFY(scene.tapped(QStringLiteral("<")));
    QVERIFY(!meter->getPpmBarConfig()->isScalemarkerEnabled());
    QVERIFY(scene.fixture.save());
    // Off has no element of its own in the preset; it is written as the value -inf.
    QCOMPARE(savedSetting(scene.fixture.presetText(), QStringLiteral("DIGITAL"), QStringLiteral("Scalemarker")),
             QStringLiteral("-inf"));
}

void TestProgramMeterMenu::helpFollowsTheFocusedField_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("help");
    // An empty field means that nothing is focused before Help is tapped, and an empty page means
    // staying on the meter's first page. The Scale field leads to a different file in each domain,
    // so both are listed.
    QTest::newRow("digital scale") << "DIGITAL" << "Scale\nDigital -60 dBFS" << ""
                                   << "ProgramMeterMenu/DigitalScale.html";
    QTest::newRow("analog scale") << "ANALOG" << "Scale\nDIN -50..+5 dB" << ""
                                  << "ProgramMeterMenu/AnalogScale.html";
    QTest::newRow("page") << "DIGITAL" << "" << "" << "ProgramMeterMenu/ProgramMeterMenu.html";
    QTest::newRow("keys page") << "DIGITAL" << "" << "Configure\nKeys"
                               << "ProgramMeterMenu/ProgramMeterMenuButton.html";
    QTest::newRow("advanced page") << "DIGITAL" << "" << "Advanced\nSettings"
                                   << "ProgramMeterAdvancedMenu/ProgramMeterAdvancedMenu.html";
}

// The file the frame's Help opens, with the help check off so that it takes the name as
// it is; each is shipped in English and German.
void TestProgramMeterMenu::helpFollowsTheFocusedField()
{
    QFETCH(QString, group);
    QFETCH(QString, field);
    QFETCH(QString, page);
    QFETCH(QString, help);
    Scene scene;
    QVERIFY(scene.isReady());
    QString opened;
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString&) {
        opened = file;
        return newStandInPage(QStringLiteral("Help"));
    });
    const bool wasDebug = g_globalConfig->isHelpDebug();
    g_globalConfig->getHelpDebugAttribute()->setValue(true);
    QVERIFY(scene.open(group));
    if (!page.isEmpty())
        QVERIFY(scene.tapped(page));
    if (!field.isEmpty())
        QVERIFY(scene.tapped(field));
    QVERIFY(scene.tapped(QStringLiteral("Help")));
    // Put back before the comparison, so a wrong file name fails the test with the setting already
    // restored.
    g_globalConfig->getHelpDebugAttribute()->setValue(wasDebug);
    QCOMPARE(opened, help);
    for (const char* language : {"en", "de"}) {
        const QString file = TestSupport::sourcePath("resources/vantrelfs/language/%1/help/%2")
                                 .arg(QString::fromLatin1(language), help);
        // QFileInfo gives size 0 for a file that does not exist, so this one check covers both a
        // missing and an empty help file.
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    }
}

void TestProgramMeterMenu::pagesLayOutCleanly_data()
{
    Harness::addVariantRows();
}

// The longest page (a 5.1 group's analog layout with a corrected scale and its lead) and
// the advanced page: no overlapping buttons, no shortened caption.
void TestProgramMeterMenu::pagesLayOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    // The table carries orientation and scheme as plain integers, which are turned back into the
    // harness's enums here.
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.isReady());
    ProgramMeterInstrument* meter = meterOf(QStringLiteral("SURROUND"));
    QVERIFY(meter);
    meter->getPpmBarConfig()->getScaleNameAttribute()->setValue(QStringLiteral("VuDig"));
    QVERIFY(scene.open(QStringLiteral("SURROUND")));
    // The faults come as a list and are joined into the message, so one failed run names them all.
    QStringList faults = Harness::layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    scene.menu.saveScreenshot(QStringLiteral("page"));
    QVERIFY(scene.tapped(QStringLiteral("Advanced\nSettings")));
    faults = Harness::layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    scene.menu.saveScreenshot(QStringLiteral("advanced"));
}

void TestProgramMeterMenu::badInputBuildsThePage_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("barStyle");
    QTest::addColumn<bool>("noScales");
    // Each row has one thing wrong: those about scales keep bar style 3, and those about the style
    // keep a known scale. 7 and -1 lie beyond either end of the arrangements.
    QTest::newRow("unknown scale") << "DIGITAL" << "NoSuchScale" << 3 << false;
    QTest::newRow("empty scale name") << "ANALOG" << "" << 3 << false;
    QTest::newRow("bar style 7") << "SURROUND" << "Dig60" << 7 << false;
    QTest::newRow("negative bar style, classic") << "SURROUNDCLASSIC" << "Dig60" << -1 << false;
    QTest::newRow("no scales, digital") << "DIGITAL" << "Dig60" << 3 << true;
    QTest::newRow("no scales, analog VU") << "VU" << "Vu" << 3 << true;
}

// Names no scale answers, no scale at all and arrangements outside the table: the page
// builds, its numbers step to their ends and no further, and the advanced page opens.
void TestProgramMeterMenu::badInputBuildsThePage()
{
    QFETCH(QString, group);
    QFETCH(QString, scale);
    QFETCH(int, barStyle);
    QFETCH(bool, noScales);
    Scene scene;
    QVERIFY(scene.isReady());
    // The scene has loaded its scales first, as isReady() demands them; loading an empty folder
    // afterwards then leaves the manager without any. The next Scene loads a full set again.
    QTemporaryDir empty;
    if (noScales)
        g_scaleManager.loadScales(empty.path() + QLatin1Char('/'));
    ProgramMeterInstrument* meter = meterOf(group);
    QVERIFY(meter);
    BarConfig* ppm = meter->getPpmBarConfig();
    ppm->getScaleNameAttribute()->setValue(scale);
    // Read after the scale name is set and before the page is opened, so the comparison below
    // shows that opening leaves the time alone even if no scale answers to the name.
    const IntegrationTime time = ppm->getIntegrationTime();
    meter->setBarStyle(BarStyle(barStyle));
    QVERIFY(scene.open(group));
    QVERIFY(Harness::pageText().contains(QStringLiteral("Bar Orientation")));
    QCOMPARE(ppm->getIntegrationTime(), time);
    if (noScales)
        QVERIFY(!Harness::pageText().contains(QStringLiteral("Headroom Ref")));

    // Operation Range at its top, stepped further: it stays there, nothing else changes.
    NumericAttribute<int>* range = ppm->getOperationIndicatorAreaAttribute();
    // Starts at the upper end and reopens the page to show it; three more steps must then leave
    // the value there, neither passing the end nor wrapping round.
    range->setValue(range->getMaxValue());
    QVERIFY(scene.open(group));
    QVERIFY(scene.tappedField(QStringLiteral("Operation Range")));
    for (int i = 0; i < 3; ++i)
        QVERIFY(scene.tapped(QStringLiteral(">")));
    QCOMPARE(range->getValue(), range->getMaxValue());
    // A name without a scale stays as stored; the page must not write the name of a fallback scale
    // over it.
    QCOMPARE(ppm->getScaleName(), scale);

    QVERIFY(scene.open(group));
    QVERIFY(scene.tapped(QStringLiteral("Advanced\nSettings")));
    QVERIFY(Harness::pageText().contains(QStringLiteral("Scalemarker")));
    // The unit comes from the scale, so with no scale at all it is empty.
    if (noScales)
        QCOMPARE(ppm->getScalemarkerAttribute()->getUnit(), QString());
}

// Another preset loaded while the advanced page stands above the meter's page: both go
// with the meter they edit, and the frames after it run clean.
void TestProgramMeterMenu::presetLoadClosesThePages()
{
    Scene scene;
    QVERIFY(scene.isReady());
    QVERIFY(scene.open(QStringLiteral("SURROUND")));
    QVERIFY(scene.tapped(QStringLiteral("Advanced\nSettings")));
    // Uses the harness's tap and not tapped(), so no frames are run in between and the new preset
    // arrives while the tap's events may still be waiting.
    QVERIFY(scene.menu.tap(fieldCaption(QStringLiteral("Scalemarker"))));
    g_configManager.load(QStringLiteral("PPM"), false);
    scene.menu.step(5);
    QVERIFY(!Harness::pageText().contains(QStringLiteral("Scalemarker")));
    // The group has a meter after the load as well, so the page did not vanish merely because
    // there was nothing left to edit.
    QVERIFY(meterOf(QStringLiteral("SURROUND")));
}

} // namespace ProgramMeterMenuTest

using ProgramMeterMenuTest::TestProgramMeterMenu;
// The moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QUILLON_TEST(TestProgramMeterMenu)
#include "tst_programmetermenu.moc"
