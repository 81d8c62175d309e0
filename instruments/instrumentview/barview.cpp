/*
 * Draws one meter bar per frame by copying parts of three images requested in initBars: one unlit,
 * one fully lit and one lit for gain. paintFast turns the current value into a length in pixels,
 * lets the held maximum replace it, and passes it to the horizontal or vertical painter, which
 * splits the bar into lit and unlit parts. The peak-hold mark goes on last, over the copied bar.
 * Copies go through the cache that belongs to the current frame buffer. initBars has to run first,
 * because the images and the orientation come from it.
 */
#include "instrumentview/barview.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "instrument/barattribute.h"
#include "instrumentview/barcache.h"
#include "utility/saturatedint.h"
#include "view/framebuffer.h"
#include "view/sm502.h"

#include <algorithm>
#include <cstdio>

namespace {

// In pixels along the bar.
constexpr int PeakHoldMarkThickness = 3;

BarCache* currentCache(BarCache* const (&caches)[3])
{
    // An index outside 0 to 2 is pulled to the nearest cache, so the array is never read out of
    // bounds.
    return caches[std::clamp(getFramebufferIndex(), 0, 2)];
}

} // namespace

BarView::BarView(int x, int y, int width, int height, int operationStart, int overStart, int thirdValue)
    : Widget(x, y, width, height, nullptr)
    , operationStart(operationStart)
    , overStart(overStart)
    , thirdValue(thirdValue)
{
    TRACE_FUNCTION();
    for (BarCache*& cache : caches)
        cache = new BarCache;
}

BarView::~BarView()
{
    TRACE_FUNCTION();
    // After setBarCache the pointers belong to another bar, and deleting them here would free them
    // twice.
    if (!ownsCaches)
        return;
    for (BarCache* cache : caches)
        delete cache;
}

void BarView::initBars(BarOrientation newOrientation, BarDesign newDesign, BarAttribute* newAttribute, Scale* newScale,
                       bool newLitOnly)
{
    TRACE_FUNCTION();
    attribute = newAttribute;
    scale = newScale;
    litOnly = newLitOnly;
    orientation = newOrientation;
    design = newDesign;
    // Uses the orientation stored just above. It also replaces an earlier setMaxHeight, so a limit
    // has to be set after initBars.
    maxHeight = barLength();
    // Cleared before the checks below, so that an early return leaves a bar that paintFast skips
    // instead of one with images of the old design.
    offImage = nullptr;
    onImage = nullptr;
    gainImage = nullptr;

    info.setSegmented(design != BarDesignSolid);
    info.setClassic(design == BarDesignClassic);
    // The offset is read here, so setOffset takes effect on the images only when called before
    // initBars.
    info.setOffset(offset);
    if (width < 1 || height < 1) {
        printf("wrong bar dimension: width: %i, height: %i\n", width, height);
        return;
    }
    if (!attribute) {
        printf("BarView::initBars: no bar attribute\n");
        return;
    }
    // On a vertical screen the two sides are swapped for the pitch, while the image keeps the
    // bar's own width and height.
    pitch = isVerticalScreen(g_screen_rotate) ? tagPitch(height, width) : tagPitch(width, height);
    info.setPitch(pitch);
    info.setWidth(width);
    info.setHeight(height);
    info.setScale(scale);
    info.setMarkerHeight(markerHeight);

    const int length = barLength();
    // Level 0 makes all three zones empty, which gives the unlit image. The other two are lit over
    // the full length and are cropped when painting.
    offImage = drawBar(0, false);
    onImage = drawBar(length, false);
    gainImage = drawBar(length, true);
}

// The image lit up to level; with a window smaller than the level only its top part
// is lit.
uint32_t* BarView::drawBar(int level, bool gainImage)
{
    TRACE_FUNCTION();
    info.setPosition(level);
    const uint32_t normal = getSM502InstrumentColor(attribute->getNormalColorIndex());
    // The zones stay separate but share one colour. singleColor is read while the images are made,
    // so it must be set before initBars.
    const bool oneColour = litOnly || singleColor || gainImage;
    info.setNormalColor(normal);
    info.setOperationColor(oneColour ? normal : getSM502InstrumentColor(attribute->getOperationColorIndex()));
    info.setOverColor(oneColour ? normal : getSM502InstrumentColor(attribute->getOverColorIndex()));
    info.setBackgroundColor(getSM502InstrumentColor(attribute->getBackgroundColorIndex()));
    info.setBarOrientation(orientation);

    const int a = operationStart;
    const int b = overStart;
    int starts[3] = {0, a, b};
    // Each zone ends at the level or at the next zone's start, and a zone above the level is
    // empty. With starts 60 and 80, level 70 gives 0-60, 60-70 and 80-80.
    const int ends[3] = {std::min(a, level), a < level ? std::min(b, level) : a, b < level ? level : b};
    long long total = 0;
    for (int zone = 0; zone < 3; ++zone)
        total += (long long)ends[zone] - starts[zone];
    // The number of pixels to leave dark at the low end. At level 70 with a window of 30 it is 40,
    // so the lit zones become 40-60 and 60-70. The sum is 64-bit so that extreme starts cannot
    // overflow it.
    const int excess = std::max(0, saturatedToInt(total - maxHeight));
    for (int zone = 0; zone < 3; ++zone) {
        // Limited to the zone's end, so a zone wholly below the window becomes empty and not
        // negative.
        if (starts[zone] < excess)
            starts[zone] = std::min(excess, ends[zone]);
    }
    info.setNormalStart(starts[0]);
    info.setNormalEnd(ends[0]);
    info.setOperationStart(starts[1]);
    info.setOperationEnd(ends[1]);
    info.setOverStart(starts[2]);
    info.setOverEnd(ends[2]);
    info.setSegmentHeight(getSegmentHeight(design));
    return info.create();
}

void BarView::initPeakhold(PeakholdFallbackTime time, bool useDspPeak)
{
    TRACE_FUNCTION();
    peakholdFallbackTime = time;
    // The height below comes from barLength(), which depends on the orientation, so call this
    // after initBars.
    peakHold.setPeakholdFallbackTime(time);
    peakHold.setHeight(barLength());
    peakHold.setUseDsp(useDspPeak);
}

void BarView::paintFast()
{
    if (!offImage || !onImage || !gainImage)
        return;
    BarCache* cache = currentCache(caches);
    const int v = getDspData();
    uint32_t* lit = gain ? gainImage : onImage;
    // Levels beyond the bar show as its ends; cut early so that rounding cannot overflow.
    int level = std::clamp(barLevelPixels(barLength(), v), 0, barLength());
    // Tracked even while the memory is not shown, so switching it on shows the maximum since the
    // last reset at once. The value is kept before segment rounding.
    if (memoryValue < level)
        memoryValue = level;
    if (memoryShown)
        level = memoryValue;
    // Classic bars light whole segments, so the rounding comes after the choice between live and
    // held level.
    if (design == BarDesignClassic)
        level = info.roundSegment(level);
    if (isHorizontal())
        paintHorizontal(cache, level, lit);
    else
        paintVertical(cache, level, lit);
    // Must follow the bar copy, which would otherwise paint over the mark. It gets the raw value,
    // not the rounded or held level.
    paintPeakHold(cache, v);
}

// A horizontal bar never lights its last column.
void BarView::paintHorizontal(BarCache* cache, int level, uint32_t* lit)
{
    if (level < 0)
        level = 0;
    // At least one column is lit, even at level 0.
    if (level == 0)
        level = 1;
    if (level >= width)
        level = width - 1;
    const int window = std::max(0, maxHeight);
    // The unlit part above the level. With litOnly it is not drawn, and what is in the buffer
    // there stays.
    if (!litOnly)
        cache->copyOffscreen(orientation, x + level, y, width - level, height, offImage, pitch, level, 0);
    // The window is shorter than the level. Level 70 with window 30 lights columns 40 to 70 and
    // draws 0 to 40 from the unlit image.
    if (window < level) {
        cache->copyOffscreen(orientation, x + level - window, y, window, height, lit, pitch, level - window, 0);
        if (!litOnly)
            cache->copyOffscreen(orientation, x, y, level - window, height, offImage, pitch, 0, 0);
    } else {
        cache->copyOffscreen(orientation, x, y, level, height, lit, pitch, 0, 0);
    }
}

// The low end is at the bottom, so a level counts up from y + height. With height 100, level 70
// and window 30, rows 0-30 are unlit, 30-60 lit and 60-100 unlit. Unlike the horizontal bar, this
// one can be lit over its full length.
void BarView::paintVertical(BarCache* cache, int level, uint32_t* lit)
{
    if (level <= 0)
        level = 1;
    if (level >= height)
        level = height;
    const int window = std::max(0, maxHeight);
    if (level < height && !litOnly)
        cache->copyOffscreen(orientation, x, y, width, height - level, offImage, pitch, 0, 0);
    if (window < level) {
        cache->copyOffscreen(orientation, x, y + height - level, width, window, lit, pitch, 0, height - level);
        if (!litOnly) {
            const int rest = level - window;
            cache->copyOffscreen(orientation, x, y + height - rest, width, rest, offImage, pitch, 0, height - rest);
        }
    } else {
        cache->copyOffscreen(orientation, x, y + height - level, width, level, lit, pitch, 0, height - level);
    }
}

// The mark is filled straight into the buffer; the cache forgets the stretch so that
// the next copy into this buffer restores the bar there.
void BarView::paintPeakHold(BarCache* cache, int v)
{
    // Returns before the update, so the peak hold does not advance in these modes.
    if (peakholdFallbackTime == PeakholdFallbackTimeOff || memoryShown || design == BarDesignClassic)
        return;
    peakHold.update(v, getDspDataNum());
    const int position = peakHold.getPeakHoldPixelPosition();
    const uint32_t colour = peakHoldColor(peakHold.getPeakHoldPixelLevel());
    if (isHorizontal()) {
        // The position counts from the high end. With width 100 and position 30 the mark covers
        // columns 67 to 70. Clamping makes it thinner at the ends instead of letting it leave the
        // bar.
        const int e = std::clamp(width - position, 0, width);
        const int s = std::clamp(e - PeakHoldMarkThickness, 0, width);
        fillRect(x + s, y, e - s, height, colour);
        cache->invalidate(x + s, e - s);
        return;
    }
    const int s = std::clamp(position, 0, height);
    const int e = std::clamp(position + PeakHoldMarkThickness, 0, height);
    fillRect(x, y + s, width, e - s, colour);
    cache->invalidate(y + s, e - s);
}

// Index -1: the colour of the zone the peak lies in.
uint32_t BarView::peakHoldColor(int pixelLevel)
{
    int index = attribute->getPeakholdColorIndex();
    if (index == -1) {
        switch (info.getSegment(pixelLevel)) {
        case 2:
            index = attribute->getOverColorIndex();
            break;
        case 1:
            index = attribute->getOperationColorIndex();
            break;
        default:
            index = attribute->getNormalColorIndex();
            break;
        }
    }
    return getSM502InstrumentColor(index);
}

bool BarView::mouseSlide(int, int)
{
    return false;
}

void BarView::setBarCache(BarView* other)
{
    TRACE_FUNCTION();
    // Sharing with itself would delete the caches and then keep the dangling pointers.
    if (!other || other == this)
        return;
    for (int i = 0; i < 3; ++i) {
        if (ownsCaches)
            delete caches[i];
        caches[i] = other->caches[i];
    }
    // Cleared after the loop, since all three own caches must be deleted first. If the other bar
    // borrows its caches too, their real owner must outlive both.
    ownsCaches = false;
}

void BarView::invalidate()
{
    TRACE_FUNCTION();
    // Affects one frame buffer; the caches of the other two keep their state.
    currentCache(caches)->invalidate();
}

BarCache* BarView::getBarCache(int index) const
{
    return index >= 0 && index < 3 ? caches[index] : nullptr;
}
