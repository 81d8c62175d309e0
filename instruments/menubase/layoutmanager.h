#pragma once

// Smallest form of the layout manager until the real class replaces it: it places nothing.

class Widget;

// The laid-out widget's children keep their bounds.
class LayoutManager
{
public:
    LayoutManager(int left, int top, int right, int bottom)
        : left(left)
        , top(top)
        , right(right)
        , bottom(bottom)
    {
    }
    virtual ~LayoutManager() = default;
    virtual void doLayout() {}
    virtual int getLayoutWidth() { return 0; }
    virtual int getLayoutHeight() { return 0; }
    virtual bool isHorizontalFixed() { return false; }
    virtual bool isVerticalFixed() { return false; }
    void setWidget(Widget* laidOut) { widget = laidOut; }
    Widget* getWidget() const { return widget; }

protected:
    int left, top, right, bottom;
    Widget* widget = nullptr;
};
