/*
 * Checks the page of a timecode reader: its type, domain, input and colour rows, the lists opened
 * from them, and what a choice saves. A Scene prepares one meter variant, loads a fixture preset
 * into it and, through open(), shows the page that the instrument itself creates. Cases then tap
 * rows and list entries and compare the page and detail texts, in which brackets mark the current
 * entry. The variant is global state, so it has to be switched before the preset is loaded and is
 * set back when the Scene ends.
 */
#include "germanmisses.h"
#include "instrumentpagetest.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "metertables.h"
#include "testregistry.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "instrument/timecodereaderinstrument.h"
#include "menu/timecodereadermenu.h"
#include "menubase/labeledbutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"

#include <QCoreApplication>
#include <QPoint>
#include <QTest>

namespace TimecodeReaderPageTest {

using Harness = TestSupport::MenuTestHarness;
using TestSupport::MenuPageFixture;

const QString ReaderClass = QStringLiteral("TimecodeReaderInstrument");

// The last line gets a break too, because the page and detail texts it is compared with end in
// one.
QString lines(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The meter of the SDI variant while it lives, the standard one again afterwards.
struct Variant
{
    // madePrototypes is read before MeterTables::prepare() runs, while an empty mode list still
    // shows that nobody else had set up g_configManager.
    explicit Variant(bool sdi)
        : sdi(sdi)
        , madePrototypes(g_configManager.getChannelModes().isEmpty())
    {
        MeterTables::prepare();
        // The flag goes first, so that init() sets the board up for the chosen variant.
        g_globalConfig->setOv5Sdi(sdi);
        g_boardController.init();
    }
    // Returns to the standard meter whatever the variant was before. g_configManager is ended just
    // when its channel modes were missing at the start; otherwise it was set up elsewhere and is
    // left alone.
    ~Variant()
    {
        g_globalConfig->setOv5Sdi(false);
        g_boardController.init();
        if (madePrototypes)
            g_configManager.terminate();
    }
    bool sdi;
    bool madePrototypes;
};

// The reader of the fixture preset "reader" (LTC on input 4 of "digital") or of the
// SDI variant's one (VITC on input 6 of "sdi"), its page open as the editor opens it.
struct Scene
{
    // The comma expression initialises the menu frame after the harness exists and before Variant
    // touches the board; its value is sdi. The preset then comes from the configuration folder of
    // the same variant.
    explicit Scene(bool sdi = false, Harness::Orientation orientation = Harness::Landscape,
                   Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , variant((menu.frame()->init(), sdi))
        , fixture(menu, QStringLiteral("reader"), QString(),
                  sdi ? QStringLiteral("config-sdi") : QStringLiteral("config"))
    {
    }
    // The screens go while preset, board and harness still exist, since members are destroyed
    // after this body.
    ~Scene() { menu.frame()->removeMenuScreens(); }

    TimecodeReaderInstrument* reader() const
    {
        return InstrumentPageTest::instrumentOf<TimecodeReaderInstrument>(
            variant.sdi ? QStringLiteral("TIMECODE") : QStringLiteral("KEYS"), ReaderClass);
    }
    TimecodeReaderMenu* open()
    {
        TimecodeReaderInstrument* instrument = reader();
        if (!instrument)
            return nullptr;
        // Earlier screens go first, so a second open() does not leave two pages. The final cast
        // gives null for a page of another class, which the callers' QVERIFY reports.
        menu.frame()->removeMenuScreens();
        MenuScreen* page = MenuScreen::boundToPreset(instrument->createMenu());
        menu.frame()->showMenuWithMenuLock(page, false);
        menu.step(3);
        return dynamic_cast<TimecodeReaderMenu*>(page);
    }
    bool tapped(const QString& caption)
    {
        if (!menu.tap(caption))
            return false;
        menu.step(3);
        return true;
    }
    // Taps the button of the labelled row.
    bool tappedRow(const QString& label)
    {
        // The row is found by its label, which stays the same whatever value the button shows, and
        // is then pressed by position. False means that no such row was found.
        auto* row = dynamic_cast<LabeledButton*>(menu.find(label));
        if (!row)
            return false;
        const QPoint centre = Harness::centreOf(row->getButton());
        menu.tap(centre.x(), centre.y());
        menu.step(3);
        return true;
    }

    // The order of these members matters: menu, variant and fixture are built in this order and
    // destroyed in reverse, so the fixture is gone before the board returns to the standard
    // variant.
    Harness menu;
    Variant variant;
    MenuPageFixture fixture;
};

const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");

// The type, domain, input and colour of a timecode reader, and the lists of domains
// and inputs that the page builds in its detail pane.
class TestTimecodeReaderMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void offeredTypesFollowTheVariant_data();
    void offeredTypesFollowTheVariant();
    void vitcHidesTheDomainRows();
    void unknownDomainShowsUndefined_data();
    void unknownDomainShowsUndefined();
    void domainListOffersInputDomainsOnly();
    void domainChoiceSavesAndReopensTheList();
    void inputListLinesUp_data();
    void inputListLinesUp();
    void inputChoiceRelabelsTheRowAndSaves();
    void positionsOutsideTheListsChangeNothing();
    void colorIsSaved();
    void badInputBuildsThePage();
    void everyTextIsInTheGermanCatalogue();
    void timecodePageLaysOutCleanly_data();
    void timecodePageLaysOutCleanly();
};

void TestTimecodeReaderMenu::offeredTypesFollowTheVariant_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<QString>("typeRow");
    // An empty types text marks the variant with a single type, where the row is disabled and
    // there is no list to open.
    QTest::addColumn<QString>("types");
    // A choice of one value is shown disabled.
    QTest::newRow("standard") << false << "Type = LTC (disabled)" << QString();
    QTest::newRow("sdi") << true << "Type = VITC" << "LTC | [VITC]";
}

void TestTimecodeReaderMenu::offeredTypesFollowTheVariant()
{
    QFETCH(bool, sdi);
    QFETCH(QString, typeRow);
    QFETCH(QString, types);
    Scene scene(sdi);
    QVERIFY(scene.fixture.isLoaded());
    TimecodeReaderMenu* page = scene.open();
    QVERIFY(page);
    QCOMPARE(page->getTitle(), QStringLiteral("Timecode Reader"));
    QCOMPARE(page->getHelpName(), QStringLiteral("TimecodeReaderMenu"));
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 1, 1), typeRow);
    if (types.isEmpty())
        return;
    QVERIFY(scene.tappedRow(QStringLiteral("Type")));
    QUILLON_COMPARE_TEXT(Harness::detailText(), lines({"# Selection: Type", types}));
}

void TestTimecodeReaderMenu::vitcHidesTheDomainRows()
{
    Scene scene(true);
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(scene.open());
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Timecode Reader", "Type = VITC", "Color", Buttons}));
    QVERIFY(scene.tappedRow(QStringLiteral("Type")));
    QVERIFY(scene.tapped(QStringLiteral("LTC")));
    // The domain and input come from the preset and show up once LTC is chosen. Input 6 has index
    // 5; at four inputs to a group, 5 / 4 = 1 gives II and the remainder 1 gives 2.
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Timecode Reader", "Type = [LTC]", "Domain = SDI", "Input Routing = SDI II-2",
                                                     "Color", Buttons}));
}

void TestTimecodeReaderMenu::unknownDomainShowsUndefined_data()
{
    QTest::addColumn<QString>("domainName");
    QTest::newRow("empty") << "";
    QTest::newRow("unknown") << "moon";
}

void TestTimecodeReaderMenu::unknownDomainShowsUndefined()
{
    QFETCH(QString, domainName);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    scene.reader()->setDomainName(domainName);
    QVERIFY(scene.open());
    // Both rows stay when the domain cannot be found; with no domain there are no inputs either,
    // so the list holds just its heading.
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Timecode Reader", "Type = LTC (disabled)", "Domain = undefined",
                                                     "Input Routing = undefined", "Color", Buttons}));
    QVERIFY(scene.tappedRow(QStringLiteral("Input Routing")));
    QUILLON_COMPARE_TEXT(Harness::detailText(), lines({"# Selection: Input"}));
}

void TestTimecodeReaderMenu::domainListOffersInputDomainsOnly()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(scene.open());
    QVERIFY(scene.tappedRow(QStringLiteral("Domain")));
    QStringList expected{"# Selection: Domain"};
    for (Domain* domain : g_boardController.getDomains()) {
        // The expected list uses the page's own test, so this part checks order, labels and the
        // brackets around the current domain. Which domains are left out is checked separately
        // below.
        if (TimecodeReaderMenu::isDomainOffered(domain))
            expected << (domain->getObjectName() == QLatin1String("digital") ? "[" + domain->getLabel() + "]"
                                                                             : domain->getLabel());
    }
    QUILLON_COMPARE_TEXT(Harness::detailText(), lines(expected));
    const QString detail = Harness::detailText();
    for (Domain* domain : g_boardController.getDomains()) {
        const QString name = domain->getObjectName();
        if (name == QLatin1String("monitoring") || name == QLatin1String("generator")
            || domain->getInputChannelCount() == 0)
            QVERIFY2(!detail.contains(domain->getLabel() + QLatin1Char('\n')), qPrintable(name));
    }
}

void TestTimecodeReaderMenu::domainChoiceSavesAndReopensTheList()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    Domain* analog = g_boardController.getDomainByName(QStringLiteral("analog"));
    QVERIFY(analog);
    QVERIFY(scene.open());
    QVERIFY(scene.tappedRow(QStringLiteral("Domain")));
    QVERIFY(scene.tapped(analog->getLabel()));
    // A new domain starts at its first input: index 3 of the old one becomes 0, and the row takes
    // the label of channel 0.
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Timecode Reader", "Type = LTC (disabled)", "Domain = [" + analog->getLabel() + "]",
                                         "Input Routing = " + analog->getPhysicalChannelLabel(0), "Color", Buttons}));
    QVERIFY(Harness::detailText().startsWith(QStringLiteral("# Selection: Domain\n")));
    QVERIFY(Harness::detailText().contains(QLatin1Char('[') + analog->getLabel() + QLatin1Char(']')));
    QVERIFY(scene.fixture.save());
    QVERIFY(scene.fixture.presetText().contains(QStringLiteral("<DomainName>analog</DomainName>")));
    QVERIFY(scene.fixture.presetText().contains(QStringLiteral("<DomainIndex>0</DomainIndex>")));
}

void TestTimecodeReaderMenu::inputListLinesUp_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<QStringList>("rows");
    // The reader's index 3 is the fourth entry: 3 / 2 = 1 gives the second pair and the remainder
    // 1 its b, hence the brackets on AES 2b.
    QTest::newRow("six AES inputs, two to a line")
        << false << QStringList{"# Selection: Input", "AES 1a | AES 1b", "AES 2a | [AES 2b]", "AES 3a | AES 3b"};
    QTest::newRow("sixteen SDI inputs, four to a line")
        << true
        << QStringList{"# Selection: Input", "SDI I-1 | SDI I-2 | SDI I-3 | SDI I-4",
                       "SDI II-1 | [SDI II-2] | SDI II-3 | SDI II-4", "SDI III-1 | SDI III-2 | SDI III-3 | SDI III-4",
                       "SDI IV-1 | SDI IV-2 | SDI IV-3 | SDI IV-4"};
}

void TestTimecodeReaderMenu::inputListLinesUp()
{
    QFETCH(bool, sdi);
    QFETCH(QStringList, rows);
    Scene scene(sdi);
    QVERIFY(scene.fixture.isLoaded());
    // The SDI reader is stored as VITC, which hides the input row, so LTC has to be set before the
    // page opens.
    scene.reader()->getTypeAttribute()->setValue(TimecodeTypeLtc);
    QVERIFY(scene.open());
    QVERIFY(scene.tappedRow(QStringLiteral("Input Routing")));
    QUILLON_COMPARE_TEXT(Harness::detailText(), lines(rows));
}

void TestTimecodeReaderMenu::inputChoiceRelabelsTheRowAndSaves()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(scene.open());
    QVERIFY(scene.tappedRow(QStringLiteral("Input Routing")));
    // Counted with the list open: a choice has to update the page without leaving extra widgets
    // behind.
    const int widgets = scene.menu.widgetCount();
    QVERIFY(scene.tapped(QStringLiteral("AES 3a")));
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Timecode Reader", "Type = LTC (disabled)", "Domain = AES",
                                                     "Input Routing = [AES 3a]", "Color", Buttons}));
    QCOMPARE(scene.menu.widgetCount(), widgets);
    QVERIFY(Harness::detailText().contains(QStringLiteral("[AES 3a]")));
    QVERIFY(scene.fixture.save());
    // AES 3a is the fifth input, saved as index 4 because indices count from 0.
    QVERIFY(scene.fixture.presetText().contains(QStringLiteral("<DomainIndex>4</DomainIndex>")));
    QVERIFY(scene.fixture.presetText().contains(QStringLiteral("<DomainName>digital</DomainName>")));
}

// A press is taken against the lists as they are at the press.
void TestTimecodeReaderMenu::positionsOutsideTheListsChangeNothing()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    TimecodeReaderMenu* page = scene.open();
    QVERIFY(page);
    TimecodeReaderInstrument* reader = scene.reader();
    const QList<Domain*> domains = g_boardController.getDomains();
    // Domain positions count all domains of the board, including those not offered, so a position
    // can be in range and still be refused. Monitoring is the example.
    int monitoring = -1;
    for (int i = 0; i < domains.size(); ++i) {
        if (domains[i]->getObjectName() == QLatin1String("monitoring"))
            monitoring = i;
    }
    for (int index : {-1, int(domains.size()), 1000, monitoring}) {
        page->onDomainSelect(index);
        QCOMPARE(reader->getDomainName(), QStringLiteral("digital"));
        QCOMPARE(reader->getDomainIndex(), 3);
    }
    // The digital domain has six inputs, 0 to 5, so 6 is the first position outside.
    for (int index : {-1, 6, 32}) {
        page->onDomainIndexSelect(index);
        QCOMPARE(reader->getDomainIndex(), 3);
    }
    scene.menu.step(3);
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nInput Routing = AES 2b\n")));
}

void TestTimecodeReaderMenu::colorIsSaved()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    TimecodeReaderInstrument* reader = scene.reader();
    QVERIFY(scene.open());
    QVERIFY(scene.tappedRow(QStringLiteral("Color")));
    const int before = reader->getColorIndex();
    // The new value has to differ from the old one, or the save would prove nothing: 3 becomes 4,
    // and another value becomes 3.
    reader->getColorIndexAttribute()->setValue(before == 3 ? 4 : 3);
    QVERIFY(scene.fixture.save());
    QVERIFY(scene.fixture.presetText().contains(QStringLiteral("<Color>%1</Color>").arg(before == 3 ? 4 : 3)));
}

// An input beyond a two-input domain shows that input's label; nothing crashes.
void TestTimecodeReaderMenu::badInputBuildsThePage()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    TimecodeReaderInstrument* reader = scene.reader();
    reader->setDomainName(QStringLiteral("analog"));
    // The index is kept as set, not clamped: 32 counted from 0 is shown as input 33. The list has
    // just the two real inputs, and neither is in brackets.
    reader->setDomainIndex(32);
    QVERIFY(scene.open());
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nInput Routing = Analog 33\n")));
    QVERIFY(scene.tappedRow(QStringLiteral("Input Routing")));
    QUILLON_COMPARE_TEXT(Harness::detailText(), lines({"# Selection: Input", "Analog 1 | Analog 2"}));
}

// Both lists, the undefined texts and the SDI variant's type choice.
void TestTimecodeReaderMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene(true);
    QVERIFY(scene.fixture.isLoaded());
    scene.reader()->getTypeAttribute()->setValue(TimecodeTypeLtc);
    // Installed before the page is built, so that its texts are looked up through german, which
    // collects those without a translation.
    QVERIFY(QCoreApplication::installTranslator(&german));
    TimecodeReaderMenu* page = scene.open();
    // The page is checked after the translator is removed. A QVERIFY in here would return at once
    // and tear down the scene with german still installed.
    if (page) {
        page->onDomain();
        page->onDomainIndex();
        scene.reader()->setDomainName(QStringLiteral("moon"));
        page->showThis();
        scene.menu.step(3);
    }
    QCoreApplication::removeTranslator(&german);
    QVERIFY(page);
    QVERIFY2(german.misses.isEmpty(), qPrintable(QStringList(german.misses.values()).join(QLatin1Char('\n'))));
}

void TestTimecodeReaderMenu::timecodePageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// The SDI variant's reader on LTC with the input list open, the widest list.
void TestTimecodeReaderMenu::timecodePageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene(true, Harness::Orientation(orientation), Harness::Scheme(scheme));
    QVERIFY(scene.fixture.isLoaded());
    scene.reader()->getTypeAttribute()->setValue(TimecodeTypeLtc);
    QVERIFY(scene.open());
    QVERIFY(scene.tappedRow(QStringLiteral("Input Routing")));
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace TimecodeReaderPageTest

using TimecodeReaderPageTest::TestTimecodeReaderMenu;
// The class carries Q_OBJECT and is declared in this source file, so the moc output has to be
// included after it.
QUILLON_TEST(TestTimecodeReaderMenu)
#include "tst_timecodereadermenu.moc"
