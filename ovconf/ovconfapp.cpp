#include "ovconf/ovconfapp.h"

#include "ovconf/helperfunctions.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/platform/volumewatcher.h"
#include "ovconf/settings.h"
#include "ovconf/workingcopy.h"

#include <QDebug>
#include <QDir>
#include <QKeyEvent>
#include <QPluginLoader>
#include <QStyleHints>

OvConfApp* g_App = nullptr;
QString defaultPath;

void InitDefaultPath()
{
    const QString programFolder = PlatformPaths::programFolder();
    const QString resourceFolder = programFolder + QStringLiteral("/../Resources/ovconf/");
    defaultPath = QDir(resourceFolder).canonicalPath() + QLatin1Char('/');
    qDebug().noquote() << "QCoreApplication::applicationDirPath(): " + programFolder;
    qDebug().noquote() << "defaultPath is: " + resourceFolder;
    qDebug().noquote() << "canonicalPath(): " + defaultPath;
}

void CopyInitalConfigurations(const QString& destination)
{
    const QString source = defaultPath + QStringLiteral("/Res/DefaultConfigurations");
    if (!QFileInfo::exists(source)) {
        qDebug() << "No initial configurations found!";
        return;
    }
    if (!cpDir(source, destination, false, 0))
        qDebug().noquote() << "Can't copy the initial configurations into" << destination;
}

OvConfApp::OvConfApp(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_volumeWatcher(new VolumeWatcher(this))
{
    g_App = this;
    // A test setting: the road driving the window tells the program its double-click
    // interval, so that it need not space its presses by the window system's default.
    bool validInterval = false;
    const int doubleClickMs = qEnvironmentVariableIntValue("OVCONF_DOUBLE_CLICK_INTERVAL_MS", &validInterval);
    if (validInterval && doubleClickMs > 0)
        styleHints()->setMouseDoubleClickInterval(doubleClickMs);
    m_presetListTimer.setSingleShot(true);
    connect(&m_presetListTimer, &QTimer::timeout, this, &OvConfApp::updatePresetListDelayed);
    InitDefaultPath();
    connect(m_volumeWatcher, &VolumeWatcher::volumesChanged, this, &OvConfApp::updateConnectedDevices);
}

// The loaders go with the application object; the libraries stay loaded, as a loader
// that is destroyed leaves its library alone.
OvConfApp::~OvConfApp()
{
    qDeleteAll(m_pluginLoaders);
    if (g_App == this)
        g_App = nullptr;
}

void OvConfApp::setConfigRootPath(const QString& path)
{
    if (g_Settings)
        g_Settings->setConfigRootPath(path);
    m_configRootPath = path;
    qDebug().noquote() << "OvConfApp::setConfigRootPath" << path;
}

void OvConfApp::setCurrentConfigPath(const QString& path, bool isDevice)
{
    m_currentConfigPath = path;
    m_currentConfigIsDevice = isDevice;
    if (g_Settings)
        g_Settings->setLastConfigPath(path, isDevice);
    qDebug().noquote() << "OvConfApp::setCurrentConfigPath: " + path;
}

void OvConfApp::setTempConfigPath(const QString& path)
{
    m_tempConfigPath = path;
    WorkingCopy::instance().setFolder(path);
}

QString OvConfApp::getCurrentConfigPath(bool absolute) const
{
    if (!absolute || m_currentConfigIsDevice)
        return m_currentConfigPath;
    return m_configRootPath + QLatin1Char('/') + m_currentConfigPath;
}

// A key press reaches the window system's window first and is then passed on to the
// focus widget: only the second delivery is looked at, so that no key acts twice.
bool OvConfApp::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
        auto* window = qobject_cast<MainOvConfWindow*>(m_mainWindow);
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (window && window->myKeyPressEvent(keyEvent, static_cast<QWidget*>(receiver))) {
            qDebug("Ate key press %d", keyEvent->key());
            return true;
        }
    }
    return QApplication::notify(receiver, event);
}

void OvConfApp::switchScreenMode(bool fullScreen)
{
    auto* window = qobject_cast<MainOvConfWindow*>(m_mainWindow);
    if (!window)
        return;
    window->configScreenMode(fullScreen);
    g_bFullScreenMode = fullScreen;
    if (fullScreen)
        window->showFullScreen();
    else
        window->showNormal();
}
