/*
 * Checks the menu rows and detail panes that switch bars and fields on or off: the caption a row
 * shows, the cells its pane lays out, and what a press writes back. A test builds its states from
 * patterns such as "110111", wraps a row in a lambda, and hands it to a page scope that opens a
 * page from it. The helpers then reduce the pane to strings, so the expected layouts can stand as
 * plain text in the data tables. Pressing an entry changes the shared setting and rebuilds the
 * page, so the tests compare the setting, the build count and the new captions together. The
 * screenshot test uses a demo page instead and leaves judging the images to a person.
 */
#include "activefielddemopage.h"
#include "fieldpagetest.h"
#include "labelledbarconfig.h"
#include "testregistry.h"
#include "testsupport.h"

#include "datamodel/data.h"
#include "instrument/barattribute.h"
#include "instrument/barconfig.h"
#include "instrument/fieldattribute.h"
#include "menubase/activefieldmenu.h"
#include "menubase/activefieldsmenu.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"

#include <QTest>
#include <QTranslator>

#include <memory>
#include <vector>

using Harness = TestSupport::MenuTestHarness;
using Row = FieldPage::Row;

namespace {

// Position in these lists is the bar or field index, so a pattern character belongs to the label
// at the same place: in "110111" the 0 at index 2 switches off C.
const QStringList SixBars{"L", "R", "C", "LFE", "Ls", "Rs"};
const QStringList FourBars{"1", "2", "3", "4"};
const QStringList FourFields{"M", "S", "I", "LRA"};

// "1" for each entry that is on, "0" for each that is off.
QString pattern(const QList<bool>& states)
{
    QString text;
    for (bool on : states)
        text += on ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// A bar configuration in its setting, as an instrument holds it.
struct BarSetting
{
    explicit BarSetting(const QStringList& labels, const QString& enabled = QString())
        : config(labels)
    {
        // The pattern is applied before the setting gets the configuration, so a page built from
        // the setting starts out with these states.
        config.setBarsEnabled(enabled);
        // The setting gets the address of the member next to it. A copied BarSetting would have a
        // setting that still refers to the original's configuration, so the helpers pass it by
        // reference.
        setting.init(nullptr, QStringLiteral("BarConfig"), QString(), &config, false);
    }
    QString enabled() const
    {
        // Reads the live attributes instead of the pattern given at construction, so a test sees
        // what a press has written.
        QList<bool> states;
        for (BarAttribute* bar : config.getBarAttributes())
            states.append(bar->isBargraphEnabled());
        return pattern(states);
    }

    // Declared before the setting that points to it, so it is constructed first and destroyed
    // last.
    LabelledBarConfig config;
    DataAttribute<BarConfig> setting;
};

// Field switches of one owner, on or off by the pattern.
struct FieldList
{
    FieldList(const QStringList& labels, const QString& enabled)
    {
        for (int i = 0; i < labels.size(); ++i) {
            // Taking one character with mid() makes a pattern shorter than the labels harmless:
            // past its end the result is empty, does not equal "1", and the field starts off.
            owned.push_back(std::make_unique<FieldAttribute>(&owner, labels.at(i), labels.at(i),
                                                             enabled.mid(i, 1) == QLatin1String("1")));
            // The raw pointers repeat the order of the owned fields, because the row functions
            // take a vector of plain pointers.
            list.push_back(owned.back().get());
        }
    }
    QString enabled() const
    {
        QList<bool> states;
        for (FieldAttribute* field : list)
            states.append(field->isEnabled());
        return pattern(states);
    }

    // The fields are created with a pointer to this owner; as the first member it is constructed
    // before them and destroyed after them.
    Data owner;
    std::vector<std::unique_ptr<FieldAttribute>> owned;
    std::vector<FieldAttribute*> list;
};

using ActiveFieldScope = FieldPageTest::PageScope;

const QString BarsTitle = QStringLiteral("Active Bars");
const QString FieldsTitle = QStringLiteral("Active Graph");

// A bar row: full width in the main content, or compact in a row of its own.
Row barRow(DataAttribute<BarConfig>* setting, bool compact, BarConfig* limit = nullptr)
{
    // The lambda captures pointers, not states. When it runs again for a rebuild it therefore
    // hands over the same setting with its current values, which is what lets a new caption follow
    // a press.
    return [=](MenuScreen* page) {
        if (!compact)
            return page->addActiveField(setting, BarsTitle, limit);
        page->newRow();
        return page->addCompactActiveFieldRow(setting, BarsTitle, limit);
    };
}

// Keeps only the address of the setting inside the given object, so that object must still exist
// when the row is built.
Row barRow(BarSetting& bars, bool compact, BarConfig* limit = nullptr)
{
    return barRow(&bars.setting, compact, limit);
}

// A field row in a row of its own: compact, or labelled.
Row fieldRow(std::vector<FieldAttribute*>* fields, bool compact, bool exclusive)
{
    // The field list may be null; the test for editors without entries passes that on purpose.
    // Exclusive is handed through unchanged to both kinds of row.
    return [=](MenuScreen* page) {
        page->newRow();
        return compact ? page->addCompactActiveFieldRow(fields, FieldsTitle, exclusive)
                       : page->addActiveFieldRow(fields, FieldsTitle, exclusive);
    };
}

ActiveFieldEditor* editorOfRow(FieldPage* page, int row)
{
    // Looks the editor up from the row's current button, so call it again after a rebuild instead
    // of keeping an earlier result.
    return editorOf<ActiveFieldEditor>(page->buttons.at(size_t(row)));
}

// The pane in the detail content, null when none is open.
ButtonGroup* paneOf(MenuScreen* page)
{
    // Null covers three cases: no detail content, detail content without children, and a first
    // child that is not a button group.
    Widget* detail = page->getDetailContent();
    return detail && detail->getChildCount() != 0 ? dynamic_cast<ButtonGroup*>(detail->getChild(0)) : nullptr;
}

// One line per row of the pane: "|" for a spacer, "-" for an invisible cell, else the
// button's caption on one line with "*" while selected.
QStringList describePane(MenuScreen* page)
{
    // A closed pane and an open pane without rows both give an empty list. A test that must tell
    // them apart has to check paneOf() as well, as paneRows() does before it compares.
    QStringList rows;
    ButtonGroup* pane = paneOf(page);
    for (int r = 0; pane && r < pane->getChildCount(); ++r) {
        Widget* row = pane->getChild(r);
        QStringList cells;
        for (int c = 0; c < row->getChildCount(); ++c) {
            Widget* cell = row->getChild(c);
            auto* button = dynamic_cast<MenuButton*>(cell);
            // Each cell adds exactly one mark, so positions in the text match columns in the pane.
            // Six bars give "| Ls* Rs* - -" as second row: a spacer, two selected entries and two
            // invisible buttons that hold their columns. A "?" stands for a cell that is neither
            // spacer nor button and appears in no expected text.
            if (dynamic_cast<ExpandingSpacer*>(cell))
                cells << QStringLiteral("|");
            else if (button && !button->isVisible())
                cells << QStringLiteral("-");
            else if (button)
                cells << button->getText().replace(QLatin1Char('\n'), QLatin1Char(' ')) +
                        (button->isSelected() ? QStringLiteral("*") : QString());
            else
                cells << QStringLiteral("?");
        }
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

// Qt Test calls each slot once per row of its _data partner, which it finds by name, so a renamed
// test needs its partner renamed too. The states are locals of the test functions and start fresh
// for each row. Q_OBJECT in a source file needs the .moc include at the end.
class TestActiveFields : public QObject
{
    Q_OBJECT

private slots:
    void paneRows_data();
    void paneRows();
    void rowText_data();
    void rowText();
    void handlersWriteAndReopen_data();
    void handlersWriteAndReopen();
    void barsNotOffered_data();
    void barsNotOffered();
    void editorsWithoutEntriesStayClosed_data();
    void editorsWithoutEntriesStayClosed();
    void sixtyFourBarsWithoutLabels();
    void catalogueTexts();
    void paneScreenshots_data();
    void paneScreenshots();
};

void TestActiveFields::paneRows_data()
{
    QTest::addColumn<bool>("bars");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<QStringList>("expected");
    // Bar rows round up: six bars need two rows of four, four bars need one, and no bars give no
    // row at all.
    QTest::newRow("six bars") << true << SixBars << "111111" << false
                              << QStringList{"all active* L* R* C* LFE*", "| Ls* Rs* - -"};
    QTest::newRow("four bars") << true << FourBars << "1111" << false << QStringList{"all active* 1* 2* 3* 4*"};
    QTest::newRow("no bars") << true << QStringList() << "" << false << QStringList();
    // Field panes have one row more than the full rows: four fields give 4 / 4 + 1 = 2 rows, the
    // second holding only gaps, and no fields still give one row of gaps. The bar panes above
    // differ here.
    QTest::newRow("four fields") << false << FourFields << "1101" << false
                                 << QStringList{"all active M* S* I LRA*", "| - - - -"};
    // Exclusive mode drops the all-active checkbox without putting a spacer in its place, so the
    // first row has four cells while the second keeps its spacer and has five.
    QTest::newRow("four fields, exclusive") << false << FourFields << "0100" << true
                                            << QStringList{"M S* I LRA", "| - - - -"};
    QTest::newRow("no fields") << false << QStringList() << "" << false << QStringList{"all active - - - -"};
}

// Rows of four cells under a leading all-active checkbox or spacer, entry buttons of
// all rows in the same columns; opening rebuilds nothing.
void TestActiveFields::paneRows()
{
    QFETCH(bool, bars);
    QFETCH(QStringList, labels);
    QFETCH(QString, enabled);
    QFETCH(bool, exclusive);
    QFETCH(QStringList, expected);
    ActiveFieldScope scope;
    BarSetting barSetting(labels, enabled);
    FieldList fields(labels, enabled);
    // No focus is passed, so the build leaves the pane closed and the tap below is what opens it.
    FieldPage* page = scope.open({bars ? barRow(barSetting, true) : fieldRow(&fields.list, true, exclusive)});
    QVERIFY(!paneOf(page));
    scope.tap(page->buttons.at(0));
    QVERIFY(paneOf(page));
    QCOMPARE(describePane(page), expected);
    // Still the first build: the tap opened the pane on the existing page.
    QCOMPARE(page->builds, 1);
    QVERIFY(page->buttons.at(0)->isSelected());
    QVERIFY(scope.menu.find(bars ? QStringLiteral("Active Bars") : QStringLiteral("Active Graph")));
    // In exclusive mode the first row has no leading cell.
    ButtonGroup* pane = paneOf(page);
    // Row 0 is the reference for cell count, left edge and width. Exclusive panes are skipped
    // because their four first cells would be compared with five. With fewer than two rows the
    // loop has nothing to compare.
    for (int r = 1; !exclusive && r < pane->getChildCount(); ++r) {
        Widget* first = pane->getChild(0);
        Widget* row = pane->getChild(r);
        QCOMPARE(row->getChildCount(), first->getChildCount());
        for (int c = 0; c < row->getChildCount(); ++c) {
            QCOMPARE(row->getChild(c)->getScreenX0(), first->getChild(c)->getScreenX0());
            QCOMPARE(row->getChild(c)->getWidth(), first->getChild(c)->getWidth());
        }
    }
    QCOMPARE(scope.menu.queuedEventCount(), 0);
}

void TestActiveFields::rowText_data()
{
    QTest::addColumn<bool>("bars");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("expected");
    const QString all;
    QTest::newRow("bars all on") << true << true << "111111" << all << "Active Bars\nall";
    QTest::newRow("bars all on, full width") << true << false << "111111" << all << "all";
    QTest::newRow("bar C off") << true << true << "110111" << all << "Active Bars\nL, R, LFE, Ls, Rs";
    QTest::newRow("bars all off") << true << true << "000000" << all << "Active Bars\nnone";
    QTest::newRow("R not offered") << true << true << "111111" << "101111" << "Active Bars\nall";
    // LFE is off and R is on but not offered, so neither is named: of the six, L, C, Ls and Rs
    // remain. In the row above, R is also left out, and the others being on is enough for "all".
    QTest::newRow("R not offered, LFE off") << true << false << "111011" << "101111" << "L, C, Ls, Rs";
    // The five bars that are on are not offered, and the one that is offered is off, so the
    // caption is "none".
    QTest::newRow("only R offered, off") << true << true << "101111" << "010000" << "Active Bars\nnone";
    QTest::newRow("fields M and I") << false << true << "1010" << all << "Active Graph\nM, I";
    QTest::newRow("fields none, full width") << false << false << "0000" << all << "none";
    QTest::newRow("fields all, full width") << false << false << "1111" << all << "all";
}

// Compact rows show the title over the list; full-width rows the list alone, the title
// standing in the row's label. Bars that are not offered are never named.
void TestActiveFields::rowText()
{
    QFETCH(bool, bars);
    QFETCH(bool, compact);
    QFETCH(QString, enabled);
    QFETCH(QString, offered);
    QFETCH(QString, expected);
    ActiveFieldScope scope;
    BarSetting barSetting(SixBars, enabled);
    BarSetting limit(SixBars, offered);
    FieldList fields(FourFields, enabled);
    // An empty offered pattern passes a null limit, which means no restriction, instead of a
    // configuration with every bar off. Field rows have no limit, so the column plays no part for
    // them.
    const Row row = bars ? barRow(barSetting, compact, offered.isEmpty() ? nullptr : &limit.config)
                         : fieldRow(&fields.list, compact, false);
    FieldPage* page = scope.open({row});
    const QString title = bars ? BarsTitle : FieldsTitle;
    MenuButton* button = page->buttons.at(0);
    QCOMPARE(button->getText(), expected);
    // The parent tells the two layouts apart: a full-width button sits in a labelled button that
    // carries the title, and for a compact one the cast gives null.
    auto* labelled = dynamic_cast<LabeledButton*>(button->getParent());
    QCOMPARE(labelled != nullptr, !compact);
    if (labelled)
        QCOMPARE(labelled->getText(), title);
}

void TestActiveFields::handlersWriteAndReopen_data()
{
    QTest::addColumn<bool>("bars");
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("text");
    // The line break is part of the caption, and tap() looks for the button by this text.
    // describePane() shows the same caption with a space instead.
    const QString all = QStringLiteral("all\nactive");
    QTest::newRow("bar off") << true << false << "111111" << "C" << "110111" << "Active Bars\nL, R, LFE, Ls, Rs";
    QTest::newRow("bar on") << true << false << "110111" << "C" << "111111" << "Active Bars\nall";
    QTest::newRow("all bars off") << true << false << "111111" << all << "000000" << "Active Bars\nnone";
    // One bar of six is on, so the checkbox is not selected and a press switches everything on.
    // Only when all are on does it switch everything off, as in the row above.
    QTest::newRow("all bars on") << true << false << "100000" << all << "111111" << "Active Bars\nall";
    QTest::newRow("field on") << false << false << "1000" << "S" << "1100" << "Active Graph\nM, S";
    QTest::newRow("all fields on") << false << false << "1000" << all << "1111" << "Active Graph\nall";
    QTest::newRow("exclusive, another field") << false << true << "1000" << "I" << "0010" << "Active Graph\nI";
    // Pressing the field that is already on clears it, so exclusive means at most one field on,
    // not exactly one.
    QTest::newRow("exclusive, the field that is on") << false << true << "0010" << "I" << "0000"
                                                     << "Active Graph\nnone";
}

// Every press writes the setting at once and has the page rebuilt, whose new editor
// opens its pane again: the focus stays the first entry's switch, the row button is
// selected and the checkboxes show the new states.
void TestActiveFields::handlersWriteAndReopen()
{
    QFETCH(bool, bars);
    QFETCH(bool, exclusive);
    QFETCH(QString, enabled);
    QFETCH(QString, tapped);
    QFETCH(QString, after);
    QFETCH(QString, text);
    ActiveFieldScope scope;
    BarSetting barSetting(SixBars, enabled);
    FieldList fields(FourFields, enabled);
    // The first entry's switch is the attribute an editor answers to as focus; passing it makes
    // the first build open the pane. The cast gives both branches of the conditional a common
    // pointer type.
    Attribute* focus = bars ? static_cast<Attribute*>(barSetting.config.getBarAttributes().at(0)->getBargraphEnabledAttribute())
                            : fields.list.at(0)->getEnabledAttribute();
    FieldPage* page = scope.open({bars ? barRow(barSetting, true) : fieldRow(&fields.list, true, exclusive)},
                                       focus);
    QVERIFY(paneOf(page));
    scope.tap(tapped);
    QCOMPARE(bars ? barSetting.enabled() : fields.enabled(), after);
    // One build from opening the page and one from the press. A count of 3 would mean that
    // reopening the pane caused another rebuild.
    QCOMPARE(page->builds, 2);
    // Holds even when another entry was pressed, such as C: the focus identifies the editor to
    // reopen, not the entry last touched.
    QCOMPARE(page->getFocus(), focus);
    QVERIFY(paneOf(page));
    QVERIFY(page->buttons.at(0)->isSelected());
    QCOMPARE(page->buttons.at(0)->getText(), text);
    const QStringList labels = bars ? SixBars : FourFields;
    for (int i = 0; i < labels.size(); ++i) {
        Widget* checkbox = scope.menu.find(labels.at(i));
        QVERIFY(checkbox);
        QCOMPARE(static_cast<MenuButton*>(checkbox)->isSelected(), after.at(i) == QLatin1Char('1'));
    }
    // Fetched after the press, so this is the editor of the rebuilt page. Exclusive editors have
    // no all-active button and return null.
    MenuButton* allButton = editorOfRow(page, 0)->getAllButton();
    QCOMPARE(allButton != nullptr, !exclusive);
    if (allButton)
        QCOMPARE(allButton->isSelected(), !after.contains(QLatin1Char('0')));
    QCOMPARE(scope.menu.queuedEventCount(), 0);
}

void TestActiveFields::barsNotOffered_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("text");
    QTest::newRow("bar 2 off") << "1011" << "all active* 1* - 3* 4*" << "Active Bars\nall";
    // The limit has only two bars here, so bars 3 and 4 are missing from it instead of switched
    // off; both cases must end as gaps.
    QTest::newRow("two of four") << "11" << "all active* 1* 2* - -" << "Active Bars\nall";
    QTest::newRow("none") << "" << "all active - - - -" << "Active Bars\nnone";
}

// A bar the availability configuration does not offer, or does not have, is a gap that
// the row text never names; the all-active checkbox follows the offered bars and
// switches every bar, offered or not.
void TestActiveFields::barsNotOffered()
{
    QFETCH(QString, offered);
    QFETCH(QString, pane);
    QFETCH(QString, text);
    ActiveFieldScope scope;
    BarSetting barSetting(FourBars, QStringLiteral("1111"));
    // Cuts the labels to the length of the pattern, so "11" gives a limit with bars 1 and 2 only,
    // and an empty pattern one without bars.
    LabelledBarConfig limit(FourBars.mid(0, offered.size()));
    limit.setBarsEnabled(offered);
    Attribute* focus = barSetting.config.getBarAttributes().at(0)->getBargraphEnabledAttribute();
    FieldPage* page = scope.open({barRow(barSetting, true, &limit)}, focus);
    QCOMPARE(describePane(page), QStringList{pane});
    QCOMPARE(page->buttons.at(0)->getText(), text);
    auto* editor = editorOf<ActiveFieldMenu>(page->buttons.at(0));
    QVERIFY(editor);
    // With four bars the valid indices are 0 to 3. One below and two above the range must be
    // answered with false.
    for (int bar : {-1, 4, 5})
        QVERIFY(!editor->isBarAvailable(bar));

    // The checkbox toggles from what it shows: off when the offered bars are all on.
    // Without offered bars it never shows on, so each press switches every bar on.
    const bool allShown = pane.startsWith(QStringLiteral("all active*"));
    scope.tap(QStringLiteral("all\nactive"));
    QCOMPARE(barSetting.enabled(), allShown ? QStringLiteral("0000") : QStringLiteral("1111"));
    // The text is "none" on both paths: either all bars have just been switched off, or they are
    // all on but none is offered.
    QCOMPARE(page->buttons.at(0)->getText(), QStringLiteral("Active Bars\nnone"));
    scope.tap(QStringLiteral("all\nactive"));
    // After the first press the checkbox shows off on both paths, so the second press ends with
    // every bar on, including those not offered.
    QCOMPARE(barSetting.enabled(), QStringLiteral("1111"));
    QCOMPARE(page->buttons.at(0)->getText(), text);
}

void TestActiveFields::editorsWithoutEntriesStayClosed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty field list") << 0 << "Active Graph\nnone";
    QTest::newRow("no field list") << 1 << "Active Graph\nnone";
    QTest::newRow("configuration without bars") << 2 << "Active Bars\nnone";
    QTest::newRow("no configuration") << 3 << "Active Bars\nnone";
}

// Without entries an editor has no focus attribute, so a page without focus never opens
// it during a build. Pressing it opens an empty pane; the rebuild leaves it closed.
void TestActiveFields::editorsWithoutEntriesStayClosed()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    ActiveFieldScope scope;
    std::vector<FieldAttribute*> noFields;
    // The braces matter: with round brackets this line would declare a function instead of an
    // object.
    BarSetting noBars{QStringList()};
    DataAttribute<BarConfig> noConfiguration;
    // An initialised setting whose configuration is null, as opposed to the one above, which has a
    // configuration without bars.
    noConfiguration.init(nullptr, QStringLiteral("BarConfig"), QString(), nullptr, false);
    // Kinds 2 and 3 replace this row before the page opens, so the null field list reaches a page
    // only for kind 1.
    Row row = fieldRow(kind == 0 ? &noFields : nullptr, true, false);
    if (kind >= 2)
        row = barRow(kind == 3 ? &noConfiguration : &noBars.setting, true);
    FieldPage* page = scope.open({row});
    QCOMPARE(page->getFocus(), nullptr);
    // This null focus attribute equals the page's null focus, yet it must not count as a match
    // that opens the pane.
    QCOMPARE(editorOfRow(page, 0)->getFocusAttribute(), nullptr);
    QVERIFY(!paneOf(page));
    QCOMPARE(page->buttons.at(0)->getText(), text);

    scope.tap(page->buttons.at(0));
    QVERIFY(paneOf(page));
    // Requests the rebuild by hand, since the empty pane has no entry to press; the step after it
    // lets the rebuild run before the count is read.
    page->showThis();
    scope.menu.step();
    QCOMPARE(page->builds, 2);
    QVERIFY(!paneOf(page));
    QVERIFY(!page->buttons.at(0)->isSelected());
}

// Sixty-four bars of a configuration without a group: sixteen rows, every label empty
// with its warning, and the checkboxes still switch their bars.
void TestActiveFields::sixtyFourBarsWithoutLabels()
{
    ActiveFieldScope scope;
    BarConfig config(nullptr);
    for (int i = 0; i < 64; ++i)
        config.addBarAttribute(new BarAttribute);
    DataAttribute<BarConfig> setting;
    setting.init(nullptr, QStringLiteral("BarConfig"), QString(), &config, false);
    // The capture has to start before the page opens, because the label warnings are printed while
    // the pane is being built.
    TestSupport::StdoutCapture capture;
    FieldPage* page =
        scope.open({barRow(&setting, true)}, config.getBarAttributes().at(0)->getBargraphEnabledAttribute());
    const QString printed = capture.text();
    QVERIFY(printed.contains(QStringLiteral("warning: BarConfig::getChannelLabels: no group\n")));
    // Index 63 is the last of the 64 bars, so this line shows that the label lookup ran through to
    // the end.
    QVERIFY(printed.contains(QStringLiteral("warning: BarConfig::getChannelLabel: index too large: 63\n")));
    // 64 bars at four to a row make 16 full rows, without an extra one.
    QCOMPARE(describePane(page).size(), 16);
    auto* editor = editorOf<ActiveFieldMenu>(page->buttons.at(0));
    QVERIFY(editor);
    QCOMPARE(int(editor->getBarButtons().size()), 64);
    // Takes up the warnings that the rebuild after the tap prints again; the text is read and
    // dropped.
    TestSupport::StdoutCapture quiet;
    // The button is passed directly, since empty labels leave no caption to search for. The press
    // rebuilds the page, so the checks below go to the configuration and the page, not to this
    // editor.
    scope.tap(editor->getBarButtons().at(1));
    quiet.text();
    QVERIFY(!config.getBarAttributes().at(1)->isBargraphEnabled());
    // The neighbouring bar must stay on, which shows that the press reached index 1 alone.
    QCOMPARE(config.getBarAttributes().at(2)->isBargraphEnabled(), true);
    QCOMPARE(page->builds, 2);
}

void TestActiveFields::catalogueTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(TestSupport::buildPath(MENUBASE_MENU_QM)));
    // Installed before the page is built, because the captions are put together during the build.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    {
        // The inner block ends the scope and its page while the translator is still installed.
        ActiveFieldScope scope;
        BarSetting barSetting(SixBars, QStringLiteral("111111"));
        BarSetting noBars(SixBars, QStringLiteral("000000"));
        FieldList allFields(FourFields, QStringLiteral("1111"));
        FieldList noFields(FourFields, QStringLiteral("0000"));
        FieldPage* page = scope.open({barRow(barSetting, true), barRow(noBars, false),
                                            fieldRow(&allFields.list, true, false),
                                            fieldRow(&noFields.list, false, false)});
        // Bars and fields share "all" and "none" in English but need different German words, "alle
        // Kanäle" against "alle" and "kein Kanal" against "keine". The titles come from the test
        // itself and stay untranslated.
        QCOMPARE(page->buttons.at(0)->getText(), QStringLiteral("Active Bars\nalle Kanäle"));
        QCOMPARE(page->buttons.at(1)->getText(), QStringLiteral("kein Kanal"));
        QCOMPARE(page->buttons.at(2)->getText(), QStringLiteral("Active Graph\nalle"));
        QCOMPARE(page->buttons.at(3)->getText(), QStringLiteral("keine"));
        scope.tap(page->buttons.at(2));
        // value(0) gives an empty string when there is no pane, so a failure shows up as a normal
        // mismatch.
        QCOMPARE(describePane(page).value(0), QStringLiteral("alle aktiv* M* S* I* LRA*"));
    }
    QCoreApplication::removeTranslator(&translator);
}

void TestActiveFields::paneScreenshots_data()
{
    // Has to supply the integer columns "orientation" and "scheme" that the test fetches and casts
    // to the harness enums.
    Harness::addVariantRows();
}

// The bar pane and the readout pane of the demo page; look at both.
void TestActiveFields::paneScreenshots()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    FieldPageTest::PageScope scope{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    auto* page = new ActiveFieldDemoPage;
    // Set before the page is shown, so that the row's caption is the exact text tapped below: C,
    // at index 2, is off and missing from it.
    page->bars.setBarsEnabled(QStringLiteral("110111"));
    scope.show(page);
    scope.tap(QStringLiteral("Active Bars\nL, R, LFE, Ls, Rs"));
    scope.menu.step(2);
    QVERIFY(paneOf(page));
    // Checks only that a screenshot was saved, not what it shows; an empty result fails the test.
    QVERIFY(!scope.menu.saveScreenshot(QStringLiteral("bars")).isEmpty());
    // Found through its label because this row is full width and its button shows only the list of
    // active entries, not the title.
    MenuButton* readouts = FieldPageTest::labelledButton(scope.menu, QStringLiteral("Active Readouts"));
    QVERIFY(readouts);
    scope.tap(readouts);
    scope.menu.step(2);
    QVERIFY(paneOf(page));
    QVERIFY(!scope.menu.saveScreenshot(QStringLiteral("readouts")).isEmpty());
}

QUILLON_TEST(TestActiveFields)
#include "tst_activefields.moc"
