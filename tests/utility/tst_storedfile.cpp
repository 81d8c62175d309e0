/*
 * Tests reading of stored files: what comes back, which StoredRead outcome is reported and what is
 * logged. The table-driven test builds one kind of entry per row in its own temporary folder, asks
 * nonRegularKindOf() about it and then reads it with readStoredFile(). The picture test goes
 * through readStoredImage() instead, once with a real image and once with a pipe.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "utility/storedfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestStoredFile : public QObject
{
    Q_OBJECT

private slots:
    void onlyRegularFilesWithinTheBoundAreRead_data();
    void onlyRegularFilesWithinTheBoundAreRead();
    void pictureIsDecodedFromTheReadBytes();
};

// Each row puts one thing at the path of a settings file; what the read gives, the
// reason the one diagnostic line names for a refusal, and what a look without opening
// says the entry is.
void TestStoredFile::onlyRegularFilesWithinTheBoundAreRead_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason");
    // What nonRegularKindOf names the entry.
    QTest::addColumn<QString>("kind");
    // The outcome travels as int, so the enum needs no metatype declaration for the data table.
    QTest::newRow("regular file") << "file" << int(StoredRead::Read) << QString() << QString();
    QTest::newRow("link to a regular file") << "link" << int(StoredRead::Read) << QString() << QString();
    QTest::newRow("missing") << "missing" << int(StoredRead::Unopened) << QString() << QString();
    // A link is judged by its target: with none there, the outcome is the same silent Unopened as
    // for a missing file.
    QTest::newRow("dangling link") << "dangling" << int(StoredRead::Unopened) << QString() << QString();
    // Opening a pipe for reading normally blocks until a writer comes. None comes here, so a plain
    // open would hang the test.
    QTest::newRow("named pipe") << "pipe" << int(StoredRead::Refused) << "a named pipe" << "a named pipe";
    // This device never reaches an end, so reading until end of file would not finish.
    QTest::newRow("link to /dev/zero") << "zero" << int(StoredRead::Refused) << "a device" << "a device";
    QTest::newRow("folder") << "folder" << int(StoredRead::Refused) << "a folder" << "a folder";
    // The kind stays empty because the entry is still a regular file; only its size gets it
    // refused.
    QTest::newRow("one byte over the bound") << "oversize" << int(StoredRead::Refused)
                                             << "more than a settings file may hold" << QString();
    QTest::newRow("exactly the bound") << "bound" << int(StoredRead::Read) << QString() << QString();
}

void TestStoredFile::onlyRegularFilesWithinTheBoundAreRead()
{
    QFETCH(QString, entry);
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("global.xml"));
    const QString target = folder.filePath(QStringLiteral("target.xml"));
    const QByteArray content("<GlobalConfig/>\n");
    QByteArray expected = content;
    if (entry == QLatin1String("file")) {
        QVERIFY(TestSupport::writeFile(path, content));
    } else if (entry == QLatin1String("link")) {
        QVERIFY(TestSupport::writeFile(target, content));
        QVERIFY(QFile::link(target, path));
    } else if (entry == QLatin1String("dangling")) {
        QVERIFY(QFile::link(target, path));
    } else if (entry == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (entry == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (entry == QLatin1String("folder")) {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("global.xml")));
    } else if (entry == QLatin1String("oversize") || entry == QLatin1String("bound")) {
        // Sparse: the size costs no disk.
        QFile file(path);
        const qint64 bound = storedFileBound(StoredFileKind::Settings);
        // Growing the file fills it with zero bytes, which is why the expected content is bound
        // zeros. The QFile closes at the end of this branch, before the read below.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(entry == QLatin1String("bound") ? bound : bound + 1));
        expected = QByteArray(bound, '\0');
    }

    QCOMPARE(nonRegularKindOf(path), kind);
    // Capture starts after the nonRegularKindOf() call, so the lines counted below come from the
    // read alone.
    TestSupport::MessageCapture messages;
    // Starts as Read so that rows expecting Unopened or Refused pass only if the call sets it.
    StoredRead read = StoredRead::Read;
    const QByteArray bytes = readStoredFile(path, StoredFileKind::Settings, &read);
    QCOMPARE(int(read), outcome);
    if (read == StoredRead::Read)
        QCOMPARE(bytes, expected);
    else
        QVERIFY(bytes.isEmpty());
    if (reason.isEmpty()) {
        QVERIFY2(messages.lines().isEmpty(), qPrintable(messages.lines().join(QLatin1Char('\n'))));
        return;
    }
    QCOMPARE(messages.lines().size(), 1);
    QVERIFY2(messages.lines().first().contains(path) && messages.lines().first().contains(reason),
             qPrintable(messages.lines().first()));
}

void TestStoredFile::pictureIsDecodedFromTheReadBytes()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("logo.png"));
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path));
    QCOMPARE(storedFileKindOf(path), StoredFileKind::Picture);
    // Starts as Unopened, so the Read checked below has to come from the call.
    StoredRead read = StoredRead::Unopened;
    QCOMPARE(readStoredImage(path, &read).size(), QSize(3, 2));
    QCOMPARE(int(read), int(StoredRead::Read));

    const QString pipe = folder.filePath(QStringLiteral("pipe.png"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The .png name does not help a pipe: it is refused and the image is null.
    QVERIFY(readStoredImage(pipe, &read).isNull());
    QCOMPARE(int(read), int(StoredRead::Refused));
}

QUILLON_TEST(TestStoredFile)
#include "tst_storedfile.moc"
