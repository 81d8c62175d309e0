/*
 * Checks the hardware layer through its free functions and the Cyclone object, with the desktop
 * device by default and with a ScriptedHardwareDevice, put in place by HardwareDevice::install,
 * where the answers must be chosen. The screen tests set g_iHardwareConfiguration, call
 * initHardware or initByEnvironment and compare the global screen and raster variables these fill
 * in. The stick tests that look at real folders change into a temporary one first, because the
 * simulated stick is a folder below the working directory. Screen globals and the installed device
 * are shared by the whole process, so cleanup puts both back after each test function or data row.
 */
#include "config/globalconfig.h"
#include "hardware/bootenvironment.h"
#include "hardware/cyclone.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "hardware/systemfunctions.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

#include <sys/statvfs.h>

class TestHardware : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void screenFormats_data();
    void screenFormats();
    void rasterArraysAreZeroedAndReplaced();
    void environmentScreenFallsBackOnTheDesktop();
    void environmentScreenReadsKeys();
    void flipTogglesVirtualRotation();
    void modelFolders_data();
    void modelFolders();
    void currentOrientationFollowsVirtualRotation();
    void usbStickFolderMountsTheStick();
    void desktopStickFreeSpace_data();
    void desktopStickFreeSpace();
    void readOnlyStickStaysWhereItIs_data();
    void readOnlyStickStaysWhereItIs();
    void desktopDeviceAnswers();
    void modelFollowsDeviceAndSettings_data();
    void modelFollowsDeviceAndSettings();
    void desktopLeavesBuffersUntouched();
    void desktopHasNoRootAndKeepsRunning();
    void systemCallsOnlyReachTheDevice();
    void scriptedRingBuffer();
    void scriptedPortReceivesWhileWaiting();

private:
    // Working folder of usbStickFolderMountsTheStick; it lives as long as the test object, so that
    // test removes its stick folder again.
    QTemporaryDir m_folder;
};

void TestHardware::initTestCase()
{
    // Redirects QStandardPaths to test locations, so that paths taken from it do not point at the
    // user's own settings and state.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_folder.isValid());
}

void TestHardware::cleanup()
{
    // A device installed by a test was a local variable of that test and is already destroyed
    // here, so its pointer has to go before other code asks the device again.
    HardwareDevice::install(nullptr);
    // Format 3 gives 1024 x 600 without rotation and new raster arrays, whatever the last test
    // left in the globals.
    g_iHardwareConfiguration = 3;
    initHardware();
}

// An odd rotation exchanges the physical sides: format 1 turns 480 x 800 into 800 x 480, while
// format 9 with rotation 2 keeps 480 x 272. A virtual rotation of 1 does not exchange them here,
// as the physical size of formats 6 and 11 is already upright. The raster is 18 x 32 when either
// rotation is odd and 32 x 18 otherwise, so format 8 has an 18 x 32 raster on a 480 x 272
// landscape screen.
void TestHardware::screenFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("physicalWidth");
    QTest::addColumn<int>("physicalHeight");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("virtualRotation");
    QTest::addColumn<int>("logicalWidth");
    QTest::addColumn<int>("logicalHeight");
    QTest::addColumn<int>("rasterX");
    QTest::addColumn<int>("rasterY");
    QTest::newRow("0 menu view")     << 0 << 800 << 480 << 0 << 0 << 800 << 480 << 32 << 18;
    QTest::newRow("1")               << 1 << 480 << 800 << 1 << 0 << 800 << 480 << 18 << 32;
    QTest::newRow("2")               << 2 << 1024 << 600 << 1 << 0 << 600 << 1024 << 18 << 32;
    QTest::newRow("3")               << 3 << 1024 << 600 << 0 << 0 << 1024 << 600 << 32 << 18;
    QTest::newRow("4")               << 4 << 480 << 272 << 1 << 0 << 272 << 480 << 18 << 32;
    QTest::newRow("5 horizontal")    << 5 << 480 << 272 << 0 << 0 << 480 << 272 << 32 << 18;
    QTest::newRow("6 vertical")      << 6 << 272 << 480 << 0 << 1 << 272 << 480 << 18 << 32;
    QTest::newRow("7")               << 7 << 480 << 272 << 0 << 0 << 480 << 272 << 32 << 18;
    QTest::newRow("8")               << 8 << 272 << 480 << 1 << 0 << 480 << 272 << 18 << 32;
    QTest::newRow("9")               << 9 << 480 << 272 << 2 << 0 << 480 << 272 << 32 << 18;
    QTest::newRow("10")              << 10 << 272 << 480 << 3 << 0 << 480 << 272 << 18 << 32;
    QTest::newRow("11")              << 11 << 400 << 550 << 0 << 1 << 400 << 550 << 18 << 32;
    // Numbers outside 0 to 11 get the values of format 3, negative ones included.
    QTest::newRow("12 unknown")      << 12 << 1024 << 600 << 0 << 0 << 1024 << 600 << 32 << 18;
    QTest::newRow("-1 unknown")      << -1 << 1024 << 600 << 0 << 0 << 1024 << 600 << 32 << 18;
    QTest::newRow("large unknown")   << 1000 << 1024 << 600 << 0 << 0 << 1024 << 600 << 32 << 18;
}

void TestHardware::screenFormats()
{
    QFETCH(int, format);
    QFETCH(int, physicalWidth);
    QFETCH(int, physicalHeight);
    QFETCH(int, rotation);
    QFETCH(int, virtualRotation);
    QFETCH(int, logicalWidth);
    QFETCH(int, logicalHeight);
    QFETCH(int, rasterX);
    QFETCH(int, rasterY);

    // Start from a rotated state so that every global must be set anew.
    g_iHardwareConfiguration = 10;
    initHardware();
    g_iHardwareConfiguration = format;
    // The answer is 0 for unknown formats too, so the return value does not tell a caller that the
    // number was replaced.
    QCOMPARE(initHardware(), 0);
    QCOMPARE(g_physical_screen_x_res, physicalWidth);
    QCOMPARE(g_physical_screen_y_res, physicalHeight);
    QCOMPARE(g_screen_rotate, rotation);
    QCOMPARE(g_virtual_screen_rotate, virtualRotation);
    QCOMPARE(g_screen_x_res, logicalWidth);
    QCOMPARE(g_screen_y_res, logicalHeight);
    QCOMPARE(g_rasterXCount, rasterX);
    QCOMPARE(g_rasterYCount, rasterY);
}

// The array lengths follow the raster counts, so initHardware has to renew counts and arrays
// together: if the arrays of the 32 x 18 raster were kept for 18 x 32, the loop over 32 heights
// would run past the 18 that exist.
void TestHardware::rasterArraysAreZeroedAndReplaced()
{
    g_iHardwareConfiguration = 5;
    initHardware();
    QVERIFY(g_rasterPixelWidth && g_rasterPixelHeight);
    for (int i = 0; i < g_rasterXCount; ++i)
        QCOMPARE(g_rasterPixelWidth[i], 0);
    for (int i = 0; i < g_rasterYCount; ++i)
        QCOMPARE(g_rasterPixelHeight[i], 0);
    // Index 31 is the last of the 32 columns, so this write reaches the very end of the array.
    g_rasterPixelWidth[31] = 15;

    // A rotation replaces the arrays with ones of the new counts (ASan checks the bounds).
    g_iHardwareConfiguration = 6;
    initHardware();
    for (int i = 0; i < g_rasterXCount; ++i)
        QCOMPARE(g_rasterPixelWidth[i], 0);
    for (int i = 0; i < g_rasterYCount; ++i)
        QCOMPARE(g_rasterPixelHeight[i], 0);
    // Now the heights have 32 entries and index 31 is the last one here.
    g_rasterPixelHeight[31] = 1;
}

// Without a scripted store the result is 480 x 272, unrotated; environmentScreenReadsKeys relies
// on the same defaults for a key it cannot use.
void TestHardware::environmentScreenFallsBackOnTheDesktop()
{
    initByEnvironment();
    QCOMPARE(g_screen_x_res, 480);
    QCOMPARE(g_screen_y_res, 272);
    QCOMPARE(g_physical_screen_x_res, 480);
    QCOMPARE(g_screen_rotate, 0);
    QCOMPARE(g_virtual_screen_rotate, 0);
    QCOMPARE(g_rasterXCount, 32);
    QCOMPARE(g_rasterYCount, 18);
}

void TestHardware::environmentScreenReadsKeys()
{
    // Two identical copies holding "X", "Y" and "R"; "Y" is not a number and is ignored.
    const QByteArray entries("X=800\0Y=tall\0R=1\0\0", 18);
    QByteArray copy(131072, '\0');
    // The entries start at offset 5, behind the four checksum bytes and one more header byte.
    std::memcpy(copy.data() + 5, entries.constData(), size_t(entries.size()));
    quint32 crc = 0;
    std::memcpy(copy.data(), &crc, sizeof crc);
    ScriptedHardwareDevice device;
    device.setBootEnvironmentStorage(copy + copy);
    HardwareDevice::install(&device);
    initByEnvironment();
    // Released while the scripted device still exists, so that a later reader does not find these
    // entries.
    envRelease();
    HardwareDevice::install(nullptr);

    // X replaces the default 480, Y keeps the default 272 and R sets the virtual rotation. Unlike
    // in formats 6 and 11, the rotation exchanges the sides here: 800 x 272 physical becomes 272 x
    // 800 logical.
    QCOMPARE(g_physical_screen_x_res, 800);
    QCOMPARE(g_physical_screen_y_res, 272);
    QCOMPARE(g_virtual_screen_rotate, 1);
    QCOMPARE(g_screen_x_res, 272);
    QCOMPARE(g_screen_y_res, 800);
    QCOMPARE(g_rasterXCount, 18);
    QCOMPARE(g_rasterYCount, 32);
}

// A flip has to switch the flag, exchange the logical sides and replace the raster arrays in one
// go. The writes to index 31 reach the last entry of whichever array has 32 entries at that
// moment.
void TestHardware::flipTogglesVirtualRotation()
{
    g_iHardwareConfiguration = 5;
    initHardware();
    FlipScreenRotation();
    QCOMPARE(g_virtual_screen_rotate, 1);
    QCOMPARE(g_screen_x_res, 272);
    QCOMPARE(g_screen_y_res, 480);
    QCOMPARE(g_rasterXCount, 18);
    QCOMPARE(g_rasterYCount, 32);
    g_rasterPixelHeight[31] = 1;
    // Flipping back restores the landscape layout.
    FlipScreenRotation();
    QCOMPARE(g_virtual_screen_rotate, 0);
    QCOMPARE(g_screen_x_res, 480);
    QCOMPARE(g_screen_y_res, 272);
    QCOMPARE(g_rasterXCount, 32);
    QCOMPARE(g_rasterYCount, 18);
    g_rasterPixelWidth[31] = 1;
}

// Even numbers select the horizontal folder and odd ones the vertical, also beyond 0 and 1. The
// value -1 is left out because it asks for the current orientation, which
// currentOrientationFollowsVirtualRotation covers.
void TestHardware::modelFolders_data()
{
    QTest::addColumn<int>("force");
    QTest::addColumn<QString>("folder");
    QTest::newRow("0") << 0 << "ov5h/";
    QTest::newRow("1") << 1 << "ov5v/";
    QTest::newRow("2") << 2 << "ov5h/";
    QTest::newRow("3") << 3 << "ov5v/";
    QTest::newRow("4") << 4 << "ov5h/";
    QTest::newRow("-2") << -2 << "ov5h/";
}

void TestHardware::modelFolders()
{
    QFETCH(int, force);
    QFETCH(QString, folder);
    // The orientation of the screen must not matter when a folder is forced.
    g_iHardwareConfiguration = 6;
    initHardware();
    // Format 6 is upright, so an ov5h answer can only come from the argument.
    QCOMPARE(getModelPathNameWithSlash(force), folder);
    QVERIFY(getUsbStickPath(force).endsWith(QStringLiteral("usb-stick-simulated/qor/") + folder));
}

// With -1 the folder follows the last initialisation: format 5 leaves the virtual rotation at 0
// and gives ov5h, format 6 sets it to 1 and gives ov5v.
void TestHardware::currentOrientationFollowsVirtualRotation()
{
    g_iHardwareConfiguration = 5;
    initHardware();
    QCOMPARE(getModelPathNameWithSlash(-1), QStringLiteral("ov5h/"));
    g_iHardwareConfiguration = 6;
    initHardware();
    QCOMPARE(getModelPathNameWithSlash(-1), QStringLiteral("ov5v/"));
}

// On the desktop a stick counts as mounted while the folder usb-stick-simulated exists in the
// working directory. The paths are compared before that folder is made, since they must not depend
// on it.
void TestHardware::usbStickFolderMountsTheStick()
{
    TestSupport::ScopedCurrentDir inFolder(m_folder.path());
    const QString stick = QDir(m_folder.path()).absoluteFilePath(QStringLiteral("usb-stick-simulated"));
    QCOMPARE(getUsbStickMountPath(), stick);
    QCOMPARE(getUsbStickPathWithoutOvSuffix(), stick + QStringLiteral("/qor/"));
    QCOMPARE(getUsbStickPath(1), stick + QStringLiteral("/qor/ov5v/"));

    QVERIFY(!isUsbStickMounted());
    QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("usb-stick-simulated")));
    QVERIFY(isUsbStickMounted());
    // Unmounting leaves the folder in place, so the simulated stick stays mounted until the folder
    // itself is removed.
    unmountStick();
    QVERIFY(isUsbStickMounted());
    QVERIFY(QDir(m_folder.path()).rmdir(QStringLiteral("usb-stick-simulated")));
    QVERIFY(!isUsbStickMounted());
}

namespace {

// Free MB of the file system that holds the path, read past Qt.
double freeMbOf(const QString& path)
{
    struct statvfs status {};
    // The failure value -1 differs from the 0 of a full file system.
    if (::statvfs(QFile::encodeName(path).constData(), &status) != 0)
        return -1.0;
    // f_bavail counts the blocks open to ordinary users in units of f_frsize: 512 blocks of 4096
    // bytes make 2 MB. Converting before multiplying keeps the product from overflowing a narrow
    // integer type.
    return double(status.f_bavail) * double(status.f_frsize) / (1024.0 * 1024.0);
}

} // namespace

// The strings select the setup in desktopStickFreeSpace, so a new kind of stick needs a branch
// there; "missing" has none because its setup is to create nothing.
void TestHardware::desktopStickFreeSpace_data()
{
    QTest::addColumn<QString>("stick");
    QTest::addColumn<bool>("hasSpace");
    QTest::newRow("folder") << "folder" << true;
    QTest::newRow("link to a folder") << "link" << true;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("a file") << "file" << false;
    QTest::newRow("dangling link") << "dangling" << false;
    QTest::newRow("folder without read permission") << "unreadable" << false;
}

// The desktop stick has the room of the file system that holds it, so that logs and
// exports are written whole; anything but a readable folder has none.
void TestHardware::desktopStickFreeSpace()
{
    QFETCH(QString, stick);
    QFETCH(bool, hasSpace);
    TestSupport::TemporaryWorkFolder folder;
    QVERIFY(folder.isValid());
    const QString path = QStringLiteral("usb-stick-simulated");
    if (stick == QLatin1String("folder") || stick == QLatin1String("unreadable"))
        QVERIFY(QDir().mkdir(path));
    if (stick == QLatin1String("file"))
        QVERIFY(TestSupport::writeFile(path, "not a stick"));
    if (stick == QLatin1String("link")) {
        QVERIFY(QDir().mkdir(QStringLiteral("elsewhere")));
        // A relative link target is resolved from the folder that holds the link, here the working
        // folder.
        QVERIFY(QFile::link(QStringLiteral("elsewhere"), path));
    }
    // Nothing named "gone" is created, so the link exists but leads nowhere.
    if (stick == QLatin1String("dangling"))
        QVERIFY(QFile::link(QStringLiteral("gone"), path));
    // Write and execute permission stay, so that the missing read permission alone has to make the
    // answer 0.
    if (stick == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    // Free space is measured on both sides of the call, because a single value could already be
    // out of date when it is compared.
    const double before = freeMbOf(QDir::currentPath());
    const double answered = getUsbStickFreeSpaceMb();
    const double after = freeMbOf(QDir::currentPath());
    if (!hasSpace) {
        QCOMPARE(answered, 0.0);
        return;
    }
    QVERIFY(answered > 0.0);
    // Other processes write to the same file system meanwhile.
    QVERIFY2(answered >= std::min(before, after) - 16.0 && answered <= std::max(before, after) + 16.0,
             qPrintable(QStringLiteral("%1 MB, file system %2 .. %3 MB").arg(answered).arg(before).arg(after)));
}

void TestHardware::readOnlyStickStaysWhereItIs_data()
{
    QTest::addColumn<QString>("stick");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("folder without write permission") << "read-only" << true;
    QTest::newRow("link to a folder without write permission") << "read-only link" << true;
}

// A stick that takes no writes is still the stick in the working folder, never one in
// the user's state folder; the desktop answers read-only by the owner's write bit too,
// which holds for root as well.
void TestHardware::readOnlyStickStaysWhereItIs()
{
    QFETCH(QString, stick);
    QFETCH(bool, readOnly);
    TestSupport::TemporaryWorkFolder folder;
    QVERIFY(folder.isValid());
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("usb-stick-simulated"));
    // In the link row the permissions belong to the folder behind the link, while path stays the
    // name of the link.
    const QString target = stick == QLatin1String("read-only link") ? QStringLiteral("elsewhere") : path;
    if (stick != QLatin1String("missing"))
        QVERIFY(QDir().mkdir(target));
    if (target != path)
        QVERIFY(QFile::link(target, path));
    const QFile::Permissions readable = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    if (readOnly)
        QVERIFY(QFile::setPermissions(target, readable));
    // Gives the write permission back on every way out from here, a failed comparison included,
    // and runs before folder is destroyed because it is declared later. In the "missing" row there
    // is nothing to change and the failed call is ignored.
    const auto writable = qScopeGuard([&target, readable] {
        QFile::setPermissions(target, readable | QFileDevice::WriteOwner);
    });
    // For a link the answer is the link's own path, not the folder it leads to.
    QCOMPARE(getUsbStickMountPath(), path);
    // A missing stick counts as not read-only.
    QCOMPARE(isUsbStickReadOnly(), readOnly);
}

// Pins the fixed answers of the desktop device that the rest of the program runs on. The two ring
// buffers are null and both counts are 0, so code that moves only as many words as reported does
// not touch them.
void TestHardware::desktopDeviceAnswers()
{
    QCOMPARE(se95_getMainboardTemperature(), 30.0f);
    QCOMPARE(se95_getBoardTemperature(2), 42.0f);
    QCOMPARE(getDspCount(), 3);
    QVERIFY(isI2cAcknowledged());
    QVERIFY(isSdiBoardAvailable());
    QVERIFY(isFirstPartitionActive());
    QCOMPARE(detectBoardType(1), 0);
    QCOMPARE(gpioGet(3), 0);
    QCOMPARE(getAdcCalibration10(4), 0.0f);
    QCOMPARE(sscUpdateWriteInfo(), 0);
    QCOMPARE(sscUpdateReadInfo(), 0);
    QVERIFY(!sscGetWriteBuffer());
    QVERIFY(!sscGetReadBuffer());
    QVERIFY(!isOv68());
    // isOv68 is false here, so the SDI setting alone decides, and the comparison holds for either
    // value of it.
    QCOMPARE(isOv5(), !isOv5Sdi());
    // One second of tolerance covers a change of the second between the two readings.
    QVERIFY(qAbs(m41t83_getTime().secsTo(QDateTime::currentDateTime())) <= 1);

    Cyclone cyclone;
    QVERIFY(cyclone.isLocked());
    QVERIFY(!cyclone.isSyncLost());
    QVERIFY(cyclone.isSdiLocked());
    QVERIFY(!cyclone.isSdiGroupAvailable(0));
    QCOMPARE(cyclone.getReferenceSamplerate(), 48000);
    QCOMPARE(cyclone.getSamplerate(), 0);
    QCOMPARE(int(cyclone.getGpioFunction(2)), 0);
    QCOMPARE(cyclone.getOuputRouting(1), 0);
    // Idle remote inputs read high: a low line would be a pressed key.
    for (int line = 0; line < RemoteGpioCount; ++line)
        QVERIFY(cyclone.getGpioLevel() & (1 << line));
}

// isOv5 is true only when neither condition holds; the last row sets both, and each getter must
// still give its own answer.
void TestHardware::modelFollowsDeviceAndSettings_data()
{
    QTest::addColumn<bool>("larger");
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<bool>("ov5");
    QTest::newRow("OV5") << false << false << true;
    QTest::newRow("OV5 SDI") << false << true << false;
    QTest::newRow("larger model") << true << false << false;
    QTest::newRow("larger model, SDI setting") << true << true << false;
}

// The larger models are the device's answer, the SDI variant the settings' one; the
// standard OV5 is neither.
void TestHardware::modelFollowsDeviceAndSettings()
{
    QFETCH(bool, larger);
    QFETCH(bool, sdi);
    QFETCH(bool, ov5);
    ScriptedHardwareDevice device;
    device.setOv68(larger);
    HardwareDevice::install(&device);
    // The setting is global and cleanup does not restore it. A failing QCOMPARE leaves the
    // function at once, so the answers are collected first and the old value is back before the
    // first comparison.
    const bool savedSdi = g_globalConfig->isOv5Sdi();
    g_globalConfig->setOv5Sdi(sdi);
    const bool answeredOv68 = isOv68();
    const bool answeredSdi = isOv5Sdi();
    const bool answeredOv5 = isOv5();
    g_globalConfig->setOv5Sdi(savedSdi);
    QCOMPARE(answeredOv68, larger);
    QCOMPARE(answeredSdi, sdi);
    QCOMPARE(answeredOv5, ov5);
}

// Buffers filled beforehand show what the desktop writes: the values checked for chip id, EEPROM
// and task list stay as the caller left them, whereas the timecode is filled with zeros.
void TestHardware::desktopLeavesBuffersUntouched()
{
    unsigned char id[6] = {0xAB, 1, 2, 3, 4, 5};
    // The return value equals the first byte, which is still the caller's 0xAB.
    QCOMPARE(readChipId(id), 0xAB);
    QCOMPARE(id[1], 1);
    QCOMPARE(getChipId(), QStringLiteral("0000-0000-0000"));

    unsigned char eeprom[EepromImageSize];
    std::memset(eeprom, 0x5A, sizeof eeprom);
    eepromReadAll(0x50, eeprom);
    QCOMPARE(eeprom[0], 0x5A);

    int* data = nullptr;
    int count = 77;
    QCOMPARE(getTasklistData(&data, count), 0);
    QVERIFY(!data);
    QCOMPARE(count, 77);

    unsigned char timecode[TimecodeSize + 2];
    std::memset(timecode, 0xEE, sizeof timecode);
    // Writing starts at index 1, so that a marker byte stands on each side. Exactly TimecodeSize
    // bytes must be cleared; one too many would destroy the 0xEE behind them.
    Cyclone().getTimecode(timecode + 1);
    QCOMPARE(timecode[0], 0xEE);
    for (int i = 1; i <= TimecodeSize; ++i)
        QCOMPARE(timecode[i], 0);
    QCOMPARE(timecode[TimecodeSize + 1], 0xEE);
}

// The host runs the desktop device: it must not end when the plug-in asks to, and it
// offers no file system for the device import to work on.
void TestHardware::desktopHasNoRootAndKeepsRunning()
{
    QVERIFY(getDeviceRoot().isEmpty());
    TestSupport::MessageCapture messages;
    // Getting past this call is part of the check, as a real exit would end the test program. The
    // capture has to exist before it to collect the message.
    exitProcess(0);
    QCOMPARE(messages.lines(), QStringList{"The desktop does not end the application (exit status 0 requested)."});
}

// The scripted device records each call with its arguments, so the test program goes on after the
// reboot and exit requests. The exact list also fails on an additional call or a changed order.
void TestHardware::systemCallsOnlyReachTheDevice()
{
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    // The namespace keeps this apart from the C library's function of the same name.
    quillon::reboot();
    restart();
    fileSync();
    watchdogKeepalive();
    closeWatchdog();
    unmountStick();
    setBacklight(80);
    // The time is recorded in seconds since the epoch.
    setLinuxTime(QDateTime::fromSecsSinceEpoch(1000));
    exitProcess(3);
    QCOMPARE(device.calls(), QStringList({"reboot()", "restart()", "fileSync()", "watchdogKeepalive()",
                                          "closeWatchdog()", "unmountStick()", "setBacklight(80)",
                                          "setLinuxTime(1000)", "exitProcess(3)"}));

    // The replacement changes nothing in the process environment.
    qunsetenv("QUILLON_TEST_VARIABLE");
    // The variable is removed first so that an inherited one cannot spoil the check. The answer is
    // 0, the C library's value for success, although nothing is set.
    QCOMPARE(quillon::setenv("QUILLON_TEST_VARIABLE", "1", 1), 0);
    QVERIFY(!qEnvironmentVariableIsSet("QUILLON_TEST_VARIABLE"));
}

void TestHardware::scriptedRingBuffer()
{
    ScriptedHardwareDevice device;
    // A ring of 64 words with 10 to read and 48 free to write. The write index starts at 0, which
    // is why the 7 stored there turns up at the front of the ring below.
    device.setSscRing(64, 10, 48);
    HardwareDevice::install(&device);
    QCOMPARE(sscGetBufferSize(), 64);
    QCOMPARE(sscUpdateWriteInfo(), 48);
    int* ring = sscGetWriteBuffer();
    QVERIFY(ring);
    ring[sscGetWriteIndexStart()] = 7;
    // Takes 40 of the 48 writable words, which leaves 8 and moves the write index to 40.
    sscAdvanceWriteIndex(40);
    QCOMPARE(sscUpdateWriteInfo(), 8);
    // Goes beyond the 8 words left: the index still moves by the full 30 and wraps, 40 + 30 - 64 =
    // 6. The 10 words to read are not affected by writing.
    sscAdvanceWriteIndex(30);
    QCOMPARE(sscGetWriteIndexStart(), 6);
    QCOMPARE(sscUpdateReadInfo(), 10);
    QCOMPARE(device.sscRing().front(), 7);
}

// Words arrive behind the unread ones at the scripted rate, counted over all waits; a
// full ring loses the rest.
void TestHardware::scriptedPortReceivesWhileWaiting()
{
    ScriptedHardwareDevice device;
    // Eight words, 2 of them unread, so the first arrival lands at index 2.
    device.setSscRing(8, 2, 0);
    std::vector<int> words;
    for (int i = 1; i <= 12; ++i)
        words.push_back(i * 10);
    // The rate is 3 words for each 1000 microseconds.
    device.receiveSscWords(words, 3);
    HardwareDevice::install(&device);
    waitMicroseconds(500);
    // 500 microseconds are worth 1.5 words, of which one whole word has arrived: 2 + 1 = 3.
    QCOMPARE(sscUpdateReadInfo(), 3);
    waitMicroseconds(500);
    // The total of 1000 microseconds makes 3 words, so this wait brings 2; counted wait by wait it
    // would bring only 1.
    QCOMPARE(sscUpdateReadInfo(), 5);
    sscAdvanceReadIndex(4);
    // After 4000 microseconds in total 12 words are due, 9 of them new. One word is still unread,
    // so 7 fit and the last two, 110 and 120, are lost.
    waitMicroseconds(3000);
    QCOMPARE(sscUpdateReadInfo(), 8);
    QCOMPARE(sscGetReadIndexStart(), 4);
    // Unread words begin at index 4 with 30 and run to 60 at the end; 70 to 100 wrap to index 0,
    // over places already read.
    QCOMPARE(device.sscRing(), (std::vector<int>{70, 80, 90, 100, 30, 40, 50, 60}));
    QCOMPARE(device.callCount(QStringLiteral("waitMicroseconds(500)")), 2);
}

QUILLON_TEST(TestHardware)
#include "tst_hardware.moc"
