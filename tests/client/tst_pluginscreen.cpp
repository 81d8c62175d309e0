#include "frametimerwatch.h"
#include "pluginpair.h"
#include "testregistry.h"

#include <QMap>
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

QUILLON_TEST(TestPluginScreen)

} // namespace PluginScreenTest

#include "tst_pluginscreen.moc"
