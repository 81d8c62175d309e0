/*
 * Exercises the WorkingCopy singleton on real folders. Before each test two equal trees are
 * written, one as the working folder and one as the saved configuration, and both are made known
 * to it. The tests then change files, either directly or through the program's own file functions,
 * and compare the text that deviation() or savedConfigurationChange() returns. An empty text means
 * no change. As the singleton outlives each test, cleanup() detaches it from the temporary folder.
 */
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/helperfunctions.h"
#include "ovconf/platform/filelayer.h"
#include "ovconf/workingcopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Keys are paths relative to root, and their parent folders are made as needed. It stops at the
// first failure and leaves the files already written in place.
bool writeRecordedFiles(const QString& root, const QMap<QString, QByteArray>& files)
{
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        const QString path = root + QLatin1Char('/') + file.key();
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !TestSupport::writeFile(path, file.value()))
            return false;
    }
    return true;
}

// The starting content of both folders. Rows that write the same bytes again take them from here,
// so they stay right when the content is edited.
const QMap<QString, QByteArray> s_recordedConfiguration = {
    {"global.xml", "<GlobalConfig><Name>Studio</Name></GlobalConfig>\n"},
    {"logo.png", "studio logo"},
    {"ov5h/preset/STAGE.XML", "<Config>stage</Config>"},
    {"ov5h/preset/STAGE.XML.png", "stage preview"},
    {"ov5v/preset/TALL.XML", "<Config>tall</Config>"},
};

} // namespace

// The record of what the working copy holds, and of the saved configuration it stands
// for: a change from outside is named, the configurator's own changes are learnt.
class TestWorkingCopy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void changeFromOutsideIsNamed_data();
    void changeFromOutsideIsNamed();
    void changesOfTheConfiguratorAreLearnt();
    void savedConfigurationChangeIsNamed_data();
    void savedConfigurationChangeIsNamed();

private:
    QString working() const { return m_dir->path() + QStringLiteral("/QOR-TMP"); }
    QString saved() const { return m_dir->path() + QStringLiteral("/Studio"); }
    // Messages give paths with native separators, so expected texts must be built the same way.
    QString shown(const QString& relative) const { return QDir::toNativeSeparators(working() + relative); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs before each data row too, so no row sees another's changes. Both trees are complete before
// WorkingCopy hears of them, because files written directly afterwards count as changes from
// outside.
void TestWorkingCopy::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(writeRecordedFiles(working(), s_recordedConfiguration) && writeRecordedFiles(saved(), s_recordedConfiguration));
    WorkingCopy::instance().setFolder(working());
    WorkingCopy::instance().recordSavedConfiguration(saved());
    // With an empty deviation at the start, whatever a test finds later comes from its own change.
    QCOMPARE(WorkingCopy::instance().deviation(), QString());
}

void TestWorkingCopy::cleanup()
{
    // Detached first, so that the singleton no longer points at the folder when the next line
    // deletes it.
    WorkingCopy::instance().setFolder(QString());
    m_dir.reset();
}

// Braces enclose a path relative to the working folder, which the test replaces by the full native
// path. The first column selects the branch that makes the change.
void TestWorkingCopy::changeFromOutsideIsNamed_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("deviation");
    QTest::newRow("settings swapped") << "settings swapped" << "{/global.xml} was changed outside the Pravik";
    QTest::newRow("preset removed") << "preset removed" << "{/ov5h/preset/STAGE.XML} is missing";
    QTest::newRow("preset added") << "preset added" << "{/ov5v/preset/MINE.XML} was added outside the Pravik";
    // The message names the recorded file that went with the folder, not the folder itself.
    QTest::newRow("orientation folder removed") << "orientation folder removed" << "{/ov5v/preset/TALL.XML} is missing";
    QTest::newRow("link in place of a preset") << "link in place of a preset" << "{/ov5h/preset/STAGE.XML} is no plain file";
    QTest::newRow("pipe in place of a preset") << "pipe in place of a preset" << "{/ov5h/preset/STAGE.XML} is no plain file";
    QTest::newRow("link to a preset added") << "link to a preset added" << "{/ov5v/preset/LINK.XML} is no plain file";
    // The link leads to a folder with the same TALL.XML, yet the preset counts as missing: files
    // reached through a linked folder do not stand in for recorded ones.
    QTest::newRow("orientation folder a link") << "orientation folder a link" << "{/ov5v/preset/TALL.XML} is missing";
    // Content decides, so a rewrite with equal bytes is no deviation.
    QTest::newRow("same bytes written again") << "same bytes written again" << "";
    QTest::newRow("hidden leftover added") << "hidden leftover added" << "";
    QTest::newRow("file of another kind added") << "file of another kind added" << "";
}

// Whatever changed outside the configurator is named, the first in path order; what a
// save never carries (hidden names, other kinds of file) is no change.
void TestWorkingCopy::changeFromOutsideIsNamed()
{
    QFETCH(QString, change);
    QFETCH(QString, deviation);
    const QString stage = working() + QStringLiteral("/ov5h/preset/STAGE.XML");
    // Lies beside the working folder and holds the target of the preset links.
    const QString elsewhere = m_dir->path() + QStringLiteral("/elsewhere");
    QVERIFY(writeRecordedFiles(elsewhere, {{"mine.XML", "<Config>mine</Config>"}}));
    if (change == QLatin1String("settings swapped")) {
        QVERIFY(TestSupport::writeFile(working() + QStringLiteral("/global.xml"), "<GlobalConfig><Name>SDI</Name></GlobalConfig>\n"));
    } else if (change == QLatin1String("preset removed")) {
        QVERIFY(QFile::remove(stage));
    } else if (change == QLatin1String("preset added")) {
        QVERIFY(writeRecordedFiles(working(), {{"ov5v/preset/MINE.XML", "<Config>mine</Config>"}}));
    } else if (change == QLatin1String("orientation folder removed")) {
        QVERIFY(QDir(working() + QStringLiteral("/ov5v")).removeRecursively());
    } else if (change == QLatin1String("link in place of a preset")) {
        // The preset has to go first, as a link cannot be made over an existing name.
        // QFile::link() takes the target first and the link's name second.
        QVERIFY(QFile::remove(stage) && QFile::link(elsewhere + QStringLiteral("/mine.XML"), stage));
    } else if (change == QLatin1String("pipe in place of a preset")) {
        QVERIFY(QFile::remove(stage));
        // Opening a pipe for reading normally blocks until a writer comes, so deviation() has to
        // tell the file's type without such an open, or the test would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(stage).constData(), 0600), 0);
    } else if (change == QLatin1String("link to a preset added")) {
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/mine.XML"), working() + QStringLiteral("/ov5v/preset/LINK.XML")));
    } else if (change == QLatin1String("orientation folder a link")) {
        QVERIFY(QDir(working() + QStringLiteral("/ov5v")).removeRecursively());
        QVERIFY(QFile::link(saved() + QStringLiteral("/ov5v"), working() + QStringLiteral("/ov5v")));
    } else if (change == QLatin1String("same bytes written again")) {
        QVERIFY(TestSupport::writeFile(stage, s_recordedConfiguration.value("ov5h/preset/STAGE.XML")));
    } else if (change == QLatin1String("hidden leftover added")) {
        QVERIFY(writeRecordedFiles(working(), {{"ov5h/preset/.STAGE.XML.new-1f", "cut"}, {".hidden/X.XML", "x"}}));
    } else {
        // Takes the last row, and also any new row whose name has no branch above.
        QVERIFY(writeRecordedFiles(working(), {{"ov5h/preset/notes.txt", "notes"}, {"touchscreen/pointercal-1.txt", "1 2 3"}}));
    }
    // Hashed after the change and before deviation(), so the comparison at the end shows whether
    // the check itself touched the link targets.
    const QByteArray elsewhereBefore = OvConfTest::treeHash(elsewhere);
    const int open = deviation.indexOf(QLatin1Char('{'));
    if (open >= 0) {
        const int close = deviation.indexOf(QLatin1Char('}'));
        // For "{/global.xml} was changed", open is 0 and close is 12: the 13 characters with the
        // braces give way to the full path of the 11 between them.
        deviation.replace(open, close - open + 1, shown(deviation.mid(open + 1, close - open - 1)));
    }
    QCOMPARE(WorkingCopy::instance().deviation(), deviation);
    QCOMPARE(OvConfTest::treeHash(elsewhere), elsewhereBefore);
}

// Copies, writes, moves and removals through the file layer, inside the working folder or
// into it, and the changes a plug-in reports, are the configurator's own: the record
// follows them. A configuration copied in anew gives a new record.
void TestWorkingCopy::changesOfTheConfiguratorAreLearnt()
{
    const QString presets = working() + QStringLiteral("/ov5h/preset/");
    const QString source = m_dir->path() + QStringLiteral("/import/NEW.XML");
    // The import folder is outside the working folder, so writing here directly is no deviation.
    QVERIFY(writeRecordedFiles(m_dir->path(), {{"import/NEW.XML", "<Config>new</Config>"}}));
    QVERIFY(copyPresetAndContent(source, presets, QString()));
    QVERIFY(writeFileReplacing(presets + QStringLiteral("STAGE.XML"), "<Config>stage, edited</Config>"));
    QVERIFY(copyFileReplacing(source, presets + QStringLiteral("STAGE.XML.png")));
    // Needs the NEW.XML that copyPresetAndContent() put there. Both the vanished and the new name
    // have to reach the record.
    QVERIFY(FileLayer::instance().rename(presets + QStringLiteral("NEW.XML"), presets + QStringLiteral("RENAMED.XML")));
    QVERIFY(rmFile(working() + QStringLiteral("/ov5v/preset/TALL.XML")));
    // One check covers all five steps, since a step the record missed would be named here.
    QCOMPARE(WorkingCopy::instance().deviation(), QString());

    // Brings back TALL.XML, which was removed above and which the direct removal below needs.
    QVERIFY(cpDir(saved(), working(), true));
    QCOMPARE(WorkingCopy::instance().deviation(), QString());
    // QFile::remove() bypasses the program's own functions, so unlike rmFile() above it has to be
    // reported. This shows that the new record still detects changes.
    QVERIFY(QFile::remove(working() + QStringLiteral("/ov5v/preset/TALL.XML")));
    QCOMPARE(WorkingCopy::instance().deviation(), QStringLiteral("%1 is missing").arg(shown("/ov5v/preset/TALL.XML")));
}

// %1 stands for the native path of the file in the saved configuration. An empty text means that
// no change is expected.
void TestWorkingCopy::savedConfigurationChangeIsNamed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("change");
    QTest::newRow("preset added by hand") << "ov5v/preset/MINE.XML" << QByteArray("<Config>mine</Config>")
                                          << "%1 was added outside the Pravik";
    // A hidden name counts here, although the working copy's check ignores hidden names.
    QTest::newRow("notes in a preset folder") << "ov5h/preset/.notes" << QByteArray("mine")
                                              << "%1 was added outside the Pravik";
    QTest::newRow("settings saved by another") << "global.xml" << QByteArray("<GlobalConfig/>")
                                               << "%1 was changed outside the Pravik";
    QTest::newRow("logo, which an upload keeps") << "logo.png" << QByteArray("other logo") << "";
    QTest::newRow("same bytes") << "ov5v/preset/TALL.XML" << s_recordedConfiguration.value("ov5v/preset/TALL.XML") << "";
}

// What an upload would replace in the saved configuration is named when it changed on disk
// since it was recorded; what an upload keeps is no change.
void TestWorkingCopy::savedConfigurationChangeIsNamed()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, change);
    QVERIFY(writeRecordedFiles(saved(), {{file, bytes}}));
    // QString::arg() warns when the text has no place marker, so an empty expectation is left
    // alone.
    if (!change.isEmpty())
        change = change.arg(QDir::toNativeSeparators(saved() + QLatin1Char('/') + file));
    QCOMPARE(WorkingCopy::instance().savedConfigurationChange(saved()), change);
    // The working folder was not recorded as a saved configuration, and asking about it is
    // expected to name nothing.
    QCOMPARE(WorkingCopy::instance().savedConfigurationChange(working()), QString());
    // Recording again accepts the present files, so the change named above is no longer one.
    WorkingCopy::instance().recordSavedConfiguration(saved());
    QCOMPARE(WorkingCopy::instance().savedConfigurationChange(saved()), QString());
}

QUILLON_TEST(TestWorkingCopy)
#include "tst_workingcopy.moc"
