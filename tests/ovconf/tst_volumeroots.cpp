/*
 * Checks which folders are searched for the meter and which entry in them is accepted.
 * VolumeRoots::fromVariable() turns a variable's value and a user name into a Roots, a list of
 * folders with a flag that restricts the search to mount points. findVolume() goes through the
 * roots in force, and g_App's drive and device paths follow from its result. Those roots are
 * shared by the whole program, so tests set them up through FakeMeter::Volume or setRoots() before
 * they search.
 */
#include "fakemeter.h"
#include "testregistry.h"

#include "ovconf/ovconfapp.h"
#include "ovconf/platform/volumemounts.h"
#include "ovconf/platform/volumeroots.h"

#include <QTest>

// Where the meter's volume is looked for, and which entry of a root is the meter.
class TestVolumeRoots : public QObject
{
    Q_OBJECT

private slots:
    void rootsComeFromTheVariableOrTheDesktop_data();
    void rootsComeFromTheVariableOrTheDesktop();
    void onlyTheExactNameIsTheMeter_data();
    void onlyTheExactNameIsTheMeter();
    void desktopRootsCountOnlyMountPoints();
    void missingRootsFindNothing();
    void plainFolderIsNoMountPointOfTheDesktop();
};

void TestVolumeRoots::rootsComeFromTheVariableOrTheDesktop_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("mountPointsOnly");
    QTest::newRow("unset") << QString() << "ana" << QStringList{"/media/ana", "/run/media/ana"} << true;
    // Nothing is left once the empty pieces are gone, so this counts as unset.
    QTest::newRow("only colons") << "::" << "ana" << QStringList{"/media/ana", "/run/media/ana"} << true;
    QTest::newRow("one root") << "/tmp/v" << "ana" << QStringList{"/tmp/v"} << false;
    // The trailing slash of the second root is dropped as well.
    QTest::newRow("several, empty pieces skipped") << "/tmp/a::/tmp/b/" << "ana" << QStringList{"/tmp/a", "/tmp/b"}
                                                   << false;
    QTest::newRow("no user") << QString() << QString() << QStringList() << true;
    // Put into the path, this name would lead out of /media: /media/../etc is /etc. No folder is
    // offered at all.
    QTest::newRow("user with a slash") << QString() << "../etc" << QStringList() << true;
}

void TestVolumeRoots::rootsComeFromTheVariableOrTheDesktop()
{
    QFETCH(QString, value);
    QFETCH(QString, user);
    const VolumeRoots::Roots roots = VolumeRoots::fromVariable(value, user);
    QTEST(roots.folders, "folders");
    QTEST(roots.mountPointsOnly, "mountPointsOnly");
}

void TestVolumeRoots::onlyTheExactNameIsTheMeter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isMeter");
    QTest::newRow("exact") << "QOR-OV5" << true;
    QTest::newRow("lower case") << "qor-ov5" << false;
    QTest::newRow("with a number") << "QOR-OV5 1" << false;
    QTest::newRow("other stick") << "USB STICK" << false;
}

void TestVolumeRoots::onlyTheExactNameIsTheMeter()
{
    QFETCH(QString, name);
    QFETCH(bool, isMeter);
    FakeMeter::Volume volume;
    // Takes the fixture's own volume out of the root first; otherwise it would be found in every
    // row.
    QVERIFY(volume.isValid() && volume.unmount());
    QVERIFY(QDir().mkpath(volume.root() + QLatin1Char('/') + name));
    const QString expected = isMeter ? volume.volumePath() : QString();
    QCOMPARE(VolumeRoots::findVolume(g_DeviceName), expected);
    QCOMPARE(g_App->getOv5Drive(), expected);
    // Without a drive the result is empty, not a bare "/configfs".
    QCOMPARE(g_App->getOv5Device(), isMeter ? expected + QStringLiteral("/configfs") : QString());
}

// A folder of the meter's name left on the system disk is not the meter; the mount
// point of the same name is.
void TestVolumeRoots::desktopRootsCountOnlyMountPoints()
{
    FakeMeter::Volume volume;
    QVERIFY(volume.isValid());
    const QString secondRoot = volume.awayPath() + QStringLiteral("-root");
    QVERIFY(QDir().mkpath(secondRoot + QStringLiteral("/QOR-OV5")));
    // Both roots hold a folder with the exact name, but the flag demands a mount point and neither
    // is one.
    VolumeRoots::setRoots(VolumeRoots::Roots{QStringList{volume.root(), secondRoot}, true});
    QCOMPARE(VolumeRoots::findVolume(g_DeviceName), QString());

    // Created after the first search, so that the two results differ by the mount entry alone.
    FakeMeter::Mounts mounts;
    mounts.addMountPoint(secondRoot + QStringLiteral("/QOR-OV5"), "/dev/sdz9");
    // The first root still has its plain folder; the search passes over it and goes on to the
    // second.
    QCOMPARE(VolumeRoots::findVolume(g_DeviceName), secondRoot + QStringLiteral("/QOR-OV5"));
}

void TestVolumeRoots::missingRootsFindNothing()
{
    // With the mount point check off, the empty result comes from the absent folder itself.
    VolumeRoots::setRoots(VolumeRoots::Roots{QStringList{QStringLiteral("/nonexistent/ovconf-roots")}, false});
    QCOMPARE(g_App->getOv5Drive(), QString());
    QCOMPARE(g_App->getFirmwareVersionFromDevice(QString()), 0.0);
    VolumeRoots::setRoots(VolumeRoots::Roots{});
}

// The desktop's own answer, read-only: a temporary folder lies inside another volume.
void TestVolumeRoots::plainFolderIsNoMountPointOfTheDesktop()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!VolumeMounts::instance().isMountPoint(dir.path()));
    // Empty for a folder that is not itself a mount point, rather than the device of the volume
    // around it.
    QVERIFY(VolumeMounts::instance().blockDevice(dir.path()).isEmpty());
    // The root folder is a mount point on any Linux system, so this shows that the table was read
    // and the two refusals above do not come from an empty one.
    QVERIFY(VolumeMounts::instance().isMountPoint(QStringLiteral("/")));
}

QUILLON_TEST(TestVolumeRoots)
#include "tst_volumeroots.moc"
