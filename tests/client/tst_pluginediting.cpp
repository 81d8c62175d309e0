#include "pluginpair.h"
#include "testregistry.h"

#include <QStandardPaths>
#include <QTest>

namespace PluginEditingTest {

using namespace NSInstruments;

namespace {

// The groups one plug-in lists, "name empty" or "name used".
QStringList listedGroups(IInstruments* plugin)
{
    GroupListItem* items = nullptr;
    int count = 0;
    plugin->QueryGroupList(&items, &count);
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << items[i].name + (items[i].empty ? QStringLiteral(" empty") : QStringLiteral(" used"));
    plugin->FreeGroupList(&items);
    return lines;
}

// The internal names of the group's catalogue, one per entry.
QStringList offered(IInstruments* plugin, const QString& group)
{
    InstrumentListItem* items = nullptr;
    int count = -1;
    QString filter = group;
    plugin->QueryInstrumentList(&items, &count, &filter);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << items[i].internalName;
    plugin->FreeInstrumentList(&items);
    return names;
}

// Both plug-ins show the fixture preset "EDIT".
bool loadEdit(PluginPair& pair)
{
    QString edit = PresetFolders::install(pair.root(), true, QStringLiteral("raster_editing.xml"), QStringLiteral("EDIT"));
    const bool loaded = pair.plugins[0]->LoadPreset(&edit) && pair.plugins[1]->LoadPreset(&edit);
    pair.hosts[0].calls.clear();
    pair.hosts[1].calls.clear();
    return loaded;
}

} // namespace

// Group and instrument editing through the built plug-in files, as the configurator
// calls it: groups and the catalogue from the menu view, placing from the raster view,
// each change reloaded by the other view.
class TestPluginEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newGroupReachesRasterView();
    void placedInstrumentReachesMenuView();
};

void TestPluginEditing::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestPluginEditing::newGroupReachesRasterView()
{
    PluginPair pair;
    QVERIFY(pair.isLoaded());
    QVERIFY(loadEdit(pair));
    IInstruments* menu = pair.plugins[1];
    QVERIFY(menu->isNewAudiogroupAllowed());
    const QString name = menu->AddNewAudioGroup(QString(), QString());
    QVERIFY(!name.isEmpty());
    QCOMPARE(pair.hosts[1].callsOf(QStringLiteral("ForceInstrumentRefresh")), QStringList{"ForceInstrumentRefresh(1)"});
    QCOMPARE(listedGroups(pair.plugins[0]),
             (QStringList{"MAIN used", "EMPTY empty", "STATUS used", name + QStringLiteral(" empty")}));

    QVERIFY(menu->SetLoudnessType(name, QStringLiteral("SPL")));
    QVERIFY(menu->RemoveAudioGroup(name));
    QCOMPARE(listedGroups(pair.plugins[0]), (QStringList{"MAIN used", "EMPTY empty", "STATUS used"}));
}

void TestPluginEditing::placedInstrumentReachesMenuView()
{
    PluginPair pair;
    QVERIFY(pair.isLoaded());
    QVERIFY(loadEdit(pair));
    const QString meter = QStringLiteral("ProgramMeterInstrument");
    // Among the offered classes, the programme meter once per form.
    QCOMPARE(offered(pair.plugins[1], QStringLiteral("EMPTY")).filter(meter), QStringList({meter, meter}));
    IInstruments* raster = pair.plugins[0];
    QVERIFY(raster->AddInstrument(QStringLiteral("ProgramMeterInstrument"), QStringLiteral("EMPTY"), true, 16, 0, 16,
                                  18));
    QCOMPARE(pair.hosts[0].callsOf(QStringLiteral("ForceInstrumentRefresh")),
             (QStringList{"ForceInstrumentRefresh(1)", "ForceInstrumentRefresh(0)"}));
    const QByteArray saved = TestSupport::readFile(pair.preset(QStringLiteral("EDIT")));
    QCOMPARE(saved.count("<ProgramMeterInstrument>"), 2);
    // The class is taken; the new meter's buttons are on and their part not yet placed.
    const QString buttons = meter + QStringLiteral("#Button");
    QCOMPARE(offered(pair.plugins[1], QStringLiteral("EMPTY")).filter(meter), QStringList({buttons, buttons}));
    QCOMPARE(listedGroups(pair.plugins[1]), (QStringList{"MAIN used", "EMPTY used", "STATUS used"}));

    // The meter's view on the screen names it: removing it deletes the meter before the
    // screens are rebuilt.
    QVERIFY(raster->RemoveInstrument(QStringLiteral("ProgramMeterInstrument"), QStringLiteral("EMPTY")));
    QCOMPARE(TestSupport::readFile(pair.preset(QStringLiteral("EDIT"))).count("<ProgramMeterInstrument>"), 1);
    QVERIFY(!raster->AddInstrument(QStringLiteral("Bogus"), QStringLiteral("EMPTY"), true, 0, 0, 4, 4));
}

QUILLON_TEST(TestPluginEditing)

} // namespace PluginEditingTest

#include "tst_pluginediting.moc"
