/*
 * Draws loudspeaker symbols around a centre, and correlation scales at a distance from it. The
 * channel mode's type picks a row of the layout table, which sets the radius, the height of the
 * front row and the symbols shown. The constructor computes only centre and radius; repaint also
 * refreshes floatRadius and speakerDistance, which the drawing methods read, so they follow a new
 * size only after it has run. Symbols are cached by rotation, while a correlation scale is worked
 * out anew for each call.
 */
#include "instrumentview/ssamcbaseview.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/ssamcinstrument.h"
#include "instrumentview/speaker.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"
#include "view/sm502.h"

#include <algorithm>

namespace {

// Single bits, so that a layout can combine its symbols with OR and drawAllSpeaker can test each
// place against the combined mask.
enum SpeakerBit : unsigned {
    SpeakerL = 1u << 0,
    SpeakerR = 1u << 1,
    SpeakerC = 1u << 2,
    SpeakerLC = 1u << 3,
    SpeakerRC = 1u << 4,
    SpeakerLS = 1u << 5,
    SpeakerRS = 1u << 6,
    SpeakerS = 1u << 7,
    SpeakerLSS = 1u << 8,
    SpeakerRSS = 1u << 9,
};

struct ChannelModeLayout
{
    unsigned speakers;
    // The radius is a percentage of the view's shorter side, the height factor a percentage of the
    // speaker distance: at a distance of 168, 150 puts the front row 252 pixels above the centre.
    int radiusPercent;
    int heightFactor;
};

// By channel-mode type 0 to 8; L and R are always drawn.
const ChannelModeLayout ChannelModeLayouts[] = {
    {0, 35, 150},
    {0, 35, 150},
    {0, 35, 150},
    {SpeakerC | SpeakerS, 35, 150},
    {SpeakerC | SpeakerLS | SpeakerRS, 35, 150},
    {SpeakerC | SpeakerLS | SpeakerRS, 35, 150},
    {SpeakerC | SpeakerLC | SpeakerRC | SpeakerLS | SpeakerRS, 33, 155},
    {SpeakerC | SpeakerLS | SpeakerRS | SpeakerLSS | SpeakerRSS, 33, 155},
    {0, 35, 150},
};
// A group without a channel mode: L and R.
const ChannelModeLayout PlainLayout = {0, 35, 150};

// Types outside the table, among them the -1 of a missing channel mode, get the plain layout.
const ChannelModeLayout& layoutOf(int type)
{
    const int count = int(sizeof(ChannelModeLayouts) / sizeof(ChannelModeLayouts[0]));
    return type >= 0 && type < count ? ChannelModeLayouts[type] : PlainLayout;
}

// A symbol's point from the centre in the units e (diagonal), f (beside the centre
// speaker) and k (height of the front row).
struct SpeakerPlace
{
    const char* label;
    SpeakerBit bit;
    int eX;
    int fX;
    int eY;
    int kY;
    // Index into RotationByType, not a channel-mode type.
    int type;
};

const SpeakerPlace SpeakerPlaces[] = {
    {"L", SpeakerL, -1, 0, -1, 0, 5},
    {"R", SpeakerR, 1, 0, -1, 0, 2},
    {"C", SpeakerC, 0, 0, 0, -1, 0},
    {"LC", SpeakerLC, 0, -1, 0, -1, 0},
    {"RC", SpeakerRC, 0, 1, 0, -1, 0},
    {"LS", SpeakerLS, -1, 0, 1, 0, 4},
    {"RS", SpeakerRS, 1, 0, 1, 0, 3},
    {"S", SpeakerS, 0, 0, 1, 0, 6},
    {"LSS", SpeakerLSS, -1, 0, 0, 0, 7},
    {"RSS", SpeakerRSS, 1, 0, 0, 0, 8},
};

// Rotation index by symbol type: each type faces the centre from its place.
const int RotationByType[] = {0, 4, 1, 3, 5, 7, 4, 6, 2};

constexpr float DeadZoneShare = 0.03125f;
constexpr float SpeakerSizeDivisor = 3.5f;

// One scale of drawCorrelator, its sizes worked out; sign is 1, -1 or 0 (zero marker),
// bar the marker's length.
struct CorrelatorScale
{
    int dist;
    int thick;
    int half;
    int bar;
    int sign;
    uint32_t line;
    uint32_t marker;
};

// A scale too small for a marker's thickness has no marker to draw.
void fillMarker(int x, int y, int w, int h, uint32_t colour)
{
    if (w > 0 && h > 0)
        fillRect(x, y, w, h, colour);
}

// Side 0 lies above the centre, any other below. Tick direction 0 points up, 1 down; with another
// value the ticks vanish but the marker is still drawn. Positive values extend to the right of mx,
// negative ones to the left.
void drawHorizontalScale(const CorrelatorScale& s, int side, int tickDirection, int mx, int centreY)
{
    const int y = side == 0 ? centreY - s.dist : centreY + s.dist;
    const int x0 = mx - s.half;
    const int x1 = mx + s.half;
    int tick = 0;
    int offset = 0;
    if (tickDirection == 0) {
        tick = -s.thick;
        offset = -s.thick;
    } else if (tickDirection == 1) {
        tick = s.thick;
    }
    const int line = int(s.line);
    drawLine(x0, y, x1, y, line);
    drawLine(mx, y, mx, y + tick, line);
    drawLine(x0, y, x0, y + tick, line);
    drawLine(x1, y, x1, y + tick, line);
    // Side 0 moves the marker down by one row: with the line at 159, a thickness of 10 and ticks
    // upward it fills rows 150 to 159.
    const int top = y + offset + (side == 0 ? 1 : 0);
    if (s.sign > 0)
        fillMarker(mx, top, s.bar, s.thick, s.marker);
    else if (s.sign < 0)
        fillMarker(mx - s.bar, top, s.bar, s.thick, s.marker);
    else
        fillMarker(mx - 1, top, 2, s.thick, s.marker);
}

// Side 1 lies left of the centre, any other right; positive values extend upward. With a tick
// direction other than 2 or 3 the width stays 0 and fillMarker draws nothing.
void drawVerticalScale(const CorrelatorScale& s, int side, int tickDirection, int my, int centreX)
{
    const int x = side == 1 ? centreX - s.dist : centreX + s.dist;
    const int y0 = my - s.half;
    const int y1 = my + s.half;
    int tick = 0;
    int offset = 0;
    int width = 0;
    if (tickDirection == 2) {
        tick = -s.thick;
        offset = -s.thick;
        width = s.thick;
    } else if (tickDirection == 3) {
        tick = s.thick;
        offset = 1;
        width = s.thick;
    }
    const int line = int(s.line);
    drawLine(x, y0, x, y1, line);
    drawLine(x, y0, x + tick, y0, line);
    drawLine(x, my, x + tick, my, line);
    drawLine(x, y1, x + tick, y1, line);
    if (s.sign > 0)
        fillMarker(x + offset, my - s.bar, width, s.bar, s.marker);
    else if (s.sign < 0)
        fillMarker(x + offset, my, width, s.bar, s.marker);
    else
        fillMarker(x + offset, my - 1, width, 2, s.marker);
}

} // namespace

SsaMcBaseView::SsaMcBaseView(int x, int y, int width, int height, SsaMcInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , ssaMcInstrument(instrument)
{
    TRACE_FUNCTION();
    computeGeometry();
}

SsaMcBaseView::~SsaMcBaseView()
{
    TRACE_FUNCTION();
    // The pool takes their memory back only when the screen is rebuilt.
    for (Speaker*& speaker : speakers) {
        delete speaker;
        speaker = nullptr;
    }
}

void SsaMcBaseView::repaint()
{
    TRACE_FUNCTION();
    InstrumentView::repaint();
    // The channel mode may have changed since the last computation, and with it the radius
    // percentage.
    computeGeometry();
    floatRadius = float(radius);
    speakerDistance = radius;
}

// A 640 x 480 view at 35 percent has a radius of 168 and its centre 259 pixels down, at 54 percent
// of the height.
void SsaMcBaseView::computeGeometry()
{
    centreX = x + width / 2;
    centreY = y + height * 54 / 100;
    radius = std::min(width, height) * layoutOf(getChannelModeType()).radiusPercent / 100;
}

int SsaMcBaseView::getChannelModeType()
{
    AudioGroup* group = ssaMcInstrument ? ssaMcInstrument->getAudioGroup() : nullptr;
    ChannelMode* mode = group ? group->getChannelMode() : nullptr;
    return mode ? mode->getChannelModeType() : -1;
}

// A radius of 168 gives a symbol size of 48. The sprite stays owned by the cache and may be
// deleted by a later call for the same rotation, so callers must not keep the pointer.
VramSprite* SsaMcBaseView::getSpeaker(int rotation)
{
    if (rotation < 0 || rotation >= SpeakerSlots)
        return nullptr;
    const int size = saturatedTruncation(floatRadius / SpeakerSizeDivisor);
    const uint32_t key = getSM502SchemeColor(SchemeColor1);
    Speaker*& slot = speakers[rotation];
    // A new sprite takes new pool memory, so one of the same size and key is kept.
    if (slot && (slot->getWidth() != size || slot->getKey() != key)) {
        delete slot;
        slot = nullptr;
    }
    if (!slot)
        slot = new Speaker(rotation, size, key);
    return slot;
}

void SsaMcBaseView::drawSpeaker(const char* label, int x, int y, int symbolX, int symbolY, int type)
{
    Q_UNUSED(label);
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (type < 0 || type >= int(sizeof(RotationByType) / sizeof(RotationByType[0])))
        return;
    VramSprite* sprite = getSpeaker(RotationByType[type]);
    if (!sprite)
        return;
    const int w = sprite->getWidth();
    const int h2 = w / 2;
    int sy = symbolY;
    if (sy + w > this->y + height - h2)
        sy = this->y + height - h2;
    // symbolY is the symbol's centre, so half a size has to stay free above it. In a view 480
    // pixels high with size 48 the centre speaker falls at 7 and is moved to 24.
    if (sy < this->y + h2)
        sy = this->y + h2;
    sprite->drawCentered(symbolX, sy);
}

void SsaMcBaseView::drawAllSpeaker()
{
    const int type = getChannelModeType();
    const ChannelModeLayout& layout = layoutOf(type);
    const int d = speakerDistance;
    // For a distance of 168, e is 210, k 252 and f 67: L stands 210 to the left of and above the
    // centre, C 252 above it, and LC 67 to the left of C.
    const int e = d * 125 / 100;
    const int k = d * layout.heightFactor / 100;
    const int f = (2 * d) / 5;
    const unsigned drawn = SpeakerL | SpeakerR | layout.speakers;
    for (const SpeakerPlace& place : SpeakerPlaces) {
        if (!(drawn & place.bit))
            continue;
        const int sx = centreX + place.eX * e + place.fX * f;
        const int sy = centreY + place.eY * e + place.kY * k;
        drawSpeaker(place.label, sx, sy, sx, sy, place.type);
    }
}

void SsaMcBaseView::drawCorrelator(int side, int shift, int tickDirection, int lengthPercent, int thicknessPercent,
                                   int offsetPercent, int value, SchemeColor lineColour)
{
    // Shift 0 centres the scale, 2 and 3 move a horizontal one left or right by half the radius, 4
    // and 5 a vertical one up or down. A shift meant for the other orientation leaves the scale
    // centred.
    if (shift == 1 || shift < 0 || shift > 5 || side < 0 || side > 3)
        return;
    // Zeroed, so that sign and bar stay 0 when the value falls into the dead zone.
    CorrelatorScale scale{};
    scale.line = getSM502SchemeColor(lineColour);
    scale.half = radius * lengthPercent / 100;
    const int bar = saturatedTruncation(float(value) * CorrelationValueScale * float(scale.half));
    // With a half length of 160 the dead zone is 5: a bar of 5 pixels still shows the zero marker,
    // one of 6 is drawn as a bar.
    const int dead = saturatedTruncation(float(scale.half) * DeadZoneShare);
    scale.dist = std::min(saturatedTruncation(double(floatRadius) * (100 + offsetPercent) / 100.0), height / 2);
    scale.thick = saturatedTruncation(double(float(thicknessPercent) * floatRadius) / 100.0);
    if (bar > dead) {
        scale.sign = 1;
        scale.bar = bar;
        scale.marker = getSM502SchemeColor(SchemeColor18);
    } else if (bar < -dead) {
        scale.sign = -1;
        scale.bar = -bar;
        scale.marker = getSM502SchemeColor(SchemeColor19);
    } else {
        scale.marker = getSM502SchemeColor(SchemeColor20);
    }
    if (side == 0 || side == 3) {
        const int mx = shift == 2 ? centreX - radius / 2 : shift == 3 ? centreX + radius / 2 : centreX;
        drawHorizontalScale(scale, side, tickDirection, mx, centreY);
    } else {
        const int my = shift == 4 ? centreY - radius / 2 : shift == 5 ? centreY + radius / 2 : centreY;
        drawVerticalScale(scale, side, tickDirection, my, centreX);
    }
}
