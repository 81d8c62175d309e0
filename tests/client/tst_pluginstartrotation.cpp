#include "pluginpair.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace PluginStartRotationTest {

using namespace NSInstruments;

namespace {

const QString StartPreset = QStringLiteral("TALL");

// A configuration whose start-up preset TALL exists for the upright screen only, beside
// ALPHA for the horizontal one, with the given screen rotation setting.
PluginPair::Layout uprightStartLayout(const QByteArray& rotation)
{
    return [rotation](const QString& root) {
        PresetFolders::install(root, true, QStringLiteral("meter_horizontal.xml"), QStringLiteral("ALPHA"));
        PresetFolders::install(root, false, QStringLiteral("meter_vertical.xml"), StartPreset);
        TestSupport::writeFile(root + QStringLiteral("/global.xml"),
                               "<GlobalConfig>\n\t<StartupPreset>TALL</StartupPreset>\n\t<rotation>" + rotation +
                                   "</rotation>\n</GlobalConfig>\n");
    };
}

QByteArray settingsText(const PluginPair& pair)
{
    return TestSupport::readFile(pair.root() + QStringLiteral("/global.xml"));
}

// Loads a preset into both views, the instrument view first, as the configurator does.
void loadIntoBoth(PluginPair& pair, const QString& presetFile)
{
    for (IInstruments* plugin : pair.plugins) {
        QString file = presetFile;
        if (!plugin->LoadPreset(&file)) {
            file = presetFile;
            plugin->LoadPreset(&file);
        }
    }
}

// Copies of both plug-ins that no earlier test loaded: a library stays mapped with its
// state after an unload, and its preset manager keeps the last preset's name, which a
// start then loads instead of choosing the start-up preset. Beside them, the build's
// resources, where the plug-in looks for them.
class UnusedPluginCopies
{
public:
    UnusedPluginCopies()
    {
        const QString plugins = m_dir.filePath(QStringLiteral("PlugIns"));
        m_copied = m_dir.isValid() && QDir().mkpath(plugins)
            && QFile::link(PluginFolder + QStringLiteral("/../Resources"), m_dir.filePath(QStringLiteral("Resources")));
        for (const char* name : {"libsorvane.so", "libquillon.so"}) {
            const QString file = QLatin1Char('/') + QLatin1String(name);
            m_copied = m_copied && QFile::copy(PluginFolder + file, plugins + file);
        }
    }

    bool isValid() const { return m_copied; }
    QString folder() const { return m_dir.filePath(QStringLiteral("PlugIns")); }

private:
    QTemporaryDir m_dir;
    bool m_copied = false;
};

void turn(IInstruments* raster, bool horizontal)
{
    raster->PrepareScreenRotation(horizontal);
    raster->ScreenRotation(horizontal);
}

} // namespace

// The screen rotation setting after the configurator started both plug-ins upright on a
// configuration whose start-up preset is upright.
class TestPluginStartRotation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void uprightStartRecordsItsOrientation_data();
    void uprightStartRecordsItsOrientation();
    void menuViewKeepsTheTurnedBackSetting();
};

void TestPluginStartRotation::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestPluginStartRotation::uprightStartRecordsItsOrientation_data()
{
    QTest::addColumn<QByteArray>("storedRotation");
    QTest::newRow("stored horizontal") << QByteArray("0");
    QTest::newRow("stored upright") << QByteArray("1");
}

// Whatever the file said, the upright screen's start-up preset is the one loaded, and the
// setting and every later save say upright: a later start or a change of configuration
// looks for the start-up preset in the upright folder.
void TestPluginStartRotation::uprightStartRecordsItsOrientation()
{
    QFETCH(QByteArray, storedRotation);
    const UnusedPluginCopies plugins;
    QVERIFY(plugins.isValid());
    PluginPair pair(false, uprightStartLayout(storedRotation), plugins.folder());
    QVERIFY(pair.isLoaded());
    IInstruments* raster = pair.plugins[0];
    const QString tall = pair.preset(StartPreset, false);

    QCOMPARE(raster->GetCurrentPresetName(true), tall);
    QVERIFY(!raster->IsStartPresetHorizontal());
    QVERIFY(settingsText(pair).contains("<rotation>1</rotation>"));

    // The save with which an upload begins: the instrument view loads its preset again.
    loadIntoBoth(pair, tall);
    QCOMPARE(raster->GetCurrentPresetName(true), tall);
    const QByteArray saved = settingsText(pair);
    QVERIFY2(saved.contains("<rotation>1</rotation>"), saved.constData());
    QVERIFY(saved.contains("<StartupPreset>TALL</StartupPreset>"));
}

// The instrument view turned horizontal and back; the menu view, which is never turned,
// saves the settings afterwards with its own copy.
void TestPluginStartRotation::menuViewKeepsTheTurnedBackSetting()
{
    const UnusedPluginCopies plugins;
    QVERIFY(plugins.isValid());
    PluginPair pair(false, uprightStartLayout("1"), plugins.folder());
    QVERIFY(pair.isLoaded());
    IInstruments* raster = pair.plugins[0];
    IInstruments* menu = pair.plugins[1];

    turn(raster, true);
    loadIntoBoth(pair, pair.preset(QStringLiteral("ALPHA")));
    QVERIFY(settingsText(pair).contains("<rotation>0</rotation>"));
    turn(raster, false);
    loadIntoBoth(pair, pair.preset(StartPreset, false));
    QVERIFY(settingsText(pair).contains("<rotation>1</rotation>"));

    QString group = QStringLiteral("MAIN");
    QVERIFY(menu->ShowMenu(MenuAudioGroup, CloseNone, &group));
    QVERIFY(menu->ShowMenu(MenuCloseCurrent, CloseSave, nullptr));
    const QByteArray saved = settingsText(pair);
    QVERIFY2(saved.contains("<rotation>1</rotation>"), saved.constData());
    QVERIFY(!raster->IsStartPresetHorizontal());
}

QUILLON_TEST(TestPluginStartRotation)

} // namespace PluginStartRotationTest

#include "tst_pluginstartrotation.moc"
