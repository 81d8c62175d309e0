/*
 * Exercises the page that lays out a preset's instruments on a raster of cells, through real taps
 * at screen positions. A ViewScene loads the preset into the global config manager, open() puts
 * the page on the frame, and the helpers turn an element's cells into pixels to tap or probe.
 * Results are read back three ways: from the elements' stored cells, from the page's text and from
 * the pixels of the painted screen. The raster size, the modal flag and the config manager are
 * globals, so a scene has to set them up before the page is built and put back what it changed.
 * Geometry can be asked for only after the page has been painted, which is why taps and openings
 * are followed by steps.
 */
#include "infoelement.h"
#include "germanmisses.h"
#include "listedgroup.h"
#include "menupagefixture.h"
#include "recordinghost.h"
#include "standinpage.h"
#include "menutestharness.h"
#include "testregistry.h"
#include "testpaths.h"
#include "testsupport.h"
#include "treecopy.h"
#include "viewinstrument.h"

#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "hardware/hardware.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "menu/cursorbutton.h"
#include "menu/instrumentpreviewarea.h"
#include "menu/rasterlayout.h"
#include "menu/viewmenu.h"
#include "datamodel/attribute.h"
#include "menubase/clickableinstrumenticon.h"
#include "menubase/image.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

namespace ViewMenuTest {

using Harness = TestSupport::MenuTestHarness;

namespace {

const QColor Red(255, 0, 0);

// Red as the diagonals and the message draw it, smoothed or not.
bool isRed(QRgb pixel)
{
    // The thresholds take a slightly blended pixel such as (230, 60, 60) but not a half-dark one
    // such as (128, 0, 0), so a faint edge does not count as a line.
    return qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The widgets of that type under the root, in painting order.
template <class T>
std::vector<T*> widgetsOf(Widget* root)
{
    // Walks the tree depth first: a widget comes before its children, and the children come in
    // index order. A null root gives an empty list, since the cast yields null and the loop tests
    // the root first.
    std::vector<T*> found;
    if (auto* widget = dynamic_cast<T*>(root))
        found.push_back(widget);
    for (int i = 0; root && i < root->getChildCount(); ++i) {
        const std::vector<T*> below = widgetsOf<T>(root->getChild(i));
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// The raster of the harness's orientation, 25 x 26 pixels a cell, put back afterwards.
class RasterScope
{
public:
    // The initialisers read the globals before the body overwrites them, and the two vectors are
    // already built when the body takes their data pointers. Two nested scopes therefore unwind
    // properly, the inner one restoring what the outer one set.
    explicit RasterScope(bool portrait)
        : columns(g_rasterXCount)
        , rows(g_rasterYCount)
        , widths(g_rasterPixelWidth)
        , heights(g_rasterPixelHeight)
    {
        g_rasterXCount = portrait ? 18 : 32;
        g_rasterYCount = portrait ? 32 : 18;
        g_rasterPixelWidth = cellWidths.data();
        g_rasterPixelHeight = cellHeights.data();
    }
    // Puts the old pointers back before the vectors are freed; members die after this body, so the
    // globals do not point into released memory.
    ~RasterScope()
    {
        g_rasterXCount = columns;
        g_rasterYCount = rows;
        g_rasterPixelWidth = widths;
        g_rasterPixelHeight = heights;
    }
    // A copy would share the saved values and restore them a second time, at the end of its own
    // life.
    RasterScope(const RasterScope&) = delete;
    RasterScope& operator=(const RasterScope&) = delete;

private:
    int columns;
    int rows;
    int* widths;
    int* heights;
    // Thirty-two entries cover the longer side in both orientations, 32 columns in landscape and
    // 32 rows in portrait. The globals hold the addresses of these elements, so the vectors must
    // not be resized.
    std::vector<int> cellWidths = std::vector<int>(32, 25);
    std::vector<int> cellHeights = std::vector<int>(32, 26);
};

// The "view" fixture preset with the layout page open on it: MAIN's programme meter and
// its button block, ANALOG's programme meter with a hidden block of size 0, LOUD's
// numeric instrument and its hidden loudness sum stored over the numeric's cells.
struct ViewScene
{
    // The members set the raster and the modal flag first; the body then initialises the frame,
    // copies the icons and loads the preset last, so the preset is loaded with all of that in
    // place.
    explicit ViewScene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , raster(orientation == Harness::Portrait)
    {
        menu.frame()->init();
        // The shipped icons where the application looks for "../icons/".
        copyTree(TestSupport::sourcePath("resources/vantrelfs/icons"), menu.applicationFolder() + QStringLiteral("/../icons"));
        fixture = std::make_unique<TestSupport::MenuPageFixture>(menu, QStringLiteral("view"));
    }
    // Runs before the members are destroyed, so the info instrument is already detached and the
    // modal flag restored when the fixture and then the harness go.
    ~ViewScene()
    {
        InfoInstrumentAccess::set(*menu.instruments(), nullptr);
        g_isModalDialog = wasModal;
    }

    // As the menu's openers do, Cancel goes back to the preset loaded now.
    void open()
    {
        g_configManager.setPresetBeforeCreate(g_configManager.getPresetName());
        // The scene keeps a plain pointer and does not delete the page, which is handed to the
        // frame on the next line.
        page = new ViewMenu;
        menu.frame()->showMenuWithMenuLock(page, false);
        // The preview rectangle is empty until the page has been painted, so these steps must come
        // before a call of preview(), iconRect() or centreOf().
        menu.step(3);
    }

    // Looks the element up anew at each call, so a test can ask again after Cancel instead of
    // keeping an old pointer. Returns null when no group has that name.
    Instrument* instrument(const QString& group, const QString& className) const
    {
        for (InstrumentGroup* each : g_configManager.getInstrumentGroups()) {
            if (each->getObjectName() == group)
                return each->getInstrumentByClassName(className);
        }
        return nullptr;
    }
    Instrument* mainMeter() const { return instrument(QStringLiteral("MAIN"), QStringLiteral("ProgramMeterInstrument")); }
    Instrument* numeric() const { return instrument(QStringLiteral("LOUD"), QStringLiteral("LoudnessNumericInstrument")); }
    Instrument* loudnessSum() const { return instrument(QStringLiteral("LOUD"), QStringLiteral("LoudnessSumInstrument")); }
    // The result of the lookup is dereferenced at once, so this needs the loaded "view" preset
    // with its ANALOG group.
    ButtonsConfig* analogBlock() const
    {
        return instrument(QStringLiteral("ANALOG"), QStringLiteral("ProgramMeterInstrument"))->getButtonsConfig();
    }

    // Needs an open page; the rectangle is in screen pixels, like the taps and the screen image.
    QRect preview() const { return page->getPreviewArea()->getPreviewRect(); }
    // The rectangle the icon is drawn in, smaller than the element's cells by the margins. Cutting
    // it to the preview also keeps an element stored outside the raster from giving pixels beyond
    // it.
    QRect iconRect(InstrumentBase* element) const
    {
        return RasterLayout::iconPixels(rasterRectOf(element), preview(), g_rasterXCount, g_rasterYCount)
            .clippedTo(preview());
    }
    // Uses the whole cells rather than the icon, since this point is for touching. The element has
    // to be visible and uncovered there for a tap to select it.
    QPoint centreOf(InstrumentBase* element) const
    {
        return RasterLayout::cellPixels(rasterRectOf(element), preview(), g_rasterXCount, g_rasterYCount)
            .clippedTo(preview())
            .center();
    }
    void tapElement(InstrumentBase* element)
    {
        const QPoint point = centreOf(element);
        menu.tap(point.x(), point.y());
        menu.step(3);
    }
    // Adds a hidden element through its icon in the rows. Icons are matched by the element they
    // stand for, not by caption or position.
    void tapIcon(InstrumentBase* element)
    {
        for (ClickableInstrumentIcon* icon : widgetsOf<ClickableInstrumentIcon>(page->getMainContent())) {
            if (icon->getInstrument() == element) {
                const QPoint point = Harness::centreOf(icon);
                menu.tap(point.x(), point.y());
                menu.step(3);
                return;
            }
        }
        // QFAIL records the failure and leaves this helper; the calling test goes on to its next
        // check.
        QFAIL("no icon for the element");
    }
    // The cursor button of the set ("Position" first, then "Size") and direction.
    CursorButton* cursor(bool sizeSet, CursorDirection direction) const
    {
        // A double arrow marks the "Size" set, a single arrow the "Position" set, so the flag and
        // the direction together pick one button. Null when the detail content has no such button.
        for (CursorButton* button : widgetsOf<CursorButton>(page->getDetailContent())) {
            if (button->isDoubleArrow() == sizeSet && button->getDirection() == direction)
                return button;
        }
        return nullptr;
    }
    // One short tap, which moves or resizes by one cell. The button is used without a null check,
    // so the page must already have its cursor buttons.
    void press(bool sizeSet, CursorDirection direction)
    {
        const QPoint point = Harness::centreOf(cursor(sizeSet, direction));
        menu.tap(point.x(), point.y());
        menu.step(3);
    }
    bool tapTab(const QString& caption)
    {
        // The caption is matched with a real line break, "Remove\nSelected", whereas tabsLine()
        // shows the same break as a backslash and an n. The result is taken before the steps,
        // because the tap may remove the tab.
        const bool found = menu.tap(caption);
        menu.step(3);
        return found;
    }
    QString buttonsLine() const
    {
        // The first line with the prefix is the answer; an empty string means that the page text
        // has no line of buttons.
        const QStringList lines = Harness::pageText().split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (line.startsWith(QStringLiteral("buttons: ")))
                return line;
        }
        return QString();
    }
    // An empty string stands for a page without tabs, which the tests use as the sign that nothing
    // is selected.
    QString tabsLine() const
    {
        const QStringList lines = Harness::pageText().split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (line.startsWith(QStringLiteral("tabs: ")))
                return line;
        }
        return QString();
    }

    // Members are destroyed in reverse order: the fixture first, then the raster is put back, the
    // harness last. Moving a member changes that order.
    Harness menu;
    RasterScope raster;
    // Modal as in the configurator: closing the menu saves nothing.
    bool wasModal = std::exchange(g_isModalDialog, true);
    // Filled in the constructor's body, not here, so the modal flag above is already set while the
    // preset loads.
    std::unique_ptr<TestSupport::MenuPageFixture> fixture;
    // Null until open() or a test sets it; the helpers that read the preview, the rows or the
    // cursor buttons need it set.
    ViewMenu* page = nullptr;
};

// Columns and rows of the raster, not pixels, in the order in which the tests write an expected
// place: cells(20, 0, 12, 9) ends at column 32 and row 9, both exclusive.
RasterRect cells(int x0, int y0, int width, int height)
{
    return RasterRect{x0, y0, width, height};
}

// The text of one element of the preset file, by its class and the group it is in.
QString elementText(const QString& preset, const QString& group, const QString& className)
{
    // Each search starts at the hit of the one before: the group's name, then the first opening
    // tag of the class after it, then its closing tag. A search that misses gives -1, and the last
    // line turns that into an empty string. The group does not bound the search, so the class must
    // occur in that group, or the element of a later one is returned.
    const int groupAt = preset.indexOf(QStringLiteral("<ObjectName>%1</ObjectName>").arg(group));
    const int start = preset.indexOf(QStringLiteral("<%1>").arg(className), groupAt);
    const int end = preset.indexOf(QStringLiteral("</%1>").arg(className), start);
    return groupAt < 0 || start < 0 || end < 0 ? QString() : preset.mid(start, end - start);
}

// The bottom and right of a QRect are inclusive, hence the <= in both loops: a rectangle of size 3
// x 3 visits nine pixels. The area must lie within the image; an empty one counts 0.
int countRed(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += isRed(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Unlike isRed() this allows no tolerance, so it fits frames drawn in one solid colour. QColor
// drops the alpha of the pixel, so the colour asked for must be opaque.
int countColour(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

// The screen layout page with its preview and cursor buttons.
class TestViewMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsListTheHiddenElementsPerGroup();
    void touchSelectsAndRemoveHides();
    void addingRestoresAnElement_data();
    void addingRestoresAnElement();
    void overlapHidesBackAndSaveUntilMovedAway();
    void overlapTellsTheHostOnce();
    void cursorButtonsMoveAndResizeTheSelected_data();
    void cursorButtonsMoveAndResizeTheSelected();
    void heldCursorButtonRepeats();
    void rotateIsHiddenWithoutRotation();
    void rotationEmptiesTheScaledIcons();
    void iconsAreScaledOncePerSize();
    void saveWritesTheLayoutAndCancelRestoresIt();
    void openingLeavesThePresetUnchanged();
    void touchOnInfoElementPlacesTheSelected();
    void iconsAndBordersFollowTheCells_data();
    void iconsAndBordersFollowTheCells();
    void previewKeepsTheRasterAspect_data();
    void previewKeepsTheRasterAspect();
    void extremeLayoutsStaySafe_data();
    void extremeLayoutsStaySafe();
    void arrowsFollowTheLineTable_data();
    void arrowsFollowTheLineTable();
    void pagePictures_data();
    void pagePictures();
    void helpOpensTheLayoutPage();
    void everyTextIsInTheGermanCatalogue();
};

// Qt Test calls init() and cleanup() around each row of a test. One test registers a help page
// maker that refers to a local variable of its own, so MenuPages is cleared on both sides and
// nothing carries over.
void TestViewMenu::init()
{
    MenuPages::clear();
}

void TestViewMenu::cleanup()
{
    MenuPages::clear();
}

void TestViewMenu::rowsListTheHiddenElementsPerGroup()
{
    ViewScene scene;
    QVERIFY(scene.fixture->isLoaded());
    scene.open();
    QVERIFY(Harness::pageText().startsWith(QStringLiteral("View\n")));
    // No element is selected yet, so neither Remove nor Rotate is offered.
    QCOMPARE(scene.tabsLine(), QString());
    std::vector<InstrumentBase*> listed;
    for (ClickableInstrumentIcon* icon : widgetsOf<ClickableInstrumentIcon>(scene.page->getMainContent()))
        listed.push_back(icon->getInstrument());
    // In the order of the groups: ANALOG's hidden block, then LOUD's hidden loudness sum. The
    // comparison is by pointer, so a second icon for the same element would fail as well.
    QCOMPARE(listed, (std::vector<InstrumentBase*>{scene.analogBlock(), scene.loudnessSum()}));
    // Every element, the shown button blocks right after their instruments.
    const std::vector<InstrumentBase*> elements = scene.page->getInstruments();
    // Two meters with a block each, in MAIN and ANALOG, and the two instruments of LOUD: 2 + 2 + 2
    // = 6.
    QCOMPARE(int(elements.size()), 6);
    QCOMPARE(elements[0], static_cast<InstrumentBase*>(scene.mainMeter()));
    QCOMPARE(elements[1], static_cast<InstrumentBase*>(scene.mainMeter()->getButtonsConfig()));
    QCOMPARE(elements[3], static_cast<InstrumentBase*>(scene.analogBlock()));
    // The loudness sum is stored over the numeric instrument's cells, yet the page is valid,
    // because a hidden element does not count as an overlap.
    QVERIFY(scene.page->isPageValid());
}

void TestViewMenu::touchSelectsAndRemoveHides()
{
    ViewScene scene;
    scene.open();
    Instrument* meter = scene.mainMeter();
    scene.tapElement(meter);
    QCOMPARE(scene.page->getSelectedInstrument(), static_cast<InstrumentBase*>(meter));
    QCOMPARE(scene.tabsLine(), QStringLiteral("tabs: Remove\\nSelected | Rotate\\nSelected"));
    QVERIFY(scene.tapTab(QStringLiteral("Remove\nSelected")));
    QVERIFY(!meter->isVisible());
    // Hiding keeps the stored cells, so the meter can come back to the same place later.
    QCOMPARE(rasterRectOf(meter), cells(0, 0, 10, 14));
    QCOMPARE(scene.page->getSelectedInstrument(), nullptr);
    QCOMPARE(scene.tabsLine(), QString());
    // The hidden meter must have gained an icon in the rows, from where it can be added again.
    bool listed = false;
    for (ClickableInstrumentIcon* icon : widgetsOf<ClickableInstrumentIcon>(scene.page->getMainContent()))
        listed = listed || icon->getInstrument() == meter;
    QVERIFY(listed);
}

void TestViewMenu::addingRestoresAnElement_data()
{
    QTest::addColumn<bool>("block");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("stored place and size") << false << QRect(20, 4, 12, 9);
    QTest::newRow("size 0 takes the default") << true << QRect();
}

void TestViewMenu::addingRestoresAnElement()
{
    QFETCH(bool, block);
    QFETCH(QRect, expected);
    ViewScene scene;
    scene.open();
    InstrumentBase* element = block ? static_cast<InstrumentBase*>(scene.analogBlock()) : scene.loudnessSum();
    // The null rectangle of the second row is a marker: the default size is known only to the
    // element, which does not exist yet when the data rows are made. The place is then (0, 0).
    if (expected.isNull())
        expected = QRect(0, 0, element->getDefaultRasterWidth(), element->getDefaultRasterHeight());
    // A default size of 0 would let the comparison below pass for an element that nobody can see.
    QVERIFY(expected.width() > 0 && expected.height() > 0);
    scene.tapIcon(element);
    QVERIFY(element->isVisible());
    QCOMPARE(rasterRectOf(element), cells(expected.x(), expected.y(), expected.width(), expected.height()));
    QCOMPARE(scene.page->getSelectedInstrument(), element);
    // Only the start is compared, since the Rotate tab depends on whether the element can be
    // rotated.
    QVERIFY(scene.tabsLine().startsWith(QStringLiteral("tabs: Remove\\nSelected")));
}

// The hidden loudness sum comes back over the numeric instrument: both are crossed
// out, the message shows, only Cancel and Help stay; moving it off brings Back and Save
// again.
void TestViewMenu::overlapHidesBackAndSaveUntilMovedAway()
{
    ViewScene scene;
    scene.open();
    QCOMPARE(scene.buttonsLine(), QStringLiteral("buttons: Save | Back | Cancel | Help"));
    // The sum comes back to rows 4 to 12 and the numeric instrument has rows 0 to 8, both from
    // column 20 and 12 wide, so they share rows 4 to 8.
    Instrument* sum = scene.loudnessSum();
    scene.tapIcon(sum);
    QVERIFY(scene.page->isOverlapping());
    QVERIFY(!scene.page->isPageValid());
    QCOMPARE(scene.buttonsLine(), QStringLiteral("buttons: Cancel | Help"));
    const QImage screen = scene.menu.screen();
    for (InstrumentBase* element : {static_cast<InstrumentBase*>(sum), static_cast<InstrumentBase*>(scene.numeric())}) {
        const QRect icon = scene.iconRect(element);
        // A diagonal runs through the icon's corners.
        const QPoint onDiagonal = icon.topLeft() + QPoint(icon.width() / 4, icon.height() / 4);
        // The 3 x 3 probe leaves a pixel of room for rounding. For an icon of 200 x 100 at (10,
        // 20) the quarter point is (60, 45), and the probe covers x 59 to 61 and y 44 to 46.
        QVERIFY(countRed(screen, QRect(onDiagonal - QPoint(1, 1), QSize(3, 3))) > 0);
    }
    QVERIFY(countRed(screen, scene.preview()) > 0);
    QVERIFY(!scene.menu.saveScreenshot(QStringLiteral("overlap")).isEmpty());
    // The meter is not crossed.
    const QRect meterIcon = scene.iconRect(scene.mainMeter());
    // The same quarter point as above, so the two probes differ only in the element they look at.
    const QPoint offDiagonal = meterIcon.topLeft() + QPoint(meterIcon.width() / 4, meterIcon.height() / 4);
    QCOMPARE(countRed(screen, QRect(offDiagonal - QPoint(1, 1), QSize(3, 3))), 0);
    // The message lies across the centre of the raster.
    QVERIFY(countRed(screen, QRect(scene.preview().center() - QPoint(60, 6), QSize(120, 12))) > 20);

    // In the default landscape raster of 18 rows the sum has to go from row 4 to row 9, just below
    // the numeric instrument's nine rows: five presses. It then ends at 9 + 9 = 18, exactly the
    // last row.
    const int steps = g_rasterYCount == 18 ? 5 : 3;
    for (int i = 0; i < steps; ++i)
        scene.press(false, CursorDirectionDown);
    QVERIFY(!scene.page->isOverlapping());
    QCOMPARE(scene.buttonsLine(), QStringLiteral("buttons: Save | Back | Cancel | Help"));
    // A new picture is needed; the one taken before still shows the crosses.
    const QImage after = scene.menu.screen();
    for (InstrumentBase* element : {static_cast<InstrumentBase*>(sum), static_cast<InstrumentBase*>(scene.numeric())}) {
        const QRect icon = scene.iconRect(element);
        const QPoint onDiagonal = icon.topLeft() + QPoint(icon.width() / 4, icon.height() / 4);
        QCOMPARE(countRed(after, QRect(onDiagonal - QPoint(1, 1), QSize(3, 3))), 0);
    }
}

// Repaints of a layout with an overlap leave the host's Back alone: it went off once.
void TestViewMenu::overlapTellsTheHostOnce()
{
    RecordingHost host;
    IOVHost* previousHost = g_pHost;
    // Set before the scene is built, so that the frame and the page work with the recording host
    // from the start. The host is declared before the scene and so outlives it.
    g_pHost = &host;
    ViewScene scene;
    // A page below the layout page gives Back somewhere to go; open() would show the layout page
    // alone.
    scene.menu.frame()->showMenuWithMenuLock(newStandInPage(QStringLiteral("Preset")), false);
    scene.menu.step(3);
    scene.page = new ViewMenu;
    scene.menu.frame()->showMenuScreenAndAddToHistory(scene.page);
    scene.menu.step(3);
    scene.tapIcon(scene.loudnessSum());
    QVERIFY(scene.page->isOverlapping());
    // Drops the calls made so far, including the one that switched Back off, so that what is
    // recorded from here on comes from the repaints.
    host.calls.clear();
    for (int i = 0; i < 3; ++i) {
        scene.menu.layOut();
        scene.menu.step(2);
    }
    QVERIFY(scene.page->isOverlapping());
    // Put back before the scene is destroyed and before the last comparison, which leaves the test
    // when it fails.
    g_pHost = previousHost;
    QCOMPARE(host.callsOf(QStringLiteral("ShowBackButton")), QStringList());
}

void TestViewMenu::cursorButtonsMoveAndResizeTheSelected_data()
{
    QTest::addColumn<bool>("sizeSet");
    // The enum travels through the table as an int and is cast back in the test.
    QTest::addColumn<int>("direction");
    QTest::addColumn<RasterRect>("after");
    // The numeric instrument at (20, 0), 12 x 9: its right edge on the raster's.
    QTest::newRow("position right at the edge") << false << int(CursorDirectionRight) << cells(20, 0, 12, 9);
    // The place is held at the edge: row 0 stays row 0 instead of becoming -1.
    QTest::newRow("position up in row 0") << false << int(CursorDirectionUp) << cells(20, 0, 12, 9);
    QTest::newRow("position left") << false << int(CursorDirectionLeft) << cells(19, 0, 12, 9);
    QTest::newRow("position down") << false << int(CursorDirectionDown) << cells(20, 1, 12, 9);
    // No column is left on the right, so the element grows to the left instead: x goes from 20 to
    // 19 and the width from 12 to 13, and 19 + 13 is still 32.
    QTest::newRow("size right at the edge") << true << int(CursorDirectionRight) << cells(19, 0, 13, 9);
    // There is room below, rows 9 to 17, so only the height changes and the place stays.
    QTest::newRow("size down") << true << int(CursorDirectionDown) << cells(20, 0, 12, 10);
}

void TestViewMenu::cursorButtonsMoveAndResizeTheSelected()
{
    QFETCH(bool, sizeSet);
    QFETCH(int, direction);
    QFETCH(RasterRect, after);
    ViewScene scene;
    scene.open();
    Instrument* numeric = scene.numeric();
    scene.tapElement(numeric);
    QCOMPARE(scene.page->getSelectedInstrument(), static_cast<InstrumentBase*>(numeric));
    scene.press(sizeSet, CursorDirection(direction));
    QCOMPARE(rasterRectOf(numeric), after);
}

void TestViewMenu::heldCursorButtonRepeats()
{
    ViewScene scene;
    scene.open();
    Instrument* numeric = scene.numeric();
    scene.tapElement(numeric);
    const QPoint point = Harness::centreOf(scene.cursor(false, CursorDirectionLeft));
    // Press and release are sent apart, with 120 steps between them, so that the button counts as
    // held.
    scene.menu.press(point.x(), point.y());
    scene.menu.step(120);
    scene.menu.release(point.x(), point.y());
    scene.menu.step(3);
    // A single press would leave the element at column 19. Being below 18 takes at least three
    // moves from column 20, which only repeating can give; the exact number is left open.
    QVERIFY2(numeric->getRasterX0() < 18, qPrintable(QString::number(numeric->getRasterX0())));
}

void TestViewMenu::rotateIsHiddenWithoutRotation()
{
    ViewScene scene;
    scene.open();
    scene.tapElement(scene.numeric());
    // The numeric instrument cannot be rotated, so a selection offers Remove alone; the button
    // block selected next offers both.
    QCOMPARE(scene.tabsLine(), QStringLiteral("tabs: Remove\\nSelected"));
    scene.tapElement(scene.mainMeter()->getButtonsConfig());
    QCOMPARE(scene.tabsLine(), QStringLiteral("tabs: Remove\\nSelected | Rotate\\nSelected"));
}

// A rotation drops the scaled icons of the instrument and its block; a block's rotation
// only its own. The page's end drops them all.
void TestViewMenu::rotationEmptiesTheScaledIcons()
{
    ViewScene scene;
    scene.open();
    Instrument* meter = scene.mainMeter();
    ButtonsConfig* block = meter->getButtonsConfig();
    // Opening has painted both icons, so both images exist. Without this the later checks for
    // empty images could pass without a rotation.
    QVERIFY(!meter->getViewMenuCachedImage().isNull());
    QVERIFY(!block->getViewMenuCachedImage().isNull());

    scene.tapElement(block);
    const int rotation = block->getInstrumentRotation();
    // A copy of a QImage shares its cacheKey() with the original, so an equal key further down
    // means that the meter's image was neither dropped nor scaled again.
    const QImage meterIcon = meter->getViewMenuCachedImage();
    // Called directly rather than through the tab, because tapTab() adds steps, and a paint would
    // fill the emptied image again before it can be checked.
    scene.page->onRotateSelected();
    QVERIFY(block->getInstrumentRotation() != rotation);
    QVERIFY(block->getViewMenuCachedImage().isNull());
    QCOMPARE(meter->getViewMenuCachedImage().cacheKey(), meterIcon.cacheKey());

    // The paint scales the block's icon anew. Otherwise its image would still be empty from the
    // first rotation, and the check after the meter's rotation would show nothing.
    scene.menu.step(3);
    scene.tapElement(meter);
    scene.page->onRotateSelected();
    QVERIFY(meter->getViewMenuCachedImage().isNull());
    QVERIFY(block->getViewMenuCachedImage().isNull());

    scene.menu.step(3);
    // Makes sure that there is an image left to drop when the page ends.
    QVERIFY(!scene.numeric()->getViewMenuCachedImage().isNull());
    scene.menu.frame()->onCancelButton();
    scene.menu.step(6);
    QVERIFY(!scene.menu.instruments()->isMenuVisible());
    // The instruments are fetched from the config manager again after Cancel; the pointers taken
    // at the start of the test are not used any more.
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        for (Instrument* instrument : group->getInstrumentList())
            QVERIFY(instrument->getViewMenuCachedImage().isNull());
    }
}

void TestViewMenu::iconsAreScaledOncePerSize()
{
    ViewScene scene;
    scene.open();
    Instrument* numeric = scene.numeric();
    const QImage first = numeric->getViewMenuCachedImage();
    QCOMPARE(first.size(), scene.iconRect(numeric).size());
    scene.menu.layOut();
    scene.menu.step(3);
    // A new layout and paint at the same size must reuse the image; the unchanged key shows that
    // no new one was made.
    QCOMPARE(numeric->getViewMenuCachedImage().cacheKey(), first.cacheKey());
    scene.tapElement(numeric);
    // One row more, 12 x 9 to 12 x 10, changes the icon's size and so calls for a new image.
    scene.press(true, CursorDirectionDown);
    const QImage resized = numeric->getViewMenuCachedImage();
    QVERIFY(resized.cacheKey() != first.cacheKey());
    QCOMPARE(resized.size(), scene.iconRect(numeric).size());
}

void TestViewMenu::saveWritesTheLayoutAndCancelRestoresIt()
{
    // Both passes make the same two edits, each on a scene of its own, so the second does not
    // start from what the first has saved.
    for (const bool save : {true, false}) {
        ViewScene scene;
        scene.open();
        scene.tapElement(scene.numeric());
        // Moves the numeric instrument from row 0 to row 1, which is the RasterY0 looked for in
        // the file. Its other three values must be saved as they were.
        scene.press(false, CursorDirectionDown);
        scene.tapElement(scene.mainMeter()->getButtonsConfig());
        QVERIFY(scene.tapTab(QStringLiteral("Remove\nSelected")));
        if (save) {
            QVERIFY(scene.fixture->save());
            const QString text = scene.fixture->presetText();
            const QString numeric = elementText(text, QStringLiteral("LOUD"), QStringLiteral("LoudnessNumericInstrument"));
            QVERIFY2(numeric.contains(QStringLiteral("<RasterY0>1</RasterY0>")), qPrintable(numeric));
            QVERIFY(numeric.contains(QStringLiteral("<RasterX0>20</RasterX0>")));
            QVERIFY(numeric.contains(QStringLiteral("<RasterWidth>12</RasterWidth>")));
            QVERIFY(numeric.contains(QStringLiteral("<RasterHeight>9</RasterHeight>")));
            // The first block stored after MAIN's name is the one that was removed, so its Visible
            // must read 0.
            const QString block = elementText(text, QStringLiteral("MAIN"), QStringLiteral("ButtonsConfig"));
            QVERIFY2(block.contains(QStringLiteral("<Visible>0</Visible>")), qPrintable(block));
            continue;
        }
        scene.menu.frame()->onCancelButton();
        scene.menu.step(6);
        // Both elements are looked up again here, after Cancel, and must have the place and the
        // visibility that the preset had when open() named it as the one to return to.
        QCOMPARE(rasterRectOf(scene.numeric()), cells(20, 0, 12, 9));
        QVERIFY(scene.mainMeter()->getButtonsConfig()->isVisible());
    }
}

// Painting shows the info instrument without writing its setting; Back to the page
// below leaves the preset as its file has it.
void TestViewMenu::openingLeavesThePresetUnchanged()
{
    ViewScene scene;
    // In the bottom right corner of the landscape raster: 28 + 4 = 32 columns and 15 + 3 = 18
    // rows.
    auto* info = new InfoElement(28, 15, 4, 3);
    // Hidden on purpose: a paint that switched the element on in order to draw it would be noticed
    // by the checks of isVisible().
    info->setVisible(false);
    InfoInstrumentAccess::set(*scene.menu.instruments(), info);
    // Taken before a page is open, so it is the state that the text after Back is compared with.
    const QString before = scene.fixture->presetText();
    scene.menu.frame()->showMenuWithMenuLock(newStandInPage(QStringLiteral("Preset")), false);
    scene.menu.step(3);
    scene.page = new ViewMenu;
    scene.menu.frame()->showMenuScreenAndAddToHistory(scene.page);
    scene.menu.step(3);
    QVERIFY(!info->isVisible());
    // Drawn all the same.
    QCOMPARE(info->getViewMenuCachedImage().size(), scene.iconRect(info).size());
    scene.menu.frame()->onBackButton();
    scene.menu.step(6);
    QCOMPARE(scene.menu.frame()->getHistoryCount(), 1);
    QCOMPARE(scene.fixture->presetText(), before);
    QVERIFY(!info->isVisible());
}

void TestViewMenu::touchOnInfoElementPlacesTheSelected()
{
    ViewScene scene;
    // In the free cells below the numeric instrument.
    auto* info = new InfoElement(26, 12, 6, 6);
    InfoInstrumentAccess::set(*scene.menu.instruments(), info);
    scene.open();
    scene.tapElement(info);
    // With nothing selected there is nothing to place, and the info element itself cannot be
    // selected.
    QCOMPARE(scene.page->getSelectedInstrument(), nullptr);
    Instrument* numeric = scene.numeric();
    scene.tapElement(numeric);
    // A touch on the info element's top-left cell: the numeric's top-left goes there
    // when it fits; 12 x 9 from (26, 12) does not, from (20, 9) it does.
    scene.tapElement(info);
    QCOMPARE(scene.page->getSelectedInstrument(), static_cast<InstrumentBase*>(numeric));
    // From column 26 on, 12 columns would end at 38 or later, beyond 32, so the numeric instrument
    // stays where it was and stays selected.
    QCOMPARE(rasterRectOf(numeric), cells(20, 0, 12, 9));
    const QRect preview = scene.preview();
    const PixelSpan cell = RasterLayout::cellPixels(cells(20, 9, 1, 1), preview, g_rasterXCount, g_rasterYCount);
    // One pixel inside the cell, clear of its border. Column 20 and row 9 are the last place that
    // fits: 20 + 12 = 32 and 9 + 9 = 18.
    scene.menu.tap(int(cell.left + 1), int(cell.top + 1));
    scene.menu.step(3);
    QCOMPARE(rasterRectOf(numeric), cells(20, 9, 12, 9));
    // Less than a cell beside the raster, in the widget's margin, still means column
    // (row) 0.
    const PixelSpan cell1 = RasterLayout::cellPixels(cells(1, 1, 1, 1), preview, g_rasterXCount, g_rasterYCount);
    InstrumentPreviewArea* area = scene.page->getPreviewArea();
    // The preview is centred and keeps its aspect, so the free margin may be at the left or at the
    // top. The test uses the side with at least two pixels and requires that one of them has it.
    const bool besides = preview.x() - area->getScreenX0() >= 2;
    QVERIFY(besides || preview.y() - area->getScreenY0() >= 2);
    if (besides)
        scene.menu.tap(preview.x() - 2, int(cell1.top + 1));
    else
        scene.menu.tap(int(cell1.left + 1), preview.y() - 2);
    scene.menu.step(3);
    // The touch was level with row 1 (or column 1), so that coordinate becomes 1 while the one
    // outside the raster becomes 0.
    QCOMPARE(rasterRectOf(numeric), besides ? cells(0, 1, 12, 9) : cells(1, 0, 12, 9));
    // The info element overlaps nothing and is never crossed out.
    QVERIFY(!scene.page->getPreviewArea()->isOverlapping(info));
}

void TestViewMenu::iconsAndBordersFollowTheCells_data()
{
    Harness::addVariantRows();
}

// Each icon inside its cells less the margins, framed in its group's colour; a button
// block dashed, an element without a group grey.
void TestViewMenu::iconsAndBordersFollowTheCells()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    ViewScene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    // Counted from the raster's end, so the element sits in the bottom right corner in both
    // orientations: (28, 15) in 32 x 18 and (14, 29) in 18 x 32.
    auto* info = new InfoElement(g_rasterXCount - 4, g_rasterYCount - 3, 4, 3);
    InfoInstrumentAccess::set(*scene.menu.instruments(), info);
    if (g_rasterXCount == 32)
        scene.numeric()->setRasterWidth(8);
    else
        scene.numeric()->setRasterHeight(4);
    scene.open();
    const QImage screen = scene.menu.screen();
    // What the frame of one element must look like: its colour, and whether it is solid or dashed.
    struct Probe
    {
        InstrumentBase* element;
        QColor colour;
        bool dashed;
    };
    // A button block takes the colour of its instrument's group. The info element has no group,
    // and (160, 160, 164) is Qt's own gray.
    const Probe probes[] = {
        {scene.mainMeter(), scene.mainMeter()->getInstrumentGroup()->getIdentifierColor(), false},
        {scene.mainMeter()->getButtonsConfig(), scene.mainMeter()->getInstrumentGroup()->getIdentifierColor(), true},
        {scene.numeric(), scene.numeric()->getInstrumentGroup()->getIdentifierColor(), false},
        {info, QColor(160, 160, 164), false},
    };
    for (const Probe& probe : probes) {
        const QRect icon = scene.iconRect(probe.element);
        QVERIFY(!icon.isEmpty());
        // The left edge in the middle, then the top edge along its length.
        QCOMPARE(QColor(screen.pixel(icon.x(), icon.center().y())), probe.colour);
        // Eight pixels are left out at each end to stay clear of the corners: an icon 100 pixels
        // wide is probed over 84.
        const QRect top(icon.x() + 8, icon.y(), icon.width() - 16, 1);
        // A solid frame has to fill the whole probed length. A dashed one must show something but
        // less than three quarters: of 84 pixels, between 1 and 62.
        const int framed = countColour(screen, top, probe.colour);
        if (probe.dashed)
            QVERIFY2(framed > 0 && framed < top.width() * 3 / 4, qPrintable(QString::number(framed)));
        else
            QCOMPARE(framed, top.width());
    }
    // Outside the icons the raster is a block of the menu's text colour.
    const QRect meterCells = RasterLayout::cellPixels(rasterRectOf(scene.mainMeter()), scene.preview(),
                                                      g_rasterXCount, g_rasterYCount)
                                 .clippedTo(scene.preview());
    // One pixel inside the cells is still in the margin around the icon, so the raster's own
    // colour shows there.
    QCOMPARE(QColor(screen.pixel(meterCells.topLeft() + QPoint(1, 1))), scene.menu.frame()->getTextColor());
    QCOMPARE(Harness::layoutFaults(), QStringList());
    QVERIFY(!scene.menu.saveScreenshot().isEmpty());
}

void TestViewMenu::previewKeepsTheRasterAspect_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("permanentBar");
    QTest::newRow("landscape") << int(Harness::Landscape) << false;
    QTest::newRow("landscape, permanent bar") << int(Harness::Landscape) << true;
    QTest::newRow("portrait") << int(Harness::Portrait) << false;
    QTest::newRow("portrait, permanent bar") << int(Harness::Portrait) << true;
}

void TestViewMenu::previewKeepsTheRasterAspect()
{
    QFETCH(int, orientation);
    QFETCH(bool, permanentBar);
    ViewScene scene{Harness::Orientation(orientation)};
    Attribute* mode = nullptr;
    // The setting is searched by its name among the attributes; the check after the loop stops the
    // test if there is none.
    for (Attribute* attribute : g_globalConfig->getAttributes()) {
        if (attribute->getName() == QStringLiteral("ControlbarMode"))
            mode = attribute;
    }
    QVERIFY(mode);
    const QString saved = mode->getAsString();
    // Set before the page is opened, because the preview takes its shape from the screen area that
    // the bar leaves.
    mode->initByString(permanentBar ? QStringLiteral("ControlbarModePermanent") : QStringLiteral("ControlbarModeTemp"));
    QCOMPARE(g_globalConfig->isControlbarPermanent(), permanentBar);
    scene.open();
    const QRect preview = scene.preview();
    // Restored as soon as the preview has been read, ahead of the checks below, which leave the
    // test when they fail.
    mode->initByString(saved);
    // A permanent bar takes 120 pixels of the height in portrait and 60 in landscape. On a screen
    // of 1920 x 1080, for example, 1020 remain and the ratio rises from 1.778 to 1.882.
    const int height = g_graphics_height - (permanentBar ? (orientation == Harness::Portrait ? 120 : 60) : 0);
    const double expected = double(g_graphics_width) / height;
    QVERIFY(!preview.isEmpty());
    // The tolerance absorbs the rounding to whole pixels and is still well below the difference of
    // about 0.1 that the bar makes in that example.
    QVERIFY2(qAbs(double(preview.width()) / preview.height() - expected) < 0.02,
             qPrintable(QStringLiteral("%1 x %2").arg(preview.width()).arg(preview.height())));
    // Centred in the area.
    InstrumentPreviewArea* area = scene.page->getPreviewArea();
    // The sum is the left margin minus the right one. With an area of 101, a preview of 80 and a
    // left margin of 10 it is 20 + 80 - 101 = -1: an odd pixel left over may go to either side.
    QVERIFY(qAbs((preview.x() - area->getScreenX0()) * 2 + preview.width() - area->getWidth()) <= 1);
    QVERIFY(qAbs((preview.y() - area->getScreenY0()) * 2 + preview.height() - area->getHeight()) <= 1);
}

void TestViewMenu::extremeLayoutsStaySafe_data()
{
    QTest::addColumn<RasterRect>("stored");
    QTest::newRow("place -5") << cells(-5, -5, 4, 4);
    QTest::newRow("place 999") << cells(999, 999, 4, 4);
    // Place plus size, INT_MAX + 4, does not fit an int, so arithmetic on these values has to
    // check the range or use a wider type first.
    QTest::newRow("place INT_MAX") << cells(INT_MAX, INT_MAX, 4, 4);
    QTest::newRow("size INT_MAX") << cells(0, 0, INT_MAX, INT_MAX);
    // Sizes of 0 or less leave no icon to scale and would be a division by zero in any scale
    // derived from them.
    QTest::newRow("sizes 0") << cells(3, 3, 0, 0);
    QTest::newRow("negative sizes") << cells(3, 3, -7, -7);
}

// Forty elements without icon files, one stored anywhere; a touch before the first
// paint, paints and every cursor press stay inside the memory they own.
void TestViewMenu::extremeLayoutsStaySafe()
{
    QFETCH(RasterRect, stored);
    ViewScene scene;
    QStringList classes;
    for (int i = 0; i < 40; ++i)
        classes.append(QStringLiteral("Nothing%1").arg(i));
    // The group is told its 40 class names first; the loop below then adds one instrument for
    // each.
    auto* group = new ListedGroup<NonAudioGroup>(classes);
    group->setObjectName(QStringLiteral("MANY"));
    // Eight to a row, each 4 x 3 cells: number 39 lands at (39 % 8 * 4, 39 / 8 * 3) = (28, 12), so
    // the regular ones fill 32 x 15 cells.
    for (int i = 0; i < 40; ++i)
        group->addInstrument(new ViewInstrument(classes.at(i), group, i % 8 * 4, i / 8 * 3, 4, 3));
    QCOMPARE(group->getInstrumentsCount(), 40);
    g_configManager.addInstrumentGroup(group);
    // The first one alone gets the extreme values; the others stay in place as ordinary
    // neighbours.
    Instrument* odd = group->getInstrumentList().first();
    odd->setRasterX0(stored.x0);
    odd->setRasterY0(stored.y0);
    odd->setRasterWidth(stored.width);
    odd->setRasterHeight(stored.height);

    // Built by hand instead of with open(), whose steps would paint the page before the early
    // touches below.
    auto* page = new ViewMenu;
    scene.menu.frame()->showMenuWithMenuLock(page, false);
    scene.page = page;
    // Built, not yet painted: the preview has no raster yet.
    QVERIFY(!page->getPreviewArea() || page->getPreviewArea()->getPreviewRect().isEmpty());
    // Touches the unpainted area once without and once with a selection. The preview is still
    // empty, so there are no cells that a position could be turned into.
    if (InstrumentPreviewArea* area = page->getPreviewArea()) {
        area->mousePressed(area->getScreenX0() + 1, area->getScreenY0() + 1);
        area->setSelectedInstrument(odd);
        area->mousePressed(area->getScreenX0() + 1, area->getScreenY0() + 1);
    }
    scene.menu.step(3);
    // The six elements of the preset and the forty added here.
    QCOMPARE(int(page->getInstruments().size()), 46);
    // Selected through the page and the preview directly, since an element stored outside the
    // raster offers no point to touch.
    page->onInstrumentSelect(odd);
    page->getPreviewArea()->setSelectedInstrument(odd);
    // Moves and resizes in turn, in each direction, starting from the stored values.
    for (const CursorDirection direction :
         {CursorDirectionUp, CursorDirectionDown, CursorDirectionLeft, CursorDirectionRight}) {
        scene.press(false, direction);
        scene.press(true, direction);
    }
    page->onRotateSelected();
    scene.menu.step(3);
    const QRect preview = scene.preview();
    scene.menu.tap(preview.center().x(), preview.center().y());
    scene.menu.step(3);
    // A preview without area draws and takes nothing.
    InstrumentPreviewArea* area = page->getPreviewArea();
    // Painted and touched by direct calls from here on, without a step in which a new layout could
    // give the area its size back.
    area->setWidth(0);
    area->setHeight(0);
    QImage image(g_graphics_width, g_graphics_height, QImage::Format_ARGB32);
    {
        // The inner block ends the painter before the image goes out of scope.
        QPainter painter(&image);
        area->paint(&painter);
    }
    QVERIFY(area->getPreviewRect().isEmpty());
    // False means that the touch was not taken.
    QVERIFY(!area->mousePressed(area->getScreenX0(), area->getScreenY0()));
}

void TestViewMenu::arrowsFollowTheLineTable_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("doubleArrow");
    // Indexed by the direction's number, so the names have to stand in the order of the
    // CursorDirection values.
    const char* names[] = {"up", "down", "left", "right"};
    for (int direction = 0; direction < 4; ++direction) {
        QTest::addRow("%s plain", names[direction]) << direction << false;
        QTest::addRow("%s double", names[direction]) << direction << true;
    }
}

// Each arrow as the drawing of its lines on a plain button of the same place.
void TestViewMenu::arrowsFollowTheLineTable()
{
    QFETCH(int, direction);
    QFETCH(bool, doubleArrow);
    Harness menu;
    menu.frame()->init();
    auto* button = new CursorButton(menu.frame(), CursorDirection(direction), doubleArrow);
    // Square, one button high.
    QCOMPARE(button->getWidth(), menu.frame()->getButtonHeight());
    QCOMPARE(button->getHeight(), menu.frame()->getButtonHeight());
    // 49 is a multiple of 7, so the arrow's margin of a seventh is exactly 7 pixels.
    button->setBounds(20, 30, 49, 49);
    auto* plain = new MenuButton(menu.frame(), QString());
    plain->setBounds(20, 30, 49, 49);
    plain->setVisible(false);

    QImage drawn(200, 200, QImage::Format_ARGB32);
    // A new QImage has undefined contents; the same fill in both images makes the pixels that
    // nobody paints compare equal.
    drawn.fill(Qt::black);
    {
        QPainter painter(&drawn);
        button->paint(&painter);
    }
    QImage expected(200, 200, QImage::Format_ARGB32);
    expected.fill(Qt::black);
    {
        QPainter painter(&expected);
        // The button's own background first, then the lines over it, so that the two images can
        // differ only in the arrow.
        plain->paint(&painter);
        painter.setPen(menu.frame()->getTextPen());
        const int x = 20, y = 30, W = 49, H = 49;
        // With the numbers of this test: m = 7, the centre (44, 54), left 27, right 62, top 37 and
        // bottom 72.
        const int m = W / 7, cx = x + W / 2, cy = y + H / 2, L = x + m, R = x + W - m, T = y + m, B = y + H - m;
        std::vector<QLine> lines;
        // Even numbers are single arrows and odd ones double: left is direction 2, so 4 when
        // single and 5 when double.
        switch (direction * 2 + (doubleArrow ? 1 : 0)) {
        case 0: // up
            // A roof from (27, 54) over the tip (44, 37) to (62, 54).
            lines = {QLine(L, cy, cx, T), QLine(cx, T, R, cy)};
            break;
        case 2: // down
            lines = {QLine(L, cy, cx, B), QLine(cx, B, R, cy)};
            break;
        case 4: // left
            lines = {QLine(cx, T, L, cy), QLine(L, cy, cx, B)};
            break;
        case 6: // right
            lines = {QLine(cx, T, R, cy), QLine(R, cy, cx, B)};
            break;
        // Double up: the two heads point at each other, with tips at y 47 and 61, seven pixels
        // either side of the centre.
        case 1:
            lines = {QLine(L, T, cx, cy - m), QLine(R, T, cx, cy - m), QLine(L, B, cx, cy + m), QLine(R, B, cx, cy + m)};
            break;
        // Double down: the heads point away from each other, with tips at the top and the bottom
        // margin, as for growing in height.
        case 3:
            lines = {QLine(L, cy - m, cx, T), QLine(R, cy - m, cx, T), QLine(L, cy + m, cx, B), QLine(R, cy + m, cx, B)};
            break;
        // Double left: as double up but sideways, with the tips at x 37 and 51 pointing inwards.
        case 5:
            lines = {QLine(L, T, cx - m, cy), QLine(L, B, cx - m, cy), QLine(R, T, cx + m, cy), QLine(R, B, cx + m, cy)};
            break;
        // Double right: the heads point outwards, with tips at the left and the right margin.
        case 7:
            lines = {QLine(L, cy, cx - m, T), QLine(L, cy, cx - m, B), QLine(R, cy, cx + m, T), QLine(R, cy, cx + m, B)};
            break;
        }
        for (const QLine& line : lines)
            painter.drawLine(line);
    }
    QCOMPARE(drawn, expected);
    // The arrow shows: the button differs from a plain one.
    QImage blank(200, 200, QImage::Format_ARGB32);
    blank.fill(Qt::black);
    {
        QPainter painter(&blank);
        plain->paint(&painter);
    }
    // Equality with the expected drawing would also hold if the pen left no mark on either image;
    // this rules that out.
    QVERIFY(drawn != blank);
}

void TestViewMenu::pagePictures_data()
{
    Harness::addVariantRows();
}

void TestViewMenu::pagePictures()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    ViewScene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    scene.open();
    // A selection brings up the tabs, so the picture and the layout check include them.
    scene.tapElement(scene.mainMeter());
    QCOMPARE(Harness::layoutFaults(), QStringList());
    QVERIFY(!scene.menu.saveScreenshot().isEmpty());
    // The preview above the two button sets, or beside them stacked on a portrait screen.
    const QRect preview = scene.preview();
    // The centre of each set's up button stands for the place of the whole set.
    const QRect position(Harness::centreOf(scene.cursor(false, CursorDirectionUp)), QSize(1, 1));
    const QRect size(Harness::centreOf(scene.cursor(true, CursorDirectionUp)), QSize(1, 1));
    if (orientation == Harness::Portrait) {
        QVERIFY(position.x() > preview.right());
        QVERIFY(size.y() > position.y());
    } else {
        QVERIFY(position.y() > preview.bottom());
        QVERIFY(size.x() > position.x());
    }
}

void TestViewMenu::helpOpensTheLayoutPage()
{
    ViewScene scene;
    QString opened;
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString&) {
        opened = file;
        return newStandInPage(QStringLiteral("Help"));
    });
    scene.open();
    QVERIFY(scene.menu.tap(QStringLiteral("Help")));
    scene.menu.step(3);
    QCOMPARE(opened, QStringLiteral("ViewMenu/ViewMenu.html"));
    // QFileInfo gives a size of 0 for a file that does not exist, so one check covers both a
    // missing and an empty page.
    for (const char* language : {"en", "de"}) {
        const QString file = TestSupport::sourcePath("resources/vantrelfs/language/%1/help/%2")
                                 .arg(QString::fromLatin1(language), opened);
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    }
}

// The page with a selection and an overlap, built with the German catalogue installed.
void TestViewMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    ViewScene scene;
    // Must come before open(), which builds the page and with it the texts to be translated.
    QVERIFY(QCoreApplication::installTranslator(&german));
    scene.open();
    // Adding the loudness sum selects it and makes it overlap, which brings the tabs and the
    // overlap message into play.
    scene.tapIcon(scene.loudnessSum());
    const QString shown = Harness::pageText() + Harness::detailText();
    // Taken out before the checks, which may leave the test, so the application does not go on
    // asking a local catalogue.
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(shown.startsWith(QStringLiteral("Ansicht\n")) && shown.contains(QStringLiteral("Auswahl\\ndrehen")),
             qPrintable(shown));
    QStringList misses;
    // Misses from other contexts, such as the frame or the instruments, are left out; this test
    // answers only for the layout page's texts.
    for (const QString& miss : german.misses) {
        if (miss.startsWith(QStringLiteral("ViewMenu/")))
            misses.append(miss);
    }
    QCOMPARE(misses, QStringList());
}

} // namespace ViewMenuTest

using ViewMenuTest::TestViewMenu;
QUILLON_TEST(TestViewMenu)
#include "tst_viewmenu.moc"
