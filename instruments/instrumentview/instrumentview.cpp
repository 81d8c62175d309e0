/*
 * Draws the frame that instrument views share and passes touches, focus and titles between the
 * view and its instrument. The constructor fixes the frame colour and builds the four corner
 * sprites that paintBorder() later centres on the frame's corners. paintUpdate() paints the frame,
 * while paintDynamicRecursive() chooses on each pass between the children and the too-small hint.
 * The getTitle methods assemble the title from the instrument's groups, and drawTitleText() relies
 * on the standard's part ending that string. Events registered through bindAction() are remembered
 * so that the destructor can undo them.
 */
#include "instrumentview.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "instrument/instrument.h"
#include "menubase/action.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>

namespace {

const char* const TooSmallText = "instrument too small\nselect edit current view in\nMain Menu for readjustment";
// The title starts this far right of the view's left edge.
constexpr int TitleIndent = 17;
// The strike-through runs this far below the title's top.
constexpr int StrikeThroughOffset = 7;

// Off while there is no global configuration, so the title strip then takes no height.
bool isGroupTitlePermanent()
{
    return g_globalConfig && g_globalConfig->isGroupTitlePermanent();
}

bool isLoudnessStandardInfoEnabled()
{
    return g_globalConfig && g_globalConfig->isLoudnessStandardInfoEnabled();
}

} // namespace

InstrumentView::InstrumentView(int x, int y, int width, int height, Instrument* instrument)
    : Widget(x, y, width, height, g_mainWidget)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    InstrumentGroup* group = instrument ? instrument->getInstrumentGroup() : nullptr;
    // Read once and kept: a later change of the group's colour shows only in a newly built view.
    // Without an instrument or a group a scheme colour stands in.
    textColor = group ? getSM502IdentifierColor(group->getIdentifierColorIndex()) : getSM502SchemeColor(SchemeColor2);
    // The colour is painted into the sprites, so textColor must be set before they are built.
    for (int corner = 0; corner < 4; ++corner)
        corners[corner] = createEdge(corner, pixelTypeToQColor(textColor));
    if (instrument)
        instrument->updateButtons();
}

InstrumentView::~InstrumentView()
{
    TRACE_FUNCTION();
    // The actions can outlive this view, so its callbacks have to come off their lists before the
    // view is gone.
    for (const auto& [action, event] : boundEvents) {
        action->removeCallback(event);
        // A press posted before the view went must not reach it.
        if (g_instruments)
            g_instruments->deleteEvent(event);
    }
    delete groupMarker;
    for (VramSprite* corner : corners)
        delete corner;
}

void InstrumentView::bindAction(const std::shared_ptr<Action>& action, EventPtr event, bool released)
{
    // Without an action nothing is registered and nothing is remembered, so there is nothing to
    // undo later.
    if (!action)
        return;
    if (released)
        action->addMouseReleasedCallback(event);
    else
        action->addMousePressedCallback(event);
    // Moved last, because the registration above still needs the event. The stored shared pointer
    // keeps the action alive until the destructor has removed the callback.
    boundEvents.emplace_back(action, std::move(event));
}

bool InstrumentView::isTooSmall()
{
    TRACE_FUNCTION();
    // A view without an instrument has no minimum and counts as large enough.
    if (!instrument)
        return false;
    // One short side is enough: with a minimum of 200 by 100, a view of 300 by 90 is too small.
    return width < instrument->getMinPixelWidth() || height < instrument->getMinPixelHeight();
}

// While too small the hint stands in for the view's content: no child is painted.
void InstrumentView::paintDynamicRecursive()
{
    if (!isTooSmall()) {
        Widget::paintDynamicRecursive();
        return;
    }
    // The base class's pass is bypassed on this path, so the visibility test, clipping, clearing
    // and title have to be done here.
    if (!isVisible() || !isValidDimension())
        return;
    setClipping();
    clearBackground();
    paintDynamicTitle();
    if (g_font10)
        g_font10->drawTextInRect(x, y, width, height, getSM502SchemeColor(SchemeColor21), TooSmallText, g_fb,
                                 m_defaultPitch);
}

void InstrumentView::paintUpdate()
{
    TRACE_FUNCTION();
    clearBackground();
    paintBorder();
    paintInstrumentGroupMarker();
}

// Half the border lies on each side of the frame line; the title strip sits above.
void InstrumentView::paintBorder()
{
    TRACE_FUNCTION();
    const int border = g_instrumentBorderWidth;
    const int half = border / 2;
    const int title = titleHeight();
    // With a border of 8, a title of 20 and a view of 300 by 200 at (100, 100), half is 4 and the
    // frame line runs from (96, 76) to (404, 304).
    const int left = x - half;
    const int top = y - half - title;
    const int right = x + width + half;
    const int bottom = y + height + half;
    const int w = width + border;
    const int h = height + border + title;

    const uint32_t background = getSM502SchemeColor(SchemeColor1);
    // The strips fill the ring between the frame line and the bounds, the upper one including the
    // title strip. They come before the lines, which they would otherwise paint over.
    fillOnScreen(left, top, w, title + half, background);
    fillOnScreen(right - half, top, half, h, background);
    fillOnScreen(left, bottom - half, w, half, background);
    fillOnScreen(left, top, half, h, background);

    const int colour = int(textColor);
    drawLine(left, top, left + w, top, colour);
    drawLine(right, top, right, top + h, colour);
    drawLine(right, top + h, left, top + h, colour);
    drawLine(left, top + h, left, top, colour);

    // The order must match createEdge()'s corner numbers. The sprites follow the lines so that
    // their arcs cover the square meeting points.
    const int cornerX[4] = {left, right, right, left};
    const int cornerY[4] = {top, top, bottom, bottom};
    for (int corner = 0; corner < 4; ++corner) {
        if (corners[corner])
            corners[corner]->drawCentered(cornerX[corner], cornerY[corner]);
    }

    paintInstrumentGroupMarker();
    // Without a strip there is no room above the bounds, so the title is left out here.
    if (title > 0)
        drawTitleText(top + 2);
}

// Draws the title and, for a type whose isStandard() is false, strikes out the standard's part at
// its end. Drawing and measuring use the same Latin-1 bytes, so the line's position agrees with
// the text.
void InstrumentView::drawTitleText(int titleY)
{
    TRACE_FUNCTION();
    if (!g_font10)
        return;
    const QByteArray text = getTitleText().toLatin1();
    // A view reaching past the screen's edge gets its title cut there.
    const int room = std::min(width, g_screen_x_res - x) - TitleIndent;
    // A view 200 wide at x 700 on a screen 800 wide has 100 - 17 = 83 pixels of room. A title that
    // would cross the screen's upper or lower edge is dropped whole.
    if (room <= 0 || titleY < 0 || titleY + g_font10->getSize() > g_screen_y_res)
        return;
    g_font10->drawTextInRectLeft(x + TitleIndent, titleY, room, g_instrumentTitleHeight, textColor,
                                 text.constData(), g_fb, m_defaultPitch);

    LoudnessType* standard = getLoudnessType();
    if (!isLoudnessStandardInfoEnabled() || !standard || standard->isStandard())
        return;
    // The standard's part of the title, struck through up to the view's right edge.
    const int titleWidth = g_font10->getTextWidth(text.constData());
    // The standard's text ends the title, so its start is found by subtraction: in a title 150
    // wide with a standard part of 90, the line begins 60 pixels past the indent.
    const int standardWidth = g_font10->getTextWidth(getTitleStandardText().toLatin1().constData());
    const int lineX = x + TitleIndent + titleWidth - standardWidth;
    if (lineX >= x + width)
        return;
    const int length = std::min(standardWidth, x + width - lineX);
    const int lineY = titleY + StrikeThroughOffset;
    drawLine(lineX, lineY, lineX + length, lineY, int(textColor));
}

void InstrumentView::paintInstrumentGroupMarker()
{
    TRACE_FUNCTION();
    if (!groupMarker || isInfo())
        return;
    // The marker follows the frame's top left corner and moves up with the title strip. Info
    // instruments have already returned, so this height agrees with titleHeight().
    const int title = isGroupTitlePermanent() ? g_instrumentTitleHeight : 0;
    groupMarker->draw(x - 4, y - title - 4);
}

bool InstrumentView::mousePressed(int px, int py)
{
    TRACE_FUNCTION();
    // The base class goes first: a press it reports as taken does not select the instrument.
    if (Widget::mousePressed(px, py))
        return true;
    if (!isInside(px, py))
        return false;
    if (g_instruments)
        g_instruments->instrumentSelected(this);
    return true;
}

bool InstrumentView::mouseReleased(int px, int py)
{
    TRACE_FUNCTION();
    bool taken = false;
    // There is no early exit, so a child that was pressed hears of the release even when another
    // child has already taken it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->isVisible() && (*it)->mouseReleased(px, py))
            taken = true;
    }
    return taken || isInside(px, py);
}

void InstrumentView::setFocus(bool value, bool redraw)
{
    TRACE_FUNCTION();
    focus = value;
    // Losing the focus, or taking it without redraw, changes the flag and nothing on the screen.
    if (!focus || !redraw)
        return;
    if (instrument)
        instrument->updateButtons();
    repaint();
}

std::vector<std::shared_ptr<Action>> InstrumentView::getCurrentControlbarActions() const
{
    TRACE_FUNCTION();
    if (!instrument)
        return {};
    return instrument->getCurrentControlbarActions();
}

LoudnessType* InstrumentView::getLoudnessType() const
{
    TRACE_FUNCTION();
    AudioGroup* group = instrument ? instrument->getAudioGroup() : nullptr;
    return group ? group->getLoudnessType() : nullptr;
}

QString InstrumentView::getTitleGroupText() const
{
    TRACE_FUNCTION();
    InstrumentGroup* group = instrument ? instrument->getInstrumentGroup() : nullptr;
    return group ? group->getObjectName() : QString();
}

QString InstrumentView::getTitleStandardText() const
{
    TRACE_FUNCTION();
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(getLoudnessType());
    // The cast covers a missing type as well, since dynamic_cast turns null into null.
    if (!standard)
        return QString();
    // A label "R128" with target -23 and unit "LUFS" gives "(R128 -23 LUFS)".
    return QStringLiteral("(") + standard->getLabel() + QLatin1Char(' ') + QString::number(standard->getTargetLevel())
        + QLatin1Char(' ') + standard->getTargetLevelAttribute()->getUnit() + QLatin1Char(')');
}

QString InstrumentView::getTitleText() const
{
    TRACE_FUNCTION();
    // A group "Main" then reads "Main - (R128 -23 LUFS)". The standard has to stay last, because
    // drawTitleText() finds its start by counting back from the title's end.
    if (isLoudnessStandardInfoEnabled() && dynamic_cast<LoudnessLoudnessType*>(getLoudnessType()))
        return getTitleGroupText() + QStringLiteral(" - ") + getTitleStandardText();
    return getTitleGroupText();
}

bool InstrumentView::isInfo() const
{
    return instrument && instrument->isInfoInstrument();
}

int InstrumentView::titleHeight() const
{
    // An info instrument gets no strip even when group titles are permanent.
    return isGroupTitlePermanent() && !isInfo() ? g_instrumentTitleHeight : 0;
}

VramSprite* createEdge(int corner, const QColor& colour)
{
    TRACE_FUNCTION();
    if (corner < 0 || corner > 3) {
        printf("createEdge: no corner %i\n", corner);
        return nullptr;
    }
    const int size = g_instrumentBorderWidth;
    // The division is done in integers, so an odd size rounds down: 9 gives 4.0.
    const double half = size / 2;
    auto* sprite = new VramSprite(size, size, getSM502SchemeColor(SchemeColor1), nullptr);
    QPainter* painter = sprite->startPainting();
    // A sprite that cannot be painted is still returned, and the caller has to delete it all the
    // same.
    if (!painter)
        return sprite;
    painter->fillRect(0, 0, size, size, getQColorSchemeColor(SchemeColor0));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QBrush(colour), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(QBrush(getQColorSchemeColor(SchemeColor1), Qt::SolidPattern));
    // The rectangle's rounded corner lies on the sprite's centre.
    const QPointF origins[4] = {{half, half}, {-half, half}, {-half, -half}, {half, -half}};
    // Qt limits a radius to half the side, so this draws a circle as wide as the sprite, of which
    // one quarter falls inside. With size 8 and corner 0 it spans 4 to 12 both ways and shows its
    // top left quarter.
    painter->drawRoundedRect(QRectF(origins[corner], QSizeF(size, size)), size, size, Qt::AbsoluteSize);
    sprite->finishPainting();
    return sprite;
}

VramSprite* createInstrumentGroupMarker(const QColor& colour)
{
    TRACE_FUNCTION();
    // The shape spans 2 to 18 pixels, so a sprite of 16 + 6 = 22 keeps a rim in the key colour
    // around it.
    const int size = g_groupMarkerWidth + 6;
    auto* sprite = new VramSprite(size, size, getSM502SchemeColor(SchemeColor1), nullptr);
    QPainter* painter = sprite->startPainting();
    if (!painter)
        return sprite;
    painter->fillRect(0, 0, size, size, getQColorSchemeColor(SchemeColor1));
    paintGroupMarker(painter, colour);
    sprite->finishPainting();
    return sprite;
}

// Fills a triangle whose right angle is at the top left. For a width of 16 its rounded corners lie
// near (2, 2), (18, 2) and (2, 18), and its long side runs from (11, 9) to (9, 11).
void paintGroupMarker(QPainter* painter, const QColor& colour)
{
    TRACE_FUNCTION();
    if (!painter)
        return;
    const double r = 7;
    const double m = g_groupMarkerWidth;
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.moveTo(2, r + 2);
    // Both control points lie on the corner itself, so the curve bends towards the corner without
    // reaching it.
    path.cubicTo(2, 2, 2, 2, r + 2, 2);
    path.lineTo(m - 2 * r + 2, 2);
    path.cubicTo(m + 2, 2, m + 2, 2, m - r + 2, r + 2);
    path.lineTo(r + 2, m - r + 2);
    path.cubicTo(2, m + 2, 2, m + 2, 2, m - 2 * r + 2);
    path.closeSubpath();
    painter->fillPath(path, colour);
    // The gradient follows the diagonal, from the plain colour at the right angle to a lighter
    // shade beyond the long side.
    QLinearGradient gradient(0, 0, m, m);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, colour.lighter(160));
    painter->fillPath(path, gradient);
}
