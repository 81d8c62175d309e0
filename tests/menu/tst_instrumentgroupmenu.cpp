#include "groupdemopage.h"
#include "listedgroup.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "standinpage.h"
#include "stubinstrument.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/schemecolor.h"
#include "instrument/instrument.h"
#include "menubase/clickableinstrumenticon.h"
#include "menubase/colorrect.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/leftlabel.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuwindow.h"
#include "menubase/numberedimagebutton.h"
#include "menubase/radiobuttonlist.h"
#include "utility/fastxml.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>
#include <vector>

namespace GroupMenuTest {

using Harness = TestSupport::MenuTestHarness;
using TestGroup = ListedGroup<NonAudioGroup>;

namespace {

const QString AddTab = QStringLiteral("Add\\nInstrument");
const QString EditTab = QStringLiteral("Edit\\nInstrument");
const QString DeleteTab = QStringLiteral("Delete\\nInstrument");
const QString DoneTab = QStringLiteral("Done");

// The widgets of that type under the root, in painting order.
template <class T> std::vector<T*> widgetsOf(Widget* root)
{
    std::vector<T*> found;
    if (auto* widget = dynamic_cast<T*>(root))
        found.push_back(widget);
    for (int i = 0; root && i < root->getChildCount(); ++i) {
        const std::vector<T*> below = widgetsOf<T>(root->getChild(i));
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

MenuScreen* activePage()
{
    return g_menuFrame->getActiveMenuScreen();
}

std::vector<NumberedImageButton*> tiles()
{
    return widgetsOf<NumberedImageButton>(activePage()->getDetailContent());
}

// The number a tile shows on its left.
QString tileNumber(NumberedImageButton* tile)
{
    const std::vector<LeftLabel*> labels = widgetsOf<LeftLabel>(tile);
    return labels.empty() ? QString() : labels.front()->getText();
}

QStringList tileLabels()
{
    QStringList labels;
    for (NumberedImageButton* tile : tiles())
        labels << tile->getButton()->getText();
    return labels;
}

// Taps the widget's centre and runs the frames its events take.
void tapWidget(Harness& menu, Widget* widget)
{
    const QPoint centre = Harness::centreOf(widget);
    menu.tap(centre.x(), centre.y());
    menu.step(3);
}

bool tapped(Harness& menu, const QString& caption)
{
    if (!menu.tap(caption))
        return false;
    menu.step(3);
    return true;
}

// The line of visible local toolbar tabs, as the page text gives it.
QString tabsLine()
{
    const QStringList lines = Harness::pageText().split(QLatin1Char('\n'));
    return lines.size() > 1 && lines[1].startsWith(QStringLiteral("tabs: ")) ? lines[1] : QString();
}

// A stub instrument of each name in a group that keeps exactly those classes.
TestGroup* stubGroup(const QStringList& names)
{
    auto* group = new TestGroup(names);
    for (const QString& name : names)
        group->addInstrument(new StubInstrument(name, group));
    return group;
}

// An icon for each stub class, where the harness's application looks for "../icons/":
// a square of its own hue with a white bar, so that tiles and icon rows show pictures.
void drawIcons(const Harness& menu, const QStringList& names)
{
    const QString folder = menu.applicationFolder() + QStringLiteral("/../icons/");
    QDir().mkpath(folder);
    for (int i = 0; i < names.size(); ++i) {
        QImage icon(48, 48, QImage::Format_ARGB32);
        icon.fill(QColor::fromHsv(i * 360 / int(names.size()), 160, 200));
        QPainter painter(&icon);
        painter.fillRect(8, 20, 32, 8, Qt::white);
        painter.end();
        icon.save(folder + names[i] + QStringLiteral(".png"));
    }
}

// Instruments the non-audio factory makes, in a group that keeps those classes.
TestGroup* madeGroup(const QStringList& classes, const QStringList& present)
{
    auto* group = new TestGroup(classes);
    for (const QString& name : present)
        group->addInstrument(Instrument::createByType(name, group));
    return group;
}

} // namespace

// The group page base through a demo page over groups made for each test: the name
// and colour rows, the instrument tiles and the toolbar of the instrument-list mode.
class TestInstrumentGroupMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nameRowWritesEveryKey();
    void colourRowSavesTheIdentifierColour();
    void toolbarFollowsTheGroup_data();
    void toolbarFollowsTheGroup();
    void tilesFillTwoColumnsOfEight();
    void addedInstrumentSitsAtTheOrigin();
    void deleteRebuildsTheListWithoutIt();
    void secondPressOnADeleteTileDoesNothing();
    void tileIndicesOutsideTheListDoNothing_data();
    void tileIndicesOutsideTheListDoNothing();
    void editTileOpensTheInstrumentPage();
    void doneGoesBack();
    void iconClickOpensTheEditList();
    void groupListLaysOutCleanly_data();
    void groupListLaysOutCleanly();

private:
    // Shows the demo page over the group, which the preset then owns.
    GroupDemoPage* showPage(Harness& menu, InstrumentGroup* group);
};

void TestInstrumentGroupMenu::init()
{
    MenuPages::clear();
}

void TestInstrumentGroupMenu::cleanup()
{
    g_configManager.deleteInstrumentGroups();
    MenuPages::clear();
}

GroupDemoPage* TestInstrumentGroupMenu::showPage(Harness& menu, InstrumentGroup* group)
{
    g_configManager.addInstrumentGroup(group);
    menu.frame()->init();
    auto* page = new GroupDemoPage(group);
    menu.frame()->showMenuWithMenuLock(page, false);
    menu.step(3);
    return page;
}

// Every key writes the whole name into the group; the keyboard takes 15 characters.
void TestInstrumentGroupMenu::nameRowWritesEveryKey()
{
    Harness menu;
    auto* group = new TestGroup({});
    group->setObjectName(QStringLiteral("MAIN"));
    showPage(menu, group);
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nName = MAIN\n")));
    QVERIFY(tapped(menu, QStringLiteral("MAIN")));
    QString expected = QStringLiteral("MAIN");
    for (int i = 0; i < 12; ++i) {
        menu.key(Qt::Key_A + i);
        menu.step();
        if (expected.size() < 15)
            expected += QChar(u'A' + i);
        QCOMPARE(group->getObjectName(), expected);
    }
    QCOMPARE(group->getObjectName().size(), 15);
    menu.key(Qt::Key_Backspace);
    menu.step();
    QCOMPARE(group->getObjectName(), expected.left(14));
}

// The colour row opens the identifier palette; the chosen colour is saved with the
// group in the preset.
void TestInstrumentGroupMenu::colourRowSavesTheIdentifierColour()
{
    Harness menu;
    menu.frame()->init();
    TestSupport::MenuPageFixture fixture(menu, QStringLiteral("keys"));
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = nullptr;
    for (InstrumentGroup* each : g_configManager.getInstrumentGroups()) {
        if (!group)
            group = dynamic_cast<AudioGroup*>(each);
    }
    QVERIFY(group);
    QCOMPARE(group->getIdentifierColorIndex(), 0);
    auto* page = new GroupDemoPage(group);
    menu.frame()->showMenuWithMenuLock(page, false);
    menu.step(3);
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nIdentifier Color\n")));
    // The page's field buttons: the name, then the colour.
    MenuButton* colourField = page->getLocalToolbarList()->getButton(1);
    QVERIFY(colourField);
    tapWidget(menu, colourField);
    const std::vector<ColorRect*> swatches = widgetsOf<ColorRect>(page->getDetailContent());
    QCOMPARE(int(swatches.size()), getIdentifierColorCount());
    for (int i = 0; i < int(swatches.size()); ++i)
        QCOMPARE(swatches[size_t(i)]->getIndex(), i);
    tapWidget(menu, swatches[4]);
    QCOMPARE(group->getIdentifierColorIndex(), 4);
    QVERIFY(fixture.save());
    const std::unique_ptr<XmlNode> root = TestSupport::parse(fixture.presetText());
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("InstrumentGroups/AudioGroup/IdentifierColorIndex")),
             QStringLiteral("4"));
}

void TestInstrumentGroupMenu::toolbarFollowsTheGroup_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("tabs");
    QTest::newRow("no instruments") << QStringList() << QStringLiteral("tabs: ") + AddTab;
    QTest::newRow("one of two classes") << QStringList{
        "SdiInterfaceInstrument"} << QStringLiteral("tabs: %1 | %2 | %3 | %4").arg(AddTab, EditTab, DeleteTab, DoneTab);
    QTest::newRow("every class present") << QStringList{"InfoInstrument", "SdiInterfaceInstrument"}
                                         << QStringLiteral("tabs: %1 | %2 | %3").arg(EditTab, DeleteTab, DoneTab);
}

// Add only while a class is possible; Edit, Delete and Done only while the group holds
// an instrument. Nothing is listed until a tab is pressed.
void TestInstrumentGroupMenu::toolbarFollowsTheGroup()
{
    QFETCH(QStringList, present);
    QFETCH(QString, tabs);
    Harness menu;
    GroupDemoPage* page = showPage(
        menu, madeGroup({QStringLiteral("InfoInstrument"), QStringLiteral("SdiInterfaceInstrument")}, present));
    QCOMPARE(tabsLine(), tabs);
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nInstruments")), qPrintable(Harness::pageText()));
    QCOMPARE(page->getMode(), int(InstrumentGroupMenu::ModeNone));
    QVERIFY(tiles().empty());
}

// 17 instruments: 16 tiles numbered 1 to 16, eight to a column, the ninth heading the
// second column; the seventeenth has none.
void TestInstrumentGroupMenu::tilesFillTwoColumnsOfEight()
{
    Harness menu;
    QStringList names;
    for (int i = 1; i <= 17; ++i)
        names << QStringLiteral("Meter %1").arg(i);
    showPage(menu, stubGroup(names));
    QVERIFY(tapped(menu, QStringLiteral("Edit\nInstrument")));
    const std::vector<NumberedImageButton*> shown = tiles();
    QCOMPARE(int(shown.size()), 16);
    QCOMPARE(tileLabels(), names.mid(0, 16));
    for (int i = 0; i < 16; ++i)
        QCOMPARE(tileNumber(shown[size_t(i)]), QString::number(i + 1));
    const QPoint first = Harness::centreOf(shown[0]);
    const QPoint eighth = Harness::centreOf(shown[7]);
    const QPoint ninth = Harness::centreOf(shown[8]);
    QCOMPARE(eighth.x(), first.x());
    QVERIFY(eighth.y() > first.y());
    QVERIFY(ninth.x() > first.x());
    QCOMPARE(ninth.y(), first.y());
    QVERIFY(menu.find(QStringLiteral("Edit Instrument")));
}

// The added instrument goes to raster cell 0, 0, whatever sits there, and the group
// keeps its class order; the add list reopens without the class.
void TestInstrumentGroupMenu::addedInstrumentSitsAtTheOrigin()
{
    Harness menu;
    TestGroup* group = madeGroup({QStringLiteral("InfoInstrument"), QStringLiteral("TimecodeReaderInstrument"),
                                  QStringLiteral("SdiInterfaceInstrument")},
                                 {QStringLiteral("SdiInterfaceInstrument")});
    Instrument* keyboard = group->getInstrumentList().first();
    keyboard->setRasterX0(0);
    keyboard->setRasterY0(0);
    GroupDemoPage* page = showPage(menu, group);
    QVERIFY(tapped(menu, QStringLiteral("Add\nInstrument")));
    QCOMPARE(int(tiles().size()), 2);
    tapWidget(menu, tiles()[0]->getButton());
    menu.step(2);
    QCOMPARE(group->getInstrumentsCount(), 2);
    Instrument* added = group->getInstrumentList().first();
    QCOMPARE(added->className(), QStringLiteral("InfoInstrument"));
    QCOMPARE(group->getInstrumentList().last(), keyboard);
    QCOMPARE(added->getRasterX0(), 0);
    QCOMPARE(added->getRasterY0(), 0);
    QCOMPARE(page->getMode(), int(InstrumentGroupMenu::ModeAdd));
    QCOMPARE(int(tiles().size()), 1);
    QVERIFY(menu.find(QStringLiteral("Add Instrument")));
}

void TestInstrumentGroupMenu::deleteRebuildsTheListWithoutIt()
{
    Harness menu;
    TestGroup* group = stubGroup({QStringLiteral("Drum"), QStringLiteral("Bell"), QStringLiteral("Horn")});
    showPage(menu, group);
    QVERIFY(tapped(menu, QStringLiteral("Delete\nInstrument")));
    QCOMPARE(tileLabels(), (QStringList{"Drum", "Bell", "Horn"}));
    tapWidget(menu, tiles()[1]->getButton());
    menu.step(2);
    QCOMPARE(group->getInstrumentsCount(), 2);
    QCOMPARE(tileLabels(), (QStringList{"Drum", "Horn"}));
    QVERIFY(menu.find(QStringLiteral("Delete Instrument")));
    QCOMPARE(tabsLine(), QStringLiteral("tabs: %1 | %2 | [%3] | %4").arg(AddTab, EditTab, DeleteTab, DoneTab));
}

// Two presses on one tile within a frame post its event twice before the page is
// rebuilt: the second finds the instrument gone and deletes nothing.
void TestInstrumentGroupMenu::secondPressOnADeleteTileDoesNothing()
{
    Harness menu;
    TestGroup* group = stubGroup({QStringLiteral("Drum"), QStringLiteral("Bell")});
    showPage(menu, group);
    QVERIFY(tapped(menu, QStringLiteral("Delete\nInstrument")));
    MenuButton* drum = tiles()[0]->getButton();
    drum->mousePressedImpl();
    drum->mousePressedImpl();
    menu.step(3);
    QCOMPARE(group->getInstrumentsCount(), 1);
    QCOMPARE(group->getInstrumentList().first()->className(), QStringLiteral("Bell"));
    QCOMPARE(tileLabels(), QStringList{"Bell"});
}

void TestInstrumentGroupMenu::tileIndicesOutsideTheListDoNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("index");
    for (int mode : {1, 2, 3}) {
        for (int index : {-1, 2, 99})
            QTest::addRow("mode %d, tile %d", mode, index) << mode << index;
    }
}

void TestInstrumentGroupMenu::tileIndicesOutsideTheListDoNothing()
{
    QFETCH(int, mode);
    QFETCH(int, index);
    Harness menu;
    TestGroup* group = madeGroup({QStringLiteral("InfoInstrument"), QStringLiteral("TimecodeReaderInstrument"),
                                  QStringLiteral("SdiInterfaceInstrument")},
                                 {QStringLiteral("InfoInstrument"), QStringLiteral("SdiInterfaceInstrument")});
    GroupDemoPage* page = showPage(menu, group);
    const QList<Instrument*> before = group->getInstrumentList();
    const QString tabs[]
        = {QStringLiteral("Add\nInstrument"), QStringLiteral("Edit\nInstrument"), QStringLiteral("Delete\nInstrument")};
    QVERIFY(tapped(menu, tabs[mode - 1]));
    // The add list has one tile, the others two: index 2 lies outside each.
    if (mode == InstrumentGroupMenu::ModeAdd)
        page->onAddSelectedInstrument(index);
    else if (mode == InstrumentGroupMenu::ModeEdit)
        page->onEditSelectedInstrument(index);
    else
        page->onDeleteSelectedInstrument(index);
    menu.step(3);
    QCOMPARE(group->getInstrumentList(), before);
    QCOMPARE(menu.frame()->getHistoryCount(), 1);
}

void TestInstrumentGroupMenu::editTileOpensTheInstrumentPage()
{
    Harness menu;
    TestGroup* group = stubGroup({QStringLiteral("Drum"), QStringLiteral("Bell")});
    auto* bell = static_cast<StubInstrument*>(group->getInstrumentList().last());
    bell->menuMaker = [] { return newStandInPage(QStringLiteral("Bell Settings")); };
    showPage(menu, group);
    QVERIFY(tapped(menu, QStringLiteral("Edit\nInstrument")));
    // The drum has no page: its tile opens nothing.
    tapWidget(menu, tiles()[0]->getButton());
    QCOMPARE(menu.frame()->getHistoryCount(), 1);
    tapWidget(menu, tiles()[1]->getButton());
    QCOMPARE(menu.frame()->getHistoryCount(), 2);
    QVERIFY(menu.find(QStringLiteral("Bell Settings")));
    QVERIFY(tapped(menu, QStringLiteral("Back")));
    QCOMPARE(menu.frame()->getMenuWindow()->getTitle(), QStringLiteral("Group Demo"));
    QCOMPARE(group->getInstrumentsCount(), 2);
}

void TestInstrumentGroupMenu::doneGoesBack()
{
    Harness menu;
    menu.frame()->init();
    menu.frame()->showMenuWithMenuLock(newStandInPage(QStringLiteral("Below")), false);
    menu.step(3);
    TestGroup* group = stubGroup({QStringLiteral("Drum")});
    g_configManager.addInstrumentGroup(group);
    menu.frame()->showMenuScreenAndAddToHistory(new GroupDemoPage(group));
    menu.step(3);
    QCOMPARE(menu.frame()->getHistoryCount(), 2);
    QVERIFY(tapped(menu, QStringLiteral("Done")));
    menu.step(2);
    QCOMPARE(menu.frame()->getHistoryCount(), 1);
    QVERIFY(menu.find(QStringLiteral("Below")));
}

// Whichever icon is touched, the edit list opens, and stays open over rebuilds.
void TestInstrumentGroupMenu::iconClickOpensTheEditList()
{
    Harness menu;
    GroupDemoPage* page = showPage(menu, stubGroup({QStringLiteral("Drum"), QStringLiteral("Bell")}));
    const std::vector<ClickableInstrumentIcon*> icons = widgetsOf<ClickableInstrumentIcon>(page->getMainContent());
    QCOMPARE(int(icons.size()), 2);
    tapWidget(menu, icons[1]);
    QCOMPARE(page->getMode(), int(InstrumentGroupMenu::ModeEdit));
    QCOMPARE(tileLabels(), (QStringList{"Drum", "Bell"}));
    QVERIFY(menu.find(QStringLiteral("Edit Instrument")));
    QCOMPARE(tabsLine(), QStringLiteral("tabs: [%1] | %2 | %3").arg(EditTab, DeleteTab, DoneTab));
}

void TestInstrumentGroupMenu::groupListLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// A full delete list of 16 tiles beside the rows: nothing overlaps, every caption
// fits, and the screen is the committed picture.
void TestInstrumentGroupMenu::groupListLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Harness menu{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    // The identifier colour shows from the palette; names of their own keep the
    // process's image cache from answering with a picture missing earlier.
    if (getIdentifierColorCount() == 0)
        initColorPalettes();
    QStringList names;
    for (int i = 1; i <= 16; ++i)
        names << QStringLiteral("Level %1").arg(i);
    drawIcons(menu, names);
    TestGroup* group = stubGroup(names);
    group->setObjectName(QStringLiteral("STUDIO A"));
    showPage(menu, group);
    QVERIFY(tapped(menu, QStringLiteral("Delete\nInstrument")));
    menu.step(2);
    const QStringList faults = Harness::layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    menu.saveScreenshot();
    const QString differs = menu.compareWithGolden(TestSupport::testData("menu/golden"));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

} // namespace GroupMenuTest

using GroupMenuTest::TestInstrumentGroupMenu;
QUILLON_TEST(TestInstrumentGroupMenu)
#include "tst_instrumentgroupmenu.moc"
