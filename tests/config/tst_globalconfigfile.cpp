/*
 * Tests how the global settings are loaded from and saved to their file, and how part of them is
 * mirrored in the boot environment. A typical test fixes the debug variable, sets up a scripted
 * boot environment if it needs one, initialises a GlobalConfig, points it at a temporary folder,
 * and then loads, changes or saves. Results are compared as "key=value" texts or as file bytes.
 * The scripted device records reboots, restarts and writes, so the tests can check their number
 * and order without the machine going down.
 */
#include "globalconfigfiletest.h"
#include "globalconfigtest.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/bootenvironment.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace GlobalConfigFileSaveTest {

using namespace GlobalConfigFileTest;
using TestSupport::StdoutCapture;

namespace {

// On load, whether the variable is set decides AppDebug, not its content: set but empty still
// turns debugging on. Tests that depend on this set or unset it themselves, so the surroundings of
// the test run have no influence.
const char* const DebugVariable = "QOR_PRAVIK_DEBUG";

QByteArray settingsFile(const QString& elements)
{
    return QStringLiteral("<GlobalConfig>\n%1\n</GlobalConfig>\n").arg(elements).toUtf8();
}

// Every mirrored setting's key in the boot environment, "ScreenResolution" as "X" and "Y".
const QStringList MirrorKeys = {"AppDebug", "X", "Y", "AppStagetecDisplay", "AppSeikoDisplay", "ipaddr", "netmask",
                                "nameserver", "gateway", "dhcp", "AppVgaStandard", "AppSerialNumber", "AppIsSmart",
                                "FirmwareVersion", "AppModelNumber", "AppIsOvq6"};

} // namespace

// Tests build their own GlobalConfig in their own temporary folder, so files do not carry over
// from one to the next. Two tests touch objects that outlive them, the preset root of
// g_configManager and the settings of g_globalConfig, and put the earlier values back.
class TestGlobalConfigFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultsMatchGoldenFile();
    void loadRules_data();
    void loadRules();
    void largeFileLoads();
    void noRegularFileLoadsAsADamagedOne_data();
    void noRegularFileLoadsAsADamagedOne();
    void startupPresetCorrection_data();
    void startupPresetCorrection();
    void pathFollowsConfigurationFolder();
    void saveWithBootEnvironment();
    void saveWithoutBootEnvironment();
    void restartAndRebootFlags_data();
    void restartAndRebootFlags();
    void pendingRebootIsRecordedNotRun();
    void mirrorWritesKeyTable();
    void resolutionFromEnvironment_data();
    void resolutionFromEnvironment();
    void versionStamp_data();
    void versionStamp();
    void copyUbootAttributesKeepsMirrored();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
};

void TestGlobalConfigFile::initTestCase()
{
    // Redirects the standard paths to test locations, so that the user's own configuration is not
    // touched.
    QStandardPaths::setTestModeEnabled(true);
    GlobalConfigTest::buildDefinesOnce();
}

void TestGlobalConfigFile::defaultsMatchGoldenFile()
{
    ScopedVariable variable(DebugVariable, false);
    QTemporaryDir dir;
    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(dir.path());
    QVERIFY(config.save(false));
    const QByteArray golden = TestSupport::readFile(settingsFixture("global.xml"));
    // Guards the comparison below: an unreadable fixture that came back empty would otherwise be
    // compared as if it were the reference.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(TestSupport::readFile(config.getGlobalConfigFile()), golden);

    // Reloading changes nothing but the routing correction of the served model.
    GlobalConfig reloaded;
    reloaded.init(false);
    reloaded.setGlobalConfigPath(dir.path());
    reloaded.load();
    // The reloaded settings should equal the written ones except for one entry. The loop-through
    // text must be in the list, because replace() needs a valid index and indexOf() gives -1 when
    // nothing matches.
    QStringList expected = valueTexts(config);
    expected.replace(expected.indexOf("OutputRouting=OutputRoutingLoopThrough"),
                     "OutputRouting=OutputRoutingIndividual");
    QCOMPARE(valueTexts(reloaded), expected);

    // Saved again, the file reaches a fixed point.
    QVERIFY(reloaded.save(false));
    // The first file holds the loop-through routing and this one the corrected value, so the two
    // differ. From here on, loading and saving must reproduce the same bytes.
    const QByteArray second = TestSupport::readFile(reloaded.getGlobalConfigFile());
    reloaded.load();
    QVERIFY(reloaded.save(false));
    QCOMPARE(TestSupport::readFile(reloaded.getGlobalConfigFile()), second);
}

// A null "file" means that no settings file is written at all, which is not the same as a damaged
// or an empty one. "before" holds values set on the object ahead of the load, and "expected" names
// just the settings a row is about.
void TestGlobalConfigFile::loadRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("variableSet");
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("expected");

    // Values that differ from what the corrections produce, so a row can tell whether a setting
    // was kept, corrected or replaced.
    const QStringList changedBefore = {"Remote2Function=GpioFunctionOutput", "AppDebug=1",
                                       "OutputRouting=OutputRoutingLoopThrough", "DisplayBrightness=55",
                                       "ScreenResolution=ScreenResolution7"};
    // Without a file the corrections do not run: the output function and the loop-through routing
    // stay as they were. Only the resolution moves, from 7 to 9, because no boot environment is
    // set up here and 9 is the fallback.
    QTest::newRow("missing file: nothing but the resolution from the environment")
        << QByteArray() << true << QByteArray("1") << changedBefore
        << QStringList{"Remote2Function=GpioFunctionOutput", "AppDebug=1", "OutputRouting=OutputRoutingLoopThrough",
                       "DisplayBrightness=55", "ScreenResolution=ScreenResolution9"};
    // Remote0Function is not in the file and still changes from special to input, so the
    // correction acts on the settings in memory and not just on the elements read.
    QTest::newRow("remote functions always input")
        << settingsFile(settingsLine("Remote2Function", "GpioFunctionOutput") + settingsLine("Remote4Function", "GpioFunctionDebug"))
        << false << QByteArray() << QStringList{"Remote0Function=GpioFunctionSpecial"}
        << QStringList{"Remote0Function=GpioFunctionInput", "Remote2Function=GpioFunctionInput",
                       "Remote4Function=GpioFunctionInput"};
    // In these three rows the stored value is the opposite of the expected one, which shows that
    // the variable overrides the file in both directions.
    QTest::newRow("debug stored on, variable unset") << settingsFile(settingsLine("AppDebug", "1")) << false << QByteArray()
                                                     << QStringList() << QStringList{"AppDebug=0"};
    QTest::newRow("debug stored off, variable empty") << settingsFile(settingsLine("AppDebug", "0")) << true << QByteArray()
                                                      << QStringList() << QStringList{"AppDebug=1"};
    QTest::newRow("debug stored off, variable 1") << settingsFile(settingsLine("AppDebug", "0")) << true << QByteArray("1")
                                                  << QStringList() << QStringList{"AppDebug=1"};
    QTest::newRow("routing loop-through becomes individual")
        << settingsFile(settingsLine("OutputRouting", "OutputRoutingLoopThrough")) << false << QByteArray()
        << QStringList() << QStringList{"OutputRouting=OutputRoutingIndividual"};
    QTest::newRow("routing on the SDI variant too")
        << settingsFile(settingsLine("OutputRouting", "OutputRoutingLoopThrough") + settingsLine("Ov5Sdi", "1")) << false
        << QByteArray() << QStringList() << QStringList{"OutputRouting=OutputRoutingIndividual", "Ov5Sdi=1"};
    // The brightness of 55 survives because the file does not mention it. The remote function,
    // debug and resolution settings are missing from the file too, but they are set anew after the
    // file is read.
    QTest::newRow("missing elements keep their values")
        << settingsFile(settingsLine("Language", "de")) << false << QByteArray() << changedBefore
        << QStringList{"Language=de", "DisplayBrightness=55", "Remote2Function=GpioFunctionInput", "AppDebug=0",
                       "ScreenResolution=ScreenResolution9"};
    // The length is given because the data contains zero bytes: 4 bytes, 8 characters of text with
    // its blanks, and 2 zeros make 14. Without it the array would end before the first zero.
    QTest::newRow("no document: corrections still run")
        << QByteArray("\x01\x02\xff\xfe binary \x00\x00", 14) << false << QByteArray() << changedBefore
        << QStringList{"Remote2Function=GpioFunctionInput", "AppDebug=0", "OutputRouting=OutputRoutingIndividual",
                       "DisplayBrightness=55"};
    // An element whose end tag was cut off must not count, while those closed before the cut are
    // taken over.
    QTest::newRow("truncated: closed elements only")
        << TestSupport::readFile(settingsFixture("global_truncated.xml")) << false << QByteArray() << QStringList()
        << QStringList{"Language=de", "DisplayBrightness=42", "ipaddr=192.168.103.254"};
    // An element with child elements is not taken as a value, so Language and StuderPort keep what
    // init() gave them. Of two elements with the same name the first wins, hence 30 and not 40.
    QTest::newRow("element with children and duplicates")
        << settingsFile(settingsLine("Language", "<x>de</x>") + settingsLine("DisplayBrightness", "30")
                        + settingsLine("DisplayBrightness", "40") + settingsLine("StuderPort", "<a/>"))
        << false << QByteArray() << QStringList()
        << QStringList{"Language=en", "DisplayBrightness=30", "StuderPort=7600"};
}

void TestGlobalConfigFile::loadRules()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, variableSet);
    QFETCH(QByteArray, variable);
    QFETCH(QStringList, before);
    QFETCH(QStringList, expected);

    ScopedVariable scoped(DebugVariable, variableSet, variable);
    QTemporaryDir dir;
    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(dir.path());
    if (!file.isNull())
        QVERIFY(TestSupport::writeFile(config.getGlobalConfigFile(), file));
    // Has to come after init(), which sets up the settings, and before load(), whose effect on
    // these values is what is tested.
    applyValues(config, before);
    config.load();
    for (const QString& assignment : expected) {
        // Takes the part before the first "=", so "AppDebug=0" is looked up as "AppDebug".
        // Comparing the whole assignment makes a failure name the setting as well as its value.
        const QString key = assignment.section('=', 0, 0);
        QCOMPARE(key + '=' + valueOf(config, key), assignment);
    }
}

void TestGlobalConfigFile::largeFileLoads()
{
    ScopedVariable variable(DebugVariable, false);
    QTemporaryDir dir;
    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(dir.path());
    // Ten mebibytes under an element that is no setting. Language stands behind it, so it is found
    // only if the whole filler is read past.
    const QByteArray filler(10 * 1024 * 1024, 'z');
    QVERIFY(TestSupport::writeFile(config.getGlobalConfigFile(),
                                   settingsFile(settingsLine("Filler", filler) + settingsLine("Language", "de"))));
    config.load();
    QCOMPARE(config.getLanguageId(), QStringLiteral("de"));
    QVERIFY(config.isChanged());
    QVERIFY(config.save(false));
    // The unknown element is not written back, so the file shrinks from over ten megabytes to
    // below 10000 bytes.
    QVERIFY(TestSupport::readFile(config.getGlobalConfigFile()).size() < 10000);
}

// A named pipe or a device in the settings file's place is read as a damaged file
// would be, without waiting on it or reading it without end.
void TestGlobalConfigFile::noRegularFileLoadsAsADamagedOne_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("link to /dev/zero") << "zero";
}

void TestGlobalConfigFile::noRegularFileLoadsAsADamagedOne()
{
    QFETCH(QString, entry);
    ScopedVariable variable(DebugVariable, false);
    QTemporaryDir dir;
    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(dir.path());
    // mkfifo() takes bytes, so the path is converted to the encoding used for file names.
    const QByteArray path = QFile::encodeName(config.getGlobalConfigFile());
    if (entry == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), config.getGlobalConfigFile()));
    // Both values are ones that the corrections change, so the checks below show that the
    // corrections ran although no document could be read.
    applyValues(config, {"Remote2Function=GpioFunctionOutput", "OutputRouting=OutputRoutingLoopThrough"});
    {
        // Captures the messages of the load alone; exactly one line has to name the settings file.
        TestSupport::MessageCapture messages;
        config.load();
        QCOMPARE(messages.lines().filter(config.getGlobalConfigFile()).size(), 1);
    }
    QCOMPARE(valueOf(config, "Remote2Function"), QStringLiteral("GpioFunctionInput"));
    QCOMPARE(valueOf(config, "OutputRouting"), QStringLiteral("OutputRoutingIndividual"));
    QVERIFY(config.isChanged());
}

// The presets are files in the folder, "stored" is the name in the settings file and "expected" is
// the name after loading.
void TestGlobalConfigFile::startupPresetCorrection_data()
{
    QTest::addColumn<QStringList>("presets");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unknown becomes the first") << QStringList{"A", "B"} << "X" << "A";
    QTest::newRow("known is kept") << QStringList{"A", "B"} << "B" << "B";
    // The built-in preset does not serve as a replacement, so the unknown X stays, just as it does
    // with an empty folder.
    QTest::newRow("only the built-in preset") << QStringList{"DEFAULT"} << "X" << "X";
    QTest::newRow("empty folder") << QStringList() << "X" << "X";
    QTest::newRow("factory test preset never matches") << QStringList{"0_AUXIN_TO_AES", "B"} << "0_AUXIN_TO_AES"
                                                       << "0_AUXIN_TO_AES";
    // The stored name is not in the folder, so it gives way to A, like the unknown name in the
    // first row.
    QTest::newRow("factory test preset with another first") << QStringList{"A"} << "0_ANALOG_TO_SPDIF" << "A";
}

void TestGlobalConfigFile::startupPresetCorrection()
{
    QFETCH(QStringList, presets);
    QFETCH(QString, stored);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    // g_configManager is shared by the whole process, so its root is remembered here and set back
    // once the load is done.
    const QString previousRoot = g_configManager.getInternalPresetRootPath();
    g_configManager.setInternalPresetRootPath(dir.path() + "/");
    // Preset names are appended directly to this folder, so it has to end in a slash. For the
    // first row the files are A.XML and B.XML.
    const QString folder = g_configManager.getInternalPresetPath(-1);
    QVERIFY(QDir().mkpath(folder));
    for (const QString& name : presets)
        QVERIFY(TestSupport::writeFile(folder + name + ".XML", "<Config/>"));

    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(dir.path());
    QVERIFY(TestSupport::writeFile(config.getGlobalConfigFile(), settingsFile(settingsLine("StartupPreset", stored))));
    config.load();
    // Restored ahead of the comparison, because a failing QCOMPARE leaves the function at once.
    g_configManager.setInternalPresetRootPath(previousRoot);
    QCOMPARE(valueOf(config, "StartupPreset"), expected);
}

void TestGlobalConfigFile::pathFollowsConfigurationFolder()
{
    GlobalConfig config;
    config.init(false);
    QTemporaryDir dir;
    // The folder "sub" is never created: the file's path is formed from the text alone and does
    // not need the folder to exist.
    config.setGlobalConfigPath(dir.path() + "/sub");
    QCOMPARE(config.getGlobalConfigFile(), dir.path() + "/sub/global.xml");
    QVERIFY(QDir(dir.path()).mkpath("a/b"));
    // The default path goes two levels up from the current directory. Starting in a/b keeps it
    // inside the temporary folder, and the change of directory has to come before the new object
    // is created.
    TestSupport::ScopedCurrentDir inner(dir.path() + "/a/b");
    GlobalConfig fresh;
    // Uses the current path as the system reports it, since that can be spelled differently from
    // dir.path() when the temporary folder is reached through a link.
    QCOMPARE(fresh.getGlobalConfigFile(), QDir::cleanPath(QDir::currentPath() + "/../../configfs/global.xml"));
}

void TestGlobalConfigFile::saveWithBootEnvironment()
{
    ScopedVariable variable(DebugVariable, false);
    ScriptedEnvironment environment({"ethaddr=00:1e:c0:12:34:56"});
    QTemporaryDir dir;
    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(dir.path());
    config.load();
    // No file exists yet, so the settings count as unsaved even though none was altered. Saving
    // them for the first time must not bring on a restart or a reboot.
    QVERIFY(config.isChanged());
    QVERIFY(config.save(true));
    QVERIFY(!config.isChanged());
    QVERIFY(!config.isNeedsRestart());
    QVERIFY(!config.isNeedsReboot());
    QCOMPARE(environment.device().callCount("reboot()"), 0);
    QCOMPARE(environment.device().callCount("restart()"), 0);

    // A language change needs a restart only; only save(true) carries it out.
    config.setLanguageId("de");
    QVERIFY(config.isChanged());
    // The two flags are read only after this call has worked them out from the unsaved change.
    config.testRestartReboot();
    QVERIFY(config.isNeedsRestart());
    QVERIFY(!config.isNeedsReboot());
    QVERIFY(config.save(false));
    QCOMPARE(environment.device().callCount("restart()"), 0);
    QVERIFY(!config.isChanged());
    // The previous save put "de" in the file, so going back to "en" is a change again and leads to
    // the one recorded restart.
    config.setLanguageId("en");
    QVERIFY(config.save(true));
    QCOMPARE(environment.device().callCount("restart()"), 1);
    QCOMPARE(environment.device().callCount("reboot()"), 0);
    QVERIFY(!config.isChanged());
}

// A boot environment that cannot be read: only the file tells a change, so a save with
// nothing changed does not count as one.
void TestGlobalConfigFile::saveWithoutBootEnvironment()
{
    ScopedVariable variable(DebugVariable, false);
    // The second argument leaves out the storage, so the boot environment cannot be loaded; the
    // isLoaded() check below makes sure of that.
    ScriptedEnvironment environment({}, false);
    QTemporaryDir dir;
    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(dir.path());
    config.load();
    QVERIFY(!BootEnvironment::instance().isLoaded());
    QVERIFY(config.isChanged());
    QVERIFY(config.save(false));
    // The mirrored settings had no store to go to, yet the change is settled, because the file
    // alone is compared in this case.
    QVERIFY(!config.isChanged());
    config.setLanguageId("de");
    QVERIFY(config.isChanged());
    QVERIFY(config.save(false));
    QVERIFY(!config.isChanged());
    QVERIFY(TestSupport::readFile(config.getGlobalConfigFile()).contains("de"));
}

// Rows give the changed settings and the flags they should raise. Both kinds occur among the
// mirrored settings and among those kept in the file only, so being mirrored does not by itself
// decide between restart and reboot.
void TestGlobalConfigFile::restartAndRebootFlags_data()
{
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<bool>("reboot");
    QTest::newRow("nothing") << QStringList() << false << false;
    QTest::newRow("mirrored, reboot") << QStringList{"ipaddr=10.0.0.1"} << false << true;
    QTest::newRow("mirrored, restart") << QStringList{"AppDebug=1"} << true << false;
    QTest::newRow("resolution") << QStringList{"ScreenResolution=ScreenResolution7"} << false << true;
    QTest::newRow("file only, reboot") << QStringList{"StuderIpAddr=10.0.0.2"} << false << true;
    QTest::newRow("file only, restart") << QStringList{"Touch=0", "MouseAccelerationLimit=7"} << true << false;
    // Two changes with different needs raise both flags; neither replaces the other.
    QTest::newRow("file restart, then reboot") << QStringList{"Language=de", "StuderIpAddr=10.0.0.2"} << true << true;
    QTest::newRow("unflagged") << QStringList{"DisplayBrightness=12", "ColorScheme=ColorSchemeBright"} << false << false;
}

void TestGlobalConfigFile::restartAndRebootFlags()
{
    QFETCH(QStringList, change);
    QFETCH(bool, restart);
    QFETCH(bool, reboot);
    ScopedVariable variable(DebugVariable, false);
    ScriptedEnvironment environment({});
    QTemporaryDir dir;
    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(dir.path());
    config.load();
    // Sets the baseline. Without it the missing file itself would count as a change, and the flags
    // could not be put down to the settings altered next.
    QVERIFY(config.save(false));
    applyValues(config, change);
    config.testRestartReboot();
    QCOMPARE(config.isNeedsRestart(), restart);
    QCOMPARE(config.isNeedsReboot(), reboot);

    // save(true) reboots before it restarts; both only recorded by the device.
    environment.device().clearCalls();
    QVERIFY(config.save(true));
    QStringList expected;
    if (reboot)
        expected << "reboot()";
    if (restart)
        expected << "restart()";
    // Keeps reboots and restarts and drops other recorded calls such as writes, without altering
    // the order. Changing Language and StuderIpAddr together must leave "reboot()" followed by
    // "restart()".
    const QStringList calls = environment.device().calls().filter(QRegularExpression("^(reboot|restart)\\("));
    QCOMPARE(calls, expected);
}

void TestGlobalConfigFile::pendingRebootIsRecordedNotRun()
{
    // A reboot left pending by an earlier run is noted in the boot environment itself. It is
    // carried out even by save(false), which otherwise leaves restarts and reboots alone.
    ScriptedEnvironment environment({"AppReboot=1"});
    QTemporaryDir dir;
    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(dir.path());
    environment.device().clearCalls();
    QVERIFY(config.save(false));
    QCOMPARE(environment.device().callCount("reboot()"), 1);
    QCOMPARE(ScriptedEnvironment::value("AppReboot"), QStringLiteral("0"));
    const QStringList calls = environment.device().calls();
    // The reboot has to be the very last call, directly after the sync. Any write recorded later
    // would come too late on a real device.
    QCOMPARE(calls.last(), QStringLiteral("reboot()"));
    QCOMPARE(calls.at(calls.size() - 2), QStringLiteral("fileSync()"));

    // Stored "0" now: the next save does not reboot again.
    envRelease();
    QVERIFY(config.save(false));
    QCOMPARE(environment.device().callCount("reboot()"), 1);
}

void TestGlobalConfigFile::mirrorWritesKeyTable()
{
    // Neither key is mirrored. The test later sets the rotation setting to 0 and expects the
    // stored 1 to be left as it is.
    ScriptedEnvironment environment({"rotation=1", "ethaddr=00:1e:c0:12:34:56"});
    QTemporaryDir dir;
    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(dir.path());
    QCOMPARE(envInit(), 0);
    applyValues(config, {"ScreenResolution=ScreenResolution7", "dhcp=1", "ipaddr=10.1.2.3", "AppSerialNumber=4711",
                         "rotation=0", "Language=de"});
    environment.device().clearCalls();
    config.saveToFlash();
    // One store save writes both copies.
    QCOMPARE(environment.device().callCount("writeBootEnvironment(0)"), 1);
    QCOMPARE(environment.device().callCount("writeBootEnvironment(131072)"), 1);

    // The order must match MirrorKeys, as the stored list is built by walking those keys.
    // Resolution 7 appears as X=800 and Y=480; entries not set above show their initial values.
    const QStringList expected = {"AppDebug=0", "X=800", "Y=480", "AppStagetecDisplay=0", "AppSeikoDisplay=0",
                                  "ipaddr=10.1.2.3", "netmask=255.255.255.0", "nameserver=192.168.103.1",
                                  "gateway=192.168.103.1", "dhcp=1", "AppVgaStandard=0", "AppSerialNumber=4711",
                                  "AppIsSmart=0", "FirmwareVersion=OV5_0.00", "AppModelNumber=47300",
                                  "AppIsOvq6=0"};
    QStringList stored;
    for (const QString& key : MirrorKeys)
        stored << key + '=' + ScriptedEnvironment::value(key.toUtf8().constData());
    QCOMPARE(stored, expected);
    // A key that is not in the store reads as a null string. The resolution must exist only as X
    // and Y, and the language only in the settings file.
    QVERIFY(ScriptedEnvironment::value("ScreenResolution").isNull());
    QVERIFY(ScriptedEnvironment::value("Language").isNull());
    QCOMPARE(ScriptedEnvironment::value("rotation"), QStringLiteral("1"));
    // Reading X and Y back must give the resolution they were written from.
    QCOMPARE(GlobalConfig::readScreenResolutionFromEnvironment(), ScreenResolution7);

    // The store survives: a fresh load of both copies reads the same values.
    envRelease();
    QCOMPARE(envInit(), 0);
    QCOMPARE(ScriptedEnvironment::value("ipaddr"), QStringLiteral("10.1.2.3"));

    // Once saved, nothing is written until a setting changes; then the whole set.
    QVERIFY(config.save(false));
    // Cleared after the save, so that the count of 0 below speaks only for the call that finds
    // nothing changed.
    environment.device().clearCalls();
    config.saveToFlash();
    QCOMPARE(environment.device().callCount("writeBootEnvironment(0)"), 0);
    config.setDemo(true);
    config.saveToFlash();
    QCOMPARE(environment.device().callCount("writeBootEnvironment(0)"), 1);
}

// Only 800 together with 480 selects resolution 7. Any other outcome, be it a missing value, text
// without digits or no store, falls back to 9.
void TestGlobalConfigFile::resolutionFromEnvironment_data()
{
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<bool>("withStorage");
    QTest::addColumn<int>("expected");
    QTest::newRow("800 x 480") << QStringList{"X=800", "Y=480"} << true << int(ScreenResolution7);
    QTest::newRow("1024 x 600") << QStringList{"X=1024", "Y=600"} << true << int(ScreenResolution9);
    QTest::newRow("800 alone") << QStringList{"X=800"} << true << int(ScreenResolution9);
    QTest::newRow("empty store") << QStringList() << true << int(ScreenResolution9);
    // Numbers are read up to the first character that is not a digit, so "800px" counts as 800 and
    // "480 " as 480.
    QTest::newRow("leading digits count") << QStringList{"X=800px", "Y=480 "} << true << int(ScreenResolution7);
    QTest::newRow("no digits") << QStringList{"X=abc", "Y=480"} << true << int(ScreenResolution9);
    QTest::newRow("no store") << QStringList{"X=800", "Y=480"} << false << int(ScreenResolution9);
}

void TestGlobalConfigFile::resolutionFromEnvironment()
{
    QFETCH(QStringList, pairs);
    QFETCH(bool, withStorage);
    QFETCH(int, expected);
    ScriptedEnvironment environment(pairs, withStorage);
    GlobalConfig config;
    config.init(false);
    // Starts from the resolution that is not expected, so that a load which changes nothing fails
    // the test.
    config.setScreenResolution(expected == ScreenResolution7 ? ScreenResolution9 : ScreenResolution7);
    config.loadFromFlash();
    QCOMPARE(int(config.getScreenResolution()), expected);
}

void TestGlobalConfigFile::versionStamp_data()
{
    // "saves" counts the writes of the first copy. A matching version must not cause a write,
    // while a different or missing one is replaced with a single save.
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<int>("saves");
    QTest::newRow("same version") << QStringList{"FirmwareVersion=OV5_0.00"} << 0;
    QTest::newRow("other version") << QStringList{"FirmwareVersion=OV5_1.23"} << 1;
    QTest::newRow("no version") << QStringList{"X=800"} << 1;
}

void TestGlobalConfigFile::versionStamp()
{
    QFETCH(QStringList, pairs);
    QFETCH(int, saves);
    ScriptedEnvironment environment(pairs);
    GlobalConfig config;
    // Runs on an object that was not initialised, so the check must not rely on the settings being
    // set up.
    config.checkVersionValidity();
    QCOMPARE(environment.device().callCount("writeBootEnvironment(0)"), saves);
    QCOMPARE(ScriptedEnvironment::value("FirmwareVersion"), QStringLiteral("OV5_0.00"));
}

void TestGlobalConfigFile::copyUbootAttributesKeepsMirrored()
{
    QVERIFY(g_globalConfig);
    // The global object may already be set up when this test starts, so it is initialised only if
    // it has no settings yet.
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
    // All settings are kept as "key=value" texts, the form applyValues() takes, and are written
    // back at the end of the test.
    const QStringList saved = valueTexts(*g_globalConfig);
    // The first five settings are mirrored in the boot environment, the last three are not. All
    // get values a fresh object does not have where the copy is to be told apart.
    applyValues(*g_globalConfig, {"ipaddr=10.9.8.7", "ScreenResolution=ScreenResolution7", "AppSerialNumber=4711",
                                  "dhcp=0", "AppDebug=1", "Language=de", "ColorScheme=ColorSchemeBright",
                                  "StuderIpAddr=10.0.0.5"});

    // As the factory reset uses it: a fresh object takes the mirrored settings only.
    GlobalConfig reset;
    reset.init(false);
    reset.copyUbootAttributes();
    QStringList copied;
    for (const char* key : {"ipaddr", "ScreenResolution", "AppSerialNumber", "dhcp", "AppDebug", "Language",
                            "ColorScheme", "StuderIpAddr"})
        copied << valueOf(reset, key);
    // The five mirrored values arrive, while language, colour scheme and Studer address stay as
    // init() set them. The extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(copied, (QStringList{"10.9.8.7", "ScreenResolution7", "4711", "0", "1", "en", "ColorSchemeDark",
                                  "192.168.103.100"}));

    // An object set up differently takes nothing and does not crash.
    GlobalConfig bare;
    // Without init() there are no settings to copy into, and the call must not create any.
    bare.copyUbootAttributes();
    QVERIFY(bare.getAttributes().isEmpty());
    applyValues(*g_globalConfig, saved);
}

void TestGlobalConfigFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<bool>("folderIsFile");
    QTest::newRow("folder replaced by a regular file") << true;
    QTest::newRow("file-size limit") << false;
}

void TestGlobalConfigFile::failedWriteKeepsOldFile()
{
    QFETCH(bool, folderIsFile);
    QTemporaryDir dir;
    GlobalConfig config;
    config.init(false);
    const QByteArray old = TestSupport::readFile(settingsFixture("global.xml"));
    QString oldPath;
    if (folderIsFile) {
        // A regular file stands where the folder should be, so nothing can be created below it.
        // That file doubles as the old content that has to survive.
        oldPath = dir.path() + "/configfs";
        QVERIFY(TestSupport::writeFile(oldPath, old));
        config.setGlobalConfigPath(oldPath);
        // A changed language makes the new content differ from the old, so a save that got through
        // after all would show up in the comparison at the end.
        config.setLanguageId("de");
        TestSupport::StdoutCapture capture;
        QVERIFY(!config.save(false));
        QVERIFY(capture.text().endsWith("can't save global config file\n"));
    } else {
        config.setGlobalConfigPath(dir.path());
        oldPath = config.getGlobalConfigFile();
        QVERIFY(TestSupport::writeFile(oldPath, old));
        config.setLanguageId("de");
        // The limit of 256 stops the write before the settings are complete, so the old file stays
        // whole only if it is not written to directly.
        QCOMPARE(TestSupport::runWithFileSizeLimit(256, [&config] { return config.save(false); }), 0);
    }
    QCOMPARE(TestSupport::readFile(oldPath), old);
    // Hidden entries are counted too, so a temporary or half-written file left behind by the
    // failed save would raise the number above one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
}

QUILLON_TEST(TestGlobalConfigFile)

} // namespace GlobalConfigFileSaveTest

#include "tst_globalconfigfile.moc"
