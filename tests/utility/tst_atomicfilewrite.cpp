#include "testregistry.h"
#include "testsupport.h"

#include "utility/atomicfilewrite.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

class TestAtomicFileWrite : public QObject
{
    Q_OBJECT

private slots:
    void writeReplacesTheWholeFile();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void failedConfigurationWriteIsKeptWithItsReason();
};

void TestAtomicFileWrite::writeReplacesTheWholeFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.xml"));
    QVERIFY(writeFileAtomically(path, QByteArray(5000, 'a')));
    QVERIFY(writeFileAtomically(path, QByteArray("short")));
    QCOMPARE(TestSupport::readFile(path), QByteArray("short"));
    QVERIFY(writeFileAtomically(path, QByteArray()));
    QCOMPARE(TestSupport::readFile(path), QByteArray());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.xml"});
}

void TestAtomicFileWrite::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("kind");
    // The system's reason the message gives; empty where it may vary.
    QTest::addColumn<QString>("reason");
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
        QCOMPARE(TestSupport::runWithFileSizeLimit(4096, [&path, &bigger] {
            return writeFileAtomically(path, bigger);
        }), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(!writeFileAtomically(folder.filePath(QStringLiteral("missing/settings.xml")), bigger));
    } else {
        path = folder.filePath(QStringLiteral("occupied"));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("occupied")));
        QVERIFY(!writeFileAtomically(path, bigger));
        QVERIFY(QFileInfo(path).isDir());
        path = folder.filePath(QStringLiteral("settings.xml"));
    }
    QVERIFY(capture.text().startsWith(QLatin1String("writeFileAtomically: can't write ")));
    QVERIFY2(capture.text().endsWith(reason + QLatin1Char('\n')), qPrintable(capture.text()));
    QCOMPARE(TestSupport::readFile(path), old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.xml"});
}

// A failed write answers false with the system's reason; a configuration file's failure
// is also kept until it is taken, once.
void TestAtomicFileWrite::failedConfigurationWriteIsKeptWithItsReason()
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing/LIVE.XML"));
    const QString written = folder.filePath(QStringLiteral("global.xml"));
    TestSupport::StdoutCapture capture;
    QString reason;
    QVERIFY(!writeFileAtomically(missing, QByteArray("<Config/>"), &reason));
    QVERIFY(!reason.isEmpty());
    QVERIFY2(capture.text().endsWith(reason + QLatin1Char('\n')), qPrintable(capture.text()));
    QVERIFY(!takeFailedConfigurationWrite(nullptr, nullptr));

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
