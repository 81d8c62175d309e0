/*
 * Drives the audio group page as a user would and compares what it shows, as lines of text, with
 * the group behind it and the saved preset. A Scene sets up the harness, the meter variant and a
 * fixture preset in that order, and takes them down in reverse. The helpers read the title, rows,
 * buttons and detail column from the page on top of the history, and tap by caption or by
 * position. The meter variant, the debug flag and the translator are shared by the whole program,
 * so each has to be put back before the next test.
 */
#include "germanmisses.h"
#include "loudnesspagetest.h"
#include "metertables.h"
#include "stubinstrument.h"
#include "testpaths.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "application/instruments.h"
#include "menu/audiogroupmenu.h"
#include "menubase/labeledbutton.h"
#include "menubase/menupages.h"
#include "menubase/numberslider.h"
#include "menubase/numberslidercontent.h"

#include <QCoreApplication>
#include <QList>
#include <QTest>

#include <memory>
#include <vector>

namespace AudioGroupPageTest {

using LoudnessPageTest::detailRows;
using LoudnessPageTest::groupNamed;
using LoudnessPageTest::lines;
using LoudnessPageTest::savedSetting;
using LoudnessPageTest::tapped;
using TestSupport::MenuPageFixture;
using Harness = TestSupport::MenuTestHarness;

const QString Title = QStringLiteral("Audio Group");
// The last line of the page text, compared as a whole, so the order of the buttons counts too.
// CancelOnly is what remains while Save and Back are hidden.
const QString AllButtons = QStringLiteral("buttons: Save | Back | Cancel | Help");
const QString CancelOnly = QStringLiteral("buttons: Cancel | Help");

// The meter of the SDI variant while it lives, the standard one again afterwards.
struct SdiMeter
{
    // Whether the channel modes were missing has to be noted before prepare runs, which is why it
    // is settled in the initialiser list.
    explicit SdiMeter(bool on)
        : on(on)
        , madePrototypes(on && g_configManager.getChannelModes().isEmpty())
    {
        if (!on)
            return;
        MeterTables::prepare();
        // The flag is changed before the board is initialised, here and in the destructor, so that
        // the board comes up as the variant just chosen.
        g_globalConfig->setOv5Sdi(true);
        g_boardController.init();
    }
    ~SdiMeter()
    {
        // A scene of the standard meter changed nothing and so has nothing to undo.
        if (!on)
            return;
        g_globalConfig->setOv5Sdi(false);
        g_boardController.init();
        // The channel modes are given up only if this object found none at the start; those that
        // were there before stay for whoever uses them.
        if (madePrototypes)
            g_configManager.terminate();
    }

    bool on;
    // True if the configuration had no channel modes when this object was made, so that the
    // destructor has to clear them away.
    bool madePrototypes;
};

// A fixture preset of the standard meter ("config") or of the SDI variant ("sdi:NAME").
struct Scene
{
    // "sdi:groups" switches the SDI meter on and loads the preset "groups" with "config-sdi";
    // plain "groups" loads it with "config". The comma expression runs the frame's init before the
    // meter is switched, and its extra parentheses keep it one argument.
    explicit Scene(const QString& preset, Harness::Orientation orientation = Harness::Landscape,
                   Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , meter((menu.frame()->init(), preset.startsWith(QLatin1String("sdi:"))))
        , fixture(menu, QString(preset).remove(QStringLiteral("sdi:")), QString(),
                  meter.on ? QStringLiteral("config-sdi") : QStringLiteral("config"))
    {
    }
    ~Scene()
    {
        // The pages go first, while the groups and the board they show still exist; the members
        // are destroyed after this body.
        menu.frame()->removeMenuScreens();
        // Undoes what the test of the domain list may have set, even if that test failed halfway.
        g_globalConfig->setDebug(false);
    }

    // The group's page as the configurator opens it: the first of the history.
    AudioGroupMenu* open(AudioGroup* group)
    {
        auto* page = new AudioGroupMenu(group);
        // The page becomes the only one in the history: the count is 1 with it and 2 with a page
        // opened above it. Calling open again in the same scene shows another group's page.
        menu.frame()->showMenuWithMenuLock(page, false);
        menu.step(3);
        return page;
    }
    // A new group of the preset without domain, mode or standard.
    AudioGroup* newGroup()
    {
        auto* group = new AudioGroup();
        // The group joins those of the preset, so the page sees it among the others and a save
        // writes it too.
        g_configManager.addInstrumentGroup(group);
        return group;
    }
    // Saves the whole preset and reads one setting of one group from it; the path may go deeper,
    // as in "LoudnessType/Name". A failed save gives a text that matches no expected value, so the
    // comparison reports it.
    QString saved(const QString& groupName, const QString& path)
    {
        return fixture.save() ? savedSetting(fixture.presetText(), groupName, path) : QStringLiteral("not saved");
    }

    // The order of these three matters. The meter is made after the frame's init, the fixture asks
    // the meter which configuration to load, and on the way out the fixture is gone before the
    // board turns back into the standard one.
    Harness menu;
    SdiMeter meter;
    MenuPageFixture fixture;
};

MenuScreen* activePage()
{
    return g_menuFrame->getActiveMenuScreen();
}

// One text for each row of buttons, with " | " between the captions and the current choice in
// brackets, as in "Analog | Digital SPDIF | [AES]". The list is empty when nothing is open.
QStringList shownDetail()
{
    return detailRows(activePage()->getDetailContent());
}

// The main column without the title, the tabs and the buttons.
QStringList shownRows()
{
    QStringList rows = Harness::pageText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line is the title. The page must have one, since removeFirst may not be called on
    // an empty list.
    rows.removeFirst();
    // Tabs and buttons are taken off only if they are there, so a page without them keeps all of
    // its rows.
    if (!rows.isEmpty() && rows.first().startsWith(QStringLiteral("tabs: ")))
        rows.removeFirst();
    if (!rows.isEmpty() && rows.last().startsWith(QStringLiteral("buttons: ")))
        rows.removeLast();
    return rows;
}

QString buttonsLine()
{
    return Harness::pageText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).last();
}

// The widgets of that type under the root, in painting order.
template <class T> std::vector<T*> widgetsOf(Widget* root)
{
    // Walks the tree depth first, a widget before its children. A null root gives an empty list:
    // the cast yields null and the loop condition stops at once.
    std::vector<T*> found;
    if (auto* widget = dynamic_cast<T*>(root))
        found.push_back(widget);
    for (int i = 0; root && i < root->getChildCount(); ++i) {
        const std::vector<T*> below = widgetsOf<T>(root->getChild(i));
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Taps the button of the detail column with that caption; the main column may have one
// with the same caption.
bool tappedInDetail(Harness& menu, const QString& caption)
{
    // Searches the detail column only. It returns right after the tap, because the tap may rebuild
    // the column and leave the other pointers of the list invalid.
    for (MenuButton* button : widgetsOf<MenuButton>(activePage()->getDetailContent())) {
        if (button->getText() != caption)
            continue;
        const QPoint centre = Harness::centreOf(button);
        menu.tap(centre.x(), centre.y());
        menu.step(3);
        return true;
    }
    return false;
}

// Taps the button of the labelled row; several rows read "Configure".
bool tappedRow(Harness& menu, const QString& label)
{
    // The label finds the row and not its button, so captions that occur several times do no harm.
    // A label that is missing or belongs to another kind of widget gives null, and the caller gets
    // false.
    auto* row = dynamic_cast<LabeledButton*>(menu.find(label));
    if (!row)
        return false;
    const QPoint centre = Harness::centreOf(row->getButton());
    menu.tap(centre.x(), centre.y());
    menu.step(3);
    return true;
}

NumberSlider* shownSlider()
{
    // Null when the detail column holds no slider, which is the expected result for a domain with
    // two inputs.
    const std::vector<NumberSlider*> sliders = widgetsOf<NumberSlider>(activePage()->getDetailContent());
    return sliders.empty() ? nullptr : sliders.front();
}

// Keys as the host sends them: through the frame's input queue, the press and the
// release in frames of their own.
void hostKeys(Harness& menu, const QList<int>& keys)
{
    // Each key takes two steps, one for the press and one for the release, so the frame handles
    // them as separate events.
    for (int key : keys) {
        menu.instruments()->addKeyPressedEvent(key);
        menu.step();
        menu.instruments()->addKeyReleasedEvent(key);
        menu.step();
    }
}

// First the backspaces, then the text as character codes; for capital letters these equal Qt's key
// codes. For example, 6 and "ANALOG" give twelve keys, which empty the name STEREO and type the
// other one.
QList<int> keysOf(int backspaces, const QString& text)
{
    QList<int> keys(backspaces, Qt::Key_Backspace);
    for (QChar c : text)
        keys << c.unicode();
    return keys;
}

// The audio group page: its rows for each group, the walk through domain, mode and
// standard of a new group, and what its rows change and open.
class TestAudioGroupMenu : public QObject
{
    Q_OBJECT

private slots:
    // Both are called around every data row, so each row begins and ends with MenuPages cleared.
    void init();
    void cleanup();
    void rowsFollowTheGroup_data();
    void rowsFollowTheGroup();
    void newGroupIsSetUpByPresses();
    void domainListOffersInputDomains_data();
    void domainListOffersInputDomains();
    void ownDomainAgainStartsTheModeOver();
    void groupWithInstrumentsKeepsDomainAndMode();
    void channelCountSliderFollowsTheDomain_data();
    void channelCountSliderFollowsTheDomain();
    void sliderRelabelsTheModeWithoutRebuild();
    void timecodeTypesFollowTheDomain_data();
    void timecodeTypesFollowTheDomain();
    void rowsOpenTheirPages_data();
    void rowsOpenTheirPages();
    void disallowedNameHidesBackAndSave_data();
    void disallowedNameHidesBackAndSave();
    void choiceOutsideTheListsChangesNothing();
    void brokenGroupsShowUndefined();
    void everyTextOfThePageIsInTheGermanCatalogue();
    void audioGroupPageLaysOutCleanly_data();
    void audioGroupPageLaysOutCleanly();
};

void TestAudioGroupMenu::init()
{
    MenuPages::clear();
}

void TestAudioGroupMenu::cleanup()
{
    MenuPages::clear();
}

// A row reads "label = value", with "(disabled)" behind it if it cannot be opened. The colour row
// has no text for its value.
void TestAudioGroupMenu::rowsFollowTheGroup_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("AES stereo") << "groups" << "STEREO"
                                << QStringList{"Name = STEREO", "Identifier Color", "Domain = AES", "Mode = Stereo",
                                               "Input Routing = Configure", "Loudness = EBU R128"};
    // The analog domain is the one among these rows that adds References.
    QTest::newRow("analog stereo") << "groups" << "ANALOG"
                                   << QStringList{"Name = ANALOG", "Identifier Color", "Domain = Analog",
                                                  "Mode = Stereo", "References = Configure",
                                                  "Input Routing = Configure", "Loudness = EBU R128"};
    // 5.1 on the SDI meter has the two rows that the other SDI groups lack, Monitoring Mode and
    // Downmix.
    QTest::newRow("SDI 5.1") << "sdi:groups" << "SURROUND"
                             << QStringList{"Name = SURROUND", "Identifier Color", "Domain = SDI", "Mode = 5.1",
                                            "Input Routing = Configure", "Loudness = EBU R128",
                                            "Monitoring Mode = L/R", "Downmix = Configure",
                                            "Output Routing = Configure"};
    QTest::newRow("SDI stereo") << "sdi:groups" << "STEREO"
                                << QStringList{"Name = STEREO", "Identifier Color", "Domain = SDI", "Mode = Stereo",
                                               "Input Routing = Configure", "Loudness = EBU R128",
                                               "Output Routing = Configure"};
    QTest::newRow("SDI multichannel") << "sdi:groups" << "MULTI"
                                      << QStringList{"Name = MULTI", "Identifier Color", "Domain = SDI",
                                                     "Mode = Multichannel 4", "Input Routing = Configure",
                                                     "Loudness = EBU R128", "Output Routing = Configure"};
    // A timecode group has a Type in place of Loudness.
    QTest::newRow("SDI timecode") << "sdi:groups" << "TC"
                                  << QStringList{"Name = TC", "Identifier Color", "Domain = SDI", "Mode = Timecode",
                                                 "Type = LTC", "Input Routing = Configure",
                                                 "Output Routing = Configure"};
    // Type is disabled here because this domain leaves a single type to choose from.
    QTest::newRow("AES timecode") << "timecode" << "TC"
                                  << QStringList{"Name = TC", "Identifier Color", "Domain = AES", "Mode = Timecode",
                                                 "Type = LTC (disabled)", "Input Routing = Configure"};
}

void TestAudioGroupMenu::rowsFollowTheGroup()
{
    QFETCH(QString, preset);
    QFETCH(QString, group);
    QFETCH(QStringList, rows);
    Scene scene(preset);
    QVERIFY(scene.fixture.isLoaded());
    AudioGroupMenu* page = scene.open(groupNamed(group));
    QCOMPARE(activePage(), page);
    // Section 0 to 0 is the first line, the title that shownRows leaves out.
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 0, 0), Title);
    QCOMPARE(shownRows(), rows);
    QCOMPARE(buttonsLine(), AllButtons);
    // The group is complete, so the page has nothing to ask and opens without a list.
    QVERIFY(shownDetail().isEmpty());
}

// Domain, mode and standard of a group that has none, in the order the page asks.
void TestAudioGroupMenu::newGroupIsSetUpByPresses()
{
    Scene scene(QStringLiteral("groups"));
    QVERIFY(scene.fixture.isLoaded());
    AudioGroup* group = scene.newGroup();
    // The group names itself when it is made, so the expected rows take the name from it.
    const QString name = group->getObjectName();
    AudioGroupMenu* page = scene.open(group);
    // Without a domain the page is not valid, and the frame then offers neither Save nor Back.
    QVERIFY(!page->isPageValid());
    QCOMPARE(shownRows(), (QStringList{"Name = " + name, "Identifier Color", "Domain = [undefined]"}));
    QCOMPARE(buttonsLine(), CancelOnly);
    // The list is open although nothing was pressed: the page asks for the first setting that is
    // missing.
    QCOMPARE(shownDetail(), QStringList{"Analog | Digital SPDIF | AES"});

    QVERIFY(tapped(scene.menu, QStringLiteral("AES")));
    // A domain is enough to make the page valid, so Back and Save appear while the mode is still
    // undefined.
    QVERIFY(page->isPageValid());
    QCOMPARE(shownRows(), (QStringList{"Name = " + name, "Identifier Color", "Domain = AES", "Mode = [undefined]"}));
    QCOMPARE(buttonsLine(), AllButtons);
    QCOMPARE(shownDetail(), (QStringList{"Single | Multichannel", "Stereo | 3.1", "5.0 | 5.1"}));

    QVERIFY(tapped(scene.menu, QStringLiteral("5.1")));
    // Choosing the mode opens the loudness page above this one, since the group has no standard
    // yet.
    QCOMPARE(activePage()->getHelpName(), QStringLiteral("LoudnessMenu"));
    QCOMPARE(g_menuFrame->getHistoryCount(), 2);
    QCOMPARE(buttonsLine(), CancelOnly);
    // The choice of a standard also closes the loudness page; no Back is needed to return.
    QVERIFY(tapped(scene.menu, QStringLiteral("EBU R128")));
    QCOMPARE(activePage(), page);
    QCOMPARE(g_menuFrame->getHistoryCount(), 1);
    QVERIFY(page->isPageValid());
    QCOMPARE(shownRows(), (QStringList{"Name = " + name, "Identifier Color", "Domain = AES", "Mode = 5.1",
                                       "Input Routing = Configure", "Loudness = EBU R128"}));
    QVERIFY(shownDetail().isEmpty());

    // The file holds the name of the domain, "digital", while the page shows its label, "AES".
    QCOMPARE(scene.saved(name, QStringLiteral("Domain")), QStringLiteral("digital"));
    // The line above has just saved the preset, so its text can be read for the other settings
    // without saving again.
    const QString preset = scene.fixture.presetText();
    QCOMPARE(savedSetting(preset, name, QStringLiteral("ChannelMode")), QStringLiteral("5.1"));
    QCOMPARE(savedSetting(preset, name, QStringLiteral("LoudnessType/Name")), QStringLiteral("EBU"));
    // 5.1 has six channels, and the first six inputs, 0 to 5, were assigned without a visit to the
    // routing page.
    QCOMPARE(savedSetting(preset, name, QStringLiteral("DomainIndices")), QStringLiteral("0,1,2,3,4,5"));
}

void TestAudioGroupMenu::domainListOffersInputDomains_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QStringList>("domains");
    // The names of the domains, not their labels; the test looks up the labels in the language of
    // its row.
    const QStringList standardInputs{"analog", "digital SPDIF", "digital"};
    QTest::newRow("standard meter") << "groups" << false << false << standardInputs;
    QTest::newRow("standard meter, debug") << "groups" << true << false << standardInputs;
    QTest::newRow("standard meter, German") << "groups" << false << true << standardInputs;
    // The group of this preset already uses analog, which takes the two digital domains out of the
    // list for any further group.
    QTest::newRow("analog in use") << "used" << false << false << QStringList{"analog"};
    QTest::newRow("analog in use, German") << "used" << false << true << QStringList{"analog"};
    QTest::newRow("SDI variant") << "sdi:groups" << false << false << QStringList{"sdi"};
    // Debug adds a domain on the SDI variant only; on the standard meter the list stays the same.
    QTest::newRow("SDI variant, debug") << "sdi:groups" << true << false << QStringList{"sdi", "AuxIn"};
}

// Never the monitoring or generator domain, nor one without inputs; the auxiliary input
// only for debugging; analog, S/PDIF and AES exclude each other once one is in use.
void TestAudioGroupMenu::domainListOffersInputDomains()
{
    QFETCH(QString, preset);
    QFETCH(bool, debug);
    QFETCH(bool, german);
    QFETCH(QStringList, domains);
    TestSupport::GermanMisses catalogue;
    QVERIFY(catalogue.load());
    Scene scene(preset);
    QVERIFY(scene.fixture.isLoaded());
    // Set before the page is opened, because the list is made then. The scene's destructor clears
    // the flag.
    g_globalConfig->setDebug(debug);
    if (german)
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
    // A new group has no domain, so its page opens with the list to be checked.
    scene.open(scene.newGroup());
    const QStringList shown = shownDetail();
    QStringList labels;
    // Looked up while the translator is still installed, so the expected labels are in the same
    // language as those on the page.
    for (const QString& name : domains)
        labels << g_boardController.getDomainByName(name)->getLabel();
    // Comes before the comparison, because a failing QCOMPARE returns at once and would skip it.
    // In the English rows there is nothing to remove and the call does nothing.
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(shown, QStringList{labels.join(QStringLiteral(" | "))});
}

// The same domain again still takes mode and standard and asks for the mode.
void TestAudioGroupMenu::ownDomainAgainStartsTheModeOver()
{
    Scene scene(QStringLiteral("groups"));
    QVERIFY(scene.fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("STEREO"));
    AudioGroupMenu* page = scene.open(group);
    // The first tap is on the row in the main column, which opens the list with the current domain
    // in brackets.
    QVERIFY(tapped(scene.menu, QStringLiteral("AES")));
    QCOMPARE(shownDetail(), QStringList{"Analog | Digital SPDIF | [AES]"});
    // The caption "AES" is now on the row and in the list, so the search is limited to the detail
    // column.
    QVERIFY(tappedInDetail(scene.menu, QStringLiteral("AES")));
    QCOMPARE(activePage(), page);
    // The domain stays, but mode and standard are both taken away, as they would be after a change
    // to another domain.
    QVERIFY(!group->getChannelMode());
    QVERIFY(!group->getLoudnessType());
    QCOMPARE(shownRows(), (QStringList{"Name = STEREO", "Identifier Color", "Domain = AES", "Mode = [undefined]"}));
    // The page goes straight on to the list of modes, as it does for a new group.
    QCOMPARE(shownDetail().first(), QStringLiteral("Single | Multichannel"));
}

void TestAudioGroupMenu::groupWithInstrumentsKeepsDomainAndMode()
{
    Scene scene(QStringLiteral("used"));
    QVERIFY(scene.fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("USED"));
    scene.open(group);
    // Rows 2 and 3 are the domain and the mode.
    QCOMPARE(shownRows().mid(2, 2), (QStringList{"Domain = Analog (disabled)", "Mode = Stereo (disabled)"}));
    // The taps report true because the captions were found. That the disabled rows do not react
    // shows in the empty detail column below.
    QVERIFY(tapped(scene.menu, QStringLiteral("Analog")));
    QVERIFY(tapped(scene.menu, QStringLiteral("Stereo")));
    QVERIFY(shownDetail().isEmpty());
    QCOMPARE(group->getInstrumentsCount(), 1);
    QCOMPARE(scene.saved(QStringLiteral("USED"), QStringLiteral("ChannelMode")), QStringLiteral("stereo"));
}

void TestAudioGroupMenu::channelCountSliderFollowsTheDomain_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("markers");
    // Two inputs leave only the count 2, so there is no slider and 0 markers are expected.
    QTest::newRow("2 analog inputs") << "groups" << "analog" << 0;
    // The counts 2, 3, 4, 5 and 6 make five markers.
    QTest::newRow("6 AES inputs") << "groups" << "digital" << 5;
    // Capped at 8 although there are 16 inputs: the counts 2 to 8 make seven markers.
    QTest::newRow("16 SDI inputs") << "sdi:groups" << "sdi" << 7;
}

// From 2 to the domain's inputs, at most 8; no slider for a choice of one.
void TestAudioGroupMenu::channelCountSliderFollowsTheDomain()
{
    QFETCH(QString, preset);
    QFETCH(QString, domain);
    QFETCH(int, markers);
    Scene scene(preset);
    QVERIFY(scene.fixture.isLoaded());
    AudioGroup* group = scene.newGroup();
    // Domain, mode and standard are set directly on the group, so the page opens complete and
    // without a list.
    group->setDomain(g_boardController.getDomainByName(domain));
    group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("multi")));
    group->setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), group));
    scene.open(group);
    // The row is found by the label the group gives, because the number of channels in it differs
    // between the domains.
    QVERIFY(tapped(scene.menu, group->getChannelModeLabel()));
    QCOMPARE(shownDetail().first(), QStringLiteral("Single | [Multichannel]"));
    NumberSlider* slider = shownSlider();
    QCOMPARE(slider != nullptr, markers > 0);
    // The comparison above has passed, so a missing slider was expected here and there is nothing
    // more to check.
    if (!slider)
        return;
    QCOMPARE(slider->getContent()->getMarkerCount(), markers);
    QCOMPARE(slider->getContent()->getMarkerText(0), QStringLiteral("2"));
    // The first marker stands for 2 channels, so the marker at an index stands for index + 2. With
    // 5 markers the last has index 4 and reads "6".
    QCOMPARE(slider->getContent()->getMarkerText(markers - 1), QString::number(markers + 1));
    QCOMPARE(slider->getContent()->getTitle(), QStringLiteral("Number of channels"));
}

// The slider writes the count and the routing at once; the page stays as it is.
void TestAudioGroupMenu::sliderRelabelsTheModeWithoutRebuild()
{
    Scene scene(QStringLiteral("sdi:groups"));
    QVERIFY(scene.fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("MULTI"));
    scene.open(group);
    QVERIFY(tapped(scene.menu, QStringLiteral("Multichannel 4")));
    NumberSlider* slider = shownSlider();
    QVERIFY(slider);
    // Counted with the list open, so a rebuild that adds or drops widgets shows up after the tap.
    const int widgets = scene.menu.widgetCount();
    // The slider's button for one step up, from 4 channels to 5.
    QVERIFY(tapped(scene.menu, QStringLiteral(">")));
    // The same object as before the tap; a rebuilt detail column would hold a new slider.
    QCOMPARE(shownSlider(), slider);
    QCOMPARE(scene.menu.widgetCount(), widgets);
    // Row 3 is the mode, in brackets while its list is open.
    QCOMPARE(shownRows()[3], QStringLiteral("Mode = [Multichannel 5]"));
    // The fifth channel has been given the next input, 4, and the first four kept theirs.
    QCOMPARE(group->getDomainIndices(), (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(group->getLoudnessType() != nullptr, true);
    QCOMPARE(scene.saved(QStringLiteral("MULTI"), QStringLiteral("DomainIndices")), QStringLiteral("0,1,2,3,4"));
}

void TestAudioGroupMenu::timecodeTypesFollowTheDomain_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QStringList>("types");
    // The brackets mark LTC, the type the group has now.
    QTest::newRow("SDI domain of the SDI variant") << "sdi:groups" << QStringList{"[LTC] | VITC"};
    // A choice of one cannot be opened.
    QTest::newRow("AES domain") << "timecode" << QStringList();
}

void TestAudioGroupMenu::timecodeTypesFollowTheDomain()
{
    QFETCH(QString, preset);
    QFETCH(QStringList, types);
    Scene scene(preset);
    QVERIFY(scene.fixture.isLoaded());
    scene.open(groupNamed(QStringLiteral("TC")));
    QVERIFY(tapped(scene.menu, QStringLiteral("LTC")));
    // The tap finds the caption in both rows, but with a disabled row nothing opens and the
    // expected list is empty.
    QCOMPARE(shownDetail(), types);
}

void TestAudioGroupMenu::rowsOpenTheirPages_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("row");
    // The last column is the help name of the page, by which the test recognises it without
    // knowing its class.
    QTest::addColumn<QString>("page");
    QTest::newRow("References") << "groups" << "ANALOG" << "References" << "AnalogReferencesMenu";
    QTest::newRow("Input Routing") << "groups" << "STEREO" << "Input Routing" << "RoutingMenu";
    QTest::newRow("Loudness") << "groups" << "STEREO" << "Loudness" << "LoudnessMenu";
    QTest::newRow("Downmix") << "sdi:groups" << "SURROUND" << "Downmix" << "DownmixWeightingsMenu";
    QTest::newRow("Output Routing") << "sdi:groups" << "SURROUND" << "Output Routing" << "OutputRoutingMenu";
}

// With the mode list open: the page opens above, and Back returns here without a list.
void TestAudioGroupMenu::rowsOpenTheirPages()
{
    QFETCH(QString, preset);
    QFETCH(QString, group);
    QFETCH(QString, row);
    QFETCH(QString, page);
    Scene scene(preset);
    QVERIFY(scene.fixture.isLoaded());
    AudioGroupMenu* groupPage = scene.open(groupNamed(group));
    // Opens the list of modes first, so the test can see that it is closed on the way back.
    QVERIFY(tapped(scene.menu, groupNamed(group)->getChannelModeLabel()));
    QVERIFY(!shownDetail().isEmpty());
    // Found by its label, because several of these rows have the same caption on their buttons.
    QVERIFY(tappedRow(scene.menu, row));
    MenuScreen* opened = activePage();
    QCOMPARE(opened->getHelpName(), page);
    QCOMPARE(g_menuFrame->getHistoryCount(), 2);
    QVERIFY(tapped(scene.menu, QStringLiteral("Back")));
    // The same page object as before, not a new one for the same group.
    QCOMPARE(activePage(), groupPage);
    QVERIFY(shownDetail().isEmpty());
}

void TestAudioGroupMenu::disallowedNameHidesBackAndSave_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<QString>("typed");
    // Six backspaces are the length of STEREO, so they leave an empty name.
    QTest::newRow("emptied") << 6 << QString();
    // ANALOG is a group of the same preset, and two groups may not share a name.
    QTest::newRow("another group's name") << 6 << QStringLiteral("ANALOG");
}

// The frame shows Back and Save again once the name is allowed.
void TestAudioGroupMenu::disallowedNameHidesBackAndSave()
{
    QFETCH(int, keys);
    QFETCH(QString, typed);
    Scene scene(QStringLiteral("groups"));
    QVERIFY(scene.fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("STEREO"));
    scene.open(group);
    QVERIFY(tapped(scene.menu, QStringLiteral("STEREO")));
    hostKeys(scene.menu, keysOf(keys, typed));
    // The group takes each key at once, even when the name is not allowed; only leaving and saving
    // are held back.
    QCOMPARE(group->getObjectName(), typed);
    QCOMPARE(buttonsLine(), CancelOnly);
    // The preset refuses to be saved as well, not just the button on the page.
    QVERIFY(!scene.fixture.save());
    // One more letter turns the name into "X" or "ANALOGX". Both are allowed, so the buttons have
    // to come back.
    hostKeys(scene.menu, {Qt::Key_X});
    QCOMPARE(buttonsLine(), AllButtons);
}

// A stale press names a place that is no longer in the list.
void TestAudioGroupMenu::choiceOutsideTheListsChangesNothing()
{
    Scene scene(QStringLiteral("groups"));
    QVERIFY(scene.fixture.isLoaded());
    AudioGroup* group = groupNamed(QStringLiteral("STEREO"));
    AudioGroupMenu* page = scene.open(group);
    // One place before the list and one far behind its end. The handlers are called directly,
    // since a tap can only hit a button that is there.
    for (int index : {-1, 100}) {
        page->onDomainSelect(index);
        page->onModeSelect(index);
        scene.menu.step(3);
        QCOMPARE(group->getDomain(), g_boardController.getDomainByName(QStringLiteral("digital")));
        QCOMPARE(group->getChannelModeLabel(), QStringLiteral("Stereo"));
        // A valid choice of a domain would have taken the standard away, so its presence shows
        // that the call was ignored.
        QVERIFY(group->getLoudnessType());
    }
}

// A domain name the meter does not know, routing longer than the mode, instruments
// without a domain, and a key the keyboard has no character for.
void TestAudioGroupMenu::brokenGroupsShowUndefined()
{
    Scene scene(QStringLiteral("groups"));
    QVERIFY(scene.fixture.isLoaded());
    // The file's group keeps nothing of its settings but the mode, not even its name.
    AudioGroup* lostGroup = nullptr;
    // The group has lost its name, so it is found by its missing domain instead.
    for (InstrumentGroup* each : g_configManager.getInstrumentGroups()) {
        auto* audio = dynamic_cast<AudioGroup*>(each);
        if (audio && !audio->getDomain())
            lostGroup = audio;
    }
    QVERIFY(lostGroup);
    AudioGroupMenu* lost = scene.open(lostGroup);
    QVERIFY(!lost->isPageValid());
    QCOMPARE(shownRows(), (QStringList{"Name = " + lostGroup->getObjectName(), "Identifier Color",
                                       "Domain = [undefined]"}));
    // Treated like a new group: the page opens with the list of domains, and a choice there sets
    // the group up again.
    QCOMPARE(shownDetail(), QStringList{"Analog | Digital SPDIF | AES"});

    scene.open(groupNamed(QStringLiteral("LONG")));
    QCOMPARE(shownRows()[3], QStringLiteral("Mode = Stereo"));
    // The count follows the mode, stereo, and not the longer routing in the file.
    QCOMPARE(groupNamed(QStringLiteral("LONG"))->getChannelCount(), 2);

    AudioGroup* orphan = scene.newGroup();
    orphan->setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
    orphan->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
    orphan->setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), orphan));
    // The instrument is added while the group is still complete; the domain is taken away
    // afterwards. That gives a group with an instrument but no domain.
    orphan->addInstrument(new StubInstrument(QStringLiteral("ProgramMeterInstrument"), orphan));
    orphan->setDomain(nullptr);
    QCOMPARE(orphan->getInstrumentsCount(), 1);
    AudioGroupMenu* page = scene.open(orphan);
    // Opening the page must not drop the instrument in an attempt to repair the group.
    QCOMPARE(orphan->getInstrumentsCount(), 1);
    QVERIFY(!page->isPageValid());
    // Disabled because of the instrument, so the undefined domain cannot be chosen on this page.
    QCOMPARE(shownRows()[2], QStringLiteral("Domain = [undefined] (disabled)"));

    scene.open(groupNamed(QStringLiteral("STEREO")));
    QVERIFY(tapped(scene.menu, QStringLiteral("STEREO")));
    hostKeys(scene.menu, {0x20ac});
    // A key without a character is ignored and the name stays as it was.
    QCOMPARE(groupNamed(QStringLiteral("STEREO"))->getObjectName(), QStringLiteral("STEREO"));
}

void TestAudioGroupMenu::everyTextOfThePageIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene(QStringLiteral("sdi:groups"));
    QVERIFY(scene.fixture.isLoaded());
    // Installed once the preset is loaded and before the first page is made, so the pages ask for
    // all of their texts in German.
    QVERIFY(QCoreApplication::installTranslator(&german));
    scene.open(groupNamed(QStringLiteral("SURROUND")));
    auto* page = dynamic_cast<AudioGroupMenu*>(activePage());
    QVERIFY(page);
    // Calling the handlers opens both lists one after the other without having to find their rows
    // by German captions.
    page->onMode();
    page->onDomain();
    scene.menu.step(3);
    // A multichannel group adds the texts of the channel slider.
    AudioGroup* group = scene.newGroup();
    group->setDomain(g_boardController.getDomainByName(QStringLiteral("sdi")));
    group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("multi")));
    page = scene.open(group);
    page->onMode();
    scene.menu.step(3);
    // A group without any settings adds the text for undefined values and the opening list of
    // domains.
    scene.open(scene.newGroup());
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(german.misses.isEmpty(), qPrintable(QStringList(german.misses.values()).join(QStringLiteral(", "))));
}

void TestAudioGroupMenu::audioGroupPageLaysOutCleanly_data()
{
    // Supplies the columns orientation and scheme that the test fetches.
    Harness::addVariantRows();
}

// The SDI variant's 5.1 group, the longest page, with the mode list open; then a new
// group with the domain list.
void TestAudioGroupMenu::audioGroupPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene(QStringLiteral("sdi:groups"), Harness::Orientation(orientation), Harness::Scheme(scheme));
    QVERIFY(scene.fixture.isLoaded());
    // The multichannel group with its list open shows the slider next to the modes.
    scene.open(groupNamed(QStringLiteral("MULTI")));
    QVERIFY(tapped(scene.menu, QStringLiteral("Multichannel 4")));
    scene.menu.step(2);
    // Each row checks two screens, so each needs a picture name of its own.
    QString wrong = scene.menu.checkPicture(QStringLiteral("multichannel"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // The surround group has the most rows of the groups tested here; it is shown without a list.
    scene.open(groupNamed(QStringLiteral("SURROUND")));
    scene.menu.step(2);
    wrong = scene.menu.checkPicture(QStringLiteral("surround"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace AudioGroupPageTest

using AudioGroupPageTest::TestAudioGroupMenu;
// The macro stands outside the namespace and takes the plain class name, hence the using
// declaration above it.
QUILLON_TEST(TestAudioGroupMenu)
#include "tst_audiogroupmenu.moc"
