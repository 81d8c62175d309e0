#pragma once

#include "instrument/barinstrument.h"
#include "instrumentview/vramsegment.h"
#include "view/tagpitch.h"

#include <cstdint>
#include <vector>

// What one frame buffer already shows of the images a bar (or bars sharing the cache)
// copied into it, so that a copy writes only the pixels that differ. Keyed by image,
// in order of first use. GUI thread only.
class BarCache
{
public:
    // Copies the block (x, y, w, h) of the frame buffer from the image at (sourceX,
    // sourceY), leaving out what the buffer holds of that image already.
    void copyOffscreen(BarOrientation orientation, int x, int y, int w, int h, uint32_t* source,
                       const tagPitch& pitch, int sourceX, int sourceY);
    // The stretch was painted over by other means.
    void invalidate(int start, int length);
    // The next copies redraw everything.
    void invalidate();

    const std::vector<VramSegment>& getSegments() const { return segments; }

private:
    std::vector<VramSegment> segments;
};
