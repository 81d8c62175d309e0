#include "guardsockets.h"
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/instancelock.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/nofocusstyle.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/ovconfstart.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList topLevelEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Puts a named pipe ("pipe") or a link to /dev/zero ("zero") in the file's place.
bool replaceByNoRegularFile(const QString& path, const QString& entry)
{
    if (!QFile::remove(path))
        return false;
    if (entry == QLatin1String("pipe"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

} // namespace

// The start of the program as a new user meets it, with fake plug-ins in a bundle.
class TestOvConfStart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstStartOpensOnTheDefaultConfiguration();
    void nextStartRefillsADeletedRoot();
    void missingCataloguesAreReportedAndStartGoesOn();
    void storedRectanglePlacesTheWindow_data();
    void storedRectanglePlacesTheWindow();
    void storedFolderNotOwnIsLeftAlone_data();
    void storedFolderNotOwnIsLeftAlone();
    void ownWorkingFolderIsUsedWhateverItHolds();
    void unrestorableChangesAreKept_data();
    void unrestorableChangesAreKept();
    void unsavedChangesOutliveANewRoot();
    void secondStartLeavesTheWorkingFolderAlone_data();
    void secondStartLeavesTheWorkingFolderAlone();
    void lockOfAGoneProcessIsTakenOver();
    void unwritableLockFileEndsTheStart();

private:
    // Starts the configurator and keeps what it printed on the standard output.
    void start();
    // Ends the running start as the program's end would, for the next start.
    void end();
    // Writes an unsaved duplicate of a preset into the working folder, marked unsaved as
    // the preset page does, and returns its path.
    QString makeUnsavedDuplicate();

    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<MainOvConfWindow> m_window;
    QString m_printed;
    QStringList m_logged;
};

void TestOvConfStart::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>(true);
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
}

void TestOvConfStart::end()
{
    g_App->setMainWindow(nullptr);
    m_window.reset();
    OvConfTest::emptyPluginSlots();
}

QString TestOvConfStart::makeUnsavedDuplicate()
{
    const QString presets = g_App->getTempConfigPath() + QStringLiteral("/ov5v/preset/");
    const QString original = QDir(presets).entryList({QStringLiteral("*.XML")}).value(0);
    const QString duplicate = presets + QStringLiteral("UNSAVED.XML");
    if (original.isEmpty() || !QFile::copy(presets + original, duplicate))
        return QString();
    g_Settings->setSaveState(true);
    return duplicate;
}

void TestOvConfStart::cleanup()
{
    g_App->setMainWindow(nullptr);
    m_window.reset();
    OvConfTest::emptyPluginSlots();
    m_bundle.reset();
    m_home.reset();
}

void TestOvConfStart::start()
{
    g_App->setMainWindow(nullptr);
    m_window.reset();
    delete g_Settings;
    g_Settings = nullptr;
    TestSupport::StdoutCapture capture;
    TestSupport::MessageCapture messages;
    m_window = startConfigurator(*g_App);
    m_printed = capture.text();
    m_logged = messages.lines();
}

// Shipped configurations in the root, the default configuration's filtered copy in the
// private working folder, both folder keys stored, both plug-ins started and asked for
// the last preset, the window shown full screen with the focus-free style.
void TestOvConfStart::firstStartOpensOnTheDefaultConfiguration()
{
    start();
    QCOMPARE(appTitle, QStringLiteral("Pravik PK2 - 3.50"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("QOR"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Pravik PK2 - 1.0"));

    const QString root = g_App->getConfigRootPath();
    QVERIFY(root.endsWith(QStringLiteral("/QOR/Pravik PK2 - 1.0")));
    QCOMPARE(OvConfTest::treeHash(root),
             OvConfTest::treeHash(m_bundle->resourceFolder() + QStringLiteral("/ovconf/Res/DefaultConfigurations")));
    const QString working = g_App->getTempConfigPath();
    QCOMPARE(working, m_home->workingFolder());
    QCOMPARE(QFileInfo(working).permissions(), OvConfTest::userOnly());
    QCOMPARE(topLevelEntries(working), (QStringList{"global.xml", "logo.png", "ov5h", "ov5v"}));
    QVERIFY(g_Settings->isTempPathIsEmpty());
    const QSettings stored(m_home->settingsFile(), QSettings::IniFormat);
    QCOMPARE(stored.value("app/tempPath").toString(), working);
    QCOMPARE(stored.value("app/configRootPath").toString(), root);

    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot) {
        FakeInstrumentsControl* plugin = OvConfTest::fakeInSlot(slot);
        QVERIFY(plugin);
        QCOMPARE(plugin->calls().value(0), QStringLiteral("LoadInstruments(%1)").arg(slot));
        QCOMPARE(plugin->calls().filter(QStringLiteral("LoadPreset")), (QStringList{"LoadPreset()", "LoadPreset()"}));
        QCOMPARE(g_pInstruments[slot]->GetWidget()->parentWidget(), m_window->hostWidget(slot));
    }
    QCOMPARE(g_App->getMainWindow(), m_window.get());
    QVERIFY(g_bFullScreenMode);
    QVERIFY(m_window->isFullScreen());
    QVERIFY(dynamic_cast<NoFocusStyle*>(QApplication::style()));
    QVERIFY(m_printed.contains(QStringLiteral("language file loaded: ") + m_bundle->programFolder()
                               + QStringLiteral("/../Resources/vantrelfs/language/en/pravikpk2")));
    // The configurator's font names find the bundle's faces.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("verdana"))).family(), QStringLiteral("Liberation Sans"));
    // What the window shows: both host widgets with the view their plug-in put there.
    const QString artifacts = OvConfTest::builtFile("test-artifacts/ovconf/firstStartOpensOnTheDefaultConfiguration");
    QVERIFY(QDir().mkpath(artifacts));
    QVERIFY(m_window->grab().save(artifacts + QStringLiteral("/main-window.png")));
    // The compiled-in collection.
    registerOvConfResources();
    for (const char* name : {":/images/Res/Ov5Icon.png", ":/images/Res/QOR-logo.png", ":/images/Res/file-new-icon.png",
                             ":/images/Res/file-open.png", ":/styles/Res/forwardBtn.qss", ":/styles/Res/instruments.qss"})
        QVERIFY2(QFile::exists(QString::fromLatin1(name)), name);
}

void TestOvConfStart::nextStartRefillsADeletedRoot()
{
    start();
    const QString root = g_App->getConfigRootPath();
    const QString working = g_App->getTempConfigPath();
    QVERIFY(QDir(root).removeRecursively());
    QVERIFY(TestSupport::writeFile(working + QStringLiteral("/global.xml"), "edited"));
    OvConfTest::emptyPluginSlots();

    start();
    QVERIFY(!g_Settings->isTempPathIsEmpty());
    QCOMPARE(g_App->getConfigRootPath(), root);
    QCOMPARE(topLevelEntries(root), (QStringList{"QOR-Default", "QOR-SDI"}));
    QCOMPARE(TestSupport::readFile(working + QStringLiteral("/global.xml")),
             TestSupport::readFile(root + QStringLiteral("/QOR-Default/global.xml")));
    QCOMPARE(QFileInfo(working).permissions(), OvConfTest::userOnly());
}

void TestOvConfStart::missingCataloguesAreReportedAndStartGoesOn()
{
    QVERIFY(QDir(m_bundle->resourceFolder() + QStringLiteral("/vantrelfs/language")).removeRecursively());
    start();
    QCOMPARE(m_printed.count(QStringLiteral("failed loading language file: ")), 3);
    QVERIFY(m_printed.contains(QStringLiteral("failed loading language file: ") + m_bundle->programFolder()
                               + QStringLiteral("/../Resources/vantrelfs/language/en/pravikpk2\n")));
    QVERIFY(m_window->isVisible());
    QVERIFY(OvConfTest::fakeInSlot(0) && OvConfTest::fakeInSlot(1));
}

// A stored rectangle places the window; one that would put it off every screen, or
// whose size int cannot hold (as a hand-edited store gives), is ignored.
void TestOvConfStart::storedRectanglePlacesTheWindow_data()
{
    QTest::addColumn<QByteArray>("storedRect");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("at the origin") << QByteArray("@Rect(0 0 900 600)") << "placed";
    QTest::newRow("garbled") << QByteArray("@Rect(-2147483648 -2147483648 -1 -1)") << "garbled";
    QTest::newRow("far off the screen") << QByteArray("@Rect(100000 100000 900 600)") << "off";
    QTest::newRow("at the largest corner") << QByteArray("@Rect(2147483637 2147483637 11 11)") << "off";
}

void TestOvConfStart::storedRectanglePlacesTheWindow()
{
    QFETCH(QByteArray, storedRect);
    QFETCH(QString, outcome);
    QVERIFY(QDir().mkpath(QFileInfo(m_home->settingsFile()).absolutePath()));
    QVERIFY(TestSupport::writeFile(m_home->settingsFile(), "[app]\nfullScreen=false\nMainWindowRect=" + storedRect + "\n"));
    start();
    QVERIFY(!g_bFullScreenMode);
    QVERIFY(!m_window->isFullScreen());
    QVERIFY(QGuiApplication::screenAt(m_window->frameGeometry().topLeft()));
    const QString ignored = QStringLiteral("lies off every screen; it is ignored");
    QCOMPARE(m_logged.filter(ignored).size(), outcome == QLatin1String("off") ? 1 : 0);
    if (outcome != QLatin1String("placed"))
        return;
    // The frame is moved to its own thickness, so that it stays on the screen.
    const QPoint frame = m_window->geometry().topLeft() - m_window->frameGeometry().topLeft();
    QCOMPARE(m_window->frameGeometry().topLeft(), frame);
}

// A stored working folder that is not the configurator's own is left alone, byte for
// byte, said once; the configurator starts on its default working folder.
void TestOvConfStart::storedFolderNotOwnIsLeftAlone_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("the user's documents") << "documents";
    QTest::newRow("another configuration") << "configuration";
}

void TestOvConfStart::storedFolderNotOwnIsLeftAlone()
{
    QFETCH(QString, folder);
    start();
    const QString working = g_App->getTempConfigPath();
    QString stored = g_App->getConfigRootPath() + QStringLiteral("/QOR-SDI");
    if (folder == QLatin1String("documents")) {
        stored = m_home->path() + QStringLiteral("/Documents");
        QVERIFY(QDir().mkpath(stored + QStringLiteral("/ov5h")));
        QVERIFY(TestSupport::writeFile(stored + QStringLiteral("/letter.txt"), "Dear operator"));
        QVERIFY(TestSupport::writeFile(stored + QStringLiteral("/budget.xml"), "<budget/>"));
        QVERIFY(TestSupport::writeFile(stored + QStringLiteral("/ov5h/holiday.png"), "a picture"));
    }
    const QByteArray before = OvConfTest::treeHash(stored);
    {
        QSettings settings(m_home->settingsFile(), QSettings::IniFormat);
        settings.setValue("app/tempPath", stored);
    }
    end();

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    start();
    QVERIFY(m_window);
    QCOMPARE(OvConfTest::treeHash(stored), before);
    QCOMPARE(g_App->getTempConfigPath(), working);
    QCOMPARE(QSettings(m_home->settingsFile(), QSettings::IniFormat).value("app/tempPath").toString(), working);
    QCOMPARE(answers.boxes(),
             QStringList{QStringLiteral("Working folder left alone|The working folder %1 named in the Pravik's settings "
                                        "was left alone: its name is not QOR-TMP. The Pravik works in %2 instead.")
                             .arg(stored, working)});
    QVERIFY(m_logged.contains(QStringLiteral("The working folder %1 is refused: its name is not QOR-TMP").arg(stored)));
}

// The working folder is used again whatever a copy of the meter's configuration left in
// it (its touch calibration, folders of its own), without a word.
void TestOvConfStart::ownWorkingFolderIsUsedWhateverItHolds()
{
    start();
    const QString working = g_App->getTempConfigPath();
    QVERIFY(QDir().mkpath(working + QStringLiteral("/touchscreen")));
    QVERIFY(QDir().mkpath(working + QStringLiteral("/calibration")));
    QVERIFY(TestSupport::writeFile(working + QStringLiteral("/touchscreen/pointercal-800x480.txt"), "1 0 0"));
    end();

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    start();
    QVERIFY(m_window);
    QCOMPARE(answers.boxes(), QStringList());
    QCOMPARE(g_App->getTempConfigPath(), working);
    QVERIFY(m_logged.filter(QStringLiteral("is refused")).isEmpty());
    QVERIFY(QFileInfo(working + QStringLiteral("/global.xml")).isFile());
}

// Unsaved changes whose working global.xml is damaged are kept beside the working
// folder, byte for byte, and said; the start goes on from the saved configuration.
void TestOvConfStart::unrestorableChangesAreKept_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("a stray byte after the root") << "stray";
    QTest::newRow("empty") << "empty";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("not UTF-8") << "latin1";
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a link to /dev/zero") << "zero";
}

void TestOvConfStart::unrestorableChangesAreKept()
{
    QFETCH(QString, damage);
    start();
    const QString working = g_App->getTempConfigPath();
    const QString saved = g_App->getCurrentConfigPath(true);
    const QString duplicate = makeUnsavedDuplicate();
    QVERIFY(!duplicate.isEmpty());
    const QByteArray unsaved = TestSupport::readFile(duplicate);
    const QString settingsFile = working + QStringLiteral("/global.xml");
    QByteArray settings = TestSupport::readFile(settingsFile);
    QVERIFY(settings.contains("</GlobalConfig>"));
    if (damage == QLatin1String("pipe") || damage == QLatin1String("zero")) {
        QVERIFY(replaceByNoRegularFile(settingsFile, damage));
    } else {
        if (damage == QLatin1String("stray"))
            settings += 'x';
        else if (damage == QLatin1String("empty"))
            settings.clear();
        else if (damage == QLatin1String("truncated"))
            settings.truncate(settings.size() / 2);
        else
            settings.replace("<GlobalConfig>", "<GlobalConfig>\xff\xfe");
        QVERIFY(TestSupport::writeFile(settingsFile, settings));
    }
    end();

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    start();
    const QStringList kept = QDir(QFileInfo(working).absolutePath())
                                 .entryList({QStringLiteral("QOR-TMP unsaved *")}, QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(kept.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^QOR-TMP unsaved \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d$")).match(kept.first()).hasMatch());
    const QString keptFolder = QFileInfo(working).absolutePath() + QLatin1Char('/') + kept.first();
    QCOMPARE(TestSupport::readFile(keptFolder + QStringLiteral("/ov5v/preset/UNSAVED.XML")), unsaved);
    QCOMPARE(answers.boxes(),
             QStringList{QStringLiteral("Unsaved changes kept|The unsaved changes of the last run can't be restored: "
                                        "their global.xml is damaged. They are kept in %1. The Pravik starts from the "
                                        "saved configuration.")
                             .arg(keptFolder)});
    QCOMPARE(OvConfTest::treeHash(working + QStringLiteral("/ov5v")), OvConfTest::treeHash(saved + QStringLiteral("/ov5v")));
    QCOMPARE(TestSupport::readFile(working + QStringLiteral("/global.xml")),
             TestSupport::readFile(saved + QStringLiteral("/global.xml")));
    QCOMPARE(QFileInfo(working).permissions(), OvConfTest::userOnly());
    QVERIFY(!g_Settings->getSaveState());
    if (damage == QLatin1String("pipe") || damage == QLatin1String("zero"))
        QCOMPARE(m_logged.filter(QStringLiteral("Stored file %1 refused: ").arg(settingsFile)).size(), 1);
}

// The configuration root gone at the next start (deleted, or on a drive not mounted) is
// made anew without touching the unsaved changes, which the restore question gives back.
void TestOvConfStart::unsavedChangesOutliveANewRoot()
{
    start();
    const QString root = g_App->getConfigRootPath();
    const QString duplicate = makeUnsavedDuplicate();
    QVERIFY(!duplicate.isEmpty());
    const QByteArray unsaved = TestSupport::readFile(duplicate);
    QVERIFY(QDir(root).removeRecursively());
    end();

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Yes);
    start();
    QCOMPARE(answers.boxes(),
             QStringList{QStringLiteral("Restore unsaved changes?|The Pravik ended unexpectedly last time, before your "
                                        "changes were saved. Would you like to go on with them? No starts from the "
                                        "saved configuration.")});
    QCOMPARE(TestSupport::readFile(duplicate), unsaved);
    QCOMPARE(OvConfTest::treeHash(root),
             OvConfTest::treeHash(m_bundle->resourceFolder() + QStringLiteral("/ovconf/Res/DefaultConfigurations")));
    QVERIFY(g_Settings->getSaveState());
}

// A second start while the first runs, as from a second click on the program: it says
// so and ends without a window, and the first one's unsaved rename stays in the
// working folder, still marked unsaved. The log names the running holder.
void TestOvConfStart::secondStartLeavesTheWorkingFolderAlone_data()
{
    QTest::addColumn<bool>("cacheRemoved");
    QTest::addColumn<QString>("foreignHolder");
    QTest::newRow("working folder in place") << false << QString();
    // A cache cleaner took the working folder and its lock file from under the first.
    QTest::newRow("cache folder removed") << true << QString();
    // Another account took the guard's name, all of whose parts anyone can know, before
    // the first start: the first starts all the same, and the second is still turned
    // away when the cache went too.
    QTest::newRow("guard's name listened on by another account") << true << QStringLiteral("listening");
    QTest::newRow("guard's name bound by another account") << true << QStringLiteral("bound");
}

void TestOvConfStart::secondStartLeavesTheWorkingFolderAlone()
{
    QFETCH(bool, cacheRemoved);
    QFETCH(QString, foreignHolder);
    std::unique_ptr<OvConfTest::ForeignHolder> foreign;
    if (!foreignHolder.isEmpty()) {
        if (::geteuid() != 0)
            QSKIP("Only root can start a process of another account (uid 65534) to take the guard's name");
        foreign = std::make_unique<OvConfTest::ForeignHolder>(InstanceLock::guardName(m_home->workingFolder()),
                                                              foreignHolder == QLatin1String("listening"));
        QVERIFY(foreign->isHolding());
    }
    {
        OvConfTest::MessageBoxAnswers firstAnswers(QMessageBox::Ok);
        start();
        QCOMPARE(firstAnswers.boxes(), QStringList());
    }
    QVERIFY(m_window);
    const QString working = g_App->getTempConfigPath();
    if (foreign) {
        QCOMPARE(working, m_home->workingFolder());
        const QStringList passedOver = m_logged.filter(
            QStringLiteral("The guard name of the working folder %1 is taken by ").arg(working));
        QCOMPARE(passedOver.size(), 1);
        QVERIFY2(passedOver.first().endsWith(QLatin1String("- not a program of this user; it is passed over")),
                 qPrintable(passedOver.first()));
    }
    const QString presets = working + QStringLiteral("/ov5v/preset/");
    const QString renamed = QDir(presets).entryList({QStringLiteral("*.XML")}).value(0);
    QVERIFY(!renamed.isEmpty());
    QVERIFY(QFile::rename(presets + renamed, presets + QStringLiteral("RENAMED.XML")));
    g_Settings->setSaveState(true);
    if (cacheRemoved)
        // The program's cache folder: the working folder's parent, with the lock file. Its parent
        // is shared with the tests running beside this one.
        QVERIFY(QDir(PlatformPaths::cacheFolder()).removeRecursively());
    const QByteArray before = OvConfTest::treeHash(working);

    delete g_Settings;
    g_Settings = nullptr;
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    TestSupport::MessageCapture messages;
    const std::unique_ptr<MainOvConfWindow> second = startConfigurator(*g_App);
    QVERIFY(!second);
    QCOMPARE(answers.boxes(),
             QStringList{QStringLiteral("Pravik already running.|Another Pravik is already running with the working "
                                        "folder %1. Please go on in its window; this one ends without changing "
                                        "anything.")
                             .arg(working)});
    QVERIFY(messages.lines().contains(QStringLiteral("The working folder %1 is held by a running program of this "
                                                     "user: process %2 of the account with uid %3")
                                          .arg(working)
                                          .arg(QCoreApplication::applicationPid())
                                          .arg(::geteuid())));
    // Where the folder went, at most an empty one is made for the lock: nothing is copied.
    if (cacheRemoved)
        QVERIFY(topLevelEntries(working).isEmpty());
    else
        QCOMPARE(OvConfTest::treeHash(working), before);
    QVERIFY(g_Settings->getSaveState());
    QVERIFY(m_window->isVisible());
}

// A configurator that was killed leaves its lock file behind; the next start takes it over.
void TestOvConfStart::lockOfAGoneProcessIsTakenOver()
{
    start();
    const QString lockFile = InstanceLock::lockFilePath(g_App->getTempConfigPath());
    QCOMPARE(QFileInfo(lockFile).absolutePath(), QFileInfo(g_App->getTempConfigPath()).absolutePath());
    QList<QByteArray> lines = TestSupport::readFile(lockFile).split('\n');
    QCOMPARE(lines.value(0), QByteArray::number(QCoreApplication::applicationPid()));
    g_App->setMainWindow(nullptr);
    m_window.reset();
    OvConfTest::emptyPluginSlots();
    QVERIFY(!QFileInfo::exists(lockFile));

    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    QVERIFY(gone.waitForStarted());
    const qint64 gonePid = gone.processId();
    QVERIFY(gone.waitForFinished());
    lines[0] = QByteArray::number(gonePid);
    QVERIFY(TestSupport::writeFile(lockFile, lines.join('\n')));
    start();
    QVERIFY(m_window);
    QCOMPARE(TestSupport::readFile(lockFile).split('\n').value(0), QByteArray::number(QCoreApplication::applicationPid()));
}

// A lock file that cannot be made (here its folder is a plain file) is no sign of a
// second start: the message says what is wrong, and the start ends touching nothing.
void TestOvConfStart::unwritableLockFileEndsTheStart()
{
    const QString notAFolder = m_home->path() + QStringLiteral("/plain");
    QVERIFY(TestSupport::writeFile(notAFolder, "a file"));
    const QString working = notAFolder + QStringLiteral("/QOR-TMP");
    {
        QSettings stored(m_home->settingsFile(), QSettings::IniFormat);
        stored.setValue("app/tempPath", working);
    }
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    start();
    QVERIFY(!m_window);
    QCOMPARE(answers.boxes(),
             QStringList{QStringLiteral("Warning|The lock file %1 beside the working folder can't be written, so the "
                                        "Pravik can't make sure that no other one uses the folder. It ends without "
                                        "changing anything; please make the folder writable.")
                             .arg(working + QStringLiteral(".lock"))});
    QCOMPARE(TestSupport::readFile(notAFolder), QByteArray("a file"));
}

QUILLON_TEST(TestOvConfStart)
#include "tst_ovconfstart.moc"
