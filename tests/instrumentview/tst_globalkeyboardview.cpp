/*
 * Checks which keys of a global keyboard get a button in its view, how the buttons are laid out,
 * and what a touch on one does. KeyboardScene supplies a keyboard in a group and makes views over
 * it; a test changes keys, repaints the view and reads button texts, geometry or pixels back.
 * Buttons come into being at a repaint, so a key changed afterwards shows its old state until the
 * next one. Each test sets up its Screen first, so the view and the keyboard are gone before the
 * screen is.
 */
#include "buttonviewtest.h"
#include "globalkeys.h"
#include "instrumentviewtest.h"
#include "testregistry.h"

#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/schemecolor.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrumentview/globalkeyboardview.h"
#include "menubase/action.h"
#include "menubase/globalaction.h"

#include <QTest>

#include <memory>

using ButtonViewTest::buttonTexts;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;

namespace GlobalKeyboardViewTest {

// A keyboard that asks its view to repaint while the view reads its keys.
class ReenteringKeyboard : public GlobalKeyboardInstrument
{
public:
    using GlobalKeyboardInstrument::GlobalKeyboardInstrument;
    std::vector<std::shared_ptr<Action>> getAllActions() override
    {
        // Null until the test links a view, so reads of the keys before that take the plain path.
        if (view)
            view->repaint();
        return GlobalKeyboardInstrument::getAllActions();
    }
    // Borrowed, not owned: the test sets it after the view exists and clears it before the view is
    // destroyed.
    InstrumentView* view = nullptr;
};

// A global keyboard of a non-audio group; its views are the test's.
struct KeyboardScene
{
    // Runs after both members are initialised, so the keyboard already has its group when it is
    // added.
    KeyboardScene() { group.addInstrument(keyboard); }
    ViewPtr<GlobalKeyboardView> view(int x, int y, int width, int height)
    {
        // The cast gives null if the keyboard made another kind of view, and the first use in a
        // test would then crash instead of failing a check.
        return ViewPtr<GlobalKeyboardView>(
            dynamic_cast<GlobalKeyboardView*>(keyboard->createView(x, y, width, height)));
    }

    NonAudioGroup group;
    // Declared after group, whose address its constructor takes; swapping the two members would
    // pass the address of an object not yet constructed.
    GlobalKeyboardInstrument* keyboard = new GlobalKeyboardInstrument(&group);
};

} // namespace GlobalKeyboardViewTest

// The global keyboard's view: which keys get buttons, how they are laid out, and what
// the rebuild at every repaint keeps safe.
class TestGlobalKeyboardView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstrumentViewTest::prepareOnce(); }
    void defaultKeysStackInTheOrientation_data();
    void defaultKeysStackInTheOrientation();
    void visibleKeysWithAFunctionGetButtons();
    void noQualifyingKeyLeavesTheViewEmpty();
    void repaintFollowsChangedKeys();
    void repaintWhileRebuildingChangesNothing();
    void sizeAndFocusRules();
    void buttonPressReachesTheKey();
    void longNamesStillFit();
    void pictures_data();
    void pictures();
};

void TestGlobalKeyboardView::defaultKeysStackInTheOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    // Each size is long in the direction of stacking, which leaves room for three buttons one
    // after the other.
    QTest::newRow("vertical") << int(ButtonsOrientationVertical) << QSize(90, 200);
    QTest::newRow("horizontal") << int(ButtonsOrientationHorizontal) << QSize(300, 60);
}

void TestGlobalKeyboardView::defaultKeysStackInTheOrientation()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    Screen screen(0);
    GlobalKeyboardViewTest::KeyboardScene scene;
    scene.keyboard->setButtonsOrientation(ButtonsOrientation(orientation));
    auto view = scene.view(20, 30, size.width(), size.height());
    // A new view holds no buttons yet; they come with the repaint below.
    QCOMPARE(view->getChildCount(), 0);
    view->repaint();
    QCOMPARE(buttonTexts(*view), (QStringList{"START", "STOP", "RESET"}));
    QVERIFY(ButtonViewTest::laidOutAlong(*view, orientation == ButtonsOrientationHorizontal, 4));
    // The labels differ in length, yet all buttons must end up with one common font size, so each
    // is compared with the first.
    for (Button* button : ButtonViewTest::buttonsOf(*view))
        QCOMPARE(button->getFontSize(), ButtonViewTest::buttonsOf(*view).front()->getFontSize());
}

void TestGlobalKeyboardView::visibleKeysWithAFunctionGetButtons()
{
    Screen screen(0);
    GlobalKeyboardViewTest::KeyboardScene scene;
    // Key numbers start at 0: key 1 is STOP, and without a function it loses its button although
    // nothing hid it.
    scene.keyboard->getKey(1)->setKeyFunction(KeyFunctionOff);
    // Key 6 gets both a function and visibility and so appears, under its default name KEY 7.
    scene.keyboard->getKey(6)->setKeyFunction(KeyFunctionPreset);
    scene.keyboard->getKey(6)->setGlobalButtonVisible(true);
    // Key 7 is made visible but gets no function, and key 3 is only enabled; neither may appear in
    // the list below.
    scene.keyboard->getKey(7)->setGlobalButtonVisible(true);
    scene.keyboard->getKey(3)->setButtonEnabled(true);
    auto view = scene.view(0, 0, 80, 240);
    view->repaint();
    QCOMPARE(buttonTexts(*view), (QStringList{"START", "RESET", "KEY 7"}));
}

void TestGlobalKeyboardView::noQualifyingKeyLeavesTheViewEmpty()
{
    Screen screen(0);
    GlobalKeyboardViewTest::KeyboardScene scene;
    auto view = scene.view(10, 10, 80, 200);
    // The three default buttons have to be there first, so that the empty view after the next
    // repaint proves that old buttons are removed.
    view->repaint();
    QCOMPARE(view->getChildCount(), 3);
    TestSupport::clearGlobalKeys(scene.keyboard);
    view->repaint();
    QCOMPARE(view->getChildCount(), 0);
    // A view without children must also get through painting a whole frame.
    ButtonViewTest::paintFrame(*view);
}

// Names, visibility and orientation show at the next repaint.
void TestGlobalKeyboardView::repaintFollowsChangedKeys()
{
    Screen screen(0);
    GlobalKeyboardViewTest::KeyboardScene scene;
    auto view = scene.view(0, 0, 240, 240);
    view->repaint();
    scene.keyboard->getKey(0)->setName(QStringLiteral("GO"));
    scene.keyboard->getKey(2)->setGlobalButtonVisible(false);
    scene.keyboard->setButtonsOrientation(ButtonsOrientationHorizontal);
    // The keys have changed but the view has not been repainted, so it must still show the old
    // three texts.
    QCOMPARE(buttonTexts(*view), (QStringList{"START", "STOP", "RESET"}));
    view->repaint();
    QCOMPARE(buttonTexts(*view), (QStringList{"GO", "STOP"}));
    QVERIFY(ButtonViewTest::laidOutAlong(*view, true, 4));
}

void TestGlobalKeyboardView::repaintWhileRebuildingChangesNothing()
{
    Screen screen(0);
    NonAudioGroup group;
    auto* keyboard = new GlobalKeyboardViewTest::ReenteringKeyboard(&group);
    group.addInstrument(keyboard);
    ViewPtr<GlobalKeyboardView> view(dynamic_cast<GlobalKeyboardView*>(keyboard->createView(0, 0, 80, 200)));
    // Linked only now, so that the repaint below is the first to be interrupted. Reading the keys
    // then calls repaint again, which would recurse without end if the view did not ignore the
    // inner call, or could leave buttons twice.
    keyboard->view = view.get();
    view->repaint();
    QCOMPARE(buttonTexts(*view), (QStringList{"START", "STOP", "RESET"}));
    // The view is destroyed before the group, so the keyboard would otherwise be left with a
    // dangling pointer.
    keyboard->view = nullptr;
}

void TestGlobalKeyboardView::sizeAndFocusRules()
{
    Screen screen(0);
    GlobalKeyboardViewTest::KeyboardScene scene;
    QVERIFY(scene.view(0, 0, 30, 30)->isFocusable());
    // The limit is 30 pixels in each direction: 30 x 30 passes, while 29 in either one is too
    // small even with 40 in the other.
    QVERIFY(!scene.view(0, 0, 30, 30)->isTooSmall());
    QVERIFY(scene.view(0, 0, 29, 40)->isTooSmall());
    QVERIFY(scene.view(0, 0, 40, 29)->isTooSmall());
}

// A touch on a button posts the key's press; the keyboard's callbacks run with the queue.
void TestGlobalKeyboardView::buttonPressReachesTheKey()
{
    Screen screen(0);
    GlobalKeyboardViewTest::KeyboardScene scene;
    auto view = scene.view(20, 20, 80, 200);
    view->repaint();
    int presses = 0;
    class CountEvent : public Event
    {
    public:
        // Keeps only the address of the counter, so the event may be processed only while the
        // test's local variable exists.
        explicit CountEvent(int* count)
            : count(count)
        {
        }
        void process() override { ++*count; }

    private:
        int* count;
    };
    scene.keyboard->getKey(1)->addMousePressedCallback(std::make_shared<CountEvent>(&presses));
    // Button 1 is STOP and belongs to key 1, because the first three keys all have buttons in key
    // order.
    const QRect stop = ButtonViewTest::screenRect(ButtonViewTest::buttonsOf(*view)[1]);
    QVERIFY(view->mousePressed(stop.center().x(), stop.center().y()));
    view->mouseReleased(stop.center().x(), stop.center().y());
    // The touch only queues the event; without this call the count would still be 0.
    g_instruments->processEvents();
    QCOMPARE(presses, 1);
}

void TestGlobalKeyboardView::longNamesStillFit()
{
    Screen screen(0);
    GlobalKeyboardViewTest::KeyboardScene scene;
    // No font size can fit 10000 letters into 60 pixels, which forces the size down to its floor
    // of 2 checked below.
    scene.keyboard->getKey(0)->setName(QString(10000, QLatin1Char('W')));
    auto view = scene.view(0, 0, 60, 120);
    // Painting a frame includes the rebuild, so no separate repaint is needed before the buttons
    // are counted.
    ButtonViewTest::paintFrame(*view);
    QCOMPARE(view->getChildCount(), 3);
    QCOMPARE(ButtonViewTest::buttonsOf(*view).front()->getFontSize(), 2.0f);
}

void TestGlobalKeyboardView::pictures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("orientation");
    for (int format : {0, 1}) {
        const char* screenName = format == 0 ? "wide" : "tall";
        // The tag also becomes the picture's file name: "wide vertical" is stored as
        // "wide-vertical", so tags must stay unique.
        QTest::addRow("%s vertical", screenName) << format << int(ButtonsOrientationVertical);
        QTest::addRow("%s horizontal", screenName) << format << int(ButtonsOrientationHorizontal);
    }
}

// The default keyboard with its frame; the 4-pixel gaps between the buttons show the
// screen background.
void TestGlobalKeyboardView::pictures()
{
    QFETCH(int, format);
    QFETCH(int, orientation);
    Screen screen(format);
    GlobalKeyboardViewTest::KeyboardScene scene;
    scene.keyboard->setButtonsOrientation(ButtonsOrientation(orientation));
    const bool horizontal = orientation == ButtonsOrientationHorizontal;
    const QRect area = horizontal ? QRect(20, 20, 240, 50) : QRect(20, 20, 90, 180);
    auto view = scene.view(area.x(), area.y(), area.width(), area.height());
    ButtonViewTest::paintFrame(*view);
    // Eight pixels more on every side take in the frame: the 90 x 180 view gives a 106 x 196
    // picture starting at (12, 12).
    const QImage picture = InstrumentViewTest::logicalScreen().copy(area.adjusted(-8, -8, 8, 8));
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    // Saved before the checks, so that a failing one still leaves the picture to look at.
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "globalkeyboardview", name));
    QCOMPARE(view->getChildCount(), 3);
    QVERIFY(ButtonViewTest::gapsShowBackground(*view, horizontal, getSM502SchemeColor(SchemeColor1)));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "globalkeyboardview", name));
}

QUILLON_TEST(TestGlobalKeyboardView)
#include "tst_globalkeyboardview.moc"
