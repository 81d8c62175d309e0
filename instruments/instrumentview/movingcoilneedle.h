#pragma once

#include "view/widget.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class MovingCoilDisplay;
class MovingCoilInstrument;
class MovingCoilView;
class QImage;
class QPainter;

// One needle of a dial: each frame it reads its channel's deflection, keeps the highest
// since the last reset for memory mode and works out its tip; then it draws itself as
// an anti-aliased line straight into the frame buffer being drawn, through a painter of
// its own on each of the three buffers, and has its frame restore that box when the
// same buffer comes round. Channel -1 is the loudness needle. GUI thread only.
class MovingCoilNeedle : public Widget
{
public:
    MovingCoilNeedle(MovingCoilView* view, MovingCoilDisplay* display, MovingCoilInstrument* instrument,
                     const QColor& color, int channel);
    ~MovingCoilNeedle() override;

    void update(const QColor& color, int channel, float tipSlot);
    void setLengthScale(float value) { lengthScale = value; }
    void memoryReset() { memoryValue = -999.0f; }

    void paintDynamic() override;
    void paintDynamicFramebuffer() override;
    void setClipping() override;

    // The deflection of a reading: 1.0 at full scale; a loudness reading above full
    // scale falls to 0.
    static float deflection(int word, bool loudness);
    // Degrees clockwise from straight up, within the scale's span.
    static float angle(float deflection, float scaleAngleWidth);

    QColor getColor() const { return color; }
    int getChannel() const { return channel; }
    int getTipSlot() const { return tipSlot; }
    float getLengthScale() const { return lengthScale; }
    float getMemoryValue() const { return memoryValue; }
    float getPivotX() const { return pivotX; }
    float getPivotY() const { return pivotY; }
    float getTipX() const { return tipX; }
    float getTipY() const { return tipY; }
    // The pen width the line is drawn with now.
    float penWidth() const;
    // The clip of the painters, in screen coordinates.
    QRectF clipRect() const;

private:
    bool isHidden() const;
    // Painters on the three buffers as they are now.
    void attachBuffers();
    void releaseBuffers();
    bool buffersMoved() const;

    MovingCoilView* view;
    MovingCoilDisplay* display;
    MovingCoilInstrument* instrument;
    QColor color;
    int channel;
    int tipSlot = 0;
    float lengthScale = 1.0f;
    float memoryValue = -999.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    float tipX = 0.0f;
    float tipY = 0.0f;
    QImage* fbImages[3] = {};
    QPainter* fbPainters[3] = {};
    int lastClippingLine = -10;
    float clipHeight = 0.0f;
};

// Screen coordinates to the stored layout of the frame buffer, for the screen rotation.
QPointF rotatedPoint(const QPointF& point);
QRectF rotatedRect(const QRectF& rect);
