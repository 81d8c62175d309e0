/*
 * Exercises the menu host widget, the dialogs' host widget, the main buttons and the background
 * picture. The menu tests act on m_menu and then read two things: the fake plug-in's call log, a
 * list of texts such as "ShowMenu(1, -1, null)" in the order of the calls, and the hidden state of
 * the three page buttons. init builds home, bundle and menu widget, loads the plug-ins and then
 * empties the log, so that positions in it count from the test's own first call. cleanup takes the
 * widget away before the plug-in slots are emptied.
 */
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/backgroundwidget.h"
#include "ovconf/cmenuwidget.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovmainbutton.h"
#include "ovconf/pluginslots.h"
#include "ovconf/sysparentwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

QStringList menuCallsNamed(const QString& name)
{
    // The pattern is anchored at the start and includes the opening bracket, so that a call whose
    // name merely contains or begins with the given one is not counted.
    return OvConfTest::fakeInSlot(1)->calls().filter(QRegularExpression(QStringLiteral("^") + name + QStringLiteral("\\(")));
}

// The three buttons' own visibility: left, right, back.
QList<bool> shownButtons(const CMenuWidget& widget)
{
    // Asks isHidden() and not isVisible(): a child of a window that is not shown is never visible,
    // while isHidden() tells what was set on the button itself. Most tests here don't show m_menu.
    return {!widget.leftButton()->isHidden(), !widget.rightButton()->isHidden(), !widget.backButton()->isHidden()};
}

} // namespace

// The menu host over the fake menu plug-in in slot 1, and the window's picture widgets.
class TestCMenuWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void inputReachesThePluginButMovesDoNot();
    void pageButtonsFollowThePlugin();
    void editPageOpensOnlyWhenShownAndFound();
    void emptySlotFiltersNothing();
    void mainButtonCaptionStandsOnThePicture();
    void backgroundKeepsItsOwnCopy();

private:
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<CMenuWidget> m_menu;
};

void TestCMenuWidget::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
    m_menu = std::make_unique<CMenuWidget>(nullptr);
    // This size comes back in editPageOpensOnlyWhenShownAndFound as
    // "ChangeDestinationWidgetSize(400, 300)".
    m_menu->resize(400, 300);
    g_App->loadPlugins();
    QVERIFY(OvConfTest::fakeInSlot(1));
    // Drops what loading the plug-ins recorded; tests that check for an empty log or skip a fixed
    // number of calls depend on it.
    OvConfTest::fakeInSlot(1)->clearCalls();
}

void TestCMenuWidget::cleanup()
{
    m_menu.reset();
    OvConfTest::emptyPluginSlots();
    m_bundle.reset();
    m_home.reset();
}

void TestCMenuWidget::inputReachesThePluginButMovesDoNot()
{
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
    QTest::mouseClick(m_menu.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTest::mouseMove(m_menu.get(), QPoint(210, 160));
    QTest::keyClick(m_menu.get(), Qt::Key_Up);
    // A click gives a press and a release, the move in between leaves no entry, and of the key
    // click only the press is passed on, which makes three entries.
    QCOMPARE(menuCallsNamed(QStringLiteral("notify")),
             (QStringList{QStringLiteral("notify(%1)").arg(int(QEvent::MouseButtonPress)),
                          QStringLiteral("notify(%1)").arg(int(QEvent::MouseButtonRelease)),
                          QStringLiteral("notify(%1)").arg(int(QEvent::KeyPress))}));

    // The dialogs' host forwards the same input.
    SysParentWidget host(nullptr);
    host.resize(100, 100);
    host.show();
    OvConfTest::fakeInSlot(1)->clearCalls();
    QTest::mouseClick(&host, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // Two calls: the press and the release.
    QCOMPARE(menuCallsNamed(QStringLiteral("notify")).size(), 2);
}

// "<<" and ">>" scroll to the ends; left first, then right; the back button shows
// only with ">>" gone.
void TestCMenuWidget::pageButtonsFollowThePlugin()
{
    // The left end hides "<<" and shows ">>".
    m_menu->onLeftPage();
    QCOMPARE(shownButtons(*m_menu), (QList<bool>{false, true, false}));
    // With "<<" hidden the request takes effect at once.
    m_menu->showBackButton(true);
    QCOMPARE(shownButtons(*m_menu), (QList<bool>{false, true, true}));
    m_menu->menuPageUpdate(IOVHost::PageLeft | IOVHost::PageRight);
    // mid(1) skips the stretch call that onLeftPage() made above. With both flags set the left
    // page is handled first and the right one last, so the widget ends on the right page: "<<" and
    // back shown, ">>" hidden.
    QCOMPARE(menuCallsNamed(QStringLiteral("SetStretchProperty")).mid(1), (QStringList{"SetStretchProperty(1)", "SetStretchProperty(2)"}));
    QCOMPARE(shownButtons(*m_menu), (QList<bool>{true, false, true}));
    m_menu->showBackButton(false);
    QCOMPARE(shownButtons(*m_menu), (QList<bool>{true, false, false}));
    // While "<<" shows, the wish is only recorded.
    m_menu->showBackButton(true);
    QCOMPARE(shownButtons(*m_menu), (QList<bool>{true, false, false}));
    // Shown by hand first, so that its hidden state afterwards proves that the click has run.
    // Arriving at the right end also applies the recorded wish and brings up the back button.
    m_menu->rightButton()->show();
    m_menu->rightButton()->click();
    QCOMPARE(shownButtons(*m_menu), (QList<bool>{true, false, true}));
    // Through the host object, as the plug-in asks.
    QObject::connect(&g_Host, &COVHost::showBackButton, m_menu.get(), &CMenuWidget::showBackButton);
    // The test wires the global host to this widget itself and unwires it below, so that later
    // host signals don't change the buttons behind the test's back.
    g_Host.ShowBackButton(IOVHost::ParentMenuWidget, false);
    QVERIFY(m_menu->backButton()->isHidden());
    QObject::disconnect(&g_Host, &COVHost::showBackButton, m_menu.get(), &CMenuWidget::showBackButton);
    m_menu->backButton()->show();
    OvConfTest::fakeInSlot(1)->clearCalls();
    // A press without a release is enough to send the call.
    QTest::mousePress(m_menu->backButton(), Qt::LeftButton);
    QCOMPARE(menuCallsNamed(QStringLiteral("ShowMenu")), QStringList{"ShowMenu(-1, 2, null)"});
}

void TestCMenuWidget::editPageOpensOnlyWhenShownAndFound()
{
    // While the widget is not shown the call answers true and leaves the plug-in alone.
    QVERIFY(m_menu->ShowInstrumentEdit());
    QVERIFY(OvConfTest::fakeInSlot(1)->calls().isEmpty());

    m_menu->show();
    // The answers are used in order: the first ShowMenu finds no page, the second does. The failed
    // attempt must leave the buttons as they were, the successful one moves to the left page.
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("ShowMenu"), {false, true});
    const QList<bool> before = shownButtons(*m_menu);
    QVERIFY(!m_menu->ShowInstrumentEdit());
    QCOMPARE(shownButtons(*m_menu), before);
    QVERIFY(m_menu->ShowInstrumentEdit());
    QCOMPARE(shownButtons(*m_menu), (QList<bool>{false, true, false}));
    // mid(3) skips the first three recorded calls and leaves those of the successful attempt:
    // size, stretch, then the page.
    QCOMPARE(OvConfTest::fakeInSlot(1)->calls().mid(3),
             (QStringList{"ChangeDestinationWidgetSize(400, 300)", "SetStretchProperty(1)", "ShowMenu(1, -1, null)"}));
}

void TestCMenuWidget::emptySlotFiltersNothing()
{
    OvConfTest::emptyPluginSlots();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QPaintEvent paint(QRect(0, 0, 10, 10));
    // The filter is called directly with events built here; false means that the event goes on to
    // the widget instead of being swallowed.
    QVERIFY(!m_menu->eventFilter(m_menu.get(), &press));
    QVERIFY(!m_menu->eventFilter(m_menu.get(), &paint));
    const QList<bool> before = shownButtons(*m_menu);
    m_menu->onLeftPage();
    m_menu->onRightPage();
    m_menu->onBackPage();
    m_menu->changeParentWidget(nullptr);
    QCOMPARE(shownButtons(*m_menu), before);
}

// The caption stands 10 pixels from the left edge over the button picture.
void TestCMenuWidget::mainButtonCaptionStandsOnThePicture()
{
    QWidget parent;
    parent.resize(400, 100);
    OvMainButton up(QStringLiteral("Presets"), &parent);
    OvMainButton down(QStringLiteral("Presets"), &parent);
    down.move(0, 50);
    // Taken out of auto-exclusion, so that its checked state does not depend on its sibling.
    down.setAutoExclusive(false);
    down.setChecked(true);
    parent.show();
    QCOMPARE(up.size(), QSize(397, 40));
    const QImage shot = parent.grab().toImage();
    QVERIFY(shot.save(OvConfTest::artifactFolder("mainButtonCaptionStandsOnThePicture") + QStringLiteral("/ovmainbutton.png")));
    // Finds the first column from the left that holds a pixel darker than grey level 60, in the 30
    // rows from top + 5; columns 0 and 1 are passed over, and -1 means that none was found among
    // the first 100.
    const auto darkColumns = [&shot](int top) {
        int first = -1;
        for (int x = 0; x < 100 && first < 0; ++x)
            for (int y = top + 5; y < top + 35; ++y)
                if (qGray(shot.pixel(x, y)) < 60 && x > 1)
                    first = x;
        return first;
    };
    // The caption starts at 10; the range up to 13 leaves room for the space a font keeps left of
    // its first letter and for smoothed edges.
    QVERIFY2(darkColumns(0) >= 10 && darkColumns(0) < 14, qPrintable(QString::number(darkColumns(0))));
    QVERIFY(darkColumns(50) >= 10 && darkColumns(50) < 14);
    // Unchecked and checked pictures differ.
    QVERIFY(shot.pixel(200, 20) != shot.pixel(200, 70));
}

void TestCMenuWidget::backgroundKeepsItsOwnCopy()
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    backgroundWidget widget(nullptr);
    widget.setBackgroundImage(picture);
    // A QImage detaches from its copies when it is painted, so a widget that holds one by value
    // stays red; one that kept a pointer to the caller's picture would turn blue.
    picture.fill(Qt::blue);
    widget.resize(20, 10);
    QCOMPARE(widget.grab().toImage().pixelColor(5, 5), QColor(Qt::red));
}

QUILLON_TEST(TestCMenuWidget)
#include "tst_cmenuwidget.moc"
