/*
 * Checks how a list of clickable instrument icons splits into rows of five, how high it asks to
 * be, and what its icons do when pressed and painted. The instruments and an optional button block
 * are made by one helper, which hands the list plain pointers in a known order. A recursive search
 * then returns the icons in that same order, so an index means the same thing on both sides. The
 * tests with pictures write the files before they build the list, and then press the icons or read
 * pixels at their laid-out screen positions.
 */
#include "menubasetest.h"
#include "menutestharness.h"
#include "namedinstrument.h"
#include "testregistry.h"

#include "instrument/buttonsconfig.h"
#include "menubase/clickableinstrumenticon.h"
#include "menubase/expandingspacer.h"
#include "menubase/iconclickevent.h"
#include "menubase/instrumenticonlist.h"
#include "menubase/verticallayout.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <memory>
#include <vector>

namespace {

const QColor FrameColour(255, 0, 255);

// Each press appends the instrument that the event carries at that moment, so the vector shows the
// order of the clicks as well as their targets.
class RecordingClick : public IconClickEvent
{
public:
    void process() override { clicked.push_back(getInstrument()); }
    std::vector<InstrumentBase*> clicked;
};

// Instruments "<prefix>1" ... "<prefix>N", and the button block of the first when
// asked. Pictures are cached by file name for the process's life, so each test names
// its own.
struct IconInstruments
{
    IconInstruments(const QString& prefix, int count, bool withButtons)
    {
        for (int i = 0; i < count; ++i)
            owned.push_back(std::make_unique<NamedInstrument>(prefix + QString::number(i + 1)));
        // Filled after the first loop, in the same order: instrument i sits at index i, and the
        // button block, when there is one, comes last at index count.
        for (const auto& instrument : owned)
            all.push_back(instrument.get());
        // With a count of 0 there is no first instrument to build a block on, so asking for
        // buttons then has no effect.
        if (withButtons && !owned.empty()) {
            buttons = std::make_unique<ButtonsConfig>(owned.front().get());
            all.push_back(buttons.get());
        }
    }
    std::vector<std::unique_ptr<NamedInstrument>> owned;
    // Declared after the instruments because members are destroyed in reverse order: the block
    // goes before the instrument it was built from.
    std::unique_ptr<ButtonsConfig> buttons;
    std::vector<InstrumentBase*> all;
};

// A picture for each instrument's icon file beside the application's folder.
void writeIcons(const TestSupport::MenuTestHarness& menu, const std::vector<InstrumentBase*>& instruments)
{
    for (InstrumentBase* instrument : instruments) {
        const QString path = menu.applicationFolder() + QLatin1Char('/') + instrument->getIconFilename();
        // The icon name can carry a folder part, as in "../icons/Frame1Button_ver.png", and saving
        // a picture does not create missing folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage picture(64, 64, QImage::Format_ARGB32);
        picture.fill(QColor(60, 140, 90));
        // A failed check returns from this helper alone; the calling test is marked as failed but
        // runs on.
        QVERIFY(picture.save(path, "PNG"));
    }
}

// Walks the widget tree depth first and takes a widget before its children, so the icons come out
// row by row from left to right.
QList<ClickableInstrumentIcon*> iconsOf(Widget* widget)
{
    QList<ClickableInstrumentIcon*> icons;
    if (auto* icon = dynamic_cast<ClickableInstrumentIcon*>(widget))
        icons.append(icon);
    for (int i = 0; i < widget->getChildCount(); ++i)
        icons += iconsOf(widget->getChild(i));
    return icons;
}

// Pixels of the frame colour along the top edge of the icon's picture.
int framePixelsOnTop(const QImage& image, ClickableInstrumentIcon* icon, int size)
{
    int count = 0;
    for (int x = icon->getScreenX0(); x < icon->getScreenX0() + size; ++x) {
        // A QColor built from a pixel value ignores its alpha, so the comparison rests on red,
        // green and blue.
        if (QColor(image.pixel(x, icon->getScreenY0())) == FrameColour)
            ++count;
    }
    return count;
}

} // namespace

class TestInstrumentIconList : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndHeight_data();
    void rowsAndHeight();
    void pressRunsSharedEvent();
    void buttonBlockIsFramedDashed();
    void screenshot_data();
    void screenshot();
};

void TestInstrumentIconList::rowsAndHeight_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("fillers");
    QTest::addColumn<int>("height");
    // An empty list still has the height of one row: 48 + 2 = 50.
    QTest::newRow("none") << 0 << 0 << 0 << 50;
    QTest::newRow("five") << 5 << 1 << 0 << 50;
    // Seven icons make rows of 5 and 2, so 3 fillers complete the second; the height is 2 x 48 + 4
    // + 2 = 102.
    QTest::newRow("seven") << 7 << 2 << 3 << 102;
    // Rows of 5, 5 and 1 leave 4 fillers; the height is 3 x 48 + 2 x 4 + 2 = 154.
    QTest::newRow("eleven") << 11 << 3 << 4 << 154;
}

// Button height 48: rows x 48 + (rows - 1) x 4 + 2.
void TestInstrumentIconList::rowsAndHeight()
{
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(int, fillers);
    QFETCH(int, height);
    MenuBaseTest::ThemeScope theme(750);
    QCOMPARE(g_menuFrame->getButtonHeight(), 48);
    IconInstruments instruments("Rows", count, false);
    Widget page(0, 0, 600, 400, nullptr);
    page.setLayout(new VerticalLayout(0, 0, 0, 0));
    auto* list = new InstrumentIconList(&page, "Group 1", instruments.all, FrameColour,
                                        std::make_shared<RecordingClick>());
    page.doLayout();
    QCOMPARE(list->getLayoutHeight(), height);
    // The page is 400 high, so this shows that the layout gives the list the height it asks for
    // and does not stretch it.
    QCOMPARE(list->getHeight(), height);
    Widget* grid = list->getChild(1);
    // The table gives 0 rows here while the grid still has one child, and rows - 1 would be no
    // valid index below.
    if (count == 0) {
        QCOMPARE(grid->getChildCount(), 1);
        return;
    }
    QCOMPARE(grid->getChildCount(), rows);
    Widget* lastRow = grid->getChild(rows - 1);
    int spacers = 0;
    for (int i = 0; i < lastRow->getChildCount(); ++i)
        spacers += dynamic_cast<ExpandingSpacer*>(lastRow->getChild(i)) ? 1 : 0;
    QCOMPARE(spacers, fillers);
    QCOMPARE(lastRow->getChildCount(), 5);
    // The slots of the last row line up with those of a full row.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(lastRow->getChild(i)->getWidth(), grid->getChild(0)->getChild(i)->getWidth());
}

void TestInstrumentIconList::pressRunsSharedEvent()
{
    TestSupport::MenuTestHarness menu;
    IconInstruments instruments("Press", 3, false);
    // The third has no picture: it still takes its slot and its clicks.
    writeIcons(menu, {instruments.all[0], instruments.all[1]});
    // The test keeps its own reference, so it can read the recorded clicks while the list's icons
    // share the same event.
    auto click = std::make_shared<RecordingClick>();
    auto* list = new InstrumentIconList(menu.frame(), "Group 1", instruments.all, FrameColour, click);
    list->setBounds(10, 10, 600, 100);
    list->doLayout();
    menu.step();
    const QList<ClickableInstrumentIcon*> icons = iconsOf(list);
    QCOMPARE(icons.size(), 3);
    QVERIFY(icons[2]->getPicture().isNull());
    // Pressed out of creation order, so the record can match only if each icon passes on its own
    // instrument.
    for (int i : {1, 2, 0}) {
        const QPoint centre = TestSupport::MenuTestHarness::centreOf(icons[i]);
        QVERIFY(list->mousePressed(centre.x(), centre.y()));
    }
    QCOMPARE(click->clicked, (std::vector<InstrumentBase*>{instruments.all[1], instruments.all[2], instruments.all[0]}));
    // The label's part and the filler slots take nothing.
    QVERIFY(!list->mousePressed(20, 20));
    // The list spans x 10 to 610, so x 600 lies in the fifth slot, and three instruments leave the
    // fourth and fifth to fillers.
    QVERIFY(!list->mousePressed(600, 30));
    QCOMPARE(click->clicked.size(), size_t(3));
    // The clicks were recorded although no frame ran after the presses: the event is processed
    // inside the press and not queued.
    QCOMPARE(menu.queuedEventCount(), 0);
}

void TestInstrumentIconList::buttonBlockIsFramedDashed()
{
    TestSupport::MenuTestHarness menu;
    IconInstruments instruments("Frame", 2, true);
    // The block follows the two instruments at index 2, and its icon name is formed from the name
    // of the first one.
    QCOMPARE(instruments.all[2]->getIconFilename(), QStringLiteral("../icons/Frame1Button_ver.png"));
    writeIcons(menu, instruments.all);
    auto* list = new InstrumentIconList(menu.frame(), "Group 1", instruments.all, FrameColour,
                                        std::make_shared<RecordingClick>());
    list->setBounds(10, 10, 700, 100);
    list->doLayout();
    // The image is as large as the menu, so the icons' screen coordinates can be used directly as
    // pixel positions.
    const QImage image = MenuBaseTest::paintOnto(*menu.frame(), menu.width(), menu.height());
    const QList<ClickableInstrumentIcon*> icons = iconsOf(list);
    QCOMPARE(icons.size(), 3);
    const int size = g_menuFrame->getButtonHeight();
    QCOMPARE(framePixelsOnTop(image, icons[0], size), size);
    QCOMPARE(framePixelsOnTop(image, icons[1], size), size);
    const int dashed = framePixelsOnTop(image, icons[2], size);
    // The bounds are loose so that the dash pattern may vary: at a size of 48, from 13 to 35
    // coloured pixels pass, while a solid edge gives 48 and a missing one 0.
    QVERIFY2(dashed > size / 4 && dashed < size * 3 / 4, qPrintable(QString::number(dashed)));
}

void TestInstrumentIconList::screenshot_data()
{
    TestSupport::MenuTestHarness::addVariantRows();
}

void TestInstrumentIconList::screenshot()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    TestSupport::MenuTestHarness menu(static_cast<TestSupport::MenuTestHarness::Orientation>(orientation),
                                      static_cast<TestSupport::MenuTestHarness::Scheme>(scheme));
    IconInstruments seven("Shot", 7, true);
    IconInstruments none("Shot", 0, false);
    // All but the sixth have a picture.
    std::vector<InstrumentBase*> pictured = seven.all;
    // Erases from a copy: the list below still gets all eight entries, and the sixth is shown
    // without a picture.
    pictured.erase(pictured.begin() + 5);
    writeIcons(menu, pictured);
    auto* page = new Widget(10, 10, menu.width() - 20, menu.height() - 20, menu.frame());
    page->setLayout(new VerticalLayout(0, 0, 0, 0));
    new InstrumentIconList(page, "Seven and a block", seven.all, FrameColour, std::make_shared<RecordingClick>());
    new InstrumentIconList(page, "Empty group", none.all, FrameColour, std::make_shared<RecordingClick>());
    new ExpandingSpacer(page);
    menu.layOut();
    menu.step();
    MENUBASE_COMPARE_SCREEN(menu, QString());
}

QUILLON_TEST(TestInstrumentIconList)
#include "tst_instrumenticonlist.moc"
