/*
 * Turns an instrument reading into a needle line and draws it straight into the frame buffers.
 * attachBuffers() wraps each buffer in an image with its own painter, and setClipping() repeats
 * that when the buffers change. paintDynamic() turns the reading into an angle and then into a
 * pivot and a tip, which paintDynamicFramebuffer() draws as stored. Needles of one display publish
 * their tips there by slot, so that the pen width of one can depend on the other.
 */
#include "instrumentview/movingcoilneedle.h"

#include "application/debug.h"
#include "hardware/hardware.h"
#include "instrument/movingcoilinstrument.h"
#include "instrumentview/movingcoildisplay.h"
#include "instrumentview/movingcoilframe.h"
#include "instrumentview/movingcoilview.h"
#include "utility/saturatedint.h"
#include "view/framebuffer.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The float nearest 1 / 8388607: full scale gives exactly 1.0.
constexpr float WordToDeflection = 1.192093e-7f;

// Reads the globals afresh on each call, so buffersMoved() can compare them with what the images
// wrap. The index runs from 0 to 2.
uint32_t* bufferMemory(int index)
{
    uint32_t* const buffers[3] = {g_fb_org, g_fb2_org, g_fb3_org};
    return buffers[index];
}

} // namespace

// The painters write in the buffer's stored layout, so the turn is worked out here. On an 800 x
// 480 physical screen, rotation 1 takes (10, 20) to (800 - 1 - 20, 10) = (779, 10).
QPointF rotatedPoint(const QPointF& point)
{
    const float w = float(g_physical_screen_x_res);
    const float h = float(g_physical_screen_y_res);
    const float x = float(point.x());
    const float y = float(point.y());
    switch (g_screen_rotate) {
    case 1:
        return QPointF(w - 1 - y, x);
    case 2:
        return QPointF(w - x, h - y);
    case 3:
        // The engine stores rotation 3 with the axes exchanged.
        return QPointF(y, x);
    default:
        return point;
    }
}

// Rotations 1 and 2 give negative extents, because the turned corner is no longer the top left
// one, so a caller needs normalized(). On an 800 wide screen, rotation 1 takes x 10, y 20, 100 x
// 50 to x 779, y 10, -50 x 100, which normalizes to x 729, 50 wide.
QRectF rotatedRect(const QRectF& rect)
{
    const float w = float(g_physical_screen_x_res);
    const float h = float(g_physical_screen_y_res);
    const float x = float(rect.x());
    const float y = float(rect.y());
    const float width = float(rect.width());
    const float height = float(rect.height());
    switch (g_screen_rotate) {
    case 1:
        return QRectF(w - 1 - y, x, -height, width);
    case 2:
        return QRectF(w - x, h - y, -width, -height);
    case 3:
        return QRectF(y, x, height, width);
    default:
        return rect;
    }
}

MovingCoilNeedle::MovingCoilNeedle(MovingCoilView* view, MovingCoilDisplay* display,
                                   MovingCoilInstrument* instrument, const QColor& color, int channel)
    : Widget(display->getX0(), display->getY0(), display->getWidth(), display->getHeight(), display)
    , view(view)
    , display(display)
    , instrument(instrument)
    , color(color)
    , channel(channel)
{
    TRACE_FUNCTION();
    attachBuffers();
}

MovingCoilNeedle::~MovingCoilNeedle()
{
    TRACE_FUNCTION();
    releaseBuffers();
}

// The painter goes first, since a QPainter must not outlive the image it paints on. The nulled
// pointers let attachBuffers() leave a slot empty.
void MovingCoilNeedle::releaseBuffers()
{
    for (int i = 0; i < 3; ++i) {
        delete fbPainters[i];
        delete fbImages[i];
        fbPainters[i] = nullptr;
        fbImages[i] = nullptr;
    }
}

// QImage wraps the memory without copying it, so painting lands in the frame buffer itself. A
// buffer without memory keeps a null image and painter.
void MovingCoilNeedle::attachBuffers()
{
    releaseBuffers();
    for (int i = 0; i < 3; ++i) {
        uint32_t* memory = bufferMemory(i);
        if (!memory)
            continue;
        fbImages[i] = new QImage(reinterpret_cast<uchar*>(memory), g_physical_screen_x_res, g_physical_screen_y_res,
                                 g_physical_screen_x_res * 4, QImage::Format_ARGB32);
        fbPainters[i] = new QPainter(fbImages[i]);
        fbPainters[i]->setRenderHint(QPainter::Antialiasing, true);
    }
    // New painters have no clip. Dropping the remembered line makes the next setClipping() set one
    // on them.
    lastClippingLine = -10;
}

// An absent buffer compares null with null and does not count as moved. The size is checked too,
// because a new resolution can come with the same address.
bool MovingCoilNeedle::buffersMoved() const
{
    for (int i = 0; i < 3; ++i) {
        const uchar* memory = reinterpret_cast<const uchar*>(bufferMemory(i));
        const uchar* wrapped = fbImages[i] ? fbImages[i]->constBits() : nullptr;
        if (memory != wrapped)
            return true;
        if (fbImages[i] && fbImages[i]->size() != QSize(g_physical_screen_x_res, g_physical_screen_y_res))
            return true;
    }
    return false;
}

// The held maximum is left alone, so a repaint does not reset memory mode.
void MovingCoilNeedle::update(const QColor& color, int channel, float tipSlot)
{
    this->color = color;
    this->channel = channel;
    this->tipSlot = saturatedTruncation(tipSlot);
}

// 8388607 gives 1.0 and 4194304 about 0.5. Other readings above 1.0 pass through and are stopped
// by the clamp in angle().
float MovingCoilNeedle::deflection(int word, bool loudness)
{
    const float value = float(word) * WordToDeflection;
    return loudness && value > 1.0f ? 0.0f : value;
}

// With a span of 90 degrees, deflection 0 gives -45, 0.5 gives 0 and 1.2 would give 63 but is held
// at 45.
float MovingCoilNeedle::angle(float deflection, float scaleAngleWidth)
{
    const float half = scaleAngleWidth / 2.0f;
    return std::clamp(scaleAngleWidth * deflection - half, -half, half);
}

// The needle's own instrument pointer stays set when the view forgets its instrument. The view
// then reports itself too small, so painting returns before that pointer is used.
bool MovingCoilNeedle::isHidden() const
{
    return !instrument || view->isTooSmall() || !display->isDrawable();
}

void MovingCoilNeedle::paintDynamic()
{
    if (isHidden())
        return;
    float value = deflection(instrument->getBal(channel), channel == -1);
    // Taken in both modes, so switching memory mode on shows the highest value since the reset at
    // once. The lowest int gives about -256, so any first reading replaces the starting -999.
    memoryValue = std::max(memoryValue, value);
    if (instrument->isMovingCoilMemory())
        value = memoryValue;
    const float radians = float(double(angle(value, display->getScaleAngleWidth())) * M_PI / 180.0);
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    const MovingCoilFrame* frame = display->getFrame();
    const float length =
        (float(frame->getDisplayHeight()) + display->getScaleMarkerBelow() - display->getScaleMarkerYofs()) *
        lengthScale;
    // The pivot is offset from the widget's lower edge by the scale marker distance. Angle 0
    // points straight up and y grows downwards, hence the sine for x and the subtracted cosine for
    // y.
    pivotX = float(x) + float(width) / 2.0f;
    pivotY = float(y) + (float(height) + display->getScaleMarkerBelow());
    tipX = (length - display->getNeedleOfs()) * s + pivotX;
    tipY = pivotY - (length - display->getNeedleOfs()) * c;
    display->setNeedleEnd(tipSlot, tipX, tipY);
}

// Slots are 0 and 1, so 1 - tipSlot is the other needle. Tips 1 pixel apart in both directions
// give 2, below 4, and widen the pen; tips 2 apart in x alone give 4 and do not.
float MovingCoilNeedle::penWidth() const
{
    float pen = display->getScaleMarkerPenSize();
    if (tipSlot != 0) {
        const float dx = tipX - display->getNeedleEndX(1 - tipSlot);
        const float dy = tipY - display->getNeedleEndY(1 - tipSlot);
        // Where the tips nearly meet, this needle shows around the one drawn over it.
        if (dx * dx + dy * dy < 4.0f)
            pen += 2.0f;
    }
    return pen;
}

void MovingCoilNeedle::paintDynamicFramebuffer()
{
    if (isHidden())
        return;
    // The box is recorded in unrotated screen coordinates; only the line below is rotated.
    display->getFrame()->addRestoreBackgroundRect(saturatedTruncation(pivotX), saturatedTruncation(pivotY),
                                                  saturatedTruncation(tipX), saturatedTruncation(tipY));
    QPainter* painter = fbPainters[getFramebufferIndex()];
    if (!painter)
        return;
    painter->setPen(QPen(QBrush(color), penWidth(), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(rotatedPoint(QPointF(pivotX, pivotY)), rotatedPoint(QPointF(tipX, tipY)));
}

QRectF MovingCoilNeedle::clipRect() const
{
    return QRectF(x, y, width, clipHeight);
}

void MovingCoilNeedle::setClipping()
{
    Widget::setClipping();
    // The screen's buffers are made anew when the screen is set up again.
    if (buffersMoved())
        attachBuffers();
    const int line = getClippingLine();
    if (line == lastClippingLine)
        return;
    clipHeight = float(y + height > line ? line - y - 2 : height);
    const QRectF clip = rotatedRect(clipRect()).normalized();
    for (QPainter* painter : fbPainters) {
        if (painter)
            painter->setClipRect(clip.toAlignedRect(), Qt::ReplaceClip);
    }
    lastClippingLine = line;
}
