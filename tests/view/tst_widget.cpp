/*
 * Checks how a widget tree passes on painting, input, clipping, child changes and layout. Most
 * tests build a small tree of widgets that log their hook calls, run one pass or input event from
 * the root, and compare the log with the expected order. The clip rectangle and the screenshot
 * registration are global, so they are reset around the tests. Later tests fill a widget with
 * buttons made from actions and check their layout and common font size.
 */
#include "application/instruments.h"
#include "hardware/hardware.h"
#include "menubase/action.h"
#include "menubase/button.h"
#include "menubase/controlbar.h"
#include "menubase/horizontallayout.h"
#include "menubase/verticallayout.h"
#include "testregistry.h"
#include "view/sm502.h"
#include "view/fakescreenshot.h"
#include "view/widget.h"

#include <QStringList>
#include <QTest>

#include <memory>

namespace {

// Writes every hook call as "name:call" into a shared log.
class RecordingWidget : public Widget
{
public:
    // The base constructor enters the widget in the parent's child list. The tests allocate
    // children with new and leave them to the parent.
    RecordingWidget(const QString& name, int x, int y, int w, int h, Widget* parent, QStringList* log)
        : Widget(x, y, w, h, parent)
        , name(name)
        , log(log)
    {
    }
    void paintStaticBackground() override { note("bg"); }
    void paintStaticForeground() override { note("fg"); }
    void paintDynamic() override { note("dyn"); }
    void paintDynamicFramebuffer() override { note("dynfb"); }
    void paintFast() override { note("fast"); }
    void paintDynamicTitle() override { note("title"); }
    void setClipping() override { note("clip"); }
    void paintUpdate() override { note("upd"); }
    void paintUpdateFramebuffer() override { note("updfb"); }
    void paint(QPainter*) override { note("paint"); }
    void onMenuVSync() override { note("vsync"); }
    // A widget that takes the press returns before the base class runs, so its own children are
    // not asked.
    bool mousePressed(int x, int y) override
    {
        note("press");
        return takes || Widget::mousePressed(x, y);
    }
    bool mouseReleased(int x, int y) override
    {
        note("release");
        // Always runs, so the children hear of the release even if this widget takes it.
        Widget::mouseReleased(x, y);
        return takes;
    }
    bool keyPressed(int key) override
    {
        note("key");
        return takes || Widget::keyPressed(key);
    }

    // When set, the widget claims press, release and key events as handled.
    bool takes = false;

private:
    void note(const char* call) { log->append(name + ":" + call); }
    QString name;
    // Not owned; the list must outlive the widget.
    QStringList* log;
};

class TestApplication : public Instruments
{
public:
    // Lets a test choose which bar the clipping code sees.
    void setInstrumentControlbar(Controlbar* bar) { instrumentControlbar = bar; }
};

// The subtree test loops from the first entry to the last, so a new pass belongs between these
// two, with a case in runPass.
enum Pass { StaticBackground, StaticForeground, Dynamic, DynamicFramebuffer, Fast, Update, UpdateFramebuffer,
            PaintWithPainter, MenuVSync };

void runPass(Widget& root, int pass)
{
    switch (pass) {
    case StaticBackground: root.paintStaticBackgroundRecursive(); break;
    case StaticForeground: root.paintStaticForegroundRecursive(); break;
    case Dynamic: root.paintDynamicRecursive(); break;
    case DynamicFramebuffer: root.paintDynamicFramebufferRecursive(); break;
    case Fast: root.paintFastRecursive(); break;
    case Update: root.paintUpdateRecursive(); break;
    case UpdateFramebuffer: root.paintUpdateFramebufferRecursive(); break;
    // The null painter is fine here because RecordingWidget::paint does not use it.
    case PaintWithPainter: root.paintRecursive(nullptr); break;
    case MenuVSync: root.onMenuVSyncRecursive(); break;
    }
}

// A logical point of the current screen inside the clip rectangle?
bool logicalPointPassesClip(int x, int y)
{
    // The clip test works on physical coordinates, so the point is turned first, in place.
    rotateCoords(x, y);
    return testClipRectangle(x, y);
}

} // namespace

class TestWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void passVisitsWidgetThenChildren_data();
    void passVisitsWidgetThenChildren();
    void updateCountersGateOnlyOwnCall();
    void repaintRearmsSubtree();
    void invalidOrHiddenWidgetSkipsSubtree_data();
    void invalidOrHiddenWidgetSkipsSubtree();
    void setVisibleRepaintsOnlyOnChange();
    void pressStopsAtTakerFromLastChild();
    void releaseReachesEveryVisibleChild();
    void sKeyRegistersScreenshotWhenUntaken();
    void isInsideUsesScreenPosition();
    void controlbarClipInEveryRotation_data();
    void controlbarClipInEveryRotation();
    void clippingLineStopsAtVisibleBar();
    void replaceKeepsPositionAndOneEntry();
    void removeChildKeepsForeignWidget();
    void layoutMeasures_data();
    void layoutMeasures();
    void niceButtonSpace_data();
    void niceButtonSpace();
    void addActionsMakesButtonsForUsableActions();
    void addActionsFitsOneFontSize_data();
    void addActionsFitsOneFontSize();
    void addActionsNeverGoesBelowTwoPoints();
    void addActionsIgnoresLabelsWithoutExtent();

private:
    QStringList log;
    std::unique_ptr<TestApplication> app;
};

void TestWidget::init()
{
    log.clear();
    // Built before the test makes its widgets and dropped in cleanup, so a control bar set in one
    // test is unknown to the next.
    app = std::make_unique<TestApplication>();
    deClearClipRectangle();
}

void TestWidget::cleanup()
{
    app.reset();
    // Without this, a screenshot registered by the S key test would stay for the following tests.
    UnRegisterScreenshot();
    deClearClipRectangle();
}

void TestWidget::passVisitsWidgetThenChildren_data()
{
    QTest::addColumn<int>("pass");
    QTest::addColumn<QStringList>("calls");
    // The order is depth first: a widget, its children with their subtrees, then the next sibling,
    // so A1 comes before B. In this pass the clipping is set before the widget paints.
    QTest::newRow("static background") << int(StaticBackground)
        << QStringList{"R:clip", "R:bg", "A:clip", "A:bg", "A1:clip", "A1:bg", "B:clip", "B:bg"};
    QTest::newRow("static foreground") << int(StaticForeground)
        << QStringList{"R:clip", "R:fg", "A:clip", "A:fg", "A1:clip", "A1:fg", "B:clip", "B:fg"};
    // The title follows the dynamic content of the same widget and comes before the children.
    QTest::newRow("dynamic") << int(Dynamic)
        << QStringList{"R:clip", "R:dyn", "R:title", "A:clip", "A:dyn", "A:title", "A1:clip", "A1:dyn", "A1:title",
                       "B:clip", "B:dyn", "B:title"};
    // No clip entry is expected here: this pass does not call setClipping itself.
    QTest::newRow("dynamic frame buffer") << int(DynamicFramebuffer)
        << QStringList{"R:dynfb", "A:dynfb", "A1:dynfb", "B:dynfb"};
    QTest::newRow("fast") << int(Fast)
        << QStringList{"R:clip", "R:fast", "A:clip", "A:fast", "A1:clip", "A1:fast", "B:clip", "B:fast"};
    QTest::newRow("update") << int(Update) << QStringList{"R:upd", "A:upd", "A1:upd", "B:upd"};
    QTest::newRow("update frame buffer") << int(UpdateFramebuffer)
        << QStringList{"R:updfb", "A:updfb", "A1:updfb", "B:updfb"};
    QTest::newRow("painter") << int(PaintWithPainter) << QStringList{"R:paint", "A:paint", "A1:paint", "B:paint"};
    QTest::newRow("menu vsync") << int(MenuVSync) << QStringList{"R:vsync", "A:vsync", "A1:vsync", "B:vsync"};
}

void TestWidget::passVisitsWidgetThenChildren()
{
    QFETCH(int, pass);
    QFETCH(QStringList, calls);
    RecordingWidget root("R", 0, 0, 100, 100, nullptr, &log);
    auto* a = new RecordingWidget("A", 0, 0, 50, 50, &root, &log);
    new RecordingWidget("A1", 1, 1, 5, 5, a, &log);
    new RecordingWidget("B", 50, 0, 50, 50, &root, &log);
    runPass(root, pass);
    // Compares the whole log, so a missing, doubled or misplaced call fails.
    QCOMPARE(log, calls);
}

void TestWidget::updateCountersGateOnlyOwnCall()
{
    RecordingWidget root("R", 0, 0, 100, 100, nullptr, &log);
    new RecordingWidget("C", 0, 0, 10, 10, &root, &log);
    // A new widget starts with 3 updates and 4 frame buffer updates to go. Six frames are more
    // than both, so the counts below show that the calls stop.
    QCOMPARE(root.getUpdateCounter(), 3);
    QCOMPARE(root.getFramebufferUpdateCounter(), 4);
    for (int frame = 0; frame < 6; ++frame) {
        root.paintUpdateRecursive();
        root.paintUpdateFramebufferRecursive();
    }
    QCOMPARE(log.count("R:upd"), 3);
    QCOMPARE(log.count("R:updfb"), 4);
    QCOMPARE(log.count("C:upd"), 3);

    // A child armed again is still reached through a parent whose counter ran out.
    log.clear();
    // A new child starts with its own full counter of 3, and the one pass below takes it to 2. R
    // and C have run out, so L is the only entry.
    auto* late = new RecordingWidget("L", 0, 0, 10, 10, &root, &log);
    root.paintUpdateRecursive();
    QCOMPARE(log, QStringList{"L:upd"});
    QCOMPARE(late->getUpdateCounter(), 2);
}

void TestWidget::repaintRearmsSubtree()
{
    RecordingWidget root("R", 0, 0, 100, 100, nullptr, &log);
    auto* child = new RecordingWidget("C", 0, 0, 10, 10, &root, &log);
    // Four frames use up both counters, 3 and 4.
    for (int frame = 0; frame < 4; ++frame) {
        root.paintUpdateRecursive();
        root.paintUpdateFramebufferRecursive();
    }
    QCOMPARE(child->getUpdateCounter(), 0);
    // Sets the counters of the widget and of its children back to their start values.
    root.repaint();
    QCOMPARE(root.getUpdateCounter(), 3);
    QCOMPARE(child->getUpdateCounter(), 3);
    QCOMPARE(child->getFramebufferUpdateCounter(), 4);
}

void TestWidget::invalidOrHiddenWidgetSkipsSubtree_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("visible");
    // A negative x or width makes a widget invalid for painting, even if it is visible.
    QTest::newRow("x = -1") << -1 << 10 << true;
    QTest::newRow("negative width") << 0 << -1 << true;
    QTest::newRow("hidden") << 0 << 10 << false;
}

void TestWidget::invalidOrHiddenWidgetSkipsSubtree()
{
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(bool, visible);
    RecordingWidget root("R", 0, 0, 100, 100, nullptr, &log);
    auto* skipped = new RecordingWidget("S", x, 0, width, 10, &root, &log);
    // S1 is valid and visible by itself, so its silence shows that the whole subtree is skipped.
    new RecordingWidget("S1", 0, 0, 5, 5, skipped, &log);
    skipped->setVisible(visible);
    for (int pass = StaticBackground; pass <= MenuVSync; ++pass)
        runPass(root, pass);
    for (const QString& entry : log)
        QVERIFY2(entry.startsWith("R:"), qPrintable(entry));
    // Input asks only whether a widget is visible; isInside decides the rest.
    root.mousePressed(0, 0);
    // The invalid but visible widgets still get the press; only the hidden one does not.
    QCOMPARE(log.contains("S:press"), visible);
    if (visible)
        QCOMPARE(skipped->isInside(x, 0), width > 0);
}

void TestWidget::setVisibleRepaintsOnlyOnChange()
{
    RecordingWidget root("R", 0, 0, 100, 100, nullptr, &log);
    // Three passes bring the update counter from 3 to 0, so a later 3 can only come from a
    // repaint.
    for (int frame = 0; frame < 3; ++frame)
        root.paintUpdateRecursive();
    // The widget is visible already, so this must not arm the counter again.
    root.setVisible(true);
    QCOMPARE(root.getUpdateCounter(), 0);
    root.setVisible(false);
    QCOMPARE(root.getUpdateCounter(), 3);
    QVERIFY(!root.isVisible());
}

void TestWidget::pressStopsAtTakerFromLastChild()
{
    RecordingWidget root("R", 0, 0, 100, 100, nullptr, &log);
    new RecordingWidget("A", 0, 0, 10, 10, &root, &log);
    auto* b = new RecordingWidget("B", 0, 0, 10, 10, &root, &log);
    auto* c = new RecordingWidget("C", 0, 0, 10, 10, &root, &log);
    auto* d = new RecordingWidget("D", 0, 0, 10, 10, &root, &log);
    b->takes = true;
    d->setVisible(false);
    // Children are asked from last to first: D is hidden, C declines, B takes it, and A is not
    // asked.
    QVERIFY(root.mousePressed(5, 5));
    QCOMPARE(log, (QStringList{"R:press", "C:press", "B:press"}));

    log.clear();
    b->takes = false;
    c->setVisible(false);
    // Without a taker all visible children are asked and the root reports the press as unhandled.
    QVERIFY(!root.mousePressed(5, 5));
    QCOMPARE(log, (QStringList{"R:press", "B:press", "A:press"}));
}

void TestWidget::releaseReachesEveryVisibleChild()
{
    // A plain Widget, so the log holds the children only.
    Widget root(0, 0, 100, 100, nullptr);
    auto* a = new RecordingWidget("A", 0, 0, 10, 10, &root, &log);
    auto* b = new RecordingWidget("B", 0, 0, 10, 10, &root, &log);
    new RecordingWidget("C", 0, 0, 10, 10, &root, &log);
    auto* hidden = new RecordingWidget("H", 0, 0, 10, 10, &root, &log);
    hidden->setVisible(false);
    a->takes = true;
    b->takes = true;
    // Unlike a press, a release does not stop at a taker, and the result of the children is not
    // passed up.
    QVERIFY(!root.mouseReleased(5, 5));
    QCOMPARE(log, (QStringList{"C:release", "B:release", "A:release"}));
}

void TestWidget::sKeyRegistersScreenshotWhenUntaken()
{
    RecordingWidget root("R", 0, 0, 100, 100, nullptr, &log);
    auto* view = new RecordingWidget("V", 0, 0, 10, 10, &root, &log);
    QVERIFY(!root.keyPressed(Qt::Key_A));
    QVERIFY(!g_pFakeScreenshot);
    // 83 is Qt::Key_S. The screenshot is registered, yet the key still counts as unhandled.
    QVERIFY(!root.keyPressed(83));
    QVERIFY(g_pFakeScreenshot);

    // Sets g_pFakeScreenshot back to null, which the check at the end needs.
    UnRegisterScreenshot();
    view->takes = true;
    // Once a child has taken the key, the root returns true and registers no screenshot.
    QVERIFY(root.keyPressed(83));
    QVERIFY(!g_pFakeScreenshot);
}

void TestWidget::isInsideUsesScreenPosition()
{
    Widget root(10, 20, 200, 200, nullptr);
    auto* child = new Widget(5, 5, 10, 10, &root);
    // Positions are relative to the parent: 10 + 5 = 15 and 20 + 5 = 25.
    QCOMPARE(child->getScreenX0(), 15);
    QCOMPARE(child->getScreenY0(), 25);
    QVERIFY(child->isInside(15, 25));
    // The far edges are exclusive: with a size of 10, x runs from 15 to 24 and y from 25 to 34.
    QVERIFY(child->isInside(24, 34));
    QVERIFY(!child->isInside(25, 25));
    QVERIFY(!child->isInside(15, 35));
    root.setVisible(false);
    // The child itself is still visible; the hidden parent is enough to put the point outside.
    QVERIFY(!child->isInside(15, 25));
}

void TestWidget::controlbarClipInEveryRotation_data()
{
    QTest::addColumn<int>("rotation");
    QTest::newRow("0") << 0;
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
}

void TestWidget::controlbarClipInEveryRotation()
{
    QFETCH(int, rotation);
    // These globals are not reset by init or cleanup, so the test saves them and puts them back at
    // its end.
    const int savedRotate = g_screen_rotate, savedX = g_screen_x_res, savedY = g_screen_y_res;
    const int savedPX = g_physical_screen_x_res, savedPY = g_physical_screen_y_res;
    g_physical_screen_x_res = 800;
    g_physical_screen_y_res = 480;
    g_screen_rotate = rotation;
    const bool portrait = rotation == 1 || rotation == 3;
    // The physical size stays 800 by 480; only the logical one is swapped for rotations 1 and 3.
    // The bar then starts at 800 - 40 = 760 instead of 440.
    g_screen_x_res = portrait ? 480 : 800;
    g_screen_y_res = portrait ? 800 : 480;
    const int barY = g_screen_y_res - 40;

    Widget root(0, 0, g_screen_x_res, g_screen_y_res, nullptr);
    auto* view = new Widget(0, 0, g_screen_x_res, g_screen_y_res, &root);
    auto* bar = new Controlbar(0, barY, g_screen_x_res, 40, &root);
    app->setInstrumentControlbar(bar);
    // Painting the view alone sets the clip rectangle from the visible bar.
    view->paintUpdateRecursive();
    QVERIFY(g_clippingOn);
    for (int x : {0, g_screen_x_res / 2, g_screen_x_res - 1}) {
        QVERIFY(logicalPointPassesClip(x, 0));
        // The last row above the bar may be painted, the bar's first row may not. This must hold
        // in logical rows, whichever physical edge the bar lies on.
        QVERIFY(logicalPointPassesClip(x, barY - 1));
        QVERIFY(!logicalPointPassesClip(x, barY));
        QVERIFY(!logicalPointPassesClip(x, g_screen_y_res - 1));
    }

    bar->setVisible(false);
    // Arms the update counter again, so the next pass is sure to reach the view's update.
    view->repaint();
    view->paintUpdateRecursive();
    QVERIFY(!g_clippingOn);
    // The bar goes away with root at the end of the test, while app lives until cleanup and must
    // not keep a pointer to it.
    app->setInstrumentControlbar(nullptr);

    g_screen_rotate = savedRotate;
    g_screen_x_res = savedX;
    g_screen_y_res = savedY;
    g_physical_screen_x_res = savedPX;
    g_physical_screen_y_res = savedPY;
}

void TestWidget::clippingLineStopsAtVisibleBar()
{
    Widget root(0, 0, 800, 480, nullptr);
    auto* view = new Widget(0, 100, 400, 400, &root);
    // Without a bar the line is the view's lower edge, 100 + 400 = 500, even though the screen
    // ends at 480.
    QCOMPARE(view->getClippingLine(), 500);
    auto* bar = new Controlbar(0, 440, 800, 40, &root);
    app->setInstrumentControlbar(bar);
    // The bar's top edge at 440 is above 500 and wins. Hiding the bar brings 500 back.
    QCOMPARE(view->getClippingLine(), 440);
    bar->setVisible(false);
    QCOMPARE(view->getClippingLine(), 500);
    app->setInstrumentControlbar(nullptr);
}

void TestWidget::replaceKeepsPositionAndOneEntry()
{
    Widget root(0, 0, 100, 100, nullptr);
    auto* a = new RecordingWidget("A", 0, 0, 10, 10, &root, &log);
    auto* old = new RecordingWidget("O", 0, 0, 10, 10, &root, &log);
    auto* c = new RecordingWidget("C", 0, 0, 10, 10, &root, &log);
    // Built with the parent, so it is listed already; it must end up there once.
    auto* replacement = new RecordingWidget("N", 0, 0, 10, 10, &root, &log);
    // The list was A, O, C, N. N moves into the place of O and leaves the end, and O is deleted,
    // so old must not be used afterwards.
    root.replaceAndDeleteChild(old, replacement);
    QCOMPARE(root.getChildCount(), 3);
    QCOMPARE(root.getChild(0), static_cast<Widget*>(a));
    QCOMPARE(root.getChild(1), static_cast<Widget*>(replacement));
    QCOMPARE(root.getChild(2), static_cast<Widget*>(c));

    auto* outsider = new Widget(0, 0, 1, 1, nullptr);
    // outsider is no child of root, so nothing is replaced or deleted. The new widget hangs on
    // outsider and goes with it.
    root.replaceAndDeleteChild(outsider, new Widget(0, 0, 1, 1, outsider));
    QCOMPARE(root.getChildCount(), 3);
    delete outsider;
}

void TestWidget::removeChildKeepsForeignWidget()
{
    Widget root(0, 0, 100, 100, nullptr);
    Widget other(0, 0, 100, 100, nullptr);
    auto* foreign = new Widget(0, 0, 1, 1, &other);
    auto* own = new Widget(0, 0, 1, 1, &root);
    // A widget of another parent is neither taken out of that parent's list nor deleted.
    root.removeChild(foreign);
    QCOMPARE(other.getChildCount(), 1);
    // Takes the widget off the list and hands it to the caller, hence the delete below.
    root.removeAndNotDeleteChild(own);
    QCOMPARE(root.getChildCount(), 0);
    delete own;
    new Widget(0, 0, 1, 1, &root);
    root.removeAllChildren();
    QCOMPARE(root.getChildCount(), 0);
}

void TestWidget::layoutMeasures_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("withLayout");
    QTest::addColumn<int>("layoutWidth");
    QTest::addColumn<bool>("fixed");
    // Without a layout an expanding widget asks for no width, while a fixed one asks for its own
    // 30.
    QTest::newRow("expanding") << int(SizePolicyExpanding) << false << 0 << false;
    QTest::newRow("fixed") << int(SizePolicyFixed) << false << 30 << true;
    // An empty horizontal layout measures its borders less one distance.
    QTest::newRow("expanding, layout") << int(SizePolicyExpanding) << true << -4 << false;
    // The layout's measure wins over the widget's own width, even with the fixed policy.
    QTest::newRow("fixed, layout") << int(SizePolicyFixed) << true << -4 << true;
}

void TestWidget::layoutMeasures()
{
    QFETCH(int, policy);
    QFETCH(bool, withLayout);
    QFETCH(int, layoutWidth);
    QFETCH(bool, fixed);
    Widget widget(0, 0, 30, 20, nullptr);
    widget.setHorizontalSizePolicy(SizePolicy(policy));
    if (withLayout)
        widget.setLayout(new HorizontalLayout(0, 0, 0, 0));
    QCOMPARE(widget.getLayoutWidth(), layoutWidth);
    QCOMPARE(widget.isHorizontalFixed(), fixed);
    // Only the horizontal policy is set, so the widget's own height of 20 does not count.
    QCOMPARE(widget.getLayoutHeight(), 0);
    if (withLayout)
        QCOMPARE(widget.getLayout()->getWidget(), &widget);
}

void TestWidget::niceButtonSpace_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("space");
    QTest::newRow("25, 10") << 25 << 10 << 23;
    QTest::newRow("25, 12") << 25 << 12 << 20;
    QTest::newRow("40, 12") << 40 << 12 << 32;
    QTest::newRow("15, 12") << 15 << 12 << 10;
    // More size does not always mean more space: at font size 10, size 30 gives 28 but 31 gives
    // 26.
    QTest::newRow("31, 10") << 31 << 10 << 26;
    QTest::newRow("30, 10") << 30 << 10 << 28;
    // At size 20 one step in font size matters: 10 leaves all 20, while 11 leaves 15.
    QTest::newRow("20, 10") << 20 << 10 << 20;
    QTest::newRow("20, 11") << 20 << 11 << 15;
}

void TestWidget::niceButtonSpace()
{
    QFETCH(int, size);
    QFETCH(int, fontSize);
    QFETCH(int, space);
    QCOMPARE(getNiceButtonSpace(size, fontSize), space);
}

void TestWidget::addActionsMakesButtonsForUsableActions()
{
    Widget block(0, 0, 200, 60, nullptr);
    // An old child that addActions has to remove; otherwise the count below would be 3.
    new Widget(0, 0, 1, 1, &block);
    std::vector<std::shared_ptr<Action>> actions{std::make_shared<Action>(nullptr, "Gain", QString()),
                                                 std::make_shared<Action>(nullptr, "Hidden", QString()),
                                                 std::make_shared<Action>(nullptr, "Reset", "Reset\nAll")};
    actions[0]->setButtonEnabled(true);
    // A key function is enough for a button, even without setButtonEnabled. The action in the
    // middle has neither and gets none.
    actions[2]->setKeyFunction(KeyFunctionPreset);
    // Orientation 1 puts the buttons side by side, 0 stacks them.
    block.addActions(actions, 1);
    QCOMPARE(block.getChildCount(), 2);
    QVERIFY(dynamic_cast<HorizontalLayout*>(block.getLayout()));
    auto* first = dynamic_cast<Button*>(block.getChild(0));
    auto* second = dynamic_cast<Button*>(block.getChild(1));
    QVERIFY(first && second);
    // The label is empty, so the button shows the name.
    QCOMPARE(first->getText(), QString("Gain"));
    QVERIFY(second->getAction() == actions[2]);
    QCOMPARE(actions[2]->getButton(), second);

    // Builds the buttons anew, so first and second must not be used from here on.
    block.addActions(actions, 0);
    QVERIFY(dynamic_cast<VerticalLayout*>(block.getLayout()));
    block.addActions({}, 0);
    QCOMPARE(block.getChildCount(), 0);
    // Once its button is removed, the action's pointer to it is cleared and does not dangle.
    QCOMPARE(actions[2]->getButton(), nullptr);
}

void TestWidget::addActionsFitsOneFontSize_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("orientation");
    QTest::newRow("short, side by side") << QStringList({"Gain", "Hold", "Reset"}) << 1;
    QTest::newRow("short, stacked") << QStringList({"Gain", "Hold", "Reset"}) << 0;
    // Three buttons share a width of 360, so the long label sets the limit for all of them.
    QTest::newRow("one wide") << QStringList({"Gain", "Hold", "Reset all loudness values now"}) << 1;
    QTest::newRow("two lines") << QStringList({"Reset\nLoudness", "Hold"}) << 0;
}

// One size serves every button, chosen so that every label fits its button; a wide
// label shrinks it for all.
void TestWidget::addActionsFitsOneFontSize()
{
    QFETCH(QStringList, labels);
    QFETCH(int, orientation);
    // Returns the buttons of the block in child order. They belong to the block and are valid only
    // as long as it lives.
    auto buttonsFor = [orientation](Widget& block, const QStringList& texts) {
        std::vector<std::shared_ptr<Action>> actions;
        for (const QString& text : texts) {
            actions.push_back(std::make_shared<Action>(nullptr, "Key", text));
            actions.back()->setButtonEnabled(true);
        }
        block.addActions(actions, orientation);
        std::vector<Button*> buttons;
        for (int i = 0; i < block.getChildCount(); ++i)
            buttons.push_back(dynamic_cast<Button*>(block.getChild(i)));
        return buttons;
    };
    Widget block(0, 0, 360, 180, nullptr);
    const std::vector<Button*> buttons = buttonsFor(block, labels);
    QCOMPARE(int(buttons.size()), int(labels.size()));
    const float size = buttons.front()->getFontSize();
    QVERIFY(size >= 2.0f && size < 1000.0f);
    for (Button* button : buttons) {
        QCOMPARE(button->getFontSize(), size);
        QVERIFY2(button->getMaxTextWidth() <= button->getWidth(),
                 qPrintable(QStringLiteral("%1 wide in %2").arg(button->getMaxTextWidth()).arg(button->getWidth())));
        QVERIFY(button->getMaxTextHeight() <= button->getHeight());
    }

    // The same area with two short labels gives the size to compare with; more or longer labels
    // can only lower it.
    Widget shortOnly(0, 0, 360, 180, nullptr);
    const float shortSize = buttonsFor(shortOnly, {"Gain", "Hold"}).front()->getFontSize();
    QVERIFY(size <= shortSize);
    // True only for the row with the long last label, where the size has to be really smaller.
    if (labels.last().size() > 20)
        QVERIFY(size < shortSize);
}

// A label far too wide for any size is given the smallest size, 2 points.
void TestWidget::addActionsNeverGoesBelowTwoPoints()
{
    Widget block(0, 0, 100, 40, nullptr);
    // 2000 letters in a block 100 wide do not fit at any usable size, which forces the lower
    // limit.
    auto wide = std::make_shared<Action>(nullptr, "Key", QString(2000, QLatin1Char('W')));
    auto blank = std::make_shared<Action>(nullptr, "Blank", QString());
    // A single space instead of an empty label, since for an empty one the button would show the
    // name.
    blank->setLabel(" ");
    wide->setButtonEnabled(true);
    blank->setButtonEnabled(true);
    block.addActions({wide, blank}, 1);
    QCOMPARE(block.getChildCount(), 2);
    QCOMPARE(dynamic_cast<Button*>(block.getChild(0))->getFontSize(), 2.0f);
    // The blank button gets the small size too, as one size serves both.
    QCOMPARE(dynamic_cast<Button*>(block.getChild(1))->getFontSize(), 2.0f);
}

// A button whose action has neither label nor name measures nothing and sets no
// limit: the others keep the size they fit.
void TestWidget::addActionsIgnoresLabelsWithoutExtent()
{
    // Returns the size by value, because the block and its buttons are gone when the lambda ends.
    auto sizeFor = [](const QString& secondName) {
        Widget block(0, 0, 360, 180, nullptr);
        auto first = std::make_shared<Action>(nullptr, "Gain", QString());
        auto second = std::make_shared<Action>(nullptr, secondName, QString());
        first->setButtonEnabled(true);
        second->setButtonEnabled(true);
        block.addActions({first, second}, 1);
        return dynamic_cast<Button*>(block.getChild(0))->getFontSize();
    };
    // Two equal labels in two buttons give the size that Gain alone allows.
    const float withTwin = sizeFor(QStringLiteral("Gain"));
    // Well above the 2-point floor, so the comparison below cannot succeed merely because both
    // sizes hit the limit.
    QVERIFY(withTwin > 10.0f);
    QCOMPARE(sizeFor(QString()), withTwin);
}

QUILLON_TEST(TestWidget)
#include "tst_widget.moc"
