/*
 * Holds the dial's picture, scaled to fit the widget, and keeps a finished background in a sprite
 * from which needle traces are erased. A full repaint calls startBackgroundImage(), lets others
 * draw with the returned painter, and closes with finishBackgroundImage(); paintUpdate() then
 * shows the whole sprite. Between full repaints, drawn areas are recorded per framebuffer, and
 * paintDynamic() copies just these back.
 */
#include "instrumentview/movingcoilframe.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "instrument/movingcoilinstrument.h"
#include "menubase/image.h"
#include "view/framebuffer.h"
#include "view/polygonblit.h"
#include "view/vramsprite.h"

#include <QPainter>

#include <algorithm>

namespace {

// Grown by this on every side when restored: the needle's pen and antialiasing.
constexpr int RestoreMargin = 4;

int clampTo(int value, int size)
{
    if (value < 0)
        return 0;
    return value >= size ? size - 1 : value;
}

} // namespace

MovingCoilFrame::MovingCoilFrame(MovingCoilInstrument* instrument, int x, int y, int width, int height,
                                 Widget* parent)
    : Widget(x, y, width, height, parent)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    const QImage picture = Image::getCachedImage(pictureFile(instrument && instrument->isVu()));
    // Without a picture the image stays null, and startBackgroundImage() returns no painter.
    if (picture.isNull())
        return;
    int w = picture.width();
    int h = picture.height();
    proportionalScaling(width, height, w, h);
    image = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    imageWidth = image.width();
    imageHeight = image.height();
    imageOffsetX = (width - imageWidth) / 2;
    imageOffsetY = (height - imageHeight) / 2;
    // The border is the same on all sides and taken from the width.
    const int border = imageWidth * 87 / 1000;
    displayX0 = border;
    displayY0 = border;
    displayWidth = imageWidth - 2 * border;
    displayHeight = imageHeight - 2 * border;
}

MovingCoilFrame::~MovingCoilFrame()
{
    TRACE_FUNCTION();
    delete backgroundSprite;
}

QString MovingCoilFrame::pictureFile(bool vu)
{
    return vu ? QStringLiteral("../icons/Moving_Coil_VU_1000Pix.png")
              : QStringLiteral("../icons/Moving_Coil_British_ohne_Knopf_1000Pix.png");
}

QPainter* MovingCoilFrame::startBackgroundImage()
{
    TRACE_FUNCTION();
    if (image.isNull())
        return nullptr;
    // The sprite is filled with the key colour first, so transparent parts of the picture keep
    // that colour instead of undefined pixels.
    const uint32_t key = getSM502SchemeColor(SchemeColor1);
    delete backgroundSprite;
    backgroundSprite = new VramSprite(imageWidth, imageHeight, key, backgroundVram);
    QPainter* painter = backgroundSprite->startPainting();
    if (!painter)
        return nullptr;
    painter->fillRect(0, 0, imageWidth, imageHeight, QColor::fromRgba(key));
    painter->drawImage(0, 0, image);
    return painter;
}

void MovingCoilFrame::finishBackgroundImage()
{
    TRACE_FUNCTION();
    if (!backgroundSprite)
        return;
    backgroundSprite->finishPainting();
    backgroundVram = backgroundSprite->getVram();
}

// Takes screen coordinates, with the corners in any order. The area is kept for the current
// framebuffer only, since other buffers hold different needle positions.
void MovingCoilFrame::addRestoreBackgroundRect(int x1, int y1, int x2, int y2)
{
    restoreRects[getFramebufferIndex()].emplace_back(x1, y1, x2, y2);
}

void MovingCoilFrame::paintUpdate()
{
    TRACE_FUNCTION();
    if (backgroundSprite)
        backgroundSprite->drawNonTransparent(x + imageOffsetX, y + imageOffsetY);
}

// Must run before the frame's new areas are added, because the list is emptied here, even without
// a sprite, so it cannot grow.
void MovingCoilFrame::paintDynamic()
{
    std::vector<IntRect>& rects = restoreRects[getFramebufferIndex()];
    if (backgroundSprite) {
        for (const IntRect& rect : rects)
            restore(rect);
    }
    rects.clear();
}

void MovingCoilFrame::restore(IntRect rect)
{
    if (rect.x1 > rect.x2)
        swap(rect.x1, rect.x2);
    if (rect.y1 > rect.y2)
        swap(rect.y1, rect.y2);
    const int x1 = clampTo(rect.x1 - RestoreMargin, g_screen_x_res);
    const int y1 = clampTo(rect.y1 - RestoreMargin, g_screen_y_res);
    const int x2 = clampTo(rect.x2 + RestoreMargin, g_screen_x_res);
    const int y2 = clampTo(rect.y2 + RestoreMargin, g_screen_y_res);
    // An area wholly beyond a screen edge has both sides clamped to the same pixel and ends up
    // with no size.
    int w = x2 - x1;
    int h = y2 - y1;
    if (w <= 0 || h <= 0)
        return;
    const int ox = x + imageOffsetX;
    const int oy = y + imageOffsetY;
    // Offset of the area inside the sprite: with the picture at 50 and the area starting at 96,
    // copying starts at column 46. Size is then cut to what the sprite still holds there.
    const int sx = std::max(0, x1 - ox);
    const int sy = std::max(0, y1 - oy);
    const int spriteWidth = backgroundSprite->getWidth();
    const int spriteHeight = backgroundSprite->getHeight();
    if (sx >= spriteWidth || sy >= spriteHeight)
        return;
    w = std::min(w, spriteWidth - sx);
    h = std::min(h, spriteHeight - sy);
    backgroundSprite->drawNonTransparent(ox + sx, oy + sy, w, h, sx, sy);
}
