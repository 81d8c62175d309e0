/*
 * Checks what VolumeEjector::eject() returns and what it runs, with small shell scripts in place
 * of the real programs. One route runs an eject command, set up by FakeMeter::EjectCommand or
 * named by OVCONF_EJECT_COMMAND, and hands its exit code back unchanged. The other finds the
 * volume's device in the mount table and calls udisksctl from the PATH, where an exit code of 1 or
 * 3 turns into Failed. The scripts write down their arguments, and the tests read that record
 * after the eject to see what was started, if anything.
 */
#include "fakemeter.h"
#include "testregistry.h"

#include "ovconf/platform/volumeejector.h"

#include <QProcessEnvironment>
#include <QTest>

// The eject step's exit-code contract, through a recording eject program or a recording
// udisksctl; nothing is ever unmounted.
class TestVolumeEjector : public QObject
{
    Q_OBJECT

private slots:
    void ejectProgramCodeIsTakenAsItIs_data();
    void ejectProgramCodeIsTakenAsItIs();
    void ejectProgramGetsTheVolumeFromTheEnvironment();
    void runningEjectProgramCountsAsEjectedAndIsLeftToFinish();
    void udisksUnmountsTheMountedDevice_data();
    void udisksUnmountsTheMountedDevice();
    void plainFolderRunsNothing_data();
    void plainFolderRunsNothing();
};

namespace {

// An environment of its own for the ejector, with only a PATH in it.
QProcessEnvironment ejectorEnvironment(const QString& firstPathFolder)
{
    // Starts empty instead of copying the system's, so an OVCONF_EJECT_COMMAND set on the machine
    // cannot divert a test from the udisksctl route.
    QProcessEnvironment environment;
    // The first match in PATH wins, so a fake in the given folder hides an installed udisksctl.
    environment.insert(QStringLiteral("PATH"), firstPathFolder + QStringLiteral(":/usr/bin:/bin"));
    return environment;
}

// A fake udisksctl in a folder of its own that records its arguments and ends with a code.
struct RecordingUdisks
{
    explicit RecordingUdisks(int exitCode)
    {
        // The record holds the argument count, then one argument per line. The %s reaches the
        // shell's printf untouched, because arg() replaces numbered markers.
        const QString script = QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1'\nexit %2\n")
                                   .arg(recordPath())
                                   .arg(exitCode);
        valid = dir.isValid() && TestSupport::writeFile(dir.path() + QStringLiteral("/udisksctl"), script.toUtf8())
            && QFile::setPermissions(dir.path() + QStringLiteral("/udisksctl"),
                                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString recordPath() const { return dir.path() + QStringLiteral("/arguments"); }
    QStringList recordedLines() const
    {
        // Drops the empty piece after the final newline. An empty argument would vanish too, but
        // the count in the first line would still include it.
        return QString::fromUtf8(TestSupport::readFile(recordPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Deleted together with the struct, so the record can be read only while the fake is alive.
    QTemporaryDir dir;
    // True once folder, script and execute permission are all in place. Tests check it before
    // ejecting: without a working fake, the search could go on to a real udisksctl.
    bool valid = false;
};

} // namespace

void TestVolumeEjector::ejectProgramCodeIsTakenAsItIs_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("ending");
    QTest::addColumn<int>("expected");
    QTest::newRow("ejected") << 0 << int(FakeMeter::EjectCommand::ExitCode) << 0;
    QTest::newRow("ejected, code 1") << 1 << int(FakeMeter::EjectCommand::ExitCode) << 1;
    QTest::newRow("failed") << 2 << int(FakeMeter::EjectCommand::ExitCode) << 2;
    QTest::newRow("not found") << 10 << int(FakeMeter::EjectCommand::ExitCode) << 10;
    // A program ended by a signal has no exit code to pass on, so the result is Failed and not the
    // 0 given here.
    QTest::newRow("kills itself") << 0 << int(FakeMeter::EjectCommand::KillsItself) << VolumeEjector::Failed;
}

// The program always gets the volume path, and only that, however the path is spelt.
void TestVolumeEjector::ejectProgramCodeIsTakenAsItIs()
{
    QFETCH(int, exitCode);
    QFETCH(int, ending);
    QFETCH(int, expected);
    FakeMeter::EjectCommand command(exitCode, FakeMeter::EjectCommand::Ending(ending));
    QVERIFY(command.isValid());
    // A shell would split or expand the quotes, the $HOME and the semicolon; one unchanged
    // argument shows that none is involved. The path does not exist, which does not matter on this
    // route.
    const QString volume = QStringLiteral("/no such root/QOR-OV5 'quoted' $HOME;true");
    QCOMPARE(VolumeEjector().eject(volume), expected);
    QCOMPARE(command.recordedLines(), (QStringList{QStringLiteral("1"), volume}));
}

void TestVolumeEjector::ejectProgramGetsTheVolumeFromTheEnvironment()
{
    // Serves as the eject program here, in spite of its file name. That is why 7 comes back as it
    // is, where the udisksctl route would not pass it on.
    RecordingUdisks fake(7);
    QVERIFY(fake.valid);
    QProcessEnvironment environment = ejectorEnvironment(QStringLiteral("/nonexistent"));
    environment.insert(QStringLiteral("OVCONF_EJECT_COMMAND"), fake.dir.path() + QStringLiteral("/udisksctl"));
    QCOMPARE(VolumeEjector(environment).eject(QStringLiteral("/v/QOR-OV5")), 7);
    QCOMPARE(fake.recordedLines(), (QStringList{QStringLiteral("1"), QStringLiteral("/v/QOR-OV5")}));

    // A command that cannot be started gives Failed, both as a full path and as a bare name to be
    // searched in PATH.
    environment.insert(QStringLiteral("OVCONF_EJECT_COMMAND"), fake.dir.path() + QStringLiteral("/missing"));
    QCOMPARE(VolumeEjector(environment).eject(QStringLiteral("/v/QOR-OV5")), VolumeEjector::Failed);
    environment.insert(QStringLiteral("OVCONF_EJECT_COMMAND"), QStringLiteral("no-such-eject-program"));
    QCOMPARE(VolumeEjector(environment).eject(QStringLiteral("/v/QOR-OV5")), VolumeEjector::Failed);
}

// The program is neither killed nor waited for beyond the time-out: it finishes later.
void TestVolumeEjector::runningEjectProgramCountsAsEjectedAndIsLeftToFinish()
{
    // Its code 2 would count as a failure if it were awaited; the time-out comes first, so eject()
    // reports Ejected.
    FakeMeter::EjectCommand command(2, FakeMeter::EjectCommand::WaitsForRelease);
    QVERIFY(command.isValid());
    VolumeEjector ejector;
    ejector.setTimeoutMs(300);
    QCOMPARE(ejector.eject(QStringLiteral("/v/QOR-OV5")), VolumeEjector::Ejected);
    // The script may not have written anything yet when eject() returns. Two lines are the count
    // and the volume path.
    QTRY_COMPARE_WITH_TIMEOUT(command.recordedLines().size(), 2, 30000);
    QCOMPARE(VolumeEjector::programsLeftRunning(), 1);
    QVERIFY(command.release());
    // The wait keeps the event loop going while the program ends and the count drops back.
    QTRY_COMPARE_WITH_TIMEOUT(VolumeEjector::programsLeftRunning(), 0, 30000);
    // The third line is written after the release and proves that the program ran to its end.
    // value() gives an empty string if the line is absent, so the comparison fails without a
    // crash.
    QCOMPARE(command.recordedLines().value(2), QStringLiteral("done"));
}

void TestVolumeEjector::udisksUnmountsTheMountedDevice_data()
{
    QTest::addColumn<int>("udisksExitCode");
    QTest::addColumn<int>("expected");
    QTest::newRow("unmounted") << 0 << int(VolumeEjector::Ejected);
    // udisksctl's 1 is a failure, which the contract would read as ejected.
    QTest::newRow("refused") << 1 << int(VolumeEjector::Failed);
    QTest::newRow("other failure") << 3 << int(VolumeEjector::Failed);
}

void TestVolumeEjector::udisksUnmountsTheMountedDevice()
{
    QFETCH(int, udisksExitCode);
    FakeMeter::Volume volume;
    FakeMeter::Mounts mounts;
    RecordingUdisks udisks(udisksExitCode);
    QVERIFY(volume.isValid() && udisks.valid);
    // Ties the folder to a device name, which is what udisksctl has to receive in place of the
    // path.
    mounts.addMountPoint(volume.volumePath(), "/dev/sdz9");
    QTEST(VolumeEjector(ejectorEnvironment(udisks.dir.path())).eject(volume.volumePath()), "expected");
    // The leading 4 is the argument count written by the script.
    QCOMPARE(udisks.recordedLines(),
             (QStringList{"4", "unmount", "--block-device", "/dev/sdz9", "--no-user-interaction"}));
}

void TestVolumeEjector::plainFolderRunsNothing_data()
{
    QTest::addColumn<bool>("fakeMountTable");
    QTest::addColumn<QByteArray>("device");
    QTest::newRow("desktop's mount table") << false << QByteArray();
    // A known mount point with no device leaves nothing to hand to udisksctl, so it ends like an
    // unmounted folder.
    QTest::newRow("mount point without device") << true << QByteArray();
}

// The default ejector asks the desktop's mount table, which knows no temporary folder.
void TestVolumeEjector::plainFolderRunsNothing()
{
    QFETCH(bool, fakeMountTable);
    QFETCH(QByteArray, device);
    FakeMeter::Volume volume;
    RecordingUdisks udisks(0);
    QVERIFY(volume.isValid() && udisks.valid);
    // Stays null in the first row, so that the real mount table is asked.
    std::unique_ptr<FakeMeter::Mounts> mounts;
    if (fakeMountTable) {
        mounts = std::make_unique<FakeMeter::Mounts>();
        mounts->addMountPoint(volume.volumePath(), device);
    }
    QCOMPARE(VolumeEjector(ejectorEnvironment(udisks.dir.path())).eject(volume.volumePath()),
             VolumeEjector::VolumeNotFound);
    QCOMPARE(VolumeEjector(ejectorEnvironment(udisks.dir.path())).eject(QString()), VolumeEjector::VolumeNotFound);
    // The script writes its record before it exits, so a missing file means that it was not
    // started at all.
    QVERIFY(!QFileInfo::exists(udisks.recordPath()));
}

QUILLON_TEST(TestVolumeEjector)
#include "tst_volumeejector.moc"
