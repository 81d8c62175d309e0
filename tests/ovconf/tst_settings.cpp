/*
 * Tests the configurator's stored settings, its configuration root and its working folder through
 * the global g_Settings. Each test works in a temporary home, where home.newSettings() plays the
 * part of a program start, so calling it twice shows what survives a restart. getTempPath() only
 * decides which working folder serves and makeWorkingFolder() makes and records it, while
 * getConfigRootPath() fills a missing root and the working folder with it. Most checks compare
 * tree hashes taken before and after a call, so preparations must be finished before the first
 * hash. Message boxes are answered and log lines captured by helper objects that have to exist
 * before the call they observe.
 */
#include "faultyfilelayer.h"
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/ovconfapp.h"
#include "ovconf/settings.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

// Without a primary screen the expected rectangle is a null one.
QRect primaryScreenGeometry()
{
    return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
}

// Keeps the default locale of the process for the test's lifetime.
class ScopedDefaultLocale
{
public:
    // Members are initialised before the body runs, so m_previous already holds the old default
    // when the new one is set.
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_previous); }
    // A copy would restore the old locale a second time, possibly in the middle of another test.
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

private:
    // A default-constructed QLocale is a copy of the current default locale, which is why no
    // initialiser is needed.
    QLocale m_previous;
};

// QSettings objects on one file share their values within a process, so this also lists keys that
// have not reached the disk yet.
QStringList storedKeys(const QString& settingsFile)
{
    return QSettings(settingsFile, QSettings::IniFormat).allKeys();
}

// The folder the reset's question ("title|text") says the configurations are kept in;
// the folder they are taken from is named too when given.
QString keptRootNamed(const QString& box, const QString& from = QString())
{
    const QString kept = from.isEmpty() ? QStringLiteral("The current configurations are kept in ")
                                        : QStringLiteral("The configurations in %1 are kept in ").arg(from);
    // The whole sentence is matched, so a change of its wording fails the tests too. The path is
    // escaped because its characters could have a meaning in a pattern.
    const QRegularExpression question(
        QStringLiteral("^Restart of the Pravik needed\\.\\|This operation will end the Pravik immediatly\\. %1(.+)\\. "
                       "Press 'No' if you have unsaved configurations\\.$")
            .arg(QRegularExpression::escape(kept)));
    // Without a match this is an empty string, which no caller's check accepts as a folder name.
    return question.match(box).captured(1);
}

// The folders beside the root that a reset kept.
QStringList keptRoots(const QString& root)
{
    const QFileInfo info(root);
    // Gives bare folder names, not paths. For a root named "data" it finds the folders beside it
    // whose names begin with "data before reset ".
    return info.dir().entryList({info.fileName() + QStringLiteral(" before reset *")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

// The configurator's own settings and the folders they name.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void emptyStoreAnswersDefaults_data();
    void emptyStoreAnswersDefaults();
    void windowRectCountsOutsideFullScreenOnly();
    void saveStateIsWrittenAtOnceAndReportedEveryTime();
    void workingFolderIsPrivateAndStored();
    void refusedWorkingFolders_data();
    void refusedWorkingFolders();
    void ownWorkingFoldersAreTaken_data();
    void ownWorkingFoldersAreTaken();
    void unusableWorkingFolders_data();
    void unusableWorkingFolders();
    void cacheInsideTheDataFolder();
    void newRootIsFilledAndRefilledWhenDeleted();
    void newRootLeavesUnsavedChangesAlone();
    void missingDefaultsLeaveTheRootEmpty();
    void resetAllAnsweredNoChangesNothing();
    void resetAllAnsweredYesResetsAndQuits_data();
    void resetAllAnsweredYesResetsAndQuits();
    void resetThatCannotKeepTheConfigurationsChangesNothing();
    void garbledStoreReadsAsDefaults_data();
    void garbledStoreReadsAsDefaults();
};

// Only the language counts and not the country, so Austria gets "de" as well. A language other
// than German falls back to "en".
void TestSettings::emptyStoreAnswersDefaults_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "de";
    QTest::newRow("Austrian German") << QLocale(QLocale::German, QLocale::Austria) << "de";
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "en";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "en";
}

void TestSettings::emptyStoreAnswersDefaults()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    OvConfTest::TemporaryHome home;
    QVERIFY(home.isValid());
    // Set before the new settings are made and restored when the test returns, also after a failed
    // comparison.
    ScopedDefaultLocale scopedLocale(locale);
    home.newSettings();

    QCOMPARE(g_Settings->getLanguage(), language);
    QVERIFY(g_Settings->isFullScreen());
    QVERIFY(!g_Settings->isHorizontalScreen());
    QVERIFY(!g_Settings->getSaveState());
    QVERIFY(!g_Settings->getLastIsHardware());
    QVERIFY(!g_Settings->getDontShowMeAgainChooseAudioGroup());
    QCOMPARE(g_Settings->getLastConfigPath(), QString());
    QCOMPARE(g_Settings->getDefaultLoudnessType(), QString());
    QCOMPARE(g_Settings->getDefaultAudioGroup(), QString());
    QCOMPARE(g_Settings->getGeometry(), QByteArray());
    // Starts as true so that the check below proves that the call wrote false.
    bool valid = true;
    QCOMPARE(g_Settings->getWindowRect(&valid), primaryScreenGeometry());
    QVERIFY(!valid);
    // getTempPath() is left out of this test on purpose of the last check: it would store
    // app/tempPath, and the store could not stay empty.
    QVERIFY(g_Settings->isTempPathIsEmpty());
    // Nothing of this was stored.
    QVERIFY(storedKeys(home.settingsFile()).isEmpty());
}

void TestSettings::windowRectCountsOutsideFullScreenOnly()
{
    OvConfTest::TemporaryHome home;
    home.newSettings();
    QWidget window;
    window.setGeometry(100, 120, 300, 200);
    window.show();
    // The frame around the window is known only once the window is shown; read earlier, frame and
    // content could have the same position.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    g_Settings->setWindowRect(window);

    // The rectangle was handed over while full screen was still on, its default. It is not
    // answered now, but it is kept and comes to light once full screen is off.
    bool valid = true;
    QCOMPARE(g_Settings->getWindowRect(&valid), primaryScreenGeometry());
    QVERIFY(!valid);
    g_Settings->setFullScreen(false);
    const QRect frame = window.frameGeometry();
    // The offset from the frame's corner to the content's corner. With the content at (100, 120)
    // and the frame at (96, 96) it is (4, 24), so the expected rectangle starts at (92, 72) and
    // has the frame's size.
    const QPoint frameSize = window.geometry().topLeft() - frame.topLeft();
    QCOMPARE(g_Settings->getWindowRect(&valid), frame.translated(-frameSize));
    QVERIFY(valid);
    g_Settings->setFullScreen(true);
    // The flag is optional: a null pointer is accepted.
    QCOMPARE(g_Settings->getWindowRect(nullptr), primaryScreenGeometry());
}

// The flag is in the file as soon as it is set, so that a crash right after it keeps it.
void TestSettings::saveStateIsWrittenAtOnceAndReportedEveryTime()
{
    OvConfTest::TemporaryHome home;
    home.newSettings();
    // The spy is bound to this one Settings object, so it has to be made after newSettings().
    QSignalSpy spy(g_Settings, &Settings::changedSaveState);
    g_Settings->setSaveState(true);
    // Reads the raw file, because a second QSettings object in this process would show the value
    // even before it was written.
    QVERIFY(TestSupport::readFile(home.settingsFile()).contains("saveState=true"));
    // Setting the same value again must still send the signal, hence three signals for true, true
    // and false.
    g_Settings->setSaveState(true);
    g_Settings->setSaveState(false);
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QCOMPARE(spy.at(2).at(0).toBool(), false);
    QVERIFY(!g_Settings->getSaveState());
}

// The working folder lies in the user's cache folder, not in the shared temporary
// folder. Asking for it never makes it; making it gives it to its owner alone and
// records, in the store, that the configurator made it.
void TestSettings::workingFolderIsPrivateAndStored()
{
    OvConfTest::TemporaryHome home;
    home.newSettings();
    const QString path = g_Settings->getTempPath();
    QCOMPARE(path, home.workingFolder());
    QVERIFY(path.contains(QStringLiteral("/QOR/Pravik PK2 - ")));
    QCOMPARE(path, QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/QOR-TMP"));
    QVERIFY(QFileInfo(path).absolutePath() != QDir::tempPath());
    // Not even the parent folder exists after the question, so nothing on the way to the folder
    // was made either.
    QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
    QCOMPARE(workingFolder(), path);
    QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
    // Still the first run, although getTempPath() has stored the path by now: the answer does not
    // follow from the stored key alone.
    QVERIFY(g_Settings->isTempPathIsEmpty());
    QCOMPARE(QSettings(home.settingsFile(), QSettings::IniFormat).value("app/tempPath").toString(), path);
    // The path is stored when asked for, but the record of made folders appears only with
    // makeWorkingFolder(). The two keys must not be confused, since the record decides later
    // whether a folder counts as the configurator's.
    QVERIFY(!QSettings(home.settingsFile(), QSettings::IniFormat).contains("app/madeWorkingFolders"));

    QVERIFY(g_Settings->makeWorkingFolder(path));
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QFileInfo(path).permissions(), OvConfTest::userOnly());
    QCOMPARE(QSettings(home.settingsFile(), QSettings::IniFormat).value("app/madeWorkingFolders").toStringList(),
             QStringList{path});
    // Asked again in the same run, as filling a new root does, it is still the first run.
    QCOMPARE(g_Settings->getTempPath(), path);
    QVERIFY(g_Settings->isTempPathIsEmpty());

    // Only a new start ends the first run; the same path is then found in the store and the answer
    // turns to false.
    home.newSettings();
    QCOMPARE(g_Settings->getTempPath(), path);
    QVERIFY(!g_Settings->isTempPathIsEmpty());
    // Removed from outside, it is not made again by asking.
    QVERIFY(QDir(path).removeRecursively());
    QCOMPARE(g_Settings->getTempPath(), path);
    QVERIFY(!QFileInfo::exists(path));
}

// A stored working folder that is not the configurator's own is left alone, said in the
// log and, once, to the operator; the default working folder serves and is stored. A
// folder's contents make it neither the configurator's nor another's: only the store's
// record of the folders the configurator made does.
void TestSettings::refusedWorkingFolders_data()
{
    // The kind selects how the test prepares the folder. The reason may hold {root}, since the
    // temporary home and its paths are not known yet when the rows are made.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("link to a folder") << "link" << "it is a link";
    QTest::newRow("another user's folder") << "foreign" << "it belongs to another user";
    QTest::newRow("a file") << "file" << "it is not a folder";
    QTest::newRow("relative path") << "relative" << "it is not an absolute path";
    QTest::newRow("empty path") << "empty" << "it is not an absolute path";
    QTest::newRow("the user's documents") << "documents" << "its name is not QOR-TMP";
    QTest::newRow("another configuration") << "configuration" << "its name is not QOR-TMP";
    QTest::newRow("a folder of that name the configurator did not make")
        << "userFile" << "the Pravik did not make it";
    QTest::newRow("a configuration copied there by hand") << "copied" << "the Pravik did not make it";
    QTest::newRow("a folder of the configuration root") << "inside root" << "it lies inside the configuration root {root}";
    QTest::newRow("the configuration root itself, reached through a link")
        << "root through a link" << "it lies inside the configuration root {root}";
    QTest::newRow("a folder holding the configuration root")
        << "holding root" << "the configuration root {root} lies inside it";
}

// Prepares one kind of folder, hashes it, starts the settings on it and then expects the default
// path, one log line, one notice and unchanged trees.
void TestSettings::refusedWorkingFolders()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    OvConfTest::TemporaryHome home;
    const QString target = home.path() + QStringLiteral("/target");
    QVERIFY(QDir().mkpath(target));
    QVERIFY(TestSupport::writeFile(target + QStringLiteral("/notes.txt"), "the user's notes"));
    // Carries the accepted name by default, so that the rows about links, owners and places are
    // not refused for their name already.
    QString stored = home.path() + QStringLiteral("/QOR-TMP");
    QString root = home.path() + QStringLiteral("/root");
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(target, stored));
    } else if (kind == QLatin1String("foreign")) {
        QVERIFY(QDir().mkpath(stored));
        // Changing the owner needs the superuser's rights, so in an ordinary run this row is
        // skipped.
        if (::chown(QFile::encodeName(stored).constData(), 65534, 65534) != 0)
            QSKIP("only the superuser can give a folder to another user");
    } else if (kind == QLatin1String("file")) {
        QVERIFY(TestSupport::writeFile(stored, "file"));
    } else if (kind == QLatin1String("relative")) {
        stored = QStringLiteral("QOR-TMP");
    } else if (kind == QLatin1String("empty")) {
        stored.clear();
    } else if (kind == QLatin1String("documents")) {
        stored = target;
    } else if (kind == QLatin1String("configuration")) {
        stored = home.path() + QStringLiteral("/QOR-SDI");
        QVERIFY(OvConfTest::copyTree(OvConfTest::shippedConfigurations() + QStringLiteral("/QOR-SDI"), stored));
    } else if (kind == QLatin1String("userFile")) {
        QVERIFY(QDir().mkpath(stored));
        QVERIFY(TestSupport::writeFile(stored + QStringLiteral("/notes.txt"), "the user's notes"));
    } else if (kind == QLatin1String("copied")) {
        QVERIFY(OvConfTest::copyTree(OvConfTest::shippedConfigurations() + QStringLiteral("/QOR-Default"), stored));
    } else if (kind == QLatin1String("inside root")) {
        stored = root + QStringLiteral("/QOR-TMP");
        QVERIFY(QDir().mkpath(stored));
    } else if (kind == QLatin1String("root through a link")) {
        // Root and working folder are one folder reached by two paths, home/QOR-TMP and
        // home/alias/QOR-TMP. Comparing the paths as text would not notice it.
        root = home.path() + QStringLiteral("/QOR-TMP");
        QVERIFY(QDir().mkpath(root));
        stored = home.path() + QStringLiteral("/alias/QOR-TMP");
        QVERIFY(QFile::link(home.path(), home.path() + QStringLiteral("/alias")));
    } else {
        // The remaining kind, "holding root": making the root also makes the stored folder around
        // it.
        root = stored + QStringLiteral("/configurations");
        QVERIFY(QDir().mkpath(root));
    }
    // Both hashes are taken before the settings start, so that anything the start itself did would
    // show as well.
    const QByteArray targetBefore = OvConfTest::treeHash(target);
    const QByteArray storedBefore = OvConfTest::treeHash(stored);
    home.newSettings();
    // The root must be set before the working folder is asked for, because three of the reasons
    // depend on where the root lies.
    g_Settings->setConfigRootPath(root);
    g_Settings->setTempPath(stored);

    TestSupport::MessageCapture capture;
    const QString path = g_Settings->getTempPath();
    QCOMPARE(path, home.workingFolder());
    // The default path is handed out and stored, but the refusal does not make the folder.
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QSettings(home.settingsFile(), QSettings::IniFormat).value("app/tempPath").toString(), path);
    reason.replace(QLatin1String("{root}"), root);
    QVERIFY2(capture.lines().contains(QStringLiteral("The working folder %1 is refused: %2").arg(stored, reason)),
             qPrintable(capture.lines().join(QLatin1Char('\n'))));
    QCOMPARE(g_Settings->takeWorkingFolderNotice(),
             QStringLiteral("The working folder %1 named in the Pravik's settings was left alone: %2. The Pravik works "
                            "in %3 instead.")
                 .arg(stored, reason, path));
    // Taking the notice also clears it, so the operator is told once.
    QCOMPARE(g_Settings->takeWorkingFolderNotice(), QString());
    QCOMPARE(OvConfTest::treeHash(target), targetBefore);
    QCOMPARE(OvConfTest::treeHash(stored), storedBefore);
    // The default has replaced the refused path in the store, so asking again gives the same
    // answer.
    QCOMPARE(g_Settings->getTempPath(), path);
}

// The default working folder is the configurator's by its place, whatever a copy of a
// configuration or of the meter left in it; another one is while it is missing, and
// once the configurator made it, whatever it holds then. Both stay taken at the next
// start, unchanged.
void TestSettings::ownWorkingFoldersAreTaken_data()
{
    // An empty list means that the folder does not exist at all. An entry ending in a dot stands
    // for a folder, so "." alone gives an existing empty one.
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<QStringList>("entries");
    const QStringList meter{"global.xml", "ov5h/preset/P.XML", "touchscreen/pointercal-800x480.txt", "crashlog.txt"};
    QTest::newRow("default, missing") << true << QStringList();
    QTest::newRow("default, empty") << true << QStringList{"."};
    QTest::newRow("default, a configuration's items")
        << true << QStringList{"global.xml", "logo.png", "ov5h/preset/P.XML", "ov5v/preset/P.XML.png", "TempLogo.png"};
    QTest::newRow("default, the meter's configuration with its touch calibration") << true << meter;
    QTest::newRow("default, an empty folder the meter brought") << true << QStringList{"global.xml", "touchscreen/."};
    // Contents unlike those of a configuration do not matter either: the default folder is
    // accepted for its place.
    QTest::newRow("default, anything else") << true << QStringList{"notes.txt", ".git/objects/ab", "Pictures/a.png"};
    // A missing folder elsewhere can be taken because there is nothing in it that could belong to
    // someone else.
    QTest::newRow("elsewhere, missing") << false << QStringList();
    QTest::newRow("elsewhere, made by the configurator, the meter's configuration") << false << meter;
}

void TestSettings::ownWorkingFoldersAreTaken()
{
    QFETCH(bool, isDefault);
    QFETCH(QStringList, entries);
    OvConfTest::TemporaryHome home;
    home.newSettings();
    const QString stored = isDefault ? home.workingFolder() : home.path() + QStringLiteral("/QOR-TMP");
    // Made through the settings and not by mkpath() alone, since this call enters the folder in
    // the store's record. Without that the row "elsewhere, made by the configurator" would be
    // refused.
    if (!entries.isEmpty())
        QVERIFY(g_Settings->makeWorkingFolder(stored));
    for (const QString& entry : entries) {
        const QString path = stored + QLatin1Char('/') + entry;
        // "touchscreen/." makes the folder touchscreen and no file, while "ov5h/preset/P.XML"
        // makes ov5h/preset and then has the file written into it.
        QVERIFY(QDir().mkpath(entry.endsWith(QLatin1Char('.')) ? path : QFileInfo(path).absolutePath()));
        if (!entry.endsWith(QLatin1Char('.')))
            QVERIFY(TestSupport::writeFile(path, "own"));
    }
    QByteArray before = OvConfTest::treeHash(stored);
    // The second pass shows that a folder taken once is taken again, and for the missing rows it
    // meets the folder that the first pass made.
    for (int start = 0; start < 2; ++start) {
        home.newSettings();
        if (!isDefault)
            g_Settings->setTempPath(stored);
        QCOMPARE(g_Settings->getTempPath(), stored);
        QCOMPARE(g_Settings->takeWorkingFolderNotice(), QString());
        // Asking for the path must not alter the folder, nor make it where it is missing.
        QCOMPARE(OvConfTest::treeHash(stored), before);
        // As the start does: a missing folder is made, and recorded as the configurator's.
        QVERIFY(g_Settings->makeWorkingFolder(stored));
        before = OvConfTest::treeHash(stored);
    }
}

// Without a usable working folder nothing is handed out: a default folder that is no
// folder, or a link, leaves none. A stored path whose parent is a file is handed out,
// but it cannot be made.
void TestSettings::unusableWorkingFolders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the default a file") << "file" << "it is not a folder";
    QTest::newRow("the default a link to the user's folder") << "link" << "it is a link";
}

void TestSettings::unusableWorkingFolders()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    OvConfTest::TemporaryHome home;
    const QString users = home.path() + QStringLiteral("/users");
    QVERIFY(QDir().mkpath(users));
    QVERIFY(TestSupport::writeFile(users + QStringLiteral("/notes.txt"), "the user's notes"));
    // Nothing has made the parent of the default folder yet, and neither a file nor a link can be
    // put there without it.
    QVERIFY(QDir().mkpath(QFileInfo(home.workingFolder()).absolutePath()));
    if (kind == QLatin1String("file"))
        QVERIFY(TestSupport::writeFile(home.workingFolder(), "the user's notes"));
    else
        QVERIFY(QFile::link(users, home.workingFolder()));
    // Hashes the parent so that the file or link in the default folder's place is part of the
    // comparison.
    const QByteArray before = OvConfTest::treeHash(QFileInfo(home.workingFolder()).absolutePath());
    home.newSettings();
    // The default is itself the folder that cannot serve, so there is no other to fall back on and
    // the path is empty.
    QCOMPARE(g_Settings->getTempPath(), QString());
    QCOMPARE(g_Settings->takeWorkingFolderNotice(),
             QStringLiteral("The working folder %1 was left alone: %2. No other working folder can serve; please move "
                            "it aside or choose another.")
                 .arg(home.workingFolder(), reason));
    // The empty path must be turned down as well, without touching the folder beside it.
    QVERIFY(!g_Settings->makeWorkingFolder(g_Settings->getTempPath()));
    QCOMPARE(OvConfTest::treeHash(QFileInfo(home.workingFolder()).absolutePath()), before);
    QCOMPARE(TestSupport::readFile(users + QStringLiteral("/notes.txt")), QByteArray("the user's notes"));

    QVERIFY(TestSupport::writeFile(home.path() + QStringLiteral("/parent"), "file"));
    const QString underAFile = home.path() + QStringLiteral("/parent/QOR-TMP");
    // From here on the case is another one: the stored path passes because nothing exists there,
    // and only the attempt to make it fails.
    g_Settings->setTempPath(underAFile);
    TestSupport::MessageCapture capture;
    QCOMPARE(g_Settings->getTempPath(), underAFile);
    QVERIFY(!g_Settings->makeWorkingFolder(underAFile));
    QVERIFY(capture.lines().contains(QStringLiteral("Can't make temp dir")));
    QCOMPARE(TestSupport::readFile(home.path() + QStringLiteral("/parent")), QByteArray("file"));
}

// Where the cache folder is a link into the data folder (the two folders the same), the
// default working folder would lie inside the configuration root: it lies beside the
// root instead, named after it, and a first start fills the root with the shipped
// configurations only.
void TestSettings::cacheInsideTheDataFolder()
{
    OvConfTest::TemporaryHome home;
    const QString cache = PlatformPaths::cacheFolder();
    QVERIFY(QDir().mkpath(QFileInfo(cache).absolutePath()));
    // From now on a path through the cache folder ends in the data folder, which is also the
    // default root.
    QVERIFY(QFile::link(home.dataFolder(), cache));
    const QString beside = home.dataFolder() + QStringLiteral(" cache");
    // Runs at each way out, also when a comparison fails and returns early. QFile::remove() takes
    // away the link itself and not the folder behind it.
    const auto removeLink = qScopeGuard([cache, beside] {
        QFile::remove(cache);
        QDir(beside).removeRecursively();
    });
    home.newSettings();

    // Asked for before the root, so the choice must already take into account where the root is
    // going to be.
    const QString working = g_Settings->getTempPath();
    QCOMPARE(working, beside + QStringLiteral("/QOR-TMP"));
    QCOMPARE(g_Settings->takeWorkingFolderNotice(), QString());
    const QString root = g_Settings->getConfigRootPath();
    QCOMPARE(root, home.dataFolder());
    // Equal hashes show that the working folder did not end up among the configurations.
    QCOMPARE(OvConfTest::treeHash(root), OvConfTest::treeHash(OvConfTest::shippedConfigurations()));
    QCOMPARE(OvConfTest::treeHash(working + QStringLiteral("/ov5v")),
             OvConfTest::treeHash(root + QStringLiteral("/QOR-Default/ov5v")));
    QCOMPARE(QFileInfo(working).permissions(), OvConfTest::userOnly());

    // The default of an earlier run, inside the root, is left alone.
    home.newSettings();
    // This path names the cache folder but leads through the link into the root, so it has to be
    // resolved before it can be recognised.
    g_Settings->setTempPath(cache + QStringLiteral("/QOR-TMP"));
    QCOMPARE(g_Settings->getTempPath(), working);
    QVERIFY(g_Settings->takeWorkingFolderNotice().contains(QStringLiteral("it lies inside the configuration root")));
}

// A new root is filled from the shipped configurations and the default configuration is
// copied, filtered, into the working folder; a root deleted by hand comes back.
void TestSettings::newRootIsFilledAndRefilledWhenDeleted()
{
    OvConfTest::TemporaryHome home;
    home.newSettings();
    // Makes sure that there is something to copy; otherwise the comparisons below could agree on
    // empty trees.
    QVERIFY(QFileInfo::exists(OvConfTest::shippedConfigurations() + QStringLiteral("/QOR-Default/global.xml")));
    const QByteArray shipped = OvConfTest::treeHash(OvConfTest::shippedConfigurations());

    // The first pass meets a new home, the second a home whose root is gone but whose working
    // folder and store are still there.
    for (int start = 0; start < 2; ++start) {
        // This call does the filling, so the checks of the working folder have to come after it.
        const QString root = g_Settings->getConfigRootPath();
        QCOMPARE(root, home.dataFolder());
        QCOMPARE(OvConfTest::treeHash(root), shipped);
        const QString working = g_Settings->getTempPath();
        QCOMPARE(QFileInfo(working).permissions(), OvConfTest::userOnly());
        const QStringList top = QDir(working).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // The list is complete, so an item of the default configuration that the filter should
        // hold back would fail here. Hidden entries are included for the same reason.
        QCOMPARE(top, (QStringList{"global.xml", "logo.png", "ov5h", "ov5v"}));
        QCOMPARE(OvConfTest::treeHash(working + QStringLiteral("/ov5h")),
                 OvConfTest::treeHash(root + QStringLiteral("/QOR-Default/ov5h")));
        // The next start after the root was deleted by hand.
        QVERIFY(QDir(root).removeRecursively());
        QVERIFY(TestSupport::writeFile(working + QStringLiteral("/global.xml"), "edited"));
        home.newSettings();
    }
}

// A root made anew leaves unsaved changes in the working folder as they are: the start
// asks about them next.
void TestSettings::newRootLeavesUnsavedChangesAlone()
{
    OvConfTest::TemporaryHome home;
    home.newSettings();
    const QString root = g_Settings->getConfigRootPath();
    const QString working = g_Settings->getTempPath();
    QVERIFY(TestSupport::writeFile(working + QStringLiteral("/ov5v/preset/UNSAVED.XML"), "unsaved"));
    // This flag tells the next start that the working folder holds changes not saved yet. It is
    // written at once and so outlives the change of the settings object.
    g_Settings->setSaveState(true);
    const QByteArray before = OvConfTest::treeHash(working);
    QVERIFY(QDir(root).removeRecursively());

    home.newSettings();
    // Filling the root is the step that would also copy the default configuration over the working
    // folder, so it must happen before the hash is compared.
    QCOMPARE(g_Settings->getConfigRootPath(), root);
    QCOMPARE(OvConfTest::treeHash(root), OvConfTest::treeHash(OvConfTest::shippedConfigurations()));
    QCOMPARE(OvConfTest::treeHash(g_Settings->getTempPath()), before);
}

void TestSettings::missingDefaultsLeaveTheRootEmpty()
{
    OvConfTest::TemporaryHome home;
    OvConfTest::TemporaryBundle bundle;
    QVERIFY(bundle.isValid());
    // Only the temporary bundle's copy is removed. This has to precede getConfigRootPath(), which
    // looks for the initial configurations.
    QVERIFY(QDir(bundle.resourceFolder() + QStringLiteral("/ovconf/Res/DefaultConfigurations")).removeRecursively());
    home.newSettings();
    TestSupport::MessageCapture capture;
    const QString root = g_Settings->getConfigRootPath();
    QVERIFY(capture.lines().contains(QStringLiteral("No initial configurations found!")));
    // The root is made even when there is nothing to put into it.
    QVERIFY(QFileInfo(root).isDir());
    QVERIFY(QDir(root).isEmpty());
    QVERIFY(QDir(g_Settings->getTempPath()).isEmpty());
}

void TestSettings::resetAllAnsweredNoChangesNothing()
{
    OvConfTest::TemporaryHome home;
    home.newSettings();
    const QString root = g_Settings->getConfigRootPath();
    g_Settings->setLanguage(QStringLiteral("de"));
    // The edit makes the root differ from the shipped configurations, so a reset in spite of the
    // answer would change the hash.
    QVERIFY(TestSupport::writeFile(root + QStringLiteral("/QOR-Default/global.xml"), "edited"));
    const QByteArray rootBefore = OvConfTest::treeHash(root);
    const QByteArray workingBefore = OvConfTest::treeHash(g_Settings->getTempPath());
    const QStringList keysBefore = storedKeys(home.settingsFile());
    // A reset that goes through replaces the global object, so an unchanged pointer shows that
    // none took place.
    Settings* settings = g_Settings;

    OvConfTest::MessageBoxAnswers answers(QMessageBox::No);
    g_Settings->resetAll();
    QCOMPARE(answers.boxes().size(), 1);
    // The question already names the folder, but keptRoots() below shows that it is not made
    // before the answer.
    QVERIFY2(keptRootNamed(answers.boxes().first()).startsWith(root + QStringLiteral(" before reset ")),
             qPrintable(answers.boxes().first()));
    QCOMPARE(g_Settings, settings);
    QCOMPARE(OvConfTest::treeHash(root), rootBefore);
    QCOMPARE(OvConfTest::treeHash(g_Settings->getTempPath()), workingBefore);
    QCOMPARE(storedKeys(home.settingsFile()), keysBefore);
    QCOMPARE(keptRoots(root), QStringList());
}

void TestSettings::resetAllAnsweredYesResetsAndQuits_data()
{
    QTest::addColumn<QString>("root");
    QTest::newRow("the data folder as root") << "data";
    QTest::newRow("the kept folder's name taken") << "taken";
    QTest::newRow("a root chosen elsewhere") << "elsewhere";
}

// The operator's configurations are never destroyed: the data folder goes aside to the
// folder the question names, and a new one holds the shipped configurations. A root
// chosen elsewhere stays as it is.
void TestSettings::resetAllAnsweredYesResetsAndQuits()
{
    QFETCH(QString, root);
    OvConfTest::TemporaryHome home;
    home.newSettings();
    const QString dataFolder = g_Settings->getConfigRootPath();
    const QString working = g_Settings->getTempPath();
    // Makes the data folder unlike the shipped configurations, so the folder set aside and the new
    // one cannot be mistaken for each other.
    QVERIFY(QDir(dataFolder + QStringLiteral("/QOR-Default")).removeRecursively());
    QVERIFY(QDir().mkpath(dataFolder + QStringLiteral("/Mine/ov5h/preset")));
    QVERIFY(TestSupport::writeFile(dataFolder + QStringLiteral("/Mine/global.xml"), "mine"));
    QVERIFY(TestSupport::writeFile(dataFolder + QStringLiteral("/Mine/ov5h/preset/MINE.XML"), "<Config>mine</Config>"));
    QVERIFY(TestSupport::writeFile(working + QStringLiteral("/global.xml"), "edited"));
    const QByteArray dataBefore = OvConfTest::treeHash(dataFolder);
    // Taken in this minute and the next, so that the question meets a taken name.
    QStringList taken;
    if (root == QLatin1String("taken")) {
        const QDateTime now = QDateTime::currentDateTime();
        // The names go down to the minute. If the test is at 10:59:58 here, the folders for 10-59
        // and 11-00 are both taken, and the reset meets one of them even if the minute changes in
        // between.
        for (const QDateTime& when : {now, now.addSecs(60)}) {
            taken.append(dataFolder + QStringLiteral(" before reset ") + when.toString(QStringLiteral("yyyy-MM-dd HH-mm")));
            QVERIFY(QDir().mkpath(taken.last()));
            QVERIFY(TestSupport::writeFile(taken.last() + QStringLiteral("/earlier.txt"), "an earlier reset"));
        }
    }
    const QString elsewhere = home.path() + QStringLiteral("/Chosen root");
    if (root == QLatin1String("elsewhere")) {
        QVERIFY(QDir().mkpath(elsewhere + QStringLiteral("/Chosen")));
        QVERIFY(TestSupport::writeFile(elsewhere + QStringLiteral("/Chosen/global.xml"), "chosen"));
        g_Settings->setConfigRootPath(elsewhere);
    }
    // Taken in every row; where no root was chosen elsewhere, it serves to show that none
    // appeared.
    const QByteArray elsewhereBefore = OvConfTest::treeHash(elsewhere);
    // Two stored values that the reset has to remove; the check for an empty list of keys relies
    // on them.
    g_Settings->setLanguage(QStringLiteral("de"));
    g_Settings->setFullScreen(false);
    // Kept for comparing the pointers only: the object may be gone after the reset.
    Settings* previous = g_Settings;

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Yes);
    // The reset has to run inside the event loop, because a request to quit made before exec()
    // would have no effect.
    QTimer::singleShot(0, [] { g_Settings->resetAll(); });
    // Ends the loop with another code should the reset not quit.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(60000);
    // The code 0 comes from the reset's own quit; the watchdog would give 99.
    QCOMPARE(QCoreApplication::exec(), 0);

    QCOMPARE(answers.boxes().size(), 1);
    // When the root lies elsewhere the question also names the data folder, since that is the one
    // set aside and not the root in use.
    const QString kept = keptRootNamed(answers.boxes().first(), root == QLatin1String("elsewhere") ? dataFolder : QString());
    // Expects the date and minute after the data folder's name, with " 2" added when the plain
    // name is taken. Both arguments go into one arg() call, so a percent sign in the path is not
    // taken for a placeholder.
    QVERIFY2(QRegularExpression(QStringLiteral("^%1 before reset \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d%2$")
                                    .arg(QRegularExpression::escape(dataFolder),
                                         root == QLatin1String("taken") ? QStringLiteral(" 2") : QString()))
                 .match(kept)
                 .hasMatch(),
             qPrintable(answers.boxes().first()));
    QCOMPARE(OvConfTest::treeHash(kept), dataBefore);
    QCOMPARE(TestSupport::readFile(kept + QStringLiteral("/Mine/ov5h/preset/MINE.XML")), QByteArray("<Config>mine</Config>"));
    // The folders of earlier resets still hold their one file, so nothing was moved into them or
    // merged with them.
    for (const QString& earlier : std::as_const(taken))
        QCOMPARE(OvConfTest::treeEntries(earlier), QStringList{"earlier.txt"});
    // One more than before: a single folder in the plain case, three where two names were taken.
    QCOMPARE(keptRoots(dataFolder).size(), taken.size() + 1);
    QVERIFY(g_Settings != previous);
    // The data folder is filled anew even when the root in use was elsewhere.
    QCOMPARE(OvConfTest::treeHash(dataFolder), OvConfTest::treeHash(OvConfTest::shippedConfigurations()));
    QCOMPARE(OvConfTest::treeHash(elsewhere), elsewhereBefore);
    QVERIFY(storedKeys(home.settingsFile()).isEmpty());
    QCOMPARE(QDir(working).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"global.xml", "logo.png", "ov5h", "ov5v"}));
    // The unsaved edit is gone, replaced by the default configuration's file.
    QVERIFY(TestSupport::readFile(working + QStringLiteral("/global.xml")) != QByteArray("edited"));
}

// Where the data folder cannot go aside, nothing is reset: the operator is told, every
// folder and key stays, and the program goes on.
void TestSettings::resetThatCannotKeepTheConfigurationsChangesNothing()
{
    OvConfTest::TemporaryHome home;
    home.newSettings();
    const QString root = g_Settings->getConfigRootPath();
    const QString working = g_Settings->getTempPath();
    QVERIFY(QDir().mkpath(root + QStringLiteral("/Mine")));
    QVERIFY(TestSupport::writeFile(root + QStringLiteral("/Mine/global.xml"), "mine"));
    QVERIFY(TestSupport::writeFile(working + QStringLiteral("/global.xml"), "edited"));
    g_Settings->setLanguage(QStringLiteral("de"));
    const QByteArray rootBefore = OvConfTest::treeHash(root);
    const QByteArray workingBefore = OvConfTest::treeHash(working);
    const QStringList keysBefore = storedKeys(home.settingsFile());
    Settings* settings = g_Settings;
    OvConfTest::FaultyFileLayer layer;
    // Comes after all preparations, since the files above could not be written into a read-only
    // root.
    layer.makeReadOnly(root);

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Yes);
    // The answer Yes is for the question; the box that reports the failure has a title of its own
    // and gets Ok.
    answers.answerTitle(QStringLiteral("Reset failed."), QMessageBox::Ok);
    g_Settings->resetAll();
    QCOMPARE(answers.boxes().size(), 2);
    const QString kept = keptRootNamed(answers.boxes().first());
    // The failure names the same target folder as the question did, so the operator can relate the
    // two.
    QCOMPARE(answers.boxes().last(), QStringLiteral("Reset failed.|The configurations in %1 could not be moved to %2: "
                                                    "Read-only file system. Nothing was reset.")
                                         .arg(root, kept));
    QCOMPARE(g_Settings, settings);
    QCOMPARE(OvConfTest::treeHash(root), rootBefore);
    QCOMPARE(OvConfTest::treeHash(working), workingBefore);
    QCOMPARE(storedKeys(home.settingsFile()), keysBefore);
    // The failed move must not leave an empty or half-filled folder behind.
    QCOMPARE(keptRoots(root), QStringList());
}

void TestSettings::garbledStoreReadsAsDefaults_data()
{
    QTest::addColumn<QByteArray>("text");
    // The empty text is a mark: the test fills it with generated bytes.
    QTest::newRow("random bytes") << QByteArray();
    QTest::newRow("garbled values") << QByteArray("[app]\ntempPath=\x01\x02relative\nMainWindowRect=@Rect(nonsense)\n"
                                                  "fullScreen=false\nconfigRootPath=\n[app\n=\n");
}

void TestSettings::garbledStoreReadsAsDefaults()
{
    QFETCH(QByteArray, text);
    OvConfTest::TemporaryHome home;
    if (text.isEmpty()) {
        text.resize(4096);
        // The fixed seed gives the same bytes in each run, so a failure can be repeated.
        QRandomGenerator generator(40);
        for (char& byte : text)
            byte = char(generator.bounded(256));
    }
    // The file has to be in place before newSettings(), and its folder does not exist in a new
    // home.
    QVERIFY(QDir().mkpath(QFileInfo(home.settingsFile()).absolutePath()));
    QVERIFY(TestSupport::writeFile(home.settingsFile(), text));
    home.newSettings();
    bool valid = true;
    QCOMPARE(g_Settings->getWindowRect(&valid), primaryScreenGeometry());
    QVERIFY(!valid);
    QVERIFY(!g_Settings->getSaveState());
    const QString working = g_Settings->getTempPath();
    // Either no folder or the default one is a valid answer; a path made of the garbled text is
    // not.
    QVERIFY(working.isEmpty() || working == home.workingFolder());
    // The result is not compared: the call only has to return with such a store.
    g_Settings->getConfigRootPath();
}

QUILLON_TEST(TestSettings)
#include "tst_settings.moc"
