/*
 * Calls writeFileAtomically on names in throwaway folders and checks what is left at the name,
 * beside it and behind any link. The data rows choose the name, the entry already in place or the
 * kind of failure; the matching slot prepares the folder, writes, then compares bytes, permission
 * bits and the folder's listing. The failure tests read the message from standard output through
 * TestSupport::StdoutCapture, which has to exist before the failing call. The last test also
 * follows the failure that writeConfigurationFile keeps between calls until
 * takeFailedConfigurationWrite takes it.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "utility/atomicfilewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

class TestAtomicFileWrite : public QObject
{
    Q_OBJECT

private slots:
    void writeReplacesTheWholeFile_data();
    void writeReplacesTheWholeFile();
    void oldFileKeepsItsRights();
    void entryInThePlaceIsReplacedNotFollowed_data();
    void entryInThePlaceIsReplacedNotFollowed();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void failedConfigurationWriteIsKeptWithItsReason();

private:
    // The rights of the file at path, links followed; -1 when there is none.
    static int modeOf(const QString& path)
    {
        // Read only when stat answers 0, since a failed call leaves it unset. The mask drops the
        // file-type bits: a plain file's 0100644 becomes 0644.
        struct stat status;
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
    }
};

void TestAtomicFileWrite::writeReplacesTheWholeFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("settings") << "settings.xml";
    // 251 letters and the four of ".XML" make 255 bytes, the usual limit for one name on Linux. A
    // temporary name built by adding a suffix to this one would be too long to create.
    QTest::newRow("a name as long as a name may be") << QString(251, QLatin1Char('L')) + QStringLiteral(".XML");
}

void TestAtomicFileWrite::writeReplacesTheWholeFile()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QVERIFY(writeFileAtomically(path, QByteArray(5000, 'a')));
    // The second text is far shorter than the 5000 bytes before it, so writing over the old file
    // without cutting it would leave a tail of 'a'.
    QVERIFY(writeFileAtomically(path, QByteArray("short")));
    QCOMPARE(TestSupport::readFile(path), QByteArray("short"));
    // No bytes is still a write that succeeds: the file stays, with length zero. The listing below
    // proves that it is there.
    QVERIFY(writeFileAtomically(path, QByteArray()));
    QCOMPARE(TestSupport::readFile(path), QByteArray());
    // Hidden entries are listed too, so that a temporary file with a leading dot would be noticed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

// A new file gets the rights any new file gets; an old one keeps its own.
void TestAtomicFileWrite::oldFileKeepsItsRights()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.xml"));
    // The mask is fixed so that the result does not hang on the caller's: 0666 without 022 is
    // 0644. It belongs to the whole process and is put back before the first check, because a
    // failing QVERIFY leaves the function at once.
    const mode_t mask = ::umask(022);
    const bool created = writeFileAtomically(path, QByteArray("new"));
    ::umask(mask);
    QVERIFY(created);
    QCOMPARE(modeOf(path), 0644);
    // 0640 differs from the 0644 a new file gets here, so a replacement that did not take over the
    // old rights would show.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QVERIFY(writeFileAtomically(path, QByteArray("again")));
    QCOMPARE(modeOf(path), 0640);
    QCOMPARE(TestSupport::readFile(path), QByteArray("again"));
}

void TestAtomicFileWrite::entryInThePlaceIsReplacedNotFollowed_data()
{
    // The test compares these words literally. A word it does not know would put nothing at the
    // name, and the row would pass as a plain first write.
    QTest::addColumn<QString>("entry");
    QTest::newRow("link to a file outside") << "file link";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("link to a folder") << "folder link";
    QTest::newRow("named pipe") << "pipe";
}

// Whatever stands at the name, the name ends as a plain file of the new bytes, and
// what a link pointed to is as it was; a pipe makes the write wait for no reader.
void TestAtomicFileWrite::entryInThePlaceIsReplacedNotFollowed()
{
    QFETCH(QString, entry);
    QTemporaryDir folder;
    QTemporaryDir outside;
    const QString path = folder.filePath(QStringLiteral("global-preset.xml"));
    const QString outsideFile = outside.filePath(QStringLiteral("notes.txt"));
    const QByteArray outsideBytes("the user's own notes\n");
    QVERIFY(TestSupport::writeFile(outsideFile, outsideBytes));
    // Rights unlike those of a new file, so that a change made through the link can be told from
    // none.
    QCOMPARE(::chmod(QFile::encodeName(outsideFile).constData(), 0600), 0);
    if (entry == QLatin1String("file link"))
        QVERIFY(QFile::link(outsideFile, path));
    if (entry == QLatin1String("dangling"))
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("gone")), path));
    if (entry == QLatin1String("folder link"))
        QVERIFY(QFile::link(outside.path(), path));
    if (entry == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    QVERIFY(writeFileAtomically(path, QByteArray("<GlobalConfig/>")));
    const QFileInfo written(path);
    // Asked separately because isFile follows links: a link to a plain file would pass the next
    // check as well.
    QVERIFY(!written.isSymLink());
    QVERIFY(written.isFile());
    QCOMPARE(TestSupport::readFile(path), QByteArray("<GlobalConfig/>"));
    QCOMPARE(TestSupport::readFile(outsideFile), outsideBytes);
    QCOMPARE(modeOf(outsideFile), 0600);
    // For the dangling link this also shows that its target "gone" was not created.
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"notes.txt"});
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"global-preset.xml"});
}

void TestAtomicFileWrite::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("kind");
    // The system's reason the message gives; empty where it may vary.
    QTest::addColumn<QString>("reason");
    // The text comes from strerror at run time, so the row holds whatever wording and language the
    // system uses.
    QTest::newRow("file-size limit") << "limit" << QString::fromLocal8Bit(strerror(EFBIG));
    QTest::newRow("missing folder") << "folder" << QString();
    QTest::newRow("a folder in the file's place") << "occupied" << QString();
}

// Tests run as root, which read-only folders do not stop; a lowered file-size limit
// stops every process.
void TestAtomicFileWrite::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("settings.xml"));
    const QByteArray old(3000, 'o');
    QVERIFY(TestSupport::writeFile(path, old));
    const QByteArray bigger(100000, 'n');

    TestSupport::StdoutCapture capture;
    if (kind == QLatin1String("limit")) {
        // The limit of 4096 bytes lies between the old file's 3000 and the new 100000, so the
        // write starts but cannot finish.
        QCOMPARE(TestSupport::runWithFileSizeLimit(4096, [&path, &bigger] {
            return writeFileAtomically(path, bigger);
        }), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(!writeFileAtomically(folder.filePath(QStringLiteral("missing/settings.xml")), bigger));
        // The write must not make the parent folder on its way to failing.
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
    } else {
        // The path points at the folder only for this attempt and then goes back, so that the
        // common checks below look at the old settings.xml in every case.
        path = folder.filePath(QStringLiteral("occupied"));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("occupied")));
        QVERIFY(!writeFileAtomically(path, bigger));
        QVERIFY(QFileInfo(path).isDir());
        path = folder.filePath(QStringLiteral("settings.xml"));
    }
    QVERIFY(capture.text().startsWith(QLatin1String("writeFileAtomically: can't write ")));
    // With an empty reason this asks only that the message ends its line.
    QVERIFY2(capture.text().endsWith(reason + QLatin1Char('\n')), qPrintable(capture.text()));
    QCOMPARE(TestSupport::readFile(path), old);
    // Folders are not listed, so "occupied" does not appear and one expected list serves all three
    // rows.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.xml"});
}

// A failed write answers false with the system's reason; a configuration file's failure
// is also kept until it is taken, once.
void TestAtomicFileWrite::failedConfigurationWriteIsKeptWithItsReason()
{
    QTemporaryDir folder;
    // The parent folder is never made, so both writes to this name fail for the same cause and
    // their reasons can be compared.
    const QString missing = folder.filePath(QStringLiteral("missing/LIVE.XML"));
    const QString written = folder.filePath(QStringLiteral("global.xml"));
    TestSupport::StdoutCapture capture;
    QString reason;
    QVERIFY(!writeFileAtomically(missing, QByteArray("<Config/>"), &reason));
    QVERIFY(!reason.isEmpty());
    QVERIFY2(capture.text().endsWith(reason + QLatin1Char('\n')), qPrintable(capture.text()));
    // A failure of writeFileAtomically itself is not kept. This also needs earlier tests in the
    // process to have taken any failure they left.
    QVERIFY(!takeFailedConfigurationWrite(nullptr, nullptr));

    // A success comes first, so the name taken below must be that of the write that failed.
    QVERIFY(writeConfigurationFile(written, QByteArray("<GlobalConfig/>")));
    QVERIFY(!writeConfigurationFile(missing, QByteArray("<Config/>")));
    QString file;
    QString kept;
    QVERIFY(takeFailedConfigurationWrite(&file, &kept));
    QCOMPARE(file, missing);
    QCOMPARE(kept, reason);
    QVERIFY(!takeFailedConfigurationWrite(&file, &kept));
}

QUILLON_TEST(TestAtomicFileWrite)
#include "tst_atomicfilewrite.moc"
