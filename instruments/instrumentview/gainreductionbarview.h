#pragma once

#include "instrumentview/barview.h"

#include <cstdint>
#include <memory>

class BarAttribute;
class GainReductionInstrument;

// The bar of one gain-reduction strip, redrawn whole every frame: a dark bar that hangs
// from 0 dB down to the gain reduction, in the below-marker colour as far as the marker
// and the over-marker colour beyond it, or "no data" letter under letter while the
// console delivers nothing; dashed tick lines of the scale lie over it. Always vertical.
// GUI thread only.
class GainReductionBarView : public BarView
{
public:
    // The model is not owned.
    GainReductionBarView(int x, int y, int width, int height, int dspNumber, int dspIndex, int bar,
                         GainReductionInstrument* model);
    ~GainReductionBarView() override;

    // The base's images, which this bar does not show.
    void init();

    void paintStaticBackground() override {}
    // The tick lines, down to the clipping line.
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override {}
    int getDspData() override { return 0; }
    int getDspDataNum() override { return 0; }

private:
    // Fills from 0 dB to the level; a level at or above 0 dB fills nothing.
    void fillTo(float levelDb, uint32_t colour);
    void paintNoData();

    int bar;
    GainReductionInstrument* model;
    // Kept for the base, which holds it without owning it.
    std::unique_ptr<BarAttribute> attribute;
};
