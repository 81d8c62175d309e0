/*
 * Measures and places a widget's children along either axis with one set of routines, while small
 * helpers choose between width and height. stackChildren sums up the fixed children, lets
 * shareAmongFlexible write the extents of the flexible ones into the children themselves, and then
 * walks all children in order to set their bounds. Sums run in long long and are saturated when
 * they become int, so extreme extents cannot wrap around.
 */
#include "layoutmanager.h"

#include "application/debug.h"
#include "view/widget.h"
#include "utility/saturatedint.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Bounds the first pass, so that no stretch factor can overflow the totals.
constexpr float MaxFirstPassExtent = 1 << 30;

LayoutAxis crossAxis(LayoutAxis axis)
{
    return axis == LayoutAxis::Horizontal ? LayoutAxis::Vertical : LayoutAxis::Horizontal;
}

bool isFixedOn(Widget* child, LayoutAxis axis)
{
    return axis == LayoutAxis::Horizontal ? child->isHorizontalFixed() : child->isVerticalFixed();
}

int layoutExtentOn(Widget* child, LayoutAxis axis)
{
    return axis == LayoutAxis::Horizontal ? child->getLayoutWidth() : child->getLayoutHeight();
}

int extentOn(Widget* child, LayoutAxis axis)
{
    return axis == LayoutAxis::Horizontal ? child->getWidth() : child->getHeight();
}

void setExtentOn(Widget* child, LayoutAxis axis, int extent)
{
    if (axis == LayoutAxis::Horizontal)
        child->setWidth(extent);
    else
        child->setHeight(extent);
}

float stretchOn(Widget* child, LayoutAxis axis)
{
    return axis == LayoutAxis::Horizontal ? child->getHorizontalStretch() : child->getVerticalStretch();
}

// Truncates toward zero into [0, limit]; a stretch that is negative or not a number
// gives 0.
int clampedExtent(float value, float limit)
{
    // The test is negated on purpose: a comparison with a value that is not a number is false, so
    // such a value ends up here too.
    if (!(value > 0.0f))
        return 0;
    // This has to come before the cast, because converting a float beyond the range of int is
    // undefined.
    if (value >= limit)
        return int(limit);
    return int(value);
}

} // namespace

LayoutManager::LayoutManager(int left, int top, int right, int bottom)
    : left(left)
    , top(top)
    , right(right)
    , bottom(bottom)
{
    TRACE_FUNCTION();
}

LayoutManager::~LayoutManager() = default;

void LayoutManager::setBorder(int leftBorder, int topBorder, int rightBorder, int bottomBorder)
{
    TRACE_FUNCTION();
    left = leftBorder;
    top = topBorder;
    right = rightBorder;
    bottom = bottomBorder;
}

int LayoutManager::leadingBorder(LayoutAxis axis) const
{
    return axis == LayoutAxis::Horizontal ? left : top;
}

int LayoutManager::trailingBorder(LayoutAxis axis) const
{
    return axis == LayoutAxis::Horizontal ? right : bottom;
}

int LayoutManager::measureAlong(LayoutAxis along)
{
    TRACE_FUNCTION();
    if (!widget)
        return 0;
    const int n = widget->getChildCount();
    long long sum = 0;
    for (int i = 0; i < n; ++i) {
        Widget* child = widget->getChild(i);
        if (isFixedOn(child, along))
            sum += layoutExtentOn(child, along);
    }
    // Flexible children add no extent, but their gaps count. Borders of 6 and 6, fixed extents of
    // 30 and 30 and one flexible child give 6 + 60 + 6 + 2 * 4 = 80 at the default distance.
    return saturatedToInt(leadingBorder(along) + sum + trailingBorder(along) + (long long)(n - 1) * distance);
}

int LayoutManager::measureAcross(LayoutAxis across)
{
    TRACE_FUNCTION();
    if (!widget)
        return 0;
    // Starting at 0 means that flexible children and negative extents do not affect the result.
    int largest = 0;
    const int n = widget->getChildCount();
    for (int i = 0; i < n; ++i) {
        Widget* child = widget->getChild(i);
        if (isFixedOn(child, across))
            largest = std::max(largest, layoutExtentOn(child, across));
    }
    return saturatedToInt((long long)leadingBorder(across) + largest + trailingBorder(across));
}

bool LayoutManager::isEveryChildFixed(LayoutAxis axis)
{
    TRACE_FUNCTION();
    if (!widget)
        return true;
    // A widget without children counts as fixed here, while isAnyChildFixed answers false for it.
    const int n = widget->getChildCount();
    for (int i = 0; i < n; ++i) {
        if (!isFixedOn(widget->getChild(i), axis))
            return false;
    }
    return true;
}

bool LayoutManager::isAnyChildFixed(LayoutAxis axis)
{
    TRACE_FUNCTION();
    if (!widget)
        return false;
    const int n = widget->getChildCount();
    for (int i = 0; i < n; ++i) {
        if (isFixedOn(widget->getChild(i), axis))
            return true;
    }
    return false;
}

int LayoutManager::innerExtent(LayoutAxis across)
{
    TRACE_FUNCTION();
    // A fixed widget is taken at its layout extent, so the result does not depend on the size it
    // has at the moment. The widget must be set; stackChildren checks that before calling.
    const int outer = isFixedOn(widget, across) ? layoutExtentOn(widget, across) : extentOn(widget, across);
    return std::max(0, saturatedToInt((long long)outer - leadingBorder(across) - trailingBorder(across)));
}

int LayoutManager::fixedExtent(Widget* child, LayoutAxis axis)
{
    return std::max(0, layoutExtentOn(child, axis));
}

void LayoutManager::placeChild(Widget* child, LayoutAxis along, long long position, int extent, int inner)
{
    TRACE_FUNCTION();
    const int start = saturatedToInt(position);
    // Positions start at the border and leave out the widget's own origin, so the bounds are
    // relative to the widget.
    const int crossStart = leadingBorder(crossAxis(along));
    if (along == LayoutAxis::Vertical)
        child->setBounds(crossStart, start, inner, extent);
    else
        child->setBounds(start, crossStart, extent, inner);
}

void LayoutManager::stackChildren(LayoutAxis along)
{
    TRACE_FUNCTION();
    if (!widget)
        return;
    const int n = widget->getChildCount();
    if (n == 0)
        return;
    // Asked once: the answer may walk the child's whole subtree.
    std::vector<bool> fixed(size_t(n), false);
    std::vector<Widget*> flexible;
    long long fixedSum = 0;
    for (int i = 0; i < n; ++i) {
        Widget* child = widget->getChild(i);
        fixed[size_t(i)] = isFixedOn(child, along);
        // The clamped extent is summed here because the placing loop uses the same value; a
        // negative layout extent would otherwise create room that does not exist.
        if (fixed[size_t(i)])
            fixedSum += fixedExtent(child, along);
        else
            flexible.push_back(child);
    }
    const int inner = innerExtent(crossAxis(along));
    if (!flexible.empty()) {
        // Fixed children that need more than the widget leave the flexible ones nothing,
        // never a negative extent.
        const long long available = (long long)extentOn(widget, along) - fixedSum - leadingBorder(along) -
                                    trailingBorder(along) - (long long)(n - 1) * distance;
        // This must run before the placing loop, which reads the flexible extents back from the
        // children. Example: extent 200, borders 6 and 6, three children at distance 4 and one of
        // them fixed at 30 leave 200 - 30 - 12 - 8 = 150 for the other two.
        shareAmongFlexible(flexible, along, saturatedToInt(std::max(0LL, available)));
    }
    long long position = leadingBorder(along);
    for (int i = 0; i < n; ++i) {
        Widget* child = widget->getChild(i);
        const int extent = fixed[size_t(i)] ? fixedExtent(child, along) : extentOn(child, along);
        placeChild(child, along, position, extent, inner);
        // The position advances in long long and is saturated only in placeChild, so a long row of
        // large children stays in order instead of jumping to negative coordinates.
        position += (long long)extent + distance;
    }
}

void LayoutManager::shareAmongFlexible(const std::vector<Widget*>& flexible, LayoutAxis along, int available)
{
    TRACE_FUNCTION();
    // The list must not be empty. The first pass weights an equal share by stretch, the second
    // scales the results to fit. Example: 100 pixels and stretches 1 and 2 give a share of 50 and
    // first extents of 50 and 100. The factor 100 / 150 turns these into 33 and 66, and the spare
    // pixel makes the first 34.
    const int share = available / int(flexible.size());
    long long firstTotal = 0;
    for (Widget* child : flexible) {
        const int extent = clampedExtent(float(share) * stretchOn(child, along), MaxFirstPassExtent);
        // The child's own extent holds the interim result, which the second pass reads back and
        // scales.
        setExtentOn(child, along, extent);
        firstTotal += extent;
    }
    // A first pass that totals 0 (every stretch 0, or less room than flexible children)
    // gives no factor: then they share equally.
    const float factor = firstTotal > 0 ? float(available) / float(firstTotal) : 0.0f;
    long long total = 0;
    for (Widget* child : flexible) {
        // In the equal split the remainder of the division is left over: 3 pixels for 5 children
        // give a share of 0, and the loop below hands one pixel each to the first three.
        const int extent =
            firstTotal > 0 ? clampedExtent(float(extentOn(child, along)) * factor, float(available)) : share;
        setExtentOn(child, along, extent);
        total += extent;
    }
    // Truncation leaves less than about a pixel per child, so one round is enough. Stretch is not
    // looked at here: a first child with stretch 0 can still receive a pixel.
    for (auto it = flexible.begin(); it != flexible.end() && total < available; ++it) {
        setExtentOn(*it, along, extentOn(*it, along) + 1);
        ++total;
    }
    // Float rounding may overshoot by a pixel or so: the last children give it back.
    for (auto it = flexible.rbegin(); it != flexible.rend() && total > available; ++it) {
        const int extent = extentOn(*it, along);
        // A child gives back no more than it has, so its extent stays at 0 or above and the rest
        // is taken from the child before it.
        const int taken = int(std::clamp<long long>(total - available, 0, std::max(extent, 0)));
        setExtentOn(*it, along, extent - taken);
        total -= taken;
    }
}
