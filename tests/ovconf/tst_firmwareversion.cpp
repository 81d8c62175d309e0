/*
 * Checks how the application turns the firmware text in a meter's global settings into a number,
 * when it warns about it, and how that text is rewritten. Most tests put up a fake meter volume,
 * alter its settings file or folder, and then ask the application for the version, either with an
 * empty path, which leaves finding the meter to the application, or with the folder's path. A
 * result of 0.0 means no version could be read, and -1.0 that the folder did not appear in time.
 * The wait tests run on a stepped clock that triggers changes at set times. The rewriting test
 * needs no meter, just a file in a temporary folder.
 */
#include "fakemeter.h"
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/globalsettingsfile.h"
#include "ovconf/ovconfapp.h"

#include <QTest>

// The meter's firmware version from its global settings, the warning about old or
// unreadable firmware, and the wait for the configuration folder on an injected clock.
class TestFirmwareVersion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void versionOfTheGlobalSettings_data();
    void versionOfTheGlobalSettings();
    void brokenGlobalSettingsGiveNoVersion_data();
    void brokenGlobalSettingsGiveNoVersion();
    void largeGlobalSettingsAreRead();
    void folderAppearingWithinTheWaitIsRead();
    void folderMissingAfterTheWaitTimesOut_data();
    void folderMissingAfterTheWaitTimesOut();
    void givenFolderMarksTheMeterConnected();
    void settingTheVersionPassesOverComments_data();
    void settingTheVersionPassesOverComments();
};

namespace {

// Boxes are recorded as title, bar and text in one string, so the check below adds the bar after
// this title.
const QString s_warningTitle = QStringLiteral("Incompatible versions.");

// The version read through the check, and the warnings it showed.
double checkedVersion(QStringList* boxes)
{
    // The check takes no argument and judges the version this read left in the application, so the
    // read has to come first.
    const double version = g_App->getFirmwareVersionFromDevice(QString());
    // Set up only after the read, so the boxes counted are those of the check.
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    g_App->checkFirmwareVersion();
    *boxes = answers.boxes();
    return version;
}

} // namespace

void TestFirmwareVersion::init()
{
    // Reading a version sets this flag on the shared application; without the reset, a test
    // expecting it to be set could pass on an earlier test's result.
    g_App->setDeviceConnected(false);
}

void TestFirmwareVersion::cleanup()
{
    g_App->setDeviceConnected(false);
}

void TestFirmwareVersion::versionOfTheGlobalSettings_data()
{
    // The warning limit lies between 3.14, which warns, and 3.15, which does not. Versions compare
    // as decimal numbers, so 3.20 becomes 3.2 and 3.4 counts as newer than 3.15. An unreadable
    // version is 0.0, falls below the limit and warns too.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<double>("version");
    QTest::addColumn<bool>("warns");
    QTest::newRow("3.15 passes") << "version_3_15.xml" << 3.15 << false;
    QTest::newRow("3.14 warns") << "version_3_14.xml" << 3.14 << true;
    QTest::newRow("3.20 reads 3.2") << "version_3_20.xml" << 3.2 << false;
    QTest::newRow("no prefix") << "version_no_prefix.xml" << 3.2 << false;
    QTest::newRow("prefix only") << "version_prefix_only.xml" << 0.0 << true;
    QTest::newRow("empty element") << "version_empty.xml" << 0.0 << true;
    QTest::newRow("absent element") << "version_absent.xml" << 0.0 << true;
    // An entity or a CDATA section can make an XML reader deliver one text in several pieces; they
    // have to be joined before the number is read.
    QTest::newRow("split by an entity") << "version_split_by_entity.xml" << 3.15 << false;
    QTest::newRow("split by CDATA") << "version_split_by_cdata.xml" << 3.15 << false;
    QTest::newRow("spaces around") << "version_with_spaces.xml" << 3.16 << false;
    QTest::newRow("anywhere in the file") << "version_nested_deep.xml" << 3.4 << false;
    QTest::newRow("last element wins") << "version_last_wins.xml" << 3.3 << false;
    QTest::newRow("text after a child") << "version_text_after_child.xml" << 3.2 << false;
    // The text of an element cut off by the end of the file is never complete.
    QTest::newRow("truncated inside the version") << "version_truncated_inside.xml" << 0.0 << true;
    QTest::newRow("truncated before the version") << "truncated.xml" << 0.0 << true;
    QTest::newRow("binary") << "binary.xml" << 0.0 << true;
}

void TestFirmwareVersion::versionOfTheGlobalSettings()
{
    QFETCH(QString, fixture);
    QFETCH(double, version);
    QFETCH(bool, warns);
    FakeMeter::Volume volume;
    QVERIFY(volume.isValid());
    QVERIFY(volume.setGlobalXml(TestSupport::readFile(TestSupport::testData("ovconf/firmware/") + fixture)));
    QStringList boxes;
    // QCOMPARE allows doubles a tiny relative difference, so 3.15 need not match to the last bit,
    // while an expected 0.0 matches nothing but zero.
    QCOMPARE(checkedVersion(&boxes), version);
    QCOMPARE(boxes.size(), warns ? 1 : 0);
    if (warns)
        QVERIFY(boxes.first().startsWith(s_warningTitle + QStringLiteral("|The Pravik could be incompatible to the "
                                                                         "firmware of the OV5 device. Please check "
                                                                         "for the latest firmware version on the QOR "
                                                                         "web site. ")));
    // Holds for the unreadable files as well: finding the meter's folder is enough to count as
    // connected.
    QVERIFY(g_App->isDeviceConnected());
}

void TestFirmwareVersion::brokenGlobalSettingsGiveNoVersion_data()
{
    // The kind of damage travels as an int and is cast back in the test, so the enum need not be
    // known to Qt's meta-type system.
    QTest::addColumn<int>("corruption");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty file") << int(FakeMeter::Volume::Empty) << "Could not parse";
    // A missing file has its own message; the other three exist but yield nothing to parse.
    QTest::newRow("missing file") << int(FakeMeter::Volume::Missing) << "does not exist";
    QTest::newRow("folder") << int(FakeMeter::Volume::Folder) << "Could not parse";
    QTest::newRow("named pipe") << int(FakeMeter::Volume::NamedPipe) << "Could not parse";
}

// A pipe is never opened, so nothing waits for a writer.
void TestFirmwareVersion::brokenGlobalSettingsGiveNoVersion()
{
    QFETCH(int, corruption);
    QFETCH(QString, line);
    FakeMeter::Volume volume;
    QVERIFY(volume.isValid() && volume.corruptGlobalXml(FakeMeter::Volume::Corruption(corruption)));
    TestSupport::MessageCapture capture;
    QStringList boxes;
    QCOMPARE(checkedVersion(&boxes), 0.0);
    // No version counts as 0.0, which is below the limit, so exactly one warning appears.
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(capture.lines().filter(line).size() >= 1, qPrintable(capture.lines().join(QLatin1Char('\n'))));
}

void TestFirmwareVersion::largeGlobalSettingsAreRead()
{
    FakeMeter::Volume volume;
    QVERIFY(volume.isValid());
    QByteArray padding;
    const QByteArray entry = "    <Padding>" + QByteArray(1000, 'x') + "</Padding>\n";
    // One entry is 1024 bytes (13 + 1000 + 11), so 51200 of them end the loop at exactly 50 MiB.
    // The reserved 51 MiB spare the array from being copied as it grows.
    padding.reserve(51 * 1024 * 1024);
    while (padding.size() < 50 * 1024 * 1024)
        padding += entry;
    // The version stands behind the padding, so only a reader that gets through all 50 MiB finds
    // it.
    QVERIFY(volume.setGlobalXml(FakeMeter::globalXml(padding + "    <FirmwareVersion>OV5_3.21</FirmwareVersion>")));
    QCOMPARE(g_App->getFirmwareVersionFromDevice(QString()), 3.21);
}

// The folder appears 2 s into the wait: read at once, and the wait slept in short steps.
void TestFirmwareVersion::folderAppearingWithinTheWaitIsRead()
{
    FakeMeter::Volume volume;
    QVERIFY(volume.isValid());
    // The folder is renamed within the volume, so the volume stays in place and only its
    // configuration folder is missing.
    const QString hidden = volume.volumePath() + QStringLiteral("/later");
    QVERIFY(QDir().rename(volume.configfs(), hidden));
    FakeMeter::SteppedClock clock;
    clock.at(2000, [&]() { QDir().rename(hidden, volume.configfs()); });
    QCOMPARE(g_App->getFirmwareVersionFromDevice(volume.configfs()), 3.2);
    // At least 2000 ms shows that the read really waited for the folder, and less than 2100 ms
    // that it noticed the folder within 100 ms of its appearing.
    QVERIFY(clock.sleptMs() >= 2000 && clock.sleptMs() < 2100);
}

void TestFirmwareVersion::folderMissingAfterTheWaitTimesOut_data()
{
    QTest::addColumn<bool>("volumeVanishes");
    QTest::newRow("folder after 6 s") << false;
    QTest::newRow("volume vanishing during the wait") << true;
}

// The meter's volume is there but its folder is not yet: it comes too late, or the
// volume goes while the wait runs.
void TestFirmwareVersion::folderMissingAfterTheWaitTimesOut()
{
    QFETCH(bool, volumeVanishes);
    FakeMeter::Volume volume;
    QVERIFY(volume.isValid());
    const QString hidden = volume.volumePath() + QStringLiteral("/later");
    QVERIFY(QDir().rename(volume.configfs(), hidden));
    // Declared after the volume and the hidden path, which the timed actions capture by reference,
    // so the clock is destroyed before them.
    FakeMeter::SteppedClock clock;
    if (volumeVanishes)
        clock.at(1000, [&]() { volume.unmount(); });
    else
        clock.at(6000, [&]() { QDir().rename(hidden, volume.configfs()); });
    TestSupport::MessageCapture capture;
    // Differs from the 0.0 of a settings file without a usable version: here the folder itself
    // never came.
    QCOMPARE(g_App->getFirmwareVersionFromDevice(QString()), -1.0);
    QVERIFY(capture.lines().contains(QStringLiteral("Timeout")));
    // The wait lasts 5 s in both rows. A folder due at 6 s is one second late, and a volume that
    // vanishes after 1 s does not cut the wait short.
    QCOMPARE(clock.sleptMs(), 5000);
    QCOMPARE(QFileInfo::exists(volume.configfs()), false);
}

void TestFirmwareVersion::givenFolderMarksTheMeterConnected()
{
    FakeMeter::Volume volume;
    QVERIFY(volume.isValid());
    // An untouched fake volume carries version 3.2. A path given by the caller must set the
    // connected flag just as a search does, and init() cleared it beforehand.
    QCOMPARE(g_App->getFirmwareVersionFromDevice(volume.configfs()), 3.2);
    QVERIFY(g_App->isDeviceConnected());
}

void TestFirmwareVersion::settingTheVersionPassesOverComments_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("old element in a comment")
        << QByteArray("<GlobalConfig>\n<!-- was <FirmwareVersion>OV5_3.10</FirmwareVersion> -->\n"
                      "<FirmwareVersion>OV5_3.14</FirmwareVersion>\n</GlobalConfig>\n")
        << QByteArray("<GlobalConfig>\n<!-- was <FirmwareVersion>OV5_3.10</FirmwareVersion> -->\n"
                      "<FirmwareVersion>OV5_3.21</FirmwareVersion>\n</GlobalConfig>\n");
    // The element's whole content is replaced, so a comment inside it goes with the old text,
    // while comments outside it are kept.
    QTest::newRow("comment in the element")
        << QByteArray("<GlobalConfig><FirmwareVersion>OV5_3.14<!-- old --></FirmwareVersion></GlobalConfig>")
        << QByteArray("<GlobalConfig><FirmwareVersion>OV5_3.21</FirmwareVersion></GlobalConfig>");
    // Without a version element a new one goes in on its own line before the root's closing tag. A
    // plain search for the last closing tag would hit the one in the trailing comment and put the
    // element outside the root.
    QTest::newRow("root end in a comment after the root")
        << QByteArray("<GlobalConfig>\n<Name>x</Name>\n</GlobalConfig>\n<!-- </GlobalConfig> -->\n")
        << QByteArray("<GlobalConfig>\n<Name>x</Name>\n<FirmwareVersion>OV5_3.21</FirmwareVersion>\n"
                      "</GlobalConfig>\n<!-- </GlobalConfig> -->\n");
}

// Tags inside a comment are no elements: the version goes into the element, and the
// comment stays as it was.
void TestFirmwareVersion::settingTheVersionPassesOverComments()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("global.xml"));
    QVERIFY(TestSupport::writeFile(path, before));
    QVERIFY(setFirmwareVersion(path, QStringLiteral("OV5_3.21")));
    // Compares the whole file byte for byte, so a change to line breaks or to the other elements
    // would fail as well.
    QCOMPARE(TestSupport::readFile(path), after);
    // Reading has to pass over comments like writing does: in the first row, taking the commented
    // element would give OV5_3.10.
    QCOMPARE(firmwareVersionText(path), QStringLiteral("OV5_3.21"));
    // The rewritten file must still be recognised as global settings.
    QVERIFY(isGlobalSettingsFile(path));
}

QUILLON_TEST(TestFirmwareVersion)
#include "tst_firmwareversion.moc"
