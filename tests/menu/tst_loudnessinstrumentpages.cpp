#include "germanmisses.h"
#include "instrumentpagetest.h"
#include "loudnesspagetest.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "standinpage.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "datamodel/intlistattribute.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/lrainstrument.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

namespace LoudnessInstrumentPagesTest {

using Harness = TestSupport::MenuTestHarness;
using TestSupport::MenuPageFixture;
using InstrumentPageTest::buttonTexts;
using InstrumentPageTest::cellLabels;
using InstrumentPageTest::fieldCaption;
using LoudnessPageTest::lines;

const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");

// The group's instrument of that class in the preset text, its setting KEY; a null
// string when missing.
QString savedSetting(const QString& preset, const QString& group, const QString& className, const QString& key)
{
    return LoudnessPageTest::savedSetting(preset, group, QStringLiteral("Instruments/%1/%2").arg(className, key));
}

// Every caption under the widget, labels included, in painting order.
QStringList captions(Widget* widget)
{
    QStringList texts;
    const QString caption = Harness::captionOf(widget);
    if (!caption.isEmpty())
        texts << caption;
    for (int i = 0; widget && i < widget->getChildCount(); ++i)
        texts << captions(widget->getChild(i));
    return texts;
}

// The first widget under the widget with that caption; null when there is none.
Widget* findCaption(Widget* widget, const QString& caption)
{
    if (!widget || Harness::captionOf(widget) == caption)
        return widget;
    for (int i = 0; i < widget->getChildCount(); ++i) {
        if (Widget* found = findCaption(widget->getChild(i), caption))
            return found;
    }
    return nullptr;
}

// The settings pages of the loudness family over the fixture preset "meters": LOUD, a
// digital 5.1 group with an EBU standard holding a loudness sum, a numeric readout, an
// LRA display, a dialnorm timer (stored channels "4,0,9") and a monitoring instrument;
// SPL, a stereo group with an SPL standard holding an SPL sum and, from a foreign file,
// a loudness sum and a numeric readout; NOSTANDARD, the same two, whose standard the
// tests take away.
class TestLoudnessInstrumentPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageRows_data();
    void pageRows();
    void toleranceIsTheGroupsStandard();
    void lraColorsFollowTheAssignment();
    void dialnormSelectionIsAWorkingCopy();
    void dialnormCancelKeepsTheFile();
    void dialnormSkipsChannelsOutsideTheGroup();
    void helpFiles_data();
    void helpFiles();
    void everyTextIsInTheGermanCatalogue();
    void pagesLayOutCleanly_data();
    void pagesLayOutCleanly();

private:
    struct Scene
    {
        explicit Scene(Harness::Orientation orientation = Harness::Landscape,
                       Harness::Scheme scheme = Harness::Dark)
            : menu(orientation, scheme)
            , fixture((menu.frame()->init(), menu), QStringLiteral("meters"))
        {
        }
        // Opens the page of the group's instrument as the instrument editor opens it,
        // above a plain page when `above` is set, so that Back returns to that page.
        Instrument* open(const QString& groupName, const QString& className, bool above = false)
        {
            auto* instrument = InstrumentPageTest::instrumentOf<Instrument>(groupName, className);
            if (!instrument)
                return nullptr;
            menu.frame()->removeMenuScreens();
            if (above)
                menu.frame()->showMenuWithMenuLock(newStandInPage(QStringLiteral("Below")), false);
            menu.frame()->showMenuScreenAndAddToHistory(MenuScreen::boundToPreset(instrument->createMenu()));
            menu.step(3);
            return instrument;
        }
        bool tapped(const QString& caption) { return LoudnessPageTest::tapped(menu, caption); }
        bool tappedField(const QString& label) { return tapped(fieldCaption(label)); }
        // Taps the value button of the full-width row with that label.
        bool tappedRow(const QString& label)
        {
            const QRegularExpression row(QStringLiteral("^\\[?%1 = (.*?)\\]?$").arg(QRegularExpression::escape(label)),
                                         QRegularExpression::MultilineOption);
            const QRegularExpressionMatch match = row.match(Harness::pageText());
            return match.hasMatch() && tapped(match.captured(1).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
        }
        QStringList choices() const
        {
            return buttonTexts(menu.frame()->getActiveMenuScreen()->getDetailContent());
        }
        // Taps the detail column's button with that caption: the row's own button may
        // show the same text.
        bool tappedChoice(const QString& caption)
        {
            Widget* button = findCaption(menu.frame()->getActiveMenuScreen()->getDetailContent(), caption);
            if (!button)
                return false;
            const QPoint centre = Harness::centreOf(button);
            menu.tap(centre.x(), centre.y());
            menu.step(3);
            return true;
        }
        QStringList detailCaptions() const { return captions(menu.frame()->getActiveMenuScreen()->getDetailContent()); }

        Harness menu;
        MenuPageFixture fixture;
    };
};

void TestLoudnessInstrumentPages::init()
{
    MenuPages::clear();
}

void TestLoudnessInstrumentPages::cleanup()
{
    MenuPages::clear();
}

void TestLoudnessInstrumentPages::pageRows_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("rows");
    const QStringList sumHead{"Bar Orientation | Numeric | (empty)", "Colors | Active Bars | Peakhold"};
    const QStringList sumKeys{"# Keys", "Configure | (empty) | (empty)"};
    const QStringList keys{"#", "Keys"};
    const QString tolerance = QStringLiteral("# Tolerance Levels (Audiogroup)");
    QTest::newRow("loudness sum") << "LOUD" << "LoudnessSumInstrument"
                                  << sumHead + QStringList{tolerance, "M High | S High | I High",
                                                           "M Low  | S Low  | I Low "} +
                                         sumKeys;
    QTest::newRow("loudness sum, SPL group") << "SPL" << "LoudnessSumInstrument" << sumHead + sumKeys;
    QTest::newRow("loudness sum, no standard") << "NOSTANDARD" << "LoudnessSumInstrument" << sumHead + sumKeys;
    QTest::newRow("numeric") << "LOUD" << "LoudnessNumericInstrument"
                             << QStringList{"Active Readouts", tolerance, "M High | S High | (empty)"} + keys;
    QTest::newRow("numeric, SPL group") << "SPL" << "LoudnessNumericInstrument"
                                        << QStringList{"Active Readouts"} + keys;
    QTest::newRow("numeric, no standard") << "NOSTANDARD" << "LoudnessNumericInstrument"
                                          << QStringList{"Active Readouts"} + keys;
    QTest::newRow("LRA") << "LOUD" << "LraInstrument"
                         << QStringList{"Scale Range", "Mode", "Bar Style", "# Ranges",
                                        "Color Assignment | Colors | (empty)", "LRA low range | Comfort Zone | (empty)"} +
                                keys;
    QTest::newRow("dialnorm") << "LOUD" << "DialnormInstrument"
                              << QStringList{"Hour", "Minute", "Second", "Mode", "Selected channels"} + keys;
    QTest::newRow("SPL sum") << "SPL" << "SplSumInstrument" << QStringList{"Numeric", "Bar Orientation"};
    QTest::newRow("monitoring") << "LOUD" << "MonitoringInstrument" << keys;
}

// Each page's rows, titled with the instrument's label; a group without a standard that
// measures programme loudness shows no tolerance levels.
void TestLoudnessInstrumentPages::pageRows()
{
    QFETCH(QString, group);
    QFETCH(QString, className);
    QFETCH(QStringList, rows);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    if (group == QLatin1String("NOSTANDARD"))
        LoudnessPageTest::groupNamed(group)->setLoudnessType(nullptr);
    Instrument* instrument = scene.open(group, className);
    QVERIFY(instrument);
    QUILLON_COMPARE_TEXT(cellLabels(Harness::pageText()), lines(QStringList{instrument->getLabel()} + rows + QStringList{Buttons}));
}

// The sum page's tolerance is the group's standard's: the numeric page shows it at once,
// the preset saves it in the standard.
void TestLoudnessInstrumentPages::toleranceIsTheGroupsStandard()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(scene.open(QStringLiteral("LOUD"), QStringLiteral("LoudnessSumInstrument")));
    QVERIFY(Harness::pageText().contains(QStringLiteral("M High = +1.0 LU")));
    QVERIFY(scene.tappedField(QStringLiteral("M High")));
    QVERIFY(scene.tapped(QStringLiteral(">")));
    QVERIFY(scene.tapped(QStringLiteral(">")));
    QVERIFY(scene.tappedField(QStringLiteral("I Low ")));
    QVERIFY(scene.tapped(QStringLiteral("<")));
    QVERIFY(scene.open(QStringLiteral("LOUD"), QStringLiteral("LoudnessNumericInstrument")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("M High = +1.2 LU")), qPrintable(Harness::pageText()));
    QVERIFY(scene.fixture.save());
    const QString preset = scene.fixture.presetText();
    QCOMPARE(LoudnessPageTest::savedSetting(preset, QStringLiteral("LOUD"), QStringLiteral("LoudnessType/M ToleranceRangeHigh")),
             QStringLiteral("1.200000"));
    QCOMPARE(LoudnessPageTest::savedSetting(preset, QStringLiteral("LOUD"), QStringLiteral("LoudnessType/I ToleranceRangeLow")),
             QStringLiteral("-1.100000"));
}

// "Blend" rebuilds the page and its colours button edits the blend colour alone; the bar
// style never offers the classic design; the ranges step by 0.5 and stop at their ends.
void TestLoudnessInstrumentPages::lraColorsFollowTheAssignment()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    auto* lra = InstrumentPageTest::instrumentOf<LraInstrument>(QStringLiteral("LOUD"), QStringLiteral("LraInstrument"));
    QVERIFY(lra);
    lra->getColorAssignmentAttribute()->setValue(LraColorAssignmentIndividual);
    QVERIFY(scene.open(QStringLiteral("LOUD"), QStringLiteral("LraInstrument")));
    QVERIFY(scene.tappedRow(QStringLiteral("Bar Style")));
    QCOMPARE(scene.choices(), (QStringList{"solid", "segment"}));
    QVERIFY(scene.tappedField(QStringLiteral("Colors")));
    const QStringList individual = scene.detailCaptions();
    QVERIFY(scene.tappedField(QStringLiteral("Color Assignment")));
    QVERIFY(scene.tapped(QStringLiteral("Blend")));
    QCOMPARE(lra->getColorAssignment(), LraColorAssignmentBlend);
    QVERIFY(scene.tappedField(QStringLiteral("Colors")));
    const QStringList blend = scene.detailCaptions();
    for (const char* color : {"LRA low range color", "Comfort zone color", "LRA high range color"}) {
        QVERIFY2(individual.contains(QLatin1String(color)), color);
        QVERIFY2(!blend.contains(QLatin1String(color)), color);
    }
    QVERIFY(blend.contains(QStringLiteral("Blend color")));
    QVERIFY(!individual.contains(QStringLiteral("Blend color")));

    lra->getCenterRangeAttribute()->setValue(2.0f);
    QVERIFY(scene.tappedField(QStringLiteral("LRA low range")));
    QVERIFY(scene.tapped(QStringLiteral(">")));
    QCOMPARE(lra->getCenterRange(), 2.5f);
    // Pressed past the lower end, the range stays there.
    for (int i = 0; i < 7; ++i)
        QVERIFY(scene.tapped(QStringLiteral("<")));
    QCOMPARE(lra->getCenterRange(), 0.0f);
    QVERIFY(scene.tapped(QStringLiteral(">")));
    QVERIFY(scene.fixture.save());
    const QString preset = scene.fixture.presetText();
    const QString lraClass = QStringLiteral("LraInstrument");
    QCOMPARE(savedSetting(preset, QStringLiteral("LOUD"), lraClass, QStringLiteral("ColorAssignment")),
             QStringLiteral("LraColorAssignmentBlend"));
    QCOMPARE(savedSetting(preset, QStringLiteral("LOUD"), lraClass, QStringLiteral("CenterRange")),
             QStringLiteral("0.500000"));
    QVERIFY(!savedSetting(preset, QStringLiteral("LOUD"), lraClass, QStringLiteral("BlendColorIndex")).isNull());
}

// The stored "4,0,9" opens with the first and fifth channel on; every validity pass of
// the frame writes the selection into the instrument; Back and Save keep it.
void TestLoudnessInstrumentPages::dialnormSelectionIsAWorkingCopy()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // Modal as in the configurator, where nothing but Save writes the preset.
    g_isModalDialog = true;
    const auto notModal = qScopeGuard([] { g_isModalDialog = false; });
    auto* dialnorm = dynamic_cast<DialnormInstrument*>(
        scene.open(QStringLiteral("LOUD"), QStringLiteral("DialnormInstrument"), true));
    QVERIFY(dialnorm);
    QCOMPARE(*dialnorm->getSelectedChannelsAttribute(), (QList<int>{0, 4}));
    QVERIFY(scene.tappedRow(QStringLiteral("Selected channels")));
    // Both off: the first and the fifth channel.
    QVERIFY(scene.tappedChoice(QStringLiteral("L")));
    QCOMPARE(*dialnorm->getSelectedChannelsAttribute(), (QList<int>{4}));
    QVERIFY(scene.tappedChoice(QStringLiteral("LS")));
    QVERIFY(dialnorm->getSelectedChannelsAttribute()->isEmpty());
    dialnorm->getHourAttribute()->setValue(1);
    dialnorm->getModeAttribute()->setValue(DialnormModeManual);
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QCOMPARE(scene.menu.frame()->getHistoryCount(), 1);
    // Back on the last page saves.
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    scene.menu.step(5);
    QVERIFY(!scene.menu.instruments()->isMenuVisible());
    const QString preset = scene.fixture.presetText();
    const QString dialnormClass = QStringLiteral("DialnormInstrument");
    QCOMPARE(savedSetting(preset, QStringLiteral("LOUD"), dialnormClass, QStringLiteral("SelectedChannels")),
             QString(QLatin1String("")));
    QCOMPARE(savedSetting(preset, QStringLiteral("LOUD"), dialnormClass, QStringLiteral("Hour")), QStringLiteral("1"));
    QCOMPARE(savedSetting(preset, QStringLiteral("LOUD"), dialnormClass, QStringLiteral("Minute")), QStringLiteral("59"));
    QCOMPARE(savedSetting(preset, QStringLiteral("LOUD"), dialnormClass, QStringLiteral("Second")), QStringLiteral("59"));
    QCOMPARE(savedSetting(preset, QStringLiteral("LOUD"), dialnormClass, QStringLiteral("Mode")),
             QStringLiteral("DialnormModeManual"));
}

// Cancel writes nothing: the file keeps its list.
void TestLoudnessInstrumentPages::dialnormCancelKeepsTheFile()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // Modal as in the configurator, where nothing but Save writes the preset.
    g_isModalDialog = true;
    const auto notModal = qScopeGuard([] { g_isModalDialog = false; });
    QVERIFY(scene.open(QStringLiteral("LOUD"), QStringLiteral("DialnormInstrument")));
    QVERIFY(scene.tappedRow(QStringLiteral("Selected channels")));
    QVERIFY(scene.tappedChoice(QStringLiteral("R")));
    QVERIFY(scene.tapped(QStringLiteral("Cancel")));
    scene.menu.step(5);
    QCOMPARE(savedSetting(scene.fixture.presetText(), QStringLiteral("LOUD"), QStringLiteral("DialnormInstrument"),
                          QStringLiteral("SelectedChannels")),
             QStringLiteral("4,0,9"));
}

// Stored indexes below the first and beyond the last channel are dropped at the first
// commit; the page still builds and Back stores what is left.
void TestLoudnessInstrumentPages::dialnormSkipsChannelsOutsideTheGroup()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    auto* dialnorm = InstrumentPageTest::instrumentOf<DialnormInstrument>(QStringLiteral("LOUD"),
                                                                          QStringLiteral("DialnormInstrument"));
    QVERIFY(dialnorm);
    IntListAttribute* stored = dialnorm->getSelectedChannelsAttribute();
    stored->clear();
    *stored << -1 << 99 << 5;
    QVERIFY(scene.open(QStringLiteral("LOUD"), QStringLiteral("DialnormInstrument"), true));
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QCOMPARE(*dialnorm->getSelectedChannelsAttribute(), (QList<int>{5}));
}

void TestLoudnessInstrumentPages::helpFiles_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("help");
    const struct
    {
        const char* group;
        const char* className;
        const char* page;
        bool keys;
    } pages[] = {
        {"LOUD", "LoudnessSumInstrument", "LoudnessSumMenu", true},
        {"LOUD", "LoudnessNumericInstrument", "LoudnessNumericMenu", true},
        {"LOUD", "LraInstrument", "LraMenu", true},
        {"LOUD", "DialnormInstrument", "DialnormMenu", true},
        {"SPL", "SplSumInstrument", "SplSumMenu", false},
        {"LOUD", "MonitoringInstrument", "MonitoringMenu", true},
    };
    for (const auto& each : pages) {
        const QString page = QString::fromLatin1(each.page);
        QTest::addRow("%s", each.page) << each.group << each.className << "" << page + QLatin1Char('/') + page + ".html";
        if (each.keys)
            QTest::addRow("%s keys", each.page) << each.group << each.className << "Configure"
                                                << page + QLatin1Char('/') + page + "Button.html";
    }
}

// The file the frame's Help opens, each shipped in English and German.
void TestLoudnessInstrumentPages::helpFiles()
{
    QFETCH(QString, group);
    QFETCH(QString, className);
    QFETCH(QString, page);
    QFETCH(QString, help);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QString opened;
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString&) {
        opened = file;
        return newStandInPage(QStringLiteral("Help"));
    });
    QVERIFY(scene.open(group, className));
    if (!page.isEmpty())
        QVERIFY(scene.tapped(page));
    QVERIFY(scene.tapped(QStringLiteral("Help")));
    QCOMPARE(opened, help);
    for (const char* language : {"en", "de"}) {
        const QString file = TestSupport::sourcePath("resources/vantrelfs/language/%1/help/%2")
                                 .arg(QString::fromLatin1(language), help);
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    }
}

// Each page built with the German catalogue installed, an editor open where the page
// has one: none of their texts is missing from it.
void TestLoudnessInstrumentPages::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(QCoreApplication::installTranslator(&german));
    const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    const struct
    {
        const char* group;
        const char* className;
    } pages[] = {
        {"LOUD", "LoudnessSumInstrument"}, {"LOUD", "LoudnessNumericInstrument"}, {"LOUD", "LraInstrument"},
        {"LOUD", "DialnormInstrument"},    {"SPL", "SplSumInstrument"},          {"LOUD", "MonitoringInstrument"},
    };
    QStringList shown;
    for (const auto& page : pages) {
        QVERIFY(scene.open(QString::fromLatin1(page.group), QString::fromLatin1(page.className)));
        shown << Harness::pageText();
    }
    QVERIFY2(shown.join(QString()).contains(QStringLiteral("Toleranzen (Audiogruppe)")), qPrintable(shown.join(QString())));
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestLoudnessInstrumentPages::pagesLayOutCleanly_data()
{
    Harness::addVariantRows();
}

// The pages with the most rows, an editor open on each: no overlapping buttons, no
// shortened caption.
void TestLoudnessInstrumentPages::pagesLayOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.fixture.isLoaded());
    const struct
    {
        const char* className;
        const char* field;
        bool fullWidth;
        const char* picture;
    } pages[] = {
        {"LoudnessSumInstrument", "M High", false, "sum"},
        {"LoudnessNumericInstrument", "Active Readouts", true, "numeric"},
        {"LraInstrument", "Colors", false, "lra"},
        {"DialnormInstrument", "Selected channels", true, "dialnorm"},
        {"MonitoringInstrument", nullptr, false, "monitoring"},
    };
    for (const auto& page : pages) {
        QVERIFY(scene.open(QStringLiteral("LOUD"), QString::fromLatin1(page.className)));
        const QString field = QString::fromLatin1(page.field);
        if (page.field)
            QVERIFY(page.fullWidth ? scene.tappedRow(field) : scene.tappedField(field));
        const QStringList faults = Harness::layoutFaults();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        scene.menu.saveScreenshot(QString::fromLatin1(page.picture));
    }
    QVERIFY(scene.open(QStringLiteral("SPL"), QStringLiteral("SplSumInstrument")));
    QVERIFY(Harness::layoutFaults().isEmpty());
    scene.menu.saveScreenshot(QStringLiteral("splsum"));
}

} // namespace LoudnessInstrumentPagesTest

using LoudnessInstrumentPagesTest::TestLoudnessInstrumentPages;
QUILLON_TEST(TestLoudnessInstrumentPages)
#include "tst_loudnessinstrumentpages.moc"
