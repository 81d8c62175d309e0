#pragma once

#include "instrumentview/barview.h"

#include <cstdint>

class LraInstrument;

// The bar of the loudness range, redrawn in full every dynamic pass: up to three nested
// bars of the centre range, comfort zone and warning colours, from 0 up to the range or
// centred on 0 or on the integrated loudness by the display mode, solid or in segments.
// GUI thread only.
class LraBarView : public BarView
{
public:
    // The instrument is not owned; the two values are the zone starts.
    LraBarView(int x, int y, int width, int height, int operationStart, int overStart, LraInstrument* instrument);
    ~LraBarView() override;

    void init() {}

    void paintStaticBackground() override {}
    void paintStaticForeground() override {}
    void paintFast() override {}
    void paintDynamic() override;
    int getDspData() override { return 0; }
    int getDspDataNum() override { return 0; }

    // A run of the given length in LU around the reference level, in pixels of the
    // instrument's scale.
    void drawBar(float reference, float length, uint32_t colour);
    // One rectangle, or 4-pixel segments snapped to multiples of 5 in the segment design.
    void fillRectSegmented(int x, int y, int w, int h, uint32_t colour);

private:
    bool isHorizontalBar() const;

    LraInstrument* instrument;
};

// Rounds up to a multiple of 5, truncating toward zero: 0 stays 0, 1 to 5 give 5.
int roundSegment(int value);
// Each colour byte times the factor, truncated and saturating at 255; opaque.
uint32_t blend(uint32_t colour, float factor);
