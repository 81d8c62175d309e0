#pragma once

#include "instrumentview/barview.h"

class SplSumInstrument;

// The bar of an SPL sum: the sound pressure level of the instrument's output data
// "bar index", lit in the normal colour over its whole length. GUI thread only.
class SplSumBarView : public BarView
{
public:
    // The instrument is not owned.
    SplSumBarView(int x, int y, int width, int height, int operationStart, int overStart, int barIndex,
                  SplSumInstrument* instrument);
    ~SplSumBarView() override;

    // Solid images on the standard's scale with the configuration's peak hold; without
    // a standard the bar stays without images.
    void init();

    int getDspData() override;
    int getDspDataNum() override;

private:
    int barIndex;
    SplSumInstrument* instrument;
};
