#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Action;
class LayoutManager;
class QPainter;

enum SizePolicy : int {
    SizePolicyFixed = 0,
    SizePolicyExpanding = 1,
};

// Base of everything drawn on the meter's own screen: a rectangle relative to its
// parent with owned children and an owned layout manager. The frame painter runs the
// paint passes over the whole tree each frame; input arrives as calls on the root and
// is passed down. Used on the GUI thread only; the tree itself is not locked.
class Widget
{
public:
    Widget(int x, int y, int width, int height, Widget* parent);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual void paintStaticBackground() {}
    virtual void paintStaticBackgroundRecursive();
    virtual void paintStaticForeground() {}
    virtual void paintStaticForegroundRecursive();
    virtual void paintDynamic() {}
    virtual void paintDynamicRecursive();
    virtual void paintDynamicFramebuffer() {}
    virtual void paintDynamicFramebufferRecursive();
    virtual void paintFast() {}
    virtual void paintFastRecursive();
    virtual void paintDynamicTitle() {}
    // Hook before a widget paints in a pass.
    virtual void setClipping() {}
    virtual void paintUpdate() {}
    virtual void paintUpdateFramebuffer() {}
    virtual void paint(QPainter* painter) {}
    virtual void repaint();
    virtual bool intersectsClipping(QPainter* painter);
    virtual int getWidth() { return width; }
    virtual void setWidth(int value) { width = value; }
    virtual int getHeight() { return height; }
    virtual void setHeight(int value) { height = value; }
    // Coordinates are screen pixels; each widget decides with isInside what is its own.
    virtual bool mousePressed(int x, int y);
    virtual bool mouseReleased(int x, int y);
    virtual bool mouseSlide(int x, int y);
    virtual bool keyPressed(int key);
    virtual bool keyReleased(int key);
    virtual void doLayout();
    virtual int getLayoutWidth();
    virtual int getLayoutHeight();
    virtual bool isHorizontalFixed();
    virtual bool isVerticalFixed();
    // Per-frame hook while the menu shows.
    virtual void onMenuVSync() {}

    void paintUpdateRecursive();
    void paintUpdateFramebufferRecursive();
    void paintRecursive(QPainter* painter);
    void onMenuVSyncRecursive();

    // The parent owns what is added.
    void add(Widget* child);
    void removeChild(Widget* child);
    // The caller owns the widget afterwards.
    void removeAndNotDeleteChild(Widget* child);
    // The new widget takes the old one's place in the painting order.
    void replaceAndDeleteChild(Widget* oldChild, Widget* newChild);
    void removeAllChildren();
    int getChildCount() const { return int(children.size()); }
    // No range check: the caller keeps the index below the count.
    Widget* getChild(int index) const { return children[size_t(index)]; }
    Widget* getParent() const { return parent; }

    void setBounds(int x, int y, int width, int height);
    int getX0() const { return x; }
    int getY0() const { return y; }
    int getScreenX0() const;
    int getScreenY0() const;
    // Own flag and every parent's.
    bool isVisible() const;
    void setVisible(bool value);
    bool isValidDimension() const { return x >= 0 && y >= 0 && width >= 0 && height >= 0; }
    bool isInside(int px, int py) const;
    void clearBackground();
    int getClippingLine();
    void setControlbarClipping();

    // The widget owns the manager; the previous one is deleted.
    void setLayout(LayoutManager* manager);
    LayoutManager* getLayout() const { return layout; }
    void setHorizontalSizePolicy(SizePolicy policy) { horizontalSizePolicy = policy; }
    void setVerticalSizePolicy(SizePolicy policy) { verticalSizePolicy = policy; }
    void setHorizontalStretch(float stretch) { horizontalStretch = stretch; }
    void setVerticalStretch(float stretch) { verticalStretch = stretch; }
    float getHorizontalStretch() const { return horizontalStretch; }
    float getVerticalStretch() const { return verticalStretch; }

    int getUpdateCounter() const { return updateCounter; }
    int getFramebufferUpdateCounter() const { return framebufferUpdateCounter; }

    // Replaces the children by one button per action that has a button or a key
    // function, side by side for orientation 1 and one above the other otherwise,
    // all with one font size that fits every label.
    void addActions(const std::vector<std::shared_ptr<Action>>& actions, int orientation);

    // Fills the part of the rectangle that lies on the screen; the display layer
    // refuses a rectangle that leaves it.
    static void fillOnScreen(int x, int y, int w, int h, uint32_t colour);

protected:
    int x;
    int y;
    int width;
    int height;
    int updateCounter = 3;
    int framebufferUpdateCounter = 4;
    bool visible = true;
    std::vector<Widget*> children;
    Widget* parent;
    LayoutManager* layout = nullptr;
    SizePolicy horizontalSizePolicy = SizePolicyExpanding;
    SizePolicy verticalSizePolicy = SizePolicyExpanding;
    float horizontalStretch = 1.0f;
    float verticalStretch = 1.0f;

private:
    bool takesPart() const { return isVisible() && isValidDimension(); }
};

// Room a label may take in a button of the given extent.
int getNiceButtonSpace(int size, int fontSize);
