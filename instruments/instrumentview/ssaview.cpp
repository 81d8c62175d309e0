/*
 * Draws a surround level picture around a centre point: arms as long as the channel levels, edges
 * between them bent by the correlations, and on top a dominance cross, correlation markers and an
 * LFE phase warning. One table, looked up by channel-mode type, says which channel feeds which
 * role and which parts exist. repaint() derives sizes and presence flags from the geometry and
 * prepares the tick ring as a sprite; paintStaticBackground() puts that ring down, and
 * paintDynamic() draws the moving parts from the instrument's current words. A new size, scale or
 * channel mode therefore needs repaint() before the next frame.
 */
#include "instrumentview/ssaview.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/schemecolor.h"
#include "instrument/ssainstrument.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>

namespace {

constexpr int SsaTypeStereo = 2;
constexpr int SsaType51 = 5;
constexpr int SsaType71 = 6;
constexpr int SsaType71Dd = 7;

constexpr float CorrelatorOffGrowth = 1.05f;
constexpr float LoudnessScaleShare = 0.85f;
// A level word uses 24 bits: bit 23 is the over flag and the lower 23 bits are the magnitude.
constexpr int SsaWordMask = 0xFFFFFF;
constexpr int SsaLevelMask = 0x7FFFFF;
constexpr int SsaOverFlag = 0x800000;

// Roles L, R, C, rear-left, rear-right, side-left, side-right, LC, RC by channel-mode
// type; -1 where the layout has none. Types without a row read L and R only.
struct SsaLayout
{
    int type;
    int channels[9];
    // Bit n becomes pairFlags[n] in repaint(); for type 5 the bits 0, 1, 2, 5, 6, 7 and 8 give
    // 0x1E7.
    unsigned flags;
};

// Each flag number has to lie between 0 and 31, since 1u is shifted by it.
constexpr unsigned ssaFlagBits(std::initializer_list<int> flags)
{
    unsigned bits = 0;
    for (int flag : flags)
        bits |= 1u << flag;
    return bits;
}

// In type 3 both rear roles read channel 3, so one surround channel moves both rear arms alike.
const SsaLayout SsaLayouts[] = {
    {2, {0, 1, -1, -1, -1, -1, -1, -1, -1}, 0},
    {3, {0, 1, 2, 3, 3, -1, -1, -1, -1}, ssaFlagBits({0, 1, 2, 5, 6, 8})},
    {4, {0, 1, 2, 3, 4, -1, -1, -1, -1}, ssaFlagBits({0, 1, 2, 5, 6, 7, 8})},
    {5, {0, 1, 2, 4, 5, -1, -1, -1, -1}, ssaFlagBits({0, 1, 2, 5, 6, 7, 8})},
    {6, {0, 1, 2, 4, 5, -1, -1, 6, 7}, ssaFlagBits({0, 1, 2, 3, 4, 5, 6, 7, 8})},
    {7, {0, 1, 2, 4, 5, 6, 7, -1, -1}, ssaFlagBits({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})},
};
// Also the answer for type -1, which getChannelModeType() gives without a group: L and R are still
// drawn, and everything that depends on a flag stays off.
const SsaLayout PlainSsaLayout = {-1, {0, 1, -1, -1, -1, -1, -1, -1, -1}, 0};

const SsaLayout& ssaLayoutOf(int type)
{
    for (const SsaLayout& layout : SsaLayouts) {
        if (layout.type == type)
            return layout;
    }
    return PlainSsaLayout;
}

// A level word as the linear level the dominance and the PSI weigh: its 24 bits
// x 153 >> 10, so that stray upper bits never overflow.
int ssaLinearLevel(int word)
{
    // The product needs 64 bits: 0xFFFFFF x 153 is 2566913895, beyond a 32-bit int. After the
    // shift the largest level is 2506751, so sums over all roles fit an int again.
    return int((static_cast<long long>(word & SsaWordMask) * 153) >> 10);
}

// A level word with bit 23 set stands above full scale; summed as (m XOR 0xFFFFFF).
int ssaSummableLevel(int word)
{
    const int w = word & SsaWordMask;
    // Flagged words map to 0x800000 to 0xFFFFFF, above every unflagged one, but in reverse order:
    // 0xFFFFFF becomes 0x800000 and 0xC00000 becomes 0xBFFFFF. Applying the same mapping again
    // restores the word, which centreArmLength() uses to code its sum back.
    return (w & SsaOverFlag) ? ((w & SsaLevelMask) ^ SsaWordMask) : w;
}

// Dominance cross: arms 10 pixels long with a 3-pixel gap.
constexpr int DominanceCrossGap = 3;
constexpr int DominanceCrossArm = 10;
constexpr int DominanceLevelFloor = 199;
constexpr int DominanceFloorLevel = 10;
constexpr int DominanceActiveLevel = 100;
constexpr int TotalLimitSurround = 100824;
constexpr int TotalLimitEight = 141153;
// With the factor 10000 in drawDominanz() this sets the reach of the cross: a level wholly on one
// side gives 10000 / 11520, about 0.87 of the radius.
constexpr float DominanceScale = 11520.0f;

// Correlation markers.
enum DistanceKind { DistanceFront, DistanceCentreHalves, DistanceSides, DistanceSideHalves, DistanceRear, DistanceSidePair, DistanceKindCount };

struct SsaCorrelatorRow
{
    // Index into pairFlags that must be set for the row to be drawn, or SsaAlways.
    int flag;
    int side;
    int shift;
    int orientation;
    int lengthPercent;
    int widthPercent;
    // Index of the correlation word passed to getSsaCorrDat().
    int word;
    SchemeColor colour;
    // A kind instead of a percentage, because the distance also depends on whether the PSI is
    // shown.
    DistanceKind distance;
};

constexpr int SsaAlways = -1;
constexpr int MarkerTop = 0;
constexpr int MarkerLeft = 1;
constexpr int MarkerRight = 2;
constexpr int MarkerBottom = 3;
constexpr int MarkerNoShift = 0;
constexpr int MarkerShiftLeft = 2;
constexpr int MarkerShiftRight = 3;
constexpr int MarkerShiftUp = 4;
constexpr int MarkerShiftDown = 5;
constexpr int TicksAbove = 0;
constexpr int TicksBelow = 1;
constexpr int TicksLeft = 2;
constexpr int TicksRight = 3;

// In drawing order.
const SsaCorrelatorRow SurroundCorrelators[] = {
    {SsaAlways, MarkerTop, MarkerNoShift, TicksAbove, 80, 5, 0, SchemeColor17, DistanceFront},
    {5, MarkerLeft, MarkerNoShift, TicksLeft, 80, 5, 1, SchemeColor17, DistanceSides},
    {6, MarkerRight, MarkerNoShift, TicksRight, 80, 5, 2, SchemeColor17, DistanceSides},
    {8, MarkerTop, MarkerShiftLeft, TicksAbove, 32, 5, 4, SchemeColor17, DistanceCentreHalves},
    {8, MarkerTop, MarkerShiftRight, TicksAbove, 32, 5, 5, SchemeColor17, DistanceCentreHalves},
    {7, MarkerBottom, MarkerNoShift, TicksBelow, 80, 5, 3, SchemeColor17, DistanceRear},
};
// Flags 9 to 13 are set by the layout of type 7 alone. Here the left and right scales have their
// ticks on the opposite side to those in SurroundCorrelators, and two half-length scales accompany
// each of them.
const SsaCorrelatorRow SevenOneDdCorrelators[] = {
    {SsaAlways, MarkerTop, MarkerNoShift, TicksAbove, 80, 5, 0, SchemeColor17, DistanceFront},
    {8, MarkerTop, MarkerShiftLeft, TicksAbove, 32, 5, 4, SchemeColor17, DistanceCentreHalves},
    {8, MarkerTop, MarkerShiftRight, TicksAbove, 32, 5, 5, SchemeColor17, DistanceCentreHalves},
    {5, MarkerLeft, MarkerNoShift, TicksRight, 82, 5, 1, SchemeColor17, DistanceSides},
    {9, MarkerLeft, MarkerShiftUp, TicksRight, 32, 7, 11, SchemeColor16, DistanceSideHalves},
    {10, MarkerLeft, MarkerShiftDown, TicksRight, 32, 7, 12, SchemeColor16, DistanceSideHalves},
    {6, MarkerRight, MarkerNoShift, TicksLeft, 82, 5, 2, SchemeColor17, DistanceSides},
    {11, MarkerRight, MarkerShiftUp, TicksLeft, 32, 7, 14, SchemeColor16, DistanceSideHalves},
    {12, MarkerRight, MarkerShiftDown, TicksLeft, 32, 7, 15, SchemeColor16, DistanceSideHalves},
    {7, MarkerBottom, MarkerNoShift, TicksBelow, 80, 5, 3, SchemeColor17, DistanceRear},
    {13, MarkerBottom, MarkerNoShift, TicksAbove, 80, 5, 17, SchemeColor17, DistanceSidePair},
};

// Distance percentages by kind: [7.1 DD][PSI shown][kind].
const int CorrelatorDistances[2][2][DistanceKindCount] = {
    {{13, 26, 13, 0, 13, 0}, {28, 40, 21, 0, 21, 0}},
    {{13, 26, 45, 30, 40, 20}, {28, 40, 45, 30, 38, 8}},
};

// LFE flag words above this show the warning; word 3 is the LFE channel itself.
constexpr int LfeFlagLimit = 32;
const int LfeFlagWords[] = {0, 1, 2, 4, 5};
const int LfeFlagWordsEight[] = {6, 7};
constexpr uint32_t LfeWarningColour = 0xFFFF0000u;
constexpr int LargeFontWidth = 229;

constexpr double SsaPi = 3.14159265358979323846;
constexpr double SsaFilterCornerHz = 0.2;
constexpr float SsaDefaultFps = 60.0f;
constexpr float SsaMaxFps = 120.0f;

} // namespace

SsaView::SsaView(int x, int y, int width, int height, SsaInstrument* instrument)
    : SsaMcBaseView(x, y, width, height, instrument)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    spotVram = g_FrameBuffer.allocate(SpotPixels);
    // Multiplied as long long, so that a large view cannot overflow before the INT_MAX test;
    // negative sizes count as 0 and allocate nothing.
    const long long pixels = (long long)std::max(width, 0) * std::max(height, 0);
    if (pixels > 0 && pixels <= INT_MAX) {
        // One block for the whole view area, used again for the ring at each repaint.
        // ringVramPixels keeps its size, because the ring grows with the radius and must be
        // checked against it.
        ringVram = g_FrameBuffer.allocate(int(pixels));
        ringVramPixels = ringVram ? int(pixels) : 0;
    }
    if (!spotVram || !ringVram)
        printf("SsaView: no video memory: drawing without ring ticks and PSI spot\n");
    lfeWarningText = QCoreApplication::translate("SsaView", "LFE Phase!").toLatin1();
    LoudnessType* standard = getLoudnessType();
    if (instrument && instrument->getScale() == SsaScaleLoudness)
        // Without a standard the scale manager answers its fall-back scale.
        scale = g_scaleManager.getScale(standard ? standard->getScaleName() : QString());
    else
        scale = g_scaleManager.getScale(QStringLiteral("SSA"));
}

SsaView::~SsaView()
{
    TRACE_FUNCTION();
    delete psiSpot;
    delete ringSprite;
}

void SsaView::repaint()
{
    TRACE_FUNCTION();
    // The base recomputes the geometry first, so the growth below starts from a fresh radius and
    // does not build up over repeated calls.
    SsaMcBaseView::repaint();
    if (instrument && !instrument->isCorrelatorEnabled()) {
        radius = saturatedTruncation(CorrelatorOffGrowth * float(radius));
        floatRadius = CorrelatorOffGrowth * floatRadius;
    }
    // Set after the growth, so that the loudspeaker symbols move outwards together with the
    // enlarged ring.
    speakerDistance = radius;
    std::fill(std::begin(levelWords), std::end(levelWords), 0);
    // The PSI filters start again from zero, because their old pixel offsets belong to the
    // previous radius.
    std::fill(std::begin(psiFilters), std::end(psiFilters), FilterState());
    psiShown = false;
    const unsigned flags = ssaLayoutOf(getChannelModeType()).flags;
    // The flags are a copy taken here, while roleChannel() looks the type up on each call. After a
    // change of channel mode the two agree again only once this method has run.
    for (int flag = 0; flag < PairFlagCount; ++flag)
        pairFlags[flag] = (flags >> flag) & 1u;
    tickHalfLength = radius / 30;
    const bool loudness = instrument && instrument->getScale() == SsaScaleLoudness;
    // On the loudness scale, full scale ends at 85 percent of the radius: a radius of 200 gives
    // 170 pixels. Arms and ring ticks both use this length, so they stay in step.
    scaleLength = loudness ? saturatedTruncation(LoudnessScaleShare * float(radius)) : radius;
    psiLineWidth = std::max(radius / 40, 1);
    // The new spot is made in the same video memory block, so the old sprite goes first. A radius
    // of 200 gives a line width of 5 and a spot size of 9; the size stops at 10.
    delete psiSpot;
    psiSpot = spotVram ? createPsiSpot(getQColorSchemeColor(SchemeColor14), std::min(psiLineWidth + 4, 10), spotVram)
                       : nullptr;
    // Comes last because the ticks need the final radius, tickHalfLength and scaleLength.
    paintRingSprite();
}

void SsaView::paintRingSprite()
{
    delete ringSprite;
    // Cleared before the early returns, so that paintStaticBackground() finds null and fills a
    // plain square instead of using the deleted sprite.
    ringSprite = nullptr;
    const int side = 2 * radius;
    // The sprite is a square of twice the radius and must fit the block from the constructor. A
    // 400 x 300 view has 120000 pixels: radius 150 needs 90000 and fits, radius 180 needs 129600
    // and gets no sprite.
    if (!ringVram || side <= 0 || (long long)side * side > ringVramPixels)
        return;
    ringSprite = new VramSprite(side, side, getSM502SchemeColor(SchemeColor3), ringVram);
    QPainter* painter = ringSprite->startPainting();
    if (!painter)
        return;
    painter->fillRect(0, 0, side, side, getQColorSchemeColor(SchemeColor3));
    painter->setRenderHint(QPainter::Antialiasing, true);
    drawRingTicks(*painter);
    ringSprite->finishPainting();
}

// Paints in sprite coordinates, where the centre is (r, r). A tick at distance l sits at l pixels
// both across and down, just as drawTvi() draws its diagonal arms, so an arm of length l ends on
// that tick.
void SsaView::drawRingTicks(QPainter& painter)
{
    if (!scale)
        return;
    const double penWidth = double(radius) / 60.0;
    const QPen penA(QBrush(getQColorSchemeColor(SchemeColor4)), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QPen penB(QBrush(getQColorSchemeColor(SchemeColor5)), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    LoudnessType* standard = getLoudnessType();
    // An absolute scale marks the standard's target level; otherwise the 0 level is marked.
    const float reference = scale->isScaleAbsolute() && standard ? float(standard->getTargetLevel()) : 0.0f;
    const int r = radius;
    const int t = tickHalfLength;
    const int type = getChannelModeType();
    const int shortest = 4 * r / 60;
    int n = 0;
    for (int i = 0; i < scale->getScalesCount(); ++i) {
        const Scale::_scale& tick = scale->getScalesList()[i];
        if (!tick.major)
            continue;
        // Positions are in thousandths of the scale length: with a length of 180, position 500
        // gives l = 90.
        const int l = saturatedTruncation(float(scaleLength) * tick.position / 1000.0f);
        // Ticks this close to the centre would run into each other, so they are left out and do
        // not count in n. For a radius of 180 the limit is 12 pixels.
        if (l <= shortest)
            continue;
        ++n;
        const bool marked = (scale->isCorrectionScaling() && tick.reference) || tick.level == reference;
        painter.setPen(marked ? penB : penA);
        // A stroke at right angles to the diagonal: with r = 180, l = 90 and t = 6 it runs from
        // (84, 96) to (96, 84), around the point (90, 90).
        painter.drawLine(r - l - t, r - l + t, r - l + t, r - l - t);
        painter.drawLine(r + l + t, r - l + t + 1, r + l - t, r - l - t + 1);
        // Stereo has no centre, rear or side arms, so the two upper diagonals are enough.
        if (type == SsaTypeStereo)
            continue;
        // The first accepted tick is left off the vertical axis, and below also off the horizontal
        // one; it appears on the diagonals only.
        if (n > 1)
            painter.drawLine(r + t + 1, r - l, r - t + 1, r - l);
        painter.drawLine(r - l - t + 1, r + l - t, r - l + t + 1, r + l + t);
        painter.drawLine(r + l + t, r + l - t, r + l - t, r + l + t);
        if (type == SsaType71Dd && n > 1) {
            painter.drawLine(r - l, r + t + 1, r - l, r - t + 1);
            painter.drawLine(r + l, r + t + 1, r + l, r - t + 1);
        }
    }
}

// Skips empty and negative sizes, which arise when the ring reaches past the view: with y = 0, a
// centre at 100 and a radius of 105, the top band would be 5 pixels less than nothing high.
void SsaView::fillBand(int bandX, int bandY, int bandWidth, int bandHeight, uint32_t colour)
{
    if (bandWidth > 0 && bandHeight > 0)
        fillRect(bandX, bandY, bandWidth, bandHeight, colour);
}

void SsaView::paintStaticBackground()
{
    const int left = centreX - radius;
    const int top = centreY - radius;
    const int right = centreX + radius;
    const int bottom = centreY + radius;
    const uint32_t background = getSM502SchemeColor(SchemeColor1);
    // The four bands leave out the ring's square, which is filled next. The right band runs down
    // to the view's bottom and overlaps the last band in the same colour, which does no harm.
    fillBand(x, y, width, top - y, background);
    fillBand(x, top, left - x, bottom - top, background);
    fillBand(right, top, x + width - right, y + height - top, background);
    fillBand(x, bottom, width, y + height - bottom, background);
    // Before the first repaint, or without video memory, the square shows no ticks.
    if (ringSprite)
        ringSprite->drawCenteredNonTransparent(centreX, centreY);
    else
        fillBand(left, top, right - left, bottom - top, getSM502SchemeColor(SchemeColor3));
    drawAllSpeaker();
    InstrumentView::paintStaticBackground();
}

// The arms come first, so that the PSI, the cross, the markers and the warning lie over them. Each
// filter's coefficients are computed just before its use, so they follow the current frame rate.
void SsaView::paintDynamic()
{
    drawTvi();
    if (!instrument)
        return;
    if (instrument->isPsiEnabled()) {
        calcPositionFilterCoef();
        drawPsi();
    }
    if (instrument->isDmiEnabled()) {
        calcDominanzFilterCoef();
        drawDominanz();
    }
    if (instrument->isCorrelatorEnabled())
        drawAllSsaCorrelators();
    if (instrument->isLfePhaseEnabled())
        analyzeLfeErrors();
}

float SsaView::filterCoefficientK() const
{
    float fs = g_fps;
    // A rate outside 1 to 120 is replaced by 60. This keeps the tangent's argument positive and
    // below a quarter turn, so the division is always by a positive number.
    if (fs <= 1.0f || fs > SsaMaxFps)
        fs = SsaDefaultFps;
    return float(1.0 / std::tan(SsaPi * SsaFilterCornerHz / double(fs)));
}

// Coefficients of a first-order low-pass by the bilinear transform, with unity gain for a constant
// input. At 60 frames per second k is about 95.5, which gives about 0.0104 and -0.979.
void SsaView::calcFilterCoef(float coef[2])
{
    const float k = filterCoefficientK();
    coef[0] = 1.0f / (k + 1.0f);
    coef[1] = (1.0f - k) / (k + 1.0f);
}

void SsaView::calcPositionFilterCoef()
{
    calcFilterCoef(positionCoef);
}

void SsaView::calcDominanzFilterCoef()
{
    calcFilterCoef(dominanceCoef);
}

int SsaView::runFilter(const float coef[2], float input, float* prevIn, float* prevOut)
{
    // The state keeps the untruncated output; feeding the whole pixels back would stall small
    // movements. At 60 frames per second an input stepping from 0 to 100 yields 1.04 and then
    // 3.09, returned as 1 and 3.
    const float out = coef[0] * input + coef[0] * *prevIn - coef[1] * *prevOut;
    *prevIn = input;
    *prevOut = out;
    return saturatedTruncation(out);
}

int SsaView::runPositonFilter(float input, float* prevIn, float* prevOut)
{
    return runFilter(positionCoef, input, prevIn, prevOut);
}

int SsaView::runDominanzFilter(float input, float* prevIn, float* prevOut)
{
    return runFilter(dominanceCoef, input, prevIn, prevOut);
}

void SsaView::drawFatLine(int x1, int y1, int x2, int y2, uint32_t colour)
{
    drawLine(x1, y1, x2, y2, int(colour));
    // The second line lies one pixel below a flat line and one pixel to the right of a steep one,
    // so that both touch along their length. Exact diagonals, such as the L and R arms, take the
    // sideways shift.
    if (std::abs(y1 - y2) < std::abs(x1 - x2))
        drawLine(x1, y1 + 1, x2, y2 + 1, int(colour));
    else
        drawLine(x1 + 1, y1, x2 + 1, y2, int(colour));
}

// The role must be a valid index from 0 to 8; the result is -1 where the layout has no such
// channel, so callers test it before reading a word.
int SsaView::roleChannel(int role)
{
    return ssaLayoutOf(getChannelModeType()).channels[role];
}

// Turns a level word into pixels from the centre: the magnitude goes through the logarithm, and
// the over flag flips the sign of the dB value before the scale looks it up. Without a scale or
// length the result is 0, which drawTvi() takes as no arm.
int SsaView::armLength(int word) const
{
    if (!scale || scaleLength <= 0)
        return 0;
    float db = -g_fastLog.qorLog10(word & SsaLevelMask);
    if (word & SsaOverFlag)
        db = -db;
    return scaleLength - scale->getValueByDb(db, scaleLength);
}

// C + LC + RC of a 7.1 group, limited to 24 bits and coded back as a level word.
int SsaView::centreArmLength()
{
    // Uses the C word that drawTvi() has just stored, so it may run only after that loop, and only
    // with an instrument.
    int sum = ssaSummableLevel(levelWords[RoleC]);
    for (int role : {RoleLeftCentre, RoleRightCentre})
        sum += ssaSummableLevel(instrument->getSsaNum(roleChannel(role)));
    sum = std::min(sum, SsaWordMask);
    // A sum in the upper half is mapped back to a flagged word: 0xBFFFFF becomes 0xC00000, so
    // armLength() sees a level above full scale.
    if (sum > SsaLevelMask)
        sum = (sum & SsaLevelMask) ^ SsaWordMask;
    return armLength(sum);
}

void SsaView::drawTvi()
{
    if (!instrument)
        return;
    for (int role = 0; role < LevelRoles; ++role) {
        const int channel = roleChannel(role);
        levelWords[role] = channel < 0 ? 0 : instrument->getSsaNum(channel);
    }
    int correlations[4];
    // Words 0 to 3 belong to the pairs L/R, L/rear-left, R/rear-right and rear-left/rear-right, in
    // the order of the Edges table.
    for (int k = 0; k < 4; ++k)
        correlations[k] = correlationValue(instrument->getSsaCorrDat(k));
    int lengths[RoleCount] = {};
    for (int role = 0; role < LevelRoles; ++role)
        lengths[role] = armLength(levelWords[role]);
    // In this layout the centre arm stands for C, LC and RC together, so it replaces the length of
    // C alone.
    if (getChannelModeType() == SsaType71)
        lengths[RoleC] = centreArmLength();
    const auto armColour = [this](int length) {
        // An arm that reaches or passes the full-scale length changes colour.
        return getSM502SchemeColor(length >= scaleLength ? SchemeColor12 : SchemeColor6);
    };
    const uint32_t link = getSM502SchemeColor(SchemeColor8);
    const int cx = centreX;
    const int cy = centreY;
    const int lenL = lengths[RoleL];
    const int lenR = lengths[RoleR];
    if (lenL > 0)
        drawFatLine(cx, cy, cx - lenL, cy - lenL, armColour(lenL));
    if (lenR > 0)
        drawFatLine(cx, cy, cx + lenR, cy - lenR, armColour(lenR));
    const int lenC = lengths[RoleC];
    // With a centre arm, two links join its tip to the L and R tips, each only if that arm is
    // drawn.
    if (pairFlags[CentrePresent] && lenC > 0) {
        drawFatLine(cx, cy, cx, cy - lenC, armColour(lenC));
        if (lenL > 0)
            drawFatLine(cx, cy - lenC, cx - lenL, cy - lenL, link);
        if (lenR > 0)
            drawFatLine(cx, cy - lenC, cx + lenR, cy - lenR, link);
    }
    const int lenRl = lengths[RoleRearLeft];
    const int lenRr = lengths[RoleRearRight];
    if (pairFlags[RearLeftPresent] && lenRl > 0)
        drawFatLine(cx, cy, cx - lenRl, cy + lenRl, armColour(lenRl));
    if (pairFlags[RearRightPresent] && lenRr > 0)
        drawFatLine(cx, cy, cx + lenRr, cy + lenRr, armColour(lenRr));
    if (lengths[RoleSideLeft] > 0)
        drawFatLine(cx, cy, cx - lengths[RoleSideLeft], cy, armColour(lengths[RoleSideLeft]));
    if (lengths[RoleSideRight] > 0)
        drawFatLine(cx, cy, cx + lengths[RoleSideRight], cy, armColour(lengths[RoleSideRight]));
    drawCorrelationEdges(lengths, correlations);
    drawSideLinks(lengths);
}

void SsaView::drawEdge(int tipAX, int tipAY, int tipBX, int tipBY, int middleX, int middleY)
{
    const uint32_t colour = getSM502SchemeColor(SchemeColor7);
    drawFatLine(tipAX, tipAY, middleX, middleY, colour);
    drawFatLine(middleX, middleY, tipBX, tipBY, colour);
}

void SsaView::drawCorrelationEdges(const int lengths[RoleCount], const int correlations[4])
{
    struct Edge
    {
        // The two roles whose arm tips the edge joins; each flag must be set in pairFlags, or is
        // -1 for no condition.
        int roleA;
        int roleB;
        int flagA;
        int flagB;
        // Signs of the tips' and the middle's offsets: tip = (sx x len, sy x len),
        // middle = (mx x d + ex x e, my x d + ey x e).
        int sxA, syA, sxB, syB, mx, ex, my, ey;
    };
    static const Edge Edges[] = {
        {RoleL, RoleR, -1, -1, -1, -1, 1, -1, 0, 1, -1, 0},
        {RoleL, RoleRearLeft, RearLeftPresent, -1, -1, -1, -1, 1, -1, 0, 0, 1},
        {RoleR, RoleRearRight, RearRightPresent, -1, 1, -1, 1, 1, 1, 0, 0, 1},
        {RoleRearLeft, RoleRearRight, RearLeftPresent, RearRightPresent, -1, 1, 1, 1, 0, 1, 1, 0},
    };
    // k selects both the edge and its correlation, so the rows must keep the order of the words.
    for (int k = 0; k < 4; ++k) {
        const Edge& edge = Edges[k];
        if ((edge.flagA >= 0 && !pairFlags[edge.flagA]) || (edge.flagB >= 0 && !pairFlags[edge.flagB]))
            continue;
        const int la = lengths[edge.roleA];
        const int lb = lengths[edge.roleB];
        if (la <= 0 || lb <= 0)
            continue;
        // d is the mean arm length plus an eighth of m, and e is half the length difference. For L
        // = 100 and R = 60, m = 0 puts the middle at (-20, -80), halfway between the tips, so the
        // edge is straight. m = 80 moves it 10 pixels outwards, and a negative m bends it inwards.
        const int m = saturatedTruncation(float(la + lb) * (float(correlations[k]) * CorrelationValueScale));
        const int d = ((la + lb) >> 1) + (m >> 3);
        const int e = (lb - la) >> 1;
        drawEdge(centreX + edge.sxA * la, centreY + edge.syA * la, centreX + edge.sxB * lb, centreY + edge.syB * lb,
                 centreX + edge.mx * d + edge.ex * e, centreY + edge.my * d + edge.ey * e);
    }
}

void SsaView::drawSideLinks(const int lengths[RoleCount])
{
    const uint32_t colour = getSM502SchemeColor(SchemeColor8);
    // Joins a diagonal arm's tip to the tip of a side arm, which lies level with the centre;
    // nothing is drawn if either arm has no length.
    const auto link = [&](int from, int sx, int sy, int side, int sideSign) {
        const int lf = lengths[from];
        const int ls = lengths[side];
        if (lf > 0 && ls > 0)
            drawFatLine(centreX + sx * lf, centreY + sy * lf, centreX + sideSign * ls, centreY, colour);
    };
    if (pairFlags[SideLeftPresent]) {
        link(RoleL, -1, -1, RoleSideLeft, -1);
        link(RoleRearLeft, -1, 1, RoleSideLeft, -1);
    }
    if (pairFlags[SideRightPresent]) {
        link(RoleR, 1, -1, RoleSideRight, 1);
        link(RoleRearRight, 1, 1, RoleSideRight, 1);
    }
}

// Fills all roles, with 0 for those the layout lacks. The instrument is used without a check, so
// the caller has to make sure there is one.
void SsaView::readLinearLevels(int levels[RoleCount])
{
    for (int role = 0; role < RoleCount; ++role) {
        const int channel = roleChannel(role);
        levels[role] = channel < 0 ? 0 : ssaLinearLevel(instrument->getSsaLinBin(channel));
    }
}

void SsaView::drawDominanz()
{
    if (!instrument)
        return;
    int v[RoleCount];
    readLinearLevels(v);
    static const int Flagged[][2] = {{RoleC, CentrePresent},         {RoleRearLeft, RearLeftPresent},
                                     {RoleRearRight, RearRightPresent}, {RoleSideLeft, SideLeftPresent},
                                     {RoleSideRight, SideRightPresent}};
    for (int role = 0; role < RoleCount; ++role) {
        // The mask clears the lower 9 bits, so a level is either 0 or at least 512. Zero then
        // becomes 10, except for LC and RC, which stay at 0.
        v[role] &= 0x7FFE00;
        if (role != RoleLeftCentre && role != RoleRightCentre && v[role] <= DominanceLevelFloor)
            v[role] = DominanceFloorLevel;
    }
    // Roles the layout lacks get the same small level, so they hardly move the balance.
    for (const auto& flagged : Flagged) {
        if (!pairFlags[flagged[1]])
            v[flagged[0]] = DominanceFloorLevel;
    }
    const int type = getChannelModeType();
    const int l = v[RoleL], r = v[RoleR], c = v[RoleC], rl = v[RoleRearLeft], rr = v[RoleRearRight];
    int extraA = 0, extraB = 0;
    if (type == SsaType71) {
        extraA = v[RoleLeftCentre];
        extraB = v[RoleRightCentre];
    } else if (type == SsaType71Dd) {
        extraA = v[RoleSideLeft];
        extraB = v[RoleSideRight];
    }
    const bool eight = type == SsaType71 || type == SsaType71Dd;
    bool active = false;
    for (int level : {l, r, c, rl, rr, extraA, extraB})
        active = active || level > DominanceActiveLevel;
    // Returning here leaves the filter state untouched, so when a signal comes back the cross goes
    // on from its last position.
    if (!active)
        return;
    int total = l + r + c + rl + rr + extraA + extraB;
    // The lower limit on the divisor keeps quiet signals near the centre. With type 5, radius 200,
    // L at 102400 and the rest at 10, the target is about 173 pixels left and up; with L at 51200
    // the total is raised to 100824 and the target is only about 88 pixels away.
    total = std::max(total, eight ? TotalLimitEight : TotalLimitSurround);
    int dx = rr + r - l - rl;
    int dy = r + l + c - rl - rr;
    if (type == SsaType71)
        dy += extraA + extraB;
    else if (type == SsaType71Dd)
        dx += extraB - extraA;
    const float norm = 10000.0f / float(total);
    const float fx = (float(radius) / DominanceScale) * float(dx) * norm;
    // Negative because screen y grows downwards: more level in front moves the cross up.
    const float fy = (float(radius) / -DominanceScale) * float(dy) * norm;
    const int ix = runDominanzFilter(fx, &dominancePrevIn[0], &dominanceOut[0]);
    const int iy = runDominanzFilter(fy, &dominancePrevIn[1], &dominanceOut[1]);
    const uint32_t colour = getSM502SchemeColor(SchemeColor15);
    const int px = centreX + ix;
    const int py = centreY + iy;
    drawFatLine(px, py - DominanceCrossGap, px, py - DominanceCrossArm, colour);
    drawFatLine(px, py + DominanceCrossGap, px, py + DominanceCrossArm, colour);
    // The horizontal arms are cut at the left and right sides of the ring's square.
    const int leftEnd = px - DominanceCrossArm < 0 ? centreX - radius : std::max(px - DominanceCrossArm, centreX - radius);
    drawFatLine(px - DominanceCrossGap, py, leftEnd, py, colour);
    drawFatLine(px + DominanceCrossGap, py, std::min(px + DominanceCrossArm, centreX + radius), py, colour);
}

void SsaView::drawAllSsaCorrelators()
{
    if (!instrument)
        return;
    const bool sevenOneDd = getChannelModeType() == SsaType71Dd;
    // Distances grow when the PSI is shown: the front scale of a surround layout goes from 13 to
    // 28 percent. The zeros in the table belong to kinds that SurroundCorrelators does not use.
    const int* distances = CorrelatorDistances[sevenOneDd ? 1 : 0][psiShown ? 1 : 0];
    const SsaCorrelatorRow* rows = sevenOneDd ? SevenOneDdCorrelators : SurroundCorrelators;
    const int count = sevenOneDd ? int(std::size(SevenOneDdCorrelators)) : int(std::size(SurroundCorrelators));
    for (int i = 0; i < count; ++i) {
        const SsaCorrelatorRow& row = rows[i];
        if (row.flag != SsaAlways && !pairFlags[row.flag])
            continue;
        const int value = correlationValue(instrument->getSsaCorrDat(row.word));
        drawCorrelator(row.side, row.shift, row.orientation, row.lengthPercent, row.widthPercent,
                       distances[row.distance], value, row.colour);
    }
}

// Judged anew on each frame, so the warning goes as soon as no word is above the limit: 33 shows
// it, 32 does not. Type 5 reads words 0, 1, 2, 4 and 5; types 6 and 7 also read 6 and 7.
void SsaView::analyzeLfeErrors()
{
    if (!instrument)
        return;
    const int type = getChannelModeType();
    if (type != SsaType51 && type != SsaType71 && type != SsaType71Dd)
        return;
    bool error = false;
    for (int word : LfeFlagWords)
        error = error || (instrument->getLfeFlagDat(word) & SsaWordMask) > LfeFlagLimit;
    if (type != SsaType51) {
        for (int word : LfeFlagWordsEight)
            error = error || (instrument->getLfeFlagDat(word) & SsaWordMask) > LfeFlagLimit;
    }
    // The larger font needs a view wider than 229 pixels and must exist; otherwise the small one
    // serves.
    FastFont* font = width > LargeFontWidth && g_font14 ? g_font14 : g_font10;
    if (!error || !font)
        return;
    const int s = font->getSize();
    // The text ends one pixel above the lower edge of the ring's square.
    font->drawTextInRect(x, centreY + radius - s - 1, width, s, LfeWarningColour, lfeWarningText.constData(), g_fb,
                         m_defaultPitch);
}
