/*
 * Checks the configuration folders the build produced by running the plug-in, the configuration
 * generator and the preview renderer on them. The free functions at the top find paths, list
 * presets, run a tool and filter its output. ShippedPlugin loads the plug-in over a temporary copy
 * of one configuration, and a test must see its plugin pointer set, then call turn(), before it
 * loads presets. The tool tests need no plug-in in this process: they start a program in a
 * temporary folder and judge its exit code, its messages and what it wrote.
 */
#include "ovconftest.h"
#include "recordinghost.h"
#include "testregistry.h"

#include "client/interface/IInstruments"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

namespace {

// Horizontal comes first: the callers index this with horizontal ? 0 : 1, so the order of the two
// entries must stay.
const char* const OrientationFolders[] = {"ov5h/preset", "ov5v/preset"};

QString shipped(const QString& relative)
{
    return OvConfTest::shippedConfigurations() + QLatin1Char('/') + relative;
}

// The list is sorted by name, so the lists of both orientations can be compared directly. The
// pattern has to match the whole name, which keeps "EBU STEREO.XML.png" out. A folder that doesn't
// exist gives an empty list.
QStringList presetsOf(const QString& configuration, bool horizontal)
{
    return QDir(shipped(configuration) + QLatin1Char('/') + QLatin1String(OrientationFolders[horizontal ? 0 : 1]))
        .entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name);
}

QString startupPreset(const QString& configuration)
{
    const QByteArray global = TestSupport::readFile(shipped(configuration) + QStringLiteral("/global.xml"));
    // The start lies behind the opening tag, which is 15 characters long: with the tag at 100 and
    // the closing tag at 125, the name is the 10 bytes from 115.
    const int start = global.indexOf("<StartupPreset>") + int(qstrlen("<StartupPreset>"));
    return QString::fromUtf8(global.mid(start, global.indexOf("</StartupPreset>") - start));
}

// A tool of the build run to its end; its exit code, its standard error in message and
// its standard output in output.
int runTool(const QString& program, const QStringList& arguments, const QString& folder, QString* message,
            QString* output = nullptr)
{
    QProcess tool;
    tool.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // In a tool built with AddressSanitizer, a leak report at exit would turn a successful exit
    // code into a failing one and add to standard error. This replaces an inherited ASAN_OPTIONS.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    // A tool that doesn't start or runs longer than five minutes gives -1, which differs from the
    // 0 and 1 the tests expect; message and output then stay as they were.
    if (!tool.waitForFinished(300000))
        return -1;
    *message = QString::fromLocal8Bit(tool.readAllStandardError());
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    return tool.exitCode();
}

// The plug-in's lines that report a fault: a warning or an error.
QStringList complaints(const QString& output)
{
    // Anchored to the start of the line and ended at a word boundary: "Warning: x" counts, "no
    // error" and "errors: 0" don't.
    static const QRegularExpression fault(QStringLiteral("^(warning|error)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList lines;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (fault.match(line).hasMatch())
            lines << line;
    }
    return lines;
}

// The plug-in in the instrument slot on a copy of a shipped configuration, working in
// its folder beside the plug-in file as the configurator has it.
class ShippedPlugin
{
public:
    // When the copy or the loading of the plug-in fails, the constructor returns early and plugin
    // stays null, so a test checks plugin before it calls anything else.
    explicit ShippedPlugin(const QString& configuration)
        : m_currentDir(OvConfTest::builtFile("Resources/vantrelfs/instruments"))
        , m_copy(m_folder.path() + QStringLiteral("/") + configuration)
    {
        // The tests delete previews and let the plug-in work on the presets, so they do it on a
        // copy and leave the built configuration as it is for the other tests.
        if (!OvConfTest::copyTree(shipped(configuration), m_copy))
            return;
        m_widget.resize(800, 480);
        m_widget.show();
        // The host gets its widget and its root folder before LoadInstruments hands it to the
        // plug-in.
        host.widgets[0] = &m_widget;
        host.configRoot = m_copy;
        plugin = qobject_cast<IInstruments*>(m_loader.instance());
        if (!plugin)
            return;
        plugin->LoadInstruments(&host, IOVHost::ParentInstrumentWidget);
        // The two paths differ in form: the preset root ends with a slash, the folder of the
        // global configuration doesn't.
        plugin->SetPath(NSInstruments::PathInternalPresetRoot, m_copy + QLatin1Char('/'), false);
        plugin->SetPath(NSInstruments::PathGlobalConfig, m_copy, true);
    }
    // The body runs before any member is destroyed, so the widget, the host and the temporary
    // folder still exist while the plug-in is unloaded and the global thread pool finishes its
    // work.
    ~ShippedPlugin()
    {
        m_loader.unload();
        QThreadPool::globalInstance()->waitForDone();
    }
    ShippedPlugin(const ShippedPlugin&) = delete;
    ShippedPlugin& operator=(const ShippedPlugin&) = delete;

    // The host's own flag changes first, so that host and plug-in agree on the orientation during
    // both calls. Needs a loaded plugin.
    void turn(bool horizontal)
    {
        host.horizontal = horizontal;
        plugin->PrepareScreenRotation(horizontal);
        plugin->ScreenRotation(horizontal);
    }
    QString copyOf(const QString& relative) const { return m_copy + QLatin1Char('/') + relative; }

    RecordingHost host;
    // Belongs to the loader, which deletes it on unload(); nobody else may delete it.
    IInstruments* plugin = nullptr;

private:
    TestSupport::ScopedCurrentDir m_currentDir;
    // Must stay declared before m_copy, whose initialiser reads this folder's path. Its destructor
    // removes the copy.
    QTemporaryDir m_folder;
    QString m_copy;
    QWidget m_widget;
    QPluginLoader m_loader{OvConfTest::builtQuillonFile()};
};

} // namespace

// The configurations the configurator ships, as the build wrote them: each preset is
// loaded by the plug-in for its model and orientation, saved back unchanged, and drawn
// as its preview shows it; the generator refuses a resource tree it cannot draw with.
class TestShippedConfigurations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void holdsOnlyItsFiles_data();
    void holdsOnlyItsFiles();
    void presetsLoadAndDrawAsPreviewed_data();
    void presetsLoadAndDrawAsPreviewed();
    void sdiPresetsOfferTheSdiInterface_data();
    void sdiPresetsOfferTheSdiInterface();
    void generatorPlacesOnTheOrientationsRaster();
    void generatorRefusesMissingResources_data();
    void generatorRefusesMissingResources();
    void rendererRefusesPresets_data();
    void rendererRefusesPresets();
};

void TestShippedConfigurations::initTestCase()
{
    // Points Qt's writable standard locations at test folders, away from those of the user who
    // runs the tests.
    QStandardPaths::setTestModeEnabled(true);
}

void TestShippedConfigurations::holdsOnlyItsFiles_data()
{
    QTest::addColumn<QString>("configuration");
    // The text expected inside the Ov5Sdi element of global.xml.
    QTest::addColumn<QString>("sdi");
    QTest::newRow("QOR-Default") << "QOR-Default" << "0";
    QTest::newRow("QOR-SDI") << "QOR-SDI" << "1";
}

// Global settings of the model, a logo, and per orientation the same presets, each with
// its preview; the start-up preset is one of them; nothing else.
void TestShippedConfigurations::holdsOnlyItsFiles()
{
    QFETCH(QString, configuration);
    QFETCH(QString, sdi);
    QCOMPARE(QDir(OvConfTest::shippedConfigurations()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"QOR-Default", "QOR-SDI"}));
    const QStringList horizontal = presetsOf(configuration, true);
    // Two empty lists would compare equal below, and the tests that loop over presetsOf() would
    // pass without checking a preset.
    QVERIFY(!horizontal.isEmpty());
    QCOMPARE(presetsOf(configuration, false), horizontal);
    QVERIFY2(horizontal.contains(startupPreset(configuration) + QStringLiteral(".XML")),
             qPrintable(startupPreset(configuration)));
    QVERIFY(TestSupport::readFile(shipped(configuration) + QStringLiteral("/global.xml"))
                .contains("<Ov5Sdi>" + sdi.toLatin1() + "</Ov5Sdi>"));

    // Two files for the model and four for each preset name, a preset and its preview in both
    // orientations: three names make 14 files.
    QStringList expected{"global.xml", "logo.png"};
    for (const char* folder : OrientationFolders) {
        for (const QString& preset : horizontal) {
            expected << QLatin1String(folder) + QLatin1Char('/') + preset
                     << QLatin1String(folder) + QLatin1Char('/') + preset + QStringLiteral(".png");
        }
    }
    QStringList files;
    QDirIterator iterator(shipped(configuration), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (iterator.hasNext())
        files << QDir(shipped(configuration)).relativeFilePath(iterator.next());
    // The iterator gives no fixed order and expected is built folder by folder, so both are sorted
    // before they are compared.
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);
}

void TestShippedConfigurations::presetsLoadAndDrawAsPreviewed_data()
{
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<bool>("horizontal");
    for (const char* configuration : {"QOR-Default", "QOR-SDI"}) {
        for (bool horizontal : {true, false}) {
            QTest::addRow("%s %s", configuration, horizontal ? "horizontal" : "vertical")
                << QString::fromLatin1(configuration) << horizontal;
        }
    }
}

// The preview is compared with a fresh picture of the plug-in, not with a kept one, so
// that it follows the instruments' views as they are built.
void TestShippedConfigurations::presetsLoadAndDrawAsPreviewed()
{
    QFETCH(QString, configuration);
    QFETCH(bool, horizontal);
    // One plug-in serves all presets of the row, so each is loaded over the one before it.
    ShippedPlugin shippedPlugin(configuration);
    QVERIFY(shippedPlugin.plugin);
    shippedPlugin.turn(horizontal);
    const QSize screen = horizontal ? QSize(480, 272) : QSize(272, 480);
    for (const QString& name : presetsOf(configuration, horizontal)) {
        const QString relative = QLatin1String(OrientationFolders[horizontal ? 0 : 1]) + QLatin1Char('/') + name;
        QString preset = shippedPlugin.copyOf(relative);
        // The shipped preview came along with the copy. With it gone, the picture read below can
        // only be one the plug-in has drawn; if it draws none, the image is null and the
        // comparison fails.
        QVERIFY2(QFile::remove(preset + QStringLiteral(".png")), qPrintable(relative));
        // Drops what the host recorded while loading, turning or handling the preset before, so
        // the checks below see this preset's calls alone.
        shippedPlugin.host.calls.clear();

        TestSupport::StdoutCapture output;
        QVERIFY(shippedPlugin.plugin->MakeScreenShotFromPreset(&preset));
        QCOMPARE(complaints(output.text()), QStringList());
        QCOMPARE(shippedPlugin.plugin->GetCurrentPresetName(true), preset);
        QCOMPARE(shippedPlugin.host.callsOf(QStringLiteral("SetPresetErrorMessage")), QStringList());
        // The preset has to load in the orientation already set, without the plug-in asking the
        // host to turn the screen.
        QCOMPARE(shippedPlugin.host.callsOf(QStringLiteral("SetScreenRotation")), QStringList());
        const QString original = shipped(configuration + QLatin1Char('/') + relative);
        // Read after the plug-in has worked on the copy, so anything it wrote there must equal the
        // shipped file byte for byte.
        QVERIFY2(TestSupport::readFile(preset) == TestSupport::readFile(original), qPrintable(relative));

        const QImage previewed(original + QStringLiteral(".png"));
        const QImage drawn(preset + QStringLiteral(".png"));
        QCOMPARE(previewed.size(), screen);
        // Two blank pictures would match each other, so the preview must also hold more than eight
        // colours.
        QVERIFY2(OvConfTest::colourCount(previewed) > 8, qPrintable(relative));
        // Both are brought to one format, so that the pixels decide and not the way each PNG file
        // was stored.
        QVERIFY2(drawn.convertToFormat(QImage::Format_RGB32) == previewed.convertToFormat(QImage::Format_RGB32),
                 qPrintable(relative));
    }
}

void TestShippedConfigurations::sdiPresetsOfferTheSdiInterface_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// The configurator adds audio groups only: the SDI model's presets bring the non-audio
// group along, which offers the SDI interface.
void TestShippedConfigurations::sdiPresetsOfferTheSdiInterface()
{
    QFETCH(bool, horizontal);
    ShippedPlugin shippedPlugin(QStringLiteral("QOR-SDI"));
    QVERIFY(shippedPlugin.plugin);
    shippedPlugin.turn(horizontal);
    for (const QString& name : presetsOf(QStringLiteral("QOR-SDI"), horizontal)) {
        QString preset =
            shippedPlugin.copyOf(QLatin1String(OrientationFolders[horizontal ? 0 : 1]) + QLatin1Char('/') + name);
        QVERIFY2(shippedPlugin.plugin->LoadPreset(&preset), qPrintable(name));
        QString group = QStringLiteral("NON AUDIO");
        // The plug-in fills in this list and takes it back through FreeInstrumentList. The class
        // names are copied out first and checked after the release, as a failing QVERIFY2 leaves
        // the function at once.
        NSInstruments::InstrumentListItem* offered = nullptr;
        int count = 0;
        QVERIFY2(shippedPlugin.plugin->QueryInstrumentList(&offered, &count, &group), qPrintable(name));
        QStringList classes;
        for (int i = 0; i < count; ++i)
            classes << offered[i].internalName;
        shippedPlugin.plugin->FreeInstrumentList(&offered);
        QVERIFY2(classes.contains(QStringLiteral("SdiInterfaceInstrument")), qPrintable(name + ": " + classes.join(' ')));
    }
}

// The instruments' least sizes are counted in cells of the raster the plug-in lays out
// for each orientation, so none is shipped smaller than it draws; the generator's run
// writes every preset and complains of nothing.
void TestShippedConfigurations::generatorPlacesOnTheOrientationsRaster()
{
    QTemporaryDir folder;
    QString message;
    QString output;
    QCOMPARE(runTool(TestSupport::buildPath(OVCONF_CONFIGURATION_GENERATOR),
                     {folder.path() + QStringLiteral("/out"), OvConfTest::builtFile("Resources/vantrelfs")}, folder.path(),
                     &message, &output),
             0);
    QCOMPARE(complaints(output), QStringList());
    for (const char* configuration : {"QOR-Default", "QOR-SDI"}) {
        for (const char* orientation : OrientationFolders) {
            const QString written = folder.path() + QStringLiteral("/out/DefaultConfigurations/")
                                    + QLatin1String(configuration) + QLatin1Char('/') + QLatin1String(orientation);
            // Only the names are compared, with those in the shipped folder of the same
            // orientation.
            QCOMPARE(QDir(written).entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name),
                     presetsOf(QLatin1String(configuration), QLatin1String(orientation) == QLatin1String("ov5h/preset")));
        }
    }
}

void TestShippedConfigurations::generatorRefusesMissingResources_data()
{
    // Paths relative to the resource folder; the first row names a folder, the others single
    // files.
    QTest::addColumn<QString>("missing");
    QTest::newRow("scale folder") << "scale";
    QTest::newRow("meter font") << "fonts/DejaVuSans.ttf";
    QTest::newRow("logo font") << "fonts/LiberationSans-Bold.ttf";
}

// Nothing is written when a file the meter draws with is missing, and the message
// names it.
void TestShippedConfigurations::generatorRefusesMissingResources()
{
    QFETCH(QString, missing);
    QTemporaryDir folder;
    const QString resources = folder.path() + QStringLiteral("/vantrelfs");
    for (const char* part : {"scale", "fonts"})
        QVERIFY(OvConfTest::copyTree(OvConfTest::builtFile("Resources/vantrelfs/") + QLatin1String(part),
                                     resources + QLatin1Char('/') + QLatin1String(part)));
    const QString removed = resources + QLatin1Char('/') + missing;
    // QFile::remove doesn't delete a folder, so the scale row takes the recursive way.
    QVERIFY(QFileInfo(removed).isDir() ? QDir(removed).removeRecursively() : QFile::remove(removed));

    QString message;
    QCOMPARE(runTool(TestSupport::buildPath(OVCONF_CONFIGURATION_GENERATOR), {folder.path() + QStringLiteral("/out"), resources},
                     folder.path(), &message),
             1);
    QVERIFY2(message.contains(QStringLiteral("missing ")) && message.contains(removed), qPrintable(message));
    // The output folder itself must not exist, so the generator has to look for its resources
    // before it creates anything.
    QVERIFY(!QFileInfo::exists(folder.path() + QStringLiteral("/out")));
}

void TestShippedConfigurations::rendererRefusesPresets_data()
{
    QTest::addColumn<QByteArray>("shipped");
    // Takes the place of the shipped text; an empty value cuts that text out, as in the second
    // row.
    QTest::addColumn<QByteArray>("edited");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refused") << QByteArray("<ConfigVersion>1<") << QByteArray("<ConfigVersion>2<")
                             << "Version conflict";
    QTest::newRow("saved back otherwise") << QByteArray("<AlarmHold>AlarmHold5</AlarmHold>") << QByteArray()
                                          << "does not save back identically";
}

// A preset that the plug-in refuses, or saves to other bytes, fails the build's run.
void TestShippedConfigurations::rendererRefusesPresets()
{
    // This local hides the function of the same name, which is why the copy below calls ::shipped.
    QFETCH(QByteArray, shipped);
    QFETCH(QByteArray, edited);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString configuration = folder.path() + QStringLiteral("/QOR-Default");
    QVERIFY(OvConfTest::copyTree(::shipped(QStringLiteral("QOR-Default")), configuration));
    const QString preset = configuration + QStringLiteral("/ov5h/preset/EBU STEREO.XML");
    QByteArray text = TestSupport::readFile(preset);
    // If the shipped text were no longer in the preset, the replacement would change nothing and
    // the renderer would get an unedited file.
    QVERIFY(text.contains(shipped));
    QVERIFY(TestSupport::writeFile(preset, text.replace(shipped, edited)));

    QString message;
    QCOMPARE(runTool(TestSupport::buildPath(OVCONF_PREVIEW_RENDERER), {OvConfTest::builtQuillonFile(), configuration},
                     folder.path(), &message),
             1);
    // The message has to give the reason and the preset, so that exit code 1 for some other cause
    // doesn't pass.
    QVERIFY2(message.contains(reason) && message.contains(QStringLiteral("EBU STEREO.XML")), qPrintable(message));
}

QUILLON_TEST(TestShippedConfigurations)
#include "tst_shippedconfigurations.moc"
