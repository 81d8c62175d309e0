/*
 * Tests the application object g_App against two recording fake plug-ins, the raster view in slot
 * 0 and the menu view in slot 1. Before each test or data row, init builds a fresh home and bundle
 * and loads the fakes; cleanup takes them down again. A test scripts the fakes' answers and
 * callbacks, calls g_App, then compares the recorded calls, signals, log lines or stored settings.
 * g_App itself lives through the whole run, so state set on it or in the globals can reach later
 * tests.
 */
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

// The configurator's tests run under its own application object.
QUILLON_TEST_APPLICATION(OvConfApp)

// The application object's paths and the preset operations that address every plug-in.
class TestOvConfApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Qt Test pairs this with the test of the same name by the _data suffix, so both must be
    // renamed together or QFETCH finds no rows.
    void loadPresetAsksEveryPluginAndRetriesOnce_data();
    void loadPresetAsksEveryPluginAndRetriesOnce();
    void previewIsMadeOnceWhilePending();
    void presetListRefreshWaitsForTheList();
    void presetReportsChangeTitleAndLastPreset();
    void pathsOfTheCurrentConfiguration();
    void renameGoesToTheMenuView();

private:
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    QWidget m_hostWidgets[2];
    // Fetched anew by init and not cleared by cleanup, so both pointers are for use only while the
    // slots are filled.
    FakeInstrumentsControl* m_rasterView = nullptr;
    FakeInstrumentsControl* m_menuView = nullptr;
};

void TestOvConfApp::initTestCase()
{
    QCOMPARE(g_App, qobject_cast<OvConfApp*>(QCoreApplication::instance()));
}

// Both slots hold a fake plug-in of a temporary bundle.
void TestOvConfApp::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_home->newSettings();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
    QVERIFY(OvConfTest::loadFakePlugins(m_hostWidgets));
    m_rasterView = OvConfTest::fakeInSlot(0);
    m_menuView = OvConfTest::fakeInSlot(1);
    QVERIFY(m_rasterView && m_menuView);
    // The tests compare whole call lists, or expect them empty, so anything recorded while loading
    // has to go first.
    m_rasterView->clearCalls();
    m_menuView->clearCalls();
}

void TestOvConfApp::cleanup()
{
    // The plug-ins come from the bundle, so the slots are emptied before its folder is removed.
    // The rename test has already emptied them, so this must also work on empty slots.
    OvConfTest::emptyPluginSlots();
    // A global that would otherwise stay true after the list test and let a later refresh skip its
    // wait.
    g_bPresetListLoaded = false;
    m_bundle.reset();
    m_home.reset();
}

void TestOvConfApp::loadPresetAsksEveryPluginAndRetriesOnce_data()
{
    QTest::addColumn<QVariantList>("rasterAnswers");
    QTest::addColumn<QVariantList>("menuAnswers");
    QTest::addColumn<int>("rasterCalls");
    QTest::addColumn<int>("menuCalls");
    // Counts the log lines for a retry that succeeds, added up over both plug-ins.
    QTest::addColumn<int>("orientationLines");
    QTest::newRow("both load") << QVariantList{true} << QVariantList{true} << 1 << 1 << 0;
    QTest::newRow("raster view rotates first") << QVariantList{false, true} << QVariantList{true} << 2 << 1 << 1;
    QTest::newRow("both rotate first") << QVariantList{false, true} << QVariantList{false, true} << 2 << 2 << 2;
    // A second refusal ends the matter: two calls, no third, and 0 orientation lines, because the
    // retry did not load either.
    QTest::newRow("menu view refuses twice") << QVariantList{true} << QVariantList{false} << 1 << 2 << 0;
}

void TestOvConfApp::loadPresetAsksEveryPluginAndRetriesOnce()
{
    QFETCH(QVariantList, rasterAnswers);
    QFETCH(QVariantList, menuAnswers);
    QFETCH(int, rasterCalls);
    QFETCH(int, menuCalls);
    QFETCH(int, orientationLines);

    const QString preset = QStringLiteral("/work/ov5v/preset/P-01.XML");
    m_rasterView->setAnswers(QStringLiteral("LoadPreset"), rasterAnswers);
    m_menuView->setAnswers(QStringLiteral("LoadPreset"), menuAnswers);
    // A preset of the other orientation makes the plug-in ask for a rotation first.
    m_rasterView->setCallbacks(QStringLiteral("LoadPreset"), {{QStringLiteral("SetScreenRotation"), false}});
    // Starts only after the fakes are set up, since the first and last captured lines must be
    // those of LoadPreset itself.
    TestSupport::MessageCapture capture;
    g_App->LoadPreset(preset);
    const QStringList lines = capture.lines();

    const QString call = QStringLiteral("LoadPreset(%1)").arg(preset);
    // Builds the same text rasterCalls times: for 2, two equal entries. This also proves that the
    // retry passes the same path and that nothing else was called.
    QCOMPARE(m_rasterView->calls(), QStringList(rasterCalls, call));
    QCOMPARE(m_menuView->calls(), QStringList(menuCalls, call));
    QCOMPARE(lines.count(QStringLiteral("probably just changed orientation..")), orientationLines);
    QCOMPARE(lines.first(), QStringLiteral("LoadPreset"));
    QCOMPARE(lines.last(), QStringLiteral("LoadPreset done"));
}

// The preview of the current preset is made once for each time it was marked out of
// date, and the preset list follows half a second later.
void TestOvConfApp::previewIsMadeOnceWhilePending()
{
    const QString current = QStringLiteral("/work/ov5h/preset/P-01.XML");
    m_menuView->setAnswers(QStringLiteral("GetCurrentPresetName"), {current});
    // Nothing is marked out of date yet, so this call must not reach the raster view.
    g_App->RepaintPresetImage();
    QVERIFY(m_rasterView->calls().isEmpty());

    g_App->ForceRepaintPresetImage();
    QVERIFY(g_App->isPreviewRepaintPending());
    g_App->RepaintPresetImage();
    // The first repaint cleared the pending mark, so this one adds no call to either list below.
    // The menu view names the preset and the raster view makes its picture.
    g_App->RepaintPresetImage();
    QCOMPARE(m_menuView->calls(), QStringList{"GetCurrentPresetName(true)"});
    QCOMPARE(m_rasterView->calls(), QStringList{"MakeScreenShotFromPreset(" + current + ")"});
    QVERIFY(!g_App->isPreviewRepaintPending());
    QVERIFY(g_App->presetListTimer().isActive());
    QVERIFY(g_App->presetListTimer().isSingleShot());
    QCOMPARE(g_App->presetListTimer().interval(), 500);
}

// While no preset page has filled its list, the refresh waits in steps of 200 ms.
void TestOvConfApp::presetListRefreshWaitsForTheList()
{
    const QString current = QStringLiteral("/work/ov5h/preset/P-02.XML");
    m_menuView->setAnswers(QStringLiteral("GetCurrentPresetName"), {current});
    QSignalSpy steps(&g_App->presetListTimer(), &QTimer::timeout);
    QSignalSpy lists(g_App, &OvConfApp::updatePresetList);

    g_App->updatePresetListDelayed();
    QVERIFY(g_App->presetListTimer().isActive());
    // An active timer alone would prove little, since the preview test ends with this same timer
    // running at 500 ms.
    QCOMPARE(g_App->presetListTimer().interval(), 200);
    // Two timeouts show that the wait starts again after each step. They take about 400 ms; the
    // 20000 is only the limit for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 2, 20000);
    QVERIFY(g_App->presetListTimer().isActive());
    QCOMPARE(g_App->presetListTimer().interval(), 200);
    QVERIFY(lists.isEmpty());
    QVERIFY(m_rasterView->calls().isEmpty());

    // Stands in for the preset page; a following timeout sees it, sends the signal once and ends
    // the wait.
    g_bPresetListLoaded = true;
    QTRY_COMPARE_WITH_TIMEOUT(lists.size(), 1, 20000);
    QCOMPARE(lists.first(), (QVariantList{current, true}));
    QVERIFY(!g_App->presetListTimer().isActive());
    QCOMPARE(m_rasterView->calls(), QStringList{"MakeScreenShotFromPreset(" + current + ")"});
}

void TestOvConfApp::presetReportsChangeTitleAndLastPreset()
{
    appTitle = QStringLiteral("Pravik PK2 - 3.50");
    QWidget window;
    g_App->setMainWindow(&window);
    QSignalSpy changes(g_App, &OvConfApp::presetChanged);
    m_rasterView->setCallbacks(QStringLiteral("LoadPreset"),
                               {{QStringLiteral("SetCurrentPresetName"), QStringLiteral("P-03"),
                                 QStringLiteral("/work/ov5h/preset/P-03.XML")}});
    m_rasterView->setAnswers(QStringLiteral("LoadPreset"), {true});
    m_menuView->setAnswers(QStringLiteral("LoadPreset"), {true});
    g_App->LoadPreset(QStringLiteral("/work/ov5h/preset/P-03.XML"));
    // Repeats the report the raster view's callback makes during LoadPreset; the two together must
    // give one presetChanged.
    g_App->SetCurrentPresetName(QStringLiteral("P-03"), QStringLiteral("/work/ov5h/preset/P-03.XML"));
    // A failing QCOMPARE returns at once, so the local window is withdrawn before the first check;
    // otherwise g_App could keep a pointer to a destroyed widget.
    g_App->setMainWindow(nullptr);

    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().toString(), QStringLiteral("/work/ov5h/preset/P-03.XML"));
    QCOMPARE(g_App->getLastLoadedPreset(), QStringLiteral("/work/ov5h/preset/P-03.XML"));
    QCOMPARE(g_App->getLastLoadedPresetJustPresetName(), QStringLiteral("P-03"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Pravik PK2 - 3.50 - P-03"));
    // Loading the preset stored the window's rectangle.
    QVERIFY(QSettings(m_home->settingsFile(), QSettings::IniFormat).contains("app/MainWindowRect"));
}

void TestOvConfApp::pathsOfTheCurrentConfiguration()
{
    g_App->setConfigRootPath(QStringLiteral("/configurations"));
    // With false the value is a name below the root: it comes back bare, or joined to the root as
    // /configurations/Studio A.
    g_App->setCurrentConfigPath(QStringLiteral("Studio A"), false);
    QCOMPARE(g_App->getCurrentConfigPath(false), QStringLiteral("Studio A"));
    QCOMPARE(g_App->getCurrentConfigPath(true), QStringLiteral("/configurations/Studio A"));
    QVERIFY(!g_App->isCurrentConfigurationHwDevice());
    // With true the value is already a full path, so the root is not put in front of it.
    g_App->setCurrentConfigPath(QStringLiteral("/media/QOR-OV5/configfs"), true);
    QCOMPARE(g_App->getCurrentConfigPath(true), QStringLiteral("/media/QOR-OV5/configfs"));
    QVERIFY(g_App->isCurrentConfigurationHwDevice());

    // Reads the file through its own QSettings instead of the getters. The second call replaced
    // the values of the first, so the hardware path and true are expected.
    const QSettings stored(m_home->settingsFile(), QSettings::IniFormat);
    QCOMPARE(stored.value("app/configRootPath").toString(), QStringLiteral("/configurations"));
    QCOMPARE(stored.value("app/lastConfigPath").toString(), QStringLiteral("/media/QOR-OV5/configfs"));
    QCOMPARE(stored.value("app/lastConfigisHardware").toBool(), true);
}

void TestOvConfApp::renameGoesToTheMenuView()
{
    m_menuView->setAnswers(QStringLiteral("RenamePreset"), {true});
    QVERIFY(g_App->RenamePreset(QStringLiteral("/w/P-01.XML"), QStringLiteral("LIVE")));
    QCOMPARE(m_menuView->calls(), QStringList{"RenamePreset(/w/P-01.XML, LIVE)"});
    QVERIFY(m_rasterView->calls().isEmpty());
    // With no menu view to ask, RenamePreset must return false. m_menuView is not to be used from
    // here on.
    OvConfTest::emptyPluginSlots();
    QVERIFY(!g_App->RenamePreset(QStringLiteral("/w/P-01.XML"), QStringLiteral("LIVE")));
}

QUILLON_TEST(TestOvConfApp)
#include "tst_ovconfapp.moc"
