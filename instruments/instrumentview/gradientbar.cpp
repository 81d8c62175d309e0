/*
 * Renders the full gradient into a sprite at construction and later reveals its left part in
 * proportion to the level. setLevel() stores the share and draw() uses it, so a changed maximum
 * takes effect with the next setLevel().
 */
#include "instrumentview/gradientbar.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "utility/saturatedint.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

GradientBar::GradientBar(int x, int y, int width, int height)
    : x(x)
    , y(y)
    , width(width)
    , height(height)
{
    TRACE_FUNCTION();
    // One pixel on each side is left for the frame that draw() puts around the gradient.
    const int innerWidth = width - 2;
    const int innerHeight = height - 2;
    sprite = new VramSprite(innerWidth, innerHeight, getSM502SchemeColor(SchemeColor1), nullptr);
    QPainter* painter = sprite->startPainting();
    if (!painter)
        return;
    QLinearGradient gradient(0, 0, innerWidth, innerHeight);
    gradient.setColorAt(0, QColor(0, 255, 0));
    gradient.setColorAt(1, QColor(255, 0, 0));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->fillRect(0, 0, innerWidth, innerHeight, QBrush(gradient));
    sprite->finishPainting();
}

GradientBar::~GradientBar()
{
    TRACE_FUNCTION();
    delete sprite;
}

void GradientBar::setLevel(int level)
{
    TRACE_FUNCTION();
    if (levelMaximum <= 0) {
        fraction = 0.0f;
        return;
    }
    // 30 of 40 gives 0.75, and 50 of 40 is held at 1; a negative level stays negative and draw()
    // skips it.
    fraction = std::min(float(level) / float(levelMaximum), 1.0f);
}

void GradientBar::setPosition(int newX, int newY)
{
    x = newX;
    y = newY;
}

void GradientBar::draw()
{
    TRACE_FUNCTION();
    fillRect(x, y, width, height, getSM502SchemeColor(SchemeColor30));
    drawRect(x, y, width, height, getSM502SchemeColor(SchemeColor32));
    // Copying instead of stretching keeps the colour at a given position fixed: at 0.5 a bar 102
    // wide shows the left 50 of its 100 gradient pixels.
    if (fraction > 0.0f)
        sprite->drawNonTransparent(x + 1, y + 1, saturatedTruncation(fraction * float(width - 2)), height - 2, 0, 0);
}
