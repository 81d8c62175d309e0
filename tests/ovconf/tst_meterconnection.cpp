/*
 * Plays a meter volume that is mounted and unmounted to a real VolumeWatcher and checks what g_App
 * makes of its volumesChanged signal. init() builds the chain of volume, watcher and application
 * object and then adds a message capture and two signal spies; cleanup() takes it apart in
 * reverse. The tests make their changes through changeAndWait(), which waits for a report of the
 * watcher, and then compare the number of OV5Connected signals and captured messages with the
 * state of g_App. That object outlives a single test, so its connected state is cleared before and
 * after.
 */
#include "fakemeter.h"
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/ovconfapp.h"
#include "ovconf/platform/volumewatcher.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The meter's volume coming and going, as the volume watcher reports it.
class TestMeterConnection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mountAndUnmountAreReportedOnce();
    void otherVolumesChangeNothing_data();
    void otherVolumesChangeNothing();
    void rootAppearingLaterIsWatched();

private:
    // Mounts the volume, or unmounts it, and waits for the watcher's report.
    void changeAndWait(const std::function<bool()>& change);
    // Matches a case-sensitive part of the line, so "OV connected!" does not count the "OV
    // disconnected" lines.
    int count(const QString& line) const { return int(m_capture->lines().filter(line).size()); }

    std::unique_ptr<FakeMeter::Volume> m_volume;
    std::unique_ptr<VolumeWatcher> m_watcher;
    std::unique_ptr<TestSupport::MessageCapture> m_capture;
    std::unique_ptr<QSignalSpy> m_connected;
    std::unique_ptr<QSignalSpy> m_reports;
};

// The volume starts unmounted, with a watcher of its roots feeding the application object.
void TestMeterConnection::init()
{
    g_App->setDeviceConnected(false);
    m_volume = std::make_unique<FakeMeter::Volume>();
    // A new volume is already mounted, so it is taken away before the watcher exists; the first
    // mount of a test is then a real change.
    QVERIFY(m_volume->isValid() && m_volume->unmount());
    m_watcher = std::make_unique<VolumeWatcher>();
    // Connected before the m_reports spy: direct connections are served in the order they were
    // made, so by the time the spy has counted a report, g_App has already handled it.
    connect(m_watcher.get(), &VolumeWatcher::volumesChanged, g_App, &OvConfApp::updateConnectedDevices);
    m_capture = std::make_unique<TestSupport::MessageCapture>();
    m_connected = std::make_unique<QSignalSpy>(g_App, &OvConfApp::OV5Connected);
    m_reports = std::make_unique<QSignalSpy>(m_watcher.get(), &VolumeWatcher::volumesChanged);
}

void TestMeterConnection::cleanup()
{
    // The spies go before the objects they listen to, and the watcher before the volume, so
    // nothing that happens to the volume's folders while it is torn down can reach g_App.
    m_reports.reset();
    m_connected.reset();
    m_capture.reset();
    m_watcher.reset();
    m_volume.reset();
    g_App->setDeviceConnected(false);
}

void TestMeterConnection::changeAndWait(const std::function<bool()>& change)
{
    // Taken before the change, so that a report arriving during change() itself counts too.
    const int reports = int(m_reports->size());
    QVERIFY(change());
    // Waits for more reports rather than exactly one more, since one change can cause several. The
    // macro runs the event loop while it waits, which lets the file system notifications in.
    QTRY_VERIFY_WITH_TIMEOUT(m_reports->size() > reports, 10000);
    // Events of one change may arrive in several reports; let them all through.
    QCoreApplication::processEvents();
}

void TestMeterConnection::mountAndUnmountAreReportedOnce()
{
    changeAndWait([this]() { return m_volume->mount(); });
    // The counts run on through the whole test: connected and disconnected stand at 1 and 0 after
    // the first mount, 1 and 1 after the unmount, 2 and 1 after the second mount.
    QTRY_COMPARE_WITH_TIMEOUT(m_connected->size(), 1, 10000);
    QCOMPARE(count(QStringLiteral("OV connected!")), 1);
    QVERIFY(g_App->isDeviceConnected());

    changeAndWait([this]() { return m_volume->unmount(); });
    QTRY_COMPARE_WITH_TIMEOUT(count(QStringLiteral("OV disconnected")), 1, 10000);
    QVERIFY(!g_App->isDeviceConnected());
    QCOMPARE(m_connected->size(), 1);

    changeAndWait([this]() { return m_volume->mount(); });
    QTRY_COMPARE_WITH_TIMEOUT(m_connected->size(), 2, 10000);
    QCOMPARE(count(QStringLiteral("OV connected!")), 2);
    QCOMPARE(count(QStringLiteral("OV disconnected")), 1);
}

void TestMeterConnection::otherVolumesChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("meterMounted");
    // The names come close to the meter's "QOR-OV5" by case or by a suffix, or are unrelated. Each
    // is tried with the meter away, where it must not connect, and with the meter there, where its
    // removal must not disconnect.
    QTest::newRow("lower case, meter away") << "qor-ov5" << false;
    QTest::newRow("with a number, meter away") << "QOR-OV5 1" << false;
    QTest::newRow("other stick, meter away") << "USB STICK" << false;
    QTest::newRow("lower case, meter there") << "qor-ov5" << true;
    QTest::newRow("with a number, meter there") << "QOR-OV5 1" << true;
    QTest::newRow("other stick, meter there") << "USB STICK" << true;
}

void TestMeterConnection::otherVolumesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, meterMounted);
    if (meterMounted) {
        changeAndWait([this]() { return m_volume->mount(); });
        QTRY_COMPARE_WITH_TIMEOUT(m_connected->size(), 1, 10000);
    }
    // Either 0 or 1, and used as the expected number of signals and of messages alike: with the
    // meter there both stay at 1.
    const int connected = int(m_connected->size());
    // The watcher does report these volumes, as changeAndWait() waits for that; telling them from
    // the meter is left to what follows the report.
    changeAndWait([&]() { return m_volume->setOtherVolume(name, true); });
    changeAndWait([&]() { return m_volume->setOtherVolume(name, false); });
    QCOMPARE(int(m_connected->size()), connected);
    QCOMPARE(count(QStringLiteral("OV connected!")), connected);
    QCOMPARE(count(QStringLiteral("OV disconnected")), 0);
    QCOMPARE(g_App->isDeviceConnected(), meterMounted);
}

// udisks2 makes its root with the first mount: the watcher of the parent picks it up.
void TestMeterConnection::rootAppearingLaterIsWatched()
{
    // The meter's folder comes without its global settings: the warning is answered.
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    const QString root = m_volume->awayPath() + QStringLiteral("-media/user");
    // Makes only the parent, the folder ending in "-media"; the root "user" below it is still
    // absent when watchRoots() runs.
    QVERIFY(QDir().mkpath(QFileInfo(root).absolutePath()));
    VolumeRoots::setRoots(VolumeRoots::Roots{QStringList{root}, false});
    m_watcher->watchRoots();
    QVERIFY(!m_watcher->watchedFolders().contains(root));
    changeAndWait([&]() { return QDir().mkdir(root); });
    // The meter's folder is made only after the root is watched, so that its arrival has to be
    // noticed through the new root and not through the parent.
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->watchedFolders().contains(root), 10000);
    changeAndWait([&]() { return QDir().mkpath(root + QStringLiteral("/QOR-OV5/configfs")); });
    QTRY_COMPARE_WITH_TIMEOUT(m_connected->size(), 1, 10000);
}

QUILLON_TEST(TestMeterConnection)
#include "tst_meterconnection.moc"
