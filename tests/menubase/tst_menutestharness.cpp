/*
 * Tests the menu test harness itself: widgets are hung under a harness's frame, taps and keys are
 * sent in, and the tests read back what the widgets received, how many widgets and queued events
 * exist, and what the picture shows. CountingLabel records its input, and LabelEvent fills the
 * queues without having an effect. Keys and queued events wait until step(), so those tests
 * compare the state before and after it. Each test builds its own harness.
 */
#include "menugallery.h"
#include "menutestharness.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "config/schemecolor.h"
#include "menubase/label.h"
#include "menubase/menuframe.h"

#include <QFileInfo>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A label that counts the input that reaches it.
class CountingLabel : public Label
{
public:
    using Label::Label;
    // Returns true only for a press inside the bounds; one outside leaves the count alone, so a
    // tap on one label must not show up in another.
    bool mousePressed(int x, int y) override
    {
        if (!isInside(x, y))
            return false;
        ++presses;
        return true;
    }
    // Counts a release inside the bounds but returns false in either case, unlike mousePressed().
    bool mouseReleased(int x, int y) override
    {
        if (isInside(x, y))
            ++releases;
        return false;
    }
    // Takes every key without a check and keeps arrival order and repeats, so a test can compare
    // the whole list.
    bool keyPressed(int key) override
    {
        keys.append(key);
        return true;
    }
    int presses = 0;
    int releases = 0;
    QList<int> keys;
};

class LabelEvent : public Event
{
public:
    void process() override {}
};

// Every widget of the tree, parents before children.
void forEachWidget(Widget* widget, const std::function<void(Widget*)>& visit)
{
    // The widget is used again after the visit, so a visitor must not destroy it.
    visit(widget);
    for (int i = 0; i < widget->getChildCount(); ++i)
        forEachWidget(widget->getChild(i), visit);
}

} // namespace

class TestMenuHarness : public QObject
{
    Q_OBJECT

private slots:
    void gallery_data();
    void gallery();
    void tapsReachControlsByCaption();
    void keysReachTheMenu();
    void countsFollowWidgetsAndEvents();
    void unpaintedScreenIsBlack();
};

void TestMenuHarness::gallery_data()
{
    // The rows must supply int columns named "orientation" and "scheme", as gallery() fetches them
    // by those names.
    TestSupport::MenuTestHarness::addVariantRows();
}

// Every control in both orientations and both schemes, inside the screen, as a
// screenshot to look at.
void TestMenuHarness::gallery()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    TestSupport::MenuTestHarness menu{TestSupport::MenuTestHarness::Orientation(orientation),
                                      TestSupport::MenuTestHarness::Scheme(scheme)};
    QCOMPARE(QSize(menu.width(), menu.height()), orientation == TestSupport::MenuTestHarness::Portrait
                                                     ? QSize(480, 800)
                                                     : QSize(800, 480));
    // The menu theme is the same in both schemes; the scheme colours of later controls are not.
    QCOMPARE(getQColorSchemeColor(SchemeColor0),
             scheme == TestSupport::MenuTestHarness::Bright ? QColor(0xeb, 0xeb, 0xeb) : QColor(Qt::black));
    QVERIFY(MenuGallery::writePictures());
    Widget* panel = MenuGallery::build(menu.frame());
    menu.layOut();
    menu.step();
    forEachWidget(panel, [&menu](Widget* widget) {
        const QRect bounds(widget->getScreenX0(), widget->getScreenY0(), widget->getWidth(), widget->getHeight());
        // The edges count as inside: on a 480 wide screen, x 40 with width 440 ends at column 479
        // and passes, width 441 does not. Widgets without area are let through. A failed check
        // returns from the lambda only, so the walk goes on to the remaining widgets.
        QVERIFY2(QRect(0, 0, menu.width(), menu.height()).contains(bounds) || bounds.isEmpty(),
                 qPrintable(QStringLiteral("%1 outside").arg(TestSupport::MenuTestHarness::captionOf(widget))));
    });
    QVERIFY(menu.find("Plain label, left aligned"));
    QVERIFY(menu.find("Left label"));
    QVERIFY(menu.widgetCount() > 30);
    QCOMPARE(menu.queuedEventCount(), 0);

    const QImage screen = menu.screen();
    QCOMPARE(screen.size(), QSize(menu.width(), menu.height()));
    Widget* subtitle = menu.find("Labels");
    QVERIFY(subtitle);
    // The last row that belongs to the subtitle: at y 100 with height 30 this is row 129.
    const int underline = subtitle->getScreenY0() + subtitle->getHeight() - 1;
    QCOMPARE(QColor(screen.pixel(subtitle->getScreenX0() + subtitle->getWidth() - 3, underline)),
             g_menuFrame->getLabelBackgroundColor());
    QCOMPARE(QColor(screen.pixel(panel->getScreenX0() + panel->getWidth() / 2, panel->getScreenY0() + 3)),
             g_menuFrame->getWindowBackgroundColor());
    const QString path = menu.saveScreenshot();
    QVERIFY(!path.isEmpty());
    // QFileInfo gives size 0 for a missing file, so this also proves that the returned path
    // exists.
    QVERIFY(QFileInfo(path).size() > 0);
}

void TestMenuHarness::tapsReachControlsByCaption()
{
    TestSupport::MenuTestHarness menu(TestSupport::MenuTestHarness::Portrait);
    auto* label = new CountingLabel(menu.frame(), "Target", Qt::AlignLeft);
    // Rows 600 to 639 fit only the 800 high portrait screen, and they don't overlap the other
    // label's rows 100 to 139.
    label->setBounds(40, 600, 200, 40);
    auto* other = new CountingLabel(menu.frame(), "Other", Qt::AlignLeft);
    other->setBounds(40, 100, 200, 40);
    menu.step();
    QVERIFY(menu.tap("Target"));
    // A second tap right away waits out the hold-off of the first instead of being lost.
    QVERIFY(menu.tap("Target"));
    QCOMPARE(label->presses, 2);
    QCOMPARE(label->releases, 2);
    QCOMPARE(other->presses, 0);
    QVERIFY(!menu.tap("Nothing of that name"));
    // The label stays in the tree, yet find() must no longer return it once it is hidden.
    label->setVisible(false);
    QVERIFY(!menu.find("Target"));
}

void TestMenuHarness::keysReachTheMenu()
{
    TestSupport::MenuTestHarness menu;
    auto* label = new CountingLabel(menu.frame(), "Keys", Qt::AlignLeft);
    menu.key(Qt::Key_Down);
    menu.key(Qt::Key_Down);
    // key() only queues; one step() then delivers both presses in order.
    QVERIFY(label->keys.isEmpty());
    menu.step();
    QCOMPARE(label->keys, (QList<int>{Qt::Key_Down, Qt::Key_Down}));
}

void TestMenuHarness::countsFollowWidgetsAndEvents()
{
    TestSupport::MenuTestHarness menu;
    // The frame itself counts as one; the label and its nested child make three.
    QCOMPARE(menu.widgetCount(), 1);
    auto* label = new Label(menu.frame(), "Short-lived", Qt::AlignLeft);
    new Label(label, "Child", Qt::AlignLeft);
    QCOMPARE(menu.widgetCount(), 3);
    auto event = std::make_shared<LabelEvent>();
    event->setSender(label);
    menu.instruments()->addEvent(event);
    // The same event object goes into both queues and counts twice; with the senderless one below
    // that makes three.
    menu.instruments()->addDelayedEvent(event);
    menu.instruments()->addEvent(std::make_shared<LabelEvent>());
    QCOMPARE(menu.queuedEventCount(), 3);
    // Destroying a widget drops the events queued for it.
    menu.frame()->removeChild(label);
    QCOMPARE(menu.widgetCount(), 1);
    // Both entries sent by the label are gone, 3 - 2 = 1; the senderless event stays until step()
    // processes it. The label pointer must not be used from here on.
    QCOMPARE(menu.queuedEventCount(), 1);
    menu.step();
    QCOMPARE(menu.queuedEventCount(), 0);
}

// Where no widget paints, the menu's picture shows black, not what its memory held.
void TestMenuHarness::unpaintedScreenIsBlack()
{
    TestSupport::MenuTestHarness menu;
    // The frame paints its own background; hidden, nothing paints.
    menu.frame()->setVisible(false);
    menu.step();
    const QImage screen = menu.screen();
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            // qRgb() sets alpha to 255, so a transparent black pixel would fail too.
            if (screen.pixel(x, y) != qRgb(0, 0, 0))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(screen.pixel(x, y), 8, 16)));
        }
    }
}

QUILLON_TEST(TestMenuHarness)
#include "tst_menutestharness.moc"
