/*
 * Feeds lists of file names to FirmwareFile::scan, sets versions by hand for isNewerThan, and lets
 * SystemMenu find files on a simulated stick. The first three tests need no page or stick: they
 * work on a FirmwareFile value and plain strings. The last two build the stick folder first, then
 * make the page, call getFirmwareVersion and read the result through getFirmware. Both levels rely
 * on the same rule: a name that doesn't fit is passed over, however high the version in it.
 */
#include "menutestharness.h"
#include "simulatedstick.h"
#include "systemmenutest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "hardware/hardwaresimulated.h"
#include "menu/firmwarefile.h"
#include "menu/systemmenu.h"

#include <QDir>
#include <QTest>

namespace FirmwareFileTest {

using Harness = TestSupport::MenuTestHarness;

// The firmware files on the USB stick: which one is kept and whether it is newer than
// the installed version.
class TestFirmwareFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data to fill the table for the slot of the same name without
    // the ending, so the two must be renamed together.
    void scanKeepsTheNewestUsableFile_data();
    void scanKeepsTheNewestUsableFile();
    void failedScanKeepsTheNames();
    void comparesWithTheInstalledVersion_data();
    void comparesWithTheInstalledVersion();
    void stickFolderDecides_data();
    void stickFolderDecides();
    void crowdedStickWithOddNames();
};

// Each row gives the names in list order and what a fresh FirmwareFile must hold after one scan.
// In rows where nothing is found, the expected empty names and 0, 0 are the values the object
// started with.
void TestFirmwareFile::scanKeepsTheNewestUsableFile_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    // Compared as text, "1-10" would sort before "1-2" and the first file would win.
    QTest::newRow("minor compared as a number") << QStringList{"a-fw-1-2.bin", "b-fw-1-10.bin"} << true
                                                << "b-fw-1-10.bin" << "b-fw-1-10" << 1 << 10;
    // The order of the list breaks the tie, so a later name replaces the kept one when its version
    // is equal, not just when it is higher.
    QTest::newRow("equal versions keep the later") << QStringList{"a-fw-3-0.bin", "b-fw-3-0.bin"} << true
                                                   << "b-fw-3-0.bin" << "b-fw-3-0" << 3 << 0;
    QTest::newRow("major before minor") << QStringList{"a-fw-2-0.bin", "b-fw-1-99.bin"} << true << "a-fw-2-0.bin"
                                        << "a-fw-2-0" << 2 << 0;
    QTest::newRow("listed case kept, base lower case") << QStringList{"XY-fw-2-14.bin"} << true << "XY-fw-2-14.bin"
                                                       << "xy-fw-2-14" << 2 << 14;
    QTest::newRow("upper-case pattern") << QStringList{"A-FW-1-2.BIN"} << true << "A-FW-1-2.BIN" << "a-fw-1-2" << 1
                                        << 2;
    // A failed scan leaves 0.0 as well, so the return value, not the version, tells the two cases
    // apart.
    QTest::newRow("version 0.0 is usable") << QStringList{"a-fw-0-0.bin"} << true << "a-fw-0-0.bin" << "a-fw-0-0"
                                           << 0 << 0;
    // The two 9.9 names would win if they were counted, and the unusable last name must not undo
    // the 1.0 already found.
    QTest::newRow("skipped names before a usable one")
        << QStringList{"-fw-9-9.bin", "x-ov5-fw-9-9.bin", "a-fw-1-0.bin", "z-fw-9-x.bin"} << true << "a-fw-1-0.bin"
        << "a-fw-1-0" << 1 << 0;
    const QString none;
    QTest::newRow("-ov5- name") << QStringList{"xy-ov5-fw-2-14.bin"} << false << none << none << 0 << 0;
    QTest::newRow("-OV5- in capitals") << QStringList{"XY-OV5-FW-2-14.BIN"} << false << none << none << 0 << 0;
    QTest::newRow("no -fw-") << QStringList{"fw-2-14.bin"} << false << none << none << 0 << 0;
    // Splitting at the dots gives "xy-fw-2", "14" and "bin", one part more than name and ending.
    QTest::newRow("three parts at the dot") << QStringList{"xy-fw-2.14.bin"} << false << none << none << 0 << 0;
    // Split at the dashes, the last three parts are "2", "14" and "1", so "fw" is fourth from the
    // end.
    QTest::newRow("fw not third from the end") << QStringList{"xy-fw-2-14-1.bin"} << false << none << none << 0 << 0;
    QTest::newRow("minor not a number") << QStringList{"xy-fw-2-b.bin"} << false << none << none << 0 << 0;
    QTest::newRow("empty major") << QStringList{"xy-fw--14.bin"} << false << none << none << 0 << 0;
    // The double dash yields an empty part: "xy", "fw", "2", "", "1". The third part from the end
    // is then "2" instead of "fw".
    QTest::newRow("negative minor") << QStringList{"xy-fw-2--1.bin"} << false << none << none << 0 << 0;
    // 4294967296 is 2 to the power of 32; cut to 32 bits it would become 0 and the name would pass
    // as version 0.1.
    QTest::newRow("major beyond 32 bits") << QStringList{"xy-fw-4294967296-1.bin"} << false << none << none << 0
                                          << 0;
    // This value still fits an unsigned 32-bit number, but as an int it would turn into -1.
    QTest::newRow("major beyond an int") << QStringList{"xy-fw-4294967295-1.bin"} << false << none << none << 0
                                         << 0;
    QTest::newRow("not .bin") << QStringList{"xy-fw-2-14.zip"} << false << none << none << 0 << 0;
    QTest::newRow(".bin inside") << QStringList{"xy-fw-2-14.bin.bak"} << false << none << none << 0 << 0;
    QTest::newRow("leading dash, an option to the tool") << QStringList{"-fw-1-2.bin"} << false << none << none << 0
                                                         << 0;
    QTest::newRow("not ASCII") << QStringList{QString::fromUtf8("\xc3\xa4-fw-1-2.bin")} << false << none << none
                               << 0 << 0;
    QTest::newRow("control character") << QStringList{"a\tb-fw-1-2.bin"} << false << none << none << 0 << 0;
    QTest::newRow("nothing") << QStringList{} << false << none << none << 0 << 0;
}

void TestFirmwareFile::scanKeepsTheNewestUsableFile()
{
    QFETCH(QStringList, names);
    QFETCH(bool, found);
    QFETCH(QString, fileName);
    QFETCH(QString, baseName);
    QFETCH(int, major);
    QFETCH(int, minor);
    FirmwareFile kept;
    QCOMPARE(FirmwareFile::scan(names, &kept), found);
    QCOMPARE(kept.fileName, fileName);
    QCOMPARE(kept.baseName, baseName);
    QCOMPARE(kept.major, major);
    QCOMPARE(kept.minor, minor);
}

// A scan without a usable file starts the version from 0 and leaves the names of the
// last file found.
void TestFirmwareFile::failedScanKeepsTheNames()
{
    // The same object goes through both scans, since the second must start from the first one's
    // result: 7.3 falls back to 0.0 while the names stay. A filled fileName is therefore no sign
    // that the latest scan succeeded.
    FirmwareFile kept;
    QVERIFY(FirmwareFile::scan({QStringLiteral("a-fw-7-3.bin")}, &kept));
    QVERIFY(!FirmwareFile::scan({QStringLiteral("readme.txt")}, &kept));
    QCOMPARE(kept.fileName, QStringLiteral("a-fw-7-3.bin"));
    QCOMPARE(kept.baseName, QStringLiteral("a-fw-7-3"));
    QCOMPARE(kept.major, 0);
    QCOMPARE(kept.minor, 0);
}

void TestFirmwareFile::comparesWithTheInstalledVersion_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("newer");
    const QString release = QStringLiteral("x-release-3-20");
    QTest::newRow("3.21 against 3.20") << 3 << 21 << release << true;
    QTest::newRow("3.20 against 3.20") << 3 << 20 << release << false;
    QTest::newRow("3.19 against 3.20") << 3 << 19 << release << false;
    QTest::newRow("4.0 against 3.20") << 4 << 0 << release << true;
    QTest::newRow("2.99 against 3.20") << 2 << 99 << release << false;
    QTest::newRow("three parts") << 3 << 21 << "release-3-20" << true;
    QTest::newRow("three parts, older") << 3 << 19 << "release-3-20" << false;
    // An installed major that was cut down to an int would be -1, and 9.0 would wrongly count as
    // newer.
    QTest::newRow("installed major beyond an int") << 9 << 0 << "x-release-4294967295-0" << false;
    // From here on the installed text yields no release version, and even 0.0 counts as newer.
    // Were "OV5_1.23" read as 1.23, or "x-build-3-20" as 3.20, the answer would be false.
    QTest::newRow("no tag") << 0 << 0 << "OV5_0.00" << true;
    QTest::newRow("built from a tag") << 0 << 0 << "OV5_1.23" << true;
    QTest::newRow("two parts") << 0 << 0 << "a-b" << true;
    QTest::newRow("minor not a number") << 0 << 0 << "x-release-3-b" << true;
    QTest::newRow("not release") << 0 << 0 << "x-build-3-20" << true;
    QTest::newRow("empty") << 0 << 0 << "" << true;
}

void TestFirmwareFile::comparesWithTheInstalledVersion()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, installed);
    QFETCH(bool, newer);
    // The comparison needs just the two numbers, so no name is set.
    FirmwareFile file;
    file.major = major;
    file.minor = minor;
    QCOMPARE(file.isNewerThan(installed), newer);
}

// The number picks the setup in the test: 0 leaves the folder out, 1 puts a regular file in its
// place, and 2 to 4 create the stick, with 3 and 4 adding an entry to it.
void TestFirmwareFile::stickFolderDecides_data()
{
    QTest::addColumn<int>("stick");
    QTest::addColumn<bool>("found");
    QTest::newRow("no stick") << 0 << false;
    QTest::newRow("stick folder is a regular file") << 1 << false;
    QTest::newRow("empty stick") << 2 << false;
    QTest::newRow("folder named like a firmware file") << 3 << false;
    QTest::newRow("firmware file") << 4 << true;
}

// The page scans the stick folder in the working folder.
void TestFirmwareFile::stickFolderDecides()
{
    QFETCH(int, stick);
    QFETCH(bool, found);
    // Declared first, so it is destroyed last, after the page and the harness.
    const SystemMenuTest::SettingsScope scope;
    Harness menu;
    const QString folder = getUsbStickMountPath();
    if (stick == 1)
        QVERIFY(TestSupport::writeFile(folder, "a-fw-1-2.bin"));
    if (stick >= 2)
        QVERIFY(SimulatedStick::create({}));
    // A folder carries a perfectly usable name here, so the name alone must not decide.
    if (stick == 3)
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/a-fw-1-2.bin")));
    if (stick == 4)
        QVERIFY(SimulatedStick::create({QStringLiteral("a-fw-1-2.bin")}));
    SystemMenu page;
    QCOMPARE(page.getFirmwareVersion(), found);
    QCOMPARE(page.getFirmware().fileName, found ? QStringLiteral("a-fw-1-2.bin") : QString());
}

// A thousand files, long names, names that are no UTF-8 and folders: the usable file
// with the highest version is kept.
void TestFirmwareFile::crowdedStickWithOddNames()
{
    const SystemMenuTest::SettingsScope scope;
    Harness menu;
    QStringList names;
    // Minors run from 0 to 499 twice, so the highest version of the crowd is 1.499, held by f499
    // and f999.
    for (int i = 0; i < 1000; ++i)
        names << QStringLiteral("f%1-fw-1-%2.bin").arg(i).arg(i % 500);
    QVERIFY(SimulatedStick::create(names));
    // The ending has 11 characters, so 244 times "x" brings the name to 255 bytes, the usual limit
    // for one file name on Linux file systems.
    const QByteArray longName = QByteArray(255 - int(qstrlen("-fw-9-9.bin")), 'x') + "-fw-9-9.bin";
    QCOMPARE(longName.size(), 255);
    QVERIFY(SimulatedStick::addRawFile(longName));
    // These two names are invalid UTF-8 and, like the folder below, carry a version 99 that would
    // beat 9.9 if they were counted.
    QVERIFY(SimulatedStick::addRawFile("\xff\xfe-fw-99-0.bin"));
    QVERIFY(SimulatedStick::addRawFile("a\x80-fw-99-1.bin"));
    QVERIFY(QDir().mkpath(getUsbStickMountPath() + QStringLiteral("/z-fw-99-2.bin")));
    SystemMenu page;
    QVERIFY(page.getFirmwareVersion());
    // The long name wins because major 9 beats major 1, although 499 is the larger minor. It is
    // pure ASCII, so the Latin-1 conversion reproduces it exactly.
    QCOMPARE(page.getFirmware().fileName, QString::fromLatin1(longName));
    QCOMPARE(page.getFirmware().major, 9);
    QCOMPARE(page.getFirmware().minor, 9);
}

} // namespace FirmwareFileTest

using FirmwareFileTest::TestFirmwareFile;
// Used outside the namespace, the macro gets the plain class name through the using-declaration
// above.
QUILLON_TEST(TestFirmwareFile)
#include "tst_firmwarefile.moc"
