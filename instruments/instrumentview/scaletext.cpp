/*
 * Holds one label of a scale image and works out where it goes. place() measures the text and
 * gives a rectangle, or an empty one when there is no room or no font. The caller can check that
 * rectangle against other labels before it hands it to paint(), which draws nothing for an empty
 * one.
 */
#include "instrumentview/scaletext.h"

#include "application/debug.h"
#include "view/fastfont.h"

#include <algorithm>

ScaleText::ScaleText(int x, int y, int width, uint32_t colour, const char* text)
    : x(x)
    , y(y)
    , width(width)
    , colour(colour)
    , text(text ? text : "")
{
    TRACE_FUNCTION();
}

ScaleText::~ScaleText()
{
    TRACE_FUNCTION();
}

QRect ScaleText::place(FastFont* font, int imageWidth, int imageHeight, BarOrientation orientation) const
{
    TRACE_FUNCTION();
    if (!font)
        return QRect();
    const int fontSize = font->getSize();
    if (orientation == BarOrientationHorizontal) {
        const int textWidth = font->getTextWidth(text.constData());
        if (textWidth > imageWidth || fontSize > imageHeight - y)
            return QRect();
        // The test above keeps the upper bound at 0 or more, as std::clamp needs. An x of 195 with
        // text 30 wide in an image of 200 gives 170.
        const int left = std::clamp(x - textWidth / 2, 0, imageWidth - textWidth);
        return QRect(left, y, textWidth, fontSize);
    }
    if (fontSize > imageHeight || x + width > imageWidth)
        return QRect();
    const int top = std::clamp(y - fontSize / 2, 0, imageHeight - fontSize);
    return QRect(x - 2, top, width + 4, fontSize);
}

void ScaleText::paint(uint32_t* image, const tagPitch& pitch, FastFont* font, const QRect& at) const
{
    TRACE_FUNCTION();
    if (font && !at.isEmpty())
        font->drawTextInRect(at.x(), at.y(), at.width(), at.height(), colour, text.constData(), image, pitch);
}
