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
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

QRect primaryScreenGeometry()
{
    return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
}

// Keeps the default locale of the process for the test's lifetime.
class ScopedDefaultLocale
{
public:
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_previous); }
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

private:
    QLocale m_previous;
};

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
    const QRegularExpression question(
        QStringLiteral("^Restart of the Pravik needed\\.\\|This operation will end the Pravik immediatly\\. %1(.+)\\. "
                       "Press 'No' if you have unsaved configurations\\.$")
            .arg(QRegularExpression::escape(kept)));
    return question.match(box).captured(1);
}

// The folders beside the root that a reset kept.
QStringList keptRoots(const QString& root)
{
    const QFileInfo info(root);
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
    void unusableWorkingFolders();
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
    bool valid = true;
    QCOMPARE(g_Settings->getWindowRect(&valid), primaryScreenGeometry());
    QVERIFY(!valid);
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
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    g_Settings->setWindowRect(window);

    bool valid = true;
    QCOMPARE(g_Settings->getWindowRect(&valid), primaryScreenGeometry());
    QVERIFY(!valid);
    g_Settings->setFullScreen(false);
    const QRect frame = window.frameGeometry();
    const QPoint frameSize = window.geometry().topLeft() - frame.topLeft();
    QCOMPARE(g_Settings->getWindowRect(&valid), frame.translated(-frameSize));
    QVERIFY(valid);
    g_Settings->setFullScreen(true);
    QCOMPARE(g_Settings->getWindowRect(nullptr), primaryScreenGeometry());
}

// The flag is in the file as soon as it is set, so that a crash right after it keeps it.
void TestSettings::saveStateIsWrittenAtOnceAndReportedEveryTime()
{
    OvConfTest::TemporaryHome home;
    home.newSettings();
    QSignalSpy spy(g_Settings, &Settings::changedSaveState);
    g_Settings->setSaveState(true);
    QVERIFY(TestSupport::readFile(home.settingsFile()).contains("saveState=true"));
    g_Settings->setSaveState(true);
    g_Settings->setSaveState(false);
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QCOMPARE(spy.at(2).at(0).toBool(), false);
    QVERIFY(!g_Settings->getSaveState());
}

// The working folder lies in the user's cache folder, not in the shared temporary
// folder, and only its owner may enter it.
void TestSettings::workingFolderIsPrivateAndStored()
{
    OvConfTest::TemporaryHome home;
    home.newSettings();
    const QString path = g_Settings->getTempPath();
    QCOMPARE(path, home.workingFolder());
    QVERIFY(path.contains(QStringLiteral("/QOR/Pravik PK2 - ")));
    QCOMPARE(path, QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/QOR-TMP"));
    QVERIFY(QFileInfo(path).absolutePath() != QDir::tempPath());
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QFileInfo(path).permissions(), OvConfTest::userOnly());
    QVERIFY(g_Settings->isTempPathIsEmpty());
    QCOMPARE(QSettings(home.settingsFile(), QSettings::IniFormat).value("app/tempPath").toString(), path);
    // Asked again in the same run, as filling a new root does, it is still the first run.
    QCOMPARE(g_Settings->getTempPath(), path);
    QVERIFY(g_Settings->isTempPathIsEmpty());

    home.newSettings();
    QCOMPARE(g_Settings->getTempPath(), path);
    QVERIFY(!g_Settings->isTempPathIsEmpty());
}

// A stored working folder that is not the configurator's own is left alone, said in the
// log and, once, to the operator; the default working folder serves and is stored.
void TestSettings::refusedWorkingFolders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("link to a folder") << "link" << "it is a link";
    QTest::newRow("another user's folder") << "foreign" << "it belongs to another user";
    QTest::newRow("a file") << "file" << "it is not a folder";
    QTest::newRow("relative path") << "relative" << "it is not an absolute path";
    QTest::newRow("empty path") << "empty" << "it is not an absolute path";
    QTest::newRow("the user's documents") << "documents" << "its name is not QOR-TMP";
    QTest::newRow("another configuration") << "configuration" << "its name is not QOR-TMP";
    QTest::newRow("a working folder with the user's file")
        << "userFile" << "it holds \"notes.txt\", which the Pravik does not put there";
    QTest::newRow("a working folder with a hidden folder")
        << "hiddenFolder" << "it holds \".git\", which the Pravik does not put there";
}

void TestSettings::refusedWorkingFolders()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    OvConfTest::TemporaryHome home;
    const QString target = home.path() + QStringLiteral("/target");
    QVERIFY(QDir().mkpath(target));
    QVERIFY(TestSupport::writeFile(target + QStringLiteral("/notes.txt"), "the user's notes"));
    QString stored = home.path() + QStringLiteral("/QOR-TMP");
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(target, stored));
    } else if (kind == QLatin1String("foreign")) {
        QVERIFY(QDir().mkpath(stored));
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
    } else {
        QVERIFY(OvConfTest::copyTree(OvConfTest::shippedConfigurations() + QStringLiteral("/QOR-Default"), stored));
        if (kind == QLatin1String("userFile"))
            QVERIFY(TestSupport::writeFile(stored + QStringLiteral("/notes.txt"), "the user's notes"));
        else
            QVERIFY(QDir().mkpath(stored + QStringLiteral("/.git/objects")));
    }
    const QByteArray targetBefore = OvConfTest::treeHash(target);
    const QByteArray storedBefore = OvConfTest::treeHash(stored);
    home.newSettings();
    g_Settings->setTempPath(stored);

    TestSupport::MessageCapture capture;
    const QString path = g_Settings->getTempPath();
    QCOMPARE(path, home.workingFolder());
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QSettings(home.settingsFile(), QSettings::IniFormat).value("app/tempPath").toString(), path);
    QVERIFY2(capture.lines().contains(QStringLiteral("The working folder %1 is refused: %2").arg(stored, reason)),
             qPrintable(capture.lines().join(QLatin1Char('\n'))));
    QCOMPARE(g_Settings->takeWorkingFolderNotice(),
             QStringLiteral("The working folder %1 named in the Pravik's settings was left alone: %2. The Pravik works "
                            "in %3 instead.")
                 .arg(stored, reason, path));
    QCOMPARE(g_Settings->takeWorkingFolderNotice(), QString());
    QCOMPARE(OvConfTest::treeHash(target), targetBefore);
    QCOMPARE(OvConfTest::treeHash(stored), storedBefore);
    QCOMPARE(g_Settings->getTempPath(), path);
}

// A working folder of the configurator's own is taken as it is: missing, empty, or
// holding its items and what a cut-short write of one leaves.
void TestSettings::ownWorkingFoldersAreTaken_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("missing") << QStringList();
    QTest::newRow("empty") << QStringList{"."};
    QTest::newRow("a configuration's items")
        << QStringList{"global.xml", "logo.png", "ov5h/preset/P.XML", "ov5v/preset/P.XML.png", "TempLogo.png"};
    QTest::newRow("the meter's spelling") << QStringList{"GLOBAL.XML", "Logo.PNG", "OV5H/PRESET/P.XML"};
    QTest::newRow("leftovers of cut-short writes")
        << QStringList{"global.xml", "global.xml.Ab12Cd", ".global.xml.new-1f2e", ".logo.png.old-9a"};
}

void TestSettings::ownWorkingFoldersAreTaken()
{
    QFETCH(QStringList, entries);
    OvConfTest::TemporaryHome home;
    const QString stored = home.path() + QStringLiteral("/QOR-TMP");
    for (const QString& entry : entries) {
        const QString path = stored + QLatin1Char('/') + entry;
        QVERIFY(QDir().mkpath(entry == QLatin1String(".") ? stored : QFileInfo(path).absolutePath()));
        if (entry != QLatin1String("."))
            QVERIFY(TestSupport::writeFile(path, "own"));
    }
    const QByteArray before = OvConfTest::treeHash(stored);
    home.newSettings();
    g_Settings->setTempPath(stored);
    QCOMPARE(g_Settings->getTempPath(), stored);
    QCOMPARE(g_Settings->takeWorkingFolderNotice(), QString());
    QVERIFY(QFileInfo(stored).isDir());
    if (!entries.isEmpty())
        QCOMPARE(OvConfTest::treeHash(stored), before);
}

// Without a usable working folder nothing is handed out: a default folder that holds the
// user's files, or a stored path whose parent is a file.
void TestSettings::unusableWorkingFolders()
{
    OvConfTest::TemporaryHome home;
    QVERIFY(QDir().mkpath(home.workingFolder()));
    QVERIFY(TestSupport::writeFile(home.workingFolder() + QStringLiteral("/notes.txt"), "the user's notes"));
    home.newSettings();
    QCOMPARE(g_Settings->getTempPath(), QString());
    QCOMPARE(g_Settings->takeWorkingFolderNotice(),
             QStringLiteral("The working folder %1 was left alone: it holds \"notes.txt\", which the Pravik does not put "
                            "there. No other working folder can serve; please empty it or choose another.")
                 .arg(home.workingFolder()));
    QCOMPARE(TestSupport::readFile(home.workingFolder() + QStringLiteral("/notes.txt")), QByteArray("the user's notes"));

    QVERIFY(TestSupport::writeFile(home.path() + QStringLiteral("/parent"), "file"));
    const QString underAFile = home.path() + QStringLiteral("/parent/QOR-TMP");
    g_Settings->setTempPath(underAFile);
    TestSupport::MessageCapture capture;
    QCOMPARE(g_Settings->getTempPath(), underAFile);
    QVERIFY(capture.lines().contains(QStringLiteral("Can't make temp dir")));
    QCOMPARE(TestSupport::readFile(home.path() + QStringLiteral("/parent")), QByteArray("file"));
}

// A new root is filled from the shipped configurations and the default configuration is
// copied, filtered, into the working folder; a root deleted by hand comes back.
void TestSettings::newRootIsFilledAndRefilledWhenDeleted()
{
    OvConfTest::TemporaryHome home;
    home.newSettings();
    QVERIFY(QFileInfo::exists(OvConfTest::shippedConfigurations() + QStringLiteral("/QOR-Default/global.xml")));
    const QByteArray shipped = OvConfTest::treeHash(OvConfTest::shippedConfigurations());

    for (int start = 0; start < 2; ++start) {
        const QString root = g_Settings->getConfigRootPath();
        QCOMPARE(root, home.dataFolder());
        QCOMPARE(OvConfTest::treeHash(root), shipped);
        const QString working = g_Settings->getTempPath();
        QCOMPARE(QFileInfo(working).permissions(), OvConfTest::userOnly());
        const QStringList top = QDir(working).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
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
    g_Settings->setSaveState(true);
    const QByteArray before = OvConfTest::treeHash(working);
    QVERIFY(QDir(root).removeRecursively());

    home.newSettings();
    QCOMPARE(g_Settings->getConfigRootPath(), root);
    QCOMPARE(OvConfTest::treeHash(root), OvConfTest::treeHash(OvConfTest::shippedConfigurations()));
    QCOMPARE(OvConfTest::treeHash(g_Settings->getTempPath()), before);
}

void TestSettings::missingDefaultsLeaveTheRootEmpty()
{
    OvConfTest::TemporaryHome home;
    OvConfTest::TemporaryBundle bundle;
    QVERIFY(bundle.isValid());
    QVERIFY(QDir(bundle.resourceFolder() + QStringLiteral("/ovconf/Res/DefaultConfigurations")).removeRecursively());
    home.newSettings();
    TestSupport::MessageCapture capture;
    const QString root = g_Settings->getConfigRootPath();
    QVERIFY(capture.lines().contains(QStringLiteral("No initial configurations found!")));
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
    QVERIFY(TestSupport::writeFile(root + QStringLiteral("/QOR-Default/global.xml"), "edited"));
    const QByteArray rootBefore = OvConfTest::treeHash(root);
    const QByteArray workingBefore = OvConfTest::treeHash(g_Settings->getTempPath());
    const QStringList keysBefore = storedKeys(home.settingsFile());
    Settings* settings = g_Settings;

    OvConfTest::MessageBoxAnswers answers(QMessageBox::No);
    g_Settings->resetAll();
    QCOMPARE(answers.boxes().size(), 1);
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
    const QByteArray elsewhereBefore = OvConfTest::treeHash(elsewhere);
    g_Settings->setLanguage(QStringLiteral("de"));
    g_Settings->setFullScreen(false);
    Settings* previous = g_Settings;

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Yes);
    QTimer::singleShot(0, [] { g_Settings->resetAll(); });
    // Ends the loop with another code should the reset not quit.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(60000);
    QCOMPARE(QCoreApplication::exec(), 0);

    QCOMPARE(answers.boxes().size(), 1);
    const QString kept = keptRootNamed(answers.boxes().first(), root == QLatin1String("elsewhere") ? dataFolder : QString());
    QVERIFY2(QRegularExpression(QStringLiteral("^%1 before reset \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d%2$")
                                    .arg(QRegularExpression::escape(dataFolder),
                                         root == QLatin1String("taken") ? QStringLiteral(" 2") : QString()))
                 .match(kept)
                 .hasMatch(),
             qPrintable(answers.boxes().first()));
    QCOMPARE(OvConfTest::treeHash(kept), dataBefore);
    QCOMPARE(TestSupport::readFile(kept + QStringLiteral("/Mine/ov5h/preset/MINE.XML")), QByteArray("<Config>mine</Config>"));
    for (const QString& earlier : std::as_const(taken))
        QCOMPARE(OvConfTest::treeEntries(earlier), QStringList{"earlier.txt"});
    QCOMPARE(keptRoots(dataFolder).size(), taken.size() + 1);
    QVERIFY(g_Settings != previous);
    QCOMPARE(OvConfTest::treeHash(dataFolder), OvConfTest::treeHash(OvConfTest::shippedConfigurations()));
    QCOMPARE(OvConfTest::treeHash(elsewhere), elsewhereBefore);
    QVERIFY(storedKeys(home.settingsFile()).isEmpty());
    QCOMPARE(QDir(working).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"global.xml", "logo.png", "ov5h", "ov5v"}));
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
    layer.makeReadOnly(root);

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Yes);
    answers.answerTitle(QStringLiteral("Reset failed."), QMessageBox::Ok);
    g_Settings->resetAll();
    QCOMPARE(answers.boxes().size(), 2);
    const QString kept = keptRootNamed(answers.boxes().first());
    QCOMPARE(answers.boxes().last(), QStringLiteral("Reset failed.|The configurations in %1 could not be moved to %2: "
                                                    "Read-only file system. Nothing was reset.")
                                         .arg(root, kept));
    QCOMPARE(g_Settings, settings);
    QCOMPARE(OvConfTest::treeHash(root), rootBefore);
    QCOMPARE(OvConfTest::treeHash(working), workingBefore);
    QCOMPARE(storedKeys(home.settingsFile()), keysBefore);
    QCOMPARE(keptRoots(root), QStringList());
}

void TestSettings::garbledStoreReadsAsDefaults_data()
{
    QTest::addColumn<QByteArray>("text");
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
        QRandomGenerator generator(40);
        for (char& byte : text)
            byte = char(generator.bounded(256));
    }
    QVERIFY(QDir().mkpath(QFileInfo(home.settingsFile()).absolutePath()));
    QVERIFY(TestSupport::writeFile(home.settingsFile(), text));
    home.newSettings();
    bool valid = true;
    QCOMPARE(g_Settings->getWindowRect(&valid), primaryScreenGeometry());
    QVERIFY(!valid);
    QVERIFY(!g_Settings->getSaveState());
    const QString working = g_Settings->getTempPath();
    QVERIFY(working.isEmpty() || working == home.workingFolder());
    g_Settings->getConfigRootPath();
}

QUILLON_TEST(TestSettings)
#include "tst_settings.moc"
