#include "menupagefixture.h"
#include "menutestharness.h"
#include "metertables.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "hardware/board/auxinboard.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/analogdomain.h"
#include "menu/routingmenu.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/radiobuttonlist.h"
#include "utility/fastxml.h"

#include <QTest>

#include <memory>

namespace RoutingMenuTest {

using Harness = TestSupport::MenuTestHarness;

namespace {

const QString AesNote
    = QStringLiteral("Please note: There has to be a valid audio\nsource connected to channel AES 1a at all time.");

QString lines(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The meter's tables, boards and channel-mode prototypes while it lives; groups on
// them must go before it.
struct MeterScope
{
    MeterScope()
        : madePrototypes(g_configManager.getChannelModes().isEmpty())
    {
        MeterTables::prepare();
    }
    ~MeterScope()
    {
        if (madePrototypes)
            g_configManager.terminate();
    }

    bool madePrototypes;
};

// The meter of the SDI variant while it lives: its boards and domains, and the
// standard ones again afterwards. Groups on its domains must go before it.
struct SdiVariant
{
    SdiVariant()
    {
        g_globalConfig->setOv5Sdi(true);
        g_boardController.init();
    }
    ~SdiVariant()
    {
        g_globalConfig->setOv5Sdi(false);
        g_boardController.init();
    }
};

// A group on the domain in the channel mode; a count sets the multichannel mode's.
std::unique_ptr<AudioGroup> routedGroup(Domain* domain, const QString& modeName, int channelCount = 0)
{
    auto group = std::make_unique<AudioGroup>();
    group->setDomain(domain);
    group->setChannelMode(g_configManager.getChannelModeByName(modeName));
    if (channelCount > 0)
        group->setChannelCount(channelCount);
    return group;
}

std::unique_ptr<AudioGroup> routedGroup(const QString& domainName, const QString& modeName, int channelCount = 0)
{
    return routedGroup(g_boardController.getDomainByName(domainName), modeName, channelCount);
}

// The preset's audio group "MAIN" of the fixture: stereo on AES, routed 0, 1, without
// user names.
AudioGroup* fixtureGroup()
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (auto* audio = dynamic_cast<AudioGroup*>(group))
            return audio;
    }
    return nullptr;
}

RoutingMenu* showRouting(Harness& menu, AudioGroup* group)
{
    auto* page = new RoutingMenu(group);
    menu.frame()->showMenuWithMenuLock(page, false);
    menu.step(3);
    return page;
}

Widget* detail()
{
    return g_menuFrame->getActiveMenuScreen()->getDetailContent();
}

// The lines of the input choices: each choice's caption, selected in brackets, and
// "-" for a spacer.
QStringList choiceLines()
{
    QStringList texts;
    for (int i = 0; i < detail()->getChildCount(); ++i) {
        auto* choices = dynamic_cast<ButtonGroup*>(detail()->getChild(i));
        for (int j = 0; choices && j < choices->getChildCount(); ++j) {
            Widget* line = choices->getChild(j);
            QStringList cells;
            for (int k = 0; k < line->getChildCount(); ++k) {
                auto* button = dynamic_cast<MenuButton*>(line->getChild(k));
                if (!button)
                    cells << (dynamic_cast<ExpandingSpacer*>(line->getChild(k)) ? QStringLiteral("-") : QString("?"));
                else if (button->isSelected())
                    cells << QLatin1Char('[') + button->getText() + QLatin1Char(']');
                else
                    cells << button->getText();
            }
            texts << cells.join(QLatin1Char(' '));
        }
    }
    return texts;
}

// Taps the detail column's button with that caption and runs the frames it takes.
bool tappedChoice(Harness& menu, const QString& caption)
{
    for (int i = 0; i < detail()->getChildCount(); ++i) {
        auto* choices = dynamic_cast<ButtonGroup*>(detail()->getChild(i));
        for (int j = 0; choices && j < choices->getChildCount(); ++j) {
            Widget* line = choices->getChild(j);
            for (int k = 0; k < line->getChildCount(); ++k) {
                auto* button = dynamic_cast<MenuButton*>(line->getChild(k));
                if (!button || button->getText() != caption)
                    continue;
                const QPoint centre = Harness::centreOf(button);
                menu.tap(centre.x(), centre.y());
                menu.step(3);
                return true;
            }
        }
    }
    return false;
}

// Taps a row button: for channel c the input at 2c, the name at 2c + 1.
void tapRowButton(Harness& menu, RoutingMenu* page, int index)
{
    MenuButton* button = page->getRowButtons()->getButton(index);
    QVERIFY(button);
    const QPoint centre = Harness::centreOf(button);
    menu.tap(centre.x(), centre.y());
    menu.step(3);
}

QString savedGroupText(const TestSupport::MenuPageFixture& fixture, const QString& key)
{
    const std::unique_ptr<XmlNode> root = TestSupport::parse(fixture.presetText());
    return xmlGetText(root.get(), QStringLiteral("InstrumentGroups/AudioGroup/") + key);
}

} // namespace

// The input routing page of an audio group, shown in the menu frame as the operator
// sees it, over the fixture preset's group or groups made in the test.
class TestRoutingMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsFollowTheGroup_data();
    void rowsFollowTheGroup();
    void choosingAnInputSavesTheRouting_data();
    void choosingAnInputSavesTheRouting();
    void choicesLieInLines_data();
    void choicesLieInLines();
    void entryBeyondTheDomainSelectsNothing();
    void secondPressOnTheInputClosesTheChoices();
    void typedNameIsSaved_data();
    void typedNameIsSaved();
    void onlyTheHeaderWithoutDomainOrMode_data();
    void onlyTheHeaderWithoutDomainOrMode();
    void badInputStaysInsideTheLists_data();
    void badInputStaysInsideTheLists();
    void routingPageLaysOutCleanly_data();
    void routingPageLaysOutCleanly();
};

void TestRoutingMenu::init()
{
    MenuPages::clear();
}

void TestRoutingMenu::cleanup()
{
    g_configManager.deleteInstrumentGroups();
    MenuPages::clear();
}

void TestRoutingMenu::rowsFollowTheGroup_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("stereo on AES") << false << "digital"
                                   << "stereo" << 0 << QStringList{"L = AES 1a | L", "R = AES 1b | R", AesNote};
    QTest::newRow("stereo on S/PDIF") << false << "digital SPDIF"
                                      << "stereo" << 0 << QStringList{"L = SPDIF 1a | L", "R = SPDIF 1b | R"};
    QTest::newRow("stereo on analog") << false << "analog"
                                      << "stereo" << 0 << QStringList{"L = Analog 1 | L", "R = Analog 2 | R"};
    QTest::newRow("5.1 on AES") << false << "digital"
                                << "5.1" << 0
                                << QStringList{
                                       "L = AES 1a | L",   "R = AES 1b | R",   "C = AES 2a | C", "LFE = AES 2b | LFE",
                                       "LS = AES 3a | LS", "RS = AES 3b | RS", AesNote};
    QTest::newRow("6 of 8 on SDI") << true << "sdi"
                                   << "multi" << 6
                                   << QStringList{"1 = SDI I-1 | 1", "2 = SDI I-2 | 2",  "3 = SDI I-3 | 3",
                                                  "4 = SDI I-4 | 4", "5 = SDI II-1 | 5", "6 = SDI II-2 | 6"};
}

// One row per logical channel: its label, its input and its user name; the note only
// on the AES domain. The header names the three columns.
void TestRoutingMenu::rowsFollowTheGroup()
{
    QFETCH(bool, sdi);
    QFETCH(QString, domain);
    QFETCH(QString, mode);
    QFETCH(int, count);
    QFETCH(QStringList, rows);
    Harness menu;
    MeterScope meter;
    menu.frame()->init();
    std::unique_ptr<SdiVariant> variant(sdi ? new SdiVariant : nullptr);
    std::unique_ptr<AudioGroup> group = routedGroup(domain, mode, count);
    QVERIFY(group->getDomain() && group->getChannelMode());
    showRouting(menu, group.get());
    QUILLON_COMPARE_TEXT(Harness::pageText(),
                         lines(QStringList{"Routing"} + rows + QStringList{"buttons: Save | Back | Cancel | Help"}));
    for (const char* column : {"Channel", "Input", "Name"})
        QVERIFY(menu.find(QString::fromLatin1(column)));
    QCOMPARE(g_menuFrame->getActiveMenuScreen()->getHelpName(), QStringLiteral("RoutingMenu"));
}

void TestRoutingMenu::choosingAnInputSavesTheRouting_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("saved");
    QTest::newRow("AES 2b") << "AES 2b"
                            << "0,3";
    QTest::newRow("the input of L as well") << "AES 1a"
                                            << "0,0";
    QTest::newRow("the input it has") << "AES 1b"
                                      << "0,1";
}

// R's input button opens the domain's six inputs with its own selected; a choice is
// written into the group and onto the button at once, and saved with the preset.
void TestRoutingMenu::choosingAnInputSavesTheRouting()
{
    QFETCH(QString, choice);
    QFETCH(QString, saved);
    Harness menu;
    menu.frame()->init();
    TestSupport::MenuPageFixture fixture(menu, QStringLiteral("keys"));
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = fixtureGroup();
    QVERIFY(group);
    RoutingMenu* page = showRouting(menu, group);
    tapRowButton(menu, page, 2);
    QVERIFY(menu.find(QStringLiteral("Selection: Input")));
    QCOMPARE(choiceLines(), (QStringList{"AES 1a [AES 1b]", "AES 2a AES 2b", "AES 3a AES 3b"}));
    QVERIFY(tappedChoice(menu, choice));
    QCOMPARE(page->getRowButtons()->getButton(2)->getText(), choice);
    // The choices stay open with the new one selected.
    QVERIFY(choiceLines().join(QLatin1Char(' ')).contains(QLatin1Char('[') + choice + QLatin1Char(']')));
    QVERIFY(fixture.save());
    QCOMPARE(savedGroupText(fixture, QStringLiteral("DomainIndices")), saved);
}

void TestRoutingMenu::choicesLieInLines_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QStringList>("choices");
    QTest::newRow("analog, two") << false << "analog" << QStringList{"[Analog 1] Analog 2"};
    QTest::newRow("SDI, four to a line") << true << "sdi"
                                         << QStringList{"[SDI I-1] SDI I-2 SDI I-3 SDI I-4",
                                                        "SDI II-1 SDI II-2 SDI II-3 SDI II-4",
                                                        "SDI III-1 SDI III-2 SDI III-3 SDI III-4",
                                                        "SDI IV-1 SDI IV-2 SDI IV-3 SDI IV-4"};
    QTest::newRow("three inputs") << false << "" << QStringList{"[Analog 1] Analog 2", "Analog 3 -"};
}

// Two choices to a line, four on the SDI domain; a short last line is filled with a
// spacer per missing choice, so every choice keeps its width.
void TestRoutingMenu::choicesLieInLines()
{
    QFETCH(bool, sdi);
    QFETCH(QString, domain);
    QFETCH(QStringList, choices);
    Harness menu;
    MeterScope meter;
    menu.frame()->init();
    std::unique_ptr<SdiVariant> variant(sdi ? new SdiVariant : nullptr);
    // Three aux boards of one analog input each make a domain of three inputs.
    AuxInBoard first(0);
    AuxInBoard second(1);
    AuxInBoard third(2);
    AnalogDomain threeInputs({&first, &second, &third});
    std::unique_ptr<AudioGroup> group = domain.isEmpty() ? routedGroup(&threeInputs, QStringLiteral("single"))
                                                         : routedGroup(domain, QStringLiteral("single"));
    RoutingMenu* page = showRouting(menu, group.get());
    tapRowButton(menu, page, 0);
    QCOMPARE(choiceLines(), choices);
}

void TestRoutingMenu::entryBeyondTheDomainSelectsNothing()
{
    Harness menu;
    MeterScope meter;
    menu.frame()->init();
    std::unique_ptr<AudioGroup> group = routedGroup(QStringLiteral("digital"), QStringLiteral("stereo"));
    group->setDomainIndex(1, 9);
    RoutingMenu* page = showRouting(menu, group.get());
    tapRowButton(menu, page, 2);
    QCOMPARE(choiceLines(), (QStringList{"AES 1a AES 1b", "AES 2a AES 2b", "AES 3a AES 3b"}));
    QVERIFY(tappedChoice(menu, QStringLiteral("AES 3a")));
    QCOMPARE(group->getDomainIndices(), (QList<int>{0, 4}));
}

// A second press on the open input button clears the page's focus and rebuilds the
// page: the choices close and no row button stays selected.
void TestRoutingMenu::secondPressOnTheInputClosesTheChoices()
{
    Harness menu;
    MeterScope meter;
    menu.frame()->init();
    std::unique_ptr<AudioGroup> group = routedGroup(QStringLiteral("digital"), QStringLiteral("stereo"));
    RoutingMenu* page = showRouting(menu, group.get());
    tapRowButton(menu, page, 0);
    QCOMPARE(choiceLines().size(), 3);
    QVERIFY(page->getRowButtons()->getButton(0)->isSelected());
    tapRowButton(menu, page, 0);
    menu.step(2);
    QVERIFY(choiceLines().isEmpty());
    QVERIFY(!page->getRowButtons()->getSelectedButton());
    QVERIFY(!menu.find(QStringLiteral("Selection: Input")));
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nL = AES 1a | L\n")));
}

void TestRoutingMenu::typedNameIsSaved_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");
    QTest::newRow("a name") << QList<int>{Qt::Key_V, Qt::Key_O, Qt::Key_X} << "VOX"
                            << "\"\";\"VOX\"";
    QTest::newRow("a ninth character is ignored")
        << QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_F, Qt::Key_G, Qt::Key_H, Qt::Key_I}
        << "ABCDEFGH"
        << "\"\";\"ABCDEFGH\"";
    QTest::newRow("emptied again") << QList<int>{Qt::Key_V, Qt::Key_O, Qt::Key_Backspace, Qt::Key_Backspace,
                                                 Qt::Key_Backspace}
                                   << ""
                                   << "\"\";\"\"";
}

// R's name button opens the keyboard with its name; every key writes the whole name
// into the group and onto the button, and the preset saves it.
void TestRoutingMenu::typedNameIsSaved()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, name);
    QFETCH(QString, saved);
    Harness menu;
    menu.frame()->init();
    TestSupport::MenuPageFixture fixture(menu, QStringLiteral("keys"));
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = fixtureGroup();
    QVERIFY(group);
    RoutingMenu* page = showRouting(menu, group);
    tapRowButton(menu, page, 3);
    QVERIFY(menu.find(QStringLiteral("Name")));
    for (int key : keys) {
        menu.key(key);
        menu.step();
        QCOMPARE(page->getRowButtons()->getButton(3)->getText(), group->getUserChannelLabel(1));
    }
    QCOMPARE(group->getUserChannelLabel(1), name);
    QCOMPARE(group->getUserChannelLabel(0), QString());
    QVERIFY(fixture.save());
    QCOMPARE(savedGroupText(fixture, QStringLiteral("UserChannelLabels")), saved);
}

void TestRoutingMenu::onlyTheHeaderWithoutDomainOrMode_data()
{
    QTest::addColumn<QString>("element");
    QTest::newRow("no domain") << "<ChannelMode>stereo</ChannelMode>";
    QTest::newRow("no mode") << "<Domain>digital</Domain>";
    QTest::newRow("an unknown domain") << "<ChannelMode>stereo</ChannelMode><Domain>ADAT</Domain>";
    QTest::newRow("an unknown mode") << "<ChannelMode>9.1</ChannelMode><Domain>digital</Domain>";
}

// A group loaded without a domain or a mode it can use: the header, no rows, no note;
// its input choice opens empty.
void TestRoutingMenu::onlyTheHeaderWithoutDomainOrMode()
{
    QFETCH(QString, element);
    Harness menu;
    MeterScope meter;
    menu.frame()->init();
    AudioGroup group;
    const std::unique_ptr<XmlNode> root = TestSupport::parse(
        QStringLiteral("<AudioGroup><DomainIndices>0,1</DomainIndices><ObjectName>MAIN</ObjectName>%1</AudioGroup>")
            .arg(element));
    group.load(root.get());
    QVERIFY(!group.getDomain() || !group.getChannelMode());
    RoutingMenu* page = showRouting(menu, &group);
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Routing", "buttons: Save | Back | Cancel | Help"}));
    QVERIFY(menu.find(QStringLiteral("Channel")));
    // Without a domain the input choice is empty.
    page->onPhysical(0);
    menu.step();
    QCOMPARE(choiceLines().isEmpty(), !group.getDomain());
}

void TestRoutingMenu::badInputStaysInsideTheLists_data()
{
    QTest::addColumn<QString>("indices");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("an input beyond the domain")
        << "0,9"
        << "\"Left\";\"Right\"" << QStringList{"L = AES 1a | Left", "R = AES 5b | Right", AesNote};
    QTest::newRow("longer than the mode")
        << "0,1,2,3"
        << "\"Left\";\"Right\";\"C\";\"D\"" << QStringList{"L = AES 1a | Left", "R = AES 1b | Right", AesNote};
    QTest::newRow("labels short of the channels")
        << "0,1"
        << "\"Left\"" << QStringList{"L = AES 1a | Left", "R = AES 1b", AesNote};
    QTest::newRow("no labels") << "5,4"
                               << "" << QStringList{"L = AES 3b", "R = AES 3a", AesNote};
}

// Damaged lists from a file and indices no button sends: the page builds, the handlers
// read and write nothing outside the lists, and the lists keep their lengths.
void TestRoutingMenu::badInputStaysInsideTheLists()
{
    QFETCH(QString, indices);
    QFETCH(QString, labels);
    QFETCH(QStringList, rows);
    Harness menu;
    MeterScope meter;
    menu.frame()->init();
    AudioGroup group;
    const std::unique_ptr<XmlNode> root = TestSupport::parse(
        QStringLiteral("<AudioGroup><DomainIndices>%1</DomainIndices><UserChannelLabels>%2</UserChannelLabels>"
                       "<ChannelMode>stereo</ChannelMode><Domain>digital</Domain></AudioGroup>")
            .arg(indices, labels));
    group.load(root.get());
    RoutingMenu* page = showRouting(menu, &group);
    QUILLON_COMPARE_TEXT(Harness::pageText(),
                         lines(QStringList{"Routing"} + rows + QStringList{"buttons: Save | Back | Cancel | Help"}));
    const QList<int> routed = group.getDomainIndices();
    const QStringList named = group.getUserChannelLabels();
    for (int index : {-1, 2, 99}) {
        page->onPhysical(index);
        menu.step();
        page->onPhysicalSelect(1);
        page->onName(index);
        menu.step();
        menu.key(Qt::Key_X);
        menu.step();
    }
    page->onPhysical(0);
    for (int physical : {-1, 6, 99})
        page->onPhysicalSelect(physical);
    menu.step(3);
    QCOMPARE(group.getDomainIndices(), routed);
    QCOMPARE(group.getUserChannelLabels(), named);
}

void TestRoutingMenu::routingPageLaysOutCleanly_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<int>("button");
    QTest::newRow("AES names landscape") << int(Harness::Landscape) << false << 1;
    QTest::newRow("AES names portrait") << int(Harness::Portrait) << false << 1;
    QTest::newRow("SDI inputs landscape") << int(Harness::Landscape) << true << 14;
    QTest::newRow("SDI inputs portrait") << int(Harness::Portrait) << true << 14;
}

// A stereo AES group with the keyboard of a name open, and an 8-channel SDI group
// with the inputs of its last channel open: nothing overlaps, every caption fits, and
// the screen is the committed picture.
void TestRoutingMenu::routingPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(bool, sdi);
    QFETCH(int, button);
    Harness menu{Harness::Orientation(orientation)};
    MeterScope meter;
    menu.frame()->init();
    std::unique_ptr<SdiVariant> variant(sdi ? new SdiVariant : nullptr);
    std::unique_ptr<AudioGroup> group = sdi ? routedGroup(QStringLiteral("sdi"), QStringLiteral("multi"), 8)
                                            : routedGroup(QStringLiteral("digital"), QStringLiteral("stereo"));
    group->setUserChannelLabel(0, QStringLiteral("VOX LEFT"));
    RoutingMenu* page = showRouting(menu, group.get());
    tapRowButton(menu, page, button);
    menu.step(2);
    const QStringList faults = Harness::layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    const QString name = sdi ? QStringLiteral("sdi") : QStringLiteral("aes");
    menu.saveScreenshot(name);
    const QString differs = menu.compareWithGolden(TestSupport::testData("menu/golden"), name);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

} // namespace RoutingMenuTest

using RoutingMenuTest::TestRoutingMenu;
QUILLON_TEST(TestRoutingMenu)
#include "tst_routingmenu.moc"
