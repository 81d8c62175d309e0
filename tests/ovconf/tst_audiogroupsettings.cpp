/*
 * Drives the audio-group dialog over a real main window whose two plug-in slots hold fakes, and
 * judges it by the calls the menu slot's fake records as text. Each test builds its own dialog,
 * clears the recorded calls just before the action it tests, and compares what comes after. The
 * groups a test needs are set before its dialog is built. Where a dialog or message box runs its
 * own event loop, a ModalScript made beforehand acts on it from a timer, since the test's own code
 * waits until that window closes.
 */
#include "audiogroupfixture.h"
#include "modalscript.h"
#include "ovconftest.h"
#include "testregistry.h"

#include "ovconf/audiogroupsettings.h"
#include "ovconf/cmenuwidget.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"
#include "ovconf/sysparentwidget.h"

#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace AudioGroupSettingsTest {

using namespace AudioGroupFixture;
using OvConfTest::ModalScript;

// The audio-group dialog over the main window with fake plug-ins in both slots.
class TestAudioGroupSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and again around each data row, so
    // no row sees the window or plug-ins another row has used.
    void init();
    void cleanup();
    void borrowsTheMenuViewAndGivesItBack();
    void backButtonFollowsTheHost();
    void okRefusesDuplicateNames_data();
    void okRefusesDuplicateNames();
    void cancelNeverTestsTheNames();
    void unsavedFlagFollowsTheAnswer_data();
    void unsavedFlagFollowsTheAnswer();
    void emptyMenuSlot();
    void screenshot();

private:
    MainOvConfWindow* window() const { return m_fixture.window(); }
    // Looked up anew on each call and null once the slot is emptied, so emptyMenuSlot must not use
    // it.
    FakeInstrumentsControl* menu() const { return OvConfTest::fakeInSlot(1); }

    WindowWithFakes m_fixture;
};

void TestAudioGroupSettings::init()
{
    // Qt Test drops this setting at the end of each test function, which is why it stands here and
    // not in a one-time set-up.
    QTest::failOnWarning(OvConfTest::anyWarningButThePlatforms());
    // A failure here keeps the test function from running, so the tests may use window() and
    // menu() without checking them.
    QVERIFY(m_fixture.start());
}

void TestAudioGroupSettings::cleanup()
{
    m_fixture.stop();
}

// The menu view draws in the dialog's host, unscaled from its left end, on the named
// group's page, and goes back to the menu widget when the dialog goes; the dialog has
// one size only.
void TestAudioGroupSettings::borrowsTheMenuViewAndGivesItBack()
{
    // Kept from before the dialog exists, so that the same widget's parent can be compared while
    // it is borrowed and after it is returned.
    QWidget* view = g_pInstruments[1]->GetWidget();
    menu()->clearCalls();
    {
        // The inner block ends the dialog's life before the last checks, because it is the
        // destructor that gives the view back. The name holds letters outside Latin-1 to show that
        // it reaches the plug-in unchanged.
        AudioGroupSettings dialog(window(), QString::fromUtf8("Łódź 5.1"));
        QCOMPARE(menu()->calls(), (QStringList{"ChangeParentWidget(ptr)", "ChangeDestinationWidgetSize(830, 415)",
                                               "SetStretchProperty(1)", QString::fromUtf8("ShowMenu(2, -1, Łódź 5.1)")}));
        QCOMPARE(view->parentWidget(), dialog.menuHost());
        QCOMPARE(dialog.previousMenuWidget(), window()->menuWidget());
        QVERIFY(g_MenuPageIsVisible);
        QCOMPARE(dialog.size(), QSize(835, 490));
        QCOMPARE(dialog.minimumSize(), QSize(835, 490));
        QCOMPARE(dialog.maximumSize(), QSize(835, 490));
        QCOMPARE(dialog.styleSheet(), QStringLiteral("QWidget{background-color:rgb(235,235,235);}"));
        QCOMPARE(dialog.menuHost()->styleSheet(), dialog.styleSheet());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(view->isVisible());
        // Compared again because showing a window can make its layout resize it.
        QCOMPARE(dialog.size(), QSize(835, 490));

        // Presses and keys on the host reach the plug-in.
        menu()->clearCalls();
        QTest::mouseClick(dialog.menuHost(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::keyClick(dialog.menuHost(), Qt::Key_Right);
        // These are Qt's event type numbers: 2 for the mouse press, 3 for its release, 6 for the
        // key press. keyClick also sends a key release, type 7, which is not expected here.
        QCOMPARE(callsOf(1, "notify"), (QStringList{"notify(2)", "notify(3)", "notify(6)"}));
        menu()->clearCalls();
    }
    // The calls were cleared as the block's last step, so these come from the destructor alone:
    // the same sequence as the borrowing, but with the menu widget's 400 by 500 and no group name.
    QCOMPARE(menu()->calls(), (QStringList{"ChangeParentWidget(ptr)", "ChangeDestinationWidgetSize(400, 500)",
                                           "SetStretchProperty(1)", "ShowMenu(2, 1, null)"}));
    QCOMPARE(view->parentWidget(), window()->menuWidget());
    QVERIFY(!g_MenuPageIsVisible);
}

// "Back" shows only while the menu plug-in offers a page to go back to, and takes the
// audio-group page one page back.
void TestAudioGroupSettings::backButtonFollowsTheHost()
{
    AudioGroupSettings dialog(window(), QStringLiteral("Audio 1"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton* back = dialog.backButton();
    QCOMPARE(back->text(), QStringLiteral("Back"));
    QVERIFY(back->isHidden());
    // The host serves both parents through one call, so a back page in the instrument view must
    // leave this dialog's button hidden.
    g_Host.ShowBackButton(IOVHost::ParentInstrumentWidget, true);
    QVERIFY(back->isHidden());
    g_Host.ShowBackButton(IOVHost::ParentMenuWidget, true);
    QVERIFY(back->isVisible());
    QCOMPARE(dialog.buttonBox()->buttonRole(back), QDialogButtonBox::ResetRole);
    menu()->clearCalls();
    back->click();
    QCOMPARE(menu()->calls(), QStringList{"ShowMenu(2, 2, null)"});
    g_Host.ShowBackButton(IOVHost::ParentMenuWidget, false);
    QVERIFY(back->isHidden());
    QStringList texts;
    for (QAbstractButton* button : dialog.buttonBox()->buttons())
        texts.append(button->text());
    // Sorted because the order of a button box's buttons is not what is tested. "Back" is in the
    // list although it is hidden by now.
    texts.sort();
    QCOMPARE(texts, (QStringList{"Back", "Cancel", "Help", "Ok"}));
}

void TestAudioGroupSettings::okRefusesDuplicateNames_data()
{
    // One colour for all groups, so the accepted rows also show that equal colours are no reason
    // to refuse.
    const QColor red(220, 40, 40);
    QTest::addColumn<QList<Group>>("groups");
    QTest::addColumn<bool>("refused");
    QTest::newRow("different names") << QList<Group>{{"Main", red, "EBU R128"}, {"Aux", red, "EBU R128"}} << false;
    // The two equal names are not neighbours and differ in their third value, so the names alone
    // must decide, across the whole list.
    QTest::newRow("same name") << QList<Group>{{"Main", red, "EBU R128"}, {"Aux", red, "OP-59"}, {"Main", red, ""}}
                               << true;
    QTest::newRow("letter case only") << QList<Group>{{"Main", red, "EBU R128"}, {"MAIN", red, "EBU R128"}} << false;
    QTest::newRow("name outside Latin-1")
        << QList<Group>{{QString::fromUtf8("Łódź"), red, "EBU R128"}, {QString::fromUtf8("Łódź"), red, "OP-59"}} << true;
    QTest::newRow("one of them not allowed")
        << QList<Group>{{"Main", red, "EBU R128"}, {"Main", red, "EBU R128", true, true}} << false;
    QTest::newRow("both not allowed")
        << QList<Group>{{"SDI", red, "EBU R128", true, true}, {"SDI", red, "EBU R128", true, true}} << false;
    QTest::newRow("no group") << QList<Group>{} << false;
}

// OK with two allowed groups of one name shows the message and keeps the dialog open;
// otherwise the audio-group page goes one page back and the dialog is accepted.
void TestAudioGroupSettings::okRefusesDuplicateNames()
{
    QFETCH(QList<Group>, groups);
    QFETCH(bool, refused);
    setGroups(groups);
    AudioGroupSettings dialog(window(), QStringLiteral("Main"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    menu()->clearCalls();
    // Must exist before the click: the message box holds click() in its own event loop until the
    // script's timer presses OK.
    ModalScript steps({ModalScript::answer(QMessageBox::Ok)});
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    if (refused) {
        QCOMPARE(steps.seen(), QStringList{"Name error|Can't use duplicate names for multiple groups."});
        QVERIFY(dialog.isVisible());
        QCOMPARE(finished.size(), 0);
        // A refused OK must leave the plug-in on its page, as the operator still has to change a
        // name there.
        QVERIFY(callsOf(1, "ShowMenu").isEmpty());
        return;
    }
    QVERIFY(steps.seen().isEmpty());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(callsOf(1, "ShowMenu"), QStringList{"ShowMenu(2, 2, null)"});
}

void TestAudioGroupSettings::cancelNeverTestsTheNames()
{
    // Names that OK would refuse, so a check made on Cancel by mistake would show up.
    setGroups({{"Main", Qt::red, "EBU R128"}, {"Main", Qt::blue, "EBU R128"}});
    AudioGroupSettings dialog(window(), QStringLiteral("Main"));
    menu()->clearCalls();
    ModalScript steps({[](QWidget* window) {
        static_cast<AudioGroupSettings*>(window)->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    }});
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // The one window seen is the dialog itself; a name message would be a second.
    QCOMPARE(steps.seen().size(), 1);
    QVERIFY(callsOf(1, "QueryGroupList").isEmpty());
    QVERIFY(callsOf(1, "ShowMenu").isEmpty());
}

void TestAudioGroupSettings::unsavedFlagFollowsTheAnswer_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("Ok") << true;
    QTest::newRow("Cancel") << false;
}

// The menu plug-in reports a saved change, and also its reload after a discard, as a
// refresh: Ok leaves the configuration unsaved, Cancel leaves the flag as it was.
void TestAudioGroupSettings::unsavedFlagFollowsTheAnswer()
{
    QFETCH(bool, ok);
    setGroups({{"Main", Qt::red, "EBU R128"}});
    // The flag is true while there are unsaved changes, so the test starts from a saved
    // configuration.
    g_Settings->setSaveState(false);
    const QList<QVariantList> refresh{{QStringLiteral("ForceInstrumentRefresh"), int(IOVHost::ParentMenuWidget)}};
    {
        AudioGroupSettings dialog(window(), QStringLiteral("Main"));
        // Set only after the constructor, whose own ShowMenu would otherwise report a refresh too
        // early.
        menu()->setCallbacks(QStringLiteral("ShowMenu"), refresh);
        ModalScript steps({[ok](QWidget* window) {
            static_cast<AudioGroupSettings*>(window)
                ->buttonBox()
                ->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        }});
        QCOMPARE(dialog.exec(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // Set again for the ShowMenu with which the destructor gives the view back. After Cancel
        // that refresh must not mark the configuration as unsaved.
        menu()->setCallbacks(QStringLiteral("ShowMenu"), refresh);
    }
    QCOMPARE(g_Settings->getSaveState(), ok);
}

// Without the menu plug-in the page stays empty and OK closes the dialog.
void TestAudioGroupSettings::emptyMenuSlot()
{
    OvConfTest::emptyPluginSlots();
    AudioGroupSettings dialog(window(), QStringLiteral("Main"));
    QVERIFY(!dialog.previousMenuWidget());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.menuHost(), Qt::LeftButton);
    // No script stands ready here, so a message box would block the test; with no plug-in to name
    // any groups, none may open.
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestAudioGroupSettings::screenshot()
{
    AudioGroupSettings dialog(window(), QStringLiteral("Main"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Brings up the otherwise hidden button, so that the picture shows all four.
    g_Host.ShowBackButton(IOVHost::ParentMenuWidget, true);
    QVERIFY(dialog.grab().toImage().save(OvConfTest::artifactFolder("audiogroupsettings") + QStringLiteral("/dialog.png")));
}

QUILLON_TEST(TestAudioGroupSettings)

} // namespace AudioGroupSettingsTest

#include "tst_audiogroupsettings.moc"
