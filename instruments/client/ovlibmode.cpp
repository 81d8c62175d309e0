#include "client/ovlibmode.h"

#include "application/debug.h"
#include "client/instrumentsclient.h"
#include "config/configmanager.h"
#include "menubase/menuframe.h"

IOVHost* g_pHost = nullptr;
bool g_isModalDialog = false;

int OvLibMode::g_OvHostWidget = -1;
int OvLibMode::g_screenRotationInSorvane = 0;
int OvLibMode::g_nextPresetScreenRotation = -1;

void OvLibMode::emitReloadOwnSettings()
{
    TRACE_FUNCTION();
    if (!g_pHost)
        return;
    // The host reloads the plug-in of the other id than the one it is given.
    if (g_OvHostWidget == HostWidgetInstruments)
        g_pHost->ForceInstrumentRefresh(IOVHost::ParentMenuWidget);
    else if (g_OvHostWidget == HostWidgetMenu)
        g_pHost->ForceInstrumentRefresh(IOVHost::ParentInstrumentWidget);
}

void OvLibMode::emitPageLeft()
{
    TRACE_FUNCTION();
    if (g_pHost)
        g_pHost->MenuPageUpdate(IOVHost::PageLeft);
}

void OvLibMode::emitPageRight()
{
    TRACE_FUNCTION();
    if (g_pHost && !g_isModalDialog)
        g_pHost->MenuPageUpdate(IOVHost::PageRight);
}

void OvLibMode::emitScreenRotation(int rotation)
{
    TRACE_FUNCTION();
    if (g_pHost)
        g_pHost->SetScreenRotation(rotation == 0);
}

void OvLibMode::setNextPresetScreenRotation(int rotation)
{
    g_nextPresetScreenRotation = rotation;
}

void OvLibMode::emitBackButton(bool show)
{
    TRACE_FUNCTION();
    if (!g_pHost)
        return;
    // In the main window's menu view the instrument's page stands on a first page that a
    // press never leaves; the dialogs open their page on an empty history.
    const int leastPagesToGoBack = g_isModalDialog ? 2 : 3;
    const bool canGoBack = g_menuFrame && g_menuFrame->getHistoryCount() >= leastPagesToGoBack;
    g_pHost->ShowBackButton(IOVHost::enParentWidgetId(g_OvHostWidget), show && canGoBack);
}

void OvLibMode::emitLoadPreset()
{
    TRACE_FUNCTION();
    if (g_pHost)
        g_pHost->SetCurrentPresetName(GetCurrentPresetName(false), GetCurrentPresetName(true));
}

void OvLibMode::emitUpdate()
{
    TRACE_FUNCTION();
    if (g_isModalDialog)
        return;
    if (g_configManager.save() && g_pHost)
        g_pHost->ForceInstrumentRefresh(IOVHost::enParentWidgetId(g_OvHostWidget));
}
