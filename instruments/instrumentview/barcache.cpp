/*
 * Copies parts of pre-drawn bar images into the frame buffer while leaving out pixels it already
 * shows. copyOffscreen() finds or adds the source image's entry, tells the other entries that the
 * block is being overwritten, lets its own entry trim the stretch and copies what remains.
 * Painting done by other means must be reported through invalidate(), or stale pixels stay.
 */
#include "instrumentview/barcache.h"

#include "hardware/hardware.h"
#include "view/framebuffer.h"
#include "view/sm502.h"

void BarCache::copyOffscreen(BarOrientation orientation, int x, int y, int w, int h, uint32_t* source,
                             const tagPitch& pitch, int sourceX, int sourceY)
{
    if (!source)
        return;
    VramSegment* target = nullptr;
    for (VramSegment& segment : segments) {
        if (segment.vram == source)
            target = &segment;
        else
            segment.invalidate(orientation, x, y, w, h);
    }
    if (!target) {
        segments.emplace_back(source);
        target = &segments.back();
    }

    const bool vertical = orientation == BarOrientationVertical;
    int start = vertical ? y : x;
    int length = vertical ? h : w;
    const int requested = start;
    target->segment.adjust(start, length);
    if (length <= 0)
        return;
    if (vertical) {
        // The source moves with the trimmed start: a request from 10 cut to 14 reads 4 pixels
        // further on.
        sourceY += start - requested;
        y = start;
        h = length;
    } else {
        sourceX += start - requested;
        x = start;
        w = length;
    }
    ::copyOffscreen(g_fb, tagPitch(g_physical_screen_x_res, g_physical_screen_y_res), x, y, w, h, source, pitch,
                    sourceX, sourceY);
}

void BarCache::invalidate(int start, int length)
{
    for (VramSegment& segment : segments)
        segment.segment.invalidate(start, length);
}

void BarCache::invalidate()
{
    for (VramSegment& segment : segments)
        segment.invalidate();
}
