#include "germanmisses.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "metertables.h"
#include "scriptedhardwaredevice.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "hardware/hardwaredevice.h"
#include "menu/outputroutingmenu.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "utility/fastxml.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace OutputRoutingMenuTest {

using Harness = TestSupport::MenuTestHarness;

namespace {

const QString Note
    = QStringLiteral("Please note: Output routing modifications will\neffect all audio groups of this preset.");
const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");
const QString AesOutputs1To8 = QStringLiteral("1a | 1b | 2a | 2b | 3a | 3b | 4a | 4b");
const QString AesOutputs9To16 = QStringLiteral("5a | 5b | 6a | 6b | 7a | 7b | 8a | 8b");

QString lines(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The meter as a test sets it up: the SDI variant's boards or the standard ones, a
// larger model or not, the routing mode and the debug setting; everything back
// afterwards. Groups on its domains must go before it.
struct Meter
{
    Meter(bool sdi, bool larger, OutputRouting routing, bool debug = false)
        : madePrototypes(g_configManager.getChannelModes().isEmpty())
    {
        device.setOv68(larger);
        previous = HardwareDevice::install(&device);
        MeterTables::prepare();
        g_globalConfig->setOv5Sdi(sdi);
        g_globalConfig->setOutputRouting(routing);
        g_globalConfig->setDebug(debug);
        g_boardController.init();
    }
    ~Meter()
    {
        g_globalConfig->setOv5Sdi(false);
        g_globalConfig->setOutputRouting(OutputRoutingLoopThrough);
        g_globalConfig->setDebug(false);
        g_boardController.init();
        HardwareDevice::install(previous);
        if (madePrototypes)
            g_configManager.terminate();
    }

    bool madePrototypes;
    ScriptedHardwareDevice device;
    HardwareDevice* previous = nullptr;
};

OutputRoutingMenu* showPage(Harness& menu)
{
    auto* page = new OutputRoutingMenu;
    menu.frame()->showMenuWithMenuLock(page, false);
    menu.step(3);
    return page;
}

// The button with that caption under the root, depth first; null when none.
MenuButton* buttonIn(Widget* root, const QString& caption)
{
    if (auto* button = dynamic_cast<MenuButton*>(root); button && button->getText() == caption)
        return button;
    for (int i = 0; root && i < root->getChildCount(); ++i) {
        if (MenuButton* found = buttonIn(root->getChild(i), caption))
            return found;
    }
    return nullptr;
}

// Taps the button of the main or the detail column and runs the frames of the rebuild.
bool tapped(Harness& menu, Widget* column, const QString& caption)
{
    MenuButton* button = buttonIn(column, caption);
    if (!button)
        return false;
    const QPoint centre = Harness::centreOf(button);
    menu.tap(centre.x(), centre.y());
    menu.step(3);
    return true;
}

bool tappedOutput(Harness& menu, const QString& caption)
{
    return tapped(menu, g_menuFrame->getActiveMenuScreen()->getMainContent(), caption);
}

bool tappedSource(Harness& menu, const QString& caption)
{
    return tapped(menu, g_menuFrame->getActiveMenuScreen()->getDetailContent(), caption);
}

Domain* domainNamed(const char* name)
{
    return g_boardController.getDomainByName(QString::fromLatin1(name));
}

// The source of an output channel as "domain index"; "none" without a domain. An
// output of a domain without inputs starts on its own domain at -1.
QString sourceOf(const char* outputDomain, int channel)
{
    Domain* domain = domainNamed(outputDomain);
    Domain* source = domain ? domain->getInputDomain(channel) : nullptr;
    return source ? QStringLiteral("%1 %2").arg(source->getObjectName()).arg(domain->getInputDomainIndex(channel))
                  : QStringLiteral("none");
}

// The detail column while the source of an output on SDI input `routed` (from 0;
// none marked for -1) shows: the inputs of the four links, eight to a line.
QString sdiSourceText(int routed)
{
    QStringList labels;
    for (const char* link : {"I", "II", "III", "IV"}) {
        for (int input = 1; input <= 4; ++input)
            labels << QStringLiteral("%1-%2").arg(QLatin1String(link)).arg(input);
    }
    if (routed >= 0)
        labels[routed] = QLatin1Char('[') + labels.at(routed) + QLatin1Char(']');
    return lines({"# Input Domains", "[SDI] | Monitoring | Off", "# Input Channels",
                  labels.mid(0, 8).join(QStringLiteral(" | ")), labels.mid(8).join(QStringLiteral(" | "))});
}

} // namespace

// The output routing page in the menu frame, on the desktop's standard and SDI
// variants, as the standard model and as one of the larger ones.
class TestOutputRoutingMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onlyTheNoteWithoutOutputs_data();
    void onlyTheNoteWithoutOutputs();
    void matrixListsOutputsInLinesOfEight_data();
    void matrixListsOutputsInLinesOfEight();
    void chosenOutputShowsItsSource();
    void routingIsSavedAndShownAgain_data();
    void routingIsSavedAndShownAgain();
    void offeredDomains_data();
    void offeredDomains();
    void modeFieldTakesTheDetailColumn();
    void badInputChangesNothing();
    void everyTextIsInTheGermanCatalogue();
    void outputRoutingPageLaysOutCleanly_data();
    void outputRoutingPageLaysOutCleanly();
};

void TestOutputRoutingMenu::init()
{
    MenuPages::clear();
}

void TestOutputRoutingMenu::cleanup()
{
    g_configManager.deleteInstrumentGroups();
    MenuPages::clear();
}

void TestOutputRoutingMenu::onlyTheNoteWithoutOutputs_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<bool>("larger");
    QTest::addColumn<int>("routing");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("standard, loop through") << false << false << int(OutputRoutingLoopThrough) << QStringList{Note};
    QTest::newRow("standard, individual") << false << false << int(OutputRoutingIndividual) << QStringList{Note};
    QTest::newRow("SDI, loop through") << true << false << int(OutputRoutingLoopThrough) << QStringList{Note};
    QTest::newRow("larger SDI, loop through")
        << true << true << int(OutputRoutingLoopThrough)
        << QStringList{"Output Routing = AES-3 loop through", Note};
    QTest::newRow("larger standard, individual")
        << false << true << int(OutputRoutingIndividual) << QStringList{"Output Routing = individual", Note};
}

// Without the mode "individual" or without a domain that has outputs the page holds
// the note, and on the larger models the mode field above it.
void TestOutputRoutingMenu::onlyTheNoteWithoutOutputs()
{
    QFETCH(bool, sdi);
    QFETCH(bool, larger);
    QFETCH(int, routing);
    QFETCH(QStringList, rows);
    Harness menu;
    menu.frame()->init();
    Meter meter(sdi, larger, OutputRouting(routing));
    OutputRoutingMenu* page = showPage(menu);
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(QStringList{"Output Routing"} + rows + QStringList{Buttons}));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QString());
    QCOMPARE(page->getHelpName(), QStringLiteral("OutputRoutingMenu"));
}

void TestOutputRoutingMenu::matrixListsOutputsInLinesOfEight_data()
{
    QTest::addColumn<bool>("larger");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("the first domain with outputs") << false
                                                   << QStringList{"# AES", AesOutputs1To8, AesOutputs9To16, Note};
    QTest::newRow("every domain with outputs on a larger model")
        << true
        << QStringList{"Output Routing = individual",
                       "# AES",
                       AesOutputs1To8,
                       AesOutputs9To16,
                       "# Analog",
                       "1 | 2 | (empty) | (empty) | (empty) | (empty) | (empty) | (empty)",
                       Note};
}

// The SDI variant's outputs under their domain's label, eight to a line, none chosen
// and the detail column empty until an output is.
void TestOutputRoutingMenu::matrixListsOutputsInLinesOfEight()
{
    QFETCH(bool, larger);
    QFETCH(QStringList, rows);
    Harness menu;
    menu.frame()->init();
    Meter meter(true, larger, OutputRoutingIndividual);
    showPage(menu);
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(QStringList{"Output Routing"} + rows + QStringList{Buttons}));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QString());
}

// An output shows its current source marked: the SDI variant routes the nth AES output
// to the nth SDI input. A second output replaces the first.
void TestOutputRoutingMenu::chosenOutputShowsItsSource()
{
    Harness menu;
    menu.frame()->init();
    Meter meter(true, false, OutputRoutingIndividual);
    showPage(menu);
    QVERIFY(tappedOutput(menu, QStringLiteral("2a")));
    QUILLON_COMPARE_TEXT(Harness::pageText(),
             lines({"Output Routing", "# AES", "1a | 1b | [2a] | 2b | 3a | 3b | 4a | 4b", AesOutputs9To16, Note,
                                Buttons}));
    QUILLON_COMPARE_TEXT(Harness::detailText(), sdiSourceText(2));
    QVERIFY(tappedOutput(menu, QStringLiteral("6b")));
    QVERIFY(Harness::pageText().contains(QLatin1Char('\n') + AesOutputs1To8 + QLatin1Char('\n')));
    QVERIFY(Harness::pageText().contains(QStringLiteral("\n5a | 5b | 6a | [6b] | 7a | 7b | 8a | 8b\n")));
    QUILLON_COMPARE_TEXT(Harness::detailText(), sdiSourceText(11));
}

void TestOutputRoutingMenu::routingIsSavedAndShownAgain_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("routed");
    QTest::addColumn<QString>("detail");
    QTest::newRow("domain, then channel") << QStringList{"SDI", "II-3"} << "sdi 6" << sdiSourceText(6);
    QTest::newRow("channel of the current domain") << QStringList{"IV-4"} << "sdi 15" << sdiSourceText(15);
    QTest::newRow("off") << QStringList{"Off"} << "digital 0"
                         << lines({"# Input Domains", "SDI | Monitoring | [Off]", "# Input Channels"});
}

// Output 2's source chosen in the detail column routes the output at once; "Off" routes
// it to its own domain, which offers no inputs, so "Off" stays marked. The preset keeps
// the routing, and the page shows it again after the preset is loaded anew.
void TestOutputRoutingMenu::routingIsSavedAndShownAgain()
{
    QFETCH(QStringList, sources);
    QFETCH(QString, routed);
    QFETCH(QString, detail);
    Harness menu;
    menu.frame()->init();
    Meter meter(true, false, OutputRoutingIndividual);
    TestSupport::MenuPageFixture fixture(menu, QStringLiteral("sdi"), QString(), QStringLiteral("config-sdi"));
    QVERIFY(fixture.isLoaded());
    showPage(menu);
    QVERIFY(tappedOutput(menu, QStringLiteral("1b")));
    for (const QString& source : sources)
        QVERIFY2(tappedSource(menu, source), qPrintable(source));
    QCOMPARE(sourceOf("digital", 1), routed);
    QUILLON_COMPARE_TEXT(Harness::detailText(), detail);
    QCOMPARE(sourceOf("digital", 0), QStringLiteral("sdi 0"));

    QVERIFY(fixture.save());
    const std::unique_ptr<XmlNode> root = TestSupport::parse(fixture.presetText());
    const XmlNode* saved = xmlGetNode(root.get(), QStringLiteral("OutputRouting/digital"));
    QVERIFY(saved && saved->getChildCount() >= 2);
    QCOMPARE(xmlGetText(saved->getChild(1), QStringLiteral("Name")) + QLatin1Char(' ')
                 + xmlGetText(saved->getChild(1), QStringLiteral("Index")),
             routed);

    g_boardController.init();
    QCOMPARE(sourceOf("digital", 1), QStringLiteral("sdi 1"));
    g_configManager.load(QStringLiteral("SDI"), false);
    QCOMPARE(sourceOf("digital", 1), routed);
    // The menu closed with the Save; the page opens anew.
    OutputRoutingMenu* page = showPage(menu);
    page->onOutputChannel(1);
    menu.step(3);
    QVERIFY(Harness::pageText().contains(QStringLiteral("\n1a | [1b] | 2a")));
    QUILLON_COMPARE_TEXT(Harness::detailText(), detail);
}

void TestOutputRoutingMenu::offeredDomains_data()
{
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("domains");
    QTest::newRow("not debugging") << false << "[SDI] | Monitoring | Off";
    QTest::newRow("debugging") << true << "[SDI] | Monitoring | Aux In | Off";
}

// The input domains offered for the first AES output: never the analog one, the
// auxiliary input only while debugging.
void TestOutputRoutingMenu::offeredDomains()
{
    QFETCH(bool, debug);
    QFETCH(QString, domains);
    Harness menu;
    menu.frame()->init();
    Meter meter(true, true, OutputRoutingIndividual, debug);
    showPage(menu);
    QVERIFY(tappedOutput(menu, QStringLiteral("1a")));
    const QStringList detail = Harness::detailText().split(QLatin1Char('\n'));
    QVERIFY(detail.size() > 1);
    QCOMPARE(detail.at(1), domains);
}

// On a larger model opening the mode field deselects the outputs and gives the detail
// column to the mode's choices; choosing "AES-3 loop through" leaves only the note.
void TestOutputRoutingMenu::modeFieldTakesTheDetailColumn()
{
    Harness menu;
    menu.frame()->init();
    Meter meter(true, true, OutputRoutingIndividual);
    OutputRoutingMenu* page = showPage(menu);
    QVERIFY(tappedOutput(menu, QStringLiteral("3a")));
    QVERIFY(Harness::pageText().contains(QStringLiteral("| [3a] |")));
    QVERIFY(tappedOutput(menu, QStringLiteral("individual")));
    QVERIFY(!Harness::pageText().contains(QStringLiteral("[3a]")));
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nOutput Routing = [individual]\n")));
    QVERIFY2(Harness::detailText().contains(QStringLiteral("AES-3 loop through")), qPrintable(Harness::detailText()));
    // A rebuild while the field is open keeps the outputs unmarked.
    page->showThis();
    menu.step(3);
    QVERIFY(!Harness::pageText().contains(QStringLiteral("[3a]")));
    QVERIFY(Harness::detailText().contains(QStringLiteral("AES-3 loop through")));
    QVERIFY(tappedSource(menu, QStringLiteral("AES-3 loop through")));
    menu.step(3);
    QCOMPARE(g_globalConfig->getOutputRouting(), OutputRoutingLoopThrough);
    QUILLON_COMPARE_TEXT(Harness::pageText(),
                         lines({"Output Routing", "Output Routing = [AES-3 loop through]", Note, Buttons}));
}

// Presses no button of the shown page sends, before and after an output is chosen, a
// preset routing naming an unknown domain and a channel the source lacks, and boards
// made anew under the open page: the page builds, and nothing outside the lists is read
// or written.
void TestOutputRoutingMenu::badInputChangesNothing()
{
    Harness menu;
    menu.frame()->init();
    Meter meter(true, true, OutputRoutingIndividual);
    const std::unique_ptr<XmlNode> root = TestSupport::parse(QStringLiteral(
        "<Config><OutputRouting><digital>"
        "<DomainChannel><Name>ADAT</Name><Index>3</Index></DomainChannel>"
        "<DomainChannel><Name>sdi</Name><Index>99</Index></DomainChannel>"
        "</digital></OutputRouting></Config>"));
    g_boardController.loadOutputRouting(root.get());
    QCOMPARE(sourceOf("digital", 0), QStringLiteral("sdi 0"));
    QCOMPARE(sourceOf("digital", 1), QStringLiteral("sdi 99"));

    OutputRoutingMenu* page = showPage(menu);
    const auto pressEverything = [&]() {
        for (int value : {-2, -1, 18, 99}) {
            page->onOutputChannel(value);
            page->onInputChannel(value);
            if (value != -1)
                page->onInputDomain(value);
            menu.step(3);
        }
    };
    pressEverything();
    QUILLON_COMPARE_TEXT(Harness::detailText(), QString());
    QVERIFY(tappedOutput(menu, QStringLiteral("1b")));
    QUILLON_COMPARE_TEXT(Harness::detailText(), sdiSourceText(-1));
    pressEverything();
    QVERIFY(tappedSource(menu, QStringLiteral("SDI")));
    pressEverything();
    QCOMPARE(sourceOf("digital", 0), QStringLiteral("sdi 0"));
    QCOMPARE(sourceOf("digital", 1), QStringLiteral("sdi 99"));
    QCOMPARE(sourceOf("analog", 0), QStringLiteral("analog -1"));
    // New boards retire the domains of the chosen output: its source shows no more.
    g_boardController.init();
    page->showThis();
    menu.step(3);
    QVERIFY(!Harness::pageText().contains(QLatin1Char('[')));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QString());
}

// The page of a larger SDI model with an output's source shown, built with the German
// catalogue installed: none of its texts is missing from it.
void TestOutputRoutingMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Harness menu;
    menu.frame()->init();
    Meter meter(true, true, OutputRoutingIndividual);
    QVERIFY(QCoreApplication::installTranslator(&german));
    OutputRoutingMenu* page = showPage(menu);
    page->onOutputChannel(0);
    menu.step(3);
    const QString shown = Harness::pageText() + Harness::detailText();
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(shown.startsWith(QStringLiteral("Ausgangsrouting\n"))
                 && shown.contains(QStringLiteral("\n# Eingangskanäle\n")),
             qPrintable(shown));
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestOutputRoutingMenu::outputRoutingPageLaysOutCleanly_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("landscape") << int(Harness::Landscape);
    QTest::newRow("portrait") << int(Harness::Portrait);
}

// A larger SDI model with output 5b (the tenth) routed to SDI input 4: nothing overlaps, every
// caption fits, and the screen is the committed picture.
void TestOutputRoutingMenu::outputRoutingPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    Harness menu{Harness::Orientation(orientation)};
    menu.frame()->init();
    Meter meter(true, true, OutputRoutingIndividual);
    showPage(menu);
    QVERIFY(tappedOutput(menu, QStringLiteral("5b")));
    QVERIFY(tappedSource(menu, QStringLiteral("I-4")));
    QCOMPARE(sourceOf("digital", 9), QStringLiteral("sdi 3"));
    menu.step(2);
    const QStringList faults = Harness::layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    menu.saveScreenshot();
    const QString differs = menu.compareWithGolden(TestSupport::testData("menu/golden"));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

} // namespace OutputRoutingMenuTest

using OutputRoutingMenuTest::TestOutputRoutingMenu;
QUILLON_TEST(TestOutputRoutingMenu)
#include "tst_outputroutingmenu.moc"
