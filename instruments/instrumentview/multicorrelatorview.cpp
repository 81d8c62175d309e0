/*
 * Shows correlation values in one of three layouts: bars around a square for surround, a separate
 * stereo bar view, or one vertical stripe per channel. repaint() sets the geometry that the other
 * methods share through centre, radius and floatRadius. The static background paints fills and
 * labels and, for the stripe layout, also builds the stripe list that drawLfe() walks on each
 * frame, so it has to run first. paintDynamic() picks the layout and draws the current values, and
 * the static foreground adds the leader lines.
 */
#include "instrumentview/multicorrelatorview.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrumentview/stereocorrelatorbarview.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"

#include <QByteArray>
#include <QPoint>

#include <initializer_list>

namespace {

constexpr float CircleGrowth = 1.15f;
constexpr float LfeDeadZoneShare = 0.03125f;
constexpr int ScaleThicknessPercent = 7;
// Stripes start 30 pixels below the view's top and are 60 shorter than the view, which leaves 30
// pixels at each end for the labels.
constexpr int StripeTop = 30;
constexpr int StripeMargin = 60;
constexpr uint32_t LeaderLineColour = 0xFF0000FFu;

// Words in the order they are read; word 10 is not.
const int CorrelationWords[] = {0, 1, 2, 4, 5, 3, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17};
// Sizes an array indexed by word number, so it must not be lower than any word in the two tables.
// The unread word 10 keeps an unused entry.
constexpr int HighestWord = 17;

enum DrawnFor {
    DrawnAlways,
    // Channel-mode types 4 to 7.
    DrawnSurround,
    // Channel-mode type 7.
    DrawnSurroundPlus,
};

// One correlation bar: the word that supplies its value, the channel-mode types it appears for,
// and the arguments handed to drawCorrelator().
struct CorrelatorScaleRow
{
    int word;
    DrawnFor drawnFor;
    int side;
    int shift;
    int tickDirection;
    int lengthPercent;
    int offsetPercent;
    SchemeColor lineColour;
};

// In drawing order.
const CorrelatorScaleRow CorrelatorScaleRows[] = {
    {11, DrawnSurroundPlus, 1, 4, 2, 32, 1, SchemeColor16},
    {12, DrawnSurroundPlus, 1, 5, 2, 32, 1, SchemeColor16},
    {13, DrawnSurroundPlus, 1, 4, 2, 22, -27, SchemeColor16},
    {14, DrawnSurroundPlus, 2, 4, 3, 32, 1, SchemeColor16},
    {15, DrawnSurroundPlus, 2, 5, 3, 32, 1, SchemeColor16},
    {16, DrawnSurroundPlus, 2, 4, 3, 22, -27, SchemeColor16},
    {17, DrawnSurroundPlus, 3, 0, 0, 72, -22, SchemeColor16},
    {0, DrawnAlways, 0, 0, 1, 72, -7, SchemeColor16},
    {4, DrawnAlways, 0, 2, 0, 32, 7, SchemeColor17},
    {5, DrawnAlways, 0, 3, 0, 32, 7, SchemeColor17},
    {1, DrawnAlways, 1, 0, 3, 72, -7, SchemeColor16},
    {2, DrawnAlways, 2, 0, 2, 72, -7, SchemeColor16},
    {3, DrawnSurround, 3, 0, 0, 72, -7, SchemeColor16},
    {6, DrawnSurround, 1, 0, 3, 32, -50, SchemeColor16},
    {8, DrawnSurround, 1, 0, 2, 32, -85, SchemeColor16},
    {9, DrawnSurround, 2, 0, 3, 32, -85, SchemeColor16},
    {7, DrawnSurround, 2, 0, 2, 32, -50, SchemeColor16},
};

// The groups nest. Type 7 draws all 17 rows, types 4 to 6 draw 10, and any other type draws the 5
// rows marked DrawnAlways.
bool isDrawn(DrawnFor drawnFor, int type)
{
    switch (drawnFor) {
    case DrawnSurround:
        return type >= 4 && type <= 7;
    case DrawnSurroundPlus:
        return type == 7;
    default:
        return true;
    }
}

// Segments one after the other, each from the end of the one before.
void drawChain(QPoint from, std::initializer_list<QPoint> steps)
{
    // Steps are offsets, not positions. The start is a copy that moves along, so the caller's
    // point stays usable for another chain.
    for (const QPoint& step : steps) {
        const QPoint to = from + step;
        drawLine(from.x(), from.y(), to.x(), to.y(), int(LeaderLineColour));
        from = to;
    }
}

// k percent of the float radius.
int percentOf(float floatRadius, int k)
{
    // The fraction is cut off: 14 percent of 115 is 16.1 and gives 16.
    return saturatedTruncation(double(float(k) * floatRadius) / 100.0);
}

} // namespace

// Whether there is a stereo bar is settled once, here. isStereoGroup() asks the instrument anew
// each time, so users of the bar check the pointer as well.
MulticorrelatorView::MulticorrelatorView(int x, int y, int width, int height, MulticorrelatorInstrument* instrument)
    : SsaMcBaseView(x, y, width, height, instrument)
    , mcInstrument(instrument)
{
    TRACE_FUNCTION();
    if (instrument && instrument->isStereo())
        stereoBar = std::make_unique<StereoCorrelatorBarView>(x, y, width, height, instrument);
}

MulticorrelatorView::~MulticorrelatorView()
{
    TRACE_FUNCTION();
}

// The base class has to set the radius first, and speakerDistance must take it before it grows, so
// that speakers keep the smaller distance. A radius of 101 becomes 116, cut from 116.15, while
// floatRadius keeps its fraction.
void MulticorrelatorView::repaint()
{
    TRACE_FUNCTION();
    SsaMcBaseView::repaint();
    speakerDistance = radius;
    radius = saturatedTruncation(CircleGrowth * float(radius));
    floatRadius = CircleGrowth * floatRadius;
}

void MulticorrelatorView::paintUpdate()
{
    InstrumentView::paintUpdate();
    if (stereoBar)
        stereoBar->paintUpdate();
}

// With a stereo bar, the bar's own limits decide instead of the general ones.
bool MulticorrelatorView::isTooSmall()
{
    return stereoBar ? stereoBar->isTooSmall() : InstrumentView::isTooSmall();
}

// A mode other than normal is not enough: the group's channel mode must allow the layout too. A
// missing instrument, group or channel mode gives false.
bool MulticorrelatorView::isLfeLayout()
{
    if (!mcInstrument || mcInstrument->getMode() == MulticorrelatorModeNormal)
        return false;
    AudioGroup* group = mcInstrument->getAudioGroup();
    ChannelMode* mode = group ? group->getChannelMode() : nullptr;
    return mode && mode->isMulticorrelatorLfeAllowed();
}

bool MulticorrelatorView::isStereoGroup()
{
    return mcInstrument && mcInstrument->isStereo();
}

// The stripe layout is tested before the stereo case. A stereo group outside it gets no fills or
// speakers here, only what the base class paints last.
void MulticorrelatorView::paintStaticBackground()
{
    if (isLfeLayout())
        paintLfeLabels();
    else if (!isStereoGroup()) {
        paintStaticBackgroundFrame();
        drawAllSpeaker();
    }
    InstrumentView::paintStaticBackground();
}

// Relies on isLfeLayout() having been true, which guarantees the instrument pointer. One or no
// channels end the call before the division by count - 1.
void MulticorrelatorView::paintLfeLabels()
{
    AudioGroup* group = mcInstrument->getAudioGroup();
    const int count = group ? group->getChannelCount() : 0;
    if (count <= 1 || !g_font10)
        return;
    // One slot for each channel but the LFE one, with stripes in the middle of their slots. Six
    // channels in a width of 500 give a step of 100 and stripes at x + 50, 150, 250, 350 and 450.
    const int step = width / (count - 1);
    int stripeX = x + step / 2;
    const uint32_t colour = getSM502SchemeColor(SchemeColor21);
    QByteArray lfeLabel;
    stripes.clear();
    for (int channel = 0; channel < count; ++channel) {
        const QByteArray label = group->getUserChannelLabel(channel).toLatin1();
        // The channel is recognised by its logical label, while the text drawn is the user label.
        // Skipping it without moving stripeX leaves no gap in the row.
        if (group->getLogicalChannelLabel(channel) == QLatin1String("LFE")) {
            lfeLabel = label;
            continue;
        }
        const int textWidth = g_font10->getTextWidth(label.constData());
        g_font10->drawTextInRect(stripeX - textWidth / 2, y + 8, textWidth + 1, 15, colour, label.constData(), g_fb,
                                 m_defaultPitch);
        // The stripe keeps its real channel number, because its place in the list no longer
        // matches once the LFE channel has been skipped.
        stripes.push_back(std::make_unique<StripeInfo>(stripeX, y + StripeTop, height - StripeMargin, channel));
        stripeX += step;
    }
    g_font10->drawTextInRect(x + width / 2 - 30, y + height - 20, 60, 15, colour, lfeLabel.constData(), g_fb,
                             m_defaultPitch);
}

// Five fills cover the view: a band above, the left side, the centre square in its own colour, the
// right side and a band below. The square uses the enlarged radius, so repaint() has to come
// first.
void MulticorrelatorView::paintStaticBackgroundFrame()
{
    const uint32_t background = getSM502SchemeColor(SchemeColor1);
    const int r = radius;
    fillRect(x, y, width, centreY - r - y, background);
    fillRect(x, centreY - r, centreX - r - x, 2 * r, background);
    fillRect(centreX - r, centreY - r, 2 * r, 2 * r, getSM502SchemeColor(SchemeColor3));
    // This fill runs down to the view's lower edge and overlaps the last band, which has the same
    // colour. With y 0, height 400, centre 200 and radius 115 it is 315 high, starting at 85.
    fillRect(centreX + r, centreY - r, x + width - centreX - r, y + height - centreY + r, background);
    fillRect(x, centreY + r, width, y + height - centreY - r, background);
}

// Without an instrument the last branch runs and draws its bars from zero values.
void MulticorrelatorView::paintDynamic()
{
    if (mcInstrument && mcInstrument->getMode() != MulticorrelatorModeNormal)
        drawLfe();
    else if (isStereoGroup())
        drawAllStereoCorrelators();
    else
        drawAllMultiCorrelators();
}

void MulticorrelatorView::drawAllStereoCorrelators()
{
    if (stereoBar)
        stereoBar->paintDynamic();
}

void MulticorrelatorView::drawAllMultiCorrelators()
{
    // All values are read before anything is drawn, because reading and drawing follow different
    // orders. Indexing by word number links the two tables.
    int values[HighestWord + 1] = {};
    for (int word : CorrelationWords)
        values[word] = mcInstrument ? correlationValue(mcInstrument->getSsaCorrDat(word)) : 0;
    const int type = getChannelModeType();
    for (const CorrelatorScaleRow& row : CorrelatorScaleRows) {
        if (!isDrawn(row.drawnFor, type))
            continue;
        drawCorrelator(row.side, row.shift, row.tickDirection, row.lengthPercent, ScaleThicknessPercent,
                       row.offsetPercent, values[row.word], row.lineColour);
    }
}

// Each frame clears the stripe, redraws its lines and puts the bar on top, so nothing of the
// previous bar remains.
void MulticorrelatorView::drawLfe()
{
    const uint32_t background = getSM502SchemeColor(SchemeColor1);
    const int line = int(getSM502SchemeColor(SchemeColor17));
    for (const auto& stripe : stripes) {
        const int value = mcInstrument ? correlationValue(mcInstrument->getLfeCorrDat(stripe->channel)) : 0;
        const int h = stripe->height;
        const int w = radius * 14 / 100;
        const int x0 = stripe->x - w / 2;
        const int x1 = x0 + w;
        const int top = stripe->y;
        const int mid = top + h / 2;
        // Twice the halved height, so that the middle line lies exactly between the outer ones: a
        // height of 141 gives mid at top + 70 and bottom at top + 140.
        const int bottom = top + (h / 2) * 2;
        fillOnScreen(x0, top, w, h, background);
        drawLine(x0, top, x1, top, line);
        drawLine(x0, mid, x1, mid, line);
        drawLine(x0, bottom, x1, bottom, line);
        drawLine(x0, top, x0, bottom, line);
        // Half the stripe's height is the bar's unit: with h 140, a scaled value of 0.5 gives 35
        // pixels above the middle and -0.5 gives 35 below.
        const int bar = saturatedTruncation(float(value) * CorrelationValueScale * float(h) / 2.0f);
        // The threshold is a 32nd of the stripe's width, cut to whole pixels. A width of 64 gives
        // 2, so bars of -2 to 2 become the centre mark; a width of 16 gives 0, so only a bar of 0
        // does.
        const int dead = saturatedTruncation(LfeDeadZoneShare * float(w));
        if (bar > dead)
            fillOnScreen(x0, mid - bar, w, bar, getSM502SchemeColor(SchemeColor18));
        else if (bar < -dead)
            fillOnScreen(x0, mid, w, -bar, getSM502SchemeColor(SchemeColor19));
        else
            fillOnScreen(x0, mid - 1, w, 2, getSM502SchemeColor(SchemeColor20));
    }
}

// The leader lines belong to the surround layout alone, so stereo groups and the other modes leave
// after the base class has painted.
void MulticorrelatorView::paintStaticForeground()
{
    InstrumentView::paintStaticForeground();
    if (!mcInstrument || mcInstrument->getMode() != MulticorrelatorModeNormal || isStereoGroup())
        return;
    drawLeaderLines();
    if (getChannelModeType() == 7)
        drawSurroundPlusLeaderLines();
}

// Lines come in pairs mirrored about cx. Above the centre the inner pair is joined by a crossbar
// with a stem, and the outer pair bends outwards; below, the inner pair bends outwards and the
// outer pair inwards.
void MulticorrelatorView::drawLeaderLines()
{
    const int cx = centreX;
    const int cy = centreY;
    // Taken from the whole-number radius, unlike the three lengths below. With both radii at 115,
    // c is 8, a 16, b 57 and h 46, which puts y1 at cy - 46 and y4 at cy - 78.
    const int c = radius * 7 / 100;
    const int a = percentOf(floatRadius, 14);
    const int b = percentOf(floatRadius, 50);
    const int h = percentOf(floatRadius, 40);
    const int y1 = cy - h;
    const int y2 = y1 - 2 * c;
    const int y3 = y2 - c;
    const int y4 = y3 - c;
    const int y5 = cy + h;
    const int y6 = y5 + c;
    const int y7 = y6 + c / 2;
    const int y8 = y7 + c;
    const int y9 = y8 + c / 2;
    const int lines[][4] = {
        {cx - b, y1, cx - b, y2}, {cx - b, y2, cx - b - c, y3}, {cx - a, y1, cx - a, y2}, {cx + a, y1, cx + a, y2},
        {cx, y2, cx, y4},         {cx - a, y2, cx + a, y2},     {cx + b, y1, cx + b, y2}, {cx + b, y2, cx + b + c, y3},
        {cx - b, y5, cx - b, y8}, {cx - b, y8, cx - b + c, y9}, {cx - a, y5, cx - a, y6}, {cx - a, y6, cx - a - c, y7},
        {cx + a, y5, cx + a, y6}, {cx + a, y6, cx + a + c, y7}, {cx + b, y5, cx + b, y8}, {cx + b, y8, cx + b - c, y9},
    };
    for (const auto& l : lines)
        drawLine(l[0], l[1], l[2], l[3], int(LeaderLineColour));
}

// The left and right chains mirror each other by negated x steps. With floatRadius 115 the first
// starts at (cx - 80, cy - 85), takes steps of 5, 28 and 5 to the right and ends at (cx - 42, cy -
// 95).
void MulticorrelatorView::drawSurroundPlusLeaderLines()
{
    const auto p = [this](int k) { return percentOf(floatRadius, k); };
    const int cx = centreX;
    const int cy = centreY;
    const int e = p(5);
    const QPoint e1(cx - p(72), cy + p(44));
    const QPoint f1(cx + p(72), cy + p(44));
    drawChain(QPoint(cx - p(70), cy - p(74)), {QPoint(e, -e), QPoint(p(25), 0), QPoint(e, -e)});
    drawChain(QPoint(cx - p(73), cy - p(23)), {QPoint(0, p(10)), QPoint(-e, e)});
    drawChain(QPoint(cx + p(70), cy - p(74)), {QPoint(-e, -e), QPoint(-p(25), 0), QPoint(-e, -e)});
    drawChain(QPoint(cx + p(73), cy - p(23)), {QPoint(0, p(10)), QPoint(e, e)});
    // Two separate chains start at the same point, since one chain would begin its second segment
    // at the end of the first instead of branching.
    drawChain(e1, {QPoint(0, p(25))});
    drawChain(e1, {QPoint(-e, -e)});
    drawChain(f1, {QPoint(0, p(25))});
    drawChain(f1, {QPoint(e, -e)});
}
