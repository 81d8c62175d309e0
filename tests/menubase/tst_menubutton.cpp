/*
 * Checks menu buttons from the touch to the painted picture: when a press runs its events, how
 * checkboxes, radio lists, disabling and repeating change that, and how captions and states are
 * drawn. The event tests build a page of buttons in a MenuTestHarness, lay it out, touch a button
 * by its caption and step frame by frame, while RecordingEvent writes each run into a RunLog. A
 * press passes through a delayed queue and then the event queue, so a test must step far enough
 * before it reads the log. The paint tests draw a lone widget into an image and compare pixels.
 */
#include "menubasetest.h"
#include "menutestharness.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "menubase/group.h"
#include "menubase/label.h"
#include "menubase/menubutton.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/verticallayout.h"
#include "view/fastfont.h"

#include <QFontMetrics>
#include <QTest>

#include <memory>

namespace {

// What one run of a button's event saw.
struct ButtonRun
{
    QString name;
    int frame;
    // Compared with the button's address to show that an event knows which widget sent it.
    Widget* sender;
    bool selected;
};

// Frames counted by the test and the runs of every recording event.
struct RunLog
{
    // Raised by stepCounting() alone. Tests that call menu.step() directly leave it at 0 and do
    // not look at the frame of a run.
    int frame = 0;
    QList<ButtonRun> runs;
};

// Holds the address of the test's button pointer rather than the pointer itself, so a test can set
// it to null once the button is destroyed. That variable and the log must still exist when the
// event runs.
class RecordingEvent : public Event
{
public:
    RecordingEvent(RunLog* log, const QString& name, MenuButton** button)
        : log(log)
        , name(name)
        , button(button)
    {
    }
    void process() override
    {
        // The list fills ButtonRun in the order of its fields. The selection is read during the
        // run, which shows whether the button changed state before its events ran. A null button
        // is recorded as not selected.
        log->runs.append({name, log->frame, getSender(), *button && (*button)->isSelected()});
    }

private:
    RunLog* log;
    QString name;
    MenuButton** button;
};

// A page of buttons one above the other, filling the menu frame.
Group* buttonPage(Widget* parent)
{
    auto* page = new Group(parent);
    page->setBounds(0, 0, parent->getWidth(), parent->getHeight());
    // The border of 10 keeps the bottom right corner of the frame free of buttons; several tests
    // use that corner as a point outside.
    page->setLayout(new VerticalLayout(10, 10, 10, 10));
    return page;
}

void stepCounting(TestSupport::MenuTestHarness& menu, RunLog& log, int frames = 1)
{
    for (int i = 0; i < frames; ++i) {
        // Counted before the step, so events that run within the step record the number of that
        // same frame.
        ++log.frame;
        menu.step();
    }
}

// Whether the top of the button's panel is darker than its bottom: the pressed look.
bool looksPressed(const QImage& screen, MenuButton* button)
{
    // Both samples lie 12 pixels in from the left, 3 from the top and 3 from the bottom edge. The
    // result describes the picture passed in, so it must have been taken after the step that
    // painted the change.
    const int x = button->getScreenX0() + 12;
    const QColor top(screen.pixel(x, button->getScreenY0() + 3));
    const QColor bottom(screen.pixel(x, button->getScreenY0() + button->getHeight() - 3));
    return top.lightness() < bottom.lightness();
}

class CommandPage
{
    // Supplies addButton() and addIntButton(), which the test calls on this class and which are
    // not written out here.
    QUILLON_COMMAND_BUTTONS(CommandPage)

public:
    // Records -1, which no indexed button in the test uses, so one list shows the order of both
    // kinds of call.
    void onPlain() { calls.append(-1); }
    void onIndexed(int index) { calls.append(index); }
    QList<int> calls;
};

} // namespace

class TestMenuButton : public QObject
{
    Q_OBJECT

private slots:
    void pressRunsEventsTwoFramesLater_data();
    void pressRunsEventsTwoFramesLater();
    void checkboxAndRadioSelection();
    void disabledButtonTakesPressOnly();
    void repeatWhileHeld_data();
    void repeatWhileHeld();
    void repeatEndsWithTheMouseUpUnseen();
    void destroyedButtonRunsNothing_data();
    void destroyedButtonRunsNothing();
    void radioListForgetsDestroyedButtons();
    void commandButtonsPostTheirMember();
    void captionElision_data();
    void captionElision();
    void paintLooks_data();
    void paintLooks();
    void longTextsStayInside_data();
    void longTextsStayInside();
    void openMarkStandsOut_data();
    void openMarkStandsOut();
    void statesScreenshot_data();
    void statesScreenshot();
    void setTextRepaintsOnChangeOnly();
};

void TestMenuButton::pressRunsEventsTwoFramesLater_data()
{
    QTest::addColumn<bool>("releaseInside");
    QTest::newRow("release inside") << true;
    QTest::newRow("release outside") << false;
}

void TestMenuButton::pressRunsEventsTwoFramesLater()
{
    QFETCH(bool, releaseInside);
    TestSupport::MenuTestHarness menu;
    RunLog log;
    MenuButton* button = new MenuButton(buttonPage(menu.frame()), "Apply");
    // Three events on one button, to check that they run in the order they were added.
    for (const char* name : {"first", "second", "third"})
        button->addEvent(std::make_shared<RecordingEvent>(&log, name, &button));
    menu.layOut();
    menu.step();
    QVERIFY(!looksPressed(menu.screen(), button));

    QVERIFY(menu.press("Apply"));
    stepCounting(menu, log); // frame 1 handles the touch
    QVERIFY(button->isPressed());
    QVERIFY(looksPressed(menu.screen(), button));
    // The touch leaves one delayed entry for the whole press, not one for each event. The second
    // frame moves it into the event queue and the third runs all three events, by which time the
    // pressed look is already on the screen.
    QCOMPARE(menu.delayedEventCount(), 1);
    stepCounting(menu, log);
    QCOMPARE(menu.delayedEventCount(), 0);
    QCOMPARE(menu.queuedEventCount(), 1);
    QVERIFY(log.runs.isEmpty());
    stepCounting(menu, log);
    QCOMPARE(log.runs.size(), 3);
    const QStringList order = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(log.runs[i].name, order[i]);
        QCOMPARE(log.runs[i].frame, 3);
        QCOMPARE(log.runs[i].sender, static_cast<Widget*>(button));
    }

    const QPoint centre = TestSupport::MenuTestHarness::centreOf(button);
    // A release away from the button must end the press as well, or the button would keep its
    // pressed look.
    if (releaseInside)
        menu.release(centre.x(), centre.y());
    else
        menu.release(menu.width() - 1, menu.height() - 1);
    menu.step();
    QVERIFY(!button->isPressed());
    QVERIFY(!looksPressed(menu.screen(), button));
    // Still three: the events belong to the press, and the release adds none.
    QCOMPARE(log.runs.size(), 3);
}

void TestMenuButton::checkboxAndRadioSelection()
{
    TestSupport::MenuTestHarness menu;
    RunLog log;
    Group* page = buttonPage(menu.frame());
    MenuButton* checkbox = new MenuButton(page, "Checkbox");
    checkbox->setCheckbox(true);
    checkbox->addEvent(std::make_shared<RecordingEvent>(&log, "checkbox", &checkbox));
    auto list = std::make_shared<RadioButtonList>();
    MenuButton* radios[3] = {};
    for (int i = 0; i < 3; ++i) {
        radios[i] = new MenuButton(page, QStringLiteral("Radio %1").arg(i + 1));
        // The event keeps the address of this array element, which stays valid for the whole test.
        radios[i]->addEvent(std::make_shared<RecordingEvent>(&log, radios[i]->getText(), &radios[i]));
        list->addButton(radios[i]);
    }
    // Radio 2 starts out selected, so the tap on Radio 3 also has to clear another button.
    radios[1]->setSelected(true);
    menu.layOut();
    menu.step();

    QVERIFY(menu.tap("Checkbox"));
    // A tap does not run the events by itself; these frames carry the press through both queues.
    menu.step(2);
    QVERIFY(menu.tap("Checkbox"));
    menu.step(2);
    QCOMPARE(log.runs.size(), 2);
    // The first run sees the box ticked and the second sees it cleared, so the selection is
    // switched before the events run.
    QVERIFY(log.runs[0].selected);
    QVERIFY(!log.runs[1].selected);

    log.runs.clear();
    QVERIFY(menu.tap("Radio 3"));
    menu.step(2);
    QVERIFY(menu.tap("Radio 3"));
    menu.step(2);
    // The second tap on a selected radio button leaves it selected, unlike the checkbox, yet still
    // runs its event, which makes two runs.
    QCOMPARE(list->getSelectedButton(), radios[2]);
    QVERIFY(!radios[0]->isSelected());
    QVERIFY(!radios[1]->isSelected());
    QCOMPARE(log.runs.size(), 2);
    for (const ButtonRun& run : log.runs) {
        QCOMPARE(run.name, QStringLiteral("Radio 3"));
        QVERIFY(run.selected);
    }
}

void TestMenuButton::disabledButtonTakesPressOnly()
{
    TestSupport::MenuTestHarness menu;
    RunLog log;
    MenuButton* button = new MenuButton(buttonPage(menu.frame()), "Locked");
    button->setCheckbox(true);
    button->setEnabled(false);
    button->addEvent(std::make_shared<RecordingEvent>(&log, "locked", &button));
    menu.layOut();
    menu.step();
    const QPoint centre = TestSupport::MenuTestHarness::centreOf(button);
    // Called directly because the return value matters: true means the disabled button takes the
    // touch, although it neither changes its state nor queues anything.
    QVERIFY(button->mousePressed(centre.x(), centre.y()));
    QVERIFY(!button->isPressed());
    QVERIFY(!button->isSelected());
    QCOMPARE(menu.queuedEventCount(), 0);
    QVERIFY(!button->mousePressed(menu.width() - 1, menu.height() - 1));
    // Three frames are what an enabled button needs from touch to run, so a wrongly queued event
    // would show up by now.
    menu.step(3);
    QVERIFY(log.runs.isEmpty());
}

void TestMenuButton::repeatWhileHeld_data()
{
    QTest::addColumn<int>("releaseFrame");
    QTest::addColumn<bool>("inRadioList");
    QTest::addColumn<QList<int>>("queuedAfter");
    QTest::addColumn<int>("runs");
    // 0 and 1 belong to the press itself, which runs in frame 2. The repeats show up at 30, 41 and
    // 52, 11 frames apart, and each runs one frame later: 1 + 3 = 4 runs. The next would come at
    // 63, after the loop has ended.
    QTest::newRow("held 60 frames") << 0 << false << QList<int>{0, 1, 30, 41, 52} << 4;
    // The release comes before the step of frame 35, so the repeats at 41 and 52 never arrive.
    QTest::newRow("released at 35") << 35 << false << QList<int>{0, 1, 30} << 2;
    // Repeating is switched on here too, but a button that belongs to a radio list runs once for
    // each press.
    QTest::newRow("in a radio list") << 0 << true << QList<int>{0, 1} << 1;
}

// Frame 0 handles the touch; a queued press runs at the frame after it moved into the
// event queue, so the frames that end with something queued show when each came.
void TestMenuButton::repeatWhileHeld()
{
    QFETCH(int, releaseFrame);
    QFETCH(bool, inRadioList);
    QFETCH(QList<int>, queuedAfter);
    QFETCH(int, runs);
    TestSupport::MenuTestHarness menu;
    RunLog log;
    Group* page = buttonPage(menu.frame());
    MenuButton* button = new MenuButton(page, "Up");
    button->setRepeat(true);
    button->addEvent(std::make_shared<RecordingEvent>(&log, "up", &button));
    auto list = std::make_shared<RadioButtonList>();
    if (inRadioList) {
        list->addButton(button);
        list->addButton(new MenuButton(page, "Down"));
    }
    menu.layOut();
    menu.step();

    QVERIFY(menu.press("Up"));
    QList<int> queued;
    for (int frame = 0; frame <= 60; ++frame) {
        // A release frame of 0 stands for a button held to the end; without the second condition
        // it would be released before its touch was handled.
        if (frame == releaseFrame && frame != 0) {
            const QPoint centre = TestSupport::MenuTestHarness::centreOf(button);
            menu.release(centre.x(), centre.y());
        }
        menu.step();
        if (menu.queuedEventCount() != 0)
            queued.append(frame);
    }
    QCOMPARE(queued, queuedAfter);
    QCOMPARE(log.runs.size(), runs);
}

// The release passes a hidden button by; once shown again it neither repeats nor looks
// pressed, since the mouse is up.
void TestMenuButton::repeatEndsWithTheMouseUpUnseen()
{
    TestSupport::MenuTestHarness menu;
    RunLog log;
    Group* page = buttonPage(menu.frame());
    MenuButton* button = new MenuButton(page, "Up");
    button->setRepeat(true);
    button->addEvent(std::make_shared<RecordingEvent>(&log, "up", &button));
    menu.layOut();
    menu.step();
    const QPoint centre = TestSupport::MenuTestHarness::centreOf(button);
    QVERIFY(menu.press("Up"));
    // Enough frames for the press to run, which is the one run expected at the end.
    menu.step(3);
    button->setVisible(false);
    menu.release(centre.x(), centre.y());
    menu.step();
    // The hidden button never got the release, so it still counts as pressed.
    QVERIFY(button->isPressed());
    button->setVisible(true);
    // Goes well past the 30 frames after which a held button starts to repeat.
    menu.step(60);
    QVERIFY(!button->isPressed());
    QCOMPARE(log.runs.size(), 1);
}

void TestMenuButton::destroyedButtonRunsNothing_data()
{
    QTest::addColumn<int>("framesBeforeClearing");
    QTest::newRow("press in the delayed queue") << 1;
    QTest::newRow("press in the event queue") << 2;
}

// A page cleared between the touch and the run of its press: nothing of the button may
// run afterwards.
void TestMenuButton::destroyedButtonRunsNothing()
{
    QFETCH(int, framesBeforeClearing);
    TestSupport::MenuTestHarness menu;
    RunLog log;
    Group* page = buttonPage(menu.frame());
    MenuButton* button = new MenuButton(page, "Close");
    button->setRepeat(true);
    button->addEvent(std::make_shared<RecordingEvent>(&log, "close", &button));
    menu.layOut();
    menu.step();
    QVERIFY(menu.press("Close"));
    menu.step(framesBeforeClearing);
    // The count is 1 in both rows, so it covers presses still in the delayed queue as well as
    // those in the event queue.
    QCOMPARE(menu.queuedEventCount(), 1);
    // Removing the page destroys the button with it, and the queued press has to go at the same
    // moment: the count is 0 before another frame runs.
    menu.frame()->removeChild(page);
    // The recording event looks through this variable. Left alone it would point to the destroyed
    // button if an event ran after all.
    button = nullptr;
    QCOMPARE(menu.queuedEventCount(), 0);
    menu.step(3);
    QVERIFY(log.runs.isEmpty());
}

void TestMenuButton::radioListForgetsDestroyedButtons()
{
    MenuBaseTest::ThemeScope theme(480);
    Widget page(0, 0, 400, 300, nullptr);
    auto list = std::make_shared<RadioButtonList>();
    MenuButton* buttons[3] = {};
    // A reference, so the new button is stored in the array and not in a copy of the element.
    for (MenuButton*& button : buttons) {
        button = new MenuButton(&page, "Choice");
        list->addButton(button);
    }
    buttons[1]->setSelected(true);
    QCOMPARE(list->getButtonCount(), 3);
    // An index below 0 or equal to the count gives null.
    QCOMPARE(list->getButton(-1), nullptr);
    QCOMPARE(list->getButton(3), nullptr);
    page.removeChild(buttons[1]);
    QCOMPARE(list->getButtonCount(), 2);
    // Later buttons move down to close the hole, so an index kept from before a removal may name
    // another button.
    QCOMPARE(list->getButton(1), buttons[2]);
    QCOMPARE(list->getSelectedButton(), nullptr);
    // Goes through the remaining buttons; an entry left behind for the destroyed one would be
    // followed here.
    list->deselectAll();
    // The list outlives every button: the buttons' own shares of it go with them.
    page.removeAllChildren();
    QCOMPARE(list->getButtonCount(), 0);
    QCOMPARE(list.use_count(), 1);
}

void TestMenuButton::commandButtonsPostTheirMember()
{
    TestSupport::MenuTestHarness menu;
    CommandPage commands;
    Group* page = buttonPage(menu.frame());
    MenuButton* plain = commands.addButton(page, "Plain", &CommandPage::onPlain);
    commands.addIntButton(page, "Group 3", &CommandPage::onIndexed, 3);
    QCOMPARE(plain->getParent(), static_cast<Widget*>(page));
    QVERIFY(!plain->isSelected());
    menu.layOut();
    menu.step();
    QVERIFY(menu.tap("Group 3"));
    QVERIFY(menu.tap("Plain"));
    // Three taps without extra frames in between: their calls must come out in the order of the
    // taps, each with the number its button was created with.
    QVERIFY(menu.tap("Group 3"));
    menu.step(2);
    QCOMPARE(commands.calls, (QList<int>{3, -1, 3}));
}

void TestMenuButton::captionElision_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << "Save" << 200 << "Save";
    QTest::newRow("empty") << "" << 200 << "";
    QTest::newRow("empty middle line kept") << "Top\n\nBottom" << 200 << "Top\n\nBottom";
    // The dots are kept even where 12 pixels, or none at all, cannot hold them.
    QTest::newRow("narrower than dots") << "Loudness" << 12 << "...";
    QTest::newRow("zero width") << "Loudness" << 0 << "...";
    QTest::newRow("only lines too long are cut") << "Ok\nA much longer second line of text" << 120 << "";
    QTest::newRow("long caption") << QStringLiteral("Programme loudness range ").repeated(8) << 300 << "";
    // Cut line by line: the first line loses its last word and the second, which fits, stays
    // whole.
    QTest::newRow("ends with a whole word") << "TP Operation Range\n-9.0 dB" << 250 << "TP Operation...\n-9.0 dB";
    QTest::newRow("10000 characters") << QString(10000, QLatin1Char('W')) << 400 << "";
}

// An empty expectation means: cut, ending in "...", as long as it can be in whole words
// where it has any, and no longer than the button allows.
void TestMenuButton::captionElision()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    const QFont font = meterFont(26);
    const QString elided = MenuButton::elideCaption(text, font, width);
    // The empty caption is compared directly as well. Its expectation is empty too, and the checks
    // below would ask it to end in dots.
    if (!expected.isEmpty() || text.isEmpty()) {
        QCOMPARE(elided, expected);
        return;
    }
    const QFontMetrics metrics(font);
    // Measures with the same font that elideCaption() was given. The limit used below is 10 pixels
    // less than the button's width.
    auto widthOf = [&metrics](const QString& line) {
        return metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, line).width();
    };
    const QStringList original = text.split('\n');
    const QStringList lines = elided.split('\n');
    QCOMPARE(lines.size(), original.size());
    const QString last = lines.last();
    QVERIFY(last.endsWith("..."));
    QVERIFY(widthOf(last) <= width - 10);
    // What is left of the caption without the three dots. It must be an unchanged start of the
    // original line.
    const QString kept = last.chopped(3);
    QVERIFY(original.last().startsWith(kept));
    // It ends with a whole word where one fits, and the next word would not fit.
    const QString rest = original.last().mid(kept.size());
    // Either a single word was cut, so there is no space in what is left, or the cut falls right
    // before a space. "Programme loudness" followed by " range" passes; "Programme loud" followed
    // by "ness" does not.
    const bool wholeWords = !kept.contains(QLatin1Char(' ')) || rest.startsWith(QLatin1Char(' '));
    QVERIFY2(wholeWords, qPrintable(last));
    // The search starts at 1 to skip the space at the cut itself. -1 means that the last word
    // follows, and then the whole rest is taken.
    const int nextSpace = int(rest.indexOf(QLatin1Char(' '), 1));
    // The next longer candidate: one more word if the cut is at a space, otherwise one more
    // character.
    const QString longer = rest.startsWith(QLatin1Char(' ')) ? kept + rest.left(nextSpace < 0 ? rest.size() : nextSpace)
                                                              : original.last().left(kept.size() + 1);
    // If this candidate still fitted, the caption would have been cut too early.
    QVERIFY2(widthOf(longer + "...") > width - 10, qPrintable(last + QLatin1Char('|') + longer));
    if (original.size() > 1)
        QCOMPARE(lines.first(), original.first());
}

void TestMenuButton::longTextsStayInside_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("text");
    const QString word = QString(60, QLatin1Char('W'));
    // The phrase has 16 characters, so four copies make 64, cut to the 60 that the single word has
    // too.
    const QString words = QStringLiteral("Operation Range ").repeated(4).left(60);
    QTest::newRow("button, one word") << "button" << word;
    QTest::newRow("button, words") << "button" << words;
    QTest::newRow("button, two lines") << "button" << words + QLatin1Char('\n') + word;
    QTest::newRow("label, one word") << "label" << word;
    QTest::newRow("label, words") << "label" << words;
}

// A caption or note of 60 characters in a 100 x 30 widget draws nothing around it that
// the widget without a text does not draw there (a button's outline).
void TestMenuButton::longTextsStayInside()
{
    QFETCH(QString, widget);
    QFETCH(QString, text);
    MenuBaseTest::ThemeScope theme(750);
    // Builds a new parent and widget on each call, so the two pictures differ in nothing but the
    // text.
    const auto paint = [&widget](const QString& shownText) {
        Widget parent(0, 0, 140, 70, nullptr);
        // The cast gives both branches of the conditional one pointer type; MenuButton* and Label*
        // alone have none that the compiler would pick.
        Widget* shown = widget == QLatin1String("button")
                            ? static_cast<Widget*>(new MenuButton(&parent, shownText))
                            : new Label(&parent, shownText, Qt::AlignLeft | Qt::AlignVCenter);
        // Leaves 20 pixels free on each side, so text running out of the widget in any direction
        // lands in the picture.
        shown->setBounds(20, 20, 100, 30);
        return MenuBaseTest::paintOnto(parent, 140, 70);
    };
    const QImage image = paint(text);
    const QImage bare = paint(QString());
    const QRect inside(20, 20, 100, 30);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            outside += !inside.contains(x, y) && image.pixel(x, y) != bare.pixel(x, y) ? 1 : 0;
    }
    QCOMPARE(outside, 0);
    // Guards against an empty success: a text that was not drawn at all would leave nothing
    // outside either.
    QVERIFY(image != bare);
}

void TestMenuButton::paintLooks_data()
{
    QTest::addColumn<QString>("look");
    for (const char* look : {"plain", "pressed", "selected", "disabled", "background", "background selected"})
        QTest::newRow(look) << QString::fromLatin1(look);
}

// A 200 x 48 button at (10, 10), painted without antialiasing: the fill and outline
// colours of each look.
void TestMenuButton::paintLooks()
{
    QFETCH(QString, look);
    MenuBaseTest::ThemeScope theme(750);
    Widget parent(0, 0, 220, 70, nullptr);
    auto* button = new MenuButton(&parent, "");
    button->setBounds(10, 10, 200, 48);
    const QColor custom(40, 120, 200);
    if (look.startsWith("background"))
        button->setBackgroundColor(custom);
    // Matches both "selected" and "background selected", so the second look gets its own colour
    // and the selection.
    if (look.endsWith("selected"))
        button->setSelected(true);
    if (look == "disabled")
        button->setEnabled(false);
    if (look == "pressed")
        QVERIFY(button->mousePressed(100, 30));
    const QImage image = MenuBaseTest::paintOnto(parent, 220, 70);
    // The button covers rows 10 to 57: 12 and 56 lie just inside its upper and lower edge, and 10
    // is the outline.
    const QColor top = MenuBaseTest::colourAt(image, 100, 12);
    const QColor bottom = MenuBaseTest::colourAt(image, 100, 56);
    const QColor outline = MenuBaseTest::colourAt(image, 100, 10);
    const MenuFrame* f = g_menuFrame;
    const QColor frameColour = f->getButtonFramePen().color();
    const QColor selectedColour = f->getSelectedTextPen().color();
    if (look == "plain" || look == "pressed" || look == "selected") {
        const bool flipped = look == "pressed";
        // The panel runs from light to dark going down, and a press turns that around.
        QVERIFY(flipped ? top.lightness() < bottom.lightness() : top.lightness() > bottom.lightness());
        QCOMPARE(outline, look == "selected" ? selectedColour : frameColour);
        // The sample lies two rows below the edge, where the shading may have moved on a little
        // from the bright colour, so a small difference in red is allowed.
        if (look == "selected")
            QVERIFY(qAbs(top.red() - f->getButtonSelectedBrightColor().red()) < 8);
        return;
    }
    const QColor fill = look == "disabled" ? f->getButtonFrameColor() : custom;
    // The open mark runs along the inside of a selected own-coloured button.
    const bool marked = look == "background selected";
    // On an open button the mark covers the rows near the edge, so the fill is read in the middle,
    // at 10 + 24 = 34. The other looks are flat and must show the same colour at top and bottom.
    QCOMPARE(marked ? MenuBaseTest::colourAt(image, 100, 34) : top, fill);
    if (!marked)
        QCOMPARE(bottom, fill);
    QCOMPARE(outline, look == "background selected" ? selectedColour : frameColour);
}

void TestMenuButton::openMarkStandsOut_data()
{
    QTest::addColumn<QColor>("fill");
    // Lightness is half the sum of the largest and smallest channel, here about 108. Black would
    // differ by only 108 and white by 147, so this colour needs a bright mark to pass.
    QTest::newRow("amber, the selection colour") << QColor(212, 151, 5);
    QTest::newRow("orange") << QColor(255, 140, 0);
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("middle grey") << QColor(128, 128, 128);
}

// A button of its own colour that is open (selected) carries a mark far brighter or
// darker than its colour inside the outline, whatever the colour; a closed one has none.
void TestMenuButton::openMarkStandsOut()
{
    QFETCH(QColor, fill);
    MenuBaseTest::ThemeScope theme(750);
    Widget parent(0, 0, 220, 70, nullptr);
    auto* button = new MenuButton(&parent, "");
    button->setBounds(10, 10, 200, 48);
    button->setBackgroundColor(fill);
    const auto strongestContrast = [&] {
        const QImage image = MenuBaseTest::paintOnto(parent, 220, 70);
        int strongest = 0;
        // Scans one column from just inside the outline down to the middle row, so the exact place
        // and thickness of the mark do not matter.
        for (int y = 11; y <= 34; ++y)
            strongest = qMax(strongest, qAbs(MenuBaseTest::colourAt(image, 100, y).lightness() - fill.lightness()));
        return strongest;
    };
    // While the button is closed no row differs from the fill, so any contrast found later comes
    // from the mark.
    QCOMPARE(strongestContrast(), 0);
    button->setSelected(true);
    // Middle grey, with lightness 128, is 127 away from white and 128 from black, so the limit of
    // 120 leaves little room and asks for a mark close to one of the two.
    QVERIFY2(strongestContrast() >= 120, qPrintable(QString::number(strongestContrast())));
}

void TestMenuButton::statesScreenshot_data()
{
    TestSupport::MenuTestHarness::addVariantRows();
}

void TestMenuButton::statesScreenshot()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    TestSupport::MenuTestHarness menu(static_cast<TestSupport::MenuTestHarness::Orientation>(orientation),
                                      static_cast<TestSupport::MenuTestHarness::Scheme>(scheme));
    Group* page = buttonPage(menu.frame());
    new MenuButton(page, "Plain");
    new MenuButton(page, "Pressed");
    (new MenuButton(page, "Selected"))->setSelected(true);
    (new MenuButton(page, "Disabled"))->setEnabled(false);
    (new MenuButton(page, "Own background"))->setBackgroundColor(QColor(40, 120, 200));
    auto* ownSelected = new MenuButton(page, "Own background, selected");
    ownSelected->setBackgroundColor(QColor(40, 120, 200));
    ownSelected->setSelected(true);
    (new MenuButton(page, "Red caption"))->setTextColor(Qt::red);
    new MenuButton(page, QStringLiteral("A caption far too long to fit into the button, so it ends in dots; ").repeated(3));
    auto* lines = new MenuButton(page, "Top line\n\nBottom line");
    // Three lines of text, the middle one empty, need about three times the usual height.
    lines->setHeight(3 * lines->getHeight());
    // A child of the frame and not of the page, so the page's vertical layout does not stretch it
    // to the column's width.
    auto* narrow = new MenuButton(menu.frame(), "Narrow");
    menu.layOut();
    narrow->setBounds(menu.width() - 40, 14, 22, narrow->getHeight());
    menu.step();
    QVERIFY(menu.press("Pressed"));
    // The touch is handled in this frame, so the picture shows the button pressed. The check after
    // it asks for a non-empty result and compares no pixels.
    menu.step();
    QVERIFY(!menu.saveScreenshot().isEmpty());
}

void TestMenuButton::setTextRepaintsOnChangeOnly()
{
    TestSupport::MenuTestHarness menu;
    auto* button = new MenuButton(buttonPage(menu.frame()), "Level");
    menu.layOut();
    menu.step();
    QCOMPARE(menu.instruments()->getMenuRepaintCount(), 0);
    button->setText("Level");
    // Setting the text it already has must ask for no repaint.
    QCOMPARE(menu.instruments()->getMenuRepaintCount(), 0);
    button->setText("Level 2");
    // One change raises the count from 0 straight to 3. The exact number is compared, so a change
    // in how many repaints one request counts for has to be followed here.
    QCOMPARE(menu.instruments()->getMenuRepaintCount(), 3);
    menu.step();
    // The harness finds the button by its new caption from now on.
    QVERIFY(menu.find("Level 2"));
}

QUILLON_TEST(TestMenuButton)
#include "tst_menubutton.moc"
