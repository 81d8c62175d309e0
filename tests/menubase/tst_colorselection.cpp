/*
 * Checks how a colour setting is edited in the menu, from the field button through the opened
 * swatch slider back to the stored value and the repainted button. Some tests place a bare slider
 * in a panel and read its geometry, pixels or reports; others open a page built from field
 * builders and tap through it as a user would. The helpers at the top supply the settings, the
 * frame and the pixel reading for both kinds. Widget pointers hold only until the page rebuilds,
 * so tests that trigger a rebuild fetch the buttons again afterwards. Simulated input takes effect
 * as the frame steps, which makes the order of press, step and check part of what is tested.
 */
#include "colordemopage.h"
#include "fieldpagetest.h"
#include "menubasetest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/schemecolor.h"
#include "datamodel/data.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "menubase/colorchangeevent.h"
#include "menubase/colorrect.h"
#include "menubase/colorselectionslider.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/identifiercolorselectionslider.h"
#include "menubase/instrumentcolorselectionslider.h"
#include "menubase/label.h"
#include "menubase/labeledbutton.h"
#include "menubase/verticallayout.h"

#include <QSet>
#include <QTest>
#include <QTranslator>

#include <climits>

using Harness = TestSupport::MenuTestHarness;
using Field = FieldPage::Row;

namespace {

// Passed through the test tables as a plain int, hence the int(...) casts in the data rows and the
// int parameters of the helpers below.
enum Palette {
    InstrumentPalette,
    IdentifierPalette,
};

// Any value other than InstrumentPalette selects the identifier palette. An index outside the
// palette is passed on as it is, so the lookup's own fallback and warning apply.
QColor paletteColour(int palette, int index)
{
    return palette == InstrumentPalette ? getQtInstrumentColor(index) : getQtIdentifierColor(index);
}

// An initialised frame with the palettes filled and colour settings: an instrument
// colour "Needle Color" and an identifier colour "Group Color", both with the default
// 7, and four range colours 13, 29, 28 and 7.
struct ColorPageScope : FieldPageTest::PageScope
{
    explicit ColorPageScope(Harness::Orientation orientation = Harness::Landscape)
        : PageScope(orientation)
    {
        // The palettes are reached through free functions and outlast a scope, so a later scope
        // finds a count above zero and leaves them as they are.
        if (getInstrumentColorCount() == 0)
            initColorPalettes();
        // The default 7 lies inside both palettes, 0 to 31 and 0 to 9, so the same expected value
        // serves the default button of either slider.
        needle.init(&settings, QStringLiteral("NeedleColor"), QStringLiteral("Needle Color"), 7);
        group.init(&settings, QStringLiteral("GroupColor"), QStringLiteral("Group Color"), 7);
        const int rangeColours[4] = {13, 29, 28, 7};
        for (int i = 0; i < 4; ++i)
            ranges[i].init(&settings, QStringLiteral("Range%1").arg(i), QStringLiteral("Range %1").arg(i + 1),
                           rangeColours[i]);
    }

    // A full-width colour field.
    Field field(int palette)
    {
        // The builder captures the scope and hands out the address of its attribute, so the scope
        // has to stay alive for as long as the page can run the builder again.
        if (palette == InstrumentPalette)
            return [this](MenuScreen* page) { return page->addField(&needle); };
        return [this](MenuScreen* page) { return page->addField(&group); };
    }
    // A compact row of its own with one button that edits the four range colours.
    Field rangeList(const QString& label)
    {
        // The label is captured by value because the builder runs after this call has returned,
        // when a temporary passed by the caller is already gone.
        return [this, label](MenuScreen* page) {
            page->newRow();
            return page->addColorsButtonRow({&ranges[0], &ranges[1], &ranges[2], &ranges[3]},
                                            QStringLiteral("Colors"), label);
        };
    }
    NumericAttribute<int>& setting(int palette)
    {
        // The two attributes have different types, so one branch is cast to the shared base; the
        // other then converts to it as well. The result refers to the scope's own attribute, and
        // writing through it changes what the page shows.
        return palette == InstrumentPalette ? static_cast<NumericAttribute<int>&>(needle) : group;
    }
    // The colour the button shows in its middle.
    QColor buttonColour(MenuButton* button)
    {
        // The image is as large as the whole menu, so the screen coordinates from centreOf()
        // address the right pixel without an offset. Each call paints the button anew, which also
        // repeats any palette warning the painting prints.
        const QImage image = MenuBaseTest::paintOnto(*button, menu.width(), menu.height());
        const QPoint centre = Harness::centreOf(button);
        return MenuBaseTest::colourAt(image, centre.x(), centre.y());
    }

    // Declared ahead of the attributes that are initialised with its address: members are
    // destroyed in reverse order, so the settings outlive them.
    Data settings;
    InstrumentColorAttribute needle;
    IdentifierColorAttribute group;
    InstrumentColorAttribute ranges[4];
};

// The positions of the framed swatches.
QList<int> framedSwatches(const ColorSelectionSlider* slider)
{
    // Returning a list instead of one index lets a comparison fail both when no swatch is framed
    // and when an old frame was left behind next to the new one.
    QList<int> framed;
    for (ColorRect* rect : slider->getColorRects()) {
        if (rect->isSelected())
            framed.append(rect->getIndex());
    }
    return framed;
}

// A slider in a panel of the frame, laid out as the detail content lays it out.
ColorSelectionSlider* sliderInPanel(Harness& menu, int palette, int colorIndex)
{
    auto* panel = new Group(menu.frame());
    panel->setBounds(20, 40, menu.width() - 40, menu.height() - 80);
    panel->setLayout(new VerticalLayout(6, 6, 6, 6));
    // The cast gives both branches of the conditional a common type, as neither slider class
    // converts to the other.
    ColorSelectionSlider* slider = palette == InstrumentPalette
        ? static_cast<ColorSelectionSlider*>(InstrumentColorSelectionSlider::create(panel, colorIndex, 0))
        : IdentifierColorSelectionSlider::create(panel, colorIndex, 0);
    // The layout runs after the slider has been added, since the sizes and screen positions the
    // tests read come from this pass.
    panel->doLayout();
    return slider;
}

// Records every index a slider hands on.
class RecordingColorChange : public ColorChangeEvent
{
public:
    // The list is borrowed, not copied, so it must stay alive for as long as the slider can report
    // to it.
    explicit RecordingColorChange(QList<int>* indices)
        : indices(indices)
    {
    }
    // Appending instead of overwriting keeps the number of reports visible: a step that reported
    // twice would leave two entries.
    void process() override { indices->append(colorIndex); }

private:
    QList<int>* indices;
};

} // namespace

// Qt Test runs the private slots as tests and calls a slot named with the suffix _data first to
// fill the table for its partner. The test body runs once per row, so a fresh scope is built for
// each row and no setting carries over.
class TestColorSelection : public QObject
{
    Q_OBJECT

private slots:
    void paletteRows_data();
    void paletteRows();
    void stepButtons_data();
    void stepButtons();
    void sliderWithoutSwatchesReportsNothing();
    void showingAnIndexReportsNothing_data();
    void showingAnIndexReportsNothing();
    void swatchPressWritesWithinThePressDispatch();
    void swatchPaintKeepsMarginAndFramesSelection();
    void focusedFieldWaitsForItsPress_data();
    void focusedFieldWaitsForItsPress();
    void indexOutsideThePalette_data();
    void indexOutsideThePalette();
    void colorListOpensWithEveryFieldClosed_data();
    void colorListOpensWithEveryFieldClosed();
    void colorListFieldOpensInTheSecondGroup();
    void catalogueTexts();
    void screenshots_data();
    void screenshots();
};

void TestColorSelection::paletteRows_data()
{
    // A row holds at most 16 swatches: 32 instrument colours fill two rows, 10 identifier colours
    // fit in one.
    QTest::addColumn<int>("palette");
    QTest::addColumn<int>("swatches");
    QTest::addColumn<int>("rows");
    QTest::newRow("instrument") << int(InstrumentPalette) << 32 << 2;
    QTest::newRow("identifier") << int(IdentifierPalette) << 10 << 1;
}

void TestColorSelection::paletteRows()
{
    QFETCH(int, palette);
    QFETCH(int, swatches);
    QFETCH(int, rows);
    ColorPageScope scope;
    ColorSelectionSlider* slider = sliderInPanel(scope.menu, palette, 3);
    const std::vector<ColorRect*>& rects = slider->getColorRects();
    QCOMPARE(int(rects.size()), swatches);
    QCOMPARE(framedSwatches(slider), QList<int>{3});

    // Collects the distinct parents of the swatches in palette order; a row widget is added when
    // its first swatch is met, so the size of the list is the number of rows.
    QList<Widget*> rowWidgets;
    for (int i = 0; i < swatches; ++i) {
        ColorRect* rect = rects[size_t(i)];
        QCOMPARE(rect->getIndex(), i);
        QCOMPARE(rect->getColor(), paletteColour(palette, i));
        QCOMPARE(rect->getHeight(), scope.menu.frame()->getButtonHeight());
        if (!rowWidgets.contains(rect->getParent()))
            rowWidgets.append(rect->getParent());
    }
    QCOMPARE(rowWidgets.size(), rows);
    // The top edge of the step buttons, worked out from the centre of one of them. With a button
    // height of 40 and a centre at y 300 it is 300 - 20 = 280, and no swatch row may reach below
    // that.
    const int buttonsTop = Harness::centreOf(scope.menu.find(QStringLiteral("<<"))).y() -
        scope.menu.frame()->getButtonHeight() / 2;
    for (Widget* row : std::as_const(rowWidgets)) {
        // Expects the same count in every row, which holds because 32 divides evenly by 16. A
        // palette of 20 would leave 4 in its last row and need a different check here.
        QCOMPARE(row->getChildCount(), qMin(16, swatches));
        // One row shares its width among its swatches: no two differ by more than the
        // one spare pixel the layout hands out.
        QSet<int> widths;
        // Starts one pixel left of the screen, so a first swatch at x 0 still passes the
        // comparison.
        int right = -1;
        for (int i = 0; i < row->getChildCount(); ++i) {
            Widget* rect = row->getChild(i);
            widths.insert(rect->getWidth());
            QVERIFY(rect->getScreenX0() > right);
            // The last pixel the swatch covers. One at x 10 with width 20 ends at 29, so the next
            // may start at 30: touching is allowed, overlapping is not.
            right = rect->getScreenX0() + rect->getWidth() - 1;
        }
        QVERIFY(widths.size() <= 2);
        QVERIFY(*std::max_element(widths.begin(), widths.end()) - *std::min_element(widths.begin(), widths.end()) <=
                1);
        QVERIFY(row->getScreenY0() + row->getHeight() <= buttonsTop);
    }
}

void TestColorSelection::stepButtons_data()
{
    QTest::addColumn<int>("palette");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    // The button is found by its text, so this must match the untranslated caption exactly.
    const QString defaultButton = QStringLiteral("Choose Default Color");
    QTest::newRow("> inside") << int(InstrumentPalette) << 5 << ">" << 6;
    QTest::newRow("< inside") << int(InstrumentPalette) << 5 << "<" << 4;
    QTest::newRow("> on the last keeps it") << int(InstrumentPalette) << 31 << ">" << 31;
    QTest::newRow("< on the first keeps it") << int(InstrumentPalette) << 0 << "<" << 0;
    QTest::newRow(">> to the last") << int(InstrumentPalette) << 5 << ">>" << 31;
    QTest::newRow("<< to the first") << int(InstrumentPalette) << 5 << "<<" << 0;
    QTest::newRow("default") << int(InstrumentPalette) << 20 << defaultButton << 7;
    QTest::newRow("identifier > on the last") << int(IdentifierPalette) << 9 << ">" << 9;
    QTest::newRow("identifier >>") << int(IdentifierPalette) << 2 << ">>" << 9;
    QTest::newRow("identifier default") << int(IdentifierPalette) << 0 << defaultButton << 7;
    // From outside the palette the step is taken first and then clamped: 40 becomes 41 or 39, and
    // both end at 31; -1 becomes 0 or -2, and both end at 0. A step back from 40 therefore lands
    // on the last swatch.
    QTest::newRow("> from 40") << int(InstrumentPalette) << 40 << ">" << 31;
    QTest::newRow("< from 40") << int(InstrumentPalette) << 40 << "<" << 31;
    QTest::newRow("< from 99") << int(InstrumentPalette) << 99 << "<" << 31;
    QTest::newRow("> from -1") << int(InstrumentPalette) << -1 << ">" << 0;
    QTest::newRow("< from -1") << int(InstrumentPalette) << -1 << "<" << 0;
    // At the limits of int a plain addition would overflow. If INT_MAX + 1 wrapped to a negative
    // number, the clamp would give 0 instead of the expected 31.
    QTest::newRow("> from the largest int") << int(InstrumentPalette) << INT_MAX << ">" << 31;
    QTest::newRow("< from the smallest int") << int(InstrumentPalette) << INT_MIN << "<" << 0;
    QTest::newRow("identifier > from 10") << int(IdentifierPalette) << 10 << ">" << 9;
}

// Opening the field writes nothing; each step writes the clamped index and paints the
// field button in its colour.
void TestColorSelection::stepButtons()
{
    QFETCH(int, palette);
    QFETCH(int, stored);
    QFETCH(QString, button);
    QFETCH(int, expected);
    ColorPageScope scope;
    NumericAttribute<int>& setting = scope.setting(palette);
    setting.setValue(stored);
    // Rows with a stored index outside the palette print warnings while the field is painted;
    // capturing keeps them out of the test output. Their wording is checked in
    // indexOutsideThePalette().
    TestSupport::StdoutCapture warnings;
    FieldPage* page = scope.open({scope.field(palette)});
    MenuButton* field = page->buttons.at(0);
    scope.tap(field);
    ColorSelectionSlider* slider = page->findInDetail<ColorSelectionSlider>();
    QVERIFY(slider);
    QCOMPARE(setting.getValue(), stored);
    // The slider holds the stored index unclamped, so a stored 40 reads back as 40 until a step is
    // taken.
    QCOMPARE(slider->getColorIndex(), stored);
    QCOMPARE(slider->getDefaultColorIndex(), 7);

    scope.tap(button);
    QCOMPARE(setting.getValue(), expected);
    QCOMPARE(slider->getColorIndex(), expected);
    // Exactly one frame on the new index: this also proves that the frame of the previous index
    // was removed.
    QCOMPARE(framedSwatches(slider), QList<int>{expected});
    QCOMPARE(scope.buttonColour(field), paletteColour(palette, expected));
    warnings.text();
}

// An empty palette (before the palettes are filled) has nothing to select: the steps
// report no index, so none of -1 reaches the setting.
void TestColorSelection::sliderWithoutSwatchesReportsNothing()
{
    class EmptyPaletteSlider : public ColorSelectionSlider
    {
    public:
        explicit EmptyPaletteSlider(Widget* parent)
            : ColorSelectionSlider(parent, 4, 2, QStringLiteral("Default"))
        {
            // Called from this constructor because virtual calls made while the base constructor
            // runs would not reach the overrides below.
            init();
        }
        int getColorCount() override { return 0; }
        QColor getColor(int) override { return Qt::black; }
    };
    // Stands in for the full menu harness, as the slots are called directly and no input is
    // dispatched. It is declared before the widgets and so outlives them.
    MenuBaseTest::ThemeScope theme(480);
    Widget parent(0, 0, 300, 200, nullptr);
    auto* slider = new EmptyPaletteSlider(&parent);
    QList<int> reported;
    slider->setColorChangeEvent(new RecordingColorChange(&reported));
    // With no colours the last index would be 0 - 1 = -1, which a plain clamp would hand on. The
    // calls cover a jump, a step, the default and a direct selection, and the slider must keep its
    // 4 through all of them.
    slider->onFastRight();
    slider->onLeft();
    slider->onDefault();
    slider->selectColorRect(0);
    QVERIFY(slider->getColorRects().empty());
    QCOMPARE(slider->getColorIndex(), 4);
    QVERIFY(reported.isEmpty());
}

void TestColorSelection::showingAnIndexReportsNothing_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("framed");
    QTest::addColumn<int>("afterRight");
    // The last column is the shown index plus one, clamped to 0 to 31: 12 gives 13, -1 gives 0,
    // and 40 gives 41 and then 31. Outside the palette there is no swatch to frame, so the list is
    // empty.
    QTest::newRow("inside") << 12 << QList<int>{12} << 13;
    QTest::newRow("peak hold follows its zone") << -1 << QList<int>() << 0;
    QTest::newRow("past the palette") << 40 << QList<int>() << 31;
}

// Showing an index moves the frame, keeps the index as it is and reports nothing; the
// next step starts from it and reports again.
void TestColorSelection::showingAnIndexReportsNothing()
{
    QFETCH(int, shown);
    QFETCH(QList<int>, framed);
    QFETCH(int, afterRight);
    ColorPageScope scope;
    ColorSelectionSlider* slider = sliderInPanel(scope.menu, InstrumentPalette, 3);
    QList<int> reported;
    // Attached before the index is shown, otherwise a report made by showColorIndex() would go
    // unnoticed.
    slider->setColorChangeEvent(new RecordingColorChange(&reported));
    slider->showColorIndex(shown);
    QCOMPARE(slider->getColorIndex(), shown);
    QCOMPARE(framedSwatches(slider), framed);
    QVERIFY(reported.isEmpty());
    slider->onRight();
    // Compares the whole list, so the step must have reported exactly once.
    QCOMPARE(reported, QList<int>{afterRight});
}

// A swatch acts in the press dispatch itself: the index is written in the frame of the
// press and nothing is queued, unlike a slider button, whose press runs two frames
// later.
void TestColorSelection::swatchPressWritesWithinThePressDispatch()
{
    ColorPageScope scope;
    FieldPage* page = scope.open({scope.field(InstrumentPalette)});
    scope.tap(page->buttons.at(0));
    ColorSelectionSlider* slider = page->findInDetail<ColorSelectionSlider>();
    QVERIFY(slider);
    const QPoint swatch = Harness::centreOf(slider->getColorRects().at(12));
    scope.menu.press(swatch.x(), swatch.y());
    // A single frame, with the pointer still down: the checks that follow hold before the release,
    // which shows that the swatch does not wait for it.
    scope.menu.step();
    QCOMPARE(scope.needle.getValue(), 12);
    QCOMPARE(scope.menu.queuedEventCount(), 0);
    QCOMPARE(framedSwatches(slider), QList<int>{12});
    QCOMPARE(scope.buttonColour(page->buttons.at(0)), getQtInstrumentColor(12));
    // Ends the first press and lets the frame handle the release before the button is pressed.
    scope.menu.release(swatch.x(), swatch.y());
    scope.menu.step();

    QVERIFY(scope.menu.press(QStringLiteral(">")));
    scope.menu.step();
    QCOMPARE(scope.needle.getValue(), 12);
    // After the same single frame the button's action is still pending as one delayed event, and
    // the setting keeps the 12 the swatch wrote.
    QCOMPARE(scope.menu.delayedEventCount(), 1);
    const QPoint right = Harness::centreOf(scope.menu.find(QStringLiteral(">")));
    scope.menu.release(right.x(), right.y());
    // Covers the two frames of delay; the step then starts from 12 and writes 13.
    scope.menu.step(2);
    QCOMPARE(scope.needle.getValue(), 13);
}

// Pixel probes: the colour inside a 3-pixel margin of the panel's colour; a selected
// swatch framed by four 3-pixel bars in the button's bright colour.
void TestColorSelection::swatchPaintKeepsMarginAndFramesSelection()
{
    ColorPageScope scope;
    ColorSelectionSlider* slider = sliderInPanel(scope.menu, InstrumentPalette, 5);
    const QImage image = MenuBaseTest::paintOnto(*slider, scope.menu.width(), scope.menu.height());
    const QColor bright = scope.menu.frame()->getButtonBrightColor();
    const QColor panel = scope.menu.frame()->getSliderBackgroundColor();
    // Swatch 5 is the selected one and 6 its unselected neighbour. The same probes run on both,
    // with only the expected edge colour differing.
    for (int index : {5, 6}) {
        ColorRect* rect = slider->getColorRects().at(size_t(index));
        const QColor colour = getQtInstrumentColor(index);
        // The probes can tell frame, margin and swatch apart only if these colours differ, so a
        // palette or theme change that makes them equal fails here first.
        QVERIFY(colour != bright && colour != panel);
        const int x = rect->getScreenX0();
        const int y = rect->getScreenY0();
        const int w = rect->getWidth();
        const int h = rect->getHeight();
        // Two edges of 3 pixels need room between them. At the smallest accepted width of 9 the
        // inside probes fall on offsets 3, 4 and 5.
        QVERIFY(w > 8 && h > 8);
        const QColor edge = index == 5 ? bright : panel;
        // Takes the outer corners and the innermost pixel of each bar. For a width of 20 the right
        // bar covers offsets 17 to 19, so x + w - 3 is its first pixel.
        const QPoint edges[] = {{x, y}, {x + 2, y + h / 2}, {x + w / 2, y + 2}, {x + w - 3, y + h / 2},
                                {x + w / 2, y + h - 3}, {x + w - 1, y + h - 1}};
        for (const QPoint& point : edges)
            QCOMPARE(MenuBaseTest::colourAt(image, point.x(), point.y()), edge);
        // The pixels directly next to the bars, such as offset 16 for a width of 20. Together with
        // the edge probes they fix the thickness at exactly 3: a thinner or thicker bar fails one
        // of the two sets.
        const QPoint inside[] = {{x + 3, y + 3}, {x + w / 2, y + h / 2}, {x + w - 4, y + h - 4}};
        for (const QPoint& point : inside)
            QCOMPARE(MenuBaseTest::colourAt(image, point.x(), point.y()), colour);
    }
}

void TestColorSelection::focusedFieldWaitsForItsPress_data()
{
    QTest::addColumn<int>("palette");
    QTest::newRow("instrument") << int(InstrumentPalette);
    QTest::newRow("identifier") << int(IdentifierPalette);
}

// A focused field is selected but closed. Being focus-deselectable, as the builders
// make it, its first press only clears the focus and rebuilds the page; the next one
// opens the slider on the stored colour, and each swatch then writes the setting and
// recolours the button.
void TestColorSelection::focusedFieldWaitsForItsPress()
{
    QFETCH(int, palette);
    ColorPageScope scope;
    NumericAttribute<int>& setting = scope.setting(palette);
    setting.setValue(4);
    // The second argument makes the setting the page's focus before the first build, as when a
    // page is reached with one field already chosen.
    FieldPage* page = scope.open({scope.field(palette)}, &setting);
    MenuButton* field = page->buttons.at(0);
    QVERIFY(field->isSelected());
    QVERIFY(!page->findInDetail<ColorSelectionSlider>());
    // The button carries no text since its face shows the colour; the caption belongs to the
    // labelled row around it.
    QCOMPARE(field->getText(), QString());
    QCOMPARE(scope.buttonColour(field), paletteColour(palette, 4));
    QVERIFY(dynamic_cast<LabeledButton*>(field->getParent()));

    scope.tap(field);
    QCOMPARE(page->builds, 2);
    QCOMPARE(page->getFocus(), nullptr);
    // The rebuild made new buttons, so the earlier pointer must not be used any more.
    field = page->buttons.at(0);
    QVERIFY(!field->isSelected());
    QVERIFY(!page->findInDetail<ColorSelectionSlider>());
    scope.tap(field);
    QVERIFY(field->isSelected());
    ColorSelectionSlider* slider = page->findInDetail<ColorSelectionSlider>();
    QVERIFY(slider);
    QCOMPARE(framedSwatches(slider), QList<int>{4});
    QCOMPARE(page->getFocus(), &setting);
    QVERIFY(scope.menu.find(QStringLiteral("Selection: %1").arg(setting.getLabel())));
    // One index above and one below the stored 4, both inside the smaller identifier palette of
    // 10.
    for (int index : {8, 1}) {
        scope.tap(slider->getColorRects().at(size_t(index)));
        QCOMPARE(setting.getValue(), index);
        QCOMPARE(scope.buttonColour(field), paletteColour(palette, index));
    }
    // Still the build from the first tap: opening the slider and picking colours did not rebuild
    // the page, which is why the field and slider pointers could be kept through the loop.
    QCOMPARE(page->builds, 2);
}

void TestColorSelection::indexOutsideThePalette_data()
{
    QTest::addColumn<int>("palette");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("warning");
    // The message is compared as literal text, and the instrument one names a different function
    // from the getQtInstrumentColor() called in these tests. Renaming either function's message
    // means changing it here too.
    const QString instrumentWarning = QStringLiteral("warning: getSM502InstrumentColor: index out of range: %1");
    const QString identifierWarning = QStringLiteral("warning: getQtIdentifierColor: index out of range: %1");
    QTest::newRow("-1") << int(InstrumentPalette) << -1 << instrumentWarning.arg(-1);
    QTest::newRow("40") << int(InstrumentPalette) << 40 << instrumentWarning.arg(40);
    QTest::newRow("99") << int(InstrumentPalette) << 99 << instrumentWarning.arg(99);
    // The first index past the identifier palette, which ends at 9; the same number is a valid
    // instrument colour.
    QTest::newRow("identifier 10") << int(IdentifierPalette) << 10 << identifierWarning.arg(10);
}

// The field shows the palette's fallback with its warning; the slider opens with no
// swatch framed and the stored index untouched.
void TestColorSelection::indexOutsideThePalette()
{
    QFETCH(int, palette);
    QFETCH(int, stored);
    QFETCH(QString, warning);
    ColorPageScope scope;
    NumericAttribute<int>& setting = scope.setting(palette);
    setting.setValue(stored);
    // Started before the page opens, because the warning is printed while the field's colour is
    // looked up.
    TestSupport::StdoutCapture capture;
    FieldPage* page = scope.open({scope.field(palette)});
    scope.tap(page->buttons.at(0));
    // Read before buttonColour() paints the button again, so the text comes from the page's own
    // work and not from the probe.
    const QString printed = capture.text();
    QVERIFY2(printed.contains(warning), qPrintable(printed));
    QCOMPARE(scope.buttonColour(page->buttons.at(0)), QColor(Qt::black));
    ColorSelectionSlider* slider = page->findInDetail<ColorSelectionSlider>();
    QVERIFY(slider);
    QVERIFY(framedSwatches(slider).isEmpty());
    QCOMPARE(setting.getValue(), stored);
}

void TestColorSelection::colorListOpensWithEveryFieldClosed_data()
{
    QTest::addColumn<QString>("label");
    // An index into the scope's range colours, with -1 for a page opened without a focus.
    QTest::addColumn<int>("focus");
    QTest::newRow("pressed, no label") << QString() << -1;
    QTest::newRow("pressed, label") << QStringLiteral("Ranges, low to top") << -1;
    QTest::newRow("third colour focused, no label") << QString() << 2;
    QTest::newRow("third colour focused, label") << QStringLiteral("Ranges, low to top") << 2;
}

// The list opens during the build when one of its colours is the focus, or when
// pressed; either way every colour field starts closed and the focus is cleared.
void TestColorSelection::colorListOpensWithEveryFieldClosed()
{
    QFETCH(QString, label);
    QFETCH(int, focus);
    ColorPageScope scope;
    FieldPage* page = scope.open({scope.field(InstrumentPalette), scope.rangeList(label)},
                                      focus < 0 ? nullptr : &scope.ranges[focus]);
    // The needle field is the first button of the page, so the list button comes second.
    MenuButton* list = page->buttons.at(1);
    QCOMPARE(list->getText(), QStringLiteral("Colors"));
    if (focus < 0) {
        // Closed, the detail content has one child. Opening the list gives it at least two: the
        // group of fields and the group that takes the slider.
        QCOMPARE(page->getDetailContent()->getChildCount(), 1);
        scope.tap(list);
    }
    QVERIFY(list->isSelected());
    QCOMPARE(page->getFocus(), nullptr);
    QVERIFY(scope.menu.find(QStringLiteral("Selection: Colors")));
    QVERIFY(!page->findInDetail<ColorSelectionSlider>());
    Widget* detail = page->getDetailContent();
    QVERIFY(detail->getChildCount() >= 2);
    Widget* fields = detail->getChild(0);
    // Four colour fields, plus the label as a fifth child when there is one. An empty label adds
    // no widget at all, and a given one comes last, at position 4.
    QCOMPARE(fields->getChildCount(), label.isEmpty() ? 4 : 5);
    for (int i = 0; i < 4; ++i) {
        auto* row = dynamic_cast<LabeledButton*>(fields->getChild(i));
        QVERIFY(row);
        QCOMPARE(row->getText(), scope.ranges[i].getLabel());
        QVERIFY(!row->getButton()->isSelected());
        QCOMPARE(scope.buttonColour(row->getButton()), getQtInstrumentColor(scope.ranges[i].getValue()));
    }
    if (!label.isEmpty()) {
        auto* text = dynamic_cast<Label*>(fields->getChild(4));
        QVERIFY(text);
        QCOMPARE(text->getText(), label);
    }
    // The second group exists from the start but stays empty until a colour field is pressed.
    QCOMPARE(detail->getChild(1)->getChildCount(), 0);
}

// A colour field of the list opens its slider in the second group, under its own
// subtitle and focus; after a rebuild the list opens again, all fields closed.
void TestColorSelection::colorListFieldOpensInTheSecondGroup()
{
    ColorPageScope scope;
    FieldPage* page = scope.open({scope.rangeList(QString())});
    scope.tap(page->buttons.at(0));
    Widget* detail = page->getDetailContent();
    // Fetched before the field is pressed, so the parent check further down proves that the slider
    // went into the existing group and not into a new one.
    Widget* sliderPane = detail->getChild(1);
    // The second field of the list, for the range colour that starts at 29.
    auto* mid = dynamic_cast<LabeledButton*>(detail->getChild(0)->getChild(1));
    QVERIFY(mid);
    scope.tap(mid->getButton());
    ColorSelectionSlider* slider = page->findInDetail<ColorSelectionSlider>();
    QVERIFY(slider);
    QCOMPARE(slider->getParent(), sliderPane);
    QCOMPARE(framedSwatches(slider), QList<int>{29});
    QCOMPARE(page->getFocus(), &scope.ranges[1]);
    QVERIFY(scope.menu.find(QStringLiteral("Selection: Range 2")));
    // The slider must begin below the row of the pressed field and end inside the detail content,
    // so it neither covers the field nor is cut off.
    QVERIFY(slider->getScreenY0() >= mid->getScreenY0() + mid->getHeight());
    QVERIFY(slider->getScreenY0() + slider->getHeight() <= detail->getScreenY0() + detail->getHeight());
    scope.tap(QStringLiteral(">"));
    QCOMPARE(scope.ranges[1].getValue(), 30);
    // The step goes to the field that is open and leaves its neighbour in the list alone.
    QCOMPARE(scope.ranges[0].getValue(), 13);
    QCOMPARE(scope.buttonColour(mid->getButton()), getQtInstrumentColor(30));

    // Shows the page again and lets a frame run, which brings the second build. The row and slider
    // pointers from above are not used past this point.
    page->showThis();
    scope.menu.step();
    QCOMPARE(page->builds, 2);
    QVERIFY(page->buttons.at(0)->isSelected());
    QCOMPARE(page->getFocus(), nullptr);
    QVERIFY(!page->findInDetail<ColorSelectionSlider>());
    QVERIFY(scope.menu.find(QStringLiteral("Selection: Colors")));
}

void TestColorSelection::catalogueTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(TestSupport::buildPath(MENUBASE_MENU_QM)));
    // Installed before the page is built so that its texts are looked up in the catalogue. If a
    // check in the block fails, the function returns early and the removal at the end is skipped;
    // the translator's destructor then removes it.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    {
        ColorPageScope scope;
        FieldPage* page = scope.open({scope.field(InstrumentPalette), scope.rangeList(QString())});
        scope.tap(page->buttons.at(0));
        // Only the surrounding text is translated; the setting's label is inserted as it is.
        QVERIFY(scope.menu.find(QStringLiteral("Auswahl: Needle Color")));
        QVERIFY(scope.menu.find(QStringLiteral("Standardfarbe wählen")));
        scope.tap(QStringLiteral("Colors"));
        // In English both subtitles begin with "Selection: ", but the list has its own catalogue
        // entry with a different German word, so the two must not be merged into one text.
        QVERIFY(scope.menu.find(QStringLiteral("Farbauswahl: Colors")));
    }
    QCoreApplication::removeTranslator(&translator);
}

void TestColorSelection::screenshots_data()
{
    // Supplies the orientation and scheme columns that screenshots() fetches, so the test runs
    // once per variant.
    Harness::addVariantRows();
}

// The palette open beside its field, then the colour list with one of its colours
// open; look at both.
void TestColorSelection::screenshots()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    // Uses the plain page scope, as the demo page brings its own settings; the palettes therefore
    // have to be filled here as well.
    FieldPageTest::PageScope scope{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    if (getInstrumentColorCount() == 0)
        initColorPalettes();
    auto* page = scope.show(new ColorDemoPage);
    MenuButton* needle = FieldPageTest::labelledButton(scope.menu, QStringLiteral("Needle Color"));
    QVERIFY(needle);
    scope.tap(needle);
    QVERIFY(scope.menu.find(QStringLiteral("Choose Default Color")));
    scope.menu.step(2);
    // Checks only that a file was written: an empty result means the save failed. Whether the
    // picture looks right is left to the eye.
    QVERIFY(!scope.menu.saveScreenshot(QStringLiteral("palette")).isEmpty());
    scope.tap(QStringLiteral("Colors"));
    // Same structure as in the list tests: the first group of the detail content holds the fields,
    // and its second child is the second colour.
    auto* mid = dynamic_cast<LabeledButton*>(page->getDetailContent()->getChild(0)->getChild(1));
    QVERIFY(mid);
    scope.tap(mid->getButton());
    QVERIFY(scope.menu.find(QStringLiteral("Choose Default Color")));
    scope.menu.step(2);
    QVERIFY(!scope.menu.saveScreenshot(QStringLiteral("list")).isEmpty());
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
QUILLON_TEST(TestColorSelection)
#include "tst_colorselection.moc"
