/*
 * Draws a scope in two layers that share the centre and radius fixed in the constructor. The
 * constructor also passes the radius to the vectorscope program, by a separate call for the second
 * scope of a dual pair. The static pass fills the area, then sets the clipping line and grid
 * colour that outPixelGrid reads, and plots the grid from tables of signed offsets before the
 * labels. The dynamic pass decodes the program's words and plots them over that background; lastA
 * and lastB carry each trace's end from word to word and from frame to frame.
 */
#include "instrumentview/vectorscopeview.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "dsp/vscdualdsp.h"
#include "hardware/hardware.h"
#include "instrument/vectorscopeinstrument.h"
#include "utility/fastlog.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"

#include <QByteArray>

#include <algorithm>
#include <iterator>

namespace {

// A grid point (sx d + cx, sy e + cy) for the distance d along the axis and e across
// it: e is d on the M/S cross and d plus the 4-channel offset on the L/R diagonals.
struct VscGridPoint
{
    // The factors are -1, 0 or 1 and the constants 0 or 1: {-1, 1, 0, 1} at d = 5 gives (-4, 1).
    int sx;
    int cx;
    int sy;
    int cy;
};

// Every grid has four base points; coarse dots add the first four extra points,
// large fine dots all twelve, so that each dot is 2 x 2 pixels.
const int VscCoarseExtras = 4;

// Down, up, right and left from the centre, as screen y grows downward.
const VscGridPoint VscCrossBase[] = {
    {0, 0, 1, 0},
    {0, 0, -1, 0},
    {1, 0, 0, 0},
    {-1, 0, 0, 0},
};
// The order matters: the first four shift the base points one pixel right and are the ones coarse
// grids take; the rest shift them right and down, then down.
const VscGridPoint VscCrossExtras[] = {
    {0, 1, 1, 0},
    {0, 1, -1, 0},
    {1, 1, 0, 0},
    {-1, 1, 0, 0},
    {0, 1, 1, 1},
    {0, 1, -1, 1},
    {1, 1, 0, 1},
    {-1, 1, 0, 1},
    {0, 0, 1, 1},
    {0, 0, -1, 1},
    {1, 0, 0, 1},
    {-1, 0, 0, 1},
};
const VscGridPoint VscDiagonalBase[] = {
    {1, 0, 1, 0},
    {-1, 0, 1, 0},
    {1, 0, -1, 0},
    {-1, 0, -1, 0},
};
const VscGridPoint VscDiagonalExtras[] = {
    {1, 1, 1, 0},
    {-1, 1, 1, 0},
    {1, 1, -1, 0},
    {-1, 1, -1, 0},
    {1, 1, 1, 1},
    {-1, 1, 1, 1},
    {1, 1, -1, 1},
    {-1, 1, -1, 1},
    {1, 0, 1, 1},
    {-1, 0, 1, 1},
    {1, 0, -1, 1},
    {-1, 0, -1, 1},
};

const int VscRadiusPer200 = 84;
const int VscLabelMargin = 30;
const int VscFineDivisor = 30;
const int VscSmallestFineStep = 4;
const int VscLargestSmallDotStep = 8;

// Each point word's trace: bit 0 set for trace B.
const int VscTraceBBit = 0x1;

} // namespace

// The radius is computed from the member size, so size must stay declared before it. The early
// returns leave the geometry valid for a view without an instrument or program.
VectorscopeView::VectorscopeView(int x, int y, int width, int height, VectorscopeInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , vscInstrument(instrument)
    , size(std::min(width, height))
    , centreX(x + width / 2)
    , centreY(y + height / 2)
    , radius(radiusForSize(size))
    , dualMode(instrument ? instrument->getDualVectorscopeMode() : DualVectorscopeModeNone)
{
    TRACE_FUNCTION();
    VscDsp* program = instrument ? instrument->getVscDsp() : nullptr;
    if (!program)
        return;
    // The second scope has its own control on a dual program; with another program it sets
    // nothing, so the first scope's radius is not overwritten.
    if (dualMode == DualVectorscopeModeSecond) {
        if (auto* dual = dynamic_cast<VscDualDsp*>(program))
            dual->setupVscControl2(radius);
        return;
    }
    program->setupVscControl1(radius);
}

VectorscopeView::~VectorscopeView()
{
    TRACE_FUNCTION();
}

// Room of 30 pixels is left for the labels; a view too small for that gets no scope
// rather than a negative radius.
int VectorscopeView::radiusForSize(int size)
{
    // Size 200 gives 84, as 168 fits into 170. Size 100 gives 42, but 84 exceeds 70, so it becomes
    // 35. Size 20 would give -5 and ends as 0.
    int r = size * VscRadiusPer200 / 200;
    if (2 * r > size - VscLabelMargin)
        r = (size - VscLabelMargin) / 2;
    return std::max(r, 0);
}

int VectorscopeView::pointX(int word)
{
    // The factor makes x move in half pixels: a field of 3 gives 192, which is 1.5 pixels.
    return signedBitField(word, 0, 12) * 64;
}

int VectorscopeView::pointY(int word)
{
    return signedBitField(word, 6, 18);
}

int VectorscopeView::gridStep() const
{
    if (vscInstrument && vscInstrument->getGridLine() == VectorscopeGridLineNormal)
        return 1;
    const int step = size / VscFineDivisor;
    // Size 200 gives 6; size 90 gives 3 and is raised to 4. From size 270 on the step is 9 or more
    // and the dots become large.
    return step <= 3 ? VscSmallestFineStep : step;
}

bool VectorscopeView::isLargeDots() const
{
    return gridStep() > VscLargestSmallDotStep;
}

void VectorscopeView::paintStaticBackground()
{
    const int r = radius;
    const uint32_t outside = getSM502SchemeColor(SchemeColor1);
    fillRect(x, y, width, (centreY - r) - y, outside);
    fillRect(x, centreY - r, (centreX - r) - x, 2 * r, outside);
    fillRect(centreX - r, centreY - r, 2 * r, 2 * r, getSM502SchemeColor(SchemeColor3));
    fillRect(centreX + r, centreY - r, x + width - (centreX + r), y + height - (centreY - r), outside);
    fillRect(x, centreY + r, width, y + height - (centreY + r), outside);
    drawgrid();
    InstrumentView::paintStaticBackground();
}

void VectorscopeView::drawgrid()
{
    clippingLine = getClippingLine();
    if (!vscInstrument)
        return;
    gridColour = getSM502InstrumentColor(vscInstrument->getGridColorIndex());
    const int step = gridStep();
    const bool large = isLargeDots();
    if (vscInstrument->getGridType() == VectorscopeGridTypeMS)
        drawCross(step, large);
    else
        drawDiagonals(step, large);
    drawLabels(getSM502SchemeColor(SchemeColor21));
}

void VectorscopeView::drawCross(int step, bool large)
{
    const bool coarse = step == 1;
    const int extras = large ? int(std::size(VscCrossExtras)) : coarse ? VscCoarseExtras : 0;
    // The first dot lies one step from the centre and the last inside the radius: radius 84 with
    // step 6 ends at 78.
    for (int d = step; d < radius; d += step) {
        for (const VscGridPoint& p : VscCrossBase)
            outPixelGrid(p.sx * d + p.cx, p.sy * d + p.cy);
        for (int i = 0; i < extras; ++i) {
            const VscGridPoint& p = VscCrossExtras[i];
            outPixelGrid(p.sx * d + p.cx, p.sy * d + p.cy);
        }
    }
}

// In 4-channel mode the upper half of the diagonals moves up and the lower half down,
// by a sixteenth of the radius.
void VectorscopeView::drawDiagonals(int step, bool large)
{
    const bool coarse = step == 1;
    const int extras = large ? int(std::size(VscDiagonalExtras)) : coarse ? VscCoarseExtras : 0;
    const int o = vscInstrument->getChannelMode() == VectorscopeChannelMode4 ? radius >> 4 : 0;
    // The offset shortens the loop so that d + o stays below the radius: radius 84 gives o = 5, so
    // d stays below 79.
    for (int d = step; d < radius - o; d += step) {
        for (const VscGridPoint& p : VscDiagonalBase)
            outPixelGrid(p.sx * d + p.cx, p.sy * (d + o) + p.cy);
        for (int i = 0; i < extras; ++i) {
            const VscGridPoint& p = VscDiagonalExtras[i];
            outPixelGrid(p.sx * d + p.cx, p.sy * (d + o) + p.cy);
        }
    }
}

void VectorscopeView::drawLabels(uint32_t colour)
{
    if (!g_font10 || !g_fb)
        return;
    const int r = radius;
    if (vscInstrument->getChannelMode() == VectorscopeChannelMode4) {
        g_font10->drawText(centreX - r - 2, centreY - r - 12, colour, "L", g_fb, m_defaultPitch);
        g_font10->drawText(centreX + r + 2, centreY - r - 12, colour, "R", g_fb, m_defaultPitch);
        g_font10->drawText(centreX - r - 2, centreY + r + 2, colour, "LS", g_fb, m_defaultPitch);
        g_font10->drawText(centreX + r + 2, centreY + r + 2, colour, "RS", g_fb, m_defaultPitch);
        return;
    }
    if (vscInstrument->getGridType() == VectorscopeGridTypeMS) {
        g_font10->drawText(centreX - 4, centreY - r - 12, colour, "M", g_fb, m_defaultPitch);
        g_font10->drawText(centreX - r - 10, centreY - 5, colour, "S", g_fb, m_defaultPitch);
        return;
    }
    drawCentredLabel(vscInstrument->getLChannelLabel(), centreX - r, centreY - r - 14, colour);
    drawCentredLabel(vscInstrument->getRChannelLabel(), centreX + r, centreY - r - 14, colour);
}

void VectorscopeView::drawCentredLabel(const QString& label, int x, int y, uint32_t colour)
{
    // The array must stay in a local variable, because constData points into it for both font
    // calls.
    const QByteArray text = label.toLocal8Bit();
    const int w = g_font10->getTextWidth(text.constData());
    g_font10->drawText(x - w / 2, y, colour, text.constData(), g_fb, m_defaultPitch);
}

void VectorscopeView::outPixelGrid(int dx, int dy)
{
    const int px = centreX + std::clamp(dx, -radius, radius);
    const int py = centreY + std::clamp(dy, -radius, radius);
    if (py >= clippingLine)
        return;
    // The inner max keeps the upper bound at 0 or above; std::clamp needs its bounds in order,
    // even with a resolution of 0.
    setPixel(std::clamp(px, 0, std::max(g_screen_x_res - 1, 0)), std::clamp(py, 0, std::max(g_screen_y_res - 1, 0)),
             gridColour);
}

// Positions are in 1/128 pixel. Each word draws its trace's previous point and the
// midpoint towards the new one, which the trace's next word draws, maybe in the next
// frame.
void VectorscopeView::paintDynamic()
{
    VscDsp* program = vscInstrument ? vscInstrument->getVscDsp() : nullptr;
    if (!program)
        return;
    const int* words = program->getBuffer();
    const int count = program->getBufferSize();
    int bottom = y + height;
    const int line = getClippingLine();
    if (line >= 0 && line < bottom)
        bottom = line;
    const long long left = (long long)x << SubPixelShift;
    const long long right = (long long)(x + width) << SubPixelShift;
    const long long top = (long long)y << SubPixelShift;
    const long long end = (long long)bottom << SubPixelShift;
    const long long originX = (long long)centreX << SubPixelShift;
    const long long originY = (long long)centreY << SubPixelShift;
    const uint32_t colour = getSM502InstrumentColor(vscInstrument->getWaveformColorIndex());
    // Dual scopes take alternating words of the buffer: the first 0, 2, 4 and the second 1, 3, 5.
    const int stepWords = dualMode == DualVectorscopeModeNone ? 1 : 2;
    const int first = dualMode == DualVectorscopeModeSecond ? 1 : 0;
    for (int i = first; i < count; i += stepWords) {
        const int w = words[i];
        // Skipped before the trace's point is touched, or the trace would jump to the filler's
        // position.
        if (w == FillerWord)
            continue;
        const int px = pointX(w);
        const int py = pointY(w);
        Point& last = (w & VscTraceBBit) ? lastB : lastA;
        const int ddx = (px - last.x) >> 1;
        const int ddy = (py - last.y) >> 1;
        // From last.x = 128 to px = 384, ddx is 128: the dots fall 1 and 2 pixels right of the
        // centre, and 384 waits for the next word.
        for (int k = 0; k < 2; ++k) {
            const long long sx = last.x + k * ddx + originX;
            const long long sy = last.y + k * ddy + originY;
            if (sx >= left && sx < right && sy >= top && sy < end)
                setPixel(int(sx >> SubPixelShift), int(sy >> SubPixelShift), colour);
        }
        // Stored even when the dots were outside the view, so the next midpoint starts from the
        // true position.
        last.x = px;
        last.y = py;
    }
}
