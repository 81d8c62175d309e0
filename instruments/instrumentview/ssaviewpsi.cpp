/*
 * Draws the phantom source bars: for each loudspeaker pair the layout has, a spot shows the level
 * balance and the bar's two halves show the correlation spread. drawPsi reads the levels and
 * spreads once, then walks a table with one row per pair. drawPsiPair turns a row into lines on
 * the screen, while the centre pair, whose halves have separate spreads, goes through
 * drawCentrePair. A row's index also picks its low-pass filter, whose state lives on between
 * frames. The radius, pair flags and line width must be set before drawing.
 */
#include "instrumentview/ssaview.h"

#include "config/schemecolor.h"
#include "instrument/ssainstrument.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QPainter>

#include <algorithm>

namespace {

// The smallest divisor of a pair's balance.
constexpr int SmallestBalanceDivisor = 11776;
// A pair is drawn only when one of its levels exceeds this.
constexpr int PsiLevelThreshold = 1500;
constexpr int RearLineExtra71Dd = 20;
constexpr int SideLineInset = 8;
constexpr int SidePairLineExtra = 8;

// Negative, so it matches no pair flag; it must be tested before pairFlags is indexed with it.
constexpr int PsiAlways = -1;

} // namespace

// One pair of neighbouring loudspeakers; its filter is the row's place in the table.
struct SsaView::PsiBar
{
    enum Kind {
        FrontBar,
        HorizontalBar,
        VerticalBar,
        // The 7.1 DD side pairs: a third of the offset and width, moved by half the radius.
        SideBar,
    };

    int flag;
    // The balance is level B minus level A, so the order of the roles decides which way the spot
    // moves. Side bars name the rearward loudspeaker first because their offset is subtracted from
    // centreY, not added.
    int roleA;
    int roleB;
    // Index into the eleven spreads, not the row number: the centre pair takes 4 and 5, so the
    // rows after it are one higher than their place.
    int spread;
    Kind kind;
    // The line lies at the centre coordinate + sign x (D + extra).
    int lineSign;
    int lineExtra;
    // Side bars: -1 moved up, +1 down.
    int sideShift;
};

namespace {

constexpr int CentrePairFilter = 4;
constexpr int SevenOneDdType = 7;

} // namespace

// Each call moves the filter of every pair present on by one step, so a second call in the same
// frame would make the spots settle faster.
void SsaView::drawPsi()
{
    // In the order of the pair filters; row 4 is the centre pair.
    static const PsiBar Bars[] = {
        {PsiAlways, RoleL, RoleR, 0, PsiBar::FrontBar, -1, 0, 0},
        {RearPair, RoleRearLeft, RoleRearRight, 3, PsiBar::HorizontalBar, 1, 0, 0},
        {LeftPair, RoleL, RoleRearLeft, 1, PsiBar::VerticalBar, -1, 0, 0},
        {RightPair, RoleR, RoleRearRight, 2, PsiBar::VerticalBar, 1, 0, 0},
        {CentrePair, RoleL, RoleR, 4, PsiBar::HorizontalBar, -1, 0, 0},
        {FrontSideLeftPair, RoleSideLeft, RoleL, 6, PsiBar::SideBar, -1, -SideLineInset, -1},
        {SideRearLeftPair, RoleRearLeft, RoleSideLeft, 7, PsiBar::SideBar, -1, -SideLineInset, 1},
        {FrontSideRightPair, RoleSideRight, RoleR, 8, PsiBar::SideBar, 1, -SideLineInset, -1},
        {SideRearRightPair, RoleRearRight, RoleSideRight, 9, PsiBar::SideBar, 1, -SideLineInset, 1},
        {SidePair, RoleSideLeft, RoleSideRight, 10, PsiBar::HorizontalBar, 1, SidePairLineExtra, 0},
    };
    psiShown = true;
    if (!instrument)
        return;
    int levels[RoleCount];
    readLinearLevels(levels);
    levels[RoleLeftCentre] = 0;
    levels[RoleRightCentre] = 0;
    int spreads[11];
    for (int k = 0; k < 11; ++k)
        spreads[k] = correlationValue(instrument->getSsaPositionDat(k));
    const bool sevenOneDd = getChannelModeType() == SevenOneDdType;
    for (int pair = 0; pair < PsiPairs; ++pair) {
        const PsiBar& bar = Bars[pair];
        if (bar.flag != PsiAlways && !pairFlags[bar.flag])
            continue;
        if (pair == CentrePairFilter) {
            drawCentrePair(levels[RoleL], levels[RoleC], levels[RoleR], spreads[4], spreads[5]);
            continue;
        }
        PsiBar placed = bar;
        if (bar.flag == RearPair && sevenOneDd)
            placed.lineExtra = RearLineExtra71Dd;
        const int a = levels[bar.roleA];
        const int b = levels[bar.roleB];
        const int sum = a + b;
        // The floor keeps quiet signals from swinging the spot and rules out a division by zero.
        // Levels of 0 and 2000 give 2000 / 11776, about 0.17 of the radius; 4000 and 12000 give
        // 8000 / 16000, half of it.
        const float divisor = sum < SmallestBalanceDivisor ? float(SmallestBalanceDivisor) : float(sum);
        // Filtered before the threshold test, so a pair too quiet to draw still keeps its filter
        // up to date and does not start from an old place when it returns.
        const int off = pairOffset(pair, floatRadius * (float(b - a) / divisor));
        if (a > PsiLevelThreshold || b > PsiLevelThreshold)
            drawPsiPair(placed, off, spreads[bar.spread]);
    }
}

int SsaView::pairOffset(int pair, float balance)
{
    FilterState& state = psiFilters[pair];
    return runPositonFilter(balance, &state.prevIn, &state.prevOut);
}

namespace {

// Twice the spread as a share of the radius; a spread below zero counts as none.
int spreadWidth(float floatRadius, int spread)
{
    // With a radius of 100 a share of 0.3 gives 60 pixels. Beyond a share of 0.5 the result
    // exceeds the radius, which the callers cut off or turn into tails.
    const float half = floatRadius * (float(spread) * CorrelationValueScale);
    return std::max(saturatedTruncation(2.0 * double(half)), 0);
}

} // namespace

void SsaView::drawPsiPair(const PsiBar& bar, int off, int spread)
{
    const int d = saturatedTruncation(1.1f * floatRadius);
    const int line = bar.lineSign * (d + bar.lineExtra);
    const int w = spreadWidth(floatRadius, spread);
    // Takes the width before it is cut to the radius, as the last colour stands for widths from
    // the radius up.
    const uint32_t colour = getPsiColor(w);
    const int r = radius;
    if (bar.kind == PsiBar::VerticalBar) {
        const int x0 = centreX + line;
        drawVerticalHalves(x0, centreY + off, std::min(w, r), centreY - r, centreY + r, colour);
        return;
    }
    if (bar.kind == PsiBar::SideBar) {
        const int x0 = centreX + line;
        // With a radius of 90 the upper side bar can reach from 75 to 15 pixels above the centre
        // and the lower one from 15 to 75 below, so their lines stay 30 pixels apart.
        const int shift = bar.sideShift * (r / 2);
        const int position = centreY - off / 3;
        const int third = std::min(w / 3, r / 3);
        const int top = std::max(position - third, centreY - r / 3);
        const int bottom = std::min(position + third, centreY + r / 3);
        drawPsiLine(x0, position + shift, x0, top + shift, colour);
        drawPsiLine(x0, position + shift, x0, bottom + shift, colour);
        drawSpot(x0, position + shift);
        return;
    }
    const int y0 = centreY + line;
    const int position = centreX + off;
    const int half = std::min(w, r);
    if (bar.kind == PsiBar::HorizontalBar) {
        drawHorizontalHalves(y0, position, half, half, colour);
        drawSpot(position, y0);
        return;
    }
    // The front bar: a half cut to the radius ends in a tail going down and away.
    const int left = std::max(position - half, centreX - r);
    const int right = std::min(position + half, centreX + r);
    // An eighth of what the cut removed: a width of 180 at a radius of 100 gives a tail 10 pixels
    // across and 10 down, and an excess below 8 pixels gives none.
    const int e = w > r ? (w - r) >> 3 : 0;
    drawPsiLine(left, y0, position, y0, colour);
    if (e != 0)
        drawPsiLine(left, y0, left - e, y0 + e, colour);
    drawPsiLine(right, y0, position, y0, colour);
    if (e != 0)
        drawPsiLine(right, y0, right + e, y0 + e, colour);
    drawSpot(position, y0);
}

void SsaView::drawCentrePair(int left, int centre, int right, int leftSpread, int rightSpread)
{
    const int divisor = std::max(std::max(right - left, centre + left + right), SmallestBalanceDivisor);
    const int off = pairOffset(CentrePairFilter, floatRadius * (float(right - left) / float(divisor)));
    // The filter has already taken its step here. Only the centre level decides whether this bar
    // is drawn, whereas for the other pairs either level is enough.
    if (centre <= PsiLevelThreshold)
        return;
    const int r = radius;
    const int y0 = centreY - saturatedTruncation(1.2f * floatRadius);
    const int position = centreX + off;
    const int wl = spreadWidth(floatRadius, leftSpread);
    const int wr = spreadWidth(floatRadius, rightSpread);
    const uint32_t leftColour = getPsiColor(wl);
    const uint32_t rightColour = getPsiColor(wr);
    const int leftEnd = std::max(position - std::min(wl, r), centreX - r);
    const int rightEnd = std::min(position + std::min(wr, r), centreX + r);
    drawPsiLine(leftEnd, y0, position, y0, leftColour);
    drawPsiLine(rightEnd, y0, position, y0, rightColour);
    const int el = (wl - r) / 5;
    const int er = (wr - r) / 5;
    if (el > 0)
        drawPsiLine(leftEnd - el, y0 + el, leftEnd, y0, leftColour);
    if (er > 0)
        drawPsiLine(rightEnd + er, y0 + er, rightEnd, y0, rightColour);
    drawSpot(position, y0);
}

void SsaView::drawHorizontalHalves(int y0, int position, int leftWidth, int rightWidth, uint32_t colour)
{
    const int left = std::max(position - leftWidth, centreX - radius);
    const int right = std::min(position + rightWidth, centreX + radius);
    drawPsiLine(left, y0, position, y0, colour);
    drawPsiLine(right, y0, position, y0, colour);
}

void SsaView::drawVerticalHalves(int x0, int position, int width, int top, int bottom, uint32_t colour)
{
    drawPsiLine(x0, position, x0, std::max(position - width, top), colour);
    drawPsiLine(x0, position, x0, std::min(position + width, bottom), colour);
    drawSpot(x0, position);
}

void SsaView::drawSpot(int spotX, int spotY)
{
    if (psiSpot)
        psiSpot->drawCentered(spotX, spotY);
}

uint32_t SsaView::getPsiColor(int w) const
{
    const int r = radius;
    if (w < r * 10 / 100)
        return getSM502SchemeColor(SchemeColor9);
    if (w < r * 90 / 100)
        return getSM502SchemeColor(SchemeColor10);
    if (w < r)
        return getSM502SchemeColor(SchemeColor11);
    return getSM502SchemeColor(SchemeColor12);
}

void SsaView::drawPsiLine(int x1, int y1, int x2, int y2, uint32_t colour)
{
    // A thickness of 5 fills rows -2 to +2 around the line and puts the outline at -3, -4, +3 and
    // +4, so a bar needs two more pixels on each side.
    const int t = psiLineWidth;
    const int h = t / 2;
    const int outline = int(getSM502SchemeColor(SchemeColor13));
    if (y1 == y2 && x1 != x2) {
        for (int i = 0; i < t; ++i)
            drawLine(x1, y1 + i - h, x2, y2 + i - h, int(colour));
        for (int y : {y1 - h - 1, y1 - h - 2, y2 + t - h, y2 + t - h + 1})
            drawLine(x1, y, x2, y, outline);
        return;
    }
    for (int j = 0; j < t; ++j)
        drawLine(x1 + j - h, y1, x2 + j - h, y2, int(colour));
    // Slanted tails stay without an outline. A half of zero length also ends up in this branch and
    // is outlined left and right.
    if (x1 != x2)
        return;
    for (int x : {x1 - h - 1, x1 - h - 2, x2 + t - h, x2 + t - h + 1})
        drawLine(x, y1, x, y2, outline);
}

VramSprite* createPsiSpot(const QColor& colour, int size, uint32_t* memory)
{
    auto* sprite = new VramSprite(size, size, getSM502SchemeColor(SchemeColor1), memory);
    QPainter* painter = sprite->startPainting();
    // Without a painter the sprite is still returned, unpainted, so the caller has to delete it
    // either way.
    if (!painter)
        return sprite;
    painter->fillRect(0, 0, size, size, getQColorSchemeColor(SchemeColor1));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(colour, Qt::SolidPattern));
    painter->drawEllipse(0, 0, size, size);
    sprite->finishPainting();
    return sprite;
}
