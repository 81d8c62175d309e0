/*
 * Tests settings fields whose button opens a grid of choices in a detail pane, and lists that show
 * their choices inline. A test describes its page in a lambda handed to ChoicePage, which runs at
 * every build and creates the field anew, then opens the page in a MenuScope and works it with
 * taps and steps. A choice updates the field's text, writes the attribute and its saved token and,
 * where asked for, rebuilds the page. Input is queued, so results are read only after a step, and
 * a rebuild ends the life of the widgets found before it.
 */
#include "choicedemopage.h"
#include "choicepagetest.h"
#include "drumgroup.h"
#include "fieldpage.h"
#include "menutestharness.h"
#include "testregistry.h"

#include "menubase/enumitemlistmenu.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/leftlabel.h"
#include "menubase/shortmenuitemlist.h"
#include "utility/scalemanager.h"

#include <QImage>
#include <QTest>
#include <QTranslator>

#include <vector>

using ChoicePageTest::ChoicePage;
using ChoicePageTest::Fruit;
using ChoicePageTest::Settings;
using Harness = TestSupport::MenuTestHarness;

namespace {

// Passed through the data tables as int, so the enum needs no meta type of its own.
enum ChoiceKind {
    ChoiceBool,
    ChoiceStrings,
    ChoiceScales,
    ChoiceChannels,
    ChoiceFruits,
    // Every value of an item table of `count` fruits.
    ChoiceFruitTable,
    // Two values offered from an empty item table.
    ChoiceBareTable,
};

// Captions count from 1, indexes from 0: "Item 3" is the choice with index 2. A count of 0 gives
// an empty list.
QStringList letterItems(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items.append(QStringLiteral("Item %1").arg(i + 1));
    return items;
}

// Records the field button's text at the moment the choice is written.
class ChoiceOrderEditor : public MenuScreen::EnumItemListMenu<Fruit>
{
public:
    using MenuScreen::EnumItemListMenu<Fruit>::EnumItemListMenu;
    // Reads the button before the base class writes the value. fieldShapes() expects the new text
    // here, so the button must change before the attribute does.
    void setItemIndex(int index) override
    {
        textWhenWritten = getFieldButton()->getText();
        MenuScreen::EnumItemListMenu<Fruit>::setItemIndex(index);
    }
    // Static because the editor is created inside the page's builder and the test keeps no pointer
    // to it. It outlives the page, so it is cleared before each run, or a text from the previous
    // row could pass.
    static inline QString textWhenWritten;
};

// An inline choice that logs what it is asked to do.
class ChoiceShortList : public ShortMenuItemList
{
public:
    // The log is borrowed, not owned; the list only appends to it.
    ChoiceShortList(Widget* parent, const QString& title, const QStringList& items, QStringList* log)
        : ShortMenuItemList(parent, title)
        , items(items)
        , log(log)
    {
    }
    int getItemCount() override { return int(items.size()); }
    QString getItemLabel(int index) override { return items.value(index); }
    // Fixed, so the second choice starts out selected. It does not follow setItemIndex(), so a
    // selection that moves after a tap is the list's own doing. With no items the index lies
    // outside the list.
    int getItemIndex() override { return 1; }
    void setItemIndex(int index) override { log->append(QStringLiteral("set %1").arg(index)); }
    void onButton() override { log->append(QStringLiteral("button")); }

    QStringList items;
    QStringList* log;
};

// Runs once when its button is pressed, after the choice's own event; notes how many
// times the page had been built by then.
class ChoiceBuildProbe : public Event
{
public:
    explicit ChoiceBuildProbe(ChoicePage* page)
        : page(page)
    {
    }
    // Takes the count when the event runs, not when the button is pressed; that shows on which
    // side of the rebuild the event ran.
    void process() override { buildsSeen = page->builds; }
    ChoicePage* page;
    // Stays -1 if the event never ran, which no real count can be.
    int buildsSeen = -1;
};

// The painted width of the button around a point: the run of pixels on that line
// that differ from the colour just outside the button.
int paintedWidth(const QImage& image, Widget* button)
{
    const int y = button->getScreenY0() + button->getHeight() / 2;
    const int left = button->getScreenX0();
    const int right = left + button->getWidth() - 1;
    // Samples the column left of the button at half its height. qMax keeps the read inside the
    // image for a button at the screen's left edge.
    const QRgb outside = image.pixel(qMax(0, left - 1), y);
    int first = left;
    // Both scans stop where they meet, so a button painted wholly in the outside colour gives 1,
    // never 0 or less.
    while (first < right && image.pixel(first, y) == outside)
        ++first;
    int last = right;
    while (last > first && image.pixel(last, y) == outside)
        --last;
    return last - first + 1;
}

} // namespace

// Each slot opens a MenuScope and a page of its own, and the class holds no state between slots.
class TestChoiceMenus : public QObject
{
    Q_OBJECT

private slots:
    void fieldShapes_data();
    void fieldShapes();
    void gridRows_data();
    void gridRows();
    void fewChoices_data();
    void fewChoices();
    void valuesAndSavedTokens_data();
    void valuesAndSavedTokens();
    void labelsComeFromTheCatalogue();
    void choiceRebuildsFromTheSameQueue_data();
    void choiceRebuildsFromTheSameQueue();
    void pressingTheOpenFieldClosesIt();
    void clearedPageNeverRunsAQueuedChoice_data();
    void clearedPageNeverRunsAQueuedChoice();
    void shortListLaysChoicesOutInline_data();
    void shortListLaysChoicesOutInline();
    void choicePageScreenshots_data();
    void choicePageScreenshots();
};

void TestChoiceMenus::fieldShapes_data()
{
    QTest::addColumn<bool>("compact");
    QTest::newRow("full width") << false;
    QTest::newRow("compact") << true;
}

// A compact field carries title and value on its button, as "Fruit\nPear", and stands directly in
// the page's current row. A full-width field shows only the value, beside a label row with the
// title. Both must show the new text before the value is written.
void TestChoiceMenus::fieldShapes()
{
    QFETCH(bool, compact);
    ChoicePageTest::MenuScope scope;
    Settings settings;
    settings.fruit.setValue(ChoicePageTest::FruitPear);
    ChoiceOrderEditor::textWhenWritten.clear();
    // The builder may run again at a rebuild, so what it captures by reference has to live as long
    // as the page is in use.
    auto* page = scope.open(new ChoicePage([&](ChoicePage* p) {
        Widget* parent = compact ? p->getCurrentRow() : static_cast<Widget*>(p->getMainContent());
        auto* editor = new ChoiceOrderEditor(parent, p->getDetailContent(), settings.fruit.getLabel(),
                                             EnumItem<Fruit>::toList(ChoicePageTest::fruitItems()), p,
                                             &settings.fruit, compact, false);
        p->field = editor->init(false, !compact);
    }));
    MenuButton* field = page->field;
    if (compact) {
        QCOMPARE(field->getText(), QStringLiteral("Fruit\nPear"));
        QCOMPARE(static_cast<Widget*>(field), page->getCurrentRow()->getChild(0));
    } else {
        QCOMPARE(field->getText(), QStringLiteral("Pear"));
        auto* row = dynamic_cast<LeftLabel*>(scope.menu.find(QStringLiteral("Fruit")));
        QVERIFY(row);
        QCOMPARE(row->getChild(row->getChildCount() - 1), static_cast<Widget*>(field));
        // The label takes its percentage of the row and the field may not begin before that share
        // ends: 40 % of a 500-pixel row would put it at 200 or further right.
        const int labelShare = row->getWidth() * scope.menu.frame()->getLeftLabelPercentWidth() / 100;
        QVERIFY(field->getScreenX0() >= row->getScreenX0() + labelShare);
    }
    ChoicePageTest::tapOn(scope.menu, field);
    // The grid opens in this step; "Plum" cannot be found before it.
    scope.menu.step();
    QVERIFY(scope.menu.tap(QStringLiteral("Plum")));
    scope.menu.step(2);
    QCOMPARE(settings.fruit.getValue(), ChoicePageTest::FruitPlum);
    const QString expected = compact ? QStringLiteral("Fruit\nPlum") : QStringLiteral("Plum");
    QCOMPARE(ChoiceOrderEditor::textWhenWritten, expected);
    QCOMPARE(field->getText(), expected);
}

// rows is count divided by perRow, rounded up: 200 choices at three per row fill 66 rows and leave
// 2 for the 67th. A last row that lacks one button gets one spacer in its place, and a perRow
// below 1 counts as 1.
void TestChoiceMenus::gridRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lastRowButtons");
    QTest::addColumn<int>("spacers");
    QTest::newRow("five, two per row") << int(ChoiceStrings) << 5 << 2 << 3 << 1 << 1;
    QTest::newRow("four, two per row") << int(ChoiceStrings) << 4 << 2 << 2 << 2 << 0;
    QTest::newRow("three enumerated values") << int(ChoiceFruits) << 3 << 2 << 2 << 1 << 1;
    QTest::newRow("zero per row gives one") << int(ChoiceStrings) << 3 << 0 << 3 << 1 << 0;
    QTest::newRow("negative per row gives one") << int(ChoiceStrings) << 3 << -4 << 3 << 1 << 0;
    QTest::newRow("200 choices, three per row") << int(ChoiceStrings) << 200 << 3 << 67 << 2 << 1;
}

void TestChoiceMenus::gridRows()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(int, perRow);
    QFETCH(int, rows);
    QFETCH(int, lastRowButtons);
    QFETCH(int, spacers);
    ChoicePageTest::MenuScope scope;
    Settings settings;
    const std::vector<Fruit> fruits(EnumItem<Fruit>::toList(ChoicePageTest::fruitItems()));
    auto* page = new ChoicePage([&](ChoicePage* p) {
        // perRow is not passed on for the enumerated values; their grid has two per row without
        // being told.
        if (kind == ChoiceFruits)
            p->addField(&settings.fruit, std::vector<Fruit>(fruits.begin(), fruits.begin() + count), false);
        else
            p->addField(&settings.text, letterItems(count), false, perRow);
    });
    // The focus is set before the page opens, so the first build already shows the grid and no tap
    // is needed.
    page->setFocus(kind == ChoiceFruits ? static_cast<Attribute*>(&settings.fruit) : &settings.text);
    scope.open(page);

    QCOMPARE(ChoicePageTest::gridButtons(page).size(), count);
    ButtonGroup* grid = nullptr;
    for (int i = 0; i < page->getDetailContent()->getChildCount() && !grid; ++i)
        grid = dynamic_cast<ButtonGroup*>(page->getDetailContent()->getChild(i));
    QVERIFY(grid);
    QCOMPARE(grid->getChildCount(), rows);
    // Each child of the grid is one row of buttons, so only the last child can be short.
    Widget* last = grid->getChild(rows - 1);
    int buttons = 0;
    int expanding = 0;
    for (int i = 0; i < last->getChildCount(); ++i) {
        buttons += dynamic_cast<MenuButton*>(last->getChild(i)) ? 1 : 0;
        expanding += dynamic_cast<ExpandingSpacer*>(last->getChild(i)) ? 1 : 0;
    }
    QCOMPARE(buttons, lastRowButtons);
    QCOMPARE(expanding, spacers);
}

// enabled tells whether the field can be pressed, opens whether the pane appears once the focus is
// set from code. The two differ only for a single choice, which can be shown but not pressed.
void TestChoiceMenus::fewChoices_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("opens");
    QTest::newRow("no text") << int(ChoiceStrings) << 0 << false << false;
    QTest::newRow("one text") << int(ChoiceStrings) << 1 << false << true;
    QTest::newRow("two texts") << int(ChoiceStrings) << 2 << true << true;
    QTest::newRow("no enumerated value") << int(ChoiceFruits) << 0 << false << false;
    QTest::newRow("one enumerated value") << int(ChoiceFruits) << 1 << false << true;
    QTest::newRow("one-item table") << int(ChoiceFruitTable) << 1 << false << true;
    QTest::newRow("three-item table") << int(ChoiceFruitTable) << 3 << true << true;
    QTest::newRow("empty item table, two values") << int(ChoiceBareTable) << 2 << true << true;
    QTest::newRow("no channel combination") << int(ChoiceChannels) << 0 << false << false;
}

// A field with one choice or none cannot be pressed; focused, one choice shows the
// subtitle over an empty pane, none never opens.
void TestChoiceMenus::fewChoices()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(bool, enabled);
    QFETCH(bool, opens);
    ChoicePageTest::MenuScope scope;
    Settings settings;
    EnumItemList<Fruit> table = ChoicePageTest::fruitItems();
    // Cut to size before init() so that the attribute starts from the short table. For
    // ChoiceBareTable it is emptied, while the builder still offers two values.
    table.resize(kind == ChoiceBareTable ? 0 : size_t(count));
    EnumAttribute<Fruit> picked;
    picked.init(&settings, QStringLiteral("Picked"), QStringLiteral("Picked"), table, ChoicePageTest::FruitApple);
    // Assigned by the builder, so it can be used only after scope.open() has built the page.
    Attribute* attribute = nullptr;
    auto* page = new ChoicePage([&](ChoicePage* p) {
        if (kind == ChoiceFruitTable) {
            attribute = &picked;
            p->field = p->addField(&picked, false);
        } else if (kind == ChoiceBareTable) {
            attribute = &picked;
            p->field = p->addField(&picked, {ChoicePageTest::FruitPear, ChoicePageTest::FruitKiwi}, false);
        } else if (kind == ChoiceStrings) {
            attribute = &settings.text;
            p->field = p->addField(&settings.text, letterItems(count), false, 2);
        } else if (kind == ChoiceFruits) {
            attribute = &settings.fruit;
            // The same value repeated, as only the number of choices matters here.
            p->field = p->addField(&settings.fruit, std::vector<Fruit>(size_t(count), ChoicePageTest::FruitKiwi), false);
        } else {
            attribute = &settings.number;
            // The cast gives the null pointer a type for choosing the overload; the empty list
            // means no combination to offer.
            p->field = p->addCompactFieldRow(static_cast<AudioGroup*>(nullptr), &settings.number, {});
        }
    });
    scope.open(page);
    QCOMPARE(page->field->isEnabled(), enabled);
    ChoicePageTest::tapOn(scope.menu, page->field);
    scope.menu.step(2);
    // No row rebuilds the page here: a disabled field ignores the tap, and an enabled one takes
    // the focus and opens its grid on the page that is already there.
    QCOMPARE(page->builds, 1);
    QCOMPARE(page->getFocus(), enabled ? attribute : nullptr);

    // Sets the focus from code, past a button that may be disabled, to see what the pane does with
    // one choice or none.
    page->setFocus(attribute);
    page->showThis();
    scope.menu.step();
    const QString subtitle = QStringLiteral("Selection: ") + attribute->getLabel();
    QCOMPARE(scope.menu.find(subtitle) != nullptr, opens);
    QCOMPARE(page->field->isSelected(), opens);
    const QList<MenuButton*> buttons = ChoicePageTest::gridButtons(page);
    // A single choice gets a subtitle but no grid, so a count of 1 gives 0 buttons.
    QCOMPARE(buttons.size(), count > 1 ? count : 0);
    // The offered values have no entry in the empty table, so their buttons exist without a
    // caption.
    if (kind == ChoiceBareTable)
        QCOMPARE(buttons.first()->getText(), QString());
    scope.menu.saveScreenshot(QTest::currentDataTag());
}

// initial and token are in the saved form of the attribute, the other texts are captions as the
// user sees them. A row goes from the saved value to the field's text, through a choice, and back
// to a saved value.
void TestChoiceMenus::valuesAndSavedTokens_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("selected");
    // A choice's caption to tap; empty: the index below is chosen directly.
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("newFieldText");

    const QStringList onOff{"on", "off"};
    // The on text comes first, so index 0 saves "1" and index 1 saves "0": position and saved
    // value run in opposite directions.
    QTest::newRow("switch off: on text first, off selected")
        << int(ChoiceBool) << "0" << "off" << onOff << 1 << "on" << 0 << "1" << "on";
    QTest::newRow("switch on: choosing off writes false")
        << int(ChoiceBool) << "1" << "on" << onOff << 0 << "off" << 0 << "0" << "off";

    const QStringList abc{"a", "b", "c"};
    QTest::newRow("text matching no item shows the first")
        << int(ChoiceStrings) << "zzz" << "a" << abc << 0 << "c" << 0 << "c" << "c";
    // Index 3 is one past the last of three items.
    QTest::newRow("text index out of range writes empty")
        << int(ChoiceStrings) << "b" << "b" << abc << 1 << "" << 3 << "" << "";
    QTest::newRow("text index below range writes empty")
        << int(ChoiceStrings) << "b" << "b" << abc << 1 << "" << -1 << "" << "";
    // Captions use the long names, while the attribute keeps the short ones. "Unknown" has no long
    // name and is shown as it is.
    QTest::newRow("scale names show long, write short")
        << int(ChoiceScales) << "Tst2" << "Test Two dB" << QStringList{"Test One dB", "Test Two dB", "Unknown"} << 1
        << "Test One dB" << 0 << "Tst1" << "Test One dB";

    const QStringList channels{"Front", "Kick+Snare"};
    QTest::newRow("channel labels from the combinations")
        << int(ChoiceChannels) << "1" << "Channels\nKick+Snare" << channels << 1 << "Front" << 0 << "0"
        << "Channels\nFront";
    // There are only two combinations, so 5 matches none: the line under the title stays empty and
    // no button is selected.
    QTest::newRow("channel value outside: empty text, no selection")
        << int(ChoiceChannels) << "5" << "Channels\n" << channels << -1 << "Kick+Snare" << 0 << "1"
        << "Channels\nKick+Snare";

    // The field falls back to the first offered value on the screen only. The attribute keeps
    // "FruitPlum" until a choice is made.
    QTest::newRow("offered subset, value outside: first offered, nothing written")
        << int(ChoiceFruits) << "FruitPlum" << "Pear" << QStringList{"Pear", "Kiwi"} << 0 << "Pear" << 0
        << "FruitPear" << "Pear";
    QTest::newRow("offered subset, other choice")
        << int(ChoiceFruits) << "FruitPear" << "Pear" << QStringList{"Pear", "Kiwi"} << 0 << "Kiwi" << 0
        << "FruitKiwi" << "Kiwi";
}

void TestChoiceMenus::valuesAndSavedTokens()
{
    QFETCH(int, kind);
    QFETCH(QString, initial);
    QFETCH(QString, fieldText);
    QFETCH(QStringList, choices);
    QFETCH(int, selected);
    QFETCH(QString, press);
    QFETCH(int, index);
    QFETCH(QString, token);
    QFETCH(QString, newFieldText);

    ChoicePageTest::MenuScope scope;
    // The fixture's scales, after the harness has set the application up.
    if (kind == ChoiceScales) {
        g_scaleManager.loadScales(TestSupport::testData("menubase/scale"));
        QCOMPARE(g_scaleManager.nameToLongName(QStringLiteral("Tst1")), QStringLiteral("Test One dB"));
    }
    Settings settings;
    DrumGroup drums;

    Attribute* attribute = nullptr;
    auto* page = new ChoicePage([&](ChoicePage* p) {
        switch (kind) {
        case ChoiceBool:
            attribute = &settings.flag;
            p->field = p->addField(&settings.flag, "on", "off");
            break;
        case ChoiceStrings:
            attribute = &settings.text;
            p->field = p->addField(&settings.text, choices, false, 2);
            break;
        case ChoiceScales:
            attribute = &settings.text;
            p->field = p->addScaleField(&settings.text, {"Tst1", "Tst2", "Unknown"}, false, 2);
            break;
        case ChoiceChannels:
            attribute = &settings.number;
            p->field = p->addCompactFieldRow(&drums.group, &settings.number, drums.combinations);
            break;
        default:
            attribute = &settings.fruit;
            p->field = p->addField(&settings.fruit, {ChoicePageTest::FruitPear, ChoicePageTest::FruitKiwi}, false);
            break;
        }
    });
    // All attributes get the same string, but only the one that this kind of row works with is
    // looked at. This happens before the page opens, so the field's first text is already made
    // from it.
    settings.flag.initByString(initial);
    settings.text.initByString(initial);
    settings.number.initByString(initial);
    settings.fruit.initByString(initial);
    // Without a focus the page opens with its grid closed, and the tap below has to open it.
    page->setFocus(nullptr);
    scope.open(page);
    QCOMPARE(page->field->getText(), fieldText);

    ChoicePageTest::tapOn(scope.menu, page->field);
    scope.menu.step(2);
    QCOMPARE(page->getFocus(), attribute);
    QVERIFY(scope.menu.find(QStringLiteral("Selection: ") + attribute->getLabel()));
    QStringList shown;
    for (MenuButton* button : ChoicePageTest::gridButtons(page))
        shown.append(button->getText());
    QCOMPARE(shown, choices);
    QCOMPARE(ChoicePageTest::selectedChoice(page), selected);
    // Opening writes nothing.
    QCOMPARE(attribute->getAsString(), initial);

    if (press.isEmpty()) {
        // Goes past the buttons, the only way to reach an index that no button stands for.
        editorOf<MenuItemList>(page->field)->onItemSelect(index);
    } else {
        // indexOf() gives -1 for an unknown caption and value() then returns a null pointer, which
        // the next check catches.
        MenuButton* button = ChoicePageTest::gridButtons(page).value(int(choices.indexOf(press)));
        QVERIFY(button);
        ChoicePageTest::tapOn(scope.menu, button);
        scope.menu.step(2);
        // The switch's rebuild opens a new grid on the choice.
        QCOMPARE(ChoicePageTest::selectedChoice(page), int(choices.indexOf(press)));
    }
    QCOMPARE(attribute->getAsString(), token);
    // Looks at the settings' stored copy as well, since a choice has to be saved and not just held
    // in the attribute.
    QCOMPARE(settings.savedToken(attribute->getName()), token);
    QCOMPARE(page->field->getText(), newFieldText);
    // Only the switch rebuilds the page after a choice.
    QCOMPARE(page->builds, kind == ChoiceBool ? 2 : 1);
}

void TestChoiceMenus::labelsComeFromTheCatalogue()
{
    QTranslator translator;
    QVERIFY(translator.load(TestSupport::buildPath(MENUBASE_MENU_QM)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    {
        // The inner block ends the page and its menu before the translator is removed.
        ChoicePageTest::MenuScope scope;
        Settings settings;
        settings.fruit.setValue(ChoicePageTest::FruitFig);
        auto* page = new ChoicePage([&](ChoicePage* p) {
            // The same setting appears twice, once beside a label and once compact, so that both
            // forms of its caption are checked.
            p->addField(&settings.fruit, false);
            p->addCompactFieldRow(&settings.fruit);
        });
        page->setFocus(&settings.fruit);
        scope.open(page);
        // The setting's label in "Settings"; items in "Settings" plus their suffix; the fig
        // has no suffix and shows as stored, although "Settings" translates "Fig".
        QVERIFY(dynamic_cast<LeftLabel*>(scope.menu.find(QStringLiteral("Obst"))));
        QVERIFY(scope.menu.find(QStringLiteral("Obst\nFig")));
        QVERIFY(scope.menu.find(QStringLiteral("Auswahl: Obst")));
        QStringList shown;
        for (MenuButton* button : ChoicePageTest::gridButtons(page))
            shown.append(button->getText());
        QCOMPARE(shown, (QStringList{"Apfel", "Birne", "Pflaume", "Fig", "Kiwano"}));
        scope.menu.saveScreenshot();
    }
    QCoreApplication::removeTranslator(&translator);
}

void TestChoiceMenus::choiceRebuildsFromTheSameQueue_data()
{
    QTest::addColumn<bool>("rebuildOnChange");
    QTest::newRow("rebuild") << true;
    QTest::newRow("no rebuild") << false;
}

// The rebuild runs in the pass of the choice, behind the events queued before it,
// and the same grid opens again; without rebuild only the field's text changes.
void TestChoiceMenus::choiceRebuildsFromTheSameQueue()
{
    QFETCH(bool, rebuildOnChange);
    ChoicePageTest::MenuScope scope;
    Settings settings;
    auto* page = new ChoicePage(
        [&](ChoicePage* p) { p->field = p->addCompactFieldRow(&settings.fruit, rebuildOnChange); });
    page->setFocus(&settings.fruit);
    scope.open(page);
    QCOMPARE(ChoicePageTest::selectedChoice(page), 0);
    auto* plum = dynamic_cast<MenuButton*>(scope.menu.find(QStringLiteral("Plum")));
    QVERIFY(plum);
    auto probe = std::make_shared<ChoiceBuildProbe>(page);
    // The test keeps its own share of the probe, because a rebuild destroys the button and the
    // probe is read afterwards.
    plum->addEvent(probe);

    const QPoint centre = Harness::centreOf(plum);
    // Press and release are stepped one at a time. After two steps the value is still the apple;
    // the third step runs the choice and, if asked for, the rebuild.
    scope.menu.press(centre.x(), centre.y());
    scope.menu.step();
    scope.menu.release(centre.x(), centre.y());
    scope.menu.step();
    QCOMPARE(settings.fruit.getValue(), ChoicePageTest::FruitApple);
    scope.menu.step();
    QCOMPARE(settings.fruit.getValue(), ChoicePageTest::FruitPlum);
    // 1 and not 2: the probe ran after the choice but before the rebuild, which had to queue
    // behind it.
    QCOMPARE(probe->buildsSeen, 1);
    QCOMPARE(page->builds, rebuildOnChange ? 2 : 1);
    QCOMPARE(scope.menu.queuedEventCount(), 0);
    QCOMPARE(page->field->getText(), QStringLiteral("Fruit\nPlum"));
    QVERIFY(page->field->isSelected());
    QCOMPARE(ChoicePageTest::selectedChoice(page), 2);
    // After a rebuild the old button is gone, so the pointer is compared only when the page was
    // left standing.
    if (!rebuildOnChange)
        QCOMPARE(scope.menu.find(QStringLiteral("Plum")), static_cast<Widget*>(plum));
    QVERIFY(scope.menu.find(QStringLiteral("Selection: Fruit")));
}

// Closing drops the focus and builds the page a second time, unlike opening, which leaves the page
// standing. The value is not touched.
void TestChoiceMenus::pressingTheOpenFieldClosesIt()
{
    ChoicePageTest::MenuScope scope;
    Settings settings;
    auto* page = new ChoicePage([&](ChoicePage* p) { p->field = p->addField(&settings.fruit, false); });
    page->setFocus(&settings.fruit);
    scope.open(page);
    QVERIFY(page->field->isSelected());
    QCOMPARE(ChoicePageTest::gridButtons(page).size(), 5);
    ChoicePageTest::tapOn(scope.menu, page->field);
    scope.menu.step(2);
    QCOMPARE(page->getFocus(), nullptr);
    QCOMPARE(page->builds, 2);
    QVERIFY(!page->field->isSelected());
    QCOMPARE(ChoicePageTest::gridButtons(page).size(), 0);
    QVERIFY(!scope.menu.find(QStringLiteral("Selection: Fruit")));
    QCOMPARE(settings.fruit.getValue(), ChoicePageTest::FruitApple);
}

void TestChoiceMenus::clearedPageNeverRunsAQueuedChoice_data()
{
    QTest::addColumn<QString>("queued");
    QTest::newRow("touched choice") << "touch";
    QTest::newRow("posted choice") << "choice";
    QTest::newRow("posted field") << "field";
}

// The page's content is cleared between the press and its run: the choice buttons and
// the field button take their queued events with them.
void TestChoiceMenus::clearedPageNeverRunsAQueuedChoice()
{
    QFETCH(QString, queued);
    ChoicePageTest::MenuScope scope;
    Settings settings;
    auto* page = new ChoicePage([&](ChoicePage* p) {
        p->field = p->addField(&settings.text, {"a", "b", "c"}, true, 2);
    });
    page->setFocus(&settings.text);
    scope.open(page);
    auto* choice = dynamic_cast<MenuButton*>(scope.menu.find(QStringLiteral("c")));
    QVERIFY(choice);
    const QPoint centre = Harness::centreOf(choice);
    if (queued == QLatin1String("touch")) {
        // A touch stopped halfway: the event is held back as delayed while the finger is still
        // down.
        scope.menu.press(centre.x(), centre.y());
        scope.menu.step();
        QCOMPARE(scope.menu.delayedEventCount(), 1);
    } else if (queued == QLatin1String("choice")) {
        // Calls the handler directly, which queues the event without any touch.
        choice->mousePressedImpl();
    } else {
        // The focus is cleared first because the field's event would set it again. Finding it
        // still null at the end shows that the event never ran.
        page->setFocus(nullptr);
        page->field->mousePressedImpl();
    }
    QVERIFY(scope.menu.queuedEventCount() > 0);
    // Builds the page anew before any step could run the queued events. The queue has to be empty
    // right away, as the events point to buttons that no longer exist.
    page->show();
    QCOMPARE(scope.menu.queuedEventCount(), 0);
    // The late release and four steps give a leftover event every chance to run; the value must
    // still be "b".
    scope.menu.release(centre.x(), centre.y());
    scope.menu.step(4);
    QCOMPARE(settings.text.getValue(), QStringLiteral("b"));
    QCOMPARE(page->builds, 2);
    QCOMPARE(page->getFocus(), queued == QLatin1String("field") ? nullptr : static_cast<Attribute*>(&settings.text));
}

void TestChoiceMenus::shortListLaysChoicesOutInline_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");
    QTest::newRow("no title") << "" << 3;
    QTest::newRow("title") << "Mode" << 3;
    QTest::newRow("title, no choice") << "Mode" << 0;
}

void TestChoiceMenus::shortListLaysChoicesOutInline()
{
    QFETCH(QString, title);
    QFETCH(int, count);
    ChoicePageTest::MenuScope scope;
    QStringList log;
    auto* page = new ChoicePage([&](ChoicePage* p) {
        (new ChoiceShortList(p->getMainContent(), title, letterItems(count), &log))->init();
    });
    scope.open(page);
    // The list's row is the last child but one of the main content.
    Widget* row = page->getMainContent()->getChild(page->getMainContent()->getChildCount() - 2);
    Widget* container = row;
    // Without a title the choices stand in a ButtonGroup directly on the page. With one they are
    // in a Group that is the last child of the label row.
    if (title.isEmpty()) {
        QVERIFY(dynamic_cast<ButtonGroup*>(row));
    } else {
        auto* label = dynamic_cast<LeftLabel*>(row);
        QVERIFY(label);
        QCOMPARE(label->getText(), title);
        container = label->getChild(label->getChildCount() - 1);
        QVERIFY(dynamic_cast<Group*>(container));
        const int labelRight = label->getScreenX0() + label->getWidth() * scope.menu.frame()->getLeftLabelPercentWidth() / 100;
        QVERIFY(container->getScreenX0() >= labelRight);
    }
    QCOMPARE(container->getChildCount(), count);
    if (count == 0)
        return;
    auto* second = dynamic_cast<MenuButton*>(container->getChild(1));
    QVERIFY(second && second->isSelected());
    QVERIFY(scope.menu.tap(QStringLiteral("Item 3")));
    scope.menu.step(2);
    // The index is set before onButton() is called, so a subclass reacting there already finds the
    // new choice stored.
    QCOMPARE(log, (QStringList{"set 2", "button"}));
    QVERIFY(!second->isSelected());
    QVERIFY(dynamic_cast<MenuButton*>(container->getChild(2))->isSelected());
    scope.menu.saveScreenshot(QTest::currentDataTag());
}

void TestChoiceMenus::choicePageScreenshots_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("landscape") << int(Harness::Landscape);
    QTest::newRow("portrait") << int(Harness::Portrait);
}

// The demo page with the five-value grid open: three rows, all choice buttons equally
// wide on the screen. The row layout gives a spare pixel to its first children, so a
// column is one pixel wider than the next when the row's room is odd; every button
// is as wide as the others of its column, the lone last one included.
void TestChoiceMenus::choicePageScreenshots()
{
    QFETCH(int, orientation);
    ChoicePageTest::MenuScope scope(static_cast<Harness::Orientation>(orientation));
    auto* page = new ChoiceDemoPage;
    // Focused before opening, so the screenshot shows the grid without a tap.
    page->setFocus(&page->shade);
    scope.open(page);
    scope.menu.step();
    QVERIFY(scope.menu.find(QStringLiteral("Selection: Bar Shade")));
    const QList<MenuButton*> buttons = ChoicePageTest::gridButtons(page);
    QCOMPARE(buttons.size(), 5);
    QCOMPARE(ChoicePageTest::selectedChoice(page), 2);
    const QImage image = scope.menu.screen();
    const int first = paintedWidth(image, buttons[0]);
    const int second = paintedWidth(image, buttons[1]);
    // paintedWidth() never gives less than 1, so equal widths alone would not prove that buttons
    // were painted.
    QVERIFY(first > 20);
    // With 301 pixels for two buttons the left one gets 151 and the right one 150; with 300 both
    // get 150.
    QVERIFY(first - second == 0 || first - second == 1);
    // Buttons 0, 2 and 4 form the left column, 1 and 3 the right one. Number 4 stands alone in its
    // row and must not spread into the free place.
    for (int i = 0; i < buttons.size(); ++i)
        QCOMPARE(paintedWidth(image, buttons[i]), i % 2 == 0 ? first : second);
    QCOMPARE(buttons[4]->getScreenX0(), buttons[0]->getScreenX0());
    QVERIFY(!scope.menu.saveScreenshot().isEmpty());
}

QUILLON_TEST(TestChoiceMenus)
#include "tst_choicemenus.moc"
