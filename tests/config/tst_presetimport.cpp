/*
 * Runs the preset import of g_configManager, and the static file helpers beside it, against a
 * temporary folder that plays the meter's root. init() fills that root with stub programs, an
 * image and a configuration folder, then points the scripted device and g_globalConfig at it. A
 * test changes some part, calls the import and compares files, the stubs' call log, the device's
 * recorded calls or the frame buffers. g_configManager and g_globalConfig outlive each test, so
 * cleanup() has to lead the settings path out of the sandbox before the folder goes.
 */
#include "globalconfigfiletest.h"
#include "presetfiletest.h"
#include "presetpicturetest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using GlobalConfigFileTest::ScopedVariable;
using GlobalConfigFileTest::ScriptedEnvironment;
using PresetPictureTest::ScopedFrameBuffers;

namespace {

// Every file below the folder with its content, relative paths first.
QStringList treeListing(const QString& folder)
{
    // An entry is path=content with the content in hex, so "ab" in x.txt gives x.txt=6162 and
    // binary files compare as well as text. Folders have no entry of their own: an empty one
    // appears in no listing.
    QStringList listing;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        listing << QDir(folder).relativeFilePath(path) + "=" + QString::fromLatin1(TestSupport::readFile(path).toHex());
    }
    listing.sort();
    return listing;
}

// Writes the file, making its folders first.
bool put(const QString& path, const QByteArray& bytes)
{
    return QDir().mkpath(QFileInfo(path).path()) && TestSupport::writeFile(path, bytes);
}

QStringList fileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestPresetImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void fileOperations();
    void hostsWorkingFolderIsNeverMade();
    void importTakesTheImageOver();
    void presentLogoIsKept();
    void missingPartsOfTheImageKeepTheMeters();
    void failedStepSkipsCopying_data();
    void failedStepSkipsCopying();
    void desktopRefusesAndNothingChanges();
    void waitPictureFollowsTheScreenRotation_data();
    void waitPictureFollowsTheScreenRotation();
    void badInputStaysInTheSandbox();

private:
    QString rootPath(const QString& path) const { return m_root->path() + path; }
    void writeStub(const QString& path, const QByteArray& body);
    QStringList calls() const;
    QString meterSettings() const { return g_globalConfig->getGlobalConfigFile(); }

    std::unique_ptr<TestSupport::TemporaryWorkFolder> m_work;
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<ScopedVariable> m_debugVariable;
    std::unique_ptr<ScopedVariable> m_path;
    std::unique_ptr<ScriptedEnvironment> m_environment;
    std::unique_ptr<ScopedFrameBuffers> m_buffers;
    QString m_globalConfigFolder;
};

void TestPresetImport::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    PresetFileTest::setUpRunningMeter();
    m_globalConfigFolder = QFileInfo(g_globalConfig->getGlobalConfigFile()).path();
}

void TestPresetImport::cleanupTestCase()
{
    g_configManager.terminate();
}

// The sandbox root stands for the meter's "/": stub system programs that log their
// calls, a mounted image under "/usbmnt/" and the meter's configuration folder.
void TestPresetImport::init()
{
    // make_unique builds the new folder before the assignment drops the old one. Resetting first
    // keeps the two from existing together and the old destructor from running after the new
    // constructor.
    m_work.reset();
    m_work = std::make_unique<TestSupport::TemporaryWorkFolder>();
    QVERIFY(m_work->isValid());
    QVERIFY(PresetPictureTest::stageImages(*m_work));
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // With an empty body the log line is the stub's last command, so the stub ends with status 0
    // and the step counts as done. Tests that need a failure or a flood of output replace single
    // stubs later.
    for (const char* program : {"/sbin/rmmod", "/bin/mount", "/bin/umount", "/bin/sync", "/tools/updateGlobalXml"})
        writeStub(QString::fromLatin1(program), "");
    QVERIFY(put(rootPath("/dev/loop0"), QByteArray()));
    // The sandbox's tools folder stands before the inherited PATH, so a tool started by its bare
    // name is found there first, while the stubs can still reach basename, head and tr.
    m_path = std::make_unique<ScopedVariable>("PATH", true, (rootPath("/tools:") + qgetenv("PATH")).toUtf8());

    // The names tell the outcomes apart: NEW.XML and V-01.XML exist in the image alone, OLD.XML
    // and OLDV.XML in the meter alone, and P-01.XML in both with different content, so a replaced
    // file differs from a kept one.
    for (const char* file : {"ov5h/preset/NEW.XML", "ov5h/preset/P-01.XML", "ov5v/preset/V-01.XML"})
        QVERIFY(put(rootPath("/usbmnt/configfs/") + file, QByteArray("image ") + file));
    QVERIFY(put(rootPath("/usbmnt/configfs/global.xml"),
                                   "<GlobalConfig>\n<StartupPreset>NEW</StartupPreset>\n</GlobalConfig>\n"));
    QVERIFY(put(rootPath("/usbmnt/configfs/logo.png"), "image logo"));
    for (const char* file : {"ov5h/preset/OLD.XML", "ov5h/preset/P-01.XML", "ov5v/preset/OLDV.XML"})
        QVERIFY(put(rootPath("/configfs/") + file, QByteArray("meter ") + file));

    m_debugVariable = std::make_unique<ScopedVariable>("QOR_PRAVIK_DEBUG", false);
    m_environment = std::make_unique<ScriptedEnvironment>(QStringList{"ethaddr=00:1e:c0:12:34:56"});
    m_environment->device().setDeviceRoot(m_root->path());
    // The path has to be changed before save(), which would otherwise write the start-up preset
    // OLD into the settings file used before. The image names NEW instead, so the name shows whose
    // settings won.
    g_globalConfig->setGlobalConfigPath(rootPath("/configfs"));
    g_globalConfig->setStartupPresetName("OLD");
    QVERIFY(g_globalConfig->save(false));
    // Drops whatever the preparation made the device record, as failedStepSkipsCopying() compares
    // the complete list of calls.
    m_environment->device().clearCalls();
    m_buffers = std::make_unique<ScopedFrameBuffers>(800, 480);
}

void TestPresetImport::cleanup()
{
    m_buffers.reset();
    // The global state lets go of the sandbox before its folder is deleted: first the settings
    // path, then the scripted device that has it as root, and the PATH entry into it.
    g_globalConfig->setGlobalConfigPath(m_globalConfigFolder);
    g_globalConfig->setStartupPresetName(QString());
    m_environment.reset();
    m_debugVariable.reset();
    m_path.reset();
    m_root.reset();
    m_work.reset();
}

// Each stub appends its name and arguments to the sandbox's call log, then runs its body.
void TestPresetImport::writeStub(const QString& path, const QByteArray& body)
{
    const QString file = rootPath(path);
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    // $* joins the arguments with blanks and a blank follows the name in any case, so a call
    // without arguments is logged with one at its end, as in "sync ". Appending keeps the calls of
    // different stubs in the order they ran. Logging comes before the body, so a stub that fails
    // is still recorded.
    const QByteArray script = "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"" + rootPath("/calls.log").toUtf8()
        + "\"\n" + body + "\n";
    QVERIFY(TestSupport::writeFile(file, script));
    // The owner keeps write permission so that a test can write another body over a stub that
    // init() made.
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

QStringList TestPresetImport::calls() const
{
    return QString::fromUtf8(TestSupport::readFile(rootPath("/calls.log"))).split('\n', Qt::SkipEmptyParts);
}

void TestPresetImport::fileOperations()
{
    const QString from = rootPath("/ops/from/");
    const QString to = rootPath("/ops/to/");
    QVERIFY(put(from + "a.txt", "new a"));
    QVERIFY(put(from + ".hidden", "new hidden"));
    QVERIFY(QDir().mkpath(from + "sub"));
    QVERIFY(put(from + "sub/deep.txt", "deep"));
    QVERIFY(QFile::link(from + "a.txt", from + "link.txt"));
    QVERIFY(put(to + "a.txt", "old a"));

    // Existing targets stay; sub-folders and links are not copied.
    ConfigManager::copyAllFiles(from, to);
    QCOMPARE(fileNames(to), (QStringList{".hidden", "a.txt"}));
    QCOMPARE(TestSupport::readFile(to + "a.txt"), QByteArray("old a"));
    QCOMPARE(TestSupport::readFile(to + ".hidden"), QByteArray("new hidden"));

    ConfigManager::copyFile(from + "missing", to + "missing");
    QVERIFY(!QFileInfo::exists(to + "missing"));
    ConfigManager::copyFile(from + "sub/deep.txt", to + "deep.txt");
    QCOMPARE(TestSupport::readFile(to + "deep.txt"), QByteArray("deep"));

    ConfigManager::removeFile(to + "deep.txt");
    ConfigManager::removeFile(to + "deep.txt");
    QVERIFY(!QFileInfo::exists(to + "deep.txt"));

    // Plain files go, the sub-folder stays with its content; a missing folder is made.
    ConfigManager::removeAllFiles(from);
    QCOMPARE(fileNames(from), QStringList());
    QCOMPARE(TestSupport::readFile(from + "sub/deep.txt"), QByteArray("deep"));
    ConfigManager::removeAllFiles(rootPath("/ops/new/folder"));
    QVERIFY(QFileInfo(rootPath("/ops/new/folder")).isDir());
    // A missing source folder is made too, not just the target; the next test shows the exception
    // for the host's folder.
    ConfigManager::copyAllFiles(rootPath("/ops/made/from"), rootPath("/ops/made/to"));
    QVERIFY(QFileInfo(rootPath("/ops/made/from")).isDir() && QFileInfo(rootPath("/ops/made/to")).isDir());
}

// In the host's working folder the folder operations make nothing: a preset folder
// removed from outside stays missing, and nothing is copied into it.
void TestPresetImport::hostsWorkingFolderIsNeverMade()
{
    const QString host = rootPath("/working/QOR-TMP");
    const QString from = rootPath("/ops/from/");
    QVERIFY(put(from + "a.txt", "new a"));
    QVERIFY(QDir().mkpath(host));
    // g_configManager serves the other tests as well, and a failing check leaves the function at
    // once; the guard puts the root path back on either way out.
    const QString previousRoot = g_configManager.getInternalPresetRootPath();
    g_configManager.setInternalPresetRootPath(host + QLatin1Char('/'), true);
    const auto restore = qScopeGuard([previousRoot] { g_configManager.setInternalPresetRootPath(previousRoot); });

    // Outside the host's folder these calls make missing folders, as fileOperations() shows. Here
    // the first would make the folder it empties, the second its target and the third its source;
    // the third must not make its target outside the host's folder either.
    ConfigManager::removeAllFiles(host + "/ov5h/preset/");
    ConfigManager::copyAllFiles(from, host + "/ov5v/preset/");
    ConfigManager::copyAllFiles(host + "/ov5h/preset/", rootPath("/ops/to/"));
    QCOMPARE(QDir(host).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QVERIFY(!QFileInfo::exists(rootPath("/ops/to")));
    // A sibling whose name begins alike is no part of it.
    ConfigManager::removeAllFiles(host + "-other/preset/");
    QVERIFY(QFileInfo(host + "-other/preset").isDir());
}

void TestPresetImport::importTakesTheImageOver()
{
    const QString root = m_root->path();
    TestSupport::MessageCapture messages;

    g_configManager.copyNewPresetsFromUSB();

    const QString updateCall = "updateGlobalXml " + root + "/usbmnt/configfs/global.xml " + meterSettings()
        + " ../../vantrelfs/instruments/readonly.txt";
    // The whole sequence is compared, so order and number count: unload, mount, the update tool
    // twice with the same arguments, and sync before umount. The stubs change neither preset
    // folder nor settings, so the differences found there come from the import itself.
    QCOMPARE(calls(), (QStringList{"rmmod g_file_storage.ko", "mount -t vfat " + root + "/dev/loop0 " + root + "/usbmnt/",
                                   updateCall, updateCall, "sync ", "umount " + root + "/usbmnt"}));
    // OLD.XML must be gone and P-01.XML must hold the image's bytes. As copyAllFiles() keeps
    // existing targets, copying alone would give neither result; the folder has to be emptied
    // first.
    QCOMPARE(fileNames(rootPath("/configfs/ov5h/preset")), (QStringList{"NEW.XML", "P-01.XML"}));
    QCOMPARE(TestSupport::readFile(rootPath("/configfs/ov5h/preset/P-01.XML")), QByteArray("image ov5h/preset/P-01.XML"));
    QCOMPARE(fileNames(rootPath("/configfs/ov5v/preset")), QStringList{"V-01.XML"});
    // The image's settings were read, then saved whole and written back into the image.
    QCOMPARE(g_globalConfig->getStartupPresetName(), QString("NEW"));
    const QByteArray saved = TestSupport::readFile(meterSettings());
    QVERIFY(saved.contains("<StartupPreset>NEW</StartupPreset>"));
    // The image's small settings file has no such element, so finding it shows a complete save and
    // not a mere copy of that file.
    QVERIFY(saved.contains("<PresetPathEnding>"));
    QCOMPARE(TestSupport::readFile(rootPath("/usbmnt/configfs/global.xml")), saved);
    QCOMPARE(TestSupport::readFile(rootPath("/configfs/logo.png")), QByteArray("image logo"));
    QCOMPARE(m_environment->device().calls().last(), QString("restart()"));
    QVERIFY(messages.lines().contains("lade  ../images/horizontal/pleasewait.png"));
    PresetPictureTest::saveScreenshot(m_buffers->image(0), "importTakesTheImageOver", "horizontal");
}

void TestPresetImport::presentLogoIsKept()
{
    QVERIFY(put(rootPath("/configfs/logo.png"), "meter logo"));

    g_configManager.copyNewPresetsFromUSB();

    QCOMPARE(TestSupport::readFile(rootPath("/configfs/logo.png")), QByteArray("meter logo"));
}

// An image without a vertical preset folder or settings file keeps the meter's; the
// image still gets the meter's settings.
void TestPresetImport::missingPartsOfTheImageKeepTheMeters()
{
    QVERIFY(QDir(rootPath("/usbmnt/configfs/ov5v")).removeRecursively());
    QVERIFY(QFile::remove(rootPath("/usbmnt/configfs/global.xml")));
    const QByteArray settings = TestSupport::readFile(meterSettings());

    g_configManager.copyNewPresetsFromUSB();

    QCOMPARE(fileNames(rootPath("/configfs/ov5v/preset")), QStringList{"OLDV.XML"});
    QCOMPARE(fileNames(rootPath("/configfs/ov5h/preset")), (QStringList{"NEW.XML", "P-01.XML"}));
    QCOMPARE(TestSupport::readFile(meterSettings()), settings);
    QCOMPARE(g_globalConfig->getStartupPresetName(), QString("OLD"));
    QCOMPARE(TestSupport::readFile(rootPath("/usbmnt/configfs/global.xml")), settings);
}

void TestPresetImport::failedStepSkipsCopying_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("called");

    // The rows list beginnings of log lines: the full mount line holds the sandbox's path, and
    // that sandbox is made by init() after the rows exist.
    QTest::newRow("unload") << "/sbin/rmmod" << QStringList{"rmmod g_file_storage.ko"};
    QTest::newRow("mount") << "/bin/mount" << QStringList{"rmmod g_file_storage.ko", "mount"};
}

// Without the mounted image nothing is copied and nothing unmounted; the restart
// happens all the same.
void TestPresetImport::failedStepSkipsCopying()
{
    QFETCH(QString, failing);
    QFETCH(QStringList, called);
    writeStub(failing, "echo \"$0: failed\" >&2\nexit 1");
    // The call log lies directly below the root, outside both listed folders, so the stubs'
    // logging does not disturb the comparison.
    const QStringList before = treeListing(m_root->path() + "/configfs") + treeListing(m_root->path() + "/usbmnt");

    g_configManager.copyNewPresetsFromUSB();

    QCOMPARE(treeListing(m_root->path() + "/configfs") + treeListing(m_root->path() + "/usbmnt"), before);
    QCOMPARE(calls().size(), called.size());
    for (int index = 0; index < called.size(); ++index)
        QVERIFY(calls().at(index).startsWith(called.at(index)));
    QCOMPARE(m_environment->device().calls(), QStringList{"restart()"});
}

// The desktop device answers no root: no program runs, nothing is copied.
void TestPresetImport::desktopRefusesAndNothingChanges()
{
    HardwareDevice* scripted = HardwareDevice::install(nullptr);
    const QStringList before = treeListing(m_root->path());
    TestSupport::MessageCapture messages;

    g_configManager.copyNewPresetsFromUSB();

    // install() returned the scripted device when the desktop one took its place. It goes back
    // before the checks, because a failing check leaves the function and would keep the desktop
    // device installed.
    HardwareDevice::install(scripted);
    QCOMPARE(treeListing(m_root->path()), before);
    QVERIFY(!QFileInfo::exists(rootPath("/calls.log")));
    QCOMPARE(g_globalConfig->getStartupPresetName(), QString("OLD"));
    QVERIFY(messages.lines().contains("copyNewPresetsFromUSB: no device file system here, the gadget module stays loaded"));
}

void TestPresetImport::waitPictureFollowsTheScreenRotation_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("turnedText");
    QTest::addColumn<bool>("upright");

    QTest::newRow("rotation 0") << 0 << "horizontal" << QRect(0, 45, 480, 45) << false << false;
    QTest::newRow("rotation 1") << 1 << "vertical" << QRect(369, 0, 272, 45) << true << true;
    QTest::newRow("rotation 2") << 2 << "horizontal" << QRect(0, 45, 480, 45) << false << false;
    QTest::newRow("rotation 3") << 3 << "vertical" << QRect(369, 0, 272, 45) << true << false;
}

// "Loading ..." on the wait picture of the screen rotation: on a vertical picture the
// text runs turned along its rectangle, and only rotation 1 keeps the picture upright.
void TestPresetImport::waitPictureFollowsTheScreenRotation()
{
    QFETCH(int, rotation);
    QFETCH(QString, folder);
    QFETCH(QRect, rect);
    QFETCH(bool, turnedText);
    QFETCH(bool, upright);
    const PresetFileTest::ScreenState screen(rotation, 0, 0);
    const bool portrait = folder == "vertical";
    m_buffers.reset();
    m_buffers = std::make_unique<ScopedFrameBuffers>(portrait ? 480 : 800, portrait ? 800 : 480);

    g_configManager.copyNewPresetsFromUSB();

    const QImage wait(PresetPictureTest::stagedImagesFolder() + "/" + folder + "/pleasewait.png");
    // The text is drawn into the picture first and both are turned together after that; the other
    // order would put the text in a different place.
    const QImage expected =
        PresetPictureTest::shown(PresetPictureTest::withText(wait, "Loading ...", rect, turnedText, 19), upright);
    for (int index = 0; index < 3; ++index)
        QCOMPARE(m_buffers->image(index), expected);
    PresetPictureTest::saveScreenshot(m_buffers->image(0), "waitPictureFollowsTheScreenRotation", QTest::currentDataTag());
}

// Odd files in the image, a tool that floods its output, quotes in names: the import
// completes and everything it writes stays below the sandbox root.
void TestPresetImport::badInputStaysInTheSandbox()
{
    // One MiB of the letter x without a line break here, one MiB of random bytes on the error
    // stream below. That is more than a pipe usually holds, so a caller that waited for the
    // program without taking its output would wait for ever.
    writeStub("/tools/updateGlobalXml", "head -c 1048576 /dev/zero | tr '\\0' x");
    writeStub("/bin/sync", "head -c 1048576 /dev/urandom >&2");
    QVERIFY(put(rootPath("/usbmnt/configfs/ov5h/preset/\"quoted\" 'name'.XML"), "q"));
    QVERIFY(put(rootPath("/usbmnt/configfs/ov5h/preset/B.png"), QByteArray(3000, '\xff')));
    QVERIFY(put(rootPath("/usbmnt/configfs/ov5h/preset/notes.txt"), "notes"));
    QVERIFY(QDir().mkpath(rootPath("/usbmnt/configfs/ov5h/preset/folder")));
    // The link leads out of the sandbox. It must not reach the meter's folder, neither as a link
    // nor as a copy of the file it points to.
    QVERIFY(QFile::link("/etc/hostname", rootPath("/usbmnt/configfs/ov5h/preset/LINK.XML")));
    // This removal comes before the listing below, or the comparison at the end would report it as
    // a change made by the import.
    QVERIFY(QDir(m_work->path() + "/fs/images/vertical").removeRecursively());
    const QStringList workBefore = treeListing(m_work->path());

    g_configManager.copyNewPresetsFromUSB();

    QCOMPARE(fileNames(rootPath("/configfs/ov5h/preset")),
             (QStringList{"\"quoted\" 'name'.XML", "B.png", "NEW.XML", "P-01.XML", "notes.txt"}));
    QCOMPARE(treeListing(m_work->path()), workBefore);
    QCOMPARE(m_environment->device().calls().last(), QString("restart()"));
}

QUILLON_TEST(TestPresetImport)
#include "tst_presetimport.moc"
