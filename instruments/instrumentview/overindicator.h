#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

class FastFont;
class VramSprite;

// A rounded lamp with a radial gradient, lighter in the middle when lit and darker
// when dark, outlined in the colour itself; what lies outside the lamp is the sprite's
// colour key (scheme colour 1). The caller owns the sprite. memory is handed to the
// sprite: the pixels to use, or null to take them from the pool. A non-empty text is
// drawn as caption.
VramSprite* createOverIndicator(QColor colour, int width, int height, bool lit, FastFont* font, QString text,
                                uint32_t* memory);
// Draws a caption into a lamp: one centred line in a landscape lamp, otherwise the
// characters stacked one below the other, as many as fit. The caption is in scheme
// colour 21, or in black or white where that would keep a contrast of less than 4.5
// to the lamp under it.
void setOverIndicatorText(FastFont* font, QString text, VramSprite* sprite);
// Whether setOverIndicatorText would draw the whole text, inside the lamp's outline, in
// a lamp of that size.
bool overIndicatorTextFits(FastFont* font, const QString& text, int width, int height);
// The WCAG 2 contrast ratio of two opaque pixels, from 1 to 21; alpha is ignored.
double contrastRatio(uint32_t a, uint32_t b);
// Draws a lamp without caption into a region of an existing sprite.
void drawIndicator(QColor colour, int x, int y, int width, int height, bool lit, VramSprite* sprite);
