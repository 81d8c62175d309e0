/*
 * Puts a fixed name on a plain instrument view: the static pass clears the background and hands on
 * to the base class, and the dynamic pass draws the name, or nothing while the small font is
 * missing.
 */
#include "instrumentview/ituchartrecorderview.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "instrument/ituchartrecorderinstrument.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"

ItuChartrecorderView::ItuChartrecorderView(int x, int y, int width, int height,
                                           ItuChartrecorderInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
{
    TRACE_FUNCTION();
}

ItuChartrecorderView::~ItuChartrecorderView()
{
    TRACE_FUNCTION();
}

void ItuChartrecorderView::paintStaticBackground()
{
    TRACE_FUNCTION();
    // Cleared first, so that anything the base class paints in its own pass stays visible.
    clearBackground();
    InstrumentView::paintStaticBackground();
}

void ItuChartrecorderView::paintStaticForeground()
{
    TRACE_FUNCTION();
    InstrumentView::paintStaticForeground();
}

void ItuChartrecorderView::paintDynamic()
{
    TRACE_FUNCTION();
    if (!g_font10)
        return;
    g_font10->drawText(x, y + NameOffsetY, getSM502SchemeColor(SchemeColor21), "ITU Chartrecorder", g_fb,
                       m_defaultPitch);
}
