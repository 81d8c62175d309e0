// The screen and display operations of the plug-in interface: the host's input, the
// screen rotation, where and how the frame-buffer view draws, and the raster's column
// and row sizes in host pixels.
#include "client/instrumentsclient.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "application/vantrelapplication.h"
#include "client/presetlocker.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "dsp/dspcontroller.h"
#include "hardware/hardware.h"
#include "view/virtualfb.h"

#include <QSize>
#include <QSizeF>
#include <QWidget>

#include <mutex>

namespace {

bool isStretchMode(NSInstruments::enStretchMode mode)
{
    switch (mode) {
    case NSInstruments::StretchScaled:
    case NSInstruments::StretchLeft:
    case NSInstruments::StretchRight:
        return true;
    }
    return false;
}

} // namespace

bool CInstrumentsClient::notify(QObject* receiver, QEvent* event)
{
    return instruments ? instruments->notify(receiver, event) : false;
}

// A null parent would make the view a window of its own.
void CInstrumentsClient::ChangeParentWidget(QWidget* parent)
{
    TRACE_FUNCTION();
    if (parent)
        SetParentWidgetForVirtualFB(parent);
}

void CInstrumentsClient::ChangeDestinationWidgetSize(int width, int height)
{
    TRACE_FUNCTION();
    if (width >= 0 && height >= 0)
        SetVirtualDestinationSize(QSize(width, height));
}

void CInstrumentsClient::SetStretchProperty(NSInstruments::enStretchMode mode)
{
    TRACE_FUNCTION();
    if (isStretchMode(mode))
        SetVirtualStretchProperty(VirtualFb::enStretchMode(mode));
}

// Without a running application there is no raster to tell; without a frame-buffer
// view the sizes stay in frame-buffer pixels.
void CInstrumentsClient::GetRasterPixelArray(double** array, int* count, bool horizontal)
{
    TRACE_FUNCTION();
    if (!array || !count || !instruments)
        return;
    if (QWidget* hostWidget = GetHostWidget())
        ChangeDestinationWidgetSize(hostWidget->width(), hostWidget->height());
    const QSizeF factors = GetStretchFactors();
    *count = horizontal ? g_rasterXCount : g_rasterYCount;
    const int* source = horizontal ? g_rasterPixelWidth : g_rasterPixelHeight;
    double divisor = horizontal ? factors.width() : factors.height();
    if (*count <= 0 || !source)
        return;
    if (!(divisor > 0.0))
        divisor = 1.0;
    *array = new double[size_t(*count)];
    for (int i = 0; i < *count; ++i)
        (*array)[i] = source[i] / divisor;
}

void CInstrumentsClient::FreeRasterPixelArray(double** array)
{
    // The caller's pointer stays as it was: it must not be freed again.
    if (array)
        delete[] *array;
}

// The screen and the DSP set-up go first: no frame may paint or read a deleted group.
void CInstrumentsClient::RemoveAllInstruments()
{
    TRACE_FUNCTION();
    const PresetLocker locker;
    if (instruments)
        instruments->removeWidgets();
    g_dspController.startConfig();
    const QList<InstrumentGroup*> groups = g_configManager.getInstrumentGroups();
    for (InstrumentGroup* group : groups)
        g_configManager.deleteInstrumentGroup(group);
}

// The frames until ScreenRotation find neither views nor DSP links nor groups. Nothing
// changes while the application does not run.
bool CInstrumentsClient::PrepareScreenRotation(bool horizontal)
{
    TRACE_FUNCTION();
    if (!instruments)
        return true;
    const PresetLocker locker;
    RemoveAllInstruments();
    g_globalConfig->setScreenRotate(!horizontal);
    g_globalConfig->save();
    g_iHardwareConfiguration = GetClientScreenFormat(OvLibMode::ovHostWidgetMode(OvLibMode::g_OvHostWidget), horizontal);
    initHardware();
    g_virtual_screen_rotate = horizontal ? 0 : 1;
    g_globalConfig->save(false);
    g_graphics_width = g_screen_x_res;
    g_graphics_height = g_screen_y_res;
    rotationPrepared = true;
    return true;
}

// Only after PrepareScreenRotation: the screen format it set up is what is rebuilt.
bool CInstrumentsClient::ScreenRotation(bool)
{
    TRACE_FUNCTION();
    if (!rotationPrepared || !instruments)
        return true;
    rotationPrepared = false;
    StopHelperTimer(threadContainer);
    {
        const std::lock_guard<std::recursive_mutex> paintLocker(g_sm502Mutex);
        InitOverlay(instruments);
        instruments->resize(g_screen_x_res, g_screen_y_res);
        instruments->initInstrumentView(false, true, true);
    }
    StartHelperTimer(threadContainer);
    return true;
}
