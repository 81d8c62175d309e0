#pragma once

#include "view/tagpitch.h"

#include <cstdint>

class QImage;
class QPainter;

// A picture painted once through Qt and kept in VRAM in the screen's rotated layout,
// then copied into the draw buffer every frame, with or without its colour key.
class VramSprite
{
public:
    // memory may be null: the surface then comes from the VRAM pool. Supplied memory
    // must hold width x height pixels and is not owned.
    VramSprite(int width, int height, uint32_t key, uint32_t* memory);
    ~VramSprite();
    VramSprite(const VramSprite&) = delete;
    VramSprite& operator=(const VramSprite&) = delete;

    // The caller paints every pixel, the background in the key colour.
    QPainter* startPainting();
    void finishPainting();

    uint32_t* getVram() const { return m_surface; }
    uint32_t getKey() const { return m_key; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const tagPitch& getPitch() const { return m_pitch; }

    // Logical pixel; points outside the sprite are ignored (read as 0).
    void setPixel(int x, int y, uint32_t colour);
    uint32_t getPixel(int x, int y) const;

    void draw(int x, int y);
    void drawCentered(int x, int y);
    void drawNonTransparent(int x, int y);
    void drawCenteredNonTransparent(int x, int y);
    void drawNonTransparent(int x, int y, int w, int h, int sx, int sy);
    void drawRegion(int x, int y, int w, int h, int sx, int sy);
    void drawRegionNonTransparent(int x, int y, int w, int h, int sx, int sy);
    void drawNonRotated(int x, int y, int w, int h, int sx, int sy);

private:
    bool validSize() const { return m_width > 0 && m_height > 0; }
    // Stored offset of a logical point, or -1 outside the sprite.
    long long offsetOf(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
    uint32_t m_key = 0;
    tagPitch m_pitch;
    uint32_t* m_surface = nullptr;
    QImage* m_image = nullptr;
    QPainter* m_painter = nullptr;
};
