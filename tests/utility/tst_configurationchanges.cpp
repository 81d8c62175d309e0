#include "testregistry.h"
#include "testsupport.h"

#include "utility/atomicfilewrite.h"
#include "utility/configurationchanges.h"
#include "utility/storedfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The changes the program makes to a configuration's files, kept for the host with the
// fingerprint each file had just after its change.
class TestConfigurationChanges : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void changesComeInOrderWithTheFingerprintsTheyLeft();
    void changesBeyondTheBoundAreSaidToBeDropped();

private:
    struct Change
    {
        QString path;
        QByteArray fingerprint;
        qint64 changedAtNs = 0;
    };
    static QList<Change> takeAll();
};

QList<TestConfigurationChanges::Change> TestConfigurationChanges::takeAll()
{
    QList<Change> changes;
    Change change;
    while (takeConfigurationFileChange(&change.path, &change.fingerprint, &change.changedAtNs))
        changes.append(change);
    return changes;
}

void TestConfigurationChanges::init()
{
    takeAll();
}

// A write, a change noted afterwards and a removal, each with what the file held just
// after it: the later state of the file does not reach an earlier change.
void TestConfigurationChanges::changesComeInOrderWithTheFingerprintsTheyLeft()
{
    QTemporaryDir folder;
    const QString preset = folder.filePath(QStringLiteral("P-01.XML"));
    QVERIFY(writeConfigurationFile(preset, "<Config>one</Config>"));
    const QByteArray written = storedFileFingerprint(preset);
    QVERIFY(TestSupport::writeFile(preset, "<Config>two</Config>"));
    noteConfigurationFileChange(preset);
    const QByteArray changed = storedFileFingerprint(preset);
    QVERIFY(QFile::remove(preset));
    noteConfigurationFileChange(preset);
    QVERIFY(!writeConfigurationFile(folder.filePath(QStringLiteral("missing/P-02.XML")), "x"));
    takeFailedConfigurationWrite(nullptr, nullptr);

    const QList<Change> changes = takeAll();
    QCOMPARE(changes.size(), 3);
    QVERIFY(!written.isEmpty() && written != changed);
    QCOMPARE(changes.at(0).fingerprint, written);
    QCOMPARE(changes.at(0).fingerprint, fingerprintOfBytes("<Config>one</Config>"));
    QCOMPARE(changes.at(1).fingerprint, changed);
    QCOMPARE(changes.at(2).fingerprint, QByteArray());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(changes.at(i).path, preset);
    QVERIFY(changes.at(0).changedAtNs <= changes.at(1).changedAtNs);
    QVERIFY(changes.at(1).changedAtNs <= changes.at(2).changedAtNs);
}

// With no host to take them, as on the meter, only the newest changes wait; the host is
// told first that older ones went.
void TestConfigurationChanges::changesBeyondTheBoundAreSaidToBeDropped()
{
    const int bound = 4096;
    for (int i = 0; i <= bound; ++i)
        noteConfigurationFileChange(QStringLiteral("/nowhere/P-%1.XML").arg(i));
    const QList<Change> changes = takeAll();
    QCOMPARE(changes.size(), bound + 1);
    QCOMPARE(changes.at(0).path, QString());
    QCOMPARE(changes.at(1).path, QStringLiteral("/nowhere/P-1.XML"));
    QCOMPARE(changes.last().path, QStringLiteral("/nowhere/P-%1.XML").arg(bound));
}

QUILLON_TEST(TestConfigurationChanges)
#include "tst_configurationchanges.moc"
