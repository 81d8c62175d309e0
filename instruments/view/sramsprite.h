#pragma once

#include <cstdint>

class QImage;
class QPainter;

// A picture kept as a Qt image in ordinary memory and copied opaquely into the draw
// buffer; menu controls use it.
class SramSprite
{
public:
    SramSprite(int width, int height, uint32_t key);
    ~SramSprite();
    SramSprite(const SramSprite&) = delete;
    SramSprite& operator=(const SramSprite&) = delete;

    QPainter* startPainting();
    void finishPainting();

    void draw(int x, int y);
    void drawCentered(int x, int y);
    void drawNonTransparent(int x, int y);
    void drawCenteredNonTransparent(int x, int y);

private:
    int m_width = 0;
    int m_height = 0;
    // Kept for the callers' sake; the copy is always opaque.
    uint32_t m_key = 0;
    QImage* m_image = nullptr;
    QPainter* m_painter = nullptr;
};
