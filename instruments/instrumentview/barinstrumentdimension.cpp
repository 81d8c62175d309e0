/*
 * Divides a rectangle among bars, gaps, scales, labels and numeric fields, for vertical and
 * horizontal layouts. The constructor computes the fixed sizes once; afterwards a cursor walks
 * over the strips: startPlacement() sets it to the first, the placement getters describe the strip
 * it stands on, and nextBarPlacement() moves it on. The second scale's getters expect the cursor
 * one step past the last strip. "Across" is the direction in which strips lie side by side,
 * "along" the direction in which a bar grows; barWidth and barHeight are measured across and
 * along, even when the bars lie flat.
 */
#include "instrumentview/barinstrumentdimension.h"

#include "application/debug.h"
#include "instrumentview/scaleview.h"
#include "view/fastfont.h"
#include "view/sm502.h"
#include "utility/saturatedint.h"

#include <QByteArray>

#include <algorithm>
#include <climits>

namespace {

// Bar widths above this share of the bars' length are cut to it.
constexpr double MaxBarWidthShare = 0.3;
// Replaces the computed width whatever the space, but maxBarWidth can still reduce it.
constexpr int ClassicBarWidth = 25;
// After the margin on both sides, 8 pixels are left for the bar itself.
constexpr int MinBarWidth = 18;
// A horizontal layout's label column is never narrower.
constexpr int MinLabelColumn = 22;
// The bars sit in their strip with this margin on every side.
constexpr int BarMargin = 5;
// Bars shorter than this, but not empty, cannot be drawn.
constexpr int MinBarHeight = 60;
// Channel labels are measured by their first letters only.
constexpr int MeasuredLabelLetters = 4;

// The placement cursor stays far from the int range's ends, so that the getters'
// small additions cannot overflow, whatever the rectangle.
int clampCursor(long long value)
{
    TRACE_FUNCTION();
    return int(std::clamp<long long>(value, INT_MIN / 2, INT_MAX / 2));
}

int labelTextWidth(FastFont* font, const QByteArray& text)
{
    TRACE_FUNCTION();
    // Without a font, texts take no room, and the fixed minimums below decide alone.
    return font ? font->getTextWidth(text.constData()) : 0;
}

} // namespace

BarInstrumentDimension::BarInstrumentDimension(int x0, int y0, int width, int height, BarOrientation orientation,
                                               BarDesign design, bool scalePositionCenter, int barCount,
                                               Scale* firstScale, int firstScaleLabelOffset, Scale* secondScale,
                                               int secondScaleLabelOffset, QStringList channelLabels,
                                               NumericType numericType, bool spotCorrelator, int fontSizeLimit,
                                               int maxBarWidth)
    : x0(x0)
    , y0(y0)
    , width(width)
    , height(height)
    , orientation(orientation)
    , design(design)
    , scalePositionCenter(scalePositionCenter)
    , barCount(barCount)
    , firstScale(firstScale)
    , firstScaleLabelOffset(firstScaleLabelOffset)
    , secondScale(secondScale)
    , secondScaleLabelOffset(secondScaleLabelOffset)
    , channelLabels(std::move(channelLabels))
    , numericType(numericType)
    , spotCorrelator(spotCorrelator)
    , fontSizeLimit(fontSizeLimit)
    , maxBarWidth(maxBarWidth)
{
    TRACE_FUNCTION();
    // A negative count has no strips either; it must not reach the divisions.
    if (barCount <= 0)
        return;
    // Has to be set before the calculation, which measures the scales and the labels with it.
    labelFont = g_font10;
    calculateBarWidthBarSpaceAndBorderWidth();
}

BarInstrumentDimension::~BarInstrumentDimension()
{
    TRACE_FUNCTION();
}

int BarInstrumentDimension::scaleWidth(Scale* scale, int labelOffset) const
{
    TRACE_FUNCTION();
    // A missing scale takes no room, so the sums below need no special case for it.
    if (!scale)
        return 0;
    return ScaleView::getRequiredWidth(width, height, labelFont, scale, orientation, scalePositionCenter,
                                       labelOffset);
}

void BarInstrumentDimension::calculateBarWidthBarSpaceAndBorderWidth()
{
    TRACE_FUNCTION();
    // From here on the calculation is the same for both orientations. It uses 64 bits because the
    // sums and products could leave the int range for extreme rectangles or counts.
    const long long across = isHorizontal() ? height : width;
    const long long along = isHorizontal() ? width : height;
    firstScaleWidth = scaleWidth(firstScale, firstScaleLabelOffset);
    secondScaleWidth = scaleWidth(secondScale, secondScaleLabelOffset);
    const long long scales = static_cast<long long>(firstScaleWidth) + secondScaleWidth;

    // A fiftieth of the space across, at most 2 mm and at least one pixel.
    barSpace = int(std::max<long long>(std::min<long long>(across / 50, mm2pixel(2)), 1));
    // The gap takes the correlator's size, so that the square fits between two strips.
    if (spotCorrelator)
        barSpace = getSpotCorrelatorSize();

    // Example: 200 across, 300 along, 4 bars, one scale of 30 and a gap of 4. The gaps take 12,
    // and (200 - 30 - 12) / 4 gives a strip of 39, well under the share limit of 90.
    const long long gaps = static_cast<long long>(barSpace) * (barCount - 1);
    long long strip = (across - scales - gaps) / barCount;
    // A zero length makes any positive width too wide, as the float quotient would.
    const bool tooWide = along != 0 ? double(float(strip) / float(along)) > MaxBarWidthShare : strip > 0;
    if (tooWide)
        strip = static_cast<long long>(MaxBarWidthShare * double(along));
    if (design == BarDesignClassic)
        strip = ClassicBarWidth;
    // The order of the limits sets their rank: the minimum overrides the share limit, and
    // maxBarWidth, applied last, overrides the minimum and the classic width.
    if (strip < MinBarWidth)
        strip = MinBarWidth;
    if (strip > maxBarWidth)
        strip = maxBarWidth;
    barWidth = saturatedToInt(strip);

    // Half of what is left over, plus one: in the example (200 - 198) / 2 + 1 = 2. It turns
    // negative when the minimum width makes the strips too wide, and isPossible() relies on that:
    // 6 bars of 18 with gaps of 2 need 118 of 100 pixels, which gives -8.
    borderSpace = saturatedToInt((across - (strip * barCount + gaps + scales)) / 2 + 1);
    // Must come before the bar length, because getBarHeaderHeight() reads the label and numeric
    // sizes set here.
    calculateLabelAreas();
    long long bars = along - getBarHeaderHeight();
    // A vertical layout's header already contains the numeric field; a horizontal one has it at
    // the other end of the bar, so it is taken off separately.
    if (isHorizontal())
        bars -= barNumericHeight;
    barHeight = saturatedToInt(bars);
    // A seventh of the strip, but at least 2 pixels: 39 gives 5, and widths under 21 give 2.
    sideBarsWidth = barWidth / 7 <= 1 ? 2 : barWidth / 7;
}

void BarInstrumentDimension::calculateLabelAreas()
{
    TRACE_FUNCTION();
    if (!isHorizontal()) {
        // In a vertical layout label and numeric field are lines of text above the bar, so the
        // font's height counts and not the texts' width.
        barLabelHeight = (labelFont ? labelFont->getSize() : 0) + 2;
        barNumericHeight = numericType != NumericTypeOff ? barLabelHeight : 0;
        barOverHeight = barLabelHeight;
        return;
    }
    // In a horizontal layout the texts stand beside the bar, so room is reserved by width, here
    // for a sample value with sign, three digits and one decimal.
    barNumericHeight = numericType != NumericTypeOff ? labelTextWidth(labelFont, QByteArrayLiteral("-222.2")) : 0;
    // The letter gives a starting width for when there are no labels or just empty ones.
    int widest = labelTextWidth(labelFont, QByteArrayLiteral("M"));
    for (const QString& label : channelLabels)
        widest = std::max(widest, labelTextWidth(labelFont, label.left(MeasuredLabelLetters).toLatin1()));
    barLabelHeight = widest < MinLabelColumn ? MinLabelColumn : widest;
}

int BarInstrumentDimension::getStereoCorrelatorHeight() const
{
    TRACE_FUNCTION();
    // No room is taken, but getBarHeaderHeight() adds this value in both orientations.
    return 0;
}

int BarInstrumentDimension::getBarHeaderHeight() const
{
    TRACE_FUNCTION();
    // The numeric field is left out here because it lies at the opposite end of a horizontal bar.
    if (isHorizontal())
        return barLabelHeight + getStereoCorrelatorHeight();
    return barLabelHeight + barNumericHeight + getStereoCorrelatorHeight();
}

int BarInstrumentDimension::getBarLevelHeight() const
{
    TRACE_FUNCTION();
    // The 10 is BarMargin on both ends, as in the scale lengths below; the three have to change
    // together with that constant.
    return barHeight - 10;
}

int BarInstrumentDimension::getBarStartOffset() const
{
    TRACE_FUNCTION();
    // Beside the bars, the first scale comes before the first strip and pushes it on; centred, it
    // follows the first strip and the bars start right after the border. In the example above the
    // offset is 2 + 30 = 32.
    return scalePositionCenter ? borderSpace : borderSpace + firstScaleWidth;
}

int BarInstrumentDimension::getBarEndOffset() const
{
    TRACE_FUNCTION();
    // There is one gap fewer than there are strips: 32 + 3 * 4 + 4 * 39 = 200.
    return saturatedToInt(static_cast<long long>(getBarStartOffset())
                      + static_cast<long long>(barSpace) * (static_cast<long long>(barCount) - 1)
                      + static_cast<long long>(barWidth) * barCount);
}

int BarInstrumentDimension::getTwoBlocksDistance() const
{
    TRACE_FUNCTION();
    return mm2pixel(5);
}

int BarInstrumentDimension::getSpotCorrelatorSize() const
{
    TRACE_FUNCTION();
    // A twelfth of the space across, kept between 2 and 14: 120 gives 10, 200 would give 16 and is
    // cut to 14.
    const int size = (isHorizontal() ? height : width) / 12;
    return std::min(std::max(size, 2), 14);
}

bool BarInstrumentDimension::isPossible() const
{
    TRACE_FUNCTION();
    // Strips, gaps and scales together need more than the space across.
    if (borderSpace < 0)
        return false;
    // A length below 1 passes as an empty bar; lengths from 1 to 59 are refused.
    return barHeight < 1 || barHeight >= MinBarHeight;
}

bool BarInstrumentDimension::isDrawable() const
{
    // Stricter than isPossible(): bars of no length fail here, unless there are no bars to draw.
    return isPossible() && (barCount == 0 || barHeight > 0);
}

void BarInstrumentDimension::startPlacement()
{
    TRACE_FUNCTION();
    // Only the cursor across the strips moves; the getters take the other coordinate from the
    // rectangle. The vertical cursor stands one pixel before the offset, and getSpotCorrelatorX0()
    // subtracts the same pixel to stay in line with it.
    if (isHorizontal())
        placementY = clampCursor(static_cast<long long>(y0) + getBarStartOffset());
    else
        placementX = clampCursor(static_cast<long long>(x0) + getBarStartOffset() - 1);
}

void BarInstrumentDimension::nextBarPlacement()
{
    TRACE_FUNCTION();
    // A centred scale widens the step, which leaves its room free after a strip. In the example a
    // step is 39 + 4 = 43, so from x0 = 0 the vertical strips start at 31, 74, 117 and 160.
    const long long step = static_cast<long long>(barWidth) + barSpace + (scalePositionCenter ? firstScaleWidth : 0);
    if (isHorizontal())
        placementY = clampCursor(placementY + step);
    else
        placementX = clampCursor(placementX + step);
}

int BarInstrumentDimension::getPlacementChannelBarX0() const
{
    TRACE_FUNCTION();
    // The channel getters describe the whole strip with its label and numeric areas; the bar
    // getters further down cut those and the margin off.
    return isHorizontal() ? x0 : placementX;
}

int BarInstrumentDimension::getPlacementChannelBarY0() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? placementY : y0;
}

int BarInstrumentDimension::getPlacementChannelBarW() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? width : barWidth;
}

int BarInstrumentDimension::getPlacementChannelBarH() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? barWidth : height;
}

int BarInstrumentDimension::getPlacementBarX0() const
{
    TRACE_FUNCTION();
    // From left to right a horizontal strip holds the numeric field, the bar and the label column,
    // so only the numeric field shifts the bar's start.
    return isHorizontal() ? x0 + barNumericHeight + BarMargin : getPlacementChannelBarX0() + BarMargin;
}

int BarInstrumentDimension::getPlacementBarY0() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? getPlacementChannelBarY0() + BarMargin : y0 + getBarHeaderHeight() + BarMargin;
}

int BarInstrumentDimension::getPlacementBarW() const
{
    TRACE_FUNCTION();
    // Both text areas and both margins come off: 400 wide with a numeric field of 40 and a label
    // column of 22 leaves 328. The result equals getPlacementFirstScaleW(), so scale and bar have
    // the same length.
    if (isHorizontal())
        return width - barNumericHeight - getBarHeaderHeight() - 2 * BarMargin;
    return getPlacementChannelBarW() - 2 * BarMargin;
}

int BarInstrumentDimension::getPlacementBarH() const
{
    TRACE_FUNCTION();
    if (isHorizontal())
        return getPlacementChannelBarH() - 2 * BarMargin;
    return getPlacementChannelBarH() - getBarHeaderHeight() - 2 * BarMargin;
}

int BarInstrumentDimension::getPlacementFirstDualBarX0() const
{
    TRACE_FUNCTION();
    return getPlacementBarX0();
}

int BarInstrumentDimension::getPlacementFirstDualBarY0() const
{
    TRACE_FUNCTION();
    return getPlacementBarY0();
}

int BarInstrumentDimension::getPlacementFirstDualBarW() const
{
    TRACE_FUNCTION();
    // Two bars share one strip, split across it. The halves are rounded down: 29 pixels give two
    // bars of 14, and the last pixel stays unused.
    return isHorizontal() ? getPlacementBarW() : getPlacementBarW() / 2;
}

int BarInstrumentDimension::getPlacementFirstDualBarH() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? getPlacementBarH() / 2 : getPlacementBarH();
}

int BarInstrumentDimension::getPlacementSecondDualBarX0() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? getPlacementBarX0() : getPlacementBarX0() + getPlacementBarW() / 2;
}

int BarInstrumentDimension::getPlacementSecondDualBarY0() const
{
    TRACE_FUNCTION();
    // Starts exactly where the first half ends, with the same rounding as its height.
    return isHorizontal() ? getPlacementBarY0() + getPlacementBarH() / 2 : getPlacementBarY0();
}

int BarInstrumentDimension::getPlacementSecondDualBarW() const
{
    TRACE_FUNCTION();
    return getPlacementFirstDualBarW();
}

int BarInstrumentDimension::getPlacementSecondDualBarH() const
{
    TRACE_FUNCTION();
    return getPlacementFirstDualBarH();
}

int BarInstrumentDimension::getPlacementFirstSideBarX0() const
{
    TRACE_FUNCTION();
    return getPlacementBarX0();
}

int BarInstrumentDimension::getPlacementFirstSideBarY0() const
{
    TRACE_FUNCTION();
    return getPlacementBarY0();
}

int BarInstrumentDimension::getPlacementFirstSideBarW() const
{
    TRACE_FUNCTION();
    // Side bars run the full length and differ from the middle bar only across the strip.
    return isHorizontal() ? getPlacementBarW() : sideBarsWidth;
}

int BarInstrumentDimension::getPlacementFirstSideBarH() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? sideBarsWidth : getPlacementBarH();
}

int BarInstrumentDimension::getPlacement2xBarX0() const
{
    TRACE_FUNCTION();
    // The same as the bar's start plus one side bar, so the middle bar touches the first side bar
    // without a gap.
    return isHorizontal() ? getPlacementBarX0() : placementX + sideBarsWidth + BarMargin;
}

int BarInstrumentDimension::getPlacement2xBarY0() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? placementY + sideBarsWidth + BarMargin : getPlacementBarY0();
}

int BarInstrumentDimension::getPlacement2xBarW() const
{
    TRACE_FUNCTION();
    // The middle bar gets what the two side bars leave: for a strip of 39, 29 - 2 * 5 = 19.
    return isHorizontal() ? getPlacementBarW() : getPlacementBarW() - 2 * sideBarsWidth;
}

int BarInstrumentDimension::getPlacement2xBarH() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? getPlacementBarH() - 2 * sideBarsWidth : getPlacementBarH();
}

int BarInstrumentDimension::getPlacementSecondSideBarX0() const
{
    TRACE_FUNCTION();
    if (isHorizontal())
        return getPlacementBarX0();
    // Adding up the neighbours instead of counting back from the end keeps the three bars
    // contiguous: offsets 5, 10 and 29 from the cursor in the example, ending at 34.
    return getPlacementBarX0() + getPlacementFirstSideBarW() + getPlacement2xBarW();
}

int BarInstrumentDimension::getPlacementSecondSideBarY0() const
{
    TRACE_FUNCTION();
    if (isHorizontal())
        return getPlacementBarY0() + getPlacementFirstSideBarH() + getPlacement2xBarH();
    return getPlacementBarY0();
}

int BarInstrumentDimension::getPlacementSecondSideBarW() const
{
    TRACE_FUNCTION();
    return getPlacementFirstSideBarW();
}

int BarInstrumentDimension::getPlacementSecondSideBarH() const
{
    TRACE_FUNCTION();
    return getPlacementFirstSideBarH();
}

int BarInstrumentDimension::getPlacementFirstScaleX0() const
{
    TRACE_FUNCTION();
    if (isHorizontal())
        return x0 + barNumericHeight + BarMargin;
    // Independent of the cursor, so it can be read at any point of the walk. A centred scale
    // stands directly behind the first strip.
    return x0 + borderSpace + (scalePositionCenter ? barWidth : 0);
}

int BarInstrumentDimension::getPlacementFirstScaleY0() const
{
    TRACE_FUNCTION();
    if (isHorizontal())
        return y0 + borderSpace + (scalePositionCenter ? barWidth : 0);
    return y0 + getBarHeaderHeight() + BarMargin;
}

int BarInstrumentDimension::getPlacementFirstScaleW() const
{
    TRACE_FUNCTION();
    // The scale's length is the bar's drawn length, so that its ticks line up with the levels.
    return isHorizontal() ? barHeight - 10 : firstScaleWidth;
}

int BarInstrumentDimension::getPlacementFirstScaleH() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? firstScaleWidth : barHeight - 10;
}

int BarInstrumentDimension::getPlacementSecondScaleX0() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? x0 + barNumericHeight + BarMargin : placementX - secondScaleDistance() - 1;
}

int BarInstrumentDimension::getPlacementSecondScaleY0() const
{
    TRACE_FUNCTION();
    // Valid only after nextBarPlacement() was also called for the last strip. With strips starting
    // at 32, 75, 118 and 161, the cursor then stands at 204, and taking off the gap of 4 gives
    // 200, the row after the last strip.
    return isHorizontal() ? placementY - secondScaleDistance() : y0 + getBarHeaderHeight() + BarMargin;
}

// How far the cursor, one step past the last strip, stands beyond that strip's gap: a
// centred first scale widens every step, and the second scale follows the last strip
// all the same instead of a scale width outside the layout.
int BarInstrumentDimension::secondScaleDistance() const
{
    return barSpace + (scalePositionCenter ? firstScaleWidth : 0);
}

int BarInstrumentDimension::getPlacementSecondScaleW() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? barHeight - 10 : secondScaleWidth;
}

int BarInstrumentDimension::getPlacementSecondScaleH() const
{
    TRACE_FUNCTION();
    return isHorizontal() ? secondScaleWidth : barHeight - 10;
}

int BarInstrumentDimension::getSpotCorrelatorX0() const
{
    TRACE_FUNCTION();
    if (isHorizontal())
        return x0 + barNumericHeight + BarMargin;
    // The gap behind the first strip, worked out without the cursor; it is the first strip's
    // position plus its width.
    return x0 + getBarStartOffset() + barWidth - 1;
}

int BarInstrumentDimension::getSpotCorrelatorY0() const
{
    TRACE_FUNCTION();
    if (isHorizontal())
        return y0 + getBarStartOffset() + barWidth;
    // The square ends one row above the bar's last row. The bar height used here does not depend
    // on the cursor in a vertical layout.
    return y0 + getBarHeaderHeight() + BarMargin + getPlacementBarH() - getSpotCorrelatorSize() - 1;
}
