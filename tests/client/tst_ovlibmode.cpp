/*
 * Runs the static callbacks of OvLibMode against a recording host and compares the calls it logs
 * as text. The callbacks take their input from globals: g_pHost for the receiver, g_OvHostWidget
 * for the role, and the modal flag, rotations and menu frame for the rest. A test sets the globals
 * it needs, fires a callback and reads m_host.calls; init() and cleanup() around each data row
 * keep one row's state out of the next.
 */
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "menubase/menuframe.h"
#include "recordinghost.h"
#include "testregistry.h"

#include <QTest>

#include <functional>

// The plug-in's calls back to the host, each against a recording host.
class TestOvLibMode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void callbacksReachHost_data();
    void callbacksReachHost();
    void nothingReachesMissingHost();
    void loadedPresetReportsNameAndPathOfOrientation_data();
    void loadedPresetReportsNameAndPathOfOrientation();
    void nextPresetRotationIsKept();

private:
    RecordingHost m_host;
};

namespace {

using Callback = std::function<void()>;

// Maps the text keys used in the data rows to the calls they stand for.
// nothingReachesMissingHost() walks the same table, so an entry added here is also run without a
// host.
const QMap<QString, Callback>& callbacks()
{
    static const QMap<QString, Callback> table = {
        {"reloadOwn", [] { OvLibMode::emitReloadOwnSettings(); }},
        {"pageLeft", [] { OvLibMode::emitPageLeft(); }},
        {"pageRight", [] { OvLibMode::emitPageRight(); }},
        {"rotation0", [] { OvLibMode::emitScreenRotation(0); }},
        {"rotation1", [] { OvLibMode::emitScreenRotation(1); }},
        {"rotation3", [] { OvLibMode::emitScreenRotation(3); }},
        {"back", [] { OvLibMode::emitBackButton(true); }},
        {"noBack", [] { OvLibMode::emitBackButton(false); }},
    };
    return table;
}

} // namespace

void TestOvLibMode::init()
{
    // Assigning a fresh host empties the log of the previous row, since one test object serves all
    // rows.
    m_host = RecordingHost();
    g_pHost = &m_host;
    g_isModalDialog = false;
}

// QTest calls this even after a failed check has left the test function early, so globals are put
// back here and not at the end of a test.
void TestOvLibMode::cleanup()
{
    g_pHost = nullptr;
    g_isModalDialog = false;
    OvLibMode::g_OvHostWidget = -1;
    OvLibMode::g_screenRotationInSorvane = 0;
    // nextPresetRotationIsKept() expects to start from -1.
    OvLibMode::g_nextPresetScreenRotation = -1;
    delete g_menuFrame;
    // Without this the next cleanup() would delete the same frame again.
    g_menuFrame = nullptr;
}

// An empty expected list means that the host must not be called at all.
void TestOvLibMode::callbacksReachHost_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("menuFrame");
    QTest::addColumn<QString>("callback");
    QTest::addColumn<QStringList>("expected");

    // The host reloads the plug-in of the other id: the instrument view names the menu view.
    QTest::newRow("reload own, instrument view") << 0 << false << false << "reloadOwn" << QStringList{"ForceInstrumentRefresh(1)"};
    // The argument is the other view's id: role 1 gives 0, role 0 gives 1.
    QTest::newRow("reload own, menu view") << 1 << false << false << "reloadOwn" << QStringList{"ForceInstrumentRefresh(0)"};
    QTest::newRow("reload own, no role") << -1 << false << false << "reloadOwn" << QStringList{};
    QTest::newRow("page left") << 1 << false << false << "pageLeft" << QStringList{"MenuPageUpdate(1)"};
    QTest::newRow("page left, modal page") << 1 << true << false << "pageLeft" << QStringList{"MenuPageUpdate(1)"};
    QTest::newRow("page right") << 1 << false << false << "pageRight" << QStringList{"MenuPageUpdate(2)"};
    // Unlike page left, page right is held back while a modal page is open.
    QTest::newRow("page right, modal page") << 1 << true << false << "pageRight" << QStringList{};
    QTest::newRow("rotation 0 asks for horizontal") << 0 << false << false << "rotation0" << QStringList{"SetScreenRotation(true)"};
    QTest::newRow("rotation 1 asks for vertical") << 0 << false << false << "rotation1" << QStringList{"SetScreenRotation(false)"};
    QTest::newRow("rotation 3 asks for vertical") << 0 << false << false << "rotation3" << QStringList{"SetScreenRotation(false)"};
    // With one page or none in the history there is nothing to go back to.
    QTest::newRow("back without menu frame") << 1 << false << false << "back" << QStringList{"ShowBackButton(1, false)"};
    QTest::newRow("back with a single page") << 1 << false << true << "back" << QStringList{"ShowBackButton(1, false)"};
    QTest::newRow("back hidden") << 1 << false << true << "noBack" << QStringList{"ShowBackButton(1, false)"};
    QTest::newRow("back, instrument view") << 0 << false << true << "back" << QStringList{"ShowBackButton(0, false)"};
}

void TestOvLibMode::callbacksReachHost()
{
    QFETCH(int, role);
    QFETCH(bool, modal);
    QFETCH(bool, menuFrame);
    QFETCH(QString, callback);
    QFETCH(QStringList, expected);
    OvLibMode::g_OvHostWidget = role;
    g_isModalDialog = modal;
    if (menuFrame)
        g_menuFrame = new MenuFrame;
    // The key must be in the table: value() returns an empty function for an unknown one, and
    // calling that throws.
    callbacks().value(callback)();
    // Comparing the whole list also catches an extra call.
    QCOMPARE(m_host.calls, expected);
}

void TestOvLibMode::nothingReachesMissingHost()
{
    g_pHost = nullptr;
    for (int role : {0, 1}) {
        OvLibMode::g_OvHostWidget = role;
        // Iterating a QMap this way yields its values, not its keys.
        for (const Callback& callback : callbacks())
            callback();
        // Not in the table, so it is called separately for both roles.
        OvLibMode::emitLoadPreset();
    }
    QVERIFY(m_host.calls.isEmpty());
}

void TestOvLibMode::loadedPresetReportsNameAndPathOfOrientation_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("rotationInSorvane");
    QTest::addColumn<QString>("folder");
    // Rotation 1 selects the vertical folder for the menu view only; the instrument view stays
    // with ov5h.
    QTest::newRow("instrument view") << 0 << 1 << "ov5h/";
    QTest::newRow("menu view, horizontal") << 1 << 0 << "ov5h/";
    QTest::newRow("menu view, vertical") << 1 << 1 << "ov5v/";
}

void TestOvLibMode::loadedPresetReportsNameAndPathOfOrientation()
{
    QFETCH(int, role);
    QFETCH(int, rotationInSorvane);
    QFETCH(QString, folder);
    OvLibMode::g_OvHostWidget = role;
    OvLibMode::g_screenRotationInSorvane = rotationInSorvane;
    const QString previousName = g_configManager.getPresetName();
    g_configManager.setInternalPresetRootPath(QStringLiteral("/configuration/"));
    g_configManager.setPresetName(QStringLiteral("Studio"));
    OvLibMode::emitLoadPreset();
    // Restored before the checks, because a failing one returns at once and would leave "Studio"
    // in the global manager.
    g_configManager.setPresetName(previousName);

    QCOMPARE(m_host.calls.size(), 1);
    const QString call = m_host.calls.first();
    QVERIFY2(call.startsWith(QStringLiteral("SetCurrentPresetName(Studio, /configuration/") + folder), qPrintable(call));
    // The file name is the preset name in upper case, Studio giving STUDIO.XML, while the first
    // argument keeps its spelling. Folders between the orientation and the file are left open.
    QVERIFY2(call.endsWith(QStringLiteral("/STUDIO.XML)")), qPrintable(call));
}

void TestOvLibMode::nextPresetRotationIsKept()
{
    QCOMPARE(OvLibMode::g_nextPresetScreenRotation, -1);
    OvLibMode::setNextPresetScreenRotation(3);
    QCOMPARE(OvLibMode::g_nextPresetScreenRotation, 3);
    // Setting the rotation only stores it; the host hears nothing.
    QVERIFY(m_host.calls.isEmpty());
}

QUILLON_TEST(TestOvLibMode)
#include "tst_ovlibmode.moc"
