#include "audiogroupfixture.h"
#include "germanmisses.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "scriptedemberclient.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/gainreductioninstrument.h"
#include "menu/gainreductionmenu.h"
#include "menu/gainreductionroutingmenu.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/numberslider.h"
#include "menubase/numberslidercontent.h"
#include "menubase/radiobuttonlist.h"
#include "utility/fastxml.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTextStream>

#include <memory>

namespace GainReductionMenuTest {

using Harness = TestSupport::MenuTestHarness;

QString lines(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// More channels than the AES domain's six need the SDI variant's meter.
constexpr int AesInputCount = 6;

// The fixture preset "keys" with a gain-reduction meter in a group of its own, "GRM", of
// the channel mode ("multi" takes the channel count), which the preset saves; the meter's
// page opens in the frame. Beyond six channels the group lies on the SDI variant's SDI
// domain, over its fixture preset "sdi".
struct Scene
{
    explicit Scene(const QString& mode = QStringLiteral("stereo"), int channels = 0,
                   Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , sdi(channels > AesInputCount)
    {
        menu.frame()->init();
        // The fixture builds the boards of the variant.
        if (sdi)
            g_globalConfig->setOv5Sdi(true);
        fixture = std::make_unique<TestSupport::MenuPageFixture>(
            menu, sdi ? QStringLiteral("sdi") : QStringLiteral("keys"), QString(),
            sdi ? QStringLiteral("config-sdi") : QStringLiteral("config"));
        AudioGroup* group = AudioGroupFixture::addListedGroup({{QStringLiteral("GainReductionInstrument")}, mode,
                                                               sdi ? QStringLiteral("sdi") : QStringLiteral("digital"),
                                                               "EBU", -1, QStringLiteral("GRM")});
        if (channels > 0)
            group->setChannelCount(channels);
        meter = new GainReductionInstrument(group);
        group->addInstrument(meter);
    }
    ~Scene()
    {
        menu.frame()->removeMenuScreens();
        fixture.reset();
        if (!sdi)
            return;
        g_globalConfig->setOv5Sdi(false);
        g_boardController.init();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void open()
    {
        menu.frame()->showMenuScreenAndAddToHistory(meter->createMenu());
        menu.step(3);
    }
    // The settings page, then its "Routing".
    GainReductionRoutingMenu* openRouting()
    {
        open();
        tap(QStringLiteral("Routing"));
        return dynamic_cast<GainReductionRoutingMenu*>(menu.frame()->getActiveMenuScreen());
    }
    bool tap(const QString& caption)
    {
        const bool found = menu.tap(caption);
        menu.step(3);
        return found;
    }
    void tap(Widget* widget)
    {
        const QPoint centre = Harness::centreOf(widget);
        menu.tap(centre.x(), centre.y());
        menu.step(3);
    }
    // The bar's input (name) button of the routing page's last build.
    void tapInput(GainReductionRoutingMenu* page, int bar) { tap(page->getBarButtons()->getButton(2 * bar)); }
    void tapName(GainReductionRoutingMenu* page, int bar) { tap(page->getBarButtons()->getButton(2 * bar + 1)); }
    QString title() const { return menu.frame()->getActiveMenuScreen()->getTitle(); }
    // The setting as the saved preset holds it in the meter's element.
    QString savedText(const QString& key) const
    {
        const QRegularExpression setting(QStringLiteral("<GainReductionInstrument>.*<%1>([^<]*)</%1>").arg(key),
                                         QRegularExpression::DotMatchesEverythingOption);
        return setting.match(fixture->presetText()).captured(1);
    }

    Harness menu;
    bool sdi;
    std::unique_ptr<TestSupport::MenuPageFixture> fixture;
    GainReductionInstrument* meter = nullptr;
};

// The category buttons of the detail column, row by row.
std::vector<std::vector<MenuButton*>> categoryRows()
{
    std::vector<std::vector<MenuButton*>> rows;
    Widget* detail = g_menuFrame->getActiveMenuScreen()->getDetailContent();
    for (int i = 0; detail && i < detail->getChildCount(); ++i) {
        // The slider's buttons lie on a panel of their own.
        auto* panel = dynamic_cast<NumberSlider*>(detail->getChild(i)) ? nullptr
                                                                        : dynamic_cast<ButtonGroup*>(detail->getChild(i));
        for (int j = 0; panel && j < panel->getChildCount(); ++j) {
            std::vector<MenuButton*> row;
            for (int k = 0; k < panel->getChild(j)->getChildCount(); ++k) {
                if (auto* button = dynamic_cast<MenuButton*>(panel->getChild(j)->getChild(k)))
                    row.push_back(button);
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// The captions of the category buttons, a selected one in brackets.
QStringList categoryCaptions()
{
    QStringList captions;
    for (const std::vector<MenuButton*>& row : categoryRows()) {
        for (MenuButton* button : row)
            captions << (button->isSelected() ? QLatin1Char('[') + button->getText() + QLatin1Char(']')
                                              : button->getText());
    }
    return captions;
}

NumberSlider* channelSlider()
{
    Widget* detail = g_menuFrame->getActiveMenuScreen()->getDetailContent();
    for (int i = 0; detail && i < detail->getChildCount(); ++i) {
        if (auto* slider = dynamic_cast<NumberSlider*>(detail->getChild(i)))
            return slider;
    }
    return nullptr;
}

// A console with named categories: "Mic" (category 2) holds sources 11 to 16 on
// channels 1 to 6, "Line" (category 3) sources 21 and 22 on channels 1 and 2; the
// other categories are named and empty.
struct NamedConsole
{
    NamedConsole()
    {
        const char* names[] = {"Stereo", "Mono", "Mic", "Line", "Group", "Aux", "Matrix", "Master"};
        for (int category = 0; category < 8; ++category)
            client.setCategoryName(EmberInputSourceCategory(category), QString::fromLatin1(names[category]));
        for (int channel = 1; channel <= 6; ++channel)
            addSource(10 + channel, EmberInputSourceCategory(2), channel, QStringLiteral("Mic %1").arg(channel));
        for (int channel = 1; channel <= 2; ++channel)
            addSource(20 + channel, EmberInputSourceCategory(3), channel, QStringLiteral("Line %1").arg(channel));
        client.setMaxChannel(EmberInputSourceCategory(2), 6);
        client.setMaxChannel(EmberInputSourceCategory(3), 2);
    }
    void addSource(int source, EmberInputSourceCategory category, int channel, const QString& name)
    {
        client.setCategory(source, category);
        client.setChannel(source, channel);
        client.setButtonName(source, name);
    }

    ScriptedEmberClient client;
};

// The gain-reduction meter's settings page and its routing page, opened through the
// meter as the configurator opens them, over a meter of the preset: with this system's
// console client, which names nothing, and with a scripted one.
class TestGainReductionMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void settingsPageIsOneRow();
    void markerStepsOverItsRange();
    void leavingForTheRoutingClearsTheFocus();
    void routingHasARowPerBar_data();
    void routingHasARowPerBar();
    void inertClientOffersEightEmptyCategories();
    void typedNameIsTheLabelAtEveryKey_data();
    void typedNameIsTheLabelAtEveryKey();
    void walkSavesTheTypedName();
    void consoleCategoriesAndChannels();
    void channelWithoutASelectedBarDoesNothing();
    void badListsAndNamesAreHarmless_data();
    void badListsAndNamesAreHarmless();
    void everyTextIsInTheGermanCatalogue();
    void gainReductionPagesLayOutCleanly_data();
    void gainReductionPagesLayOutCleanly();
};

// Marker, "Routing" and the colours in one row, no keys; the colours list below the
// marker first.
void TestGainReductionMenu::settingsPageIsOneRow()
{
    Scene scene;
    scene.open();
    QCOMPARE(scene.title(), QStringLiteral("Gain Reduction"));
    QCOMPARE(scene.menu.frame()->getActiveMenuScreen()->getHelpName(), QStringLiteral("GainReductionMenu"));
    QUILLON_COMPARE_TEXT(Harness::pageText(), GainReductionMenuTest::lines({"Gain Reduction", "Marker = -3.0 dB | Routing | Colors",
                                                                            "buttons: Save | Back | Cancel | Help"}));
    QVERIFY(scene.tap(QStringLiteral("Colors")));
    const QString colours = Harness::detailText();
    QVERIFY2(colours.indexOf(QStringLiteral("Below Marker")) >= 0, qPrintable(colours));
    QVERIFY2(colours.indexOf(QStringLiteral("Below Marker")) < colours.indexOf(QStringLiteral("Over Marker")),
             qPrintable(colours));
}

// The marker's slider steps by 0.5 dB between -30 and 0 dB.
void TestGainReductionMenu::markerStepsOverItsRange()
{
    Scene scene;
    scene.open();
    QVERIFY(scene.tap(QStringLiteral("Marker\n-3.0 dB")));
    QVERIFY(scene.tap(QStringLiteral("<")));
    QCOMPARE(scene.meter->getMarker(), -3.5f);
    QVERIFY(scene.tap(QStringLiteral(">>")));
    QCOMPARE(scene.meter->getMarker(), 0.0f);
    QVERIFY(scene.tap(QStringLiteral("<<")));
    QCOMPARE(scene.meter->getMarker(), -30.0f);
}

// With the marker's slider open, "Routing" opens the routing page; Back returns to the
// settings page with no field open.
void TestGainReductionMenu::leavingForTheRoutingClearsTheFocus()
{
    Scene scene;
    scene.open();
    MenuScreen* settings = scene.menu.frame()->getActiveMenuScreen();
    QVERIFY(scene.tap(QStringLiteral("Marker\n-3.0 dB")));
    QVERIFY(settings->getFocus());
    QVERIFY(scene.tap(QStringLiteral("Routing")));
    QCOMPARE(scene.title(), QStringLiteral("Gain Reduction Routing"));
    QCOMPARE(scene.menu.frame()->getActiveMenuScreen()->getHelpName(), QStringLiteral("GainReductionRoutingMenu"));
    QVERIFY(!settings->getFocus());
    QVERIFY(scene.tap(QStringLiteral("Back")));
    QCOMPARE(scene.menu.frame()->getActiveMenuScreen(), settings);
    QVERIFY(!Harness::pageText().contains(QLatin1Char('[')));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QString());
}

void TestGainReductionMenu::routingHasARowPerBar_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bars");
    QTest::newRow("stereo") << "stereo" << 0 << 1;
    QTest::newRow("5.1") << "5.1" << 0 << 1;
    QTest::newRow("multichannel of 8") << "multi" << 8 << 8;
}

// Under the header "Channel", "Input", "Name" a row per bar numbered from 1, with an
// empty input button and the bar's label; the row buttons lie at 2i and 2i + 1.
void TestGainReductionMenu::routingHasARowPerBar()
{
    QFETCH(QString, mode);
    QFETCH(int, channels);
    QFETCH(int, bars);
    Scene scene(mode, channels);
    GainReductionRoutingMenu* page = scene.openRouting();
    QVERIFY(page);
    QStringList rows{"Gain Reduction Routing"};
    for (int bar = 0; bar < bars; ++bar)
        rows << QStringLiteral("%1 = GR %1").arg(bar + 1);
    rows << "buttons: Save | Back | Cancel | Help";
    QUILLON_COMPARE_TEXT(Harness::pageText(), GainReductionMenuTest::lines(rows));
    for (const char* header : {"Channel", "Input", "Name"})
        QVERIFY(scene.menu.find(QString::fromLatin1(header)));
    // The page text leaves out the input buttons, which have no text.
    QCOMPARE(page->getBarButtons()->getButtonCount(), 2 * bars);
    for (int bar = 0; bar < bars; ++bar) {
        QCOMPARE(page->getBarButtons()->getButton(2 * bar)->getText(), QString());
        QCOMPARE(page->getBarButtons()->getButton(2 * bar + 1)->getText(), QStringLiteral("GR %1").arg(bar + 1));
    }
}

// This system's client: eight unnamed categories in four rows of two, none selected, no
// channel slider; any category routes the bar to source 0 and leaves the button empty.
void TestGainReductionMenu::inertClientOffersEightEmptyCategories()
{
    Scene scene;
    GainReductionRoutingMenu* page = scene.openRouting();
    QVERIFY(page);
    scene.tapInput(page, 0);
    QCOMPARE(page->getSelectedBar(), 0);
    QVERIFY(scene.menu.find(QStringLiteral("Selection: Input")));
    const std::vector<std::vector<MenuButton*>> rows = GainReductionMenuTest::categoryRows();
    QCOMPARE(rows.size(), size_t(4));
    for (const std::vector<MenuButton*>& row : rows)
        QCOMPARE(row.size(), size_t(2));
    QCOMPARE(GainReductionMenuTest::categoryCaptions(), QStringList(8, QString()));
    QVERIFY(!GainReductionMenuTest::channelSlider());
    QCOMPARE(scene.meter->getInputRouting(0), 1);
    scene.tap(rows[2][1]);
    QCOMPARE(scene.meter->getInputRouting(0), 0);
    QCOMPARE(page->getBarButtons()->getButton(0)->getText(), QString());
    QCOMPARE(GainReductionMenuTest::categoryCaptions(), QStringList(8, QString()));
    QVERIFY(!GainReductionMenuTest::channelSlider());
}

void TestGainReductionMenu::typedNameIsTheLabelAtEveryKey_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("name");
    QTest::newRow("a name") << QList<int>{Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace,
                                          Qt::Key_V, Qt::Key_O, Qt::Key_X}
                            << "VOX";
    QTest::newRow("a ninth character is ignored")
        << QList<int>{Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_A,
                      Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_F, Qt::Key_G, Qt::Key_H, Qt::Key_I}
        << "ABCDEFGH";
    QTest::newRow("appended") << QList<int>{Qt::Key_X} << "GR 1X";
    QTest::newRow("emptied") << QList<int>{Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace,
                                           Qt::Key_Backspace, Qt::Key_Backspace}
                             << "";
    QTest::newRow("Latin-1 the font may lack") << QList<int>{Qt::Key_Adiaeresis, Qt::Key_ssharp} << "GR 1\u00c4\u00df";
}

// The name button opens the keyboard with the label; each key writes the whole text as
// the bar's label and onto the button, at most 8 characters, as typed.
void TestGainReductionMenu::typedNameIsTheLabelAtEveryKey()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, name);
    Scene scene(QStringLiteral("multi"), 2);
    GainReductionRoutingMenu* page = scene.openRouting();
    QVERIFY(page);
    scene.tapName(page, 0);
    QVERIFY(scene.menu.find(QStringLiteral("Name")));
    QCOMPARE(page->getSelectedBar(), -1);
    for (int key : keys) {
        scene.menu.key(key);
        scene.menu.step();
        QCOMPARE(page->getBarButtons()->getButton(1)->getText(), scene.meter->getLabel(0));
    }
    QCOMPARE(scene.meter->getLabel(0), name);
    QCOMPARE(scene.meter->getLabel(1), QStringLiteral("GR 2"));
}

// The sandbox's walk: "Routing", the first name button, three keys, Back; the saved
// labels hold the typed name.
void TestGainReductionMenu::walkSavesTheTypedName()
{
    Scene scene;
    GainReductionRoutingMenu* page = scene.openRouting();
    QVERIFY(page);
    scene.tapName(page, 0);
    for (int key : {Qt::Key_M, Qt::Key_I, Qt::Key_X}) {
        scene.menu.key(key);
        scene.menu.step();
    }
    QVERIFY(scene.tap(QStringLiteral("Back")));
    QCOMPARE(scene.title(), QStringLiteral("Gain Reduction"));
    QVERIFY(scene.fixture->save());
    QCOMPARE(scene.savedText(QStringLiteral("Labels")), QStringLiteral("\"GR 1MIX\""));
}

// A console that names its categories and sources: the bar's category is selected, the
// channel slider runs from 1 to the category's last channel and routes to the chosen
// one, the input button shows the console's name; a new category starts on channel 1.
void TestGainReductionMenu::consoleCategoriesAndChannels()
{
    GainReductionMenuTest::NamedConsole console;
    Scene scene;
    scene.meter->setInputRouting(0, 13);
    GainReductionRoutingMenu* page = scene.openRouting();
    QVERIFY(page);
    QCOMPARE(page->getBarButtons()->getButton(0)->getText(), QStringLiteral("Mic 3"));
    scene.tapInput(page, 0);
    QCOMPARE(GainReductionMenuTest::categoryCaptions(),
             (QStringList{"Stereo", "Mono", "[Mic]", "Line", "Group", "Aux", "Matrix", "Master"}));
    NumberSlider* slider = GainReductionMenuTest::channelSlider();
    QVERIFY(slider);
    QCOMPARE(slider->getValue(), 3.0f);
    // Channels are whole numbers on the slider too.
    QCOMPARE(slider->getContent()->getTitleLine().trimmed(), QStringLiteral("Channel 3"));
    QVERIFY(scene.tap(QStringLiteral(">")));
    QCOMPARE(scene.meter->getInputRouting(0), 14);
    QCOMPARE(slider->getContent()->getTitleLine().trimmed(), QStringLiteral("Channel 4"));
    QCOMPARE(page->getBarButtons()->getButton(0)->getText(), QStringLiteral("Mic 4"));
    QVERIFY(scene.tap(QStringLiteral(">>")));
    QCOMPARE(scene.meter->getInputRouting(0), 16);
    QVERIFY(scene.tap(QStringLiteral("<<")));
    QCOMPARE(scene.meter->getInputRouting(0), 11);
    QVERIFY(scene.tap(QStringLiteral("Line")));
    QCOMPARE(scene.meter->getInputRouting(0), 21);
    QCOMPARE(page->getBarButtons()->getButton(0)->getText(), QStringLiteral("Line 1"));
    QCOMPARE(GainReductionMenuTest::categoryCaptions(),
             (QStringList{"Stereo", "Mono", "Mic", "[Line]", "Group", "Aux", "Matrix", "Master"}));
    QVERIFY(scene.tap(QStringLiteral(">>")));
    QCOMPARE(scene.meter->getInputRouting(0), 22);
    // A category without a source on channel 1 routes to none, without channels.
    QVERIFY(scene.tap(QStringLiteral("Aux")));
    QCOMPARE(scene.meter->getInputRouting(0), 0);
    QVERIFY(!GainReductionMenuTest::channelSlider());
}

// A channel or a category with no bar chosen yet, or a channel after the input's
// second press took the selection: nothing is routed.
void TestGainReductionMenu::channelWithoutASelectedBarDoesNothing()
{
    GainReductionMenuTest::NamedConsole console;
    Scene scene(QStringLiteral("multi"), 2);
    scene.meter->setInputRouting(1, 12);
    GainReductionRoutingMenu* page = scene.openRouting();
    QVERIFY(page);
    page->onChannel(3);
    page->onInputSelect(3);
    QCOMPARE(scene.meter->getInputRouting(0), 1);
    QCOMPARE(scene.meter->getInputRouting(1), 12);
    scene.tapInput(page, 1);
    QVERIFY(page->getBarButtons()->getSelectedButton());
    scene.tapInput(page, 1);
    QVERIFY(!page->getBarButtons()->getSelectedButton());
    page->onChannel(5);
    QCOMPARE(scene.meter->getInputRouting(1), 12);
    for (int category : {-1, 8, 1000})
        page->onInputSelect(category);
    QCOMPARE(scene.meter->getInputRouting(1), 12);
}

void TestGainReductionMenu::badListsAndNamesAreHarmless_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("routing");
    QTest::addColumn<QString>("labels");
    const QString hundred(100, QLatin1Char('W'));
    QTest::newRow("one bar, three entries") << "stereo" << 0 << "5,6,7" << "\"\";\"B\";\"C\"";
    QTest::newRow("one bar, empty lists") << "stereo" << 0 << "" << "";
    QTest::newRow("eight bars, three entries") << "multi" << 8 << "-1,1000000,3" << "\"" + hundred + "\";\"\";\"x\"";
    QTest::newRow("eight bars, ten entries") << "multi" << 8 << "1,2,3,4,5,6,7,8,9,10"
                                             << "\"a\";\"b\";\"c\";\"d\";\"e\";\"f\";\"g\";\"h\";\"i\";\"j\"";
}

// Stored lists of other lengths, labels of 0 and 100 characters and console names with
// line breaks: the page shows a row per bar, and input, channel and name edits work.
void TestGainReductionMenu::badListsAndNamesAreHarmless()
{
    QFETCH(QString, mode);
    QFETCH(int, channels);
    QFETCH(QString, routing);
    QFETCH(QString, labels);
    GainReductionMenuTest::NamedConsole console;
    console.client.setCategoryName(EmberInputSourceCategory(2), QStringLiteral("Mic\nInputs"));
    console.client.setButtonName(5, QStringLiteral("Stage\nbox\n5"));
    console.client.setButtonName(-1, QStringLiteral("\n"));
    Scene scene(mode, channels);
    QString text = QStringLiteral("<GainReductionInstrument><Routing>%1</Routing><Labels>%2</Labels>"
                                  "</GainReductionInstrument>")
                       .arg(routing, labels);
    QTextStream stream(&text);
    std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    QVERIFY(root);
    scene.meter->load(root.get());
    const int bars = scene.meter->getBarCount();
    GainReductionRoutingMenu* page = scene.openRouting();
    QVERIFY(page);
    QCOMPARE(page->getBarButtons()->getButtonCount(), 2 * bars);
    for (int bar = 0; bar < bars; ++bar)
        QCOMPARE(page->getBarButtons()->getButton(2 * bar + 1)->getText(), scene.meter->getLabel(bar));
    const int last = bars - 1;
    scene.tapInput(page, last);
    QVERIFY(scene.tap(QStringLiteral("Mic\nInputs")));
    QCOMPARE(scene.meter->getInputRouting(last), 11);
    QVERIFY(scene.tap(QStringLiteral(">")));
    QCOMPARE(scene.meter->getInputRouting(last), 12);
    // A source with a channel in a category without a last channel: an empty slider.
    console.addSource(51, EmberInputSourceCategory(6), 1, QStringLiteral("Matrix\n1"));
    QVERIFY(scene.tap(QStringLiteral("Matrix")));
    QCOMPARE(scene.meter->getInputRouting(last), 51);
    QVERIFY(GainReductionMenuTest::channelSlider());
    QVERIFY(scene.tap(QStringLiteral(">>")));
    QVERIFY(scene.tap(QStringLiteral("<<")));
    // The keyboard holds the label cut to 8 characters: one off, one on.
    QString typed = scene.meter->getLabel(0).left(8);
    typed.chop(1);
    typed += QLatin1Char('Z');
    scene.tapName(page, 0);
    for (int key : {Qt::Key_Backspace, Qt::Key_Z}) {
        scene.menu.key(key);
        scene.menu.step();
    }
    QCOMPARE(scene.meter->getLabel(0), typed);
    QCOMPARE(page->getBarButtons()->getButton(1)->getText(), scene.meter->getLabel(0));
}

// Both pages with the German catalogue installed: none of their texts is missing from it.
void TestGainReductionMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    QVERIFY(QCoreApplication::installTranslator(&german));
    const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    scene.open();
    auto* settings = dynamic_cast<GainReductionMenu*>(scene.menu.frame()->getActiveMenuScreen());
    QVERIFY(settings);
    settings->onRouting();
    scene.menu.step(3);
    auto* page = dynamic_cast<GainReductionRoutingMenu*>(scene.menu.frame()->getActiveMenuScreen());
    QVERIFY(page);
    QCOMPARE(page->getTitle(), QStringLiteral("Gain-Reduction-Routing"));
    page->onInput(0);
    page->onName(0);
    scene.menu.step(3);
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestGainReductionMenu::gainReductionPagesLayOutCleanly_data()
{
    Harness::addVariantRows();
}

// The settings page with the marker open, the routing page of eight bars with a named
// console's input open, then with the keyboard: nothing overlaps, every caption fits,
// and the screens are the committed pictures.
void TestGainReductionMenu::gainReductionPagesLayOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    GainReductionMenuTest::NamedConsole console;
    Scene scene(QStringLiteral("multi"), 8, Harness::Orientation(orientation), Harness::Scheme(scheme));
    scene.meter->setInputRouting(0, 13);
    scene.open();
    QVERIFY(scene.tap(QStringLiteral("Marker\n-3.0 dB")));
    scene.menu.step(2);
    QString wrong = scene.menu.checkPicture(QStringLiteral("settings"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(scene.tap(QStringLiteral("Routing")));
    auto* page = dynamic_cast<GainReductionRoutingMenu*>(scene.menu.frame()->getActiveMenuScreen());
    QVERIFY(page);
    scene.tapInput(page, 0);
    scene.menu.step(2);
    wrong = scene.menu.checkPicture(QStringLiteral("routing-input"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    scene.tapName(page, 7);
    scene.menu.step(2);
    wrong = scene.menu.checkPicture(QStringLiteral("routing-name"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QUILLON_TEST(TestGainReductionMenu)

} // namespace GainReductionMenuTest

#include "tst_gainreductionmenu.moc"
