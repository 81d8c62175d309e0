#pragma once

#include "instrument/barinstrument.h"
#include "view/tagpitch.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class FastFont;

// One scale label waiting to be painted into a scale image: where, how wide its slot
// is (vertical scales), its colour and its own copy of the text.
class ScaleText
{
public:
    ScaleText(int x, int y, int width, uint32_t colour, const char* text);
    ~ScaleText();

    // Draws the label centred on its position, moved inside the image at the edges,
    // unless a label painted before already covers part of its extent; then marks
    // the extent as painted.
    void paint(uint32_t* image, const tagPitch& pitch, int imageWidth, int imageHeight, FastFont* font,
               std::vector<bool>& painted, BarOrientation orientation) const;

private:
    int x;
    int y;
    int width;
    uint32_t colour;
    QByteArray text;
};
