/*
 * Checks how a block of buttons is built from an instrument's actions and painted to the screen.
 * Stub instruments supply the actions and count the calls they get. A typical test creates a view
 * over such an instrument, lets repaint fetch the actions and build the buttons, then reads back
 * texts, child count or pixels. Changes to the actions or the configuration have to come before
 * the repaint that should show them. Screen, instrument and view are declared in that order, so
 * the view is destroyed first.
 */
#include "buttonviewtest.h"
#include "instrumentviewtest.h"
#include "stubinstrument.h"
#include "testregistry.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "instrument/buttonsconfig.h"
#include "instrumentview/buttonsview.h"
#include "menubase/action.h"

#include <QTest>

#include <memory>

using ButtonViewTest::buttonTexts;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;

namespace ButtonsViewTest {

// An instrument with Start, Stop and Reset shown as buttons, and Hold and Pause not.
class BlockInstrument : public StubInstrument
{
public:
    explicit BlockInstrument(InstrumentGroup* group = nullptr)
        : StubInstrument(QStringLiteral("LoudnessSumInstrument"), group)
    {
        // The order here fixes the indexes the tests use: Start 0, Stop 1, Hold 2, Reset 3, Pause
        // 4. Labels are the names in capitals, so a button text of "START" shows that the label
        // was used and not the name.
        for (const char* name : {"Start", "Stop", "Hold", "Reset", "Pause"})
            addTestAction(QString::fromLatin1(name), QString::fromLatin1(name).toUpper());
        for (int index : {0, 1, 3})
            actions[size_t(index)]->setButtonEnabled(true);
    }
    // Asks the view to repaint while the view rebuilds, once the test sets it.
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override
    {
        // Counted before the nested repaint, so a question asked from inside that repaint would
        // show in the count too.
        ++controlbarQuestions;
        if (view)
            view->repaint();
        return actions;
    }
    void updateButtons() override { ++buttonUpdates; }

    // Not owned. While it is set, each question for the control-bar actions calls back into the
    // view.
    InstrumentView* view = nullptr;
    int controlbarQuestions = 0;
    int buttonUpdates = 0;
};

// Labels its two channel-status actions only when the control-bar actions are asked
// for, as the AES/EBU status instrument does.
class ChannelStatusInstrument : public StubInstrument
{
public:
    ChannelStatusInstrument()
        : StubInstrument(QStringLiteral("AesEbuStatusInstrument"))
    {
        addTestAction(QStringLiteral("ChannelStatus"));
        addTestAction(QStringLiteral("Next"));
        for (const std::shared_ptr<Action>& action : actions)
            action->setButtonEnabled(true);
    }
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override
    {
        // The line break is part of the label and has to reach the button text unchanged.
        actions[0]->setLabel(QStringLiteral("Channel\nStatus"));
        actions[1]->setLabel(QStringLiteral("Channel A"));
        return actions;
    }
};

// Takes ownership of the created view at once. The instrument is passed by reference and has to
// outlive the returned view.
template <class I>
ViewPtr<ButtonsView> blockView(I& instrument, int x, int y, int width, int height)
{
    return ViewPtr<ButtonsView>(instrument.createButtonsView(x, y, width, height));
}

} // namespace ButtonsViewTest

// The view of an instrument's button block: which actions get buttons, their layout
// in the block's orientation, and the block's size and focus rules.
class TestButtonsView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstrumentViewTest::prepareOnce(); }
    void enabledActionsStackInTheBlocksOrientation_data();
    void enabledActionsStackInTheBlocksOrientation();
    void keyFunctionAloneGivesAButton();
    void noQualifyingActionLeavesTheViewEmpty();
    void labelsSetWhenAskedForTheControlbarShow();
    void repaintWhileRebuildingChangesNothing();
    void sizeAndFocusRules_data();
    void sizeAndFocusRules();
    void tooSmallBlockShowsTheHint();
    void pictures_data();
    void pictures();
};

void TestButtonsView::enabledActionsStackInTheBlocksOrientation_data()
{
    // The enum travels as an int and is cast back in the test, which spares declaring it as a meta
    // type.
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::newRow("vertical") << int(ButtonsOrientationVertical) << QSize(80, 200);
    QTest::newRow("horizontal") << int(ButtonsOrientationHorizontal) << QSize(260, 50);
}

void TestButtonsView::enabledActionsStackInTheBlocksOrientation()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    Screen screen(0);
    ButtonsViewTest::BlockInstrument meter;
    meter.getButtonsConfig()->setButtonsOrientation(ButtonsOrientation(orientation));
    auto view = ButtonsViewTest::blockView(meter, 30, 40, size.width(), size.height());
    QCOMPARE(view->getButtonsConfig(), meter.getButtonsConfig());
    QCOMPARE(view->getInstrument(), &meter);
    // Taken after the view exists, so calls made during creation do not count; only the repaint
    // has to add exactly one.
    const int updatesBefore = meter.buttonUpdates;
    view->repaint();
    QCOMPARE(meter.buttonUpdates, updatesBefore + 1);
    // Counted from the instrument's construction: creating the view asks nothing, and one repaint
    // asks once.
    QCOMPARE(meter.controlbarQuestions, 1);
    // Buttons keep the order of the actions, with Hold and Pause skipped.
    QCOMPARE(buttonTexts(*view), (QStringList{"START", "STOP", "RESET"}));
    QVERIFY(ButtonViewTest::laidOutAlong(*view, orientation == ButtonsOrientationHorizontal, 4));
}

void TestButtonsView::keyFunctionAloneGivesAButton()
{
    Screen screen(0);
    ButtonsViewTest::BlockInstrument meter;
    // Pause has its button disabled but gets a key function, while Stop loses its button and has
    // no key function. Either property alone is enough for a button, so Pause appears and Stop
    // goes.
    meter.actions[4]->setKeyFunction(KeyFunctionPreset);
    meter.actions[1]->setButtonEnabled(false);
    auto view = ButtonsViewTest::blockView(meter, 0, 0, 80, 200);
    view->repaint();
    QCOMPARE(buttonTexts(*view), (QStringList{"START", "RESET", "PAUSE"}));
}

void TestButtonsView::noQualifyingActionLeavesTheViewEmpty()
{
    Screen screen(0);
    ButtonsViewTest::BlockInstrument meter;
    auto view = ButtonsViewTest::blockView(meter, 0, 0, 80, 200);
    // Builds three buttons first, so the second repaint has to remove existing children and not
    // merely add none.
    view->repaint();
    for (const std::shared_ptr<Action>& action : meter.actions)
        action->setButtonEnabled(false);
    view->repaint();
    QCOMPARE(view->getChildCount(), 0);
    ButtonViewTest::paintFrame(*view);

    // An instrument with no actions at all, as opposed to one whose actions all fail to qualify.
    StubInstrument withoutActions;
    auto bare = ButtonsViewTest::blockView(withoutActions, 0, 0, 80, 200);
    ButtonViewTest::paintFrame(*bare);
    QCOMPARE(bare->getChildCount(), 0);
}

void TestButtonsView::labelsSetWhenAskedForTheControlbarShow()
{
    Screen screen(0);
    ButtonsViewTest::ChannelStatusInstrument status;
    auto view = ButtonsViewTest::blockView(status, 0, 0, 200, 50);
    // Set after the view was created, but still before the repaint that builds the buttons.
    status.getButtonsConfig()->setButtonsOrientation(ButtonsOrientationHorizontal);
    view->repaint();
    QCOMPARE(buttonTexts(*view), (QStringList{"Channel\nStatus", "Channel A"}));
}

void TestButtonsView::repaintWhileRebuildingChangesNothing()
{
    Screen screen(0);
    ButtonsViewTest::BlockInstrument meter;
    auto view = ButtonsViewTest::blockView(meter, 0, 0, 80, 200);
    meter.view = view.get();
    // The question asked during this repaint starts a second one. Without a guard in the view the
    // two would call each other without end.
    view->repaint();
    // Ends the callback, so later questions no longer re-enter the view.
    meter.view = nullptr;
    QCOMPARE(meter.controlbarQuestions, 1);
    QCOMPARE(buttonTexts(*view), (QStringList{"START", "STOP", "RESET"}));
}

void TestButtonsView::sizeAndFocusRules_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tooSmall");
    // The limit is 30 pixels on each axis: one side of 29 is enough to be too small, whatever the
    // other side is.
    QTest::newRow("29 x 40") << QSize(29, 40) << true;
    QTest::newRow("40 x 29") << QSize(40, 29) << true;
    QTest::newRow("30 x 30") << QSize(30, 30) << false;
    QTest::newRow("0 x 0") << QSize(0, 0) << true;
}

// The block's own minimum counts, not its instrument's.
void TestButtonsView::sizeAndFocusRules()
{
    QFETCH(QSize, size);
    QFETCH(bool, tooSmall);
    Screen screen(0);
    ButtonsViewTest::BlockInstrument meter;
    // Larger than any size in the table, so the 30 x 30 row would fail if the instrument's minimum
    // were used.
    meter.minPixelWidth = 500;
    meter.minPixelHeight = 500;
    auto view = ButtonsViewTest::blockView(meter, 0, 0, size.width(), size.height());
    QCOMPARE(view->isTooSmall(), tooSmall);
    QVERIFY(!view->isFocusable());
}

// The hint stands in for the buttons: the dynamic pass of the buttons does not run.
void TestButtonsView::tooSmallBlockShowsTheHint()
{
    Screen screen(0);
    ButtonsViewTest::BlockInstrument meter;
    // One pixel narrower than the minimum width of 30.
    const QRect area(10, 10, 29, 40);
    auto view = ButtonsViewTest::blockView(meter, area.x(), area.y(), area.width(), area.height());
    InstrumentViewTest::fillScreen(area, 0xff123456u);
    view->repaint();
    // The buttons exist as children even though the hint is shown.
    QCOMPARE(view->getChildCount(), 3);
    view->paintDynamicRecursive();
    // No guard pixel may survive, so the whole area has been painted over and not just the part
    // behind the hint's text.
    QCOMPARE(InstrumentViewTest::countScreen(area, 0xff123456u), 0);
}

void TestButtonsView::pictures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("orientation");
    for (int format : {0, 1}) {
        const char* screenName = format == 0 ? "wide" : "tall";
        QTest::addRow("%s vertical", screenName) << format << int(ButtonsOrientationVertical);
        QTest::addRow("%s horizontal", screenName) << format << int(ButtonsOrientationHorizontal);
    }
}

// A meter's block with its frame; the 4-pixel gaps show the screen background.
void TestButtonsView::pictures()
{
    QFETCH(int, format);
    QFETCH(int, orientation);
    Screen screen(format);
    // Declared before the meter, which is given its address.
    AudioGroup group;
    ButtonsViewTest::BlockInstrument meter(&group);
    meter.getButtonsConfig()->setButtonsOrientation(ButtonsOrientation(orientation));
    const bool horizontal = orientation == ButtonsOrientationHorizontal;
    const QRect area = horizontal ? QRect(20, 20, 240, 50) : QRect(20, 20, 80, 180);
    auto view = ButtonsViewTest::blockView(meter, area.x(), area.y(), area.width(), area.height());
    ButtonViewTest::paintFrame(*view);
    // Eight extra pixels on each side bring the surroundings into the picture: the 80 x 180 block
    // gives an image of 96 x 196.
    const QImage picture = InstrumentViewTest::logicalScreen().copy(area.adjusted(-8, -8, 8, 8));
    // The row's tag becomes the file name, "wide vertical" giving "wide-vertical", so tags have to
    // stay unique.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    // Saved before the checks below, because a failing check leaves the function and the picture
    // is needed then.
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "buttonsview", name));
    QCOMPARE(view->getChildCount(), 3);
    QVERIFY(ButtonViewTest::gapsShowBackground(*view, horizontal, getSM502SchemeColor(SchemeColor1)));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "buttonsview", name));
}

QUILLON_TEST(TestButtonsView)
#include "tst_buttonsview.moc"
