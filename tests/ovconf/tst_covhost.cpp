/*
 * Calls the global g_Host as a plug-in would and checks what comes out: widgets, answers, signals,
 * reloads, stored settings and message boxes. Before each test function init() makes a temporary
 * home with fresh settings and loads fake plug-ins from a temporary bundle, the raster view in
 * slot 0 and the menu view in slot 1. The fakes record the calls they get and can call back into
 * the host. Host, application and settings are globals shared by the tests, so a test that swaps
 * the settings or sets a main window puts that back at its end.
 */
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/interface/covhost.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

// The host side of the plug-in interface, answered for both slots' fake plug-ins.
class TestCOVHost : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hostCarriesItsInterface();
    void parentWidgetsBySlot();
    void refreshReloadsTheOtherSlot_data();
    void refreshReloadsTheOtherSlot();
    void answersComeFromApplicationAndSettings();
    void menuSignalsOnlyForTheMenuView();
    void rotationIsStoredOnlyWhenTheWindowTurned();
    void oneErrorBoxPerFailingPreset();

private:
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    // Indexed by slot: 0 for the instrument view, 1 for the menu view. They live as long as the
    // test object, so the test functions share them.
    QWidget m_hostWidgets[2];
};

void TestCOVHost::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    // The settings are made inside the temporary home, so the home has to exist first.
    m_home->newSettings();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
    QVERIFY(OvConfTest::loadFakePlugins(m_hostWidgets));
    // Loading the plug-ins already leaves calls in the fakes' records; they are dropped so that a
    // test finds just those it causes itself.
    OvConfTest::fakeInSlot(0)->clearCalls();
    OvConfTest::fakeInSlot(1)->clearCalls();
}

void TestCOVHost::cleanup()
{
    // The slots let go of the plug-ins while the bundle they came from still exists.
    OvConfTest::emptyPluginSlots();
    m_bundle.reset();
    m_home.reset();
}

void TestCOVHost::hostCarriesItsInterface()
{
    QCOMPARE(g_pHostObject, static_cast<QObject*>(&g_Host));
    // For an interface, qobject_cast asks the object's qt_metacast() for the interface's
    // identifier, so this fails if the host's class does not declare the interface to Qt.
    QCOMPARE(qobject_cast<IOVHost*>(g_pHostObject), static_cast<IOVHost*>(&g_Host));
    QCOMPARE(g_Host.GetInterface(), static_cast<IOVHost*>(&g_Host));
    QCOMPARE(g_Host.metaObject()->className(), "COVHost");
    QVERIFY(g_Host.qt_metacast("IOVHost"));
    QVERIFY(g_Host.qt_metacast("com.qor.ov5.configurator/1.0"));
    // The plug-ins were started with it.
    QCOMPARE(OvConfTest::fakeInSlot(0)->host(), g_Host.GetInterface());
    QCOMPARE(OvConfTest::fakeInSlot(1)->slot(), 1);
}

void TestCOVHost::parentWidgetsBySlot()
{
    QCOMPARE(g_Host.GetParentWidgetPtr(IOVHost::ParentInstrumentWidget), &m_hostWidgets[0]);
    QCOMPARE(g_Host.GetParentWidgetPtr(IOVHost::ParentMenuWidget), &m_hostWidgets[1]);
    // The cast makes ids just outside the two slots, 2 above and -1 below. Reading gives null, and
    // registering is refused even though the widget itself is valid.
    QCOMPARE(g_Host.GetParentWidgetPtr(IOVHost::enParentWidgetId(2)), nullptr);
    QVERIFY(!g_Host.SetParentWidget(&m_hostWidgets[0], IOVHost::enParentWidgetId(2)));
    QVERIFY(!g_Host.SetParentWidget(&m_hostWidgets[0], IOVHost::enParentWidgetId(-1)));
    // A host widget that is gone is no longer handed out.
    auto* temporary = new QWidget;
    // This replaces the menu widget registered in init(), so the last check below looks at slot 0,
    // which stays untouched.
    QVERIFY(g_Host.SetParentWidget(temporary, IOVHost::ParentMenuWidget));
    delete temporary;
    QCOMPARE(g_Host.GetParentWidgetPtr(IOVHost::ParentMenuWidget), nullptr);
    // The fake plug-ins' views went into the widgets registered when they started.
    QCOMPARE(g_pInstruments[0]->GetWidget()->parentWidget(), &m_hostWidgets[0]);
}

// The slot that asks, whether slot 0 is emptied first, and which slots reload.
void TestCOVHost::refreshReloadsTheOtherSlot_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("rasterViewEmpty");
    QTest::addColumn<bool>("rasterReloads");
    QTest::addColumn<bool>("menuReloads");
    QTest::newRow("raster view saved a change") << 0 << false << false << true;
    QTest::newRow("menu view saved a change") << 1 << false << true << false;
    // An unknown id reloads neither view, yet the save state and the preview repaint are still
    // expected.
    QTest::newRow("no such slot") << 5 << false << false << false;
    // The menu view would make slot 0 reload, but that slot is empty, so the request has to pass
    // over it.
    QTest::newRow("menu view alone") << 1 << true << false << false;
}

void TestCOVHost::refreshReloadsTheOtherSlot()
{
    QFETCH(int, id);
    QFETCH(bool, rasterViewEmpty);
    QFETCH(bool, rasterReloads);
    QFETCH(bool, menuReloads);

    // Both fakes are fetched before slot 0 may be emptied, because their call records are read
    // after the refresh in every row.
    FakeInstrumentsControl* rasterView = OvConfTest::fakeInSlot(0);
    FakeInstrumentsControl* menuView = OvConfTest::fakeInSlot(1);
    if (rasterViewEmpty) {
        g_App->RemoveInstruments(g_pInstruments[0]);
        g_pInstruments[0] = nullptr;
    }
    // Painting now clears any pending repaint, so the one found after the refresh was requested by
    // the refresh.
    g_App->RepaintPresetImage();
    QVERIFY(!g_App->isPreviewRepaintPending());
    QSignalSpy saveStates(g_Settings, &Settings::changedSaveState);

    g_Host.ForceInstrumentRefresh(IOVHost::enParentWidgetId(id));
    QCOMPARE(rasterView->calls().contains(QStringLiteral("UpdateInstruments()")), rasterReloads);
    QCOMPARE(menuView->calls().contains(QStringLiteral("UpdateInstruments()")), menuReloads);
    QVERIFY(g_App->isPreviewRepaintPending());
    QVERIFY(g_Settings->getSaveState());
    QCOMPARE(saveStates.size(), 1);
    // Read through a separate QSettings on the settings file, so a flag kept only in g_Settings
    // would not pass.
    QVERIFY(QSettings(m_home->settingsFile(), QSettings::IniFormat).value("app/saveState").toBool());
}

void TestCOVHost::answersComeFromApplicationAndSettings()
{
    g_App->setTempConfigPath(QStringLiteral("/home/op/.cache/QOR/Pravik PK2 - 1.0/QOR-TMP"));
    QCOMPARE(g_Host.GetConfigRootPath(), QStringLiteral("/home/op/.cache/QOR/Pravik PK2 - 1.0/QOR-TMP"));
    g_App->setTempConfigPath(QString());
    QVERIFY(!g_Host.isHorizontalScreen());
    // True and "de" differ from the fallbacks false and "en", so the checks without settings below
    // cannot pass on the stored values.
    g_Settings->setHorizontalScreen(true);
    QVERIFY(g_Host.isHorizontalScreen());
    g_Settings->setLanguage(QStringLiteral("de"));
    QCOMPARE(g_Host.GetLanguageString(), QStringLiteral("de"));
    Settings* settings = g_Settings;
    g_Settings = nullptr;
    QCOMPARE(g_Host.GetLanguageString(), QStringLiteral("en"));
    QVERIFY(!g_Host.isHorizontalScreen());
    g_Settings = settings;
}

void TestCOVHost::menuSignalsOnlyForTheMenuView()
{
    QSignalSpy pages(&g_Host, &COVHost::menuPageUpdate);
    QSignalSpy backButtons(&g_Host, &COVHost::showBackButton);
    g_Host.MenuPageUpdate(IOVHost::PageRight);
    // The same call for the instrument view must emit nothing: two calls, one signal.
    g_Host.ShowBackButton(IOVHost::ParentInstrumentWidget, true);
    g_Host.ShowBackButton(IOVHost::ParentMenuWidget, true);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().first().toInt(), 2);
    QCOMPARE(backButtons.size(), 1);
    QCOMPARE(backButtons.first().first().toBool(), true);
}

// Without a main window nothing turns and nothing is stored; the window's turn is
// stored, a request for the orientation it shows is not.
void TestCOVHost::rotationIsStoredOnlyWhenTheWindowTurned()
{
    // Loaded fakes and plug-in files both go before the window is built, so it has none to work
    // with.
    OvConfTest::emptyPluginSlots();
    QVERIFY(QDir(m_bundle->pluginFolder()).removeRecursively());
    g_Host.SetScreenRotation(true);
    // Asks for the key and not its value, since a missing key would read as false, just like a
    // stored false.
    QVERIFY(!QSettings(m_home->settingsFile(), QSettings::IniFormat).contains("app/isHorizontalScreen"));
    g_Settings->setHorizontalScreen(false);
    MainOvConfWindow window;
    g_App->setMainWindow(&window);
    g_Host.SetScreenRotation(true);
    QVERIFY(window.isHorizontal());
    QCOMPARE(QSettings(m_home->settingsFile(), QSettings::IniFormat).value("app/isHorizontalScreen").toBool(), true);
    // The stored value is set against the window, which is still horizontal. The next request for
    // horizontal turns nothing, so false has to survive; a host that stored each request would
    // write true here.
    g_Settings->setHorizontalScreen(false);
    g_Host.SetScreenRotation(true);
    QCOMPARE(QSettings(m_home->settingsFile(), QSettings::IniFormat).value("app/isHorizontalScreen").toBool(), false);
    // The window lives on the stack, so the application must drop its pointer before the function
    // returns.
    g_App->setMainWindow(nullptr);
}

// Two errors for one preset show one box; another preset in between shows the first
// preset's next error again.
void TestCOVHost::oneErrorBoxPerFailingPreset()
{
    // The host compares a failing preset with this name, so one left by an earlier test could
    // suppress the first box.
    g_lastFailedPresetName.clear();
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    FakeInstrumentsControl* rasterView = OvConfTest::fakeInSlot(0);
    // The fake reports this error back to the host while LoadPreset() runs. The direct call below
    // repeats it, so both ways in must share one memory of the last failure.
    rasterView->setCallbacks(QStringLiteral("LoadPreset"),
                             {{QStringLiteral("SetPresetErrorMessage"), QStringLiteral("/w/P-01.XML"),
                               QStringLiteral("Preset needs another board.")}});
    g_App->LoadPreset(QStringLiteral("/w/P-01.XML"));
    g_Host.SetPresetErrorMessage(QStringLiteral("/w/P-01.XML"), QStringLiteral("Preset needs another board."));
    QCOMPARE(answers.boxes(),
             QStringList{"Could not load Preset.|Preset needs another board.\n\nPreset file: /w/P-01.XML"});

    // Only the latest name is remembered: P-02 differs from P-01 and gives the second box, then
    // P-01 differs from P-02 and gives the third.
    g_Host.SetPresetErrorMessage(QStringLiteral("/w/P-02.XML"), QStringLiteral("Other reason."));
    g_Host.SetPresetErrorMessage(QStringLiteral("/w/P-01.XML"), QStringLiteral("Preset needs another board."));
    QCOMPARE(answers.boxes().size(), 3);
    QCOMPARE(answers.boxes().at(1), QStringLiteral("Could not load Preset.|Other reason.\n\nPreset file: /w/P-02.XML"));
    QCOMPARE(g_lastFailedPresetName, QStringLiteral("/w/P-01.XML"));
}

QUILLON_TEST(TestCOVHost)
#include "tst_covhost.moc"
