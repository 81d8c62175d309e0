/*
 * Qt Test cases that check how ConfigManager turns an orientation, a path ending and the
 * internal/stick setting into a preset folder, and how it lists, numbers and resolves the preset
 * names there. The code under test lives in the process-wide g_configManager and g_globalConfig,
 * so init() points them at a new temporary folder before a test and cleanup() puts fixed settings
 * back after it. Tests fill that folder through touch(), call the manager and compare names, paths
 * and, in some cases, captured standard output. Functions ending in _data supply the rows for the
 * test of the same name.
 */
#include "globalconfigtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>


namespace {

// Used for listing only. Tests that need to create files do so below the temporary root, so the
// checked-in fixture stays as it is.
const QString kFixtureFolder = TestSupport::testData("config/presets");

// QVERIFY returns from this helper only: a failed write marks the test as failed, but the calling
// test carries on. The file content is minimal because these tests look at names, not at settings.
void touch(const QString& folder, const QStringList& fileNames)
{
    QDir().mkpath(folder);
    for (const QString& name : fileNames)
        QVERIFY(TestSupport::writeFile(folder + QLatin1Char('/') + name, "<Config/>\n"));
}

// P-01.XML ... P-<last>.XML
QStringList numberedFiles(int last)
{
    QStringList names;
    // The number is padded to two digits and not cut, so 9 gives P-09.XML and 100 would give
    // P-100.XML. A last below 1 gives an empty list.
    for (int n = 1; n <= last; ++n)
        names.append(QStringLiteral("P-%1.XML").arg(n, 2, 10, QLatin1Char('0')));
    return names;
}

} // namespace

// Qt Test finds the private slots by name through the meta-object. With Q_OBJECT in a .cpp file,
// the .moc include at the end has to stay and has to match the file's name.
class TestPresetFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init() and cleanup() around each data row too, so no row sees files made by the
    // row before it.
    void init();
    void cleanup();
    void fixtureFolderListsPresetsOnly();
    void presetNameOfFileName_data();
    void presetNameOfFileName();
    void namesSortByCharacterCodeAndKeepDuplicates();
    void emptyOrMissingFolderStandsInWithDefault_data();
    void emptyOrMissingFolderStandsInWithDefault();
    void newNameTakesFirstFreeNumber_data();
    void newNameTakesFirstFreeNumber();
    void orientationFolders_data();
    void orientationFolders();
    void currentOrientationFollowsRotation();
    void pathEndingNamesPresetFolder();
    void imageFolders_data();
    void imageFolders();
    void stickFoldersWhenInternalPresetOff();
    void fileNameOfAllowedName_data();
    void fileNameOfAllowedName();
    void refusedNamesNeverBecomeFileNames_data();
    void refusedNamesNeverBecomeFileNames();
    void fileOfAnyCaseResolvesToItsEntry_data();
    void fileOfAnyCaseResolvesToItsEntry();
    void regularFileInPlaceOfFolder();
    void unreadableFolderListsNothing();
    void presetNameIsSetOnly();

private:
    // Ends with a slash because callers append folder names directly. Valid only between init()
    // and cleanup(), as m_root is null outside that span.
    QString root() const { return m_root->path() + QLatin1Char('/'); }
    // Builds the path without creating the folder; several tests depend on it being absent at
    // first.
    QString horizontalFolder() const { return root() + QStringLiteral("ov5h/preset/"); }

    // Owns the folder on disk: resetting the pointer deletes the folder with all its content.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestPresetFolder::initTestCase()
{
    // Set before the global configuration is initialised, so that standard paths looked up from
    // then on lead to Qt's test locations and not to the user's own.
    QStandardPaths::setTestModeEnabled(true);
    GlobalConfigTest::buildDefinesOnce();
    // The object is global and may already hold its attributes when this class starts; it is then
    // used as it stands.
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
}

void TestPresetFolder::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    g_configManager.setInternalPresetRootPath(root());
    // The manager outlives a test, so a name left by the previous one, such as P-01 from
    // createNewPresetName(), is cleared here.
    g_configManager.setPresetName(QString());
}

void TestPresetFolder::cleanup()
{
    // Qt Test calls cleanup() after a failed test as well, which is why settings are restored here
    // and not at the end of the tests that change them. A test that changes another global setting
    // needs its reset added here.
    g_configManager.setInternalPresetRootPath(QStringLiteral("../../configfs/"));
    g_globalConfig->setScreenRotate(false);
    g_globalConfig->setPresetPathEnding(QStringLiteral("preset"));
    g_globalConfig->setInternalPreset(true);
    m_root.reset();
}

void TestPresetFolder::fixtureFolderListsPresetsOnly()
{
    QCOMPARE(ConfigManager::getPresetNames(kFixtureFolder), (QStringList{"P-01", "P-03"}));
    // The folder is accepted with or without a trailing slash.
    QCOMPARE(ConfigManager::getPresetNames(kFixtureFolder + QLatin1Char('/')), (QStringList{"P-01", "P-03"}));
}

void TestPresetFolder::presetNameOfFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("name");

    QTest::newRow("upper case") << "P-01.XML" << "P-01";
    QTest::newRow("lower case") << "p-01.xml" << "P-01";
    QTest::newRow("mixed extension") << "Live.Xml" << "LIVE";
    // Only an extension at the very end is removed. P-01.XML.png keeps its full name in upper
    // case, so a preview can't be mistaken for preset P-01.
    QTest::newRow("preview") << "P-01.XML.png" << "P-01.XML.PNG";
    QTest::newRow("backup") << "P-01.XML.BAK" << "P-01.XML.BAK";
    QTest::newRow("other file") << "notes.txt" << "NOTES.TXT";
    QTest::newRow("extension only") << ".xml" << "";
}

void TestPresetFolder::presetNameOfFileName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, name);
    QCOMPARE(ConfigManager::getPresetName(fileName), name);
}

void TestPresetFolder::namesSortByCharacterCodeAndKeepDuplicates()
{
    // Expected order is by character, not by number: P-100 comes before P-11 because '0' sorts
    // before '1' in the fourth place, and P-2 comes last. P-01.XML and p-01.xml both give P-01,
    // and both stay in the list. This needs a file system that tells case apart.
    touch(horizontalFolder(), {"P-2.XML", "P-11.XML", "P-100.XML", "P-10.XML", "P-01.XML", "p-01.xml", "a-1.xml"});
    // A folder with a preset's extension must not appear as a preset.
    QDir().mkpath(horizontalFolder() + QStringLiteral("SUB.XML"));
    QCOMPARE(g_configManager.getPresetNames(false, ForcePresetPathHorizontal),
             (QStringList{"A-1", "P-01", "P-01", "P-10", "P-100", "P-11", "P-2"}));
}

void TestPresetFolder::emptyOrMissingFolderStandsInWithDefault_data()
{
    QTest::addColumn<bool>("createFolder");
    QTest::newRow("missing folder") << false;
    QTest::newRow("empty folder") << true;
}

void TestPresetFolder::emptyOrMissingFolderStandsInWithDefault()
{
    QFETCH(bool, createFolder);
    // In this row the folder exists but holds only files that don't count as presets, which has to
    // give the same results as no folder at all.
    if (createFolder)
        touch(horizontalFolder(), {"notes.txt", "P-01.XML.png"});
    TestSupport::StdoutCapture capture;
    QVERIFY(g_configManager.getPresetNames(false, ForcePresetPathHorizontal).isEmpty());
    QCOMPARE(g_configManager.getPresetNames(true, ForcePresetPathHorizontal), QStringList{"DEFAULT"});
    QVERIFY(g_configManager.getInternalPresetNames(ForcePresetPathHorizontal).isEmpty());
    g_configManager.createNewPresetName();
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("P-01"));
    QCOMPARE(g_configManager.getPresetState(), 2);
    // A missing folder is a normal state, so nothing is printed, unlike a folder path taken by a
    // regular file.
    QCOMPARE(capture.text(), QString());
    // Asking for names or for a new name must not create the folder: ov5h exists afterwards only
    // if touch() made it.
    QCOMPARE(QDir(root()).exists(QStringLiteral("ov5h")), createFolder);
}

void TestPresetFolder::newNameTakesFirstFreeNumber_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");

    // P-01 is taken and p-03.xml blocks P-03 in spite of its case, so the gap at P-02 is used. The
    // preview and backup files play no part.
    QTest::newRow("fixture") << QStringList{"P-01.XML", "p-03.xml", "P-01.XML.png", "P-01.XML.BAK", "notes.txt"} << "P-02";
    QTest::newRow("gap at one") << QStringList{"P-02.XML"} << "P-01";
    QTest::newRow("lower-case file blocks") << QStringList{"p-01.xml"} << "P-02";
    // P-01 to P-09 are taken by the padded names. The extra P-9.XML is a different name from P-09,
    // and the next free number is 10.
    QTest::newRow("one to nine, P-9 does not block") << (numberedFiles(9) << "P-9.XML") << "P-10";
    // Two digits are a minimum width, so the numbering goes on with P-100 after P-99.
    QTest::newRow("one to ninety-nine") << numberedFiles(99) << "P-100";
    QTest::newRow("preview does not block") << QStringList{"P-01.XML.png"} << "P-01";
}

void TestPresetFolder::newNameTakesFirstFreeNumber()
{
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    touch(horizontalFolder(), files);
    g_configManager.createNewPresetName();
    QCOMPARE(g_configManager.getPresetName(), expected);
    // A new name has no file behind it yet, so the name to load from stays empty.
    QCOMPARE(g_configManager.getPresetLoadName(), QString());
}

void TestPresetFolder::orientationFolders_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("folder");

    // Even numbers lead to ov5h and odd ones to ov5v. -1 lands in ov5h here because the screen is
    // not rotated.
    QTest::newRow("0") << 0 << "ov5h/preset/";
    QTest::newRow("1") << 1 << "ov5v/preset/";
    QTest::newRow("2 is horizontal") << 2 << "ov5h/preset/";
    QTest::newRow("3 is vertical") << 3 << "ov5v/preset/";
    QTest::newRow("-1 unrotated") << -1 << "ov5h/preset/";
}

void TestPresetFolder::orientationFolders()
{
    QFETCH(int, orientation);
    QFETCH(QString, folder);
    QCOMPARE(g_configManager.getInternalPresetPath(orientation), root() + folder);
    QCOMPARE(g_configManager.getPresetPath(orientation), root() + folder);
    // The stick folder hangs off the working directory, not off the internal root set in init().
    QCOMPARE(g_configManager.getExternalPresetPath(orientation),
             QDir::current().absoluteFilePath(QStringLiteral("usb-stick-simulated")) + QStringLiteral("/qor/") + folder);
}

void TestPresetFolder::currentOrientationFollowsRotation()
{
    // Each folder gets a name of its own, so the list shows which folder was read.
    touch(horizontalFolder(), {"H-1.XML"});
    touch(root() + QStringLiteral("ov5v/preset"), {"V-1.XML"});
    QCOMPARE(g_configManager.getPresetNames(false, ForcePresetPathCurrent), QStringList{"H-1"});
    QCOMPARE(g_configManager.getPresetPathWithoutEnding(), root() + QStringLiteral("ov5h/"));

    g_globalConfig->setScreenRotate(true);
    QCOMPARE(g_configManager.getPresetPath(ForcePresetPathCurrent), root() + QStringLiteral("ov5v/preset/"));
    QCOMPARE(g_configManager.getPresetNames(false, ForcePresetPathCurrent), QStringList{"V-1"});
    QCOMPARE(g_configManager.getPresetPathWithoutEnding(), root() + QStringLiteral("ov5v/"));
    // An explicit orientation wins over the rotation: the horizontal list is still H-1 while the
    // screen is rotated.
    QCOMPARE(g_configManager.getInternalPresetNames(ForcePresetPathHorizontal), QStringList{"H-1"});
}

void TestPresetFolder::pathEndingNamesPresetFolder()
{
    g_globalConfig->setPresetPathEnding(QStringLiteral("studio"));
    touch(root() + QStringLiteral("ov5h/studio"), {"S-1.XML"});
    // A decoy in the usual folder: P-01 would show up in the list if the path ending were ignored.
    touch(horizontalFolder(), {"P-01.XML"});
    QCOMPARE(g_configManager.getPresetPath(ForcePresetPathHorizontal), root() + QStringLiteral("ov5h/studio/"));
    QCOMPARE(g_configManager.getPresetNames(false, ForcePresetPathHorizontal), QStringList{"S-1"});
    QCOMPARE(g_configManager.getPresetPathWithoutEnding(), root() + QStringLiteral("ov5h/"));
}

void TestPresetFolder::imageFolders_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("folder");

    QTest::newRow("0") << 0 << "../images/horizontal/";
    QTest::newRow("2") << 2 << "../images/horizontal/";
    QTest::newRow("1") << 1 << "../images/vertical/";
    QTest::newRow("3") << 3 << "../images/vertical/";
    // Differs from the preset folders, where -1 gives the horizontal folder on an unrotated
    // screen.
    QTest::newRow("-1") << -1 << "../images/vertical/";
}

void TestPresetFolder::imageFolders()
{
    QFETCH(int, orientation);
    QFETCH(QString, folder);
    QCOMPARE(ConfigManager::getPathToImages(orientation), folder);
}

void TestPresetFolder::stickFoldersWhenInternalPresetOff()
{
    // The simulated stick is looked up below the working directory, so the test moves into the
    // temporary folder before building any stick path. The guard is local and ends before
    // cleanup() deletes that folder.
    TestSupport::ScopedCurrentDir workingFolder(m_root->path() + QStringLiteral("/work"));
    const QString stick = QDir::currentPath() + QStringLiteral("/usb-stick-simulated/qor/");
    // From the work folder this resolves to configfs inside the temporary root. The
    // "../../configfs/" of cleanup() would climb out of it.
    g_configManager.setInternalPresetRootPath(QStringLiteral("../configfs/"));
    g_globalConfig->setInternalPreset(false);

    // Without a stick the internal folders serve whatever the setting says.
    QCOMPARE(g_configManager.getPresetPath(0), QStringLiteral("../configfs/ov5h/preset/"));

    // Creating this folder is what makes the stick count as present: the same call gave the
    // internal path just before.
    touch(stick + QStringLiteral("ov5h/preset"), {"STICK-1.XML"});
    QCOMPARE(g_configManager.getPresetPath(0), stick + QStringLiteral("ov5h/preset/"));
    // Only the horizontal folder was created, yet the vertical path moves to the stick as well.
    QCOMPARE(g_configManager.getPresetPath(3), stick + QStringLiteral("ov5v/preset/"));
    QVERIFY(g_configManager.getPresetPathWithoutEnding().endsWith(QStringLiteral("/qor/ov5h/")));
    QCOMPARE(g_configManager.getPresetNames(false, ForcePresetPathHorizontal), QStringList{"STICK-1"});
    QCOMPARE(g_configManager.getExternalPresetNames(), QStringList{"STICK-1"});
    // The internal list ignores the setting and keeps reading the internal root, which has no
    // preset folder here.
    QVERIFY(g_configManager.getInternalPresetNames(ForcePresetPathHorizontal).isEmpty());
    g_globalConfig->setScreenRotate(true);
    QVERIFY(g_configManager.getPresetPathWithoutEnding().endsWith(QStringLiteral("/qor/ov5v/")));

    g_globalConfig->setInternalPreset(true);
    QCOMPARE(g_configManager.getPresetPath(0), QStringLiteral("../configfs/ov5h/preset/"));
    // The screen is still rotated from above, hence ov5v, while the explicit 0 in the previous
    // check gives ov5h.
    QCOMPARE(g_configManager.getPresetPathWithoutEnding(), QStringLiteral("../configfs/ov5v/"));
}

void TestPresetFolder::fileNameOfAllowedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("new name") << "P-01" << "P-01.XML";
    QTest::newRow("lower case") << "p-01" << "P-01.XML";
    // A single dot is allowed and is not taken for an extension; two dots in a row are refused, as
    // the "A..B" row below shows.
    QTest::newRow("space and dot") << "News 18.30" << "NEWS 18.30.XML";
    QTest::newRow("umlaut") << "Übertragung" << "ÜBERTRAGUNG.XML";
    // Only the exact name DEFAULT is reserved, not names that contain it.
    QTest::newRow("contains default") << "DEFAULT-2" << "DEFAULT-2.XML";
}

void TestPresetFolder::fileNameOfAllowedName()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QVERIFY(ConfigManager::isPresetNameAllowed(name));
    QCOMPARE(ConfigManager::getPresetFilename(name), fileName);
}

void TestPresetFolder::refusedNamesNeverBecomeFileNames_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("empty") << "";
    QTest::newRow("parent folder") << "..";
    QTest::newRow("climbs out") << "../../global";
    QTest::newRow("double dot inside") << "A..B";
    QTest::newRow("slash") << "ov5v/P-01";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("backslash") << "..\\P-01";
    // The NUL is added as a QChar because a plain C string would end there, and the row would test
    // the allowed name P-01 instead.
    QTest::newRow("NUL") << QString(QStringLiteral("P-01") + QChar(0) + QStringLiteral("X"));
    QTest::newRow("newline") << "P-01\nX";
    QTest::newRow("tab") << "P\t01";
    QTest::newRow("delete character") << QString(QStringLiteral("P-01") + QChar(0x7f));
    QTest::newRow("built-in name") << "DEFAULT";
    // Names are turned to upper case for the file name, so each spelling of the built-in name
    // would end up as DEFAULT and has to be refused.
    QTest::newRow("built-in name, lower case") << "default";
    QTest::newRow("built-in name, mixed case") << "Default";
}

// The caller gets no path at all, so nothing outside the preset folder (nor the
// folder itself under a file name) can be written or deleted through the name.
void TestPresetFolder::refusedNamesNeverBecomeFileNames()
{
    QFETCH(QString, name);
    touch(horizontalFolder(), {"P-01.XML"});
    TestSupport::StdoutCapture capture;
    QCOMPARE(ConfigManager::getPresetFilename(name), QString());
    QCOMPARE(g_configManager.getPresetFilePath(name, ForcePresetPathHorizontal), QString());
    const QString output = capture.text();
    // Two refused calls give one line each. The newline row also shows that the name is not
    // printed raw, since its line break would raise the count.
    QCOMPARE(output.count(QLatin1Char('\n')), 2);
    QVERIFY(output.startsWith(QStringLiteral("ConfigManager::getPresetFilename: ")));
    QCOMPARE(ConfigManager::getPresetNames(horizontalFolder()), QStringList{"P-01"});
}

void TestPresetFolder::fileOfAnyCaseResolvesToItsEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");

    QTest::newRow("upper-case file") << "P-01" << "P-01.XML";
    QTest::newRow("lower-case name, upper-case file") << "p-01" << "P-01.XML";
    // The spelling found on disk is returned, so saving P-03 writes to p-03.xml and doesn't add a
    // second file for the same preset.
    QTest::newRow("lower-case file") << "P-03" << "p-03.xml";
    // With both spellings on disk the upper-case file wins, even when the name is asked for in
    // lower case.
    QTest::newRow("both cases stored") << "p-05" << "P-05.XML";
    QTest::newRow("mixed-case file") << "LIVE" << "Live.Xml";
    // With no matching entry the result is the upper-case file name a new preset would get.
    QTest::newRow("no file yet") << "P-07" << "P-07.XML";
}

void TestPresetFolder::fileOfAnyCaseResolvesToItsEntry()
{
    QFETCH(QString, name);
    QFETCH(QString, entry);
    touch(horizontalFolder(), {"P-01.XML", "p-03.xml", "P-05.XML", "p-05.xml", "Live.Xml"});
    QCOMPARE(g_configManager.getPresetFilePath(name, ForcePresetPathHorizontal), horizontalFolder() + entry);
    QVERIFY(ConfigManager::isSamePresetName(name, ConfigManager::getPresetName(entry)));
}

void TestPresetFolder::regularFileInPlaceOfFolder()
{
    QDir().mkpath(root() + QStringLiteral("ov5h"));
    const QString blocker = root() + QStringLiteral("ov5h/preset");
    QVERIFY(TestSupport::writeFile(blocker, "keep me\n"));

    TestSupport::StdoutCapture capture;
    QVERIFY(g_configManager.getPresetNames(false, ForcePresetPathHorizontal).isEmpty());
    QCOMPARE(g_configManager.getPresetNames(true, ForcePresetPathHorizontal), QStringList{"DEFAULT"});
    // No file can exist below a regular file, so the caller gets an empty path instead of one that
    // fails later.
    QCOMPARE(g_configManager.getPresetFilePath(QStringLiteral("P-01"), ForcePresetPathHorizontal), QString());
    g_configManager.createNewPresetName();
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("P-01"));
    const QString output = capture.text();
    QVERIFY(output.contains(QStringLiteral("ConfigManager::getPresetNames: preset folder is not a folder: ")));
    QVERIFY(output.contains(QStringLiteral("ConfigManager::getPresetFilePath: preset folder is not a folder: ")));
    // The file in the way must keep its content, and the folder must hold nothing else: none of
    // the calls may replace it or write beside it.
    QCOMPARE(TestSupport::readFile(blocker), QByteArray("keep me\n"));
    QCOMPARE(QDir(root() + QStringLiteral("ov5h")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"preset"});
}

// Permission bits do not stop root, so the folder is made unreadable by a link that
// points to itself.
void TestPresetFolder::unreadableFolderListsNothing()
{
    QDir().mkpath(root() + QStringLiteral("ov5h"));
    const QString folder = root() + QStringLiteral("ov5h/preset");
    // The link target is relative to the link's own folder, so ov5h/preset leads back to itself
    // and can't be opened by any user.
    if (!QFile::link(QStringLiteral("preset"), folder))
        QSKIP("symbolic links are not available here");

    TestSupport::StdoutCapture capture;
    QVERIFY(g_configManager.getPresetNames(false, ForcePresetPathHorizontal).isEmpty());
    QCOMPARE(g_configManager.getPresetNames(true, ForcePresetPathHorizontal), QStringList{"DEFAULT"});
    // One message for each of the two listings above.
    QCOMPARE(capture.text().count(QStringLiteral("ConfigManager::getPresetNames: can't read preset folder: ")), 2);
    // isSymLink() looks at the link and not at its target, so this shows that the link was not
    // replaced by a real folder.
    QVERIFY(QFileInfo(folder).isSymLink());
}

void TestPresetFolder::presetNameIsSetOnly()
{
    touch(horizontalFolder(), {"P-01.XML"});
    // Compared at the end: setting a name, even that of an existing file, or going to the default
    // preset must leave the state as it was.
    const int state = g_configManager.getPresetState();
    g_configManager.setPresetName(QStringLiteral("P-01"));
    // The name is also readable through its attribute, which has to agree with what was set.
    QCOMPARE(g_configManager.getPresetNameAttribute()->getValue(), QStringLiteral("P-01"));
    g_configManager.loadDefaultPreset();
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("DEFAULT"));
    g_configManager.setPresetName(QString());
    QCOMPARE(g_configManager.getPresetName(), QString());
    QCOMPARE(g_configManager.getPresetState(), state);
    QCOMPARE(ConfigManager::getPresetNames(horizontalFolder()), QStringList{"P-01"});
}

QUILLON_TEST(TestPresetFolder)
#include "tst_presetfolder.moc"
