#pragma once

#include "view/vramsprite.h"

#include <QPointF>

#include <cstdint>

// The loudspeaker symbol of a channel position: a box with a cone, green on the
// transparent key, turned clockwise by rotation x 45 degrees (rotation 0: box at the
// top, cone opening downward). The surround and correlator views place it.
class Speaker : public VramSprite
{
public:
    // A size x size sprite with its own pixel memory from the pool.
    Speaker(int rotation, int size, uint32_t key);

    static constexpr int PointCount = 8;
    // Pixel position of corner index (0 to 7) of the symbol's outline on a sprite of
    // the size.
    static QPointF outlinePoint(int index, int rotation, int size);
};
