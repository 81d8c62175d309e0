/*
 * Checks when a preset file may be loaded on the running meter and which reason is given when it
 * may not. isCompatible() returns that reason as text, empty for a compatible file, while
 * testPresetForRotationCompatibility() answers yes or no by preset name. The tests take fixture
 * files or write small presets into a temporary preset root, set the screen state and compare the
 * answer. Both calls can have effects beyond the answer, such as renaming a lower-case file or
 * storing a rotation, so these are checked as well. The configuration is global, so init() and
 * cleanup() set it up and put it back around every test.
 */
#include "presetfiletest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using PresetFileTest::fixture;
using PresetFileTest::ScreenState;

namespace {

// Gives the smallest preset that is not taken as corrupted: Domains and InstrumentGroups are empty
// but have to be there. The resolution is always the 7-inch one, while init() sets the meter to 9
// inches, so a full check that gets past the rotation ends in a resolution refusal. Each arg()
// fills the lowest marker left, so version must come before rotation.
QString presetText(int rotation, const QString& version = QStringLiteral("1"))
{
    return QStringLiteral("<Config><Info><ConfigVersion>%1</ConfigVersion><ScreenRotate>%2</ScreenRotate>"
                          "<ScreenResolution>ScreenResolution7</ScreenResolution><Domains/></Info>"
                          "<InstrumentGroups/></Config>\n")
        .arg(version)
        .arg(rotation);
}

} // namespace

class TestPresetCompat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void refusalReasons_data();
    void refusalReasons();
    void defaultInPathRefusedBeforeOpening_data();
    void defaultInPathRefusedBeforeOpening();
    void lowerCaseFileAdoptedInSameFolder();
    void lowerCaseFolderNeverMovesFile();
    void rotation_data();
    void rotation();
    void skipHeaderTestsDomainsAndGroupsOnly();
    void screenModes_data();
    void screenModes();
    void rotationOnlyTest_data();
    void rotationOnlyTest();
    void testPresetRedirection_data();
    void testPresetRedirection();
    void cacheKeepsNothing();

private:
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestPresetCompat::initTestCase()
{
    // Comes first, so that standard paths asked for while the meter is set up are already the test
    // ones and not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    PresetFileTest::setUpRunningMeter();
}

void TestPresetCompat::cleanupTestCase()
{
    g_configManager.terminate();
}

// Qt Test calls this before each data row too, so every row starts with an empty folder of its own
// and no preset name.
void TestPresetCompat::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    g_globalConfig->setScreenResolution(ScreenResolution9);
    g_globalConfig->getSerialNumberAttribute()->setValue(QStringLiteral("0"));
    // The trailing slash is added because QTemporaryDir gives its path without one, and the value
    // restored in cleanup() has one as well.
    g_configManager.setInternalPresetRootPath(m_root->path() + QLatin1Char('/'));
    g_configManager.setPresetName(QString());
}

void TestPresetCompat::cleanup()
{
    g_configManager.setInternalPresetRootPath(QStringLiteral("../../configfs/"));
    g_configManager.setSelectedPresetOrientation(0);
    g_configManager.setPresetName(QString());
    // Deletes the folder, so it comes after the configuration has been pointed elsewhere.
    m_root.reset();
}

// An empty reason means compatible. The fixtures vary one thing at a time, and a reason about a
// domain, channel count, mode or standard ends with the name that caused it.
void TestPresetCompat::refusalReasons_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    QTest::newRow("compatible") << "presetfile_ok.xml" << "";
    // A missing resolution is accepted, unlike a missing version, which is refused as a conflict
    // further down.
    QTest::newRow("no resolution") << "presetfile_no_resolution.xml" << "";
    QTest::newRow("non-audio groups are not examined") << "presetfile_nonaudio_only.xml" << "";
    QTest::newRow("missing file") << "presetfile_missing.xml" << "File open error";
    QTest::newRow("zero length") << "presetfile_empty.xml" << "File corrupted";
    QTest::newRow("no Info") << "presetfile_no_info.xml" << "File corrupted";
    QTest::newRow("no Domains") << "presetfile_no_domains.xml" << "File corrupted";
    QTest::newRow("no InstrumentGroups") << "presetfile_no_groups.xml" << "File corrupted";
    QTest::newRow("no ChannelMode") << "presetfile_no_channelmode.xml" << "File corrupted";
    QTest::newRow("no LoudnessType") << "presetfile_no_loudnesstype.xml" << "File corrupted";
    QTest::newRow("LoudnessType without Name") << "presetfile_no_loudnessname.xml" << "File corrupted";
    QTest::newRow("version 2") << "presetfile_version2.xml" << "Version conflict";
    QTest::newRow("no version") << "presetfile_no_version.xml" << "Version conflict";
    QTest::newRow("vertical preset") << "presetfile_rotation1.xml" << "Differing screen rotation";
    QTest::newRow("7-inch preset") << "presetfile_resolution7.xml" << "Differing screen resolution";
    QTest::newRow("unknown domain") << "presetfile_unknown_domain.xml"
                                    << "Required input domain interface not found: nosuchdomain";
    QTest::newRow("too many channels") << "presetfile_channel_count.xml"
                                       << "Required input channel count not found: analog";
    QTest::newRow("unknown channel mode") << "presetfile_unknown_channelmode.xml"
                                          << "Required channel mode not found: quad";
    QTest::newRow("unknown standard") << "presetfile_unknown_loudness.xml"
                                      << "Required loudness type not found: NOPE";
}

void TestPresetCompat::refusalReasons()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    // The arguments are the screen rotation, the virtual rotation and the host widget, all 0 for a
    // plain horizontal screen.
    ScreenState screen(0, 0, 0);
    QCOMPARE(g_configManager.isCompatible(fixture(file), false), reason);
}

void TestPresetCompat::defaultInPathRefusedBeforeOpening_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("file name") << "ov5h/preset/DEFAULT.XML";
    // The word counts anywhere in the path, also as part of a longer folder name: DEFAULTS
    // contains DEFAULT.
    QTest::newRow("folder name") << "DEFAULTS/P-01.XML";
}

void TestPresetCompat::defaultInPathRefusedBeforeOpening()
{
    QFETCH(QString, relativePath);
    ScreenState screen(0, 0, 0);
    const QString path = m_root->path() + QLatin1Char('/') + relativePath;
    // QFile::copy() does not create folders, so the target folder has to be there first.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // The same file passes in refusalReasons(), so the refusal can come from its path alone.
    QVERIFY(QFile::copy(fixture("presetfile_ok.xml"), path));
    QCOMPARE(g_configManager.isCompatible(path, false), QStringLiteral("File name \"DEFAULT\" not allowed"));
}

// Asking for P-01.XML finds p-01.xml and renames it. The version 2 file is used so that the reason
// proves it was read: a file that was not found would give File open error. The test needs a file
// system that tells upper from lower case.
void TestPresetCompat::lowerCaseFileAdoptedInSameFolder()
{
    ScreenState screen(0, 0, 0);
    const QString folder = m_root->path() + QStringLiteral("/Presets/");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(fixture("presetfile_version2.xml"), folder + "p-01.xml"));
    QCOMPARE(g_configManager.isCompatible(folder + "P-01.XML", false), QStringLiteral("Version conflict"));
    QVERIFY(QFileInfo::exists(folder + "P-01.XML"));
    QVERIFY(!QFileInfo::exists(folder + "p-01.xml"));
}

// Only the file name changes case: a file in a lower-case twin of the folder stays.
void TestPresetCompat::lowerCaseFolderNeverMovesFile()
{
    ScreenState screen(0, 0, 0);
    const QString upper = m_root->path() + QStringLiteral("/Presets/");
    const QString lower = m_root->path() + QStringLiteral("/presets/");
    QVERIFY(QDir().mkpath(upper));
    QVERIFY(QDir().mkpath(lower));
    QVERIFY(QFile::copy(fixture("presetfile_ok.xml"), lower + "p-01.xml"));
    QCOMPARE(g_configManager.isCompatible(upper + "P-01.XML", false), QStringLiteral("File open error"));
    QVERIFY(QFileInfo::exists(lower + "p-01.xml"));
    QVERIFY(!QFileInfo::exists(upper + "P-01.XML"));
}

// Without a virtual rotation, 0 goes with 2 and 1 with 3; with one, the preset must match it
// exactly. A refusal for rotation stores the preset's rotation as the next one, and the menu view
// keeps it in the other variable instead. In both columns -1 means that nothing was stored.
void TestPresetCompat::rotation_data()
{
    QTest::addColumn<int>("presetRotation");
    QTest::addColumn<int>("screenRotation");
    QTest::addColumn<int>("virtualRotation");
    QTest::addColumn<int>("hostWidget");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("nextRotation");
    QTest::addColumn<int>("keptRotation");

    const QString differing = QStringLiteral("Differing screen rotation");
    // The resolution differs from the running 9-inch screen in every row, so a
    // passed rotation test shows as the resolution refusal outside the menu view.
    const QString resolution = QStringLiteral("Differing screen resolution");
    QTest::newRow("vertical on horizontal") << 1 << 0 << 0 << 0 << "1" << differing << 1 << -1;
    QTest::newRow("3 on 1") << 3 << 1 << 0 << 0 << "1" << resolution << -1 << -1;
    QTest::newRow("2 on 0") << 2 << 0 << 0 << 0 << "1" << resolution << -1 << -1;
    // The stored rotation is 0 here, which is why -1 and not 0 marks an unset value.
    QTest::newRow("horizontal on vertical") << 0 << 3 << 0 << 0 << "1" << differing << 0 << -1;
    QTest::newRow("virtual 1, preset 3") << 3 << 0 << 1 << 0 << "1" << differing << 3 << -1;
    QTest::newRow("virtual 1, preset 1") << 1 << 0 << 1 << 0 << "1" << resolution << -1 << -1;
    // The reason is empty although the resolution differs, so the menu view lets that pass as
    // well.
    QTest::newRow("menu view takes any rotation") << 1 << 0 << 0 << 1 << "1" << "" << -1 << 1;
    // The version is tested before the rotation is dealt with: neither variable changes.
    QTest::newRow("menu view still tests version") << 3 << 0 << 0 << 1 << "2" << "Version conflict" << -1 << -1;
}

void TestPresetCompat::rotation()
{
    QFETCH(int, presetRotation);
    QFETCH(int, screenRotation);
    QFETCH(int, virtualRotation);
    QFETCH(int, hostWidget);
    QFETCH(QString, version);
    QFETCH(QString, reason);
    QFETCH(int, nextRotation);
    QFETCH(int, keptRotation);

    ScreenState screen(screenRotation, virtualRotation, hostWidget);
    // Both variables are global and keep their values from row to row, so they are cleared before
    // the call.
    OvLibMode::setNextPresetScreenRotation(-1);
    OvLibMode::g_screenRotationInSorvane = -1;
    const QString path = m_root->path() + QStringLiteral("/P.XML");
    QVERIFY(TestSupport::writeFile(path, presetText(presetRotation, version).toUtf8()));
    QCOMPARE(g_configManager.isCompatible(path, false), reason);
    QCOMPARE(OvLibMode::g_nextPresetScreenRotation, nextRotation);
    QCOMPARE(OvLibMode::g_screenRotationInSorvane, keptRotation);
}

// Passing true leaves out the version test but still refuses an unknown domain. The second call
// shows that the same file fails when the header is examined.
void TestPresetCompat::skipHeaderTestsDomainsAndGroupsOnly()
{
    ScreenState screen(0, 0, 0);
    QCOMPARE(g_configManager.isCompatible(fixture("presetfile_version7.xml"), true), QString());
    QCOMPARE(g_configManager.isCompatible(fixture("presetfile_version7.xml"), false),
             QStringLiteral("Version conflict"));
    QCOMPARE(g_configManager.isCompatible(fixture("presetfile_unknown_domain.xml"), true),
             QStringLiteral("Required input domain interface not found: nosuchdomain"));
}

// Two rotations fit when both are even or both are odd, that is, when they share an orientation.
void TestPresetCompat::screenModes_data()
{
    QTest::addColumn<int>("newRotation");
    QTest::addColumn<int>("currentRotation");
    QTest::addColumn<bool>("compatible");
    QTest::newRow("0 0") << 0 << 0 << true;
    QTest::newRow("2 0") << 2 << 0 << true;
    QTest::newRow("3 1") << 3 << 1 << true;
    QTest::newRow("1 0") << 1 << 0 << false;
    QTest::newRow("2 3") << 2 << 3 << false;
}

void TestPresetCompat::screenModes()
{
    QFETCH(int, newRotation);
    QFETCH(int, currentRotation);
    QFETCH(bool, compatible);
    QCOMPARE(isCompatibleScreenMode(newRotation, currentRotation), compatible);
}

// The presets carry the 7-inch resolution on a 9-inch meter and still pass, so this call looks at
// the rotation without the resolution.
void TestPresetCompat::rotationOnlyTest_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("presetRotation");
    QTest::addColumn<int>("virtualRotation");
    QTest::addColumn<bool>("compatible");
    QTest::newRow("same orientation") << "P-01.XML" << 2 << 0 << true;
    QTest::newRow("other orientation") << "P-01.XML" << 1 << 0 << false;
    QTest::newRow("virtual rotation exact") << "P-01.XML" << 1 << 1 << true;
    // 3 and 1 share an orientation and would pass without the virtual rotation, which asks for the
    // exact value.
    QTest::newRow("virtual rotation differs") << "P-01.XML" << 3 << 1 << false;
    QTest::newRow("lower-case file") << "p-01.xml" << 0 << 0 << true;
    QTest::newRow("no file") << "" << 0 << 0 << false;
}

void TestPresetCompat::rotationOnlyTest()
{
    QFETCH(QString, fileName);
    QFETCH(int, presetRotation);
    QFETCH(int, virtualRotation);
    QFETCH(bool, compatible);
    ScreenState screen(0, virtualRotation, 0);
    g_configManager.setSelectedPresetOrientation(0);
    const QString folder = g_configManager.getPresetPath(0);
    QVERIFY(QDir().mkpath(folder));
    // The row without a name writes nothing, which leaves the folder empty and tests a preset that
    // is not there.
    if (!fileName.isEmpty())
        QVERIFY(TestSupport::writeFile(folder + fileName, presetText(presetRotation).toUtf8()));
    QCOMPARE(g_configManager.testPresetForRotationCompatibility(QStringLiteral("P-01")), compatible);
    // The name is taken over whatever the answer, also when the preset is refused or not found.
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("P-01"));
    // As with isCompatible(), a lower-case file has been renamed to upper case by the call.
    if (!fileName.isEmpty())
        QVERIFY(QFileInfo::exists(folder + "P-01.XML"));
}

// A test preset name is read from the working folder when the serial number is below 1000: 999
// still is, 1000 is not. Text that is not a number behaves like a low serial. An ordinary name
// stays with the preset folder even at serial 0.
void TestPresetCompat::testPresetRedirection_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fromWorkingFolder");
    QTest::newRow("analog test preset") << "999" << "0_ANALOG_TO_SPDIF" << true;
    QTest::newRow("sdi test preset") << "0" << "0_AUXIN_TO_AES" << true;
    QTest::newRow("not a number") << "abc" << "0_ANALOG_TO_SPDIF" << true;
    QTest::newRow("customer serial") << "1000" << "0_ANALOG_TO_SPDIF" << false;
    QTest::newRow("ordinary name") << "0" << "P-01" << false;
}

// The working folder holds a horizontal file of the name, the preset folder a
// vertical one: the answer tells which was read.
void TestPresetCompat::testPresetRedirection()
{
    QFETCH(QString, serial);
    QFETCH(QString, name);
    QFETCH(bool, fromWorkingFolder);
    ScreenState screen(0, 0, 0);
    g_globalConfig->getSerialNumberAttribute()->setValue(serial);
    const QString working = m_root->path() + QStringLiteral("/work");
    const QString folder = g_configManager.getPresetPath(0);
    QVERIFY(QDir().mkpath(working));
    QVERIFY(QDir().mkpath(folder));
    // Rotation 0 fits the horizontal screen and gives true; the file written next has rotation 1
    // and gives false.
    QVERIFY(TestSupport::writeFile(working + '/' + name + ".XML", presetText(0).toUtf8()));
    QVERIFY(TestSupport::writeFile(folder + name + ".XML", presetText(1).toUtf8()));
    // Makes the working folder the current one for the call below, where a redirected name is
    // looked up.
    TestSupport::ScopedCurrentDir current(working);
    QCOMPARE(g_configManager.testPresetForRotationCompatibility(name), fromWorkingFolder);
}

// A stored reason cannot be fetched again: the lookup reports false and leaves the caller's string
// as it was. Callers must therefore check the result before they use the string.
void TestPresetCompat::cacheKeepsNothing()
{
    g_configManager.ResetIsCompatibleMap(true);
    g_configManager.setCompatibleMapPreset(QStringLiteral("/x/P.XML"), QStringLiteral("File corrupted"));
    QString reason = QStringLiteral("untouched");
    QVERIFY(!g_configManager.getCompatibleMapPresetMessage(QStringLiteral("/x/P.XML"), &reason));
    QCOMPARE(reason, QStringLiteral("untouched"));
}

QUILLON_TEST(TestPresetCompat)
#include "tst_presetcompat.moc"
