/*
 * Paints one hanging bar by laying fills over one another: the background, the whole reduction in
 * the over-marker colour, then the stretch down to the marker on top of it. Activity, levels and
 * scale are read from the model during painting, so no level is kept here between frames. Levels
 * become pixel rows through the scale, counted down from the bar's top edge, while the ticks are
 * computed up from its bottom edge.
 */
#include "instrumentview/gainreductionbarview.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "instrument/barattribute.h"
#include "instrument/gainreductioninstrument.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/scaleview.h"
#include "utility/scale.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int BarBackgroundColorIndex = 1;
constexpr uint32_t NoDataColour = 0xffff0000u;
constexpr char NoDataText[] = "no data";

} // namespace

GainReductionBarView::GainReductionBarView(int x, int y, int width, int height, int dspNumber, int dspIndex, int bar,
                                           GainReductionInstrument* model)
    : BarView(x, y, width, height, dspNumber, dspIndex, bar)
    , bar(bar)
    , model(model)
{
}

// Defaulted here because the unique_ptr needs the complete BarAttribute, which the header only
// forward-declares.
GainReductionBarView::~GainReductionBarView() = default;

void GainReductionBarView::init()
{
    TRACE_FUNCTION();
    attribute = std::make_unique<BarAttribute>();
    initBars(model->getDrawnOrientation(), BarDesignSolid, attribute.get(), model->getScale(), false);
}

void GainReductionBarView::paintDynamic()
{
    fillRect(x, y, width, height, getSM502InstrumentColor(BarBackgroundColorIndex));
    if (!model->isActive(bar)) {
        paintNoData();
        return;
    }
    const float reductionDb = model->getGainReduction(bar);
    // NaN or infinity leaves the bare background, without the "no data" text.
    if (!std::isfinite(reductionDb))
        return;
    const float markerDb = model->getMarker();
    fillTo(reductionDb, getSM502InstrumentColor(model->getOverMarkerColorIndex()));
    // With the marker at -6 dB, a reduction of -12 dB keeps the over-marker colour from -6 to -12;
    // a reduction of -4 dB is covered completely by this second fill.
    fillTo(markerDb > reductionDb ? markerDb : reductionDb,
           getSM502InstrumentColor(model->getBelowMarkerColorIndex()));
}

void GainReductionBarView::fillTo(float levelDb, uint32_t colour)
{
    Scale* scale = model->getScale();
    // The height check also protects the clamps below, whose upper bound must not fall under 0.
    if (!scale || height <= 0)
        return;
    // Rows 10 and 60 give a fill of 50 pixels starting at y + 10; the end row itself stays
    // unpainted.
    const int top = std::clamp(scale->getValueByDb(0.0f, height), 0, height - 1);
    const int end = std::clamp(scale->getValueByDb(levelDb, height), 0, height - 1);
    if (end > top)
        fillRect(x, y + top, width, end - top, colour);
}

// Straight into the frame buffer being drawn, each letter centred on the bar.
void GainReductionBarView::paintNoData()
{
    if (!g_font14)
        return;
    const int size = g_font14->getSize();
    const int letters = int(std::strlen(NoDataText));
    // Seven characters, the space included, of size 14 in a bar 200 high start (200 - 98) / 2 = 51
    // pixels down.
    int letterY = y + (height - letters * size) / 2;
    for (const char* letter = NoDataText; *letter; ++letter) {
        const int letterX = x + width / 2 - g_font14->getCharWidth(*letter) / 2;
        g_font14->drawChar(letterX, letterY, NoDataColour, *letter, g_fb, m_defaultPitch);
        letterY += size;
    }
}

void GainReductionBarView::paintStaticForeground()
{
    Scale* scale = model->getScale();
    if (!scale)
        return;
    const int clippingLine = getClippingLine();
    const int shortFrom = x + width / 3;
    const int shortTo = x + 2 * (width / 3);
    for (int i = 0; i < scale->getScalesCount(); ++i) {
        const Scale::_scale& tick = scale->getScalesList()[i];
        // In a bar 200 high, 250 per mille lies 50 pixels above the bottom, at y + 150.
        const long long tickY = y + height - height * proMillOf(tick.position) / 1000;
        // A tick past the scale's top end would land above the bar.
        if (tickY >= clippingLine || tickY < y)
            continue;
        if (tick.major)
            drawPatternHLine(x + 1, int(tickY), x + width - 1, BarTickColour, BarTickPattern);
        if (tick.minor || tick.secondMinor)
            drawPatternHLine(shortFrom, int(tickY), shortTo, BarTickColour, BarTickPattern);
    }
}
