/*
 * Builds the page area of the menu frame and paints its title tab. The constructor puts a spacer
 * and then the content panel into a vertical layout, so the panel starts below the strip in which
 * paint draws the tab. Both take the title height from the global menu frame. The orientation
 * fixes the panel's layout once, at construction, while the tab's width follows it at each call.
 */
#include "menuwindow.h"

#include "application/debug.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/menuframe.h"
#include "menubase/verticallayout.h"
#include "menubase/verticalspacer.h"
#include "view/fastfont.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int WindowBorder = 6;
// The tab's inset from the window's corner, and the title's from the tab's left edge.
constexpr int TitleTabInset = 3;
constexpr int TitleTextInset = 5;

// Zero without a menu frame, so the constructor can run before there is one.
int titleHeight()
{
    return g_menuFrame ? g_menuFrame->getTitleHeight() : 0;
}

} // namespace

MenuWindow::MenuWindow(Widget* parent)
    : FilledGroup(parent)
    , contentPanel(nullptr)
{
    TRACE_FUNCTION();
    // Must be added before the panel to lie above it. A title height of 40 gives a spacer of 35.
    new VerticalSpacer(titleHeight() - 5, this);
    contentPanel = new Group(this);
    if (MenuFrame::isPortrait())
        contentPanel->setLayout(new VerticalLayout(WindowBorder, WindowBorder, WindowBorder, WindowBorder));
    else
        contentPanel->setLayout(new HorizontalLayout(WindowBorder, WindowBorder, WindowBorder, WindowBorder));
    setLayout(new VerticalLayout(WindowBorder, WindowBorder, WindowBorder, WindowBorder));
    doLayout();
}

MenuWindow::~MenuWindow() = default;

int MenuWindow::getTitleTabWidth() const
{
    TRACE_FUNCTION();
    // Multiplying before dividing loses less to integer division: a width of 500 gives 333 in
    // portrait, where 500 / 3 * 2 would give 332.
    return MenuFrame::isPortrait() ? width * 2 / 3 : width / 3;
}

void MenuWindow::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    // The background goes first; painted later it would cover the tab.
    FilledGroup::paint(painter);
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    const qreal r = g_menuFrame->getRoundRadius();
    const qreal x0 = getScreenX0() + TitleTabInset;
    const qreal y0 = getScreenY0() + TitleTabInset;
    const qreal tw = getTitleTabWidth();
    const qreal th = g_menuFrame->getTitleHeight();
    QPainterPath tab;
    tab.moveTo(x0, y0 + r);
    // Both control points lie on the corner itself, so the curve rounds it between two points r
    // away. Only the top left and bottom right corners are rounded; the other two stay square.
    tab.cubicTo(x0, y0, x0, y0, x0 + r, y0);
    tab.lineTo(x0 + tw, y0);
    tab.lineTo(x0 + tw, y0 + th - r);
    tab.cubicTo(x0 + tw, y0 + th, x0 + tw, y0 + th, x0 + tw - r, y0 + th);
    tab.lineTo(x0, y0 + th);
    tab.closeSubpath();
    painter->fillPath(tab, QBrush(g_menuFrame->getTitleBackgroundColor()));
    painter->strokePath(tab, g_menuFrame->getTitleBackgroundPen());
    painter->setFont(meterFont(g_menuFrame->getMenuFontSize()));
    painter->setPen(g_menuFrame->getTextPen());
    painter->drawText(QRectF(x0 + TitleTextInset, y0, tw, th), Qt::AlignLeft | Qt::AlignVCenter, title);
}
