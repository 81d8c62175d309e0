#pragma once

// Sizes of a radar view, in pixels, from the width and height of its rectangle.
// Integer divisions truncate; products with percentages are taken in single
// precision and truncated where an int is kept.
struct RadarGeometry
{
    // Below this side the view takes no video memory and paints nothing.
    static constexpr int MinimumSide = 16;
    static constexpr int RingCount = 5;

    // Side S of the square surfaces: min(width, height) made even, minus 8.
    int side = 0;
    // R = S / 2.
    int radius = 0;
    // Shift of the circular picture inside the square: up, sideways on a vertical screen.
    int yOffset = 0;
    // r1 to r5; r4 is the target level, r5 the outer ring.
    float rings[RingCount] = {};
    // Width of one history segment.
    float lineWidth = 0.0f;
    // Side C of the scratch image, even, and its centre c = C / 2.
    int circleWidth = 0;
    int centre = 0;
    // Top left corner of the scratch image's picture inside the stored square.
    int pictureX = 0;
    int pictureY = 0;
    float labelRadius = 0.0f;
    float markerInner = 0.0f;
    float markerOuter = 0.0f;
    // Side m of one marker sprite, even.
    int spriteSide = 0;
    int lampX = 0;
    int lampY = 0;
    int lampSide = 0;

    // The picture's shift follows the screen rotation (0 to 3) in the stored layout.
    static RadarGeometry of(int width, int height, int rotation);

    bool hasRoom() const { return side >= MinimumSide; }
    float markerLength() const { return markerOuter - markerInner; }
    // (int)(percent * S / 100).
    int percentToPixel(int percent) const;
    // The pixel size of a font size: (int)(size * R / 200).
    int fontPixelSize(int size) const;
    // Pixels of one S x S surface, and of the marker sprite bank.
    long long surfacePixels() const;
    long long spriteBankPixels() const;
};
