/*
 * Drives the loading of plug-ins from a temporary bundle's folder and checks which of the two
 * global entries g_pInstruments[0] and [1] end up filled, started and listed by the application.
 * Data rows describe a folder as "name=what" strings, placePluginFile() turns them into real
 * files, and g_App->loadPlugins() then runs with its messages captured. Other tests skip the
 * folder and hand loader instances straight to LoadPluginInstance(). The slots, the application
 * and the host are shared by all tests, so init() registers the host widgets before anything loads
 * and cleanup() empties the slots again.
 */
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/pluginslots.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QPluginLoader>
#include <QRandomGenerator>
#include <QTest>
#include <QWidget>

#include <memory>
#include <unistd.h>

namespace {

// Null for a null object too, so the result of a loader's instance() can be passed straight in.
FakeInstrumentsControl* controlOf(QObject* instance)
{
    return qobject_cast<FakeInstrumentsControl*>(instance);
}

// Puts a file into the plug-in folder: a copy of a built plug-in, random bytes, or a
// second name (hard or symbolic link) of a file already there.
bool placePluginFile(const OvConfTest::TemporaryBundle& bundle, const QString& spec)
{
    // Everything after the first '=' is the source: "libquillon.so=hardlink:libsorvane.so" splits
    // into the name "libquillon.so" and the source "hardlink:libsorvane.so".
    const QString name = spec.section(QLatin1Char('='), 0, 0);
    const QString source = spec.section(QLatin1Char('='), 1);
    const QString path = bundle.pluginFolder() + QLatin1Char('/') + name;
    if (source == QLatin1String("fake"))
        return bundle.addPlugin(name, OvConfTest::fakePluginFile());
    if (source == QLatin1String("foreign"))
        return bundle.addPlugin(name, OvConfTest::foreignPluginFile());
    if (source == QLatin1String("random")) {
        QByteArray bytes(8192, '\0');
        QRandomGenerator generator(7);
        for (char& byte : bytes)
            byte = char(generator.bounded(256));
        return TestSupport::writeFile(path, bytes);
    }
    // What follows the colon names the target inside the same folder. A hard link needs an
    // existing target, so the row has to list that file before its second name.
    const QString target = bundle.pluginFolder() + QLatin1Char('/') + source.section(QLatin1Char(':'), 1);
    if (source.startsWith(QLatin1String("hardlink:")))
        return ::link(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
    return QFile::link(target, path);
}

} // namespace

// How the configurator fills its two plug-in slots from the bundle's plug-in folder.
class TestPluginSlots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void slotOfFileName_data();
    void slotOfFileName();
    void filesAndFolderOfTheSlots();
    void loadingCases_data();
    void loadingCases();
    void realPluginFillsItsSlotFromLoadableExpectedFiles();
    void firstInstanceForSlotWins();
    void instanceWithoutInterfaceLeavesSlotEmpty();

private:
    std::unique_ptr<QTemporaryDir> m_workingFolder;
    // Index 0 hosts the instrument slot, index 1 the menu slot. Being widgets, they need the
    // application object to exist before this class is constructed.
    QWidget m_widgets[2];
};

void TestPluginSlots::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(QFile::exists(OvConfTest::builtQuillonFile()), qPrintable(OvConfTest::builtQuillonFile()));
    QVERIFY(QFile::exists(OvConfTest::fakePluginFile()));
}

// Runs before each data row as well as each plain test, so rows do not share a configuration
// folder.
void TestPluginSlots::init()
{
    m_workingFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_workingFolder->isValid());
    g_App->setTempConfigPath(m_workingFolder->path());
    g_Host.SetParentWidget(&m_widgets[0], IOVHost::ParentInstrumentWidget);
    g_Host.SetParentWidget(&m_widgets[1], IOVHost::ParentMenuWidget);
}

void TestPluginSlots::cleanup()
{
    // The tests' own QPluginLoader objects are gone by now, but destroying a loader does not
    // unload its library, so the slots do not hold dangling pointers here.
    OvConfTest::emptyPluginSlots();
    g_App->setTempConfigPath(QString());
    m_workingFolder.reset();
}

void TestPluginSlots::slotOfFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("slot");
    QTest::newRow("raster view") << "libsorvane.so" << 0;
    QTest::newRow("menu view") << "libquillon.so" << 1;
    QTest::newRow("debug build") << "libsorvaned.so" << 0;
    // With both names in one file name slot 0 wins, whichever comes first in the text.
    QTest::newRow("both names") << "libquillon-sorvane.so" << 0;
    // The match is case-sensitive, and -1 stands for a file that belongs to no slot.
    QTest::newRow("other case") << "libQuillon.so" << -1;
    QTest::newRow("foreign") << "libforeign.so" << -1;
}

void TestPluginSlots::slotOfFileName()
{
    QFETCH(QString, fileName);
    QFETCH(int, slot);
    QCOMPARE(PluginSlots::slotOfFileName(fileName), slot);
}

void TestPluginSlots::filesAndFolderOfTheSlots()
{
    QCOMPARE(PluginSlots::pluginFileName(0), QStringLiteral("libsorvane.so"));
    QCOMPARE(PluginSlots::pluginFileName(1), QStringLiteral("libquillon.so"));
    QCOMPARE(PluginSlots::pluginFileName(2), QString());
    QCOMPARE(PluginSlots::pluginFileName(-1), QString());
    QCOMPARE(PlatformPaths::pluginFilter(), QStringLiteral("*.so"));
    // The plug-in folder lies beside the program's folder, not inside it: the last path part, bin,
    // is replaced by PlugIns.
    QCOMPARE(PluginSlots::pluginFolder(QStringLiteral("/opt/ovconf/bin")), QStringLiteral("/opt/ovconf/PlugIns"));
    // The result follows the slot order and not the order of the input, and drops names that fit
    // no slot.
    QCOMPARE(PluginSlots::expectedFiles({"libquillon.so", "libforeign.so", "libsorvane.so"}),
             (QStringList{"libsorvane.so", "libquillon.so"}));
}

// The plug-in folder's files (name=what), whether a fake plug-in holds slot 1 already,
// which slots end with a started fake plug-in, how many loaders are kept, and the lines
// the loading writes.
void TestPluginSlots::loadingCases_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("slot1Occupied");
    QTest::addColumn<bool>("slot0Filled");
    QTest::addColumn<bool>("slot1Filled");
    // Counts the loaders added by this run alone. One is kept for each file that loaded as a
    // library, even if its instance was not used; refused second names and unreadable files add
    // none.
    QTest::addColumn<int>("keptLoaders");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("both") << QStringList{"libsorvane.so=fake", "libquillon.so=fake", "libforeign.so=fake"} << true
                          << false << true << true << 2 << QStringList{};
    QTest::newRow("one") << QStringList{"libquillon.so=fake"} << true << false << false << true << 1
                         << QStringList{"Not:"};
    QTest::newRow("occupied slot") << QStringList{"libsorvane.so=fake", "libquillon.so=fake"} << true << true << true
                                   << true << 2 << QStringList{};
    QTest::newRow("random bytes") << QStringList{"libsorvane.so=random", "libquillon.so=fake"} << true << false
                                  << false << true << 1 << QStringList{"Plugin load failed: ", "Couldn't load: "};
    // The foreign library loads well enough to keep its loader, so the count is 2, and fails only
    // at the interface.
    QTest::newRow("no interface") << QStringList{"libsorvane.so=foreign", "libquillon.so=fake"} << true << false
                                  << false << true << 2 << QStringList{"no plug-in interface for slot 0"};
    // Two names of one inode would be one library to the dynamic loader and so one instance for
    // two slots. The second name is therefore refused, slot 1 stays empty and a single loader is
    // kept.
    QTest::newRow("one inode, hard link") << QStringList{"libsorvane.so=fake", "libquillon.so=hardlink:libsorvane.so"}
                                          << true << false << true << false << 1
                                          << QStringList{"Plugin refused, the file is loaded already: "};
    QTest::newRow("one inode, symbolic link") << QStringList{"libsorvane.so=fake", "libquillon.so=link:libsorvane.so"}
                                              << true << false << true << false << 1
                                              << QStringList{"Plugin refused, the file is loaded already: "};
    QTest::newRow("no folder") << QStringList{} << false << false << false << false << 0 << QStringList{"Not:"};
}

void TestPluginSlots::loadingCases()
{
    QFETCH(QStringList, files);
    QFETCH(bool, folderExists);
    QFETCH(bool, slot1Occupied);
    QFETCH(bool, slot0Filled);
    QFETCH(bool, slot1Filled);
    QFETCH(int, keptLoaders);
    QFETCH(QStringList, lines);

    OvConfTest::TemporaryBundle bundle;
    QVERIFY(bundle.isValid());
    for (const QString& file : files)
        QVERIFY2(placePluginFile(bundle, file), qPrintable(file));
    if (!folderExists)
        QVERIFY(QDir(bundle.pluginFolder()).removeRecursively());
    // The occupant is a separate copy outside the plug-in folder: another inode gives it its own
    // instance and call record, and the folder scan does not meet it.
    const QString occupantFile = bundle.root() + QStringLiteral("/occupant.so");
    QVERIFY(QFile::copy(OvConfTest::fakePluginFile(), occupantFile));
    QPluginLoader occupant(occupantFile);
    IInstruments* occupying = nullptr;
    if (slot1Occupied) {
        QVERIFY(LoadPluginInstance(occupant.instance(), IOVHost::ParentMenuWidget));
        occupying = g_pInstruments[1];
    }
    // Taken before the run because loaders from earlier rows may still be listed; the test
    // compares the growth, not the total.
    const qsizetype loadersBefore = g_App->getPluginLoaders().size();

    TestSupport::MessageCapture capture;
    g_App->loadPlugins();
    const QStringList captured = capture.lines();

    QCOMPARE(g_App->getPluginFolder().absolutePath(), bundle.pluginFolder());
    QCOMPARE(g_App->getPluginLoaders().size() - loadersBefore, keptLoaders);
    FakeInstrumentsControl* rasterView = OvConfTest::fakeInSlot(0);
    FakeInstrumentsControl* menuView = OvConfTest::fakeInSlot(1);
    QCOMPARE(rasterView != nullptr, slot0Filled);
    QCOMPARE(menuView != nullptr, slot1Filled);
    // value(0) yields an empty string when nothing was called, so a plug-in that was never started
    // fails the comparison without reading past the list.
    if (rasterView)
        QCOMPARE(rasterView->calls().value(0), QStringLiteral("LoadInstruments(0)"));
    if (menuView)
        QCOMPARE(menuView->calls().value(0), QStringLiteral("LoadInstruments(1)"));
    // In the order of starting: an occupant before what the folder brought.
    QList<IInstruments*> loaded;
    if (occupying)
        loaded.append(occupying);
    if (rasterView)
        loaded.append(g_pInstruments[0]);
    // With an occupant, menuView is that occupant and already listed. The "occupied slot" row thus
    // expects the occupant first and slot 0 second.
    if (menuView && !occupying)
        loaded.append(g_pInstruments[1]);
    QCOMPARE(g_App->getLoadedInstruments(), loaded);
    if (slot1Occupied) {
        QCOMPARE(g_pInstruments[1], occupying);
        // The newcomer for the occupied slot was never started.
        FakeInstrumentsControl* newcomer = controlOf(g_App->getPluginLoaders().last()->instance());
        QVERIFY(newcomer && newcomer->calls().isEmpty());
    }
    for (const QString& line : lines)
        QVERIFY2(!captured.filter(line).isEmpty(), qPrintable(captured.join(QLatin1Char('\n'))));
    // The opposite check: in a row such as "random bytes" the file was there, so "Not:" must not
    // appear although slot 0 is empty.
    if (!lines.contains(QStringLiteral("Not:")))
        QVERIFY(captured.filter(QStringLiteral("Not:")).isEmpty());
    QVERIFY(captured.filter(QStringLiteral("libforeign")).isEmpty());
    // The plug-ins' resource folder became the working directory.
    QCOMPARE(QDir::currentPath(), bundle.resourceFolder() + QStringLiteral("/vantrelfs/instruments"));
}

// The real plug-in beside a corrupt raster-view file: the corrupt one is reported and
// skipped, the real one fills the menu slot and starts in the host widget.
void TestPluginSlots::realPluginFillsItsSlotFromLoadableExpectedFiles()
{
    OvConfTest::TemporaryBundle bundle;
    QVERIFY(bundle.isValid());
    QVERIFY(bundle.addPlugin(QStringLiteral("libquillon.so"), OvConfTest::builtQuillonFile()));
    QVERIFY(TestSupport::writeFile(bundle.pluginFolder() + QStringLiteral("/libsorvane.so"), "not a library"));
    QVERIFY(TestSupport::writeFile(bundle.pluginFolder() + QStringLiteral("/notes.txt"), "text"));

    TestSupport::MessageCapture capture;
    g_App->loadPlugins();
    const QStringList lines = capture.lines();
    const QString sorvane = bundle.pluginFolder() + QStringLiteral("/libsorvane.so");
    const QString quillon = bundle.pluginFolder() + QStringLiteral("/libquillon.so");
    QCOMPARE(g_pInstruments[0], nullptr);
    IInstruments* menuView = g_pInstruments[1];
    QVERIFY(menuView);
    QCOMPARE(g_App->getLoadedInstruments(), QList<IInstruments*>{menuView});
    QVERIFY(menuView->GetWidget());
    QCOMPARE(menuView->GetWidget()->parentWidget(), &m_widgets[1]);

    const qsizetype failed = lines.indexOf(QStringLiteral("Plugin load failed: ") + sorvane);
    QVERIFY2(failed >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(!lines.at(failed + 1).isEmpty());
    QVERIFY(lines.contains(QStringLiteral("Couldn't load: ") + sorvane));
    // By name libquillon.so would sort first; trying libsorvane.so before it shows that the order
    // is that of the slots.
    const qsizetype triedSorvane = lines.indexOf(QStringLiteral("Try to load plugin: ") + sorvane);
    const qsizetype triedQuillon = lines.indexOf(QStringLiteral("Try to load plugin: ") + quillon);
    QVERIFY(triedSorvane >= 0 && triedQuillon > triedSorvane);
    QVERIFY(lines.filter(QStringLiteral("Couldn't load: ") + quillon).isEmpty());
    QVERIFY(lines.filter(QStringLiteral("Not:")).isEmpty());

    // Only the file that filled a slot keeps its loader; unloading it stops its application.
    QPluginLoader* kept = g_App->getPluginLoaders().last();
    QCOMPARE(kept->fileName(), quillon);
    // unload() deletes the plug-in's instance, so the slot has to let go of it first. It returns
    // true only if no other loader still holds the library.
    OvConfTest::emptyPluginSlots();
    QVERIFY(kept->unload());
}

// A second instance for a filled slot is neither cast nor started.
void TestPluginSlots::firstInstanceForSlotWins()
{
    QTemporaryDir dir;
    // Two copies give two files, hence two libraries with separate instances and call records; one
    // file opened twice would return the same object.
    QVERIFY(QFile::copy(OvConfTest::fakePluginFile(), dir.path() + QStringLiteral("/first.so")));
    QVERIFY(QFile::copy(OvConfTest::fakePluginFile(), dir.path() + QStringLiteral("/second.so")));
    QPluginLoader first(dir.path() + QStringLiteral("/first.so"));
    QPluginLoader second(dir.path() + QStringLiteral("/second.so"));
    QVERIFY(LoadPluginInstance(first.instance(), IOVHost::ParentMenuWidget));
    QVERIFY(!LoadPluginInstance(second.instance(), IOVHost::ParentMenuWidget));
    QCOMPARE(OvConfTest::fakeInSlot(1), controlOf(first.instance()));
    QCOMPARE(controlOf(first.instance())->calls().value(0), QStringLiteral("LoadInstruments(1)"));
    QVERIFY(controlOf(second.instance())->calls().isEmpty());
    QCOMPARE(g_App->getLoadedInstruments().size(), 1);
    QCOMPARE(g_pInstruments[0], nullptr);
    QVERIFY(!LoadPluginInstance(second.instance(), IOVHost::enParentWidgetId(2)));
}

void TestPluginSlots::instanceWithoutInterfaceLeavesSlotEmpty()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(OvConfTest::foreignPluginFile(), dir.path() + QStringLiteral("/foreign.so")));
    QVERIFY(QFile::copy(OvConfTest::fakePluginFile(), dir.path() + QStringLiteral("/fake.so")));
    QPluginLoader foreign(dir.path() + QStringLiteral("/foreign.so"));
    // Makes sure that the library loads, so that the refusal below is due to the missing
    // interface.
    QVERIFY(foreign.instance());
    QObject plain;
    // Three ways to have no interface, each answered with false: a foreign plug-in's object, a
    // bare QObject and a null pointer, which is what a failed load hands over.
    QVERIFY(!LoadPluginInstance(foreign.instance(), IOVHost::ParentInstrumentWidget));
    QVERIFY(!LoadPluginInstance(&plain, IOVHost::ParentInstrumentWidget));
    QVERIFY(!LoadPluginInstance(nullptr, IOVHost::ParentInstrumentWidget));
    QCOMPARE(g_pInstruments[0], nullptr);
    QVERIFY(g_App->getLoadedInstruments().isEmpty());
    // The slot is still free for a plug-in.
    QPluginLoader fake(dir.path() + QStringLiteral("/fake.so"));
    QVERIFY(LoadPluginInstance(fake.instance(), IOVHost::ParentInstrumentWidget));
    QCOMPARE(OvConfTest::fakeInSlot(0), controlOf(fake.instance()));
}

QUILLON_TEST(TestPluginSlots)
#include "tst_pluginslots.moc"
