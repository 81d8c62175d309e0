#include "fieldpagetest.h"
#include "labelledbarconfig.h"
#include "menubasetest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/schemecolor.h"
#include "datamodel/data.h"
#include "datamodel/instrumentcolorattribute.h"
#include "instrument/barattribute.h"
#include "instrument/barconfig.h"
#include "instrument/fieldattribute.h"
#include "menubase/buttongroup.h"
#include "menubase/colorbar.h"
#include "menubase/colorfieldmenu.h"
#include "menubase/colorfieldsmenu.h"
#include "menubase/colorrect.h"
#include "menubase/instrumentcolorselectionslider.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubar.h"
#include "menubase/radiobuttonlist.h"

#include <QTest>
#include <QTranslator>

#include <memory>
#include <vector>

// Named, not anonymous: the test area is compiled in unity batches, and the helpers of
// the active-field tests have the same names.
namespace ColorFieldsTest {

using Harness = TestSupport::MenuTestHarness;
using Row = FieldPage::Row;

const QStringList SixBars{"L", "R", "C", "LFE", "Ls", "Rs"};

// Background, peak hold, headroom, operation and normal colour of a bar, as the pattern
// "bg/pk/ov/op/no" writes them.
QString barColours(BarAttribute* bar)
{
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(bar->getBackgroundColorIndex())
        .arg(bar->getPeakholdColorIndex())
        .arg(bar->getOverColorIndex())
        .arg(bar->getOperationColorIndex())
        .arg(bar->getNormalColorIndex());
}

void setBarColours(BarAttribute* bar, const QString& pattern)
{
    const QStringList parts = pattern.split(QLatin1Char('/'));
    bar->setBackgroundColorIndex(parts.at(0).toInt());
    bar->setPeakholdColorIndex(parts.at(1).toInt());
    bar->setOverColorIndex(parts.at(2).toInt());
    bar->setOperationColorIndex(parts.at(3).toInt());
    bar->setNormalColorIndex(parts.at(4).toInt());
}

// A bar configuration of labelled bars in its setting, as an instrument holds it.
struct BarSetting
{
    explicit BarSetting(const QStringList& labels)
        : config(labels)
    {
        setting.init(nullptr, QStringLiteral("BarConfig"), QString(), &config, false);
    }
    BarAttribute* bar(int index) const { return config.getBarAttributes().at(index); }
    // Every bar's colours, " " between bars.
    QString colours() const
    {
        QStringList bars;
        for (BarAttribute* bar : config.getBarAttributes())
            bars.append(barColours(bar));
        return bars.join(QLatin1Char(' '));
    }

    LabelledBarConfig config;
    DataAttribute<BarConfig> setting;
};

// Display fields with three colours each ("Line", "Fill", "Text"), shown or hidden by
// the pattern ("1" shown), colour values 10 * field + position unless given.
struct ColourFields
{
    ColourFields(const QStringList& labels, const QString& shown, int colourCount = 3)
    {
        const char* const colourLabels[] = {"Line", "Fill", "Text"};
        for (int i = 0; i < labels.size(); ++i) {
            fields.push_back(std::make_unique<FieldAttribute>(&owner, labels.at(i), labels.at(i),
                                                              shown.mid(i, 1) == QLatin1String("1")));
            lists.push_back(std::make_unique<std::vector<InstrumentColorAttribute*>>());
            for (int c = 0; c < colourCount; ++c) {
                colours.push_back(std::make_unique<InstrumentColorAttribute>());
                colours.back()->init(&owner, QStringLiteral("%1%2").arg(labels.at(i)).arg(c),
                                     QString::fromLatin1(colourLabels[c % 3]), qMin(10 * i + c, 31));
                lists.back()->push_back(colours.back().get());
            }
            records.push_back({lists.back().get(), fields.back().get()});
        }
    }
    // Every field's colour values, "/" between positions and " " between fields.
    QString values() const
    {
        QStringList out;
        for (const ColorFieldAttribute& record : records) {
            QStringList one;
            for (InstrumentColorAttribute* colour : *record.colors)
                one.append(QString::number(colour->getValue()));
            out.append(one.join(QLatin1Char('/')));
        }
        return out.join(QLatin1Char(' '));
    }
    InstrumentColorAttribute* colour(int field, int position) const
    {
        return records.at(size_t(field)).colors->at(size_t(position));
    }

    Data owner;
    std::vector<std::unique_ptr<FieldAttribute>> fields;
    std::vector<std::unique_ptr<InstrumentColorAttribute>> colours;
    std::vector<std::unique_ptr<std::vector<InstrumentColorAttribute*>>> lists;
    std::vector<ColorFieldAttribute> records;
};

// An initialised frame with the palettes filled, in which colour-field pages open.
struct ColourScope : FieldPageTest::PageScope
{
    explicit ColourScope(Harness::Orientation orientation = Harness::Landscape,
                         Harness::Scheme scheme = Harness::Dark)
        : PageScope(orientation, scheme)
    {
        if (getInstrumentColorCount() == 0)
            initColorPalettes();
    }
    // Taps a pane button by its list and position.
    void tapIn(const std::shared_ptr<RadioButtonList>& list, int index)
    {
        QVERIFY(list);
        QVERIFY(list->getButton(index));
        tap(list->getButton(index));
    }
};

Row barRow(DataAttribute<BarConfig>* setting, bool compact)
{
    return [=](MenuScreen* page) {
        page->newRow();
        return compact ? page->addCompactColorFieldRow(setting) : page->addColorField(setting);
    };
}

Row fieldsRow(std::vector<ColorFieldAttribute>* records, bool compact)
{
    return [=](MenuScreen* page) {
        page->newRow();
        return compact ? page->addCompactActiveFieldRow(records, QStringLiteral("Graph Colors"))
                       : page->addActiveFieldRow(records, QStringLiteral("Graph Colors"));
    };
}

// The captions of a list's buttons, "*" after a selected one and "!" after a disabled one.
QStringList captions(const std::shared_ptr<RadioButtonList>& list)
{
    QStringList out;
    for (int i = 0; list && i < list->getButtonCount(); ++i) {
        MenuButton* button = list->getButton(i);
        out.append(button->getText() + (button->isSelected() ? QStringLiteral("*") : QString()) +
                   (button->isEnabled() ? QString() : QStringLiteral("!")));
    }
    return out;
}

// An on/off pair's captions with "on" or "off" marked.
QStringList markedPair(bool on)
{
    return on ? QStringList{"on*", "off"} : QStringList{"on", "off*"};
}

// The swatch the slider frames; -1 when none is.
int framedSwatch(ColorSelectionSlider* slider)
{
    for (ColorRect* rect : slider->getColorRects()) {
        if (rect->isSelected())
            return rect->getIndex();
    }
    return -1;
}

// The rows of the pane's grid, each as its cells: the button's caption, "-" for a gap.
QStringList gridRows(ColorFieldEditor* editor)
{
    QStringList rows;
    MenuButton* first = editor->getEntryList() ? editor->getEntryList()->getButton(0) : nullptr;
    // cell button -> cell -> row -> grid
    Widget* grid = first ? first->getParent()->getParent()->getParent() : nullptr;
    for (int r = 0; grid && r < grid->getChildCount(); ++r) {
        Widget* row = grid->getChild(r);
        QStringList cells;
        for (int c = 0; c < row->getChildCount(); ++c) {
            Widget* cell = row->getChild(c);
            auto* button = dynamic_cast<MenuButton*>(cell->getChild(cell->getChildCount() - 1));
            cells.append(button && button->isVisible() ? button->getText() : QStringLiteral("-"));
        }
        rows.append(cells.join(QLatin1Char(' ')));
    }
    return rows;
}

class TestColorFields : public QObject
{
    Q_OBJECT

private slots:
    void rowButtons_data();
    void rowButtons();
    void newBarPane_data();
    void newBarPane();
    void barStepsFollowTracking();
    void trackOnCopiesTheFirstBar();
    void peakholdFollowsItsZone_data();
    void peakholdFollowsItsZone();
    void navigationNeverWrites_data();
    void navigationNeverWrites();
    void stepOnThePeakholdColourEndsPeakholdBar();
    void reopenedPaneStartsAtTheFirstBar();
    void barGridRows_data();
    void barGridRows();
    void paneKeepsPreviewsAndRowsApart_data();
    void paneKeepsPreviewsAndRowsApart();
    void focusedEditorOpensDuringTheBuild_data();
    void focusedEditorOpensDuringTheBuild();
    void newFieldPane();
    void fieldStepsFollowTracking();
    void fieldTrackOnCopiesToShownFields();
    void shortRecordsAreNeverReadPast();
    void editorsWithNothingToEditStayClosed_data();
    void editorsWithNothingToEditStayClosed();
    void catalogueTexts();
    void colorPaneScreenshots_data();
    void colorPaneScreenshots();
};

void TestColorFields::rowButtons_data()
{
    QTest::addColumn<bool>("bars");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("bars, compact") << true << true << "" << "Colors";
    QTest::newRow("bars, full width") << true << false << "Colors" << "Configure";
    QTest::newRow("fields, compact") << false << true << "" << "Graph Colors";
    QTest::newRow("fields, full width") << false << false << "Graph Colors" << "Configure";
}

// A plain button with the title in a compact row, otherwise a labelled row reading
// "Configure"; the text stays when the pane opens and a colour changes.
void TestColorFields::rowButtons()
{
    QFETCH(bool, bars);
    QFETCH(bool, compact);
    QFETCH(QString, label);
    QFETCH(QString, text);
    ColourScope scope;
    BarSetting barSetting(SixBars);
    ColourFields fields({"M", "S"}, "11");
    FieldPage* page =
        scope.open({bars ? barRow(&barSetting.setting, compact) : fieldsRow(&fields.records, compact)});
    MenuButton* button = page->buttons.at(0);
    QCOMPARE(button->getText(), text);
    auto* labelled = dynamic_cast<LabeledButton*>(button->getParent());
    QCOMPARE(labelled != nullptr, !compact);
    if (labelled)
        QCOMPARE(labelled->getText(), label);
    scope.tap(button);
    QVERIFY(scope.menu.find(QStringLiteral("Choose Default Color")));
    scope.tap(QStringLiteral(">"));
    QCOMPARE(button->getText(), text);
    QVERIFY(button->isSelected());
}

void TestColorFields::newBarPane_data()
{
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("peakhold");
    const QString defaults = QStringLiteral("1/7/28/29/13");
    QTest::newRow("six alike") << QStringList(6, defaults) << "on" << "off";
    QTest::newRow("Ls differs in its operation colour")
        << QStringList{defaults, defaults, defaults, defaults, "1/7/28/30/13", defaults} << "off" << "off";
    QTest::newRow("bar 1 follows its zone, R not")
        << QStringList{"1/-1/28/29/13", defaults, defaults, defaults, defaults, defaults} << "off" << "on";
    QTest::newRow("all follow their zones") << QStringList(6, "4/-1/28/29/13") << "on" << "on";
}

// A new pane marks "Background" and channel 1, previews bar 1, stands the slider on
// bar 1's background with its default, names bar 1 in "All track %1", which reads on
// exactly when all bars agree, and writes nothing.
void TestColorFields::newBarPane()
{
    QFETCH(QStringList, colours);
    QFETCH(QString, track);
    QFETCH(QString, peakhold);
    ColourScope scope;
    BarSetting bars(SixBars);
    for (int i = 0; i < 6; ++i)
        setBarColours(bars.bar(i), colours.at(i));
    const QString before = bars.colours();
    FieldPage* page = scope.open({barRow(&bars.setting, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldMenu>(page->buttons.at(0));
    QVERIFY(editor);

    QVERIFY(scope.menu.find(QStringLiteral("Selection: Colors")));
    const QString peakholdKind =
        peakhold == QLatin1String("on") ? QStringLiteral("Peakhold!") : QStringLiteral("Peakhold");
    QCOMPARE(captions(editor->getColorKindList()),
             (QStringList{"Background*", peakholdKind, "Headroom", "Operation Range", "Normal"}));
    QCOMPARE(captions(editor->getChannelList()), (QStringList{"L*", "R", "C", "LFE", "Ls", "Rs"}));
    QCOMPARE(editor->getPreviewBar()->getBarAttribute(), bars.bar(0));
    InstrumentColorSelectionSlider* slider = editor->getSlider();
    QVERIFY(slider);
    QCOMPARE(slider->getColorIndex(), bars.bar(0)->getBackgroundColorIndex());
    QCOMPARE(slider->getDefaultColorIndex(), 1);
    QCOMPARE(framedSwatch(slider), bars.bar(0)->getBackgroundColorIndex());
    QVERIFY(scope.menu.find(QStringLiteral("All track L")));
    QCOMPARE(captions(editor->getTrackList()), markedPair(track == QLatin1String("on")));
    QCOMPARE(editor->isTrackAll(), track == QLatin1String("on"));
    QVERIFY(scope.menu.find(QStringLiteral("Peakhold = Bar")));
    QCOMPARE(captions(editor->getPeakholdList()), markedPair(peakhold == QLatin1String("on")));
    QCOMPARE(page->getFocus(), bars.bar(0)->getNormalColorIndexAttribute());
    QCOMPARE(bars.colours(), before);
    QCOMPARE(page->builds, 1);
}

// With tracking a step changes that colour kind on all six bars; choosing channel 3
// ends tracking, and later steps change bar 3 only.
void TestColorFields::barStepsFollowTracking()
{
    ColourScope scope;
    BarSetting bars(SixBars);
    FieldPage* page = scope.open({barRow(&bars.setting, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldMenu>(page->buttons.at(0));
    scope.tap(QStringLiteral(">"));
    QCOMPARE(bars.colours(), QStringList(6, "2/7/28/29/13").join(QLatin1Char(' ')));
    scope.tapIn(editor->getColorKindList(), 2);
    scope.tap(QStringLiteral("<<"));
    QCOMPARE(bars.colours(), QStringList(6, "2/7/0/29/13").join(QLatin1Char(' ')));

    scope.tap(QStringLiteral("C"));
    QCOMPARE(captions(editor->getTrackList()), (QStringList{"on", "off*"}));
    QCOMPARE(captions(editor->getChannelList()).at(2), QStringLiteral("C*"));
    QCOMPARE(editor->getPreviewBar()->getBarAttribute(), bars.bar(2));
    scope.tap(QStringLiteral(">"));
    scope.tap(QStringLiteral(">"));
    QCOMPARE(bars.colours(), QStringLiteral("2/7/0/29/13 2/7/0/29/13 2/7/2/29/13 2/7/0/29/13 2/7/0/29/13 2/7/0/29/13"));
    QCOMPARE(page->builds, 1);
}

// "All track %1" on copies bar 1's five colours into every bar, makes bar 1 current
// and marks channel 1; the steps that follow go to every bar again.
void TestColorFields::trackOnCopiesTheFirstBar()
{
    ColourScope scope;
    BarSetting bars(SixBars);
    const QStringList start{"3/-1/20/21/22", "4/8/24/25/26", "5/9/1/2/3", "6/10/4/5/6", "7/11/7/8/9", "8/12/10/11/12"};
    for (int i = 0; i < 6; ++i)
        setBarColours(bars.bar(i), start.at(i));
    FieldPage* page = scope.open({barRow(&bars.setting, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldMenu>(page->buttons.at(0));
    QVERIFY(!editor->isTrackAll());
    scope.tap(QStringLiteral("LFE"));
    QCOMPARE(editor->getCurrentBar(), 3);
    QCOMPARE(captions(editor->getPeakholdList()), (QStringList{"on", "off*"}));
    scope.tapIn(editor->getTrackList(), 0);
    QCOMPARE(bars.colours(), QStringList(6, "3/-1/20/21/22").join(QLatin1Char(' ')));
    QCOMPARE(editor->getCurrentBar(), 0);
    QVERIFY(editor->isTrackAll());
    QCOMPARE(captions(editor->getChannelList()).first(), QStringLiteral("L*"));
    QCOMPARE(captions(editor->getChannelList()).filter(QStringLiteral("*")).size(), 1);
    QCOMPARE(editor->getPreviewBar()->getBarAttribute(), bars.bar(0));
    QCOMPARE(captions(editor->getPeakholdList()), (QStringList{"on*", "off"}));
    QCOMPARE(editor->getSlider()->getColorIndex(), 3);
    scope.tap(QStringLiteral("<"));
    QCOMPARE(bars.colours(), QStringList(6, "2/-1/20/21/22").join(QLatin1Char(' ')));
}

void TestColorFields::peakholdFollowsItsZone_data()
{
    QTest::addColumn<bool>("tracking");
    QTest::addColumn<QString>("afterOn");
    QTest::addColumn<QString>("afterOff");
    QTest::newRow("tracking: every bar")
        << true << "1/-1/28/29/13 1/-1/28/29/13 1/-1/28/29/13 1/-1/28/29/13"
        << "1/7/28/29/13 1/7/28/29/13 1/7/28/29/13 1/7/28/29/13";
    QTest::newRow("bar R alone")
        << false << "1/3/28/29/13 1/-1/28/29/13 1/3/28/29/13 1/3/28/29/13"
        << "1/3/28/29/13 1/7/28/29/13 1/3/28/29/13 1/3/28/29/13";
}

// "Peakhold = Bar" on sets -1 and disables the "Peakhold" kind; off writes the
// default 7 and enables it again.
void TestColorFields::peakholdFollowsItsZone()
{
    QFETCH(bool, tracking);
    QFETCH(QString, afterOn);
    QFETCH(QString, afterOff);
    ColourScope scope;
    BarSetting bars({"L", "R", "C", "S"});
    for (int i = 0; i < 4; ++i)
        bars.bar(i)->setPeakholdColorIndex(3);
    FieldPage* page = scope.open({barRow(&bars.setting, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldMenu>(page->buttons.at(0));
    if (!tracking)
        scope.tap(QStringLiteral("R"));
    scope.tapIn(editor->getPeakholdList(), 0);
    QCOMPARE(bars.colours(), afterOn);
    QVERIFY(!editor->getPeakholdColorButton()->isEnabled());
    QCOMPARE(captions(editor->getPeakholdList()), (QStringList{"on*", "off"}));
    scope.tapIn(editor->getPeakholdList(), 1);
    QCOMPARE(bars.colours(), afterOff);
    QVERIFY(editor->getPeakholdColorButton()->isEnabled());
    QCOMPARE(captions(editor->getPeakholdList()), (QStringList{"on", "off*"}));
    QCOMPARE(page->builds, 1);
}

void TestColorFields::navigationNeverWrites_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("peakhold");
    // A kind by its button, a channel by its label.
    QTest::newRow("peak hold kind, then the bar that follows its zone") << QStringList{"Peakhold", "R"} << "on";
    QTest::newRow("every kind, every channel")
        << QStringList{"Peakhold", "Headroom", "Operation Range", "Normal", "L", "R", "C", "LFE", "Background"}
        << "off";
    QTest::newRow("the bar that follows its zone, then its peak hold kind") << QStringList{"R", "Peakhold"} << "on";
    QTest::newRow("tracking off and on again via a channel") << QStringList{"C", "L", "Normal"} << "off";
}

// Building the pane, choosing a colour kind or a bar only move the slider: a peak hold
// of -1 and a colour outside the palette survive, and the switch reads the stored
// value.
void TestColorFields::navigationNeverWrites()
{
    QFETCH(QStringList, taps);
    QFETCH(QString, peakhold);
    ColourScope scope;
    BarSetting bars({"L", "R", "C", "LFE"});
    setBarColours(bars.bar(1), QStringLiteral("40/-1/28/29/13"));
    setBarColours(bars.bar(3), QStringLiteral("1/7/28/29/99"));
    const QString before = bars.colours();
    FieldPage* page = scope.open({barRow(&bars.setting, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldMenu>(page->buttons.at(0));
    TestSupport::StdoutCapture warnings;
    for (const QString& caption : taps)
        scope.tap(caption);
    warnings.text();
    QCOMPARE(bars.colours(), before);
    QCOMPARE(captions(editor->getPeakholdList()), markedPair(peakhold == QLatin1String("on")));
}

// With "Peakhold" the current kind, "Peakhold = Bar" on leaves the slider on no swatch;
// a step then gives the line a colour of its own again, and the switch says so.
void TestColorFields::stepOnThePeakholdColourEndsPeakholdBar()
{
    ColourScope scope;
    BarSetting bars({"L", "R"});
    FieldPage* page = scope.open({barRow(&bars.setting, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldMenu>(page->buttons.at(0));
    scope.tap(QStringLiteral("Peakhold"));
    QCOMPARE(editor->getSlider()->getColorIndex(), 7);
    scope.tapIn(editor->getPeakholdList(), 0);
    QCOMPARE(bars.colours(), QStringLiteral("1/-1/28/29/13 1/-1/28/29/13"));
    QCOMPARE(framedSwatch(editor->getSlider()), -1);
    scope.tap(QStringLiteral(">"));
    QCOMPARE(bars.colours(), QStringLiteral("1/0/28/29/13 1/0/28/29/13"));
    QCOMPARE(captions(editor->getPeakholdList()), markedPair(false));
    QVERIFY(editor->getPeakholdColorButton()->isEnabled());
}

// A pane built again without a rebuild of the page starts, like a new editor's, on the
// first bar and "Background", and its marks say so.
void TestColorFields::reopenedPaneStartsAtTheFirstBar()
{
    ColourScope scope;
    BarSetting bars(SixBars);
    ColourFields fields({"M"}, "1");
    FieldPage* page = scope.open({barRow(&bars.setting, true), fieldsRow(&fields.records, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldMenu>(page->buttons.at(0));
    scope.tap(QStringLiteral("Headroom"));
    scope.tap(QStringLiteral("LFE"));
    scope.tap(page->buttons.at(1));
    scope.tap(page->buttons.at(0));
    QCOMPARE(page->builds, 1);
    QCOMPARE(editor->getCurrentBar(), 0);
    QCOMPARE(captions(editor->getColorKindList()).first(), QStringLiteral("Background*"));
    QCOMPARE(captions(editor->getChannelList()).first(), QStringLiteral("L*"));
    QCOMPARE(editor->getPreviewBar()->getBarAttribute(), bars.bar(0));
    QCOMPARE(editor->getSlider()->getColorIndex(), 1);
}

void TestColorFields::barGridRows_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("one") << 1 << QStringList{"1 - - -"};
    QTest::newRow("four: one row") << 4 << QStringList{"1 2 3 4"};
    QTest::newRow("five: a second row with three gaps") << 5 << QStringList{"1 2 3 4", "5 - - -"};
    QTest::newRow("eight") << 8 << QStringList{"1 2 3 4", "5 6 7 8"};
}

// Whole rows of four cells, every bar listed, switched on or not.
void TestColorFields::barGridRows()
{
    QFETCH(int, bars);
    QFETCH(QStringList, rows);
    ColourScope scope;
    QStringList labels;
    for (int i = 1; i <= bars; ++i)
        labels.append(QString::number(i));
    BarSetting setting(labels);
    setting.config.setBarsEnabled(QStringLiteral("0101"));
    FieldPage* page = scope.open({barRow(&setting.setting, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldMenu>(page->buttons.at(0));
    QCOMPARE(gridRows(editor), rows);
}

void TestColorFields::paneKeepsPreviewsAndRowsApart_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("colours");
    QTest::addColumn<QString>("shown");
    for (const Harness::Orientation orientation : {Harness::Landscape, Harness::Portrait}) {
        const char* name = orientation == Harness::Landscape ? "landscape" : "portrait";
        QTest::addRow("%s, bars", name) << int(orientation) << 0 << QString();
        QTest::addRow("%s, two colours, two rows", name) << int(orientation) << 2 << "11111";
        QTest::addRow("%s, three colours, a hidden row", name) << int(orientation) << 3 << "11110000111";
        QTest::addRow("%s, one colour, three rows", name) << int(orientation) << 1 << "111111111";
    }
}

// However few colour kinds stand beside the grid, every preview stays at least one
// button high, the grid stays above the "All track" row and no two buttons overlap.
void TestColorFields::paneKeepsPreviewsAndRowsApart()
{
    QFETCH(int, orientation);
    QFETCH(int, colours);
    QFETCH(QString, shown);
    ColourScope scope{Harness::Orientation(orientation)};
    BarSetting bars({"L", "R", "C", "LFE", "Ls", "Rs", "Lb", "Rb"});
    QStringList labels;
    for (int i = 0; i < shown.size(); ++i)
        labels << QStringLiteral("F%1").arg(i + 1);
    ColourFields fields(labels, shown, colours);
    FieldPage* page = scope.open({colours == 0 ? barRow(&bars.setting, true) : fieldsRow(&fields.records, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldEditor>(page->buttons.at(0));
    QVERIFY(editor && editor->getEntryList() && editor->getTrackList());
    const int buttonHeight = scope.menu.frame()->getButtonHeight();
    int gridBottom = 0;
    for (int i = 0; i < editor->getEntryList()->getButtonCount(); ++i) {
        MenuButton* button = editor->getEntryList()->getButton(i);
        // cell button -> cell; the cell's first child holds the preview between spacers
        Widget* preview = button->getParent()->getChild(0)->getChild(1);
        QVERIFY2(preview->getHeight() >= buttonHeight, qPrintable(button->getText()));
        gridBottom = qMax(gridBottom, button->getScreenY0() + button->getHeight());
    }
    // track button -> pair -> row
    Widget* trackRow = editor->getTrackList()->getButton(0)->getParent()->getParent();
    QVERIFY(gridBottom <= trackRow->getScreenY0());
    // row -> column -> top row; the large preview comes first in it
    QVERIFY(trackRow->getParent()->getParent()->getChild(0)->getHeight() >= buttonHeight);
    const QStringList faults = Harness::layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestColorFields::focusedEditorOpensDuringTheBuild_data()
{
    QTest::addColumn<bool>("bars");
    QTest::newRow("bars") << true;
    QTest::newRow("fields") << false;
}

// The first bar's normal colour, or the first shown field's first colour, as the
// page's focus opens the pane while the page is built; a rebuild opens it again.
void TestColorFields::focusedEditorOpensDuringTheBuild()
{
    QFETCH(bool, bars);
    ColourScope scope;
    BarSetting barSetting(SixBars);
    ColourFields fields({"M", "S", "I"}, "011");
    Attribute* focus = bars ? static_cast<Attribute*>(barSetting.bar(0)->getNormalColorIndexAttribute())
                            : fields.colour(1, 0);
    FieldPage* page = scope.open({bars ? barRow(&barSetting.setting, false) : fieldsRow(&fields.records, false)},
                                 focus);
    auto* editor = editorOf<ColorFieldEditor>(page->buttons.at(0));
    QVERIFY(page->buttons.at(0)->isSelected());
    QVERIFY(editor->getSlider());
    QCOMPARE(page->getFocus(), focus);
    page->showThis();
    scope.menu.step();
    QCOMPARE(page->builds, 2);
    QVERIFY(editorOf<ColorFieldEditor>(page->buttons.at(0))->getSlider());
    QVERIFY(scope.menu.find(QStringLiteral("Selection: Colors")));
    // Pressed again, the open row closes.
    scope.tap(page->buttons.at(0));
    QCOMPARE(page->getFocus(), nullptr);
    QVERIFY(!page->buttons.at(0)->isSelected());
}

// The field editor's new pane: the first shown field and its first colour marked, the
// kinds named after that field's colours, hidden fields as gaps, "All track %1" after
// the first shown field; nothing written.
void TestColorFields::newFieldPane()
{
    ColourScope scope;
    ColourFields fields({"M", "S", "I", "LRA", "TP"}, "01101");
    const QString before = fields.values();
    FieldPage* page = scope.open({fieldsRow(&fields.records, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldsMenu>(page->buttons.at(0));
    QVERIFY(editor);
    QCOMPARE(editor->getFirstShownField(), 1);
    QCOMPARE(captions(editor->getColorKindList()), (QStringList{"Line*", "Fill", "Text"}));
    QCOMPARE(gridRows(editor), (QStringList{"- S I -", "TP - - -"}));
    QCOMPARE(captions(editor->getFieldList()), (QStringList{"S*", "I", "TP"}));
    QVERIFY(scope.menu.find(QStringLiteral("All track S")));
    QCOMPARE(captions(editor->getTrackList()), (QStringList{"on", "off*"}));
    QCOMPARE(editor->getColorBar()->getColorAttributes(), fields.records.at(1).colors);
    QCOMPARE(editor->getSlider()->getColorIndex(), 10);
    QCOMPARE(editor->getSlider()->getDefaultColorIndex(), 10);
    QVERIFY(!scope.menu.find(QStringLiteral("Peakhold = Bar")));
    QCOMPARE(page->getFocus(), fields.colour(1, 0));

    scope.tapIn(editor->getColorKindList(), 2);
    QCOMPARE(editor->getSlider()->getColorIndex(), 12);
    scope.tap(QStringLiteral("TP"));
    QCOMPARE(editor->getSlider()->getColorIndex(), 31);
    QCOMPARE(editor->getColorBar()->getColorAttributes(), fields.records.at(4).colors);
    QCOMPARE(fields.values(), before);
}

// While tracking, a step writes that colour position of every field, shown or not;
// after a field is chosen only that field's.
void TestColorFields::fieldStepsFollowTracking()
{
    ColourScope scope;
    ColourFields fields({"M", "S", "I"}, "101");
    for (auto& colour : fields.colours)
        colour->setValue(5);
    FieldPage* page = scope.open({fieldsRow(&fields.records, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldsMenu>(page->buttons.at(0));
    QVERIFY(editor->isTrackAll());
    scope.tapIn(editor->getColorKindList(), 1);
    scope.tap(QStringLiteral(">"));
    QCOMPARE(fields.values(), QStringLiteral("5/6/5 5/6/5 5/6/5"));
    scope.tap(QStringLiteral("I"));
    QCOMPARE(captions(editor->getTrackList()), (QStringList{"on", "off*"}));
    scope.tap(QStringLiteral(">>"));
    QCOMPARE(fields.values(), QStringLiteral("5/6/5 5/6/5 5/31/5"));
}

// "All track %1" on copies the first shown field's colours into every other shown
// field; hidden fields keep theirs.
void TestColorFields::fieldTrackOnCopiesToShownFields()
{
    ColourScope scope;
    ColourFields fields({"M", "S", "I", "LRA"}, "0111");
    FieldPage* page = scope.open({fieldsRow(&fields.records, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldsMenu>(page->buttons.at(0));
    scope.tap(QStringLiteral("LRA"));
    scope.tapIn(editor->getTrackList(), 0);
    QCOMPARE(fields.values(), QStringLiteral("0/1/2 10/11/12 10/11/12 10/11/12"));
    QCOMPARE(editor->getCurrentField(), 1);
    QCOMPARE(captions(editor->getFieldList()), (QStringList{"S*", "I", "LRA"}));
    QVERIFY(editor->isAllColorsTracked());
}

// A record with fewer colours than the current position is never read past: choosing
// it leaves the slider where it was, steps skip it, and tracking copies what it has.
void TestColorFields::shortRecordsAreNeverReadPast()
{
    ColourScope scope;
    ColourFields fields({"M", "S"}, "11");
    ColourFields shortOne({"X"}, "1", 1);
    fields.records.push_back(shortOne.records.at(0));
    FieldPage* page = scope.open({fieldsRow(&fields.records, true)});
    scope.tap(page->buttons.at(0));
    auto* editor = editorOf<ColorFieldsMenu>(page->buttons.at(0));
    QVERIFY(!editor->isAllColorsTracked());
    scope.tapIn(editor->getColorKindList(), 2);
    scope.tap(QStringLiteral("X"));
    QCOMPARE(editor->getCurrentField(), 2);
    QCOMPARE(editor->getSlider()->getColorIndex(), 2);
    scope.tap(QStringLiteral(">"));
    QCOMPARE(fields.values(), QStringLiteral("0/1/2 10/11/12 0"));
    scope.tapIn(editor->getTrackList(), 0);
    QCOMPARE(fields.values(), QStringLiteral("0/1/2 0/1/2 0"));
    scope.tap(QStringLiteral(">"));
    QCOMPARE(fields.values(), QStringLiteral("0/1/3 0/1/3 0"));
}

void TestColorFields::editorsWithNothingToEditStayClosed_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("configuration without bars") << 0;
    QTest::newRow("no configuration") << 1;
    QTest::newRow("no field shown") << 2;
    QTest::newRow("empty field list") << 3;
    QTest::newRow("no field list") << 4;
    QTest::newRow("first shown field without colours") << 5;
}

// Without a colour to edit an editor has no focus attribute, so a page without focus
// never opens it; pressed, it shows an empty pane under its subtitle.
void TestColorFields::editorsWithNothingToEditStayClosed()
{
    QFETCH(int, kind);
    ColourScope scope;
    BarSetting noBars{QStringList()};
    DataAttribute<BarConfig> noConfiguration;
    noConfiguration.init(nullptr, QStringLiteral("BarConfig"), QString(), nullptr, false);
    ColourFields hidden({"M", "S"}, "00");
    std::vector<ColorFieldAttribute> empty;
    ColourFields noColours({"M"}, "1", 0);
    const Row rows[] = {barRow(&noBars.setting, true), barRow(&noConfiguration, true), fieldsRow(&hidden.records, true),
                        fieldsRow(&empty, true), fieldsRow(nullptr, true), fieldsRow(&noColours.records, true)};
    FieldPage* page = scope.open({rows[kind]});
    auto* editor = editorOf<ColorFieldEditor>(page->buttons.at(0));
    QCOMPARE(editor->getFocusAttribute(), nullptr);
    QCOMPARE(page->getFocus(), nullptr);
    QVERIFY(!page->buttons.at(0)->isSelected());
    scope.tap(page->buttons.at(0));
    QVERIFY(page->buttons.at(0)->isSelected());
    QVERIFY(scope.menu.find(QStringLiteral("Selection: Colors")));
    QVERIFY(!editor->getSlider());
    QVERIFY(!scope.menu.find(QStringLiteral("Choose Default Color")));
    page->showThis();
    scope.menu.step();
    QCOMPARE(page->builds, 2);
    QVERIFY(!page->buttons.at(0)->isSelected());
}

void TestColorFields::catalogueTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(TestSupport::buildPath(MENUBASE_MENU_QM)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    {
        ColourScope scope;
        BarSetting bars(SixBars);
        ColourFields fields({"M", "S"}, "11");
        FieldPage* page = scope.open({barRow(&bars.setting, true), fieldsRow(&fields.records, false)});
        QCOMPARE(page->buttons.at(0)->getText(), QStringLiteral("Farben"));
        QCOMPARE(page->buttons.at(1)->getText(), QStringLiteral("Festlegen"));
        scope.tap(page->buttons.at(0));
        auto* bar = editorOf<ColorFieldMenu>(page->buttons.at(0));
        QVERIFY(scope.menu.find(QStringLiteral("Auswahl: Farben")));
        QCOMPARE(captions(bar->getColorKindList()),
                 (QStringList{"Hintergrund*", "Spitzenwert", "Übersteuerung", "Operation Range", "Normalbereich"}));
        QVERIFY(scope.menu.find(QStringLiteral("Alle wie L")));
        QVERIFY(scope.menu.find(QStringLiteral("Spitzenwert = Balken")));
        QCOMPARE(captions(bar->getTrackList()), (QStringList{"ja*", "nein"}));
        scope.tap(page->buttons.at(1));
        auto* list = editorOf<ColorFieldsMenu>(page->buttons.at(1));
        QVERIFY(scope.menu.find(QStringLiteral("Farbauswahl der Felder")));
        QVERIFY(scope.menu.find(QStringLiteral("Alle Felder wie M")));
        QCOMPARE(captions(list->getColorKindList()), (QStringList{"Linie*", "Fill", "Text"}));
        QCOMPARE(captions(list->getTrackList()), (QStringList{"an", "ab*"}));
    }
    QCoreApplication::removeTranslator(&translator);
}

void TestColorFields::colorPaneScreenshots_data()
{
    Harness::addVariantRows();
}

// The bar pane of a 5.1 meter with bar C current and its peak hold following the zone,
// and the field pane with a hidden field; look at both.
void TestColorFields::colorPaneScreenshots()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    ColourScope scope{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    BarSetting bars(SixBars);
    setBarColours(bars.bar(2), QStringLiteral("3/-1/20/21/22"));
    ColourFields fields({"M", "S", "I", "LRA", "TP"}, "11011");
    FieldPage* page = scope.open({barRow(&bars.setting, true), fieldsRow(&fields.records, true)});
    scope.tap(page->buttons.at(0));
    scope.tap(QStringLiteral("C"));
    scope.menu.step(2);
    MENUBASE_COMPARE_SCREEN(scope.menu, QStringLiteral("bars"));
    scope.tap(page->buttons.at(1));
    scope.menu.step(2);
    MENUBASE_COMPARE_SCREEN(scope.menu, QStringLiteral("fields"));
}

QUILLON_TEST(TestColorFields)

} // namespace ColorFieldsTest

#include "tst_colorfields.moc"
