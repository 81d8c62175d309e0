/*
 * Checks how GlobalConfig writes its settings to an XML preset file and takes them back: which
 * keys go out, which come in, and what stays unchanged when a file is broken or a write fails.
 * Each test works on its own GlobalConfig objects, and the files it writes go into a temporary
 * folder. Settings are compared as text, either by key or by position in the attribute list. Some
 * exported keys are for information only, so the exported and the imported keys are separate
 * lists.
 */
#include "globalconfigfiletest.h"
#include "globalconfigtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/globalconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstring>

namespace SettingsExportTest {

using namespace GlobalConfigFileTest;
using TestSupport::StdoutCapture;

namespace {

// Names and texts of the elements under the root, in order; empty when the text
// is not a well-formed document.
QList<QPair<QString, QString>> topElements(const QByteArray& text)
{
    // The root's start tag brings depth to 1 and each of its children to 2, which is where name
    // and text are collected.
    QList<QPair<QString, QString>> elements;
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 2)
                elements.append({reader.name().toString(), reader.readElementText()});
            // readElementText has already consumed the child's end tag, so the loop never sees it
            // and the depth is lowered here. Without this the next sibling would count as depth 3
            // and be missed.
            if (depth == 2)
                --depth;
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    // An error discards what was collected so far, so a cut-off file can't pass for a short one. A
    // child element inside a setting also ends here, because readElementText reports it as an
    // error by default.
    if (reader.hasError())
        return {};
    return elements;
}

QStringList names(const QList<QPair<QString, QString>>& elements)
{
    QStringList list;
    for (const auto& element : elements)
        list << element.first;
    return list;
}

// The elements go in as given, without escaping, between a fixed version line and the closing root
// tag.
QByteArray presetFile(const QString& elements)
{
    return QStringLiteral("<GlobalConfig>\n\t<SoftwareVersion>OV5_0.00</SoftwareVersion>\n%1\n</GlobalConfig>\n")
        .arg(elements)
        .toUtf8();
}

} // namespace

class TestSettingsExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportWritesHeaderAndExportedKeys();
    void importTakesExactlyImportedKeys();
    void roundTrip();
    void importFromBadFile_data();
    void importFromBadFile();
    void importTakesWhatAValidFileHolds_data();
    void importTakesWhatAValidFileHolds();
    void failedExportKeepsOldFile_data();
    void failedExportKeepsOldFile();
};

void TestSettingsExport::initTestCase()
{
    // Test mode moves the standard locations to separate test folders, so the user's own settings
    // are not touched. It has to be on before a path is looked up.
    QStandardPaths::setTestModeEnabled(true);
    GlobalConfigTest::buildDefinesOnce();
}

void TestSettingsExport::exportWritesHeaderAndExportedKeys()
{
    ScriptedEnvironment environment({"ethaddr=00:1e:c0:12:34:56"});
    // The six bytes are expected in the header as lower-case hex in groups of two: 0102-abcd-0eff.
    environment.device().setChipId(QByteArray("\x01\x02\xab\xcd\x0e\xff", 6));
    QCOMPARE(envInit(), 0);
    QTemporaryDir dir;
    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(dir.path());
    config.setLanguageId("de");
    const QString path = dir.path() + "/usb-stick/qor/maker/global-preset.xml";
    // Forgets the calls made during setup, so that the count checked further down covers the
    // exports alone.
    environment.device().clearCalls();
    // The export makes no folder: its caller readies the one it writes into.
    QString reason;
    QVERIFY(!config.saveGlobalExport(path, &reason));
    // The reason handed back must be the system's own text for a missing folder, converted from
    // the local encoding.
    QCOMPARE(reason, QString::fromLocal8Bit(strerror(ENOENT)));
    QVERIFY(!QFileInfo::exists(dir.path() + "/usb-stick"));
    QVERIFY(QDir().mkpath(dir.path() + "/usb-stick/qor/maker"));
    QVERIFY(config.saveGlobalExport(path));

    const QList<QPair<QString, QString>> elements = topElements(TestSupport::readFile(path));
    // The order counts as well: three header elements first, then the exported keys in the order
    // of their list.
    QCOMPARE(names(elements), QStringList({"SoftwareVersion", "HardwareID", "EthernetMAC"}) + exportedKeys());
    QCOMPARE(elements.at(0).second, QStringLiteral("OV5_0.00"));
    QCOMPARE(elements.at(1).second, QStringLiteral("0102-abcd-0eff"));
    QCOMPARE(elements.at(2).second, QStringLiteral("00:1e:c0:12:34:56"));
    // Skips the three header elements, which describe the device and are not looked up as
    // settings.
    for (const auto& element : elements.mid(3))
        QCOMPARE(element.second, valueOf(config, element.first));

    // Neither the settings file nor the boot environment is touched.
    QVERIFY(!QFile::exists(config.getGlobalConfigFile()));
    QCOMPARE(environment.device().callCount("writeBootEnvironment(0)"), 0);

    // Without a boot environment the address is empty.
    envRelease();
    ScriptedEnvironment none({}, false);
    QVERIFY(config.saveGlobalExport(path));
    // The address element must still be written, with empty text; if it were left out, index 2
    // would be the first exported setting.
    QCOMPARE(topElements(TestSupport::readFile(path)).at(2).second, QString());
}

void TestSettingsExport::importTakesExactlyImportedKeys()
{
    // Stays at the defaults, as the reference that shows which settings the import has changed.
    GlobalConfig before;
    before.init(false);
    GlobalConfig config;
    config.init(false);
    TestSupport::StdoutCapture capture;
    QVERIFY(config.loadGlobalImport(settingsFixture("global-preset_all.xml")));
    QVERIFY(capture.text().contains("loadGlobalImport: "));

    // The fixture gives every setting another value.
    GlobalConfig all;
    all.init(false);
    // Loaded as ordinary settings text rather than imported, so this object shows what the fixture
    // holds for the settings an import passes over too.
    TestSupport::loadFromText(all, QString::fromUtf8(TestSupport::readFile(settingsFixture("global-preset_all.xml"))));
    const QStringList imported = importedKeys();
    QStringList taken;
    // By position: two settings share the key "MenuLockInternal".
    const QList<Attribute*> now = config.getAttributes();
    for (qsizetype i = 0; i < now.size(); ++i) {
        // A setting counts as taken when its text differs from the default. This works only while
        // the fixture differs from the default everywhere: a key with an equal value would be
        // missing from the list.
        if (now.at(i)->getAsString() != before.getAttributes().at(i)->getAsString()) {
            QCOMPARE(now.at(i)->getAsString(), all.getAttributes().at(i)->getAsString());
            taken << now.at(i)->getName();
        }
    }
    // Compares the order too, so the list of imported keys has to follow the order of the
    // attributes.
    QCOMPARE(taken, imported);
}

void TestSettingsExport::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/global-preset.xml";
    GlobalConfig source;
    source.init(false);
    // The preset name contains characters that XML must escape, and ColorScheme is set as a value
    // that must not reach the other object.
    applyValues(source, {"Language=de", "ipaddr=10.0.0.3", "dhcp=0", "SyncRef=SyncRefSDI", "MenuLockCustomPin=1234",
                         "MouseAcceleration=2.500000", "StartupPreset=P-07 <&>", "ColorScheme=ColorSchemeBright"});
    QVERIFY(source.saveGlobalExport(path));
    const QByteArray exported = TestSupport::readFile(path);

    // Export then import on the same object changes nothing.
    const QStringList sourceValues = valueTexts(source);
    QVERIFY(source.loadGlobalImport(path));
    QCOMPARE(valueTexts(source), sourceValues);

    // Another device takes the imported settings and exports the same bytes.
    GlobalConfig target;
    target.init(false);
    QVERIFY(target.loadGlobalImport(path));
    for (const QString& key : importedKeys())
        QCOMPARE(valueOf(target, key), valueOf(source, key));
    QCOMPARE(valueOf(target, "ColorScheme"), QStringLiteral("ColorSchemeDark"));
    QVERIFY(target.saveGlobalExport(path));
    // The bytes agree although the two objects still differ in ColorScheme, so that key can't be
    // part of the export.
    QCOMPARE(TestSupport::readFile(path), exported);
}

void TestSettingsExport::importFromBadFile_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray good = TestSupport::readFile(settingsFixture("global-preset_all.xml"));
    QTest::newRow("truncated") << good.left(good.size() / 2);
    // Only the very end is missing, so the settings before it are readable. An import that applied
    // values while reading would have changed some before it met the error.
    QTest::newRow("truncated inside the last close tag") << good.left(good.size() - 3);
    // The length is given because the first byte is zero; without it the array would be empty.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe<\x00\x10>", 9);
    QByteArray large(10 * 1024 * 1024, '\0');
    // A fixed pattern keeps the data the same on every run: it starts 7, 138, 13 and, as 131 is
    // odd, passes through all 256 byte values before repeating. The largest product, about 1.37
    // billion, still fits an int.
    for (int i = 0; i < large.size(); ++i)
        large[i] = char((i * 131 + 7) & 0xFF);
    QTest::newRow("10 MiB binary") << large;
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("plain text") << QByteArray("Language=de\n");
    QTest::newRow("unclosed root") << QByteArray("<GlobalConfig><Language>de</Language>");
    // A null array means that no file is written at all, whereas the empty but non-null array
    // above gives a file of zero bytes.
    QTest::newRow("missing") << QByteArray();
}

void TestSettingsExport::importFromBadFile()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.path() + "/global-preset.xml";
    if (!content.isNull())
        QVERIFY(TestSupport::writeFile(path, content));
    GlobalConfig config;
    config.init(false);
    const QStringList values = valueTexts(config);
    QVERIFY(!config.loadGlobalImport(path));
    // A refused import must be all or nothing: the complete Language element in the unclosed
    // document, for example, must not be applied.
    QCOMPARE(valueTexts(config), values);
}

void TestSettingsExport::importTakesWhatAValidFileHolds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");
    // A key that the file lacks keeps its default, here Language with en, and does not make the
    // import fail.
    QTest::newRow("without Language") << presetFile(settingsLine("ipaddr", "10.0.0.8") + settingsLine("dhcp", "0"))
                                      << QStringList{"ipaddr=10.0.0.8", "dhcp=0", "Language=en"};
    // These keys may stand in a preset, but a device must not take them over from another one;
    // Language shows that the rest is still imported.
    QTest::newRow("exported for information only")
        << presetFile(settingsLine("AppSerialNumber", "999") + settingsLine("AppIsSmart", "1") + settingsLine("AppIsOvq6", "1")
                      + settingsLine("Language", "de"))
        << QStringList{"AppSerialNumber=0", "AppIsSmart=0", "AppIsOvq6=0", "Language=de"};
    QTest::newRow("not exported") << presetFile(settingsLine("ColorScheme", "ColorSchemeBright")
                                                + settingsLine("Remote0Function", "GpioFunctionOutput")
                                                + settingsLine("rotation", "0"))
                                  << QStringList{"ColorScheme=ColorSchemeDark", "Remote0Function=GpioFunctionInput",
                                                 "rotation=1"};
    // A setting with child elements is passed over and keeps its default, and the text inside the
    // child is not used. The import as a whole still succeeds.
    QTest::newRow("element with children")
        << presetFile(settingsLine("Language", "<x>de</x>") + settingsLine("StuderPort", "<a/>"))
        << QStringList{"Language=en", "StuderPort=7600"};
    QTest::newRow("duplicated elements: the first counts")
        << presetFile(settingsLine("DisplayBrightness", "30") + settingsLine("DisplayBrightness", "40"))
        << QStringList{"DisplayBrightness=30"};
    // Neither the name of the root nor the version element is required.
    QTest::newRow("another root and an XML declaration")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Other><Language>de</Language></Other>\n")
        << QStringList{"Language=de"};
    // The setting behind the 10 MiB element must still be reached.
    QByteArray large = presetFile(settingsLine("Filler", QString(10 * 1024 * 1024, 'z')) + settingsLine("Language", "de"));
    QTest::newRow("10 MiB well-formed") << large << QStringList{"Language=de"};
}

void TestSettingsExport::importTakesWhatAValidFileHolds()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.path() + "/global-preset.xml";
    QVERIFY(TestSupport::writeFile(path, content));
    GlobalConfig config;
    config.init(false);
    QVERIFY(config.loadGlobalImport(path));
    for (const QString& assignment : expected) {
        // Takes the text before the first equals sign as the key; the whole assignment is compared
        // afterwards, so a value may contain the sign itself.
        const QString key = assignment.section('=', 0, 0);
        QCOMPARE(key + '=' + valueOf(config, key), assignment);
    }
}

void TestSettingsExport::failedExportKeepsOldFile_data()
{
    QTest::addColumn<bool>("folderIsFile");
    QTest::newRow("folder replaced by a regular file") << true;
    QTest::newRow("file-size limit") << false;
}

void TestSettingsExport::failedExportKeepsOldFile()
{
    QFETCH(bool, folderIsFile);
    QTemporaryDir dir;
    GlobalConfig config;
    config.init(false);
    const QByteArray old = TestSupport::readFile(settingsFixture("global-preset_all.xml"));
    // In the first case the old bytes lie in a regular file called maker, just where the export
    // path needs a folder. In the second they lie at the export path itself.
    const QString oldPath = folderIsFile ? dir.path() + "/maker" : dir.path() + "/global-preset.xml";
    QVERIFY(TestSupport::writeFile(oldPath, old));
    if (folderIsFile) {
        TestSupport::StdoutCapture capture;
        QVERIFY(!config.saveGlobalExport(oldPath + "/global-preset.xml"));
        QVERIFY(capture.text().contains("can't save global config file"));
    } else {
        // Writing past 256 bytes fails, so the export breaks off partway; 0 is what the false
        // returned by the lambda converts to.
        QCOMPARE(TestSupport::runWithFileSizeLimit(256, [&config, &oldPath] { return config.saveGlobalExport(oldPath); }), 0);
    }
    // The old content must survive byte for byte, so an export may not empty or overwrite the
    // target before the new content is completely written.
    QCOMPARE(TestSupport::readFile(oldPath), old);
    // One entry, hidden ones included, means that the failed export left no partial or temporary
    // file beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
}

QUILLON_TEST(TestSettingsExport)

} // namespace SettingsExportTest

#include "tst_settingsexport.moc"
