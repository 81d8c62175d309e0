#include "frametimerwatch.h"
#include "pluginpair.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMap>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTest>

namespace PluginScreenTest {

using namespace NSInstruments;

namespace {

int rasterCount(IInstruments* plugin, bool horizontal)
{
    double* array = nullptr;
    int count = -1;
    plugin->GetRasterPixelArray(&array, &count, horizontal);
    plugin->FreeRasterPixelArray(&array);
    return count;
}

// The plug-in's frame-buffer view in the host widget; it is of the plug-in's own class.
QWidget* frameBufferView(QWidget* host)
{
    for (QWidget* child : host->findChildren<QWidget*>()) {
        if (qstrcmp(child->metaObject()->className(), "VirtualFb") == 0)
            return child;
    }
    return nullptr;
}

// A configuration root whose upright preset GROUPS holds the audio groups STEREO and
// ANALOG and the non-audio group "NON AUDIO".
void layOutGroups(const QString& root)
{
    const QString target = PresetFolders::folder(root, false) + QStringLiteral("GROUPS.XML");
    QDir().mkpath(PresetFolders::folder(root, false));
    QFile::copy(TestSupport::testData("menu/config/ov5v/preset/GROUPS.XML"), target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    PresetFolders::writeGlobalSettings(root, false);
}

// Lets both plug-ins draw a few frames.
void passFrames()
{
    FrameTimerWatch frames;
    QTRY_VERIFY(frames.timerCount() == 2 && frames.fewestTicks() >= 2);
}

bool loadGroups(IInstruments* plugin, const PluginPair& pair)
{
    QString groups = pair.preset(QStringLiteral("GROUPS"), false);
    return plugin->LoadPreset(&groups);
}

// A press and release at a point of the plug-in's view, and keys, as the configurator
// forwards them, each in frames of its own.
void click(IInstruments* plugin, QWidget* view, QPoint point)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, view->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        plugin->notify(view, &event);
        passFrames();
    }
}

void typeKeys(IInstruments* plugin, QWidget* view, const QList<int>& keys)
{
    for (int key : keys) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        plugin->notify(view, &press);
        passFrames();
    }
}

// The names of the loaded preset's groups, as the configurator's name check reads them.
QStringList groupNames(IInstruments* plugin)
{
    GroupListItem* items = nullptr;
    int count = 0;
    QStringList names;
    if (!plugin->QueryGroupList(&items, &count))
        return names;
    for (int i = 0; i < count; ++i)
        names << items[i].name;
    plugin->FreeGroupList(&items);
    return names;
}

} // namespace

// The screen and menu operations through the built plug-in files, as the configurator
// calls them.
class TestPluginScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rasterViewTurnsAndBack();
    void menusWaitingForTheirPages();
    void groupPageOpensByName_data();
    void groupPageOpensByName();
    void refusedGroupNameTellsTheHost_data();
    void refusedGroupNameTellsTheHost();
};

void TestPluginScreen::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestPluginScreen::rasterViewTurnsAndBack()
{
    PluginPair pair;
    QVERIFY(pair.isLoaded());
    IInstruments* raster = pair.plugins[0];
    PresetFolders::install(pair.root(), false, QStringLiteral("meter_vertical.xml"), QStringLiteral("ALPHA"));
    QString alpha = pair.preset(QStringLiteral("ALPHA"));
    QVERIFY(raster->LoadPreset(&alpha));

    for (bool horizontal : {false, true}) {
        QVERIFY(raster->PrepareScreenRotation(horizontal));
        QVERIFY(raster->ScreenRotation(horizontal));
        const QByteArray setting = horizontal ? "<rotation>0</rotation>" : "<rotation>1</rotation>";
        QVERIFY(TestSupport::readFile(pair.root() + QStringLiteral("/global.xml")).contains(setting));
        QCOMPARE(raster->IsStartPresetHorizontal(), horizontal);
        QCOMPARE(rasterCount(raster, true), horizontal ? 32 : 18);
        QCOMPARE(rasterCount(raster, false), horizontal ? 18 : 32);
        QVERIFY(raster->GetCurrentPresetName(true).contains(horizontal ? "/ov5h/" : "/ov5v/"));
        QWidget* view = frameBufferView(&pair.widgets[0]);
        QVERIFY(view);
        QCOMPARE(view->size(), horizontal ? QSize(480, 272) : QSize(272, 480));
        FrameTimerWatch frames;
        QTRY_VERIFY_WITH_TIMEOUT(frames.timerCount() == 2 && frames.fewestTicks() >= 3, 10000);
    }
}

// The audio-group menu opens the group's page; the system page shows the help of the tab
// the host asked for, the info page its own. The modal flag still holds back the reports.
void TestPluginScreen::menusWaitingForTheirPages()
{
    PluginPair pair;
    QVERIFY(pair.isLoaded());
    IInstruments* menu = pair.plugins[1];
    QString group = QStringLiteral("MAIN");
    QVERIFY(!menu->ShowMenu(MenuInstrumentEdit, CloseNone, nullptr));
    QVERIFY(!menu->ShowMenu(enMenu(7), CloseNone, nullptr));
    for (enMenu page : {MenuSystemGeneral, MenuSystemAudio, MenuSystemMonitoring, MenuSystemSpecial, MenuInfo,
                        MenuAudioGroup}) {
        QVERIFY(menu->ShowMenu(page, CloseNone, &group));
        static const QMap<enMenu, QString> helps{{MenuSystemGeneral, "SystemGeneralMenu/SystemGeneralMenu.html"},
                                                 {MenuSystemAudio, "SystemAudioMenu/SystemAudioMenu.html"},
                                                 {MenuSystemMonitoring,
                                                  "SystemMonitoringMenu/SystemMonitoringMenu.html"},
                                                 {MenuSystemSpecial, "SystemSpecialMenu/SystemSpecialMenu.html"},
                                                 {MenuInfo, "InfoMenu/InfoMenu.html"},
                                                 {MenuAudioGroup, "AudioGroupMenu/AudioGroupMenu.html"}};
        const QString help = helps.value(page);
        QCOMPARE(menu->GetCurrentHelpPage(false), help);
    }
    pair.hosts[1].calls.clear();
    QVERIFY(menu->ShowMenu(MenuCloseCurrent, CloseSave, nullptr));
    QCOMPARE(pair.hosts[1].callsOf(QStringLiteral("ForceInstrumentRefresh")), QStringList{"ForceInstrumentRefresh(1)"});
}

void TestPluginScreen::groupPageOpensByName_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("help");
    QTest::newRow("audio group") << "STEREO" << "AudioGroupMenu/AudioGroupMenu.html";
    QTest::newRow("non-audio group") << "NON AUDIO" << "NonAudioGroupMenu/NonAudioGroupMenu.html";
    QTest::newRow("unknown name") << "NOSUCH" << QString();
    QTest::newRow("wrong case") << "stereo" << QString();
}

// The configurator's group dialog opens the page of the group of that name, or none.
void TestPluginScreen::groupPageOpensByName()
{
    QFETCH(QString, group);
    QFETCH(QString, help);
    PluginPair pair(false, layOutGroups);
    QVERIFY(pair.isLoaded());
    IInstruments* menu = pair.plugins[1];
    QVERIFY(loadGroups(menu, pair));
    QVERIFY(menu->ShowMenu(MenuAudioGroup, CloseNone, &group));
    QCOMPARE(menu->GetCurrentHelpPage(true), help);
    QVERIFY(menu->ShowMenu(MenuAudioGroup, CloseDiscard, &group));
}

void TestPluginScreen::refusedGroupNameTellsTheHost_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("groupsSoNamed");
    QTest::newRow("emptied") << QString() << 1;
    QTest::newRow("another group's name") << "ANALOG" << 2;
}

// The name typed on the page reaches the group list the configurator checks for its
// "Name error"; refused, the page tells the host it has no Back, and never the opposite.
void TestPluginScreen::refusedGroupNameTellsTheHost()
{
    QFETCH(QString, typed);
    QFETCH(int, groupsSoNamed);
    PluginPair pair(false, layOutGroups);
    QVERIFY(pair.isLoaded());
    IInstruments* menu = pair.plugins[1];
    QVERIFY(loadGroups(menu, pair));
    QString group = QStringLiteral("STEREO");
    QVERIFY(menu->ShowMenu(MenuAudioGroup, CloseNone, &group));
    QWidget* view = frameBufferView(&pair.widgets[1]);
    QVERIFY(view);
    passFrames();
    click(menu, view, QPoint(281, 79));
    RecordingHost& host = pair.hosts[1];
    host.calls.clear();
    QList<int> keys(group.size(), Qt::Key_Backspace);
    for (QChar c : typed)
        keys << c.unicode();
    typeKeys(menu, view, keys);
    QTRY_COMPARE(groupNames(menu).count(typed), groupsSoNamed);
    QVERIFY(!groupNames(menu).contains(group));
    QTRY_VERIFY(!host.callsOf(QStringLiteral("ShowBackButton")).isEmpty());
    QVERIFY(!host.calls.contains(QStringLiteral("ShowBackButton(1, true)")));
    typeKeys(menu, view, {Qt::Key_X});
    QTRY_VERIFY(groupNames(menu).contains(typed + QLatin1Char('X')));
    QVERIFY(menu->ShowMenu(MenuAudioGroup, CloseDiscard, &group));
}

QUILLON_TEST(TestPluginScreen)

} // namespace PluginScreenTest

#include "tst_pluginscreen.moc"
