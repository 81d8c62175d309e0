#pragma once

#include "instrumentview/instrumentview.h"
#include "menubase/event.h"

#include <memory>
#include <vector>

class BarInstrumentDimension;
class ChannelBarView;
class GainReductionInstrument;
class ScaleView;

// The gain-reduction meter on the screen: one strip per bar beside one scale, laid out by
// the model's bar layout. A layout that is not possible leaves it without strips and
// scale; it never shows the "too small" notice. GUI thread only.
class GainReductionView : public InstrumentView
{
    QUILLON_COMMAND_EVENTS(GainReductionView)

public:
    // The model is not owned and must outlive the view.
    GainReductionView(int x, int y, int width, int height, GainReductionInstrument* model);
    ~GainReductionView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;
    bool isTooSmall() override { return false; }

    const std::vector<ChannelBarView*>& getChannelBarViews() const { return channelBarViews; }
    ScaleView* getScaleView() const { return scaleView.get(); }

private:
    bool isDrawn() const;
    void createStrips(int barCount);

    GainReductionInstrument* model;
    // The layout the view was built on; the model may compute others meanwhile.
    std::shared_ptr<BarInstrumentDimension> layout;
    // Owned.
    std::vector<ChannelBarView*> channelBarViews;
    std::shared_ptr<ScaleView> scaleView;
};
