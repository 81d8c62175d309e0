/*
 * Runs the folder and preset functions of ovconf/helperfunctions.h on small trees built in a fresh
 * QTemporaryDir, then compares what is on disk with what was expected. The examples name exact
 * entries, while the refusal and failure tests hash the whole scratch folder before and after, so
 * a leftover beside the destination counts as a change too. FaultyFileLayer makes a copy break off
 * part way, MessageCapture collects the diagnostic lines and ProgressProbe samples progress
 * dialogs. These helpers act for as long as they are in scope, so they are created after the setup
 * files are written and before the call under test.
 */
#include "faultyfilelayer.h"
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/helperfunctions.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Writes each file of the list (relative paths) under the root, its path as its text.
bool writeFiles(const QString& root, const QStringList& files)
{
    // Stops at the first file that can't be written and leaves the earlier ones in place, which is
    // why callers wrap the call in QVERIFY. An empty list creates nothing, not even the root.
    for (const QString& file : files) {
        const QString path = root + QLatin1Char('/') + file;
        // mkpath also succeeds for a folder that exists, so files may share one. Since a file's
        // text is its own relative path, its origin can be read back after a copy, and its size is
        // the length of that path: global.xml holds 10 bytes.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !TestSupport::writeFile(path, file.toUtf8()))
            return false;
    }
    return true;
}

// Counts lines, not occurrences: a line holding the needle twice counts once. The match is a
// case-sensitive substring search, so P-02.png does not match a line that only mentions
// P-02.XML.png.
int linesContaining(const QStringList& lines, const QString& needle)
{
    return int(lines.filter(needle).size());
}

// A configuration folder as the preset manager lays it out, with things beside it.
const QStringList s_configurationFiles = {
    "global.xml",
    "logo.png",
    "ov5h/preset/P-01.XML",
    "ov5h/preset/P-01.XML.png",
    "ov5h/preset/P-01.png",
    "ov5h/preset/P-01.logo.png",
    "ov5h/preset/notes.xml",
    "ov5v/preset/P-02.XML",
    "backup/global.xml",
    "notes.xml",
};

// The largest value any progress dialog showed as its maximum while the probe ran.
class ProgressProbe
{
public:
    ProgressProbe()
    {
        // With an interval of 0 the timer fires whenever the event loop is otherwise idle. A
        // dialog is therefore seen only if the code under test lets events run while the dialog
        // exists.
        m_timer.setInterval(0);
        // The lambda keeps a pointer to the probe without a context object. That holds because the
        // timer is a member: the connection ends with the timer, and so with the probe.
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // Samples are merged by taking the largest value, so neither a second dialog nor a
                // later, smaller maximum lowers the result.
                if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
                    m_maximum = std::max(m_maximum, dialog->maximum());
            }
        });
        m_timer.start();
    }
    int maximum() const { return m_maximum; }

private:
    QTimer m_timer;
    // Stays at -1 until a dialog has been seen, which keeps "no dialog" apart from a dialog whose
    // maximum is 0.
    int m_maximum = -1;
};

} // namespace

// Copying, writing back and removing configuration folders and presets.
class TestHelperFunctions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot named with _data first and then runs its partner once per row. A name
    // or type in QFETCH must match the column added there, so change both together.
    void folderExamples_data();
    void folderExamples();
    void refusedPairsChangeNothing_data();
    void refusedPairsChangeNothing();
    void copyReplacesTheDestinationWholeAndKeepsItsMode();
    void injectedFailuresChangeNothing_data();
    void injectedFailuresChangeNothing();
    void linksAreNeverFollowed();
    void rmDirRefusesAndReports_data();
    void rmDirRefusesAndReports();
    void syncLeavesTheRestOfTheDestination();
    void syncWithoutSettingsFileChangesNothing();
    void meterWriteRemovesWhatAPulledVolumeLeftPrepared_data();
    void meterWriteRemovesWhatAPulledVolumeLeftPrepared();
    void presetCopyFindsCompanionsWhateverTheirCase();
    void presetCopyOntoItselfKeepsTheFiles();
    void presetCopyKeepsTheOldFileUntilTheNewIsComplete();
    void isValidFileName_data();
    void isValidFileName();
};

// The examples of the folder operations: operation, source files, destination files
// before, the answer, the destination's entries after, the diagnostic lines (a text
// listed twice must appear twice) and the progress maximum of a write-back.
void TestHelperFunctions::folderExamples_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("sourceFiles");
    QTest::addColumn<QStringList>("destinationFiles");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("lines");
    // A maximum of -1 leaves the progress dialog unchecked, and an empty list of lines makes no
    // demand on the diagnostics.
    QTest::addColumn<int>("maximum");

    // From the ten configuration files the filter drops backup/global.xml and the top-level
    // notes.xml, yet ov5h/preset/notes.xml stays, as names inside an orientation folder are not
    // filtered. Folders are entries of their own. The order is by character code, so P-01.XML
    // comes before P-01.logo.png, and capitals before notes.xml.
    const QStringList filtered = {"global.xml", "logo.png", "ov5h", "ov5h/preset", "ov5h/preset/P-01.XML",
        "ov5h/preset/P-01.XML.png", "ov5h/preset/P-01.logo.png", "ov5h/preset/P-01.png", "ov5h/preset/notes.xml",
        "ov5v", "ov5v/preset", "ov5v/preset/P-02.XML"};
    // The entries are compared exactly, so old.xml, which was in the destination before, must be
    // gone after the copy.
    QTest::newRow("filtered copy keeps settings, logo and orientation folders")
        << "cpDirFiltered" << s_configurationFiles << QStringList{"old.xml"} << true << filtered << QStringList{}
        << -1;
    // The comparison depends on order, so the added names have to be sorted into place: backup,
    // for one, belongs before global.xml.
    QStringList unfiltered = filtered + QStringList{"backup", "backup/global.xml", "notes.xml"};
    unfiltered.sort();
    QTest::newRow("unfiltered copy skips readme.txt")
        << "cpDir" << (s_configurationFiles + QStringList{"readme.txt"}) << QStringList{} << true << unfiltered
        << QStringList{"Unhandled item", "readme.txt"} << -1;
    // The filter ignores case, but the copies keep the spelling of the source.
    QTest::newRow("Global.XML passes the filter")
        << "cpDirFiltered" << QStringList{"Global.XML", "Logo.PNG", "notes.xml"} << QStringList{} << true
        << QStringList{"Global.XML", "Logo.PNG"} << QStringList{} << -1;
    QTest::newRow("missing parent")
        << "cpDirMissingParent" << s_configurationFiles << QStringList{} << false << QStringList{}
        << QStringList{"no parent folder"} << -1;
    // The maximum of 5 is the number of files in the source's preset folders, four for P-01 and
    // one for P-02; global.xml is not counted. P-02 lacks both of its preview images, which gives
    // exactly two "Can't find preset image" lines. Its missing logo adds no third. The old
    // logo.png stays although the source has none, whereas OLD.XML and GONE.XML go.
    QTest::newRow("write-back of two presets, one without companions")
        << "sync"
        << QStringList{"global.xml", "ov5h/preset/P-01.XML", "ov5h/preset/P-01.png", "ov5h/preset/P-01.logo.png",
                       "ov5h/preset/P-01.XML.png", "ov5v/preset/P-02.XML"}
        << QStringList{"logo.png", "global.xml", "ov5h/preset/OLD.XML", "ov5v/preset/GONE.XML"} << true
        << QStringList{"global.xml", "logo.png", "ov5h", "ov5h/preset", "ov5h/preset/P-01.XML",
                       "ov5h/preset/P-01.XML.png", "ov5h/preset/P-01.logo.png", "ov5h/preset/P-01.png", "ov5v",
                       "ov5v/preset", "ov5v/preset/P-02.XML"}
        << QStringList{"Can't find preset image", "Can't find preset image", "P-02.png", "P-02.XML.png"} << 5;
    // The source has no ov5v at all, yet the old vertical preset and its image must go while the
    // empty ov5v/preset stays. One preset file gives a maximum of 1.
    QTest::newRow("write-back without vertical presets empties the vertical folder")
        << "sync" << QStringList{"global.xml", "ov5h/preset/P-01.XML"}
        << QStringList{"global.xml", "ov5v/preset/P-09.XML", "ov5v/preset/P-09.XML.png"} << true
        << QStringList{"global.xml", "ov5h", "ov5h/preset", "ov5h/preset/P-01.XML", "ov5v", "ov5v/preset"}
        << QStringList{} << 1;
    // Preset and companions are renamed together: A.XML.png becomes B.XML.png. A has no logo
    // image, which costs one "Can't copy " line but not the success of the call. OTHER.XML is not
    // taken along, and KEEP.XML in the target is not disturbed.
    QTest::newRow("preset A copied under the name B")
        << "copyPreset"
        << QStringList{"ov5h/preset/A.XML", "ov5h/preset/A.png", "ov5h/preset/A.XML.png", "ov5h/preset/OTHER.XML"}
        << QStringList{"ov5v/preset/KEEP.XML"} << true
        << QStringList{"ov5v", "ov5v/preset", "ov5v/preset/B.XML", "ov5v/preset/B.XML.png", "ov5v/preset/B.png",
                       "ov5v/preset/KEEP.XML"}
        << QStringList{"Copied: ", "Copied: ", "Copied: ", "Can't copy "} << -1;
    // Unlike a copy, replacing leaves unrelated entries such as crashlog.txt and extra alone. The
    // folder ov5x is missing from the expected entries, so an orientation folder goes even when
    // the source has none of that name.
    QStringList replaced = filtered + QStringList{"crashlog.txt", "extra", "extra/notes.xml"};
    replaced.sort();
    QTest::newRow("replacing the configuration keeps the other files")
        << "replace" << s_configurationFiles
        << QStringList{"global.xml", "logo.png", "ov5h/preset/OLD.XML", "ov5v/preset/OLD.XML", "ov5x/preset/OLD.XML",
                       "crashlog.txt", "extra/notes.xml"}
        << true << replaced << QStringList{} << -1;
    // The opposite of the write-back above, which keeps a logo that the source lacks.
    QTest::newRow("replacing without a logo takes the old logo away")
        << "replace" << QStringList{"global.xml", "ov5h/preset/P-01.XML"}
        << QStringList{"global.xml", "logo.png", "crashlog.txt"} << true
        << QStringList{"crashlog.txt", "global.xml", "ov5h", "ov5h/preset", "ov5h/preset/P-01.XML"} << QStringList{}
        << -1;
    QTest::newRow("replacing in a missing folder creates nothing")
        << "replace" << s_configurationFiles << QStringList{} << false << QStringList{}
        << QStringList{"replaceConfigurationItems: no folder"} << -1;
}

void TestHelperFunctions::folderExamples()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, sourceFiles);
    QFETCH(QStringList, destinationFiles);
    QFETCH(bool, result);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, lines);
    QFETCH(int, maximum);

    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/source");
    QString destination = dir.path() + QStringLiteral("/destination");
    QVERIFY(writeFiles(source, sourceFiles));
    // Without destination files the destination does not exist when the operation starts, so a row
    // with an empty list also tests how it gets created, or that it doesn't.
    if (!destinationFiles.isEmpty())
        QVERIFY(writeFiles(destination, destinationFiles));

    // Both have to exist before the operation starts, since the lines and the dialog appear only
    // while it runs.
    TestSupport::MessageCapture capture;
    ProgressProbe probe;
    bool answer = false;
    QString copiedPreset;
    if (operation == QLatin1String("cpDir")) {
        answer = cpDir(source, destination, false, 0);
    } else if (operation == QLatin1String("cpDirFiltered")) {
        answer = cpDir(source, destination, true, 0);
    } else if (operation == QLatin1String("cpDirMissingParent")) {
        // Two levels are missing here. The variable is changed rather than a copy of it, so that
        // the checks below look at the path that was really used.
        destination = dir.path() + QStringLiteral("/missing/destination");
        answer = cpDir(source, destination, false, 0);
    } else if (operation == QLatin1String("sync")) {
        answer = syncConfigFolders(source, destination);
    } else if (operation == QLatin1String("replace")) {
        answer = replaceConfigurationItems(source, destination);
    } else {
        // An operation name not matched above ends up here, so a new operation needs its own
        // branch. The target folder is passed with its closing slash and the new name without an
        // extension; the path of the copied preset comes back through the last argument.
        answer = copyPresetAndContent(source + QStringLiteral("/ov5h/preset/A.XML"),
                                      destination + QStringLiteral("/ov5v/preset/"), QStringLiteral("B"), &copiedPreset);
        QCOMPARE(copiedPreset, destination + QStringLiteral("/ov5v/preset/B.XML"));
    }
    QCOMPARE(answer, result);
    QCOMPARE(OvConfTest::treeEntries(destination), entries);
    const QStringList captured = capture.lines();
    // A text listed twice is looked up twice, and both times the count must be exactly 2, not at
    // least 2.
    for (const QString& line : lines)
        QVERIFY2(linesContaining(captured, line) == int(lines.count(line)), qPrintable(captured.join('\n')));
    if (maximum >= 0)
        QCOMPARE(probe.maximum(), maximum);
    // Nothing is left beside the destination but the two folders of the example.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
             1 + int(QFileInfo::exists(destination)));
}

void TestHelperFunctions::refusedPairsChangeNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");

    // Both operations have to refuse the same pairs, so the rows are written once and labelled
    // with the operation.
    const QStringList operations = {"cpDir", "sync"};
    for (const QString& operation : operations) {
        const QByteArray prefix = operation.toLatin1() + ": ";
        QTest::newRow(prefix + "missing source") << operation << "missing" << "configuration";
        QTest::newRow(prefix + "equal paths") << operation << "configuration" << "configuration";
        // The two paths differ as text but lead to the same folder, so comparing the strings alone
        // would not catch this pair.
        QTest::newRow(prefix + "equal through a link") << operation << "configuration" << "link";
        QTest::newRow(prefix + "destination inside source") << operation << "configuration" << "configuration/ov5h/copy";
        QTest::newRow(prefix + "source inside destination") << operation << "configuration/ov5h" << "configuration";
        QTest::newRow(prefix + "empty source") << operation << "" << "copy";
        QTest::newRow(prefix + "empty destination") << operation << "configuration" << "";
        QTest::newRow(prefix + "destination ending in /") << operation << "configuration" << "copy/";
        QTest::newRow(prefix + "destination .") << operation << "configuration" << "work/.";
        // This path leads back to the scratch folder itself, which contains the source: replacing
        // it whole would take the source along.
        QTest::newRow(prefix + "destination ..") << operation << "configuration" << "work/..";
        QTest::newRow(prefix + "destination is a file") << operation << "configuration" << "file.xml";
    }
    QTest::newRow("cpDir: destination is a link to a folder") << "cpDir" << "configuration" << "outsideLink";
}

void TestHelperFunctions::refusedPairsChangeNothing()
{
    QFETCH(QString, operation);
    QFETCH(QString, source);
    QFETCH(QString, destination);

    QTemporaryDir dir;
    QVERIFY(writeFiles(dir.path() + QStringLiteral("/configuration"), s_configurationFiles));
    QVERIFY(writeFiles(dir.path(), {"work/global.xml", "outside/logo.png", "file.xml"}));
    // The links are made before the first hash, so they belong to the state that has to survive.
    QVERIFY(QFile::link(dir.path() + QStringLiteral("/configuration"), dir.path() + QStringLiteral("/link")));
    QVERIFY(QFile::link(dir.path() + QStringLiteral("/outside"), dir.path() + QStringLiteral("/outsideLink")));
    const QByteArray before = OvConfTest::treeHash(dir.path());

    // An empty path must reach the function empty. With the prefix it would name the existing
    // scratch folder and test another case. The parts are joined without cleaning, so that endings
    // such as "/" and "/.." arrive as written in the row.
    const QString from = source.isEmpty() ? QString() : dir.path() + QLatin1Char('/') + source;
    const QString to = destination.isEmpty() ? QString() : dir.path() + QLatin1Char('/') + destination;
    const bool answer = operation == QLatin1String("cpDir") ? cpDir(from, to, false, 0) : syncConfigFolders(from, to);
    QVERIFY(!answer);
    QCOMPARE(OvConfTest::treeHash(dir.path()), before);
}

// The copy is prepared beside the destination and takes the place of the old folder,
// whose mode it keeps: the private working folder stays private.
void TestHelperFunctions::copyReplacesTheDestinationWholeAndKeepsItsMode()
{
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/configuration");
    const QString working = dir.path() + QStringLiteral("/QOR-TMP");
    QVERIFY(writeFiles(source, s_configurationFiles));
    QVERIFY(writeFiles(working, {"stale.xml", "ov5h/preset/STALE.XML"}));
    // The mode is restricted only after the files are in place, and it has to differ from the
    // source's for the comparison below to tell the two apart.
    QVERIFY(QFile::setPermissions(working, OvConfTest::userOnly()));

    QVERIFY(cpDir(source, working, true, 0));
    QVERIFY(!QFileInfo::exists(working + QStringLiteral("/stale.xml")));
    QVERIFY(!QFileInfo::exists(working + QStringLiteral("/ov5h/preset/STALE.XML")));
    QVERIFY(QFileInfo::exists(working + QStringLiteral("/ov5h/preset/P-01.XML")));
    QCOMPARE(QFileInfo(working).permissions(), OvConfTest::userOnly());
    // QDir sorts by name without regard to case, which puts "configuration" before "QOR-TMP"; the
    // order by character code would be the reverse. Two entries also mean that the prepared copy
    // and the old folder are both gone from beside the destination.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"configuration", "QOR-TMP"}));

    // A new destination takes the source's mode.
    const QString copy = dir.path() + QStringLiteral("/copy");
    QVERIFY(cpDir(source, copy, false, 0));
    QCOMPARE(QFileInfo(copy).permissions(), QFileInfo(source).permissions());
}

void TestHelperFunctions::injectedFailuresChangeNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("amount");

    // The limits are chosen to strike in the middle. The eight files that pass the filter hold 148
    // bytes, so 60 is reached during the copy, and 3 files leave five to go. The unfiltered copy
    // has ten files with 174 bytes against limits of 100 and 4. When the file list changes, check
    // these amounts again.
    QTest::newRow("filtered copy into the working folder, disk full") << "cpDirFiltered" << "bytes" << 60;
    QTest::newRow("filtered copy into the working folder, source gone") << "cpDirFiltered" << "vanish" << 3;
    QTest::newRow("copy into a new folder, disk full") << "cpDirNew" << "bytes" << 100;
    QTest::newRow("copy into a new folder, source gone") << "cpDirNew" << "vanish" << 4;
    QTest::newRow("write-back, disk full") << "sync" << "bytes" << 45;
    QTest::newRow("write-back, source gone") << "sync" << "vanish" << 2;
    QTest::newRow("write-back, disk full at the settings file") << "sync" << "bytes" << 100;
    QTest::newRow("replacing the configuration, disk full") << "replace" << "bytes" << 45;
    QTest::newRow("replacing the configuration, source gone") << "replace" << "vanish" << 2;
    QTest::newRow("replacing the configuration, destination gone") << "replace" << "vanishDestination" << 2;
}

void TestHelperFunctions::injectedFailuresChangeNothing()
{
    QFETCH(QString, operation);
    QFETCH(QString, failure);
    QFETCH(int, amount);

    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/working");
    const QString destination = dir.path() + QStringLiteral("/configuration");
    QVERIFY(writeFiles(source, s_configurationFiles));
    QVERIFY(writeFiles(destination, {"global.xml", "logo.png", "ov5h/preset/OLD.XML", "ov5v/preset/OLD2.XML"}));
    // The hash covers the scratch folder rather than the destination alone, so a half-filled
    // folder "new" or a prepared folder left behind is found as well.
    const QByteArray before = OvConfTest::treeHash(dir.path());

    // Created after the setup and the first hash, so that neither runs under the fault.
    OvConfTest::FaultyFileLayer layer;
    // The amount is a number of bytes for "bytes" and a number of files for the other kinds, which
    // differ in the tree that disappears.
    if (failure == QLatin1String("bytes"))
        layer.failAfterBytes(amount);
    else
        layer.vanishAfterFiles(failure == QLatin1String("vanish") ? source : destination, amount);
    bool answer = true;
    if (operation == QLatin1String("cpDirFiltered"))
        answer = cpDir(source, destination, true, 0);
    else if (operation == QLatin1String("cpDirNew"))
        answer = cpDir(source, dir.path() + QStringLiteral("/new"), false, 0);
    else if (operation == QLatin1String("replace"))
        answer = replaceConfigurationItems(source, destination);
    else
        answer = syncConfigFolders(source, destination);
    QVERIFY(!answer);
    // Shows that the operation had begun to copy. If it had refused at once, an unchanged tree
    // would say nothing about how a failure half-way is undone.
    QVERIFY(layer.copiedFiles() > 0);
    QCOMPARE(OvConfTest::treeHash(dir.path()), before);
}

// A link is neither copied nor followed: a link to an outside folder and a link loop
// are skipped by the copy, and removal takes the links away, never their targets.
void TestHelperFunctions::linksAreNeverFollowed()
{
    QTemporaryDir dir;
    const QString outside = dir.path() + QStringLiteral("/outside");
    const QString source = dir.path() + QStringLiteral("/configuration");
    QVERIFY(writeFiles(outside, {"global.xml", "ov5h/preset/P-09.XML"}));
    QVERIFY(writeFiles(source, {"global.xml", "ov5h/preset/P-01.XML"}));
    // Three kinds of link: a whole orientation folder leading outside, a loop back to the source,
    // which would never end if followed, and a single preset file leading outside.
    QVERIFY(QFile::link(outside, source + QStringLiteral("/ov5v")));
    QVERIFY(QFile::link(source, source + QStringLiteral("/ov5h/loop")));
    QVERIFY(QFile::link(outside + QStringLiteral("/global.xml"), source + QStringLiteral("/ov5h/preset/P-02.XML")));
    const QByteArray outsideBefore = OvConfTest::treeHash(outside);

    const QString copy = dir.path() + QStringLiteral("/copy");
    TestSupport::MessageCapture capture;
    QVERIFY(cpDir(source, copy, false, 0));
    QCOMPARE(OvConfTest::treeEntries(copy),
             (QStringList{"global.xml", "ov5h", "ov5h/preset", "ov5h/preset/P-01.XML"}));
    // One line for each of the three links, so skipping them is reported and not silent.
    QCOMPARE(linesContaining(capture.lines(), QStringLiteral("Unhandled item")), 3);

    QVERIFY(rmDir(source));
    QVERIFY(!QFileInfo::exists(source));
    QCOMPARE(OvConfTest::treeHash(outside), outsideBefore);

    // A link given to rmDir goes as a link.
    QVERIFY(QFile::link(outside, dir.path() + QStringLiteral("/link")));
    QVERIFY(rmDir(dir.path() + QStringLiteral("/link")));
    // isSymLink asks about the link itself, while exists() would answer for the folder it points
    // to.
    QVERIFY(!QFileInfo(dir.path() + QStringLiteral("/link")).isSymLink());
    QCOMPARE(OvConfTest::treeHash(outside), outsideBefore);
}

void TestHelperFunctions::rmDirRefusesAndReports_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("canaryKept");

    QTest::newRow("empty path") << "" << false << true;
    QTest::newRow("current folder") << "." << false << true;
    QTest::newRow("parent folder") << ".." << false << true;
    // A folder that isn't there counts as removed, so callers need not check for it first.
    QTest::newRow("missing folder") << "missing" << true << true;
    // Here false does not mean untouched: the hidden file stays and is the reason for the answer,
    // but the visible P.XML beside it has been deleted by then.
    QTest::newRow("folder with a hidden entry") << "hidden" << false << true;
    QTest::newRow("plain folder") << "plain" << true << true;
}

// Run inside a scratch folder that holds a canary, so that a removal of the wrong folder
// shows without harm.
void TestHelperFunctions::rmDirRefusesAndReports()
{
    QFETCH(QString, path);
    QFETCH(bool, result);
    QFETCH(bool, canaryKept);

    QTemporaryDir dir;
    QVERIFY(writeFiles(dir.path(), {"canary.xml", "work/canary.xml", "work/hidden/.keep", "work/hidden/P.XML",
                                    "work/plain/sub/P.XML"}));
    // The rows use relative paths, so "." is work and ".." the scratch folder, each with its own
    // canary. Declared after the temporary folder, this object is destroyed before it, so the
    // current folder is no longer tied to it when it is removed.
    TestSupport::ScopedCurrentDir cwd(dir.path() + QStringLiteral("/work"));
    QCOMPARE(rmDir(path), result);
    QCOMPARE(QFileInfo::exists(dir.path() + QStringLiteral("/canary.xml")), canaryKept);
    QCOMPARE(QFileInfo::exists(dir.path() + QStringLiteral("/work/canary.xml")), canaryKept);
    if (path == QLatin1String("hidden")) {
        QVERIFY(QFileInfo::exists(dir.path() + QStringLiteral("/work/hidden/.keep")));
        QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/work/hidden/P.XML")));
    }
    // An empty path is refused for single files too. It depends on no column and is simply
    // repeated with each row.
    QVERIFY(!rmFile(QString()));
}

void TestHelperFunctions::syncLeavesTheRestOfTheDestination()
{
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/working");
    const QString destination = dir.path() + QStringLiteral("/configuration");
    QVERIFY(writeFiles(source, {"global.xml", "logo.png", "ov5h/preset/P-01.XML"}));
    // By default global.xml would hold the same text in both trees, and the comparison below could
    // not tell a copied file from an old one.
    QVERIFY(TestSupport::writeFile(source + QStringLiteral("/global.xml"), "new settings"));
    QVERIFY(writeFiles(destination, {"global.xml", "logo.png", "ov5h/other/kept.xml", "extra/kept.xml"}));

    QVERIFY(syncConfigFolders(source, destination));
    QCOMPARE(TestSupport::readFile(destination + QStringLiteral("/global.xml")), QByteArray("new settings"));
    QCOMPARE(TestSupport::readFile(destination + QStringLiteral("/logo.png")), QByteArray("logo.png"));
    // Within an orientation folder the write-back touches only the preset folder; its neighbour
    // "other" has to survive.
    QVERIFY(QFileInfo::exists(destination + QStringLiteral("/ov5h/other/kept.xml")));
    QVERIFY(QFileInfo::exists(destination + QStringLiteral("/extra/kept.xml")));
    QCOMPARE(OvConfTest::treeEntries(destination + QStringLiteral("/ov5h/preset")), QStringList{"P-01.XML"});
}

void TestHelperFunctions::syncWithoutSettingsFileChangesNothing()
{
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/working");
    const QString destination = dir.path() + QStringLiteral("/configuration");
    // The source has a valid preset but no global.xml. The write-back must then fail as a whole,
    // so OLD.XML may not have been exchanged for P-01.XML by the time the missing file is noticed.
    QVERIFY(writeFiles(source, {"ov5h/preset/P-01.XML"}));
    QVERIFY(writeFiles(destination, {"global.xml", "ov5h/preset/OLD.XML"}));
    const QByteArray before = OvConfTest::treeHash(dir.path());
    TestSupport::MessageCapture capture;
    QVERIFY(!syncConfigFolders(source, destination));
    QCOMPARE(OvConfTest::treeHash(dir.path()), before);
    QCOMPARE(linesContaining(capture.lines(), QStringLiteral("Could not copy global.xml from")), 1);
}

void TestHelperFunctions::meterWriteRemovesWhatAPulledVolumeLeftPrepared_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("sync") << "sync";
    QTest::newRow("replace items") << "replace";
}

// A volume pulled mid-way keeps the folders prepared on it, which never replaced
// anything; plugged in again, the next write removes them and nothing else hidden.
void TestHelperFunctions::meterWriteRemovesWhatAPulledVolumeLeftPrepared()
{
    QFETCH(QString, operation);
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/working");
    const QString volume = dir.path() + QStringLiteral("/volume");
    const QString destination = volume + QStringLiteral("/configfs");
    QVERIFY(writeFiles(source, s_configurationFiles));
    // The hidden names resemble those of prepared folders but lack the ".new-" part, so a cleanup
    // that matched too broadly would delete them.
    QVERIFY(writeFiles(destination, {"global.xml", "ov5h/preset/OLD.XML", "ov5h/.keep", "ov5h/.preset.notes"}));
    QVERIFY(writeFiles(volume, {".configfs.keep"}));
    // The same write runs twice, first with the volume vanishing and then undisturbed, so both
    // runs get the same paths.
    const auto write = [&]() {
        return operation == QLatin1String("sync") ? syncConfigFolders(source, destination)
                                                  : replaceConfigurationItems(source, destination);
    };
    {
        OvConfTest::FaultyFileLayer layer;
        // The volume disappears after two files, when something has been prepared but nothing
        // exchanged. The end of this block takes the layer away, which stands for plugging the
        // volume in again; the listing and the second write have to come after it.
        layer.vanishAfterFiles(volume, 2);
        QVERIFY(!write());
    }
    const QStringList left = OvConfTest::treeEntries(volume).filter(QStringLiteral(".new-"));
    // Without leftovers from the first write, the check after the second would pass with nothing
    // to clean up.
    QVERIFY2(!left.isEmpty(), "the pulled volume kept nothing prepared");

    QVERIFY(write());
    QVERIFY2(OvConfTest::treeEntries(volume).filter(QStringLiteral(".new-")).isEmpty(),
             qPrintable(OvConfTest::treeEntries(volume).join(QLatin1Char(' '))));
    // A write-back leaves the orientation folders' other entries; replacing the items
    // replaces the orientation folders whole.
    if (operation == QLatin1String("sync")) {
        for (const char* kept : {"ov5h/.keep", "ov5h/.preset.notes"})
            QVERIFY2(QFileInfo::exists(destination + QLatin1Char('/') + QLatin1String(kept)), kept);
    }
    QVERIFY(QFileInfo::exists(volume + QStringLiteral("/.configfs.keep")));
    QVERIFY(QFileInfo::exists(destination + QStringLiteral("/ov5h/preset/P-01.XML")));
}

// Companions are found by one listing compared without case; without a new name the
// copies keep the names as they are spelt.
void TestHelperFunctions::presetCopyFindsCompanionsWhateverTheirCase()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/ov5h/preset");
    // Each companion is spelt differently from the preset in some way: the base name, the ending
    // or the logo part. An exact lookup of P-01.png would miss P-01.PNG where file names are
    // case-sensitive.
    QVERIFY(writeFiles(folder, {"P-01.XML", "p-01.xml.png", "P-01.PNG", "P-01.Logo.png"}));
    const QString target = dir.path() + QStringLiteral("/work/");
    QVERIFY(QDir().mkpath(target));
    QString copied;
    QVERIFY(copyPresetAndContent(folder + QStringLiteral("/P-01.XML"), target, QString(), &copied));
    QCOMPARE(copied, target + QStringLiteral("P-01.XML"));
    QCOMPARE(OvConfTest::treeEntries(target),
             (QStringList{"P-01.Logo.png", "P-01.PNG", "P-01.XML", "p-01.xml.png"}));

    // A missing preset file copies nothing.
    const QByteArray before = OvConfTest::treeHash(dir.path());
    // A missing file and an empty path both have to fail before anything is written to the target,
    // which still holds the copies from above.
    QVERIFY(!copyPresetAndContent(folder + QStringLiteral("/P-77.XML"), target, QStringLiteral("X"), &copied));
    QVERIFY(!copyPresetAndContent(QString(), target, QStringLiteral("X"), &copied));
    QCOMPARE(OvConfTest::treeHash(dir.path()), before);
}

void TestHelperFunctions::presetCopyOntoItselfKeepsTheFiles()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/ov5h/preset");
    QVERIFY(writeFiles(folder, {"P-01.XML", "P-01.XML.png", "P-01.png"}));
    const QByteArray before = OvConfTest::treeHash(dir.path());
    QString copied;
    // An empty folder and an empty name have to succeed and leave the tree as it is. The next call
    // names the same folder and preset in full. In both, clearing the way for the new file first
    // would delete the only copy.
    QVERIFY(copyPresetAndContent(folder + QStringLiteral("/P-01.XML"), QString(), QString(), &copied));
    QVERIFY(copyPresetAndContent(folder + QStringLiteral("/P-01.XML"), folder + QStringLiteral("/"),
                                 QStringLiteral("P-01"), &copied));
    QCOMPARE(copied, folder + QStringLiteral("/P-01.XML"));
    QCOMPARE(OvConfTest::treeHash(dir.path()), before);
}

void TestHelperFunctions::presetCopyKeepsTheOldFileUntilTheNewIsComplete()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/source");
    const QString target = dir.path() + QStringLiteral("/target/");
    QVERIFY(writeFiles(folder, {"A.XML"}));
    QVERIFY(writeFiles(target, {"B.XML"}));
    const QByteArray before = OvConfTest::treeHash(dir.path());
    {
        OvConfTest::FaultyFileLayer layer;
        // A.XML holds 5 bytes, its own name, so a limit of 2 stops the copy inside the file.
        layer.failAfterBytes(2);
        QString copied;
        QVERIFY(!copyPresetAndContent(folder + QStringLiteral("/A.XML"), target, QStringLiteral("b"), &copied));
        // After a failure the out parameter names no file, so a caller can't go on with a path
        // that was not completed.
        QVERIFY(copied.isEmpty());
    }
    QCOMPARE(OvConfTest::treeHash(dir.path()), before);
    // The same call without the fault: the name "b" has to end up in B.XML, replacing its text.
    // The out parameter is optional, so nullptr is allowed.
    QVERIFY(copyPresetAndContent(folder + QStringLiteral("/A.XML"), target, QStringLiteral("b"), nullptr));
    QCOMPARE(TestSupport::readFile(target + QStringLiteral("B.XML")), QByteArray("A.XML"));
}

void TestHelperFunctions::isValidFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("preset file") << "P-01.XML" << true;
    QTest::newRow("preview") << "P-01.XML.png" << true;
    QTest::newRow("logo") << "logo.png" << true;
    QTest::newRow("text") << "P-01.txt" << false;
    // The name has no extension at all and still passes, so a true answer does not prove that
    // there is a dot before the ending.
    QTest::newRow("xml without a dot") << "presetxml" << true;
    QTest::newRow("empty") << "" << false;
}

void TestHelperFunctions::isValidFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    // The leading :: is needed because the slot has the same name: inside the class the plain name
    // finds the slot, which takes no argument, and the call would not compile.
    QCOMPARE(::isValidFileName(name), valid);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header; it must follow the class definition, which it refers to.
QUILLON_TEST(TestHelperFunctions)
#include "tst_helperfunctions.moc"
