#pragma once

#include "instrument/barinstrument.h"
#include "view/tagpitch.h"

#include <QByteArray>
#include <QRect>

#include <cstdint>

class FastFont;

// One scale label waiting to be painted into a scale image: where, how wide its slot
// is (vertical scales), its colour and its own copy of the text.
class ScaleText
{
public:
    ScaleText(int x, int y, int width, uint32_t colour, const char* text);
    ~ScaleText();

    // Where the label is drawn in an image of that size: centred on its position and
    // moved inside the image at the edges. Empty when it does not fit the image.
    QRect place(FastFont* font, int imageWidth, int imageHeight, BarOrientation orientation) const;
    // Draws the label in the rectangle place() gave.
    void paint(uint32_t* image, const tagPitch& pitch, FastFont* font, const QRect& at) const;

private:
    int x;
    int y;
    int width;
    uint32_t colour;
    QByteArray text;
};
