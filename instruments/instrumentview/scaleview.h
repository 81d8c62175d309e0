#pragma once

#include "instrument/barinstrument.h"
#include "view/tagpitch.h"
#include "view/widget.h"

#include <QByteArray>
#include <QRect>

#include <cstdint>
#include <vector>

class FastFont;
class Scale;
class ScaleText;

// Where the scale stands: labels on the low-coordinate side (left of vertical bars,
// above horizontal ones) with the ticks towards the bars, labels beyond the ticks, or
// labels in the middle with ticks to both sides.
enum ScalePosition : int {
    ScalePositionLeft = 0,
    ScalePositionRight = 1,
    ScalePositionCenter = 2,
};

// The scale beside a group of bars: ticks, labels with overlapping ones left out,
// three base lines with the headroom part marked, and the unit. Both versions, the
// normal one and the gain one (gain labels in red), are rendered into video memory
// once when the view is built; the update pass copies the chosen one. Created without
// a parent; its owner calls the update pass. GUI thread only.
class ScaleView : public Widget
{
public:
    // Bounds are screen coordinates. The size bases are the width and height of the
    // instrument's drawing area and choose the marker width. Font and scale are not owned.
    ScaleView(int x, int y, int width, int height, int sizeBasisA, int sizeBasisB, FastFont* font, Scale* scale,
              BarOrientation orientation, BarDesign design, int levelOffset, ScalePosition position, int headroom,
              bool headroomAtHighEnd, bool labelsShown, bool compact);
    ~ScaleView() override;

    // The extent across the bars that a scale with labels needs.
    static int getRequiredWidth(int sizeBasisA, int sizeBasisB, FastFont* font, Scale* scale,
                                BarOrientation orientation, bool centre, int levelOffset);

    void setGain(bool value) { gain = value; }
    // Where the labels of the normal or the gain image are drawn, in image coordinates.
    const std::vector<QRect>& getLabelRects(bool gainImage) const { return gainImage ? gainLabelRects : labelRects; }
    int getTextWidth() const { return textWidth; }
    BarOrientation getOrientation() const { return orientation; }
    // Where the unit is drawn on the screen, empty when none is: as wide as its place
    // and as tall as its lines.
    QRect getUnitRect() const;
    int getHeadroom() const { return headroom; }
    ScalePosition getScalePosition() const { return position; }

    void paintUpdate() override;
    // Copies again the labels that meet the screen rectangle, within the labels' band
    // (getTextWidth() across the scale), over a mark drawn there since the scale was.
    void repaintLabelsIn(const QRect& area);

private:
    // One version of the scale in video memory; null for an invalid size or when the
    // pool is exhausted.
    uint32_t* createGraphics(bool gainImage);
    // The pixel of a per-mille position along the scale.
    int alongScale(float position) const;
    void drawTick(uint32_t* image, int along, int from, int to, int colour);
    void drawBaseLines(uint32_t* image, int baseLine, int step);
    // The unit as drawn: empty when none is, its words on lines of their own when it is
    // too wide for its place.
    QByteArray unitText() const;
    int unitWidth() const;
    void drawUnit();

    int sizeBasisA;
    int sizeBasisB;
    FastFont* font;
    Scale* scale;
    BarOrientation orientation;
    BarDesign design;
    int levelOffset;
    ScalePosition position;
    // Pixels of the base lines' headroom part; 0 for none.
    int headroom;
    bool headroomAtHighEnd;
    bool labelsShown;
    // 2-pixel ticks and no unit.
    bool compact;
    bool gain = false;
    int textWidth = 0;
    int maxTextWidth = 0;
    // Never freed one by one: the pool is reset with every rebuild of the screen.
    uint32_t* normalImage = nullptr;
    uint32_t* gainImage = nullptr;
    tagPitch pitch;
    std::vector<QRect> labelRects;
    std::vector<QRect> gainLabelRects;
};

// A tick entry's per-mille position as an integer; the far ends of a float cannot
// reach the integer arithmetic.
long long proMillOf(float position);
// Marker width of a scale: 12 pixels from a size basis of 200 on (the height for
// horizontal, the width for vertical scales), else 8; twice that when centred.
int getMarkerWidth(int sizeBasisA, int sizeBasisB, BarOrientation orientation, bool centre);
// The widest level-adjusted label, normal or gain, of the entries with a normal label;
// at least the width of "999".
int getMaxTextWidth(FastFont* font, Scale* scale, int levelOffset);
// The label with the offset added when it is a number; the text itself for offset 0
// or a label that is no number. The result may lie in one static buffer that the
// next call overwrites.
const char* levelAdjust(int offset, const char* text);
// Mark or test the indices from .. to - 1; indices outside the vector are ignored.
void setPainted(std::vector<bool>& painted, int from, int to);
bool isPainted(const std::vector<bool>& painted, int from, int to);
// Whether a label over the indices from .. to - 1 lies inside the vector and keeps gap
// indices free to every label taken before; takes its indices when it does.
bool takeLabelRoom(std::vector<bool>& painted, int from, int to, int gap);
// The order in which count labels are placed: the two end labels first, so that they
// win over the ones between.
std::vector<size_t> endsFirstOrder(size_t count);
// Paints the labels, the two end labels first so that they win over the ones between;
// a label is left out where less than a space of the font would stay free between it
// and a label drawn before, or where it does not fit the image. Deletes every label,
// also when labels are not shown; answers where the drawn ones lie.
std::vector<QRect> paintScale(uint32_t* image, const tagPitch& pitch, int width, int height, FastFont* font,
                              BarOrientation orientation, std::vector<ScaleText*>& labels, bool labelsShown);
