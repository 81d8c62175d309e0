/*
 * Checks the compound rows of a menu (label with button, numbered tile, toolbar, button group) by
 * the bounds their layout gives them and by painted pixels. The geometry tests open a ThemeScope
 * of 750 before building widgets, since sizes and colours come from the theme, then compare exact
 * coordinates that can be added up from borders, gaps and shares. The last test puts these rows
 * and some colour bars on one page under a MenuTestHarness and compares the whole screen for each
 * variant.
 */
#include "menubasetest.h"
#include "menutestharness.h"
#include "testregistry.h"

#include "config/schemecolor.h"
#include "datamodel/instrumentcolorattribute.h"
#include "instrument/barattribute.h"
#include "menubase/buttongroup.h"
#include "menubase/colorbar.h"
#include "menubase/expandingspacer.h"
#include "menubase/horizontallayout.h"
#include "menubase/image.h"
#include "menubase/labeledbutton.h"
#include "menubase/leftlabel.h"
#include "menubase/menubar.h"
#include "menubase/menubutton.h"
#include "menubase/menutoolbar.h"
#include "menubase/numberedimagebutton.h"
#include "menubase/verticallayout.h"

#include <QTest>

#include <vector>

namespace {

// Relative to the application folder. The same string serves to write the file and to name it to
// the tiles, so both must resolve it from that folder.
const char* const TilePicture = "../icons/row-tile.png";

// Needs a harness that is already set up, as the path starts at its application folder, and has to
// run before the tiles that show the picture are built.
void writeTilePicture(const TestSupport::MenuTestHarness& menu)
{
    const QString path = menu.applicationFolder() + QLatin1Char('/') + QString::fromLatin1(TilePicture);
    // QImage::save() does not create folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(QColor(200, 120, 40));
    QVERIFY(picture.save(path, "PNG"));
}

// The layout has no borders, so a row gets the page's whole width, 400 in the geometry tests. With
// a null parent the page belongs to the caller, who keeps it in a unique_ptr.
Widget* verticalPage(Widget* parent, int width, int height)
{
    auto* page = new Widget(0, 0, width, height, parent);
    page->setLayout(new VerticalLayout(0, 0, 0, 0));
    return page;
}

} // namespace

class TestButtonRows : public QObject
{
    Q_OBJECT

private slots:
    void labeledButtonShare_data();
    void labeledButtonShare();
    void numberedImageButtonParts();
    void toolbarBordersAndGaps();
    void buttonGroupPanel();
    void rowsScreenshot_data();
    void rowsScreenshot();
};

void TestButtonRows::labeledButtonShare_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("labelWidth");
    // 0 stands for leaving the argument out. The theme's share then gives 160 of 400 pixels, which
    // is 40 %.
    QTest::newRow("theme share") << 0 << 160;
    QTest::newRow("given share") << 25 << 100;
}

// A 400-pixel row, borders 1, gap 4: the button fills what the label leaves.
void TestButtonRows::labeledButtonShare()
{
    QFETCH(int, percent);
    QFETCH(int, labelWidth);
    MenuBaseTest::ThemeScope theme(750);
    Widget* page = verticalPage(nullptr, 400, 300);
    std::unique_ptr<Widget> owner(page);
    auto* row = percent == 0 ? new LabeledButton("Level", "-18 dBFS", page)
                             : new LabeledButton("Level", "-18 dBFS", page, percent);
    page->doLayout();
    MenuButton* button = row->getButton();
    QCOMPARE(button->getParent(), static_cast<Widget*>(row));
    QCOMPARE(button->getText(), QStringLiteral("-18 dBFS"));
    QCOMPARE(row->getText(), QStringLiteral("Level"));
    // The button's height and a border of 1 above and below.
    QCOMPARE(row->getHeight(), 48 + 2);
    QCOMPARE(button->getX0(), 1 + labelWidth + 4);
    // Two borders, the gap and the label come off the 400 pixels, which leaves 234 with the
    // theme's share and 294 with 25 %.
    QCOMPARE(button->getWidth(), 400 - 2 - 4 - labelWidth);
    QCOMPARE(button->getHeight(), 48);
}

// A 400-pixel tile: the number takes 20 % (80), the image 48 x 48 and the button the
// rest of the label's right part.
void TestButtonRows::numberedImageButtonParts()
{
    MenuBaseTest::ThemeScope theme(750);
    std::unique_ptr<Widget> page(verticalPage(nullptr, 400, 300));
    auto* tile = new NumberedImageButton("../icons/none.png", QColor(113, 113, 113), false, 7, "Loudness", page.get());
    page->doLayout();
    QCOMPARE(tile->getHeight(), 48 + 2);
    // The parts are checked from the outside in: the tile's first child is a label showing the
    // number, and that label's second child holds the image and then the button.
    auto* label = dynamic_cast<LeftLabel*>(tile->getChild(0));
    QVERIFY(label);
    QCOMPARE(label->getText(), QStringLiteral("7"));
    QCOMPARE(label->getWidth(), 400);
    Widget* inner = label->getChild(1);
    QCOMPARE(inner->getX0(), 1 + 80 + 4);
    // 400 - 2 - 4 - 80 = 314 pixels. The image and its gap take 52 of them, so the button gets
    // 262.
    QCOMPARE(inner->getWidth(), 400 - 2 - 4 - 80);
    QCOMPARE(inner->getChildCount(), 2);
    auto* image = dynamic_cast<Image*>(inner->getChild(0));
    QVERIFY(image);
    QCOMPARE(image->getX0(), 0);
    QCOMPARE(image->getWidth(), 48);
    QCOMPARE(image->getHeight(), 48);
    QCOMPARE(inner->getChild(1), static_cast<Widget*>(tile->getButton()));
    QCOMPARE(tile->getButton()->getX0(), 48 + 4);
    QCOMPARE(tile->getButton()->getWidth(), inner->getWidth() - 48 - 4);
}

// 6 pixels free on every side, 4 between the buttons; the spare pixel goes to the first.
void TestButtonRows::toolbarBordersAndGaps()
{
    MenuBaseTest::ThemeScope theme(750);
    Widget root(0, 0, 400, 300, nullptr);
    auto* toolbar = new MenuToolbar(&root);
    for (const char* text : {"Save", "Back", "Cancel"})
        new MenuButton(toolbar, text);
    QCOMPARE(toolbar->getLayoutHeight(), 48 + 12);
    // The root has no layout, so the toolbar is given its bounds by hand, with the height it asks
    // for itself.
    toolbar->setBounds(0, 0, 300, toolbar->getLayoutHeight());
    toolbar->doLayout();
    // Of 300 pixels, 12 go to the sides and 8 to the two gaps. The remaining 280 make 3 times 93
    // and 1 over, so the lefts are 6, 6 + 94 + 4 = 104 and 104 + 93 + 4 = 201.
    const int lefts[3] = {6, 104, 201};
    const int widths[3] = {94, 93, 93};
    for (int i = 0; i < 3; ++i) {
        Widget* button = toolbar->getChild(i);
        QCOMPARE(button->getX0(), lefts[i]);
        QCOMPARE(button->getWidth(), widths[i]);
        QCOMPARE(button->getY0(), 6);
        QCOMPARE(button->getHeight(), 48);
    }
}

// The panel colour inside, the corners rounded off.
void TestButtonRows::buttonGroupPanel()
{
    MenuBaseTest::ThemeScope theme(750);
    Widget root(0, 0, 220, 120, nullptr);
    auto* group = new ButtonGroup(&root);
    group->setBounds(10, 10, 200, 100);
    QImage image = MenuBaseTest::paintOnto(root, 220, 120);
    QCOMPARE(MenuBaseTest::colourAt(image, 110, 60), g_menuFrame->getLabelBackgroundColor());
    // The middle of the top edge: the fill reaches the border there, while the corner at (10, 10)
    // keeps the white underneath.
    QCOMPARE(MenuBaseTest::colourAt(image, 110, 10), g_menuFrame->getLabelBackgroundColor());
    QCOMPARE(MenuBaseTest::colourAt(image, 10, 10), QColor(Qt::white));
    QCOMPARE(MenuBaseTest::colourAt(image, 210, 110), QColor(Qt::white));
    // A colour set on the group takes the place of the theme's panel colour at the next paint.
    group->setBackgroundColor(QColor(20, 90, 40));
    image = MenuBaseTest::paintOnto(root, 220, 120);
    QCOMPARE(MenuBaseTest::colourAt(image, 110, 60), QColor(20, 90, 40));
}

void TestButtonRows::rowsScreenshot_data()
{
    TestSupport::MenuTestHarness::addVariantRows();
}

void TestButtonRows::rowsScreenshot()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    // The bars read these at every paint, so they outlive the menu's last frame.
    BarAttribute bar;
    BarAttribute trackingBar;
    // Sized once and never grown afterwards. The pointers collected in colours would dangle if the
    // vector moved its elements.
    std::vector<InstrumentColorAttribute> settings(4);
    std::vector<InstrumentColorAttribute*> colours;
    std::vector<InstrumentColorAttribute*> noColours;
    // Declared after the attributes because locals are destroyed in reverse order: the menu goes
    // first.
    TestSupport::MenuTestHarness menu(static_cast<TestSupport::MenuTestHarness::Orientation>(orientation),
                                      static_cast<TestSupport::MenuTestHarness::Scheme>(scheme));
    // The palettes are global and may already be filled by an earlier row, so they are set up only
    // when there are none.
    if (getInstrumentColorCount() == 0)
        initColorPalettes();
    writeTilePicture(menu);
    // Leaves 6 pixels free on every side, hence 12 less in width and height.
    auto* page = new Widget(6, 6, menu.width() - 12, menu.height() - 12, menu.frame());
    page->setLayout(new VerticalLayout(0, 0, 0, 0));
    auto* toolbar = new MenuToolbar(page);
    for (const char* text : {"Save", "Back", "Cancel", "Help"})
        new MenuButton(toolbar, text);
    new LabeledButton("Reference level", "-18 dBFS", page);
    new LabeledButton("Narrow label", "Wide button at 25 %", page, 25);
    new NumberedImageButton(QString::fromLatin1(TilePicture), g_menuFrame->getImageIconFrameColor(), false, 1,
                            "Programme meter", page);
    new NumberedImageButton(QString::fromLatin1(TilePicture), g_menuFrame->getImageIconFrameColor(), true, 12,
                            "Buttons", page);
    auto* panel = new ButtonGroup(page);
    panel->setLayout(new HorizontalLayout(6, 6, 6, 6));
    (new MenuButton(panel, "One"))->setSelected(true);
    new MenuButton(panel, "Two");
    new MenuButton(panel, "Three");
    // Bars take the height of the row they stand in, as beside a field's button.
    auto* bars = new Widget(0, 0, 0, 0, page);
    bars->setLayout(new HorizontalLayout(0, 0, 0, 0));
    new MenuButton(bars, "Colours");
    trackingBar.setPeakholdColorIndex(-1);
    for (size_t i = 0; i < settings.size(); ++i) {
        // Gives the values 3, 9, 15 and 21.
        settings[i].setValue(int(3 + 6 * i));
        colours.push_back(&settings[i]);
    }
    new MenuBar(bars, &bar, g_menuFrame->getButtonHeight() / 2);
    new MenuBar(bars, &trackingBar, g_menuFrame->getButtonHeight() / 2);
    new ColorBar(bars, &colours, g_menuFrame->getButtonHeight() / 2);
    // Shown with an empty list, to cover a bar without any colour.
    new ColorBar(bars, &noColours, 10);
    new ExpandingSpacer(page);
    // The whole tree has to stand before it is laid out, as shares and spare pixels depend on all
    // children of a row.
    menu.layOut();
    menu.step();
    MENUBASE_COMPARE_SCREEN(menu, QString());
}

QUILLON_TEST(TestButtonRows)
#include "tst_buttonrows.moc"
