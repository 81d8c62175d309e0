#pragma once

#include "instrument/barinstrument.h"
#include "view/tagpitch.h"

#include <QPainterPath>

#include <cstdint>

class Scale;

// The grey dotted scale ticks drawn across bars.
constexpr int BarTickColour = int(0xff808080u);
constexpr int BarTickPattern = 0x55555555;

// The description of one pre-rendered bar image and, at the same time, its key in the
// process-wide image cache: bars that ask for equal fields between two rebuilds of the
// screen share one image in video memory. Lengths are pixels along the bar from its
// low end (bottom or left), in logical, unrotated coordinates; the image itself is
// stored in the screen's rotation. GUI thread only.
class BarGraphicsInfo
{
public:
    // Colours of the classic design.
    enum SegmentColor : int {
        SegmentColorUnlit = 0,
        SegmentColorUnlitOver = 1,
        SegmentColorLit = 2,
        SegmentColorLitOver = 3,
    };

    BarGraphicsInfo() = default;

    // Every field but the offset.
    bool operator==(const BarGraphicsInfo& other) const;
    bool operator!=(const BarGraphicsInfo& other) const { return !(*this == other); }

    // The image for the current fields, from the cache or rendered into video memory;
    // owned by the cache and reclaimed by the next reset of the pool. Null for an
    // invalid size or when the pool is exhausted; nothing is cached then.
    uint32_t* create();
    // Draws the image for the current fields into a surface of the bar's size laid out
    // by the pitch.
    void render(uint32_t* image);

    // Rendering steps. Neither clips: callers keep the rectangle inside the surface.
    void fillRectOffscreenDirect(uint32_t* image, int x, int y, int w, int h, uint32_t colour);
    // Draws segments on a black ground and copies the rectangle, cut to the bar, into the
    // surface.
    void fillRectOffscreenSegmented(uint32_t* image, int x, int y, int w, int h, uint32_t colour);
    // The scale's ticks of a solid bar; nothing without a scale.
    void drawScale(uint32_t* image);
    // A dotted tick across the bar at a position along it, cut to the image.
    void drawTickAcross(uint32_t* image, int at, int from, int to);

    // v rounded up to a whole number of segments.
    int roundSegment(int v) const;
    // 2 when pos lies in the over zone, else 1 in the operation zone, else 0.
    int getSegment(int pos) const;
    static uint32_t getSegmentColor(SegmentColor color);

    void setScale(Scale* value) { scale = value; }
    void setPitch(const tagPitch& value) { pitch = value; }
    void setWidth(int value) { width = value; }
    void setHeight(int value) { height = value; }
    void setBackgroundColor(uint32_t value) { backgroundColor = value; }
    void setNormalColor(uint32_t value) { normalColor = value; }
    void setOperationColor(uint32_t value) { operationColor = value; }
    void setOverColor(uint32_t value) { overColor = value; }
    void setBarOrientation(BarOrientation value) { orientation = value; }
    void setPosition(int value) { position = value; }
    void setNormalEnd(int value) { normalEnd = value; }
    void setNormalStart(int value) { normalStart = value; }
    void setOperationEnd(int value) { operationEnd = value; }
    void setOperationStart(int value) { operationStart = value; }
    void setOverEnd(int value) { overEnd = value; }
    void setOverStart(int value) { overStart = value; }
    void setOffset(int value) { offset = value; }
    void setSegmented(bool value) { segmented = value; }
    void setClassic(bool value) { classic = value; }
    void setSegmentHeight(int value) { segmentHeight = value; }
    void setMarkerHeight(int value) { markerHeight = value; }

private:
    bool isHorizontal() const { return orientation == BarOrientationHorizontal; }
    int length() const { return isHorizontal() ? width : height; }
    // The segment pitch that divisions use: at least 1.
    int segmentStep() const;
    // The surface the pitch asks for, in pixels; -1 when it does not hold the bar.
    long long surfacePixels() const;
    void drawBody(uint32_t* image);
    void drawZone(uint32_t* image, int start, int end, uint32_t colour, SegmentColor litColor);
    void drawSegmentScaleLines(QPainter& painter, int x, int y, int w, int h);

    Scale* scale = nullptr;
    tagPitch pitch;
    int width = 0;
    int height = 0;
    uint32_t backgroundColor = 0;
    uint32_t normalColor = 0;
    uint32_t operationColor = 0;
    uint32_t overColor = 0;
    BarOrientation orientation = BarOrientationVertical;
    int position = 0;
    int normalEnd = 0;
    int normalStart = 0;
    int operationEnd = 0;
    int operationStart = 0;
    int overEnd = 0;
    int overStart = 0;
    int offset = 0;
    bool segmented = false;
    bool classic = false;
    int segmentHeight = 0;
    int markerHeight = 0;
};

// Segment pitch of a design: 3 classic, 5 segment, 1 for any other.
int getSegmentHeight(BarDesign design);
// Stores one pixel at a logical point of a rotated surface; no range check, for the
// renderers' inner loops.
void setPixelDirect(uint32_t* image, const tagPitch& pitch, int x, int y, uint32_t colour);
// Forgets every cached image without freeing: the screen rebuild resets the pool
// right after.
void clearBarGraphicsCache();
// The rounded outline of a bar frame with optional V notches marking positions: top
// and bottom marks counted from the right edge, left and right marks from the top
// edge; 0 for none.
QPainterPath createBarFramePathPath(int x, int y, int width, int height, int radius, int topMark1, int topMark2,
                                    int bottomMark, int leftMark1, int leftMark2, int rightMark);
