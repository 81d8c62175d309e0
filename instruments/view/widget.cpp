/*
 * Implements the widget tree of the meter screen: painting, input and layout handle one widget and
 * pass the call down to its children. Painting walks the children in list order and input walks
 * them backwards, so the widget painted last is asked first. A repaint refills two counters, which
 * the update passes then use up one per pass. Positions are kept relative to the parent; screen
 * position and visibility are worked out by climbing the parents at each call. A widget deletes
 * its children and its layout manager.
 */
#include "widget.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "menubase/action.h"
#include "menubase/button.h"
#include "menubase/controlbar.h"
#include "menubase/horizontallayout.h"
#include "menubase/verticallayout.h"
#include "view/fakescreenshot.h"
#include "view/sm502.h"

#include <QPainter>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int KeyS = 83;

} // namespace

// The parent lists the widget at once, so a further add would list it twice. The counters start
// full, so a new widget is drawn by the update passes without a call to repaint.
Widget::Widget(int x, int y, int width, int height, Widget* parent)
    : x(x)
    , y(y)
    , width(width)
    , height(height)
    , parent(parent)
{
    TRACE_FUNCTION();
    if (parent)
        parent->add(this);
}

// Queued events go first, so that none is delivered to a freed widget. The parent's list is not
// touched here: a listed widget is deleted through removeChild, which clears its entry before the
// delete.
Widget::~Widget()
{
    TRACE_FUNCTION();
    // Widgets may outlive the application object at shut-down; then no queue is left.
    if (g_instruments)
        g_instruments->deleteEvents(this);
    for (Widget* child : children)
        delete child;
    children.clear();
    delete layout;
}

// The five virtual passes descend through the children's virtual slot, so a subclass
// that overrides one governs how its subtree is painted.
void Widget::paintStaticBackgroundRecursive()
{
    // A widget that is invisible or has a negative position or size ends the pass here for its
    // whole subtree; the other passes start with the same test.
    if (!takesPart())
        return;
    setClipping();
    paintStaticBackground();
    for (Widget* child : children)
        child->paintStaticBackgroundRecursive();
}

void Widget::paintStaticForegroundRecursive()
{
    if (!takesPart())
        return;
    setClipping();
    paintStaticForeground();
    for (Widget* child : children)
        child->paintStaticForegroundRecursive();
}

void Widget::paintDynamicRecursive()
{
    if (!takesPart())
        return;
    setClipping();
    paintDynamic();
    paintDynamicTitle();
    for (Widget* child : children)
        child->paintDynamicRecursive();
}

void Widget::paintDynamicFramebufferRecursive()
{
    if (!takesPart())
        return;
    paintDynamicFramebuffer();
    for (Widget* child : children)
        child->paintDynamicFramebufferRecursive();
}

void Widget::paintFastRecursive()
{
    if (!takesPart())
        return;
    setClipping();
    paintFast();
    for (Widget* child : children)
        child->paintFastRecursive();
}

// The counters gate only the widget's own call; the children are visited regardless.
void Widget::paintUpdateRecursive()
{
    // The return comes before the counter, so a hidden widget keeps its pending updates until it
    // is shown.
    if (!takesPart())
        return;
    if (updateCounter > 0) {
        deClearClipRectangle();
        setControlbarClipping();
        paintUpdate();
        // Counted down after the paint: paintUpdate sees 3, 2 and 1 in turn, and a repaint called
        // from inside it leaves 2 instead of 3.
        --updateCounter;
    }
    for (Widget* child : children)
        child->paintUpdateRecursive();
}

void Widget::paintUpdateFramebufferRecursive()
{
    if (!takesPart())
        return;
    if (framebufferUpdateCounter > 0) {
        paintUpdateFramebuffer();
        --framebufferUpdateCounter;
    }
    for (Widget* child : children)
        child->paintUpdateFramebufferRecursive();
}

void Widget::paintRecursive(QPainter* painter)
{
    if (!takesPart())
        return;
    paint(painter);
    for (Widget* child : children)
        child->paintRecursive(painter);
}

void Widget::onMenuVSyncRecursive()
{
    if (!takesPart())
        return;
    onMenuVSync();
    for (Widget* child : children)
        child->onMenuVSyncRecursive();
}

// Three update passes draw the widget once into each of the three screen buffers.
void Widget::repaint()
{
    TRACE_FUNCTION();
    if (g_instruments && g_instruments->isMenuVisible())
        g_instruments->repaint(this);
    for (Widget* child : children)
        child->repaint();
    updateCounter = 3;
    framebufferUpdateCounter = 4;
}

bool Widget::intersectsClipping(QPainter* painter)
{
    // Without a painter or a clip nothing is excluded. The clip region is in the painter's logical
    // coordinates, so the test fits a painter that draws in untranslated screen pixels.
    if (!painter || !painter->hasClipping())
        return true;
    return painter->clipRegion().intersects(QRect(getScreenX0(), getScreenY0(), width, height));
}

bool Widget::mousePressed(int px, int py)
{
    TRACE_FUNCTION();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->isVisible() && (*it)->mousePressed(px, py))
            return true;
    }
    return false;
}

bool Widget::mouseReleased(int px, int py)
{
    TRACE_FUNCTION();
    // Unlike a press, a release goes to every visible child whatever the others return, so a
    // widget that took the press hears of it even when the pointer has moved away. The result is
    // always false.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->isVisible())
            (*it)->mouseReleased(px, py);
    }
    return false;
}

bool Widget::mouseSlide(int px, int py)
{
    TRACE_FUNCTION();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->isVisible() && (*it)->mouseSlide(px, py))
            return true;
    }
    return false;
}

bool Widget::keyPressed(int key)
{
    TRACE_FUNCTION();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->isVisible() && (*it)->keyPressed(key))
            return true;
    }
    if (key == KeyS)
        RegisterScreenshot(false, false);
    return false;
}

bool Widget::keyReleased(int key)
{
    TRACE_FUNCTION();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->isVisible() && (*it)->keyReleased(key))
            return true;
    }
    return false;
}

void Widget::doLayout()
{
    TRACE_FUNCTION();
    if (layout)
        layout->doLayout();
    // The children follow after the widget's own layout, so they arrange their content in the room
    // it has given them.
    for (Widget* child : children)
        child->doLayout();
}

int Widget::getLayoutWidth()
{
    if (layout)
        return layout->getLayoutWidth();
    // Without a layout manager an expanding widget claims no room of its own, while a fixed one
    // asks for its width: at 80 pixels wide the answers are 0 and 80.
    return horizontalSizePolicy == SizePolicyExpanding ? 0 : getWidth();
}

int Widget::getLayoutHeight()
{
    if (layout)
        return layout->getLayoutHeight();
    return verticalSizePolicy == SizePolicyExpanding ? 0 : getHeight();
}

bool Widget::isHorizontalFixed()
{
    if (horizontalSizePolicy == SizePolicyFixed)
        return true;
    return !children.empty() && layout && layout->isHorizontalFixed();
}

bool Widget::isVerticalFixed()
{
    if (verticalSizePolicy == SizePolicyFixed)
        return true;
    return !children.empty() && layout && layout->isVerticalFixed();
}

void Widget::add(Widget* child)
{
    TRACE_FUNCTION();
    children.push_back(child);
}

void Widget::removeChild(Widget* child)
{
    TRACE_FUNCTION();
    const auto it = std::find(children.begin(), children.end(), child);
    // A widget that is not ours may be owned elsewhere: deleting it would free it twice.
    if (it == children.end()) {
        printf("Widget::removeChild: not a child, kept\n");
        return;
    }
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
    delete child;
}

void Widget::removeAndNotDeleteChild(Widget* child)
{
    TRACE_FUNCTION();
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

// When the old child is not found, nothing changes and the new widget is not freed.
void Widget::replaceAndDeleteChild(Widget* oldChild, Widget* newChild)
{
    TRACE_FUNCTION();
    if (oldChild == newChild)
        return;
    auto it = std::find(children.begin(), children.end(), oldChild);
    if (it == children.end())
        return;
    // Replacing A by N in [A, B, N] gives [N, B, N], and the loop removes the last entry. In [N,
    // A] the extra entry lies before the place, so position drops from 1 to 0 with the erase.
    // Going downwards keeps the indexes still to be visited valid.
    size_t position = size_t(it - children.begin());
    children[position] = newChild;
    // A replacement built with this widget as parent is already listed at the end; a
    // second entry would be painted twice and deleted twice.
    for (size_t i = children.size(); i-- > 0;) {
        if (i == position || children[i] != newChild)
            continue;
        children.erase(children.begin() + long(i));
        if (i < position)
            --position;
    }
    delete oldChild;
}

void Widget::removeAllChildren()
{
    TRACE_FUNCTION();
    // Detach the list first: a child's destructor must not see its siblings half gone.
    std::vector<Widget*> old;
    old.swap(children);
    for (Widget* child : old)
        delete child;
}

void Widget::setBounds(int newX, int newY, int newWidth, int newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

int Widget::getScreenX0() const
{
    return parent ? x + parent->getScreenX0() : x;
}

int Widget::getScreenY0() const
{
    return parent ? y + parent->getScreenY0() : y;
}

bool Widget::isVisible() const
{
    return visible && (!parent || parent->isVisible());
}

void Widget::setVisible(bool value)
{
    TRACE_FUNCTION();
    if (visible == value)
        return;
    visible = value;
    repaint();
}

bool Widget::isInside(int px, int py) const
{
    if (!isVisible())
        return false;
    const int sx = getScreenX0();
    const int sy = getScreenY0();
    // Half-open on both axes: at screen position 10 a width of 5 covers 10 to 14, so neighbours
    // that touch do not both claim a point.
    return sx <= px && px < sx + width && sy <= py && py < sy + height;
}

void Widget::fillOnScreen(int x, int y, int w, int h, uint32_t colour)
{
    const QRect part = QRect(x, y, w, h).intersected(QRect(0, 0, g_screen_x_res, g_screen_y_res));
    if (!part.isEmpty())
        fillRect(part.x(), part.y(), part.width(), part.height(), colour);
}

void Widget::clearBackground()
{
    TRACE_FUNCTION();
    if (!isVisible() || !isValidDimension())
        return;
    fillOnScreen(x, y, width, height, getSM502SchemeColor(SchemeColor1));
}

int Widget::getClippingLine()
{
    TRACE_FUNCTION();
    const int line = y + getHeight();
    Controlbar* bar = g_instruments ? g_instruments->getInstrumentControlbar() : nullptr;
    if (bar && bar->isVisible() && bar->getY0() < line)
        return bar->getY0();
    return line;
}

// The clip rectangle is in stored coordinates, so the logical area above the bar is
// turned with the screen.
void Widget::setControlbarClipping()
{
    Controlbar* bar = g_instruments ? g_instruments->getInstrumentControlbar() : nullptr;
    if (!bar || !bar->isVisible()) {
        deClearClipRectangle();
        return;
    }
    // With the bar at y = 200 and a physical width of 272, rotation 1 clips to x from 72 to 272
    // and rotation 3 to x from 0 to 200.
    const int c = bar->getY0();
    const int w = g_physical_screen_x_res;
    const int h = g_physical_screen_y_res;
    switch (g_screen_rotate) {
    case 1:
        deSetClipRectangle(w - c, 0, w, g_screen_x_res);
        break;
    case 2:
        deSetClipRectangle(0, h - c, w, h);
        break;
    case 3:
        deSetClipRectangle(0, 0, c, h);
        break;
    default:
        deSetClipRectangle(0, 0, g_screen_x_res, c);
        break;
    }
}

void Widget::setLayout(LayoutManager* manager)
{
    TRACE_FUNCTION();
    // Setting the current manager again must stop here, or it would be deleted and then kept.
    if (manager == layout)
        return;
    delete layout;
    layout = manager;
    if (layout)
        layout->setWidget(this);
}

void Widget::addActions(const std::vector<std::shared_ptr<Action>>& actions, int orientation)
{
    TRACE_FUNCTION();
    removeAllChildren();
    if (actions.empty())
        return;
    if (orientation == 1)
        setLayout(new HorizontalLayout(0, 0, 0, 0));
    else
        setLayout(new VerticalLayout(0, 0, 0, 0));

    std::vector<Button*> buttons;
    for (const std::shared_ptr<Action>& action : actions) {
        if (!action || (!action->isButtonEnabled() && action->getKeyFunction() == KeyFunctionOff))
            continue;
        Button* button = new Button(0, 0, 0, 0, action->getLabel(), this);
        button->setAction(action);
        buttons.push_back(button);
    }
    // The buttons are created with size 0, so the layout has to run before their room is measured.
    doLayout();

    // Rendered at 10 points, each label gives the size at which it fills its button;
    // the smallest of them serves all. A label without extent sets no limit.
    float fit = 1000.0f;
    // For a button 100 wide and a label 40 wide at 10 points, the room is 80 and the fit 80 x 10 /
    // 40 = 20. The room depends on the fit found so far, because getNiceButtonSpace leaves smaller
    // margins once the fit has dropped below 11.
    for (Button* button : buttons) {
        button->setFontSize(10.0f);
        button->initImpl();
        const int textWidth = button->getMaxTextWidth();
        const int space = getNiceButtonSpace(button->getWidth(), int(fit));
        if (textWidth > 0 && space > 0)
            fit = std::min(fit, float(space) * (10.0f / float(textWidth)));

        const int textHeight = button->getMaxTextHeight();
        const int room = getNiceButtonSpace(button->getHeight(), int(fit));
        if (textHeight > 0 && room > 0)
            fit = std::min(fit, float(room) * (10.0f / float(textHeight)));
    }
    // The size is not lowered past 2 points, so a label that needs less may exceed its room.
    if (fit < 2.0f)
        fit = 2.0f;
    for (Button* button : buttons) {
        button->setFontSize(fit);
        button->initImpl();
    }
}

// Above 10 points a size of 100 leaves 80 and one of 20 leaves 15. From 10 points down, 31 leaves
// 26, 30 leaves 28 and 20 stays 20. At the larger fonts a size below 6 gives zero or less, which
// addActions takes as no limit.
int getNiceButtonSpace(int size, int fontSize)
{
    if (fontSize > 10)
        return size > 20 ? int(size * 0.8) : size - 5;
    if (size > 30)
        return size - 5;
    if (size > 20)
        return size - 2;
    return size;
}
