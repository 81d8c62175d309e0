#include "horizontalpercentlayout.h"

#include "application/debug.h"
#include "view/widget.h"

#include <algorithm>
#include <vector>

HorizontalPercentLayout::HorizontalPercentLayout(int percent, int left, int top, int right, int bottom)
    : HorizontalLayout(left, top, right, bottom)
    , percent(percent)
{
    TRACE_FUNCTION();
}

HorizontalPercentLayout::~HorizontalPercentLayout() = default;

// The first child is the percentage child whatever its own policy; it counts neither
// among the fixed nor among the other flexible children.
void HorizontalPercentLayout::doLayout()
{
    TRACE_FUNCTION();
    if (!widget)
        return;
    const int n = widget->getChildCount();
    if (n == 0)
        return;
    std::vector<bool> fixed(size_t(n), false);
    long long fixedSum = 0;
    int flexibleCount = 0;
    for (int i = 1; i < n; ++i) {
        Widget* child = widget->getChild(i);
        fixed[size_t(i)] = child->isHorizontalFixed();
        if (fixed[size_t(i)])
            fixedSum += fixedExtent(child, LayoutAxis::Horizontal);
        else
            ++flexibleCount;
    }
    const int inner = innerExtent(LayoutAxis::Vertical);
    long long x = left;
    // Without another flexible child every child, the first too, keeps its layout width.
    if (flexibleCount == 0) {
        for (int i = 0; i < n; ++i) {
            Widget* child = widget->getChild(i);
            const int w = fixedExtent(child, LayoutAxis::Horizontal);
            placeChild(child, LayoutAxis::Horizontal, x, w, inner);
            x += (long long)w + distance;
        }
        return;
    }
    // The share is of the whole width, borders included.
    const long long width = std::max(0, widget->getWidth());
    const int firstWidth = int(width * std::clamp(percent, 0, 100) / 100);
    const long long rest =
        std::max(0LL, width - fixedSum - left - right - (long long)(n - 1) * distance - firstWidth);
    const long long share = rest / flexibleCount;
    long long remainder = rest - share * flexibleCount;
    for (int i = 0; i < n; ++i) {
        Widget* child = widget->getChild(i);
        long long w = share;
        if (i == 0) {
            w = firstWidth;
        } else if (fixed[size_t(i)]) {
            w = fixedExtent(child, LayoutAxis::Horizontal);
        } else {
            w += remainder;
            remainder = 0;
        }
        placeChild(child, LayoutAxis::Horizontal, x, int(w), inner);
        x += w + distance;
    }
}
