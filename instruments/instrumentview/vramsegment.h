#pragma once

#include "instrument/barinstrument.h"
#include "instrumentview/linesegment.h"

#include <cstdint>

// Where a frame buffer holds the pixels of one bar image.
struct VramSegment
{
    explicit VramSegment(uint32_t* vram = nullptr)
        : vram(vram)
    {
    }

    // The block (x, y, w, h) was painted over: its stretch along the bar's axis.
    void invalidate(BarOrientation orientation, int x, int y, int w, int h);
    void invalidate() { segment.clear(); }

    // The image; owned by the bar image cache.
    uint32_t* vram;
    LineSegment segment;
};
