#pragma once

#include <vector>

class Widget;

// The two directions a layout works in.
enum class LayoutAxis {
    Horizontal,
    Vertical,
};

// Places the children of one widget inside it, one after the other, and measures what
// they need. On an axis a child is fixed (it keeps its layout extent) or flexible (it
// shares what is left). The manager belongs to its widget (Widget::setLayout), keeps no
// result between calls, and runs only when asked (Widget::doLayout). GUI thread only.
class LayoutManager
{
public:
    LayoutManager(int left, int top, int right, int bottom);
    virtual ~LayoutManager();
    LayoutManager(const LayoutManager&) = delete;
    LayoutManager& operator=(const LayoutManager&) = delete;

    virtual void doLayout() = 0;
    // What the widget needs on that axis, borders included.
    virtual int getLayoutWidth() = 0;
    virtual int getLayoutHeight() = 0;
    virtual bool isHorizontalFixed() = 0;
    virtual bool isVerticalFixed() = 0;

    // Called by Widget::setLayout only.
    void setWidget(Widget* laidOut) { widget = laidOut; }
    Widget* getWidget() const { return widget; }

    // Nothing moves until the next doLayout.
    void setDistance(int value) { distance = value; }
    void setBorder(int leftBorder, int topBorder, int rightBorder, int bottomBorder);
    void setLeftBorder(int value) { left = value; }
    void setRightBorder(int value) { right = value; }

protected:
    // Stacks the children along the axis. Fixed children get their layout extent; the
    // flexible ones share the rest by their stretch factors, the spare pixels going one
    // each to the first of them. Across the axis every child gets the inner extent.
    void stackChildren(LayoutAxis along);
    // The borders along the axis, the fixed children's layout extents and the gaps.
    int measureAlong(LayoutAxis along);
    // The borders across the axis and the largest layout extent of a fixed child.
    int measureAcross(LayoutAxis across);
    bool isEveryChildFixed(LayoutAxis axis);
    bool isAnyChildFixed(LayoutAxis axis);

    // The widget's extent across the axis less the borders, never negative.
    int innerExtent(LayoutAxis across);
    // A fixed child's layout extent, never negative.
    static int fixedExtent(Widget* child, LayoutAxis axis);
    // Sets the bounds of a child that starts at position along the axis.
    void placeChild(Widget* child, LayoutAxis along, long long position, int extent, int inner);
    int leadingBorder(LayoutAxis axis) const;
    int trailingBorder(LayoutAxis axis) const;

    int left;
    int top;
    int right;
    int bottom;
    // Pixels between two neighbouring children.
    int distance = 4;
    // Not owned: the widget owns this manager.
    Widget* widget = nullptr;

private:
    // Gives the flexible children their extents along the axis, all of them at least 0
    // and together at most available.
    static void shareAmongFlexible(const std::vector<Widget*>& flexible, LayoutAxis along, int available);
};
