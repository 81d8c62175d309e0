/*
 * Drives CInstrumentsClient against a RecordingHost that supplies widgets, configuration root,
 * language and orientation and records the calls it gets. Before each test init() gives the host a
 * fresh folder and two parentless widgets; load() then creates the client and loads it for a
 * widget id. Loading changes process-wide globals such as g_pHost, g_instruments and the screen
 * settings, and the tests read their results mostly from these, from the recorded calls and from
 * files. cleanup() therefore destroys the client first and puts the shared values back, so that
 * one test does not colour the next.
 */
#include "application/instruments.h"
#include "application/threads.h"
#include "client/instrumentsclient.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "frametimerwatch.h"
#include "hardware/hardware.h"
#include "recordinghost.h"
#include "testregistry.h"
#include "testsupport.h"
#include "view/virtualfb.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

// The plug-in object in this process: binding, roles, start and stop, the free operations.
class TestInstrumentsClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Qt Test runs a slot once for each row of the function with the same name plus "_data"; the
    // two must agree on column names and types, since QFETCH looks the columns up by name.
    void loadConfiguresRoleAndScreen_data();
    void loadConfiguresRoleAndScreen();
    void refusedIdStartsNothing_data();
    void refusedIdStartsNothing();
    void configRootAndLanguageComeFromHost();
    void missingConfigRootKeepsFolders();
    void screenFormatByRole_data();
    void screenFormatByRole();
    void destructionStopsApplicationOnce();
    void hostDeletingItsWidgetFirstIsSafe();
    void updateSavesAndNotifiesUnlessModal_data();
    void updateSavesAndNotifiesUnlessModal();
    void freeOperationsReleaseAndClear();
    void queriesWithNullPointersLeaveCount();

private:
    // Returns nullptr when loading is refused, but keeps the client in m_client, so that a test
    // can still question the refused object.
    CInstrumentsClient* load(int id, bool horizontal = true);

    std::unique_ptr<TestSupport::TemporaryWorkFolder> m_dir;
    // Raw pointers because the tests play the host, which may delete a widget early. Whoever does
    // so must set the entry to null, or cleanup() deletes it a second time.
    QWidget* m_widgets[2] = {nullptr, nullptr};
    RecordingHost m_host;
    std::unique_ptr<CInstrumentsClient> m_client;
};

void TestInstrumentsClient::initTestCase()
{
    // Sends QStandardPaths to its test locations, which keeps the settings of the user running the
    // tests untouched.
    QStandardPaths::setTestModeEnabled(true);
}

// The configuration root and every relative path of the application stay in a
// temporary folder.
void TestInstrumentsClient::init()
{
    m_dir = std::make_unique<TestSupport::TemporaryWorkFolder>();
    QVERIFY(m_dir->isValid());
    m_widgets[0] = new QWidget;
    m_widgets[1] = new QWidget;
    // Drops the recorded calls, language and orientation of the previous test. It has to come
    // before the next lines, which fill in the new host.
    m_host = RecordingHost();
    m_host.widgets[0] = m_widgets[0];
    m_host.widgets[1] = m_widgets[1];
    m_host.configRoot = m_dir->configurationPath();
}

void TestInstrumentsClient::cleanup()
{
    // The client goes first, while the host, its widgets and the folder still exist for the stop
    // to use.
    m_client.reset();
    // Deleting null does nothing, which covers the test that has already deleted widget 1 and
    // cleared its entry.
    delete m_widgets[0];
    delete m_widgets[1];
    m_widgets[0] = m_widgets[1] = nullptr;
    g_isModalDialog = false;
    // refusedIdStartsNothing() expects -1 after a refused load, so the role of an earlier test
    // must not linger here.
    OvLibMode::g_OvHostWidget = -1;
    OvLibMode::g_screenRotationInSorvane = 0;
    g_iHardwareConfiguration = 3;
    setRefreshRate(30.0f);
    m_dir.reset();
}

CInstrumentsClient* TestInstrumentsClient::load(int id, bool horizontal)
{
    m_host.horizontal = horizontal;
    // The new client is built before the assignment destroys an earlier one, so a second load()
    // within one test would have two clients alive for a moment.
    m_client = std::make_unique<CInstrumentsClient>();
    // Success is reported by returning the client itself; any other pointer counts as a refusal.
    if (m_client->LoadInstruments(&m_host, id) != m_client.get())
        return nullptr;
    return m_client.get();
}

void TestInstrumentsClient::loadConfiguresRoleAndScreen_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("virtualRotation");
    QTest::addColumn<int>("rotationInSorvane");
    QTest::addColumn<float>("refreshRate");
    QTest::newRow("instrument view, horizontal") << 0 << true << 0 << 5 << 480 << 272 << 0 << 0 << 30.0f;
    // Vertical swaps 480 x 272 to 272 x 480 and sets both rotation values.
    QTest::newRow("instrument view, vertical") << 0 << false << 0 << 6 << 272 << 480 << 1 << 1 << 30.0f;
    QTest::newRow("menu view, horizontal") << 1 << true << 1 << 0 << 800 << 480 << 0 << 0 << 60.0f;
    // The menu view keeps 800 x 480 and an unrotated virtual screen even when vertical; only the
    // rotation in g_screenRotationInSorvane tells the two rows apart.
    QTest::newRow("menu view, vertical") << 1 << false << 1 << 0 << 800 << 480 << 0 << 1 << 60.0f;
}

void TestInstrumentsClient::loadConfiguresRoleAndScreen()
{
    QFETCH(int, id);
    QFETCH(bool, horizontal);
    QFETCH(int, role);
    QFETCH(int, format);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, virtualRotation);
    QFETCH(int, rotationInSorvane);
    QFETCH(float, refreshRate);

    CInstrumentsClient* client = load(id, horizontal);
    // A failing QVERIFY leaves the function, which protects the uses of the pointer below.
    QVERIFY(client);
    QCOMPARE(g_pHost, &m_host);
    QCOMPARE(OvLibMode::g_OvHostWidget, role);
    QCOMPARE(g_iHardwareConfiguration, format);
    QCOMPARE(g_physical_screen_x_res, width);
    QCOMPARE(g_physical_screen_y_res, height);
    QCOMPARE(g_virtual_screen_rotate, virtualRotation);
    QCOMPARE(OvLibMode::g_screenRotationInSorvane, rotationInSorvane);
    QVERIFY(g_vsyncThread);
    QCOMPARE(g_vsyncThread->getRefreshRate(), refreshRate);

    // The root widget lives in the host widget of its id, and the application runs.
    QWidget* root = client->GetWidget();
    QVERIFY(root);
    QCOMPARE(root, static_cast<QWidget*>(g_instruments));
    QCOMPARE(root->parentWidget(), m_widgets[id]);
    QVERIFY(client->isApplicationRunning());
    // The host must first see the binding calls and then one request for the parent widget of this
    // id, for example GetParentWidgetPtr(1) for the menu view.
    const QStringList binding = RecordingHost::bindingCalls() << QStringLiteral("GetParentWidgetPtr(%1)").arg(id);
    // Only the beginning is compared, so further calls made during the start do not matter. If
    // fewer calls were recorded, mid() returns a shorter list and the comparison fails.
    QCOMPARE(m_host.calls.mid(0, binding.size()), binding);
}

void TestInstrumentsClient::refusedIdStartsNothing_data()
{
    QTest::addColumn<int>("id");
    // Valid ids are 0 and 1, so 2 and -1 are the nearest values on either side and 1000 lies far
    // outside.
    QTest::newRow("2") << 2;
    QTest::newRow("-1") << -1;
    QTest::newRow("1000") << 1000;
}

void TestInstrumentsClient::refusedIdStartsNothing()
{
    QFETCH(int, id);
    // Must be set up before the load and match the text exactly; the test also fails if the
    // message does not appear.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("CInstrumentsClient::LoadInstruments: refused host widget id %1").arg(id)));
    // load() returns null here, so the checks below go through m_client, which still holds the
    // refused client.
    QCOMPARE(load(id), nullptr);
    QCOMPARE(m_client->GetWidget(), nullptr);
    QVERIFY(!m_client->isApplicationRunning());
    QCOMPARE(g_pHost, nullptr);
    QCOMPARE(g_instruments, nullptr);
    QCOMPARE(OvLibMode::g_OvHostWidget, -1);
    // The id is refused before the host is asked for anything, so not even the binding calls are
    // recorded.
    QVERIFY(m_host.calls.isEmpty());
}

void TestInstrumentsClient::configRootAndLanguageComeFromHost()
{
    m_host.language = QStringLiteral("de");
    CInstrumentsClient client;
    // Binding alone takes over paths and language; no application is started, as the last check
    // shows.
    QVERIFY(client.bindHost(&m_host, 0));
    QCOMPARE(g_globalConfig->getGlobalConfigFile(), m_dir->configurationPath() + QStringLiteral("/global.xml"));
    // The preset root carries a trailing slash that the host's root lacks.
    QCOMPARE(g_configManager.getInternalPresetRootPath(), m_dir->configurationPath() + QStringLiteral("/"));
    QCOMPARE(g_globalConfig->getLanguageId(), QStringLiteral("de"));
    QCOMPARE(client.GetHostWidget(), m_widgets[0]);
    QVERIFY(!client.isApplicationRunning());
}

void TestInstrumentsClient::missingConfigRootKeepsFolders()
{
    // Differs from the host's usual root, so a wrongly changed path would show in the comparisons.
    const QString presetRoot = m_dir->path() + QStringLiteral("/presets/");
    g_globalConfig->setGlobalConfigPath(m_dir->path());
    g_configManager.setInternalPresetRootPath(presetRoot);
    // One root that does not exist and one null string. Each pass binds a new client, and both
    // must leave the two paths set above alone.
    for (const QString& root : {m_dir->path() + QStringLiteral("/missing"), QString()}) {
        m_host.configRoot = root;
        CInstrumentsClient client;
        QVERIFY(client.bindHost(&m_host, 1));
        QCOMPARE(g_globalConfig->getGlobalConfigFile(), m_dir->path() + QStringLiteral("/global.xml"));
        QCOMPARE(g_configManager.getInternalPresetRootPath(), presetRoot);
    }
}

void TestInstrumentsClient::screenFormatByRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("format");
    QTest::addColumn<float>("refreshRate");
    QTest::newRow("instrument view, horizontal") << 0 << true << 5 << 30.0f;
    QTest::newRow("instrument view, vertical") << 0 << false << 6 << 30.0f;
    QTest::newRow("menu view, horizontal") << 1 << true << 0 << 60.0f;
    QTest::newRow("menu view, vertical") << 1 << false << 0 << 60.0f;
    // Roles other than 0 and 1 get format 0 like the menu view, but leave the refresh rate at 30
    // instead of raising it to 60.
    QTest::newRow("no role") << -1 << true << 0 << 30.0f;
    QTest::newRow("other role") << 2 << false << 0 << 30.0f;
}

void TestInstrumentsClient::screenFormatByRole()
{
    QFETCH(int, role);
    QFETCH(bool, horizontal);
    QFETCH(int, format);
    QFETCH(float, refreshRate);
    // A running application gives the vertical-sync thread whose rate is set.
    QVERIFY(load(0));
    // Gives every row the same starting rate, so 60 afterwards can only come from the call below.
    setRefreshRate(30.0f);
    QCOMPARE(GetClientScreenFormat(OvLibMode::ovHostWidgetMode(role), horizontal), format);
    QCOMPARE(g_vsyncThread->getRefreshRate(), refreshRate);
}

void TestInstrumentsClient::destructionStopsApplicationOnce()
{
    // Taken before the load, so that only threads started by this client are waited for.
    const QStringList threadsBefore = TestSupport::applicationThreads();
    QVERIFY(load(0));
    // Each thread names itself once it runs.
    QTRY_VERIFY(!TestSupport::threadsStartedSince(threadsBefore).isEmpty());
    // Capturing starts after the load, so the count covers the stop alone.
    TestSupport::StdoutCapture capture;
    m_client.reset();
    QCOMPARE(capture.text().count(QStringLiteral("TerminateVantrelApplication")), 1);
    // A joined thread may still be leaving the process list for a moment.
    QTRY_VERIFY2_WITH_TIMEOUT(TestSupport::threadsStartedSince(threadsBefore).isEmpty(),
                              qPrintable(TestSupport::threadsStartedSince(threadsBefore).join(QStringLiteral(", "))), 5000);
    QCOMPARE(g_instruments, nullptr);
    QCOMPARE(g_pHost, nullptr);
    QVERIFY(m_widgets[0]->findChildren<Instruments*>().isEmpty());
}

// The host widget owns the root widget: deleting it first must neither leave the
// update thread with a dangling root nor make the stop delete the root again.
void TestInstrumentsClient::hostDeletingItsWidgetFirstIsSafe()
{
    CInstrumentsClient* client = load(1);
    QVERIFY(client && client->GetWidget());
    delete m_widgets[1];
    // Keeps cleanup() from deleting the widget again. The root widget went with it, as Qt deletes
    // children with their parent.
    m_widgets[1] = nullptr;
    QCOMPARE(client->GetWidget(), nullptr);
    QCOMPARE(g_instruments, nullptr);
    QCOMPARE(g_VirtualFbMainWidget, nullptr);
    // The frame timer and the update thread go on without a root widget.
    {
        // Waits for exactly one frame timer with at least three ticks, which shows that frames
        // continue after the root is gone.
        FrameTimerWatch frames;
        QTRY_VERIFY_WITH_TIMEOUT(frames.timerCount() == 1 && frames.fewestTicks() >= 3, 10000);
    }
    TestSupport::StdoutCapture capture;
    m_client.reset();
    QCOMPARE(capture.text().count(QStringLiteral("TerminateVantrelApplication")), 1);
}

void TestInstrumentsClient::updateSavesAndNotifiesUnlessModal_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("refreshes");
    QTest::newRow("instrument view") << 0 << false << true << true << QStringList{"ForceInstrumentRefresh(0)"};
    QTest::newRow("menu view") << 1 << false << true << true << QStringList{"ForceInstrumentRefresh(1)"};
    QTest::newRow("modal page") << 1 << true << true << false << QStringList{};
    // Without a host the preset is still written; there is just nobody to tell.
    QTest::newRow("no host still saves") << 0 << false << false << true << QStringList{};
}

void TestInstrumentsClient::updateSavesAndNotifiesUnlessModal()
{
    QFETCH(int, id);
    QFETCH(bool, modal);
    QFETCH(bool, bound);
    QFETCH(bool, saved);
    QFETCH(QStringList, refreshes);
    QVERIFY(load(id));
    // A new name gives a file that does not exist yet, so its presence later proves that the
    // update wrote it.
    g_configManager.createNewPresetName();
    const QString file = GetCurrentPresetName(true);
    QVERIFY(!QFile::exists(file));
    // The host makes its working folder's preset folders; the plug-in makes none there.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    g_isModalDialog = modal;
    if (!bound)
        g_pHost = nullptr;
    // Forgets the calls made while loading, leaving those of the update.
    m_host.calls.clear();
    // The call takes no arguments; the row's state reaches it through g_isModalDialog and g_pHost.
    OvLibMode::emitUpdate();
    QCOMPARE(QFile::exists(file), saved);
    QCOMPARE(m_host.callsOf(QStringLiteral("ForceInstrumentRefresh")), refreshes);
}

namespace {

// A null pointer-to-pointer and a null array are accepted; an array is released and
// the caller's pointer cleared, so freeing again does nothing.
template<typename Item>
void verifyFreeClears(CInstrumentsClient& client, void (CInstrumentsClient::*free)(Item**))
{
    (client.*free)(nullptr);
    Item* array = nullptr;
    (client.*free)(&array);
    // Allocated with new[], as the free functions expect to take over whole arrays.
    array = new Item[3];
    (client.*free)(&array);
    QCOMPARE(array, nullptr);
    (client.*free)(&array);
}

} // namespace

void TestInstrumentsClient::freeOperationsReleaseAndClear()
{
    using namespace NSInstruments;
    // Never loaded: the free operations work without a host or an application.
    CInstrumentsClient client;
    verifyFreeClears<PresetListItem>(client, &CInstrumentsClient::FreePresetList);
    verifyFreeClears<LoudnessListItem>(client, &CInstrumentsClient::FreeLoudnessList);
    verifyFreeClears<GroupListItem>(client, &CInstrumentsClient::FreeGroupList);
    verifyFreeClears<InstrumentListItem>(client, &CInstrumentsClient::FreeInstrumentList);
    verifyFreeClears<InstrumentPositionItem>(client, &CInstrumentsClient::FreeInstrumentPositions);

    // A string copied out of a record outlives the array.
    PresetListItem* presets = new PresetListItem[2];
    presets[1].name = QStringLiteral("Studio");
    const QString copy = presets[1].name;
    client.FreePresetList(&presets);
    QCOMPARE(copy, QStringLiteral("Studio"));

    // The raster array is released, the caller's pointer left as it was.
    double* raster = new double[32];
    // This free function does not clear the pointer, so raster dangles afterwards; its address may
    // be compared, but it must not be read or freed again.
    double* const before = raster;
    client.FreeRasterPixelArray(&raster);
    QCOMPARE(raster, before);
    client.FreeRasterPixelArray(nullptr);
    double* none = nullptr;
    client.FreeRasterPixelArray(&none);
}

void TestInstrumentsClient::queriesWithNullPointersLeaveCount()
{
    CInstrumentsClient client;
    // An arbitrary value that all six calls below receive by address; the single check at the end
    // shows that none of them wrote to it.
    int count = 17;
    QVERIFY(!client.QueryPresetList(nullptr, &count, true));
    QVERIFY(!client.QueryLoudnessList(nullptr, &count));
    QVERIFY(!client.QueryGroupList(nullptr, &count));
    QVERIFY(!client.QueryInstrumentList(nullptr, &count, nullptr));
    // No instrument screen exists: nothing is allocated.
    NSInstruments::InstrumentPositionItem* positions = nullptr;
    QVERIFY(!client.QueryInstrumentPositions(&positions, &count, true));
    QCOMPARE(positions, nullptr);
    double* raster = nullptr;
    client.GetRasterPixelArray(&raster, &count, true);
    QCOMPARE(raster, nullptr);
    QCOMPARE(count, 17);
}

QUILLON_TEST(TestInstrumentsClient)
#include "tst_instrumentsclient.moc"
