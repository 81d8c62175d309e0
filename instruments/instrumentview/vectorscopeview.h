#pragma once

#include "instrumentview/instrumentview.h"

#include <cstdint>

class VectorscopeInstrument;

// The vectorscope's view: a square scope area with a dotted or solid L/R or M/S grid
// and channel labels as static background, and on top of it, every frame, the points
// that the vectorscope program fetched for this frame. It hands the scope radius to
// the program, which scales its points to it. GUI thread only.
class VectorscopeView : public InstrumentView
{
public:
    // Fixed point of the point positions: 1/128 pixel.
    static constexpr int SubPixelShift = 7;
    // A word that only keeps the stream going.
    static constexpr int FillerWord = 4096;

    // The instrument is not owned.
    VectorscopeView(int x, int y, int width, int height, VectorscopeInstrument* instrument);
    ~VectorscopeView() override;

    void paintStaticBackground() override;
    void paintDynamic() override;

    int getSize() const { return size; }
    int getRadius() const { return radius; }
    int getCentreX() const { return centreX; }
    int getCentreY() const { return centreY; }
    int getDualMode() const { return dualMode; }
    // Dot spacing of the grid in pixels, and whether the dots are 2 x 2 pixels.
    int gridStep() const;
    bool isLargeDots() const;

    // The radius that a scope of that size gets; never negative.
    static int radiusForSize(int size);
    // A point word's position relative to the centre in 1/128 pixel, screen y down.
    static int pointX(int word);
    static int pointY(int word);

private:
    struct Point
    {
        int x = 0;
        int y = 0;
    };

    void drawgrid();
    void drawCross(int step, bool large);
    void drawDiagonals(int step, bool large);
    void drawLabels(uint32_t colour);
    void drawCentredLabel(const QString& label, int x, int y, uint32_t colour);
    // A grid pixel at the offset from the centre, clamped to the scope and the screen,
    // none on or below the clipping line.
    void outPixelGrid(int dx, int dy);

    VectorscopeInstrument* vscInstrument;
    int size;
    int centreX;
    int centreY;
    int radius;
    Point lastA;
    Point lastB;
    int clippingLine = 0;
    uint32_t gridColour = 0;
    int dualMode;
};
