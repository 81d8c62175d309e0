#include "ovconf/pluginslots.h"

#include "client/instrumentsclient.h"
#include "recordinghost.h"
#include "testregistry.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QPluginLoader>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

const QString builtQuillon = QStringLiteral(QUILLON_BUILD_DIR "/PlugIns/libquillon.so");

} // namespace

// How the configurator fills its two plug-in slots from the plug-in folder.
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
    void folderFillsSlotsFromLoadableExpectedFiles();
    void folderWithoutPluginsIsReported();
    void firstInstanceForSlotWins();
    void instanceWithoutInterfaceLeavesSlotEmpty();

private:
    std::unique_ptr<TestSupport::TemporaryWorkFolder> m_dir;
    QWidget m_widgets[2];
    RecordingHost m_host;
};

void TestPluginSlots::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(QFile::exists(builtQuillon), qPrintable(builtQuillon));
}

// The started plug-ins find their configuration root and relative paths in a temporary
// folder.
void TestPluginSlots::init()
{
    m_dir = std::make_unique<TestSupport::TemporaryWorkFolder>();
    QVERIFY(m_dir->isValid());
    m_host = RecordingHost();
    m_host.widgets[0] = &m_widgets[0];
    m_host.widgets[1] = &m_widgets[1];
    m_host.configRoot = m_dir->configurationPath();
}

void TestPluginSlots::cleanup()
{
    m_dir.reset();
}

void TestPluginSlots::slotOfFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("slot");
    QTest::newRow("raster view") << "libsorvane.so" << 0;
    QTest::newRow("menu view") << "libquillon.so" << 1;
    QTest::newRow("debug build") << "libsorvaned.so" << 0;
    QTest::newRow("both names") << "libquillon-sorvane.so" << 0;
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
    QCOMPARE(PluginSlots::pluginFolder(QStringLiteral("/opt/ovconf/bin")), QStringLiteral("/opt/ovconf/PlugIns"));
}

// A good menu-view file, a corrupt raster-view file and foreign files side by side: only
// the expected names are tried, the raster view first; the corrupt one is reported and
// skipped, the good one fills its slot and starts with the host.
void TestPluginSlots::folderFillsSlotsFromLoadableExpectedFiles()
{
    const QString folder = m_dir->path() + QStringLiteral("/PlugIns");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(builtQuillon, folder + QStringLiteral("/libquillon.so")));
    QVERIFY(QFile::copy(builtQuillon, folder + QStringLiteral("/libforeign.so")));
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("/libsorvane.so"), "not a library"));
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("/notes.txt"), "text"));

    PluginSlots pluginSlots(&m_host);
    QStringList lines;
    {
        TestSupport::MessageCapture capture;
        pluginSlots.loadPlugins(folder);
        lines = capture.lines();
    }
    const QString sorvane = folder + QStringLiteral("/libsorvane.so");
    const QString quillon = folder + QStringLiteral("/libquillon.so");
    QCOMPARE(pluginSlots.plugin(0), nullptr);
    IInstruments* menuView = pluginSlots.plugin(1);
    QVERIFY(menuView);
    QCOMPARE(pluginSlots.loadedPlugins(), QList<IInstruments*>{menuView});
    QVERIFY(menuView->GetWidget());
    QCOMPARE(menuView->GetWidget()->parentWidget(), &m_widgets[1]);
    QVERIFY(m_host.calls.contains(QStringLiteral("GetParentWidgetPtr(1)")));

    const qsizetype failed = lines.indexOf(QStringLiteral("Plugin load failed: ") + sorvane);
    QVERIFY2(failed >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(!lines.at(failed + 1).isEmpty());
    QVERIFY(lines.contains(QStringLiteral("Couldn't load: ") + sorvane));
    const qsizetype triedSorvane = lines.indexOf(QStringLiteral("Try to load plugin: ") + sorvane);
    const qsizetype triedQuillon = lines.indexOf(QStringLiteral("Try to load plugin: ") + quillon);
    QVERIFY(triedSorvane >= 0 && triedQuillon > triedSorvane);
    QVERIFY(lines.filter(QStringLiteral("libforeign")).isEmpty());
    QVERIFY(lines.filter(QStringLiteral("Couldn't load: ") + quillon).isEmpty());
    QVERIFY(lines.filter(QStringLiteral("Not:")).isEmpty());

    // Only the file that filled a slot keeps its loader; unloading it stops its application.
    QCOMPARE(pluginSlots.pluginLoaders().size(), 1);
    QCOMPARE(pluginSlots.pluginLoaders().first()->fileName(), quillon);
    QVERIFY(pluginSlots.pluginLoaders().first()->unload());
}

void TestPluginSlots::folderWithoutPluginsIsReported()
{
    const QString folder = m_dir->path() + QStringLiteral("/empty");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("/libquillon.so.txt"), "text"));
    PluginSlots pluginSlots(&m_host);
    TestSupport::MessageCapture capture;
    pluginSlots.loadPlugins(folder);
    QCOMPARE(capture.lines(), QStringList{QStringLiteral("Not:") + folder + QStringLiteral("\nFound: ")});
    QCOMPARE(pluginSlots.plugin(0), nullptr);
    QCOMPARE(pluginSlots.plugin(1), nullptr);
    QVERIFY(pluginSlots.loadedPlugins().isEmpty());
    QVERIFY(m_host.calls.isEmpty());
}

// A second instance for a filled slot is neither cast nor started.
void TestPluginSlots::firstInstanceForSlotWins()
{
    PluginSlots pluginSlots(&m_host);
    CInstrumentsClient first;
    CInstrumentsClient second;
    QVERIFY(pluginSlots.LoadPluginInstance(&first, IOVHost::ParentMenuWidget));
    QVERIFY(!pluginSlots.LoadPluginInstance(&second, IOVHost::ParentMenuWidget));
    QCOMPARE(pluginSlots.plugin(1), static_cast<IInstruments*>(&first));
    QCOMPARE(pluginSlots.loadedPlugins(), QList<IInstruments*>{&first});
    QVERIFY(first.isApplicationRunning());
    QVERIFY(!second.isApplicationRunning());
    QCOMPARE(m_host.callsOf(QStringLiteral("GetParentWidgetPtr")), QStringList{"GetParentWidgetPtr(1)"});
    QCOMPARE(pluginSlots.plugin(0), nullptr);
}

void TestPluginSlots::instanceWithoutInterfaceLeavesSlotEmpty()
{
    PluginSlots pluginSlots(&m_host);
    QObject foreign;
    QVERIFY(!pluginSlots.LoadPluginInstance(&foreign, IOVHost::ParentInstrumentWidget));
    QVERIFY(!pluginSlots.LoadPluginInstance(nullptr, IOVHost::ParentInstrumentWidget));
    QCOMPARE(pluginSlots.plugin(0), nullptr);
    QVERIFY(pluginSlots.loadedPlugins().isEmpty());
    QVERIFY(m_host.calls.isEmpty());
    // The slot is still free for a plug-in.
    CInstrumentsClient client;
    QVERIFY(pluginSlots.LoadPluginInstance(&client, IOVHost::ParentInstrumentWidget));
    QCOMPARE(pluginSlots.plugin(0), static_cast<IInstruments*>(&client));
}

QUILLON_TEST(TestPluginSlots)
#include "tst_pluginslots.moc"
