#pragma once

#include "instrumentview/instrumentview.h"

#include <memory>
#include <vector>

class ChannelBarView;
class ScaleView;
class SplSumInstrument;

// The SPL sum on the screen: one strip with the sum's bar in a single colour, its
// numeric reading and a dark lamp, and the standard's scale whose headroom part reaches
// down to 78 dB. Built once by the constructor. GUI thread only.
class SplSumView : public InstrumentView
{
public:
    // The instrument is not owned and must outlive the view.
    SplSumView(int x, int y, int width, int height, SplSumInstrument* instrument);
    ~SplSumView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;
    bool isTooSmall() override;

    const std::vector<ChannelBarView*>& getChannelBarViews() const { return channelBarViews; }
    ScaleView* getScaleView() const { return scaleView.get(); }

private:
    void createBars();

    SplSumInstrument* instrument;
    // Owned.
    std::vector<ChannelBarView*> channelBarViews;
    std::shared_ptr<ScaleView> scaleView;
};
