#pragma once

#include "instrumentview/instrumentview.h"

class ItuChartrecorderInstrument;

// The ITU chart recorder's view: the instrument's name in the small font at its top
// left, redrawn every frame over the cleared background. GUI thread only.
class ItuChartrecorderView : public InstrumentView
{
public:
    // The name's drawing origin below the view's top edge.
    static constexpr int NameOffsetY = 20;

    ItuChartrecorderView(int x, int y, int width, int height, ItuChartrecorderInstrument* instrument);
    ~ItuChartrecorderView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
};
