// The audio-group dialog in a real window on the X display it is given, over a menu
// host with the fake plug-in in the menu slot, so that the window system's view of it
// can be taken from outside.
//
//     groupsettingsprobe STORE PLUGIN
//
// STORE is a folder for the settings store, PLUGIN the fake plug-in file. Once the
// dialog is on screen and painted it prints "ready WINDOW" (its X window id); when it
// has been closed, "closed RESULT" (1 accepted, 0 rejected), then every menu plug-in
// call as "call OPERATION(ARGUMENTS)". Ends with status 0.

#include "fakeplugin/fakeinstrumentscontrol.h"
#include "ovconf/audiogroupsettings.h"
#include "ovconf/cmenuwidget.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfstart.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"

#include <QPluginLoader>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

void printLine(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Reports the dialog once it was painted on an exposed window.
class ReadyReporter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = static_cast<QWidget*>(watched);
        if (m_reported || event->type() != QEvent::Paint || !dialog->windowHandle()
            || !dialog->windowHandle()->isExposed())
            return false;
        m_reported = true;
        QTimer::singleShot(0, dialog, [dialog]() { printLine(QStringLiteral("ready %1").arg(dialog->winId())); });
        return false;
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    registerOvConfResources();
    OvConfApp app(argc, argv);
    if (app.arguments().size() != 3)
        return 2;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, app.arguments().at(1));
    QCoreApplication::setOrganizationName(QStringLiteral("QOR"));
    QCoreApplication::setApplicationName(QStringLiteral("Pravik PK2 - group settings probe"));
    initSettings();

    QWidget window;
    window.setGeometry(0, 0, 500, 500);
    CMenuWidget menu(&window);
    menu.setGeometry(20, 20, 400, 400);
    QPluginLoader loader(app.arguments().at(2));
    if (!LoadPluginInstance(loader.instance(), IOVHost::ParentMenuWidget))
        return 3;
    auto* fake = qobject_cast<FakeInstrumentsControl*>(loader.instance());
    if (!fake)
        return 3;
    window.show();

    int result = -1;
    {
        AudioGroupSettings dialog(&window, QStringLiteral("Audio 1"));
        ReadyReporter reporter;
        dialog.installEventFilter(&reporter);
        result = dialog.exec();
    }
    printLine(QStringLiteral("closed %1").arg(result));
    for (const QString& call : fake->calls())
        printLine(QStringLiteral("call ") + call);
    app.RemoveInstruments(g_pInstruments[IOVHost::ParentMenuWidget]);
    g_pInstruments[IOVHost::ParentMenuWidget] = nullptr;
    delete g_Settings;
    g_Settings = nullptr;
    return 0;
}
