// The instrument screen: its rebuild from the preset, the raster geometry, the
// frame-buffer display widget and the memory of the focused instrument.
#include "application/instruments.h"

#include "application/debug.h"
#include "application/mainwidget.h"
#include "application/threads.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "dsp/dspcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "hardware/systemfunctions.h"
#include "instrument/emberclient.h"
#include "instrument/infoinstrument.h"
#include "instrument/instrument.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/instrumentview.h"
#include "instrumentview/radarview.h"
#include "menubase/controlbar.h"
#include "utility/saturatedint.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace {

// Frames after a rebuild before a lost sync is reported.
constexpr int RebuildSyncCheckHoldoffFrames = 30;

// Two full-width control-bar rows instead of one split row.
bool hasTwoControlbarRows()
{
    // InitRastPixelArrays and createControlbars both ask here, so the rows a permanent bar takes
    // from the raster are the rows the bars are placed in.
    return isVerticalScreen(g_screen_rotate) || g_virtual_screen_rotate != 0;
}

// count cells share total pixels; the first ones take the remainder, one pixel each.
void fillCellSizes(int* sizes, int count, int total)
{
    if (!sizes || count <= 0)
        return;
    // A negative total gives cells of size 0, so no cell is ever negative and cellSpan never
    // shrinks as more cells are added.
    total = std::max(total, 0);
    const int size = total / count;
    // For 1919 pixels in 4 cells, size is 479 and 3 pixels are left over, so the sizes are 480,
    // 480, 480 and 479. The sum is exact and no gap remains at the far edge.
    const int larger = total - count * size;
    for (int i = 0; i < count; ++i)
        sizes[i] = size + (i < larger ? 1 : 0);
}

// Pixels of the cells first ... first + count - 1 that lie inside the raster, so that a
// place read from a file never reaches outside the size array.
long long cellSpan(const int* sizes, int cells, long long first, long long count)
{
    if (!sizes || cells <= 0)
        return 0;
    // With 8 cells, first 6 and count 4 cover cells 6 and 7 only. First -2 and count 5 cover cells
    // 0 to 2, since the part before the raster is cut off and not shifted in.
    const long long from = std::clamp(first, 0LL, (long long)cells);
    // The lower bound is from, not 0, so a negative count or a start beyond the raster yields 0
    // pixels.
    const long long to = std::clamp(first + count, from, (long long)cells);
    long long pixels = 0;
    for (long long i = from; i < to; ++i)
        pixels += sizes[i];
    return pixels;
}

// The view's instrument, when the child is an instrument view.
Instrument* viewInstrument(Widget* child)
{
    auto* view = dynamic_cast<InstrumentView*>(child);
    return view ? view->getInstrument() : nullptr;
}

// Null counts as not the info instrument, so firstInstrumentView and getFocusInstrumentView also
// accept a view that has no instrument.
bool showsInfoInstrument(Instrument* instrument)
{
    return instrument && instrument->isInfoInstrument();
}

} // namespace

void InitRastPixelArrays()
{
    TRACE_FUNCTION();
    const int width = g_graphics_width;
    int height = g_graphics_height;
    if (g_globalConfig && g_globalConfig->isControlbarPermanent())
        height = g_graphics_height - (hasTwoControlbarRows() ? 2 : 1) * g_controlbarHeight - 2;
    // With a border of 4 this is 1 pixel, so a drawing area 1920 wide shares 1919 pixels among its
    // columns.
    const int shrink = 2 * g_instrumentScreenBorder - 7;
    fillCellSizes(g_rasterPixelWidth, g_rasterXCount, width - shrink);
    fillCellSizes(g_rasterPixelHeight, g_rasterYCount, height - shrink);
}

QWidget* InitOverlay(QWidget* parent)
{
    TRACE_FUNCTION();
    auto* overlay = new VirtualFb(parent);
    overlay->setFocusPolicy(Qt::ClickFocus);
    // The width and height of the drawing area are swapped for the widget on a vertical screen:
    // 1920 by 1080 is shown in a widget of 1080 by 1920.
    if (isVerticalScreen(g_screen_rotate))
        overlay->setGeometry(0, 0, g_graphics_height, g_graphics_width);
    else
        overlay->setGeometry(0, 0, g_graphics_width, g_graphics_height);
    overlay->Init();
    overlay->show();
    return parent;
}

// The event mutex comes first, as when an event's processing rebuilds the screen, so
// that the two locks are always taken in one order.
void Instruments::initInstrumentView(bool menuShown, bool reloadPreset, bool loadArgument)
{
    TRACE_FUNCTION();
    const std::lock_guard<std::recursive_mutex> eventLocker(eventMutex);
    // Held until the function returns, so a thread that takes this lock meets either the old
    // screen or the finished new one. eventMutex is recursive, which lets removeWidgets lock it
    // again below.
    const HardwareUpdateLocker locker;
    showNewMenu(menuShown);
    // The old views go before the preset is loaded, so none of them is alive while the load may
    // change the instruments they show.
    removeWidgets();
    clearBarGraphicsCache();
    lastSyncLost = false;
    syncCheckHoldoff = RebuildSyncCheckHoldoffFrames;
    RadarView::resetRadarNumber();
    // Must run before the first createInstrumentView, whose pixel rectangles are sums over these
    // arrays.
    InitRastPixelArrays();
    g_mainWidget = new MainWidget(0, 0, g_graphics_width, g_graphics_height);
    g_FrameBuffer.resetAllocation();
    // From here to dspEnableVSync the DSP set-up is replaced in a fixed order: stop and reset,
    // load the preset, collect the new configuration, boot.
    dspDisableVSync();
    stopAllTasklist();
    dspReset();
    if (reloadPreset)
        g_configManager.load(loadArgument);
    g_dspController.startConfig();
    // Needs the loaded preset, and must come before the other views are created, because placing
    // an instrument that overlaps the info instrument hides it.
    replaceInfoInstrument();

    QList<Instrument*> nonAudioInstruments;
    QList<Instrument*> audioInstruments;
    setUpDsp(nonAudioInstruments, audioInstruments);
    for (Instrument* instrument : std::as_const(nonAudioInstruments))
        createInstrumentView(instrument);
    for (Instrument* instrument : std::as_const(audioInstruments))
        createInstrumentView(instrument);
    // Comes last: by now each other instrument has been tested for overlap, and an info instrument
    // hidden by one of them gets no view.
    if (infoInstrument)
        createInstrumentView(infoInstrument);

    // Both bars must exist before updateActions, which fills the instrument bar only when they do.
    createControlbars();
    mainControlbar->addMainActions();
    mainControlbar->update();
    // The saved focus only matches under the same preset name. After a change of preset the first
    // view is taken, and null leaves the instrument bar without actions.
    InstrumentView* selected = getSavedFocusInstrumentView();
    if (!selected)
        selected = firstInstrumentView();
    // Has to precede updateActions, whose rebuild of the bar is the one that returns to the first
    // page.
    resetActionIndex();
    updateActions(selected);

    // Booting waits until each group and instrument has gone through setUpDsp.
    g_dspController.bootDSPs();
    if (g_cyclone) {
        g_cyclone->initGpioByConfig();
        g_cyclone->writeAdcCorrectionTable();
    }
    dspEnableVSync();
    showControlbar();
}

// The new one takes its default size in the raster's bottom-right corner. A screen
// that shows no preset at all (no groups, no file behind them) gets none: its name
// would be another preset's.
void Instruments::replaceInfoInstrument()
{
    delete infoInstrument;
    // Cleared at once, because either early return below leaves the screen without an info
    // instrument and other methods test this pointer.
    infoInstrument = nullptr;
    if (!g_globalConfig || !g_globalConfig->isInfoInstrumentEnabled())
        return;
    if (g_configManager.getPresetState() == 0 && g_configManager.getInstrumentGroups().isEmpty())
        return;
    infoInstrument = new InfoInstrument(nullptr);
    const int width = infoInstrument->getDefaultRasterWidth();
    const int height = infoInstrument->getDefaultRasterHeight();
    infoInstrument->setRasterWidth(width);
    infoInstrument->setRasterHeight(height);
    // In a raster of 24 columns a width of 4 starts at column 20. A default wider than the raster
    // gives a negative start, which cellSpan cuts at the edge.
    infoInstrument->setRasterX0(g_rasterXCount - width);
    infoInstrument->setRasterY0(g_rasterYCount - height);
    infoInstrument->setVisible(true);
}

void Instruments::setUpDsp(QList<Instrument*>& nonAudioInstruments, QList<Instrument*>& audioInstruments)
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (!group)
            continue;
        // A group that reports audio but is no AudioGroup is handled as a plain group, and its
        // instruments go into the non-audio list.
        auto* audioGroup = group->isAudio() ? dynamic_cast<AudioGroup*>(group) : nullptr;
        if (audioGroup) {
            g_dspController.setupAudioGroup(audioGroup);
            audioGroup->setupDsp();
        }
        for (Instrument* instrument : group->getInstrumentList()) {
            if (!instrument)
                continue;
            // Visibility is not asked here: a hidden instrument is set up in the DSP as well and
            // merely gets no view later.
            instrument->setupDsp();
            (audioGroup ? audioInstruments : nonAudioInstruments).append(instrument);
        }
    }
}

void Instruments::createControlbars()
{
    const int h = g_controlbarHeight;
    const int w = g_graphics_width;
    const int g = g_graphics_height;
    if (hasTwoControlbarRows()) {
        // On an area 1080 wide and 1920 high with bars of 60, the instrument bar starts at 1800
        // and the main bar at 1860.
        instrumentControlbar = new Controlbar(0, g - 2 * h, w, h, g_mainWidget);
        mainControlbar = new Controlbar(0, g - h, w, h, g_mainWidget);
    } else {
        // The two halves overlap by 3 pixels.
        instrumentControlbar = new Controlbar(0, g - h, w / 2 + 2, h, g_mainWidget);
        // For a width of 1920 the left half covers 0 to 961 and the right half 959 to 1919, so the
        // right one ends exactly at the screen edge.
        mainControlbar = new Controlbar(w / 2 - 1, g - h, w / 2 + 1, h, g_mainWidget);
    }
}

// The first view in child order that does not show the info instrument.
InstrumentView* Instruments::firstInstrumentView()
{
    if (!g_mainWidget)
        return nullptr;
    for (int i = 0; i < g_mainWidget->getChildCount(); ++i) {
        auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i));
        if (view && !showsInfoInstrument(view->getInstrument()))
            return view;
    }
    return nullptr;
}

void Instruments::removeWidgets()
{
    TRACE_FUNCTION();
    emberAsyncClose();
    // Further presses are dropped until the hold-off ends, so a bouncing touch on the old screen
    // does not press a control of the new one.
    initMouseHoldoff();
    // Null first: the widgets' destructors prune the queues and must find no root.
    Widget* root = g_mainWidget;
    g_mainWidget = nullptr;
    // The bars are children of the root and die with it, so their pointers are only cleared here,
    // not deleted.
    mainControlbar = nullptr;
    instrumentControlbar = nullptr;
    delete root;
    // Released after the lock: an event's destructor may delete a widget, which prunes
    // the queues again. Other threads may post meanwhile, so the queues change under it.
    std::deque<EventPtr> dropped[2];
    {
        const std::lock_guard<std::recursive_mutex> locker(eventMutex);
        // Swapping empties the queue without running an event destructor under the lock.
        // delayedEventQueue is not emptied, so delayed events survive the rebuild unless they were
        // pruned with their sender.
        dropped[0].swap(eventQueue);
        dropped[1].swap(inputEventQueue);
    }
    showCursor();
    repaintStaticContent();
    repaintAll();
}

void Instruments::createInstrumentView(Instrument* instrument)
{
    TRACE_FUNCTION();
    if (!instrument)
        return;
    // Instruments can outlive a rebuild that does not reload the preset, so the old callbacks are
    // removed first and are not registered twice.
    instrument->removeActionCallbacks();
    instrument->initActionCallbacks();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (instrument->isVisible()) {
        calculateInstrumentPositionAndSize(instrument, x, y, width, height);
        instrument->createView(x, y, width, height);
    }
    // The button block has a raster place of its own and does not depend on the instrument being
    // visible.
    ButtonsConfig* buttons = instrument->getButtonsConfig();
    if (buttons && buttons->isVisible() && instrument->isButtonEnabled()) {
        calculateInstrumentPositionAndSize(buttons, x, y, width, height);
        instrument->createButtonsView(x, y, width, height);
    }
}

void Instruments::calculateInstrumentPositionAndSize(InstrumentBase* instrument, int& x, int& y, int& width,
                                                     int& height)
{
    TRACE_FUNCTION();
    if (!instrument)
        return;
    // Widened to long long so that start plus count, both taken from the preset, cannot overflow
    // an int inside cellSpan.
    const long long x0 = instrument->getRasterX0();
    const long long y0 = instrument->getRasterY0();
    long long left = g_rasterPixelX0 + cellSpan(g_rasterPixelWidth, g_rasterXCount, 0, x0);
    long long top = g_rasterPixelY0 + cellSpan(g_rasterPixelHeight, g_rasterYCount, 0, y0);
    // With columns of 80 pixels, start 2 and width 3 give a left edge of 160 and a width of 240.
    long long w = cellSpan(g_rasterPixelWidth, g_rasterXCount, x0, instrument->getRasterWidth());
    long long h = cellSpan(g_rasterPixelHeight, g_rasterYCount, y0, instrument->getRasterHeight());
    // Fixed pixel geometry replaces the raster place as a whole and only when both sizes are set;
    // a width alone is ignored.
    if (instrument->getPixelWidth() != 0 && instrument->getPixelHeight() != 0) {
        left = instrument->getPixelX0();
        top = instrument->getPixelY0();
        w = instrument->getPixelWidth();
        h = instrument->getPixelHeight();
    }
    const bool titled = !instrument->isInfoInstrument() && g_globalConfig && g_globalConfig->isGroupTitlePermanent();
    const int title = titled ? g_instrumentTitleHeight : 0;
    // With a border of 2 and a title of 20, a box of 240 by 200 leaves content of 236 by 176,
    // starting 2 pixels in and 22 down.
    x = saturatedToInt(left + g_instrumentBorderWidth);
    y = saturatedToInt(top + g_instrumentBorderWidth + title);
    // Cells too small for the frame leave no content rather than a negative size.
    width = saturatedToInt(std::max(w - 2 * g_instrumentBorderWidth, 0LL));
    height = saturatedToInt(std::max(h - 2 * g_instrumentBorderWidth - title, 0LL));
    // This only ever hides. replaceInfoInstrument makes a visible one again at the next rebuild.
    if (infoInstrument && infoInstrument->isOverlapping(instrument))
        infoInstrument->setVisible(false);
}

void Instruments::saveInstrumentFocus()
{
    TRACE_FUNCTION();
    // Stored even when no view has the focus; class and group then keep their earlier values.
    savedPresetName = g_configManager.getPresetName();
    InstrumentView* view = getFocusInstrumentView();
    Instrument* instrument = view ? view->getInstrument() : nullptr;
    if (!instrument)
        return;
    savedInstrumentClass = instrument->className();
    if (InstrumentGroup* group = instrument->getInstrumentGroup())
        savedGroupName = group->getObjectName();
}

InstrumentView* Instruments::getFocusInstrumentView()
{
    TRACE_FUNCTION();
    if (!g_mainWidget)
        return nullptr;
    for (int i = 0; i < g_mainWidget->getChildCount(); ++i) {
        auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i));
        if (view && view->isFocus() && !showsInfoInstrument(view->getInstrument()))
            return view;
    }
    return nullptr;
}

InstrumentView* Instruments::getSavedFocusInstrumentView()
{
    TRACE_FUNCTION();
    if (!g_mainWidget || g_configManager.getPresetName() != savedPresetName)
        return nullptr;
    for (int i = 0; i < g_mainWidget->getChildCount(); ++i) {
        // A match is made by class and group name, not by pointer, because a rebuild creates new
        // views. A result here also proves the child is an InstrumentView, which the static_cast
        // below relies on.
        Instrument* instrument = viewInstrument(g_mainWidget->getChild(i));
        if (!instrument || instrument->className() != savedInstrumentClass)
            continue;
        InstrumentGroup* group = instrument->getInstrumentGroup();
        if (group && group->getObjectName() == savedGroupName)
            return static_cast<InstrumentView*>(g_mainWidget->getChild(i));
    }
    return nullptr;
}

Instrument* Instruments::getSavedFocusInstrument()
{
    TRACE_FUNCTION();
    if (g_configManager.getPresetName() != savedPresetName)
        return nullptr;
    // Searches the preset rather than the views, so it also finds an instrument that is not shown.
    // Of several with the same class in the group, the first wins.
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (!group || group->getObjectName() != savedGroupName)
            continue;
        for (Instrument* instrument : group->getInstrumentList()) {
            if (instrument && instrument->className() == savedInstrumentClass)
                return instrument;
        }
    }
    return nullptr;
}
