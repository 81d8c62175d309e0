/*
 * Draws the loudness range by filling rectangles afresh in each dynamic pass, without the base's
 * bar images or DSP data. paintDynamic picks lengths and colours, drawBar turns levels into
 * clipped pixel runs, and fillRectSegmented paints them solid or as segments. Everything is read
 * from the instrument at each pass, so changed settings show at the next one.
 */
#include "instrumentview/lrabarview.h"

#include "config/schemecolor.h"
#include "instrument/lradefines.h"
#include "instrument/lrainstrument.h"
#include "utility/saturatedint.h"
#include "utility/scale.h"
#include "view/sm502.h"

#include <algorithm>

namespace {

constexpr int SegmentPitch = 5;
constexpr int SegmentLength = 4;
constexpr int BackgroundColour = 1;

uint32_t blendByte(uint32_t colour, int shift, float factor)
{
    // Clamping keeps a brightened byte from spilling into its neighbour: 200 times 1.4 is 280 and
    // becomes 255.
    const int value = saturatedTruncation(double(float((colour >> shift) & 0xFFu) * factor));
    return uint32_t(std::clamp(value, 0, 255)) << shift;
}

} // namespace

int roundSegment(int value)
{
    // 7 gives 11 / 5 = 2 and so 10.
    return ((value + SegmentPitch - 1) / SegmentPitch) * SegmentPitch;
}

uint32_t blend(uint32_t colour, float factor)
{
    return 0xFF000000u | blendByte(colour, 16, factor) | blendByte(colour, 8, factor) | blendByte(colour, 0, factor);
}

LraBarView::LraBarView(int x, int y, int width, int height, int operationStart, int overStart,
                       LraInstrument* instrument)
    : BarView(x, y, width, height, operationStart, overStart, 0)
    , instrument(instrument)
{
}

LraBarView::~LraBarView() = default;

bool LraBarView::isHorizontalBar() const
{
    return instrument->getBarOrientation() == BarOrientationHorizontal;
}

void LraBarView::paintDynamic()
{
    // Clears the whole bar first, since a shorter range would otherwise leave the previous one's
    // ends standing.
    fillRect(x, y, width, height, getSM502InstrumentColor(BackgroundColour));
    uint32_t centreColour = getSM502InstrumentColor(instrument->getCenterRangeColorIndex());
    uint32_t comfortColour = getSM502InstrumentColor(instrument->getComfortZoneColorIndex());
    uint32_t warningColour = getSM502InstrumentColor(instrument->getWarningRangeColorIndex());
    const float centre = instrument->getCenterRange();
    const float comfort = instrument->getComfortZone();
    const float reference = instrument->isRelative() ? instrument->getIntegratedDb() : 0.0f;
    const float lra = instrument->getLra();
    const LraColorAssignment assignment = instrument->getColorAssignment();
    // One run in a single colour: with centre 5 and comfort 10, a range of 12 is all warning
    // colour and one of 7 all comfort colour.
    if (assignment == LraColorAssignmentSwap) {
        drawBar(reference, lra, lra > comfort ? warningColour : lra > centre ? comfortColour : centreColour);
        return;
    }
    if (assignment == LraColorAssignmentBlend) {
        const uint32_t base = getSM502InstrumentColor(instrument->getBlendColorIndex());
        centreColour = base;
        comfortColour = blend(base, 1.2f);
        warningColour = blend(base, 1.4f);
    }
    // Longest run first, as each later one covers the middle or lower part of the one before. With
    // centre 5, comfort 10 and a range of 12, the runs are 12, 10 and 5 long; a range of 7 gives 7
    // and 5.
    if (lra > comfort)
        drawBar(reference, lra, warningColour);
    if (lra > centre)
        drawBar(reference, lra > comfort ? comfort : lra, comfortColour);
    drawBar(reference, lra > centre ? centre : lra, centreColour);
}

void LraBarView::drawBar(float reference, float length, uint32_t colour)
{
    Scale* scale = instrument->getScale();
    if (!scale)
        return;
    const bool horizontal = isHorizontalBar();
    const int barLength = horizontal ? width : height;
    int a = 0;
    int b = 0;
    switch (instrument->getMode()) {
    case LraModeBar:
        a = scale->getValueByDb(length, barLength);
        b = scale->getValueByDb(0.0f, barLength);
        break;
    case LraModeMagicEyeAbsolute:
    case LraModeMagicEyeRelative:
    case LraModeMagicEyeRelativeNumeric:
        // Half the range lies on each side of the reference: 8 around -23 runs from -19 to -27.
        // Here a is the upper level's position and b the lower's, and the run needs a below b.
        a = scale->getValueByDb(length / 2.0f + reference, barLength);
        b = scale->getValueByDb(length / -2.0f + reference, barLength);
        break;
    default:
        break;
    }
    a = std::max(a, 0);
    b = std::max(b, 0);
    if (horizontal) {
        a = a >= width ? width - 1 : a;
        b = b >= width ? width - 1 : b;
        const int n = std::max(b - a, 0);
        // Mirrored, because positions count from the right edge: width 200, a 50 and b 120 give 70
        // pixels starting at x + 80.
        fillRectSegmented(x + width - a - n, y, n, height, colour);
    } else {
        a = a >= height - 3 ? height - 3 : a;
        b = b >= height - 3 ? height - 3 : b;
        const int n = std::max(b - a, 0);
        fillRectSegmented(x, y + a, width, n, colour);
    }
}

void LraBarView::fillRectSegmented(int x0, int y0, int w, int h, uint32_t colour)
{
    if (instrument->getBarDesign() != BarDesignSegment) {
        fillRect(x0, y0, w, h, colour);
        return;
    }
    if (isHorizontalBar()) {
        // A started segment counts as whole, and starts snap to a fixed grid so that segments stay
        // put while the run moves: x0 13 and w 12 give three, at 15, 20 and 25.
        const int n = roundSegment(w) / SegmentPitch;
        for (int i = 0; i < n; ++i)
            fillRect(roundSegment(x0 + SegmentPitch * i), y0, SegmentLength, h, colour);
    } else {
        const int n = roundSegment(h) / SegmentPitch;
        for (int i = 0; i < n; ++i)
            fillRect(x0, roundSegment(y0 + SegmentPitch * i), w, SegmentLength, colour);
    }
}
