#include "instrumentview/scaletext.h"

#include "application/debug.h"
#include "instrumentview/scaleview.h"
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

void ScaleText::paint(uint32_t* image, const tagPitch& pitch, int imageWidth, int imageHeight, FastFont* font,
                      std::vector<bool>& painted, BarOrientation orientation) const
{
    TRACE_FUNCTION();
    if (!font)
        return;
    if (orientation == BarOrientationHorizontal) {
        const int textWidth = font->getTextWidth(text.constData());
        int left = std::max(x - textWidth / 2, 0);
        if (left + textWidth > imageWidth)
            left = imageWidth - textWidth;
        if (isPainted(painted, left, left + textWidth))
            return;
        font->drawTextInRect(left, y, textWidth, font->getSize(), colour, text.constData(), image, pitch);
        setPainted(painted, left, left + textWidth);
        return;
    }
    const int fontSize = font->getSize();
    int top = std::max(y - fontSize / 2, 0);
    if (top + fontSize > imageHeight)
        top = imageHeight - fontSize;
    if (isPainted(painted, top, top + fontSize))
        return;
    font->drawTextInRect(x - 2, top, width + 4, fontSize, colour, text.constData(), image, pitch);
    setPainted(painted, top, top + fontSize);
}
