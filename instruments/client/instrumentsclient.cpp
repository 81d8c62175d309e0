/*
 * Binds the plug-in to its host and starts and stops the meter application. LoadInstruments first
 * has bindHost store the host and take the configuration folder, orientation, role, screen format
 * and language from it, and only then starts the application. The running flag guards both ends: a
 * second load returns at once, and the stop, reached from Qt's application signals or the
 * destructor, acts once per start. The root widget sits in a guarded pointer that turns null when
 * the widget is deleted elsewhere. The Free operations release the arrays that the Query
 * operations hand out.
 */
#include "client/instrumentsclient.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "application/threads.h"
#include "application/vantrelapplication.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/hardware.h"
#include "utility/atomicfilewrite.h"
#include "utility/configurationchanges.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

namespace {

constexpr float MenuViewRefreshRate = 60.0f;

// Releases an array that a Query operation handed out and clears the caller's pointer;
// a null pointer-to-pointer or array does nothing.
template<typename Item>
void freeQueryArray(Item** array)
{
    if (!array || !*array)
        return;
    // The array is released inside the library that allocated it, with the delete[] that matches
    // the new[] in QueryGroupList and QueryLoudnessList.
    delete[] *array;
    *array = nullptr;
}

} // namespace

int GetClientScreenFormat(OvLibMode::ovHostWidgetMode role, bool horizontal)
{
    TRACE_FUNCTION();
    switch (role) {
    case OvLibMode::HostWidgetInstruments:
        return horizontal ? 5 : 6;
    case OvLibMode::HostWidgetMenu:
        // Asking for the menu format also sets the refresh rate, so this call is more than a
        // lookup.
        setRefreshRate(MenuViewRefreshRate);
        return 0;
    }
    return 0;
}

QString GetCurrentPresetName(bool fullPath)
{
    TRACE_FUNCTION();
    const QString name = g_configManager.getPresetName();
    if (!fullPath)
        return name;
    return g_configManager.getInternalPresetPath(ForcePresetPathCurrent) + ConfigManager::getPresetFilename(name);
}

CInstrumentsClient::CInstrumentsClient()
{
    TRACE_FUNCTION();
}

CInstrumentsClient::~CInstrumentsClient()
{
    TRACE_FUNCTION();
    terminateApplication();
    // If g_pHost has been pointed at another host since, it is left alone; only this client's own
    // pointer is cleared.
    if (g_pHost == host)
        g_pHost = nullptr;
}

void CInstrumentsClient::terminateApplication()
{
    TRACE_FUNCTION();
    if (!running)
        return;
    // Cleared before the shutdown, so a quit signal arriving during it returns at the test above
    // instead of stopping the application twice.
    running = false;
    // Not under g_hardwareUpdateMutex: the instruments-update thread needs it to end.
    TerminateVantrelApplication(instruments.data(), &threadContainer);
    instruments = nullptr;
}

QWidget* CInstrumentsClient::GetHostWidget()
{
    TRACE_FUNCTION();
    if (!host)
        return nullptr;
    return host->GetParentWidgetPtr(IOVHost::enParentWidgetId(id));
}

void CInstrumentsClient::SetInstruments(Instruments* root)
{
    instruments = root;
}

void CInstrumentsClient::updateLanguage()
{
    TRACE_FUNCTION();
    if (host && g_globalConfig)
        g_globalConfig->setLanguageId(host->GetLanguageString());
}

QWidget* CInstrumentsClient::GetWidget()
{
    return instruments.data();
}

bool CInstrumentsClient::bindHost(IOVHost* newHost, int newId)
{
    TRACE_FUNCTION();
    // Any other id has no host widget: the root widget would become a window of its own.
    if (newId != IOVHost::ParentInstrumentWidget && newId != IOVHost::ParentMenuWidget) {
        qDebug() << "CInstrumentsClient::LoadInstruments: refused host widget id" << newId;
        return false;
    }
    host = newHost;
    g_pHost = newHost;
    id = newId;
    // A null host is accepted: the folder, role and format globals keep their values, and
    // LoadInstruments goes on to start the application.
    if (!host)
        return true;

    const QString configRoot = host->GetConfigRootPath();
    // An empty path or a folder that does not exist is ignored, and both configuration paths stay
    // as they were.
    if (!configRoot.isEmpty() && QFileInfo::exists(configRoot)) {
        g_globalConfig->setGlobalConfigPath(configRoot);
        g_configManager.setInternalPresetRootPath(configRoot + QLatin1Char('/'), true);
    }
    OvLibMode::g_screenRotationInSorvane = host->isHorizontalScreen() ? 0 : 1;
    OvLibMode::g_OvHostWidget = id == 0 ? OvLibMode::HostWidgetInstruments : OvLibMode::HostWidgetMenu;
    // Needs the role set just above. For id 0 on a vertical screen the three globals become
    // rotation 1, the instrument role and format 6.
    g_iHardwareConfiguration =
        GetClientScreenFormat(OvLibMode::ovHostWidgetMode(OvLibMode::g_OvHostWidget), host->isHorizontalScreen());
    updateLanguage();
    return true;
}

IInstruments* CInstrumentsClient::LoadInstruments(IOVHost* newHost, int newId)
{
    TRACE_FUNCTION();
    // A second load ignores the new host and id; the first binding stays in force.
    if (running) {
        qDebug() << "CInstrumentsClient::LoadInstruments: the application runs already";
        return this;
    }
    if (!bindHost(newHost, newId))
        return nullptr;
    qDebug() << "Window Type" << OvLibMode::g_OvHostWidget << " HW-Conf: " << g_iHardwareConfiguration
             << " g_screenRotationInSorvane " << OvLibMode::g_screenRotationInSorvane
             << "CInstrumentsClient::LoadInstruments";

    instruments = StartVantrelApplication(0, nullptr, &threadContainer, this);
    running = true;
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, &CInstrumentsClient::terminateApplication);
        connect(application, &QObject::destroyed, this, &CInstrumentsClient::terminateApplication);
    }
    // bindHost has set this rate already through GetClientScreenFormat; it is set again once the
    // application has started.
    if (id == IOVHost::ParentMenuWidget)
        setRefreshRate(MenuViewRefreshRate);
    return this;
}

QString CInstrumentsClient::GetCurrentPresetName(bool fullPath)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::GetCurrentPresetName(fullPath);
}

void CInstrumentsClient::rebuildScreenKeepingMenu()
{
    TRACE_FUNCTION();
    if (instruments)
        instruments->initInstrumentView(instruments->isMenuVisible(), false, true);
}

void CInstrumentsClient::FreeInstrumentPositions(NSInstruments::InstrumentPositionItem** array)
{
    freeQueryArray(array);
}

void CInstrumentsClient::FreePresetList(NSInstruments::PresetListItem** array)
{
    freeQueryArray(array);
}

void CInstrumentsClient::FreeLoudnessList(NSInstruments::LoudnessListItem** array)
{
    freeQueryArray(array);
}

void CInstrumentsClient::FreeGroupList(NSInstruments::GroupListItem** array)
{
    freeQueryArray(array);
}

void CInstrumentsClient::FreeInstrumentList(NSInstruments::InstrumentListItem** array)
{
    freeQueryArray(array);
}

bool CInstrumentsClient::TakeFailedWrite(QString* file, QString* reason)
{
    return takeFailedConfigurationWrite(file, reason);
}

bool CInstrumentsClient::TakeChangedFile(QString* file, QByteArray* fingerprint, qint64* changedAtNs)
{
    return takeConfigurationFileChange(file, fingerprint, changedAtNs);
}
