/*
 * Pins down the theme that the menu frame hands out: sizes that depend on screen height, rotation
 * and a size factor, and the colours and pens of its getters. Both tests are table driven, with
 * the expected values in the _data() rows. Each run sets up a ThemeScope first and then reads
 * through the global g_menuFrame. For colours, a row carries a getter's name, themeGetters() turns
 * that name into a callable, and the PenKind decides which checks follow. A further getter
 * therefore needs both a map entry and a row.
 */
#include "menubasetest.h"
#include "testregistry.h"

#include "menubase/menuframe.h"

#include <QPen>
#include <QTest>

#include <functional>
#include <map>

namespace {

// A colour getter's value, or a pen getter's colour, by the getter's name.
struct ThemeGetter
{
    // Empty for a pen getter; calling an empty std::function throws, so colours() checks which of
    // the two is set before it calls one.
    std::function<QColor(const MenuFrame&)> colour;
    // Empty for a colour getter. Whether it is set is what tells the two kinds apart.
    std::function<QPen(const MenuFrame&)> pen;
};

// Built on the first call and kept for the whole run, so references into the map stay valid. The
// entries are pointers to const member functions that take the frame as their argument: the colour
// of "getTextColor" called with a frame runs getTextColor() on that frame.
const std::map<QString, ThemeGetter>& themeGetters()
{
    static const std::map<QString, ThemeGetter> getters = {
        {"getWindowFramePen", {nullptr, &MenuFrame::getWindowFramePen}},
        {"getWindowBackgroundColor", {&MenuFrame::getWindowBackgroundColor, nullptr}},
        {"getLabelBackgroundColor", {&MenuFrame::getLabelBackgroundColor, nullptr}},
        {"getTitleBackgroundColor", {&MenuFrame::getTitleBackgroundColor, nullptr}},
        {"getTitleBackgroundPen", {nullptr, &MenuFrame::getTitleBackgroundPen}},
        {"getTextColor", {&MenuFrame::getTextColor, nullptr}},
        {"getTextPen", {nullptr, &MenuFrame::getTextPen}},
        {"getSelectedTextPen", {nullptr, &MenuFrame::getSelectedTextPen}},
        {"getButtonFrameColor", {&MenuFrame::getButtonFrameColor, nullptr}},
        {"getButtonFramePen", {nullptr, &MenuFrame::getButtonFramePen}},
        {"getButtonDarkColor", {&MenuFrame::getButtonDarkColor, nullptr}},
        {"getButtonBrightColor", {&MenuFrame::getButtonBrightColor, nullptr}},
        {"getButtonSelectedDarkColor", {&MenuFrame::getButtonSelectedDarkColor, nullptr}},
        {"getButtonSelectedBrightColor", {&MenuFrame::getButtonSelectedBrightColor, nullptr}},
        {"getSliderBackgroundColor", {&MenuFrame::getSliderBackgroundColor, nullptr}},
        {"getValueSliderTextColor", {&MenuFrame::getValueSliderTextColor, nullptr}},
        {"getValueSliderTextPen", {nullptr, &MenuFrame::getValueSliderTextPen}},
        {"getImageIconFrameColor", {&MenuFrame::getImageIconFrameColor, nullptr}},
    };
    return getters;
}

// What a row expects of its getter: NoPen for a plain colour, the other two for a pen. BrushPen
// and PlainPen differ only in the cosmetic flag that colours() expects. The table carries the
// value as an int.
enum PenKind { NoPen, BrushPen, PlainPen };

} // namespace

class TestMenuTheme : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void colours_data();
    void colours();
};

void TestMenuTheme::sizes_data()
{
    QTest::addColumn<int>("graphicsHeight");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<bool>("virtualRotation");
    QTest::addColumn<int>("multiplicator");
    // Compared by position with the list that sizes() collects, so the order of both must change
    // together.
    QTest::addColumn<QList<int>>("sizes");
    // button height, instrument font, menu font, round radius, title height
    QTest::newRow("landscape 480") << 480 << false << false << 1 << QList<int>{30, 12, 12, 12, 17};
    QTest::newRow("portrait 800") << 800 << true << false << 1 << QList<int>{25, 12, 11, 20, 29};
    // Expects the same list as the portrait row although the portrait flag is false: at this
    // height either flag alone has to lead to the portrait sizes.
    QTest::newRow("portrait 800, virtual rotation") << 800 << false << true << 1 << QList<int>{25, 12, 11, 20, 29};
    QTest::newRow("landscape 750") << 750 << false << false << 1 << QList<int>{48, 19, 19, 18, 27};
    // The factor scales all but the round radius.
    QTest::newRow("landscape 480, factor 2") << 480 << false << false << 2 << QList<int>{60, 24, 24, 12, 34};
}

void TestMenuTheme::sizes()
{
    QFETCH(int, graphicsHeight);
    QFETCH(bool, portrait);
    QFETCH(bool, virtualRotation);
    QFETCH(int, multiplicator);
    QFETCH(QList<int>, sizes);
    MenuBaseTest::ThemeScope theme(graphicsHeight, portrait, virtualRotation);
    // A global that outlives this test function, so it has to be put back below.
    g_menuSizeMultiplicator = multiplicator;
    // All values are read into locals while the factor is in force; the comparisons come later.
    const QList<int> actual{g_menuFrame->getButtonHeight(), g_menuFrame->getInstrumentFontSize(),
                            g_menuFrame->getMenuFontSize(), g_menuFrame->getRoundRadius(),
                            g_menuFrame->getTitleHeight()};
    const int percent = g_menuFrame->getLeftLabelPercentWidth();
    // Reset before the first QCOMPARE, because a failing QCOMPARE returns from the function at
    // once and would leave a factor of 2 to the tests that follow.
    g_menuSizeMultiplicator = 1;
    QCOMPARE(actual, sizes);
    // The same in every row, so neither the height, the rotation nor the factor may change it.
    QCOMPARE(percent, 40);
    // The frame covers the drawing area.
    QCOMPARE(g_menuFrame->getHeight(), graphicsHeight);
    QCOMPARE(g_menuFrame->getWidth(), g_graphics_width);
}

void TestMenuTheme::colours_data()
{
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("pen");
    // The second field is the key into themeGetters() and has to match it exactly; the row name
    // only labels the output. For a pen getter the colour is that of the pen.
    QTest::newRow("getWindowFramePen") << "getWindowFramePen" << QColor(113, 113, 113) << int(BrushPen);
    QTest::newRow("getWindowBackgroundColor") << "getWindowBackgroundColor" << QColor(222, 222, 222) << int(NoPen);
    QTest::newRow("getLabelBackgroundColor") << "getLabelBackgroundColor" << QColor(192, 192, 192) << int(NoPen);
    QTest::newRow("getTitleBackgroundColor") << "getTitleBackgroundColor" << QColor(174, 174, 174) << int(NoPen);
    QTest::newRow("getTitleBackgroundPen") << "getTitleBackgroundPen" << QColor(174, 174, 174) << int(BrushPen);
    QTest::newRow("getTextColor") << "getTextColor" << QColor(0, 0, 0) << int(NoPen);
    QTest::newRow("getTextPen") << "getTextPen" << QColor(0, 0, 0) << int(BrushPen);
    QTest::newRow("getSelectedTextPen") << "getSelectedTextPen" << QColor(212, 151, 5) << int(BrushPen);
    QTest::newRow("getButtonFrameColor") << "getButtonFrameColor" << QColor(166, 166, 166) << int(NoPen);
    QTest::newRow("getButtonFramePen") << "getButtonFramePen" << QColor(166, 166, 166) << int(PlainPen);
    QTest::newRow("getButtonDarkColor") << "getButtonDarkColor" << QColor(218, 218, 218) << int(NoPen);
    QTest::newRow("getButtonBrightColor") << "getButtonBrightColor" << QColor(243, 243, 243) << int(NoPen);
    QTest::newRow("getButtonSelectedDarkColor") << "getButtonSelectedDarkColor" << QColor(28, 27, 26) << int(NoPen);
    QTest::newRow("getButtonSelectedBrightColor") << "getButtonSelectedBrightColor" << QColor(48, 41, 23) << int(NoPen);
    QTest::newRow("getSliderBackgroundColor") << "getSliderBackgroundColor" << QColor(46, 46, 46) << int(NoPen);
    QTest::newRow("getValueSliderTextColor") << "getValueSliderTextColor" << QColor(255, 255, 255) << int(NoPen);
    QTest::newRow("getValueSliderTextPen") << "getValueSliderTextPen" << QColor(255, 255, 255) << int(PlainPen);
    QTest::newRow("getImageIconFrameColor") << "getImageIconFrameColor" << QColor(113, 113, 113) << int(NoPen);
}

void TestMenuTheme::colours()
{
    QFETCH(QString, getter);
    QFETCH(QColor, colour);
    QFETCH(int, pen);
    MenuBaseTest::ThemeScope theme(480);
    // at() throws for a name that is not in the map, so a misspelt row cannot pass unnoticed.
    const ThemeGetter& read = themeGetters().at(getter);
    // Makes sure the row and the map agree on the kind of getter before either function is called.
    QCOMPARE(bool(read.pen), pen != NoPen);
    if (pen == NoPen) {
        QCOMPARE(read.colour(*g_menuFrame), colour);
        QCOMPARE(read.colour(*g_menuFrame).alpha(), 255);
        // The checks below concern pens only.
        return;
    }
    const QPen value = read.pen(*g_menuFrame);
    QCOMPARE(value.color(), colour);
    QCOMPARE(value.brush().style(), Qt::SolidPattern);
    // Width 1, solid line, square cap and bevel join are also what a QPen made from just a colour
    // has, so a getter that alters one of them fails here.
    QCOMPARE(value.widthF(), 1.0);
    QCOMPARE(value.style(), Qt::SolidLine);
    QCOMPARE(value.capStyle(), Qt::SquareCap);
    QCOMPARE(value.joinStyle(), Qt::BevelJoin);
    // Qt 6 pens are not cosmetic unless made so: only the two plain pens are.
    QCOMPARE(value.isCosmetic(), pen == PlainPen);
}

QUILLON_TEST(TestMenuTheme)
#include "tst_menutheme.moc"
