// Shows the system settings dialog on the X display it is given, with the fake plug-in
// in the menu slot, and saves a picture of the dialog on its first menu tab and on the
// configurator's tab. Arguments: the folder for the pictures, the fake plug-in file and
// a folder for the settings store.
#include "ovconf/cmenuwidget.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/ovconfstart.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"
#include "ovconf/systemsettingsdialog.h"

#include <QDir>
#include <QGuiApplication>
#include <QPluginLoader>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace {

bool saveDialog(SystemSettingsDialog& dialog, const QString& file)
{
    // Give the window system a moment to draw before the picture is taken.
    QTest::qWait(300);
    return QGuiApplication::primaryScreen()->grabWindow(dialog.winId()).save(file);
}

} // namespace

int main(int argc, char** argv)
{
    registerOvConfResources();
    OvConfApp app(argc, argv);
    if (app.arguments().size() != 4)
        return 2;
    const QString folder = app.arguments().at(1);
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, app.arguments().at(3) + QStringLiteral("/probe"));
    QCoreApplication::setOrganizationName(QStringLiteral("QOR"));
    QCoreApplication::setApplicationName(QStringLiteral("Pravik PK2 - settings probe"));
    initSettings();
    app.setConfigRootPath(QDir::tempPath());

    QWidget window;
    window.setGeometry(0, 0, 1000, 900);
    CMenuWidget menu(&window);
    menu.setGeometry(20, 20, 400, 400);
    QPluginLoader loader(app.arguments().at(2));
    if (!LoadPluginInstance(loader.instance(), IOVHost::ParentMenuWidget))
        return 3;
    window.show();

    bool saved = false;
    {
        SystemSettingsDialog dialog(&window);
        QObject::connect(&dialog, &SystemSettingsDialog::changeParentWidget, &menu, &CMenuWidget::changeParentWidget);
        QObject::connect(&dialog, &SystemSettingsDialog::ShowSystemSettingsMenu, &menu,
                         &CMenuWidget::ShowSystemSettingsMenu);
        dialog.setMenuWidget(&menu);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog, 30000))
            return 4;
        saved = saveDialog(dialog, folder + QStringLiteral("/menuTab.png"));
        dialog.tabWidget()->setCurrentIndex(dialog.tabWidget()->count() - 1);
        saved = saved && saveDialog(dialog, folder + QStringLiteral("/settingsTab.png"));
    }
    if (g_pInstruments[IOVHost::ParentMenuWidget])
        app.RemoveInstruments(g_pInstruments[IOVHost::ParentMenuWidget]);
    g_pInstruments[IOVHost::ParentMenuWidget] = nullptr;
    delete g_Settings;
    g_Settings = nullptr;
    return saved ? 0 : 1;
}
