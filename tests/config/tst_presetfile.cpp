/*
 * Checks how ConfigManager loads, saves, renames, deletes and cancels meter presets, working on
 * real files below a temporary folder. Before each row init() builds a fresh root, fresh settings
 * and a fresh manager, and cleanup() takes them down again, so rows share only g_globalConfig,
 * whose values are set anew. A typical test puts a fixture file into the preset folder, drives the
 * manager, and then compares the manager's name, state and groups as well as the bytes and entries
 * left on disk. The helpers ahead of the class build large or odd presets in memory and judge
 * whether written text is XML.
 */
#include "globalconfigfiletest.h"
#include "presetfiletest.h"
#include "testregistry.h"
#include "testsupport.h"
#include "treecopy.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/instrument.h"
#include "menubase/action.h"
#include "utility/atomicfilewrite.h"
#include "utility/fastxml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QXmlStreamReader>

#include <memory>

#include <sys/stat.h>

using GlobalConfigFileTest::ScopedVariable;
using GlobalConfigFileTest::ScriptedEnvironment;
using TestSupport::runWithFileSizeLimit;
using PresetFileTest::fixture;
using PresetFileTest::ScreenState;

namespace {

// Keeps the order of the list, so a comparison with the result checks both which groups exist and
// the order they were loaded in.
QStringList classNames(const QList<InstrumentGroup*>& groups)
{
    QStringList names;
    for (InstrumentGroup* group : groups)
        names.append(group->className());
    return names;
}

// Builds a preset with `count` small groups plus one group that holds `depth` nested elements, so
// a load should find count + 1 groups: 10000 and 20000 give 10001. The text has no line breaks
// between elements, unlike what the writer produces, so a loaded copy counts as changed and can be
// saved.
QByteArray nonAudioGroups(int count, int depth)
{
    QByteArray text = "<Config><Info><ConfigVersion>1</ConfigVersion><ScreenRotate>0</ScreenRotate>"
                      "<Domains/></Info><InstrumentGroups>";
    for (int i = 0; i < count; ++i)
        text += "<NonAudioGroup><ObjectName>G" + QByteArray::number(i) + "</ObjectName></NonAudioGroup>";
    text += "<NonAudioGroup>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth)
        + "</NonAudioGroup>";
    return text + "</InstrumentGroups></Config>\n";
}

// The golden preset with one element added where a foreign writer might put it.
QByteArray goldenWith(const QString& place, XmlNode* element)
{
    // Takes over the element at once, so it is freed on the early return as well. The tree below
    // gets a copy of its own.
    std::unique_ptr<XmlNode> added(element);
    QFile file(fixture("presetfile_golden.xml"));
    // Empty text stands for a fixture that could not be opened; the test that fetches the row
    // rejects it with its isEmpty() check.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QTextStream stream(&file);
    std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    // A place other than "group" or "instrument", such as "top", leaves the root as the parent.
    XmlNode* parent = root.get();
    if (place == QLatin1String("group"))
        parent = xmlGetNode(root.get(), QStringLiteral("InstrumentGroups"));
    else if (place == QLatin1String("instrument"))
        parent = xmlGetNode(root.get(), QStringLiteral("InstrumentGroups/NonAudioGroup/Instruments"));
    // Position 1 puts the element between existing children and not at the end, so a save that
    // moved unknown elements behind the known ones would change the bytes.
    parent->insertChild(1, xmlCopyTree(added.get(), parent));
    QString text;
    QTextStream out(&text);
    // Written with the same XML writer as a preset, so the result is already in the writer's
    // layout and can be compared byte for byte after a load and save.
    xmlWriteFile(&out, root.get());
    out.flush();
    return text.toUtf8();
}

// The loop starts at 1 because the top element is the first level: a depth of 100000 gives the
// top, 99999 "Level" elements and then "Bottom" inside the last one. The loop itself needs no
// recursion, however deep the tree gets.
XmlNode* deepElement(const QString& name, int depth)
{
    XmlNode* top = xmlCreateRoot(name);
    XmlNode* node = top;
    for (int i = 1; i < depth; ++i)
        node = xmlAddNode(node, QStringLiteral("Level"));
    xmlAddIntNode(node, QStringLiteral("Bottom"), depth);
    return top;
}

// Stresses size where deepElement() stresses nesting: `width` small siblings and then one text
// value of `textSize` characters. With 100000 and 4 << 20 that is 100000 entries and a value of
// 4194304 characters.
XmlNode* wideElement(const QString& name, int width, int textSize)
{
    XmlNode* top = xmlCreateRoot(name);
    for (int i = 0; i < width; ++i)
        xmlAddIntNode(top, QStringLiteral("Entry"), i);
    xmlAddTextNode(top, QStringLiteral("Blob"), QString(textSize, QLatin1Char('x')));
    return top;
}

// The format has element names with a blank: the domain "digital SPDIF" and the
// loudness keys such as "TP Headroom". Stored files and the meter rely on them, so
// they stay; an XML reader takes such a name for a name and an attribute without a
// value. The check therefore joins exactly these names with "_" and holds the rest
// of the file to XML 1.0.
QByteArray withBlankNamesJoined(QByteArray text)
{
    // A new element name with a blank in the format must be added here, or xmlError() reports
    // files that hold it.
    static const char* const namesWithBlank[] = {
        "digital SPDIF", "TP Headroom", "TP Operation", "I ToleranceRangeHigh", "I ToleranceRangeLow",
        "M ToleranceRangeHigh", "M ToleranceRangeLow", "S ToleranceRangeHigh", "S ToleranceRangeLow",
    };
    for (const char* name : namesWithBlank) {
        const QByteArray joined = QByteArray(name).replace(' ', '_');
        // Only the bare tags are matched, brackets included: "<TP Headroom>" becomes
        // "<TP_Headroom>", while the same words inside a value stay as they are.
        text.replace("<" + QByteArray(name) + ">", "<" + joined + ">");
        text.replace("</" + QByteArray(name) + ">", "</" + joined + ">");
    }
    return text;
}

// The text with the first `from` in it replaced by `to`.
QByteArray replacedOnce(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    const qsizetype at = text.indexOf(from);
    return at < 0 ? QByteArray() : text.replace(at, from.size(), to);
}

// Returns an empty string for well-formed text and the reader's message otherwise. atEnd() also
// turns true on an error, so the loop ends on broken text too.
QString xmlError(const QByteArray& text)
{
    QXmlStreamReader reader(withBlankNamesJoined(text));
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() : QString();
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, and a slot ending in _data supplies the
// rows for the slot of the same name. The state numbers the tests compare are 0 when no preset is
// held, 1 for one read from or written to its file, and 2 for a new one not stored yet.
class TestPresetFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void loadSaveRoundTripIsByteIdentical();
    void goldenPresetSurvivesLoadAndSave();
    void unknownElementsOfAnySizeStayInPlace_data();
    void unknownElementsOfAnySizeStayInPlace();
    void markupIsNoElement_data();
    void markupIsNoElement();
    void refusedNameChangesNothingAndFilesStayXml_data();
    void refusedNameChangesNothingAndFilesStayXml();
    void renamedPresetReplacesOldFile_data();
    void renamedPresetReplacesOldFile();
    void saveNeverWritesOverAnotherPreset_data();
    void saveNeverWritesOverAnotherPreset();
    void saveInAnotherFolderTouchesNoPresetThere();
    void defaultIsNeverWritten();
    void refusedFileLeavesNoGroups();
    void unreadableFileNeverCostsPreviousPreset_data();
    void unreadableFileNeverCostsPreviousPreset();
    void largeAndDeepPresets();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void vanishedConfigurationIsNotMadeAnew_data();
    void vanishedConfigurationIsNotMadeAnew();
    void lowerCaseFileRenamedOnLoad();
    void namesWithSeparatorsRefused();
    void deletePreset_data();
    void deletePreset();
    void fileInAnyCaseIsLoadedAndDeletedWhereItLies();
    void cancelReturnsToPresetBeforeNew();
    void startupPreset_data();
    void startupPreset();
    void startupLoadOfAnEmptyFolderKeepsNoPreset();
    void loadUnbindsActionsOfMissingKeys();

private:
    // Asked from the manager on each call, so it follows setInternalPresetRootPath(); a test that
    // needs the earlier folder must keep the path itself. The path ends with a slash, and file
    // names are appended directly.
    QString folder() const { return m_manager->getPresetPath(ForcePresetPathCurrent); }
    void putPreset(const QString& fileName, const QString& fixtureName);
    // Hidden entries are included and the list is sorted by name, so a comparison also catches
    // temporary files left behind by a save.
    QStringList folderEntries() const;

    // Holds the files of the current row and deletes them when reset, which is why cleanup()
    // releases it last.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<ScopedVariable> m_debugVariable;
    std::unique_ptr<ScriptedEnvironment> m_environment;
    std::unique_ptr<ScreenState> m_screen;
    std::unique_ptr<ConfigManager> m_manager;
    // The settings folder in force before the first test; cleanup() points g_globalConfig back to
    // it, because the row's own folder is about to vanish.
    QString m_globalConfigFolder;
};

void TestPresetFile::initTestCase()
{
    // Must come before the set-up and the path query below, so that standard locations asked for
    // there are the test ones and not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    PresetFileTest::setUpRunningMeter();
    m_globalConfigFolder = QFileInfo(g_globalConfig->getGlobalConfigFile()).path();
}

void TestPresetFile::cleanupTestCase()
{
    // This is the program-wide manager, not m_manager, which cleanup() has already ended after
    // each row.
    g_configManager.terminate();
}

// The order matters: the temporary root comes first because the settings path lies below it, the
// settings must stand before the manager is initialised, and the manager needs its root path
// before folder() can name the preset folder.
void TestPresetFile::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_debugVariable = std::make_unique<ScopedVariable>("QOR_PRAVIK_DEBUG", false);
    m_environment = std::make_unique<ScriptedEnvironment>(QStringList{"ethaddr=00:1e:c0:12:34:56"});
    m_screen = std::make_unique<ScreenState>(0, 0, 0);
    g_globalConfig->setGlobalConfigPath(m_root->path() + QStringLiteral("/configfs"));
    QVERIFY(QDir().mkpath(m_root->path() + QStringLiteral("/configfs")));
    // g_globalConfig outlives the rows, so values a previous row may have changed, such as the
    // debug flag or the start-up preset, are brought back to a known start by these setters and
    // the save and load that follow.
    g_globalConfig->setScreenResolution(ScreenResolution9);
    g_globalConfig->setScreenRotate(false);
    g_globalConfig->setDebug(false);
    g_globalConfig->setUsePowerOffPreset(true);
    g_globalConfig->getSerialNumberAttribute()->setValue(QStringLiteral("0"));
    // Settings as after start-up: saved once and read back with its corrections.
    QVERIFY(g_globalConfig->save(false));
    g_globalConfig->load();
    g_globalConfig->save(false);
    m_manager = std::make_unique<ConfigManager>();
    m_manager->init();
    // QTemporaryDir::path() has no slash at its end, so one is added here, as in each other call
    // that sets the root from a temporary folder.
    m_manager->setInternalPresetRootPath(m_root->path() + QLatin1Char('/'));
    QVERIFY(QDir().mkpath(folder()));
}

// Undoes init() roughly in reverse: the manager ends while its settings and files still exist, and
// the settings leave the temporary folder before that folder is deleted.
void TestPresetFile::cleanup()
{
    m_manager->terminate();
    m_manager.reset();
    g_globalConfig->setDebug(false);
    g_globalConfig->setGlobalConfigPath(m_globalConfigFolder);
    m_screen.reset();
    m_environment.reset();
    m_debugVariable.reset();
    m_root.reset();
}

// A failed check in here leaves only this helper. The calling test goes on, though Qt Test has
// already recorded the failure.
void TestPresetFile::putPreset(const QString& fileName, const QString& fixtureName)
{
    // QFile::copy() refuses to replace an existing file, so an earlier one of the same name has to
    // go first.
    QFile::remove(folder() + fileName);
    QVERIFY(QFile::copy(fixture(fixtureName), folder() + fileName));
    // The copy inherits the permissions of the fixture; a read-only source would otherwise give a
    // preset the owner cannot write.
    QVERIFY(QFile::setPermissions(folder() + fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

QStringList TestPresetFile::folderEntries() const
{
    return QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

void TestPresetFile::loadSaveRoundTripIsByteIdentical()
{
    putPreset("P-01.XML", "presetfile_ok.xml");
    m_manager->load(QStringLiteral("P-01"), true);
    QVERIFY(!m_manager->getConfigId().isNull());
    QCOMPARE(m_manager->getPresetState(), 1);
    QCOMPARE(m_manager->getPresetLoadName(), QStringLiteral("P-01"));
    // The unknown group element is no group; the others load in file order.
    QCOMPARE(classNames(m_manager->getInstrumentGroups()), (QStringList{"AudioGroup", "NonAudioGroup"}));

    // The fixture's layout is not the writer's: the same settings count as changed.
    QVERIFY(m_manager->isChanged());
    QVERIFY(m_manager->save());
    const QByteArray written = TestSupport::readFile(folder() + "P-01.XML");
    QVERIFY(written.startsWith("<Config>"));
    QVERIFY(!m_manager->isChanged());
    // save() returns false both when it refuses and when there is nothing to write. Here it is the
    // latter, since isChanged() has just been false.
    QVERIFY(!m_manager->save());
    QCOMPARE(g_globalConfig->getStartupPresetName(), QStringLiteral("P-01"));

    // A fresh manager reads it and writes the very same bytes.
    ConfigManager reader;
    reader.init();
    // QCOMPARE and QVERIFY return from the function on failure. The guard still terminates the
    // reader then, and as it is declared after the reader it runs before the reader is destroyed.
    auto terminate = qScopeGuard([&reader] { reader.terminate(); });
    reader.setInternalPresetRootPath(m_root->path() + QLatin1Char('/'));
    reader.load(QStringLiteral("P-01"), false);
    QCOMPARE(reader.getInstrumentGroups().size(), 2);
    // The file now has the writer's own layout, so a plain load must not count as a change;
    // otherwise each start would rewrite the preset.
    QVERIFY(!reader.isChanged());
    QVERIFY(!reader.save());
    QCOMPARE(TestSupport::readFile(folder() + "P-01.XML"), written);
    // Neither a backup nor a temporary file may remain beside the preset.
    QCOMPARE(folderEntries(), QStringList{"P-01.XML"});
}

// A preset as the meter writes it, with groups and instruments of classes this
// system does not create and elements it does not know: loading and saving it
// again gives the very same bytes, and nothing unknown becomes a group or an
// instrument.
void TestPresetFile::goldenPresetSurvivesLoadAndSave()
{
    putPreset("P-01.XML", "presetfile_golden.xml");
    const QByteArray golden = TestSupport::readFile(fixture("presetfile_golden.xml"));
    m_manager->load(QStringLiteral("P-01"), false);
    QCOMPARE(m_manager->getPresetState(), 1);
    const QList<InstrumentGroup*> groups = m_manager->getInstrumentGroups();
    QCOMPARE(classNames(groups), (QStringList{"AudioGroup", "NonAudioGroup"}));
    QCOMPARE(groups.at(0)->getObjectName(), QStringLiteral("MAIN"));
    for (InstrumentGroup* group : groups) {
        // The file does hold instruments, but of classes that are not created here; they must be
        // kept for saving without showing up in the count or the list.
        QCOMPARE(group->getInstrumentsCount(), 0);
        QVERIFY(group->getInstrumentList().isEmpty());
    }
    QVERIFY(!m_manager->isChanged());

    // Nothing has changed in the preset, so save() under the old name would write nothing. A new
    // name forces a complete write whose bytes can be compared with the fixture.
    m_manager->setPresetName(QStringLiteral("P-02"));
    QVERIFY(m_manager->save());
    QCOMPARE(TestSupport::readFile(folder() + "P-02.XML"), golden);

    // A copy of a group keeps the instruments it cannot create.
    m_manager->duplicateInstrumentGroup(groups.at(1));
    // Two loaded groups plus the copy make three.
    QCOMPARE(m_manager->getInstrumentGroups().size(), 3);
    QString text;
    QTextStream stream(&text);
    // Writes the preset as text into the string instead of a file, which leaves the folder and the
    // preset's name out of this check.
    m_manager->save(&stream);
    stream.flush();
    // One occurrence belongs to the original group and one to its copy. A duplicate that dropped
    // unknown instruments would give 1.
    QCOMPARE(text.count(QLatin1String("<ClockInstrument>")), 2);

    // A file that cannot be read leaves nothing of the previous preset to be saved.
    const QString bad = m_root->path() + QStringLiteral("/bad.xml");
    QVERIFY(TestSupport::writeFile(bad, QByteArray()));
    QFile file(bad);
    QVERIFY(!m_manager->loadFile(&file));
    // After the failed load the manager holds no preset it would save, so a new name is needed
    // before save() can write a file to inspect.
    m_manager->createNewPresetName();
    QVERIFY(m_manager->save());
    const QByteArray fresh = TestSupport::readFile(folder() + m_manager->getPresetName() + ".XML");
    // These two names would betray unknown elements carried over from the golden preset into the
    // new one.
    QVERIFY(!fresh.contains("VideoGroup"));
    QVERIFY(!fresh.contains("Annotations"));
}

void TestPresetFile::unknownElementsOfAnySizeStayInPlace_data()
{
    QTest::addColumn<QByteArray>("text");

    // At 100000 levels, code that calls itself once per level is likely to run out of stack,
    // whether it reads, copies, writes or frees the tree.
    QTest::newRow("unknown top-level element, deep")
        << goldenWith("top", deepElement(QStringLiteral("History"), 100000));
    QTest::newRow("unknown group element, deep")
        << goldenWith("group", deepElement(QStringLiteral("FutureGroup"), 100000));
    QTest::newRow("unknown instrument element, deep")
        << goldenWith("instrument", deepElement(QStringLiteral("FutureInstrument"), 100000));
    // Many siblings and one value of 4 MiB test limits on count and length, which the deep rows do
    // not reach.
    QTest::newRow("unknown group element, huge")
        << goldenWith("group", wideElement(QStringLiteral("FutureGroup"), 100000, 4 << 20));
    QTest::newRow("unknown instrument element, huge")
        << goldenWith("instrument", wideElement(QStringLiteral("FutureInstrument"), 100000, 4 << 20));
}

void TestPresetFile::unknownElementsOfAnySizeStayInPlace()
{
    QFETCH(QByteArray, text);
    // Empty text means goldenWith() could not open the fixture.
    QVERIFY(!text.isEmpty());
    QVERIFY(TestSupport::writeFile(folder() + "P-01.XML", text));
    m_manager->load(QStringLiteral("P-01"), false);
    QCOMPARE(m_manager->getPresetState(), 1);
    QCOMPARE(classNames(m_manager->getInstrumentGroups()), (QStringList{"AudioGroup", "NonAudioGroup"}));
    QCOMPARE(m_manager->getInstrumentGroups().at(1)->getInstrumentsCount(), 0);
    // The text is in the writer's layout already, so only the new name makes save() write.
    m_manager->setPresetName(QStringLiteral("P-02"));
    QVERIFY(m_manager->save());
    // Compared with == inside QVERIFY, as a failure should not try to print texts that run to
    // megabytes.
    QVERIFY(TestSupport::readFile(folder() + "P-02.XML") == text);
}

void TestPresetFile::markupIsNoElement_data()
{
    QTest::addColumn<QByteArray>("text");

    const QByteArray golden = TestSupport::readFile(fixture("presetfile_golden.xml"));
    // Each row replaces the first `from` in the golden preset by `to`, which repeats or preserves
    // the settings around the inserted markup. `from` must occur in the fixture, or replacedOnce()
    // yields empty text and the row fails.
    const struct
    {
        const char* row;
        const char* from;
        const char* to;
    } places[] = {
        {"declaration and comment before the root", "<Config>\n",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- my note -->\n<Config>\n"},
        {"doctype before the root", "<Config>\n", "<!DOCTYPE Config [ <!ENTITY note \"a > b\"> ]>\n<Config>\n"},
        {"comment in the root", "\t<Info>\n", "\t<!-- my note -->\n\t<Info>\n"},
        {"comment holding markup, three deep", "<Domains>\n", "<Domains>\n<!-- a > b <c> -- </Domains> -->"},
        {"comment in an element with a blank name", "<digital SPDIF>\n", "<digital SPDIF>\n<!-- my note -->\n"},
        {"instruction among the groups", "<InstrumentGroups>\n", "<InstrumentGroups>\n<?editor keep?>\n"},
        {"comment six deep in a kept instrument", "<Mode>", "<!-- my note --><Mode>"},
        {"comment in a value", "<ObjectName>MA", "<ObjectName>MA<!-- was MAIN2 -->"},
        {"CDATA value", "<ChannelMode>stereo<", "<ChannelMode><![CDATA[stereo]]><"},
        {"comment and instruction after the root", "</Config>\n", "</Config>\n<!-- my note -->\n<?editor done?>\n"},
    };
    // Collects the edits one after another. Two rows look for "<Config>\n"; this works because the
    // first replacement ends with that same text, so the doctype lands between the note and the
    // root. A missing place empties the text, and it stays empty through the remaining steps.
    QByteArray everywhere = golden;
    for (const auto& place : places) {
        QTest::newRow(place.row) << replacedOnce(golden, place.from, place.to);
        everywhere = replacedOnce(everywhere, place.from, place.to);
    }
    QTest::newRow("every place at once") << everywhere;
    // A comment that would double on each save soon outgrew what a preset may be.
    const QByteArray large = "<!-- " + QByteArray("a > b <c> -- ").repeated((20 << 20) / 13) + " -->\n";
    // Placed before the closing tag, so the comment is the last thing inside the root and not
    // behind it.
    QTest::newRow("comment of 20 MiB") << replacedOnce(golden, "</Config>\n", large + "</Config>\n");
}

// A hand edit leaves comments, and other tools instructions or declarations: the preset
// loads as it would without them and is written back as the meter writes it, XML that
// keeps its size from save to save.
void TestPresetFile::markupIsNoElement()
{
    QFETCH(QByteArray, text);
    QVERIFY(!text.isEmpty());
    const QByteArray golden = TestSupport::readFile(fixture("presetfile_golden.xml"));
    QVERIFY(TestSupport::writeFile(folder() + "P-01.XML", text));
    m_manager->load(QStringLiteral("P-01"), false);
    QCOMPARE(m_manager->getPresetState(), 1);
    QCOMPARE(classNames(m_manager->getInstrumentGroups()), (QStringList{"AudioGroup", "NonAudioGroup"}));
    // Must return true: the markup is dropped on load, so the file on disk differs from what the
    // meter would write.
    QVERIFY(m_manager->save());

    const QByteArray written = TestSupport::readFile(folder() + "P-01.XML");
    QCOMPARE(written, golden);
    QVERIFY2(xmlError(written).isEmpty(), qPrintable(xmlError(written)));
    // The second round shows that the result is stable: once cleaned, the file loads as unchanged
    // and is not written again.
    m_manager->load(QStringLiteral("P-01"), false);
    QCOMPARE(m_manager->getPresetState(), 1);
    QVERIFY(!m_manager->isChanged());
    QVERIFY(!m_manager->save());
    QCOMPARE(TestSupport::readFile(folder() + "P-01.XML"), golden);
}

void TestPresetFile::refusedNameChangesNothingAndFilesStayXml_data()
{
    QTest::addColumn<QString>("name");

    // A QString may carry a NUL in its middle, so this name has three characters; passed on as a C
    // string it would end after "P".
    QTest::newRow("NUL") << QStringLiteral("P") + QChar(0) + QStringLiteral("1");
    QTest::newRow("0x01") << QStringLiteral("P") + QChar(1);
    QTest::newRow("tab") << QStringLiteral("P\t1");
    QTest::newRow("line feed") << QStringLiteral("P\n1");
    QTest::newRow("DEL") << QStringLiteral("P\x7f");
    QTest::newRow("C1 control") << QStringLiteral("P\u0085");
    QTest::newRow("slash") << QStringLiteral("A/B");
    QTest::newRow("backslash") << QStringLiteral("A\\B");
    // Refused even though it holds no separator: two dots in a row are enough.
    QTest::newRow("two dots") << QStringLiteral("A..B");
    QTest::newRow("parent folder") << QStringLiteral("../../X");
}

// A name that cannot name a preset file is refused before anything takes it over:
// no setting, no file changes. Whatever was written stays XML.
void TestPresetFile::refusedNameChangesNothingAndFilesStayXml()
{
    QFETCH(QString, name);
    putPreset("P-01.XML", "presetfile_golden.xml");
    m_manager->load(QStringLiteral("P-01"), false);
    QVERIFY(m_manager->save(QStringLiteral("P-02")));
    QCOMPARE(g_globalConfig->getStartupPresetName(), QStringLiteral("P-02"));
    // Maps the path of each file below the root to its bytes, the settings included, so that any
    // write, removal or rename shows up in the comparison.
    const QMap<QString, QByteArray> before = filesBelow(m_root->path());

    // When the name comes with the call, a refusal must leave the name in force as it was.
    QVERIFY(!m_manager->save(name));
    QCOMPARE(m_manager->getPresetName(), QStringLiteral("P-02"));
    // setPresetName() itself accepts the name; the check falls when save() is called, so the files
    // and the start-up preset must still be unchanged afterwards.
    m_manager->setPresetName(name);
    QVERIFY(!m_manager->save());
    QCOMPARE(g_globalConfig->getStartupPresetName(), QStringLiteral("P-02"));
    const QMap<QString, QByteArray> after = filesBelow(m_root->path());
    // The paths are compared first, so a file added or lost is reported as such before the
    // contents are looked at.
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(after == before);

    // The settings written by the running system read as XML, too.
    g_globalConfig->setStartupPresetName(name);
    // The result is kept and checked only after the start-up name has been put back, because a
    // failing QVERIFY would leave the function with the bad name still set.
    const bool saved = g_globalConfig->save(false);
    g_globalConfig->setStartupPresetName(QStringLiteral("P-02"));
    QVERIFY(saved);
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    QTemporaryDir checked;
    for (auto file = after.cbegin(); file != after.cend(); ++file) {
        // Read from disk again and not taken from `after`, since the settings were saved once more
        // after that snapshot.
        const QByteArray text = TestSupport::readFile(file.key());
        // Empty files and those that do not begin with '<' are not XML and are passed over.
        if (text.isEmpty() || !text.startsWith('<'))
            continue;
        QVERIFY2(xmlError(text).isEmpty(), qPrintable(file.key() + QStringLiteral(": ") + xmlError(text)));
        if (xmllint.isEmpty())
            continue;
        const QString copy = checked.filePath(QFileInfo(file.key()).fileName());
        // xmllint would reject the names with a blank, so it is given a corrected copy in a folder
        // of its own; the files under test are not touched.
        QVERIFY(TestSupport::writeFile(copy, withBlankNamesJoined(text)));
        QCOMPARE(QProcess::execute(xmllint, {QStringLiteral("--noout"), copy}), 0);
    }
    // Comes after the loop, so that Qt's reader has checked the files before the row is reported
    // as skipped.
    if (xmllint.isEmpty())
        QSKIP("xmllint is not installed (package libxml2-utils): checked with Qt's reader only");
}

void TestPresetFile::renamedPresetReplacesOldFile_data()
{
    QTest::addColumn<bool>("debug");
    QTest::newRow("old file deleted") << false;
    QTest::newRow("old file kept as backup in debug mode") << true;
}

// Saving under a new name is a rename: the new file appears and the old one goes, or in debug mode
// becomes a backup with its old bytes.
void TestPresetFile::renamedPresetReplacesOldFile()
{
    QFETCH(bool, debug);
    putPreset("P-01.XML", "presetfile_ok.xml");
    const QByteArray old = TestSupport::readFile(folder() + "P-01.XML");
    m_manager->load(QStringLiteral("P-01"), false);
    g_globalConfig->setDebug(debug);
    m_manager->setPresetName(QStringLiteral("P-02"));
    QVERIFY(m_manager->save());
    QCOMPARE(m_manager->getPresetState(), 1);
    QCOMPARE(m_manager->getPresetLoadName(), QStringLiteral("P-02"));
    const QByteArray written = TestSupport::readFile(folder() + "P-02.XML");
    QVERIFY(written.contains("<AudioGroup>"));
    if (debug) {
        // The whole folder is compared, so the old file must not also remain under its first name.
        QCOMPARE(folderEntries(), (QStringList{"P-01.XML.BAK", "P-02.XML"}));
        QCOMPARE(TestSupport::readFile(folder() + "P-01.XML.BAK"), old);
    } else {
        QCOMPARE(folderEntries(), QStringList{"P-02.XML"});
    }

    // Once written under its new name, the preset no longer answers for the old
    // file: a preset later stored under the old name is not touched.
    putPreset("P-01.XML", "presetfile_nonaudio_only.xml");
    // The added group makes the preset differ from its file, so the next save really writes; the
    // one after it has nothing left to do.
    m_manager->addInstrumentGroup(new NonAudioGroup());
    QVERIFY(m_manager->save());
    QVERIFY(!m_manager->save());
    QCOMPARE(TestSupport::readFile(folder() + "P-01.XML"),
             TestSupport::readFile(fixture("presetfile_nonaudio_only.xml")));
}

void TestPresetFile::saveNeverWritesOverAnotherPreset_data()
{
    QTest::addColumn<bool>("withName");
    QTest::addColumn<QString>("otherFile");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");

    // An empty `written` marks a save that must be refused; otherwise it is the file expected to
    // hold the preset. A slash at the end of `otherFile` asks for a folder of that name instead of
    // a file.
    struct Row
    {
        const char* tag;
        const char* otherFile;
        const char* name;
        const char* written;
    };
    static const Row rows[] = {
        {"taken name", "P-02.XML", "P-02", ""},
        {"taken name, lower case", "P-02.XML", "p-02", ""},
        {"taken name, file in lower case", "p-02.xml", "P-02", ""},
        {"taken name, file of mixed case", "P-02.xml", "p-02", ""},
        {"taken by a folder", "P-02.XML/", "P-02", ""},
        {"own name, lower case", "P-02.XML", "p-01", "P-01.XML"},
        {"free name", "P-02.XML", "P-03", "P-03.XML"},
        {"free name of 25 characters", "P-02.XML", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTUVWXY.XML"},
    };
    // Runs the 8 rows once with the name passed to save() and once with it set beforehand, 16 in
    // all. Letter case must not matter: "p-02" collides with "P-02.XML", and "p-01" still writes
    // to "P-01.XML".
    for (const bool withName : {true, false}) {
        for (const Row& row : rows) {
            QTest::addRow("%s, %s", withName ? "save(name)" : "save()", row.tag)
                << withName << row.otherFile << row.name << row.written;
        }
    }
}

// Whether the name comes with the save or was set before: a name whose file is another
// preset's writes, removes and renames nothing, not even the start-up preset; the
// preset's own name in other letters and a free name save as ever.
void TestPresetFile::saveNeverWritesOverAnotherPreset()
{
    QFETCH(bool, withName);
    QFETCH(QString, otherFile);
    QFETCH(QString, name);
    QFETCH(QString, written);
    putPreset("P-01.XML", "presetfile_ok.xml");
    if (otherFile.endsWith(QLatin1Char('/')))
        QVERIFY(QDir().mkpath(folder() + otherFile));
    else
        putPreset(otherFile, "presetfile_nonaudio_only.xml");
    m_manager->load(QStringLiteral("P-01"), false);
    const QString startup = g_globalConfig->getStartupPresetName();
    const QMap<QString, QByteArray> before = filesBelow(m_root->path());
    QString fresh;
    QTextStream stream(&fresh);
    // Takes the text the save should produce before the name changes, to compare it with the
    // written file further down.
    m_manager->save(&stream);
    stream.flush();
    const bool refused = written.isEmpty();
    // The query must agree with what save() does, so a caller can ask before trying.
    QCOMPARE(m_manager->isOtherPresetsName(name), refused);
    // Also an expectation: Qt Test fails the row if this message does not appear.
    if (refused)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("is another preset's; not saved$")));

    // The comma operator sets the name first and then gives the result of save(), so both ways of
    // naming share the checks below.
    const bool saved = withName ? m_manager->save(name) : (m_manager->setPresetName(name), m_manager->save());
    QCOMPARE(saved, !refused);
    // The load name keeps the letters as given, "p-01" for instance, although the file itself is
    // "P-01.XML".
    QCOMPARE(m_manager->getPresetLoadName(), refused ? QStringLiteral("P-01") : name);
    if (refused) {
        // A name passed to save() is dropped on refusal, while one set beforehand stays in the
        // manager.
        QCOMPARE(m_manager->getPresetName(), withName ? QStringLiteral("P-01") : name);
        QCOMPARE(g_globalConfig->getStartupPresetName(), startup);
        QVERIFY(filesBelow(m_root->path()) == before);
        return;
    }
    QCOMPARE(TestSupport::readFile(folder() + written), fresh.toUtf8());
    // P-01.XML is expected only in the row that saves under its own name; under a free name the
    // save has moved the preset away from it. Sorting matches the order folderEntries() returns.
    QStringList expected{otherFile, written};
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(folderEntries(), expected);
}

// The preset folder in force moved (the host set another root): the file of the loaded
// name there is another preset, which a save neither replaces nor removes on a rename.
void TestPresetFile::saveInAnotherFolderTouchesNoPresetThere()
{
    putPreset("P-01.XML", "presetfile_ok.xml");
    m_manager->load(QStringLiteral("P-01"), false);
    // Kept now, because folder() names the other place once the root has changed.
    const QString first = folder();
    const QByteArray loaded = TestSupport::readFile(first + "P-01.XML");
    QTemporaryDir other;
    QVERIFY(other.isValid());
    m_manager->setInternalPresetRootPath(other.path() + QLatin1Char('/'));
    QVERIFY(QDir().mkpath(folder()));
    putPreset("P-01.XML", "presetfile_nonaudio_only.xml");
    const QMap<QString, QByteArray> before = filesBelow(other.path());

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("is another preset's; not saved$")));
    QVERIFY(!m_manager->save());
    QVERIFY(filesBelow(other.path()) == before);
    // A free name may be saved in the new folder. This is no rename there, so P-01.XML must
    // survive both in this folder and in the one the preset was loaded from.
    m_manager->setPresetName(QStringLiteral("P-03"));
    QVERIFY(m_manager->save());
    QCOMPARE(folderEntries(), (QStringList{"P-01.XML", "P-03.XML"}));
    QCOMPARE(TestSupport::readFile(folder() + "P-01.XML"), before.value(folder() + "P-01.XML"));
    QCOMPARE(TestSupport::readFile(first + "P-01.XML"), loaded);
}

void TestPresetFile::defaultIsNeverWritten()
{
    m_manager->addInstrumentGroup(new NonAudioGroup());
    m_manager->createNewPresetName();
    QCOMPARE(m_manager->getPresetState(), 2);
    // Loading "DEFAULT" reads no file and leaves the new preset's group and state alone.
    m_manager->load(QStringLiteral("DEFAULT"), false);
    QCOMPARE(m_manager->getInstrumentGroups().size(), 1);
    QCOMPARE(m_manager->getPresetState(), 2);
    QVERIFY(!m_manager->save());
    // The name is refused in lower case as well.
    m_manager->setPresetName(QStringLiteral("default"));
    QVERIFY(!m_manager->save());
    QVERIFY(folderEntries().isEmpty());
}

void TestPresetFile::refusedFileLeavesNoGroups()
{
    putPreset("P-01.XML", "presetfile_version2.xml");
    m_manager->addInstrumentGroup(new NonAudioGroup());
    // Named after the very file that is refused: if the name outlived the failed load, a save
    // could replace that file with an empty preset.
    m_manager->setPresetName(QStringLiteral("P-01"));
    QFile file(folder() + "P-01.XML");
    QVERIFY(!m_manager->loadFile(&file));
    QVERIFY(m_manager->getInstrumentGroups().isEmpty());
    // Falling back to DEFAULT is what protects the file, as save() does not write a preset of that
    // name.
    QCOMPARE(m_manager->getPresetName(), QStringLiteral("DEFAULT"));
    QCOMPARE(m_manager->getPresetState(), 0);
    QCOMPARE(m_manager->getPresetLoadName(), QString());
    QVERIFY(!m_manager->save());
    QCOMPARE(folderEntries(), QStringList{"P-01.XML"});
}

void TestPresetFile::unreadableFileNeverCostsPreviousPreset_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("zero length") << "empty";
    QTest::newRow("random bytes") << "random";
    QTest::newRow("cannot be opened") << "folder";
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("link to /dev/zero") << "zero";
}

// The groups go before the file is read; the preset they came from must survive.
void TestPresetFile::unreadableFileNeverCostsPreviousPreset()
{
    QFETCH(QString, kind);
    putPreset("P-01.XML", "presetfile_ok.xml");
    m_manager->load(QStringLiteral("P-01"), false);
    // Brings the file into the writer's layout first, so that the bytes compared at the end are
    // those of a regular save.
    QVERIFY(m_manager->save());
    const QByteArray previous = TestSupport::readFile(folder() + "P-01.XML");

    const QString bad = m_root->path() + QStringLiteral("/bad.xml");
    if (kind == QLatin1String("empty")) {
        QVERIFY(TestSupport::writeFile(bad, QByteArray()));
    } else if (kind == QLatin1String("random")) {
        QByteArray bytes(5 * 1024 * 1024, '\0');
        // The fixed seed gives the same bytes on each run, so a failure can be repeated. The 5 MiB
        // are filled as 1310720 values of 4 bytes.
        QRandomGenerator generator(5);
        generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        QVERIFY(TestSupport::writeFile(bad, bytes));
    } else if (kind == QLatin1String("pipe")) {
        // Opening a pipe for reading waits until someone writes to it. The load must turn it away
        // before that, or the test hangs here.
        QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        // The device never reports an end, so reading until the end of the file would not finish;
        // going by the link's name alone would not reveal this.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), bad));
    } else {
        QVERIFY(QDir().mkpath(bad));
    }
    QFile file(bad);
    TestSupport::StdoutCapture capture;
    QVERIFY(!m_manager->loadFile(&file));
    if (kind == QLatin1String("pipe") || kind == QLatin1String("zero"))
        QVERIFY2(capture.text().contains(QStringLiteral("ConfigManager::loadFile: no document in ") + bad),
                 qPrintable(capture.text()));
    QVERIFY(m_manager->getInstrumentGroups().isEmpty());
    QCOMPARE(m_manager->getPresetState(), 0);
    // With no groups left, a save now would replace a good preset by an empty one.
    QVERIFY(!m_manager->save());
    QCOMPARE(TestSupport::readFile(folder() + "P-01.XML"), previous);
    QCOMPARE(folderEntries(), QStringList{"P-01.XML"});
}

void TestPresetFile::largeAndDeepPresets()
{
    // 10000 plain groups and one with 20000 nested elements inside it, hence the 10001 below.
    QVERIFY(TestSupport::writeFile(folder() + "P-01.XML", nonAudioGroups(10000, 20000)));
    m_manager->load(QStringLiteral("P-01"), false);
    QCOMPARE(m_manager->getPresetState(), 1);
    QCOMPARE(m_manager->getInstrumentGroups().size(), 10001);
    // Loading the written file once more shows that the writer's output can be read at this size,
    // too.
    QVERIFY(m_manager->save());
    m_manager->load(QStringLiteral("P-01"), false);
    QCOMPARE(m_manager->getInstrumentGroups().size(), 10001);
}

void TestPresetFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("newName");
    QTest::newRow("same name") << "P-01";
    QTest::newRow("new name") << "P-02";
}

void TestPresetFile::failedWriteKeepsOldFile()
{
    QFETCH(QString, newName);
    putPreset("P-01.XML", "presetfile_ok.xml");
    m_manager->load(QStringLiteral("P-01"), false);
    QVERIFY(m_manager->save());
    const QByteArray old = TestSupport::readFile(folder() + "P-01.XML");
    // Twenty more groups make the preset far larger than the 16 spare bytes allowed below, so the
    // write is bound to break off part way.
    for (int i = 0; i < 20; ++i)
        m_manager->addInstrumentGroup(new NonAudioGroup());
    m_manager->setPresetName(newName);
    ConfigManager* manager = m_manager.get();
    // The save runs under a limit on file size that the new text exceeds, and has to report
    // failure.
    QCOMPARE(runWithFileSizeLimit(old.size() + 16, [manager] { return manager->save(); }), 0);
    QCOMPARE(TestSupport::readFile(folder() + "P-01.XML"), old);
    // No partly written file may stay behind, neither under the new name nor as a temporary one.
    QCOMPARE(folderEntries(), QStringList{"P-01.XML"});
}

void TestPresetFile::vanishedConfigurationIsNotMadeAnew_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<bool>("hostsFolder");
    QTest::newRow("the host's working folder") << "root" << true;
    QTest::newRow("the host's preset folder alone") << "preset" << true;
    QTest::newRow("the host's orientation folder") << "orientation" << true;
    QTest::newRow("the meter's own preset folder, made anew") << "preset" << false;
}

// The configurator's working folder as the preset root, removed in whole or in part from
// under the program (a cache cleaner), is not made anew with just the edited preset in
// it: the save fails, makes no folder and is kept as a failed write. The meter's own
// configuration folder gets a missing preset folder back.
void TestPresetFile::vanishedConfigurationIsNotMadeAnew()
{
    QFETCH(QString, removed);
    QFETCH(bool, hostsFolder);
    putPreset("P-01.XML", "presetfile_ok.xml");
    m_manager->load(QStringLiteral("P-01"), false);
    QVERIFY(m_manager->save());
    // The root stays the same; what changes is the flag that says whether it belongs to the host,
    // and that flag decides whether missing folders are made again.
    m_manager->setInternalPresetRootPath(m_root->path() + QLatin1Char('/'), hostsFolder);
    const QString gone = removed == QLatin1String("root") ? m_root->path()
        : removed == QLatin1String("preset")              ? folder()
                                                          : QFileInfo(folder()).dir().absolutePath();
    QVERIFY(QDir(gone).removeRecursively());
    // Empties the record of failed writes, one per call, so that the list gathered at the end
    // comes from the save below alone.
    while (takeFailedConfigurationWrite(nullptr, nullptr)) {
    }

    m_manager->setPresetName(QStringLiteral("P-02"));
    TestSupport::StdoutCapture printed;
    // For the host's folder the save must fail and recreate nothing; for the meter's own it must
    // succeed and bring the folder back.
    QCOMPARE(m_manager->save(), !hostsFolder);
    QCOMPARE(QFileInfo::exists(gone), !hostsFolder);
    QCOMPARE(QFileInfo::exists(folder() + QStringLiteral("P-02.XML")), !hostsFolder);
    if (!hostsFolder)
        return;
    QVERIFY2(printed.text().contains(QStringLiteral("P-02.XML")), qPrintable(printed.text()));
    // Kept for the host as every failed write is.
    QStringList failed;
    QString file;
    QString reason;
    while (takeFailedConfigurationWrite(&file, &reason))
        failed.append(QFileInfo(file).fileName());
    QVERIFY2(failed.contains(QStringLiteral("P-02.XML")), qPrintable(failed.join(QLatin1Char(' '))));
}

void TestPresetFile::lowerCaseFileRenamedOnLoad()
{
    putPreset("p-01.xml", "presetfile_nonaudio_only.xml");
    m_manager->load(QStringLiteral("P-01"), false);
    QCOMPARE(m_manager->getPresetState(), 1);
    QCOMPARE(m_manager->getInstrumentGroups().size(), 1);
    // The load itself renames the file to upper case, without a save.
    QCOMPARE(folderEntries(), QStringList{"P-01.XML"});
}

void TestPresetFile::namesWithSeparatorsRefused()
{
    // Puts a valid preset where "../../P-01" would lead from the preset folder, so that the load
    // fails because of the name and not for want of a file.
    QVERIFY(QFile::copy(fixture("presetfile_ok.xml"), m_root->path() + "/P-01.XML"));
    m_manager->load(QStringLiteral("../../P-01"), false);
    QCOMPARE(m_manager->getPresetState(), 0);
    QVERIFY(m_manager->getInstrumentGroups().isEmpty());

    // Gives the manager a preset that could be saved, so that the refusal below is due to the name
    // set next.
    m_manager->createNewPresetName();
    m_manager->setPresetName(QStringLiteral("../../X"));
    QVERIFY(!m_manager->save());
    QVERIFY(!QFileInfo::exists(m_root->path() + "/X.XML"));
    QVERIFY(folderEntries().isEmpty());
}

// `name` and `groups` are what the manager must hold afterwards. Deleting the loaded preset moves
// on to the one left, deleting another changes nothing, and deleting the only one gives the name
// DEFAULT while the two groups stay loaded.
void TestPresetFile::deletePreset_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("groups");

    QTest::newRow("only preset") << QStringList{"P-01.XML"} << "P-01" << "P-01" << "DEFAULT" << 2;
    QTest::newRow("loaded preset") << QStringList{"P-01.XML", "P-02.XML"} << "P-02" << "P-02" << "P-01" << 2;
    QTest::newRow("other preset") << QStringList{"P-01.XML", "P-02.XML"} << "P-02" << "P-01" << "P-02" << 2;
}

void TestPresetFile::deletePreset()
{
    QFETCH(QStringList, files);
    QFETCH(QString, loaded);
    QFETCH(QString, deleted);
    QFETCH(QString, name);
    QFETCH(int, groups);
    for (const QString& file : files)
        putPreset(file, "presetfile_ok.xml");
    m_manager->load(loaded, false);
    m_manager->deletePreset(deleted);
    QVERIFY(!QFileInfo::exists(folder() + deleted + ".XML"));
    QCOMPARE(m_manager->getPresetName(), name);
    QCOMPARE(m_manager->getInstrumentGroups().size(), groups);
}

// "P-02.xml" is neither the upper-case name nor the lower-case one that a load renames.
void TestPresetFile::fileInAnyCaseIsLoadedAndDeletedWhereItLies()
{
    putPreset("P-01.XML", "presetfile_ok.xml");
    putPreset("P-02.xml", "presetfile_nonaudio_only.xml");
    m_manager->load(QStringLiteral("P-02"), false);
    QCOMPARE(m_manager->getPresetState(), 1);
    QCOMPARE(m_manager->getInstrumentGroups().size(), 1);
    // The lookup returns the file as it is spelled on disk, whatever the case of the name asked
    // for. Only when no such file exists does it give the upper-case form, as for P-03.
    QCOMPARE(m_manager->getPresetFilePath(QStringLiteral("P-02"), -1), folder() + "P-02.xml");
    QCOMPARE(ConfigManager::getPresetFilePath(folder(), QStringLiteral("p-02")), folder() + "P-02.xml");
    QCOMPARE(ConfigManager::getPresetFilePath(folder(), QStringLiteral("P-03")), folder() + "P-03.XML");
    // Deleting has to find "P-02.xml" by the same lookup; the loaded preset is gone then, and P-01
    // takes its place.
    m_manager->deletePreset(QStringLiteral("P-02"));
    QCOMPARE(folderEntries(), QStringList{"P-01.XML"});
    QCOMPARE(m_manager->getPresetName(), QStringLiteral("P-01"));
}

void TestPresetFile::cancelReturnsToPresetBeforeNew()
{
    putPreset("P-01.XML", "presetfile_ok.xml");
    m_manager->load(QStringLiteral("P-01"), false);
    m_manager->createNewPresetName();
    // P-01 is taken, so the new preset gets the name P-02. No file is written for it yet, which is
    // why the state is 2 and the load name is empty.
    QCOMPARE(m_manager->getPresetName(), QStringLiteral("P-02"));
    QCOMPARE(m_manager->getPresetState(), 2);
    QCOMPARE(m_manager->getPresetLoadName(), QString());
    // Removes the groups so that the two found after the cancel can only come from reading P-01
    // again.
    m_manager->deleteInstrumentGroups();
    m_manager->onCancel();
    QCOMPARE(m_manager->getPresetName(), QStringLiteral("P-01"));
    QCOMPARE(m_manager->getPresetState(), 1);
    QCOMPARE(m_manager->getInstrumentGroups().size(), 2);

    // Begun from a refused preset: nothing to return to, the name becomes empty.
    putPreset("P-03.XML", "presetfile_version2.xml");
    m_manager->load(QStringLiteral("P-03"), false);
    m_manager->createNewPresetName();
    m_manager->addInstrumentGroup(new NonAudioGroup());
    m_manager->onCancel();
    QCOMPARE(m_manager->getPresetName(), QString());
    QCOMPARE(m_manager->getPresetState(), 2);
    // With no earlier preset to read back, the cancel leaves the group added above where it is.
    QCOMPARE(m_manager->getInstrumentGroups().size(), 1);
}

// `current` is the name already set when the start-up load runs. If it is empty, the start-up
// preset is taken, then a preset that exists, and with none at all the name becomes DEFAULT with
// state 0. A name already set wins over the start-up preset.
void TestPresetFile::startupPreset_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("startup");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("state");

    QTest::newRow("start-up preset") << QStringList{"P-01.XML", "P-02.XML"} << "P-02" << "" << "P-02" << 1;
    QTest::newRow("start-up preset missing") << QStringList{"P-01.XML", "P-02.XML"} << "P-09" << "" << "P-01" << 1;
    QTest::newRow("empty folder") << QStringList() << "P-01" << "" << "DEFAULT" << 0;
    QTest::newRow("already named") << QStringList{"P-01.XML", "P-02.XML"} << "P-01" << "P-02" << "P-02" << 1;
}

void TestPresetFile::startupPreset()
{
    QFETCH(QStringList, files);
    QFETCH(QString, startup);
    QFETCH(QString, current);
    QFETCH(QString, name);
    QFETCH(int, state);
    for (const QString& file : files)
        putPreset(file, "presetfile_ok.xml");
    g_globalConfig->setStartupPresetName(startup);
    m_manager->setPresetName(current);
    // This form of load() takes no name and has to choose the preset itself.
    m_manager->load(false);
    QCOMPARE(m_manager->getPresetName(), name);
    QCOMPARE(m_manager->getPresetState(), state);
}

// The host moved the preset root to a folder without presets: the start-up load keeps
// nothing of the preset read before, which a save would otherwise write there.
void TestPresetFile::startupLoadOfAnEmptyFolderKeepsNoPreset()
{
    putPreset("P-01.XML", "presetfile_ok.xml");
    m_manager->load(QStringLiteral("P-01"), false);
    QCOMPARE(m_manager->getInstrumentGroups().size(), 2);
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    m_manager->setInternalPresetRootPath(empty.path() + QLatin1Char('/'));
    // An empty name makes the load below choose a preset as at start-up instead of keeping P-01.
    m_manager->setPresetName(QString());
    m_manager->load(false);
    QCOMPARE(m_manager->getPresetName(), QStringLiteral("DEFAULT"));
    QVERIFY(m_manager->getInstrumentGroups().isEmpty());
    QCOMPARE(m_manager->getPresetState(), 0);
    QCOMPARE(m_manager->getPresetLoadName(), QString());
    QVERIFY(!m_manager->save());
    QVERIFY(filesBelow(empty.path()).isEmpty());
}

// The loaded actions keep their other settings; their binding to "STOP" goes, because
// the preset brings no global key of that name.
void TestPresetFile::loadUnbindsActionsOfMissingKeys()
{
    putPreset("P-01.XML", "presetfile_bound_action.xml");
    m_manager->load(QStringLiteral("P-01"), false);
    QCOMPARE(m_manager->getPresetState(), 1);
    const QList<InstrumentGroup*> groups = m_manager->getInstrumentGroups();
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.at(0)->getInstrumentsCount(), 1);
    QStringList actions;
    for (const std::shared_ptr<Action>& action : groups.at(0)->getInstrumentList().at(0)->getAllActions()) {
        // Puts the name, the control bar flag as 1 or 0 and the bound key in brackets into one
        // string, so a single comparison covers all three.
        actions.append(QStringLiteral("%1 %2 [%3]")
                           .arg(action->getName())
                           .arg(action->isControlbarEnabled())
                           .arg(action->getGlobalActionName()));
    }
    // The 1 shows that the control bar setting from the file was kept, the empty brackets that the
    // binding was removed.
    QVERIFY(actions.contains(QStringLiteral("Memory 1 []")));
    QVERIFY(actions.contains(QStringLiteral("ResetMemory 0 []")));
}

// The moc output is included after this line because a class with Q_OBJECT declared in a .cpp file
// needs its generated code compiled in the same unit, below the class.
QUILLON_TEST(TestPresetFile)
#include "tst_presetfile.moc"
